#include "platform/lnk/shell_items.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/lnk/utf16.h"
#include "text/sjis.h"

namespace platform::lnk {

namespace {

constexpr std::uint8_t kRootFolder = 0x1F;
// {20D04FE0-3AEA-1069-A2D8-08002B30309D} as stored.
constexpr std::array<unsigned char, 16> kMyComputer = {
    0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10, 0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};
constexpr std::uint8_t kKindMask = 0x70;
constexpr std::uint8_t kVolume = 0x20;
constexpr std::uint8_t kVolumeHasName = 0x01;
constexpr std::uint8_t kFileEntry = 0x30;
constexpr std::uint8_t kFileEntryUnicode = 0x04;
constexpr std::size_t kFileEntryName = 14;
constexpr std::uint32_t kFileEntryExtension = 0xBEEF0004;

std::optional<std::uint32_t> ReadU16(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return std::nullopt;
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Bounds-checked reads from one item of at least three bytes: its size, then its type.
class Item {
 public:
  explicit Item(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t Type() const { return static_cast<std::uint8_t>(bytes_[2]); }
  std::size_t Size() const { return bytes_.size(); }
  std::string_view Bytes(std::size_t at, std::size_t n) const {
    return at <= bytes_.size() ? bytes_.substr(at, n) : std::string_view();
  }
  std::optional<std::uint32_t> U16(std::size_t at) const { return ReadU16(bytes_, at); }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    const auto low = U16(at), high = U16(at + 2);
    if (!low || !high) return std::nullopt;
    return *low | (*high << 16);
  }
  // A NUL-terminated byte string ending before end.
  std::optional<std::string> CString(std::size_t at, std::size_t end) const {
    for (std::size_t i = at; i < end && i < bytes_.size(); ++i) {
      if (bytes_[i] == '\0') return std::string(bytes_.substr(at, i - at));
    }
    return std::nullopt;
  }
  // A NUL-terminated UTF-16 string ending before end.
  std::optional<std::u16string> WString(std::size_t at, std::size_t end) const {
    std::u16string s;
    for (std::size_t i = at; i + 2 <= end; i += 2) {
      const auto c = U16(i);
      if (!c) return std::nullopt;
      if (*c == 0) return s;
      s += static_cast<char16_t>(*c);
    }
    return std::nullopt;
  }

 private:
  std::string_view bytes_;
};

bool IsMyComputer(const Item& item) {
  const std::string_view clsid = item.Bytes(4, kMyComputer.size());
  return item.Type() == kRootFolder && clsid.size() == kMyComputer.size() &&
         std::memcmp(clsid.data(), kMyComputer.data(), kMyComputer.size()) == 0;
}

// "C:\" from a volume item that holds a drive's name.
std::optional<std::string> DriveRoot(const Item& item) {
  if ((item.Type() & kKindMask) != kVolume || !(item.Type() & kVolumeHasName)) return std::nullopt;
  auto name = item.CString(3, item.Size());
  if (!name || name->size() < 2 || name->size() > 3 || (*name)[1] != ':') return std::nullopt;
  const char letter = text::UpperAscii((*name)[0]);
  if (letter < 'A' || letter > 'Z' || (name->size() == 3 && (*name)[2] != '\\')) {
    return std::nullopt;
  }
  if (name->size() == 2) *name += '\\';
  return name;
}

// Where the long name starts in a file entry extension block, by the block's version.
std::optional<std::size_t> LongNameOffset(std::uint32_t version) {
  if (version >= 9) return 46;
  if (version == 8) return 42;
  if (version == 7) return 38;
  if (version == 3) return 20;
  return std::nullopt;
}

// The long name from the file entry extension block at blockAt, if one is there.
std::optional<std::string> LongName(const Item& item, std::size_t blockAt) {
  const auto size = item.U16(blockAt), version = item.U16(blockAt + 2);
  const auto signature = item.U32(blockAt + 4);
  if (!size || !version || signature != kFileEntryExtension || *size > item.Size() - blockAt) {
    return std::nullopt;
  }
  const auto offset = LongNameOffset(*version);
  if (!offset) return std::nullopt;
  const auto name = item.WString(blockAt + *offset, blockAt + *size);
  if (!name || name->empty()) return std::nullopt;
  return Utf16ToCp932(*name);
}

// A file entry's name: the long one where an extension block holds it, else the primary one.
std::optional<std::string> FileEntryName(const Item& item) {
  if ((item.Type() & kKindMask) != kFileEntry) return std::nullopt;
  // The item's last two bytes tell where its extension block begins: the primary name before
  // it need not end with a NUL.
  if (const auto blockAt = item.U16(item.Size() - 2); blockAt && *blockAt >= kFileEntryName) {
    if (auto longName = LongName(item, *blockAt)) return longName;
  }
  std::optional<std::string> primary;
  if (item.Type() & kFileEntryUnicode) {
    if (const auto name = item.WString(kFileEntryName, item.Size())) primary = Utf16ToCp932(*name);
  } else {
    primary = item.CString(kFileEntryName, item.Size());
  }
  if (!primary || primary->empty()) return std::nullopt;
  return primary;
}

}  // namespace

std::string IdListPath(std::string_view items) {
  std::string path;
  for (std::size_t at = 0, index = 0;; ++index) {
    const auto size = ReadU16(items, at);
    if (!size) return {};
    if (*size == 0) return index >= 2 ? path : std::string();
    if (*size < 3 || *size > items.size() - at) return {};
    const Item item(items.substr(at, *size));
    at += *size;
    if (index == 0) {
      if (!IsMyComputer(item)) return {};
    } else if (index == 1) {
      const auto root = DriveRoot(item);
      if (!root) return {};
      path = *root;
    } else {
      const auto name = FileEntryName(item);
      if (!name) return {};
      if (index > 2) path += '\\';
      path += *name;
    }
  }
}

}  // namespace platform::lnk
