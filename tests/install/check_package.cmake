# Builds the Debian package from the build tree, checks its name, control
# fields and documentation, installs it with dpkg into a scratch root and
# runs the installed program on the triangle session. The package stays in
# <scratch>/out for the lintian check.
#
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build> -DWORK_DIR=<scratch>
#         -DVERSION=<x.y.z> -DMAINTAINER=<text> -DPAGE=<eulerkreis.1>
#         -P check_package.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/triangle.cmake)

foreach(var CPACK BUILD_DIR WORK_DIR VERSION MAINTAINER PAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_package.cmake: ${var} not set")
  endif()
endforeach()
foreach(tool dpkg dpkg-deb dpkg-query)
  find_program(${tool}_program ${tool} REQUIRED)
endforeach()

# run(<output var> <command>...): runs a command that must succeed.
function(run output_var)
  execute_process(COMMAND ${ARGN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: status ${status}\n${out}${err}")
  endif()
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
run(ignored "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/out")

set(failures "")
run(arch "${dpkg_program}" --print-architecture)
string(STRIP "${arch}" arch)
file(GLOB debs RELATIVE "${WORK_DIR}/out" "${WORK_DIR}/out/*.deb")
if(NOT debs STREQUAL "eulerkreis_${VERSION}_${arch}.deb")
  message(FATAL_ERROR "packages made: '${debs}', expected eulerkreis_${VERSION}_${arch}.deb")
endif()
set(deb "${WORK_DIR}/out/${debs}")

# Control fields.
foreach(field Package Version Architecture Section Maintainer Depends Description)
  run(value "${dpkg-deb_program}" --field "${deb}" ${field})
  string(REGEX REPLACE "\n$" "" ${field} "${value}")
endforeach()
foreach(field_value "Package;eulerkreis" "Version;${VERSION}"
                    "Architecture;${arch}" "Section;math" "Maintainer;${MAINTAINER}")
  list(GET field_value 0 field)
  list(GET field_value 1 want)
  if(NOT ${field} STREQUAL want)
    string(APPEND failures "${field}: '${${field}}', expected '${want}'\n")
  endif()
endforeach()
# The package must install here: every dependency present at its version.
string(REPLACE ", " ";" dependencies "${Depends}")
set(names "")
foreach(dependency IN LISTS dependencies)
  if(NOT dependency MATCHES "^([^ ]+)( \\(([<>=]+) ([^)]+)\\))?$")
    string(APPEND failures "Depends item not understood: ${dependency}\n")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  list(APPEND names "${name}")
  set(relation "${CMAKE_MATCH_3}")
  set(wanted "${CMAKE_MATCH_4}")
  # One line per installed architecture; the first will do.
  execute_process(
    COMMAND "${dpkg-query_program}" --show "--showformat=\${Status}|\${Version}\n" "${name}"
    OUTPUT_VARIABLE have
    ERROR_QUIET)
  if(NOT have MATCHES "^install ok installed\\|([^\n]+)")
    string(APPEND failures "dependency ${name} is not installed on this machine\n")
    continue()
  endif()
  set(have "${CMAKE_MATCH_1}")
  if(relation STREQUAL "")
    continue()
  endif()
  execute_process(
    COMMAND "${dpkg_program}" --compare-versions "${have}" "${relation}" "${wanted}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND failures "dependency ${dependency} not met: ${name} is ${have}\n")
  endif()
endforeach()
foreach(library libc6 libstdc++6)
  if(NOT library IN_LIST names)
    string(APPEND failures "Depends lacks ${library}: ${Depends}\n")
  endif()
endforeach()
# A one-line English summary, then the long text: English, then German.
string(REGEX MATCH "^[^\n]+" summary "${Description}")
string(LENGTH "${summary}" summary_length)
if(summary_length GREATER 79)
  string(APPEND failures "Description summary longer than 79 characters: ${summary}\n")
endif()
foreach(words "Euler circuit" "undirected graph" "Eulerkreis" "ungerichteten Graphen")
  string(FIND "${Description}" "${words}" at)
  if(at EQUAL -1)
    string(APPEND failures "Description lacks '${words}'\n")
  endif()
endforeach()

# Install with dpkg into an empty root. Its database knows no libc6, so
# dependencies are forced; the check above covers them. --log keeps the
# host's dpkg log untouched.
set(root "${WORK_DIR}/root")
file(MAKE_DIRECTORY "${root}/var/lib/dpkg/info" "${root}/var/lib/dpkg/updates")
file(TOUCH "${root}/var/lib/dpkg/status")
run(ignored "${dpkg_program}" "--root=${root}" --log=/dev/null
  --force-depends --force-not-root --install "${deb}")
run(status_line "${dpkg-query_program}" "--root=${root}" --show
  "--showformat=\${Status}" eulerkreis)
if(NOT status_line STREQUAL "install ok installed")
  string(APPEND failures "dpkg status in the scratch root: '${status_line}'\n")
endif()
run(listed "${dpkg-query_program}" "--root=${root}" --listfiles eulerkreis)
set(docdir /usr/share/doc/eulerkreis)
set(page /usr/share/man/man1/eulerkreis.1.gz)
foreach(path /usr/bin/eulerkreis ${page} /usr/bin/eulerkreis-bild
             /usr/share/man/man1/eulerkreis-bild.1.gz ${docdir}/copyright ${docdir}/changelog.gz)
  string(FIND "${listed}" "${path}\n" at)
  if(at EQUAL -1 OR NOT EXISTS "${root}${path}")
    string(APPEND failures "package did not install ${path}\n")
  endif()
endforeach()

# The manual page as built, compressed with gzip -9n.
find_program(gzip_program gzip REQUIRED)
file(READ "${PAGE}" built)
execute_process(COMMAND "${gzip_program}" -dc "${root}${page}" OUTPUT_VARIABLE packed)
if(NOT packed STREQUAL built)
  string(APPEND failures "installed manual page differs from ${PAGE}\n")
endif()
# gzip header: no flags (so no file name), time 0, extra flags 02 for the
# best compression.
file(READ "${root}${page}" header LIMIT 9 HEX)
if(NOT header MATCHES "^1f8b08000000000002")
  string(APPEND failures "manual page not compressed with gzip -9n: header ${header}\n")
endif()

# The copyright file names the licence and its holders; the changelog's
# newest entry is this version, signed by the Maintainer.
file(READ "${root}${docdir}/copyright" copyright)
foreach(words "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
              "Copyright: 2026 The eulerkreis authors" "License: Expat"
              " Permission is hereby granted, free of charge")
  string(FIND "${copyright}" "${words}" at)
  if(at EQUAL -1)
    string(APPEND failures "copyright file lacks '${words}'\n")
  endif()
endforeach()
execute_process(COMMAND "${gzip_program}" -dc "${root}${docdir}/changelog.gz"
  OUTPUT_VARIABLE changelog)
if(NOT changelog MATCHES "^eulerkreis \\(${VERSION}\\) ")
  string(REGEX MATCH "^[^\n]*" first "${changelog}")
  string(APPEND failures "changelog's newest entry is not ${VERSION}: ${first}\n")
endif()
string(FIND "${changelog}" "\n -- ${MAINTAINER}  " at)
if(at EQUAL -1)
  string(APPEND failures "changelog not signed by ${MAINTAINER}\n")
endif()
# Both programs are named where a user looks: the Maintainer field and the
# changelog.
foreach(text_name Maintainer changelog)
  string(FIND "${${text_name}}" "eulerkreis-bild" at)
  if(at EQUAL -1)
    string(APPEND failures "${text_name} does not name eulerkreis-bild\n")
  endif()
endforeach()

eulerkreis_check_triangle("${root}/usr/bin/eulerkreis" "${WORK_DIR}/run" failures)

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
