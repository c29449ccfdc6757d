# Set-up and everyday commands; CMake presets do the real work.
#   make run    build (release) and start the dialogue
#   make test   build and run every test, in release and under ASan+UBSan
#   make bench  time every benchmark family end to end (not part of test)

.PHONY: run test bench release asan-ubsan clean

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

clean:
	rm -rf build
