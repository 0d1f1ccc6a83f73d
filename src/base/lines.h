// The lines of a text, each without its line feed, walked one way wherever
// a text made of lines is taken apart again: the lines a reading kept
// (Reading::lines) and a model's input file, both echoed line by line.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace rigidsum {

// The lines of `text`, split at each '\n'; a last line without its '\n'
// is a line, an empty text has none.
//   for (std::string_view line : Lines("a\n\nb\n"))  -> "a", "", "b"
//   Lines("a\nb")  -> "a", "b"      Lines("")  -> nothing
class Lines {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(std::string_view text, std::size_t start) : text_(text), start_(start) { FindEnd(); }
    std::string_view operator*() const { return text_.substr(start_, end_ - start_); }
    Iterator& operator++() {
      start_ = end_ == text_.size() ? end_ : end_ + 1;
      FindEnd();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return start_ == other.start_; }
    bool operator!=(const Iterator& other) const { return start_ != other.start_; }

   private:
    void FindEnd() {
      end_ = text_.find('\n', start_);
      if (end_ == std::string_view::npos) end_ = text_.size();
    }
    std::string_view text_;
    std::size_t start_ = 0;  // the line's first character; text_.size() past the last line
    std::size_t end_ = 0;    // its '\n', or the text's end
  };

  explicit Lines(std::string_view text) : text_(text) {}
  Iterator begin() const { return {text_, 0}; }
  Iterator end() const { return {text_, text_.size()}; }
  bool empty() const { return text_.empty(); }

 private:
  std::string_view text_;
};

}  // namespace rigidsum
