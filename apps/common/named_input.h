// An input file named as a user names it in both programs: the name as
// given, and when that does not open, the name with ".inp" added.
#pragma once

#include <functional>
#include <string>
#include <system_error>

namespace rigidsum {

struct NamedInput {
  std::string name;           // the name that opened, or the name as given
  std::error_code error;      // why the name as given did not open
  std::error_code inp_error;  // why the name with ".inp" did not
  bool opened = false;
};

// Calls `open` with `name`, then with `name` + ".inp" when that fails.
NamedInput OpenNamed(const std::string& name, const std::function<std::error_code(const std::string&)>& open);

// True when both names reach one existing file, or are the same name.
bool SameFilePath(const std::string& a, const std::string& b);

}  // namespace rigidsum
