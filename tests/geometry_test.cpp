// A tensor's elements by row and column (At, Column): each of the nine in a
// constant expression, where the compiler refuses a read outside the member
// it names, and the same table at run time, on a tensor whose nine elements
// differ from each other.
#include <gtest/gtest.h>

#include "rigidsum/geometry.h"

namespace {

using rigidsum::At;
using rigidsum::Column;
using rigidsum::Mat3;
using rigidsum::Vec3;

// Element (row, col) holds 10 * (row + 1) + col + 1: 11 to 33.
constexpr Mat3 NUMBERED{11, 12, 13, 21, 22, 23, 31, 32, 33};

constexpr bool EveryElementAt(const Mat3& m) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (At(m, row, col) != 10 * (row + 1) + col + 1) return false;
  return true;
}
static_assert(EveryElementAt(NUMBERED), "At reads row by row");
static_assert(At(NUMBERED, 0, 2) == 13 && At(NUMBERED, 2, 0) == 31 && At(NUMBERED, 2, 2) == 33);
static_assert(Column(NUMBERED, 1).x == 12 && Column(NUMBERED, 1).y == 22 && Column(NUMBERED, 1).z == 32);

struct Element {
  int row, col;
  double Mat3::*member;
};
const Element ELEMENTS[] = {
    {0, 0, &Mat3::xx}, {0, 1, &Mat3::xy}, {0, 2, &Mat3::xz},  //
    {1, 0, &Mat3::yx}, {1, 1, &Mat3::yy}, {1, 2, &Mat3::yz},  //
    {2, 0, &Mat3::zx}, {2, 1, &Mat3::zy}, {2, 2, &Mat3::zz},
};

TEST(Geometry, AtReadsTheMemberOfEachRowAndColumn) {
  // Values chosen at run time, each one only once.
  volatile double base = 0.125;
  Mat3 m;
  int k = 0;
  for (const Element& e : ELEMENTS) m.*e.member = base * ++k - 3.0;
  for (const Element& e : ELEMENTS) {
    EXPECT_EQ(At(m, e.row, e.col), m.*e.member) << "row " << e.row << ", column " << e.col;
    const Vec3 column = Column(m, e.col);
    const double in_column[3] = {column.x, column.y, column.z};
    EXPECT_EQ(in_column[e.row], m.*e.member) << "row " << e.row << ", column " << e.col;
  }
}

}  // namespace
