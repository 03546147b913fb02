#!/bin/sh
# Job control and the terminal's life in a real terminal (detached tmux sessions): Control-Z
# (and SIGTTIN, SIGTTOU) during the start-up query, at a prompt on the main screen, at a prompt
# on the graphics screen and at the plot's wait, each time the terminal given back to the shell
# as found and taken again after fg with what was on it redrawn (a question of two lines whole,
# the line being typed with it); a run started in the background from bash, stopped by its
# first change of the terminal and brought to the foreground; lines ended on the main screen
# before the graphics screen, so that nothing after a stop or a signal is glued to them, and a
# line being typed ended by a signal that ends the program; a window size change that redraws
# the graphics screen at once; keys typed during the start-up query edited and echoed.
# The start-up query is held up by Control-S: zephra's first write is the query, so it waits
# there with the terminal in its own mode until output is resumed.
# Usage: terminal_job_control.sh ZEPHRA. Exit status 77 (skipped) when tmux is not installed.
set -u

zephra=${1:?usage: terminal_job_control.sh ZEPHRA}
# shellcheck source=tests/terminal/tmux_helpers.sh
. "$(dirname "$0")/tmux_helpers.sh"

# Stops zephra with the key or the signal ($1: C-z, TTIN or TTOU) and checks the terminal as
# the shell gets it back.
stop_zephra() {
  if [ "$1" = C-z ]; then keys C-z; else kill "-$1" "$pid"; fi
  expect_stopped "$2: $1" || return 1
  wait_for 'Stopped' || return 1
  wait_for 'ready\$ *$' || return 1
  expect_pane '#{alternate_on}' 0 "$2: $1 gives the shell the main screen"
  expect_pane '#{cursor_flag}' 1 "$2: $1 gives the shell the cursor"
  if [ "$shell_name" = bash ]; then
    expect_shell_modes "icrnl icanon echo" "$2: $1"
  else
    expect_modes "icanon echo" "$2: $1"
  fi
}

# From the introduction to the designation question.
to_designation() {
  wait_for 'PRESS CONTROL-C TO STOP' || return 1
  type_line ""
  wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' || return 1
}

# From the plot's wait to the end of the run, and its status.
to_the_end() {
  type_line ""
  wait_for 'DO YOU WANT TO CONTINUE' || return 1
  type_line 2
  wait_for 'PRESS CONTROL-C TO STOP' || return 1
  type_line ""
  wait_for 'STATUS=0' || fail "$1: zephra did not end with status 0"
}

# --- Control-Z during the start-up query ---
for stop in C-z TTIN; do
  start_shell "query-$stop" 80 30
  keys C-s
  start_zephra --display auto
  wait_modes "-icanon -echo" "during the query" || continue
  if stop_zephra "$stop" "during the query"; then
    resume
    wait_for 'PRESS CONTROL-C TO STOP' || continue
    expect_pane '#{alternate_on}' 0 "the introduction is on the main screen"
    to_designation && type_line 2412 && wait_for 'DO YOU WANT TO SCALE' && type_line 2 &&
      wait_for 'WARNING COMPUTER SCREEN' && to_the_end "after a stop during the query"
  fi
done

# --- at the designation question, on the main screen: the question written again ---
for stop in C-z TTIN TTOU; do
  start_shell "prompt-$stop" 80 30
  start_zephra --display text
  to_designation || continue
  # Typed before Control-Z: the program has it and shows it again after fg, as on the
  # graphics screen.
  [ "$stop" = C-z ] && type_text 24 && wait_for '^24$'
  if stop_zephra "$stop" "at the designation"; then
    type_line "clear"
    wait_for '^ready\$ *$'
    resume
    wait_for '^WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER\?' || continue
    expect_modes "-icanon -echo" "at the designation after fg: the program reads the keys"
    if [ "$stop" = C-z ]; then
      wait_for '^24$' || continue
      type_line 12
    else
      type_line 2412
    fi
    wait_for 'DO YOU WANT TO SCALE' && type_line 2 && wait_for 'WARNING COMPUTER SCREEN' &&
      to_the_end "after a stop at the designation"
  fi
