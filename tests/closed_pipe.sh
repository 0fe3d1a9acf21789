#!/bin/sh
# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

# Runs a command with its standard output a pipe that nobody reads any more,
# as when the reader of a pipeline has exited before the command writes:
#
#   closed_pipe.sh [--ignore-sigpipe] COMMAND [ARG...]
#
# With --ignore-sigpipe the command starts with SIGPIPE ignored, as a
# program started by a shell that ignores it does. Exits with the
# command's status as the shell gives it: 128 plus the signal's number when
# a signal ended it (141 for SIGPIPE).
set -eu

ignore_sigpipe=false
if [ "${1:-}" = --ignore-sigpipe ]; then
  ignore_sigpipe=true
  shift
fi
[ $# -ge 1 ] || { echo "usage: closed_pipe.sh [--ignore-sigpipe] COMMAND [ARG...]" >&2; exit 2; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/pipe"
# Opened for reading and writing, the pipe needs no other reader to open;
# then the end the command writes to is opened, and the only reader closed.
exec 4<>"$dir/pipe"
exec 3>"$dir/pipe"
exec 4<&-

if $ignore_sigpipe; then
  trap '' PIPE
fi
status=0
"$@" >&3 3>&- || status=$?
exit "$status"
