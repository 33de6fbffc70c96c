// Shortcut files put together piece by piece, for the kinds that MakeLink never writes: a
// target named only by an item ID list, a relative path, an environment block, a LinkInfo
// with both a network and a local path.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/scmake/lnk_bytes.h"

namespace lnkfixture {

using Clsid = std::array<unsigned char, 16>;
// {20D04FE0-3AEA-1069-A2D8-08002B30309D} and {21EC2020-3AEA-1069-A2DD-08002B30309D} as stored.
constexpr Clsid kMyComputer = {0xE0, 0x4F, 0xD0, 0x20, 0xEA, 0x3A, 0x69, 0x10,
                               0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};
constexpr Clsid kControlPanel = {0x20, 0x20, 0xEC, 0x21, 0xEA, 0x3A, 0x69, 0x10,
                                 0xA2, 0xDD, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D};

inline std::string U16(std::uint32_t v) {
  std::string b(2, '\0');
  lnkbytes::Put16(b, 0, v);
  return b;
}
inline std::string U32(std::uint32_t v) {
  std::string b(4, '\0');
  lnkbytes::Put32(b, 0, v);
  return b;
}

// UTF-16 bytes of a UTF-8 text, without a terminating NUL.
inline std::string Utf16Bytes(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    std::uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    if (c >= 0x10000) {
      c -= 0x10000;
      out += U16(0xD800 | (c >> 10));
      c = 0xDC00 | (c & 0x3FF);
    }
    out += U16(c);
  }
  return out;
}

// One shell item: its size, then its bytes.
inline std::string Item(std::string_view body) {
  return U16(static_cast<std::uint32_t>(body.size() + 2)) + std::string(body);
}

inline std::string RootItem(const Clsid& clsid) {
  return Item("\x1F\x50" + std::string(reinterpret_cast<const char*>(clsid.data()), clsid.size()));
}

// A volume item holding a drive root such as "C:\".
inline std::string DriveItem(std::string_view root) {
  std::string name(root);
  name.resize(20, '\0');
  return Item("\x2F" + name + std::string(2, '\0'));
}

// A file entry item: type 0x31 for a folder, 0x32 for a file (0x04 added: the short name is
// UTF-16). With an extension block of the given version (3, 7, 8, 9; 0 for none) holding the
// long name.
inline std::string FileItem(std::uint8_t type, std::string_view shortName, int version = 0,
                            std::string_view longName = {}) {
  std::string body(1, static_cast<char>(type));
  body += '\0';
  body += U32(0) + U32(0) + U16(0);  // size, modification time, attributes
  if (type & 0x04) {
    body += Utf16Bytes(shortName) + U16(0);
  } else {
    body += std::string(shortName) + '\0';
    if (body.size() % 2) body += '\0';
  }
  if (version == 0) return Item(body);
  const std::size_t blockAt = body.size() + 2;
  std::string block = U16(version) + U32(0xBEEF0004) + U32(0) + U32(0);
  block += U16(version >= 9 ? 0x2E : version == 8 ? 0x2A : version == 7 ? 0x26 : 0x14);
  if (version >= 7) block += U16(0) + std::string(16, '\0');  // file reference and more
  block += U16(0);                                            // no localised name
  if (version >= 9) block += U32(0);
  if (version >= 8) block += U32(0);
  block += Utf16Bytes(longName) + U16(0);
  block += U16(static_cast<std::uint32_t>(blockAt));
  return Item(body + U16(static_cast<std::uint32_t>(block.size() + 2)) + block);
}

// A whole item ID list with its size, ending with the terminal ID.
inline std::string IdList(std::initializer_list<std::string> items) {
  std::string list;
  for (const std::string& item : items) list += item;
  list += U16(0);
  return U16(static_cast<std::uint32_t>(list.size())) + list;
}

struct LinkFile {
  std::string idList = {};  // as IdList makes it; none when empty
  // The LinkInfo's code page texts; no LinkInfo when localBase and networkName are both empty.
  std::string localBase = {}, networkName = {}, suffix = {};
  // StringData, UTF-8.
  std::string relativePath = {}, workingDir = {}, arguments = {}, iconLocation = {};
  std::string environment = {};  // target of an environment block (UTF-8); none when empty
  bool hasExpString = false;

  std::string LinkInfo() const {
    const std::uint32_t header = 0x1C;
    std::string volume, local, network;
    if (!localBase.empty()) {
      volume = U32(0x11) + U32(3) + U32(0) + U32(0x10) + std::string(1, '\0');
      local = localBase + '\0';
    }
    if (!networkName.empty()) {
      network = U32(0) + U32(0) + U32(0x14) + U32(0) + U32(0) + networkName + '\0';
      lnkbytes::Put32(network, 0, static_cast<std::uint32_t>(network.size()));
    }
    const std::uint32_t volumeAt = header;
    const auto localAt = static_cast<std::uint32_t>(volumeAt + volume.size());
    const auto networkAt = static_cast<std::uint32_t>(localAt + local.size());
    const auto suffixAt = static_cast<std::uint32_t>(networkAt + network.size());
    const auto size = static_cast<std::uint32_t>(suffixAt + suffix.size() + 1);
    const std::uint32_t flags = (local.empty() ? 0 : 1) | (network.empty() ? 0 : 2);
    return U32(size) + U32(header) + U32(flags) + U32(local.empty() ? 0 : volumeAt) +
           U32(local.empty() ? 0 : localAt) + U32(network.empty() ? 0 : networkAt) + U32(suffixAt) +
           volume + local + network + suffix + '\0';
  }

  std::string Bytes() const {
    const bool hasLinkInfo = !localBase.empty() || !networkName.empty();
    std::uint32_t flags = 0x80;  // IsUnicode
    if (!idList.empty()) flags |= 0x01;
    if (hasLinkInfo) flags |= 0x02;
    if (!relativePath.empty()) flags |= 0x08;
    if (!workingDir.empty()) flags |= 0x10;
    if (!arguments.empty()) flags |= 0x20;
    if (!iconLocation.empty()) flags |= 0x40;
    if (hasExpString) flags |= 0x200;

    std::string file(lnkbytes::kHeaderSize, '\0');
    lnkbytes::Put32(file, 0, lnkbytes::kHeaderSize);
    const char clsid[] = "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46";
    file.replace(4, 16, clsid, 16);
    lnkbytes::Put32(file, lnkbytes::kFlags, flags);
    lnkbytes::Put32(file, lnkbytes::kShowCmd, 1);
    file += idList;
    if (hasLinkInfo) file += LinkInfo();
    for (const std::string* s : {&relativePath, &workingDir, &arguments, &iconLocation}) {
      if (s->empty()) continue;
      const std::string units = Utf16Bytes(*s);
      file += U16(static_cast<std::uint32_t>(units.size() / 2)) + units;
    }
    if (!environment.empty()) {
      std::string ansi = environment;  // the tests give ASCII here
      ansi.resize(260, '\0');
      std::string wide = Utf16Bytes(environment);
      wide.resize(520, '\0');
      file += U32(0x314) + U32(0xA0000001) + ansi + wide;
    }
    return file + U32(0);  // terminal block
  }
};

}  // namespace lnkfixture
