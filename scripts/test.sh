#!/usr/bin/env bash
# Runs every test of the project on a fresh Debian machine: installs what is
# missing, builds and runs the C++ tests with CTest, runs the Cargo workspace
# tests with the stable toolchain, then the end-to-end compile tests again
# with Debian's rustc 1.63 when it is installed. Exits non-zero if any step
# fails; the last line sums the steps up.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
. "$ROOT/scripts/lib.sh"

passed=0
failed=0
failures=()
step() {
  local name=$1
  shift
  echo "==> $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "==> FAILED: $name"
  fi
}

if ! need_packages g++ make cmake libgtest-dev pkg-config rust-src ca-certificates openssl rustc cargo; then
  echo "steps: 0 passed, 1 failed"
  exit 1
fi

# The parser's corpus test reads the standard library sources of rust-src.
if [ -z "${TLV_CORPUS_DIR:-}" ]; then
  TLV_CORPUS_DIR=$(ls -d /usr/src/rustc-*/library 2>/dev/null | sort -V | tail -n 1)
  export TLV_CORPUS_DIR
fi

ctest_all() {
  build_engine && (cd "$ROOT/build" && ctest --output-on-failure -j "$(nproc)")
}
step "C++ build and tests (CTest)" ctest_all

step "cargo test --workspace ($(cargo --version 2>/dev/null))" cargo test --workspace

# Debian's toolchain is what the oldest supported users have. It builds in a
# target directory of its own; RUSTC is set because a rustup cargo earlier on
# PATH would otherwise hand it rustup's rustc.
if [ -x /usr/bin/cargo ] && [ -x /usr/bin/rustc ]; then
  e2e=(-p tlvcore-compile-tests)
  debian() {
    RUSTC=/usr/bin/rustc RUSTDOC=/usr/bin/rustdoc CARGO_TARGET_DIR="$ROOT/target/debian" \
      /usr/bin/cargo test "${e2e[@]}"
  }
  step "end-to-end tests with Debian's $(/usr/bin/rustc --version)" debian
else
  echo "==> skipped: end-to-end tests with Debian's rustc (install: apt-get install -y rustc cargo)"
fi

for f in "${failures[@]+"${failures[@]}"}"; do echo "failed: $f"; done
echo "steps: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
