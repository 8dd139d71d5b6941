// Automation for tests (the layer_automation library): answering message boxes while they are up
// on the real desktop (Qt's offscreen platform in tests). Handlers run inside the box's modal
// loop, so everything they do reaches the real widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "user/msgbox_p.h"
#include "user/user.h"

namespace user::automation {

// A message box on screen, as its handler sees it (the box's own view for its answerer).
using MessageBoxView = user::MessageBoxView;

// Called once for every message box, right after it is shown. It returns the ID of the button to
// press, or 0 when it has acted on the box itself through the view (the box then stays until a
// button, key or close ends it).
using MessageBoxHandler = MessageBoxAnswerer;

// Installs the handler for the boxes that follow (an empty one removes it); returns the previous.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// Installs a handler for the life of the object, then puts the previous one back.
class ScopedMessageBoxHandler {
 public:
  explicit ScopedMessageBoxHandler(MessageBoxHandler handler)
      : previous_(setMessageBoxHandler(std::move(handler))) {}
  ~ScopedMessageBoxHandler() { setMessageBoxHandler(std::move(previous_)); }
  ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
  ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

 private:
  MessageBoxHandler previous_;
};

}  // namespace user::automation

namespace user::automation {

// Called once for every modal dialog (DialogBox and its kin), right after it is shown, inside its
// message loop. What the handler does through the calls below reaches the real controls; the
// dialog then goes on until a button, key or EndDialog ends it.
using DialogHandler = std::function<void(HWND dialog)>;
DialogHandler setDialogHandler(DialogHandler handler);

class ScopedDialogHandler {
 public:
  explicit ScopedDialogHandler(DialogHandler handler) : previous_(setDialogHandler(std::move(handler))) {}
  ~ScopedDialogHandler() { setDialogHandler(std::move(previous_)); }
  ScopedDialogHandler(const ScopedDialogHandler&) = delete;
  ScopedDialogHandler& operator=(const ScopedDialogHandler&) = delete;

 private:
  DialogHandler previous_;
};

// The resource ID of the template a dialog was made from; -1 for an indirect template or a
// window that is no dialog.
int dialogTemplateId(HWND dialog);

// Replaces the text of an edit or combo box control as typing would: the control gets the focus,
// its text is selected and the characters arrive as WM_CHAR (so case conversion, the limit and
// EN_CHANGE apply). False when the dialog has no such control.
bool setControlText(HWND dialog, int id, const std::string& text);
// Clicks list entry `index` of a list box or combo box control (with Ctrl for `add`, which adds
// to a multiple selection); a double click with `twice`. False when there is no such entry.
bool selectListEntry(HWND dialog, int id, int index, bool add = false, bool twice = false);
// Clicks a button control. False when the dialog has no such enabled button.
bool pressButton(HWND dialog, int id);

// Keyboard: a key press and release sent to the window that has the focus inside `window` (or to
// `window` itself), through the message queue as real keys go. `keys` holds MK_SHIFT, MK_CONTROL
// and KEY_ALT.
inline constexpr UINT KEY_ALT = 0x1000;
void sendKey(HWND window, UINT vk, UINT keys = 0);
// Characters typed on the keyboard, one key each.
void typeText(HWND window, const std::string& text);

// Mouse input at a point in the window's client coordinates, to the window under it (or to the
// window that has captured the mouse). `keys` holds MK_SHIFT and MK_CONTROL; the buttons are
// MK_LBUTTON, MK_RBUTTON or MK_MBUTTON.
void mouseDown(HWND window, POINT client, UINT button = MK_LBUTTON, UINT keys = 0);
void mouseUp(HWND window, POINT client, UINT button = MK_LBUTTON, UINT keys = 0);
void mouseMove(HWND window, POINT client, UINT buttons = 0, UINT keys = 0);
void click(HWND window, POINT client, UINT button = MK_LBUTTON, UINT keys = 0);
void doubleClick(HWND window, POINT client, UINT button = MK_LBUTTON, UINT keys = 0);

// Files dragged from a host file manager and dropped at a point in the window's client
// coordinates, as Qt delivers an XDND drop (drag enter, move, drop). False when the window
// refused the drag.
bool dropFiles(HWND window, const std::vector<std::string>& hostPaths, POINT client);

// Saves a picture of a window (and its children); false when the file cannot be written.
bool captureWindow(HWND window, const std::string& path);

// Runs the host's pending events and delivers the queued messages until nothing is left, as a
// program's message loop would. Not for use inside a dialog handler: the dialog's own loop
// delivers its messages.
void processMessages();

// The same from inside a dialog handler: the queued messages go through the dialog's keyboard
// interface (IsDialogMessage) as in the dialog's own loop, so the handler sees their effect.
void processDialogMessages(HWND dialog);

// The program's top-level windows, in creation order, and the first whose caption is `caption`.
std::vector<HWND> topLevelWindows();
HWND findWindow(const std::string& caption);

}  // namespace user::automation
