// The scan and read passes on small files: what the scan copies into the
// report, what it counts, where it stops, and that the read pass then finds
// the same values, cut at column 80 the same way. Expected doubles are
// Python's float() of the decimal text, as hexfloats.
#include "input/input_file.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_files.h"

namespace rigidsum {
namespace {

// The count record, on the console (LF) or in the report (CR LF).
std::string CountRecord(int count, const char* ending) {
  char record[64];
  std::snprintf(record, sizeof record, " %11d  objects read from input file%s", count, ending);
  return record;
}

// The report of a scan: "INPUT DATA", the copied lines, then the count
// record. Each is a free-format record ending in CR LF.
std::string ScanReport(std::initializer_list<std::string> copied, int count) {
  std::string report = " INPUT DATA\r\n";
  for (const std::string& line : copied) report.append(" ").append(line).append("\r\n");
  return report.append(CountRecord(count, "\r\n"));
}

struct Scan {
  int count;
  std::string report, console;
};

Scan RunScan(std::FILE* f) {
  std::string report, console;
  OutFile out, con;
  AttachMemory(out, "rigidsum.out", &report, true);
  AttachMemory(con, "standard output", &console, false);
  LineReader reader{f};
  const int count = ReadAndScanInputData(reader, out, con);
  return {count, report, console};
}

const std::string TUBE = "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";

struct ScanCase {
  const char* what;
  std::string bytes;
  int count;
  std::string report;
};

TEST(ScanPassTest, CopiesTheInputAndCountsCompleteComponents) {
  const std::string name100 = std::string(60, 'N') + std::string(20, 'M') + std::string(20, 'Z');
  const std::string late = "2 0.1 3 2 0 0" + std::string(67, ' ') + "9";  // 7th value in column 81
  const ScanCase cases[] = {
      {"empty file", "", 0, ScanReport({}, 0)},
      {"name line only", "Lonely\n", 0, ScanReport({"Lonely"}, 0)},
      {"last record has its name only", TUBE + "Lonely\n", 1,
       ScanReport({"Tube", "2 0.1 3 2 0 0 0", "0 0 0 20 0 0 0 0 0", "Lonely"}, 1)},
      {"two records", TUBE + TUBE, 2,
       ScanReport({"Tube", "2 0.1 3 2 0 0 0", "0 0 0 20 0 0 0 0 0", "Tube", "2 0.1 3 2 0 0 0",
                   "0 0 0 20 0 0 0 0 0"},
                  2)},
      {"3.0 as the code ends the scan; later lines are not copied",
       TUBE + "Cone\n3.0 1 1 1 1 1 1\n0 0 0 1 0 0 0 0 0\n" + TUBE, 1,
       ScanReport({"Tube", "2 0.1 3 2 0 0 0", "0 0 0 20 0 0 0 0 0", "Cone", "3.0 1 1 1 1 1 1"}, 1)},
      {"short point line", "A\n2 1 1 1 1 1 1\n0 0 0 1 0 0 0 0\nB\n", 0,
       ScanReport({"A", "2 1 1 1 1 1 1", "0 0 0 1 0 0 0 0"}, 0)},
      {"a repeat with nothing after the star", "A\n2 1 1 1 1 1 1\n0 0 0 1 0 0 3*\n", 0,
       ScanReport({"A", "2 1 1 1 1 1 1", "0 0 0 1 0 0 3*"}, 0)},
      {"extra numbers are ignored", "A\n2 0.1 3 2 0 0 0 99\n0 0 0 20 0 0 0 0 0 7 x\n", 1,
       ScanReport({"A", "2 0.1 3 2 0 0 0 99", "0 0 0 20 0 0 0 0 0 7 x"}, 1)},
      {"100-character name: 80 copied, still counted", name100 + "\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n",
       1, ScanReport({name100.substr(0, 80), "2 0.1 3 2 0 0 0", "0 0 0 20 0 0 0 0 0"}, 1)},
      {"a value after column 80 is not seen", "A\n" + late + "\n0 0 0 20 0 0 0 0 0\n", 0,
       ScanReport({"A", "2 0.1 3 2 0 0"}, 0)},
      {"trailing blanks are not copied; a blank name is a blank record",
       "Tube   \n2 0.1 3 2 0 0 0   \n0 0 0 20 0 0 0 0 0\t\n   \n2 1 1 1 1 1 1\n0 0 0 1 0 0 0 0 0", 2,
       ScanReport({"Tube", "2 0.1 3 2 0 0 0", "0 0 0 20 0 0 0 0 0\t", "", "2 1 1 1 1 1 1",
                   "0 0 0 1 0 0 0 0 0"},
                  2)},
      {"NUL bytes and invalid UTF-8 in a name are copied byte for byte",
       std::string("a\0b\xff\xc3(", 6) + "\n2 1 1 1 1 1 1\n0 0 0 1 0 0 0 0 0\n", 1,
       ScanReport({std::string("a\0b\xff\xc3(", 6), "2 1 1 1 1 1 1", "0 0 0 1 0 0 0 0 0"}, 1)},
  };
  for (const ScanCase& c : cases) {
    std::FILE* f = FileWith(c.bytes);
    Scan scan = RunScan(f);
    EXPECT_EQ(scan.count, c.count) << c.what;
    EXPECT_EQ(scan.report, c.report) << c.what;
    EXPECT_EQ(scan.console, CountRecord(c.count, "\n")) << c.what;
    std::fclose(f);
  }
}

// CR LF and lone CR files scan exactly like LF files.
TEST(ScanPassTest, EveryLineEndingScansAlike) {
  const std::string lf = TUBE + "Cone\n3 1 2 1 0.5 0 0\n0 0 0 0 0 9 0 0 0\nLonely";
  std::FILE* f = FileWith(lf);
  const Scan want = RunScan(f);
  std::fclose(f);
  EXPECT_EQ(want.count, 2);
  for (const char* ending : {"\r\n", "\r"}) {
    std::string bytes;
    for (char c : lf) bytes += c == '\n' ? std::string(ending) : std::string(1, c);
    f = FileWith(bytes);
    const Scan got = RunScan(f);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.report, want.report);
    std::fclose(f);
  }
}

// The count goes on past the table's size: the driver decides what to do.
TEST(ScanPassTest, CountsAMillionLines) {
  std::string bytes;
  const int records = 333334;
  for (int i = 0; i < records; ++i) bytes += "n\n1 1 0 0 0 0 0\n0 0 0 1 0 0 0 0 0\n";
  std::FILE* f = FileWith(bytes);
  const Scan scan = RunScan(f);
  EXPECT_EQ(scan.count, records);
  EXPECT_EQ(scan.report.size(), 13 + std::size_t{records} * 40 + 44);
  std::fclose(f);
}

struct ReadBack {
  int count;
  ComponentTable table;
  int status;
  ReadFailure failure;
};

// Scans, rewinds and reads, as the driver does.
void ScanAndRead(const std::string& bytes, ReadBack& r) {
  std::FILE* f = FileWith(bytes);
  std::string report, console;
  OutFile out, con;
  AttachMemory(out, "rigidsum.out", &report, true);
  AttachMemory(con, "standard output", &console, false);
  LineReader reader{f};
  r.count = ReadAndScanInputData(reader, out, con);
  ASSERT_TRUE(RewindReader(reader));
  r.status = ReadComponentTable(reader, r.table, r.count, r.failure);
  std::fclose(f);
}

void ExpectRow(const Component& cp, const char* name, std::int32_t code,
               std::initializer_list<double> values) {
  EXPECT_EQ(std::string(cp.name, NAME_LENGTH), std::string(name) + std::string(80 - std::strlen(name), ' '));
  EXPECT_EQ(cp.code, code);
  const double got[] = {cp.rho, cp.a,  cp.b,  cp.c,  cp.d,  cp.e,  cp.x1, cp.y1,
                        cp.z1, cp.x2, cp.y2, cp.z2, cp.x3, cp.y3, cp.z3};
  int i = 0;
  for (double want : values) {
    EXPECT_EQ(Bits(got[i]), Bits(want)) << name << " value " << i << ": " << std::hexfloat << got[i];
    ++i;
  }
}

TEST(ReadPassTest, ReadsWhatTheScanCounted) {
  static ReadBack r;
  ScanAndRead("Tube\r\n2 0.1 3 2 0 0 0\r\n0 0 0 20 0 0 0 0 0\r\n"
              "Cone\r3 1.5d0,2.5E-1, 2*-.5 3*0 99\r4*0 1e400 2*1e-400 7 8 9\rLonely",
              r);
  ASSERT_EQ(r.count, 2);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.table.ncomp, 2);
  ExpectRow(r.table.at(1), "Tube", 2,
            {0x1.999999999999ap-4, 3, 2, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0});
  ExpectRow(r.table.at(2), "Cone", 3,
            {1.5, 0.25, -0.5, -0.5, 0, 0, 0, 0, 0, 0, std::numeric_limits<double>::infinity(), 0, 0, 7, 8});
}

