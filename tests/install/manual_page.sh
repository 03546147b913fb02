#!/usr/bin/env bash
# The manual page against the program. Three checks, one per mode:
#   render          man renders the page at 80 columns without a warning, and the page's
#                   version is the one `zephra --version` prints;
#   options         every option `zephra --help` offers has an entry in the page's OPTIONS
#                   section and the section has no other, and the SYNOPSIS shows each entry
#                   of the help in one of its spellings (-o or --output);
#   export-options  the same for `zephra export --help` and the page's EXPORT section;
#   describe-options  the same for `zephra describe --help` and the page's DESCRIBE section;
#   ribs-options, foam-options  the same for the ribs and foam verbs and the page's RIBS and
#                   FOAM sections.
# Skipped (77) where man is not installed.
#
# usage: manual_page.sh MODE PAGE ZEPHRA
set -euo pipefail
mode=$1 page=$2 zephra=$3
# shellcheck source=tests/install/options.sh
. "$(dirname "$0")/options.sh"

if ! command -v man >/dev/null; then
  echo "SKIP: man is not installed (Debian package man-db)"
  exit 77
fi

# The options help_text offers against the entries of section and the synopsis.
check_options() {
  local help_text=$1 section=$2 rendered offered entries synopsis entry option found status=0
  rendered=$(render_page "$page")
  offered=$(help_options <<<"$help_text")
  [ -n "$offered" ] || { echo "FAIL: no option found in the help text"; exit 1; }
  entries=$(page_section "$section" <<<"$rendered" | entry_options)
  synopsis=$(page_section SYNOPSIS <<<"$rendered" | option_tokens)
  if ! missing=$(require_all "$offered" "$entries"); then
    echo "FAIL: options in the help without an entry in the page's $section section: $(one_line "$missing")"
    status=1
  fi
  # And the other way: the page documents no option the help does not offer.
  if ! missing=$(require_all "$entries" "$offered"); then
    echo "FAIL: entries of the page's $section section that the help does not offer: $(one_line "$missing")"
    status=1
  fi
  # The synopsis shows each entry of the help by one of its spellings at least.
  while read -r entry; do
    [ -z "$entry" ] && continue
    found=""
    for option in $entry; do
      grep -qxF -- "$option" <<<"$synopsis" && found=$option
    done
    [ -n "$found" ] || { echo "FAIL: the page's SYNOPSIS shows none of: $entry"; status=1; }
  done < <(help_entries <<<"$help_text")
  [ $status -eq 0 ] && echo "ok: the $section section documents $(one_line "$offered")"
  return $status
}

case $mode in
  render)
    status=0
    for locale in C C.UTF-8; do
      warnings=$(env -u MANOPT LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
        { echo "FAIL: man -l $page failed ($locale)"; status=1; }
      if [ -n "$warnings" ]; then
        echo "FAIL: man --warnings ($locale) reports:"
        printf '%s\n' "$warnings"
        status=1
      fi
    done
    version=$("$zephra" --version)
    number=${version#zephra }
    if [ "$number" = "$version" ] || [ -z "$number" ]; then
      echo "FAIL: --version printed '$version', not 'zephra VERSION'"
      exit 1
    fi
    title=$(grep -E '^\.TH ' "$page")
    if ! grep -qF "\"ZEPHRA $number\"" <<<"$title"; then
      echo "FAIL: the page's title line '$title' does not give the version $number"
      status=1
    fi
    [ $status -eq 0 ] && echo "ok: rendered without warnings; version $number"
    exit $status
    ;;
  options)
    help_text=$("$zephra" --help </dev/null)
    check_options "$help_text" OPTIONS
    ;;
  export-options)
    help_text=$(verb_help "$zephra" export) || exit 1
    check_options "$help_text" EXPORT
    ;;
  describe-options)
    help_text=$(verb_help "$zephra" describe) || exit 1
    check_options "$help_text" DESCRIBE
    ;;
  ribs-options | foam-options)
    verb=${mode%-options}
    help_text=$(verb_help "$zephra" "$verb") || exit 1
    check_options "$help_text" "${verb^^}"
    ;;
  *)
    echo "usage: $0 render|options|export-options|describe-options|ribs-options|foam-options PAGE ZEPHRA" >&2
    exit 2
    ;;
esac
