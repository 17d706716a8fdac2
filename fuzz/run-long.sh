#!/usr/bin/env bash
# Long fuzzing: each engine target for TLV_FUZZ_SECONDS (default 600) with at
# most TLV_FUZZ_PARALLEL (default 4) targets at once, one worker each, then
# the runtime's mutation loop for the same time. Grown corpora stay in
# build-fuzz/long-corpus/ between runs; with --merge the saved seed corpus
# takes in the units that add coverage. Prints the figures of every target.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_EACH=${TLV_FUZZ_SECONDS:-600}
PARALLEL=${TLV_FUZZ_PARALLEL:-4}
MERGE=0
[ "${1:-}" = "--merge" ] && MERGE=1
BUILD=$("$ROOT/fuzz/build.sh") || exit 1
TARGETS=${TLV_FUZZ_TARGETS:-$(cd "$ROOT/fuzz/corpus" && ls -d fuzz_*)}

run_one() {
  local t=$1 grown="$BUILD/long-corpus/$1" art="$BUILD/artifacts/$1"
  mkdir -p "$grown" "$art"
  "$BUILD/$t" "$grown" "$ROOT/fuzz/corpus/$t" -max_total_time="$SECONDS_EACH" -max_len=8192 \
    -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$art/" >"$BUILD/long-$t.log" 2>&1
  echo $? >"$BUILD/long-$t.rc"
}

running=0
for t in $TARGETS; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-28s %10s %8s %7s %7s %12s %s\n' target execs seconds cov ft corpus result
for t in $TARGETS; do
  log="$BUILD/long-$t.log"
  last=$(grep -E '^#[0-9]+[[:space:]]' "$log" | tail -n 1)
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$')
  secs=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | grep -oE '[0-9]+ second' | grep -oE '[0-9]+')
  cov=$(echo "$last" | grep -oE 'cov: [0-9]+' | grep -oE '[0-9]+')
  ft=$(echo "$last" | grep -oE 'ft: [0-9]+' | grep -oE '[0-9]+')
  corp=$(echo "$last" | grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' | cut -d' ' -f2)
  rc=$(cat "$BUILD/long-$t.rc")
  result=ok
  [ "$rc" -eq 0 ] || { result="FINDING (rc $rc, $BUILD/artifacts/$t/)"; status=1; }
  printf '%-28s %10s %8s %7s %7s %12s %s\n' "$t" "${execs:-?}" "${secs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
  if [ "$MERGE" -eq 1 ] && [ "$rc" -eq 0 ]; then
    merged=$(mktemp -d)
    "$BUILD/$t" -merge=1 -max_len=8192 -close_fd_mask=3 "$merged" "$ROOT/fuzz/corpus/$t" "$BUILD/long-corpus/$t" \
      >/dev/null 2>&1 && rm -rf "$ROOT/fuzz/corpus/$t" && mv "$merged" "$ROOT/fuzz/corpus/$t"
  fi
done

if [ -z "${TLV_FUZZ_TARGETS:-}" ] && [ "${TLV_FUZZ_SKIP_RUNTIME:-0}" != 1 ]; then
  echo "==> runtime mutation loop for ${SECONDS_EACH}s"
  (cd "$ROOT" && TLV_FUZZ_SECONDS="$SECONDS_EACH" cargo test -q -p tlvcore-fuzz --release --test mutate \
    -- --ignored --nocapture long_run) || status=1
fi
exit $status
