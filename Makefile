# Everyday commands; the CMake presets in CMakePresets.json do the work.
#
#   make run       build the program (release) and start the dialogue
#   make test      everything CI runs: make check, the tests under
#                  ASan+UBSan, each fuzz target briefly, make lint
#   make check     quick: release build, unit, end-to-end and install tests
#   make update-expected   write every expected output of the end-to-end
#                  cases (and the README's example) anew from the
#                  current build; review the result with git diff
#   make lint      clang-tidy on every source and a clang-format check
#   make format    format every source with clang-format
#   make fuzz      run each fuzz target for FUZZ_SECONDS on its corpus
#   make bench     time every benchmark family (not part of test)
#   make install [PREFIX=...]   install the release build (default /usr/local)
#   make uninstall              remove what the last make install put there
#   make package                build the Debian package in build/release
#
# Building and running need only g++, CMake and Ninja: the release tree
# (build/release) holds the program alone; tests live in their own trees.

.PHONY: run release check asan-ubsan fuzzers test test-asan-ubsan test-fuzz \
  update-expected lint tidy format-check format fuzz bench install uninstall package clean

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 180
CLANG_TIDY ?= run-clang-tidy-14
CLANG_FORMAT ?= clang-format-14

# Every C++ source and header of the project, for clang-format.
SOURCE_DIRS := $(wildcard dialogue graph bild tests fuzz bench)
SOURCES = $(shell find $(SOURCE_DIRS) -name '*.cpp' -o -name '*.h')

# A preset's tree is configured when it is missing or the presets changed;
# afterwards the build reconfigures itself when a CMakeLists.txt changes.
# The touch marks the tree as configured even when CMake leaves build.ninja
# as it was.
build/%/build.ninja: CMakePresets.json
	cmake --preset $*
	touch $@

# Quiet once up to date: no configure, no progress lines, no "no work to
# do"; compiler messages still show, on standard error.
run: build/release/build.ninja
	@out=$$(cmake --build --preset release --target eulerkreis -- --quiet 2>&1); \
	  status=$$?; \
	  printf '%s\n' "$$out" | grep -v -x -e 'ninja: no work to do.' -e '' >&2; \
	  exit $$status
	@./build/release/dialogue/eulerkreis

release: build/release/build.ninja
	cmake --build --preset release

check: build/check/build.ninja
	cmake --build --preset check
	ctest --preset check

asan-ubsan: build/asan-ubsan/build.ninja
	cmake --build --preset asan-ubsan

test-asan-ubsan: asan-ubsan
	ctest --preset asan-ubsan

fuzzers: build/fuzz/build.ninja
	cmake --build --preset fuzz

test-fuzz: fuzzers
	ctest --preset fuzz

test: check test-asan-ubsan test-fuzz lint

update-expected: build/check/build.ninja
	cmake --build --preset check --target update-expected

# clang-tidy reads the compile commands of the lint tree (every source,
# tests, fuzzers and benchmark included); .clang-tidy turns every finding
# into an error. Both checks run even when the first one fails.
lint: build/lint/build.ninja
	@status=0; \
	  $(MAKE) --no-print-directory tidy || status=1; \
	  $(MAKE) --no-print-directory format-check || status=1; \
	  exit $$status

tidy: build/lint/build.ninja
	$(CLANG_TIDY) -p build/lint -quiet -j 2

format-check:
	$(CLANG_FORMAT) --dry-run --Werror $(SOURCES)

format:
	$(CLANG_FORMAT) -i $(SOURCES)

# New inputs collect in build/fuzz/fuzz/work; the checked-in seeds are only
# read. A crash stops the run and leaves its input in .../artifacts.
fuzz: fuzzers
	for t in dialogue_fuzzer walk_fuzzer; do \
	  ./build/fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/fuzz/work/$$t/artifacts/ \
	    build/fuzz/fuzz/work/$$t/corpus fuzz/corpus/$$t || exit 1; \
	done

# Needs Google Benchmark (libbenchmark-dev) and Python 3.
bench: build/release/build.ninja
	cmake --preset release -DEULERKREIS_BENCH=ON
	cmake --build --preset release
	python3 bench/run.py build/release

# The list of installed files is kept apart: make package rewrites
# install_manifest.txt with the package's own paths.
install: release
	cmake --install build/release --prefix $(PREFIX)
	cp build/release/install_manifest.txt build/release/installed_files.txt

uninstall:
	@test -f build/release/installed_files.txt || \
	  { echo "nothing installed by make install from this tree"; exit 1; }
	xargs -d '\n' rm -f -- < build/release/installed_files.txt
	sed -n 's|/[^/]*$$||; \|/doc/eulerkreis$$|p' build/release/installed_files.txt | \
	  sort -u | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
	rm build/release/installed_files.txt

package: release
	cmake --build --preset release --target package

clean:
	rm -rf build
