// CDialog: modal and modeless dialogs.
#include "afx/CDialog.h"

#include "afx/CDC.h"
#include "afx/CWinApp.h"
#include "afx/afxwin_p.h"
#include "afx/tempmap_p.h"
#include "host/guarded.h"

// Runs a dialog template as a window bound to a CDialog. Create and DoModal open a CreationScope
// around the system call, so that the object can be tied to the window while it is being made;
// WM_INITDIALOG then reaches OnInitDialog through AfxDlgProc and fills the controls. OnOK reads
// them back, and EndDialog supplies the result that DoModal returns. m_bModal records which way
// the dialog was started and decides who handles its keyboard input.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_WM_CTLCOLOR()
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  return host::guarded(afx::lcAfx, INT_PTR{TRUE}, [&]() -> INT_PTR {
    // The object has to be in the permanent map by the time WM_INITDIALOG arrives; otherwise
    // OnInitDialog is not called and the dialog opens with default focus.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CDialog))) return TRUE;
    return static_cast<CDialog*>(pWnd)->OnInitDialog();
  });
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(static_cast<WORD>(nIDTemplate))),
      m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd) {}

// Only the pointer is kept, so the name has to stay valid until the dialog is created.
CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  // The window is destroyed only if the permanent map ties it to this object. Overrides in derived
  // classes no longer run at this point.
  if (m_hWnd != nullptr && afx::permanentWnd(m_hWnd) == this) DestroyWindow();
}

HWND CDialog::ownerWindow() const {
  if (m_pParentWnd != nullptr) return m_pParentWnd->m_hWnd;
  CWnd* pMain = AfxGetMainWnd();
  return pMain != nullptr ? pMain->m_hWnd : nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDHelp = nIDTemplate;
  return Create(MAKEINTRESOURCE(static_cast<WORD>(nIDTemplate)), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  m_pParentWnd = pParentWnd;
  m_bModal = FALSE;
  HWND hWnd = nullptr;
  {
    afx::CreationScope scope(this);
    hWnd = ::CreateDialogParam(AfxGetResourceHandle(), m_lpszTemplateName, ownerWindow(), &AfxDlgProc, 0);
  }
  if (hWnd == nullptr) {
    // A creation that failed midway may have bound the object already; detaching keeps it from
    // holding the handle of a dead window.
    if (m_hWnd != nullptr) Detach();
    return FALSE;
  }
  // Binds the object now if that did not happen during creation.
  if (m_hWnd == nullptr) SubclassWindow(hWnd);
  return TRUE;
}

int CDialog::DoModal() {
  m_bModal = TRUE;
  // -1 also comes back when OnInitDialog cannot fill the controls, as it ends the dialog with that
  // value.
  int result = -1;
  {
    afx::CreationScope scope(this);
    result = ::DialogBoxParam(AfxGetResourceHandle(), m_lpszTemplateName, ownerWindow(), &AfxDlgProc, 0);
  }
  if (m_hWnd != nullptr) Detach();  // the dialog is gone by now
  m_bModal = FALSE;
  return result;
}

void CDialog::EndDialog(int nResult) {
  if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

HBRUSH CDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->m_hDlgBkBrush != nullptr && pDC != nullptr &&
      (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN ||
       nCtlColor == CTLCOLOR_MSGBOX)) {
    // Transparent text lets the brush show behind the letters, not a box in the DC's background
    // colour. Other control kinds, such as edits and lists, keep the default colours.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(pApp->m_crDlgTextClr);
    return pApp->m_hDlgBkBrush;
  }
  return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
void CDialog::NextDlgCtrl() const { ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)); }
void CDialog::PrevDlgCtrl() const { ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl != nullptr) ::SetFocus(pWndCtrl->m_hWnd);
}
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID, 0); }
// The message's result is passed on unsplit: the ID is in the low word and DC_HASDEFID in the high
// word when there is a default button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // Modeless dialogs get the dialog keyboard interface here; modal ones in their own loop.
  if (m_bModal || m_hWnd == nullptr) return FALSE;
  // TRUE means the message has been processed, so the caller must not dispatch it again.
  return ::IsDialogMessage(m_hWnd, pMsg);
}
