#!/bin/sh
# Runs zephra --display sixel in a real sixel terminal (xterm as a VT340, 80x24, its default
# font of 6x13-pixel cells and light background, under Xvfb) and reads its window back from
# screenshots: the picture is framed by a dark margin against the light background, a cursor
# stands in the picture where the scale answer goes, and the closing page stays on screen after
# the end. What zephra writes is recorded on its way to xterm (script), so that the plot's
# picture can be decoded by libsixel's sixel2png and its table read back by tesseract (where
# they are installed). A last run, started in the background from bash and brought to the
# foreground, still shows the plot as a picture.
# Usage: xterm_sixel_session.sh ZEPHRA [SHOTS_DIR]. Screenshots are kept in SHOTS_DIR if given.
# Exit status 77 (skipped) when Xvfb, xterm, xdotool, ImageMagick or script is not installed.
set -u

zephra=${1:?usage: xterm_sixel_session.sh ZEPHRA [SHOTS_DIR]}
for tool in Xvfb xterm xdotool import convert script; do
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
script -q -e -c "'$zephra' --display sixel" '$work/typescript'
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

# --- the plot's picture decoded, its table read back by tesseract ---
# The plot's picture is the last sixel image before the graphics screen is left. It shows the
# 640x480 screen of 80x30 cells at 388x291 inside the margin of 4: cells of 4.85 x 9.7 pixels,
# drawn in the 5x8 font. The table's two ordinate columns, screen columns 60 to 79 of rows 6 to
# 24 (0-based; row 5 holds the column heads), are cut out: x from 4 + 60 * 4.85 = 295, 97
# wide, y from 4 + 6 * 9.7 = 62, 185 tall. tesseract reads them in one pass as a block of text
# (--psm 6), without a list of characters to expect; the only other preparation is a twofold
# enlargement by copying pixels, which adds no shape of its own: at the picture's size a row of
# text is 9 or 10 pixels tall, which tesseract does not read at all, and twice is the least
# enlargement that it reads.
if command -v sixel2png >/dev/null 2>&1 && command -v tesseract >/dev/null 2>&1 &&
  command -v python3 >/dev/null 2>&1; then
  python3 - "$work/typescript" "$work/plot.six" <<'EXTRACT'
import sys
data = open(sys.argv[1], "rb").read()
left = data.find(b"\x1b[?1049l")
start = data.rfind(b"\x1bP", 0, left)
end = data.find(b"\x1b\\", start)
if left >= 0 and start >= 0 and 0 <= end < left:
    open(sys.argv[2], "wb").write(data[start:end + 2])
EXTRACT
  if [ ! -s "$work/plot.six" ] || ! sixel2png -i "$work/plot.six" -o "$shots/plot-picture.png"; then
    fail "no sixel picture of the plot could be decoded"
  else
    size=$(convert "$shots/plot-picture.png" -format '%w %h' info:)
    [ "$size" = "396 299" ] || fail "the plot's picture is $size, not 396 299"
    convert "$shots/plot-picture.png" -crop 97x185+295+62 +repage -colorspace Gray -scale 200% \
      "$work/table.png"
    tesseract "$work/table.png" "$work/table" --psm 6 >/dev/null 2>&1
    read=0
    for value in 4.134 5.631 6.608 7.261 7.670 7.879 7.916 7.803 7.569 7.242 6.834 6.351 5.797 \
      5.178 4.495 3.750 2.942 2.071 1.134 -3.008 -3.762 -4.103 -4.228 -4.221 -4.129 -3.982 \
      -3.803 -3.593 -3.346 -3.072 -2.778 -2.471 -2.154 -1.830 -1.502 -1.168 -.829 -.482; do
      tr -s ' ' '\n' <"$work/table.txt" | grep -qx -- "$value" && read=$((read + 1))
    done
    # Of the 38, the table shrunk by area averaging read 21 with the same preparation, drawn
    # again in the 5x7 font 34 (6s taken for 8s), in the 5x8 font 37.
    [ "$read" -ge 36 ] || fail "tesseract read only $read of the 38 ordinates"
    echo "tesseract read $read of the 38 ordinates"
  fi
else
  echo "sixel2png, tesseract or python3 is not installed: the plot's table is not read back"
fi
if command -v tesseract >/dev/null 2>&1; then
  convert "$shots/closing.png" -colorspace Gray -filter Lanczos -resize 300% "$work/closing.png"
  tesseract "$work/closing.png" "$work/closing" --psm 6 >/dev/null 2>&1
  grep -q 'PRESS CONTROL-C TO STOP' "$work/closing.txt" ||
    fail "the closing page is not on screen after the end"
fi

# --- started in the background from bash, then brought to the foreground ---
# The start-up query is asked once the program is in the foreground: the plot is a picture (a
# dark block), not the text presentation's dark characters on the light background.
kill "$terminal" 2>/dev/null
wait "$terminal" 2>/dev/null
LC_ALL=C xterm -ti vt340 -geometry 80x24 -e env PS1='ready$ ' bash --norc --noprofile -i \
  2>/dev/null &
terminal=$!
window=$(xdotool search --sync --onlyvisible --class xterm 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
  fail "no xterm window for the start in the background"
else
  xdotool windowfocus "$window" 2>/dev/null
  sleep 1
  type_line "'$zephra' &"
  type_line fg
  type_line ""
  type_line 2412
  type_line 2
  shot background-plot
  # The picture's part of the window: 396x299 at the top left.
  mean=$(convert "$shots/background-plot.png" -crop 396x299+0+0 -colorspace Gray \
    -format '%[fx:int(255*mean)]' info:)
  [ "$mean" -le 64 ] ||
    fail "after a start in the background and fg the plot is no picture (mean grey $mean)"
  type_line ""
  type_line 2
  type_line ""
fi

if [ "$failures" -ne 0 ]; then
  # Without SHOTS_DIR the screenshots are kept in a folder of their own, as the work folder
  # is removed on exit.
  if [ "$shots" = "$work" ]; then
    shots=$(mktemp -d /tmp/zephra-xterm-shots-XXXXXX)
    cp "$work"/*.png "$shots"/ 2>/dev/null
  fi
  echo "$failures failure(s); screenshots in $shots"
  exit 1
fi
echo "xterm sixel session: all checks passed"
