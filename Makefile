# Set-up and everyday commands; CMake presets do the real work.
#   make run    build (release) and start the dialogue
#   make test   build and run every test, in release and under ASan+UBSan
#   make bench  time every benchmark family end to end (not part of test)
#   make install PREFIX=...   install the release build (default /usr/local)
#   make package              build the Debian package in build/release

.PHONY: run test bench release asan-ubsan install package clean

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

bench:
	cmake --preset release -DEULERKREIS_BENCH=ON
	cmake --build --preset release
	python3 bench/run.py build/release

install: release
	cmake --install build/release --prefix $(PREFIX)

package: release
	cmake --build --preset release --target package

clean:
	rm -rf build
