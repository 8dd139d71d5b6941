// The framework's file prompts on CFileDialog.
#include "afx/CFileDialog.h"
#include "afx/fileprompt_p.h"

namespace afx {

// Runs one modal CFileDialog from the request and returns the accepted path; an empty extension,
// filter or title is passed as absent, and an end other than IDOK gives nothing.
std::optional<std::string> promptFileName(const FilePrompt& prompt) {
  CFileDialog dialog(prompt.open ? TRUE : FALSE,
                     prompt.defaultExt.empty() ? nullptr : prompt.defaultExt.c_str(), prompt.fileName.c_str(),
                     prompt.flags, prompt.filter.empty() ? nullptr : prompt.filter.c_str());
  if (!prompt.title.empty()) dialog.m_ofn.lpstrTitle = prompt.title.c_str();
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.GetPathName().str();
}

}  // namespace afx
