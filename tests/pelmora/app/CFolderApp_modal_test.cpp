// The shell's open command arriving while pelmora is in a modal state: a message box, each of its
// modal dialogs, a file dialog, an open menu, an item drag. The command waits until that state has
// ended and then opens the folder; what the state was about still acts on the folder it began in.
// Run under the sanitizers, a dialog that wrote into an item of a folder opened meanwhile fails.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commdlg/automation.h"
#include "progman/CProgmanLink.h"
#include "tests/support/commands.h"
#include "tests/support/dde_peers.h"
#include "tests/support/pelmora_app.h"
#include "user/handles_p.h"

extern char** environ;

using namespace pelmoratest;
namespace ua = user::automation;

namespace {

class ModalOpenTest;

struct Case {
  const char* name;
  std::function<void(ModalOpenTest&)> run;  // enters the modal state, in which the command arrives
  const char* savedA;                       // what folder A holds on disk at the end
  std::function<void(ModalOpenTest&)> check = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Folder A (x, y, z) is open with y current; the shell then opens folder B (p, q, r).
class ModalOpenTest : public AppTest, public ::testing::WithParamInterface<Case> {
 public:
  using AppTest::doc;
  using AppTest::frame;
  using AppTest::view;

  void SetUp() override {
    startOnGridOf100By80();
    frame()->MoveWindow(0, 0, 600, 600);
    writeFolder("C:\\A.FOL", "xyz");
    writeFolder("C:\\B.FOL", "pqr");
    writeFolder("C:\\C.FOL", "c");
    ASSERT_NE(app->OpenDocumentFile("C:\\A.FOL"), nullptr);
    view()->MoveWindow(0, 0, 300, 400);
    view()->SelectItem(1);
    pump();
  }

  // A folder file whose items are titled by the letters, each with its command X.EXE.
  static void writeFolder(const std::string& dosPath, const std::string& titles) {
    CFolderDoc folder;
    for (char c : titles) {
      auto* pItem = new CFolderItem;
      pItem->m_strTitle = std::string(1, c).c_str();
      pItem->m_strCommandLine = (std::string(1, static_cast<char>(std::toupper(c))) + ".EXE").c_str();
      folder.AppendItem(pItem);
    }
    ASSERT_TRUE(folder.OnSaveDocument(dosPath.c_str()));
  }

  // The titles a folder file holds.
  static std::string saved(const std::string& dosPath) {
    CFolderDoc folder;
    if (!folder.OnOpenDocument(dosPath.c_str())) return "<unreadable>";
    std::string s;
    for (int i = 0; i < folder.GetItemCount(); ++i) s += folder.GetItem(i)->m_strTitle.str();
    return s;
  }

  std::string titles() const {
    std::string s;
    for (int i = 0; i < doc()->GetItemCount(); ++i) s += doc()->GetItem(i)->m_strTitle.str();
    return s;
  }

  // The shell's open command for B.FOL, sent as the file manager sends it (dbus-send, waiting for
  // the answer) while this program serves its events, as the modal loop that runs would. Once it
  // is answered, what the answer left to the event loop runs too; folder A must still be open.
  void openArrives() {
    ++arrived;
    std::vector<std::string> args{"dbus-send",        "--session",
                                  "--print-reply",    "--dest=org.pelmora.Dde.PELMORA",
                                  "/org/pelmora/Dde", "org.pelmora.Dde.Execute",
                                  "string:system",    testsupport::dbusByteArray("[open(\"C:\\B.FOL\")]")};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = -1;
    while (waitpid(pid, &status, WNOHANG) != pid) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the shell got no answer";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(doc()->GetPathName(), "C:\\A.FOL") << "the folder changed inside the modal state";
  }

  // The open command arrives inside the dialog, then the user does what the case says.
  void answerDialog(UINT templateId, std::function<void(HWND)> then) {
    dialogs[static_cast<int>(templateId)] = [this, then](HWND dlg) {
      openArrives();
      then(dlg);
    };
  }

  void command(UINT id) { frame()->SendMessage(WM_COMMAND, id, 0); }

