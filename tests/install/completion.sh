#!/usr/bin/env bash
# The bash completion against the program and its manual page, through bash-completion's own
# machinery. Two modes:
#   dialogue  completing "-" offers every option of `zephra --help` and only options of the
#             page's OPTIONS section; the names offered for --adapter and --display are the
#             ones the program accepts, and every name of the help that it accepts is offered;
#             the verb, folders, and --name=value;
#   export    the same for `zephra export --help` and the page's EXPORT section, the names of
#             --format, --spacing, --trailing-edge and --paper, files, folders and chord units;
#   describe  the same for `zephra describe --help` and the page's DESCRIBE section, the names
#             of --trailing-edge;
#   ribs, foam  the same for `zephra ribs --help` and `zephra foam --help` and the page's RIBS
#             and FOAM sections, the names of --blend and --paper, files and length units.
# Skipped (77) where bash-completion or man is not installed.
#
# usage: completion.sh MODE ZEPHRA COMPLETION PAGE
set -uo pipefail
mode=$1
zephra=$(realpath "$2") completion=$(realpath "$3") page=$(realpath "$4")
# shellcheck source=tests/install/options.sh
. "$(dirname "$0")/options.sh"

bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$bash_completion" ]; then
  echo "SKIP: $bash_completion is missing (Debian package bash-completion)"
  exit 77
fi
if ! command -v man >/dev/null; then
  echo "SKIP: man is not installed (Debian package man-db)"
  exit 77
fi
# shellcheck source=/dev/null
. "$bash_completion"
# shellcheck source=packaging/zephra.bash
. "$completion"

