// The DDE server behind CWinApp::EnableShellOpen: one service and topic, execute commands only.
// Private to the afx module: its own sources and tests include this, and so do those named below.
// Also included by: fuzz/ddeopen_fuzz.cpp.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kernel/types.h"

namespace afx {

class ShellOpenServer {
 public:
  // onExecute receives each execute command's text and answers whether it was understood.
  using Handler = std::function<bool(const std::string& command)>;
  ShellOpenServer(const std::string& service, const std::string& topic, Handler onExecute);
  ~ShellOpenServer();
  ShellOpenServer(const ShellOpenServer&) = delete;
  ShellOpenServer& operator=(const ShellOpenServer&) = delete;

  // FALSE when the service could not be registered (no bus, or another program serves it).
  bool registered() const { return registered_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool registered_ = false;
};

// The path of a shell-open command [open("path")] (the command name in any case, blanks around
// the brackets allowed); nothing for anything else.
std::optional<std::string> parseOpenCommand(const std::string& command);

// Runs work from the program's event loop, after the current message is done, and not while the
// program is in a modal state.
void postToLoop(std::function<void()> work);

}  // namespace afx
