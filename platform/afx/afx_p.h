// State and texts of the framework shared between its classes.
// Private to the afx module: its own sources and tests include this; nothing else does.
#pragma once

#include <functional>
#include <string>

#include "kernel/types.h"

namespace afx {

// What the core needs of the application object: the program's name (the caption of the
// framework's message boxes) and the window that owns those boxes. The application object fills
// it in; until then boxes have the default caption and no owner.
struct AppState {
  std::string name;
  std::function<HWND()> ownerWindow;
};
AppState& appState();

// The framework's own message texts; "%1" stands for a file name.
inline constexpr char kUntitled[] = "Untitled";
inline constexpr char kFailedToOpenDoc[] = "Failed to open document.";
inline constexpr char kFailedToSaveDoc[] = "Failed to save document.";
inline constexpr char kFailedToCreateDoc[] = "Failed to create empty document.";
inline constexpr char kUnexpectedFormat[] = "Unexpected file format.";
inline constexpr char kAskToSave[] = "Save Changes to %1?";

// The text for a prompt identifier (AFX_IDP_...); empty for an unknown one.
std::string promptText(UINT nIDP);
// The message for a file error of the given cause (CFileException::...) on a file.
std::string fileErrorMessage(int cause, const char* fileName);
// text with every "%1" replaced by arg.
std::string formatString1(const std::string& text, const char* arg);

}  // namespace afx
