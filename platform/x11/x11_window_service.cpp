/*
 * Serves window searches and file drops on an X display. The display connection and its atoms are
 * made on first use and kept; the drop sender is made at the first drop and gets the outcome
 * listener whenever either is set. FirstWindow reads the stacking state from the server (a window
 * manager's stacking list, or else the root's children taken as client windows), the stay-on-top
 * windows and the main window's state, then stores the walk order that NextWindow steps through.
 * PostDropFiles turns a drop block's paths into host paths and sends them as a URI list.
 */
#include "platform/x11/x11_window_service.h"

#include <algorithm>

#include "platform/drop_files.h"
#include "platform/x11/stacking.h"
#include "platform/x11/title_text.h"
#include "platform/x11/uri_list.h"

namespace platform::x11 {

namespace {

// Enough of a title for 255 bytes of code page 932 in any of its encodings.
constexpr std::uint32_t kTitleBytes = 8192;

// Nullopt when the property is missing or not of type WINDOW, which makes HasWindowManagerStacking
// false.
std::optional<std::vector<WindowHandle>> Windows(const std::optional<Property>& p) {
  if (!p || p->type != XCB_ATOM_WINDOW) return std::nullopt;
  const std::vector<std::uint32_t> ids = p->Values32();
  return std::vector<WindowHandle>(ids.begin(), ids.end());
}

// Empty when the tree query fails, for instance for a window already gone.
std::vector<WindowHandle> Children(const XConnection& x, xcb_window_t window) {
  const auto tree = Owned(xcb_query_tree_reply(x.Get(), xcb_query_tree(x.Get(), window), nullptr));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return std::vector<WindowHandle>(children, children + xcb_query_tree_children_length(tree.get()));
}

// The root's children, each as the client window it frames: a reparenting manager without a
// stacking list (twm, a Wayland compositor's X11 manager) puts untitled frames at the top.
std::vector<WindowHandle> RootClients(const XConnection& x, xcb_atom_t wmState) {
  // Asks for a zero-length value: only the reply's type matters, and it equals wmState only where
  // the property exists.
  const auto hasWmState = [&](WindowHandle w) {
    const auto reply = Owned(xcb_get_property_reply(
        x.Get(), xcb_get_property(x.Get(), 0, static_cast<xcb_window_t>(w), wmState, wmState, 0, 0),
        nullptr));
    return reply && reply->type == wmState;
  };
  const auto children = [&](WindowHandle w) { return Children(x, static_cast<xcb_window_t>(w)); };
  std::vector<WindowHandle> clients;
  for (const WindowHandle top : Children(x, x.Root())) {
    clients.push_back(ClientWindowOf(top, hasWmState, children));
  }
  return clients;
}

// The windows of list whose _NET_WM_STATE holds _NET_WM_STATE_ABOVE, asked all at once.
std::set<WindowHandle> AboveWindows(const XConnection& x, const std::vector<WindowHandle>& list,
                                    xcb_atom_t state, xcb_atom_t above) {
  // Every request goes out before any reply is awaited, so the round trips overlap instead of
  // costing one each.
  std::vector<xcb_get_property_cookie_t> cookies;
  for (const WindowHandle w : list) {
    // A length of 64 in 32-bit units reads at most 64 atoms of the state.
    cookies.push_back(
        xcb_get_property(x.Get(), 0, static_cast<xcb_window_t>(w), state, XCB_ATOM_ATOM, 0, 64));
  }
  std::set<WindowHandle> result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto reply = Owned(xcb_get_property_reply(x.Get(), cookies[i], nullptr));
    // Replies in another format are skipped, since the value is read as 32-bit atoms.
    if (!reply || reply->format != 32) continue;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so four bytes make one atom.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    if (std::find(atoms, atoms + count, above) != atoms + count) result.insert(list[i]);
  }
  return result;
}

}  // namespace

X11WindowService::Display::Display(const char* name) : x(name) {
  if (!x.Ok()) return;
  const std::vector<xcb_atom_t> a =
      x.Atoms({"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE",
               "_NET_WM_STATE_ABOVE", "_NET_WM_NAME", "UTF8_STRING", "COMPOUND_TEXT", "WM_STATE"});
  // The fields take the atoms by position, in the order the names were asked. When the connection
  // fails they keep their defaults.
  atoms = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]};
}

X11WindowService::X11WindowService(GlobalMemory& memory, EventLoop& loop, Options options)
    : memory_(memory), loop_(loop), options_(std::move(options)) {}

// A failed connection is kept as well, so callers check x.Ok() and it is not retried.
const X11WindowService::Display& X11WindowService::Connected() {
  if (!display_) display_ = std::make_unique<Display>(options_.display);
  return *display_;
}

