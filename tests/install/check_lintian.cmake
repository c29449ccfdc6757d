# Runs lintian on the Debian package that check_package.cmake made and
# fails on any error or warning; informational tags are shown, not counted.
#
#   cmake -DPACKAGE_DIR=<folder with the .deb> -P check_lintian.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED PACKAGE_DIR)
  message(FATAL_ERROR "check_lintian.cmake: PACKAGE_DIR not set")
endif()
find_program(lintian_program lintian)
if(NOT lintian_program)
  message(FATAL_ERROR "lintian not found (setup/need test installs it)")
endif()
file(GLOB debs "${PACKAGE_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${PACKAGE_DIR}, found: '${debs}'")
endif()

# --fail-on error,warning sets the status; the tag lines are checked too,
# so that an older lintian without that option cannot pass a warning.
execute_process(
  COMMAND "${lintian_program}" --fail-on error,warning --display-info --no-tag-display-limit ${debs}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}")
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian: status ${status}\n${out}${err}")
endif()
