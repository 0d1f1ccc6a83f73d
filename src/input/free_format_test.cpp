// The free-format value reader: every form it accepts, every form it refuses
// with the position of the bad item, and numbers at and beyond the ends of the
// double range. Expected doubles are Python's float() of the same decimal
// text (correctly rounded, as strtod is), written as hexfloats and compared
// bit for bit.
#include "input/free_format.h"

#include <bit>
#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bits.h"

namespace rigidsum {
namespace {

const double INF = std::numeric_limits<double>::infinity();

struct GoodLine {
  std::string text;
  std::int32_t code;
  std::vector<double> reals;  // rho, a..e
};

// A code line: the whole number and six reals.
TEST(FreeFormatTest, ReadsEveryFormOfTheGrammar) {
  const GoodLine cases[] = {
      {"2 0.1 3 2 0 0 0", 2, {0x1.999999999999ap-4, 3, 2, 0, 0, 0}},
      {"\t 2\t\t0.1   3 2 0 0 0", 2, {0x1.999999999999ap-4, 3, 2, 0, 0, 0}},
      {"2,0.1 , 3,2 ,0,  0  ,0", 2, {0x1.999999999999ap-4, 3, 2, 0, 0, 0}},
      {"-7 2.5E3 2.5d-3 2.5e+3 2.5D3 7 -.5", -7, {2500, 0x1.47ae147ae147bp-9, 2500, 2500, 7, -0.5}},
      {"+3 +1. -0 .5 5. 0.0 -0.0", 3, {1, -0.0, 0.5, 5, 0, -0.0}},
      {"1 1.e2 1E0 1d+0 1D-0 .5e1 -5.E-1", 1, {100, 1, 1, 1, 5, -0.5}},
      {"007 0010.2500 1 1 1 1 1", 7, {0x1.48p+3, 1, 1, 1, 1, 1}},
      // Repeat counts, including one that covers the code and rho.
      {"1 6*0.25", 1, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25}},
      {"2*5 1 2 3 4 5", 5, {5, 1, 2, 3, 4, 5}},
      {"3 2*1.5,3*2 1", 3, {1.5, 1.5, 2, 2, 2, 1}},
      {"1 1*7 5*0", 1, {7, 0, 0, 0, 0, 0}},
      {"1 99999999999999999999*2.5", 1, {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}},
      // What follows the last value needed is never looked at.
      {"2 1 1 1 1 1 1 junk / ,, 3.0", 2, {1, 1, 1, 1, 1, 1}},
      {"2 1 1 1 1 1 1,", 2, {1, 1, 1, 1, 1, 1}},
      {"2 1 1 1 1 2*1", 2, {1, 1, 1, 1, 1, 1}},
      // Whole numbers at the ends of 32 bits.
      {"2147483647 1 1 1 1 1 1", 2147483647, {1, 1, 1, 1, 1, 1}},
      {"-2147483648 1 1 1 1 1 1", INT32_MIN, {1, 1, 1, 1, 1, 1}},
      // Many digits round once, correctly.
      {"1 0.1000000000000000055511151231257827 123456789012345678901234567890 1 1 1 1", 1,
       {0x1.999999999999ap-4, 0x1.8ee90ff6c373ep+96, 1, 1, 1, 1}},
      // Beyond the double range: infinity on overflow, zero or a subnormal on
      // underflow, and the two sides of the halfway points.
      {"1 1e400 -1e400 1e-400 -1e-400 4.9e-324 2.2250738585072011e-308", 1,
       {INF, -INF, 0.0, -0.0, 0x0.0000000000001p-1022, 0x0.fffffffffffffp-1022}},
      {"1 1.7976931348623158e308 1.7976931348623159e308 2.4703282292062328e-324 "
       "2.4703282292062327e-324 1d99999999999 1D-99999999999",
       1, {0x1.fffffffffffffp+1023, INF, 0x0.0000000000001p-1022, 0.0, INF, 0.0}},
  };
  for (const GoodLine& c : cases) {
    std::int32_t code = 0;
    double reals[6] = {};
    int item = -1;
    ASSERT_EQ(ReadFreeFormat(c.text, true, code, reals, 7, item), FREE_OK) << c.text << " item " << item;
    EXPECT_EQ(item, 0) << c.text;
    EXPECT_EQ(CheckFreeFormat(c.text, true, 7, item), FREE_OK) << c.text << " item " << item;
    EXPECT_EQ(code, c.code) << c.text;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(reals[i]), std::bit_cast<std::uint64_t>(c.reals[i]))
          << c.text << " value " << i + 2 << ": got " << Show(reals[i]) << ", want " << Show(c.reals[i]);
  }
}

struct BadLine {
  std::string text;
  int status;
  int item;  // 1-based position of the item that ends the read
};

