#!/usr/bin/env bash
# timed.sh LABEL COMMAND...: runs the command and prints LABEL with the seconds it took,
# whether it passed or failed; the command's exit code is kept.
label=$1
shift
start=$(date +%s)
"$@"
rc=$?
echo "$label: $(( $(date +%s) - start )) s$([ $rc -ne 0 ] && echo " (failed)")"
exit $rc
