#include "platform/x11/stacking.h"

#include <utility>

namespace platform::x11 {

WindowHandle ClientWindowOf(
    WindowHandle top, const std::function<bool(WindowHandle)>& hasWmState,
    const std::function<std::vector<WindowHandle>(WindowHandle)>& children) {
  if (hasWmState(top)) return top;
  // Frames are shallow; a bound keeps a deep tree of an odd program from costing much.
  constexpr int kLevels = 4;
  std::vector<WindowHandle> level{top};
  for (int depth = 0; depth < kLevels && !level.empty(); ++depth) {
    std::vector<WindowHandle> below;
    for (const WindowHandle w : level) {
      for (const WindowHandle child : children(w)) {
        if (hasWmState(child)) return child;
        below.push_back(child);
      }
    }
    level = std::move(below);
  }
  return top;
}

bool HasWindowManagerStacking(const StackingData& data) {
  return data.wmCheck && *data.wmCheck != 0 && data.wmCheckOfCheck == data.wmCheck &&
         data.clientListStacking;
}

std::vector<WindowHandle> WalkOrder(const StackingData& data, WindowHandle from) {
  const std::vector<WindowHandle>& bottomToTop =
      HasWindowManagerStacking(data) ? *data.clientListStacking : data.rootChildren;
  const auto onTop = [&](WindowHandle w) {
    return (w != 0 && w == data.mainWindow) ? data.mainStaysOnTop : data.above.count(w) > 0;
  };
  const bool groupOnTop = onTop(from);
  std::vector<WindowHandle> order;
  // Stay-on-top windows sit above all others, as they do on the desktop the search was
  // made for, even where no window manager keeps them there.
  if (groupOnTop) {
    for (auto w = bottomToTop.rbegin(); w != bottomToTop.rend(); ++w) {
      if (onTop(*w)) order.push_back(*w);
    }
  }
  for (auto w = bottomToTop.rbegin(); w != bottomToTop.rend(); ++w) {
    if (!onTop(*w)) order.push_back(*w);
  }
  return order;
}

}  // namespace platform::x11
