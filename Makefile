# Set-up and everyday commands; CMake presets do the real work.
#   make run    build (release) and start the dialogue
#   make test   build and run every test, in release and under ASan+UBSan
#   make install PREFIX=...   install the release build (default /usr/local)
#   make package              build the Debian package in build/release

.PHONY: run test release asan-ubsan install package clean

PREFIX ?= /usr/local

release:
	cmake --preset release
	cmake --build --preset release

asan-ubsan:
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan

run: release
	./build/release/dialogue/eulerkreis

test: release asan-ubsan
	ctest --preset release
	ctest --preset asan-ubsan

install: release
	cmake --install build/release --prefix $(PREFIX)

package: release
	cmake --build --preset release --target package

clean:
	rm -rf build
