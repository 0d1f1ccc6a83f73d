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
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "test_bits.h"
#include "test_files.h"

#include "report/report_writer.h"

namespace rigidsum {
namespace {

// The count record in the report.
std::string CountRecord(long count) {
  char record[64];
  std::snprintf(record, sizeof record, " %11ld  objects read from input file\r\n", count);
  return record;
}

// The report of a scan: "INPUT DATA", the copied lines, then the count
// record. Each is a free-format record ending in CR LF.
std::string ScanReport(std::initializer_list<std::string> copied, long count) {
  std::string report = " INPUT DATA\r\n";
  for (const std::string& line : copied) report.append(" ").append(line).append("\r\n");
  return report.append(CountRecord(count));
}

struct Scan {
  long count;
  std::string report;
  ReadStop stop;
  long lines;
};

// The scan as a run makes it: its copy goes into a report in memory.
Scan RunScan(std::FILE* f) {
  Scan scan;
  auto out = std::make_unique<OutFile>();
  AttachMemory(*out, "rigidsum.out", &scan.report, true);
  WriteInputHeader(*out);
  ReportEcho echo(*out);
  auto reader = std::make_unique<LineReader>();
  reader->file = f;
  scan.count = ReadAndScanInputData(*reader, &echo, nullptr, 0, scan.stop, scan.lines);
  WriteCountRecord(*out, scan.count);
  return scan;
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
    std::fclose(f);
  }
}

// Where and why the scan stopped, for the mistakes users make: the line, the
// item and its text, the values a short line holds, and whether only blank
// lines follow (a file that merely ends in blank lines).
TEST(ScanPassTest, SaysWhereAndWhyItStopped) {
  struct Case {
    const char* what;
    std::string bytes;
    long count, lines;
    StopReason reason;
    long line;
    int item;
    std::string text;
    int values, needed;
    bool past_column_80, blank_tail;
  };
  using enum StopReason;
  const std::string late = "2 0.1 3 2 0 0" + std::string(67, ' ') + "9";  // 7th value in column 81
  const Case cases[] = {
      {"ends after a complete component", TUBE + TUBE, 2, 6, None, 0, 0, "", 0, 0, false, false},
      {"empty file", "", 0, 0, None, 0, 0, "", 0, 0, false, false},
      {"a typo in a value", TUBE + "Cone\n3 0.1 1.5.2 1 1 1 1\n0 0 0 9 0 0 0 0 0\n", 1, 5,
       NotANumber, 5, 3, "1.5.2", 0, 7, false, false},
      {"a letter O for a zero", "A\n2 1 1 1 1 1 1\n0 0 O 20 0 0 0 0 0\n", 0, 3, NotANumber,
       3, 3, "O", 0, 9, false, false},
      {"a code with a point", "A\n3.0 1 1 1 1 1 1\n", 0, 2, CodeNotWhole, 2, 1, "3.0", 0, 7,
       false, false},
      {"a code beyond 32 bits", "A\n99999999999 1 1 1 1 1 1\n", 0, 2, CodeNotWhole, 2, 1,
       "99999999999", 0, 7, false, false},
      {"a word as the code", "A\nTube 1 1 1 1 1 1\n", 0, 2, NotANumber, 2, 1, "Tube", 0, 7,
       false, false},
      {"a null value", "A\n2 1,,1 1 1 1 1\n", 0, 2, NotANumber, 2, 3, "", 0, 7, false, false},
      {"a slash", "A\n2 1 1 / 1 1 1\n", 0, 2, NotANumber, 2, 4, "/", 0, 7, false, false},
      {"too few values", "A\n2 0.1 3\n", 0, 2, TooFewValues, 2, 0, "", 3, 7, false, false},
      {"a value past column 80", "A\n" + late + "\n0 0 0 20 0 0 0 0 0\n", 0, 2, TooFewValues, 2,
       0, "", 6, 7, true, false},
      {"the file ends after a name", TUBE + "Lonely", 1, 4, EndsInComponent, 5, 0, "", 0, 7,
       false, false},
      {"the file ends after a code line", "A\n2 1 1 1 1 1 1\n", 0, 2, EndsInComponent, 3, 0,
       "", 0, 9, false, false},
      {"a blank line between components", TUBE + "\n" + TUBE, 1, 5, NotANumber, 5, 1, "Tube",
       0, 7, false, false},
      {"a file ending in blank lines", TUBE + "\n  \n\t\n\n", 1, 5, TooFewValues, 5, 0, "", 0, 7,
       false, true},
      {"a file ending in one blank line", TUBE + "\n", 1, 4, EndsInComponent, 5, 0, "", 0, 7,
       false, true},
      {"blank lines, then more text", TUBE + "\n\n\nTank\n", 1, 5, TooFewValues, 5, 0, "", 0, 7,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* f = FileWith(c.bytes);
    const Scan scan = RunScan(f);
    std::fclose(f);
    EXPECT_EQ(scan.count, c.count);
    EXPECT_EQ(scan.lines, c.lines);
    EXPECT_EQ(scan.stop.reason, c.reason);
    EXPECT_EQ(scan.stop.line, c.line);
    EXPECT_EQ(scan.stop.item, c.item);
    EXPECT_EQ(scan.stop.text, c.text);
    EXPECT_EQ(scan.stop.values, c.values);
    EXPECT_EQ(scan.stop.needed, c.needed);
    EXPECT_EQ(scan.stop.past_column_80, c.past_column_80);
    EXPECT_EQ(scan.stop.blank_tail, c.blank_tail);
  }
}

// A read that fails stops the scan with the system's reason and the line it was reading.
TEST(ScanPassTest, FailedReadStopsTheScan) {
  std::FILE* dir = std::fopen(".", "rb");
  ASSERT_NE(dir, nullptr);
  const Scan scan = RunScan(dir);
  std::fclose(dir);
  EXPECT_EQ(scan.count, 0);
  EXPECT_EQ(scan.stop.reason, StopReason::ReadError);
  EXPECT_EQ(scan.stop.error, std::error_code(EISDIR, std::system_category()));
  EXPECT_EQ(scan.stop.line, 1);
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

// The count goes on past the table's size: the console's run decides what to do.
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
  long count;
  std::vector<Component> table;
  bool read;
  Reread failure;
};

// Scans, rewinds and reads, as a run does.
void ScanAndRead(const std::string& bytes, ReadBack& r) {
  std::FILE* f = FileWith(bytes);
  auto reader = std::make_unique<LineReader>();
  reader->file = f;
  ReadStop stop;
  long lines = 0;
  r.count = ReadAndScanInputData(*reader, nullptr, nullptr, 0, stop, lines);
  ASSERT_TRUE(RewindReader(*reader));
  r.read = ReadComponentTable(*reader, r.count, r.table, r.failure);
  std::fclose(f);
}

void ExpectRow(const Component& cp, const char* name, std::int32_t code,
               std::initializer_list<double> values) {
  EXPECT_EQ(cp.name, name);
  EXPECT_EQ(cp.code, code);
  const double got[] = {cp.rho,  cp.a,    cp.b,    cp.c,    cp.d,    cp.e,    cp.p1.x, cp.p1.y,
                        cp.p1.z, cp.p2.x, cp.p2.y, cp.p2.z, cp.p3.x, cp.p3.y, cp.p3.z};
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
  ASSERT_TRUE(r.read);
  ASSERT_EQ(r.table.size(), 2u);
  ExpectRow(r.table[0], "Tube", 2,
            {0x1.999999999999ap-4, 3, 2, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0});
  ExpectRow(r.table[1], "Cone", 3,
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
  ASSERT_TRUE(r.read);
  EXPECT_EQ(Bits(r.table[0].e), Bits(0x1.f7ced916872b0p-4)) << std::hexfloat << r.table[0].e;
}

struct FailureCase {
  const char* what;
  std::string bytes;
  int ncomp;
  long line;
  int item;
  RereadStatus status;  // EndsEarly, or NotANumber
};

// The read pass meets what the scan would have refused when the file changed
// in between; it says where.
TEST(ReadPassTest, ReportsWhereItCannotGoOn) {
  const FailureCase cases[] = {
      {"file ends before the second record", TUBE, 2, 4, 0, RereadStatus::EndsEarly},
      {"file ends inside the record", "Tube\n2 0.1 3 2 0 0 0\n", 1, 3, 0, RereadStatus::EndsEarly},
      {"code written with a point", "Cone\n3.0 1 1 1 1 1 1\n0 0 0 1 0 0 0 0 0\n", 1, 2, 1,
       RereadStatus::NotANumber},
      {"null value in the points", TUBE + "B\n2 1 1 1 1 1 1\n0 0 0,,1 0 0 0 0 0\n", 2, 6, 4,
       RereadStatus::NotANumber},
      {"short point line", "A\n2 1 1 1 1 1 1\n0 0 0 1 0\n", 1, 3, 6, RereadStatus::NotANumber},
  };
  for (const FailureCase& c : cases) {
    std::FILE* f = FileWith(c.bytes);
    auto reader = std::make_unique<LineReader>();
    reader->file = f;
    std::vector<Component> table;
    Reread failure;
    EXPECT_FALSE(ReadComponentTable(*reader, c.ncomp, table, failure)) << c.what;
    EXPECT_EQ(failure.line, c.line) << c.what;
    EXPECT_EQ(failure.item, c.item) << c.what;
    EXPECT_EQ(failure.status, c.status) << c.what;
    EXPECT_FALSE(failure.error) << c.what;
    std::fclose(f);
  }
  std::FILE* dir = std::fopen(".", "rb");
  ASSERT_NE(dir, nullptr);
  auto reader = std::make_unique<LineReader>();
  reader->file = dir;
  std::vector<Component> table;
  Reread failure;
  EXPECT_FALSE(ReadComponentTable(*reader, 1, table, failure));
  EXPECT_EQ(failure.line, 1);
  EXPECT_EQ(failure.error, std::error_code(EISDIR, std::system_category()));
  EXPECT_EQ(failure.status, RereadStatus::ReadError);
  std::fclose(dir);
}

}  // namespace
}  // namespace rigidsum
