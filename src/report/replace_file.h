// Replacing an output file only when its new content is complete: the run
// writes a hidden temporary file beside it and renames that over the file
// once everything has been written, so a run that fails leaves the earlier
// file as it was. Names that are not a plain file of their own (a symbolic
// link, a device, a file with other hard links) and directories where no new
// file can be made are written in place instead: the file itself opened,
// created or emptied, and written as the run goes.
// Every file this opens gets a descriptor above 2, never a standard stream's.
#pragma once

#include <string>

namespace rigidsum {

struct ReplacedFile {
  std::string path;       // the name the run writes, e.g. "out/rigidsum.out"
  std::string temporary;  // the hidden file beside it; empty when written in place
  int slot = -1;          // its entry among the temporaries a signal removes
};

// Opens `path` for writing: a new temporary beside it (with the permission
// bits of the file it will replace, or 0666 less the umask for a new one),
// or the file itself, created or emptied, when it is to be written in place.
// A file that exists but may not be written is refused (EACCES). Returns
// the descriptor, or -1 with errno set.
int BeginReplace(ReplacedFile& file, const std::string& path);

// Renames the temporary over the file. Returns 0, or the errno of the
// rename (the temporary is then removed). Nothing to do in place.
int CommitReplace(ReplacedFile& file);

// Removes the temporary, leaving the file as it was. Nothing in place.
void AbandonReplace(ReplacedFile& file);

// Removes every temporary not yet committed or abandoned, in this process.
// Safe to call from a signal handler (it only unlinks).
void RemovePendingTemporaries();

}  // namespace rigidsum