work=$(mktemp -d "${TMPDIR:-/tmp}/zephra-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cwd/plots" "$work/cwd/sections" "$work/out"
: >"$work/cwd/table.txt"
cd "$work/cwd" || exit 1

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# What completing the end of LINE offers, one a line, sorted. The words are split as bash
# splits them for completion: at blanks, and around "=".
complete_line() {
  local line=$1 word
  COMP_WORDS=()
  for word in $line; do
    while [[ $word == *=* ]]; do
      [ -n "${word%%=*}" ] && COMP_WORDS+=("${word%%=*}")
      COMP_WORDS+=("=")
      word=${word#*=}
    done
    [ -n "$word" ] && COMP_WORDS+=("$word")
  done
  [[ $line == *" " || $line == *= ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _zephra zephra "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed 's|/$||' | grep . | sort -u
}

# Checks that completing LINE offers exactly EXPECTED (words separated by blanks).
expect_offers() {
  local line=$1 expected offered
  expected=$(tr ' ' '\n' <<<"$2" | grep . | sort -u)
  offered=$(complete_line "$line")
  [ "$offered" = "$expected" ] || fail "'$line' offers [$(one_line "$offered")], not [$(one_line "$expected")]"
}

# Checks the options completing LINE offers: all of help_text's, and only entries of section.
check_options() {
  local line=$1 help_text=$2 section=$3 offered help entries missing
  offered=$(complete_line "$line")
  help=$(help_options <<<"$help_text")
  [ -n "$help" ] || fail "no option found in the help text"
  entries=$(render_page "$page" | page_section "$section" | entry_options)
  missing=$(require_all "$help" "$offered") || fail "'$line' does not offer $(one_line "$missing")"
  missing=$(require_all "$offered" "$entries") ||
    fail "'$line' offers options without an entry in the page's $section section: $(one_line "$missing")"
}

# The words of a help text: candidates for the names an option takes.
help_words() { grep -oE '[a-z][a-z0-9-]*' | sort -u; }

# Checks the names completing "PREFIX OPTION " offers against what accepts NAME (a command
# run with NAME as its last argument, status 0 when the name is accepted): every name of
# help_text that is accepted must be offered, and, with "both", every name offered accepted.
check_names() {
  local prefix=$1 option=$2 help_text=$3 directions=$4
  shift 4
  local offered word accepted=""
  offered=$(complete_line "$prefix $option ")
  [ -n "$offered" ] || fail "'$prefix $option ' offers nothing"
  for word in $(help_words <<<"$help_text"); do
    "$@" "$word" && accepted+="$word"$'\n'
  done
  missing=$(require_all "$accepted" "$offered") ||
    fail "'$prefix $option ' does not offer these names the program accepts: $(one_line "$missing")"
  if [ "$directions" = both ]; then
    for word in $offered; do
      "$@" "$word" || fail "'$prefix $option ' offers '$word', which the program refuses"
    done
  fi
}

# Runs the dialogue with the option and its value up to the out-of-range end: status 0 when
# the command line was accepted (2 when it was not).
dialogue_accepts() {
  printf '\n10000\n\n' | "$zephra" --display none "$1" "$2" >/dev/null 2>&1
}
accepts_adapter() { dialogue_accepts --adapter "$1"; }
accepts_display() { dialogue_accepts --display "$1"; }
accepts_template_unit() { dialogue_accepts --template-unit "$1"; }

# Exports 2412 into a fresh folder with the option and its value: status 0 when accepted.
export_accepts() {
  local status=0
  "$zephra" export 2412 -d "$work/out/folder" "$@" >/dev/null 2>&1 || status=$?
  rm -rf "$work/out/folder"
  return $status
}
accepts_format() { export_accepts --format "$1"; }
accepts_spacing() { export_accepts --spacing "$1"; }
accepts_edge() { export_accepts --trailing-edge "$1"; }
accepts_paper() { export_accepts --format pdf --paper "$1"; }
# Draws two ribs, or cuts a core, of a small panel with the option and its value into a fresh
# file: status 0 when accepted.
panel=(--root 0012 --tip 0012 --root-chord 100 --tip-chord 100 --span 100)
ribs_accept() {
  local status=0
  "$zephra" ribs "${panel[@]}" --ribs 2 -o "$work/out/ribs.pdf" "$@" >/dev/null 2>&1 || status=$?
  rm -f "$work/out/ribs.pdf"
  return $status
}
accepts_blend() { ribs_accept --blend "$1"; }
accepts_ribs_paper() { ribs_accept --paper "$1"; }
foam_accepts() {
  local status=0
  "$zephra" foam "${panel[@]}" -o "$work/out/core.pdf" "$@" >/dev/null 2>&1 || status=$?
  rm -f "$work/out/core.pdf"
  return $status
}
accepts_foam_paper() { foam_accepts --paper "$1"; }
# Describes 23012 with the option and its value: status 0 when accepted.
describe_accepts() { "$zephra" describe 23012 "$@" >/dev/null 2>&1; }
accepts_described_edge() { describe_accepts --trailing-edge "$1"; }

case $mode in
  dialogue)
    help_text=$("$zephra" --help </dev/null)
    check_options "zephra -" "$help_text" OPTIONS
    accepts_adapter bogus-adapter && fail "the program accepts the adapter 'bogus-adapter'"
    check_names zephra --adapter "$help_text" both accepts_adapter
    check_names zephra --display "$help_text" both accepts_display
    check_names zephra --template-unit "$help_text" both accepts_template_unit
    expect_offers "zephra " "export describe ribs foam"
    expect_offers "zephra d" "describe"
    expect_offers "zephra --template-unit=m" "mm"
    expect_offers "zephra --adapter=e" "ega ega-mono"
    expect_offers "zephra --display " "auto sixel kitty text none"
    for option in --save-screens --save-coordinates --save-templates; do
      expect_offers "zephra $option " "plots sections"
      expect_offers "zephra $option=p" "plots"
    done
    expect_offers "zephra --version " ""
    expect_offers "zephra --adapter cga e" ""
    ;;
  export)
    help_text=$(verb_help "$zephra" export) || exit 1
    check_options "zephra export 2412 -" "$help_text" EXPORT
    check_options "zephra export -" "$help_text" EXPORT
    accepts_format bogus-format && fail "the program accepts the format 'bogus-format'"
    check_names "zephra export 2412" --format "$help_text" one accepts_format
    check_names "zephra export 2412" --spacing "$help_text" both accepts_spacing
    check_names "zephra export 2412" --trailing-edge "$help_text" both accepts_edge
    check_names "zephra export 2412" --paper "$help_text" one accepts_paper
    expect_offers "zephra export 2412 --format=c" "csv"
    expect_offers "zephra export 2412 -o " "plots sections table.txt"
    expect_offers "zephra export 2412 --output=t" "table.txt"
    expect_offers "zephra export 2412 -d " "plots sections"
    expect_offers "zephra export 2412 --chord 200" "200mm 200cm 200in"
    expect_offers "zephra export 2412 --chord 0.5" "0.5mm 0.5cm 0.5in"
    expect_offers "zephra export 2412 --points " ""
    expect_offers "zephra export 2412 --adapter" ""
    expect_offers "zephra export 2412 --json" ""
    ;;
  describe)
    help_text=$(verb_help "$zephra" describe) || exit 1
    check_options "zephra describe 23012 -" "$help_text" DESCRIBE
    check_options "zephra describe -" "$help_text" DESCRIBE
    check_names "zephra describe 23012" --trailing-edge "$help_text" both accepts_described_edge
    expect_offers "zephra describe 23012 --j" "--json"
    expect_offers "zephra describe 23012 --trailing-edge=c" "closed"
    expect_offers "zephra describe 23012 --format" ""
    expect_offers "zephra describe 23012 " ""
    ;;
  ribs)
    help_text=$(verb_help "$zephra" ribs) || exit 1
    check_options "zephra ribs --root 2415 -" "$help_text" RIBS
    check_options "zephra ribs -" "$help_text" RIBS
    accepts_blend bogus-blend && fail "the program accepts the blend 'bogus-blend'"
    check_names "zephra ribs" --blend "$help_text" both accepts_blend
    check_names "zephra ribs" --paper "$help_text" one accepts_ribs_paper
    expect_offers "zephra ribs --blend=p" "parametric"
    expect_offers "zephra ribs --root " "plots sections table.txt"
    expect_offers "zephra ribs -o t" "table.txt"
    expect_offers "zephra ribs --kerf 0.2" "0.2mm 0.2cm 0.2in"
    expect_offers "zephra ribs --root-chord=250" "250mm 250cm 250in"
    expect_offers "zephra ribs --ribs " ""
    expect_offers "zephra ribs --spar " ""
    expect_offers "zephra ribs --tower" ""
    ;;
  foam)
    help_text=$(verb_help "$zephra" foam) || exit 1
    check_options "zephra foam --span 600 -" "$help_text" FOAM
    check_options "zephra foam -" "$help_text" FOAM
    check_names "zephra foam" --paper "$help_text" one accepts_foam_paper
    expect_offers "zephra foam --tower-gap 100" "100mm 100cm 100in"
    expect_offers "zephra foam --lead-in=5" "5mm 5cm 5in"
    expect_offers "zephra foam --tip " "plots sections table.txt"
    expect_offers "zephra foam --feed " ""
    expect_offers "zephra foam --blend " ""
    expect_offers "zephra foam --sheet" ""
    ;;
  *)
    echo "usage: $0 dialogue|export|describe|ribs|foam ZEPHRA COMPLETION PAGE" >&2
    exit 2
    ;;
esac

[ $failures -eq 0 ] || exit 1
echo "ok: the completion agrees with the program and its page ($mode)"
