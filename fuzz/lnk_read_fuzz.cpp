// libFuzzer target for the shortcut file reader: any bytes either fail or give values that the
// writer turns back into a file the reader accepts. Reading with a context (the link's folder,
// reachable network paths, environment variables) changes the target at most.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/lnk/lnk_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::lnk::Decode;
  using platform::lnk::Encode;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::lnk::TargetContext context;
  context.linkFolder = "C:\\Links\\sub\\";
  context.reachable = [](std::string_view path) { return path.size() % 2 == 0; };
  // Values that hold percent signs of their own, which are not expanded again.
  context.variables = [](const std::string& name) -> std::optional<std::string> {
    if (name.size() % 3 == 0) return std::nullopt;
    return "%" + name + "%\\v";
  };
  const auto values = Decode(bytes, context);
  const auto plain = Decode(bytes);
  if (values.has_value() != plain.has_value()) __builtin_trap();
  if (!values) return 0;
  auto sameButTarget = *plain;
  sameButTarget.target = values->target;
  if (sameButTarget != *values) __builtin_trap();

  const auto file = Encode(*values);
  if (!file) __builtin_trap();
  const auto again = Decode(*file);
  if (!again || again->showCmd != values->showCmd || again->hotkey != values->hotkey ||
      again->iconIndex != values->iconIndex) {
    __builtin_trap();
  }
  return 0;
}
