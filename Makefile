# Everyday commands; the CMake presets in CMakePresets.json do the work.
#
#   make run       build the program (release) and start the dialogue
#   make test      everything CI runs: make check, the tests under
#                  ASan+UBSan, each fuzz target briefly, make lint
#   make check     quick: release build, unit, end-to-end and install tests
#   make update-expected   write every expected output of the end-to-end
#                  cases (and the README's example) anew from the
#                  current build; review the result with git diff
#   make lint      clang-tidy on every source and a clang-format check;
#                  the page's script type-checked and linted
#   make format    format every source with clang-format
#   make fuzz      run each fuzz target for FUZZ_SECONDS on its corpus
#   make bench     time every benchmark family (not part of test)
#   make mutate    plant small faults in the page's script, one at a time,
#                  and run its unit tests on each (StrykerJS, not part of
#                  test): the share caught, file by file
#   make coverage  line and branch coverage from the whole suite (HTML report)
#   make install [PREFIX=...]   install the release build (default /usr/local)
#   make uninstall              remove what the last make install put there
#   make package                build the Debian package in build/release
#
# Building and running need only g++, CMake and Ninja: the release tree
# (build/release) holds the program alone; tests live in their own trees.

.PHONY: run bild release check asan-ubsan fuzzers test test-asan-ubsan test-fuzz \
  update-expected lint tidy format-check web-lint format fuzz bench install uninstall \
  package fresh-check clean need-build need-bild need-test need-bench \
  need-package need-fresh need-coverage coverage mutate FORCE

SHELL := /bin/bash
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 180
CLANG_TIDY ?= run-clang-tidy-14
CLANG_FORMAT ?= clang-format-14

# Every C++ source and header of the project, for clang-format.
SOURCE_DIRS := $(wildcard dialogue graph bild tests fuzz bench)
SOURCES = $(shell find $(SOURCE_DIRS) -name '*.cpp' -o -name '*.h')

# The Debian packages each target needs are named once, in
# setup/packages.txt; setup/need installs the missing ones (or says how).
# make run needs the build set alone; whatever builds the picture program
# needs bild and practice too.
need-build:
	@setup/need build
need-bild:
	@setup/need build bild practice
need-test:
	@setup/need build bild practice test web
need-bench:
	@setup/need build bild practice bench
need-package:
	@setup/need build bild practice package
need-fresh:
	@setup/need fresh
need-coverage:
	@setup/need build bild practice test web coverage

# A preset's tree is configured when it is missing, when the presets
# changed, or when its last configure found something missing (CMake then
# leaves missing.txt in the tree): what was installed since is found then.
# Afterwards the build reconfigures itself when a CMakeLists.txt changes.
# The touch marks the tree as configured even when CMake leaves build.ninja
# as it was.
.SECONDEXPANSION:
build/%/build.ninja: CMakePresets.json $$(if $$(wildcard build/$$*/missing.txt),FORCE)
	cmake --preset $*
	touch $@
FORCE:

build/release/build.ninja: | need-build
build/check/build.ninja build/debug/build.ninja build/asan-ubsan/build.ninja \
  build/fuzz/build.ninja build/lint/build.ninja: | need-test
build/bench/build.ninja: | need-bench
build/coverage/build.ninja: | need-coverage

# The dialogue and nothing else once the build is up to date. A build that
# has work to do says so on standard error, with Ninja's progress; the
# first configure is shown only when it fails.
run: need-build
	@if [[ ! -f build/release/build.ninja ]]; then \
	  echo "make run: richte build/release ein ..." >&2; \
	  log=$$(cmake --preset release 2>&1) || { printf '%s\n' "$$log" >&2; exit 1; }; \
	fi
	@if ! cmake --build --preset release --target eulerkreis -- -n 2>/dev/null | \
	    grep -q -x 'ninja: no work to do.'; then \
	  echo "make run: baue eulerkreis in build/release (beim ersten Mal etwa eine halbe Minute) ..." >&2; \
	  NINJA_STATUS='[%f/%t] ' cmake --build --preset release --target eulerkreis >&2 || exit 1; \
	fi
	@./build/release/dialogue/eulerkreis

# The picture program too; it needs Graphviz, and its page's practice mode
# the WebAssembly tools (the practice set).
bild: need-bild build/release/build.ninja
	cmake --build --preset release

release: need-bild build/release/build.ninja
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

