// CFolderItem: one entry of a folder: a title shown under an icon, and a command line started in
// a working directory.
#pragma once

#include "afx/CArchive.h"
#include "afx/CObject.h"
#include "afx/CString.h"
#include "kernel/types.h"

class CFolderItem : public CObject {
  DECLARE_SERIAL(CFolderItem)
 public:
  CFolderItem() = default;
  ~CFolderItem() override = default;

  // The six stored fields in record order: title, command line, reserved value, directory, icon
  // file, icon index. The icon cache is never stored.
  void Serialize(CArchive& ar) override;

  // Copies the six stored fields and empties the icon cache, so the copy derives its own icon.
  CFolderItem& operator=(const CFolderItem& item);

  // The command line split at its first blank. A line that begins with a blank is all program,
  // and its parameters are everything after that first blank.
  CString GetProgram() const;
  CString GetParameters() const;

  // Title, command line and directory from a file path; the reserved value becomes 0 and the
  // icon fields stay as they are. Always TRUE.
  BOOL SetFromFile(LPCSTR lpszPath);
  // The file's name and extension, in lower case.
  static CString TitleFromPath(LPCSTR lpszPath);
  // The whole path, in upper case.
  static CString CommandFromPath(LPCSTR lpszPath);
  // Drive and directory, without a closing backslash unless it is a root such as C:\.
  static CString DirectoryFromPath(LPCSTR lpszPath);

  HICON m_hIcon = nullptr;  // cached icon, NULL until derived
  SHORT m_nReserved = 0;
  CString m_strTitle;
  CString m_strCommandLine;
  CString m_strDirectory;
  CString m_strIconFile;
  SHORT m_nIconIndex = -1;  // -1: no icon chosen
};
