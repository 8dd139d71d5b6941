// pelmora's resource tables: strings, the main menu, the accelerator table and the dialog
// templates (the pictures are in pictures.cpp).
#include "pelmora/res/pictures_p.h"
#include "pelmora/res/resource.h"

namespace {

const STRING_RESOURCE kStrings[] = {
    {IDR_MAINFRAME, "Pelmora\n\nFolder\nPelmora Files (*.fol)\n.fol\npelmorafile\nPelmora File"},
    {IDS_EXIT_WINDOWS, "E&xit Windows..."},
    {IDS_EXIT, "E&xit"},
    {AFX_IDS_APP_TITLE, "Pelmora"},
};

const MENU_ITEM kMainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New\tCtrl+N"},
    {MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {MF_STRING, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {MF_STRING, ID_FILE_SAVE_AS, "Save &As..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_IMPORT, "&Import..."},
    {MF_POPUP, 0, "&Export"},
    {MF_STRING, ID_FILE_EXPORT_ITEM, "Folder As &Item..."},
    {MF_STRING | MF_END, ID_FILE_EXPORT_GROUP, "Folder As &Group..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_LAUNCH_FILEMANAGER, "Launch &File Manager\tCtrl+Alt+F"},
    {MF_STRING, ID_FILE_LAUNCH_PROGMAN, "Launch &Program Manager\tCtrl+Alt+P"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_RUN, "&Run..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Item"},
    {MF_STRING, ID_ITEM_NEW, "&New...\tIns"},
    {MF_STRING, ID_ITEM_OPEN, "&Open\tEnter"},
    {MF_STRING, ID_ITEM_DELETE, "&Delete\tDel"},
    {MF_STRING, ID_ITEM_PROPERTIES, "&Properties...\tAlt+Enter"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_ITEM_EXPORT, "&Export..."},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, ID_HELP_CONTENTS, "&Contents\tF1"},
    {MF_STRING, ID_HELP_USING, "&Using Help"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_ABOUT, "&About Pelmora..."},
};
const MENU_RESOURCE kMenus[] = {{IDR_MAINFRAME, kMainMenu}};

constexpr ACCEL Key(BYTE fVirt, WORD key, UINT cmd) {
  return {static_cast<BYTE>(FVIRTKEY | fVirt), key, static_cast<WORD>(cmd)};
}

// Insert is listed twice, as the program always had it; the pane and editing keys are the
// framework's and nothing handles them.
const ACCEL kMainAccelerators[] = {
    Key(FCONTROL, 'N', ID_FILE_NEW),
    Key(FCONTROL, 'O', ID_FILE_OPEN),
    Key(FCONTROL, 'S', ID_FILE_SAVE),
    Key(FCONTROL | FALT, 'F', ID_FILE_LAUNCH_FILEMANAGER),
    Key(FCONTROL | FALT, 'P', ID_FILE_LAUNCH_PROGMAN),
    Key(0, VK_INSERT, ID_ITEM_NEW),
    Key(0, VK_INSERT, ID_ITEM_NEW),
    Key(0, VK_RETURN, ID_ITEM_OPEN),
    Key(0, VK_DELETE, ID_ITEM_DELETE),
    Key(FALT, VK_RETURN, ID_ITEM_PROPERTIES),
    Key(0, VK_F1, ID_HELP),
    Key(FSHIFT, VK_F1, ID_CONTEXT_HELP),
    Key(0, VK_F6, ID_NEXT_PANE),
    Key(FSHIFT, VK_F6, ID_PREV_PANE),
    Key(FCONTROL, 'C', ID_EDIT_COPY),
    Key(FCONTROL, VK_INSERT, ID_EDIT_COPY),
    Key(FCONTROL, 'X', ID_EDIT_CUT),
    Key(FSHIFT, VK_DELETE, ID_EDIT_CUT),
    Key(FCONTROL, 'V', ID_EDIT_PASTE),
    Key(FSHIFT, VK_INSERT, ID_EDIT_PASTE),
    Key(FCONTROL, 'Z', ID_EDIT_UNDO),
    Key(FALT, VK_BACK, ID_EDIT_UNDO),
};
const ACCEL_RESOURCE kAccelerators[] = {{IDR_MAINFRAME, kMainAccelerators}};

constexpr int IDC_STATIC = -1;

// The Program Manager dialogs of the import and export commands.
const DLGITEMTEMPLATE kProgmanGroupsItems[] = {
    {"STATIC", "&Group Name:", IDC_STATIC, SS_LEFT, 10, 10, 77, 8},
    {"COMBOBOX", "", IDC_GROUP_NAME, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 10, 20, 130, 48},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 151, 6, 40, 15},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 151, 24, 40, 15},
};
const DLGTEMPLATE kProgmanGroups = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                    0,
                                    0,
                                    197,
                                    48,
                                    "Program Manager Groups",
                                    8,
                                    "MS Sans Serif",
                                    kProgmanGroupsItems};

