# Shared by scripts/test, scripts/demo and scripts/bench: installs what the build needs from
# Debian's packages and offers the preset helpers. Source it; do not run it.

CORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

CORVANE_LINUX_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libssl-dev zlib1g-dev libcurl4-openssl-dev libminizip-dev libturbojpeg0-dev libjpeg62-turbo-dev libyuv-dev
  nlohmann-json3-dev libcpp-httplib-dev libboost-dev libgtest-dev libgmock-dev
  # The benchmark, part of the optimised build: Google Benchmark, and spdlog as a log line's baseline.
  libbenchmark-dev libspdlog-dev
)

# The API reference of the public headers, which scripts/test builds with the optimised build; a
# warning of doxygen fails it.
CORVANE_DOCS_PACKAGES=(doxygen)

# The lint: clang-format and clang-tidy of one version, so that every machine formats alike, and
# Python for run-clang-tidy and the include check.
CORVANE_LINT_PACKAGES=(clang-format-16 clang-tidy-16 python3)
CORVANE_CLANG_FORMAT=clang-format-16
CORVANE_CLANG_TIDY=run-clang-tidy-16

# The project's own C++ files, which the lint checks and the formatter formats: never build/ or
# another project's code. Tracked files and new ones that git does not ignore, one a line, relative
# to the checkout.
corvane_source_files() {
  local file
  git -C "$CORVANE_ROOT" ls-files --cached --others --exclude-standard --deduplicate -- \
    include src standins tests examples benchmarks |
    while IFS= read -r file; do
      case "$file" in
        *.cpp | *.h) [ -f "$CORVANE_ROOT/$file" ] && echo "$file" ;;
      esac
    done
}

# The fuzz targets: clang with libFuzzer and the sanitizers' runtimes.
CORVANE_FUZZ_PACKAGES=(clang-16 libclang-rt-16-dev)

# The Windows cross-build: MinGW-w64 GCC with POSIX threads, zlib for MinGW, nasm for the SIMD
# code of libjpeg-turbo, and 64-bit Wine to run the tests. Never wine32 on a kernel that cannot
# run 32-bit code: it would take over the wine command.
CORVANE_WINDOWS_PACKAGES=(
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nasm wine wine64
  clang dpkg-dev
)

# 32-bit Wine, for a kernel that runs 32-bit code: Debian's i386 packages beside the amd64 ones.
corvane_install_wine32() {
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    corvane_log "adding the i386 architecture for 32-bit Wine"
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  corvane_install wine32:i386
}

# A persistent Wine server for $WINEPREFIX, so that each test starts in a few milliseconds. Every
# stream is redirected: a server that inherits the caller's pipe keeps it open.
corvane_wine_start() {
  # The first run makes the prefix. A server that is still up cannot be made persistent: end it.
  "$CORVANE_ROOT/scripts/lib/wine-run" cmd /c exit </dev/null >/dev/null 2>&1 || true
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1
  "$CORVANE_ROOT/scripts/lib/wine-run" wineboot </dev/null >/dev/null 2>&1
}

corvane_wine_stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
}

# The step a script is at: what corvane_log last announced. A run that fails ends with it.
CORVANE_STEP=
# The tests that failed in that step, when it ran tests.
CORVANE_FAILED_TESTS=()

