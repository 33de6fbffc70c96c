#!/bin/sh
# The program the end-to-end runs start: writes its arguments, one a line, to a new file in
# $ZUNT_RECORDS, renamed into place when whole.
part=$(mktemp "$ZUNT_RECORDS/run.XXXXXX.part") || exit 1
printf '%s\n' "$@" >"$part"
mv "$part" "${part%.part}"
