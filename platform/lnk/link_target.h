// Which of the forms a shortcut file holds names its target, and how that target is completed:
// a relative path against the link's own folder, environment variables from the host. Texts
// are code page 932.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::lnk {

// The value of an environment variable, name and value in host text (UTF-8); nullopt when it
// is not set.
using VariableLookup = std::function<std::optional<std::string>(const std::string& name)>;

// What a target is completed with when a file is read.
struct TargetContext {
  // The folder that holds the link file ("C:\Links\"); empty: a relative path names nothing.
  std::string linkFolder = {};
  // Whether a network path ("\\server\share\...") can be reached; unset: none can.
  std::function<bool(std::string_view path)> reachable = {};
  VariableLookup variables = {};  // unset: no variable is set
};

// The forms of the target that a file holds, each empty when it holds none.
struct TargetForms {
  std::string local;        // LinkInfo: local base path and common suffix
  std::string network;      // LinkInfo: network share and common suffix
  std::string environment;  // environment-variable block
  std::string idList;       // item ID list, as a path
  std::string relative;     // relative path of the string data
  bool expandable = false;  // HasExpString: variables in the target are expanded
};

// The LinkInfo first: its network form where that can be reached or is the only one, else its
// local form; then the environment block, the item ID list and the relative path, in this
// order. Variables of an expandable target are expanded.
std::string ChooseTarget(const TargetForms& forms, const TargetContext& context);

// The process environment: the name as given, else in upper case, as Windows names ignore case.
std::optional<std::string> HostVariable(const std::string& name);

}  // namespace platform::lnk
