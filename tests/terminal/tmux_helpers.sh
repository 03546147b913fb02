# Shared by the terminal tests: a tmux server of the test's own (no user configuration), shells
# in detached sessions of a given size, the pane's screen and flags read back, keys sent, and
# zephra started so that its process id is known (the shell's sh -c execs it).
# Sourced with zephra's path in $zephra; exits 77 (skipped) when tmux is not installed.

# shellcheck shell=sh
# shellcheck disable=SC2154 # zephra is set by the script that sources this file
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

socket="zephra-terminal-test-$$"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zephra-terminal-XXXXXX")
export LC_ALL=C.UTF-8
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server >/dev/null 2>&1; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP PIPE

failures=0
session=none
fail() {
  echo "FAIL [$session]: $*"
  echo "--- screen ---"
  tmux_ capture-pane -p -t "$session"
  echo "--------------"
  failures=$((failures + 1))
}

screen() { tmux_ capture-pane -p -t "$session"; }
pane() { tmux_ display-message -p -t "$session" "$1"; }
keys() { tmux_ send-keys -t "$session" "$@"; }
type_text() { tmux_ send-keys -t "$session" -l "$1"; }
type_line() { tmux_ send-keys -t "$session" -l "$1"; tmux_ send-keys -t "$session" Enter; }

# Runs the command again every 0.1 s until it succeeds; status 1 when it has not after 10 s.
retry() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -ge 100 ] && return 1
    sleep 0.1
  done
}

screen_shows() { screen | grep -Eq -- "$1"; }
pane_is() { [ "$(pane "$1")" = "$2" ]; }

# Waits (up to 10 s) until the screen shows text matching the extended regular expression.
wait_for() { retry screen_shows "$1" || { fail "never showed: $1"; return 1; }; }

# Waits (up to 10 s) until a pane flag (#{alternate_on}, ...) has the value.
wait_pane() {
  retry pane_is "$1" "$2" || { fail "$3: $1 stayed $(pane "$1"), not $2"; return 1; }
}

expect_pane() {
  got=$(pane "$1")
  [ "$got" = "$2" ] || fail "$3: $1 is $got, not $2"
}

# Braille patterns (U+2800 to U+28FF) on the screen: the three-byte UTF-8 forms E2 A0-A3 xx.
braille_count() {
  screen | LC_ALL=C grep -o "$(printf '\342[\240-\243].')" | wc -l
}

# A shell in a fresh detached session of the given size, ready for commands; the terminal
# type is $4 (xterm-256color when not given; "unset" for none), the shell $5 (sh when not
# given; bash is started without its start-up files, with its own line editing).
start_shell() {
  session=$1
  term=${4:-xterm-256color}
  if [ "$term" = unset ]; then set_term="-u TERM"; else set_term="TERM=$term"; fi
  shell_name=${5:-sh}
  shell=sh
  [ "$shell_name" = bash ] && shell="bash --norc --noprofile -i"
  tmux_ kill-session -t "$session" >/dev/null 2>&1
  # shellcheck disable=SC2086 # set_term is one or two words on purpose
  tmux_ new-session -d -s "$session" -x "$2" -y "$3" \
    "env $set_term PS1='ready\$ ' LC_ALL=C.UTF-8 $shell"
  wait_for 'ready\$' || return 1
  # No core files from the signals that dump one.
  type_line "ulimit -c 0; clear"
  wait_for '^ready\$ *$'
}

# Starts zephra with the arguments from the shell, its process id in $scratch/pid. The shell
# prints STATUS=n on a line of its own when the job ends (unless Control-C ended it: the shell
# then drops the rest of the command line); a stopped job is brought back with resume.
start_zephra() {
  rm -f "$scratch/pid"
  type_line "sh -c 'echo \$\$ > $scratch/pid; exec \"\$0\" \"\$@\"' '$zephra' $*; printf '\\nSTATUS=%s\\n' \$?"
  tries=0
  while [ ! -s "$scratch/pid" ] && [ "$tries" -lt 100 ]; do
    sleep 0.05
    tries=$((tries + 1))
  done
  pid=$(cat "$scratch/pid" 2>/dev/null)
}

# The stopped job in the foreground again; its status, when it ends, printed as STATUS=n.
resume() { type_line "fg; printf '\\nSTATUS=%s\\n' \$?"; }

# The whole history of the pane: the scrollback and the screen.
history() { tmux_ capture-pane -p -S - -t "$session"; }

# Checks that the history holds lines matching each of the extended regular expressions given
# (one a line in $1), in that order, each after the one before; what failed is named with $2.
expect_in_order() {
  printf '%s\n' "$1" > "$scratch/expected"
  history > "$scratch/history"
  previous=0
  while IFS= read -r text; do
    at=$(tail -n "+$((previous + 1))" "$scratch/history" | grep -En -- "$text" | head -n 1 |
      cut -d: -f1)
    if [ -z "$at" ]; then
      fail "$2: the history holds no line matching $text after line $previous"
      return 1
    fi
    previous=$((previous + at))
  done < "$scratch/expected"
}

# The number of lines of the history that match the extended regular expression.
history_count() { history | grep -Ec -- "$1"; }

# The input modes of the pane's terminal: "icanon echo" as found and restored, "-icanon -echo"
# while zephra reads key by key.
modes() {
  stty -F "$(pane "#{pane_tty}")" -a | tr ' ;' '\n' |
    grep -x -e icanon -e echo -e -icanon -e -echo | tr '\n' ' '
}
modes_are() { [ "$(modes)" = "$1 " ]; }
# Whether one flag of the pane's terminal (icrnl, -icrnl, ...) is set so.
mode_is() { stty -F "$(pane "#{pane_tty}")" -a | tr ' ;' '\n' | grep -qx -- "$1"; }

# The modes as the shell's own commands find them, for a shell whose line editing sets modes of
# its own while it waits for a command (bash): "icrnl icanon echo" as found and restored. The
# shell prints them, on a line marked with a number of its own.
shell_checks=0
expect_shell_modes() {
  shell_checks=$((shell_checks + 1))
  type_line "echo MODES$shell_checks: \$(stty -a | tr ' ;' '\\n\\n' | grep -x -e icrnl -e -icrnl -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' ')"
  wait_for "^MODES$shell_checks: $1 *\$" || fail "$2: the shell finds other modes than $1"
}
expect_modes() {
  modes_are "$1" || fail "$2: the terminal's modes are '$(modes)', not '$1'"
}

# Waits (up to 10 s) for the modes: zephra has reached the point that sets them.
wait_modes() {
  retry modes_are "$1" || { fail "$2: the terminal's modes stayed '$(modes)', not '$1'"; return 1; }
}

# Waits (up to 10 s) until zephra's process is stopped (T in ps).
zephra_stopped() { ps -o stat= -p "$pid" 2>/dev/null | grep -q T; }
expect_stopped() { retry zephra_stopped || { fail "$1: zephra did not stop"; return 1; }; }

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: all checks passed"
  exit 0
}
