// File > Import of a whole Program Manager group of 1,000 items (the groups dialog's OK, then
// Select All and OK in the items dialog, then the window's next paint) against the same number
// of bare Request exchanges for that group's data, which is what an import costs that asks
// Program Manager once per item. Both run against the Program Manager stand-in of this build, in
// turns within one iteration. Goal: the import costs at most 1.5 times the requests, since it
// asks once for the group and paints once, not once per appended item. The counters also give
// the import against the two requests it does make (the group names and the group), and how
// often the folder window painted during one import.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "afx/afxwin.h"
#include "bench/folder_app.h"
#include "host/application.h"
#include "pelmora/app/CFolderApp.h"
#include "pelmora/app/CFolderFrame.h"
#include "pelmora/model/CFolderDoc.h"
#include "pelmora/progman_io/CProgmanItemsDlg.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/CFolderView.h"
#include "progman/CProgmanLink.h"
#include "user/automation.h"
#include "user/user_p.h"

extern char** environ;

namespace {

constexpr int kItems = 1000;
const char kGroup[] = "Bench";
using bench::kInstance;
using bench::Settle;
namespace ua = user::automation;

pid_t StartProgramManager() {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string program = (self.parent_path() / "pelmora-progman").string();
  std::string noWindow = "--no-window";
  char* argv[] = {program.data(), noWindow.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  for (int i = 0; i < 1000 && !bus->isServiceRegistered(QStringLiteral("org.pelmora.Dde.PROGMAN")).value();
       ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pid;
}

// Counts the paints one window receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(HWND hWnd) : m_window(user::widgetOf(hWnd)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == m_window) ++paints;
    return QObject::eventFilter(watched, event);
  }
  int paints = 0;

 private:
  QObject* m_window;
};

// The application as the program starts it, with an empty folder.
using App = bench::FolderApp;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void ImportGroup_VsRequests(benchmark::State& state) {
  App app;
  PaintCounter counter(app.view()->m_hWnd);
  QCoreApplication::instance()->installEventFilter(&counter);
  ua::ScopedDialogHandler handler([](HWND dlg) {
    if (ua::dialogTemplateId(dlg) == static_cast<int>(IDD_PROGMAN_GROUPS)) {
      ua::setControlText(dlg, IDC_GROUP_NAME, kGroup);
    } else {
      ua::pressButton(dlg, IDC_SELECT_ALL);
    }
    ua::pressButton(dlg, IDOK);
  });
  std::vector<double> imports, requests, two;
  int paints = 0;
  for (auto _ : state) {
    app.doc()->DeleteContents();
    app.doc()->UpdateAllViews(nullptr, 0);
    Settle();
    counter.paints = 0;
    auto start = std::chrono::steady_clock::now();
    app.frame()->SendMessage(WM_COMMAND, ID_FILE_IMPORT, 0);
    ::UpdateWindow(app.view()->m_hWnd);
    imports.push_back(Seconds(start));
    paints = counter.paints;
    if (app.doc()->GetItemCount() != kItems) {
      state.SkipWithError("the import did not append every item");
      return;
    }

    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kItems; ++i) {
      if (CProgmanLink().Request(kGroup).IsEmpty()) state.SkipWithError("no answer");
    }
    requests.push_back(Seconds(start));

    start = std::chrono::steady_clock::now();
    CProgmanLink().Request("GROUPS");
    CProgmanLink().Request(kGroup);
    two.push_back(Seconds(start));
    state.SetIterationTime(imports.back());
  }
  QCoreApplication::instance()->removeEventFilter(&counter);
  state.counters["import_ms"] = Median(imports) * 1e3;
  state.counters["requests_ms"] = Median(requests) * 1e3;
  state.counters["vs_requests"] = Median(imports) / Median(requests);
  state.counters["two_requests_ms"] = Median(two) * 1e3;
  state.counters["vs_two_requests"] = Median(imports) / Median(two);
  state.counters["view_paints"] = paints;
}
BENCHMARK(ImportGroup_VsRequests)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// Where the import's time goes: the items dialog alone (one request, 1,000 list entries, Select
// All and OK), and the 1,000 appends alone with the window's next paint.
void ItemsDialog_SelectAllOK(benchmark::State& state) {
  App app;
  ua::ScopedDialogHandler handler([](HWND dlg) {
    ua::pressButton(dlg, IDC_SELECT_ALL);
    ua::pressButton(dlg, IDOK);
  });
  for (auto _ : state) {
    CProgmanItemsDlg dlg(kGroup, app.view());
    if (dlg.DoModal() != IDOK || dlg.m_arrSelectedLines.GetSize() != kItems) state.SkipWithError("no items");
  }
}
BENCHMARK(ItemsDialog_SelectAllOK)->Unit(benchmark::kMillisecond);

void AppendItems_AndPaint(benchmark::State& state) {
  App app;
  CStringArray lines;
  CProgmanLink().GetGroupItems(kGroup, lines);
  for (auto _ : state) {
    state.PauseTiming();
    app.doc()->DeleteContents();
    app.doc()->UpdateAllViews(nullptr, 0);
    Settle();
    state.ResumeTiming();
    for (int i = 0; i < lines.GetSize(); i++) {
      auto* pItem = new CFolderItem;
      SHORT nIndex = 0;
      CProgmanLink::ParseItemLine(lines[i], pItem->m_strTitle, pItem->m_strCommandLine, pItem->m_strDirectory,
                                  pItem->m_strIconFile, nIndex);
      pItem->m_nIconIndex = nIndex;
      app.doc()->AppendItem(pItem);
    }
    ::UpdateWindow(app.view()->m_hWnd);
  }
}
BENCHMARK(AppendItems_AndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  host::ensureApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  pid_t peer = StartProgramManager();
  CProgmanLink link;
  bool ready = peer && link.CreateGroup(kGroup);
  for (int i = 0; ready && i < kItems; ++i) {
    const std::string n = std::to_string(i);
    ready = link.AddItem(("C:\\APPS\\TOOL" + n + ".EXE /n").c_str(), ("Program number " + n).c_str(),
                         "C:\\APPS\\ICONS.DLL", static_cast<WORD>(i % 40), "C:\\APPS");
  }
  if (!ready) {
    std::fprintf(stderr, "import_bench: the Program Manager stand-in does not serve\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kill(peer, SIGTERM);
  waitpid(peer, nullptr, 0);
  host::shutdownApplication();
  return 0;
}
