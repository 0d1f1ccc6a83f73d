// Text pieces shared by the drawing and the export: numbers through
// std::to_chars, names made safe for XML, JSON and CSV, and escaping.
#pragma once

#include <string>
#include <string_view>

namespace rigidsum_view {

// Appends a finite double with 17 significant digits, trailing zeros dropped,
// so that it reads back as the same double:  0.1 -> "0.10000000000000001",
// 10.0 -> "10", 1e17 -> "1e+17", -0.0 -> "-0".
void AppendExact(std::string& out, double value);

// Appends a double rounded to `digits` significant digits, for labels on the
// drawing:  (1234.5678, 6) -> "1234.57",  (0.30000000000000004, 6) -> "0.3".
void AppendShort(std::string& out, double value, int digits);

// Appends a double with two digits after the point, for drawing coordinates:
// 12.345 -> "12.35" (rounded as std::to_chars rounds).
void AppendFixed2(std::string& out, double value);

// The text as valid UTF-8 with no control character but the tab: each byte
// that is not part of a well-formed sequence, each control character and
// U+FFFE/U+FFFF becomes U+FFFD, so the result is legal in XML 1.0 and JSON.
std::string CleanText(std::string_view text);

// Appends clean text (see CleanText) with &, <, >, " and ' escaped.
void AppendXml(std::string& out, std::string_view clean);

// Appends clean text as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view clean);

// Appends clean text as one CSV field: quoted (with "" for ") when it holds
// a comma, a quote or a tab, or begins or ends with a blank; else as it is.
void AppendCsvField(std::string& out, std::string_view clean);

}  // namespace rigidsum_view
