# Third-party libraries, all taken from the system (Debian's packages on Linux).
find_package(Threads REQUIRED)
find_package(OpenSSL 1.1 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Boost 1.71 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)

add_library(corvane_deps INTERFACE)
target_link_libraries(corvane_deps INTERFACE
  PkgConfig::HTTPLIB PkgConfig::MINIZIP PkgConfig::CURL OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB
  nlohmann_json::nlohmann_json Boost::headers Threads::Threads)
