#!/bin/sh
# Every signal whose default action ends the process, sent to zephra in a real terminal
# (a detached tmux session) during the start-up query, at a prompt on the main screen and at
# the plot's wait on the graphics screen: the terminal is restored (main screen, cursor shown,
# modes as found) and zephra dies of that same signal (the shell's status is 128 + its
# number). The query is held up by Control-S, so these also show that the restore resumes
# output stopped by Control-S instead of waiting for it; a last run sends SIGTERM after
# Control-S at the plot's wait.
# Usage: terminal_signals.sh ZEPHRA. Exit status 77 (skipped) when tmux is not installed.
set -u

zephra=${1:?usage: terminal_signals.sh ZEPHRA}
# shellcheck source=tests/terminal/tmux_helpers.sh
. "$(dirname "$0")/tmux_helpers.sh"

# Brings zephra to the phase: query, prompt or wait.
to_phase() {
  case $1 in
    query)
      keys C-s
      start_zephra
      wait_modes "-icanon -echo" "the query's mode"
      ;;
    prompt | wait)
      start_zephra --display text
      wait_for 'PRESS CONTROL-C TO STOP' || return 1
      type_line ""
      wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' || return 1
      [ "$1" = prompt ] && return 0
      type_line 2412
      wait_for 'DO YOU WANT TO SCALE' || return 1
      type_line 2
      wait_for 'WARNING COMPUTER SCREEN' || return 1
      wait_pane '#{alternate_on}' 1 "the plot's wait"
      ;;
  esac
}

signals="INT TERM HUP QUIT PIPE USR1 USR2 ALRM VTALRM PROF XCPU XFSZ"

start_shell signals 80 30
for phase in query prompt wait; do
  for name in $signals; do
    to_phase "$phase" || { type_line clear; continue; }
    what="SIG$name during the $phase"
    kill "-$name" "$pid"
    # The shell drops the rest of its command line when the job dies of SIGINT.
    if [ "$name" = INT ] && wait_for 'ready\$ *$'; then type_line 'echo STATUS=$?'; fi
    if wait_for "^STATUS=[0-9]+\$"; then
      status=$(screen | sed -n 's/^STATUS=\([0-9]*\)$/\1/p' | tail -n 1)
      # The shell's status after a death by signal n is 128 + n; kill -l names n.
      { [ "$status" -gt 128 ] && [ "$(kill -l $((status - 128)))" = "$name" ]; } ||
        fail "$what: zephra ended with status $status, not by the signal"
      wait_pane '#{alternate_on}' 0 "$what: the main screen is back"
      expect_pane '#{cursor_flag}' 1 "$what: the cursor is shown"
      expect_modes "icanon echo" "$what"
    fi
    type_line clear
    wait_for '^ready\$ *$'
  done
done

# Control-S at the plot's wait: the restore still gets through and the process ends.
if to_phase wait; then
  keys C-s
  sleep 0.2
  kill -TERM "$pid"
  wait_for '^STATUS=143$' || fail "SIGTERM after Control-S did not end zephra"
  expect_pane '#{alternate_on}' 0 "SIGTERM after Control-S: the main screen is back"
  expect_modes "icanon echo" "SIGTERM after Control-S"
fi

finish "terminal signals"
