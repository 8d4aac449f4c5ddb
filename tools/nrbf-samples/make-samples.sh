#!/usr/bin/env bash
# Regenerates the MS-NRBF reader's test streams with Mono's BinaryFormatter.
# Only needed when the samples change; the outputs are committed, so builds never need Mono.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../src/platform/nrbf/testdata"
if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  sudo_cmd=""; [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  $sudo_cmd apt-get install -y mono-mcs mono-runtime
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -out:"$work/samples.exe" "$here/NrbfSamples.cs"
mkdir -p "$out"
mono "$work/samples.exe" "$out"
