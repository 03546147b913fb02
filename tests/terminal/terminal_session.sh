#!/bin/sh
# Runs zephra --display text in a real terminal (a detached tmux session) and reads its screen:
# the report and the table inside the graphics screen with the braille plot around them, the
# main screen back after the plot's wait, and a usable terminal after Control-C at that wait.
# Usage: terminal_session.sh ZEPHRA. Exit status 77 (skipped) when tmux is not installed.
set -u

zephra=${1:?usage: terminal_session.sh ZEPHRA}
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

# A tmux server of this test's own, without any user configuration.
socket="zephra-terminal-test-$$"
export LC_ALL=C.UTF-8
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server >/dev/null 2>&1' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  tmux_ capture-pane -p -t "$session"
  echo "--------------"
  failures=$((failures + 1))
}

# Waits (up to 10 s) until the screen shows text matching the extended regular expression.
wait_for() {
  tries=0
  while ! tmux_ capture-pane -p -t "$session" | grep -Eq -- "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -ge 100 ]; then
      fail "never showed: $1"
      return 1
    fi
    sleep 0.1
  done
}

screen() { tmux_ capture-pane -p -t "$session"; }
pane() { tmux_ display-message -p -t "$session" "$1"; }
type_line() { tmux_ send-keys -t "$session" -l "$1"; tmux_ send-keys -t "$session" Enter; }

expect_pane() {
  got=$(pane "$1")
  [ "$got" = "$2" ] || fail "$3: $1 is $got, not $2"
}

# Braille patterns (U+2800 to U+28FF) on the screen: the three-byte UTF-8 forms E2 A0-A3 xx.
braille_count() {
  screen | LC_ALL=C grep -o "$(printf '\342[\240-\243].')" | wc -l
}

# A shell in a fresh detached session of the given size, ready for commands.
start_shell() {
  session=$1
  tmux_ new-session -d -s "$session" -x "$2" -y "$3" \
    "env PS1='ready\$ ' TERM=xterm-256color LC_ALL=C.UTF-8 sh"
  wait_for 'ready\$'
}

# From the shell prompt to the plot's wait: Enter at the introduction, 2412, 2 (not scaled).
run_to_plot() {
  type_line "clear; '$zephra' --display text; echo STATUS=\$?"
  wait_for 'PRESS CONTROL-C TO STOP' || return 1
  type_line ""
  wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' || return 1
  type_line 2412
  wait_for 'DO YOU WANT TO SCALE THE AIRFOIL' || return 1
  expect_pane '#{alternate_on}' 1 "the scale question is on the graphics screen"
  type_line 2
  wait_for 'WARNING COMPUTER SCREEN MAY DISTORT SHAPE' || return 1
}

# --- 80x30: the whole screen fits ---
start_shell full 80 30
if run_to_plot; then
  expect_pane '#{alternate_on}' 1 "the plot is on the graphics screen"
  expect_pane '#{cursor_flag}' 1 "the cursor is shown at the wait"
  expect_pane '#{cursor_y}' 28 "the cursor waits on the row below the last title line"
  for text in 'MAXIMUM CAMBER = +2\.' 'THICKNESS = +12\.' 'LEADING EDGE RADIUS = +1\.587' \
    'SLOPE OF LEADING EDGE = +\.0950' 'Xchord +Yupper +Ylower' ' 5\.00 +4\.134 +-3\.008' \
    '95\.00 +1\.134 +-\.482' 'THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION'; do
    screen | grep -Eq -- "$text" || fail "the report shows no line matching: $text"
  done
  # The frame's left edge runs down beside the report, the section crosses the table's rows,
  # and the frame's top and bottom edges are braille rows.
  screen | grep -q "^$(printf '\342\241\207') *MAXIMUM CAMBER" ||
    fail "no frame edge left of the report"
  [ "$(screen | head -n 1 | LC_ALL=C grep -o "$(printf '\342[\240-\243].')" | wc -l)" -ge 50 ] ||
    fail "the top row is not the frame's top edge"
  [ "$(braille_count)" -ge 300 ] || fail "too little of the plot shows: $(braille_count) cells"
  screen | grep -E '40\.00 +7\.803' | LC_ALL=C grep -q "$(printf '\342[\240-\243].')" ||
    fail "the section does not cross the table's rows"

  type_line ""
  if wait_for 'DO YOU WANT TO CONTINUE'; then
    expect_pane '#{alternate_on}' 0 "the continue question is on the main screen"
    [ "$(braille_count)" -eq 0 ] || fail "the plot is still on the main screen"
    screen | grep -q 'MAXIMUM CAMBER' && fail "the report is still on the main screen"
    type_line 2
    wait_for 'PRESS CONTROL-C TO STOP' && type_line ""
    wait_for 'STATUS=0' && wait_for 'ready\$ *$'
    expect_pane '#{cursor_flag}' 1 "the cursor is shown after the end"
  fi
fi

# --- 80x24: the graphics screen is cropped around the text cursor; Control-C at the wait ---
start_shell small 80 24
if run_to_plot; then
  expect_pane '#{alternate_on}' 1 "the plot is on the graphics screen"
  expect_pane '#{cursor_y}' 23 "the cursor waits on the bottom row"
  for text in '95\.00 +1\.134 +-\.482' 'THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION +.* 2412' \
    'PROGRAM ZEPHRA Version 2\.0' '^WARNING COMPUTER SCREEN MAY DISTORT SHAPE\.'; do
    screen | grep -Eq -- "$text" || fail "the latest lines show none matching: $text"
  done
  # Rows 6 to 29 of the 30: the first five report lines are above the view.
  screen | grep -q 'MAXIMUM CAMBER' && fail "the top of the screen was not cropped"
  screen | grep -Eq '^.? +5\.00 +4\.134 +-3\.008' || fail "row 6 (5.00) is not in view"
  [ "$(screen | wc -l)" -eq 24 ] || fail "the screen is not 24 rows"

  # The shell drops the rest of its command line on Control-C, so it asks for the status.
  tmux_ send-keys -t "$session" C-c
  if wait_for 'ready\$ *$'; then
    expect_pane '#{alternate_on}' 0 "the main screen is back after Control-C"
    expect_pane '#{cursor_flag}' 1 "the cursor is shown after Control-C"
    type_line 'echo STATUS=$?'
    wait_for '^STATUS=130$' || fail "zephra did not die of the signal"
    type_line "stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo -e -icanon -e -echo | tr '\n' ' '; echo"
    wait_for '^icanon echo *$' || fail "the terminal mode is not back to canonical with echo"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "terminal session: all checks passed"
