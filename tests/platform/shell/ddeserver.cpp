// A DDE server for the shell's tests: serves SERVICE and TOPIC, appends each command it is sent
// (and its own arguments, when started) to OUTPUT, and ends after the first command or 20 s.
// Usage: shell_test_ddeserver SERVICE TOPIC OUTPUT [ARGS...]
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <string>

#include "ddeml/ddeml.h"
#include "host/application.h"

namespace {

DWORD g_inst = 0;
std::string g_topic;
std::string g_output;

void append(const std::string& line) {
  std::ofstream out(g_output, std::ios::app | std::ios::binary);
  out << line << "\n";
}

HDDEDATA callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ, HDDEDATA data, DWORD, DWORD) {
  if (type == XTYP_CONNECT) {
    char topic[256] = {};
    DdeQueryString(g_inst, hsz1, topic, sizeof topic, CP_WINANSI);
    return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(strcasecmp(topic, g_topic.c_str()) == 0));
  }
  if (type == XTYP_EXECUTE) {
    DWORD size = 0;
    const char* bytes = reinterpret_cast<const char*>(DdeAccessData(data, &size));
    append("execute " + std::string(bytes ? bytes : ""));
    DdeUnaccessData(data);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(DDE_FACK));
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  host::ensureApplication(argc, argv);
  g_topic = argv[2];
  g_output = argv[3];
  std::string args = "args";
  for (int i = 4; i < argc; ++i) args += std::string(" [") + argv[i] + "]";
  if (DdeInitialize(&g_inst, callback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) return 3;
  HSZ service = DdeCreateStringHandle(g_inst, argv[1], CP_WINANSI);
  if (!DdeNameService(g_inst, service, nullptr, DNS_REGISTER)) return 4;
  append(args);
  append("ready");
  QTimer::singleShot(20000, [] { QCoreApplication::quit(); });
  int rc = QCoreApplication::exec();
  DdeUninitialize(g_inst);
  return rc;
}
