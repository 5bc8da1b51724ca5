# SPDX-License-Identifier: MIT
# The front door: `make run`, `make test` and `make deb`. Each first installs
# what it needs and no more (scripts/install-deps: run, test, package).
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
# What `configure` installs and whether it builds the tests; `program` and
# `run` change both below.
DEPS = test
TESTING = ON
# Keeps CMake's own make from announcing every directory it enters.
MAKEFLAGS += --no-print-directory

.PHONY: all configure build program run test deb clean

all: build

# The project's own builds stay warning-free: warnings are errors here, while
# a packager's build (CURVATA_WERROR's default) only shows them. `program` and
# `run` build without the tests, so they need no test library; `build` and
# `test` turn them back on in the same build directory.
configure:
	@scripts/install-deps $(DEPS)
	@cmake -S . -B $(BUILD) -DCURVATA_WERROR=ON -DBUILD_TESTING=$(TESTING) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Only the program, built as $(BUILD)/curvata.
program run: DEPS = run
program run: TESTING = OFF
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target curvata

run: program
	./$(BUILD)/curvata

# The Debian package, built (and tested) from a copy of this tree in build-deb/.
deb:
	@scripts/install-deps package
	@JOBS=$(JOBS) scripts/build-deb build-deb

clean:
	rm -rf $(BUILD) build-deb
