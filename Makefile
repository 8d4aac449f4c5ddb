# Front door: `make test`, `make bench`, `make run`.
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps test pinned soak bench run clean

deps:
	@bash scripts/install-deps.sh

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	JOBS=$(JOBS) bash scripts/run-pinned.sh

# The pinned determinism tests alone, in an optimised build.
pinned: deps
	JOBS=$(JOBS) bash scripts/run-pinned.sh

# The long determinism scenario under the sanitizers: every battlefield objective for 9,000
# logic frames (five simulated minutes), run twice and compared frame by frame. `make test`
# runs its one-cycle form.
soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target naval_battle_objectives_tests
	cd build/asan/src/battle/loop && NAVAL_SOAK=1 NAVAL_SOURCE_DIR=$(CURDIR) \
		./naval_battle_objectives_tests --gtest_filter='ObjectivesBattleTest.FiveMinutes*'

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/bench/naval_bench $(RUN_ARGS)

# Runs the client headless for 120 frames (pass RUN_ARGS="--asset-server URL" for the update).
run: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./build/release/apps/naval/naval --headless --frames 120 $(RUN_ARGS)

clean:
	rm -rf build
