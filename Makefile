# Two commands do everything on a fresh Debian 12 machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTBUILD := build/test
TEST_SANITIZE ?= ON

.PHONY: play test deps build bench clean fuzz fuzz-build

deps:
	./scripts/install-deps

$(RELEASE)/build.ninja: | deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF

build: deps $(RELEASE)/build.ninja
	ninja -C $(RELEASE) -j $(JOBS) karstvale

play: build
	./$(RELEASE)/karstvale play

bench: build
	./$(RELEASE)/karstvale bench

test: deps
	cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_SANITIZE=$(TEST_SANITIZE) -DKV_BENCH=OFF
	ninja -C $(TESTBUILD) -j $(JOBS)
	ctest --test-dir $(TESTBUILD) --output-on-failure -j $(JOBS)
	$(MAKE) fuzz FUZZ_SECONDS=3

# Fuzz targets (clang's libFuzzer): `make fuzz` runs each for FUZZ_SECONDS (10 minutes); `make test` runs each
# for a few seconds. Each starts from its seeds and from fuzz/crashes/<target>, where a crash it finds is
# written: committed with its fix, it is run again by every later run.
FUZZ := build/fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := store_record json_scene text_table script_line
SEEDS_store_record :=
SEEDS_json_scene := assets/scenes
SEEDS_text_table := assets/sound
SEEDS_script_line := tests/scenarios

fuzz-build: deps
	cmake -S fuzz -B $(FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	ninja -C $(FUZZ) -j $(JOBS)

fuzz: fuzz-build $(addprefix fuzz-run-,$(FUZZ_TARGETS))

fuzz-run-%: fuzz-build
	mkdir -p $(FUZZ)/corpus/$* fuzz/crashes/$*
	./$(FUZZ)/fuzz_$* $(FUZZ)/corpus/$* fuzz/crashes/$* $(SEEDS_$*) -max_total_time=$(FUZZ_SECONDS) \
	    -max_len=65536 -rss_limit_mb=2048 -artifact_prefix=fuzz/crashes/$*/ -print_final_stats=1

clean:
	rm -rf build
