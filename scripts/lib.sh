# Shared by the scripts: find or install the Debian packages a command needs.
# Sourced, not run.

# need_packages PKG...: installs the missing ones with apt-get when root
# (apt-get update first), otherwise names them and fails.
need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "==> installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq </dev/null || return 1
    apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null || return 1
  else
    echo "error: missing Debian packages: ${missing[*]}" >&2
    echo "       install them with: sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

# The CMake build of the engine, tlvderive and the C++ tests, in build/.
build_engine() {
  cmake -S "$ROOT/engine" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$ROOT/build" -j "$(nproc)" -- --no-print-directory
}
