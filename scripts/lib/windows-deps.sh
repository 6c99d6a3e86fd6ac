#!/usr/bin/env bash
# Cross-builds the third-party libraries of the Windows build from Debian's source packages.
#
#   scripts/lib/windows-deps.sh i686|x86_64
#
# The result is a prefix (include/, lib/, lib/cmake/) in $CORVANE_WINDOWS_CACHE/<arch>, by default
# ~/.cache/corvane-windows/<arch>, outside the checkout. A stamp that holds the hash of this script
# marks a finished prefix: a second run with the same script does nothing. The sources are fetched
# once for both architectures, with `apt-get source` from a private apt folder whose deb-src entries
# are derived from the system's own deb entries.
set -euo pipefail

arch=${1:?usage: windows-deps.sh i686|x86_64}
case "$arch" in
  i686) openssl_target=mingw ;;
  x86_64) openssl_target=mingw64 ;;
  *) echo "windows-deps.sh: unknown architecture $arch" >&2; exit 2 ;;
esac

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cache="${CORVANE_WINDOWS_CACHE:-$HOME/.cache/corvane-windows}"
prefix="$cache/$arch"
stamp="$prefix/.corvane-stamp"
recipe="$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)"
triple="$arch-w64-mingw32"
toolchain="$root/cmake/toolchains/mingw-$arch.cmake"
jobs=$(( $(nproc) > 2 ? $(nproc) / 2 : 2 ))

say() { printf '\033[1m==> [%s] %s\033[0m\n' "$arch" "$*" >&2; }

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  exit 0
fi
# Test runs in two checkouts share the cache: one builds an architecture, the other waits for it and
# then finds the stamp.
mkdir -p "$cache"
exec 8>"$cache/.build-$arch.lock"
flock 8
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  exit 0
fi

# ---- sources, shared by both architectures ----

apt_dir="$cache/apt"
src_dir="$cache/sources"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=$(id -un)"
)

# Writes deb-src stanzas (deb822) for the system's deb entries of this release and its updates.
derive_deb_src() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { echo "windows-deps.sh: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }
  {
    # The classic one-line format: "deb [options] uri suite components...".
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
      awk -v codename="$codename" '
        $1 == "deb" {
          i = 2; options = ""
          if ($2 ~ /^\[/) {
            while (i <= NF) { options = options " " $i; if ($i ~ /\]$/) { i++; break } i++ }
          }
          uri = $i; suite = $(i + 1); comps = ""
          for (j = i + 2; j <= NF; j++) comps = comps " " $j
          if (suite != codename && index(suite, codename "-") != 1) next
          gsub(/^ *\[|\] *$/, "", options)
          print "Types: deb-src"; print "URIs: " uri; print "Suites: " suite
          print "Components:" comps
          n = split(options, opt, " ")
          for (k = 1; k <= n; k++) if (opt[k] ~ /^signed-by=/) print "Signed-By: " substr(opt[k], 11)
          print ""
        }'
    # The deb822 format: stanzas with "Types: deb".
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v codename="$codename" '
        function flush(   out, n, s, k, keep) {
          if (types ~ /(^| )deb( |$)/ && enabled != "no") {
            n = split(suites, s, " "); keep = ""
            for (k = 1; k <= n; k++)
              if (s[k] == codename || index(s[k], codename "-") == 1) keep = keep " " s[k]
            if (keep != "") printf "Types: deb-src\nSuites:%s\n%s\n", keep, rest
          }
          types = ""; suites = ""; enabled = ""; rest = ""
        }
        /^#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[^ \t]/ { field = tolower($1) }
        field == "types:" { types = substr($0, 8); next }
        field == "suites:" { suites = substr($0, 8); next }
        field == "enabled:" { enabled = tolower($2); next }
        { rest = rest $0 "\n" }
        END { flush() }' "$f"
    done
  } >"$apt_dir/sources.list.d/derived.sources"
  [ -s "$apt_dir/sources.list.d/derived.sources" ] ||
    { echo "windows-deps.sh: no deb entry of $codename to derive sources from" >&2; exit 1; }
}

fetch_sources() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"
  : >"$apt_dir/sources.list"
  if [ ! -f "$apt_dir/.updated" ]; then
    derive_deb_src
    say "reading the source index"
    apt-get "${apt_opts[@]}" -qq update
    touch "$apt_dir/.updated"
  fi
  local pkg
  for pkg in openssl curl minizip libjpeg-turbo libyuv cpp-httplib; do
    [ -f "$src_dir/$pkg/.fetched" ] && continue
    say "fetching the source of $pkg"
    rm -rf "$src_dir/$pkg" && mkdir -p "$src_dir/$pkg"
    # OpenSSL builds from its own tarball; Debian's changes concern its Linux packaging.
    local only=()
    [ "$pkg" = openssl ] && only=(--tar-only)
    (cd "$src_dir/$pkg" && apt-get "${apt_opts[@]}" -qq source "${only[@]}" "$pkg" >/dev/null)
    touch "$src_dir/$pkg/.fetched"
  done
}

