// ProgmanServer: serves the stand-in's ProgramManager as the DDE service and topic PROGMAN.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "ddeml/ddeml.h"
#include "peers/progman/ProgramManager.h"

namespace peer {

class ProgmanServer {
 public:
  enum class Start { Serving, AlreadyRunning, Failed };

  // With a journal, every execute string received is appended to that file as one line: its
  // bytes, the terminating NUL included, with '\' written "\\", NUL "\0", CR "\r" and LF "\n".
  explicit ProgmanServer(ProgramManager& manager,
                         std::optional<std::filesystem::path> journal = std::nullopt);
  ~ProgmanServer();
  ProgmanServer(const ProgmanServer&) = delete;
  ProgmanServer& operator=(const ProgmanServer&) = delete;

  // Registers the service. AlreadyRunning when another program serves PROGMAN already.
  Start start();

  static std::string journalLine(const std::string& bytes);

  // Called as each execute string arrives, just before it is carried out: a view of the groups
  // that refreshes from the event loop then shows what the string did.
  void setArrivalHandler(std::function<void()> handler) { arrived_ = std::move(handler); }

 private:
  static HDDEDATA callback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                           DWORD dwData1, DWORD dwData2);
  HDDEDATA onExecute(HCONV hConv, HDDEDATA hData);
  HDDEDATA onRequest(UINT uFmt, HSZ hszItem);
  std::string text(HSZ hsz) const;

  ProgramManager& manager_;
  std::optional<std::filesystem::path> journalPath_;
  std::ofstream journal_;
  DWORD instance_ = 0;
  std::function<void()> arrived_;
};

}  // namespace peer
