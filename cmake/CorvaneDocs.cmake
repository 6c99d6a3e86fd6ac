# The API reference of the public headers, as HTML in docs/api/html of the build folder:
#   cmake --build --preset linux --target docs
# The target is not part of the default build. Any warning fails it (an undocumented declaration, a
# broken reference), so that every public declaration keeps its comment. Where doxygen is not
# installed, the target says so and fails.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  add_custom_target(docs
    COMMAND "${CMAKE_COMMAND}" -E echo
            "The API reference needs doxygen: scripts/test installs it and builds the reference (after installing doxygen otherwise, configure again: cmake --preset linux)."
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
  return()
endif()

set(DOXYGEN_PROJECT_NAME "corvane")
set(DOXYGEN_PROJECT_NUMBER "${PROJECT_VERSION}")
set(DOXYGEN_PROJECT_BRIEF "One interface in front of three real-time audio and video engines")
set(DOXYGEN_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/docs/api")
set(DOXYGEN_STRIP_FROM_PATH "${PROJECT_SOURCE_DIR}/include")
set(DOXYGEN_STRIP_FROM_INC_PATH "${PROJECT_SOURCE_DIR}/include")
# The headers include each other as <corvane/...>; the preprocessor sees what a compiler other than
# Microsoft's sees on a platform other than Windows.
set(DOXYGEN_INCLUDE_PATH "${PROJECT_SOURCE_DIR}/include")
set(DOXYGEN_RECURSIVE NO)
set(DOXYGEN_FILE_PATTERNS "*.h")
set(DOXYGEN_EXTRACT_ALL NO)
set(DOXYGEN_HAVE_DOT NO)
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_WARN_IF_UNDOCUMENTED YES)
set(DOXYGEN_WARN_IF_DOC_ERROR YES)
set(DOXYGEN_WARN_IF_INCOMPLETE_DOC YES)
set(DOXYGEN_WARN_AS_ERROR FAIL_ON_WARNINGS)

doxygen_add_docs(docs "${PROJECT_SOURCE_DIR}/include/corvane"
  COMMENT "Building the API reference of include/corvane")
