# eulerkreis_add_manual_page(<page>)
#
# Builds and installs one manual page, e.g. eulerkreis.1:
#   - configures man/<page>.in to <build>/man/<page>, filling in @VAR@
#     references such as @PROJECT_VERSION@ (for man -l and the page checks);
#   - compresses it with gzip -9n to <build>/man/<page>.gz when the project
#     is built (no name or time stamp in it, so the package is reproducible);
#   - installs the compressed page to <mandir>/man<section>, the section
#     being the page name's last digit.
# The page name is also appended to the global property
# EULERKREIS_MANUAL_PAGES, from which the install checks know every page.

include(GNUInstallDirs)
find_program(EULERKREIS_GZIP gzip REQUIRED)

function(eulerkreis_add_manual_page page)
  if(NOT page MATCHES "\\.([1-9])$")
    message(FATAL_ERROR "eulerkreis_add_manual_page: '${page}' has no section digit")
  endif()
  set(section "${CMAKE_MATCH_1}")
  set(configured "${PROJECT_BINARY_DIR}/man/${page}")
  configure_file("${PROJECT_SOURCE_DIR}/man/${page}.in" "${configured}" @ONLY)
  # gzip gives the output its input's time; the touch keeps the output
  # newer, so the build sees it up to date.
  add_custom_command(OUTPUT "${configured}.gz"
    COMMAND "${EULERKREIS_GZIP}" -9nkf "${configured}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${configured}.gz"
    DEPENDS "${configured}"
    COMMENT "Compressing manual page ${page}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "manual_page_${page}" target)
  add_custom_target(${target} ALL DEPENDS "${configured}.gz")
  install(FILES "${configured}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
  set_property(GLOBAL APPEND PROPERTY EULERKREIS_MANUAL_PAGES "${page}")
endfunction()
