#include "text/sjis.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace text {

std::size_t CharLength(std::string_view s, std::size_t pos) {
  return (pos + 1 < s.size() && IsLeadByte(static_cast<unsigned char>(s[pos]))) ? 2 : 1;
}

std::string_view AfterChars(std::string_view s, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < s.size(); --n) at += CharLength(s, at);
  return s.substr(at);
}

std::size_t Find(std::string_view s, std::string_view sub, std::size_t from) {
  if (sub.empty()) return npos;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) {
    if (i < from) continue;
    if (s.size() - i < sub.size()) return npos;
    if (std::memcmp(s.data() + i, sub.data(), sub.size()) == 0) return i;
  }
  return npos;
}

std::size_t LastDelimiter(std::string_view s, std::string_view delimiters) {
  std::size_t found = npos;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) {
    if (CharLength(s, i) == 1 && delimiters.find(s[i]) != std::string_view::npos) found = i;
  }
  return found;
}

bool EndsWithBackslash(std::string_view s) {
  const std::size_t pos = LastDelimiter(s, "\\");
  return pos != npos && pos + 1 == s.size();
}

std::string_view FolderPart(std::string_view path) {
  const std::size_t pos = LastDelimiter(path, "\\:");
  return pos == npos ? std::string_view() : path.substr(0, pos + 1);
}

std::string_view NamePart(std::string_view path) {
  const std::size_t pos = LastDelimiter(path, "\\:");
  return pos == npos ? path : path.substr(pos + 1);
}

std::string_view ExtensionPart(std::string_view path) {
  const std::size_t pos = LastDelimiter(path, ".\\:");
  if (pos == npos || path[pos] != '.') return {};
  return path.substr(pos);
}

namespace {

// Maps the single-byte characters of s; a double-byte character stays as it is.
template <typename Map>
std::string MapSingleBytes(std::string_view s, Map map) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); i += CharLength(out, i)) {
    if (CharLength(out, i) == 1) out[i] = map(out[i]);
  }
  return out;
}

}  // namespace

std::string ToUpperAscii(std::string_view s) { return MapSingleBytes(s, UpperAscii); }

std::string ToLowerAscii(std::string_view s) { return MapSingleBytes(s, LowerAscii); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t n = CharLength(a, i);
    if (n != CharLength(b, i)) return false;
    if (n == 1 ? UpperAscii(a[i]) != UpperAscii(b[i]) : a.compare(i, n, b, i, n) != 0) {
      return false;
    }
    i += n;
  }
  return true;
}

std::string QuoteIfNeeded(std::string_view s) {
  // Wherever a command line is split: at blanks and tabs, and an empty text is no argument.
  const bool splits = s.empty() || s.find_first_of(" \t") != std::string_view::npos;
  const bool hasQuote = s.find('"') != std::string_view::npos;
  if (!splits && !hasQuote) return std::string(s);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return std::string(s);
  std::string out = "\"";
  for (char c : s) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

namespace {

// One weight per byte: blank, other punctuation, digits, letters of both cases alike, then
// bytes from 0x80 up in code order. None is 0.
constexpr std::array<unsigned char, 256> MakeWeights() {
  std::array<unsigned char, 256> w{};
  int next = 1;
  w[' '] = static_cast<unsigned char>(next++);
  for (int c = 0; c < 0x80; ++c) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c != ' ' && !digit && !letter) w[c] = static_cast<unsigned char>(next++);
  }
  for (int c = '0'; c <= '9'; ++c) w[c] = static_cast<unsigned char>(next++);
  for (int c = 'A'; c <= 'Z'; ++c) {
    w[c] = static_cast<unsigned char>(next);
    w[c + 32] = static_cast<unsigned char>(next++);
  }
  for (int c = 0x80; c < 0x100; ++c) w[c] = static_cast<unsigned char>(next++);
  return w;
}

constexpr std::array<unsigned char, 256> kWeights = MakeWeights();

// The weights of a text one at a time, then 0 at its end. A double-byte character weighs as
// its lead byte and then its trail byte as it is: one unit in code order, whose trail byte is
// never taken for an ASCII letter or punctuation. Characters line up in two texts as long as
// their weights agree, since lead bytes and single bytes never share a weight.
class Weigher {
 public:
  explicit Weigher(std::string_view s) : s_(s) {}

  unsigned Next() {
    if (trail_ != 0) return std::exchange(trail_, 0u);
    if (pos_ >= s_.size()) return 0;
    const std::size_t n = CharLength(s_, pos_);
    const auto c = static_cast<unsigned char>(s_[pos_]);
    // A trail byte 0 (never in a name) weighs 1, so that only the end weighs 0.
    if (n == 2) trail_ = std::max(1u, unsigned{static_cast<unsigned char>(s_[pos_ + 1])});
    pos_ += n;
    return kWeights[c];
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  unsigned trail_ = 0;
};

}  // namespace

int Collate(std::string_view a, std::string_view b) {
  Weigher wa(a), wb(b);
  for (;;) {
    const unsigned x = wa.Next();
    const unsigned y = wb.Next();
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) break;
  }
  const int raw = a.compare(b);
  return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

std::string CollationWeights(std::string_view s) {
  std::string key;
  key.reserve(s.size() + 1);
  AppendCollationWeights(key, s);
  return key;
}

void AppendCollationWeights(std::string& out, std::string_view s) {
  Weigher w(s);
  for (unsigned x = w.Next(); x != 0; x = w.Next()) out += static_cast<char>(x);
  out += '\0';
}

namespace {

bool MatchFrom(std::string_view name, std::size_t n, std::string_view pat, std::size_t p) {
  // Iterative star matching with one backtrack point, stepping by characters.
  std::size_t starP = npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pat.size()) {
      const std::size_t nl = CharLength(name, n);
      const std::size_t pl = CharLength(pat, p);
      const bool one = pat[p] == '?';
      const bool same = nl == pl && (nl == 1 ? UpperAscii(name[n]) == UpperAscii(pat[p])
                                             : name.compare(n, 2, pat.substr(p, 2)) == 0);
      if (one || same) {
        n += nl;
        p += one ? 1 : pl;
        continue;
      }
    }
    if (starP == npos) return false;
    starN += CharLength(name, starN);
    n = starN;
    p = starP;
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return false;
  if (pattern == "*.*" || pattern == "*") return true;
  // "x.*" also matches "x" without a dot, as the Windows search does.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      MatchFrom(name, 0, pattern.substr(0, pattern.size() - 2), 0)) {
    return true;
  }
  return MatchFrom(name, 0, pattern, 0);
}

}  // namespace text
