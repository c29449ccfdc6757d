# Set-up and everyday commands; CMake presets do the real work.
#   make run    build (release) and start the dialogue
#   make test   build and run every test, in release and under ASan+UBSan

.PHONY: run test release asan-ubsan clean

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

clean:
	rm -rf build
