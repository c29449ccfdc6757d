# Checks the configured manual page: groff and man render it without a
# warning, it has its German sections and its version, and man shows its
# example as a terminal shows the program's triangle session (the README's
# example, which the end-to-end tests hold to the program).
#
#   cmake -DPAGE=<eulerkreis.1> -DVERSION=<x.y.z> -DREADME=<README.md>
#         -P check_manual_page.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/manual_page.cmake)

eulerkreis_require_variables(check_manual_page.cmake PAGE VERSION README)

set(failures "")
eulerkreis_check_rendering("${PAGE}" "${VERSION}" shown failures)

# The README's example: the block after "## Example session".
file(READ "${README}" readme)
if(NOT readme MATCHES "\n## Example session\n[^`]*```\n([^`]*)```\n")
  message(FATAL_ERROR "no example session in ${README}")
endif()
set(terminal "${CMAKE_MATCH_1}")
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
