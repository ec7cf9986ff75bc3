#!/usr/bin/env bash
# Real printing: starts the spooler if it is not running, adds a PDF queue and makes it
# the default, runs the print tests, then puts everything back as it was.
set -euo pipefail
tests=$(realpath "$1")
queue=MervaneTestPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

started_cupsd=0
previous_default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p' || true)

cleanup() {
  lpadmin -x "$queue" 2>/dev/null || true
  if [ -n "$previous_default" ]; then lpadmin -d "$previous_default" 2>/dev/null || true; fi
  if [ "$started_cupsd" = 1 ]; then
    pkill -x cupsd 2>/dev/null || true
  fi
}
trap cleanup EXIT

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  cupsd
  started_cupsd=1
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
fi

lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null
lpadmin -d "$queue"

# The PDF printer writes into the job owner's home folder.
output="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$output"

QT_QPA_PLATFORM=offscreen MERVANE_PRINT_OUTPUT="$output" \
  "$tests" --gtest_filter='PrintEndToEnd.*'

# A queue that refuses jobs: both commands say so and nothing reaches the printer.
cupsreject "$queue"
before=$(ls "$output" | wc -l)
QT_QPA_PLATFORM=offscreen MERVANE_PRINT_REFUSING="$queue" \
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