// A value cut by column 80 is read the same way by both passes: here the
// last value 0.12345 starts in column 76 and both passes see 0.123.
TEST(ReadPassTest, ValueCutAtColumn80ReadsAlikeInBothPasses) {
  const std::string line2 = "2 0.1 3 2 0 0" + std::string(62, ' ') + "0.12345";
  ASSERT_EQ(line2.find("0.12345"), 75u);
  static ReadBack r;
  ScanAndRead("Cut\n" + line2 + "\n0 0 0 20 0 0 0 0 0\n", r);
  ASSERT_EQ(r.count, 1);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(Bits(r.table.at(1).e), Bits(0x1.f7ced916872b0p-4)) << std::hexfloat << r.table.at(1).e;
}

// Entries beyond the table's size are never written, whatever count it is given.
TEST(ReadPassTest, StopsAtTheTableSize) {
  std::string bytes;
  for (int i = 1; i <= MAX_COMPONENTS + 1; ++i)
    bytes.append("c").append(std::to_string(i)).append("\n1 1 0 0 0 0 0\n0 0 0 1 0 0 0 0 0\n");
  static ReadBack r;
  ScanAndRead(bytes, r);
  EXPECT_EQ(r.count, MAX_COMPONENTS + 1);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.table.ncomp, MAX_COMPONENTS);
  EXPECT_EQ(TrimmedName(r.table.at(MAX_COMPONENTS).name), "c200");
}

