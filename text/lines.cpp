#include "text/lines.h"

namespace text {

Lines::Lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

Lines::Lines(const std::vector<std::string>& lines) {
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size();
  reserve(lines.size(), total);
  for (const std::string& line : lines) push_back(line);
}

void Lines::push_back(std::string_view line) {
  bytes_ += line;
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void Lines::pop_back() {
  ends_.pop_back();
  bytes_.resize(ends_.empty() ? 0 : ends_.back());
}

void Lines::clear() {
  bytes_.clear();
  ends_.clear();
}

void Lines::reserve(std::size_t lines, std::size_t bytes) {
  ends_.reserve(lines);
  bytes_.reserve(bytes);
}

void Lines::insert(std::size_t at, std::string_view line) {
  const std::size_t start = at == 0 ? 0 : ends_[at - 1];
  bytes_.insert(start, line);
  ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint32_t>(start));
  for (std::size_t i = at; i < ends_.size(); ++i)
    ends_[i] += static_cast<std::uint32_t>(line.size());
}

void Lines::erase(std::size_t at) {
  const std::size_t start = at == 0 ? 0 : ends_[at - 1];
  const std::size_t length = ends_[at] - start;
  bytes_.erase(start, length);
  ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::size_t i = at; i < ends_.size(); ++i) ends_[i] -= static_cast<std::uint32_t>(length);
}

void Lines::replace(std::size_t at, std::string_view line) {
  erase(at);
  insert(at, line);
}

std::vector<std::string> Lines::ToVector() const { return {begin(), end()}; }

bool Lines::operator==(const Lines& other) const {
  return bytes_ == other.bytes_ && ends_ == other.ends_;
}

}  // namespace text
