// The path an item ID list names, where its items are the file system's own: My Computer, a
// drive, then folder and file entries with their long names. Texts are code page 932.
#pragma once

#include <string>
#include <string_view>

namespace platform::lnk {

// "C:\dir\file" for the items of a list (without the list's size, up to its terminal ID);
// empty for any other list: a virtual folder such as the Control Panel, a list relative to the
// desktop, an item of another kind, or items that do not fit the bytes.
std::string IdListPath(std::string_view items);

}  // namespace platform::lnk
