#!/bin/sh
# Runs a whole zephra --display text session in a real terminal (a detached tmux session of
# 80x24) and reads the terminal's history afterwards: every page the run cleared away and the
# graphics screen's report and table are in the scrollback, in order, after the command line
# that started the run; the closing page stays on screen; and the cursor stands where the
# answer goes at the scale question. tmux's own keeping of cleared screens is switched off, so
# that only what the program writes counts.
# Usage: scrollback_session.sh ZEPHRA. Exit status 77 (skipped) when tmux is not installed.
set -u

zephra=${1:?usage: scrollback_session.sh ZEPHRA}
# shellcheck source=tests/terminal/tmux_helpers.sh
. "$(dirname "$0")/tmux_helpers.sh"

session=run
# A failure shows the whole history, which is what this test reads.
fail() {
  echo "FAIL: $*"
  echo "--- history ---"
  tmux_ capture-pane -p -S - -t "$session"
  echo "---------------"
  failures=$((failures + 1))
}

tmux_ new-session -d -s "$session" -x 80 -y 24 \
  "env PS1='ready\$ ' TERM=xterm-256color LC_ALL=C.UTF-8 sh"
# Older tmux has no such option and keeps nothing of a cleared screen anyway.
tmux_ set-option -g scroll-on-clear off >/dev/null 2>&1
tmux_ set-option -g history-limit 5000
wait_for 'ready\$' || exit 1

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
# At 80x24 the plot's wait shows the screen's top rows first, with the hint on the last row.
wait_for '^rows 1-23 of 30: arrows move, Enter continues' && type_line ""
wait_for 'DO YOU WANT TO CONTINUE' && type_line 2
wait_for 'PRESS CONTROL-C TO STOP' && type_line ""
wait_for 'STATUS=0' || exit 1

# The closing page and the end stay on screen.
for text in 'PROGRAM ZEPHRA Version 2\.0' 'PRESS CONTROL-C TO STOP' 'STATUS=0' 'ready\$'; do
  screen_shows "$text" || fail "the screen after the end shows no $text"
done

# Everything the run showed is in the history, in the order it was shown.
history=$(tmux_ capture-pane -p -S - -t "$session")
line_of() { printf '%s\n' "$history" | grep -En -- "$1" | head -n 1 | cut -d: -f1; }
previous=0
for text in '^ready\$ echo started by this line' 'THIS PROGRAM CALCULATES & PLOTS' \
  '^ *WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER\?' '^ +2412$' \
  '^ +MAXIMUM CAMBER = +2\. +% OF THE CHORD' '^ +POSITION OF MAXIMUM CAMBER = +40\.' \
  '^ +THICKNESS = +12\.' '^ +LEADING EDGE RADIUS = +1\.587' \
  '^ +SLOPE OF LEADING EDGE = +\.0950 +Xchord +Yupper +Ylower$' \
  '^ +5\.00 +4\.134 +-3\.008$' '^ +10\.00 +5\.631 +-3\.762$' '^ +50\.00 +7\.242 +-3\.346$' \
  '^ +95\.00 +1\.134 +-\.482$' '^ THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION +2412$' \
  '^ PROGRAM ZEPHRA Version 2\.0$' '^WARNING COMPUTER SCREEN MAY DISTORT SHAPE\.$' \
  '^ DO YOU WANT TO CONTINUE\? 1\) YES 2\) NO$' '^STATUS=0$'; do
  at=$(line_of "$text")
  if [ -z "$at" ]; then
    fail "the history holds no line matching: $text"
  elif [ "$at" -le "$previous" ]; then
    fail "out of order in the history: $text"
  else
    previous=$at
  fi
done
rows=$(printf '%s\n' "$history" | grep -Ec '^ +[0-9]+\.00 +[0-9]\.[0-9]{3} +-?[0-9]?\.[0-9]{3}$')
[ "$rows" -eq 19 ] || fail "the history holds $rows table rows, not 19"
# No braille: the graphics screen's text is kept, not its picture.
printf '%s\n' "$history" | LC_ALL=C grep -q "$(printf '\342[\240-\243]')" &&
  fail "the history holds braille cells"

finish "scrollback session"
