#!/usr/bin/env bash
# tlvderive on one structure of 10,000 fields of generic types and on one of
# 20,000, for each of DerSequence, ToDerSequence and ToStatic: the first well
# under a second, the second at most twice the first (nothing quadratic in
# the finishing step or the added bounds). Needs hyperfine.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages hyperfine g++ cmake make
build_engine >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

item() { # item N: generic parameters shared by many fields of mixed shapes
  awk -v n="$1" 'BEGIN {
    printf "#[derive(DerSequence, ToDerSequence, ToStatic)]\npub struct Big<'"'"'a"
    for (p = 0; p < 16; p++) printf ", T%d: Clone", p
    printf "> where T0: PartialEq {\n"
    for (i = 0; i < n; i++) {
      t = "T" (i % 16)
      s = i % 6
      if (s == 0) printf "    pub f%d: %s,\n", i, t
      else if (s == 1) printf "    #[tag_explicit(%d)]\n    #[optional]\n    pub f%d: Option<%s>,\n", i % 31, i, t
      else if (s == 2) printf "    #[default(0)]\n    pub f%d: u32,\n", i
      else if (s == 3) printf "    pub f%d: OctetString<'"'"'a>,\n", i
      else if (s == 4) printf "    #[tag_implicit(%d)]\n    pub f%d: Vec<%s>,\n", i % 31, i, t
      else printf "    #[optional]\n    pub f%d: Option<%s>,\n", i, t
    }
    printf "}\n"
  }'
}

for n in 10000 20000; do
  item "$n" >"$WORK/big$n.rs"
done
for d in DerSequence ToDerSequence ToStatic; do
  for n in 10000 20000; do
    hyperfine --style none --runs 7 --warmup 1 --export-csv "$WORK/$n.csv" \
      "'$ROOT/build/tlvderive' $d '$WORK/big$n.rs'" >/dev/null
  done
  a=$(tail -n 1 "$WORK/10000.csv" | cut -d, -f2)
  b=$(tail -n 1 "$WORK/20000.csv" | cut -d, -f2)
  awk -v d="$d" -v a="$a" -v b="$b" 'BEGIN {
    printf "tlvderive %-13s 10000 generic fields: %.3f s  baseline 1 s      ratio %.3f %s\n", d, a, a, (a < 1 ? "ok" : "OVER")
    printf "tlvderive %-13s 20000 generic fields: %.3f s  baseline %.3f s  ratio %.3f %s\n", d, b, 2 * a, b / (2 * a), (b <= 2 * a ? "ok" : "OVER")
  }'
done
