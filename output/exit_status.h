// The program's exit statuses, the same for the dialogue and every verb. A signal whose default
// action ends the process ends it by that signal instead.
#pragma once

namespace output {

constexpr int kStatusNormal = 0;      // the normal end and the graphics stop
constexpr int kStatusInputError = 1;  // a console input error
constexpr int kStatusUsage = 2;       // a wrong command line or an unusable save folder
constexpr int kStatusOutputLost = 3;  // standard output or standard error could not be written
constexpr int kStatusUnsaved = 4;     // files the run was asked to save could not be written

}  // namespace output
