// The soak run: the built zephra runs one long dialogue through pipes, section pass after
// section pass with the same designation (scale 2, Enter, continue 1, same 1, ...), 100,000
// passes unless ZEPHRA_SOAK_PASSES says otherwise (the sanitizer build sets a smaller count).
// Its memory is read from /proc/<pid>/status while it waits at the continue question after
// the first 1000 passes and after the last one, and must stay flat. The time of the first and
// the last 10,000 passes is reported, never checked: speed is for the benchmarks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr int kDefaultPasses = ZEPHRA_SOAK_PASSES;
constexpr int kSettledPasses = 1000;  // by then every page the run touches has been touched
constexpr long kFlatKiB = 256;
constexpr int kTimedPasses = 10000;

constexpr std::string_view kContinueQuestion = " DO YOU WANT TO CONTINUE? 1) YES 2) NO";

int passCount() {
  const char* text = std::getenv("ZEPHRA_SOAK_PASSES");
  if (text == nullptr || *text == '\0') return kDefaultPasses;
  return std::max(std::atoi(text), kSettledPasses + 1);
}

// The child's memory as the kernel reports it, in KiB.
struct Memory {
  long residentKiB = -1;  // VmRSS
  long peakKiB = -1;      // VmHWM
};

Memory readMemory(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Memory memory;
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string name;
    long value = -1;
    fields >> name >> value;
    if (name == "VmRSS:") memory.residentKiB = value;
    if (name == "VmHWM:") memory.peakKiB = value;
  }
  return memory;
}

// zephra with its standard input and output on pipes and its standard error in a file; the
// destructor kills it if the test ends before the run does.
struct Child {
  pid_t pid = -1;
  int input = -1;   // we write the keyboard here
  int output = -1;  // and read the screen here
  std::string errorPath;

  ~Child() {
    if (input >= 0) close(input);
    if (output >= 0) close(output);
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!errorPath.empty()) std::remove(errorPath.c_str());
  }
};

void start(Child& child) {
  const char* tmp = std::getenv("TMPDIR");
  child.errorPath = std::string(tmp != nullptr ? tmp : "/tmp") + "/zephra-soak-" +
                    std::to_string(getpid()) + "-err";
  std::array<int, 2> toChild{};
  std::array<int, 2> fromChild{};
  ASSERT_EQ(pipe(toChild.data()), 0);
  ASSERT_EQ(pipe(fromChild.data()), 0);
  const std::string errorPath = child.errorPath;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::FILE* errors = std::fopen(errorPath.c_str(), "w");
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    if (errors != nullptr) dup2(fileno(errors), STDERR_FILENO);
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    std::string program = ZEPHRA_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    execv(program.c_str(), argv);
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  child.pid = pid;
  child.input = toChild[1];
  child.output = fromChild[0];
}

void type(const Child& child, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(child.input, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    ASSERT_GT(written, 0) << "zephra stopped reading its input";
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Counts the continue questions on the screen, reading as much as comes.
struct ScreenReader {
  std::string tail;  // the end of what came so far, in case a question is split
  long questions = 0;
  bool ended = false;
};

void readUntilQuestions(const Child& child, ScreenReader& reader, long questions) {
  std::array<char, 65536> buffer{};
  while (reader.questions < questions && !reader.ended) {
    const ssize_t got = read(child.output, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      reader.ended = true;
      break;
    }
    std::string text = reader.tail;
    text.append(buffer.data(), static_cast<std::size_t>(got));
    for (std::size_t at = text.find(kContinueQuestion); at != std::string::npos;
         at = text.find(kContinueQuestion, at + 1)) {
      ++reader.questions;
    }
    const std::size_t keep = std::min(text.size(), kContinueQuestion.size() - 1);
    reader.tail = text.substr(text.size() - keep);
  }
}

double secondsBetween(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

TEST(Soak, MemoryStaysFlatOverManySectionPasses) {
  const int passes = passCount();
  const int timed = std::min(kTimedPasses, passes / 2);
  Child child;
  start(child);
  ASSERT_GT(child.pid, 0);
  ScreenReader reader;

  // The introduction's pause, the designation, and the first pass's scale answer and wait.
  type(child, "\n2412\n2\n\n");
  const auto begin = std::chrono::steady_clock::now();
  auto firstTimedEnd = begin;
  auto lastTimedBegin = begin;
  Memory settled;
  for (int pass = 1; pass <= passes; ++pass) {
    readUntilQuestions(child, reader, pass);
    ASSERT_FALSE(reader.ended) << "zephra ended after " << reader.questions << " passes";
    if (pass == timed) firstTimedEnd = std::chrono::steady_clock::now();
    if (pass == passes - timed) lastTimedBegin = std::chrono::steady_clock::now();
    if (pass == kSettledPasses) settled = readMemory(child.pid);
    // Continue, same designation, then the next pass's scale answer and wait.
    if (pass < passes) type(child, "1\n1\n2\n\n");
  }
  const auto end = std::chrono::steady_clock::now();
  const Memory last = readMemory(child.pid);

  type(child, "2\n\n");  // no more, and the closing screen's pause
  readUntilQuestions(child, reader, passes + 1);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  child.pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::ifstream errors(child.errorPath);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), {}), "");

  std::cout << "soak: " << passes << " section passes in " << secondsBetween(begin, end)
            << " s; the first " << timed << " in " << secondsBetween(begin, firstTimedEnd)
            << " s, the last " << timed << " in " << secondsBetween(lastTimedBegin, end) << " s\n"
            << "soak: VmRSS " << settled.residentKiB << " KiB after " << kSettledPasses
            << " passes, " << last.residentKiB << " KiB at the end; VmHWM " << settled.peakKiB
            << " KiB and " << last.peakKiB << " KiB\n";
  ASSERT_GT(settled.residentKiB, 0) << "no VmRSS in /proc/" << child.pid << "/status";
  ASSERT_GT(settled.peakKiB, 0);
  EXPECT_LE(std::labs(last.residentKiB - settled.residentKiB), kFlatKiB);
  EXPECT_LE(last.peakKiB - settled.peakKiB, kFlatKiB);
}

}  // namespace
