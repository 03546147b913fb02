// Speed of the wing verbs through their whole path, as one run of zephra ribs or zephra foam
// takes it past start-up: the command line read, the panel's sections built, every rib cut
// (sheeting, spar notches, kerf) or the foam core's pass sampled round both faces, the drawing
// module loaded and the drawing laid out and rendered (or the G-code written), and the file
// written whole into a memory-backed folder. The target: 20 ribs as a PDF and as a DXF well
// under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/memory_folder.h"
#include "driver/foam_command.h"
#include "driver/ribs_command.h"
#include "output/exit_status.h"
#include "output/program_output.h"

namespace {

using bench::MemoryFolder;

// 2415 at 250 mm tapering to 2409 at 150 mm over 600 mm.
const std::vector<std::string> kPanel{"--root", "2415",        "--tip", "2409",   "--root-chord",
                                      "250mm",  "--tip-chord", "150mm", "--span", "600mm"};

using Verb = int (*)(std::span<const char* const>, output::ProgramOutput&);

// Runs verb with the panel, the options and -o FOLDER/file until the benchmark ends; the file's
// size as a counter.
void runVerb(benchmark::State& state, Verb verb, const char* name, std::vector<std::string> options,
             const char* file) {
  const MemoryFolder folder("wing");
  if (folder.path.empty()) {
    state.SkipWithError("cannot make a folder on /dev/shm");
    return;
  }
  const std::string path = folder.path + "/" + file;
  std::vector<std::string> words{name};
  words.insert(words.end(), kPanel.begin(), kPanel.end());
  words.insert(words.end(), options.begin(), options.end());
  words.insert(words.end(), {"-o", path});
  std::vector<const char*> arguments;
  arguments.reserve(words.size());
  for (const std::string& word : words) arguments.push_back(word.c_str());
  std::ostringstream out;
  std::ostringstream errors;
  output::ProgramOutput output;
  output::bindStreams(output, out, errors);
  for (auto _ : state) {
    if (verb(arguments, output) != output::kStatusNormal || output.unsavedFiles != 0) {
      state.SkipWithError(("the verb failed: " + errors.str()).c_str());
      break;
    }
  }
  std::error_code error;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
}

const std::vector<std::string> kTwentyRibs{"--ribs",     "20",    "--washout", "2",
                                           "--sheeting", "1.5mm", "--spar",    "0.3,6mm,4mm",
                                           "--kerf",     "0.2mm", "--paper",   "a4"};

void BM_RibsVerbPdf(benchmark::State& state) {
  runVerb(state, driver::runRibs, "ribs", kTwentyRibs, "ribs.pdf");
}
BENCHMARK(BM_RibsVerbPdf)->Unit(benchmark::kMillisecond);

void BM_RibsVerbDxf(benchmark::State& state) {
  runVerb(state, driver::runRibs, "ribs", kTwentyRibs, "ribs.dxf");
}
BENCHMARK(BM_RibsVerbDxf)->Unit(benchmark::kMillisecond);

// The same twenty ribs as bare outlines: no sheeting, notch or kerf to cut.
void BM_RibsVerbPlainDxf(benchmark::State& state) {
  runVerb(state, driver::runRibs, "ribs", {"--ribs", "20"}, "ribs.dxf");
}
BENCHMARK(BM_RibsVerbPlainDxf)->Unit(benchmark::kMillisecond);

const std::vector<std::string> kCore{"--sweep", "40mm",  "--washout",   "2",
                                     "--kerf",  "1.2mm", "--tower-gap", "100mm"};

void BM_FoamVerbGcode(benchmark::State& state) {
  runVerb(state, driver::runFoam, "foam", kCore, "core.gcode");
}
BENCHMARK(BM_FoamVerbGcode)->Unit(benchmark::kMillisecond);

void BM_FoamVerbPreview(benchmark::State& state) {
  runVerb(state, driver::runFoam, "foam", kCore, "core.svg");
}
BENCHMARK(BM_FoamVerbPreview)->Unit(benchmark::kMillisecond);

}  // namespace