test: need-test check test-asan-ubsan test-fuzz lint

update-expected: build/check/build.ninja
	cmake --build --preset check --target update-expected

# clang-tidy reads the compile commands of the lint tree (every source,
# tests, fuzzers and benchmark included); .clang-tidy turns every finding
# into an error. Both checks run even when the first one fails.
lint: build/lint/build.ninja
	@status=0; \
	  $(MAKE) --no-print-directory tidy || status=1; \
	  $(MAKE) --no-print-directory format-check || status=1; \
	  $(MAKE) --no-print-directory web-lint || status=1; \
	  exit $$status

# The page's script (bild/web/) and its unit tests: TypeScript's checker on
# the JSDoc types, then ESLint (eslint.config.js), every finding an error.
# The tools are the ones package-lock.json pins (setup/need web).
web-lint: need-test
	npx --no-install tsc -p tsconfig.json
	npx --no-install eslint --max-warnings 0

# Mutation testing of the page's script (stryker.config.mjs): fails when
# its tests catch less than the threshold there. The report:
# build/mutation/index.html.
mutate: build/check/build.ninja
	cmake --build --preset check --target page_texts
	EULERKREIS_PAGE_TEXTS=$(CURDIR)/build/check/tests/support/page_texts \
	  npx --no-install stryker run

tidy: build/lint/build.ninja
	$(CLANG_TIDY) -p build/lint -quiet -j 2

format-check:
	$(CLANG_FORMAT) --dry-run --Werror $(SOURCES)

format:
	$(CLANG_FORMAT) -i $(SOURCES)

# New inputs collect in build/fuzz/fuzz/work; the checked-in seeds are only
# read. A crash stops the run and leaves its input in .../artifacts.
# LeakSanitizer is told what Graphviz keeps for good (the picture program).
fuzz: fuzzers
	for t in dialogue_fuzzer walk_fuzzer bild_fuzzer; do \
	  LSAN_OPTIONS=fast_unwind_on_malloc=0:suppressions=$(CURDIR)/tests/bild/lsan.supp \
	  ./build/fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/fuzz/work/$$t/artifacts/ \
	    build/fuzz/fuzz/work/$$t/corpus fuzz/corpus/$$t || exit 1; \
	done

# Line and branch coverage of the program's code from the whole suite:
# an HTML report in build/coverage/report/, one summary line per folder.
# Branches the compiler adds for exceptions and those it proves dead are
# left out, as no input can take them. Counts left by sources since renamed
# or removed go, as gcovr would report them as errors.
COVERAGE_FLAGS = -r . --object-directory build/coverage \
  --exclude-throw-branches --exclude-unreachable-branches
coverage: build/coverage/build.ninja
	find build/coverage -name '*.gcda' -delete
	cmake --build --preset coverage
	ninja -C build/coverage -t cleandead >/dev/null
	find build/coverage -name '*.gcno' | while read -r g; do \
	  [[ -e $${g%.gcno}.o ]] || rm -f "$$g"; done
	ctest --preset coverage
	mkdir -p build/coverage/report
	gcovr $(COVERAGE_FLAGS) --filter 'dialogue/' --filter 'graph/' \
	  --filter 'bild/' --html-details build/coverage/report/index.html \
	  --json-summary build/coverage/report/summary.json
	@python3 tests/support/coverage_summary.py \
	  build/coverage/report/summary.json dialogue graph bild
	@echo "report: build/coverage/report/index.html"

# A tree of its own, so the release tree's cache stays the program's alone.
bench: need-bench build/bench/build.ninja
	cmake --build --preset bench
	python3 bench/run.py build/bench

# make install records what it put down and the folders it created;
# make uninstall removes exactly that, folders only when empty again.
install: release
	cmake -DACTION=install -DBUILD_DIR=build/release -DPREFIX=$(PREFIX) \
	  -P cmake/install_tree.cmake

uninstall:
	cmake -DACTION=uninstall -DBUILD_DIR=build/release -P cmake/install_tree.cmake

package: need-package release
	cmake --build --preset release --target package

clean:
	rm -rf --one-file-system build

# The two commands above on a bare Debian system (debootstrap, as root);
# takes long, so it is not part of make test. Report: $(FRESH_DIR)/report.txt.
FRESH_DIR ?= build/fresh
fresh-check: need-fresh
	setup/fresh-check $(FRESH_DIR)
