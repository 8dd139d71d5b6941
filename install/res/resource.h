// Resource identifiers of the setup program: its icon, dialog templates, control IDs and strings.
#pragma once

#include "afx/afxres.h"
#include "user/resource.h"

// The program's icon: the main window's class icon and the picture in most dialogs.
inline constexpr UINT IDI_INSTALL = 2;

// Dialog templates.
inline constexpr UINT IDD_DESTINATION = 101;
inline constexpr UINT IDD_COPY_PROGRESS = 104;
inline constexpr UINT IDD_OPTIONS = 105;
inline constexpr UINT IDD_SETUP_FAILED = 106;
inline constexpr UINT IDD_WELCOME = 107;
inline constexpr UINT IDD_DISK_SPACE = 109;
inline constexpr UINT IDD_SETUP_SUCCESS = 110;
inline constexpr UINT IDD_READ = 111;
inline constexpr UINT IDD_REBOOT = 112;
inline constexpr UINT IDD_RESTART = 113;

// Controls. The wizard's buttons are also the results of its steps.
inline constexpr int IDC_PATH = 101;
inline constexpr int IDC_GAUGE = 107;
inline constexpr int IDC_SOURCE_LABEL = 108;
inline constexpr int IDC_SOURCE_FILE = 109;
inline constexpr int IDC_DEST_LABEL = 110;
inline constexpr int IDC_DEST_FILE = 111;
inline constexpr int IDC_OPTION_LIST = 114;
inline constexpr int IDC_TEXT1 = 115;
inline constexpr int IDC_TEXT2 = 116;
inline constexpr int IDC_BACK = 117;
inline constexpr int IDC_CONTINUE = 118;
inline constexpr int IDC_EXIT = 121;
inline constexpr int IDC_READ_TEXT = 122;
inline constexpr int IDC_SPACE_NEEDED = 123;
inline constexpr int IDC_SPACE_AVAILABLE = 124;

// Strings.
inline constexpr UINT IDS_CANNOT_CREATE_DIR = 5;
inline constexpr UINT IDS_CANNOT_ACCESS_DIR = 6;
inline constexpr UINT IDS_INSERT_DISK = 7;
inline constexpr UINT IDS_CANNOT_CREATE_FILE = 8;
inline constexpr UINT IDS_CANNOT_LOAD_PROGMAN = 9;
inline constexpr UINT IDS_INVALID_DRIVE = 10;
inline constexpr UINT IDS_NO_SPACE_TO_WRITE = 11;
inline constexpr UINT IDS_WRITE_ERROR = 12;
inline constexpr UINT IDS_SELECT_AN_OPTION = 13;
inline constexpr UINT IDS_INVALID_DRIVE_TITLE = 14;
inline constexpr UINT IDS_CANNOT_READ_SCRIPT = 15;

// The program's resource tables, registered for its instance at start-up.
const RESOURCES& InstallResources();
