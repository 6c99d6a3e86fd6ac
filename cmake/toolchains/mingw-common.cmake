# Shared by the MinGW-w64 toolchain files: set CORVANE_MINGW_ARCH (i686 or x86_64) first.
#
# The third-party libraries come from a prefix that scripts/lib/windows-deps.sh cross-builds from
# Debian's source packages: $CORVANE_WINDOWS_CACHE/<arch>, by default
# ~/.cache/corvane-windows/<arch>.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${CORVANE_MINGW_ARCH})

set(_corvane_triple ${CORVANE_MINGW_ARCH}-w64-mingw32)
# The -posix compilers: only they have std::thread and std::mutex.
set(CMAKE_C_COMPILER ${_corvane_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_corvane_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_corvane_triple}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

if(DEFINED ENV{CORVANE_WINDOWS_CACHE})
  set(_corvane_cache "$ENV{CORVANE_WINDOWS_CACHE}")
else()
  set(_corvane_cache "$ENV{HOME}/.cache/corvane-windows")
endif()
set(CORVANE_WINDOWS_DEPS "${_corvane_cache}/${CORVANE_MINGW_ARCH}" CACHE PATH
    "Prefix of the cross-built third-party libraries")

set(CMAKE_FIND_ROOT_PATH /usr/${_corvane_triple} "${CORVANE_WINDOWS_DEPS}")
set(CMAKE_PREFIX_PATH "${CORVANE_WINDOWS_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything links statically into the DLL.
set(ZLIB_USE_STATIC_LIBS ON)
set(OPENSSL_USE_STATIC_LIBS ON)

# Test programs run under Wine (the dependency builds pass an empty emulator).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  get_filename_component(_corvane_wine_run "${CMAKE_CURRENT_LIST_DIR}/../../scripts/lib/wine-run" ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${_corvane_wine_run}")
endif()
