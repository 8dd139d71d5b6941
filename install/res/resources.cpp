// The setup program's resource tables: strings, dialog templates and the program's icon.
#include "install/res/resource.h"

namespace {

// The placeholders tie these texts to their callers. ReportError puts a path in place of %1
// through AfxFormatString1, while CopyOneFile hands the IDS_INSERT_DISK text to snprintf as its
// format with one integer, so that string must keep exactly one %d: disk 2 gives "Insert disk 2."
// The result there goes into 64 bytes, and a longer wording would be cut off.
const STRING_RESOURCE kStrings[] = {
    {IDS_CANNOT_CREATE_DIR, "Cannot create directory %1!"},
    {IDS_CANNOT_ACCESS_DIR, "Cannot access directory %1!"},
    {IDS_INSERT_DISK, "Insert disk %d."},
    {IDS_CANNOT_CREATE_FILE, "Cannot create %1!"},
    {IDS_CANNOT_LOAD_PROGMAN, "Cannot load Program Manager!"},
    {IDS_INVALID_DRIVE, "The drive you selected is not a valid drive."},
    {IDS_NO_SPACE_TO_WRITE, "Insufficient space to write %1!"},
    {IDS_WRITE_ERROR, "Error writing %1!"},
    {IDS_SELECT_AN_OPTION, "You must select at least one option to continue."},
    {IDS_INVALID_DRIVE_TITLE, "Invalid Drive"},
    {IDS_CANNOT_READ_SCRIPT, "Cannot read %1!"},
};

// Shared by several controls of one dialog, so it cannot pick out a single one; a control whose
// text is exchanged or changed needs an ID of its own.
constexpr int IDC_STATIC = -1;
// DS_SETFONT announces the font that Dialog() fills in; a style passed in place of this one has to
// carry it too.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// Enter presses this button, so a template should have no more than one; the copy progress dialog
// has none.
constexpr DWORD kDefButton = BS_DEFPUSHBUTTON | WS_TABSTOP;

// Builds a template at origin 0,0 with the shared font; sizes are in dialog units, which scale
// with that font. The item count comes from the array through the span, which only refers to the
// items, so they must live as long as the template.
constexpr DLGTEMPLATE Dialog(short cx, short cy, LPCSTR caption, std::span<const DLGITEMTEMPLATE> items,
                             DWORD style = kDialogStyle) {
  return {style, 0, 0, cx, cy, caption, 8, "MS Sans Serif", items};
}

// "#2" names the icon by number and must stay equal to IDI_INSTALL. The entry is copied into the
// item lists below, so a change here moves the icon in each dialog that has it.
const DLGITEMTEMPLATE kIcon = {"STATIC", "#2", IDC_STATIC, SS_ICON, 10, 10, 18, 20};

// The order of items is the Tab order, not the layout: Continue is listed first and takes the
// focus, though Exit stands to its left (x 27 against 83).
const DLGITEMTEMPLATE kWelcomeItems[] = {
    kIcon,
    {"STATIC", "The setup program will setup the application and its associated files.", IDC_TEXT1, SS_LEFT,
     35, 10, 105, 25},
    {"STATIC",
     "Select Continue to move through the setup process. Select Back to review or change responses. Select "
     "Exit to end the installation process.",
     IDC_TEXT2, SS_LEFT, 10, 40, 130, 35},
    {"BUTTON", "&Continue", IDC_CONTINUE, kDefButton, 83, 87, 40, 15},
    {"BUTTON", "&Exit", IDC_EXIT, kButton, 27, 87, 40, 15},
};

// The list is owner-drawn without LBS_HASSTRINGS, so it keeps a value per item and no text; the
// dialog's OnDrawItem has to paint each row. LBS_MULTIPLESEL lets a click toggle one part without
// clearing the others.
const DLGITEMTEMPLATE kOptionsItems[] = {
    kIcon,
    {"STATIC", "Select the application options you want to install.", IDC_TEXT1, SS_LEFT, 35, 10, 110, 25},
    {"STATIC", "Options:", IDC_TEXT2, SS_LEFT, 10, 40, 30, 8},
    {"LISTBOX", "", IDC_OPTION_LIST,
     LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL |
         WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     10, 50, 155, 70},
    {"BUTTON", "&Continue", IDC_CONTINUE, kDefButton, 96, 127, 40, 15},
    {"BUTTON", "&Exit", IDC_EXIT, kButton, 40, 127, 40, 15},
};

// ES_AUTOHSCROLL lets the user type a path wider than the box. The three button IDs are the very
// results DoDestination returns.
const DLGITEMTEMPLATE kDestinationItems[] = {
    kIcon,
    {"STATIC",
     "The setup program will setup the application and its associated files in the following directory.",
     IDC_TEXT1, SS_LEFT, 35, 10, 125, 25},
    {"STATIC", "Path:", IDC_STATIC, SS_LEFT, 11, 42, 20, 8},
    {"EDIT", "", IDC_PATH, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 35, 40, 125, 12},
    {"BUTTON", "&Continue", IDC_CONTINUE, kDefButton, 117, 62, 40, 15},
    {"BUTTON", "&Back", IDC_BACK, kButton, 65, 62, 40, 15},
    {"BUTTON", "&Exit", IDC_EXIT, kButton, 13, 62, 40, 15},
};

// SS_NOPREFIX keeps an ampersand in a file name from turning into an underline. The empty
// IDC_GAUGE control only reserves the place where the percentage bar is drawn.
const DLGITEMTEMPLATE kCopyProgressItems[] = {
    {"STATIC", "Source File:", IDC_SOURCE_LABEL, SS_SIMPLE | SS_NOPREFIX, 5, 5, 190, 8},
    {"STATIC", "", IDC_SOURCE_FILE, SS_SIMPLE | SS_NOPREFIX, 5, 15, 190, 8},
    {"STATIC", "Destination File:", IDC_DEST_LABEL, SS_SIMPLE | SS_NOPREFIX, 5, 25, 190, 8},
    {"STATIC", "", IDC_DEST_FILE, SS_SIMPLE | SS_NOPREFIX, 5, 35, 190, 8},
    {"STATIC", "", IDC_GAUGE, SS_LEFT, 5, 50, 190, 15},
    {"BUTTON", "Cancel", IDCANCEL, kButton, 75, 70, 50, 15},
};

// Fix is the default button, so a stray Enter goes back instead of installing on a disk that may
// be too small. The two right-aligned controls start empty and are filled by CDiskSpaceDlg's data
// exchange.
const DLGITEMTEMPLATE kDiskSpaceItems[] = {
    {"STATIC", "Setup has determined that you may not have enough disk space to accomodate the application.",
     IDC_TEXT1, SS_LEFT, 10, 10, 165, 20},
    {"STATIC", "Please remove some option selections or change your destination path.", IDC_TEXT2, SS_LEFT,
     10, 35, 165, 20},
    {"STATIC", "Select Ignore to continue with the installation, select Fix to change setup information.",
     IDC_STATIC, SS_LEFT, 10, 60, 165, 20},
    {"BUTTON", "Size Information", IDC_STATIC, BS_GROUPBOX, 10, 95, 165, 45},
    {"STATIC", "Space Needed:", IDC_STATIC, SS_LEFT, 20, 110, 55, 8},
    {"STATIC", "", IDC_SPACE_NEEDED, SS_RIGHT, 85, 110, 75, 8},
    {"STATIC", "Space Available:", IDC_STATIC, SS_LEFT, 20, 125, 60, 8},
    {"STATIC", "", IDC_SPACE_AVAILABLE, SS_RIGHT, 85, 125, 75, 8},
    {"BUTTON", "Fix", IDCANCEL, kDefButton, 45, 152, 40, 15},
    {"BUTTON", "Ignore", IDOK, kButton, 101, 152, 40, 15},
};

// The icon comes last here, but its own coordinates place it at 10,10 as elsewhere; the first text
// starts at x 35 to clear it.
const DLGITEMTEMPLATE kSetupFailedItems[] = {
    {"STATIC", "The setup process is incomplete.", IDC_TEXT1, SS_LEFT, 35, 15, 110, 10},
    {"STATIC", "You should run the setup program in its entirety again to complete the process.", IDC_STATIC,
     SS_LEFT, 10, 35, 135, 18},
    {"BUTTON", "OK", IDOK, kDefButton, 58, 62, 40, 15},
    kIcon,
};

const DLGITEMTEMPLATE kSetupSuccessItems[] = {
    {"STATIC", "The setup process was successful!", IDC_TEXT1, SS_LEFT, 35, 15, 115, 10},
    {"BUTTON", "OK", IDOK, kDefButton, 60, 37, 40, 15},
    kIcon,
};

// OK precedes the text so that it gets the focus first. Without ES_AUTOHSCROLL the multiline
// control wraps long lines at its width, so a vertical scroll bar is enough.
const DLGITEMTEMPLATE kReadItems[] = {
    {"BUTTON", "OK", IDOK, kDefButton, 90, 147, 40, 15},
    {"EDIT", "", IDC_READ_TEXT, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 200,
     129},
};

// Offered when m_nRebootLevel is 2. The default button is IDOK, so Enter alone reboots.
const DLGITEMTEMPLATE kRebootItems[] = {
    kIcon,
    {"STATIC", "You need to reboot your system so that all installed options take effect.", IDC_STATIC,
     SS_LEFT, 35, 10, 120, 20},
    {"BUTTON", "Reboot System", IDOK, kDefButton, 9, 52, 70, 15},
    {"BUTTON", "Continue", IDCANCEL, kButton, 87, 52, 70, 15},
    {"STATIC", "Reboot system now?", IDC_STATIC, SS_CENTER, 10, 35, 145, 10},
};

// Offered when m_nRebootLevel is 1; IDOK leads to EW_RESTARTWINDOWS, and Enter chooses it.
const DLGITEMTEMPLATE kRestartItems[] = {
    kIcon,
    {"STATIC", "You need to restart Windows so that all installed options take effect.", IDC_STATIC, SS_LEFT,
     35, 10, 120, 20},
    {"BUTTON", "Restart Windows", IDOK, kDefButton, 9, 52, 70, 15},
    {"BUTTON", "Continue", IDCANCEL, kButton, 87, 52, 70, 15},
    {"STATIC", "Restart Windows now?", IDC_STATIC, SS_CENTER, 10, 35, 145, 8},
};

// The height follows from the lowest buttons plus a margin of 6: 87 + 15 + 6 = 108. Moving the
// buttons means changing it as well.
const DLGTEMPLATE kWelcome = Dialog(151, 108, "Setup", kWelcomeItems);
const DLGTEMPLATE kOptions = Dialog(177, 148, "Option Selection", kOptionsItems);
const DLGTEMPLATE kDestination = Dialog(171, 83, "Destination Path", kDestinationItems);
// Modeless, without a system menu: only its Cancel button ends the copying.
const DLGTEMPLATE kCopyProgress =
    Dialog(201, 88, "Copying Files", kCopyProgressItems, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
const DLGTEMPLATE kDiskSpace = Dialog(186, 173, "Insufficient Disk Space", kDiskSpaceItems);
const DLGTEMPLATE kSetupFailed = Dialog(157, 83, "Setup Failed", kSetupFailedItems);
const DLGTEMPLATE kSetupSuccess = Dialog(161, 58, "Setup Success", kSetupSuccessItems);
// The width leaves 11 units right of the text: 10 + 200 + 11 = 221.
const DLGTEMPLATE kRead = Dialog(221, 168, "Read", kReadItems);
const DLGTEMPLATE kReboot = Dialog(166, 73, "Reboot System", kRebootItems);
const DLGTEMPLATE kRestart = Dialog(166, 73, "Restart Windows", kRestartItems);

// Links the ID a dialog class passes to its base constructor with its template; a new dialog needs
// an entry here besides its IDD constant. The entries hold pointers, so the templates must stay
// objects of static lifetime.
const DIALOG_RESOURCE kDialogs[] = {
    {IDD_DESTINATION, &kDestination},
    {IDD_COPY_PROGRESS, &kCopyProgress},
    {IDD_OPTIONS, &kOptions},
    {IDD_SETUP_FAILED, &kSetupFailed},
    {IDD_WELCOME, &kWelcome},
    {IDD_DISK_SPACE, &kDiskSpace},
    {IDD_SETUP_SUCCESS, &kSetupSuccess},
    {IDD_READ, &kRead},
    {IDD_REBOOT, &kReboot},
    {IDD_RESTART, &kRestart},
};

// clang-format off
// A setup box: a disk going into a carton, 32 by 32 pixels, one character a pixel.
const LPCSTR kInstallIcon[] = {
    "................................",
    "................................",
    "..........KKKKKKKKKKKK..........",
    "..........KNNNNNNNNNNK..........",
    "..........KNNWWWWWWNNK..........",
    "..........KNNWWWWWWNNK..........",
    "..........KNNNNNNNNNNK..........",
    "..........KNNNKKKKNNNK..........",
    "..........KNNNKWWKNNNK..........",
    "..........KNNNKKKKNNNK..........",
    "..........KKKKKKKKKKKK..........",
    "................................",
    "...............KK...............",
    ".............KKKKKK.............",
    "...............KK...............",
    "....KKKKKKKKKKKKKKKKKKKKKKKK....",
    "...KYYYYYYYYYYYYYYYYYYYYYYYYK...",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KYYYYYYYYYKKKKKKKKYYYYYYYYYK..",
    "..KYYYYYYYYYKWWWWWWKYYYYYYYYYK..",
    "..KYYYYYYYYYKKKKKKKKYYYYYYYYYK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYYK..",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "................................",
    "................................",
    "................................",
};
// clang-format on

const PICTURE_COLOR kColors[] = {
    {'K', RGB(0, 0, 0)},
    {'W', RGB(255, 255, 255)},
    {'N', RGB(0, 0, 128)},
    {'Y', RGB(192, 128, 64)},
};

// Each letter drawn in the picture needs its entry in kColors; the dot has none.
const PICTURE_RESOURCE kIcons[] = {{IDI_INSTALL, kInstallIcon, kColors, {}}};

}  // namespace

const RESOURCES& InstallResources() {
  // The initialisers go by position, so a table put in another slot changes its kind; the empty
  // braces are kinds this program has none of. Being static, the object outlives the call, which
  // main relies on when it passes its address to AfxMain.
  static const RESOURCES resources = {kStrings, {}, {}, kDialogs, kIcons, {}};
  return resources;
}
