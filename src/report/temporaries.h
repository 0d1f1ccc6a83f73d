// The hidden temporaries of the outputs, where a signal handler can reach
// them: a fixed table of this process's temporaries not yet renamed or
// removed, their names, and the removal of those that killed runs left.
#pragma once

#include <string>

namespace rigidsum {

// ".rigidsum.out.Xy3kQ9" for "rigidsum.out": a dot, the name, a dot and six
// letters or digits.
std::string TemporaryNameFor(const std::string& base);

// True when `name` is a temporary of rigidsum.out or rigidsum.dbg.
bool IsReportTemporary(const char* name);

// Enters the temporary `name` of directory `dir_fd` in the table; returns its
// slot, or -1 when the table is full (the temporary then stays unknown to the
// signal handler).
int ArmTemporary(int dir_fd, const std::string& name);

// Takes the temporary out of the table.
void DisarmTemporary(int& slot);

}  // namespace rigidsum
