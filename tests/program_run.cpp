#include "tests/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tests {
namespace {

struct Launch {
  std::string program;
  bool searchPath = false;
  bool closeInput = false;
  bool headless = false;
  unsigned timeoutSeconds = 0;
};

ProgramRun runProcess(const Launch& launch, const std::vector<std::string>& arguments,
                      const std::string& input) {
  const std::string inPath = scratchPath("in");
  const std::string outPath = scratchPath("out");
  const std::string errPath = scratchPath("err");
  std::ofstream(inPath, std::ios::binary) << input;
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (launch.closeInput) close(0);
    if (launch.headless) unsetenv("DISPLAY");
    if (launch.timeoutSeconds > 0) alarm(launch.timeoutSeconds);
    std::vector<char*> argv;
    std::string program = launch.program;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (launch.searchPath) {
      execvp(program.c_str(), argv.data());
    } else {
      execv(program.c_str(), argv.data());
    }
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string scratchPath(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/zephra-test-" + std::to_string(getpid()) +
         "-" + name;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = scratchPath("folder-XXXXXX");
  if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string zephraPath() { return ZEPHRA_PROGRAM; }

ProgramRun runZephra(const std::vector<std::string>& arguments, const std::string& input,
                     bool closeInput) {
  Launch launch;
  launch.program = ZEPHRA_PROGRAM;
  launch.closeInput = closeInput;
  return runProcess(launch, arguments, input);
}

bool toolInstalled(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

ProgramRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& input, unsigned timeoutSeconds) {
  Launch launch;
  launch.program = program;
  launch.searchPath = true;
  launch.headless = true;
  launch.timeoutSeconds = timeoutSeconds;
  return runProcess(launch, arguments, input);
}

}  // namespace tests
