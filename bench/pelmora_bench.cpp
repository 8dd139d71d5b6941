// Pelmora's window beside plain Qt Widgets doing the same work:
// - start to first paint: a program start (a process of its own) until its window has painted,
//   pelmora's start-up against a bare Qt Widgets window as large as pelmora's, a bare one of Qt's
//   own default size, and one with a menu bar and a line of text (which starts the font system, as
//   every real window does);
// - a full repaint of a maximised folder window over 32,767 items (the most a folder file holds)
//   against QPainter drawing the visible icons and titles directly, with its title layouts cached
//   (QStaticText) and without;
// - one range hint, which repaints only its cells, at 1,000 and at 32,767 items;
// - opening a folder of 10,000 items that name 1,000 programs with icons, to its first paint,
//   against the same with every icon already extracted.
// The screen is a 1920 by 1080 offscreen screen.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStaticText>
#include <QTextOption>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "bench/folder_app.h"
#include "gdi/icon_p.h"
#include "host/application.h"
#include "host/environment.h"
#include "host/preload.h"
#include "pelmora/app/CFolderApp.h"
#include "pelmora/app/CFolderFrame.h"
#include "pelmora/model/CFolderDoc.h"
#include "pelmora/res/resource.h"
#include "pelmora/view/CFolderView.h"
#include "shell/shell.h"
#include "tests/support/icon_fixtures.h"

extern char** environ;

namespace {

using bench::kInstance;

// A 1920x1080 offscreen screen for this process and the programs it starts.
void useLargeScreen() {
  const std::string config = std::string(std::getenv("PELMORA_ROOT") ? std::getenv("PELMORA_ROOT") : "/tmp") +
                             "/pelmora-bench-screen.json";
  if (FILE* f = std::fopen(config.c_str(), "w")) {
    std::fputs(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})",
               f);
    std::fclose(f);
  }
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
}

