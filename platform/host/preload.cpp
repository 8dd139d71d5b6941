// Start-up work on worker threads: the font configuration and Qt's image-format plugins.
#include "host/preload.h"

#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QImageReader>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace host {
namespace {

struct Preloading {
  std::mutex mutex;
  std::condition_variable fontsRead;
  bool started = false;
  // While set, the configuration is being read; checked without the lock, as every device context
  // and window layout asks.
  std::atomic<bool> readingFonts = false;
  std::thread fonts;
  std::thread plugins;
};

// NOTE: never destroyed: a process may end without stopPreloading while a worker still runs, and
// must then neither wait for it nor destroy what it signals through.
Preloading& preloading() {
  static Preloading* s_preloading = new Preloading;
  return *s_preloading;
}

void readFontConfiguration(Preloading& p) {
  FcInit();  // the configuration and font caches become fontconfig's current configuration
  std::lock_guard lock(p.mutex);
  p.readingFonts = false;
  p.fontsRead.notify_all();
}

void openImagePlugins() {
  QBuffer empty;
  QImageReader reader(&empty, "png");
  reader.canRead();
}

}  // namespace

void startPreloading() {
  Preloading& p = preloading();
  std::lock_guard lock(p.mutex);
  if (p.started) return;
  p.started = true;
  p.readingFonts = true;
  p.fonts = std::thread([&p] { readFontConfiguration(p); });
}

void preloadWithApplication() {
  Preloading& p = preloading();
  std::lock_guard lock(p.mutex);
  if (p.started && !p.plugins.joinable()) p.plugins = std::thread(openImagePlugins);
}

void waitForFonts() {
  Preloading& p = preloading();
  if (!p.readingFonts) return;
  std::unique_lock lock(p.mutex);
  p.fontsRead.wait(lock, [&p] { return !p.readingFonts; });
}

void stopPreloading() {
  Preloading& p = preloading();
  // Joined, not only waited for: each thread's own end (its Qt thread data) is over before the
  // application object goes.
  for (std::thread* t : {&p.fonts, &p.plugins})
    if (t->joinable()) t->join();
}

}  // namespace host
