#!/usr/bin/env bash
# Builds the engine's libFuzzer targets into build-fuzz/ (or $TLV_FUZZ_BUILD)
# with clang++; prints the directory of the executables.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TLV_FUZZ_BUILD:-$ROOT/build-fuzz}
CXX=${CXX_FUZZ:-$(command -v clang++ || ls /usr/bin/clang++-* 2>/dev/null | sort -V | tail -n 1)}
if [ -z "$CXX" ]; then
  echo "fuzz/build.sh: clang++ not found (apt-get install -y clang)" >&2
  exit 1
fi
cmake -S "$ROOT/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$BUILD" -j "${TLV_FUZZ_JOBS:-4}" -- --no-print-directory >"$BUILD/build.log" 2>&1; then
  tail -n 40 "$BUILD/build.log" >&2
  exit 1
fi
echo "$BUILD"
