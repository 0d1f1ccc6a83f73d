// Every layout rule with its table of cases; blanks are spelled out so that
// each column shows.
//          123456789 123456789 12345   <- ruler for the 25-column fields
#include "report/line_format.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <limits>
#include <string>

#include "report/out_file.h"

#include <gtest/gtest.h>

#include "line_text.h"

namespace rigidsum {
namespace {

std::string FreeField(double v) {
  char f[FREE_DOUBLE_WIDTH];
  FormatFreeDouble(v, f);
  return {f, FREE_DOUBLE_WIDTH};
}

const double INF = std::numeric_limits<double>::infinity();
const double NAN_ = std::numeric_limits<double>::quiet_NaN();

struct FieldCase {
  double value;
  const char* field;
};

TEST(FreeDoubleTest, Layouts) {
  const FieldCase cases[] = {
      {1.0, "  1.0000000000000000     "},
      {1.0 / 3, " 0.33333333333333331     "},
      {-1.0 / 3, "-0.33333333333333331     "},
      {10.0 / 3, "  3.3333333333333335     "},
      {4632.0, "  4632.0000000000000     "},
      {0.1, " 0.10000000000000001     "},
      {std::nextafter(0.1, 0.0), "  9.9999999999999992E-002"},
      {-2.5e-5, " -2.5000000000000001E-005"},
      {1e17, "  1.0000000000000000E+017"},
      {std::nextafter(1e17, 0.0), "  99999999999999984.     "},
      {0.0, "  0.0000000000000000     "},
      {-0.0, " -0.0000000000000000     "},
      {NAN_, "                      NaN"},
      {INF, "                 Infinity"},
      {-INF, "                -Infinity"},
      {1e-300, "  1.0000000000000000E-300"},
      {std::numeric_limits<double>::denorm_min(), "  4.9406564584124654E-324"},
      {std::numeric_limits<double>::max(), "  1.7976931348623157E+308"},
      {0.99999999999999999, "  1.0000000000000000     "},
      {123456.789, "  123456.78900000000     "},
  };
  for (const FieldCase& c : cases) EXPECT_EQ(FreeField(c.value), c.field) << c.field;
}

TEST(ScientificTest, Width13) {
  const FieldCase cases[] = {
      {1.0, "  1.00000E+00"},     {-1.0 / 3, " -3.33333E-01"}, {0.0, "  0.00000E+00"},
      {-0.0, " -0.00000E+00"},    {1e-300, "  1.00000-300"},  {NAN_, "          NaN"},
      {INF, "     Infinity"},     {-INF, "    -Infinity"},    {999999.5, "  1.00000E+06"},
      {1.5e99, "  1.50000E+99"},  {1.5e100, "  1.50000+100"}, {-2.5e-100, " -2.50000-100"},
      {4632.0, "  4.63200E+03"},
  };
  for (const FieldCase& c : cases) EXPECT_EQ(ScientificText(c.value, 13), c.field) << c.field;
}

TEST(ScientificTest, Width15HasFourLeadingBlanks) {
  EXPECT_EQ(ScientificText(1.0, 15), "    1.00000E+00");
  EXPECT_EQ(ScientificText(-1.0, 15), "   -1.00000E+00");
  EXPECT_EQ(ScientificText(NAN_, 15), "            NaN");
}

// What WriteFree and WriteLabelled put in a file, CR LF included: in
// memory, and in a file on disk, whose buffer holds them until a flush.
template <typename Write>
std::string Written(Write write) {
  auto file = std::make_unique<OutFile>();
  std::string text;
  AttachMemory(*file, "rigidsum.out", &text, true);
  write(*file);
  std::FILE* disk = std::tmpfile();
  auto buffered = std::make_unique<OutFile>();
  AttachOutFile(*buffered, "rigidsum.out", fileno(disk), true, false);
  write(*buffered);
  FlushOutFile(*buffered);
  std::rewind(disk);
  std::string on_disk;
  for (int c; (c = std::fgetc(disk)) != EOF;) on_disk += static_cast<char>(c);
  std::fclose(disk);
  EXPECT_EQ(on_disk, text) << "a file on disk receives what memory receives";
  return text;
}

// A free record as a string and as WriteFree writes it in place: the same text.
template <typename... Items>
void ExpectFree(const std::string& want, const Items&... items) {
  EXPECT_EQ(FreeText(items...), want);
  EXPECT_EQ(Written([&](OutFile& f) { WriteFree(f, items...); }), want + "\r\n");
}

void ExpectLabelled(const std::string& want, std::string_view label, std::initializer_list<double> values) {
  EXPECT_EQ(LabelledText(label, values), want);
  EXPECT_EQ(Written([&](OutFile& f) { WriteLabelled(f, label, values); }), want + "\r\n");
}

TEST(FreeRecordTest, Items) {
  ExpectFree("           3", 3);
  ExpectFree("          -5", -5);
  ExpectFree("  ", " ");
  ExpectFree(" ", "");
  ExpectFree(" INPUT DATA", "INPUT DATA");
  // Two texts in a row are joined with nothing between them.
  ExpectFree(" abcd", "ab", "cd");
  ExpectFree(" Component            1   weight=   1.0000000000000000     ", "Component ", 1, "  weight=", 1.0);
  ExpectFree("           3  objects read from input file", 3, " objects read from input file");
  ExpectFree(" Evaluating element with shape code            3", "Evaluating element with shape code ", 3);
  ExpectFree(" -2147483648", INT32_MIN);
  ExpectFree(" line 229           2  -2.5000000000000001E-005                       NaN", "line 229", 2,
             -2.5e-5, NAN_);
}

// A text item's room is bounded by its array; the text ends at its NUL.
TEST(FreeRecordTest, ShortTextInALargerArray) {
  char name[40] = "Tube";
  ExpectFree(" Tube           7", name, 7);
  const std::string_view trimmed("Spar   ", 4);
  ExpectFree(" Component            2    Spar", "Component ", 2, "   ", trimmed);
}

// Records longer than the output buffer do not occur in the program (a
// name from the library may be that long): they are written whole, in
// memory and on disk alike, between the records around them.
TEST(FreeRecordTest, RecordsLongerThanTheBufferAreWrittenWhole) {
  const std::string long_text(100000, 'x');
  ExpectFree(" " + long_text, std::string_view(long_text));
  const std::string label(70000, 'L');
  EXPECT_EQ(Written([&](OutFile& f) {
              WriteFree(f, "before");
              WriteLabelled(f, label, {1.0, 2.0});
              WriteFree(f, "after");
            }),
            " before\r\n" + label + "  1.00000E+00  2.00000E+00\r\n after\r\n");
}

TEST(LabelledRecordTest, LabelThenFields) {
  ExpectLabelled("xl  1.00000E+01", "xl", {10.0});
  ExpectLabelled("Values used: a,b,c,rho=  3.00000E+00  2.00000E+00  0.00000E+00  1.00000E-01",
                 "Values used: a,b,c,rho=", {3, 2, 0, 0.1});
  ExpectLabelled("mass", "mass", {});
  // A value repeated in a record reads the same each time.
  ExpectLabelled("v -1.50000-100  1.50000E+99          NaN -1.50000-100",
                 "v", {-1.5e-100, 1.5e99, NAN_, -1.5e-100});
}

TEST(EigenRecordTest, Columns) {
  auto written = [](auto write) { return Written(write); };
  EXPECT_EQ(written([](OutFile& f) { WriteEigenvalue(f, 1, 2.0); }), " eigenvalue    1    2.00000E+00\r\n");
  EXPECT_EQ(written([](OutFile& f) { WriteEigenvector(f, 3, 1.0, 0.0, -0.5); }),
            " eigenvector   3    1.00000E+00    0.00000E+00   -5.00000E-01\r\n");
  EXPECT_EQ(written([](OutFile& f) { WriteEigenvalue(f, 1000, 0.0); }), " eigenvalue  ***    0.00000E+00\r\n");
  EXPECT_EQ(written([](OutFile& f) { WriteMatrixRow(f, 0, 0, 0); }),
            "    0.00000E+00    0.00000E+00    0.00000E+00\r\n");
}

}  // namespace
}  // namespace rigidsum
