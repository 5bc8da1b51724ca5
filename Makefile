# SPDX-License-Identifier: MIT
# The front door: `make run`, `make test`, `make deb`, `make windows` and `make test-windows`. Each sets the machine up first.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test deb clean windows-configure windows test-windows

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

# Windows, cross-built with mingw-w64 into build-win/: curvata.exe, the installer
# curvata-<version>-setup.exe and the portable zip. test-windows runs the tests
# under Wine in a prefix inside build-win/, on a private Xvfb display.
BUILD_WIN ?= build-win
WIN_CMAKE_FLAGS ?=

windows-configure:
	@scripts/install-deps windows
	@cmake -S . -B $(BUILD_WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCURVATA_WERROR=ON $(WIN_CMAKE_FLAGS) >/dev/null

windows: windows-configure
	@cmake --build $(BUILD_WIN) -j $(JOBS) --target curvata_packages

test-windows: windows-configure
	@cmake --build $(BUILD_WIN) -j $(JOBS)
	scripts/wine-session $(BUILD_WIN)/wine ctest --test-dir $(BUILD_WIN) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-deb $(BUILD_WIN)
