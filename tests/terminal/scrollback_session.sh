#!/bin/sh
# Runs whole zephra --display text sessions in a real terminal (detached tmux sessions of 80x24
# and 100x40) and reads the terminal's history afterwards: every page the run cleared away and
# everything the graphics screen showed are in the scrollback, in order, once, after the
# command line that started the run: the scale question with its answer, the chord question
# with the chord, the report and the table of an unscaled and of a scaled pass, and the title
# lines (a scaled report fills the whole screen, and the Enter at the plot scrolls it). The
# closing page stays on screen, and the cursor stands where the answer goes at the scale
# question. tmux's own keeping of cleared screens is switched off, so that only what the
# program writes counts.
# Usage: scrollback_session.sh ZEPHRA. Exit status 77 (skipped) when tmux is not installed.
set -u

zephra=${1:?usage: scrollback_session.sh ZEPHRA}
# shellcheck source=tests/terminal/tmux_helpers.sh
. "$(dirname "$0")/tmux_helpers.sh"

# A failure shows the whole history, which is what this test reads.
fail() {
  echo "FAIL [$session]: $*"
  echo "--- history ---"
  tmux_ capture-pane -p -S - -t "$session"
  echo "---------------"
  failures=$((failures + 1))
}

# The unscaled report of 2412 as the published session has it, its first and last table rows,
# and the title lines.
unscaled='^ +MAXIMUM CAMBER = +2\. +% OF THE CHORD$
^ +POSITION OF MAXIMUM CAMBER = +40\.
^ +THICKNESS = +12\.
^ +LEADING EDGE RADIUS = +1\.587
^ +SLOPE OF LEADING EDGE = +\.0950 +Xchord +Yupper +Ylower$
^ +5\.00 +4\.134 +-3\.008$
^ +10\.00 +5\.631 +-3\.762$
^ +50\.00 +7\.242 +-3\.346$
^ +95\.00 +1\.134 +-\.482$
^ THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION +2412$
^ PROGRAM ZEPHRA Version 2\.0$
^WARNING COMPUTER SCREEN MAY DISTORT SHAPE\.$'
# The pass scaled to a chord of 36: the same report, the stations and ordinates times 0.36
# (5 % of 36 is 1.80, 4.134 % of it 1.488).
scaled='^DO YOU WANT TO SCALE THE AIRFOIL 1\)YES 2\)NO$
^1$
^WHAT IS THE CHORD OF THE AIRFOIL \(IN\)\?$
^36$
^ +MAXIMUM CAMBER = +2\. +% OF THE CHORD$
^ +POSITION OF MAXIMUM CAMBER = +40\.
^ +SLOPE OF LEADING EDGE = +\.0950$
^ +X +Yupper +Ylower$
^ +1\.80 +1\.488 +-1\.083$
^ +36\.00 +\.045 +-\.045$
^ THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION +2412$
^WARNING COMPUTER SCREEN MAY DISTORT SHAPE\.$'

# Waits for the plot's wait: the hint that says Enter continues where the terminal is shorter
# than the screen, else the last title line (the frame's bottom edge may run through its
# blanks).
plot_wait() {
  if [ "$rows" -lt 30 ]; then wait_for 'Enter continues *$'; else wait_for '^WARNING'; fi
}

for size in 80x24 100x40; do
  session="run-$size"
  columns=${size%x*}
  rows=${size#*x}
  tmux_ new-session -d -s "$session" -x "$columns" -y "$rows" \
    "env PS1='ready\$ ' TERM=xterm-256color LC_ALL=C.UTF-8 sh"
  # Older tmux has no such option and keeps nothing of a cleared screen anyway.
  tmux_ set-option -g scroll-on-clear off >/dev/null 2>&1
  tmux_ set-option -g history-limit 5000
  wait_for 'ready\$' || continue

  type_line "echo started by this line; '$zephra' --display text; echo STATUS=\$?"
  wait_for 'PRESS CONTROL-C TO STOP' && type_line ""
  wait_for 'WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER' && type_line 2412
  if wait_for 'DO YOU WANT TO SCALE THE AIRFOIL'; then
    # The answer goes on the row below the question, in its first column.
    question_row=$(screen | grep -n 'DO YOU WANT TO SCALE' | cut -d: -f1)
    expect_pane '#{cursor_flag}' 1 "a cursor at the scale question"
    expect_pane '#{cursor_y}' "$question_row" "the cursor on the row below the question"
    expect_pane '#{cursor_x}' 0 "the cursor in the first column"
  fi
  type_line 2
  plot_wait && type_line ""
  # The same designation again, scaled.
  wait_for 'DO YOU WANT TO CONTINUE' && type_line 1
  wait_for 'DO YOU WANT TO USE THEN SAME' && type_line 1
  wait_for 'DO YOU WANT TO SCALE THE AIRFOIL' && type_line 1
  wait_for 'WHAT IS THE CHORD OF THE AIRFOIL' && type_line 36
  plot_wait && type_line ""
  wait_for 'DO YOU WANT TO CONTINUE' && type_line 2
  wait_for 'PRESS CONTROL-C TO STOP' && type_line ""
  wait_for 'STATUS=0' || continue

  # The closing page and the end stay on screen.
  for text in 'PROGRAM ZEPHRA Version 2\.0' 'PRESS CONTROL-C TO STOP' 'STATUS=0' 'ready\$'; do
    screen_shows "$text" || fail "the screen after the end shows no $text"
  done

  # Everything the run showed is in the history, in the order it was shown: the designation on
  # a line of its own, each pass's questions, answers, report and title lines.
  expect_in_order "^ready\\\$ echo started by this line
THIS PROGRAM CALCULATES & PLOTS
^ *WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER\\?
^2412$
^ +2412$
^DO YOU WANT TO SCALE THE AIRFOIL 1\\)YES 2\\)NO$
^2$
$unscaled
^ DO YOU WANT TO CONTINUE\\? 1\\) YES 2\\) NO$
^DO YOU WANT TO USE THEN SAME NACA 4 DIGIT NUMBER\\?$
^1\\) YES 2\\) NO$
$scaled
^ DO YOU WANT TO CONTINUE\\? 1\\) YES 2\\) NO$
^STATUS=0$" "at $size"

  # Each line of the graphics screens once: the two passes' reports, 19 unscaled and 20 scaled
  # table rows, and no braille (the text is kept, not its picture).
  for text in '^ +MAXIMUM CAMBER = ' '^DO YOU WANT TO SCALE THE AIRFOIL' \
    '^WHAT IS THE CHORD OF THE AIRFOIL' '^WARNING COMPUTER SCREEN'; do
    count=$(history_count "$text")
    expected=2
    [ "$text" = '^WHAT IS THE CHORD OF THE AIRFOIL' ] && expected=1
    [ "$count" -eq "$expected" ] || fail "at $size the history holds $count lines matching $text"
  done
  table='^ +[0-9]+\.[0-9]0 +[0-9]?\.[0-9]{3} +-?[0-9]?\.[0-9]{3}$'
  [ "$(history_count "$table")" -eq 39 ] ||
    fail "at $size the history holds $(history_count "$table") table rows, not 19 and 20"
  history | LC_ALL=C grep -q "$(printf '\342[\240-\243]')" &&
    fail "at $size the history holds braille cells"
done

finish "scrollback session"
