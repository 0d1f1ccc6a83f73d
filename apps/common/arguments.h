// The command lines of both programs, read one argument at a time the same
// way: "--" ends the options; "--name=VALUE" and "-xVALUE" carry their value,
// "--name VALUE" and "-x VALUE" take the next argument; any other argument,
// "-" included, is an operand (the input file).
#pragma once

#include <string_view>

namespace rigidsum {

struct Argument {
  bool is_option = false;
  std::string_view text;   // the argument as given
  std::string_view name;   // an option's name: "--svg", "-o"
  std::string_view value;  // the value it carries ("--svg=x.svg", "-ox"), if any
  bool has_value = false;
};

class ArgumentReader {
 public:
  ArgumentReader(int argc, char** argv) : argc_(argc), argv_(argv) {}

  // The next argument; false when none is left.
  bool Next(Argument& argument);

  // The argument after the option just read, as its value; false when none
  // is left.
  bool TakeValue(std::string_view& value);

 private:
  int argc_;
  char** argv_;
  int next_ = 1;
  bool options_done_ = false;
};

}  // namespace rigidsum
