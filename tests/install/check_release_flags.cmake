# The hardening flags of a release build on every object of the programs
# the package ships (release_flags.cmake). lintian judges the binaries;
# this names the missing flag.
#
#   cmake -DNINJA=<ninja> -DBUILD_DIR=<release tree> -DTARGETS=a,b
#         -P check_release_flags.cmake

cmake_minimum_required(VERSION 3.25)

foreach(var NINJA BUILD_DIR TARGETS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_release_flags.cmake: ${var} not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/release_flags.cmake)
string(REPLACE "," ";" targets "${TARGETS}")
release_flag_failures(failures "${NINJA}" "${BUILD_DIR}" ${targets})
if(failures)
  message(FATAL_ERROR "release flags:\n${failures}")
endif()
message("${failures_objects} objects, each with the release hardening flags")