struct FailureCase {
  const char* what;
  std::string bytes;
  int ncomp;
  long line;
  int item;
  bool end_of_file;
};

// The read pass meets what the scan would have refused when the file changed
// in between; it says where.
TEST(ReadPassTest, ReportsWhereItCannotGoOn) {
  const FailureCase cases[] = {
      {"file ends before the second record", TUBE, 2, 4, 0, true},
      {"file ends inside the record", "Tube\n2 0.1 3 2 0 0 0\n", 1, 3, 0, true},
      {"code written with a point", "Cone\n3.0 1 1 1 1 1 1\n0 0 0 1 0 0 0 0 0\n", 1, 2, 1, false},
      {"null value in the points", TUBE + "B\n2 1 1 1 1 1 1\n0 0 0,,1 0 0 0 0 0\n", 2, 6, 4, false},
      {"short point line", "A\n2 1 1 1 1 1 1\n0 0 0 1 0\n", 1, 3, 6, false},
  };
  for (const FailureCase& c : cases) {
    std::FILE* f = FileWith(c.bytes);
    LineReader reader{f};
    static ComponentTable table;
    ReadFailure failure;
    EXPECT_EQ(ReadComponentTable(reader, table, c.ncomp, failure), 1) << c.what;
    EXPECT_EQ(failure.line, c.line) << c.what;
    EXPECT_EQ(failure.item, c.item) << c.what;
    EXPECT_EQ(failure.end_of_file, c.end_of_file) << c.what;
    EXPECT_EQ(failure.error, 0) << c.what;
    std::fclose(f);
  }
  std::FILE* dir = std::fopen(".", "rb");
  ASSERT_NE(dir, nullptr);
  LineReader reader{dir};
  static ComponentTable table;
  ReadFailure failure;
  EXPECT_EQ(ReadComponentTable(reader, table, 1, failure), 1);
  EXPECT_EQ(failure.line, 1);
  EXPECT_EQ(failure.error, EISDIR);
  EXPECT_FALSE(failure.end_of_file);
  std::fclose(dir);
}

}  // namespace
}  // namespace rigidsum
