# MinGW-w64 GCC with POSIX threads, x86_64.
set(CORVANE_MINGW_ARCH x86_64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake")
