#include "ui/qt/wm_state.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>

#include <cstring>
#include <memory>

namespace ui::qt {

namespace {

xcb_atom_t AtomOf(xcb_connection_t* c, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : XCB_NONE;
}

}  // namespace

void AskStayOnTop(const QWindow& window, bool on) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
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
  message.data.data32[2] = 0;
  message.data.data32[3] = kFromApplication;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

}  // namespace ui::qt
