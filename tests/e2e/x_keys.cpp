// Keys on the X server as the end-to-end tests need them beside xdotool:
//   pelmora-x-keys send WINDOW KEYSYM TIME   a press and its release made with XSendEvent, both
//                                           carrying TIME (not the server's), as tools that
//                                           replay or forward key events send them
//   pelmora-x-keys watch WINDOW KEYSYM N     prints "ready" once it listens to WINDOW's key
//                                           presses, then exits 0 when the window has had N
//                                           presses of the key (the server's repeats of a held
//                                           key among them), 1 after 30 s
// KEYSYM is hexadecimal (0xffff is Delete, 0xff53 Right).
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The first keycode whose first keysym is the one asked for; 0 when none is.
xcb_keycode_t keycodeOf(xcb_connection_t* c, xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr),
      &std::free);
  if (!map) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  for (int i = 0; i < count; ++i)
    if (syms[i * map->keysyms_per_keycode] == keysym)
      return static_cast<xcb_keycode_t>(setup->min_keycode + i);
  return 0;
}

void sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

int send(xcb_connection_t* c, xcb_window_t window, xcb_keycode_t keycode, xcb_timestamp_t time) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = type;
    e.detail = keycode;
    e.time = time;
    e.root = root;
    e.event = window;
    e.child = XCB_WINDOW_NONE;
    e.same_screen = 1;
    const uint32_t mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(c, 1, window, mask, reinterpret_cast<const char*>(&e));
  }
  sync(c);
  return xcb_connection_has_error(c) ? 1 : 0;
}

int watch(xcb_connection_t* c, xcb_window_t window, xcb_keycode_t keycode, long wanted) {
  const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS;
  if (xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask)))
    return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  const auto end = Clock::now() + std::chrono::seconds(30);
  long seen = 0;
  while (seen < wanted && Clock::now() < end) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(e);
      if ((e->response_type & 0x7f) == XCB_KEY_PRESS && key->detail == keycode) ++seen;
      std::free(e);
    }
    if (xcb_connection_has_error(c)) return 1;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, 100);
  }
  return seen >= wanted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc == 5 ? argv[1] : "";
  if (verb != "send" && verb != "watch") {
    std::fprintf(stderr, "usage: %s send WINDOW KEYSYM TIME | watch WINDOW KEYSYM N\n", argv[0]);
    return 2;
  }
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  const auto keysym = static_cast<xcb_keysym_t>(std::strtoul(argv[3], nullptr, 16));
  const unsigned long number = std::strtoul(argv[4], nullptr, 0);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  int status = 1;
  if (!xcb_connection_has_error(c)) {
    const xcb_keycode_t keycode = keycodeOf(c, keysym);
    if (keycode)
      status = verb == "send" ? send(c, window, keycode, static_cast<xcb_timestamp_t>(number))
                              : watch(c, window, keycode, static_cast<long>(number));
  }
  xcb_disconnect(c);
  return status;
}
