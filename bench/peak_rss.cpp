// Runs a program and writes its peak resident memory in KiB, counted page
// by page:
//   rigidsum_peak_rss OUT_FILE PROGRAM [ARG...]
// The program keeps this process's standard streams; its exit status
// becomes this one's (128 + the signal when a signal ended it; 2 when it
// cannot be run or watched).
//
// Why not GNU time's %M (the kernel's ru_maxrss): the kernel keeps a
// process's counts of resident pages in per-CPU counters (Linux 6.2 on),
// and the high-water mark behind ru_maxrss reads only their shared total,
// without what each CPU has not folded in yet: fewer than 32 pages (128 KiB)
// for each CPU the program ran on and each kind of page (file, anonymous),
// on machines of up to 16 CPUs. The figure then lies below the program's
// true peak by an amount that depends on where the counts stood when they
// were last folded, not on the memory: two runs with equal peaks can differ
// by 128 KiB. Here the program is stopped as it exits (ptrace's exit event,
// before its memory is released) and its memory read from /proc: its
// mappings' resident pages counted one by one (smaps_rollup), or the
// high-water mark (VmHWM in status) when that is higher, as it is when the
// program released memory before it ended. The figure is the program's
// own: the process that started it, which ru_maxrss folds in, is not in it.
#include <sys/ptrace.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The value in KiB of the first line of /proc/PID/FILE that starts with
// `key`, or -1.
long ProcField(pid_t pid, const char* file, const char* key) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + file;
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return -1;
  char line[256];
  long value = -1;
  const std::size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, key, n) == 0) {
      value = std::strtol(line + n, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_FILE PROGRAM [ARG...]\n", argv[0]);
    return 2;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("rigidsum_peak_rss: fork");
    return 2;
  }
  if (pid == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
    ::raise(SIGSTOP);  // for the options to be set before the program starts
    ::execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
    std::fprintf(stderr, "rigidsum_peak_rss: %s did not start under ptrace\n", argv[2]);
    return 2;
  }
  if (::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) != 0) {
    std::perror("rigidsum_peak_rss: ptrace");
    ::kill(pid, SIGKILL);
    return 2;
  }
  long peak = -1;
  bool started = false;  // the program is in place of the fork's copy of this one
  int signal = 0;
  for (;;) {
    if (::ptrace(PTRACE_CONT, pid, nullptr, signal) != 0) {
      std::perror("rigidsum_peak_rss: ptrace");
      return 2;
    }
    signal = 0;
    if (::waitpid(pid, &status, 0) != pid) {
      std::perror("rigidsum_peak_rss: waitpid");
      return 2;
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    const int event = status >> 16;
    if (event == PTRACE_EVENT_EXEC) {
      started = true;
    } else if (event == PTRACE_EVENT_EXIT && started) {
      const long resident = ProcField(pid, "smaps_rollup", "Rss:");
      const long high_water = ProcField(pid, "status", "VmHWM:");
      peak = resident > high_water ? resident : high_water;
    } else if (event == 0) {
      signal = WSTOPSIG(status);  // a signal sent to the program goes on to it
    }
  }
  if (peak < 0) {
    std::fprintf(stderr, "rigidsum_peak_rss: no figure for %s (exec failed, or /proc unreadable)\n", argv[2]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr || std::fprintf(out, "%ld\n", peak) < 0 || std::fclose(out) != 0) {
    std::fprintf(stderr, "rigidsum_peak_rss: cannot write %s\n", argv[1]);
    return 2;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
