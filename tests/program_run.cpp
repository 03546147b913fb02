#include "tests/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace tests {
namespace {

constexpr auto kLongestRun = std::chrono::seconds(60);

// A new empty file of the test's own, by a unique name.
std::string uniqueFile(const std::string& name) {
  std::string path = scratchPath(name + "-XXXXXX");
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

// In the child: makes fd what the sink says (path for kFile, appended to where append).
void setUpSink(int fd, Sink sink, const std::string& path, bool append = false) {
  switch (sink) {
    case Sink::kFile: {
      const int file = open(path.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0600);
      dup2(file, fd);
      if (file != fd) close(file);
      break;
    }
    case Sink::kClosed:
      close(fd);
      break;
    case Sink::kFull: {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, fd);
      if (full != fd) close(full);
      break;
    }
    case Sink::kBrokenPipe: {
      std::array<int, 2> ends{};
      if (pipe(ends.data()) != 0) _exit(126);
      close(ends[0]);
      dup2(ends[1], fd);
      if (ends[1] != fd) close(ends[1]);
      signal(SIGPIPE, SIG_IGN);  // ignored dispositions survive exec
      break;
    }
  }
}

[[noreturn]] void execZephra(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string program = ZEPHRA_PROGRAM;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Starts zephra with standard input from inputFd (closed when -1), in the child.
pid_t spawn(const std::vector<std::string>& arguments, int inputFd, int parentEnd,
            const RunSetup& setup, const std::string& outPath, const std::string& errPath) {
  const pid_t child = fork();
  if (child != 0) return child;
  signal(SIGPIPE, SIG_DFL);  // the test process ignores it, so that feeding an ended run is safe
  if (parentEnd >= 0) close(parentEnd);
  if (inputFd >= 0) {
    dup2(inputFd, 0);
    if (inputFd != 0) close(inputFd);
  } else {
    close(0);
  }
  setUpSink(1, setup.out, setup.outFile.empty() ? outPath : setup.outFile,
            setup.appendOut && !setup.outFile.empty());
  setUpSink(2, setup.err, errPath);
  execZephra(arguments);
}

ProgramRun collect(pid_t child, const std::string& outPath, const std::string& errPath) {
  int status = 0;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    ended = done == child || (done < 0 && errno != EINTR);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ProgramRun run;
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  } else {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.endingSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string scratchPath(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/zephra-test-" + std::to_string(getpid()) +
         "-" + name;
}

ProgramRun runZephra(const std::vector<std::string>& arguments, const std::string& input,
                     bool closeInput) {
  RunSetup setup;
  setup.closeInput = closeInput;
  return runZephraWith(arguments, input, setup);
}

ProgramRun runZephraWith(const std::vector<std::string>& arguments, const std::string& input,
                         const RunSetup& setup) {
  const std::string inPath = uniqueFile("in");
  const std::string outPath = uniqueFile("out");
  const std::string errPath = uniqueFile("err");
  std::ofstream(inPath, std::ios::binary) << input;
  const int in = setup.closeInput ? -1 : open(inPath.c_str(), O_RDONLY);
  const pid_t child = spawn(arguments, in, -1, setup, outPath, errPath);
  if (in >= 0) close(in);
  std::remove(inPath.c_str());
  return collect(child, outPath, errPath);
}

RunningProgram startZephra(const std::vector<std::string>& arguments, const RunSetup& setup) {
  signal(SIGPIPE, SIG_IGN);  // a run that has ended must not end the test that feeds it
  RunningProgram running;
  running.outPath = uniqueFile("out");
  running.errPath = uniqueFile("err");
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) return running;
  running.pid = spawn(arguments, ends[0], ends[1], setup, running.outPath, running.errPath);
  close(ends[0]);
  running.input = ends[1];
  return running;
}

void feed(RunningProgram& running, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(running.input, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void closeInput(RunningProgram& running) {
  if (running.input >= 0) close(running.input);
  running.input = -1;
}

ProgramRun waitForZephra(RunningProgram& running) {
  ProgramRun run = collect(running.pid, running.outPath, running.errPath);
  closeInput(running);
  return run;
}

std::string zephraPath() { return ZEPHRA_PROGRAM; }

ProgramRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& input) {
  const std::string inPath = uniqueFile("tool-in");
  const std::string outPath = uniqueFile("tool-out");
  const std::string errPath = uniqueFile("tool-err");
  std::ofstream(inPath, std::ios::binary) << input;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    dup2(in, 0);
    setUpSink(1, Sink::kFile, outPath);
    setUpSink(2, Sink::kFile, errPath);
    unsetenv("DISPLAY");
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(name.c_str(), argv.data());
    _exit(127);
  }
  ProgramRun run = collect(child, outPath, errPath);
  std::remove(inPath.c_str());
  return run;
}

}  // namespace tests
