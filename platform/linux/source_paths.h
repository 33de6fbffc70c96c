// The host paths of a request's sources. A batch of names in one folder is matched against
// that folder's listing, read once, instead of being looked up one by one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/linux_system.h"

namespace platform::host {

// As system.HostPath of each source, in order.
std::vector<std::optional<std::string>> MapSources(const LinuxSystem& system,
                                                   const std::vector<std::string>& sources);

}  // namespace platform::host
