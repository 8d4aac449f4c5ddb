#!/usr/bin/python3
"""Checks that the Python programs of the repository run under the interpreter
whose packages scripts/install-deps.sh adds, whatever python3 comes first on
the PATH:

- every script under tests/, tools/ and scripts/ that has a first line "#!"
  names /usr/bin/python3 there and is executable (modules without that line
  are imported, never run);
- the README runs scripts as programs, never through "python3 X.py", and every
  script it runs is such an executable script.

Usage: scripts_check.py [REPOSITORY]   (default: this repository)
"""

import os
import re
import sys
import unittest

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INTERPRETER = "#!/usr/bin/python3"


def scripts():
    for top in ("tests", "tools", "scripts"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if name.endswith(".py"):
                    yield os.path.join(folder, name)


def first_line(path):
    with open(path, encoding="utf-8") as f:
        return f.readline().rstrip("\n")


class ScriptsCheck(unittest.TestCase):
    def test_every_program_names_the_system_interpreter_and_is_executable(self):
        programs = 0
        for path in scripts():
            line = first_line(path)
            if not line.startswith("#!"):
                continue
            programs += 1
            rel = os.path.relpath(path, ROOT)
            self.assertEqual(line, INTERPRETER, rel)
            self.assertTrue(os.access(path, os.X_OK), rel + " is not executable")
        self.assertGreater(programs, 10)

    def test_the_readme_runs_scripts_as_programs(self):
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        self.assertIsNone(re.search(r"python3?\s+\S+\.py", readme),
                          "a script run through an interpreter on the PATH")
        run = re.findall(r"^ {4}((?:tests|tools|scripts)/\S+\.py)", readme, re.MULTILINE)
        self.assertTrue(run)
        for rel in run:
            path = os.path.join(ROOT, rel)
            self.assertEqual(first_line(path), INTERPRETER, rel)
            self.assertTrue(os.access(path, os.X_OK), rel + " is not executable")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
