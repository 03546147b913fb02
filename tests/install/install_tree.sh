#!/usr/bin/env bash
# `cmake --install` of a build, staged with DESTDIR and with --prefix alone: exactly the
# program, its template module, its manual page, its bash completion, the README and the
# copyright file land where GNUInstallDirs puts them, as copies of the tree's files; the
# installed program runs the recorded session and finds its template module from its own
# place, and a program without its module says so.
#
# usage: install_tree.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zephra-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Checks the installation under root (the prefix's folder as it is on disk).
check_tree() {
  local root=$1 expected installed module
  module=$(cd "$root" && find . -path '*/zephra/zephra-templates.so' | sed 's|^\./||')
  [ "$module" = libexec/zephra/zephra-templates.so ] ||
    fail "$root holds no template module in libexec/zephra: [$module]"
  expected=$(printf '%s\n' bin/zephra share/bash-completion/completions/zephra \
    share/doc/zephra/README.md share/doc/zephra/copyright share/man/man1/zephra.1 \
    "$module" | sort)
  installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  [ "$installed" = "$expected" ] ||
    fail "$root holds [$(tr '\n' ' ' <<<"$installed")], not [$(tr '\n' ' ' <<<"$expected")]"
  cmp -s "$root/share/man/man1/zephra.1" "$source/docs/zephra.1" || fail "$root: manual page differs"
  cmp -s "$root/share/bash-completion/completions/zephra" "$source/packaging/zephra.bash" ||
    fail "$root: bash completion differs"
  cmp -s "$root/share/doc/zephra/README.md" "$source/README.md" || fail "$root: README differs"
  cmp -s "$root/share/doc/zephra/copyright" "$source/packaging/copyright" ||
    fail "$root: copyright differs"
  [ -x "$root/bin/zephra" ] || { fail "$root/bin/zephra is not executable"; return; }
  [ "$("$root/bin/zephra" --version)" = "$("$build/zephra" --version)" ] ||
    fail "$root/bin/zephra --version differs from the build's"
  "$root/bin/zephra" <"$source/tests/sessions/2412-unscaled.in" >"$work/session.out" ||
    fail "$root/bin/zephra: the recorded session ended with status $?"
  cmp -s "$work/session.out" "$source/tests/sessions/2412-unscaled.out" ||
    fail "$root/bin/zephra: the recorded session's output differs"
  rm -f "$work/rib.pdf"
  "$root/bin/zephra" export 2412 -o "$work/rib.pdf" 2>"$work/export.err" ||
    fail "$root/bin/zephra export -o rib.pdf: status $?: $(cat "$work/export.err")"
  [ "$(head -c 5 "$work/rib.pdf" 2>/dev/null)" = "%PDF-" ] ||
    fail "$root/bin/zephra export -o rib.pdf wrote no PDF"
}

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/log" ||
  { cat "$work/log"; exit 1; }
check_tree "$work/stage/usr"
[ "$(ls -A "$work/stage")" = usr ] || fail "DESTDIR holds more than usr/: $(ls -A "$work/stage")"

cmake --install "$build" --prefix "$work/prefix" >"$work/log" || { cat "$work/log"; exit 1; }
check_tree "$work/prefix"

# A program whose template module is missing names it, writes nothing and ends with status 4.
mkdir "$work/alone"
cp "$build/zephra" "$work/alone/zephra"
status=0
"$work/alone/zephra" export 2412 -o "$work/alone/rib.pdf" 2>"$work/alone.err" || status=$?
[ "$status" -eq 4 ] || fail "without its module: status $status, not 4"
grep -q '^zephra: export: cannot draw templates: the template module zephra-templates.so is missing' \
  "$work/alone.err" || fail "without its module: $(cat "$work/alone.err")"
[ ! -e "$work/alone/rib.pdf" ] || fail "without its module a file was written"
"$work/alone/zephra" export 2412 -o "$work/alone/rib.dat" || fail "without its module, no Selig file"

[ $failures -eq 0 ] || exit 1
echo "ok: installed with DESTDIR and with --prefix"
