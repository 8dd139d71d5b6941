// The folder items in the folder window: which icon an item shows, on real icon files, programs
// with and without icons, documents with associations and host programs; the icon and title
// rectangles; and drawing an item with and without the highlight.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <cstdlib>

#include "gdi/dc_p.h"
#include "gdi/icon_p.h"
#include "pelmora/model/CSharedIcons.h"
#include "shell/shell.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/pelmora_app.h"

using namespace pelmoratest;

namespace {

QColor centre(HICON icon) {
  const gdi::IconData* data = gdi::iconData(icon);
  return data ? QColor::fromRgba(data->image.pixel(16, 16)) : QColor();
}

class ItemIconTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    dir_ = testsupport::makeTempDir("items");
    dos_ = *host::toDosPath(dir_);
    using fixtures::dibIcon;
    file("RED.ICO", fixtures::icoFile({{32, dibIcon(32, {255, 0, 0}, {255, 0, 0})}}));
    // A 16-bit program with a green first icon, a 32-bit one with none.
    file("TOOL.EXE",
         fixtures::neFile({{fixtures::RT_ICON, 1, dibIcon(32, {0, 255, 0}, {0, 255, 0})},
                           {fixtures::RT_GROUP_ICON, 10,
                            fixtures::iconGroup({{32, dibIcon(32, {0, 255, 0}, {0, 255, 0})}}, {1})}}));
    file("BARE.EXE", fixtures::peFile({}));
    file("SETUP.BAT", "@echo off\r\n");
    file("SHORTCUT.PIF", std::string(545, '\0'));
    file("LETTER.DOC", "text");
    file("PLAN.BAR", "text");
    file("NOTES.XYZ", "text");
    WriteProfileString("extensions", "doc", (dos_ + "\\TOOL.EXE ^.doc").c_str());
    RegSetValue(HKEY_CLASSES_ROOT, ".bar", REG_SZ, "barfile", 0);
    RegSetValue(HKEY_CLASSES_ROOT, "barfile\\shell\\open\\command", REG_SZ, (dos_ + "\\BARE.EXE %1").c_str(),
                0);
  }
  std::string file(const std::string& name, const std::string& bytes) {
    testsupport::writeFile(dir_ + "/" + name, bytes);
    return dos_ + "\\" + name;
  }
  HICON iconOf(const std::string& command, const std::string& iconFile = "", int index = -1) {
    item_ = std::make_unique<CFolderItem>();
    item_->m_strCommandLine = command.c_str();
    item_->m_strDirectory = dos_.c_str();
    item_->m_strIconFile = iconFile.c_str();
    item_->m_nIconIndex = static_cast<SHORT>(index);
    return item_->GetIcon();
  }

  std::string dir_, dos_;
  std::unique_ptr<CFolderItem> item_;
};

TEST_F(ItemIconTest, TheChosenIconElseTheProgramsElseADefault) {
  const QColor red(255, 0, 0), green(0, 255, 0);
  struct Case {
    std::string command, iconFile;
    int index;
    QColor colour;             // an icon of the files, or
    HICON CFolderApp::*deflt;  // one of the application's default icons
  };
  const std::string ico = dos_ + "\\RED.ICO";
  const Case cases[] = {
      {"TOOL.EXE", ico, 0, red, nullptr},                         // the chosen icon wins
      {"TOOL.EXE", ico, 5, green, nullptr},                       // no such icon: the program's
      {"TOOL.EXE", ico, -1, green, nullptr},                      // an icon file without index is ignored
      {"TOOL.EXE /x LETTER.DOC", "", -1, green, nullptr},         // a program shows its first icon
      {"LETTER.DOC", "", -1, green, nullptr},                     // a document its program's
      {"BARE.EXE", "", -1, {}, &CFolderApp::m_hProgramIcon},      // a program without icons
      {"SETUP.BAT", "", -1, {}, &CFolderApp::m_hProgramIcon},     // a batch file holds none
      {"SHORTCUT.PIF", "", -1, {}, &CFolderApp::m_hProgramIcon},  // nor does a PIF
      {"PLAN.BAR", "", -1, {}, &CFolderApp::m_hDocumentIcon},     // its program has no icons
      {"NOTES.XYZ", "", -1, {}, &CFolderApp::m_hFileIcon},        // no program opens it
      {"MISSING.EXE", "", -1, {}, &CFolderApp::m_hProgramIcon},   // not found, a program's name
      {"", "", -1, {}, &CFolderApp::m_hFileIcon},                 // nothing at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " / " + c.iconFile + " " + std::to_string(c.index));
    HICON icon = iconOf(c.command, c.iconFile, c.index);
    if (c.deflt != nullptr) {
      EXPECT_EQ(icon, app.get()->*c.deflt);
    } else {
      EXPECT_EQ(centre(icon), c.colour);
    }
    EXPECT_EQ(item_->m_hIcon, icon);
  }
}

