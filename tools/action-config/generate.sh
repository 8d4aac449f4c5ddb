#!/usr/bin/env bash
# Regenerates the configuration records and files:
#   1. records.schema -> C++ records and bindings (src/battle/...) and the C# classes;
#   2. sources/*.json -> data/ActionConfig/*.bytes with dumps in dumps/, through Mono's BinaryFormatter;
#   3. variants/{actions,buffs}/*.json -> the hand-made test streams beside the record tests.
# The outputs are committed, so builds and CI never need Mono.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
/usr/bin/python3 "$here/generate.py"
if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  sudo_cmd=""; [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  $sudo_cmd apt-get install -y mono-mcs mono-runtime
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -warn:0 -out:"$work/NavalConfig.exe" "$here/Records.generated.cs" "$here/ConfigWriter.cs"
mono "$work/NavalConfig.exe" "$here/sources" "$root/data/ActionConfig" "$here/dumps"
mono "$work/NavalConfig.exe" "$here/variants/actions" "$root/src/battle/actions/records/testdata" \
  "$root/src/battle/actions/records/testdata"
mono "$work/NavalConfig.exe" "$here/variants/buffs" "$root/src/battle/attributes/buffs/testdata" \
  "$root/src/battle/attributes/buffs/testdata"
