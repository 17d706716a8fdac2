#!/usr/bin/env bash
# What a user's crate pays per derived struct, beside the comparison library
# of /work/shared/peer-bench (PEER_BENCH overrides the folder): crates of N
# structs of five fields each, written by its gen_scale.py once with our
# DerSequence + ToDerSequence, once with the other library's decode and
# encode derives, and once with no derive at all (the control). A figure is
# the wall time of a rebuild of the crate alone (src/lib.rs touched, the
# dependencies built already) beyond the control's, in ms per struct.
# The three crates rebuild in turn, round by round, so that a round sees
# one load; the figures are medians over RUNS rounds (default 3), N = 300
# and 1000 (NS overrides), debug and release (PROFILES overrides).
# Everything lives in a scratch folder outside the workspace: the other
# library resolves from Debian's vendored crates through that folder's own
# cargo config, which must not reach the project's builds.
# Incremental compilation is off: a touched but unchanged file would
# otherwise be answered from the incremental cache, and the figure would
# be that of the cache.
# OURS_SRC names another checkout to measure in place of this one (an
# older revision unpacked with git archive, say).
#   bench/peer_compile.sh --time-passes   instead prints, for N = 300
#   debug, rustc's -Z time-passes summary of each crate and the line count
#   of its expansion. The other library's dependencies are Debian's and do
#   not build on a current nightly, so the -Z flags go to the toolchain in
#   use through RUSTC_BOOTSTRAP, for all three crates alike.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PEER_BENCH=${PEER_BENCH:-/work/shared/peer-bench}
RUNS=${RUNS:-3}
NS=${NS:-"300 1000"}
PROFILES=${PROFILES:-"debug release"}

if [ ! -f "$PEER_BENCH/gen_scale.py" ] || [ ! -f "$PEER_BENCH/cargo-config.toml" ]; then
  echo "peer_compile: skipped, no comparison kit at $PEER_BENCH"
  exit 0
fi
registry=$(sed -n 's/^directory *= *"\(.*\)"/\1/p' "$PEER_BENCH/cargo-config.toml")
if ! ls -d "$registry"/asn1-0.12* "$registry"/asn1_derive-0.12* >/dev/null 2>&1; then
  echo "peer_compile: skipped, the comparison library is not installed" \
    "(run $PEER_BENCH/setup.sh as root)"
  exit 0
fi
command -v python3 >/dev/null || { echo "peer_compile: skipped, needs python3"; exit 0; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/peer_compile.XXXXXX")
case "$WORK/" in "$ROOT"/*) echo "peer_compile: scratch folder inside the workspace" >&2; exit 1 ;; esac
trap 'rm -rf "$WORK"' EXIT
# gen_scale.py points the ours flavour at ../../ours-src/tlvcore.
ln -s "${OURS_SRC:-$ROOT}" "$WORK/ours-src"
mkdir -p "$WORK/peer/.cargo" "$WORK/ours" "$WORK/control"
cp "$PEER_BENCH/cargo-config.toml" "$WORK/peer/.cargo/config.toml"
unset CARGO_TARGET_DIR
export CARGO_INCREMENTAL=0

# gen N: the three crates of N structs, as $WORK/{ours,peer,control}/nN.
gen() {
  python3 "$PEER_BENCH/gen_scale.py" "$1" "$WORK/ours/n$1" --flavor ours >/dev/null
  python3 "$PEER_BENCH/gen_scale.py" "$1" "$WORK/peer/n$1" --flavor peer >/dev/null
  python3 "$PEER_BENCH/gen_scale.py" "$1" "$WORK/control/n$1" --flavor ours --no-derive >/dev/null
}

# Wall seconds of a rebuild of the crate in $1 under profile $2.
rebuild() {
  local flag=""
  [ "$2" = release ] && flag=--release
  touch "$1/src/lib.rs"
  local start end
  start=$(date +%s.%N)
  (cd "$1" && cargo build -q $flag 2>/dev/null)
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

if [ "${1:-}" = "--time-passes" ]; then
  gen 300
  for flavor in ours peer control; do
    dir=$WORK/$flavor/n300
    (cd "$dir" && cargo build -q 2>/dev/null && touch src/lib.rs &&
      RUSTC_BOOTSTRAP=1 cargo rustc -q --lib -- -Z time-passes 2>"$WORK/$flavor.passes" >/dev/null)
    (cd "$dir" && touch src/lib.rs &&
      RUSTC_BOOTSTRAP=1 cargo rustc -q --lib -- -Zunpretty=expanded 2>/dev/null >"$WORK/$flavor.expanded")
    echo "peer_compile: N = 300 debug, $flavor: $(wc -l <"$WORK/$flavor.expanded") expanded lines"
    awk -v f="$flavor" '$1 == "time:" {
        name = $NF
        if (name ~ /^(total|macro_expand_crate|type_check_crate|MIR_borrow_checking|MIR_effect_checking|monomorphization_collector_graph_walk|codegen_to_LLVM_IR|LLVM_passes|link|generate_crate_metadata|finish_ongoing_codegen|codegen_crate)$/)
          printf "peer_compile:   %-8s %-40s %8.3f s\n", f, name, $2
      }' "$WORK/$flavor.passes"
  done
  exit 0
fi

for n in $NS; do
  gen "$n"
  for profile in $PROFILES; do
    for flavor in control ours peer; do
      rebuild "$WORK/$flavor/n$n" "$profile" >/dev/null # dependencies, then a warm-up
      rebuild "$WORK/$flavor/n$n" "$profile" >/dev/null
    done
    : >"$WORK/rounds"
    for _ in $(seq "$RUNS"); do
      c=$(rebuild "$WORK/control/n$n" "$profile")
      o=$(rebuild "$WORK/ours/n$n" "$profile")
      p=$(rebuild "$WORK/peer/n$n" "$profile")
      echo "$c $o $p" >>"$WORK/rounds"
    done
    # ms per struct beyond the control, per round; the ratio is the median
    # of the rounds' ratios, each taken under one load.
    awk -v n="$n" '{ o = ($2 - $1) * 1000 / n; p = ($3 - $1) * 1000 / n
      print o, p, (p > 0 ? o / p : 0), $1 }' "$WORK/rounds" >"$WORK/figures"
    o=$(cut -d' ' -f1 "$WORK/figures" | median)
    p=$(cut -d' ' -f2 "$WORK/figures" | median)
    r=$(cut -d' ' -f3 "$WORK/figures" | median)
    c=$(cut -d' ' -f4 "$WORK/figures" | median)
    awk -v n="$n" -v pr="$profile" -v o="$o" -v p="$p" -v r="$r" -v c="$c" 'BEGIN {
      printf "compile per struct %-7s N=%4d: ours %6.2f ms  baseline peer library %6.2f ms  ratio %5.2fx (target <= 1.00x: %s)  control %.2f s\n",
        pr, n, o, p, r, (r <= 1.0 ? "met" : "MISSED"), c
    }'
  done
done
