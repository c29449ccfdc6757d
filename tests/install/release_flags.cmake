# release_flag_failures(<out var> <ninja> <build dir> <target>...): the
# hardening flags of a release build missing from the objects of the
# targets, one line each; empty when every object has them all: checked
# libc calls (-D_FORTIFY_SOURCE=2 or more in effect, with the optimisation
# they need) and the stack protector.
function(release_flag_failures out_var ninja build_dir)
  execute_process(
    COMMAND "${ninja}" -C "${build_dir}" -t commands ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE commands
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ninja -t commands: status ${status}\n${err}")
  endif()
  string(REPLACE "\n" ";" lines "${commands}")
  set(compiles 0)
  set(failures "")
  foreach(line IN LISTS lines)
    # The program's own C++ objects, not the WebAssembly module's.
    if(NOT line MATCHES " -c " OR NOT line MATCHES "\\.cpp( |$)" OR line MATCHES "wasm32")
      continue()
    endif()
    math(EXPR compiles "${compiles} + 1")
    string(REGEX MATCH "[^ ]+\\.cpp( |$)" source "${line}")
    # The last word on _FORTIFY_SOURCE is what counts.
    string(REGEX MATCHALL "-[DU]_FORTIFY_SOURCE(=[0-9]+)?" fortify "${line}")
    set(last "")
    if(fortify)
      list(GET fortify -1 last)
    endif()
    if(NOT last MATCHES "^-D_FORTIFY_SOURCE=[2-9]$")
      string(APPEND failures "${source}: no -D_FORTIFY_SOURCE=2 in effect (${fortify})\n")
    endif()
    string(REGEX MATCHALL " -O[0-9s]?( |$)" levels "${line}")
    set(level " -O0")
    if(levels)
      list(GET levels -1 level)
    endif()
    if(level MATCHES "-O0")
      string(APPEND failures "${source}: not optimised, so nothing is fortified\n")
    endif()
    if(NOT line MATCHES " -fstack-protector-strong( |$)")
      string(APPEND failures "${source}: no -fstack-protector-strong\n")
    endif()
  endforeach()
  if(compiles LESS 3)
    string(APPEND failures "only ${compiles} compile commands found for ${ARGN}\n")
  endif()
  set(${out_var} "${failures}" PARENT_SCOPE)
  set(${out_var}_objects "${compiles}" PARENT_SCOPE)
endfunction()
