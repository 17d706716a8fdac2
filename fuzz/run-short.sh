#!/usr/bin/env bash
# The CI fuzz pass: every engine target briefly over its saved corpus, so a
# regression on a known input shape shows at once. Exits non-zero on any
# finding; the reproducer is left under build-fuzz/artifacts/<target>/.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${TLV_FUZZ_RUNS:-20000}
SECONDS_EACH=${TLV_FUZZ_SECONDS:-20}
BUILD=$("$ROOT/fuzz/build.sh") || exit 1
TARGETS=$(cd "$ROOT/fuzz/corpus" && ls -d fuzz_* )
failed=()
for t in $TARGETS; do
  art="$BUILD/artifacts/$t"
  work=$(mktemp -d)
  mkdir -p "$art"
  # New units go to a scratch directory: the saved corpus stays as committed.
  if "$BUILD/$t" "$work" "$ROOT/fuzz/corpus/$t" -runs="$RUNS" -max_total_time="$SECONDS_EACH" \
      -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -close_fd_mask=3 \
      -artifact_prefix="$art/" >"$BUILD/short-$t.log" 2>&1; then
    echo "fuzz $t: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$BUILD/short-$t.log" | tail -n 1)"
  else
    echo "fuzz $t: FINDING, see $BUILD/short-$t.log and $art/"
    grep -E 'ERROR|invariant|SUMMARY' "$BUILD/short-$t.log" | head -n 5
    failed+=("$t")
  fi
  rm -rf "$work"
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz findings in: ${failed[*]}"; exit 1; }
