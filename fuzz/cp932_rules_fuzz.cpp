// libFuzzer target for the rules of code page 932 texts, on up to three texts cut from the input
// at bytes 0x00: the collation is a total order that its weights reproduce, letter case folds
// single-byte letters only, searches land on character boundaries, and a quoted text reaches a
// program as exactly one argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/parameter_split.h"
#include "text/sjis.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

std::vector<std::size_t> Boundaries(std::string_view s) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < s.size(); i += text::CharLength(s, i)) at.push_back(i);
  return at;
}

bool IsBoundary(std::string_view s, std::size_t pos) {
  for (std::size_t at : Boundaries(s)) {
    if (at == pos) return true;
  }
  return false;
}

void CheckCollation(std::string_view a, std::string_view b, std::string_view c) {
  const int ab = text::Collate(a, b);
  Check(ab == -text::Collate(b, a));
  Check((ab == 0) == (a == b));
  int byWeights = Sign(text::CollationWeights(a).compare(text::CollationWeights(b)));
  if (byWeights == 0) byWeights = Sign(a.compare(b));
  Check(byWeights == ab);
  const int bc = text::Collate(b, c);
  if (ab < 0 && bc < 0) Check(text::Collate(a, c) < 0);
}

void CheckCase(std::string_view a, std::string_view b) {
  const std::string upper = text::ToUpperAscii(a);
  const std::string lower = text::ToLowerAscii(a);
  Check(upper.size() == a.size() && lower.size() == a.size());
  // Only single-byte letters change; a double-byte character stays whole.
  for (std::size_t i = 0; i < a.size(); i += text::CharLength(a, i)) {
    const std::size_t n = text::CharLength(a, i);
    Check(text::CharLength(upper, i) == n);
    if (n == 2) Check(upper.compare(i, 2, a, i, 2) == 0 && lower.compare(i, 2, a, i, 2) == 0);
  }
  Check(text::EqualsIgnoreCase(a, upper) && text::EqualsIgnoreCase(lower, upper));
  Check(text::EqualsIgnoreCase(a, b) == (text::ToUpperAscii(b) == upper));
  // A name without wildcards matches itself in any letter case.
  if (a.find_first_of("*?") == std::string_view::npos && !a.empty()) {
    Check(text::MatchesPattern(a, upper) && text::MatchesPattern(lower, a));
  }
}

void CheckSearches(std::string_view s, std::string_view sub) {
  const std::size_t at = text::Find(s, sub);
  if (at != text::npos) Check(IsBoundary(s, at) && s.substr(at, sub.size()) == sub);
  const std::size_t delimiter = text::LastDelimiter(s, "\\:.");
  if (delimiter != text::npos)
    Check(IsBoundary(s, delimiter) && text::CharLength(s, delimiter) == 1);
  const std::string_view folder = text::FolderPart(s);
  Check(std::string(folder) + std::string(text::NamePart(s)) == s);
  Check(text::EndsWithBackslash(s) ==
        (!s.empty() && s.back() == '\\' && IsBoundary(s, s.size() - 1)));
}

void CheckQuoting(std::string_view s) {
  // A text already wrapped in quotes is passed as it stands, by the house rule.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return;
  const std::vector<std::string> args = platform::host::SplitParameters(text::QuoteIfNeeded(s));
  Check(args.size() == 1 && args[0] == s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> texts;
  std::size_t start = 0;
  while (texts.size() < 2) {
    const std::size_t nul = input.find('\0', start);
    if (nul == std::string_view::npos) break;
    texts.push_back(input.substr(start, nul - start));
    start = nul + 1;
  }
  texts.push_back(input.substr(start));
  while (texts.size() < 3) texts.push_back(texts.back());
  const std::string_view a = texts[0], b = texts[1], c = texts[2];
  CheckCollation(a, b, c);
  CheckCase(a, b);
  CheckSearches(a, b);
  CheckQuoting(a);
  return 0;
}