TEST(FreeFormatTest, RefusesWhatIsOutsideTheGrammar) {
  const BadLine cases[] = {
      // Too few values.
      {"", FREE_SHORT, 1},
      {"        ", FREE_SHORT, 1},
      {"2 0.1 3", FREE_SHORT, 4},
      {"2 1 1 1 1 1", FREE_SHORT, 7},
      {"2 1 1 1 1 1,", FREE_SHORT, 7},
      {"2 1 1 1 2*1", FREE_SHORT, 7},
      // A code that is not a whole number of 32 bits.
      {"3.0 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"3e0 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"2147483648 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"-2147483649 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"99999999999999999999 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"+ 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"2*3.5 1 1 1 1 1", FREE_MALFORMED, 1},
      // Reals outside the grammar.
      {"2 inf 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 nan 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1 -Infinity 1 1 1 1", FREE_MALFORMED, 3},
      {"2 1.5+3 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 0x10 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1.5abc 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1 1 1 1 1 1.5e", FREE_MALFORMED, 7},
      {"2 1.5e+ 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 . 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 e5 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 -.e5 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1..5 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1.5.2 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 --1 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1e5.0 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1q5 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1;1 1 1 1 1", FREE_MALFORMED, 2},
      {std::string("2 1\0 1 1 1 1 1", 15), FREE_MALFORMED, 2},
      // Null values and slashes.
      {",2 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"  , 2 1 1 1 1 1 1", FREE_MALFORMED, 1},
      {"2 1,,3 1 1 1 1", FREE_MALFORMED, 3},
      {"2 1, ,3 1 1 1 1", FREE_MALFORMED, 3},
      {"2 3*1, ,1 1", FREE_MALFORMED, 5},
      {"2 3* 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1 1 1 1 1 4*", FREE_MALFORMED, 7},
      {"2 1 / 1 1 1 1", FREE_MALFORMED, 3},
      {"2 1 1/2 1 1 1 1", FREE_MALFORMED, 3},
      // Repeat counts that are not an unsigned whole number of at least 1.
      {"2 0*5 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 *5 1 1 1 1 1", FREE_MALFORMED, 2},
      {"2 +2*5 1 1 1 1", FREE_MALFORMED, 2},
      {"2 1.0*5 1 1 1 1", FREE_MALFORMED, 2},
      {"2 2*3*4 1 1 1 1", FREE_MALFORMED, 2},
      {"2 2*abc 1 1 1 1", FREE_MALFORMED, 2},
      {"2 3*1 x 1", FREE_MALFORMED, 5},
  };
  for (const BadLine& c : cases) {
    std::int32_t code = 0;
    double reals[6] = {};
    int item = -1;
    EXPECT_EQ(ReadFreeFormat(c.text, true, code, reals, 7, item), c.status) << "[" << c.text << "]";
    EXPECT_EQ(item, c.item) << "[" << c.text << "]";
    item = -1;
    EXPECT_EQ(CheckFreeFormat(c.text, true, 7, item), c.status) << "checked [" << c.text << "]";
    EXPECT_EQ(item, c.item) << "checked [" << c.text << "]";
  }
}

// The scan pass only checks its lines, converting just the values that could
// leave the normal range; the flags it leaves behind must be those a full
// read leaves.
TEST(FreeFormatTest, CheckingRaisesTheFlagsReadingRaises) {
  const char* lines[] = {
      "1 1 1 1 1 1 1",          "1 1e400 1 1 1 1 1",       "1 -1e400 1 1 1 1 1",
      "1 1e-400 1 1 1 1 1",     "1 4.9e-324 1 1 1 1 1",    "1 1e-310 1 1 1 1 1",
      "1 123e-310 1 1 1 1 1",   "1 0.000001e-302 1 1 1 1 1", "1 1e300 1 1 1 1 1",
      "1 1e-300 1 1 1 1 1",     "1 0.0e-999 1 1 1 1 1",    "1 0e99999 1 1 1 1 1",
      "1 9.99e308 1 1 1 1 1",   "1 1.7976931348623157e308 1 1 1 1 1",
      "1 2.2250738585072014e-308 1 1 1 1 1", "1 2.2250738585072011e-308 1 1 1 1 1",
      "1 100000000000000000000000000000000000000000e270 1 1 1 1 1",
      "1 0.00000000000000000000000000000000000000001e-270 1 1 1 1 1",
  };
  const int FLAGS = FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID | FE_DIVBYZERO;
  for (const char* line : lines) {
    std::int32_t code = 0;
    double reals[6] = {};
    int item = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    ReadFreeFormat(line, true, code, reals, 7, item);
    const int read = std::fetestexcept(FLAGS);
    std::feclearexcept(FE_ALL_EXCEPT);
    CheckFreeFormat(line, true, 7, item);
    const int checked = std::fetestexcept(FLAGS);
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(checked, read) << line;
  }
}

// The nine coordinates: every item is a real, so a whole number is one too.
TEST(FreeFormatTest, ReadsAllRealLines) {
  std::int32_t unused = 0;
  double v[9] = {};
  int item = -1;
  ASSERT_EQ(ReadFreeFormat("-1 2 3.5 4*0 1e1 2D0", false, unused, v, 9, item), FREE_OK);
  const double want[9] = {-1, 2, 3.5, 0, 0, 0, 0, 10, 2};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(v[i], want[i]) << i;
  EXPECT_EQ(ReadFreeFormat("1 2 3 4 5 6 7 8", false, unused, v, 9, item), FREE_SHORT);
  EXPECT_EQ(item, 9);
  EXPECT_EQ(ReadFreeFormat(",1 2 3 4 5 6 7 8 9", false, unused, v, 9, item), FREE_MALFORMED);
  EXPECT_EQ(item, 1);
}

// A program that uses the library may set a locale whose decimal mark is a
// comma; the values that go through strtod (subnormal and out-of-range
// ones) still read with a point.
TEST(FreeFormatTest, ReadsPointsWhateverTheLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    const char* missing = "needs the locale de_DE.UTF-8 (Debian: locales; localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    if (std::getenv("CI") != nullptr) FAIL() << missing;  // CI makes the locale
    GTEST_SKIP() << missing;
  }
  auto read_one = [](std::string_view text, double& value) {
    std::int32_t unused = 0;
    int item = -1;
    return ReadFreeFormat(text, false, unused, &value, 1, item) == FREE_OK;
  };
  double value = 0;
  const bool read = read_one("2.5e-310", value);
  const bool huge = read_one("1.5e400", value) && std::isinf(value);
  double tiny = 0;
  read_one("2.5e-310", tiny);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(read);
  EXPECT_TRUE(huge);
  EXPECT_EQ(Bits(tiny), Bits(2.5e-310));
}

}  // namespace
}  // namespace rigidsum
