#!/bin/sh
# Runs zephra --display text in a real terminal (a detached tmux session) and reads its screen:
# at 80x30 the report and the table inside the graphics screen with the braille plot around
# them and the main screen back after the plot's wait; at 80x24 the top of the screen first,
# a hint on the last row that says what the keys do there, and every line of the report
# brought into view by the view keys without the terminal ever scrolling; the cursor keys,
# Delete and Escape at the questions, which edit a line on the main screen and never reach the
# dialogue; Control-C at the plot's wait, after which the report is in the history and the
# terminal usable.
# Usage: terminal_session.sh ZEPHRA. Exit status 77 (skipped) when tmux is not installed.
set -u

zephra=${1:?usage: terminal_session.sh ZEPHRA}
# shellcheck source=tests/terminal/tmux_helpers.sh
. "$(dirname "$0")/tmux_helpers.sh"

# From the shell prompt to the plot's wait: Enter at the introduction, 2412, 2 (not scaled).
run_to_plot() {
  start_zephra --display text
  wait_for 'PRESS CONTROL-C TO STOP' || return 1
  type_line ""
  wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' || return 1
  type_line 2412
  wait_for 'DO YOU WANT TO SCALE THE AIRFOIL' || return 1
  expect_pane '#{alternate_on}' 1 "the scale question is on the graphics screen"
  type_line 2
  wait_for "$1" || return 1
}

# Every line of the report and of the title, as the graphics screen holds them.
report_lines='MAXIMUM CAMBER = +2\.
POSITION OF MAXIMUM CAMBER = +40\.
THICKNESS = +12\.
LEADING EDGE RADIUS = +1\.587
SLOPE OF LEADING EDGE = +\.0950 +Xchord +Yupper +Ylower
 5\.00 +4\.134 +-3\.008
10\.00 +5\.631 +-3\.762
15\.00 +6\.608 +-4\.103
20\.00 +7\.261 +-4\.228
25\.00 +7\.670 +-4\.221
30\.00 +7\.879 +-4\.129
35\.00 +7\.916 +-3\.982
40\.00 +7\.803 +-3\.803
45\.00 +7\.569 +-3\.593
50\.00 +7\.242 +-3\.346
55\.00 +6\.834 +-3\.072
60\.00 +6\.351 +-2\.778
65\.00 +5\.797 +-2\.471
70\.00 +5\.178 +-2\.154
75\.00 +4\.495 +-1\.830
80\.00 +3\.750 +-1\.502
85\.00 +2\.942 +-1\.168
90\.00 +2\.071 +-\.829
95\.00 +1\.134 +-\.482
THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION .* 2412
PROGRAM ZEPHRA Version 2\.0
WARNING COMPUTER SCREEN MAY DISTORT SHAPE\.'

# Notes in $scratch/seen every report line the screen shows now.
note_seen() {
  printf '%s\n' "$report_lines" | while IFS= read -r line; do
    screen | grep -Eq -- "$line" && printf '%s\n' "$line"
  done >> "$scratch/seen"
}

# --- 80x30: the whole screen fits; nothing about views ---
start_shell full 80 30
if run_to_plot 'WARNING COMPUTER SCREEN MAY DISTORT SHAPE'; then
  expect_pane '#{alternate_on}' 1 "the plot is on the graphics screen"
  expect_pane '#{cursor_flag}' 1 "the cursor is shown at the wait"
  expect_pane '#{cursor_y}' 28 "the cursor waits on the row below the last title line"
  printf '%s\n' "$report_lines" | while IFS= read -r line; do
    screen | grep -Eq -- "$line" || echo "$line"
  done > "$scratch/missing"
  [ -s "$scratch/missing" ] && fail "the report shows no line matching: $(cat "$scratch/missing")"
  screen | grep -q 'arrows move' && fail "a screen that fits has a hint"
  # The frame's left edge runs down beside the report, the section crosses the table's rows,
  # and the frame's top and bottom edges are braille rows.
  screen | grep -q "^$(printf '\342\241\207') *MAXIMUM CAMBER" ||
    fail "no frame edge left of the report"
  [ "$(screen | head -n 1 | LC_ALL=C grep -o "$(printf '\342[\240-\243].')" | wc -l)" -ge 50 ] ||
    fail "the top row is not the frame's top edge"
  [ "$(braille_count)" -ge 300 ] || fail "too little of the plot shows: $(braille_count) cells"
  screen | grep -E '40\.00 +7\.803' | LC_ALL=C grep -q "$(printf '\342[\240-\243].')" ||
    fail "the section does not cross the table's rows"
  # The view keys change nothing where everything fits.
  keys End
  sleep 0.3
  screen | grep -q 'MAXIMUM CAMBER' || fail "End moved a screen that fits"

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