# Announces a step. corvane_note says something about the step without starting another.
corvane_log() {
  CORVANE_STEP=$*
  corvane_note "$@"
}
corvane_note() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# The last line of a run that failed: the command, the step it failed at and the tests that failed
# there, so that the end of a long output says what went wrong. For an EXIT trap, which passes the
# exit status:
#   trap 'corvane_closing_line $? scripts/demo' EXIT
corvane_closing_line() {
  local status=$1 command=$2 line shown=10
  [ "$status" -ne 0 ] || return 0
  line="$command failed"
  [ -z "$CORVANE_STEP" ] || line+=" at: $CORVANE_STEP"
  if [ ${#CORVANE_FAILED_TESTS[@]} -eq 1 ]; then
    line+="; the test that failed: ${CORVANE_FAILED_TESTS[0]}"
  elif [ ${#CORVANE_FAILED_TESTS[@]} -gt 1 ]; then
    line+="; the ${#CORVANE_FAILED_TESTS[@]} tests that failed: $(corvane_join ", " "${CORVANE_FAILED_TESTS[@]:0:$shown}")"
    [ ${#CORVANE_FAILED_TESTS[@]} -le "$shown" ] || line+=" and $((${#CORVANE_FAILED_TESTS[@]} - shown)) more, listed above"
  fi
  corvane_note "$line"
}

corvane_join() {
  local separator=$1 first=$2
  shift 2
  printf '%s' "$first" "${@/#/$separator}"
}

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
  # A run in another checkout may be installing at the same time: one installs, the other waits
  # (the package manager refuses a second caller at once). Another program's install is waited
  # for as long as the package manager allows.
  local lock="${XDG_CACHE_HOME:-$HOME/.cache}/corvane-install.lock" wait_lock=(-o DPkg::Lock::Timeout=600)
  mkdir -p "$(dirname "$lock")"
  (
    flock 9
    "${sudo[@]}" apt-get "${wait_lock[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
  ) 9>"$lock"
}

#   corvane_build PRESET [TARGET...]     every target of the preset when none is named
corvane_build() {
  local preset=$1 targets=()
  shift
  if [ "$#" -eq 0 ]; then
    corvane_log "building ($preset)"
  else
    targets=(--target "$@")
    corvane_log "building ($preset: $*)"
  fi
  cmake --preset "$preset" -S "$CORVANE_ROOT" >/dev/null
  cmake --build --preset "$preset" --parallel "$(corvane_jobs)" "${targets[@]}"
}

# The engine types that the library serves.
CORVANE_ENGINE_TYPES=(1 7 8)
# A call takes a few seconds; one that hangs counts as failed.
CORVANE_CALL_TIMEOUT_SECONDS=30
# The library's own log lines ("2026_01_31_12:00:00.000|INFO |..."), which the library writes to
# standard output once no log function is registered: kept in the call's log file, not shown.
CORVANE_LIBRARY_LINE='^[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9:.]+\|'

# Makes a call on each engine type with the example program: the command given, to which the engine
# type is added. The whole output of each goes to LOG-<type>.log. Fails when any call fails.
#   corvane_calls LOG command...
corvane_calls() {
  local log_prefix=$1 type log failed=()
  shift
  for type in "${CORVANE_ENGINE_TYPES[@]}"; do
    log="$log_prefix-$type.log"
    corvane_log "calling on engine type $type (whole output in $log)"
    if ! timeout "$CORVANE_CALL_TIMEOUT_SECONDS" "$@" "$type" 2>&1 | tee "$log" |
      { grep -Ev "$CORVANE_LIBRARY_LINE" || true; }; then
      failed+=("$type")
    fi
  done
  if [ ${#failed[@]} -ne 0 ]; then
    CORVANE_STEP="the call on engine type ${failed[*]} (the whole output of each in $log_prefix-<type>.log)"
    corvane_note "the call failed on engine type ${failed[*]}"
    return 1
  fi
  corvane_note "every call succeeded (engine types ${CORVANE_ENGINE_TYPES[*]})"
}

# Where corvane_build_installed_call puts the package of a preset.
corvane_staged_prefix() { echo "$CORVANE_ROOT/build/$1/staged/opt/corvane"; }

# Installs the build of a preset as a package would be made: for the prefix /opt/corvane, staged
# under build/<preset>/staged, so that the package must serve from wherever it lies. No text file of
# it may name a path of the checkout. Then builds the example call on its own against it, through
# find_package(corvane), into build/<preset>/call-installed. The library is not built again.
corvane_build_installed_call() {
  local preset=$1
  local build="$CORVANE_ROOT/build/$preset"
  local stage="$build/staged" example="$build/call-installed" prefix
  prefix=$(corvane_staged_prefix "$preset")
  rm -rf "$stage" "$example"
  DESTDIR="$stage" cmake --install "$build" --prefix /opt/corvane >/dev/null
  if grep -rlIF "$CORVANE_ROOT" "$prefix" >&2; then
    corvane_note "the installed files above name paths of the checkout"
    return 1
  fi
  local args=(-DCMAKE_PREFIX_PATH="$prefix") toolchain
  toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$build/CMakeCache.txt")
  if [ -n "$toolchain" ]; then
    # A cross build looks for packages under its toolchain's roots only: it is told where this one is.
    args=(--toolchain "$toolchain" -Dcorvane_DIR="$prefix/lib/cmake/corvane")
  fi
  cmake -S "$CORVANE_ROOT/examples/call" -B "$example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "${args[@]}" >/dev/null
  cmake --build "$example"
}

# Whether this kernel runs 32-bit x86 programs: it tries a tiny one.
corvane_kernel_runs_32bit() {
  local dir status=1
  dir=$(mktemp -d)
  printf '.globl _start\n_start:\n  movl $1, %%eax\n  xorl %%ebx, %%ebx\n  int $0x80\n' >"$dir/exit.s"
  if as --32 -o "$dir/exit.o" "$dir/exit.s" 2>/dev/null && ld -m elf_i386 -o "$dir/exit" "$dir/exit.o" 2>/dev/null; then
    "$dir/exit" 2>/dev/null && status=0
  fi
  rm -rf "$dir"
  return $status
}

corvane_jobs() {
  if [ -n "${CORVANE_JOBS:-}" ]; then
    echo "$CORVANE_JOBS"
    return
  fi
  local n
  n=$(nproc)
  # Three builds may share the machine; keep one of them from taking every core.
  n=$(( (n + 2) / 3 ))
  echo $(( n > 2 ? n : 2 ))
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/corvane-ccache}"
