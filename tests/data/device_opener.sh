#!/bin/sh
# Stands in for the system's link handler: records how many arguments it was given and each one,
# then moves the record into place so a reader never sees half of it.
{
  printf '%s\n' "$#"
  for argument in "$@"; do printf '%s\n' "$argument"; done
} > "$DEVICE_OPENER_RECORD.part" && mv "$DEVICE_OPENER_RECORD.part" "$DEVICE_OPENER_RECORD"
