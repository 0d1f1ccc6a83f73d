// Reading command lines: see arguments.h.
#include "common/arguments.h"

namespace rigidsum {

bool ArgumentReader::Next(Argument& a) {
  for (;;) {
    if (next_ >= argc_) return false;
    // The reset clears what the previous argument left in the caller's struct, such as has_value.
    a = Argument{};
    a.text = argv_[next_++];
    if (!options_done_ && a.text == "--") {
      options_done_ = true;
      continue;
    }
    a.is_option = !options_done_ && a.text.size() >= 2 && a.text[0] == '-';
    if (!a.is_option) return true;
    if (a.text[1] == '-') {
      const std::size_t equals = a.text.find('=');
      a.name = a.text.substr(0, equals);
      // An "=" with nothing after it still counts: "--svg=" sets has_value with an empty value.
      a.has_value = equals != std::string_view::npos;
      if (a.has_value) a.value = a.text.substr(equals + 1);
    } else {
      a.name = a.text.substr(0, 2);
      a.has_value = a.text.size() > 2;
      a.value = a.text.substr(2);
    }
    return true;
  }
}

// Moves the same position as Next, so the argument taken is not read again, even "--".
bool ArgumentReader::TakeValue(std::string_view& value) {
  if (next_ >= argc_) return false;
  value = argv_[next_++];
  return true;
}

}  // namespace rigidsum
