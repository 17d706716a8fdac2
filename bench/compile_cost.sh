#!/usr/bin/env bash
# Compile time of crates whose structures use the derives, against the same
# crates with the expansions written out by tlvderive: 2,000 structures
# (target: at most 1.1x) and 300 (at most 1.25x). Dependencies build once;
# each timed run touches src/lib.rs, so only the crate itself recompiles.
# RUNS (default 5) sets the runs per crate. Needs hyperfine and python3.
#   bench/compile_cost.sh --instructions  instead counts, with callgrind,
#   the instructions rustc spends checking 200 structures (`cargo check`:
#   the front end, where the macros run), a figure that load on a shared
#   machine does not move.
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

specs="2000:1.10 300:1.25"
[ "${1:-}" = "--instructions" ] && specs=""
for spec in $specs; do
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
