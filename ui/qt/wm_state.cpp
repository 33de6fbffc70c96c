/*
 * Talks to the X server directly over Qt's xcb connection. AnotherZuntAt lists the root's
 * children, keeps the viewable ones whose corner is at the given point, then searches each of them
 * down to two levels below for a window other than the caller's whose WM_CLASS names zunt.
 * AskStayOnTop sends a _NET_WM_STATE client message to the root for the window manager to act on.
 * Each query waits for its reply, and each reply is freed with std::free.
 */
#include "ui/qt/wm_state.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ui::qt {

namespace {

// only_if_exists is 0, so the atom is created when new; XCB_NONE when the request fails.
xcb_atom_t AtomOf(xcb_connection_t* c, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : XCB_NONE;
}

using Reply = std::unique_ptr<void, decltype(&std::free)>;

// Whether the window's WM_CLASS names zunt (instance or class).
bool NamesZunt(xcb_connection_t* c, xcb_window_t w) {
  const Reply reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr),
      &std::free);
  const auto* p = static_cast<xcb_get_property_reply_t*>(reply.get());
  // WM_CLASS is two NUL-terminated 8-bit strings; at most 64 32-bit units, 256 bytes, are fetched.
  if (!p || p->format != 8) return false;
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(p));
  // Example: "zunt\0Zunt\0" matches on the instance, "foo\0zunt\0" on the class.
  const std::string value(bytes, static_cast<std::size_t>(xcb_get_property_value_length(p)));
  // Either the instance name (first) or the class (second).
  return value.starts_with(std::string("zunt\0", 5)) ||
         value.find(std::string("\0zunt\0", 6)) != std::string::npos;
}

std::vector<xcb_window_t> ChildrenOf(xcb_connection_t* c, xcb_window_t w) {
  const Reply reply(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
  const auto* tree = static_cast<xcb_query_tree_reply_t*>(reply.get());
  // A failed query gives no children, which ends the descent below that window.
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree);
  return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(tree));
}

}  // namespace

bool AnotherZuntAt(const QWindow& window, int x, int y) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  // The caller's own window is skipped where it turns up, so a single zunt never finds itself.
  const auto self = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (const xcb_window_t top : ChildrenOf(c, root)) {
    const Reply attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, top), nullptr), &std::free);
    const auto* a = static_cast<xcb_get_window_attributes_reply_t*>(attributes.get());
    if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const Reply geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr), &std::free);
    const auto* g = static_cast<xcb_get_geometry_reply_t*>(geometry.get());
    // For a child of the root these are its root coordinates: the frame's corner under a
    // reparenting manager.
    if (!g || g->x != x || g->y != y) continue;
    // The window itself, or the client a frame holds a level or two down.
    std::vector<xcb_window_t> level{top};
    // Breadth-first: depth 0 checks the top window, 1 its children, 2 theirs; the first match
    // returns at once.
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
      std::vector<xcb_window_t> below;
      for (const xcb_window_t w : level) {
        if (w != self && NamesZunt(c, w)) return true;
        for (const xcb_window_t child : ChildrenOf(c, w)) below.push_back(child);
      }
      level = std::move(below);
    }
  }
  return false;
}

void AskStayOnTop(const QWindow& window, bool on) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // The action and source values the window-manager hints define for _NET_WM_STATE requests.
  constexpr std::uint32_t kRemove = 0;
  constexpr std::uint32_t kAdd = 1;
  constexpr std::uint32_t kFromApplication = 1;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = AtomOf(c, "_NET_WM_STATE");
  message.data.data32[0] = on ? kAdd : kRemove;
  message.data.data32[1] = AtomOf(c, "_NET_WM_STATE_ABOVE");
  // No second state is changed.
  message.data.data32[2] = 0;
  message.data.data32[3] = kFromApplication;
  // Sent to the root with the substructure masks, which the window manager selects there;
  // propagate is 0.
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  // No reply is waited for, so the request is flushed at once.
  xcb_flush(c);
}

}  // namespace ui::qt
