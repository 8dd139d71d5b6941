// pelmora's resource tables: strings, the main menu, the accelerator table and the dialog
// templates (the pictures are in pictures.cpp).
#include "pelmora/res/pictures_p.h"
#include "pelmora/res/resource.h"

namespace {

// The IDR_MAINFRAME entry is MFC's document string, whose seven fields are told apart by position:
// window title, default document name (empty here), name of the document type, file filter,
// extension, registry type and its readable name. An empty field must keep its newline, or the
// ones after it move up. In the two filter strings each description is followed by its patterns,
// with a bar after each part and a second bar at the end. The %1 in the delete prompt marks where
// text is filled in.
const STRING_RESOURCE kStrings[] = {
    {IDR_MAINFRAME, "Pelmora\n\nFolder\nPelmora Files (*.fol)\n.fol\npelmorafile\nPelmora File"},
    {IDS_DELETE_PROMPT, "Are you sure you want to delete item '%1'?"},
    {IDS_DELETE_CAPTION, "Delete"},
    {IDS_ICON_FILTER,
     "Icon Files|*.ico;*.exe;*.dll|Programs (*.exe)|*.exe|Libraries (*.dll)|*.dll|Icons (*.ico)|*.ico|"
     "All Files (*.*)|*.*||"},
    {IDS_PROGRAM_FILTER, "Programs|*.exe;*.pif;*.com;*.bat|All Files (*.*)|*.*||"},
    {IDS_BROWSE, "Browse"},
    {IDS_EXIT_WINDOWS, "E&xit Windows..."},
    {IDS_EXIT, "E&xit"},
    {IDS_EXEC_UNKNOWN, "Cannot open file.  Unknown error."},
    {IDS_EXEC_OUT_OF_MEMORY, "Out of memory/EXE is invalid or corrupt."},
    {IDS_EXEC_FILE_NOT_FOUND, "File not found."},
    {IDS_EXEC_PATH_NOT_FOUND, "Path not found."},
    {IDS_EXEC_SHARING, "Network or sharing error."},
    {IDS_EXEC_NO_MEMORY, "Insufficient memory to load application."},
    {IDS_EXEC_WINDOWS_VERSION, "Application uses an incorrect version of Windows."},
    {IDS_EXEC_INVALID_EXE, "EXE is invalid."},
    {IDS_EXEC_WRONG_OS, "Application uses the wrong operating system."},
    {IDS_EXEC_DOS4, "Cannot load MS-DOS 4.0 application."},
    {IDS_EXEC_UNKNOWN_TYPE, "Unknown EXE type."},
    {IDS_EXEC_REAL_MODE, "Cannot load real-mode application."},
    {IDS_EXEC_SECOND_INSTANCE, "Cannot load second instance of application."},
    {IDS_EXEC_COMPRESSED, "Cannot load compressed EXE.  You must decompress it first."},
    {IDS_EXEC_INVALID_DLL, "Invalid or corrupt DLL."},
    {IDS_EXEC_WIN32, "Cannot load application.  It requires Microsoft Windows 32-bit extensions."},
    {IDS_OPEN_ERROR, "Open Error"},
    {AFX_IDS_APP_TITLE, "Pelmora"},
};

// The tree is written as a flat list: MF_POPUP opens a submenu whose entries follow it, and MF_END
// marks the last entry of a level. After "Folder As Group" ends the Export submenu, the next
// separator belongs to File again, until Exit ends that. Help carries both flags, being the last
// popup of the bar with entries of its own. The text after a tab is only shown; the keys
// themselves work through kMainAccelerators, so a changed shortcut has to be changed in both. The
// grayed "Recent File" entry is the place where MFC puts its recent file list.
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
// The menu has the same identifier as the accelerator table, the document string and the window
// icon, since MFC's frame loads them by one number.
const MENU_RESOURCE kMenus[] = {{IDR_MAINFRAME, kMainMenu}};

// FVIRTKEY makes the key a virtual key code rather than a character, so letters must be given as
// capitals: 'N' is 78, the N key, while 'n' is 110, the decimal point of the numeric keypad. The
// command is narrowed to 16 unsigned bits, which hold identifiers up to 65535, so the program's
// own commands from 32769 on fit.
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

// Shared by controls that no code needs to address. A static whose text or picture is set at run
// time needs an identifier of its own, as IDC_GROUP has.
constexpr int IDC_STATIC = -1;

// The Program Manager dialogs of the import and export commands.
const DLGITEMTEMPLATE kProgmanGroupsItems[] = {
    {"STATIC", "&Group Name:", IDC_STATIC, SS_LEFT, 10, 10, 77, 8},
    {"COMBOBOX", "", IDC_GROUP_NAME, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 10, 20, 130, 48},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 151, 6, 40, 15},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 151, 24, 40, 15},
};
// After the style come position, width and height in dialog units, the caption, and the font's
// size and face, which count because of DS_SETFONT. The position of 0, 0 does not matter much, as
// CProgmanGroupsDlg centres itself when shown. The combo box's height of 48 includes its dropped
// list, which is why it may reach past the dialog's bottom edge.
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

