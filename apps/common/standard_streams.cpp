// Standard streams and signals of the programs: see standard_streams.h.
#include "common/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "rigidsum/report.h"

namespace rigidsum {
namespace {

extern "C" void RemoveTemporariesAndEnd(int signal_number) {
  RemoveReportTemporariesFromSignalHandler();
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal_number, &plain, nullptr);
  raise(signal_number);  // delivered on return: the process ends by the signal
}

}  // namespace

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int placeholder = open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (placeholder < 0 || placeholder == fd) continue;  // the lowest free number: fd itself
    dup2(placeholder, fd);
    close(placeholder);
  }
}

void HandleSignals() {
  signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write (EPIPE)
  signal(SIGXFSZ, SIG_IGN);  // a write past the file-size limit fails with EFBIG
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old = {};
    if (sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction handler = {};
    handler.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&handler.sa_mask);
    sigaction(s, &handler, nullptr);
  }
}

}  // namespace rigidsum
