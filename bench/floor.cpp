// The floor of a run: a program that does the least any program with
// rigidsum's job must do. It starts, reads the input file's name from
// standard input, reads the whole input file once, and writes bytes prepared
// beforehand (rigidsum's own console lines, report and trace for that input,
// built into this binary) to standard output, standard error,
// "rigidsum.out" and "rigidsum.dbg". It computes and formats nothing.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

// FLOOR_DATA is the folder of the prepared files, set by the build.
asm(".section .rodata\n"
    ".balign 16\n"
    "floor_stdout: .incbin \"" FLOOR_DATA "/stdout\"\n"
    "floor_stdout_end:\n"
    "floor_stderr: .incbin \"" FLOOR_DATA "/stderr\"\n"
    "floor_stderr_end:\n"
    "floor_report: .incbin \"" FLOOR_DATA "/rigidsum.out\"\n"
    "floor_report_end:\n"
    "floor_trace: .incbin \"" FLOOR_DATA "/rigidsum.dbg\"\n"
    "floor_trace_end:\n"
    ".previous\n");
extern "C" const char floor_stdout[], floor_stdout_end[], floor_stderr[], floor_stderr_end[];
extern "C" const char floor_report[], floor_report_end[], floor_trace[], floor_trace_end[];

namespace {

bool WriteAll(int fd, const char* data, const char* end) {
  while (data < end) {
    ssize_t n = ::write(fd, data, static_cast<std::size_t>(end - data));
    if (n <= 0) return false;
    data += n;
  }
  return true;
}

bool CreateWith(const char* name, const char* data, const char* end) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd >= 0 && WriteAll(fd, data, end);
}

}  // namespace

int main() {
  char name[256];
  ssize_t n = ::read(0, name, sizeof name - 1);
  if (n <= 0) return 2;
  ssize_t len = 0;
  while (len < n && name[len] != '\n' && name[len] != '\r') ++len;
  while (len > 0 && name[len - 1] == ' ') --len;
  name[len] = '\0';

  const int input = ::open(name, O_RDONLY | O_CLOEXEC);
  if (input < 0) return 2;
  char buffer[1 << 16];
  while ((n = ::read(input, buffer, sizeof buffer)) > 0) {
  }
  if (n < 0) return 2;

  if (!CreateWith("rigidsum.out", floor_report, floor_report_end)) return 2;
  if (!CreateWith("rigidsum.dbg", floor_trace, floor_trace_end)) return 2;
  if (!WriteAll(1, floor_stdout, floor_stdout_end)) return 2;
  if (!WriteAll(2, floor_stderr, floor_stderr_end)) return 2;
  return 0;
}
