#!/usr/bin/env bash
# `cmake --install` of a build, staged with DESTDIR and with --prefix alone: exactly the
# program, its manual page, its bash completion, the README and the copyright file land where
# GNUInstallDirs puts them, as copies of the tree's files, and the installed program runs the
# recorded session.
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
  local root=$1 expected installed
  expected=$(printf '%s\n' bin/zephra share/bash-completion/completions/zephra \
    share/doc/zephra/README.md share/doc/zephra/copyright share/man/man1/zephra.1 | sort)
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
}

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/log" ||
  { cat "$work/log"; exit 1; }
check_tree "$work/stage/usr"
[ "$(ls -A "$work/stage")" = usr ] || fail "DESTDIR holds more than usr/: $(ls -A "$work/stage")"

cmake --install "$build" --prefix "$work/prefix" >"$work/log" || { cat "$work/log"; exit 1; }
check_tree "$work/prefix"

[ $failures -eq 0 ] || exit 1
echo "ok: installed with DESTDIR and with --prefix"