done

# --- at the scale question and at the plot's wait, on the graphics screen ---
for stop in C-z TTOU; do
  start_shell "graphics-$stop" 80 30
  start_zephra --display text
  to_designation || continue
  type_line 2412
  wait_for 'DO YOU WANT TO SCALE' || continue
  type_text 1
  wait_for '^1 *$' || continue
  if stop_zephra "$stop" "at the scale question"; then
    type_line "clear"
    wait_for '^ready\$ *$'
    resume
    wait_pane '#{alternate_on}' 1 "the graphics screen is back after fg" || continue
    wait_for 'DO YOU WANT TO SCALE THE AIRFOIL' || continue
    expect_pane '#{cursor_flag}' 1 "the cursor is shown after fg"
    # The line typed before the stop is still there (the program edits it) and is finished.
    wait_for '^1 *$'
    expect_pane '#{cursor_x}' 1 "the cursor stands after the typed 1"
    type_text '0'
    keys BSpace BSpace
    type_line 2
  fi
  wait_for 'WARNING COMPUTER SCREEN' || continue
  if stop_zephra "$stop" "at the plot's wait"; then
    type_line "clear"
    wait_for '^ready\$ *$'
    resume
    wait_pane '#{alternate_on}' 1 "the plot is back after fg" || continue
    wait_for 'MAXIMUM CAMBER' && wait_for 'WARNING COMPUTER SCREEN'
    [ "$(braille_count)" -ge 300 ] || fail "the plot is not redrawn after fg"
    expect_modes "-icanon -echo" "the plot's wait reads key by key again"
    to_the_end "after stops on the graphics screen"
  fi
done

# --- lines ended on the main screen; a question of two lines redrawn whole after fg ---
start_shell questions 80 30 xterm-256color bash
start_zephra --display text
if to_designation; then
  type_line 2412
  wait_for 'DO YOU WANT TO SCALE' && type_line 2
  wait_for 'WARNING COMPUTER SCREEN' && type_line ""
  if wait_for 'DO YOU WANT TO CONTINUE' && stop_zephra C-z "at the continue question"; then
    resume
    # The designation's line was ended before the graphics screen: nothing is glued to it, and
    # the question comes again on a line of its own.
    wait_for 'Stopped' && expect_in_order '^ +2412$
^ DO YOU WANT TO CONTINUE\? 1\) YES 2\) NO$
Stopped
^ DO YOU WANT TO CONTINUE\? 1\) YES 2\) NO$' "the continue question after fg"
    type_line 1
  fi
  if wait_for '^1\) YES 2\) NO$' && stop_zephra C-z "at the same designation question"; then
    type_line "clear"
    wait_for '^ready\$ *$'
    resume
    if wait_for '^1\) YES 2\) NO$'; then
      screen | grep -q '^DO YOU WANT TO USE THEN SAME NACA 4 DIGIT NUMBER?$' ||
        fail "after fg the question of two lines is not redrawn whole"
    fi
    type_line 1
  fi
  wait_for 'DO YOU WANT TO SCALE' && type_line 2
  if wait_for 'WARNING COMPUTER SCREEN'; then
    # The shell's word on a death by signal is a line of its own, after the screen's text.
    kill -TERM "$pid"
    wait_for '^Terminated' && expect_in_order '^WARNING COMPUTER SCREEN MAY DISTORT SHAPE\.$
^Terminated$
^ready\$' "the shell's line after SIGTERM"
  fi
fi

# --- a signal that ends zephra while a line is typed: the line is ended, so the shell's word on
# the death is on a line of its own ---
for name in HUP TERM; do
  start_shell "typed-$name" 80 30 xterm-256color bash
  start_zephra --display text
  if to_designation; then
    type_text 24
    if wait_for '^24$'; then
      kill "-$name" "$pid"
      word=Hangup
      [ "$name" = TERM ] && word=Terminated
      wait_for "$word" && expect_in_order "^24\$
