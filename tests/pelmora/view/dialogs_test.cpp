// The item dialogs driven as the user drives them: Item Properties (File... and its rules, the
// upper-case directory, Cancel), Change Icon (the icon list, the default entry, double click,
// File...) and Run (shown again after a failed start, Cancel, File...).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commdlg/automation.h"
#include "pelmora/view/CChangeIconDlg.h"
#include "tests/support/icon_fixtures.h"
#include "tests/support/pelmora_app.h"

using namespace pelmoratest;
using user::automation::pressButton;
using user::automation::ScopedDialogHandler;
using user::automation::selectListEntry;
using user::automation::setControlText;

namespace {

// Reads a control's text into a zeroed buffer of 512 bytes, so at most 511 characters come back
// and a longer text is cut. The test with fields of 40000 characters therefore compares the item's
// fields and does not read the controls.
std::string text(HWND dlg, int id) {
  char buf[512] = {0};
  GetDlgItemText(dlg, id, buf, sizeof buf);
  return buf;
}
// The last message parameter is fixed at 0, so this suits queries such as LB_GETCOUNT or
// STM_GETICON, not messages such as LB_GETTEXT that need a buffer there.
LRESULT send(HWND dlg, int id, UINT msg, WPARAM w = 0) { return SendDlgItemMessage(dlg, id, msg, w, 0); }

// Answers the file dialogs that follow with DOS paths in turn, keeping what they were asked.
class FileAnswers {
 public:
  // Installs a handler that captures this, so the object must stay where it was constructed for as
  // long as dialogs may open. The handler it replaces is kept for the destructor.
  explicit FileAnswers(std::vector<std::string> answers) : m_answers(std::move(answers)) {
    m_previous = commdlg::automation::setFileDialogHandler(
        [this](const commdlg::automation::FileDialogRequest& prompt) -> std::optional<std::string> {
          prompts.push_back(prompt);
          // Read at the moment of the request, because the current directory may have changed
          // again by the time the test looks at it.
          directories.push_back(host::currentDosDirectory());
          // Once the answers run out a request gets no path but is still recorded. A test can pass
          // an empty list when it only wants to see what was asked.
          if (m_next >= m_answers.size()) return std::nullopt;
          return m_answers[m_next++];
        });
  }
  // Puts the earlier handler back, so nothing calls into this object after its scope ends.
  ~FileAnswers() { commdlg::automation::setFileDialogHandler(std::move(m_previous)); }
  std::vector<commdlg::automation::FileDialogRequest> prompts;
  std::vector<std::string> directories;  // the one each dialog opened in

 private:
  std::vector<std::string> m_answers;
  std::size_t m_next = 0;
  commdlg::automation::FileDialogHandler m_previous;
};

// Each modal dialog that follows runs the next of the steps.
class DialogSteps {
 public:
  // Steps are handed out in the order the dialogs open, not the order they close. m_next moves on
  // before the step's body runs, so a step that presses a button opening a nested dialog gives
  // that dialog the next step while it is itself still waiting.
  explicit DialogSteps(std::vector<std::function<void(HWND)>> steps)
      : m_steps(std::move(steps)), m_handler([this](HWND dlg) {
          ids.push_back(user::automation::dialogTemplateId(dlg));
          if (m_next < m_steps.size()) {
            m_steps[m_next++](dlg);
          } else {
            // A dialog beyond the last step is cancelled so that its modal loop ends. Its template
            // is in ids by then, so a comparison of ids shows the extra dialog.
            pressButton(dlg, IDCANCEL);
          }
        }) {}
  std::vector<int> ids;  // the templates of the dialogs shown

