#include "app/listing_rules.h"

#include <algorithm>
#include <numeric>

#include "text/sjis.h"

namespace zunt {

std::string FormatFileTime(const platform::FileTime& t) {
  std::string out = "0000/00/00 00:00:00";
  // Digits written from the right of each field; a year is shown by its last four digits.
  const auto put = [&out](std::size_t end, int value, int digits) {
    value = value < 0 ? -value : value;
    for (int i = 1; i <= digits; ++i, value /= 10)
      out[end - i] = static_cast<char>('0' + value % 10);
  };
  put(4, t.year % 10000, 4);
  put(7, t.month, 2);
  put(10, t.day, 2);
  put(13, t.hour, 2);
  put(16, t.minute, 2);
  put(19, t.second, 2);
  return out;
}

std::string SortKeyOf(std::int32_t sortKind, bool folder, const platform::SearchRec& rec,
                      std::string_view folderName) {
  switch (sortKind) {
    case kByExtension:
      return folder ? std::string(folderName) : std::string(text::ExtensionPart(rec.name));
    case kByTime:
      if (folder && rec.name == "..") return kParentTimeKey;
      return FormatFileTime(rec.time);
    case kBySize:
      return folder ? std::string(folderName) : std::to_string(rec.size);
    default:
      return std::string(folderName);
  }
}

namespace {

// The keys of one sort brought to one width: blanks behind them, or in front of them (size
// order, so that the numbers stand right-aligned).
class PaddedKeys {
 public:
  PaddedKeys(const text::Lines& keys, bool rightAligned) : keys_(keys), right_(rightAligned) {
    for (std::string_view k : keys) width_ = std::max(width_, k.size());
  }

  std::size_t Width() const { return width_; }

  // Writes the padded key of line i into out.
  void Write(std::size_t i, std::string& out) const {
    const std::string_view key = i < keys_.size() ? keys_[i] : std::string_view();
    out.clear();
    if (right_) out.append(width_ - key.size(), ' ');
    out += key;
    if (!right_) out.append(width_ - key.size(), ' ');
  }

  // Whether every line has the same padded key, which then cannot order anything. Not when
  // the key ends in a lead byte with nothing after it: that would pair with each line's first
  // byte, and weigh differently in front of different lines.
  bool AllAlike() const {
    for (std::string_view k : keys_) {
      if (k != keys_.front()) return false;
    }
    std::string padded;
    Write(0, padded);
    std::size_t last = 0;
    for (std::size_t i = 0; i < padded.size(); i += text::CharLength(padded, i)) last = i;
    return last + 1 != padded.size() ||
           !text::IsLeadByte(static_cast<unsigned char>(padded.back()));
  }

 private:
  const text::Lines& keys_;
  bool right_;
  std::size_t width_ = 1;  // at least one blank
};

// The order of the lines: by the collation weights of padded key and line, then by their raw
// bytes. The weights of all lines stand in one buffer, each ended by 0, so that the sort
// compares slices of it with memcmp and moves nothing but indices.
std::vector<std::uint32_t> SortedOrder(const text::Lines& lines, const PaddedKeys& padded) {
  const std::size_t n = lines.size();
  const bool weighKeys = !padded.AllAlike();
  std::string weights;
  weights.reserve(lines.bytes() + n * (1 + (weighKeys ? padded.Width() : 0)));
  std::vector<std::uint32_t> starts(n + 1);
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    if (weighKeys) {
      padded.Write(i, text);
    } else {
      text.clear();
    }
    text += lines[i];
    starts[i] = static_cast<std::uint32_t>(weights.size());
    text::AppendCollationWeights(weights, text);
  }
  starts[n] = static_cast<std::uint32_t>(weights.size());
  const auto weightsOf = [&](std::uint32_t i) {
    return std::string_view(weights).substr(starts[i], starts[i + 1] - starts[i]);
  };
  // Equal weights fall back to the raw bytes of the padded key and line: rare, so built then.
  const auto rawLess = [&](std::uint32_t a, std::uint32_t b) {
    std::string x, y;
    padded.Write(a, x);
    padded.Write(b, y);
    return x.append(lines[a]) < y.append(lines[b]);
  };
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int byWeight = weightsOf(a).compare(weightsOf(b));
    return byWeight != 0 ? byWeight < 0 : rawLess(a, b);
  });
  return order;
}

}  // namespace

void SortByKeys(std::int32_t sortKind, const text::Lines& lines, text::Lines& keys,
                text::Lines& infos, text::Lines& sorted, EntryLines* entries) {
  if (lines.empty()) return;
  const bool rightAligned = sortKind == kBySize;
  const PaddedKeys padded(keys, rightAligned);
  const std::vector<std::uint32_t> order = SortedOrder(lines, padded);
  if (entries && !entries->empty()) {
    std::vector<int> placeOf(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      placeOf[order[k]] = static_cast<int>(sorted.size() + k);
    }
    for (auto& entry : *entries) entry.first = placeOf[static_cast<std::size_t>(entry.first)];
    std::sort(entries->begin(), entries->end());
  }

  std::string text;
  infos.reserve(infos.size() + order.size(), infos.bytes() + order.size() * padded.Width());
  for (const std::uint32_t i : order) {
    padded.Write(i, text);
    std::string_view info = text;
    if (rightAligned) info.remove_prefix(std::min(info.find_first_not_of(' '), info.size()));
    infos.push_back(info);
  }
  keys = text::Lines();
  sorted.reserve(sorted.size() + order.size(), sorted.bytes() + lines.bytes());
  for (const std::uint32_t i : order) sorted.push_back(lines[i]);
}

std::string FolderNameOf(std::string_view currentDir) {
  std::string_view trimmed = currentDir;
  if (text::EndsWithBackslash(trimmed)) trimmed.remove_suffix(1);
  const std::string_view name = text::NamePart(trimmed);
  return name.empty() ? std::string(currentDir) : std::string(name);
}

}  // namespace zunt
