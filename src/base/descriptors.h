// Descriptors of the files the library opens, kept off the standard
// streams' numbers: a program that starts with standard output closed must
// not find its report on descriptor 1, where its console lines would land.
#pragma once

namespace rigidsum {

// `fd`, moved above 0, 1 and 2 if it is one of them (the original is closed).
// Returns the descriptor, or -1 with errno set (also for an `fd` of -1).
int AboveStandardStreams(int fd);

}  // namespace rigidsum
