#!/usr/bin/env bash
# Plays the same battles in several builds of the battle runner (tools/battle-runner) and compares
# them: a local battle and a recorded one (their hash traces frame by frame, the recorded replay
# files byte for byte), and the playback of the first build's replay file (its hash trace). A build
# that computes one bit differently fails; both builds then run again to the first differing
# frame, and the trace tool names the role and field.
#
#   scripts/cross-build-check.sh [--short] [--builds LIST] [--frames N] [--level L] [--room-id R]
#                                [--no-build] [--keep]
#
# Each play of a battle is bounded by PLAY_TIMEOUT seconds (default 300 plus a second for every 10
# frames, 1,800 for --frames 0); one that runs out of time fails the check, naming its build and
# battle.
#
# Builds (LIST is comma-separated; the first is the one the others are compared with):
#   gcc-o2    g++ -O2                        build/cross/gcc-o2
#   clang-o3  clang++ -O3                    build/cross/clang-o3
#   gcc-o0    g++ -O0                        build/cross/gcc-o0
#   aarch64   aarch64-linux-gnu-g++ -O2, run under qemu-aarch64   build/cross/aarch64
#   release   the release preset (g++ -O3)   build/release
#   pinned    the pinned preset (g++ -O3)    build/pinned
#   asan      the sanitizer preset (g++ -O1, ASan and UBSan)      build/asan
# Default: gcc-o2,clang-o3,gcc-o0,aarch64,release,asan with 1,800 frames. --short (CI): pinned,
# clang-o3,gcc-o0,aarch64 with 600 frames, the pinned build being the one `make test` made.
# --frames 0 plays the battles to their end (some minutes under qemu).
# Only the runner and the trace tool are built, with JOBS jobs (default 2).
# Exit status: 0 every build agrees, 1 a build differs, 2 a build or run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${JOBS:-2}"
frames=1800
level=1
room=103
build=1
keep=0
short=0
list="gcc-o2,clang-o3,gcc-o0,aarch64,release,asan"
while [ $# -gt 0 ]; do
    case "$1" in
        --short) list="pinned,clang-o3,gcc-o0,aarch64"; frames=600; short=1; shift ;;
        --builds) list="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        --level) level="$2"; shift 2 ;;
        --room-id) room="$2"; shift 2 ;;
        --no-build) build=0; shift ;;
        --keep) keep=1; shift ;;
        *) echo "cross-build check: unknown argument $1" >&2; exit 2 ;;
    esac
done
IFS=, read -r -a builds <<<"$list"
aarch64_root="$root/build/aarch64-root"

# The short form runs in CI, whose machine may not reach the arm64 archive: without the arm64
# libraries it says so and checks the other builds, rather than failing the whole test run.
if [ "$short" = 1 ] && [ "$build" = 1 ] && ! bash scripts/aarch64-root.sh "$aarch64_root"; then
    echo "cross-build check: WARNING: the arm64 libraries could not be fetched; aarch64 is not checked" >&2
    kept=()
    for b in "${builds[@]}"; do [ "$b" = aarch64 ] || kept+=("$b"); done
    builds=("${kept[@]}")
fi

dir_of() {
    case "$1" in
        release|pinned|asan) echo "build/$1" ;;
        *) echo "build/cross/$1" ;;
    esac
}

