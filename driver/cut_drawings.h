// A wing panel's cuts as sets of parts for the drawing layer (templates/part_set.h): a rib set's
// ribs, each labelled "RIB i" with its cut outlines and its marks (the untwisted chord line and
// the twist axis's tick), and a foam core's two faces as the hot wire traces them, each a closed
// cut with its lead-in marked. The geometry gives millimetres; a drawing in inches is converted
// here. And how the wing verbs draw such a set with the template module and write their one
// file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foam/foam_cut.h"
#include "output/program_output.h"
#include "ribs/rib_set.h"
#include "templates/paper.h"
#include "templates/part_set.h"
#include "templates/template_renderer.h"

namespace driver {

// Fills parts with every rib of set, in set's unit, on paper.
void ribDrawing(const ribs::RibSet& set, templates::Paper paper, templates::PartSet& parts);

// Fills parts with the wire's path on the root face and on the tip face, each in the machine's
// frame (x aft from the root's leading edge, y up) and in cut's unit, named as the cut is and
// titled with its name and the G-code's notes.
void foamPreview(const foam::FoamCut& cut, templates::Paper paper, templates::PartSet& parts);

// Loads the template module, draws parts in format and writes the file whole as -o names it
// (writeCutFile). Returns output::kStatusUsage for a drawing the command line made too large
// (a PDF of more than templates::kMaxPages pages), reported after prefix with nothing written;
// else output::kStatusNormal, a module that is missing or fails reported and counted as an
// unsaved file.
int writeDrawing(const templates::PartSet& parts, templates::TemplateFormat format,
                 std::string_view path, std::string_view prefix, output::ProgramOutput& output);

// Writes bytes whole as the file -o names ("-": standard output) through the verb's sink
// (driver/file_sink.h); a file that cannot be written is reported after prefix and counted as
// unsaved.
void writeCutFile(std::string_view path, std::string_view bytes, std::string_view prefix,
                  output::ProgramOutput& output);

}  // namespace driver
