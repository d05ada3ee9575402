#!/bin/bash
# Runs every fuzz target for a while and prints its executions and coverage.
# Usage: scripts/fuzz.sh <fuzz build folder> <seconds per target>
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")/.." && pwd)
failed=0
for binary in "$build"/*_fuzz; do
  name=$(basename "$binary" _fuzz)
  work="$build/corpus/$name"   # new inputs go here; the checked-in seeds stay as they are
  mkdir -p "$work" "$build/crashes"
  log="$build/$name.log"
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -dict="$here/shell/fuzz/fyx.dict" -artifact_prefix="$build/crashes/$name-" \
      "$work" "$here/shell/fuzz/corpus/$name" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')
  printf '%-14s %-6s %10s execs  %6s edges covered  (%s)\n' "$name" "$status" "$runs" "$cov" "$log"
  [ "$status" = ok ] || grep -m5 -E 'ERROR|property broken|SUMMARY' "$log" || true
done
exit $failed
