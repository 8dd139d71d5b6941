// CRunDlg: the Run dialog (template IDD_RUN): a command line typed in once and started without
// making a folder item. File... fills it from a program chosen in the open-file dialog.
#pragma once

#include "afx/CCenteredDlg.h"
#include "pelmora/model/CFolderItem.h"

class CRunDlg : public CCenteredDlg {
 public:
  explicit CRunDlg(CWnd* pParent = nullptr);

  // The temporary item: its command line is the edit control's; File... sets its directory.
  CFolderItem m_item;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnBrowse();

  DECLARE_MESSAGE_MAP()
};
