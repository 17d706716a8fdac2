#!/usr/bin/env bash
# The Rust that tests/asn1 compiles is generated from tests/asn1/modules by
# `tlvderive asn1` and checked in; this checks that tlvderive still writes
# exactly that, and --bless rewrites it after a deliberate change (review the
# diff, then build the tlvcore-asn1 crate).
#
#   scripts/asn1_generated.sh [--bless] [TLVDERIVE]
#
# TLVDERIVE defaults to build/tlvderive, which is built when missing.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"

bless=0
if [ "${1:-}" = "--bless" ]; then
  bless=1
  shift
fi
tlvderive=${1:-$ROOT/build/tlvderive}
if [ ! -x "$tlvderive" ]; then
  build_engine || exit 1
fi

want="$ROOT/tests/asn1/src/generated"
got=$(mktemp -d)
trap 'rm -rf "$got"' EXIT
if ! "$tlvderive" asn1 "$ROOT"/tests/asn1/modules/*.asn1 -o "$got" 2>"$got.log"; then
  cat "$got.log" >&2
  rm -f "$got.log"
  echo "asn1_generated: tlvderive asn1 failed" >&2
  exit 1
fi
rm -f "$got.log"
if [ $bless = 1 ]; then
  rm -rf "$want"
  mkdir -p "$want"
  cp "$got"/*.rs "$want"/
  echo "asn1_generated: wrote $(ls "$want" | wc -l) files"
  exit 0
fi
if ! diff -ru "$want" "$got"; then
  echo "asn1_generated: tlvderive asn1 writes other Rust than tests/asn1/src/generated" \
    "(scripts/asn1_generated.sh --bless after a deliberate change)" >&2
  exit 1
fi
echo "asn1_generated: $(ls "$want" | wc -l) files as checked in"
