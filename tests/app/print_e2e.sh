#!/usr/bin/env bash
# Real printing: starts the spooler if it is not running, adds a PDF queue and makes it
# the default printer of the test program alone, runs the print tests, then puts
# everything back as it was: the queue goes, the PDFs the tests produced go (the folder
# too, if this script made it), and a spooler started here is stopped by its pid. The
# machine's default printer is never changed.
set -euo pipefail
tests=$(realpath "$1")
queue=MervaneTestPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# The PDF printer writes into the job owner's home folder.
output="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
made_output=0
[ -d "$output" ] || made_output=1
earlier_files=$(mktemp)
if [ -d "$output" ]; then
  ls -A "$output" | sort > "$earlier_files"
  output_mtime=$(stat -c %y "$output")
fi

cupsd_pid=
queue_added=0

cleanup() {
  # Deleting the queue also cancels and purges whatever job of it is still pending.
  if [ "$queue_added" = 1 ]; then lpadmin -x "$queue" 2>/dev/null || true; fi
  if [ -d "$output" ]; then
    ls -A "$output" | sort | comm -13 "$earlier_files" - | while IFS= read -r name; do
      rm -f -- "$output/$name"
    done
    if [ "$made_output" = 1 ]; then
      rmdir "$output" 2>/dev/null || true
    else
      touch -m -d "$output_mtime" "$output"
    fi
  fi
  rm -f "$earlier_files"
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  # In the foreground of a background job, so that its pid is ours to stop.
  cupsd -f &
  cupsd_pid=$!
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
fi

lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null
queue_added=1
mkdir -p "$output"

# LPDEST names the default destination of this process and its children only, ahead of
# the user's and the system's own default.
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
