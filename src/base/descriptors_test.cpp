// The descriptors of the files the library opens stay off the standard
// streams' numbers, even when one of those is free.
#include "base/descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace rigidsum {
namespace {

TEST(DescriptorsTest, DescriptorsStayAboveTheStandardStreams) {
  const int saved = ::dup(0);
  ::close(0);
  const int moved = AboveStandardStreams(::open("/dev/null", O_RDONLY));
  EXPECT_GT(moved, 2);
  EXPECT_EQ(::fcntl(0, F_GETFD), -1) << "descriptor 0 is left free";
  ::close(moved);
  ::dup2(saved, 0);
  ::close(saved);
}

}  // namespace
}  // namespace rigidsum