TEST_F(ItemIconTest, TheExportIconIsTheIconFileElseTheProgramThatOpensTheCommand) {
  struct Case {
    std::string command, iconFile, expected;
  };
  const std::string tool = dos_ + "\\TOOL.EXE";
  const Case cases[] = {
      {"LETTER.DOC", dos_ + "\\RED.ICO", dos_ + "\\RED.ICO"},  // an icon file, even without index
      {"TOOL.EXE /x", "", tool},                               // a program is its own
      {"LETTER.DOC", "", tool},                                // a document its program
      {"NOTES.XYZ", "", ""},                                   // nothing opens it
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " / " + c.iconFile);
    iconOf(c.command, c.iconFile);
    EXPECT_EQ(item_->GetExportIconPath().str(), c.expected);
  }
}

TEST_F(ItemIconTest, AHostProgramShowsTheIconOfItsDesktopEntry) {
  std::string data = testsupport::makeTempDir("xdg-data");
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  const std::string script = dir_ + "/clock-tool";
  testsupport::writeFile(script, "#!/bin/sh\nexit 0\n");
  chmod(script.c_str(), 0755);
  const std::string picture =
      testsupport::writeFile(data + "/clock.png", fixtures::pngIcon(32, {10, 120, 200}));
  testsupport::writeFile(
      data + "/applications/clock.desktop",
      "[Desktop Entry]\nType=Application\nName=Clock\nExec=\"" + script + "\"\nIcon=" + picture + "\n");
  EXPECT_EQ(centre(iconOf(dos_ + "\\clock-tool")), QColor(10, 120, 200));
}

TEST_F(ItemIconTest, TheIconIsDerivedOnceAndAgainAfterACopy) {
  HICON first = iconOf("TOOL.EXE");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(item_->GetIcon(), first);
  item_->m_strCommandLine = "NOTES.XYZ";  // only a copy or new properties empty the cache
  EXPECT_EQ(item_->GetIcon(), first);

  CFolderItem copy;
  copy = *item_;
  EXPECT_EQ(copy.m_hIcon, nullptr);
  EXPECT_EQ(copy.GetIcon(), app->m_hFileIcon);
  copy = *item_;  // the default icon is not the item's to free
  EXPECT_EQ(gdi::iconData(app->m_hFileIcon)->image.size(), QSize(32, 32));
  EXPECT_EQ(item_->m_hIcon, first);
}

TEST_F(ItemIconTest, ItemsShowingTheSameIconOfAFileShareIt) {
  const int before = CSharedIcons::GetCount();
  std::vector<std::unique_ptr<CFolderItem>> items;
  auto add = [&](const std::string& command, const std::string& iconFile = "", int index = -1) {
    items.push_back(std::make_unique<CFolderItem>());
    items.back()->m_strCommandLine = command.c_str();
    items.back()->m_strDirectory = dos_.c_str();
    items.back()->m_strIconFile = iconFile.c_str();
    items.back()->m_nIconIndex = static_cast<SHORT>(index);
    return items.back()->GetIcon();
  };
  HICON tool = add("TOOL.EXE");
  EXPECT_EQ(add("tool.exe /x"), tool);  // the same program, another spelling of its name
  EXPECT_EQ(add("LETTER.DOC"), tool);   // a document the program opens
  EXPECT_EQ(add("NOTES.XYZ", dos_ + "\\TOOL.EXE", 0), tool);
  HICON red = add("TOOL.EXE", dos_ + "\\RED.ICO", 0);
  EXPECT_NE(red, tool);
  EXPECT_EQ(CSharedIcons::GetCount(), before + 2);
  items.erase(items.begin(), items.begin() + 3);  // the icon lives while an item shows it
  EXPECT_EQ(CSharedIcons::GetCount(), before + 2);
  EXPECT_EQ(centre(items[0]->GetIcon()), QColor(0, 255, 0));
  items.clear();
  EXPECT_EQ(CSharedIcons::GetCount(), before);
}

