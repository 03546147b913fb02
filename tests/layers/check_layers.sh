#!/bin/sh
# Compiles one-line probes against each folder's include path: an include that follows the
# layering must compile, one that crosses it (upward or sideways) must fail, and must compile
# with every folder visible, so that it is the layering that refuses it and not a header gone.
# Usage: check_layers.sh CXX LAYERS_DIR
set -u
cxx=${1:?usage: check_layers.sh CXX LAYERS_DIR}
layers=${2:?usage: check_layers.sh CXX LAYERS_DIR}
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
failures=0

# layer, header, expected (ok: compiles, refused: an error)
while read -r layer header expected; do
  printf '#include "%s"\nint main() { return 0; }\n' "$header" > "$probe/probe.cpp"
  if "$cxx" -std=c++20 -fsyntax-only -I "$layers/$layer" "$probe/probe.cpp" 2>/dev/null; then
    got=ok
  else
    got=refused
  fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $layer including $header: $got, expected $expected"
    failures=$((failures + 1))
  elif [ "$got" = refused ] &&
    ! "$cxx" -std=c++20 -fsyntax-only -I "$layers/all" "$probe/probe.cpp" 2>/dev/null; then
    echo "FAIL: $header does not compile even with every folder visible"
    failures=$((failures + 1))
  fi
done <<'CASES'
geometry geometry/section_tables.h ok
geometry console/console_channel.h refused
geometry report/coordinate_table.h refused
files display/sixel.h refused
units screen/screen.h refused
output output/program_end.h ok
output display/sixel.h refused
output terminal/terminal.h refused
coordinates units/length.h ok
coordinates output/program_output.h ok
display display/sixel.h ok
display files/safe_file.h ok
display output/output_stream.h ok
display terminal/terminal.h refused
display screen/screen.h refused
display graphics/video_adapter.h refused
terminal terminal/terminal_input.h ok
terminal output/output_stream.h ok
terminal display/sixel.h refused
terminal screen/screen.h refused
terminal graphics/video_adapter.h refused
screen terminal/terminal_input.h ok
screen display/text_cells.h ok
screen graphics/video_adapter.h refused
screen console/console_channel.h refused
graphics screen/screen.h ok
graphics display/screen_image.h ok
graphics console/console_channel.h refused
console graphics/screen_text.h ok
console report/scale_dialogue.h refused
report console/record_output.h ok
report geometry/section_records.h ok
report plot/section_plot.h refused
report driver/session.h refused
plot console/free_form_read.h ok
plot version/version.h ok
plot report/coordinate_table.h refused
driver report/coordinate_table.h ok
driver plot/section_plot.h ok
driver coordinates/coordinate_file.h ok
coordinates geometry/exact_section.h ok
coordinates files/safe_file.h ok
coordinates console/console_channel.h refused
coordinates screen/screen.h refused
report coordinates/coordinate_text.h refused
plot coordinates/coordinate_text.h refused
templates geometry/exact_section.h ok
describe geometry/section_properties.h ok
describe templates/section_template.h refused
describe coordinates/coordinate_text.h refused
templates files/safe_file.h ok
templates version/version.h ok
templates console/console_channel.h refused
templates plot/section_plot.h refused
templates terminal/terminal.h refused
plot templates/drawing.h refused
templates units/length.h ok
coordinates templates/vector_drawing.h refused
report templates/template_file.h refused
driver templates/template_file.h ok
driver describe/section_description.h ok
wing coordinates/coordinate_read.h ok
wing geometry/curve_sampling.h ok
wing units/length.h ok
wing templates/drawing.h refused
wing ribs/rib_set.h refused
wing foam/foam_cut.h refused
ribs wing/placed_section.h ok
ribs coordinates/coordinate_read.h ok
ribs foam/foam_cut.h refused
ribs templates/drawing.h refused
ribs console/console_channel.h refused
foam wing/placed_section.h ok
foam ribs/rib_set.h refused
foam templates/drawing.h refused
foam terminal/terminal.h refused
coordinates wing/section_source.h refused
templates ribs/rib_set.h refused
geometry wing/panel.h refused
driver ribs/rib_set.h ok
driver foam/foam_gcode.h ok
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "layers: every probe compiled or failed as the layering says"
