# MinGW-w64 GCC with POSIX threads, i686.
set(CORVANE_MINGW_ARCH i686)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake")
