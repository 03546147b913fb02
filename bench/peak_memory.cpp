// Peak memory of a whole scripted run: runs a program with its standard input from a file and
// its output discarded, and reports the largest resident set it reached (the system's count for
// the finished child).
//
// usage: zephra_peak_memory INPUT PROGRAM [ARGUMENTS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zephra_peak_memory INPUT PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    const int input = open(argv[1], O_RDONLY);
    const int output = open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0) _exit(127);
    dup2(input, 0);
    dup2(output, 1);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) < 0) {
    std::perror("zephra_peak_memory");
    return 1;
  }
  std::printf("peak resident memory: %ld KiB (exit status %d)\n", usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
