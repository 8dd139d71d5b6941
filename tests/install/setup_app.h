// What the tests of the setup program's run share: the real application object on the program's
// resources, started from its own disk in drive A: (disk.h), with the script and files written
// there; dialogs driven and recorded through the automation interface.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "host/environment.h"
#include "install/CInstallApp.h"
#include "install/res/resource.h"
#include "tests/install/disk.h"
#include "tests/support/message_pump.h"
#include "tests/support/small_disk.h"
#include "tests/support/support.h"
#include "user/automation.h"

namespace installtest {

namespace fs = std::filesystem;
namespace ua = user::automation;

inline HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0200));

// Lines separated by "\n", stored with CR LF as a DOS editor writes them.
inline std::string dosText(const std::string& text) {
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

inline std::string hostPathOf(const std::string& dosPath) { return host::toHostPath(dosPath).value(); }

// A drive letter standing for a host directory.
inline void linkDrive(char letter, const std::string& hostDir) {
  fs::path link = fs::path(testsupport::rootDir()) / "dosdevices" / (std::string(1, letter) + ":");
  std::error_code ec;
  fs::remove(link, ec);
  fs::create_symlink(hostDir, link);
}

// One modal dialog as the program showed it: its template, and what the test did in it.
using DialogAction = std::function<void(HWND)>;
inline DialogAction Press(int id) {
  return [id](HWND dlg) { EXPECT_TRUE(ua::pressButton(dlg, id)) << "no button " << id; };
}
inline DialogAction TypeAndPress(int edit, std::string text, int button) {
  return [=](HWND dlg) {
    EXPECT_TRUE(ua::setControlText(dlg, edit, text));
    EXPECT_TRUE(ua::pressButton(dlg, button));
  };
}

// Answers the program's dialogs in turn with the given actions (then the default button of
// each, IDOK or Continue), recording the template of each.
class DialogAnswers {
 public:
  explicit DialogAnswers(std::vector<DialogAction> actions = {})
      : m_actions(std::move(actions)), m_handler([this](HWND dlg) {
          int id = ua::dialogTemplateId(dlg);
          shown.push_back(id);
          if (m_next < m_actions.size()) {
            m_actions[m_next++](dlg);
          } else if (!ua::pressButton(dlg, IDC_CONTINUE)) {
            ua::pressButton(dlg, IDOK);
          }
        }) {}
  std::vector<int> shown;

 private:
  std::vector<DialogAction> m_actions;
  std::size_t m_next = 0;
  ua::ScopedDialogHandler m_handler;
};

class SetupAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(diskDir().empty()) << "the test program could not start from a disk of its own";
    host::rootDirectory();
    linkDrive('A', diskDir());
    RegisterResources(kInstance, &InstallResources());
    app = std::make_unique<CInstallApp>();
    ASSERT_TRUE(AfxWinInit(kInstance, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL));
  }
  void TearDown() override {
    if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    app.reset();
    testsupport::pump();
  }

  // A file of the program's disk, A:\<name>; returns its host path.
  std::string onDisk(const std::string& name, const std::string& bytes) {
    return testsupport::writeFile(diskDir() + "/" + name, bytes);
  }
  // The setup script beside the program, read into the model as the start-up reads it.
  void useScript(const std::string& text) {
    onDisk("INSTALL.INF", dosText(text));
    CString strScript = app->GetCompanionFile("INF");
    app->ReadParameters(strScript);
    app->ReadSections(strScript);
  }
  // The directories behind the macros, with the destination the user would have confirmed.
  void setDestination(const char* pszDir) {
    app->SetupDirectories();
    app->m_strDestDir = CInstallApp::NormalizeDir(pszDir);
  }

  std::unique_ptr<CInstallApp> app;
};

// A small file system of `kilobytes` for the test (tests/support/small_disk.h).
class SmallDisk : public testsupport::SmallDisk {
 public:
  explicit SmallDisk(int kilobytes)
      : testsupport::SmallDisk(testsupport::makeTempDir("small-disk"),
                               "size=" + std::to_string(kilobytes) + "k") {}
};

}  // namespace installtest
