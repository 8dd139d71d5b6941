// The shell-open DDE server: accepts conversations on its topic and passes execute commands on.
#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "afx/afxwin_p.h"
#include "afx/shellopen_p.h"
#include "ddeml/ddeml.h"
#include "host/application.h"
#include "host/guarded.h"
#include "host/modal_p.h"

namespace afx {

namespace {
// Answers DDE conversations on one service and topic and hands the text of each execute command to
// a handler. The constructor fills these three globals and the destructor clears them. They are
// globals because a DDEML callback gets no pointer of the caller's, so the callback can reach the
// server only through them.
ShellOpenServer::Handler* g_handler = nullptr;  // the one server of the program
HSZ g_hszService = nullptr;
HSZ g_hszTopic = nullptr;

HDDEDATA answer(UINT value) { return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(value)); }

// Asks for the size first, with a null buffer, then copies that many bytes.
std::string dataText(HDDEDATA hData) {
  DWORD size = DdeGetData(hData, nullptr, 0, 0);
  std::vector<BYTE> bytes(size);
  if (size > 0) DdeGetData(hData, bytes.data(), size, 0);
  // The text ends at its first NUL, or with the data.
  auto end = std::find(bytes.begin(), bytes.end(), BYTE{0});
  return std::string(bytes.begin(), end);
}

HDDEDATA callback(UINT uType, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA hData, DWORD, DWORD) {
  // The fallback reply given to host::guarded. An execute needs an explicit DDE_FNOTPROCESSED; for
  // a connect, null means refusal.
  auto refused = [&] { return uType == XTYP_EXECUTE ? answer(DDE_FNOTPROCESSED) : nullptr; };
  return host::guarded(lcAfx, refused, [&]() -> HDDEDATA {
    switch (uType) {
      case XTYP_CONNECT:
        return answer(g_handler != nullptr && DdeCmpStringHandles(hsz1, g_hszTopic) == 0 &&
                      DdeCmpStringHandles(hsz2, g_hszService) == 0);
      case XTYP_EXECUTE:
        if (g_handler == nullptr || DdeCmpStringHandles(hsz1, g_hszTopic) != 0)
          return answer(DDE_FNOTPROCESSED);
        return answer((*g_handler)(dataText(hData)) ? DDE_FACK : DDE_FNOTPROCESSED);
      default:
        return nullptr;
    }
  });
}
}  // namespace

struct ShellOpenServer::Impl {
  // Must be zero when DdeInitialize is called, which asks for a new instance.
  DWORD idInst = 0;
  Handler handler;
};

ShellOpenServer::ShellOpenServer(const std::string& service, const std::string& topic, Handler onExecute)
    : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(onExecute);
  if (g_handler != nullptr) return;  // one shell-open service per program
  if (DdeInitialize(&impl_->idInst, &callback,
                    APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_POKES | CBF_FAIL_REQUESTS,
                    0) != DMLERR_NO_ERROR)
    return;
  g_hszService = DdeCreateStringHandle(impl_->idInst, service.c_str(), CP_WINANSI);
  g_hszTopic = DdeCreateStringHandle(impl_->idInst, topic.c_str(), CP_WINANSI);
  g_handler = &impl_->handler;
  // g_handler is already set here, so if registration fails the destructor still frees the strings
  // and the instance.
  if (DdeNameService(impl_->idInst, g_hszService, nullptr, DNS_REGISTER) == nullptr) {
    qCWarning(lcAfx) << "shell-open service not registered:" << service.c_str();
    return;
  }
  registered_ = true;
}

ShellOpenServer::~ShellOpenServer() {
  // A server that never took the globals, being the second one or failing in DdeInitialize, has
  // nothing to release and must not tear down another's.
  if (g_handler != &impl_->handler) return;
  g_handler = nullptr;
  DdeNameService(impl_->idInst, nullptr, nullptr, DNS_UNREGISTER);
  DdeFreeStringHandle(impl_->idInst, g_hszService);
  DdeFreeStringHandle(impl_->idInst, g_hszTopic);
  g_hszService = g_hszTopic = nullptr;
  // Comes last, since the calls above need a live instance.
  DdeUninitialize(impl_->idInst);
}

std::optional<std::string> parseOpenCommand(const std::string& command) {
  std::size_t b = command.find_first_not_of(" \t\r\n");
  std::size_t e = command.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return std::nullopt;
  std::string c = command.substr(b, e - b + 1);
  static constexpr char kHead[] = "[open(\"";
  static constexpr char kTail[] = "\")]";
  constexpr std::size_t nHead = sizeof kHead - 1, nTail = sizeof kTail - 1;
  // Keeps head and tail from sharing characters: [open(")] has 9, fewer than 7 + 3, and its one
  // quote would otherwise match both.
  if (c.size() < nHead + nTail) return std::nullopt;
  for (std::size_t i = 0; i < nHead; ++i)
    if (std::tolower(static_cast<unsigned char>(c[i])) != kHead[i]) return std::nullopt;
  if (c.compare(c.size() - nTail, nTail, kTail) != 0) return std::nullopt;
  // For [open("C:\A.TXT")], 18 characters, this takes 18 - 7 - 3 = 8 from index 7: C:\A.TXT.
  std::string path = c.substr(nHead, c.size() - nHead - nTail);
  // An inner quote also rules out chained commands such as [open("a")][open("b")], which pass the
  // head and tail checks.
  if (path.empty() || path.find('"') != std::string::npos) return std::nullopt;
  return path;
}

void postToLoop(std::function<void()> work) {
  // The queued call below needs the application object as its receiver.
  host::ensureApplication();
  // A modal state the program entered before the loop came to it holds the work back too.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [work = std::move(work)]() mutable { host::whenNotModal(std::move(work)); }, Qt::QueuedConnection);
}

}  // namespace afx
