#!/bin/sh
# Runs zephra --display sixel in a real sixel terminal (xterm as a VT340, 80x24, its default
# font of 6x13-pixel cells and light background, under Xvfb) and reads its window back from
# screenshots: the picture is framed by a dark margin against the light background, a cursor
# stands in the picture where the scale answer goes, the table of the plot's screen can be read
# back by tesseract (where it is installed), and the closing page stays on screen after the end.
# Usage: xterm_sixel_session.sh ZEPHRA [SHOTS_DIR]. Screenshots are kept in SHOTS_DIR if given.
# Exit status 77 (skipped) when Xvfb, xterm, xdotool or ImageMagick is not installed.
set -u

zephra=${1:?usage: xterm_sixel_session.sh ZEPHRA [SHOTS_DIR]}
for tool in Xvfb xterm xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d /tmp/zephra-xterm-XXXXXX)
shots=${2:-$work}
mkdir -p "$shots"
server=
terminal=
cleanup() {
  [ -n "$terminal" ] && kill "$terminal" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  [ "$tries" -ge 100 ] && { echo "Xvfb did not start: skipped"; exit 77; }
  sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

cat >"$work/run" <<SCRIPT
#!/bin/sh
'$zephra' --display sixel
echo "\$?" >'$work/status'
exec sleep 600
SCRIPT
chmod +x "$work/run"
LC_ALL=C xterm -ti vt340 -geometry 80x24 -e "$work/run" 2>/dev/null &
terminal=$!
window=$(xdotool search --sync --onlyvisible --class xterm 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "FAIL: no xterm window"; exit 1; }
xdotool windowfocus "$window" 2>/dev/null

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
type_line() {
  [ -n "$1" ] && xdotool type --delay 20 "$1" 2>/dev/null
  xdotool key Return 2>/dev/null
  sleep 1
}
shot() { import -window "$window" "$shots/$1.png"; }
# The grey level (0-255) of the screenshot's pixel x,y.
grey() { convert "$shots/$1.png" -colorspace Gray -format "%[fx:int(255*p{$2,$3})]" info:; }
# The screenshot's pixels as text rows of '#' (lit, above half grey) and '.', one row a line.
lit_rows() {
  convert "$shots/$1.png" -colorspace Gray -threshold 50% -compress none pbm:- |
    tail -n +3 | tr -d ' \n' | tr '10' '.#' | fold -w "$(convert "$shots/$1.png" -format %w info:)"
}

sleep 1
type_line ""      # the introduction's pause
type_line 2412
shot scale-question
type_line 2
shot plot
type_line ""      # the plot's wait
type_line 2       # no more sections
type_line ""      # the closing page's pause
tries=0
while [ ! -s "$work/status" ] && [ "$tries" -lt 50 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "zephra did not end with status 0"
shot closing

# --- the picture and its margin (the plot's screen) ---
lit_rows plot >"$work/plot.txt"
# The window's background is light; the picture is the dark block at the top left. Its first
# dark column on row 100 is its left edge, and the light frame line follows a dark margin.
row100=$(sed -n 101p "$work/plot.txt")
left=$(printf '%s\n' "$row100" | sed 's/#*$//;s/^\(#*\).*/\1/' | wc -c)
margin=$(printf '%s\n' "$row100" | cut -c"$left"- | sed 's/^\(\.*\).*/\1/' | tr -d '\n' | wc -c)
{ [ "$margin" -ge 2 ] && [ "$margin" -le 8 ]; } ||
  fail "no dark margin of a few pixels between the background and the frame (found $margin)"
[ "$(grey plot 1 100)" -ge 200 ] || fail "the terminal's background is not light"
[ "$(grey plot $((left + margin - 1)) 100)" -ge 128 ] || fail "the frame's left edge is not lit"
# The picture with its margin: dark from its top row down to its bottom row.
top=$(cut -c"$((left + 1))" "$work/plot.txt" | grep -n '\.' | head -n 1 | cut -d: -f1)
height=$(cut -c"$((left + 1))" "$work/plot.txt" | grep -c '\.')
{ [ "$height" -ge 280 ] && [ "$height" -le 299 ]; } ||
  fail "the picture is $height pixels tall, not the 23 text rows of 13 (299) less a little"

# --- the cursor at the scale question ---
# Below the question's one text row, the first lit pixels are the cursor: a bar of one or two
# pixel rows, about a cell (8 screen pixels, 4 to 6 picture pixels) wide, at the left edge of
# the screen inside the margin.
lit_rows scale-question | tail -n +$((top + margin)) | cut -c$((left + margin))-$((left + margin + 40)) \
  >"$work/question.txt"
first=$(grep -n '#' "$work/question.txt" | head -n 1 | cut -d: -f1)
gap=$(tail -n +"$first" "$work/question.txt" | grep -n '^\.*$' | head -n 1 | cut -d: -f1)
below=$(tail -n +$((first + gap)) "$work/question.txt" | grep -n '#' | head -n 1 | cut -d: -f1)
if [ -z "$first" ] || [ -z "$below" ] || [ "$below" -gt 12 ]; then
  fail "no cursor within a text row below the scale question"
else
  bar=$(tail -n +$((first + gap + below - 1)) "$work/question.txt" | head -n 1)
  printf '%s\n' "$bar" | grep -Eq '^#{4,6}\.+$' || fail "the cursor is no cell-wide bar at the left: $bar"
fi

# --- the table read back by tesseract ---
if command -v tesseract >/dev/null 2>&1; then
  convert "$shots/plot.png" -crop 400x304+0+0 -colorspace Gray -filter Lanczos -resize 400% \
    "$work/big.png"
  tesseract "$work/big.png" "$work/read" --psm 6 >/dev/null 2>&1
  read=0
  for value in 4.134 5.631 6.608 7.261 7.670 7.879 7.916 7.803 7.569 7.242 6.834 6.351 5.797 \
    5.178 4.495 3.750 2.942 2.071 1.134; do
    grep -q -- " $value " "$work/read.txt" && read=$((read + 1))
  done
  # Nineteen upper ordinates; a picture shrunk by dropping pixels gave about half of them.
  [ "$read" -ge 14 ] || fail "tesseract read only $read of the 19 upper ordinates"
  echo "tesseract read $read of the 19 upper ordinates"
  convert "$shots/closing.png" -colorspace Gray -filter Lanczos -resize 300% "$work/closing.png"
  tesseract "$work/closing.png" "$work/closing" --psm 6 >/dev/null 2>&1
  grep -q 'PRESS CONTROL-C TO STOP' "$work/closing.txt" ||
    fail "the closing page is not on screen after the end"
else
  echo "tesseract is not installed: the table and the closing page are not read back"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s); screenshots in $shots"
  [ "$shots" = "$work" ] && cp "$work"/*.png /tmp/ 2>/dev/null
  exit 1
fi
echo "xterm sixel session: all checks passed"
