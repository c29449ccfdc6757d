# Checks the configured manual page: groff and man render it without a
# warning, it has its German sections and its version, and man shows its
# example as the program really writes the triangle session.
#
#   cmake -DPAGE=<eulerkreis.1> -DVERSION=<x.y.z> -P check_manual_page.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/triangle.cmake)

foreach(var PAGE VERSION)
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

# -ww: every warning groff knows; -z: format, print nothing.
execute_process(
  COMMAND "${groff_program}" -ww -z -man "${PAGE}"
  RESULT_VARIABLE status
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  string(APPEND failures "groff -ww -z -man: status ${status}, warnings:\n${err}\n")
endif()

# What a reader gets from man in a UTF-8 locale, again with every warning.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80
    "${man_program}" --warnings=w -l "${PAGE}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE shown
  ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  string(APPEND failures "man -l: status ${status}, messages:\n${err}\n")
endif()
foreach(heading BEZEICHNUNG UEBERSICHT BESCHREIBUNG OPTIONEN EINGABE
                RUECKGABEWERT BEISPIEL "SIEHE AUCH")
  string(FIND "${shown}" "\n${heading}\n" at)
  if(at EQUAL -1)
    string(APPEND failures "man -l shows no section ${heading}\n")
  endif()
endforeach()
string(FIND "${shown}" "eulerkreis ${VERSION}" at)
if(at EQUAL -1)
  string(APPEND failures "man -l does not show the version: eulerkreis ${VERSION}\n")
endif()

# The example as a terminal shows it: each typed line follows its prompt.
set(prompts "Anzahl der Knoten: " "a( 0 , 1 ) = " "a( 0 , 2 ) = "
  "a( 1 , 2 ) = " "Neuer Graph? <y> <n> ")
set(rest "${TRIANGLE_OUTPUT}")
set(terminal "")
foreach(prompt typed IN ZIP_LISTS prompts TRIANGLE_TYPED)
  string(FIND "${rest}" "${prompt}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "prompt '${prompt}' not in the triangle output")
  endif()
  string(LENGTH "${prompt}" length)
  math(EXPR end "${at} + ${length}")
  string(SUBSTRING "${rest}" 0 ${end} head)
  string(SUBSTRING "${rest}" ${end} -1 rest)
  string(APPEND terminal "${head}${typed}\n")
endforeach()
string(APPEND terminal "${rest}")
# The page ends its example at the answer and tells of the two empty lines
# after it in words.
string(REGEX REPLACE "\n\n\n$" "\n" terminal "${terminal}")

# The example as man shows it. man squeezes a run of empty lines into one,
# so the page writes its empty lines as a lone no-break space (UTF-8 C2 A0):
# they must show as empty lines, two where the program writes two.
string(ASCII 194 160 no_break_space)
string(REPLACE "${no_break_space}" "" rendered "${shown}")
string(REGEX REPLACE "\n[ ]+" "\n" rendered "${rendered}")
string(FIND "${rendered}" "${terminal}" at)
if(at EQUAL -1)
  string(APPEND failures "man -l does not show the triangle session as the program writes it:\n"
    "expected, as a terminal shows it:\n${terminal}\nman -l shows:\n${rendered}\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
