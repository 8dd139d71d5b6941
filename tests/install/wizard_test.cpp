// The setup wizard: its steps as a state machine, the option list and its check, the destination
// with the drive and space checks, and how a run ends.
#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include "install/CInstallWnd.h"
#include "install/COptionsDlg.h"
#include "install/CSetupSection.h"
#include "tests/install/setup_app.h"

namespace {

using installtest::DialogAction;
using installtest::DialogAnswers;
using installtest::Press;
using installtest::SetupAppTest;
using installtest::TypeAndPress;
using testsupport::BoxAnswers;

// Builds a script of three parts, Main, Extra and More. Main has no IsOptional key; Extra is
// optional from nOptional 1 up and More from 2 up, so 0, 1 and 2 give that many optional parts.
// The directory is written in lower case with a trailing backslash, so that a test can see it
// normalised.
std::string ScriptWithOptionalParts(int nOptional) {
  std::string text =
      "[Display]\nMessageBoxTitle=Tool Setup\n"
      "[Parameters]\nDirectory=c:\\tool\\\nSectionCount=3\nSection1=Main\nSection2=Extra\nSection3=More\n"
      "[Main]\nDescription=Program\nDirectory=%O\nFileCount=1\nFile1=%I\\A,%O\\A,1999\n"
      "[Extra]\nDescription=Extras\nDirectory=%O\nFileCount=1\nFile1=%I\\B,%O\\B,48000\n";
  // The key belongs to the last heading written, [Extra], so it must be added before [More]
  // begins.
  text += std::string("IsOptional=") + (nOptional >= 1 ? "1" : "0") + "\n";
  // This part declares no files, so the declared sizes come from Main (1999) and Extra (48000)
  // alone.
  text += "[More]\nDescription=More\nDirectory=%O\n";
  text += std::string("IsOptional=") + (nOptional >= 2 ? "1" : "0") + "\n";
  return text;
}

// One path through the wizard. The actions are used up one per dialog shown, and a dialog beyond
// them gets its default button, so a step too many appears in the recorded list instead of hanging
// the run.
struct WizardCase {
  const char* name;
  int nOptional;
  std::vector<DialogAction> actions;
  std::vector<int> shown;
  BOOL bInstalls;
};

// Found by GoogleTest through the namespace of the type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const WizardCase& c, std::ostream* os) { *os << c.name; }

class WizardSteps : public SetupAppTest, public ::testing::WithParamInterface<WizardCase> {};

// The script has to be read before the wizard runs, since the number of optional parts decides
// which steps there are. The answers object must outlive the RunWizard call, because its handler
// is registered only for its own lifetime.
TEST_P(WizardSteps, MoveAsTheButtonsSay) {
  const WizardCase& c = GetParam();
  useScript(ScriptWithOptionalParts(c.nOptional));
  DialogAnswers dialogs(c.actions);
  EXPECT_EQ(app->RunWizard(), c.bInstalls);
  EXPECT_EQ(dialogs.shown, c.shown);
}

constexpr int W = IDD_WELCOME, O = IDD_OPTIONS, D = IDD_DESTINATION;

// With two optional parts the path is welcome, options, destination; with one or none the options
// step drops out. Back from the destination leads to the options where they exist (W, O, D, O, D),
// and otherwise shows the destination again (W, D, D).
INSTANTIATE_TEST_SUITE_P(
    Table, WizardSteps,
    ::testing::Values(
        WizardCase{"ContinueThroughEveryStep",
                   2,
                   {Press(IDC_CONTINUE), Press(IDC_CONTINUE), Press(IDC_CONTINUE)},
                   {W, O, D},
                   TRUE},
        WizardCase{"ExitOnWelcome", 2, {Press(IDC_EXIT)}, {W}, FALSE},
        WizardCase{
            "EscapeOnWelcome", 2, {[](HWND dlg) { user::automation::sendKey(dlg, VK_ESCAPE); }}, {W}, FALSE},
        WizardCase{"ExitOnOptions", 2, {Press(IDC_CONTINUE), Press(IDC_EXIT)}, {W, O}, FALSE},
        WizardCase{"BackFromDestinationToOptions",
                   2,
                   {Press(IDC_CONTINUE), Press(IDC_CONTINUE), Press(IDC_BACK), Press(IDC_CONTINUE),
                    Press(IDC_CONTINUE)},
                   {W, O, D, O, D},
                   TRUE},
        WizardCase{"ExitOnDestination",
                   2,
                   {Press(IDC_CONTINUE), Press(IDC_CONTINUE), Press(IDC_EXIT)},
                   {W, O, D},
                   FALSE},
        WizardCase{
            "OneOptionalPartSkipsTheOptions", 1, {Press(IDC_CONTINUE), Press(IDC_CONTINUE)}, {W, D}, TRUE},
        WizardCase{
            "NoOptionalPartSkipsTheOptions", 0, {Press(IDC_CONTINUE), Press(IDC_CONTINUE)}, {W, D}, TRUE},
        WizardCase{"BackWithTheOptionsSkippedShowsTheDestinationAgain",
                   1,
                   {Press(IDC_CONTINUE), Press(IDC_BACK), Press(IDC_CONTINUE)},
                   {W, D, D},
                   TRUE}),
    [](const ::testing::TestParamInfo<WizardCase>& info) { return std::string(info.param.name); });

// With a single optional part the option list is not shown, so the user has no chance to clear it,
// and the part has to count as chosen.
TEST_F(SetupAppTest, OneOptionalPartStaysSelected) {
  useScript(ScriptWithOptionalParts(1));
  DialogAnswers dialogs;
  ASSERT_TRUE(app->RunWizard());
  for (CSetupSection* p = app->GetFirstSection(); p; p = app->GetNextSection()) EXPECT_TRUE(p->m_bSelected);
}

// The size is divided by 1000 and cut off, not rounded: 1999 gives 1, 999 gives 0. The 48000 tells
// the divisor apart, as 1024 would give 46. The trailing blank is part of the text.
TEST_F(SetupAppTest, OptionSizesAreWholeKilobytesOfAThousandBytes) {
  EXPECT_EQ(COptionsDlg::FormatSize(1999), "1 KB ");
  EXPECT_EQ(COptionsDlg::FormatSize(48000), "48 KB ");
  EXPECT_EQ(COptionsDlg::FormatSize(999), "0 KB ");
}

TEST_F(SetupAppTest, OptionsListTheOptionalPartsAndRefuseNoSelection) {
  useScript(ScriptWithOptionalParts(2));
  BoxAnswers boxes;
  // Starting at -1 makes the checks below fail if the options dialog never came up.
  int nItems = -1, nSelectedAtStart = -1;
  DialogAnswers dialogs(
      {Press(IDC_CONTINUE), [&](HWND dlg) {
         nItems = static_cast<int>(SendDlgItemMessage(dlg, IDC_OPTION_LIST, LB_GETCOUNT, 0, 0));
         nSelectedAtStart = static_cast<int>(SendDlgItemMessage(dlg, IDC_OPTION_LIST, LB_GETSELCOUNT, 0, 0));
         // a click toggles an item: both off
         user::automation::selectListEntry(dlg, IDC_OPTION_LIST, 0);
         user::automation::selectListEntry(dlg, IDC_OPTION_LIST, 1);
         // With nothing selected Continue brings the message box and leaves the dialog open, so
         // the same action can go on to press Exit. That is why the options appear only once in
         // the recorded dialogs.
         user::automation::pressButton(dlg, IDC_CONTINUE);
         user::automation::pressButton(dlg, IDC_EXIT);
       }});
  EXPECT_FALSE(app->RunWizard());
  EXPECT_EQ(nItems, 2);
  EXPECT_EQ(nSelectedAtStart, 2);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "You must select at least one option to continue.");
  // The caption is the script's MessageBoxTitle.
  EXPECT_EQ(boxes.boxes[0].caption, "Tool Setup");
  EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(dialogs.shown, (std::vector<int>{W, O}));
}