 private:
  std::vector<std::function<void(HWND)>> m_steps;
  std::size_t m_next = 0;
  // Declared last: the handler uses ids, m_steps and m_next, so it must be constructed after them
  // and destroyed before them.
  ScopedDialogHandler m_handler;
};

// Starts the application with three known files: NOTEPAD.EXE without icons, FIVE.EXE with five and
// RED.ICO with one. The expected list counts and selections in the tests rest on these numbers.
class ItemDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
    frame()->m_wndSplash.DestroyWindow();
    file("C:\\WINDOWS\\NOTEPAD.EXE", fixtures::peFile({}));
    std::vector<fixtures::Resource> five;
    // Gives each icon its own colour, the first component running from 40 to 200, which still fits
    // a byte. Group 100 + i names icon i, so group 103 leads to icon 3. Positions in the dialogs
    // count from 0, which makes that one index 2.
    for (std::uint16_t i = 1; i <= 5; ++i) {
      fixtures::IconImage image{32,
                                fixtures::dibIcon(32, {static_cast<std::uint8_t>(i * 40), 0, 0}, {0, 0, 0})};
      five.push_back({fixtures::RT_ICON, i, image.bytes});
      five.push_back(
          {fixtures::RT_GROUP_ICON, static_cast<std::uint16_t>(100 + i), fixtures::iconGroup({image}, {i})});
    }
    file("C:\\APPS\\FIVE.EXE", fixtures::neFile(five));
    file("C:\\APPS\\RED.ICO", fixtures::icoFile({{32, fixtures::dibIcon(32, {255, 0, 0}, {255, 0, 0})}}));
  }
  // Creates the directories above the file before writing it. The DOS path must map to a host
  // path, since the result is dereferenced unchecked, and it must hold no single quote because the
  // shell command encloses it in them.
  static void file(const std::string& dos, const std::string& bytes) {
    std::string host = *host::toHostPath(dos);
    std::string dir = host.substr(0, host.rfind('/'));
    std::system(("mkdir -p '" + dir + "'").c_str());
    testsupport::writeFile(host, bytes);
  }
  // The defaults, an empty icon file and index -1, describe an item for which no icon has been
  // chosen.
  static void fill(CFolderItem& it, const char* title, const char* command, const char* dir,
                   const char* iconFile = "", int index = -1) {
    it.m_strTitle = title;
    it.m_strCommandLine = command;
    it.m_strDirectory = dir;
    it.m_strIconFile = iconFile;
    it.m_nIconIndex = static_cast<SHORT>(index);
  }
  // Compares the five fields that fill sets. EXPECT is used throughout, so one run reports every
  // field that differs.
  static void expectSame(const CFolderItem& a, const CFolderItem& b) {
    EXPECT_EQ(a.m_strTitle, b.m_strTitle);
    EXPECT_EQ(a.m_strCommandLine, b.m_strCommandLine);
    EXPECT_EQ(a.m_strDirectory, b.m_strDirectory);
    EXPECT_EQ(a.m_strIconFile, b.m_strIconFile);
    EXPECT_EQ(a.m_nIconIndex, b.m_nIconIndex);
  }
};