# --- keys at the questions: the line is edited on the main screen, never read with them ---
start_shell keys 80 30
start_zephra --display text
if wait_for 'PRESS CONTROL-C TO STOP'; then
  type_line ""
  wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER'
  # 41 typed, Left twice and 2 at the start, End and 2 after a stray 9 deleted from the middle,
  # then Up, Down, Page Up and a lone Escape, none of which the dialogue sees.
  type_text 41
  keys Left Left
  type_text 2
  keys End
  type_text 9
  keys Left Delete
  type_text 2
  keys Up Down PageUp Escape
  sleep 0.3
  expect_modes "-icanon -echo" "the program reads the main screen's keys"
  screen | grep -q '^2412$' || fail "the edited line does not show as 2412"
  expect_pane '#{cursor_x}' 4 "the cursor after the edited line"
  keys Enter
  if wait_for 'DO YOU WANT TO SCALE THE AIRFOIL'; then
    # On the graphics screen the Escape key means nothing either.
    keys Escape
    sleep 0.3
    type_line 2
    wait_for 'AIRFOIL SECTION .* 2412' || fail "the cursor keys changed the designation"
    wait_for 'WARNING COMPUTER SCREEN' && type_line ""
    wait_for 'DO YOU WANT TO CONTINUE' && type_line 2
    wait_for 'PRESS CONTROL-C TO STOP' && type_line ""
  fi
  wait_for '^STATUS=0$' || fail "the keys at the questions ended the run"
  screen | grep -q 'run-time error' && fail "a key reached the dialogue's reader"
fi

# --- a file that cannot be saved: the message kept after the graphics screen's text and shown on
# the next page ---
# A folder at the coordinate file's name: the folder takes files, that one name does not.
mkdir -p "$scratch/saved/pass-001.dat"
unsaved="^zephra: cannot write $scratch/saved/pass-001\\.dat: Is a directory$"
for end in Enter C-c; do
  # Wide enough for the message on one row.
  start_shell "unsaved-$end" 120 30
  start_zephra --display text --save-coordinates "$scratch/saved"
  wait_for 'PRESS CONTROL-C TO STOP' && type_line "" &&
    wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' && type_line 2412 &&
    wait_for 'DO YOU WANT TO SCALE THE AIRFOIL' && type_line 2 &&
    wait_for 'WARNING COMPUTER SCREEN' || continue
  # Written while the graphics screen is up, the message is held, not drawn over.
  screen | grep -q 'cannot write' && fail "the message is written over the graphics screen"
  keys "$end"
  if [ "$end" = Enter ]; then
    # The next page shows it, above its question, until it is answered.
    if wait_for 'DO YOU WANT TO CONTINUE'; then
      screen | head -n 2 | grep -Eq "$unsaved" ||
        fail "the message is not on screen with the question after the plot"
    fi
    type_line 2
    wait_for 'PRESS CONTROL-C TO STOP' && type_line ""
    wait_for '^STATUS=4$' || fail "an unsaved file did not end the run with status 4"
    next='^ DO YOU WANT TO CONTINUE'
  else
    wait_for 'ready\$ *$'
    next='^ready\$'
  fi
  expect_in_order "^WARNING COMPUTER SCREEN MAY DISTORT SHAPE\\.$
$unsaved
$next" "the unsaved file's message, after $end at the plot"
  [ "$(history_count "$unsaved")" -eq 1 ] || fail "the message is not shown once after $end"
done

