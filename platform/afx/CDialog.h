// CDialog: a dialog from a template, modal (DoModal) or modeless (Create), with dialog data
// exchange between its members and its controls.
#pragma once

#include "afx/CWnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  // For a modeless dialog made later with Create.
  CDialog() = default;
  // A NULL parent means the program's main window owns the dialog.
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless: makes the dialog; FALSE when the template is missing or the creation failed.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  // Runs the dialog modally and returns what ended it (EndDialog), -1 when it cannot be made.
  virtual int DoModal();
  void EndDialog(int nResult);

  // WM_INITDIALOG: fills the controls from the members (UpdateData(FALSE)); TRUE lets the dialog
  // put the focus on its first tab stop.
  virtual BOOL OnInitDialog();

  void MapDialogRect(LPRECT lpRect) const;
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // OK: reads and checks the controls, then ends the dialog with IDOK; a failed check keeps it.
  virtual void OnOK();
  // Cancel, Escape and Close: ends the dialog with IDCANCEL.
  virtual void OnCancel();
  // With the application's dialog colours (CWinApp::SetDialogBkColor), the dialog, its statics
  // and its buttons are painted on that background in that text colour.
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  LPCSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  HWND ownerWindow() const;
  BOOL m_bModal = FALSE;
};

// The dialog procedure of the framework's dialogs: WM_INITDIALOG calls OnInitDialog; everything
// else goes through the dialog's message map.
INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
