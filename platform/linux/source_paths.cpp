#include "platform/linux/source_paths.h"

#include <fcntl.h>

#include <string_view>
#include <unordered_set>

#include "platform/codec.h"
#include "platform/linux/entry_names.h"
#include "platform/linux/handles.h"
#include "text/sjis.h"

namespace platform::host {

namespace {

// Below this many sources of one folder a look-up each costs less than a listing.
constexpr std::size_t kBatch = 16;

// A source's folder part (with its separator) and name, when the name is a plain one.
bool SplitPlainName(std::string_view path, std::string_view& folder, std::string_view& name) {
  const std::size_t cut = text::LastDelimiter(path, "\\/:");
  if (cut == text::npos || path[cut] == ':') return false;
  folder = path.substr(0, cut + 1);
  name = path.substr(cut + 1);
  return !name.empty() && name != "." && name != "..";
}

}  // namespace

std::vector<std::optional<std::string>> MapSources(const LinuxSystem& system,
                                                   const std::vector<std::string>& sources) {
  std::vector<std::optional<std::string>> hosts(sources.size());
  std::size_t i = 0;
  while (i < sources.size()) {
    std::string_view folder, name;
    // The run of sources that share this one's folder.
    std::size_t end = i + 1;
    if (SplitPlainName(sources[i], folder, name)) {
      std::string_view nextFolder, nextName;
      while (end < sources.size() && SplitPlainName(sources[end], nextFolder, nextName) &&
             nextFolder == folder) {
        ++end;
      }
    }
    std::unordered_set<std::string> listed;
    std::optional<std::string> hostFolder;
    if (end - i >= kBatch && (hostFolder = system.HostPath(folder))) {
      const UniqueFd dir(open(hostFolder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      std::vector<std::string> names;
      if (dir.ok() && ReadEntryNames(dir.get(), names) == 0)
        listed.insert(names.begin(), names.end());
    }
    for (; i < end; ++i) {
      // A name that is there as written is taken as written, as a look-up takes it first.
      if (!listed.empty() && SplitPlainName(sources[i], folder, name)) {
        std::string hostName = Cp932ToUtf8(name);
        if (listed.count(hostName)) {
          hosts[i] = JoinHostPath(*hostFolder, hostName);
          continue;
        }
      }
      hosts[i] = system.HostPath(sources[i]);
    }
  }
  return hosts;
}

}  // namespace platform::host
