#!/usr/bin/env bash
# Real printing through a CUPS scheduler of the test's own (tests/support/private-cups):
# its PDF queue, set to A4 paper, is the default destination of the test program alone
# (LPDEST), every job it prints becomes a file of the scheduler's folder, and the
# scheduler is stopped by its pid and its folder removed at the end. Nothing of the
# machine's own printing setup is read or changed.
set -euo pipefail
tests=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
private_cups=$here/../support/private-cups
queue=mervane-pdf

folder=$(mktemp -d /tmp/mervane-cups-XXXXXX)
cleanup() { "$private_cups" stop "$folder"; }
trap cleanup EXIT
trap 'exit 130' INT TERM
rmdir "$folder"
"$private_cups" start "$folder" >/dev/null
export CUPS_SERVER=$folder/cups.sock
# An office printer's paper for the window's print commands, on this scheduler only.
lpadmin -p "$queue" -o PageSize=A4
output=$folder/out

LPDEST="$queue" QT_QPA_PLATFORM=offscreen MERVANE_PRINT_OUTPUT="$output" \
  "$tests" --gtest_filter='PrintEndToEnd.*'

# A queue that refuses jobs: both commands say so and nothing reaches the printer.
cupsreject "$queue"
before=$(ls "$output" | wc -l)
LPDEST="$queue" QT_QPA_PLATFORM=offscreen MERVANE_PRINT_REFUSING="$queue" \
  "$tests" --gtest_filter='PrintRefused.*'
sleep 2
if [ "$(ls "$output" | wc -l)" != "$before" ]; then
  echo "a refused job reached the printer" >&2
  exit 1
fi
cupsaccept "$queue"

# With no print server to ask there is no default printer.
QT_QPA_PLATFORM=offscreen CUPS_SERVER=/nonexistent/cups.sock MERVANE_PRINT_EXPECT=none \
  "$tests" --gtest_filter='PrintWithoutPrinter.*'
