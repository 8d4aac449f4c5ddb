#!/usr/bin/env bash
# Unpacks the arm64 packages the battle runner links (pugixml, OpenSSL's libcrypto, nlohmann-json)
# into a folder for the aarch64 cross build (cmake/aarch64-linux-gnu.cmake), with the C and C++
# run-time libraries and the loader, so that the emulated runner takes every library from this one
# folder whatever arm64 libraries the host has installed. apt downloads them
# with package lists of its own for arm64, so the system's packages and architectures stay as they
# are (installing arm64 packages beside the amd64 ones would upgrade the system's C library).
# Idempotent: a folder that holds these packages is left as it is.
#
#   scripts/aarch64-root.sh [FOLDER]   (default build/aarch64-root)
set -euo pipefail
cd "$(dirname "$0")/.."
root="${1:-build/aarch64-root}"
packages=(libpugixml-dev libpugixml1v5 libssl-dev nlohmann-json3-dev libc6 libstdc++6 libgcc-s1)
stamp="$root/.packages"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then exit 0; fi

echo "aarch64-root: downloading the arm64 packages ${packages[*]} into $root"
apt="$(mktemp -d -t naval-aarch64-apt-XXXXXX)"
trap 'rm -rf "$apt"' EXIT
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/debs"
: >"$apt/status"
opts=(-qq -o APT::Architecture=arm64 -o "APT::Architectures::=arm64" -o "Dir::State::Lists=$apt/lists"
      -o "Dir::Cache=$apt/cache" -o "Dir::State::Status=$apt/status" -o Debug::NoLocking=1
      -o "APT::Sandbox::User=$(id -un)")
apt-get "${opts[@]}" update
(cd "$apt/debs" && apt-get "${opts[@]}" download "${packages[@]}")
rm -rf "$root"
mkdir -p "$root"
for deb in "$apt/debs"/*.deb; do dpkg-deb -x "$deb" "$root"; done
echo "${packages[*]}" >"$stamp"
echo "aarch64-root: done"
