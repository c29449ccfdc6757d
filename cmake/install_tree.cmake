# make install and make uninstall. Installing records the files it put
# down and the folders it had to create, so that uninstalling removes those
# files and then every such folder that is empty again, deepest first, and
# leaves folders that were there before alone.
#
#   cmake -DACTION=install -DBUILD_DIR=<build> -DPREFIX=<prefix>
#         [-DRECORD_DIR=<dir>] -P install_tree.cmake
#   cmake -DACTION=uninstall -DBUILD_DIR=<build> [-DRECORD_DIR=<dir>]
#         -P install_tree.cmake
#
# The records live in RECORD_DIR (default: BUILD_DIR), apart from
# install_manifest.txt, which cpack rewrites with the package's own paths.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED RECORD_DIR)
  set(RECORD_DIR "${BUILD_DIR}")
endif()
set(files_record "${RECORD_DIR}/installed_files.txt")
set(dirs_record "${RECORD_DIR}/created_dirs.txt")

if(ACTION STREQUAL "install")
  if(NOT IS_ABSOLUTE "${PREFIX}")
    get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)
  endif()
  # A trial install into a scratch root tells which folders the real one
  # needs; those not there yet are the ones it creates.
  set(stage "${BUILD_DIR}/install_stage")
  file(REMOVE_RECURSE "${stage}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${stage}"
      "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "trial install into ${stage} failed:\n${out}")
  endif()
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${stage}/*")
  set(created "")
  foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}")
      string(LENGTH "${stage}" stage_length)
      string(SUBSTRING "${path}" ${stage_length} -1 target)
      if(NOT EXISTS "${target}")
        list(APPEND created "${target}")
      endif()
    endif()
  endforeach()
  file(REMOVE_RECURSE "${stage}")

  execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status})")
  endif()
  file(MAKE_DIRECTORY "${RECORD_DIR}")
  file(COPY_FILE "${BUILD_DIR}/install_manifest.txt" "${files_record}")
  # Deepest first: a folder sorts after its parent.
  list(SORT created)
  list(REVERSE created)
  list(JOIN created "\n" created)
  file(WRITE "${dirs_record}" "${created}")
elseif(ACTION STREQUAL "uninstall")
  if(NOT EXISTS "${files_record}")
    message(FATAL_ERROR "nothing installed by make install from this tree")
  endif()
  file(STRINGS "${files_record}" files)
  foreach(path IN LISTS files)
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(STATUS "Removing: ${path}")
      file(REMOVE "${path}")
    endif()
  endforeach()
  if(EXISTS "${dirs_record}")
    file(STRINGS "${dirs_record}" dirs)
    foreach(dir IN LISTS dirs)
      file(GLOB left "${dir}/*" "${dir}/.*")
      if(IS_DIRECTORY "${dir}" AND left STREQUAL "")
        message(STATUS "Removing folder: ${dir}")
        # Empty, as just seen: nothing but the folder goes.
        file(REMOVE_RECURSE "${dir}")
      endif()
    endforeach()
  endif()
  file(REMOVE "${files_record}" "${dirs_record}")
else()
  message(FATAL_ERROR "install_tree.cmake: ACTION must be install or uninstall")
endif()
