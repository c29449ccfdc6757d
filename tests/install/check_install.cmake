# Installs the build into a scratch prefix and checks what lands there:
# exactly the program and its manual page (and eulerkreis-bild with its
# page, passed as EXTRA_FILES, when built), and the installed program holds
# the triangle session.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DBINDIR=<bin>
#         -DMANDIR=<share/man> -DVERSION=<x.y.z> -P check_install.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/triangle.cmake)

foreach(var BUILD_DIR WORK_DIR BINDIR MANDIR VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_install.cmake: ${var} not set")
  endif()
endforeach()

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}")
endif()

set(failures "")
set(program "${BINDIR}/eulerkreis")
set(page "${MANDIR}/man1/eulerkreis.1")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${prefix}" "${prefix}/*")
list(SORT installed)
set(expected "${program}" "${page}")
if(NOT "${EXTRA_FILES}" STREQUAL "")
  string(REPLACE "|" ";" extra_files "${EXTRA_FILES}")
  list(APPEND expected ${extra_files})
endif()
list(SORT expected)
if(NOT installed STREQUAL expected)
  string(APPEND failures "installed files: '${installed}', expected '${expected}'\n")
endif()

if(EXISTS "${prefix}/${page}")
  file(STRINGS "${prefix}/${page}" title REGEX "^\\.TH ")
  if(NOT title MATCHES "^\\.TH EULERKREIS 1 .*\"eulerkreis ${VERSION}\"")
    string(APPEND failures "manual page title without version ${VERSION}: ${title}\n")
  endif()
endif()

eulerkreis_check_triangle("${prefix}/${program}" "${WORK_DIR}/run" failures)

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
