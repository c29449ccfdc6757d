# Checks the configured manual page of eulerkreis-bild: groff and man render
# it without a warning, it has its German sections and the version, it is
# plain ASCII, and every option of --help is on it.
#
#   cmake -DPAGE=<eulerkreis-bild.1> -DVERSION=<x.y.z> -DPROGRAM=<exe>
#         -P check_manual_page.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../install/manual_page.cmake)

eulerkreis_require_variables(check_manual_page.cmake PAGE VERSION PROGRAM)
set(failures "")
eulerkreis_check_rendering("${PAGE}" "${VERSION}" shown failures)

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