XdndSender& X11WindowService::Sender() {
  if (!sender_) {
    sender_ = std::make_unique<XdndSender>(loop_, options_.timeouts, options_.display);
    sender_->onOutcome = onOutcome_;
  }
  return *sender_;
}

void X11WindowService::SetOutcomeListener(std::function<void(DropOutcome)> listener) {
  onOutcome_ = std::move(listener);
  // Updating an existing sender makes the order of this call and the first drop not matter.
  if (sender_) sender_->onOutcome = onOutcome_;
}

WindowHandle X11WindowService::MainWindow() {
  return options_.mainWindow ? options_.mainWindow().window : 0;
}

WindowHandle X11WindowService::FirstWindow(WindowHandle window) {
  // Cleared first, so an early return leaves NextWindow answering 0.
  walk_.clear();
  const Display& d = Connected();
  const XConnection& x = d.x;
  if (!x.Ok()) return 0;
  StackingData data;
  data.wmCheck = GetProperty32(x, x.Root(), d.atoms.wmCheck, XCB_ATOM_WINDOW);
  if (data.wmCheck) {
    // Both check values must name the same nonzero window. This tells a running manager from a
    // stale property.
    data.wmCheckOfCheck = GetProperty32(x, static_cast<xcb_window_t>(*data.wmCheck),
                                        d.atoms.wmCheck, XCB_ATOM_WINDOW);
  }
  data.clientListStacking = Windows(GetProperty(x, x.Root(), d.atoms.clientListStacking));
  // Root children are gathered only when there is no stacking list, since WalkOrder uses one or
  // the other.
  if (!HasWindowManagerStacking(data)) data.rootChildren = RootClients(x, d.atoms.wmState);
  data.above =
      AboveWindows(x, HasWindowManagerStacking(data) ? *data.clientListStacking : data.rootChildren,
                   d.atoms.state, d.atoms.stateAbove);

  // Asked on every walk, since whether the main window stays on top can change.
  const MainWindowState main = options_.mainWindow ? options_.mainWindow() : MainWindowState{};
  data.mainWindow = main.window;
  data.mainStaysOnTop = main.staysOnTop;
  walk_ = WalkOrder(data, window);
  return walk_.empty() ? 0 : walk_.front();
}

WindowHandle X11WindowService::NextWindow(WindowHandle window) {
  // Follows the walk from the last FirstWindow. For the walk {5, 9, 3}, NextWindow(9) is 3, while
  // 3 or an unknown window give 0.
  const auto at = std::find(walk_.begin(), walk_.end(), window);
  if (at == walk_.end() || at + 1 == walk_.end()) return 0;
  return *(at + 1);
}

std::string X11WindowService::WindowTitle(WindowHandle window) {
  const Display& d = Connected();
  if (!d.x.Ok() || window == 0) return {};
  const auto w = static_cast<xcb_window_t>(window);
  // _NET_WM_NAME is used only when typed UTF8_STRING. Otherwise WM_NAME's type picks UTF-8,
  // compound text or Latin-1.
  if (const auto name = GetProperty(d.x, w, d.atoms.netWmName, kTitleBytes);
      name && name->type == d.atoms.utf8String) {
    return TitleForSearch(PropertyTextToUtf8(TextType::Utf8, name->bytes));
  }
  const auto name = GetProperty(d.x, w, XCB_ATOM_WM_NAME, kTitleBytes);
  if (!name || name->format != 8) return {};
  const TextType type = name->type == d.atoms.utf8String     ? TextType::Utf8
                        : name->type == d.atoms.compoundText ? TextType::CompoundText
                                                             : TextType::Latin1;
  return TitleForSearch(PropertyTextToUtf8(type, name->bytes));
}

bool X11WindowService::PostDropFiles(WindowHandle window, GlobalHandle drop) {
  std::vector<std::string> hostPaths;
  for (const std::string& path : DragQueryAllFiles(memory_, drop)) {
    // Without a converter no path can be given, so the loop stops.
    if (!options_.hostPathOf) break;
    if (std::optional<std::string> host = options_.hostPathOf(path)) {
      hostPaths.push_back(std::move(*host));
    }
  }
  // On a false return DragFinish has not been called, and the block is left as it was.
  if (hostPaths.empty()) return false;
  XdndSender& sender = Sender();
  const std::optional<XdndTarget> target = sender.Resolve(static_cast<xcb_window_t>(window));
  if (!target) return false;
  // The paths are all the target needs: the block ends here, as a receiver ends it.
  DragFinish(memory_, drop);
  sender.Send(*target, UriList(hostPaths));
  return true;
}

}  // namespace platform::x11
