// Replacing output files: see replace_file.h.
#include "report/replace_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/descriptors.h"
#include "report/temporaries.h"

namespace rigidsum {
namespace {

// Closes `fd` and returns -1, errno kept.
int CloseKeepingErrno(int fd) {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  errno = error;
  return -1;
}

// Opens `name` of `dir_fd`, a symbolic link, through the link when the link
// belongs to this user or to the directory's owner; `shown` is how messages
// name the link. The name must still be the same link once the file is open.
int OpenThroughLink(int dir_fd, const char* name, int flags, ReplacedFile& file, const std::string& shown) {
  struct stat link, dir;
  if (::fstatat(dir_fd, name, &link, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(dir_fd, &dir) != 0) return -1;
  const uid_t user = ::geteuid();
  if (S_ISLNK(link.st_mode) && link.st_uid != user && link.st_uid != dir.st_uid) {
    file.refusal = Refusal::UntrustedLink;
    file.link = shown;
    errno = ELOOP;
    return -1;
  }
  const int fd = ::openat(dir_fd, name, flags, 0666);
  if (fd < 0) return -1;
  struct stat again;
  if (::fstatat(dir_fd, name, &again, AT_SYMLINK_NOFOLLOW) != 0 || again.st_ino != link.st_ino ||
      again.st_dev != link.st_dev) {
    file.refusal = Refusal::UntrustedLink;  // the link was swapped while it was followed
    file.link = shown;
    ::close(fd);
    errno = ELOOP;
    return -1;
  }
  return fd;
}

// Opens the directory `dir` ("" the working directory); a symbolic link as
// its last name is followed as links are.
int OpenDirectory(std::string dir, ReplacedFile& file) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const std::size_t slash = dir.rfind('/');
  if (dir.empty() || dir == "/" || slash == dir.size() - 1)
    return AboveStandardStreams(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
  const std::string last = slash == std::string::npos ? dir : dir.substr(slash + 1);
  const int parent_fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_fd < 0) return -1;
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  int fd = ::openat(parent_fd, last.c_str(), flags | O_NOFOLLOW);
  struct stat st;
  if (fd < 0 && (errno == ELOOP || errno == ENOTDIR) &&
      ::fstatat(parent_fd, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
    fd = OpenThroughLink(parent_fd, last.c_str(), flags, file, dir);
  CloseKeepingErrno(parent_fd);
  return AboveStandardStreams(fd);
}

// A file opened in place: refused when it has other hard links and another
// owner, otherwise made blocking again and moved above the standard streams.
int CheckOpened(ReplacedFile& file, int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return CloseKeepingErrno(fd);
  if (S_ISREG(st.st_mode) && st.st_nlink > 1 && st.st_uid != ::geteuid()) {
    file.refusal = Refusal::OthersHardLinks;
    errno = EPERM;
    return CloseKeepingErrno(fd);
  }
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return CloseKeepingErrno(fd);
  return AboveStandardStreams(fd);
}

// ENXIO from an open for writing: a FIFO with no reader (or a socket).
void NoteFifo(ReplacedFile& file) {
  struct stat st;
  if (::fstatat(file.dir_fd, file.base.c_str(), &st, 0) == 0 && S_ISFIFO(st.st_mode))
    file.refusal = Refusal::FifoWithoutReader;
  errno = ENXIO;
}

// Opens the file itself for writing in place (created when `create`),
// through a link the rules let it follow, without waiting for a FIFO's reader.
int OpenInPlace(ReplacedFile& file, bool create) {
  const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
  int fd = ::openat(file.dir_fd, file.base.c_str(), flags | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == ELOOP) fd = OpenThroughLink(file.dir_fd, file.base.c_str(), flags, file, file.path);
  if (fd < 0) {
    if (errno == ENXIO) NoteFifo(file);
    return -1;
  }
  return CheckOpened(file, fd);
}

// Creates the temporary, locked, while the directory is locked shared (so
// that no commit takes it for a killed run's before it is locked); with
// `keep_mode` it gets `mode`, otherwise 0666 less the umask like any new
// file. Returns the descriptor or -1.
int CreateTemporary(ReplacedFile& file, bool keep_mode, mode_t mode) {
  const SignalsHeld held;  // none is made and left unknown to the signal handler
  while (::flock(file.dir_fd, LOCK_SH) != 0)
    if (errno != EINTR) return -1;
  int fd = -1, error = EEXIST;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    const std::string name = TemporaryNameFor(file.base);
    fd = ::openat(file.dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  keep_mode ? 0600 : 0666);
    if (fd < 0) {
      error = errno;
      if (error == EEXIST) continue;
      break;
    }
    (void)::flock(fd, LOCK_EX | LOCK_NB);  // a new file: no one else holds it
    if (keep_mode) (void)::fchmod(fd, mode);  // a failure leaves 0600: still the owner's file
    const std::size_t slash = file.path.rfind('/');
    file.temporary_name = name;
    file.temporary = (slash == std::string::npos ? std::string() : file.path.substr(0, slash + 1)) + name;
    file.slot = ArmTemporary(file.dir_fd, name);
  }
  ::flock(file.dir_fd, LOCK_UN);
  if (fd < 0) {
    errno = error;
    return -1;
  }
  const int moved = AboveStandardStreams(fd);
  if (moved < 0) {
    const int e = errno;
    AbandonReplace(file);
    errno = e;
  }
  return moved;
}

}  // namespace

int BeginReplace(ReplacedFile& file, const std::string& path, bool empty_in_place) {
  AbandonReplace(file);
  file = ReplacedFile{};
  file.path = path;
  const std::size_t slash = path.rfind('/');
  file.base = slash == std::string::npos ? path : path.substr(slash + 1);
  file.dir_fd = OpenDirectory(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), file);
  if (file.dir_fd < 0) return -1;
  file.in_place_emptied = false;
  // What the name is now: a file of its own that may be written is
  // replaced, a new name made; anything else is written in place.
  bool replace = false, keep_mode = false;
  mode_t mode = 0;
  int fd = ::openat(file.dir_fd, file.base.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  if (fd >= 0) {
    if (::fstat(fd, &st) != 0) return CloseKeepingErrno(fd);
    if (S_ISREG(st.st_mode) && st.st_nlink == 1) {
      replace = keep_mode = true;
      mode = st.st_mode & 07777;
      ::close(fd);
      fd = -1;
    } else {
      fd = CheckOpened(file, fd);
      if (fd < 0) return -1;
    }
  } else if (errno == ENOENT) {
    replace = true;
  } else if (errno == ELOOP) {
    fd = OpenInPlace(file, /*create=*/true);  // a symbolic link
    if (fd < 0) return -1;
  } else {
    if (errno == ENXIO) NoteFifo(file);
    return -1;  // one that may not be written, a directory, ...
  }
  if (replace) {
    const int temporary = CreateTemporary(file, keep_mode, mode);
    if (temporary >= 0) return temporary;
    // A directory where no new file may be made: the file itself, in place.
    // Any other failure (a full disk, say) is the run's, and the file stays
    // as it was.
    if (errno != EACCES && errno != EPERM && errno != EROFS) return -1;
    fd = OpenInPlace(file, /*create=*/true);
    if (fd < 0) return -1;
  }
  if (empty_in_place) {
    if (const int error = EmptyInPlace(file, fd)) {
      ::close(fd);
      errno = error;
      return -1;
    }
  }
  return fd;
}

int EmptyInPlace(ReplacedFile& file, int fd) {
  if (!file.temporary.empty() || file.in_place_emptied) return 0;
  struct stat st;
  if (::fstat(fd, &st) != 0) return errno;
  if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) return errno;
  file.in_place_emptied = true;
  return 0;
}

// Over an earlier regular file the two are exchanged and the earlier one
// stays under the temporary's name until the caller drops or restores it: a
// rename over it would also have ext4 start writing the new file to disk at
// once, inside the call, which an exchange does not. Where there is no
// earlier file, or the file system cannot exchange, a plain rename.
int PutInPlace(ReplacedFile& file) {
  file.earlier_kept = false;
  if (file.temporary.empty()) return 0;
  const char* temporary = file.temporary_name.c_str();
  const char* base = file.base.c_str();
  struct stat st;
  file.had_earlier = ::fstatat(file.dir_fd, base, &st, AT_SYMLINK_NOFOLLOW) == 0;
#if defined(RENAME_EXCHANGE)
  if (file.had_earlier && S_ISREG(st.st_mode)) {
    if (::renameat2(file.dir_fd, temporary, file.dir_fd, base, RENAME_EXCHANGE) == 0) {
      file.earlier_kept = true;
      return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return errno;
  }
#endif
  return ::renameat(file.dir_fd, temporary, file.dir_fd, base) == 0 ? 0 : errno;
}

namespace {

void EndReplace(ReplacedFile& file) {
  DisarmTemporary(file.slot);
  file.temporary.clear();
  file.temporary_name.clear();
  file.earlier_kept = false;
}

}  // namespace

void ForgetReplace(ReplacedFile& file) { EndReplace(file); }

void DropEarlier(ReplacedFile& file) {
  if (file.earlier_kept) ::unlinkat(file.dir_fd, file.temporary_name.c_str(), 0);
  EndReplace(file);
}

bool PutBackEarlier(ReplacedFile& file) {
  if (file.temporary.empty()) return true;  // written in place: nothing was renamed
  bool back = false;
#if defined(RENAME_EXCHANGE)
  if (file.earlier_kept)
    back = ::renameat2(file.dir_fd, file.temporary_name.c_str(), file.dir_fd, file.base.c_str(), RENAME_EXCHANGE) == 0;
#endif
  // Renamed over the earlier file, which is gone; or there was none, and the
  // new one goes.
  if (!file.earlier_kept) back = !file.had_earlier && ::unlinkat(file.dir_fd, file.base.c_str(), 0) == 0;
  // The new file now under the temporary's name, or the earlier one when the
  // exchange back failed: either goes.
  if (file.earlier_kept) ::unlinkat(file.dir_fd, file.temporary_name.c_str(), 0);
  EndReplace(file);
  return back;
}

int CommitReplace(ReplacedFile& file) {
  if (file.temporary.empty()) return 0;
  const int error = PutInPlace(file);
  if (error != 0) ::unlinkat(file.dir_fd, file.temporary_name.c_str(), 0);
  DropEarlier(file);
  return error;
}

void AbandonReplace(ReplacedFile& file) {
  if (!file.temporary.empty()) ::unlinkat(file.dir_fd, file.temporary_name.c_str(), 0);
  EndReplace(file);
  if (file.dir_fd >= 0) ::close(file.dir_fd);
  file.dir_fd = -1;
}

}  // namespace rigidsum
