#!/usr/bin/env bash
# Compile time of crates whose structures use the derives, against the same
# crates with the expansions written out by tlvderive: 2,000 structures
# (target: at most 1.1x) and 300 (at most 1.25x). Dependencies build once;
# each timed run touches src/lib.rs, so only the crate itself recompiles.
# The two crates build in turn, pair by pair, and the figure is the median of
# the pairs' ratios: load on a shared machine drifts, and a pair sees nearly
# the same load. RUNS (default 5) sets the pairs. Needs python3.
#   bench/compile_cost.sh --instructions  instead counts, with callgrind,
#   the instructions rustc spends checking 200 structures (`cargo check`:
#   the front end, where the macros run), a figure that load on a shared
#   machine does not move.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/lib.sh"
need_packages python3 g++ cmake make
build_engine >/dev/null
RUNS=${RUNS:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export CARGO_TARGET_DIR=$WORK/target

# Wall seconds of one rebuild of the crate in $1.
rebuild() {
  touch "$1/src/lib.rs"
  local start end
  start=$(date +%s.%N)
  cargo build -q --manifest-path "$1/Cargo.toml" 2>/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

specs="2000:1.10 300:1.25"
[ "${1:-}" = "--instructions" ] && specs=""
for spec in $specs; do
  n=${spec%%:*}
  limit=${spec#*:}
  dir=$WORK/n$n
  python3 "$ROOT/bench/gen_structs.py" "$ROOT/build/tlvderive" "$ROOT/tlvcore" "$dir" "$n"
  for crate in derived handwritten; do
    (cd "$dir/$crate" && cargo build -q 2>/dev/null)
    rebuild "$dir/$crate" >/dev/null # warm-up
  done
  : >"$WORK/pairs"
  for _ in $(seq "$RUNS"); do
    echo "$(rebuild "$dir/derived") $(rebuild "$dir/handwritten")" >>"$WORK/pairs"
  done
  d=$(cut -d' ' -f1 "$WORK/pairs" | median)
  h=$(cut -d' ' -f2 "$WORK/pairs" | median)
  r=$(awk '{ print $1 / $2 }' "$WORK/pairs" | median)
  awk -v n="$n" -v d="$d" -v h="$h" -v r="$r" -v l="$limit" 'BEGIN {
    printf "compile %5d structs: derived %6.2f s  baseline hand-written %6.2f s  ratio %.3f (target <= %.2f) %s\n",
      n, d, h, r, l, (r <= l ? "ok" : "OVER")
  }'
done

if [ "${1:-}" = "--instructions" ]; then
  need_packages valgrind
  dir=$WORK/n200
  python3 "$ROOT/bench/gen_structs.py" "$ROOT/build/tlvderive" "$ROOT/tlvcore" "$dir" 200
  # Only the crate itself runs under valgrind; its dependencies are checked
  # first, outside it.
  wrapper=$WORK/count-rustc.sh
  cat >"$wrapper" <<'WRAP'
#!/bin/sh
case " $* " in
  *" --crate-name bench_"*)
    exec valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>"$COUNT_LOG" ;;
esac
exec "$@"
WRAP
  chmod +x "$wrapper"
  for crate in derived handwritten; do
    (cd "$dir/$crate" && cargo check -q 2>/dev/null && touch src/lib.rs &&
      COUNT_LOG=$WORK/$crate.count RUSTC_WRAPPER=$wrapper cargo check -q 2>/dev/null)
  done
  d=$(sed -n 's/.*Collected : *//p' "$WORK/derived.count")
  h=$(sed -n 's/.*Collected : *//p' "$WORK/handwritten.count")
  awk -v d="$d" -v h="$h" 'BEGIN {
    printf "check   200 structs: derived %6.2f G instructions  baseline hand-written %6.2f G  ratio %.3f\n",
      d / 1e9, h / 1e9, d / h
  }'
fi
