// Replacing an output file only when its new content is complete: the run
// writes a hidden temporary file beside it and renames that over the file
// once everything has been written, so a run that fails leaves the earlier
// file as it was. Names that are not a plain file of their own (a symbolic
// link, a device, a FIFO, a file with other hard links) and directories where
// no new file can be made are written in place instead: the file itself
// opened, created or emptied, and written as the run goes.
//
// A name is followed or written in place only as a careful tool does it:
//   - a symbolic link (the file's name, or the last name of its directory)
//     is followed only when it belongs to the user running the program or to
//     the owner of the directory it stands in, in every directory;
//   - a regular file with other hard links is written only by its owner;
//   - a FIFO is opened without waiting, and one with no reader is refused.
// Each check is made on the very link or file then opened: the file is
// opened with O_NOFOLLOW and checked with fstat, a link's name is looked at
// again after the open and must still be the same link.
//
// Every temporary is made and locked (flock) while the directory is locked
// shared, and stays locked for as long as its run has it open; a commit holds
// the directory locked exclusively around its renames, which is also when it
// removes the temporaries of runs that were killed (whose locks can be
// taken). Every file this opens gets a descriptor above 2.
#pragma once

#include <signal.h>

#include <string>

namespace rigidsum {

// Why a name was refused although the system would have opened it.
enum class Refusal {
  None,
  UntrustedLink,      // a symbolic link of another user in a directory not its (errno ELOOP)
  OthersHardLinks,    // a file with other hard links that another user owns (errno EPERM)
  FifoWithoutReader,  // a FIFO that no process reads (errno ENXIO)
};

struct ReplacedFile {
  std::string path;       // the name the run writes, e.g. "out/rigidsum.out"
  std::string temporary;  // the hidden file beside it, "out/.rigidsum.out.Xy3kQ9"; empty when written in place
  std::string temporary_name;  // its last name, ".rigidsum.out.Xy3kQ9"
  std::string base;       // the file's last name, "rigidsum.out"
  int dir_fd = -1;        // the directory both stand in
  int slot = -1;          // its entry among the temporaries a signal removes
  bool earlier_kept = false;  // after PutInPlace: the earlier file is under the temporary's name
  bool had_earlier = false;   // after PutInPlace: there was a file of that name
  bool in_place_emptied = true;
  Refusal refusal = Refusal::None;
  std::string link;       // UntrustedLink: the link's name as the run names it
};

// Opens `path` for writing: a new temporary beside it (with the permission
// bits of the file it will replace, or 0666 less the umask for a new one),
// or the file itself, created, when it is to be written in place; a regular
// file written in place is emptied now, or with `empty_in_place` false by
// EmptyInPlace. A file that exists but may not be written is refused
// (EACCES), and so is a name the rules above refuse (file.refusal says
// which). Returns the descriptor, or -1 with errno set.
int BeginReplace(ReplacedFile& file, const std::string& path, bool empty_in_place = true);

// Empties a regular file opened in place by BeginReplace. Returns 0 or the errno.
int EmptyInPlace(ReplacedFile& file, int fd);

// Renames the temporary over the file and removes the earlier one. Returns
// 0, or the errno of the rename (the temporary is then removed). Nothing to
// do in place.
int CommitReplace(ReplacedFile& file);

// Renames the temporary over the file, keeping an earlier regular file
// under the temporary's name where the system can exchange the two
// (file.earlier_kept). Returns 0 or the errno; on a failure nothing moved.
int PutInPlace(ReplacedFile& file);

// After PutInPlace: removes the earlier file kept (DropEarlier), or puts it
// back and removes the new one (PutBackEarlier: false when it cannot, the new
// file then staying in place). Both end the replacement.
void DropEarlier(ReplacedFile& file);
bool PutBackEarlier(ReplacedFile& file);

// Ends the replacement without touching any name: another process (a
// helper that made the renames) has dealt with them.
void ForgetReplace(ReplacedFile& file);

// Removes the temporary, leaving the file as it was, and closes the
// directory. Nothing else in place.
void AbandonReplace(ReplacedFile& file);

// The exclusive lock of the file's directory around a commit. LockDirectory
// waits for it (a signal interrupts the wait: EINTR); returns 0 or the errno.
int LockDirectory(const ReplacedFile& file);
void UnlockDirectory(const ReplacedFile& file);

// With the directory locked: removes the temporaries of rigidsum.out and
// rigidsum.dbg there whose lock can be taken, those of runs that ended
// without removing them.
void RemoveStaleTemporaries(const ReplacedFile& file);

// Removes every temporary of this process not yet committed or abandoned.
// For a signal handler only: it unlinks and nothing else (async-signal-safe).
void RemovePendingTemporaries();

// Holds back SIGINT, SIGTERM and SIGHUP for its life; one that arrives in the
// meantime is taken when it ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace rigidsum
