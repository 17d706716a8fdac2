#!/usr/bin/env bash
# DER re-encoding of the system CA bundle through our derived X.509
# structures beside the comparison library of /work/shared/peer-bench
# (PEER_BENCH overrides the folder) and beside our own decode, one process
# and one run: bench/peer_encode/main.rs, built in release as a scratch
# crate outside the workspace. Arguments go to the program (a PEM bundle
# in place of /etc/ssl/certs/ca-certificates.crt).
# The other library resolves from Debian's vendored crates through the
# scratch folder's own cargo config, which must not reach the project's
# builds. OURS_SRC names another checkout to measure in place of this one.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PEER_BENCH=${PEER_BENCH:-/work/shared/peer-bench}
OURS=$(cd "${OURS_SRC:-$ROOT}" && pwd)

if [ ! -f "$PEER_BENCH/cargo-config.toml" ]; then
  echo "peer_encode: skipped, no comparison kit at $PEER_BENCH"
  exit 0
fi
registry=$(sed -n 's/^directory *= *"\(.*\)"/\1/p' "$PEER_BENCH/cargo-config.toml")
if ! ls -d "$registry"/asn1-0.12* "$registry"/asn1_derive-0.12* >/dev/null 2>&1; then
  echo "peer_encode: skipped, the comparison library is not installed" \
    "(run $PEER_BENCH/setup.sh as root)"
  exit 0
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/peer_encode.XXXXXX")
case "$WORK/" in "$ROOT"/* | "$OURS"/*)
  echo "peer_encode: scratch folder inside the workspace" >&2
  exit 1
  ;;
esac
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/.cargo"
cp "$PEER_BENCH/cargo-config.toml" "$WORK/.cargo/config.toml"
# '|' delimits: the paths hold slashes but no '|' or '&'.
sed -e "s|@BENCH@|$ROOT/bench/peer_encode|g" -e "s|@OURS@|$OURS|g" \
  "$ROOT/bench/peer_encode/Cargo.toml.in" >"$WORK/Cargo.toml"
unset CARGO_TARGET_DIR

(cd "$WORK" && cargo build -q --release)
"$WORK/target/release/peer_encode" "$@"
