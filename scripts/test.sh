#!/usr/bin/env bash
# Runs every test of the project on a fresh Debian machine: installs what is
# missing, builds and runs the C++ tests with CTest, runs the Cargo workspace
# tests (doc tests included) with the stable toolchain, the runtime, golden
# and end-to-end tests again in release, then, with Debian's
# rustc 1.63 when it is installed, the compile tests and every test of
# tlvcore, tests/x509 and tests/e2e. Exits non-zero if any step fails; the
# last line sums the steps up.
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

# clang and libc++: the bridge's build is tested with both C++ runtimes.
# python3-ldap3 and python3-pyasn1 write the LDAP messages of tests/asn1.
if ! need_packages g++ clang libc++-dev libc++abi-dev binutils make cmake libgtest-dev pkg-config \
  rust-src ca-certificates openssl rustc cargo python3-ldap3 python3-pyasn1; then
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

# --no-fail-fast: a failing test binary must not keep the doc tests, which
# run last, from running.
step "cargo test --workspace ($(cargo --version 2>/dev/null))" cargo test --workspace --no-fail-fast

# The runtime compiles other decoders for an optimized build than for a
# debug one, and the optimized ones are those users ship: the runtime,
# golden and end-to-end tests run once more in release.
step "cargo test --release (runtime, golden, e2e)" \
  cargo test --release --no-fail-fast -p tlvcore -p tlvcore-golden -p tlvcore-e2e

# One style and no lint left: rustfmt, clippy with warnings as errors, and
# clang-format over the engine and the fuzz targets.
lints() {
  local ok=0
  if command -v rustup >/dev/null; then
    rustup component add rustfmt clippy >/dev/null 2>&1 || true
  fi
  cargo fmt --all -- --check || ok=1
  cargo clippy --workspace --all-targets --quiet -- -D warnings || ok=1
  need_packages clang-format || return 1
  find "$ROOT/engine" "$ROOT/fuzz" \( -name '*.cpp' -o -name '*.h' \) -not -path '*/corpus/*' -print0 |
    xargs -0 clang-format --dry-run -Werror || ok=1
  return $ok
}
step "lints (rustfmt, clippy -D warnings, clang-format)" lints

# Debian's toolchain is what the oldest supported users have. It builds in a
# target directory of its own; RUSTC is set because a rustup cargo earlier on
# PATH would otherwise hand it rustup's rustc. Encoding included: the code
# ToDerSequence emits needs nothing newer than decoding does.
if [ -x /usr/bin/cargo ] && [ -x /usr/bin/rustc ]; then
  debian() {
    RUSTC=/usr/bin/rustc RUSTDOC=/usr/bin/rustdoc CARGO_TARGET_DIR="$ROOT/target/debian" \
      /usr/bin/cargo test "$@"
  }
  rust163=$(/usr/bin/rustc --version)
  step "compile tests with Debian's $rust163" debian -p tlvcore-compile-tests
  step "tlvcore tests with Debian's $rust163" debian -p tlvcore
  step "x509, e2e, golden and asn1 tests with Debian's $rust163" debian -p tlvcore-x509 -p tlvcore-e2e -p tlvcore-golden -p tlvcore-asn1 -p tlvcore-asn1-build
else
  echo "==> skipped: tests with Debian's rustc 1.63 (install: apt-get install -y rustc cargo)"
fi

# ---- hostile input (fuzz/) ---------------------------------------------------
# The C++ tests once more under ASan+UBSan in build-asan/, then a short pass
# of every libFuzzer target over its saved corpus (fuzz/run-short.sh).
sanitized_ctest() {
  cmake -S "$ROOT/engine" -B "$ROOT/build-asan" -DTLV_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$ROOT/build-asan" -j "$(nproc)" -- --no-print-directory &&
    (cd "$ROOT/build-asan" && ctest --output-on-failure -j "$(nproc)")
}
step "C++ tests under AddressSanitizer and UBSan (CTest, build-asan)" sanitized_ctest
short_fuzz() {
  need_packages clang libclang-rt-dev && "$ROOT/fuzz/run-short.sh"
}
step "short fuzz pass of the engine targets (fuzz/run-short.sh)" short_fuzz
# ---- end of hostile input ---------------------------------------------------

for f in "${failures[@]+"${failures[@]}"}"; do echo "failed: $f"; done
echo "steps: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
