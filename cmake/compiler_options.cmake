# Interface targets that carry the project's compiler settings; targets link
# them PRIVATE.
#
#   eulerkreis_warnings  the full warning set, for every target built from
#                        the project's own code: the program and its
#                        libraries, the tests, the fuzzers, the benchmark.
#   eulerkreis_sanitizers  the sanitizers of a sanitized or fuzzing build
#                        (and the fuzzers' coverage), the one place they
#                        are named: the libraries, the tests and the fuzz
#                        targets all take them from here; empty otherwise.
#   eulerkreis_options   the warnings and the sanitizers, or in a release
#                        build the hardening flags Debian's own packages
#                        get.

option(EULERKREIS_WERROR "Treat compiler warnings as errors" OFF)

add_library(eulerkreis_warnings INTERFACE)
target_compile_options(eulerkreis_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${EULERKREIS_WERROR}>:-Werror>)

add_library(eulerkreis_sanitizers INTERFACE)
if(EULERKREIS_SANITIZE OR EULERKREIS_FUZZ)
  target_compile_options(eulerkreis_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
    # Coverage feedback for the fuzzers reaches into the libraries too.
    $<$<BOOL:${EULERKREIS_FUZZ}>:-fsanitize=fuzzer-no-link>)
  target_link_options(eulerkreis_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

add_library(eulerkreis_options INTERFACE)
target_link_libraries(eulerkreis_options INTERFACE
  eulerkreis_warnings eulerkreis_sanitizers)
if(EULERKREIS_COVERAGE)
  # Unoptimised, so that every line and branch counted is one of the source.
  # Every target, the tests too: an inline function of a header is kept
  # from one object only, and if that one were uncounted, so would be the
  # calls from all the others.
  add_compile_options(--coverage -O0)
  add_link_options(--coverage)
endif()
if(NOT EULERKREIS_SANITIZE AND NOT EULERKREIS_FUZZ)
  # What dpkg-buildflags hands a Debian package: stack protector, checked
  # libc calls (they need optimisation, hence Release only), read-only
  # relocations bound at start.
  set(release "$<CONFIG:Release>")
  target_compile_options(eulerkreis_options INTERFACE
    $<${release}:-fstack-protector-strong>
    $<${release}:-U_FORTIFY_SOURCE>
    $<${release}:-D_FORTIFY_SOURCE=2>)
  target_link_options(eulerkreis_options INTERFACE
    $<${release}:LINKER:-z,relro,-z,now>)
endif()
