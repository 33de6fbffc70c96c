/*
 * Every line sits in one string, with a start and a length per line. push_back and pop_back work
 * at the end, while insert, erase and replace copy the whole list through Rebuild, which uses
 * push_back, so a line equal to its neighbour shares that neighbour's bytes again.
 */
#include "text/lines.h"

#include <algorithm>

namespace text {

Lines::Lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) push_back(line);
}

Lines::Lines(const std::vector<std::string>& lines) {
  // The lengths are summed first so both buffers are reserved once; adjacent duplicates make this
  // an overestimate.
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size();
  reserve(lines.size(), total);
  for (const std::string& line : lines) push_back(line);
}

void Lines::push_back(std::string_view line) {
  if (!spans_.empty() && back() == line) {
    spans_.push_back(spans_.back());
    return;
  }
  spans_.push_back(
      {static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(line.size())});
  bytes_ += line;
}

void Lines::pop_back() {
  const Span last = spans_.back();
  spans_.pop_back();
  // Bytes shared with the line before stay.
  if (spans_.empty() || spans_.back().start != last.start) bytes_.resize(last.start);
}

void Lines::clear() {
  bytes_.clear();
  spans_.clear();
}

void Lines::reserve(std::size_t lines, std::size_t bytes) {
  spans_.reserve(lines);
  bytes_.reserve(bytes);
}

void Lines::Rebuild(std::size_t at, Edit edit, std::string_view line) {
  Lines rebuilt;
  rebuilt.reserve(size() + 1, bytes() + line.size());
  // Runs to size() inclusive so a line placed at the end still goes in. For {a,b,c}, at 1,
  // kReplace "x": a, then x in place of b, then c.
  for (std::size_t i = 0; i <= size(); ++i) {
    if (i == at && edit != Edit::kErase) rebuilt.push_back(line);
    if (i < size() && (i != at || edit == Edit::kInsert)) rebuilt.push_back((*this)[i]);
  }
  *this = std::move(rebuilt);
}

void Lines::insert(std::size_t at, std::string_view line) {
  if (at == size()) return push_back(line);
  Rebuild(at, Edit::kInsert, line);
}

void Lines::erase(std::size_t at) { Rebuild(at, Edit::kErase, {}); }

void Lines::replace(std::size_t at, std::string_view line) { Rebuild(at, Edit::kReplace, line); }

std::vector<std::string> Lines::ToVector() const { return {begin(), end()}; }

bool Lines::operator==(const Lines& other) const {
  // Compares lines, not layout: a shared span and a copied one read alike.
  return size() == other.size() && std::equal(begin(), end(), other.begin());
}

}  // namespace text
