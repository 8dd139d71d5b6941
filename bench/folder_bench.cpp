// Loading and saving a folder of 10,000 items, as File Open and File Save do it.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "pelmora/model/CFolderDoc.h"

namespace {

constexpr int kItems = 10000;
const char kPath[] = "C:\\BENCH.FOL";

void fill(CFolderDoc& doc) {
  char buf[128];
  for (int i = 0; i < kItems; ++i) {
    auto* item = new CFolderItem;
    std::snprintf(buf, sizeof buf, "Program number %d", i);
    item->m_strTitle = buf;
    // Item 7 gets C:\APPS\TOOL0007\TOOL0007.EXE /OPEN C:\DATA\FILE7.DAT. Four digits hold the
    // largest index, 9999, so the program paths all have one length.
    std::snprintf(buf, sizeof buf, "C:\\APPS\\TOOL%04d\\TOOL%04d.EXE /OPEN C:\\DATA\\FILE%d.DAT", i, i, i);
    item->m_strCommandLine = buf;
    std::snprintf(buf, sizeof buf, "C:\\APPS\\TOOL%04d", i);
    item->m_strDirectory = buf;
    // Items 0, 3, 6 up to 9999 carry an icon file, 3,334 of the 10,000; the others keep the icon
    // fields of a new item.
    if (i % 3 == 0) {
      item->m_strIconFile = "C:\\WINDOWS\\MORICONS.DLL";
      item->m_nIconIndex = static_cast<SHORT>(i % 100);
    }
    doc.m_items.Add(item);
  }
}

void BM_SaveFolder(benchmark::State& state) {
  CFolderDoc doc;
  fill(doc);
  for (auto _ : state)
    if (!doc.OnSaveDocument(kPath)) state.SkipWithError("save failed");
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_SaveFolder)->Unit(benchmark::kMillisecond);

void BM_LoadFolder(benchmark::State& state) {
  {
    // The file is written here so that this benchmark also works when a filter leaves
    // BM_SaveFolder out.
    CFolderDoc doc;
    fill(doc);
    if (!doc.OnSaveDocument(kPath)) state.SkipWithError("save failed");
  }
  CFolderDoc doc;
  for (auto _ : state) {
    // One document is reopened each round, so the count also proves that a load replaces the old
    // items: if they stayed, the second round would find 20,000.
    if (!doc.OnOpenDocument(kPath) || doc.GetItemCount() != kItems) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_LoadFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
