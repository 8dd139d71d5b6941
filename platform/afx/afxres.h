// The framework's command and string IDs, shared with the programs' resources.
#pragma once

#include "kernel/types.h"

// Commands.
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_CLOSE = 0xE102;
inline constexpr UINT ID_FILE_SAVE = 0xE103;
inline constexpr UINT ID_FILE_SAVE_AS = 0xE104;
inline constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr UINT ID_FILE_MRU_FILE2 = 0xE111;
inline constexpr UINT ID_FILE_MRU_FILE3 = 0xE112;
inline constexpr UINT ID_FILE_MRU_FILE4 = 0xE113;
inline constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT ID_HELP_INDEX = 0xE142;
inline constexpr UINT ID_HELP_USING = 0xE143;
inline constexpr UINT ID_CONTEXT_HELP = 0xE144;
inline constexpr UINT ID_HELP = 0xE145;
inline constexpr UINT ID_DEFAULT_HELP = 0xE146;
inline constexpr UINT ID_NEXT_PANE = 0xE150;
inline constexpr UINT ID_PREV_PANE = 0xE151;

// Strings the program's string table may give; the framework has texts of its own for the rest.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
inline constexpr UINT AFX_IDS_UNTITLED = 0xE001;
inline constexpr UINT AFX_IDS_SAVEFILE = 0xF000;
inline constexpr UINT AFX_IDS_SAVEFILECOPY = 0xF001;
inline constexpr UINT AFX_IDS_OPENFILE = 0xF004;
inline constexpr UINT AFX_IDS_ALLFILTER = 0xF005;
