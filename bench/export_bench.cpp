// Speed of zephra export: one section's points and text, and 1000 designations exported into
// a memory-backed folder, side by side with the floor of merely creating, writing and renaming
// 1000 files of the same size there, and with XFOIL generating and saving the same 1000
// sections in one process (its own NACA and SAVE commands; the CPU time of the child). Each
// family's sections are timed the same way, read, computed, written as text and saved one by
// one as the verb does, so that their ratio to the floor can be set beside the four-digit one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/memory_folder.h"
#include "coordinates/coordinate_text.h"
#include "driver/export_command.h"
#include "files/safe_file.h"
#include "geometry/designation.h"
#include "geometry/exact_section.h"
#include "geometry/section_designation.h"
#include "output/exit_status.h"
#include "output/program_output.h"

namespace {

namespace fs = std::filesystem;
using bench::MemoryFolder;

// 1000 designations: every camber and position digit with ten thicknesses from 6 to 50 %.
std::vector<std::string> thousandDesignations() {
  std::vector<std::string> designations;
  for (int m = 0; m <= 9; ++m) {
    for (int p = 0; p <= 9; ++p) {
      for (const int t : {6, 9, 12, 15, 18, 21, 24, 30, 40, 50}) {
        designations.push_back(std::to_string(m) + std::to_string(p) + (t < 10 ? "0" : "") +
                               std::to_string(t));
      }
    }
  }
  return designations;
}

std::string seligText(std::int32_t designation) {
  std::vector<double> stations;
  geometry::placeStations(81, geometry::PointSpacing::kCosine, stations);
  geometry::ExactShape shape;
  geometry::decodeExactShape(designation, geometry::TrailingEdge::kOpen, shape);
  geometry::ExactSection section;
  geometry::computeExactSection(shape, stations, 1.0, section);
  std::string text;
  coordinates::buildCoordinateText(section, geometry::sectionName(designation),
                                   coordinates::Layout::kSelig, text);
  return text;
}

// One section's 161 points and its Selig text, in storage reused from call to call.
void BM_SectionPointsAndText(benchmark::State& state) {
  std::vector<double> stations;
  geometry::placeStations(81, geometry::PointSpacing::kCosine, stations);
  geometry::ExactShape shape;
  geometry::decodeExactShape(2412, geometry::TrailingEdge::kOpen, shape);
  geometry::ExactSection section;
  std::string text;
  for (auto _ : state) {
    geometry::computeExactSection(shape, stations, 1.0, section);
    coordinates::buildCoordinateText(section, "NACA 2412", coordinates::Layout::kSelig, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SectionPointsAndText);

// The families timed, each by 1000 designations spread over its digits (a few of the
// 16-series' 990 come twice).
enum Family : int {
  kFourDigit,
  kFiveDigit,
  kReflexed,
  kFourDigitModified,
  kFiveDigitModified,
  kSixteenSeries,
};

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::vector<std::string> thousandOf(int family) {
  // Pairs of the modified law's I and M.
  const char* const modifications[] = {"-64", "-34", "-63", "-02", "-96",
                                       "-45", "-65", "-33", "-82", "-26"};
  if (family == kFourDigit) return thousandDesignations();
  std::vector<std::string> designations;
  for (int i = 0; i < 1000; ++i) {
    switch (family) {
      case kFiveDigit:  // L 1-5, P 1-5, thickness 6-45 %
        designations.push_back(std::to_string(1 + i % 5) + std::to_string(1 + i / 5 % 5) + "0" +
                               twoDigits(6 + i / 25));
        break;
      case kReflexed:  // L 1-5, P 2-5, thickness 6-55 %
        designations.push_back(std::to_string(1 + i % 5) + std::to_string(2 + i / 5 % 4) + "1" +
                               twoDigits(6 + i / 20));
        break;
      case kFourDigitModified:  // every camber and position digit, 12 %, ten I and M
        designations.push_back(twoDigits(i % 100) + "12" + modifications[i / 100]);
        break;
      case kFiveDigitModified:  // L 1-5, P 1-5, four thicknesses, ten I and M
        designations.push_back(std::to_string(1 + i % 5) + std::to_string(1 + i / 5 % 5) + "0" +
                               twoDigits(9 + 3 * (i / 25 % 4)) + modifications[i / 100]);
        break;
      default:  // 16-series: every design lift coefficient, thickness 1-99 %
        designations.push_back("16-" + std::to_string(i % 10) + twoDigits(1 + i / 10 % 99));
        break;
    }
  }
  return designations;
}

constexpr const char* kFamilyLabels[] = {"2412 ...",    "23012 ...",    "23112 ...",
                                         "0012-64 ...", "23015-64 ...", "16-212 ..."};

// One section of the family's first designation: its 161 points and Selig text.
void BM_FamilySectionPointsAndText(benchmark::State& state) {
  const std::string designation = thousandOf(static_cast<int>(state.range(0))).front();
  geometry::ExactShape shape;
  std::string why;
  if (!geometry::parseSection(designation, geometry::TrailingEdge::kOpen, shape, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> stations;
  geometry::placeStations(81, geometry::PointSpacing::kCosine, stations);
  geometry::ExactSection section;
  std::string text;
  const std::string name = geometry::sectionName(shape);
  for (auto _ : state) {
    geometry::computeExactSection(shape, stations, 1.0, section);
    coordinates::buildCoordinateText(section, name, coordinates::Layout::kSelig, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetLabel(designation);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FamilySectionPointsAndText)->DenseRange(kFourDigit, kSixteenSeries);

// 1000 designations of a family, each read from its text, computed at 81 cosine stations a
// surface, written as Selig text and saved whole as stem.dat into one opened folder on
// /dev/shm: the export's work for every file, without its option reading.
void BM_FamilyFiles1000(benchmark::State& state) {
  const MemoryFolder folder("family");
  if (folder.path.empty()) {
    state.SkipWithError("cannot make a folder on /dev/shm");
    return;
  }
  const std::vector<std::string> designations = thousandOf(static_cast<int>(state.range(0)));
  files::OpenFolder opened;
  std::string reason;
  if (!files::openFolder(folder.path, opened, reason)) {
    state.SkipWithError(reason.c_str());
    return;
  }
  std::vector<double> stations;
  geometry::placeStations(81, geometry::PointSpacing::kCosine, stations);
  geometry::ExactSection section;
  std::string text;
  std::string fileName;
  for (auto _ : state) {
    for (const std::string& designation : designations) {
      geometry::ExactShape shape;
      if (!geometry::parseSection(designation, geometry::TrailingEdge::kOpen, shape, reason)) {
        state.SkipWithError(reason.c_str());
        break;
      }
      geometry::computeExactSection(shape, stations, 1.0, section);
      coordinates::buildCoordinateText(section, geometry::sectionName(shape),
                                       coordinates::Layout::kSelig, text);
      fileName.assign(geometry::sectionFileStem(shape)).append(".dat");
      if (!files::writeFileInFolder(opened, fileName, text, reason)) {
        state.SkipWithError(reason.c_str());
        break;
      }
    }
  }
  files::closeFolder(opened);
  state.SetLabel(kFamilyLabels[state.range(0)]);
}
BENCHMARK(BM_FamilyFiles1000)
    ->DenseRange(kFourDigit, kSixteenSeries)
    ->Unit(benchmark::kMillisecond);

// zephra export DESIGNATION x 1000 -d FOLDER, run in this process as the verb runs.
void BM_Export1000(benchmark::State& state) {
  const MemoryFolder folder("export");
  if (folder.path.empty()) {
    state.SkipWithError("cannot make a folder on /dev/shm");
    return;
  }
  const std::vector<std::string> designations = thousandDesignations();
  std::vector<const char*> arguments = {"export"};
  for (const std::string& designation : designations) arguments.push_back(designation.c_str());
  arguments.push_back("-d");
  arguments.push_back(folder.path.c_str());
  std::ostringstream out;
  std::ostringstream errors;
  output::ProgramOutput output;
  output::bindStreams(output, out, errors);
  for (auto _ : state) {
    if (driver::runExport(arguments, output) != output::kStatusNormal || output.unsavedFiles != 0) {
      state.SkipWithError("the export failed");
      break;
    }
  }
}
BENCHMARK(BM_Export1000)->Unit(benchmark::kMillisecond);

// The floor: 1000 files of a 2412 Selig file's size, each created under a temporary name
// (O_CREAT | O_EXCL | O_NOFOLLOW), written in one call, closed and renamed into place.
void BM_FileFloor1000(benchmark::State& state) {
  const MemoryFolder folder("floor");
  if (folder.path.empty()) {
    state.SkipWithError("cannot make a folder on /dev/shm");
    return;
  }
  const std::string bytes = seligText(2412);
  std::vector<std::string> temporaries;
  std::vector<std::string> finals;
  for (const std::string& designation : thousandDesignations()) {
    temporaries.push_back(folder.path + "/.naca" + designation + ".dat.abcdef.part");
    finals.push_back(folder.path + "/naca" + designation + ".dat");
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < finals.size(); ++i) {
      const int fd =
          open(temporaries[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
          close(fd) != 0 || std::rename(temporaries[i].c_str(), finals[i].c_str()) != 0) {
        state.SkipWithError("a file could not be written");
        return;
      }
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FileFloor1000)->Unit(benchmark::kMillisecond);

// XFOIL, headless (graphics off, no DISPLAY), given NACA and SAVE for the same 1000 sections
// in one process. The time reported is the child's user and system CPU time.
void BM_Xfoil1000(benchmark::State& state) {
  const MemoryFolder folder("xfoil");
  if (folder.path.empty()) {
    state.SkipWithError("cannot make a folder on /dev/shm");
    return;
  }
  const std::string script = folder.path + "/commands";
  const std::string saved = folder.path + "/saved";
  {
    std::ofstream commands(script);
    commands << "PLOP\nG\n\n";
    for (const std::string& designation : thousandDesignations()) {
      commands << "NACA " << designation << "\nSAVE " << saved << "/naca" << designation
               << ".dat\n";
    }
    commands << "QUIT\n";
  }
  for (auto _ : state) {
    // SAVE asks before it replaces a file: every run starts from an empty folder.
    std::error_code ignored;
    fs::remove_all(saved, ignored);
    fs::create_directory(saved);
    const pid_t child = fork();
    if (child == 0) {
      const int in = open(script.c_str(), O_RDONLY);
      const int null = open("/dev/null", O_WRONLY);
      dup2(in, 0);
      dup2(null, 1);
      dup2(null, 2);
      unsetenv("DISPLAY");
      execlp("xfoil", "xfoil", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("xfoil did not run (is it installed?)");
      break;
    }
    const double seconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_Xfoil1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
