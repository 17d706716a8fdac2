#!/usr/bin/env bash
# The main job: decode every certificate of the system CA bundle with
# certdump and print one line each. Installs g++ (the bridge compiles the
# C++ engine), cmake, make and ca-certificates with apt-get when run as
# root, names them otherwise. Arguments go to certdump unchanged:
#   scripts/certdump.sh                  # the system bundle, as a table
#   scripts/certdump.sh --json cert.pem  # any PEM or DER file, as JSON
#   scripts/certdump.sh --check          # re-encode and compare every certificate
#   scripts/certdump.sh --expand         # the code the derives generate
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
. "$ROOT/scripts/lib.sh"
need_packages g++ cmake make ca-certificates

if ! command -v cargo >/dev/null; then
  echo "error: cargo is missing; install Rust 1.63 or later (https://rustup.rs)" >&2
  exit 1
fi
# The workspace's oldest supported compiler.
minor=$(rustc --version | sed -n 's/^rustc 1\.\([0-9]*\).*/\1/p')
if [ -n "$minor" ] && [ "$minor" -lt 63 ]; then
  echo "error: certdump needs Rust 1.63 or later, found $(rustc --version)" >&2
  exit 1
fi

# --expand runs tlvderive, which CMake builds beside the engine.
for arg in "$@"; do
  if [ "$arg" = "--expand" ]; then
    build_engine >/dev/null
    export TLVDERIVE="$ROOT/build/tlvderive"
  fi
done

cargo build --quiet --release -p certdump
exec "$ROOT/target/release/certdump" "$@"
