#!/bin/sh
# What a crashed fuzz run leaves: the crashing input where the run was
# started, and its scratch folder, which the next run of a fuzz target
# removes once the crashed process is gone; the scratch folder of a process
# still running stays.
#   sh after_a_crash.sh CRASH_PROBE TARGET CORPUS
set -eu
probe=$1
target=$2
root=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-after-a-crash-XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir "$root/tmp" "$root/elsewhere"
cp -R "$3" "$root/corpus"  # a run adds what it finds to its corpus folder
cd "$root/elsewhere"
fail() {
  cat "$root/output"
  echo "FAIL: $*"
  exit 1
}
mkdir corpus
printf 'any input' > corpus/input
status=0
TMPDIR="$root/tmp" "$probe" -runs=10 corpus > "$root/output" 2>&1 || status=$?
[ "$status" != 0 ] || fail "the probe did not crash"
ls crash-* > /dev/null 2>&1 || fail "no crash-* input in the folder the run was started in"
crashed=$(ls -d "$root"/tmp/velmorante-fuzz-* 2>/dev/null) || fail "the crash left no scratch folder"
[ -e "$crashed/INPUT" ] || fail "the probe laid its input down elsewhere"
# The scratch folder of this shell, a process that still runs.
mkdir "$root/tmp/velmorante-fuzz-$$-running"
TMPDIR="$root/tmp" "$target" -runs=10 "$root/corpus" > "$root/output" 2>&1 || fail "the next run failed"
[ ! -e "$crashed" ] || fail "the next run left the crashed run's scratch folder"
[ -d "$root/tmp/velmorante-fuzz-$$-running" ] || fail "the next run removed a running process's scratch folder"
echo "the crashing input kept, the crashed run's scratch folder removed by the next run"
