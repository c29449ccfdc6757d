# The triangle session, shared by the install checks: what is typed, what
# the program writes, and a function that runs a program on it.
#
#   eulerkreis_check_triangle(<program> <work dir> <failures var>)
#     Runs <program> on the typed lines and appends to <failures var> what
#     differs: exit status, standard output (byte for byte), standard error.

# The end-to-end case of the same session: what is typed, and standard
# output byte for byte (make update-expected writes it).
set(triangle_case ${CMAKE_CURRENT_LIST_DIR}/../e2e/cases/triangle)
file(STRINGS ${triangle_case}.in TRIANGLE_TYPED)
file(READ ${triangle_case}.out TRIANGLE_OUTPUT)

function(eulerkreis_check_triangle program work_dir failures_var)
  set(failures "${${failures_var}}")
  file(MAKE_DIRECTORY "${work_dir}")
  list(JOIN TRIANGLE_TYPED "\n" typed)
  file(WRITE "${work_dir}/triangle.in" "${typed}\n")
  file(WRITE "${work_dir}/triangle.expected" "${TRIANGLE_OUTPUT}")
  execute_process(
    COMMAND "${program}"
    INPUT_FILE "${work_dir}/triangle.in"
    OUTPUT_FILE "${work_dir}/triangle.out"
    ERROR_VARIABLE err
    RESULT_VARIABLE status
    TIMEOUT 60)
  if(NOT status STREQUAL "0")
    string(APPEND failures "${program}: exit status '${status}', expected 0\n")
  endif()
  if(NOT err STREQUAL "")
    string(APPEND failures "${program}: standard error not empty: ${err}\n")
  endif()
  # compare_files, not file(READ): it compares bytes, whatever they are.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files
      "${work_dir}/triangle.expected" "${work_dir}/triangle.out"
    RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    string(APPEND failures "${program}: standard output differs from "
      "${work_dir}/triangle.expected (got ${work_dir}/triangle.out)\n")
  endif()
  set(${failures_var} "${failures}" PARENT_SCOPE)
endfunction()
