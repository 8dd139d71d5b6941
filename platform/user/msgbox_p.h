// The message box's answerer: a function the box calls once it is up, with a view of the box, to
// answer it in place of the user (the tests' automation installs one).
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/support/automation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "user/user.h"

namespace user {

// A message box on screen, as its answerer sees it. Texts are ANSI.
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

// Called once for every message box, inside its modal loop right after it is shown. It returns
// the ID of the button to press, or 0 when it has acted on the box itself through the view (the
// box then stays until a button, key or close ends it).
using MessageBoxAnswerer = std::function<int(MessageBoxView&)>;

// Installs the answerer for the boxes that follow (an empty one removes it); returns the previous.
MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace user
