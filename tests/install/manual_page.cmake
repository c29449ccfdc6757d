# What every manual page of the project must pass, shared by the checks of
# eulerkreis.1 and eulerkreis-bild.1.
#
#   eulerkreis_check_rendering(<page> <version> <shown var> <failures var>)
#     groff and man render <page> without a warning; it has the German
#     sections and shows <version>. <shown var> gets the page as man shows
#     it in a UTF-8 locale, 80 columns wide.

foreach(tool groff man)
  find_program(${tool}_program ${tool})
  if(NOT ${tool}_program)
    message(FATAL_ERROR "${tool} not found (setup/need test installs groff-base and man-db)")
  endif()
endforeach()

function(eulerkreis_check_rendering page version shown_var failures_var)
  set(failures "${${failures_var}}")
  # -ww: every warning groff knows; -z: format, print nothing.
  execute_process(
    COMMAND "${groff_program}" -ww -z -man "${page}"
    RESULT_VARIABLE status
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    string(APPEND failures "groff -ww -z -man: status ${status}, warnings:\n${err}\n")
  endif()

  # What a reader gets from man in a UTF-8 locale, again with every warning.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 MANWIDTH=80
      "${man_program}" --warnings=w -l "${page}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE shown
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    string(APPEND failures "man -l: status ${status}, messages:\n${err}\n")
  endif()
  foreach(heading BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN EINGABE
                  RÜCKGABEWERT BEISPIEL "SIEHE AUCH")
    string(FIND "${shown}" "\n${heading}\n" at)
    if(at EQUAL -1)
      string(APPEND failures "man -l shows no section ${heading}\n")
    endif()
  endforeach()
  string(FIND "${shown}" "eulerkreis ${version}" at)
  if(at EQUAL -1)
    string(APPEND failures "man -l does not show the version ${version}\n")
  endif()
  set(${shown_var} "${shown}" PARENT_SCOPE)
  set(${failures_var} "${failures}" PARENT_SCOPE)
endfunction()

# eulerkreis_require_variables(<script> <var>...): stops the script when one
# of the variables it is given with -D is missing.
function(eulerkreis_require_variables script)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${script}: ${var} not set")
    endif()
  endforeach()
endfunction()
