# Two commands do everything on a fresh Debian 12 machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTBUILD := build/test
TEST_SANITIZE ?= ON

.PHONY: play test deps build bench clean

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

clean:
	rm -rf build