TEST_F(ItemIconTest, ProgramsFoundDuringOnePaintAreLookedUpAgainAfterIt) {
  char found[260];
  auto find = [&](const char* file) {
    return reinterpret_cast<std::uintptr_t>(CSharedIcons::FindExecutable(file, dos_.c_str(), found)) > 32;
  };
  {
    CSharedIcons::Batch batch;
    EXPECT_FALSE(find("LATER.EXE"));
    file("LATER.EXE", fixtures::peFile({}));
    EXPECT_FALSE(find("later.exe"));  // the answer of this paint
    EXPECT_TRUE(find("TOOL.EXE"));
    EXPECT_EQ(std::string(found), dos_ + "\\TOOL.EXE");
  }
  EXPECT_TRUE(find("LATER.EXE"));
  EXPECT_EQ(std::string(found), dos_ + "\\LATER.EXE");
}

TEST_F(ItemIconTest, WithoutTheDefaultIconTheItemShowsNoneAndTriesAgain) {
  HICON fileIcon = std::exchange(app->m_hFileIcon, nullptr);
  EXPECT_EQ(iconOf("NOTES.XYZ"), nullptr);
  EXPECT_EQ(item_->m_hIcon, nullptr);
  app->m_hFileIcon = fileIcon;
  EXPECT_EQ(item_->GetIcon(), fileIcon);
}

// Geometry and drawing, on a DC of an image.
class ItemDrawingTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    image_ = QImage(300, 200, QImage::Format_RGB32);
    image_.fill(Qt::white);
    dc_.Attach(gdi::createDC(&image_));
    font_.CreateFontIndirect(&app->m_lfIconTitle);
    old_ = dc_.SelectObject(font_.GetSafeHandle());
  }
  void TearDown() override {
    end();
    AppTest::TearDown();
  }
  void end() {
    if (dc_.m_hDC == nullptr) return;
    dc_.SelectObject(old_);
    gdi::releaseDC(dc_.Detach());
  }
  int lineHeight() {
    CRect rc(0, 0, 1000, 0);
    dc_.DrawText("x", -1, &rc, DT_CALCRECT);
    return rc.Height();
  }
  int textWidth(const char* text) {
    CRect rc(0, 0, 1000, 0);
    dc_.DrawText(text, -1, &rc, DT_CALCRECT | DT_NOPREFIX);
    return rc.Width();
  }

  QImage image_;
  CDC dc_;
  CFont font_;
  HGDIOBJ old_ = nullptr;
  CFolderItem item_;
};

TEST_F(ItemDrawingTest, TheIconSitsBelowTheAnchorAndTheTitleBelowTheIcon) {
  const CPoint anchor(150, 40);
  EXPECT_EQ(item_.GetIconRect(anchor), CRect(134, 42, 166, 74));
  struct Case {
    const char* title;
    int lines;
    bool wider;  // than the cell
  };
  const Case cases[] = {
      {"clock", 1, false},
      {"a title long enough to wrap", 3, false},        // broken at blanks to the cell's width
      {"Supercalifragilisticexpialidocious", 1, true},  // one word wider than the cell widens it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    item_.m_strTitle = c.title;
    CRect rc = item_.GetTitleRect(&dc_, CSize(75, 72), anchor);
    EXPECT_EQ(rc.top, 40 + 35);
    EXPECT_EQ(rc.Height(), c.lines * lineHeight());
    EXPECT_EQ(rc.Width() > 75, c.wider);
    EXPECT_EQ(rc.left, 150 - rc.Width() / 2);  // centred on the anchor
    if (c.lines == 1) {
      EXPECT_EQ(rc.Width(), textWidth(c.title));
    }
  }
  // Ampersands are text, not mnemonics.
  item_.m_strTitle = "a&&b";
  EXPECT_EQ(item_.GetTitleRect(&dc_, CSize(75, 72), anchor).Width(), textWidth("a&&b"));
}

