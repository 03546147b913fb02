#!/bin/sh
# What zephra writes for each kind of terminal type, in a real terminal (a detached tmux
# session) with every byte of the pane's output recorded (tmux pipe-pane): TERM=dumb and an
# unset TERM get no escape sequence at all (not even the start-up query; the program's own
# editing of the typed lines writes none either), the dialogue as plain text and two lines on
# standard error that fit 80 columns, naming --display, which is still honoured; a type
# with a terminfo entry gets that entry's strings (xterm-256color: its smcup; vt100: no
# alternate screen, so the graphics screen is drawn on the main screen and cleared after); a
# type without an entry gets the ECMA-48 sequences and the query.
# Usage: terminal_types.sh ZEPHRA. Exit status 77 (skipped) when tmux is not installed.
# shellcheck disable=SC2317 # the checks of the plot's wait are called through run_pass
set -u

zephra=${1:?usage: terminal_types.sh ZEPHRA}
# shellcheck source=tests/terminal/tmux_helpers.sh
. "$(dirname "$0")/tmux_helpers.sh"

# Records the pane's output from now on into $scratch/$session.bytes.
record() {
  : > "$scratch/$session.bytes"
  tmux_ pipe-pane -t "$session" -o "cat >> '$scratch/$session.bytes'"
}

# The recorded bytes hold the fixed string (given in printf's notation) or not.
# shellcheck disable=SC2059 # the string is a printf format on purpose
recorded() { LC_ALL=C grep -qF -- "$(printf "$1")" "$scratch/$session.bytes"; }
escapes() { LC_ALL=C tr -cd '\033' < "$scratch/$session.bytes" | wc -c; }

# A whole unscaled pass of 2412, checking the plot's wait with $1 (a function). The
# designation is typed as 412, Home and 2: the program edits the line on every type.
run_pass() {
  wait_for 'PRESS CONTROL-C TO STOP' || return 1
  type_line ""
  wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' || return 1
  type_text 412
  keys Home
  type_line 2
  wait_for 'DO YOU WANT TO SCALE' || return 1
  type_line 2
  wait_for 'WARNING COMPUTER SCREEN' || return 1
  screen | grep -Eq 'AIRFOIL SECTION .* 2412' || fail "the designation read is not 2412"
  "$1"
  type_line ""
  wait_for 'DO YOU WANT TO CONTINUE' || return 1
  type_line 2
  wait_for 'PRESS CONTROL-C TO STOP' || return 1
  type_line ""
  wait_for '^STATUS=0$'
}

plain_wait() {
  expect_pane '#{alternate_on}' 0 "the plot's wait stays on the main screen"
  screen | grep -q 'MAXIMUM CAMBER' || fail "the report is not on the main screen"
  [ "$(braille_count)" -eq 0 ] || fail "a plain terminal is shown the plot"
}

# --- TERM=dumb and no TERM: plain text, one line on standard error ---
for term in dumb unset; do
  start_shell "plain-$term" 80 30 "$term"
  record
  start_zephra
  if [ "$term" = dumb ]; then
    wait_for '^zephra: TERM=dumb has no cursor addressing: the dialogue goes on as plain text$'
  else
    wait_for '^zephra: TERM is not set: the dialogue goes on as plain text$'
  fi
  wait_for '^zephra: --display text shows the graphics screen anyway$' ||
    fail "the notice names no --display"
  # Two lines, neither wrapped at 80 columns: no row of the screen is a part of one.
  [ "$(screen | grep -c '^zephra: ')" -eq 2 ] || fail "the notice is not two whole lines"
  run_pass plain_wait
  [ "$(escapes)" -eq 0 ] || fail "TERM=$term: $(escapes) escape bytes were written"
done

# --- TERM=dumb with an explicit --display: the graphics screen as asked ---
start_shell dumb-asked 80 30 dumb
record
start_zephra --display text
text_wait() {
  expect_pane '#{alternate_on}' 1 "the graphics screen is up"
  [ "$(braille_count)" -ge 300 ] || fail "the plot is not shown"
}
run_pass text_wait
screen | grep -q 'cursor addressing' && fail "an explicit --display is reported"
recorded '\033[c' && fail "an explicit --display asked the terminal"

# --- xterm-256color: the strings of its terminfo entry ---
start_shell terminfo 80 30 xterm-256color
record
start_zephra
run_pass text_wait
recorded '\033[?1049h\033[22;0;0t' || fail "xterm-256color's smcup was not written"
recorded '\033[?1049l\033[23;0;0t' || fail "xterm-256color's rmcup was not written"
recorded '\033[c' || fail "the terminal was not asked what it shows"

# --- vt100: no alternate screen in its entry ---
start_shell vt100 80 30 vt100
record
start_zephra
vt100_wait() {
  expect_pane '#{alternate_on}' 0 "vt100 has no alternate screen"
  [ "$(braille_count)" -ge 300 ] || fail "the plot is not drawn on the main screen"
}
run_pass vt100_wait
recorded '\033[?1049' && fail "an alternate screen was asked of a vt100"
recorded '\033[?25' && fail "cursor visibility was set on a vt100, whose entry has none"
[ "$(braille_count)" -eq 0 ] || fail "the graphics screen was not cleared away"

# --- a type without terminfo entry: the ECMA-48 sequences and the query's answer ---
start_shell unknown 80 30 zephra-no-such-terminal
record
start_zephra
run_pass text_wait
recorded '\033[?1049h\033[H\033[2J' || fail "the graphics screen did not use the ECMA-48 sequences"
recorded '\033[c' || fail "the terminal was not asked what it shows"

finish "terminal types"
