# Runs lintian on the Debian package that check_package.cmake made and
# fails on any error or warning, and on any hardening tag; other
# informational tags are shown, not counted.
#
#   cmake -DPACKAGE_DIR=<folder with the .deb> [-DRELEASE=ON -DNINJA=<ninja>
#         -DBUILD_DIR=<the release tree it was built from>]
#         -P check_lintian.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED PACKAGE_DIR)
  message(FATAL_ERROR "check_lintian.cmake: PACKAGE_DIR not set")
endif()
find_program(lintian_program lintian)
if(NOT lintian_program)
  message(FATAL_ERROR "lintian not found (setup/need test installs it)")
endif()
file(GLOB debs "${PACKAGE_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${PACKAGE_DIR}, found: '${debs}'")
endif()

# --fail-on error,warning sets the status; the tag lines are checked too,
# so that an older lintian without that option cannot pass a warning.
execute_process(
  COMMAND "${lintian_program}" --fail-on error,warning --display-info --no-tag-display-limit ${debs}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian: status ${status}\n${out}${err}")
endif()
# A hardening tag fails at any level: a binary built without checked libc
# calls gets only "I: hardening-no-fortify-functions". lintian says the
# same of a binary whose every libc call the compiler could bound, which
# then has no checked call to show (eulerkreis): that is let pass only
# when every object of the binary was built with the flags.
include(${CMAKE_CURRENT_LIST_DIR}/release_flags.cmake)
string(REGEX MATCHALL "(^|\n)[A-Z]: [^ \n]+: hardening-[^\n]*" tags "${out}")
if(NOT RELEASE)
  # A debug or coverage tree has none of the release flags to check.
  set(tags "")
endif()
foreach(tag IN LISTS tags)
  string(STRIP "${tag}" tag)
  if(tag MATCHES ": hardening-no-fortify-functions \\[usr/bin/([a-z-]+)\\]$")
    release_flag_failures(missing "${NINJA}" "${BUILD_DIR}" "${CMAKE_MATCH_1}")
    if(NOT missing)
      message("${CMAKE_MATCH_1}: no checked call to show, every object fortified")
      continue()
    endif()
    message(FATAL_ERROR "lintian: ${tag}\n${missing}")
  endif()
  message(FATAL_ERROR "lintian: hardening missing: ${tag}\n${out}")
endforeach()