const DLGITEMTEMPLATE kProgmanItemsItems[] = {
    {"STATIC", "Group:", IDC_STATIC, SS_LEFT, 10, 10, 25, 8},
    {"STATIC", "GroupName", IDC_GROUP, SS_LEFT, 15, 20, 125, 8},
    {"STATIC", "&Item Names:", IDC_STATIC, SS_LEFT, 10, 40, 77, 8},
    {"LISTBOX", "", IDC_ITEM_NAMES, LBS_EXTENDEDSEL | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 10, 50, 131, 70},
    {"BUTTON", "&Select All", IDC_SELECT_ALL, BS_PUSHBUTTON | WS_TABSTOP, 155, 45, 40, 15},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 155, 6, 40, 15},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 155, 24, 40, 15},
};
const DLGTEMPLATE kProgmanItems = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                   0,
                                   0,
                                   201,
                                   123,
                                   "Program Manager Group Items",
                                   8,
                                   "MS Sans Serif",
                                   kProgmanItemsItems};

const DLGITEMTEMPLATE kSplashItems[] = {
    {"STATIC", "#2", IDC_STATIC, SS_ICON, 10, 10, 18, 20},
    {"STATIC", "Pelmora 1.0 for Windows", IDC_STATIC, SS_LEFT, 40, 10, 100, 8},
    {"STATIC", "", IDC_STATIC, SS_BLACKFRAME, 5, 35, 140, 1},
};
const DLGTEMPLATE kSplash = {
    WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT, 0, 0, 151, 55, nullptr, 8, "MS Sans Serif", kSplashItems};

const DLGITEMTEMPLATE kAboutItems[] = {
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 165, 5, 32, 14},
    {"STATIC", "#2", IDC_STATIC, SS_ICON, 10, 10, 18, 20},
    {"STATIC", "Pelmora 1.0 for Windows", IDC_STATIC, SS_LEFT, 40, 10, 100, 8},
    {"STATIC", "", IDC_STATIC, SS_BLACKFRAME, 5, 35, 195, 1},
};
const DLGTEMPLATE kAbout = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                            0,
                            0,
                            206,
                            88,
                            "About Pelmora",
                            8,
                            "MS Sans Serif",
                            kAboutItems};

const DLGITEMTEMPLATE kExitWindowsItems[] = {
    {"STATIC", "#107", IDC_STATIC, SS_ICON, 5, 5, 18, 20},
    {"STATIC", "This will end your Windows session.", IDC_STATIC, SS_LEFT, 30, 10, 130, 8},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 30, 30, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 90, 30, 40, 14},
};
const DLGTEMPLATE kExitWindows = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  160,
                                  50,
                                  "Exit Windows",
                                  8,
                                  "Helv",
                                  kExitWindowsItems};

const DIALOG_RESOURCE kDialogs[] = {
    {IDD_PROGMAN_GROUPS, &kProgmanGroups},
    {IDD_PROGMAN_ITEMS, &kProgmanItems},
    {IDD_EXIT_WINDOWS, &kExitWindows},
    {IDD_ABOUTBOX, &kAbout},
    {IDD_SPLASH, &kSplash},
};

}  // namespace

const RESOURCES& PelmoraResources() {
  static const RESOURCES resources = {kStrings, kMenus,         kAccelerators,
                                      kDialogs, PelmoraIcons(), PelmoraCursors()};
  return resources;
}