// A chosen part's box is filled with the window frame colour, one not chosen only framed; the
// rest of the row is the window colour. Seen in a picture of the list with "Extras" chosen and
// "More" not.
TEST_F(SetupAppTest, TheOptionListFillsTheBoxOfAChosenPartAndFramesTheOthers) {
  useScript(ScriptWithOptionalParts(2));
  QImage image;
  CRect rcItem[2];
  POINT origin{};
  DialogAnswers dialogs({Press(IDC_CONTINUE), [&](HWND dlg) {
                           user::automation::selectListEntry(dlg, IDC_OPTION_LIST, 1);  // "More" off
                           // Lets the list repaint after the click; the picture must show the new
                           // state of the row. Rectangles and picture are both taken here, while
                           // the dialog still exists.
                           user::automation::processDialogMessages(dlg);
                           HWND list = GetDlgItem(dlg, IDC_OPTION_LIST);
                           for (int i = 0; i < 2; i++)
                             SendMessage(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rcItem[i]));
                           // the client area's place in the picture, inside the list's border
                           if (GetWindowLong(list, GWL_STYLE) & WS_BORDER)
                             origin = {GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
                           std::string shot = testsupport::rootDir() + "/options.png";
                           EXPECT_TRUE(user::automation::captureWindow(list, shot));
                           image.load(QString::fromStdString(shot));
                           user::automation::pressButton(dlg, IDC_EXIT);
                         }});
  app->RunWizard();
  // Stops here if the action did not run or the picture could not be loaded, before any pixel is
  // read.
  ASSERT_FALSE(image.isNull());
  // Takes a point relative to row i and finds it in the picture. The channels are repacked because
  // QRgb holds red in the high byte of the three and COLORREF in the lowest.
  auto colour = [&](int i, int x, int y) {
    QRgb p = image.pixel(origin.x + rcItem[i].left + x, origin.y + rcItem[i].top + y);
    return static_cast<COLORREF>(RGB(qRed(p), qGreen(p), qBlue(p)));
  };
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), window = GetSysColor(COLOR_WINDOW);
  // If both colours were the same, the checks below could not tell a filled box from an empty one.
  ASSERT_NE(frame, window);
  // The box is a square as high as the row less a fifth at each side, so the height also serves
  // for x. In a row 20 high the inset is 4: left edge at 4, right edge at 15, middle at 10, and 3
  // is already outside.
  const int h = rcItem[0].Height(), inset = h / 5;
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i == 0 ? "chosen" : "not chosen");
    EXPECT_EQ(colour(i, inset, h / 2), frame);                    // the box's left edge
    EXPECT_EQ(colour(i, h - inset - 1, h / 2), frame);            // its right edge
    EXPECT_EQ(colour(i, h / 2, inset), frame);                    // its top
    EXPECT_EQ(colour(i, h / 2, h / 2), i == 0 ? frame : window);  // its middle
    EXPECT_EQ(colour(i, inset - 1, h / 2), window);               // outside the box
  }
}

