// Resource identifiers of pelmora: the main frame's resources, dialog templates, icons, cursors,
// strings and the program's own commands.
#pragma once

#include "afx/afxres.h"
#include "user/resource.h"

// The main frame: menu, accelerator table, window icon and document string.
inline constexpr UINT IDR_MAINFRAME = 2;

// Dialog templates.
inline constexpr UINT IDD_EXIT_WINDOWS = 4;
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_ITEM_PROPERTIES = 101;
inline constexpr UINT IDD_CHANGE_ICON = 102;
inline constexpr UINT IDD_SPLASH = 104;
inline constexpr UINT IDD_RUN = 109;

// Controls of the item dialogs.
inline constexpr int IDC_ITEM_TITLE = 103;
inline constexpr int IDC_COMMAND_LINE = 104;
inline constexpr int IDC_BROWSE = 106;
inline constexpr int IDC_CHANGE_ICON = 108;
// The icon preview of Item Properties; the classic name IDC_ICON is the system's icon cursor.
inline constexpr int IDC_ITEM_ICON = 110;
inline constexpr int IDC_DIRECTORY = 112;
inline constexpr int IDC_ICON_LIST = 117;
inline constexpr int IDC_ICON_BROWSE = 119;
inline constexpr int IDC_ICON_FILE = 120;

// Icons.
inline constexpr UINT IDI_FILE = 101;
inline constexpr UINT IDI_DOCUMENT = 102;
inline constexpr UINT IDI_DEFAULT_ITEM = 104;
inline constexpr UINT IDI_PROGRAM = 105;
inline constexpr UINT IDI_INFORMATION = 107;

// Cursors.
inline constexpr UINT IDC_NODROP = 103;
inline constexpr UINT IDC_DRAGMOVE = 300;
inline constexpr UINT IDC_DRAGCOPY = 301;

// Strings.
inline constexpr UINT IDS_DELETE_PROMPT = 8;
inline constexpr UINT IDS_DELETE_CAPTION = 9;
inline constexpr UINT IDS_ICON_FILTER = 12;
inline constexpr UINT IDS_PROGRAM_FILTER = 13;
inline constexpr UINT IDS_BROWSE = 16;
inline constexpr UINT IDS_EXIT_WINDOWS = 14;
inline constexpr UINT IDS_EXIT = 15;
// What a failed start reports: ShellExecute's result as a message under IDS_OPEN_ERROR.
inline constexpr UINT IDS_EXEC_UNKNOWN = 17;
inline constexpr UINT IDS_EXEC_OUT_OF_MEMORY = 18;
inline constexpr UINT IDS_EXEC_FILE_NOT_FOUND = 19;
inline constexpr UINT IDS_EXEC_PATH_NOT_FOUND = 20;
inline constexpr UINT IDS_EXEC_SHARING = 21;
inline constexpr UINT IDS_EXEC_NO_MEMORY = 22;
inline constexpr UINT IDS_EXEC_WINDOWS_VERSION = 23;
inline constexpr UINT IDS_EXEC_INVALID_EXE = 24;
inline constexpr UINT IDS_EXEC_WRONG_OS = 25;
inline constexpr UINT IDS_EXEC_DOS4 = 26;
inline constexpr UINT IDS_EXEC_UNKNOWN_TYPE = 27;
inline constexpr UINT IDS_EXEC_REAL_MODE = 28;
inline constexpr UINT IDS_EXEC_SECOND_INSTANCE = 29;
inline constexpr UINT IDS_EXEC_COMPRESSED = 30;
inline constexpr UINT IDS_EXEC_INVALID_DLL = 31;
inline constexpr UINT IDS_EXEC_WIN32 = 32;
inline constexpr UINT IDS_OPEN_ERROR = 33;

// Commands.
inline constexpr UINT ID_ITEM_NEW = 32769;
inline constexpr UINT ID_ITEM_PROPERTIES = 32770;
inline constexpr UINT ID_ITEM_OPEN = 32771;
inline constexpr UINT ID_ITEM_DELETE = 32772;
inline constexpr UINT ID_HELP_CONTENTS = 32773;
inline constexpr UINT ID_FILE_EXPORT_ITEM = 32775;
inline constexpr UINT ID_FILE_EXPORT_GROUP = 32776;
inline constexpr UINT ID_ITEM_EXPORT = 32777;
inline constexpr UINT ID_FILE_IMPORT = 32778;
inline constexpr UINT ID_FILE_LAUNCH_PROGMAN = 32780;
inline constexpr UINT ID_FILE_LAUNCH_FILEMANAGER = 32781;
inline constexpr UINT ID_FILE_RUN = 32782;

// The Program Manager dialogs of the import and export commands, and their controls.
inline constexpr UINT IDD_PROGMAN_GROUPS = 107;
inline constexpr UINT IDD_PROGMAN_ITEMS = 108;
inline constexpr int IDC_SELECT_ALL = 3;
inline constexpr int IDC_GROUP_NAME = 121;
inline constexpr int IDC_ITEM_NAMES = 122;
inline constexpr int IDC_GROUP = 124;

// The program's resource tables, registered for its instance at start-up.
const RESOURCES& PelmoraResources();
