#!/usr/bin/env bash
# Writes to $1 a preset file whose settings are not the factory's, so that a setting read or
# written wrongly shows: every number of the factory preset halved, the effect on, the second
# input. The file keeps the factory file's CRLF line ends.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
awk -F= '{ sub(/\r$/, "") }
         /^[A-Za-z]+[0-9]+\.[0-9]+=[0-9]+$/ { print $1 "=" int($2 / 2) "\r"; next }
         /^EX=/ { print "EX=1\r"; next }
         /^INPUTSELECT=/ { print "INPUTSELECT=2\r"; next }
         { print $0 "\r" }' "$top/fuzz/seeds/defaults.txt" >"$1"
