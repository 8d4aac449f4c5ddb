#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the client need.
# Idempotent: when everything is present it only queries dpkg and returns.
set -euo pipefail

packages=(
  # build and tests
  cmake ninja-build g++ make googletest libgtest-dev libgmock-dev libbenchmark-dev
  # window, input, GL context, audio
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  # text and images
  libfreetype-dev fonts-wqy-microhei libstb-dev
  # emoji and symbols the CJK face lacks (chat lines), as the interface font's fallback
  fonts-symbola
  # 3D models (glTF 2.0)
  libtinygltf-dev
  # debug console and panels
  libimgui-dev
  # lobby messages
  libprotobuf-dev protobuf-compiler
  # JSON, XML
  nlohmann-json3-dev libpugixml-dev
  # HTTP asset download, hashes
  libcurl4-openssl-dev libssl-dev
  # WebSocket, MQTT
  libboost-dev libmosquitto-dev mosquitto
  # physics baseline for the benchmark
  libbox2d-dev
  # archives, command line
  libzstd-dev libcli11-dev
  # test peers (Debian's own python3)
  python3 python3-protobuf python3-websockets python3-paho-mqtt
  # fuzzing, pixel tests, player tests (real input events into the client's window)
  clang libclang-rt-14-dev xvfb libgl1-mesa-dri xdotool
  # the cross-built battle runner (its arm64 libraries: scripts/aarch64-root.sh)
  g++-aarch64-linux-gnu qemu-user
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

# The arm64 packages of the cross-built battle runner, unpacked under build/ (the system's own
# packages and architectures stay as they are).
# Only `make cross-build` needs them, so a failed download warns and the install goes on.
aarch64_root() {
  bash "$(dirname "$0")/aarch64-root.sh" ||
    echo "install-deps: the arm64 libraries of the cross build could not be prepared; make cross-build will try again" >&2
}

if ((${#missing[@]} == 0)); then
  aarch64_root
  exit 0
fi

echo "install-deps: installing ${#missing[@]} missing package(s): ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
aarch64_root
echo "install-deps: done"
