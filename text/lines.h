// Lines of text kept one after another in one buffer, for lists of many lines: a folder of
// 100,000 names costs a few allocations, not one per name, and a line pushed again right after
// itself (a sort key shared by every entry) costs no bytes at all. Lines read as string_views,
// valid until the list changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace text {

class Lines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const Lines* lines, std::size_t i) : lines_(lines), i_(i) {}
    std::string_view operator*() const { return (*lines_)[i_]; }
    std::string_view operator[](difference_type n) const { return (*lines_)[i_ + n]; }
    const_iterator& operator++() { return ++i_, *this; }
    const_iterator operator++(int) { return {lines_, i_++}; }
    const_iterator& operator--() { return --i_, *this; }
    const_iterator operator--(int) { return {lines_, i_--}; }
    const_iterator& operator+=(difference_type n) { return i_ += n, *this; }
    const_iterator& operator-=(difference_type n) { return i_ -= n, *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.i_ == b.i_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.i_ <=> b.i_;
    }

   private:
    const Lines* lines_ = nullptr;
    std::size_t i_ = 0;
  };

  Lines() = default;
  Lines(std::initializer_list<std::string_view> lines);
  explicit Lines(const std::vector<std::string>& lines);

  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::string_view operator[](std::size_t i) const {
    return std::string_view(bytes_).substr(spans_[i].start, spans_[i].length);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  // Bytes held for all lines together.
  std::size_t bytes() const { return bytes_.size(); }

  void push_back(std::string_view line);
  void emplace_back(std::string_view line) { push_back(line); }
  void pop_back();
  void clear();
  void reserve(std::size_t lines, std::size_t bytes);
  // Changes in the middle build the list anew: fine for a line at a time.
  void insert(std::size_t at, std::string_view line);
  void erase(std::size_t at);
  void replace(std::size_t at, std::string_view line);

  std::vector<std::string> ToVector() const;
  bool operator==(const Lines& other) const;

 private:
  struct Span {
    std::uint32_t start;
    std::uint32_t length;
  };
  // A copy of the lines with line `at` left out, given in its place, or added before it.
  enum class Edit { kErase, kReplace, kInsert };
  void Rebuild(std::size_t at, Edit edit, std::string_view line);

  std::string bytes_;
  std::vector<Span> spans_;
};

}  // namespace text