^$word\$" "the typed line at SIG$name"
    fi
  fi
done

# --- started in the background from bash, then brought to the foreground ---
start_shell background 80 30 xterm-256color bash
rm -f "$scratch/pid"
type_line "sh -c 'echo \$\$ > $scratch/pid; exec \"\$0\"' '$zephra' &"
retry test -s "$scratch/pid"
pid=$(cat "$scratch/pid" 2>/dev/null)
# Its first change of the terminal's mode, from the background, stops it.
if expect_stopped "started in the background"; then
  type_line "fg; echo STATUS=\$?"
  if to_designation; then
    expect_modes "-icanon -echo" "after fg: the program reads the keys"
    mode_is icrnl || fail "after fg the program's mode is not made of the foreground's"
    # Nothing of the program was on the terminal at the stop: nothing is drawn twice.
    [ "$(history_count 'PRESS CONTROL-C TO STOP')" -eq 1 ] ||
      fail "after fg the introduction's last line is shown $(history_count 'PRESS CONTROL-C TO STOP') times"
    type_line 2412
    wait_for 'DO YOU WANT TO SCALE' && type_line 2 && wait_for 'WARNING COMPUTER SCREEN' &&
      to_the_end "after a start in the background"
    # The typed line was echoed, by the program.
    expect_in_order '^2412$
^ +2412$' "a start in the background"
    expect_shell_modes "icrnl icanon echo" "after a start in the background, at the end"
  fi
fi

# --- a window size change redraws the graphics screen at once ---
start_shell resize 80 24
start_zephra --display text
if to_designation; then
  type_line 2412
  wait_for 'DO YOU WANT TO SCALE' && type_line 2
  if wait_for '^rows 1-23 of 30: arrows'; then
    tmux_ resize-window -t "$session" -x 80 -y 30
    # No key is sent: the new size alone redraws.
    if wait_for '^WARNING COMPUTER SCREEN'; then
      screen | grep -q 'arrows' && fail "the larger window is not redrawn whole"
    fi
    screen | head -n 1 | grep -q "$(printf '\342\241\217')" || fail "the frame's top is not shown"
    tmux_ resize-window -t "$session" -x 80 -y 24
    wait_for '^rows 1-23 of 30: arrows'
    # At 60 columns the hint is shortened by its rule, not cut: it still says Enter continues.
    tmux_ resize-window -t "$session" -x 60 -y 24
    wait_for '^rows 1-23/30, cols 1-60/80: arrows move, Enter continues *$'
    keys Right Right
    wait_for '^rows 1-23/30, cols 17-76/80'
    tmux_ resize-window -t "$session" -x 80 -y 30
    wait_for '^WARNING COMPUTER SCREEN' && to_the_end "after resizing"
  fi
fi

# --- keys typed during the start-up query, with the terminal's editing ---
start_shell typed 80 30
keys C-s
start_zephra
wait_modes "-icanon -echo" "during the query"
# Enter for the introduction; at the designation 99, killed; 77 88, its word erased and the
# rest backed over; 24 with Backspace twice; then 2412 and Enter; at the scale question 2.
type_line ""
type_text '99'
keys C-u
type_text '77 88'
keys C-w BSpace BSpace BSpace
type_text '24'
keys BSpace BSpace
type_line 2412
type_line 2
sleep 0.2
keys C-q
# The plot's title names the designation read.
if wait_for 'AIRFOIL SECTION .* 2412' && wait_for 'WARNING COMPUTER SCREEN'; then
  to_the_end "after keys typed during the query"
  type_line clear
  wait_for '^ready\$ *$'
fi
# Control-D during the query is the end of the input at the introduction's pause.
keys C-s
start_zephra
wait_modes "-icanon -echo" "during the query"
keys C-d
sleep 0.2
keys C-q
wait_for 'run-time error F6501: READ\(CON\)' && wait_for 'STATUS=1'
expect_modes "icanon echo" "after the end of input during the query"

finish "terminal job control"
