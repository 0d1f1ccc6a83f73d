// Names reach XML, JSON and CSV through CleanText and the escapers; numbers
// through std::to_chars with 17 significant digits.
#include "text_out.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace rigidsum_view {
namespace {

// Checks the text pieces against literal expected strings, going from the cleaning of names
// through the escapers to the numbers. The tests share no state: each builds its own strings and
// passes them straight to the functions. The escaper inputs are already clean, so a failure there
// points at the escaping and not at CleanText.
TEST(TextOutTest, CleanTextKeepsUtf8AndReplacesWhatXmlCannotHold) {
  struct Case {
    std::string in, want;
  };
  const std::string R = "\xEF\xBF\xBD";  // U+FFFD
  // The expected marks count the steps CleanText takes: ED A0 80 is refused as a whole, then A0
  // and 80 are each refused as a lead, giving three. U+FFFF is well formed and goes in one step,
  // giving one. The explicit length of 5 keeps the zero byte inside the string.
  const Case CASES[] = {
      {"Fuel tank", "Fuel tank"},
      {"Tr\xC3\xA4ger \xE2\x80\x93 links", "Tr\xC3\xA4ger \xE2\x80\x93 links"},  // ä, en dash
      {"\xF0\x9F\x9B\xA9 drone", "\xF0\x9F\x9B\xA9 drone"},                      // 4 bytes
      {"tab\there", "tab\there"},
      {"Latin-1 \xE9t\xE9", "Latin-1 " + R + "t" + R},     // lone high bytes
      {"bell\x07", "bell" + R},                            // control character
      {"del\x7F", "del" + R},
      {"cut \xE2\x80", "cut " + R + R},                    // sequence cut short
      {"overlong \xC0\xAF", "overlong " + R + R},
      {"surrogate \xED\xA0\x80", "surrogate " + R + R + R},
      {"nonchar \xEF\xBF\xBF", "nonchar " + R},            // U+FFFF
      {std::string("nul\0x", 5), "nul" + R + "x"},
  };
  for (const Case& c : CASES) EXPECT_EQ(CleanText(c.in), c.want) << c.in;
}

TEST(TextOutTest, EscapersQuoteWhatTheirFormatNeeds) {
  std::string xml, json, csv_comma, csv_plain, csv_blank;
  AppendXml(xml, "a<b & \"c\" 'd'>");
  AppendJsonString(json, "say \"hi\"\\\tnow");
  AppendCsvField(csv_comma, "Wing, left \"outer\"");
  AppendCsvField(csv_plain, "Tank");
  AppendCsvField(csv_blank, " padded");
  EXPECT_EQ(xml, "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
  EXPECT_EQ(json, "\"say \\\"hi\\\"\\\\\\tnow\"");
  EXPECT_EQ(csv_comma, "\"Wing, left \"\"outer\"\"\"");
  EXPECT_EQ(csv_plain, "Tank");
  EXPECT_EQ(csv_blank, "\" padded\"");
}

TEST(TextOutTest, ExactNumbersReadBackAsTheSameDouble) {
  struct Case {
    double value;
    const char* text;
  };
  // Includes the largest finite double and the smallest subnormal, the two ends of the range.
  const Case CASES[] = {
      {0.1, "0.10000000000000001"}, {10.0, "10"},  {-0.0, "-0"},
      {1e17, "1e+17"},              {0x1.fffffffffffffp+1023, "1.7976931348623157e+308"},
      {5e-324, "4.9406564584124654e-324"},         {-31.415265, "-31.415265000000002"},
  };
  for (const Case& c : CASES) {
    std::string s;
    AppendExact(s, c.value);
    EXPECT_EQ(s, c.text);
    // -0.0 equals 0.0 in this comparison, so only the text check above proves that the sign is
    // kept.
    EXPECT_EQ(std::strtod(s.c_str(), nullptr), c.value) << s;
  }
  std::string label;
  // AppendShort loses the minus sign that AppendExact keeps for the same value.
  AppendShort(label, -0.0, 6);
  label += ' ';
  AppendShort(label, 0.30000000000000004, 6);
  label += ' ';
  AppendFixed2(label, 12.345);
  EXPECT_EQ(label, "0 0.3 12.35");
}

}  // namespace
}  // namespace rigidsum_view
