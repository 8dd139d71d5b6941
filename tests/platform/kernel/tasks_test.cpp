// GetNumTasks: the tasks on the session bus and the display's own shell.
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDBusConnection>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/task.h"
#include "kernel/kernel.h"
#include "tests/support/child_process.h"
#include "tests/support/support.h"

namespace {

// Checks how GetNumTasks adds up its result: this program, the other tasks registered on the
// session bus, and one more when the display has a shell of its own. Helper processes stand in for
// other tasks, environment variables for a desktop or compositor, and a window made on a private X
// server for a window manager. Bus address, display and desktop variables are process-wide, so
// tests that set the latter two clear them at the end.
std::string helper() { return testsupport::binDir() + "/pelmora-test-task"; }

TEST(GetNumTasks, CountsTheTasksOnTheBus) {
  EXPECT_EQ(GetNumTasks(), 1u);  // this program, not registered yet
  ASSERT_TRUE(host::registerTask());
  EXPECT_EQ(GetNumTasks(), 1u);
  const std::string log = testsupport::makeTempDir("tasks") + "/log";
  testsupport::ChildProcess a({helper(), "task", "yes", log});
  testsupport::ChildProcess b({helper(), "task", "yes", log});
  // The helper prints "ready" after it has registered, so once both lines are read the two names
  // are on the bus and the count cannot run ahead of them.
  ASSERT_EQ(a.readLine(), "ready");
  ASSERT_EQ(b.readLine(), "ready");
  // A name that only looks alike is no task.
  ASSERT_TRUE(QDBusConnection::sessionBus().registerService(QStringLiteral("org.pelmora.Taskbar")));
  EXPECT_EQ(GetNumTasks(), 3u);
  const std::vector<std::string> names = host::taskNames().value();
  EXPECT_EQ(names.size(), 3u);
  EXPECT_NE(std::find(names.begin(), names.end(), "org.pelmora.Task.p" + std::to_string(a.pid())),
            names.end());
}

TEST(GetNumTasks, IsOneWithoutABus) {
  testsupport::useNoBus();
  EXPECT_EQ(GetNumTasks(), 1u);
  EXPECT_FALSE(host::registerTask());
  // No value says that the bus could not be asked, which differs from an empty list.
  EXPECT_FALSE(host::taskNames().has_value());
}

// A desktop and a compositor together still make one shell, so the KDE row expects 2 and not 3.
// Variables set to an empty text count as unset.
TEST(GetNumTasks, CountsADesktopOrWaylandCompositorAsAShell) {
  struct Row {
    const char* desktop;
    const char* wayland;
    unsigned expected;
  } rows[] = {{nullptr, nullptr, 1},
              {"GNOME", nullptr, 2},
              {nullptr, "wayland-0", 2},
              {"KDE", "wayland-1", 2},
              {"", "", 1}};
  for (const Row& row : rows) {
    row.desktop ? setenv("XDG_CURRENT_DESKTOP", row.desktop, 1) : unsetenv("XDG_CURRENT_DESKTOP");
    row.wayland ? setenv("WAYLAND_DISPLAY", row.wayland, 1) : unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(GetNumTasks(), row.expected)
        << (row.desktop ? row.desktop : "-") << (row.wayland ? row.wayland : "-");
  }
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("WAYLAND_DISPLAY");
}

// The 0 asks the server to create the atom if no client has used the name yet. Without a reply the
// result is XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(r);
  return atom;
}

void setWindowProperty(xcb_connection_t* c, xcb_window_t on, xcb_atom_t atom, xcb_window_t value) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, on, atom, XCB_ATOM_WINDOW, 32, 1, &value);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // a round trip: the server has it
}

// A real X server; the test plays the window manager by setting the check window the way a
// compliant one does.
TEST(GetNumTasks, CountsAnX11WindowManagerOnlyWhenItsCheckWindowAnswers) {
  // With -displayfd 1 the server picks a free display and writes its number to standard output,
  // where readLine takes it.
  testsupport::ChildProcess xvfb(
      {"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"}, "Xvfb");
  const std::string display = xvfb.readLine();
  if (display.empty()) GTEST_SKIP() << "Xvfb did not start";
  setenv("DISPLAY", (":" + display).c_str(), 1);
  // The server names its display a moment before it takes connections.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  // A failed connection is still an object that must be disconnected before the next try. 200
  // tries with 10 ms between them give the server about two seconds.
  for (int i = 0; i < 200 && xcb_connection_has_error(c); ++i) {
    xcb_disconnect(c);
    usleep(10000);
    c = xcb_connect(nullptr, nullptr);
  }
  ASSERT_FALSE(xcb_connection_has_error(c));
  EXPECT_EQ(GetNumTasks(), 1u);

  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t check = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, check, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t atom = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
  setWindowProperty(c, root, atom, check);
  EXPECT_EQ(GetNumTasks(), 1u);  // a stale root property alone is no window manager
  // The check window now carries the property too and names itself, which is what proves that its
  // owner is alive.
  setWindowProperty(c, check, atom, check);
  EXPECT_EQ(GetNumTasks(), 2u);
  xcb_disconnect(c);
  unsetenv("DISPLAY");
  xvfb.terminate();
}

}  // namespace