// Continue on the options carries the list's selection over to the parts, seen here in script
// order.
TEST_F(SetupAppTest, OptionsSaveWhatTheUserChose) {
  useScript(ScriptWithOptionalParts(2));
  DialogAnswers dialogs({Press(IDC_CONTINUE),
                         [](HWND dlg) {
                           user::automation::selectListEntry(dlg, IDC_OPTION_LIST, 1);  // "More" off
                           user::automation::pressButton(dlg, IDC_CONTINUE);
                         },
                         Press(IDC_CONTINUE)});
  ASSERT_TRUE(app->RunWizard());
  std::vector<BOOL> selected;
  for (CSetupSection* p = app->GetFirstSection(); p; p = app->GetNextSection())
    selected.push_back(p->m_bSelected);
  EXPECT_EQ(selected, (std::vector<BOOL>{TRUE, TRUE, FALSE}));
  EXPECT_EQ(app->GetSelectedSize(), 1999 + 48000);
}

TEST_F(SetupAppTest, DestinationShowsTheNormalisedPathAndKeepsItOverBack) {
  useScript(ScriptWithOptionalParts(1));
  std::vector<std::string> paths;
  auto path = [&](HWND dlg) {
    char sz[256];
    GetDlgItemText(dlg, IDC_PATH, sz, sizeof sz);
    paths.push_back(sz);
  };
  DialogAnswers dialogs({Press(IDC_CONTINUE),
                         [&](HWND dlg) {
                           path(dlg);
                           TypeAndPress(IDC_PATH, "c:\\apps\\", IDC_BACK)(dlg);
                         },
                         [&](HWND dlg) {
                           path(dlg);
                           TypeAndPress(IDC_PATH, "c:\\", IDC_CONTINUE)(dlg);
                         }});
  ASSERT_TRUE(app->RunWizard());
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\TOOL", "C:\\APPS"}));
  EXPECT_EQ(app->m_strDestDir, "C:");
}

TEST_F(SetupAppTest, AnEmptyDirectoryProposesTheWindowsDrive) {
  // No sections are declared, so the dialog after the welcome is the destination.
  useScript("[Parameters]\nDirectory=\n");
  char sz[256] = "";
  DialogAnswers dialogs({Press(IDC_CONTINUE), [&](HWND dlg) {
                           GetDlgItemText(dlg, IDC_PATH, sz, sizeof sz);
                           user::automation::pressButton(dlg, IDC_EXIT);
                         }});
  EXPECT_FALSE(app->RunWizard());
  // The proposal is the letter alone, with neither colon nor backslash.
  EXPECT_STREQ(sz, "C");
}