# Only the runner and the trace tool are wanted from the builds of this check.
configure() {
    local only=(-G Ninja -DNAVAL_BUILD_TESTS=OFF -DNAVAL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release)
    local launcher=()
    if command -v ccache >/dev/null && [ -n "${CCACHE_DIR:-}" ]; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    case "$1" in
        release|pinned|asan) cmake --preset "$1" "${launcher[@]}" ;;
        gcc-o2) cmake -S . -B "$(dir_of "$1")" "${only[@]}" "${launcher[@]}" \
                    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ ;;
        gcc-o0) cmake -S . -B "$(dir_of "$1")" "${only[@]}" "${launcher[@]}" \
                    -DCMAKE_CXX_FLAGS_RELEASE="-O0" -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ ;;
        clang-o3) cmake -S . -B "$(dir_of "$1")" "${only[@]}" "${launcher[@]}" \
                      -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" -DCMAKE_C_COMPILER=clang \
                      -DCMAKE_CXX_COMPILER=clang++ ;;
        aarch64) bash scripts/aarch64-root.sh "$aarch64_root" &&
                 cmake -S . -B "$(dir_of "$1")" "${only[@]}" "${launcher[@]}" \
                     -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
                     -DNAVAL_AARCH64_ROOT="$aarch64_root" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" ;;
        *) echo "cross-build check: unknown build $1" >&2; return 2 ;;
    esac
}

# How a build's runner is started. The emulated one takes its loader, C library and every other
# library from the unpacked root alone: the loader is named, reads no cache of the host's and
# searches only the root's folders, so arm64 libraries the host has installed are never mixed in.
launcher_of() {
    if [ "$1" = aarch64 ]; then
        local libs="$aarch64_root/lib/aarch64-linux-gnu:$aarch64_root/usr/lib/aarch64-linux-gnu"
        echo "qemu-aarch64 -L $aarch64_root $aarch64_root/lib/ld-linux-aarch64.so.1 --inhibit-cache --library-path $libs"
    fi
}

# Every play is bounded: PLAY_TIMEOUT seconds (300 and one for every 10 frames; 1,800 for --frames 0).
play_limit="${PLAY_TIMEOUT:-}"
if [ -z "$play_limit" ]; then
    if [ "$frames" = 0 ]; then play_limit=1800; else play_limit=$((300 + frames / 10)); fi
fi

work="$(mktemp -d -t naval-cross-build-XXXXXX)"
status=0
reference="${builds[0]}"
declare -A seconds count last bytes built

# run BUILD KIND [extra arguments]: one battle of the runner; KIND local, record or replay.
run() {
    local b="$1" kind="$2"
    shift 2
    local runner
    runner="$(dir_of "$b")/tools/naval_battle_runner"
    local args=(--data "$root/data" --data-dir "$work/$b.data")
    case "$kind" in
        local) args+=(--local-battle "$level" --room-id "$room" --wander --frames "$frames") ;;
        record) args+=(--local-battle "$level" --record --room-id "$room" --wander --frames "$frames") ;;
        replay) args+=(--replay "$work/$reference.replay" --frames 0) ;;
    esac
    # shellcheck disable=SC2046
    timeout --kill-after=10 "$play_limit" $(launcher_of "$b") "$runner" "${args[@]}" "$@"
}

# play BUILD KIND LOG [extra arguments]: run, with a message naming the build and battle that failed
# or ran out of time.
play() {
    local b="$1" kind="$2" log="$3" rc=0
    shift 3
    run "$b" "$kind" "$@" >"$log" 2>&1 || rc=$?
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
        echo "cross-build check: the $kind battle in the $b build ran out of time (${play_limit} s); see $log" >&2
    elif [ "$rc" != 0 ]; then
        echo "cross-build check: the $kind battle in the $b build failed (exit $rc); see $log" >&2
    fi
    return "$rc"
}

