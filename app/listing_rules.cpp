#include "app/listing_rules.h"

#include <algorithm>
#include <array>
#include <utility>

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
// order, so that the numbers stand right-aligned). Either one key per line, or one key that
// every line shares.
class PaddedKeys {
 public:
  PaddedKeys(const text::Lines& keys, bool rightAligned) : keys_(&keys), right_(rightAligned) {
    for (std::string_view k : keys) width_ = std::max(width_, k.size());
  }
  PaddedKeys(std::string_view sharedKey, bool rightAligned)
      : shared_(sharedKey),
        right_(rightAligned),
        width_(std::max<std::size_t>(1, sharedKey.size())) {}

  std::size_t Width() const { return width_; }

  // Writes the padded key of line i into out.
  void Write(std::size_t i, std::string& out) const {
    const std::string_view key = KeyOf(i);
    out.clear();
    if (right_) out.append(width_ - key.size(), ' ');
    out += key;
    if (!right_) out.append(width_ - key.size(), ' ');
  }

  // Whether every line has the same key.
  bool OneKey(std::size_t lineCount) const {
    if (!keys_) return true;
    return keys_->size() == lineCount &&
           std::all_of(keys_->begin(), keys_->end(),
                       [&](std::string_view k) { return k == (*keys_)[0]; });
  }

  // Whether every line has the same padded key, which then cannot order anything. Not when
  // the key ends in a lead byte with nothing after it: that would pair with each line's first
  // byte, and weigh differently in front of different lines.
  bool AllAlike() const {
    if (keys_) {
      for (std::string_view k : *keys_) {
        if (k != keys_->front()) return false;
      }
    }
    std::string padded;
    Write(0, padded);
    std::size_t last = 0;
    for (std::size_t i = 0; i < padded.size(); i += text::CharLength(padded, i)) last = i;
    return last + 1 != padded.size() ||
           !text::IsLeadByte(static_cast<unsigned char>(padded.back()));
  }

 private:
  std::string_view KeyOf(std::size_t i) const {
    if (!keys_) return shared_;
    return i < keys_->size() ? (*keys_)[i] : std::string_view();
  }

  const text::Lines* keys_ = nullptr;
  std::string_view shared_;
  bool right_;
  std::size_t width_ = 1;  // at least one blank
};

// The weights of all lines stand in one buffer, each ended by 0; where two differ, their
// byte order is the order of the lines.
class WeightTable {
 public:
  WeightTable(const text::Lines& lines, const PaddedKeys& padded) : starts_(lines.size() + 1) {
    const std::size_t n = lines.size();
    const bool weighKeys = !padded.AllAlike();
    weights_.reserve(lines.bytes() + n * (1 + (weighKeys ? padded.Width() : 0)));
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
      if (weighKeys) {
        padded.Write(i, text);
      } else {
        text.clear();
      }
      text += lines[i];
      starts_[i] = static_cast<std::uint32_t>(weights_.size());
      text::AppendCollationWeights(weights_, text);
    }
    starts_[n] = static_cast<std::uint32_t>(weights_.size());
  }

  // Four weights of line i from depth on, the first one highest; 0 past the line's end.
  std::uint32_t Prefix(std::uint32_t i, std::size_t depth) const {
    const std::size_t at = starts_[i] + depth;
    const std::size_t end = starts_[i + 1];
    std::uint32_t p = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      p <<= 8;
      if (at + k < end) p |= static_cast<unsigned char>(weights_[at + k]);
    }
    return p;
  }

 private:
  std::string weights_;
  std::vector<std::uint32_t> starts_;
};

// Each item is a line's index below the four weights it is ordered by at the current depth,
// so that most of the sort moves and compares plain numbers; only lines whose weights agree
// so far are weighed further.
using Item = std::uint64_t;

std::uint32_t PrefixOf(Item item) { return static_cast<std::uint32_t>(item >> 32); }
std::uint32_t IndexOf(Item item) { return static_cast<std::uint32_t>(item); }

