# shellcheck shell=bash
# Shared by the manual page and completion tests: the options a help text offers, and the
# option entries of a section of the rendered manual page. Sourced, not run.

# The option tokens of the text on standard input, one a line, sorted: --long-name and -x, as
# they stand at the start of a word or after "[", "(", "|" or ",".
option_tokens() {
  grep -oE -- '(^|[][[:space:](|,])--?[A-Za-z][A-Za-z0-9-]*' |
    sed -E 's/^[^-]//' | grep -E -- '^(--[A-Za-z][A-Za-z0-9-]*|-[A-Za-z])$' | sort -u || true
}

# The options a help text (standard input) offers: those of its usage lines ("usage: zephra
# ..." and the lines that go on with "zephra ...") and those in the tag of each option entry
# (a line that starts with "-", up to the first two blanks). Options named in the prose are
# not counted.
help_options() {
  awk '
    /^[[:space:]]*([Uu]sage:[[:space:]]*)?zephra([[:space:]]|$)/ { print; next }
    /^[[:space:]]*-/ { sub(/^[[:space:]]+/, ""); sub(/  .*/, ""); print }
  ' | option_tokens
}

# The option entries of a help text (standard input), one a line: the options of one entry's
# tag separated by blanks ("-h --help").
help_entries() {
  local tag
  awk '/^[[:space:]]*-/ { sub(/^[[:space:]]+/, ""); sub(/  .*/, ""); print }' |
    while IFS= read -r tag; do
      one_line "$(option_tokens <<<"$tag")"
    done
}

# The manual page rendered as a person reads it at 80 columns, in a UTF-8 locale, without
# any overstrike or escape sequence.
render_page() {
  env -u MANOPT -u MAN_KEEP_FORMATTING LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$1" |
    sed -e 's/.\x08//g' -e 's/\x1b\[[0-9;]*m//g'
}

# The lines of section NAME of a rendered page (standard input): from its heading to the next
# heading.
page_section() {
  awk -v name="$1" '/^[^[:space:]]/ { inside = ($0 == name); next } inside'
}

# The options of the entries (tagged paragraphs at the page's first indentation) of a rendered
# section on standard input.
entry_options() {
  grep -E '^ {7}-' | sed -E 's/^ +//; s/  .*//' | option_tokens
}

# The words of $1 (one a line) on one line, separated by blanks.
one_line() { tr '\n' ' ' <<<"$1" | sed 's/ *$//'; }

# Prints the options of list $1 missing from list $2 (both one a line) and fails if any.
require_all() {
  local missing
  missing=$(comm -23 <(printf '%s\n' "$1" | sort -u) <(printf '%s\n' "$2" | sort -u) | grep . || true)
  [ -z "$missing" ] && return 0
  printf '%s\n' "$missing"
  return 1
}

# zephra VERB --help's text on standard output (VERB is $2, export by default); a failure
# message and status 1 when the verb does not answer with status 0.
verb_help() {
  local verb=${2:-export} status=0 text
  text=$("$1" "$verb" --help </dev/null 2>/dev/null) || status=$?
  if [ $status -ne 0 ] || [ -z "$text" ]; then
    echo "FAIL: zephra $verb --help exited with status $status" >&2
    return 1
  fi
  printf '%s\n' "$text"
}
