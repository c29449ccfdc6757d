# Runs the program once on an input file and checks the outcome.
#
#   cmake -DPROGRAM=<exe> -DINPUT=<file> -DEXPECTED=<file> -DSTATUS=<int>
#         -DWORK_DIR=<dir> [-DSTDERR_CONTAINS=<text>] -P run_case.cmake
#
# Checks, in this order: the exit status; standard output against EXPECTED,
# byte for byte; standard error: empty after status 0, otherwise exactly one
# line of printable ASCII that starts with "eulerkreis: " (and contains
# STDERR_CONTAINS literally when given).

cmake_minimum_required(VERSION 3.25)

foreach(var PROGRAM INPUT EXPECTED STATUS WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_case.cmake: ${var} not set")
  endif()
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")
set(out_file "${WORK_DIR}/stdout")
set(err_file "${WORK_DIR}/stderr")
file(REMOVE "${out_file}" "${err_file}")

execute_process(
  COMMAND "${PROGRAM}"
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${out_file}"
  ERROR_FILE "${err_file}"
  RESULT_VARIABLE status
  TIMEOUT 60)

file(READ "${err_file}" err)
set(failures "")

if(NOT status STREQUAL STATUS)
  string(APPEND failures "exit status: expected ${STATUS}, got '${status}'\n")
endif()

# Byte-for-byte comparison; on a difference show the first line that differs.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${out_file}"
  RESULT_VARIABLE same
  OUTPUT_QUIET ERROR_QUIET)
if(NOT same EQUAL 0)
  file(READ "${EXPECTED}" want)
  file(READ "${out_file}" got)
  # Walk both texts line by line (lines kept with their "\n").
  set(line_no 1)
  while(TRUE)
    string(FIND "${want}" "\n" wn)
    string(FIND "${got}" "\n" gn)
    if(wn EQUAL -1)
      set(want_line "${want}")
    else()
      math(EXPR wl "${wn} + 1")
      string(SUBSTRING "${want}" 0 ${wl} want_line)
    endif()
    if(gn EQUAL -1)
      set(got_line "${got}")
    else()
      math(EXPR gl "${gn} + 1")
      string(SUBSTRING "${got}" 0 ${gl} got_line)
    endif()
    if(NOT want_line STREQUAL got_line OR (wn EQUAL -1 AND gn EQUAL -1))
      break()
    endif()
    string(SUBSTRING "${want}" ${wl} -1 want)
    string(SUBSTRING "${got}" ${gl} -1 got)
    math(EXPR line_no "${line_no} + 1")
  endwhile()
  foreach(side want_line got_line)
    string(REPLACE "\r" "\\r" ${side} "${${side}}")
    string(REPLACE "\n" "\\n" ${side} "${${side}}")
    if(${side} STREQUAL "")
      set(${side} "(end of output)")
    endif()
  endforeach()
  string(APPEND failures
    "standard output differs from ${EXPECTED} at line ${line_no}:\n"
    "  expected: ${want_line}\n"
    "  actual:   ${got_line}\n"
    "  (whole output kept in ${out_file})\n")
endif()

if(STATUS EQUAL 0)
  if(NOT err STREQUAL "")
    string(APPEND failures "standard error should be empty, got: ${err}\n")
  endif()
else()
  if(NOT err MATCHES "^eulerkreis: [ -~]*\n$")
    string(APPEND failures
      "standard error should be one printable line 'eulerkreis: ...', got: '${err}'\n")
  endif()
  if(NOT "${STDERR_CONTAINS}" STREQUAL "")
    string(FIND "${err}" "${STDERR_CONTAINS}" at)
    if(at EQUAL -1)
      string(APPEND failures
        "standard error does not contain ${STDERR_CONTAINS}: ${err}\n")
    endif()
  endif()
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
