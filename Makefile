# Front door: `make test`, `make bench`, `make run`.
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps test pinned bench run clean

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
