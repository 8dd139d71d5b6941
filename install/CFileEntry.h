// CFileEntry: one file of a setup part, from a "File%d" list entry of the setup script.
#pragma once

#include "afx/CObject.h"
#include "afx/CString.h"

class CFileEntry : public CObject {
 public:
  // Reads the value of pszKey in pszSection of the script and splits it into its fields:
  // source, destination, declared size (0 when missing), disk (1 when missing).
  CFileEntry(LPCSTR pszKey, LPCSTR pszSection, LPCSTR pszScript);
  ~CFileEntry() override = default;

  CString m_strSource;  // as written, macros unexpanded
  CString m_strDest;    // as written, macros unexpanded
  LONG m_lSize = 0;     // declared bytes; feeds the space check and the progress gauge only
  SHORT m_nDisk = 1;    // distribution disk holding the source
};