// The refused path is not thrown away: the destination returns with it in normalised form, for the
// user to correct. The box has a caption of its own here, not the script's title.
TEST_F(SetupAppTest, AnInvalidDriveIsReportedAndTheDestinationComesBack) {
  useScript(ScriptWithOptionalParts(0));
  BoxAnswers boxes;
  char sz[256] = "";
  DialogAnswers dialogs(
      {Press(IDC_CONTINUE), TypeAndPress(IDC_PATH, "q:\\apps", IDC_CONTINUE), [&](HWND dlg) {
         GetDlgItemText(dlg, IDC_PATH, sz, sizeof sz);
         user::automation::pressButton(dlg, IDC_EXIT);
       }});
  EXPECT_FALSE(app->RunWizard());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The drive you selected is not a valid drive.");
  EXPECT_EQ(boxes.boxes[0].caption, "Invalid Drive");
  EXPECT_EQ(boxes.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_STREQ(sz, "Q:\\APPS");
}

// The destination on a file system of 2048 KB: a part declared larger asks the user; Fix goes
// back to the destination, Ignore goes on; a part of exactly the free size passes.
class DiskSpaceCheck : public SetupAppTest {
 protected:
  // The check goes by the size declared in the third field of File1, so no file A has to exist.
  void useDisk(LONG lDeclared) {
    useScript(
        "[Parameters]\nDirectory=D:\\\nSectionCount=1\nSection1=Main\n[Main]\nDirectory=%O\nFileCount=1\n"
        "File1=%I\\A,%O\\A," +
        std::to_string(lDeclared) + "\n");
  }
};

// The disk holds 2048 * 1024 = 2097152 bytes, shown as 2097 KB because the dialog counts 1000
// bytes to a kilobyte; the 2500000 needed become 2500 KB. After Fix the unchanged destination is
// checked again and the dialog returns; Ignore then lets the wizard succeed.
TEST_F(DiskSpaceCheck, NotEnoughSpaceShowsBothSizesInKilobytes) {
  installtest::SmallDisk disk(2048);
  if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  installtest::linkDrive('D', disk.dir());
  useDisk(2500000);
  std::string strNeeded, strAvailable;
  DialogAnswers dialogs({Press(IDC_CONTINUE), Press(IDC_CONTINUE),
                         [&](HWND dlg) {
                           char sz[64];
                           GetDlgItemText(dlg, IDC_SPACE_NEEDED, sz, sizeof sz);
                           strNeeded = sz;
                           GetDlgItemText(dlg, IDC_SPACE_AVAILABLE, sz, sizeof sz);
                           strAvailable = sz;
                           user::automation::pressButton(dlg, IDCANCEL);  // Fix
                         },
                         Press(IDC_CONTINUE), Press(IDOK)});  // Ignore
  EXPECT_TRUE(app->RunWizard());
  EXPECT_EQ(dialogs.shown, (std::vector<int>{W, D, IDD_DISK_SPACE, D, IDD_DISK_SPACE}));
  EXPECT_EQ(strNeeded, "2500 KB");
  EXPECT_EQ(strAvailable, std::to_string(app->GetFreeSpace() / 1000) + " KB");
  EXPECT_EQ(strAvailable, "2097 KB");
}

TEST_F(DiskSpaceCheck, ExactlyTheFreeSpacePasses) {
  installtest::SmallDisk disk(2048);
  if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  installtest::linkDrive('D', disk.dir());
  // The free space is asked of the destination's drive, so this has to be set before the next line
  // uses the figure as the part's size.
  app->m_strDestDir = "D:";
  useDisk(app->GetFreeSpace());
  DialogAnswers dialogs;
  EXPECT_TRUE(app->RunWizard());
  // This is the check that counts: had the disk space dialog come up, the default answer would
  // have pressed IDOK, which is Ignore, and RunWizard would still have returned TRUE.
  EXPECT_EQ(dialogs.shown, (std::vector<int>{W, D}));
}

// InitInstance reads the script from the disk itself, so the file is only written here and not
// loaded into the model. It returns TRUE even for a setup that was given up; the failure shows in
// the last dialog and in the absence of a main window.
TEST_F(SetupAppTest, ExitOnTheFirstDialogEndsWithSetupFailed) {
  onDisk("INSTALL.INF", installtest::dosText(ScriptWithOptionalParts(2)));
  DialogAnswers dialogs({Press(IDC_EXIT), Press(IDOK)});
  EXPECT_TRUE(app->InitInstance());
  EXPECT_EQ(dialogs.shown, (std::vector<int>{W, IDD_SETUP_FAILED}));
  EXPECT_EQ(app->m_pMainWnd, nullptr);
}

// The refused Continue and the Exit happen in one action on the same dialog, so the third action
// answers Setup Failed. One box means the refusal was reported once and Exit added no question.
TEST_F(SetupAppTest, DeselectingEverythingThenExitEndsWithSetupFailed) {
  onDisk("INSTALL.INF", installtest::dosText(ScriptWithOptionalParts(2)));
  BoxAnswers boxes;
  DialogAnswers dialogs({Press(IDC_CONTINUE),
                         [](HWND dlg) {
                           user::automation::selectListEntry(dlg, IDC_OPTION_LIST, 0);
                           user::automation::selectListEntry(dlg, IDC_OPTION_LIST, 1);
                           user::automation::pressButton(dlg, IDC_CONTINUE);
                           user::automation::pressButton(dlg, IDC_EXIT);
                         },
                         Press(IDOK)});
  app->InitInstance();
  EXPECT_EQ(dialogs.shown, (std::vector<int>{W, O, IDD_SETUP_FAILED}));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

}  // namespace
