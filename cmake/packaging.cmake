# Install rules and the Debian package: what `make install` and
# `make package` hand to users.

include(GNUInstallDirs)

configure_file(${PROJECT_SOURCE_DIR}/man/eulerkreis.1.in
  ${PROJECT_BINARY_DIR}/man/eulerkreis.1 @ONLY)

install(TARGETS eulerkreis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The German page is the program's only one, so it goes to man1, where
# `man eulerkreis` finds it in any locale; de/man1 alone would hide it from
# everyone whose locale is not German.
install(FILES ${PROJECT_BINARY_DIR}/man/eulerkreis.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(EULERKREIS_MAINTAINER "eulerkreis maintainers <eulerkreis@example.org>"
  CACHE STRING "Maintainer field of the Debian package (Name <address>)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eulerkreis)
set(CPACK_PACKAGE_CONTACT "${EULERKREIS_MAINTAINER}")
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

eulerkreis fragt nach der Anzahl der Knoten eines ungerichteten Graphen und
nach dem oberen Dreieck seiner Adjazenzmatrix, Eintrag fuer Eintrag. Es
schreibt die Matrix zurueck, listet den Grad jedes Knotens und entscheidet
allein aus der Paritaet der Grade, ob der Graph einen Eulerkreis, einen
Eulerweg oder keines von beiden hat; den Zusammenhang prueft es nicht. Fuer
einen Eulerkreis oder Eulerweg schreibt es einen Kantenzug nach der Regel
von Fleury, Kante fuer Kante.]=])

include(CPack)
