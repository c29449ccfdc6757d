# Install rules and the Debian package: what `make install` and
# `make package` hand to users.

include(GNUInstallDirs)

install(TARGETS eulerkreis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The German page is the program's only one, so it goes to man1, where
# `man eulerkreis` finds it in any locale; de/man1 alone would hide it from
# everyone whose locale is not German.
eulerkreis_add_manual_page(eulerkreis.1)

set(EULERKREIS_MAINTAINER "eulerkreis and eulerkreis-bild maintainers <eulerkreis@example.org>"
  CACHE STRING "Maintainer field of the Debian package (Name <address>)")

# The copyright file in Debian's machine-readable form, its licence text
# taken from LICENSE (one leading blank per line, " ." for an empty line);
# the changelog in Debian's form, compressed like the manual pages.
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" license_lines)
set(license_text "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND license_text " ${line}\n")
endforeach()
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
set(debian_dir "${PROJECT_BINARY_DIR}/debian")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in "${debian_dir}/copyright" @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in "${debian_dir}/changelog" @ONLY)
add_custom_command(OUTPUT "${debian_dir}/changelog.gz"
  COMMAND "${EULERKREIS_GZIP}" -9nkf "${debian_dir}/changelog"
  COMMAND "${CMAKE_COMMAND}" -E touch "${debian_dir}/changelog.gz"
  DEPENDS "${debian_dir}/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS "${debian_dir}/changelog.gz")
install(FILES "${debian_dir}/copyright" "${debian_dir}/changelog.gz"
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eulerkreis)
set(CPACK_PACKAGE_CONTACT "${EULERKREIS_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${EULERKREIS_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Euler circuits and Euler paths in a German console dialogue")
# English for package lists, German for the users the dialogue speaks to.
set(CPACK_PACKAGE_DESCRIPTION [=[
eulerkreis asks for the number of vertices of an undirected graph and for
the upper triangle of its adjacency matrix, entry by entry. It writes the
matrix back, lists every vertex's degree and decides from the parity of the
degrees alone whether the graph has an Euler circuit, an Euler path or
neither; connectivity is not examined. For a circuit or a path it writes a
trail edge by edge, chosen by Fleury's rule. The dialogue is in German.
eulerkreis-bild draws each graph of such an input or of a saved session,
with the trail edge by edge and the bridges Fleury's rule refuses, as a
self-contained HTML page or an SVG.

eulerkreis fragt nach der Anzahl der Knoten eines ungerichteten Graphen und
nach dem oberen Dreieck seiner Adjazenzmatrix, Eintrag für Eintrag. Es
schreibt die Matrix zurück, listet den Grad jedes Knotens und entscheidet
allein aus der Parität der Grade, ob der Graph einen Eulerkreis, einen
Eulerweg oder keines von beiden hat; den Zusammenhang prüft es nicht. Für
einen Eulerkreis oder Eulerweg schreibt es einen Kantenzug nach der Regel
von Fleury, Kante für Kante. eulerkreis-bild zeichnet jeden Graphen einer
solchen Eingabe oder einer gespeicherten Sitzung mit dem Kantenzug, Kante
für Kante, und den Brücken, die die Regel zurückstellt, als HTML-Seite
oder SVG.]=])

include(CPack)