# --- 80x24: the top of the screen first; the view keys bring every line into view ---
start_shell small 80 24
start_zephra --display text
if wait_for 'PRESS CONTROL-C TO STOP' && type_line "" &&
  wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' && type_line 2412 &&
  # At the scale question Enter alone goes on to the next line: the hint does not say it
  # continues.
  wait_for '^rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view *$' && type_line 2 &&
  wait_for '^rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter continues'; then
  expect_pane '#{alternate_on}' 1 "the plot is on the graphics screen"
  [ "$(screen | wc -l)" -eq 24 ] || fail "the screen is not 24 rows"
  screen | head -n 1 | grep -q "$(printf '\342\241\217')" || fail "the frame's top is not shown first"
  screen | grep -q 'MAXIMUM CAMBER' || fail "the first report line is not shown first"
  screen | tail -n 1 | grep -q '^rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter continues *$' ||
    fail "the hint is not on the last row"
  : > "$scratch/seen"
  note_seen
  # End shows the last 23 rows, the text cursor's among them.
  keys End
  if wait_for '^rows 8-30 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter continues'; then
    note_seen
    screen | grep -q 'MAXIMUM CAMBER' && fail "End left the top in view"
    screen | grep -q '^WARNING COMPUTER SCREEN MAY DISTORT SHAPE' || fail "End does not show the end"
    expect_pane '#{cursor_y}' 21 "the cursor waits below the last title line"
    expect_pane '#{cursor_x}' 0 "the cursor waits at the start of its row"
  fi
  keys Home
  wait_for '^rows 1-23 of 30' && note_seen
  keys Down Down
  wait_for '^rows 3-25 of 30' && note_seen
  keys PageDown
  wait_for '^rows 8-30 of 30' && note_seen
  keys Up
  wait_for '^rows 7-29 of 30' && note_seen
  keys PageUp
  wait_for '^rows 1-23 of 30' && note_seen
  printf '%s\n' "$report_lines" | while IFS= read -r line; do
    grep -qxF -- "$line" "$scratch/seen" || echo "$line"
  done > "$scratch/missing"
  [ -s "$scratch/missing" ] && fail "never brought into view: $(cat "$scratch/missing")"
  [ "$(screen | wc -l)" -eq 24 ] || fail "the terminal scrolled"

  # Typing brings the cursor's row into view, just far enough.
  type_text 'x'
  wait_for '^rows 7-29 of 30' && wait_for '^x '
  expect_pane '#{cursor_y}' 22 "the typed character is on the cursor's row"
  keys BSpace
  # Enter keeps its meaning: it ends the wait.
  type_line ""
  wait_for 'DO YOU WANT TO CONTINUE' && expect_pane '#{alternate_on}' 0 "Enter continues"
  type_line 1
  wait_for 'DO YOU WANT TO USE THEN SAME' && type_line 1
  run_again=1
  wait_for 'DO YOU WANT TO SCALE THE AIRFOIL' || run_again=0
  if [ "$run_again" -eq 1 ]; then
    type_line 2
    # The next pass shows the top again.
    if wait_for '^rows 1-23 of 30'; then
      screen | grep -q 'MAXIMUM CAMBER' || fail "the second pass does not start at the top"
    fi
  fi

  # The shell drops the rest of its command line on Control-C, so it asks for the status.
  keys C-c
  if wait_for 'ready\$ *$'; then
    expect_pane '#{alternate_on}' 0 "the main screen is back after Control-C"
    expect_pane '#{cursor_flag}' 1 "the cursor is shown after Control-C"
    type_line 'echo STATUS=$?'
    wait_for '^STATUS=130$' || fail "zephra did not die of the signal"
    expect_modes "icanon echo" "after Control-C"
    # The second pass's screen, stopped at its plot, is in the history before the shell's
    # prompt, its report and table with it.
    expect_in_order "^ +MAXIMUM CAMBER = +2\\.
^ +95\\.00 +1\\.134 +-\\.482$
^ DO YOU WANT TO CONTINUE
^ +MAXIMUM CAMBER = +2\\.
^ +SLOPE OF LEADING EDGE
^ +95\\.00 +1\\.134 +-\\.482$
^WARNING COMPUTER SCREEN MAY DISTORT SHAPE\\.$
^ready\\$" "Control-C at the plot"
  fi
fi

finish "terminal session"
