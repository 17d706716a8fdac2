#!/usr/bin/env bash
# The golden expansions: tests/golden/cases/NAME.rs holds items that use the
# derives, NAME.expanded.rs what `tlvderive --expand` prints for them. This
# checks that the engine still prints exactly that; after a deliberate change
# to the emitted code, --bless writes the new expansions (then review the
# diff and run the tlvcore-golden crate, which compiles them).
#
#   scripts/golden.sh [--bless] [TLVDERIVE]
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

cases="$ROOT/tests/golden/cases"
status=0
checked=0
for input in "$cases"/*.rs; do
  case "$input" in *.expanded.rs) continue ;; esac
  want="${input%.rs}.expanded.rs"
  if ! got=$("$tlvderive" --expand "$input"); then
    echo "golden: tlvderive --expand failed on ${input#$ROOT/}" >&2
    status=1
    continue
  fi
  checked=$((checked + 1))
  if [ "$bless" -eq 1 ]; then
    printf '%s\n' "$got" >"$want"
  elif ! printf '%s\n' "$got" | diff -u --label "${want#$ROOT/}" --label "tlvderive --expand" "$want" -; then
    status=1
  fi
done
for expanded in "$cases"/*.expanded.rs; do
  [ -e "$expanded" ] || continue
  if [ ! -e "${expanded%.expanded.rs}.rs" ]; then
    echo "golden: ${expanded#$ROOT/} has no case" >&2
    status=1
  fi
done
if [ "$status" -ne 0 ] && [ "$bless" -eq 0 ]; then
  echo "golden: the engine's output differs from the checked-in expansions; if the change is meant, run scripts/golden.sh --bless" >&2
fi
echo "golden: $checked cases $([ "$bless" -eq 1 ] && echo written || echo checked)"
exit $status
