# What `cmake --install` lays out: the public headers, the library, the engine libraries it loads,
# and a CMake package through which an application finds it:
#
#   find_package(corvane 3.26 REQUIRED)
#   target_link_libraries(app PRIVATE corvane::corvane)
#
# Windows keeps the DLLs in bin/ (beside the programs that use them) and the import library in lib/.
# Neither the engines' own headers, nor the simulation's control interface, nor anything of the
# tests is installed: an application sees only the headers under include/corvane/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CORVANE_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/corvane" CACHE STRING
    "Where the CMake package goes, relative to the prefix")
set(corvane_engine_libraries agora_corvane VolcEngineRTC Kestova corvane_sim)

if(NOT WIN32)
  # The library finds the engines, and the engines the simulation, in its own folder wherever the
  # prefix is moved.
  set_target_properties(corvane ${corvane_engine_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

install(DIRECTORY "${PROJECT_SOURCE_DIR}/include/corvane" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

install(TARGETS corvane EXPORT corvaneTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")

# The engines are loaded, never linked by the application: no import library of theirs.
install(TARGETS ${corvane_engine_libraries}
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" EXCLUDE_FROM_ALL)

install(EXPORT corvaneTargets NAMESPACE corvane:: DESTINATION "${CORVANE_INSTALL_CMAKEDIR}")

configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/corvaneConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/package/corvaneConfig.cmake"
  INSTALL_DESTINATION "${CORVANE_INSTALL_CMAKEDIR}")
# A release answers a request for any earlier version of the same major number.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/package/corvaneConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/package/corvaneConfig.cmake"
  "${PROJECT_BINARY_DIR}/package/corvaneConfigVersion.cmake"
  DESTINATION "${CORVANE_INSTALL_CMAKEDIR}")
