// The parameter lines of a section pass: the refusal of a section without thickness, the
// camber, position, thickness and leading-edge radius lines, and the slope line.
#pragma once

#include "console/console_channel.h"
#include "geometry/section_records.h"
#include "report/scale_dialogue.h"

namespace report {

// "NACA NUMBER OUT OF RANGE" and "YOU CAN NOT HAVE A ZERO THICKNESS!!".
void writeRefusal(console::ConsoleChannel& channel);

// A line holding one blank, then the maximum camber, position (in percent of chord),
// thickness and leading-edge radius lines.
void writeParameterLines(console::ConsoleChannel& channel,
                         const geometry::SectionParameters& parameters);

// The slope line; unscaled, it also carries the heading of the table that follows.
void writeSlopeLine(console::ConsoleChannel& channel, float leadingEdgeSlope,
                    const ScaleChoice& scale);

}  // namespace report
