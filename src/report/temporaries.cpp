// The table of temporaries, their names and the removal of stale ones: see
// temporaries.h and replace_file.h.
#include "report/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "report/replace_file.h"

namespace rigidsum {
namespace {

// Fixed slots, claimed and released atomically, read without locks: a slot
// is ARMED only while its directory descriptor and name are complete.
constexpr int SLOT_COUNT = 64;
enum SlotState { SLOT_FREE = 0, SLOT_FILLING = 1, SLOT_ARMED = 2 };
struct Slot {
  std::atomic<int> state{SLOT_FREE};
  int dir_fd = -1;
  char name[NAME_MAX + 1];
};
Slot slots[SLOT_COUNT];

constexpr char DIGITS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t SUFFIX_SIZE = 6;

// Six characters that make a name of our own likely on the first try: the
// process, a count and the clock.
std::string UniqueSuffix() {
  static std::atomic<std::uint64_t> count{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t n = (static_cast<std::uint64_t>(::getpid()) << 40) ^ (count.fetch_add(1) << 32) ^
                    static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 20);
  n *= 0x9E3779B97F4A7C15u;  // spreads the bits over the characters taken
  std::string suffix(SUFFIX_SIZE, '0');
  for (char& c : suffix) {
    c = DIGITS[n % 62];
    n /= 62;
  }
  return suffix;
}

bool IsSuffix(const char* text) {
  std::size_t i = 0;
  for (; text[i] != '\0'; ++i)
    if (i >= SUFFIX_SIZE || std::strchr(DIGITS, text[i]) == nullptr) return false;
  return i == SUFFIX_SIZE;
}

}  // namespace

std::string TemporaryNameFor(const std::string& base) { return "." + base + "." + UniqueSuffix(); }

bool IsReportTemporary(const char* name) {
  for (const char* prefix : {".rigidsum.out.", ".rigidsum.dbg."})
    if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return IsSuffix(name + std::strlen(prefix));
  return false;
}

int ArmTemporary(int dir_fd, const std::string& name) {
  if (name.size() > NAME_MAX) return -1;
  for (int i = 0; i < SLOT_COUNT; ++i) {
    int expected = SLOT_FREE;
    if (!slots[i].state.compare_exchange_strong(expected, SLOT_FILLING)) continue;
    slots[i].dir_fd = dir_fd;
    std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
    slots[i].state.store(SLOT_ARMED);
    return i;
  }
  return -1;
}

void DisarmTemporary(int& slot) {
  if (slot >= 0) slots[slot].state.store(SLOT_FREE);
  slot = -1;
}

void RemovePendingTemporaries() {
  for (Slot& slot : slots)
    if (slot.state.load() == SLOT_ARMED) ::unlinkat(slot.dir_fd, slot.name, 0);
}

int LockDirectory(const ReplacedFile& file) { return ::flock(file.dir_fd, LOCK_EX) == 0 ? 0 : errno; }

void UnlockDirectory(const ReplacedFile& file) { ::flock(file.dir_fd, LOCK_UN); }

void RemoveStaleTemporaries(const ReplacedFile& file) {
  const int listed = ::openat(file.dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsReportTemporary(entry->d_name)) continue;
    const int fd = ::openat(file.dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    // A live run holds its temporary's lock; one that ended holds none.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(file.dir_fd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, s);
  pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace rigidsum