// "#2" names an icon by number, here that of IDR_MAINFRAME; as text it does not follow when the
// constant changes. The black frame is one unit high and so appears as a line.
const DLGITEMTEMPLATE kSplashItems[] = {
    {"STATIC", "#2", IDC_STATIC, SS_ICON, 10, 10, 18, 20},
    {"STATIC", "Pelmora 1.0 for Windows", IDC_STATIC, SS_LEFT, 40, 10, 100, 8},
    {"STATIC", "", IDC_STATIC, SS_BLACKFRAME, 5, 35, 140, 1},
};
// There is no caption, system menu or button here, so the template offers the user nothing to
// click to close it. WS_VISIBLE makes it appear as soon as it is created, even as a modeless
// dialog.
const DLGTEMPLATE kSplash = {
    WS_POPUP | WS_VISIBLE | WS_BORDER | DS_SETFONT, 0, 0, 151, 55, nullptr, 8, "MS Sans Serif", kSplashItems};

// The version text also stands in kSplashItems, so the two have to be changed together.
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

// "#107" is the number of IDI_INFORMATION written as text, so the two must be kept equal by hand.
// OK is the default button, so Enter confirms from the start.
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

// The common style of the Item Properties, Change Icon and Run dialogs. Without DS_SETFONT the
// size and face given in their templates would not be used.
constexpr DWORD kModalDialog = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
// ES_AUTOHSCROLL lets the text scroll as it is typed; without it an edit field takes no more than
// fits its visible width, too little for a long path.
constexpr DWORD kTextField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// ES_UPPERCASE turns what is typed into the directory field into capitals, while the title and
// command line keep their case. The icon static has no text, so its picture has to be set by code.
// Tab order follows this list, not the layout: File and Icon come before OK and Cancel, although
// those are drawn above them.
const DLGITEMTEMPLATE kItemPropertiesItems[] = {
    {"STATIC", "&Title:", IDC_STATIC, SS_LEFT, 10, 7, 20, 8},
    {"EDIT", "", IDC_ITEM_TITLE, kTextField, 65, 5, 120, 12},
    {"STATIC", "&Command Line:", IDC_STATIC, SS_LEFT, 10, 22, 50, 8},
    {"EDIT", "", IDC_COMMAND_LINE, kTextField, 65, 20, 120, 12},
    {"STATIC", "&Directory:", IDC_STATIC, SS_LEFT, 10, 37, 35, 8},
    {"EDIT", "", IDC_DIRECTORY, kTextField | ES_UPPERCASE, 65, 35, 120, 12},
    {"STATIC", "", IDC_ITEM_ICON, SS_ICON, 25, 55, 18, 20},
    {"BUTTON", "&File...", IDC_BROWSE, BS_PUSHBUTTON | WS_TABSTOP, 195, 45, 40, 15},
    {"BUTTON", "&Icon...", IDC_CHANGE_ICON, BS_PUSHBUTTON | WS_TABSTOP, 195, 63, 40, 15},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 195, 6, 40, 15},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 195, 24, 40, 15},
};
const DLGTEMPLATE kItemProperties = {
    kModalDialog, 0, 0, 241, 88, "Item Properties", 8, "MS Sans Serif", kItemPropertiesItems};

