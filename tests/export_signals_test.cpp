// A long zephra export into a folder, ended by SIGINT, SIGTERM or SIGHUP at several moments:
// the process dies by that signal, no temporary is left in the folder, and every file there is
// whole.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/program_run.h"

namespace {

using tests::namesIn;
using tests::ProgramRun;
using tests::readFile;

constexpr int kPoints = 5000;

// Every cambered section with a thickness of a multiple of 3 %: 9 x 10 x 33 = 2970.
std::vector<std::string> camberedDesignations() {
  std::vector<std::string> designations;
  for (int camber = 1; camber <= 9; ++camber) {
    for (int position = 0; position <= 9; ++position) {
      for (int thickness = 3; thickness <= 99; thickness += 3) {
        designations.push_back(std::to_string(camber) + std::to_string(position) +
                               (thickness < 10 ? "0" : "") + std::to_string(thickness));
      }
    }
  }
  return designations;
}

// The files of the folder that are not hidden: the finished ones.
int finishedFiles(const std::string& folder) {
  int count = 0;
  for (const std::string& name : namesIn(folder)) count += name.front() != '.';
  return count;
}

// A whole Selig file of kPoints points a surface: its name line, 2 kPoints - 1 points, the last
// one the lower trailing edge (x within 5 mm of the 1000 mm chord).
bool isWhole(const std::string& text, const std::string& designation) {
  if (text.rfind("NACA " + designation + "\n", 0) != 0 || !text.ends_with('\n')) return false;
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
  const double lastX = std::stod(text.substr(lastStart));
  return lines == 1 + 2 * kPoints - 1 && lastX > 995.0 && lastX < 1005.0;
}

TEST(ExportSignals, AnEndingSignalLeavesOnlyWholeFilesAndEndsTheProcessByItself) {
  const std::vector<std::string> designations = camberedDesignations();
  ASSERT_EQ(designations.size(), 2970u);
  // The moments: before the first file is done, and while later ones are written, each a few
  // tenths of a millisecond after a file was finished, when the next one is being made.
  const struct {
    int afterFiles;
    int microseconds;
  } moments[] = {{0, 0}, {1, 0}, {5, 300}, {20, 700}};
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    for (const auto& moment : moments) {
      SCOPED_TRACE(testing::Message() << "signal " << signalNumber << " after " << moment.afterFiles
                                      << " files and " << moment.microseconds << " us");
      const tests::ScratchFolder folder;
      ASSERT_FALSE(folder.path.empty());
      std::vector<std::string> arguments = {"export"};
      arguments.insert(arguments.end(), designations.begin(), designations.end());
      for (const char* option : {"--points", "5000", "--chord", "1000mm", "-d"}) {
        arguments.emplace_back(option);
      }
      arguments.push_back(folder.path);
      tests::RunningProgram running = tests::startZephra(arguments, tests::RunSetup{});
      ASSERT_GT(running.pid, 0);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (finishedFiles(folder.path) < moment.afterFiles &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      std::this_thread::sleep_for(std::chrono::microseconds(moment.microseconds));
      kill(running.pid, signalNumber);
      const ProgramRun run = tests::waitForZephra(running);
      EXPECT_EQ(run.endingSignal, signalNumber) << "status " << run.status << ": " << run.err;
      const std::set<std::string> names = namesIn(folder.path);
      EXPECT_LT(names.size(), designations.size()) << "the run ended before the signal";
      for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_NE(name.front(), '.') << "a temporary was left behind";
        ASSERT_TRUE(name.starts_with("naca") && name.ends_with(".dat"));
        EXPECT_TRUE(isWhole(readFile(folder.path + "/" + name), name.substr(4, 4)));
      }
      // The last file finished, written just before the signal, byte for byte.
      if (!names.empty()) {
        const std::string last = *names.rbegin();
        EXPECT_EQ(readFile(folder.path + "/" + last),
                  tests::runZephra(
                      {"export", last.substr(4, 4), "--points", "5000", "--chord", "1000mm"}, "")
                      .out);
      }
    }
  }
}

}  // namespace