for b in "${builds[@]}"; do
    if [ "$build" = 1 ]; then
        targets=(naval_battle_runner)
        [ "$b" = "$reference" ] && targets+=(naval_trace_diff)
        echo "cross-build check: building $b" >&2
        start=$(date +%s)
        if ! { configure "$b" && cmake --build "$(dir_of "$b")" -j "$jobs" --target "${targets[@]}"; } \
            >"$work/$b.build.log" 2>&1; then
            echo "cross-build check: the $b build failed; see $work/$b.build.log" >&2
            exit 2
        fi
        built[$b]=$(($(date +%s) - start))
    fi
    if [ ! -x "$(dir_of "$b")/tools/naval_battle_runner" ]; then
        echo "cross-build check: $(dir_of "$b")/tools/naval_battle_runner is missing (run without --no-build)" >&2
        exit 2
    fi
    echo "cross-build check: playing the battles in $b" >&2
    start=$(date +%s%N)
    for kind in local record replay; do
        play "$b" "$kind" "$work/$b.$kind.log" --hash-trace "$work/$b.$kind.trace" || exit 2
        if [ "$kind" = record ]; then
            file="$(sed -n 's/^replay: //p' "$work/$b.$kind.log" | tail -n 1)"
            cp "$file" "$work/$b.replay"
        fi
    done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    seconds[$b]=$(printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100)))
    count[$b]=$(grep -cv '^#' "$work/$b.local.trace" || true)
    last[$b]=$(grep -v '^#' "$work/$b.local.trace" | tail -n 1 | cut -d' ' -f2)
    bytes[$b]=$(stat -c %s "$work/$b.replay")
done

diff_tool="$(dir_of "$reference")/tools/naval_trace_diff"
# explain BUILD KIND: both builds run again to the first differing frame and dump their state there;
# the trace tool names the first differing role and field.
explain() {
    local b="$1" kind="$2" frame
    frame="$(sed -n 's/^first differing frame: \([0-9]*\) (A).*/\1/p' "$work/$b.$kind.diff")"
    [ -n "$frame" ] || return 0
    local ok=1
    for side in "$reference" "$b"; do
        # A recorded battle spends its first steps connecting: a second more reaches the frame.
        play "$side" "$kind" "$work/$b.$kind.$side.rerun.log" --frames $((frame + 30)) --dump-frame "$frame" \
            --state-dump "$work/$b.$kind.$side.dump" || ok=0
    done
    if [ "$ok" = 1 ]; then
        "$diff_tool" "$work/$reference.$kind.trace" "$work/$b.$kind.trace" \
            --dump-a "$work/$b.$kind.$reference.dump" --dump-b "$work/$b.$kind.$b.dump" \
            >"$work/$b.$kind.diff" 2>&1 || true
    else
        echo "the runs again to frame $frame failed" >>"$work/$b.$kind.diff"
    fi
}

printf '%-9s %7s %18s %12s %8s %8s  %s\n' build frames "last hash" "replay bytes" build-s play-s \
    "against $reference"
for b in "${builds[@]}"; do
    verdict="-"
    if [ "$b" != "$reference" ]; then
        differing=()
        for kind in local record replay; do
            if ! "$diff_tool" "$work/$reference.$kind.trace" "$work/$b.$kind.trace" >"$work/$b.$kind.diff" 2>&1; then
                differing+=("$kind")
                explain "$b" "$kind"
            else
                rm -f "$work/$b.$kind.diff"
            fi
        done
        if ! cmp -s "$work/$reference.replay" "$work/$b.replay"; then
            differing+=("replay file")
            cmp "$work/$reference.replay" "$work/$b.replay" >"$work/$b.file.diff" 2>&1 || true
        fi
        if [ ${#differing[@]} = 0 ]; then
            verdict="agree"
        else
            verdict="DIFFER: $(IFS=,; echo "${differing[*]}")"
            status=1
        fi
    fi
    printf '%-9s %7s %18s %12s %8s %8s  %s\n' "$b" "${count[$b]}" "${last[$b]}" "${bytes[$b]}" \
        "${built[$b]:--}" "${seconds[$b]}" "$verdict"
done
if [ "$status" != 0 ]; then
    for b in "${builds[@]:1}"; do
        for f in "$work/$b".*.diff; do
            [ -s "$f" ] || continue
            kind="$(basename "$f" .diff)"
            sed "s/^/${kind}: /" "$f"
        done
    done
fi
if [ "$status" = 0 ] && [ "$keep" = 0 ]; then
    rm -rf "$work"
else
    echo "cross-build check: work folder $work" >&2
fi
exit "$status"