// Orders items by their prefix, a byte at a time from the lowest (stable), passing over the
// bytes in which all items agree.
void RadixSort(Item* first, Item* last, std::vector<Item>& scratch) {
  const std::size_t n = static_cast<std::size_t>(last - first);
  scratch.resize(std::max(scratch.size(), n));
  Item* from = first;
  Item* to = scratch.data();
  for (int shift = 32; shift < 64; shift += 8) {
    std::array<std::size_t, 256> count{};
    for (std::size_t i = 0; i < n; ++i) ++count[(from[i] >> shift) & 0xFF];
    if (count[(from[0] >> shift) & 0xFF] == n) continue;
    std::size_t sum = 0;
    for (std::size_t& c : count) sum += std::exchange(c, sum);
    for (std::size_t i = 0; i < n; ++i) to[count[(from[i] >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != first) std::copy(from, from + n, first);
}

// The order of the lines, as items: by the collation weights of padded key and line, then by
// their raw bytes.
std::vector<Item> SortedOrder(const text::Lines& lines, const PaddedKeys& padded) {
  const std::size_t n = lines.size();
  const WeightTable weights(lines, padded);
  // Equal weights fall back to the raw bytes of the padded key and line: rare, so built then.
  const auto rawLess = [&](Item a, Item b) {
    std::string x, y;
    padded.Write(IndexOf(a), x);
    padded.Write(IndexOf(b), y);
    return x.append(lines[IndexOf(a)]) < y.append(lines[IndexOf(b)]);
  };
  std::vector<Item> items(n);
  for (std::uint32_t i = 0; i < n; ++i) items[i] = Item{weights.Prefix(i, 0)} << 32 | i;
  std::vector<Item> scratch;
  struct Run {
    std::size_t begin, end, depth;
  };
  std::vector<Run> runs = {{0, n, 0}};
  while (!runs.empty()) {
    const Run run = runs.back();
    runs.pop_back();
    Item* const first = items.data() + run.begin;
    Item* const last = items.data() + run.end;
    if (run.depth > 0) {
      for (Item* it = first; it != last; ++it) {
        *it = Item{weights.Prefix(IndexOf(*it), run.depth)} << 32 | IndexOf(*it);
      }
    }
    if (last - first < 64) {
      std::sort(first, last, [](Item a, Item b) { return PrefixOf(a) < PrefixOf(b); });
    } else {
      RadixSort(first, last, scratch);
    }
    // Lines whose four weights agree are weighed on, unless their weights ended there:
    // then they agree throughout.
    for (Item* from = first; from != last;) {
      const std::uint32_t prefix = PrefixOf(*from);
      Item* to = from + 1;
      while (to != last && PrefixOf(*to) == prefix) ++to;
      if (to - from > 1) {
        const bool ended = (prefix & 0xFF) == 0 || (prefix & 0xFF00) == 0 ||
                           (prefix & 0xFF0000) == 0 || (prefix & 0xFF000000) == 0;
        if (ended) {
          std::sort(from, to, rawLess);
        } else {
          runs.push_back({static_cast<std::size_t>(from - items.data()),
                          static_cast<std::size_t>(to - items.data()), run.depth + 4});
        }
      }
      from = to;
    }
  }
  return items;
}

}  // namespace

namespace {

void SortPadded(const PaddedKeys& padded, bool rightAligned, const text::Lines& lines,
                text::Lines& infos, text::Lines& sorted, EntryLines* entries) {
  if (lines.empty()) return;
  const std::vector<Item> order = SortedOrder(lines, padded);
  if (entries && !entries->empty()) {
    std::vector<int> placeOf(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      placeOf[IndexOf(order[k])] = static_cast<int>(sorted.size() + k);
    }
    for (auto& entry : *entries) entry.first = placeOf[static_cast<std::size_t>(entry.first)];
    std::sort(entries->begin(), entries->end());
  }

  std::string text;
  infos.reserve(infos.size() + order.size(), infos.bytes() + order.size() * padded.Width());
  // In name order every line has the same key: it is written once.
  const bool oneKey = padded.OneKey(lines.size());
  if (oneKey) padded.Write(0, text);
  for (const Item item : order) {
    if (!oneKey) padded.Write(IndexOf(item), text);
    std::string_view info = text;
    if (rightAligned) info.remove_prefix(std::min(info.find_first_not_of(' '), info.size()));
    infos.push_back(info);
  }
  sorted.reserve(sorted.size() + order.size(), sorted.bytes() + lines.bytes());
  // The lines are read in an order of their own: each is asked for a few lines ahead.
  constexpr std::size_t kAhead = 16;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k + kAhead < order.size()) __builtin_prefetch(lines[IndexOf(order[k + kAhead])].data());
    sorted.push_back(lines[IndexOf(order[k])]);
  }
}

}  // namespace

void SortByKeys(std::int32_t sortKind, const text::Lines& lines, text::Lines& keys,
                text::Lines& infos, text::Lines& sorted, EntryLines* entries) {
  const bool rightAligned = sortKind == kBySize;
  SortPadded(PaddedKeys(keys, rightAligned), rightAligned, lines, infos, sorted, entries);
  keys = text::Lines();
}

void SortBySharedKey(std::int32_t sortKind, const text::Lines& lines, std::string_view key,
                     text::Lines& infos, text::Lines& sorted, EntryLines* entries) {
  const bool rightAligned = sortKind == kBySize;
  SortPadded(PaddedKeys(key, rightAligned), rightAligned, lines, infos, sorted, entries);
}

std::string FolderNameOf(std::string_view currentDir) {
  std::string_view trimmed = currentDir;
  if (text::EndsWithBackslash(trimmed)) trimmed.remove_suffix(1);
  const std::string_view name = text::NamePart(trimmed);
  return name.empty() ? std::string(currentDir) : std::string(name);
}

}  // namespace zunt
