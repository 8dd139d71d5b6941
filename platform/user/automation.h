// Automation for tests: answering message boxes while they are up on the real desktop (Qt's
// offscreen platform in tests). Handlers run inside the box's modal loop, so everything they do
// reaches the real widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kernel/types.h"

namespace user::automation {

// A message box on screen, as its handler sees it. Texts are ANSI.
class MessageBoxView {
 public:
  virtual ~MessageBoxView() = default;
  virtual std::string text() const = 0;
  virtual std::string caption() const = 0;
  // The MB_ style the program passed.
  virtual UINT style() const = 0;
  virtual HWND owner() const = 0;
  // The ID values of the buttons, left to right, and the one that is the default button.
  virtual std::vector<int> buttons() const = 0;
  virtual int defaultButton() const = 0;
  // The label of a button, with its mnemonic ampersand; empty when the box has no such button.
  virtual std::string buttonText(int id) const = 0;
  // Clicks a button of the box; false when it has none with that ID.
  virtual bool press(int id) = 0;
  // Sends a key press and release to the box (VK_ESCAPE, VK_RETURN, VK_TAB, or a letter 'A'-'Z'
  // for a mnemonic), as the keyboard would.
  virtual void pressKey(UINT vk) = 0;
  // Asks the window system to close the box, as its close button would.
  virtual void close() = 0;
  // Saves a picture of the box; false when the file cannot be written.
  virtual bool capture(const std::string& path) const = 0;
};

// Called once for every message box, right after it is shown. It returns the ID of the button to
// press, or 0 when it has acted on the box itself through the view (the box then stays until a
// button, key or close ends it).
using MessageBoxHandler = std::function<int(MessageBoxView&)>;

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