  int arrived = 0;
  std::map<int, std::function<void(HWND)>> dialogs;  // by template
  std::function<std::optional<std::string>()> fileDialog;
  std::unique_ptr<testsupport::ProgmanPeer> progman;
};

auto typeTitle(const char* title) {
  return [title](HWND dlg) {
    ua::setControlText(dlg, IDC_ITEM_TITLE, title);
    ua::pressButton(dlg, IDOK);
  };
}

auto press(int id) {
  return [id](HWND dlg) { ua::pressButton(dlg, id); };
}

// Program Manager with a group of the case's name holding the item Imported.
void startProgman(ModalOpenTest& t) {
  t.progman = std::make_unique<testsupport::ProgmanPeer>();
  ASSERT_TRUE(t.progman->serving());
  CProgmanLink link;
  ASSERT_TRUE(link.CreateGroup(ModalOpenTest::GetParam().name));
  ASSERT_TRUE(link.AddItem("IMPORTED.EXE", "Imported"));
}

void chooseTheGroup(HWND dlg) {
  ua::setControlText(dlg, IDC_GROUP_NAME, ModalOpenTest::GetParam().name);
  ua::pressButton(dlg, IDOK);
}

void selectAll(HWND dlg) {
  ua::pressButton(dlg, IDC_SELECT_ALL);
  ua::pressButton(dlg, IDOK);
}

// The menu bar's File menu, opened as a click on it opens it.
QMenu* openFileMenu(ModalOpenTest& t) {
  QMenuBar* bar = user::windowOf(t.frame()->m_hWnd)->menuBar;
  QAction* file = bar ? bar->actions().value(0) : nullptr;
  if (!file || !file->menu()) return nullptr;
  bar->setActiveAction(file);
  return file->menu();
}

CPoint icon(int i) { return CPoint(i % 3 * 100 + 50, i / 3 * 80 + 18); }

const Case kCases[] = {
    {.name = "DeletePrompt", .run = [](ModalOpenTest& t) { t.command(ID_ITEM_DELETE); }, .savedA = "xz"},
    {.name = "ItemProperties",
     .run =
         [](ModalOpenTest& t) {
           t.answerDialog(IDD_ITEM_PROPERTIES, typeTitle("Y"));
           t.command(ID_ITEM_PROPERTIES);
         },
     .savedA = "xYz"},
    {.name = "NewItem",
     .run =
         [](ModalOpenTest& t) {
           t.answerDialog(IDD_ITEM_PROPERTIES, typeTitle("N"));
           t.command(ID_ITEM_NEW);
         },
     .savedA = "xNyz"},
    {.name = "ChangeIconInsideItemProperties",
     .run =
         [](ModalOpenTest& t) {
           t.dialogs[IDD_ITEM_PROPERTIES] = [](HWND dlg) {
             ua::pressButton(dlg, IDC_CHANGE_ICON);
             typeTitle("Y")(dlg);
           };
           t.answerDialog(IDD_CHANGE_ICON, press(IDOK));
           t.command(ID_ITEM_PROPERTIES);
         },
     .savedA = "xYz"},
    {.name = "Run",
     .run =
         [](ModalOpenTest& t) {
           t.answerDialog(IDD_RUN, press(IDCANCEL));
           t.command(ID_FILE_RUN);
         },
     .savedA = "xyz"},
    {.name = "About",
     .run =
         [](ModalOpenTest& t) {
           t.answerDialog(IDD_ABOUTBOX, press(IDOK));
           t.command(ID_APP_ABOUT);
         },
     .savedA = "xyz"},
    {.name = "ExportGroupsDialog",
     .run =
         [](ModalOpenTest& t) {
           startProgman(t);
           t.answerDialog(IDD_PROGMAN_GROUPS, chooseTheGroup);
           t.command(ID_ITEM_EXPORT);
         },
     .savedA = "xyz",
     .check =
         [](ModalOpenTest& t) {
           const std::vector<std::string> sent = t.progman->received();
           ASSERT_FALSE(sent.empty());
           EXPECT_NE(sent.back().find("Y.EXE,y"), std::string::npos) << sent.back();
         }},
    {.name = "ImportGroupsDialog",
     .run =
         [](ModalOpenTest& t) {
           startProgman(t);
           t.answerDialog(IDD_PROGMAN_GROUPS, chooseTheGroup);
           t.dialogs[IDD_PROGMAN_ITEMS] = selectAll;
           t.command(ID_FILE_IMPORT);
         },
     .savedA = "xyzImported"},
    {.name = "ImportItemsDialog",
     .run =
         [](ModalOpenTest& t) {
           startProgman(t);
           t.dialogs[IDD_PROGMAN_GROUPS] = chooseTheGroup;
           t.answerDialog(IDD_PROGMAN_ITEMS, selectAll);
           t.command(ID_FILE_IMPORT);
         },
     .savedA = "xyzImported"},
    {.name = "OpenFileDialog",
     .run =
         [](ModalOpenTest& t) {
           t.fileDialog = [&t]() -> std::optional<std::string> {
             t.openArrives();
             return "C:\\C.FOL";
           };
           t.command(ID_FILE_OPEN);
           EXPECT_EQ(t.doc()->GetPathName(), "C:\\C.FOL") << "the folder chosen opens first";
         },
     .savedA = "xyz"},
    {.name = "SaveAsFileDialog",
     .run =
         [](ModalOpenTest& t) {
           t.fileDialog = [&t]() -> std::optional<std::string> {
             t.openArrives();
             return "C:\\A2.FOL";
           };
           t.command(ID_FILE_SAVE_AS);
         },
     .savedA = "xyz",
     .check = [](ModalOpenTest&) { EXPECT_EQ(ModalOpenTest::saved("C:\\A2.FOL"), "xyz"); }},
    {.name = "MenuBarMenu",
     .run =
         [](ModalOpenTest& t) {
           QMenu* menu = openFileMenu(t);
           ASSERT_NE(menu, nullptr);
           ASSERT_TRUE(menu->isVisible());
           t.openArrives();
           menu->hide();
         },
     .savedA = "xyz"},
    {.name = "ItemDrag",
     .run =
         [](ModalOpenTest& t) {
           HWND hView = t.view()->m_hWnd;
           ua::mouseDown(hView, icon(0));
           ua::mouseMove(hView, CPoint(icon(0).x + 2, icon(0).y + 1), MK_LBUTTON);
           pump();
           t.openArrives();
           // Onto the right half of the third item: the first moves behind it.
           ua::mouseMove(hView, CPoint(icon(2).x + 10, icon(2).y), MK_LBUTTON);
           ua::mouseUp(hView, CPoint(icon(2).x + 10, icon(2).y));
           pump();
         },
     .savedA = "yzx"},
};

TEST_P(ModalOpenTest, TheOpenCommandWaitsForTheModalStateToEnd) {
  const Case& c = GetParam();
  // Message boxes: the Delete prompt gets the command and then Yes; a prompt to save folder A
  // before B opens gets Yes.
  std::vector<std::string> boxes;
  ua::ScopedMessageBoxHandler boxHandler([&](ua::MessageBoxView& box) {
    boxes.push_back(box.text());
    if (box.caption() == "Delete") openArrives();
    return IDYES;
  });
  ua::ScopedDialogHandler dialogHandler([&](HWND dlg) {
    auto it = dialogs.find(ua::dialogTemplateId(dlg));
    if (it != dialogs.end()) return it->second(dlg);
    ADD_FAILURE() << "an unexpected dialog " << ua::dialogTemplateId(dlg);
    EndDialog(dlg, IDCANCEL);
  });
  commdlg::automation::setFileDialogHandler([&](const commdlg::automation::FileDialogRequest&) {
    return fileDialog ? fileDialog() : std::nullopt;
  });

  c.run(*this);
  commdlg::automation::setFileDialogHandler(nullptr);
  EXPECT_EQ(arrived, 1) << "the modal state never came";

  ASSERT_TRUE(pumpUntil([&] { return doc()->GetPathName() == "C:\\B.FOL"; })) << "the kept command never ran";
  EXPECT_EQ(titles(), "pqr") << "folder B was changed by what was meant for A";
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(saved("C:\\A.FOL"), c.savedA);
  EXPECT_EQ(saved("C:\\B.FOL"), "pqr");
  if (c.check) c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryModalState, ModalOpenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
