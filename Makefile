# SPDX-License-Identifier: MIT
# The front door: `make run`, `make test` and `make deb`. Each sets the machine up first.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test deb clean

all: build

deps:
	@scripts/install-deps

# The project's own builds stay warning-free: warnings are errors here, while
# a packager's build (CURVATA_WERROR's default) only shows them.
configure: deps
	@cmake -S . -B $(BUILD) -DCURVATA_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program: the tests and benchmarks are built by `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target curvata
	./$(BUILD)/curvata

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Debian package, built (and tested) from a copy of this tree in build-deb/.
deb: deps
	@JOBS=$(JOBS) scripts/build-deb build-deb

clean:
	rm -rf $(BUILD) build-deb
