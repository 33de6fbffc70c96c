// A path typed for a new entry (a new folder, a new name), taken apart for the host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::host {

struct NewEntryName {
  std::string folder;    // system path of the folder it goes into
  std::string hostName;  // its name on the host
};

// Whether a system name can name an entry: not empty, not "." or "..", and no character a
// system name cannot hold (\ / : * ? " < > | and control characters); code page 932
// characters whose trail byte looks like one of them are fine.
bool IsValidNewName(std::string_view name);

// "C:\dir\name" (one trailing separator allowed) as its folder and host name; nullopt when the
// name cannot name an entry.
std::optional<NewEntryName> SplitNewEntry(std::string_view systemPath);

}  // namespace platform::host
