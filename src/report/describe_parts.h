// The pieces that messages on several subjects are made of (the readings,
// the results, the model files, and the programs' own messages): a number,
// a component named, a system's reason. Internal: rigidsum/describe.h holds
// the messages themselves.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace rigidsum {

// A number as a warning shows it: the shortest text that reads back as it
// ("0.397"), or six significant digits ("2.0004").
std::string Shortest(double value);
std::string SixDigits(double value);

// "component 3 (Fuel tank): ", the name with its unprintable bytes escaped.
std::string ComponentLabel(long number, std::string_view name);

// The system's words for `error`: "No such file or directory".
std::string SystemReason(std::error_code error);

}  // namespace rigidsum
