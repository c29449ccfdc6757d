# Set-up and everyday commands; CMake presets do the real work.
#   make run    build (release) and start the dialogue
#   make test   build and run every test, in release and under ASan+UBSan,
#               and each fuzz target briefly
#   make fuzz   run each fuzz target for FUZZ_SECONDS on its corpus
#   make bench  time every benchmark family end to end (not part of test)
#   make install PREFIX=...   install the release build (default /usr/local)
#   make package              build the Debian package in build/release

.PHONY: run test bench release asan-ubsan fuzzers fuzz install package clean

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 180

release:
	cmake --preset release
	cmake --build --preset release

asan-ubsan:
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan

fuzzers:
	cmake --preset fuzz
	cmake --build --preset fuzz

run: release
	./build/release/dialogue/eulerkreis

test: release asan-ubsan fuzzers
	ctest --preset release
	ctest --preset asan-ubsan
	ctest --preset fuzz

# New inputs collect in build/fuzz/fuzz/work; the checked-in seeds are only
# read. A crash stops the run and leaves its input in .../artifacts.
fuzz: fuzzers
	for t in dialogue_fuzzer walk_fuzzer; do \
	  ./build/fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/fuzz/work/$$t/artifacts/ \
	    build/fuzz/fuzz/work/$$t/corpus fuzz/corpus/$$t || exit 1; \
	done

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