//
// Item Properties.
//
TEST_F(ItemDialogTest, FileFillsCommandAndDirectoryAndATitleOnlyWhenThereIsNone) {
  struct Case {
    const char* name;
    const char* title;
    const char* expectedTitle;
  };
  // The chosen path is in mixed case, and the two uses differ: an empty title becomes the bare
  // name in lower case, while the command and directory become upper case.
  const Case cases[] = {
      {"no title: the file's name", "", "notepad.exe"},
      {"a title stays", "Editor", "Editor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFolderItem it;
    fill(it, c.title, "OLD.EXE", "C:\\OLD");
    FileAnswers files({"C:\\Windows\\Notepad.exe"});
    std::string shown[3];
    DialogSteps steps({[&](HWND dlg) {
      EXPECT_EQ(text(dlg, IDC_COMMAND_LINE), "OLD.EXE");
      setControlText(dlg, IDC_COMMAND_LINE, "typed");  // replaced by the chosen file
      pressButton(dlg, IDC_BROWSE);
      // The fields are read before OK, while the controls exist. The same values are checked in
      // the item afterwards, which covers both the display and the storing.
      shown[0] = text(dlg, IDC_ITEM_TITLE);
      shown[1] = text(dlg, IDC_COMMAND_LINE);
      shown[2] = text(dlg, IDC_DIRECTORY);
      pressButton(dlg, IDOK);
    }});
    ASSERT_TRUE(it.EditProperties(view()));
    EXPECT_EQ(steps.ids, std::vector<int>{static_cast<int>(IDD_ITEM_PROPERTIES)});
    // ASSERT, because the next lines index the first prompt and must not run on an empty vector.
    ASSERT_EQ(files.prompts.size(), 1u);
    EXPECT_EQ(files.prompts[0].title, "Browse");
    EXPECT_EQ(files.prompts[0].filter, "Programs|*.exe;*.pif;*.com;*.bat|All Files (*.*)|*.*||");
    EXPECT_TRUE(files.prompts[0].open);
    EXPECT_EQ(shown[0], c.expectedTitle);
    EXPECT_EQ(shown[1], "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(shown[2], "C:\\WINDOWS");  // the directory field shows upper case
    EXPECT_EQ(it.m_strTitle, c.expectedTitle);
    EXPECT_EQ(it.m_strCommandLine, "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(it.m_strDirectory, "C:\\WINDOWS");
  }
}

TEST_F(ItemDialogTest, TheDirectoryIsTypedAndStoredInUpperCase) {
  CFolderItem it;
  std::string shown;
  DialogSteps steps({[&](HWND dlg) {
    EXPECT_EQ(text(dlg, IDC_ITEM_TITLE), "");  // a new item: empty fields and the default icon
    EXPECT_EQ(text(dlg, IDC_COMMAND_LINE), "");
    // Comparing handles works because LoadIcon returns the same shared handle each time for the
    // same resource.
    EXPECT_EQ(reinterpret_cast<HICON>(send(dlg, IDC_ITEM_ICON, STM_GETICON)),
              LoadIcon(kInstance, MAKEINTRESOURCE(IDI_DEFAULT_ITEM)));
    setControlText(dlg, IDC_ITEM_TITLE, "Tools");
    setControlText(dlg, IDC_DIRECTORY, "c:\\apps\\tools");
    // Taken before OK is pressed, so it shows that the text turns to upper case in the field
    // itself and not just when the item is stored.
    shown = text(dlg, IDC_DIRECTORY);
    pressButton(dlg, IDOK);
  }});
  ASSERT_TRUE(it.EditProperties(view()));
  EXPECT_EQ(shown, "C:\\APPS\\TOOLS");
  EXPECT_EQ(it.m_strDirectory, "C:\\APPS\\TOOLS");
  EXPECT_EQ(it.m_strTitle, "Tools");  // the title keeps its case
}

// Fields of any length come back from OK as they went in: the dialog has no length limit.
TEST_F(ItemDialogTest, OkWithoutAnEditKeepsFieldsLongerThanAnEditControlsLimit) {
  CFolderItem it, before;
  // The command's prefix is 17 characters with its trailing blank, so the whole is 17 + 59994 =
  // 60011. The title has 40000 and the directory 3 + 39997 = 40000, each beyond 32767, the largest
  // signed 16-bit number.
  const std::string title(40000, 'T'), command = "C:\\APPS\\LONG.EXE " + std::string(60011 - 17, 'p'),
                                       dir = "C:\\" + std::string(39997, 'D');
  fill(it, title.c_str(), command.c_str(), dir.c_str(), "", 0);
  before = it;
  DialogSteps steps({[&](HWND dlg) { pressButton(dlg, IDOK); }});
  ASSERT_TRUE(it.EditProperties(view()));
  // Checked separately because before is a copy of it: had fill cut the text, both would be short
  // and the comparison below would still pass.
  EXPECT_EQ(it.m_strCommandLine.GetLength(), 60011);
  expectSame(it, before);
}

TEST_F(ItemDialogTest, CancelAfterFileAndIconRoundsLeavesTheItemUnchanged) {
  CFolderItem it, before;
  fill(it, "Five", "C:\\APPS\\FIVE.EXE", "C:\\APPS", "C:\\APPS\\FIVE.EXE", 2);
  before = it;
  // The first path answers File... in Item Properties, the second File... in the first Change Icon
  // dialog.
  FileAnswers files({"C:\\WINDOWS\\NOTEPAD.EXE", "C:\\APPS\\RED.ICO"});
  // The first step stays active throughout: each press of the Change Icon button returns only when
  // the nested dialog has closed, so the second and third steps run inside it.
  DialogSteps steps({
      [&](HWND dlg) {
        pressButton(dlg, IDC_BROWSE);
        pressButton(dlg, IDC_CHANGE_ICON);  // a Change Icon dialog: File..., OK
        pressButton(dlg, IDC_CHANGE_ICON);  // another: the default entry, OK
        pressButton(dlg, IDCANCEL);
      },
      [&](HWND dlg) {
        pressButton(dlg, IDC_ICON_BROWSE);
        pressButton(dlg, IDOK);
      },
      [&](HWND dlg) {
        selectListEntry(dlg, IDC_ICON_LIST, 0);
        pressButton(dlg, IDOK);
      },
  });
  EXPECT_FALSE(it.EditProperties(view()));
  EXPECT_EQ(steps.ids, (std::vector<int>{IDD_ITEM_PROPERTIES, IDD_CHANGE_ICON, IDD_CHANGE_ICON}));
  EXPECT_EQ(files.prompts.size(), 2u);
  // Both icon choices and the browsed program were accepted in the dialogs, so the item stays the
  // same only if it is written on the OK of Item Properties and not before.
  expectSame(it, before);
}

TEST_F(ItemDialogTest, TheDefaultEntryLeavesTheItemWithoutAnIcon) {
  CFolderItem it;
  fill(it, "Five", "C:\\APPS\\FIVE.EXE", "C:\\APPS", "C:\\APPS\\FIVE.EXE", 2);
  HICON preview[2] = {};
  DialogSteps steps({
      [&](HWND dlg) {
        preview[0] = reinterpret_cast<HICON>(send(dlg, IDC_ITEM_ICON, STM_GETICON));
        pressButton(dlg, IDC_CHANGE_ICON);
        // The nested dialog has closed with OK by now, so this reads the preview as updated by the
        // default entry.
        preview[1] = reinterpret_cast<HICON>(send(dlg, IDC_ITEM_ICON, STM_GETICON));
        pressButton(dlg, IDOK);
      },
      [&](HWND dlg) {
        selectListEntry(dlg, IDC_ICON_LIST, 0);
        pressButton(dlg, IDOK);
      },
  });
  ASSERT_TRUE(it.EditProperties(view()));
  const HICON hDefault = LoadIcon(kInstance, MAKEINTRESOURCE(IDI_DEFAULT_ITEM));
  EXPECT_NE(preview[0], nullptr);
  EXPECT_NE(preview[0], hDefault);  // the chosen icon of the program
  EXPECT_EQ(preview[1], hDefault);
  EXPECT_EQ(it.m_strIconFile, "");
  EXPECT_EQ(it.m_nIconIndex, -1);
}

//
// Change Icon.
//
class ChangeIconTest : public ItemDialogTest {
 protected:
  // Runs the dialog on a file and index; returns what DoModal returned.
  int run(const char* file, int index, std::function<void(HWND)> step) {
    // The dialog object is kept in the fixture because the tests read m_strFile and m_nIndex after
    // DoModal has returned. Each call replaces the previous one, and dlg() may be used only after
    // a first call.
    m_dlg = std::make_unique<CChangeIconDlg>(view(), m_hDefault, file, index);
    DialogSteps steps({std::move(step)});
    return m_dlg->DoModal();
  }
  CChangeIconDlg& dlg() { return *m_dlg; }
  HICON m_hDefault = LoadIcon(kInstance, MAKEINTRESOURCE(IDI_DEFAULT_ITEM));
  std::unique_ptr<CChangeIconDlg> m_dlg;
};

TEST_F(ChangeIconTest, TheListHoldsTheDefaultEntryAndEveryIconWithTheItemsSelected) {
  struct Case {
    const char* name;
    const char* file;
    int index;
    int entries, selected;
  };
  // Entry 0 is the default icon, so icon n sits at entry n + 1: index 2 of five icons gives 6
  // entries with entry 3 selected. Index 7 matches none of the five and falls back to entry 0, as
  // does a file that is missing or has no icons.
  const Case cases[] = {
      {"icon 2 of five", "C:\\APPS\\FIVE.EXE", 2, 6, 3},
      {"no icon chosen", "", -1, 1, 0},
      {"an index the file no longer has", "C:\\APPS\\FIVE.EXE", 7, 6, 0},
      {"a file with no icons", "C:\\WINDOWS\\NOTEPAD.EXE", 0, 1, 0},
      {"no such file", "C:\\APPS\\GONE.EXE", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // -2 cannot be mistaken for LB_ERR, which is -1, so a step that never ran differs from a list
    // without a selection.
    int entries = 0, selected = -2;
    std::string shown;
    HICON first = nullptr;
    EXPECT_EQ(run(c.file, c.index,
                  [&](HWND h) {
                    entries = static_cast<int>(send(h, IDC_ICON_LIST, LB_GETCOUNT));
                    selected = static_cast<int>(send(h, IDC_ICON_LIST, LB_GETCURSEL));
                    first = reinterpret_cast<HICON>(send(h, IDC_ICON_LIST, LB_GETITEMDATA, 0));
                    shown = text(h, IDC_ICON_FILE);
                    pressButton(h, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(first, m_hDefault);
    EXPECT_EQ(shown, c.file);
  }
}

TEST_F(ChangeIconTest, OkOnTheDefaultEntryGivesNoFileAndNoIndex) {
  EXPECT_EQ(run("C:\\APPS\\FIVE.EXE", 2,
                [](HWND h) {
                  selectListEntry(h, IDC_ICON_LIST, 0);
                  pressButton(h, IDOK);
                }),
            IDOK);
  // The dialog was opened on FIVE.EXE, so the empty name shows that choosing the default entry
  // drops the file as well as the index.
  EXPECT_EQ(dlg().m_strFile, "");
  EXPECT_EQ(dlg().m_nIndex, -1);
}

TEST_F(ChangeIconTest, ADoubleClickChoosesTheIconAndCloses) {
  // The last argument asks for a double click. No button is pressed, so IDOK can only come from
  // the double click itself. Entry 5 is icon index 4, as the default takes entry 0.
  EXPECT_EQ(run("C:\\APPS\\FIVE.EXE", 2, [](HWND h) { selectListEntry(h, IDC_ICON_LIST, 5, false, true); }),
            IDOK);
  EXPECT_EQ(dlg().m_strFile, "C:\\APPS\\FIVE.EXE");
  EXPECT_EQ(dlg().m_nIndex, 4);
}

TEST_F(ChangeIconTest, FileSelectsTheFirstIconOfTheNewFile) {
  // The dialog starts with no file and index -1. After browsing, the list has 5 + 1 entries and
  // selects entry 1, the file's icon 0, rather than the default entry it had selected.
  FileAnswers files({"C:\\APPS\\FIVE.EXE"});
  int selected = -2, entries = 0;
  std::string shown;
  EXPECT_EQ(run("", -1,
                [&](HWND h) {
                  pressButton(h, IDC_ICON_BROWSE);
                  entries = static_cast<int>(send(h, IDC_ICON_LIST, LB_GETCOUNT));
                  selected = static_cast<int>(send(h, IDC_ICON_LIST, LB_GETCURSEL));
                  shown = text(h, IDC_ICON_FILE);
                  pressButton(h, IDOK);
                }),
            IDOK);
  ASSERT_EQ(files.prompts.size(), 1u);
  EXPECT_EQ(files.prompts[0].title, "Browse");
  EXPECT_EQ(files.prompts[0].filter,
            "Icon Files|*.ico;*.exe;*.dll|Programs (*.exe)|*.exe|Libraries (*.dll)|*.dll|Icons (*.ico)|*.ico|"
            "All Files (*.*)|*.*||");
  EXPECT_EQ(entries, 6);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(shown, "C:\\APPS\\FIVE.EXE");
  EXPECT_EQ(dlg().m_nIndex, 0);
  EXPECT_EQ(dlg().m_strFile, "C:\\APPS\\FIVE.EXE");
}

//
// What File... of each dialog asks the file dialog for: its initial directory (the one it opens
// in), its initial file name and its flags. The current directory is elsewhere, so a dialog
// that is given no directory of its own shows.
//
TEST_F(ItemDialogTest, FileAsksTheFileDialogForTheItemsDirectoryOrTheIconFile) {
  struct Case {
    const char* name;
    std::function<void(CFolderItem&)> browse;
    std::string directory, fileName;
  };
  auto browseIn = [](int button) {
    // The button is captured by value because the step runs after browseIn has returned.
    return [button](HWND dlg) {
      pressButton(dlg, button);
      pressButton(dlg, IDCANCEL);
    };
  };
  const Case cases[] = {
      {"Item Properties",
       [&](CFolderItem& it) {
         DialogSteps steps({browseIn(IDC_BROWSE)});
         it.EditProperties(view());
       },
       "C:\\APPS", ""},
      {"Change Icon",
       [&](CFolderItem& it) {
         // Change Icon is reached through Item Properties, so this case needs two steps: the outer
         // one opens the nested dialog and cancels after it has closed.
         DialogSteps steps({[](HWND dlg) {
                              pressButton(dlg, IDC_CHANGE_ICON);
                              pressButton(dlg, IDCANCEL);
                            },
                            browseIn(IDC_ICON_BROWSE)});
         it.EditProperties(view());
       },
       "C:\\WINDOWS", "C:\\WINDOWS\\NOTEPAD.EXE"},
      {"Run",
       [&](CFolderItem& it) {
         DialogSteps steps({browseIn(IDC_BROWSE)});
         it.Run(view());
       },
       "C:\\APPS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFolderItem it;
    // The item's directory and its icon file's directory differ on purpose, so the expected values
    // tell which of them a dialog used: C:\APPS for Item Properties and Run, C:\WINDOWS for Change
    // Icon.
    fill(it, "Five", "C:\\APPS\\FIVE.EXE", "C:\\APPS", "C:\\WINDOWS\\NOTEPAD.EXE", 0);
    // Set again for each case, so that a directory left current by the previous one cannot produce
    // the expected answer.
    host::setCurrentDosDirectory("C:\\");
    FileAnswers files({});
    c.browse(it);
    ASSERT_EQ(files.prompts.size(), 1u);
    EXPECT_EQ(files.directories[0], c.directory);
    EXPECT_EQ(files.prompts[0].fileName, c.fileName);
    EXPECT_EQ(files.prompts[0].flags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOTESTFILECREATE));
    EXPECT_EQ(files.prompts[0].defaultExt, "");
    EXPECT_TRUE(files.prompts[0].open);
  }
}

//
// Run.
//
TEST_F(ItemDialogTest, AFailedStartShowsTheDialogAgainWithTheSameTextUntilCancel) {
  const int nItems = doc()->GetItemCount();
  BoxAnswers boxes;
  std::string first, again;
  // OK on a program that does not exist brings up one message box and then a second Run dialog,
  // which takes the second step. Cancel there ends the command.
  DialogSteps steps({
      [&](HWND dlg) {
        first = text(dlg, IDC_COMMAND_LINE);
        setControlText(dlg, IDC_COMMAND_LINE, "C:\\NOSUCH\\TOOL.EXE /x");
        pressButton(dlg, IDOK);
      },
      [&](HWND dlg) {
        again = text(dlg, IDC_COMMAND_LINE);
        pressButton(dlg, IDCANCEL);
      },
  });
  frame()->SendMessage(WM_COMMAND, ID_FILE_RUN, 0);
  EXPECT_EQ(steps.ids, (std::vector<int>{IDD_RUN, IDD_RUN}));
  EXPECT_EQ(first, "");
  EXPECT_EQ(again, "C:\\NOSUCH\\TOOL.EXE /x");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "Open Error");
  // Run works without adding an item to the folder or marking it modified, even when the start
  // fails.
  EXPECT_EQ(doc()->GetItemCount(), nItems);
  EXPECT_FALSE(doc()->IsModified());

  // The next Run starts empty again.
  DialogSteps next({[&](HWND dlg) {
    first = text(dlg, IDC_COMMAND_LINE);
    pressButton(dlg, IDCANCEL);
  }});
  frame()->SendMessage(WM_COMMAND, ID_FILE_RUN, 0);
  EXPECT_EQ(first, "");
}

TEST_F(ItemDialogTest, RunsAProgramChosenWithFileInItsDirectory) {
  const std::string dir = *host::toHostPath("C:\\TOOLS");
  std::system(("mkdir -p '" + dir + "'").c_str());
  // The program is a shell script that writes its working directory to a file beside it, which
  // lets the test see where it was started. Its host name is lower case while the dialog shows
  // C:\TOOLS\WHERE, so starting it also depends on finding the file whatever its case.
  testsupport::writeFile(dir + "/where", "#!/bin/sh\npwd > \"" + dir + "/ran\"\n");
  // Without the execute permission the script could not be started as a program.
  chmod((dir + "/where").c_str(), 0755);
  FileAnswers files({"C:\\Tools\\where"});
  std::string shown;
  CFolderItem it;
  DialogSteps steps({[&](HWND dlg) {
    pressButton(dlg, IDC_BROWSE);
    shown = text(dlg, IDC_COMMAND_LINE);
    pressButton(dlg, IDOK);
  }});
  BoxAnswers boxes;
  EXPECT_TRUE(it.Run(view()));
  EXPECT_EQ(shown, "C:\\TOOLS\\WHERE");
  EXPECT_EQ(it.m_strDirectory, "C:\\TOOLS");
  EXPECT_TRUE(boxes.boxes.empty());
  // The script is a separate process and may finish after Run returns. The wait is for content
  // rather than for the file, since the shell creates the file before pwd writes to it.
  ASSERT_TRUE(pumpUntil([&] { return !testsupport::readFile(dir + "/ran").empty(); }));
  char real[4096];
  // The test's root may be reached through a symbolic link, while the started program can report
  // the resolved path, so the expected value is resolved too. The newline is the one pwd prints.
  ASSERT_NE(realpath(dir.c_str(), real), nullptr);
  EXPECT_EQ(testsupport::readFile(dir + "/ran"), std::string(real) + "\n");
}

}  // namespace
