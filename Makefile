# Front door: `make test`, `make bench`, `make run`; `make soak` for the long online runs.
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps test pinned bench run soak cross-build clean

deps:
	@bash scripts/install-deps.sh

# The unit tests run twice: under the sanitizers, and in the optimised pinned build, whose allocator
# and code differ, so that a test holding in one build only fails here.
# The asan test preset turns off the sanitizer runtime's tracking of dynamic TLS: it takes some
# blocks of this glibc for an old layout by their address alone, and the leak check at exit then
# crashes scanning them (a test that passed fails, depending on where the heap put a block). It is
# set through LSAN_OPTIONS, which leaves ASAN_OPTIONS to the tests that set their own.
test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	JOBS=$(JOBS) bash scripts/run-pinned.sh
	cmake --build --preset pinned-all -j $(JOBS)
	ctest --preset pinned
	JOBS=$(JOBS) bash scripts/cross-build-check.sh --short

# The pinned determinism tests alone, in an optimised build.
pinned: deps
	JOBS=$(JOBS) bash scripts/run-pinned.sh

bench: deps
	JOBS=$(JOBS) bash scripts/build-release.sh
	./build/release/bench/naval_bench $(RUN_ARGS)

# The game: with a display, a local battle against robots in a window with its HUD (the result
# window's touch ends it); without one, the same battle headless to its end, with progress and
# result. RUN_ARGS="--server HOST[:PORT]" opens the harbour at that lobby instead.
run: deps
	JOBS=$(JOBS) bash scripts/build-release.sh --target naval
	./build/release/apps/naval/naval $(if $(findstring --server,$(RUN_ARGS)),,--local-battle 1) $(RUN_ARGS)

# Long online battles (three minutes each) through the test lobby and relay at 15% loss with
# duplication and reordering: rooms of 2, 5 and 10 clients, one client killed at frame 1,000 and
# restarted, the relay harness at 20% loss with single copies of every input, and last a room of
# two played until a base is destroyed (5 to 45 minutes).
SOAK = /usr/bin/python3 tools/battle-harness/battle_harness.py --naval build/release/apps/naval/naval \
       --battle-frames 5400 --loss 0.15 --dup 0.05 --reorder 0.05 --delay 10 --check-replays
soak: deps
	JOBS=$(JOBS) bash scripts/build-release.sh --target naval relay_harness
	$(SOAK) --clients 2 --seed 1
	$(SOAK) --clients 5 --seed 2
	$(SOAK) --clients 10 --seed 3 --slack 120
	$(SOAK) --clients 5 --seed 4 --kill-client 1 --kill-at 1000
	./build/release/tools/relay-harness/relay_harness --clients 5 --frames 5400 --loss 0.2 --dup 0.05 \
	    --reorder 0.05 --delay 10 --redundance 1
	$(SOAK) --clients 2 --seed 5 --battle-frames 0

# The same battles (a local one, a recorded one and its playback) in the battle runner built by
# g++ -O2, clang++ -O3, g++ -O0, g++ for aarch64 (run under qemu), the release and the sanitizer
# build: identical hash traces and replay files, or the first differing frame, role and field
# (RUN_ARGS="--frames 0" plays the battles to their end; `make test` runs the short form).
cross-build: deps
	JOBS=$(JOBS) bash scripts/cross-build-check.sh $(RUN_ARGS)

clean:
	rm -rf build
