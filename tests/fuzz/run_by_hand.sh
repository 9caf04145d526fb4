#!/bin/sh
# A fuzz target run the way a developer runs it by hand: from another folder
# with a relative corpus path, for 200 runs. It must do them all, exit 0 and
# leave nothing in the temporary folder.
#   sh run_by_hand.sh TARGET CORPUS
set -eu
target=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-by-hand-XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir "$root/tmp" "$root/work" "$root/elsewhere"
cp -R "$2" "$root/work/corpus"  # a run adds what it finds to its corpus folder
fail() {
  cat "$root/output"
  echo "FAIL: $*"
  exit 1
}
status=0
(cd "$root/elsewhere" && TMPDIR="$root/tmp" "$target" -runs=200 ../work/corpus) > "$root/output" 2>&1 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
# libFuzzer checks the count between its steps, so it may do one run more.
done_runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$root/output")
[ "${done_runs:-0}" -ge 200 ] || fail "the 200 runs were not done"
left=$(ls -A "$root/tmp")
[ -z "$left" ] || fail "left in the temporary folder: $left"
echo "200 runs from another folder, nothing left behind"
