// Files the shell is asked about and the programs associated with documents: shared by
// FindExecutable and ShellExecute.
// Private to the shell module: its own sources and tests include this; nothing else does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kernel/types.h"

namespace shell {

// Success value of FindExecutable and ShellExecute: there is no instance handle to give.
inline constexpr UINT kStarted = 33;

struct Target {
  UINT error = 0;  // 0 when found, else the SE_ERR_ value
  std::string dosPath;
  std::string hostPath;
  bool program = false;  // a program extension (.EXE .COM .BAT .PIF) or a host executable
};
// lpszFile as the shell looks it up: relative names in dir (the current directory when empty);
// a program without a path also along the search order of WinExec.
Target locateFile(const std::string& file, const std::string& dir);

struct Association {
  std::string command;  // command line; %1 (REG.DAT) or ^ (WIN.INI) stands for the document
  bool fromWinIni = false;
  std::string ddeCommand;  // REG.DAT ddeexec, empty when none
  std::string ddeService;
  std::string ddeTopic;
};
// The command for verb on the document: REG.DAT .ext -> class -> class\shell\verb\command, else
// (for "open") WIN.INI [extensions]. Nothing when neither has one.
std::optional<Association> findAssociation(const std::string& dosPath, const std::string& verb);

// The words of an association's command with the document put in: every %1 (or, from WIN.INI,
// every ^, which stands for the document without its extension) replaced, or the document added
// at the end when the command names no place for it. The first word is the program.
std::vector<std::string> commandWords(const Association& association, const std::string& document);

bool sameText(const std::string& a, const std::string& b);

}  // namespace shell