//
// Start to first paint: this program started again as a child that prints a line once its first
// window has painted.
//
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      // Once the paint now being delivered is done.
      QTimer::singleShot(0, [] {
        std::printf("painted\n");
        std::fflush(stdout);
        _exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_seen = false;
};

// The size pelmora's window takes when nothing is saved: three quarters of the screen, as the
// layer gives a window made with CW_USEDEFAULT.
QSize defaultWindowSize() {
  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  return QSize(screen.width() * 3 / 4, screen.height() * 3 / 4);
}

int runChild(const char* kind, int argc, char** argv) {
  if (std::strcmp(kind, "pelmora") == 0) {
    // The program's own main, with the watcher put in once the application object is made.
    static CFolderApp app;
    host::startPreloading();
    host::ensureApplication(argc, argv);
    static FirstPaint watcher;
    qApp->installEventFilter(&watcher);
    return AfxMain(argc, argv, &PelmoraResources());
  }
  QApplication qapp(argc, argv);
  FirstPaint watcher;
  qapp.installEventFilter(&watcher);
  if (std::strcmp(kind, "qt-menu") == 0) {
    // A window with what any real one has: a menu bar and text, so the font system starts too.
    QMainWindow window;
    for (const char* menu : {"&File", "&Item", "&Help"}) window.menuBar()->addMenu(menu)->addAction("&New");
    window.setCentralWidget(new QLabel("Pelmora 1.0 for Windows"));
    window.resize(defaultWindowSize());
    window.show();
    return qapp.exec();
  }
  QWidget window;
  // "qt": as large as pelmora's window, so both fill as many pixels; "qt-small": Qt's own size for
  // a window nobody sized.
  window.resize(std::strcmp(kind, "qt-small") == 0 ? QSize(640, 480) : defaultWindowSize());
  window.setWindowTitle("Bare");
  window.show();
  return qapp.exec();
}

// Seconds from the start of the child to its "painted" line.
double timeToFirstPaint(const char* kind) {
  std::string self = "/proc/self/exe";
  std::vector<std::string> args = {"pelmora_bench", "--first-paint-child", kind};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  double seconds = -1;
  if (rc == 0) {
    char line[64] = {0};
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 20000) > 0 && read(fds[0], line, sizeof line - 1) > 0 &&
        std::strncmp(line, "painted", 7) == 0)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  return seconds;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The starts taken in turns, one of each kind per iteration, so that a machine that is busier for
// a while slows all kinds alike. The time is pelmora's; the counters are the medians of each kind
// in milliseconds and pelmora's median over the bare window's of the same size (the goal: at most
// 1.5).
void StartToFirstPaint(benchmark::State& state) {
  const char* const kinds[] = {"pelmora", "qt", "qt-small", "qt-menu"};
  std::vector<double> times[4];
  for (auto _ : state) {
    for (int k = 0; k < 4; ++k) {
      double seconds = timeToFirstPaint(kinds[k]);
      if (seconds < 0) {
        state.SkipWithError((std::string(kinds[k]) + ": the child did not paint").c_str());
        return;
      }
      times[k].push_back(seconds);
    }
    state.SetIterationTime(times[0].back());
  }
  state.counters["pelmora_ms"] = median(times[0]) * 1e3;
  state.counters["bare_ms"] = median(times[1]) * 1e3;
  state.counters["bare_640x480_ms"] = median(times[2]) * 1e3;
  state.counters["menu_and_text_ms"] = median(times[3]) * 1e3;
  state.counters["vs_bare"] = median(times[0]) / median(times[1]);
  state.counters["vs_bare_640x480"] = median(times[0]) / median(times[2]);
  state.counters["vs_menu_and_text"] = median(times[0]) / median(times[3]);
}
BENCHMARK(StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

//
// Painting a folder.
//
std::string itemTitle(int i) {
  // Titles of one to three lines, as real folders have them.
  static const char* const kNames[] = {"Clock", "Notepad", "Program number", "A long title that wraps"};
  return std::string(kNames[i % 4]) + " " + std::to_string(i);
}

// The application started as the program starts, its window maximised, holding a folder of
// generated items.
class Folder : public bench::FolderApp {
 public:
  Folder() : FolderApp(SW_MAXIMIZE) {}

  // n items of batch files and documents that no program opens (the program and file icons).
  void fill(int n) {
    if (doc()->GetItemCount() == n) return;
    CFolderDoc* pDoc = doc();
    pDoc->DeleteContents();
    for (int i = 0; i < n; ++i) {
      auto* pItem = new CFolderItem;
      pItem->m_strTitle = itemTitle(i).c_str();
      pItem->m_strCommandLine = i % 2 ? "C:\\APPS\\TOOL.BAT" : "C:\\DATA\\NOTES.XYZ";
      pDoc->m_items.Add(pItem);
    }
    pDoc->UpdateAllViews(nullptr, CFolderDoc::kHintAll);
    pDoc->UpdateAllViews(nullptr, 0);
    settle();
    repaintAll();  // icons derived and titles measured once, as the first paint does
  }
  void repaintAll() {
    ::InvalidateRect(view()->m_hWnd, nullptr, TRUE);
    ::UpdateWindow(view()->m_hWnd);
  }
  static void settle() { bench::Settle(); }
};

std::unique_ptr<Folder> g_folder;
Folder& folder() {
  if (!g_folder) g_folder = std::make_unique<Folder>();
  return *g_folder;
}

// The same window's worth of icons and titles, drawn by a plain widget with QPainter, its title
// layouts made once (QStaticText) or laid out at every paint.
class DirectGrid : public QWidget {
 public:
  DirectGrid(QSize size, QSize cell, int items, const QImage& program, const QImage& file, const QFont& font,
             bool cached)
      : m_cell(cell),
        m_items(items),
        m_program(QPixmap::fromImage(program)),
        m_file(QPixmap::fromImage(file)),
        m_cached(cached) {
    setFont(font);
    setAutoFillBackground(true);
    resize(size);
    for (int i = 0; i < std::min(items, visibleCells()); ++i) {
      m_titles.push_back(QString::fromStdString(itemTitle(i)));
      QStaticText text(m_titles.back());
      text.setTextWidth(cell.width());
      text.setTextOption(QTextOption(Qt::AlignHCenter));
      text.setTextFormat(Qt::PlainText);
      text.prepare(QTransform(), font);
      m_layouts.push_back(text);
    }
  }

 protected:
  int columns() const { return std::max(1, width() / m_cell.width()); }
  int visibleCells() const { return columns() * (height() / m_cell.height() + 1); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int i = 0; i < std::min(m_items, visibleCells()); ++i) {
      const int x = (i % columns()) * m_cell.width() + m_cell.width() / 2,
                y = (i / columns()) * m_cell.height();
      painter.drawPixmap(x - 16, y + 2, i % 2 ? m_program : m_file);
      const auto k = static_cast<std::size_t>(i);
      if (m_cached) {
        painter.drawStaticText(x - m_cell.width() / 2, y + 35, m_layouts[k]);
      } else {
        painter.drawText(QRect(x - m_cell.width() / 2, y + 35, m_cell.width(), m_cell.height() * 2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_titles[k]);
      }
    }
  }

 private:
  QSize m_cell;
  int m_items;
  QPixmap m_program, m_file;
  bool m_cached;
  std::vector<QString> m_titles;
  std::vector<QStaticText> m_layouts;
};

std::unique_ptr<DirectGrid> directGrid(Folder& f, bool cached) {
  CRect rc;
  f.view()->GetClientRect(&rc);
  QFont font(QStringLiteral("Sans Serif"));
  font.setPixelSize(-f.app()->m_lfIconTitle.lfHeight);
  auto grid = std::make_unique<DirectGrid>(
      QSize(rc.Width(), rc.Height()), QSize(f.app()->m_sizeIconSpacing.cx, f.app()->m_sizeIconSpacing.cy),
      f.doc()->GetItemCount(), gdi::iconData(f.app()->m_hProgramIcon)->image,
      gdi::iconData(f.app()->m_hFileIcon)->image, font, cached);
  grid->show();
  Folder::settle();
  return grid;
}

template <typename F>
double seconds(F&& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A full repaint of the maximised window over a folder of the most items a folder file holds,
// taken in turns with the plain widgets drawing the same visible cells, so that both see the same
// machine. The time is pelmora's; the counters are the medians in milliseconds and pelmora's over
// the widget's with cached title layouts (the goal: at most 1.5).
void FullRepaint_32767(benchmark::State& state) {
  Folder& f = folder();
  f.fill(CFolderDoc::kMaxItems);
  auto cached = directGrid(f, true);
  auto uncached = directGrid(f, false);
  std::vector<double> times[3];
  for (auto _ : state) {
    times[0].push_back(seconds([&] { f.repaintAll(); }));
    times[1].push_back(seconds([&] { cached->repaint(); }));
    times[2].push_back(seconds([&] { uncached->repaint(); }));
    state.SetIterationTime(times[0].back());
  }
  CRect rc;
  f.view()->GetClientRect(&rc);
  state.counters["width"] = rc.Width();
  state.counters["height"] = rc.Height();
  state.counters["columns"] = f.view()->m_nColumns;
  state.counters["pelmora_ms"] = median(times[0]) * 1e3;
  state.counters["qstatictext_ms"] = median(times[1]) * 1e3;
  state.counters["qpainter_drawtext_ms"] = median(times[2]) * 1e3;
  state.counters["vs_qstatictext"] = median(times[0]) / median(times[1]);
  state.counters["vs_drawtext"] = median(times[0]) / median(times[2]);
}
BENCHMARK(FullRepaint_32767)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// What the kept title rectangles save: every repaint here measures all titles again, because
// the title font changes between repaints.
void FullRepaint_MeasuringEveryTitle(benchmark::State& state) {
  Folder& f = folder();
  f.fill(static_cast<int>(state.range(0)));
  LOGFONT& lf = f.app()->m_lfIconTitle;
  const SHORT height = lf.lfHeight;
  for (auto _ : state) {
    lf.lfHeight = lf.lfHeight == height ? static_cast<SHORT>(height - 1) : height;
    f.repaintAll();
  }
  lf.lfHeight = height;
  f.repaintAll();
}
BENCHMARK(FullRepaint_MeasuringEveryTitle)->Arg(10000)->Unit(benchmark::kMillisecond);

// One item's range hint and the repaint it causes, at two folder sizes: the goal is the same cost.
void RangeHint_OneItem(benchmark::State& state) {
  Folder& f = folder();
  f.fill(static_cast<int>(state.range(0)));
  f.view()->SelectItem(0);
  Folder::settle();
  int i = 0;
  for (auto _ : state) {
    f.doc()->UpdateItem(1 + i++ % 20);  // visible items of the first row
    ::UpdateWindow(f.view()->m_hWnd);
  }
}
BENCHMARK(RangeHint_OneItem)->Arg(1000)->Arg(CFolderDoc::kMaxItems)->Unit(benchmark::kMicrosecond);

//
// Opening a folder to its first paint.
//
constexpr int kOpenItems = 10000;
constexpr int kPrograms = 1000;

// A folder file of 10,000 items naming 1,000 distinct 16-bit programs, each with an icon of its
// own, in a directory of the environment; written twice, so that every open reads a file anew.
// The items name the programs in turn, each program by `run` items in a row.
class ProgramFolder {
 public:
  explicit ProgramFolder(int run) {
    const std::string dos = "C:\\BENCHAPP";
    const std::string dir = *host::toHostPath(dos);
    std::filesystem::create_directories(dir);
    for (int p = 0; p < kPrograms; ++p) {
      auto shade = static_cast<std::uint8_t>(p % 256);
      std::string icon = fixtures::dibIcon(32, {shade, 0, 255}, {0, shade, 0});
      std::string bytes =
          fixtures::neFile({{fixtures::RT_ICON, 1, icon},
                            {fixtures::RT_GROUP_ICON, 10, fixtures::iconGroup({{32, icon}}, {1})}});
      const std::string name = "P" + std::to_string(p) + ".EXE";
      if (FILE* out = std::fopen((dir + "/" + name).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
      }
      m_programs.push_back(dos + "\\" + name);
    }
    CFolderDoc doc;
    for (int i = 0; i < kOpenItems; ++i) {
      auto* pItem = new CFolderItem;
      pItem->m_strTitle = itemTitle(i).c_str();
      pItem->m_strCommandLine = m_programs[static_cast<std::size_t>(i / run % kPrograms)].c_str();
      pItem->m_strDirectory = dos.c_str();
      doc.m_items.Add(pItem);
    }
    for (const char* name : {"\\A.FOL", "\\B.FOL"}) {
      m_files.push_back(dos + name);
      doc.OnSaveDocument(m_files.back().c_str());
    }
  }
  const std::string& file(int i) const { return m_files[static_cast<std::size_t>(i % 2)]; }
  const std::vector<std::string>& programs() const { return m_programs; }

 private:
  std::vector<std::string> m_programs, m_files;
};

// Opening the folder and painting it, its icons extracted as the cells are painted, in turns
// with the same with every icon already extracted (handed to the items before the paint). The
// argument is how many items in a row name one program: 1, every visible cell another program;
// 10, runs of ten. The time is pelmora's; the counters are the medians in milliseconds and their
// ratio (the goal: at most 1.3).
void OpenToFirstPaint_10000(benchmark::State& state) {
  Folder& f = folder();
  const int run = static_cast<int>(state.range(0));
  ProgramFolder programs(run);
  std::vector<HICON> extracted;
  for (const std::string& p : programs.programs())
    extracted.push_back(::ExtractIcon(kInstance, p.c_str(), 0));
  std::vector<double> times[2];
  int n = 0;
  auto open = [&](bool preExtracted) {
    f.doc()->SetModifiedFlag(FALSE);
    return seconds([&] {
      f.app()->OpenDocumentFile(programs.file(n++).c_str());
      if (preExtracted) {
        for (int i = 0; i < f.doc()->GetItemCount(); ++i)
          f.doc()->GetItem(i)->m_hIcon = extracted[static_cast<std::size_t>(i / run % kPrograms)];
      }
      ::UpdateWindow(f.view()->m_hWnd);
    });
  };
  for (auto _ : state) {
    times[0].push_back(open(false));
    times[1].push_back(open(true));
    state.SetIterationTime(times[0].back());
  }
  // The items let go of the icons they were handed before these are destroyed.
  for (int i = 0; i < f.doc()->GetItemCount(); ++i) f.doc()->GetItem(i)->m_hIcon = nullptr;
  f.doc()->SetModifiedFlag(FALSE);
  f.app()->OnFileNew();
  for (HICON h : extracted) ::DestroyIcon(h);
  state.counters["items"] = kOpenItems;
  state.counters["programs"] = kPrograms;
  state.counters["extracting_ms"] = median(times[0]) * 1e3;
  state.counters["extracted_ms"] = median(times[1]) * 1e3;
  state.counters["vs_extracted"] = median(times[0]) / median(times[1]);
}
BENCHMARK(OpenToFirstPaint_10000)
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  useLargeScreen();
  if (argc >= 3 && std::strcmp(argv[1], "--first-paint-child") == 0) return runChild(argv[2], argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The folder's application goes while the host application is still there.
  g_folder.reset();
  host::shutdownApplication();
  return 0;
}
