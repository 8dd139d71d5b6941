// ShellExecute: programs are started as host programs, documents open through their association
// (its DDE command first), else in the host's default application. Command lines become argument
// vectors; no file name ever passes through a command interpreter.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <thread>

#include "ddeml/ddeml.h"
#include "host/environment.h"
#include "host/files.h"
#include "host/guarded.h"
#include "shell/associations_p.h"
#include "shell/hostenv_p.h"
#include "shell/hosticon_p.h"
#include "shell/launch_p.h"
#include "shell/log_p.h"
#include "shell/shell.h"

namespace shell {
namespace {

// Classic results beyond the public table: a DDE command timed out or was refused.
constexpr UINT kDdeTimeout = 28;
constexpr UINT kDdeFailed = 29;
constexpr UINT kExeInvalid = 11;
constexpr UINT kNeedsWin32 = 21;

constexpr DWORD kDdeTimeoutMs = 5000;
// How long a program started for a DDE command gets to offer its service.
constexpr auto kServerWait = std::chrono::seconds(10);
// How long the host's opener gets to say whether it found an application.
constexpr int kOpenerWaitMs = 10000;

bool isDirectory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

UINT fromErrno(const LaunchResult& r) {
  if (r.cwdFailed) return SE_ERR_PNF;
  switch (r.error) {
    case ENOENT:
      return SE_ERR_FNF;
    case ENOTDIR:
      return SE_ERR_PNF;
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case EAGAIN:
      return SE_ERR_OOM;
    default:
      return kExeInvalid;
  }
}

// Why a program file cannot run on the host: 32-bit Windows programs need what this system
// does not have, other Windows and DOS programs are invalid here, anything else is not allowed.
UINT unrunnable(const std::string& host) {
  const int fd = host::openRegularFile(host, O_RDONLY);
  if (fd < 0) return SE_ERR_ACCESSDENIED;
  unsigned char head[0x40] = {};
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  bool pe = false;
  if (got == static_cast<ssize_t>(sizeof head) && head[0] == 'M' && head[1] == 'Z') {
    std::uint32_t at = 0;
    for (int i = 3; i >= 0; --i) at = (at << 8) | head[0x3C + i];
    unsigned char sig[4] = {};
    pe = ::pread(fd, sig, 4, static_cast<off_t>(at)) == 4 && sig[0] == 'P' && sig[1] == 'E' && sig[2] == 0 &&
         sig[3] == 0;
  }
  ::close(fd);
  if (got < 2 || head[0] != 'M' || head[1] != 'Z') return SE_ERR_ACCESSDENIED;
  return pe ? kNeedsWin32 : kExeInvalid;
}

UINT startProgram(const std::string& host, const std::vector<std::string>& args, const std::string& cwd) {
  if (!isHostExecutable(host) && access(host.c_str(), X_OK) != 0) return unrunnable(host);
  std::vector<std::string> argv{host};
  for (const auto& a : args) argv.push_back(hostArgument(a));
  LaunchResult r = launch(argv, cwd);
  if (r.error) return fromErrno(r);
  // The result stands for the started instance, as WinExec's does.
  return r.pid > 32 ? static_cast<UINT>(r.pid) : static_cast<UINT>(r.pid) + 33;
}

HDDEDATA ddeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

enum class DdeOutcome { notConnected, done, refused, timedOut };

DdeOutcome ddeExecute(const std::string& service, const std::string& topic, const std::string& command) {
  DWORD inst = 0;
  if (DdeInitialize(&inst, ddeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
    return DdeOutcome::notConnected;
  HSZ hszService = DdeCreateStringHandle(inst, service.c_str(), CP_WINANSI);
  HSZ hszTopic = DdeCreateStringHandle(inst, topic.c_str(), CP_WINANSI);
  DdeOutcome outcome = DdeOutcome::notConnected;
  if (HCONV conv = DdeConnect(inst, hszService, hszTopic, nullptr)) {
    std::string data = command;
    HDDEDATA r =
        DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()), static_cast<DWORD>(data.size() + 1), conv,
                             nullptr, 0, XTYP_EXECUTE, kDdeTimeoutMs, nullptr);
    outcome = r                                                ? DdeOutcome::done
              : DdeGetLastError(inst) == DMLERR_EXECACKTIMEOUT ? DdeOutcome::timedOut
                                                               : DdeOutcome::refused;
    DdeDisconnect(conv);
  }
  DdeFreeStringHandle(inst, hszService);
  DdeFreeStringHandle(inst, hszTopic);
  DdeUninitialize(inst);
  return outcome;
}

UINT ddeResult(DdeOutcome outcome) {
  return outcome == DdeOutcome::done ? kStarted : outcome == DdeOutcome::timedOut ? kDdeTimeout : kDdeFailed;
}

std::string moduleName(const std::string& program) {
  std::size_t start = program.find_last_of("\\/:");
  std::string name = program.substr(start == std::string::npos ? 0 : start + 1);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string replaceAll(std::string text, const std::string& mark, const std::string& with) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
    text.replace(at, mark.size(), with);
  }
  return text;
}

// Opens the document with its associated program. With a DDE command, a program already serving
// the conversation gets the command; otherwise the program is started and gets the command once
// it serves the conversation.
UINT openWith(const Association& a, const Target& doc, const std::string& dir, const std::string& cwd) {
  std::vector<std::string> words = commandWords(a, doc.dosPath);
  if (words.empty()) return SE_ERR_FNF;
  const bool dde = !a.ddeCommand.empty();
  const std::string service = a.ddeService.empty() ? moduleName(words.front()) : a.ddeService;
  const std::string topic = a.ddeTopic.empty() ? "System" : a.ddeTopic;
  const std::string ddeCommand = replaceAll(a.ddeCommand, "%1", doc.dosPath);
  if (dde) {
    if (DdeOutcome o = ddeExecute(service, topic, ddeCommand); o != DdeOutcome::notConnected)
      return ddeResult(o);
  }
  auto program = findProgram(words.front(), dir);
  if (!program) return SE_ERR_FNF;
  UINT code = startProgram(*program, {words.begin() + 1, words.end()}, cwd);
  if (code <= 32 || !dde) return code;
  for (auto until = std::chrono::steady_clock::now() + kServerWait;
       std::chrono::steady_clock::now() < until;) {
    if (DdeOutcome o = ddeExecute(service, topic, ddeCommand); o != DdeOutcome::notConnected)
      return ddeResult(o);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return code;
}

std::optional<std::string> hostTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t pos = 0; pos <= p.size();) {
    std::size_t next = std::min(p.find(':', pos), p.size());
    std::string candidate = p.substr(pos, next - pos) + "/" + name;
    if (next > pos && access(candidate.c_str(), X_OK) == 0) return candidate;
    pos = next + 1;
  }
  return std::nullopt;
}

