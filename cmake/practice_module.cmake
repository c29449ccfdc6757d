# The page's engine: graph/, the dialogue's reading and writing and the
# page's own C++ (bild/engine.h, bild/practice.h) built for WebAssembly
# (wasm32-wasi, Debian's clang 14 with wasi-libc and libc++ for wasm32:
# setup/need practice), embedded in eulerkreis-bild as the script part
# kPracticeModule. Without the toolchain the picture program is built
# all the same and its page says that practice mode is missing; the tests
# need the module, so there a missing toolchain stops the configure.
#
# Sets EULERKREIS_PRACTICE_SOURCE, the generated .cpp holding the part.

find_program(EULERKREIS_WASM_CXX NAMES clang++-14)
# Small rather than fast: the page carries the module in base64, and its
# answers take microseconds either way. The objects are LLVM bitcode, linked
# as one program, so that what no export reaches is left out.
set(practice_flags --target=wasm32-wasi -std=c++20 -Oz -flto -DNDEBUG
  -fno-exceptions -fno-rtti)
set(practice_link -nostartfiles -Wl,--no-entry -Wl,--strip-all -Wl,--lto-O2)

# Whether the toolchain builds a module at all: compiling and linking a
# small one with libc++ says more than looking for files.
set(practice_found FALSE)
if(EULERKREIS_WASM_CXX)
  set(probe_dir "${CMAKE_CURRENT_BINARY_DIR}/practice_probe")
  file(MAKE_DIRECTORY "${probe_dir}")
  file(WRITE "${probe_dir}/probe.cpp"
    "#include <vector>\n"
    "extern \"C\" __attribute__((export_name(\"probe\"))) int probe(int n) {\n"
    "  std::vector<int> v(static_cast<unsigned>(n), 1);\n"
    "  return static_cast<int>(v.size());\n}\n")
  execute_process(
    COMMAND "${EULERKREIS_WASM_CXX}" ${practice_flags} ${practice_link}
      -o "${probe_dir}/probe.wasm" "${probe_dir}/probe.cpp"
    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_VARIABLE probe_error)
  if(probe_result EQUAL 0)
    set(practice_found TRUE)
  endif()
endif()

set(EULERKREIS_PRACTICE_SOURCE "${CMAKE_CURRENT_BINARY_DIR}/practice_module_part.cpp")
set(embed_script "${PROJECT_SOURCE_DIR}/cmake/embed_module.cmake")

# Written at once without the module, so that the source is there for tools
# that read the tree without building it (make lint); building replaces it.
if(NOT EXISTS "${EULERKREIS_PRACTICE_SOURCE}" OR NOT practice_found)
  execute_process(COMMAND "${CMAKE_COMMAND}"
    "-DOUTPUT=${EULERKREIS_PRACTICE_SOURCE}" -P "${embed_script}")
endif()

if(practice_found)
  # graph/, the dialogue's reading and writing, and the page's own C++:
  # everything the page states about a graph, without Graphviz.
  get_target_property(graph_sources eulerkreis_graph SOURCES)
  list(FILTER graph_sources INCLUDE REGEX "\\.cpp$")
  list(TRANSFORM graph_sources PREPEND "${PROJECT_SOURCE_DIR}/graph/")
  set(dialogue_sources build_graph failure input list_format matrix output
    page read_input texts verdict whole_number)
  list(TRANSFORM dialogue_sources PREPEND "${PROJECT_SOURCE_DIR}/dialogue/")
  list(TRANSFORM dialogue_sources APPEND ".cpp")
  set(bild_sources practice_module practice engine_module engine
    picture walk dialogue_lines section svg facts markup texts routes)
  list(TRANSFORM bild_sources PREPEND "${PROJECT_SOURCE_DIR}/bild/")
  list(TRANSFORM bild_sources APPEND ".cpp")
  set(module_sources ${graph_sources} ${dialogue_sources} ${bild_sources}
    "${EULERKREIS_DRAWING_STYLE_SOURCE}")
  # One object a source, each with its headers as dependencies, so that a
  # change rebuilds what it touches and both cores share the work.
  set(objects "")
  foreach(source IN LISTS module_sources)
    file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${source}")
    string(MAKE_C_IDENTIFIER "${name}" name)
    set(object "${CMAKE_CURRENT_BINARY_DIR}/engine_objects/${name}.o")
    add_custom_command(OUTPUT "${object}"
      COMMAND "${EULERKREIS_WASM_CXX}" ${practice_flags}
        "-I${PROJECT_SOURCE_DIR}" -MD -MF "${object}.d" -c -o "${object}"
        "${source}"
      DEPENDS "${source}"
      DEPFILE "${object}.d"
      COMMENT "Building ${name} for the page's engine (WebAssembly)"
      VERBATIM)
    list(APPEND objects "${object}")
  endforeach()
  set(module "${CMAKE_CURRENT_BINARY_DIR}/practice.wasm")
  add_custom_command(OUTPUT "${module}"
    COMMAND "${EULERKREIS_WASM_CXX}" --target=wasm32-wasi ${practice_link}
      -o "${module}" ${objects}
    DEPENDS ${objects}
    COMMENT "Linking the page's engine (WebAssembly)"
    VERBATIM)
  add_custom_command(OUTPUT "${EULERKREIS_PRACTICE_SOURCE}"
    COMMAND "${CMAKE_COMMAND}" "-DMODULE=${module}"
      "-DOUTPUT=${EULERKREIS_PRACTICE_SOURCE}" -P "${embed_script}"
    DEPENDS "${module}" "${embed_script}"
    COMMENT "Embedding the practice module"
    VERBATIM)
  message(STATUS "Practice mode: WebAssembly module built by ${EULERKREIS_WASM_CXX}")
elseif(EULERKREIS_TESTS)
  message(FATAL_ERROR "The practice module cannot be built for WebAssembly "
    "(${EULERKREIS_WASM_CXX} --target=wasm32-wasi: ${probe_result} ${probe_error}); the tests "
    "need it (setup/need practice installs the toolchain)")
else()
  message(STATUS "No WebAssembly toolchain (setup/need practice): the page "
    "of eulerkreis-bild comes without practice mode")
  # Named in missing.txt (top-level CMakeLists.txt), so that the Makefile
  # configures the tree again once make bild has installed the toolchain.
  list(APPEND missing "WebAssembly toolchain for practice mode (clang++-14 --target=wasm32-wasi)")
  set(missing "${missing}" PARENT_SCOPE)
endif()
