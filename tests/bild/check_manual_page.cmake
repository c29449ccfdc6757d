# Checks the configured manual page of eulerkreis-bild: groff and man render
# it without a warning, it has its sections and the version, it is plain
# ASCII, and every option of --help is on it.
#
#   cmake -DPAGE=<eulerkreis-bild.1> -DVERSION=<x.y.z> -DPROGRAM=<exe>
#         -P check_manual_page.cmake

cmake_minimum_required(VERSION 3.25)

foreach(var PAGE VERSION PROGRAM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_manual_page.cmake: ${var} not set")
  endif()
endforeach()
foreach(tool groff man)
  find_program(${tool}_program ${tool})
  if(NOT ${tool}_program)
    message(FATAL_ERROR "${tool} not found (.ci/run installs groff-base and man-db)")
  endif()
endforeach()

set(failures "")
execute_process(
  COMMAND "${groff_program}" -ww -z -man "${PAGE}"
  RESULT_VARIABLE status
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  string(APPEND failures "groff -ww -z -man: status ${status}, warnings:\n${err}\n")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80
    "${man_program}" --warnings=w -l "${PAGE}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE shown
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  string(APPEND failures "man -l: status ${status}, messages:\n${err}\n")
endif()
foreach(heading NAME SYNOPSIS BESCHREIBUNG OPTIONEN EINGABE EXIT-STATUS BEISPIEL)
  string(FIND "${shown}" "\n${heading}\n" at)
  if(at EQUAL -1)
    string(APPEND failures "man -l shows no section ${heading}\n")
  endif()
endforeach()
string(FIND "${shown}" "eulerkreis ${VERSION}" at)
if(at EQUAL -1)
  string(APPEND failures "man -l does not show the version ${VERSION}\n")
endif()

file(READ "${PAGE}" source HEX)
if(source MATCHES "^(..)*[89a-f].")
  string(APPEND failures "the page source is not plain ASCII\n")
endif()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "(^|\n)  (-[-a-z]+)" options "${help}")
if(options STREQUAL "")
  string(APPEND failures "no options found in --help:\n${help}\n")
endif()
foreach(option IN LISTS options)
  string(STRIP "${option}" option)
  string(FIND "${shown}" "${option}" at)
  if(at EQUAL -1)
    string(APPEND failures "option ${option} of --help is not on the page\n")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
