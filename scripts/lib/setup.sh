# Shared by scripts/test, scripts/demo and scripts/bench: installs what the build needs from
# Debian's packages and offers the preset helpers. Source it; do not run it.

CORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

CORVANE_LINUX_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libssl-dev zlib1g-dev libcurl4-openssl-dev libminizip-dev libturbojpeg0-dev libyuv-dev
  nlohmann-json3-dev libcpp-httplib-dev libboost-dev libgtest-dev libgmock-dev
)

# The Windows cross-build: MinGW-w64 GCC with POSIX threads, zlib for MinGW, nasm for the SIMD
# code of libjpeg-turbo, and 64-bit Wine to run the tests. Never wine32 on a kernel that cannot
# run 32-bit code: it would take over the wine command.
CORVANE_WINDOWS_PACKAGES=(
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nasm wine wine64
  clang dpkg-dev
)

corvane_log() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# Installs the packages given that are not installed yet, with sudo when not root.
corvane_install() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  corvane_log "installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

corvane_build() {
  local preset=$1
  corvane_log "building ($preset)"
  cmake --preset "$preset" -S "$CORVANE_ROOT" >/dev/null
  cmake --build --preset "$preset" --parallel "$(corvane_jobs)"
}

corvane_jobs() {
  local n
  n=$(nproc)
  # Three builds may share the machine; keep one of them from taking every core.
  echo $(( n > 2 ? n : 2 ))
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/corvane-ccache}"
