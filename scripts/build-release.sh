#!/usr/bin/env bash
# The optimised build of `make run` and `make bench`, guided by a profile of the game's own battles:
# an instrumented client plays the local battle of every level headless, once with its hero at
# rest and once sailing, hashing every frame as a client that writes its hash trace does; then three
# instrumented clients play an online room through the battle harness's lobby and relay, so that
# the harbour, the relay client and its socket are in the profile too. The release build is
# optimised for the code those battles ran. The battles are played again only when the
# instrumented client changed. Arguments go to the release build (a target, say).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc)}
profile=build/profile-data
client=build/training/apps/naval/naval

cmake --preset release-training > /dev/null
cmake --build --preset release-training -j "$JOBS"
if [ ! -f "$profile/.complete" ] || [ "$client" -nt "$profile/.complete" ]; then
    rm -rf "$profile"
    mkdir -p "$profile"
    for level in 1 2 3 4; do
        for hero in resting sailing; do
            echo "build-release: profiling the local battle of level $level, the hero $hero"
            run="$profile/battle-$level-$hero"
            sail=()
            [ "$hero" = sailing ] && sail=(--wander)
            if ! "$client" --headless --local-battle "$level" --room-id 123 --data data "${sail[@]}" \
                --hash-trace "$run.trace" > "$run.log" 2>&1; then
                echo "build-release: the instrumented battle of level $level failed; its log:" >&2
                tail -n 20 "$run.log" >&2
                exit 1
            fi
        done
    done
    echo "build-release: profiling an online room of 3"
    if ! /usr/bin/python3 tools/battle-harness/battle_harness.py --naval "$client" --data data --clients 3 \
        --battle-frames 600 > "$profile/online.log" 2>&1; then
        echo "build-release: the instrumented online room failed; its log:" >&2
        tail -n 20 "$profile/online.log" >&2
        exit 1
    fi
    touch "$profile/.complete"
fi
cmake --preset release > /dev/null
cmake --build --preset release -j "$JOBS" "$@"