mkdir -p "$cache"
# Both architectures may run at once: one of them fetches, the other waits.
(
  flock 9
  fetch_sources
) 9>"$cache/.sources.lock"

# The unpacked source folder of a package ("pkg-version/").
source_folder() {
  find "$src_dir/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# ---- builds, one architecture ----

work="$cache/build-$arch"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"

build_openssl() {
  say "building OpenSSL"
  local tarball
  tarball=$(find "$src_dir/openssl" -maxdepth 1 -name 'openssl_*.orig.tar.*' ! -name '*.asc' | head -n 1)
  mkdir -p "$work/openssl" && tar -xf "$tarball" -C "$work/openssl" --strip-components=1
  # The folder for configuration and certificates lies where only administrators can write.
  (cd "$work/openssl" &&
    CC=gcc-posix CXX=g++-posix ./Configure "$openssl_target" --cross-compile-prefix="$triple-" \
      --prefix="$prefix" --libdir=lib --openssldir="C:/Program Files/Common Files/SSL" \
      no-shared no-module no-dso no-engine no-tests no-legacy no-autoload-config no-atexit \
      >"$work/openssl.log" 2>&1 &&
    make -j"$jobs" build_libs >>"$work/openssl.log" 2>&1 &&
    make install_dev >>"$work/openssl.log" 2>&1) ||
    { tail -n 30 "$work/openssl.log" >&2; exit 1; }
}

cmake_build() {
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$work/$name-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR= "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/$name-build" --parallel "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name-build" >>"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; exit 1; }
}

build_curl() {
  say "building libcurl"
  cmake_build curl "$(source_folder curl)" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
    -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF \
    -DHTTP_ONLY=ON -DCURL_USE_OPENSSL=ON -DOPENSSL_USE_STATIC_LIBS=ON -DOPENSSL_ROOT_DIR="$prefix" \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none
}

# A plain static library from a list of sources: name, compiler, flags..., then "--" and the files.
compile_archive() {
  local name=$1 compiler=$2
  shift 2
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local objects=() file object
  mkdir -p "$work/$name-obj"
  for file in "$@"; do
    object="$work/$name-obj/$(basename "${file%.*}").o"
    "$triple-$compiler" "${flags[@]}" -c "$file" -o "$object"
    objects+=("$object")
  done
  "$triple-ar" rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

build_minizip() {
  say "building minizip"
  local src
  src=$(source_folder minizip)
  # The two command-line programs are left out; the rest is the library.
  compile_archive minizip gcc-posix -O2 -I"$src" -- "$src/ioapi.c" "$src/zip.c" "$src/unzip.c" \
    "$src/mztools.c" "$src/iowin32.c"
  mkdir -p "$prefix/include/minizip"
  cp "$src"/{ioapi,zip,unzip,mztools,iowin32,crypt}.h "$prefix/include/minizip/"
}

build_libjpeg_turbo() {
  say "building libjpeg-turbo"
  cmake_build libjpeg-turbo "$(source_folder libjpeg-turbo)" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DREQUIRE_SIMD=ON -DWITH_TURBOJPEG=ON \
    -DCMAKE_INSTALL_LIBDIR:PATH=lib
}

build_libyuv() {
  say "building libyuv"
  local src
  src=$(source_folder libyuv)
  compile_archive yuv g++-posix -O2 -msse2 -I"$src/include" -- "$src"/source/*.cc
  cp -r "$src/include/libyuv" "$src/include/libyuv.h" "$prefix/include/"
}

install_httplib() {
  say "installing cpp-httplib"
  cp "$(source_folder cpp-httplib)/httplib.h" "$prefix/include/"
}

build_googletest() {
  say "building GoogleTest"
  cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=ON -Dgtest_force_shared_crt=OFF
}

link_host_headers() {
  say "linking the host's nlohmann-json and Boost headers"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  ln -sfn /usr/include/boost "$prefix/include/boost"
}

build_openssl
build_curl
build_minizip
build_libjpeg_turbo
build_libyuv
install_httplib
build_googletest
link_host_headers

rm -rf "$work"
echo "$recipe" >"$stamp"
say "done: $prefix"
