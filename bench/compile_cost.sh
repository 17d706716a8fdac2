#!/usr/bin/env bash
# Compile time of crates whose structures use the derives, against the same
# crates with the expansions written out by tlvderive: 2,000 structures
# (target: at most 1.1x) and 300 (at most 1.25x). Dependencies build once;
# each timed run touches src/lib.rs, so only the crate itself recompiles.
# RUNS (default 5) sets the runs per crate. Needs hyperfine and python3.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages hyperfine python3 g++ cmake make
build_engine >/dev/null
RUNS=${RUNS:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export CARGO_TARGET_DIR=$WORK/target

mean() { # CSV columns: command,mean,...
  tail -n 1 "$1" | cut -d, -f2
}

for spec in 2000:1.10 300:1.25; do
  n=${spec%%:*}
  limit=${spec#*:}
  dir=$WORK/n$n
  python3 "$ROOT/bench/gen_structs.py" "$ROOT/build/tlvderive" "$ROOT/tlvcore" "$dir" "$n"
  for crate in derived handwritten; do
    (cd "$dir/$crate" && cargo build -q 2>/dev/null)
    hyperfine --style none --runs "$RUNS" --warmup 1 --export-csv "$WORK/$crate.csv" \
      --prepare "touch '$dir/$crate/src/lib.rs'" \
      "cargo build -q --manifest-path '$dir/$crate/Cargo.toml'" >/dev/null
  done
  d=$(mean "$WORK/derived.csv")
  h=$(mean "$WORK/handwritten.csv")
  awk -v n="$n" -v d="$d" -v h="$h" -v l="$limit" 'BEGIN {
    r = d / h
    printf "compile %5d structs: derived %6.2f s  baseline hand-written %6.2f s  ratio %.3f (target <= %.2f) %s\n",
      n, d, h, r, l, (r <= l ? "ok" : "OVER")
  }'
done