TEST_F(ItemDrawingTest, TheTitleIsMeasuredAgainWhenItsTitleCellOrFontChanges) {
  const CPoint anchor(150, 40);
  item_.m_strTitle = "two words";
  CRect one = item_.GetTitleRect(&dc_, CSize(150, 72), anchor);
  EXPECT_EQ(one.Height(), lineHeight());
  EXPECT_EQ(item_.GetTitleRect(&dc_, CSize(150, 72), CPoint(50, 0)), one - CPoint(100, 40));  // anywhere
  EXPECT_EQ(item_.GetTitleRect(&dc_, CSize(40, 72), anchor).Height(), 2 * lineHeight());  // a narrower cell
  item_.m_strTitle = "two words and more words";
  EXPECT_EQ(item_.GetTitleRect(&dc_, CSize(40, 72), anchor).Height(), 5 * lineHeight());  // a new title

  // A larger title font: the desktop's settings changed and the view's font with them.
  item_.m_strTitle = "two words";
  app->m_lfIconTitle.lfHeight = static_cast<SHORT>(app->m_lfIconTitle.lfHeight * 2);
  CFont large;
  large.CreateFontIndirect(&app->m_lfIconTitle);
  dc_.SelectObject(large.GetSafeHandle());
  CRect big = item_.GetTitleRect(&dc_, CSize(150, 72), anchor);
  dc_.SelectObject(font_.GetSafeHandle());
  EXPECT_GT(big.Width(), one.Width());
  EXPECT_GT(big.Height(), one.Height());
}

template <class Pred>
int countPixels(const QImage& image, const QRect& area, Pred pred) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += pred(QColor(image.pixel(x, y)));
  return n;
}
int countColour(const QImage& image, const QRect& area, COLORREF c) {
  const QColor want(GetRValue(c), GetGValue(c), GetBValue(c));
  return countPixels(image, area, [&](QColor p) { return p == want; });
}
int countDark(const QImage& image, const QRect& area) {
  return countPixels(image, area, [](QColor p) { return qGray(p.rgb()) < 100; });
}
int countLight(const QImage& image, const QRect& area) {
  return countPixels(image, area, [](QColor p) { return qGray(p.rgb()) > 200; });
}

TEST_F(ItemDrawingTest, DrawingPaintsTheIconAndTheTitleHighlightedOrNot) {
  item_.m_strTitle = "clock";
  item_.m_strCommandLine = "NOTES.XYZ";  // the file icon
  dc_.SetTextColor(RGB(0, 0, 0));
  dc_.SetBkMode(OPAQUE);
  const CPoint plain(50, 10), marked(200, 10);
  item_.Draw(&dc_, CSize(75, 72), plain, FALSE);
  item_.Draw(&dc_, CSize(75, 72), marked, TRUE);
  EXPECT_EQ(dc_.GetTextColor(), RGB(0, 0, 0));  // the DC's colours and mode are given back
  EXPECT_EQ(dc_.GetBkMode(), OPAQUE);
  CRect rcPlain = item_.GetTitleRect(&dc_, CSize(75, 72), plain);
  CRect rcMarked = item_.GetTitleRect(&dc_, CSize(75, 72), marked);
  end();

  const QImage& icon = gdi::iconData(app->m_hFileIcon)->image;
  for (CPoint a : {plain, marked})
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (qAlpha(icon.pixel(x, y)) == 255) {
          ASSERT_EQ(image_.pixel(a.x - 16 + x, a.y + 2 + y), icon.pixel(x, y));
        }

  auto area = [](const CRect& rc) { return QRect(rc.left, rc.top, rc.Width(), rc.Height()); };
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  // Highlighted: the rectangle filled, the text in the highlight's text colour.
  EXPECT_GT(countColour(image_, area(rcMarked), highlight), rcMarked.Width() * rcMarked.Height() / 2);
  ASSERT_EQ(highlightText, RGB(255, 255, 255));
  EXPECT_GT(countLight(image_, area(rcMarked)), 5);
  // Plain: black text on what was there, no background of its own.
  EXPECT_EQ(countColour(image_, area(rcPlain), highlight), 0);
  EXPECT_GT(countDark(image_, area(rcPlain)), 5);
  EXPECT_GT(countColour(image_, area(rcPlain), RGB(255, 255, 255)), rcPlain.Width() * rcPlain.Height() / 2);
}

}  // namespace
