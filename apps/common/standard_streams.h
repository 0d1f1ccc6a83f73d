// What both programs do first with the process's standard streams: one that
// is closed at the start stays closed to the program (reads or writes on it
// fail as on a closed descriptor) while /dev/null holds its number, so that
// no file the program opens takes descriptor 0, 1 or 2 and receives what was
// meant for a standard stream. And the signals that end a run early remove
// the temporary files of the outputs first.
#pragma once

namespace rigidsum {

// Puts /dev/null, opened the wrong way round (write-only for standard
// input, read-only for the others), on each of descriptors 0 to 2 that is
// closed.
void HoldClosedStandardStreams();

// SIGINT, SIGTERM and SIGHUP remove the run's temporary files and then end
// the process as they would have (unless they were ignored at the start); a
// broken pipe and a file-size limit make writes fail instead of ending it.
void HandleSignals();

}  // namespace rigidsum
