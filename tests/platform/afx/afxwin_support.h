// What the tests of the framework's window classes share: a program's resources (document
// string, menu, accelerators, a dialog), a small document, and pumping the message queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "host/environment.h"
#include "tests/support/message_pump.h"
#include "tests/support/support.h"
#include "user/automation.h"
#include "user/resource.h"

namespace afxtest {

inline HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0200));

inline constexpr UINT IDR_MAIN = 2;
inline constexpr UINT IDD_FORM = 300;
inline constexpr UINT IDC_NAME = 101;
inline constexpr UINT IDC_COUNT = 102;
inline constexpr UINT ID_TEST_VIEW = 32001;    // handled by the view (and all below it)
inline constexpr UINT ID_TEST_DOC = 32002;     // by the document, frame and application
inline constexpr UINT ID_TEST_FRAME = 32003;   // by the frame and application
inline constexpr UINT ID_TEST_APP = 32004;     // by the application only
inline constexpr UINT ID_TEST_ORPHAN = 32005;  // by nobody
inline constexpr UINT ID_TEST_LABEL = 32006;   // relabelled by an update handler

inline const STRING_RESOURCE kStrings[] = {
    {IDR_MAIN, "Tester\n\nTest\nTest Files (*.tst)\n.tst\ntestfile\nTest File"},
    {AFX_IDS_APP_TITLE, "Tester"},
};

inline const MENU_ITEM kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New"},
    {MF_STRING, ID_FILE_OPEN, "&Open..."},
    {MF_STRING, ID_FILE_SAVE, "&Save"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP | MF_END, 0, "&Test"},
    {MF_STRING, ID_TEST_VIEW, "&View"},
    {MF_STRING, ID_TEST_DOC, "&Document"},
    {MF_STRING, ID_TEST_FRAME, "&Frame"},
    {MF_STRING, ID_TEST_APP, "&Application"},
    {MF_STRING, ID_TEST_ORPHAN, "&Orphan"},
    {MF_STRING | MF_END, ID_TEST_LABEL, "&Label"},
};
inline const MENU_RESOURCE kMenus[] = {{IDR_MAIN, kMenu}};

inline const ACCEL kAccel[] = {{FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(ID_FILE_NEW)},
                               {FVIRTKEY, VK_F5, static_cast<WORD>(ID_TEST_VIEW)}};
inline const ACCEL_RESOURCE kAccels[] = {{IDR_MAIN, kAccel}};

inline const DLGITEMTEMPLATE kFormItems[] = {
    {"EDIT", "", static_cast<int>(IDC_NAME), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 12},
    {"EDIT", "", static_cast<int>(IDC_COUNT), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 30, 100, 12},
    {"BUTTON", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 10, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_TABSTOP, 120, 30, 40, 14},
};
inline const DLGTEMPLATE kForm = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  170,
                                  50,
                                  "Form",
                                  8,
                                  "MS Sans Serif",
                                  kFormItems};
inline const DIALOG_RESOURCE kDialogs[] = {{IDD_FORM, &kForm}};

inline const RESOURCES kResources = {kStrings, kMenus, kAccels, kDialogs, {}, {}};

inline void registerResources() { RegisterResources(kInstance, &kResources); }

using testsupport::Box;
using testsupport::BoxAnswers;
using testsupport::pump;
using testsupport::pumpUntil;

inline std::string hostOf(const char* dosPath) { return host::toHostPath(dosPath).value(); }

// Writes a document file of the test document's format: "TEST" and a counted string.
inline void writeTestFile(const char* dosPath, const std::string& text) {
  std::string bytes = "TEST";
  bytes += static_cast<char>(text.size());
  bytes += text;
  testsupport::writeFile(hostOf(dosPath), bytes);
}

}  // namespace afxtest
