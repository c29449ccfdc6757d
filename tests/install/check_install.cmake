# Installs the build into a scratch prefix the way make install does and
# checks what lands there: the programs, every manual page compressed, the
# copyright file and the changelog and nothing else; the installed program
# holds the triangle session. Then uninstalls the way make uninstall does:
# the prefix is back as it was, the folders the install created gone, the
# one that was there before kept with its file.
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
set(install_tree "${CMAKE_CURRENT_LIST_DIR}/../../cmake/install_tree.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
# A folder of the user's own, already there, with a file in it.
set(kept_file "${BINDIR}/users-own")
file(WRITE "${prefix}/${kept_file}" "")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -DACTION=install "-DBUILD_DIR=${BUILD_DIR}"
    "-DPREFIX=${prefix}" "-DRECORD_DIR=${WORK_DIR}/records" -P "${install_tree}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed (${status}):\n${out}")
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
list(REMOVE_ITEM installed "${kept_file}")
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

execute_process(
  COMMAND "${CMAKE_COMMAND}" -DACTION=uninstall "-DBUILD_DIR=${BUILD_DIR}"
    "-DRECORD_DIR=${WORK_DIR}/records" -P "${install_tree}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  string(APPEND failures "uninstall failed (${status}):\n${out}\n")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${prefix}" "${prefix}/*")
# The kept file's folders, from its own up to the prefix.
set(expected "${kept_file}")
get_filename_component(dir "${kept_file}" DIRECTORY)
while(NOT dir STREQUAL "")
  list(APPEND expected "${dir}")
  get_filename_component(dir "${dir}" DIRECTORY)
endwhile()
list(SORT left)
list(SORT expected)
if(NOT left STREQUAL expected)
  string(APPEND failures "after uninstall the prefix holds '${left}', not '${expected}'\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