// The host's default application for the file's type, through GIO's opener (which reads the
// desktop's mimeapps.list itself), else xdg-open. The opener is waited for so that "no
// application" is reported.
UINT openWithHost(const std::string& file) {
  for (std::vector<std::string> opener : {std::vector<std::string>{"gio", "open"}, {"xdg-open"}}) {
    auto tool = hostTool(opener.front());
    if (!tool) continue;
    opener.front() = *tool;
    opener.push_back(file);
    LaunchResult r = launch(opener, "", kOpenerWaitMs);
    if (r.error) continue;
    return r.exitCode <= 0 ? kStarted : SE_ERR_NOASSOC;
  }
  return SE_ERR_NOASSOC;
}

UINT shellExecute(LPCSTR op, LPCSTR file, LPCSTR params, LPCSTR dir) {
  const std::string verb = op && *op ? op : "open";
  const std::string directory = dir ? dir : "";
  std::string cwd;
  if (!directory.empty()) {
    auto h = host::toHostPath(absoluteDosPath(directory));
    if (!h || !isDirectory(*h)) return SE_ERR_PNF;
    cwd = *h;
  } else if (auto h = host::toHostPath(currentDirectory()); h && isDirectory(*h)) {
    cwd = *h;
  }
  Target target = locateFile(file ? file : "", directory);
  if (target.error) return target.error;
  if (target.program) {
    if (!sameText(verb, "open")) return SE_ERR_NOASSOC;
    return startProgram(target.hostPath, splitCommandLine(params ? params : ""), cwd);
  }
  if (auto association = findAssociation(target.dosPath, verb))
    return openWith(*association, target, directory, cwd);
  return sameText(verb, "open") ? openWithHost(target.hostPath) : SE_ERR_NOASSOC;
}

}  // namespace
}  // namespace shell

HINSTANCE ShellExecute(HWND, LPCSTR lpszOp, LPCSTR lpszFile, LPCSTR lpszParams, LPCSTR lpszDir, int) {
  UINT code = host::guarded(shell::lcShell, SE_ERR_OOM, [&] {
    UINT started = shell::shellExecute(lpszOp, lpszFile, lpszParams, lpszDir);
    qCDebug(shell::lcShell) << "ShellExecute" << (lpszOp ? lpszOp : "") << (lpszFile ? lpszFile : "")
                            << (lpszParams ? lpszParams : "") << (lpszDir ? lpszDir : "") << "->" << started;
    return started;
  });
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(code));
}
