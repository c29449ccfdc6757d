# Installs the build into a scratch prefix and checks what lands there:
# the programs, every manual page compressed, the copyright file and the
# changelog and nothing else; the installed program holds the triangle
# session.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DBINDIR=<bin>
#         -DMANDIR=<share/man> -DDOCDIR=<share/doc/eulerkreis> -DPAGES=<page,...>
#         -DVERSION=<x.y.z> -P check_install.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/triangle.cmake)

foreach(var BUILD_DIR WORK_DIR BINDIR MANDIR DOCDIR PAGES VERSION)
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

string(REPLACE "," ";" PAGES "${PAGES}")
set(failures "")
set(program "${BINDIR}/eulerkreis")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${prefix}" "${prefix}/*")

# What must be there: the program, every manual page compressed, the
# licence and the changelog.
set(required "${program}" "${DOCDIR}/copyright" "${DOCDIR}/changelog.gz")
foreach(page IN LISTS PAGES)
  string(REGEX MATCH "[1-9]$" section "${page}")
  list(APPEND required "${MANDIR}/man${section}/${page}.gz")
endforeach()
foreach(path IN LISTS required)
  if(NOT path IN_LIST installed)
    string(APPEND failures "not installed: ${path}\n")
  endif()
endforeach()
# Nothing else but programs.
foreach(path IN LISTS installed)
  if(NOT path IN_LIST required AND NOT path MATCHES "^${BINDIR}/[^/]+$")
    string(APPEND failures "installed, but no program and not expected: ${path}\n")
  endif()
endforeach()

set(page "${MANDIR}/man1/eulerkreis.1.gz")
if(EXISTS "${prefix}/${page}")
  find_program(gzip_program gzip REQUIRED)
  execute_process(COMMAND "${gzip_program}" -dc "${prefix}/${page}"
    OUTPUT_VARIABLE text)
  string(REGEX MATCH "\n\\.TH [^\n]*" title "\n${text}")
  string(STRIP "${title}" title)
  if(NOT title MATCHES "^\\.TH EULERKREIS 1 .*\"eulerkreis ${VERSION}\"")
    string(APPEND failures "manual page title without version ${VERSION}: '${title}'\n")
  endif()
endif()

eulerkreis_check_triangle("${prefix}/${program}" "${WORK_DIR}/run" failures)

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
