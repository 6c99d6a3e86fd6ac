# Third-party libraries. On Linux all come from Debian's packages; on Windows from the prefix that
# scripts/lib/windows-deps.sh cross-builds (the toolchain file puts it on CMAKE_PREFIX_PATH), all
# linked statically into the DLL. Either way the library links the one target corvane_deps.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

add_library(corvane_deps INTERFACE)

if(NOT WIN32)
  # ---- Linux: Debian's packages ----
  find_package(OpenSSL 1.1 REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(Boost 1.71 REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
  find_package(libjpeg-turbo CONFIG REQUIRED)

  target_link_libraries(corvane_deps INTERFACE
    PkgConfig::HTTPLIB PkgConfig::MINIZIP PkgConfig::CURL libjpeg-turbo::jpeg OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB nlohmann_json::nlohmann_json Boost::headers
    Threads::Threads)
  # libyuv brings neither a package file nor a pkg-config entry on Debian.
  find_path(CORVANE_YUV_INCLUDE_DIR libyuv.h REQUIRED)
  find_library(CORVANE_YUV_LIBRARY NAMES yuv REQUIRED)
  add_library(corvane_yuv INTERFACE)
  target_include_directories(corvane_yuv SYSTEM INTERFACE "${CORVANE_YUV_INCLUDE_DIR}")
  target_link_libraries(corvane_yuv INTERFACE "${CORVANE_YUV_LIBRARY}")
  target_link_libraries(corvane_deps INTERFACE corvane_yuv)
else()
  # ---- Windows: the cross-built prefix, static ----
  find_package(OpenSSL 1.1 REQUIRED)
  find_package(CURL CONFIG REQUIRED)
  find_package(libjpeg-turbo CONFIG REQUIRED)

  # Header-only and plain archives that bring no CMake package of their own.
  find_path(CORVANE_HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
  find_path(CORVANE_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
  find_path(CORVANE_BOOST_INCLUDE_DIR boost/version.hpp REQUIRED)
  find_path(CORVANE_MINIZIP_INCLUDE_DIR minizip/zip.h REQUIRED)
  find_library(CORVANE_MINIZIP_LIBRARY NAMES libminizip.a REQUIRED)
  find_path(CORVANE_YUV_INCLUDE_DIR libyuv.h REQUIRED)
  find_library(CORVANE_YUV_LIBRARY NAMES libyuv.a REQUIRED)

  # The single header, with TLS; it reads the trust roots from the Windows certificate store.
  add_library(corvane_httplib INTERFACE)
  target_include_directories(corvane_httplib SYSTEM INTERFACE "${CORVANE_HTTPLIB_INCLUDE_DIR}")
  target_compile_definitions(corvane_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
  target_link_libraries(corvane_httplib INTERFACE OpenSSL::SSL OpenSSL::Crypto)

  add_library(corvane_headers INTERFACE)
  target_include_directories(corvane_headers SYSTEM INTERFACE
    "${CORVANE_JSON_INCLUDE_DIR}" "${CORVANE_BOOST_INCLUDE_DIR}")

  add_library(corvane_minizip INTERFACE)
  target_include_directories(corvane_minizip SYSTEM INTERFACE "${CORVANE_MINIZIP_INCLUDE_DIR}")
  target_link_libraries(corvane_minizip INTERFACE "${CORVANE_MINIZIP_LIBRARY}" ZLIB::ZLIB)

  add_library(corvane_yuv INTERFACE)
  target_include_directories(corvane_yuv SYSTEM INTERFACE "${CORVANE_YUV_INCLUDE_DIR}")
  target_link_libraries(corvane_yuv INTERFACE "${CORVANE_YUV_LIBRARY}")

  target_compile_definitions(corvane_deps INTERFACE CURL_STATICLIB)
  target_link_libraries(corvane_deps INTERFACE
    corvane_httplib CURL::libcurl libjpeg-turbo::turbojpeg-static corvane_minizip corvane_yuv
    OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB corvane_headers Threads::Threads
    # What the platform layer and the libraries above ask of Windows.
    ws2_32 crypt32 bcrypt iphlpapi netapi32 shell32 advapi32 user32)
  # No runtime DLL of the compiler: libgcc, libstdc++ and winpthread go into the DLL itself.
  target_link_options(corvane_deps INTERFACE -static -static-libgcc -static-libstdc++)
endif()