// The list is owner-drawn without LBS_HASSTRINGS, so it keeps a value per entry instead of text,
// and the dialog must draw each entry itself. Its columns scroll sideways; LBS_DISABLENOSCROLL
// keeps the scroll bar in view, disabled, when everything fits, and LBS_NOINTEGRALHEIGHT keeps the
// given height instead of rounding it to whole entries.
const DLGITEMTEMPLATE kChangeIconItems[] = {
    {"STATIC", "File Name:", IDC_STATIC, SS_LEFT, 10, 10, 35, 8},
    {"STATIC", "", IDC_ICON_FILE, SS_LEFT | WS_GROUP, 50, 10, 120, 8},
    {"STATIC", "&Current Icon:", IDC_STATIC, SS_LEFT, 10, 25, 45, 8},
    {"LISTBOX", "", IDC_ICON_LIST,
     WS_BORDER | WS_HSCROLL | WS_GROUP | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT |
         LBS_MULTICOLUMN | LBS_DISABLENOSCROLL,
     50, 40, 120, 35},
    {"BUTTON", "&File...", IDC_ICON_BROWSE, BS_PUSHBUTTON | WS_TABSTOP, 180, 45, 39, 15},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 180, 6, 40, 15},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 180, 24, 40, 15},
};
const DLGTEMPLATE kChangeIcon = {kModalDialog,    0, 0, 226, 83, "Change Icon", 8, "MS Sans Serif",
                                 kChangeIconItems};

// IDC_COMMAND_LINE and IDC_BROWSE are used in Item Properties as well; control identifiers need to
// be unique only within one dialog.
const DLGITEMTEMPLATE kRunItems[] = {
    {"STATIC", "&Command Line:", IDC_STATIC, SS_LEFT, 10, 10, 50, 8},
    {"EDIT", "", IDC_COMMAND_LINE, kTextField, 10, 20, 120, 12},
    {"BUTTON", "&File...", IDC_BROWSE, BS_PUSHBUTTON | WS_TABSTOP, 140, 45, 40, 15},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 6, 40, 15},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 140, 24, 40, 15},
};
const DLGTEMPLATE kRun = {kModalDialog, 0, 0, 186, 68, "Run", 8, "MS Sans Serif", kRunItems};

// A new template also needs an entry here to be found by its identifier. Numbers may repeat
// between kinds of resource: 101 is both IDD_ITEM_PROPERTIES and IDI_FILE.
const DIALOG_RESOURCE kDialogs[] = {
    {IDD_PROGMAN_GROUPS, &kProgmanGroups},
    {IDD_PROGMAN_ITEMS, &kProgmanItems},
    {IDD_EXIT_WINDOWS, &kExitWindows},
    {IDD_ABOUTBOX, &kAbout},
    {IDD_ITEM_PROPERTIES, &kItemProperties},
    {IDD_CHANGE_ICON, &kChangeIcon},
    {IDD_SPLASH, &kSplash},
    {IDD_RUN, &kRun},
};

}  // namespace

// The tables are put together on the first call, so the picture functions run then and not during
// static initialisation, where the order between source files is not fixed. The reference stays
// valid until the program ends.
const RESOURCES& PelmoraResources() {
  static const RESOURCES resources = {kStrings, kMenus,         kAccelerators,
                                      kDialogs, PelmoraIcons(), PelmoraCursors()};
  return resources;
}
