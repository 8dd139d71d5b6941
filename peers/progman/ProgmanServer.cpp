// The DDE side of the stand-in: connections on the topic PROGMAN, commands and requests.
#include "peers/progman/ProgmanServer.h"

#include <cstring>

#include "ddeml/partner_p.h"
#include "peers/progman/Group.h"

namespace peer {
namespace {

const char kProgman[] = "PROGMAN";

// The DDE callback carries no context; the stand-in runs one server.
ProgmanServer* g_server = nullptr;

HDDEDATA flag(UINT value) { return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(value)); }

}  // namespace

ProgmanServer::ProgmanServer(ProgramManager& manager, std::optional<std::filesystem::path> journal)
    : manager_(manager), journalPath_(std::move(journal)) {}

ProgmanServer::~ProgmanServer() {
  if (instance_) DdeUninitialize(instance_);
  if (g_server == this) g_server = nullptr;
}

ProgmanServer::Start ProgmanServer::start() {
  if (journalPath_) journal_.open(*journalPath_, std::ios::binary | std::ios::app);
  if (DdeInitialize(&instance_, callback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) return Start::Failed;
  // A second server would only wait in line for the name (DdeNameService queues): one that
  // finds a Program Manager answering leaves it be.
  HSZ service = DdeCreateStringHandle(instance_, kProgman, CP_WINANSI);
  HCONV running = DdeConnect(instance_, service, service, nullptr);
  if (running) DdeDisconnect(running);
  g_server = this;
  HDDEDATA registered = running ? nullptr : DdeNameService(instance_, service, nullptr, DNS_REGISTER);
  DdeFreeStringHandle(instance_, service);
  if (registered) return Start::Serving;
  DdeUninitialize(instance_);
  instance_ = 0;
  g_server = nullptr;
  return running ? Start::AlreadyRunning : Start::Failed;
}

std::string ProgmanServer::journalLine(const std::string& bytes) {
  std::string line;
  for (char c : bytes) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '\0':
        line += "\\0";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\n':
        line += "\\n";
        break;
      default:
        line.push_back(c);
    }
  }
  return line;
}

std::string ProgmanServer::text(HSZ hsz) const {
  DWORD length = DdeQueryString(instance_, hsz, nullptr, 0, CP_WINANSI);
  std::string s(length + 1, '\0');
  s.resize(DdeQueryString(instance_, hsz, s.data(), length + 1, CP_WINANSI));
  return s;
}

HDDEDATA ProgmanServer::callback(UINT uType, UINT uFmt, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA hdata,
                                 DWORD, DWORD) {
  ProgmanServer* self = g_server;
  if (!self) return nullptr;
  // Every transaction names its topic; only PROGMAN is served.
  if (!sameName(self->text(hsz1), kProgman)) return uType == XTYP_EXECUTE ? flag(DDE_FNOTPROCESSED) : nullptr;
  switch (uType) {
    case XTYP_CONNECT:
      return flag(TRUE);
    case XTYP_EXECUTE:
      return self->onExecute(hconv, hdata);
    case XTYP_REQUEST:
      return self->onRequest(uFmt, hsz2);
    default:
      return nullptr;
  }
}

HDDEDATA ProgmanServer::onExecute(HCONV hConv, HDDEDATA hData) {
  DWORD size = 0;
  LPBYTE bytes = DdeAccessData(hData, &size);
  std::string data = bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
  DdeUnaccessData(hData);
  if (arrived_) arrived_();
  if (journal_.is_open()) {
    journal_ << journalLine(data) << '\n';
    journal_.flush();
  }
  // Each caller's commands work on the group that caller chose.
  return flag(manager_.execute(data, ddeml::conversationPartner(hConv)) ? DDE_FACK : DDE_FNOTPROCESSED);
}

HDDEDATA ProgmanServer::onRequest(UINT uFmt, HSZ hszItem) {
  if (uFmt != CF_TEXT) return nullptr;
  std::optional<std::string> answer = manager_.request(text(hszItem));
  if (!answer) return nullptr;
  return DdeCreateDataHandle(instance_, reinterpret_cast<LPBYTE>(answer->data()),
                             static_cast<DWORD>(answer->size() + 1), 0, hszItem, CF_TEXT, 0);
}

}  // namespace peer
