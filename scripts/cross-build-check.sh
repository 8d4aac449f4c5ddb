#!/usr/bin/env bash
# Plays the same local battle in several builds of the client and compares their hash traces
# frame by frame: the sanitizer build (-O1) and the optimised one, and on request an unoptimised
# (-O0) and a clang build. A build that computes one bit differently fails; the trace tool then
# runs both battles again to the first differing frame and names the role and field.
#
#   scripts/cross-build-check.sh [--frames N] [--level L] [--room-id R] [--o0] [--clang]
#                                [--no-build] [--keep]
#
# --frames 0 plays the battle to its end (a base destroyed; some minutes in the sanitizer build).
# Only the client and the trace tool are built, with JOBS jobs (default 2).
# Exit status: 0 every trace agrees, 1 a trace differs, 2 a build or run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${JOBS:-2}"
frames=1800
level=1
room=103
build=1
keep=0
builds=(asan release)
while [ $# -gt 0 ]; do
    case "$1" in
        --frames) frames="$2"; shift 2 ;;
        --level) level="$2"; shift 2 ;;
        --room-id) room="$2"; shift 2 ;;
        --o0) builds+=(o0); shift ;;
        --clang) builds+=(clang); shift ;;
        --no-build) build=0; shift ;;
        --keep) keep=1; shift ;;
        *) echo "cross-build check: unknown argument $1" >&2; exit 2 ;;
    esac
done

configure() {
    case "$1" in
        asan) cmake --preset asan ;;
        release) cmake --preset release ;;
        # No tests or benchmarks: only the client and the trace tool are wanted from these.
        o0) cmake -S . -B build/o0 -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0" \
                -DNAVAL_BUILD_TESTS=OFF -DNAVAL_BUILD_BENCH=OFF ;;
        clang) cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
                   -DCMAKE_CXX_COMPILER=clang++ -DNAVAL_BUILD_TESTS=OFF -DNAVAL_BUILD_BENCH=OFF ;;
    esac
}

work="$(mktemp -d -t naval-cross-build-XXXXXX)"
status=0
declare -A seconds last count
for b in "${builds[@]}"; do
    if [ "$build" = 1 ]; then
        if ! { configure "$b" && cmake --build "build/$b" -j "$jobs" --target naval naval_trace_diff; } \
            >"$work/$b.build.log" 2>&1; then
            echo "cross-build check: the $b build failed; see $work/$b.build.log" >&2
            exit 2
        fi
    fi
    naval="build/$b/apps/naval/naval"
    if [ ! -x "$naval" ]; then
        echo "cross-build check: $naval is missing (run without --no-build)" >&2
        exit 2
    fi
    args=(--headless --local-battle "$level" --room-id "$room" --wander --data "$root/data"
          --data-dir "$work/$b" --hash-trace "$work/$b.trace")
    if [ "$frames" != 0 ]; then args+=(--frames "$frames"); fi
    start=$(date +%s%N)
    if ! "$naval" "${args[@]}" >"$work/$b.log" 2>&1; then
        echo "cross-build check: the battle in the $b build failed; see $work/$b.log" >&2
        exit 2
    fi
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    seconds[$b]=$(printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100)))
    count[$b]=$(grep -cv '^#' "$work/$b.trace" || true)
    last[$b]=$(grep -v '^#' "$work/$b.trace" | tail -n 1 | cut -d' ' -f2)
done

printf '%-8s %8s %18s %9s  %s\n' build frames "last hash" seconds "against ${builds[0]}"
diff="build/${builds[0]}/tools/naval_trace_diff"
for b in "${builds[@]}"; do
    verdict="-"
    if [ "$b" != "${builds[0]}" ]; then
        if "$diff" "$work/${builds[0]}.trace" "$work/$b.trace" >"$work/$b.diff" 2>&1; then
            verdict="agree"
        else
            verdict="DIFFER"
            status=1
            # Run both battles again to the first differing frame to name the role and field.
            "$diff" "$work/${builds[0]}.trace" "$work/$b.trace" --rerun >"$work/$b.diff" 2>&1 || true
        fi
    fi
    printf '%-8s %8s %18s %9s  %s\n' "$b" "${count[$b]}" "${last[$b]}" "${seconds[$b]}" "$verdict"
done
if [ "$status" != 0 ]; then
    for b in "${builds[@]:1}"; do
        if [ -s "$work/$b.diff" ]; then sed "s/^/$b: /" "$work/$b.diff"; fi
    done
fi
if [ "$status" = 0 ] && [ "$keep" = 0 ]; then
    rm -rf "$work"
else
    echo "cross-build check: work folder $work" >&2
fi
exit "$status"
