// Replacing output files: see replace_file.h.
#include "report/replace_file.h"

#include "base/descriptors.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace rigidsum {
namespace {

// The temporaries of this process not yet renamed or removed, where a
// signal handler can reach them: fixed slots, claimed and released
// atomically, read without locks.
constexpr int SLOT_COUNT = 16;
enum SlotState { SLOT_FREE = 0, SLOT_FILLING = 1, SLOT_ARMED = 2 };
struct Slot {
  std::atomic<int> state{SLOT_FREE};
  char path[PATH_MAX];
};
Slot slots[SLOT_COUNT];

// Returns the slot holding `path`, or -1 when none is free or the path is too
// long to keep (the temporary then stays unknown to the signal handler).
int Arm(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < SLOT_COUNT; ++i) {
    int expected = SLOT_FREE;
    if (!slots[i].state.compare_exchange_strong(expected, SLOT_FILLING)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(SLOT_ARMED);
    return i;
  }
  return -1;
}

void Disarm(ReplacedFile& file) {
  if (file.slot >= 0) slots[file.slot].state.store(SLOT_FREE);
  file.slot = -1;
}

// Six characters that make a name of our own likely on the first try: the
// process, a count and the clock.
std::string UniqueSuffix() {
  static std::atomic<std::uint64_t> count{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t n = (static_cast<std::uint64_t>(::getpid()) << 40) ^ (count.fetch_add(1) << 32) ^
                    static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 20);
  n *= 0x9E3779B97F4A7C15u;  // spreads the bits over the characters taken
  static constexpr char DIGITS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string suffix(6, '0');
  for (char& c : suffix) {
    c = DIGITS[n % 62];
    n /= 62;
  }
  return suffix;
}

// ".rigidsum.out.Xy3kQ9" beside "dir/rigidsum.out".
std::string TemporaryName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, base) + "." + path.substr(base) + "." + UniqueSuffix();
}

// Holds back the signals that remove the temporaries while one is being made
// and armed, so that none is left behind unknown.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, s);
    pthread_sigmask(SIG_BLOCK, &held, &saved_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// Creates the temporary; `keep_mode` gives it `mode`, otherwise it gets
// 0666 less the umask like any new file. Returns the descriptor or -1.
int CreateTemporary(ReplacedFile& file, bool keep_mode, mode_t mode) {
  const SignalsHeld held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryName(file.path);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keep_mode ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (keep_mode) (void)::fchmod(fd, mode);  // a failure leaves 0600: still the owner's file
    file.temporary = std::move(name);
    file.slot = Arm(file.temporary);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int BeginReplace(ReplacedFile& file, const std::string& path) {
  file.path = path;
  file.temporary.clear();
  file.slot = -1;
  struct stat st;
  bool replace = false, keep_mode = false;
  mode_t mode = 0;
  if (::lstat(path.c_str(), &st) == 0) {
    // A file of its own that may be written; anything else is written in
    // place, where open() refuses one that may not be written.
    keep_mode = replace = S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                          ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    mode = st.st_mode & 07777;
  } else {
    replace = errno == ENOENT;
  }
  if (replace) {
    const int fd = CreateTemporary(file, keep_mode, mode);
    if (fd >= 0) {
      const int moved = AboveStandardStreams(fd);
      if (moved < 0) {
        const int error = errno;
        AbandonReplace(file);
        errno = error;
      }
      return moved;
    }
    // A directory where no new file may be made, or a name too long for the
    // temporary: written in place. Any other failure (a full
    // disk, say) is the run's, and the file stays as it was.
    if (errno != EACCES && errno != EPERM && errno != EROFS && errno != ENAMETOOLONG) return -1;
  }
  return AboveStandardStreams(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

namespace {

// Puts the temporary in the file's place. Over an earlier regular file the
// two are exchanged and the earlier one, now under the temporary's name, is
// removed: a rename over it would have ext4 start writing the new file to
// disk at once, inside the call, which an exchange does not. Where there is
// no earlier file, or the file system cannot exchange, a plain rename.
int PutInPlace(const ReplacedFile& file) {
#if defined(RENAME_EXCHANGE)
  struct stat st;
  if (::lstat(file.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if (::renameat2(AT_FDCWD, file.temporary.c_str(), AT_FDCWD, file.path.c_str(), RENAME_EXCHANGE) == 0) {
      ::unlink(file.temporary.c_str());  // the earlier file
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return errno;
  }
#endif
  return ::rename(file.temporary.c_str(), file.path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int CommitReplace(ReplacedFile& file) {
  if (file.temporary.empty()) return 0;
  const int error = PutInPlace(file);
  if (error != 0) ::unlink(file.temporary.c_str());
  Disarm(file);
  file.temporary.clear();
  return error;
}

void AbandonReplace(ReplacedFile& file) {
  if (file.temporary.empty()) return;
  ::unlink(file.temporary.c_str());
  Disarm(file);
  file.temporary.clear();
}

void RemovePendingTemporaries() {
  for (Slot& slot : slots)
    if (slot.state.load() == SLOT_ARMED) ::unlink(slot.path);
}

}  // namespace rigidsum
