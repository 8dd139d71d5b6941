// CWnd: attaching windows, the framework's window procedure, dispatch through the message maps,
// and the thin wrappers of the window calls.
#include "afx/CWnd.h"

#include <QLoggingCategory>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "afx/CCmdUI.h"
#include "afx/CDC.h"
#include "afx/CDataExchange.h"
#include "afx/CFrameWnd.h"
#include "afx/CMenu.h"
#include "afx/CWinApp.h"
#include "afx/afx.h"
#include "afx/afxwin_p.h"
#include "afx/tempmap_p.h"
#include "host/guarded.h"
#include "shell/shell.h"
#include "user/centre_p.h"

// Binds C++ objects to window handles and routes each window's messages to its object. While a
// window is being created, a thread-local pointer names the waiting object and a hook attaches it,
// so that messages sent during creation already reach it. From then on AfxWndProc looks the object
// up by handle, and callWndProc records the message and runs WindowProc, which tries OnWndMsg and
// falls back to DefWindowProc. WM_NCDESTROY ends the tie: the object is detached first and
// PostNcDestroy, which may delete it, comes last. Most other members pass m_hWnd straight to the
// window call of the same name.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace afx {

// By default only critical and fatal messages of this category are logged; debug, info and warning
// output has to be enabled by a logging rule.
Q_LOGGING_CATEGORY(lcAfx, "pelmora.afx", QtCriticalMsg)

namespace {

// The message being handled, for Default(); nested sends save and restore it.
thread_local MSG t_currentMsg;

// The CWnd waiting for its window during Create, DoModal or a modeless dialog's Create, attached
// by the creation hook at the first sign of its window.
thread_local CWnd* t_pWndInit = nullptr;
// One hook serves all nested creations on the thread. It is installed when the depth leaves 0 and
// removed when the depth returns to 0.
thread_local HHOOK t_hHookCreate = nullptr;
thread_local int t_nHookDepth = 0;

// A window whose notifications are not dispatched while UpdateData fills its controls.
thread_local HWND t_hLockoutNotify = nullptr;

// Takes the first window created while an object is waiting. The pointer is cleared before
// attaching, so windows made later in the same creation, such as children made by a WM_CREATE
// handler, are not claimed for the same object.
LRESULT creationHook(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == HCBT_CREATEWND && t_pWndInit != nullptr) {
    CWnd* pWnd = t_pWndInit;
    t_pWndInit = nullptr;
    pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(t_hHookCreate, nCode, wParam, lParam);
}

}  // namespace

// Scopes nest. If a frame's WM_CREATE handler makes a view, the depth goes from 1 to 2 and no
// second hook is set; when the view's scope ends, the depth is 1 again and the hook stays for the
// frame.
CreationScope::CreationScope(CWnd* pWnd) {
  previous_ = t_pWndInit;
  t_pWndInit = pWnd;
  if (t_nHookDepth++ == 0) t_hHookCreate = SetWindowsHookEx(WH_CBT, creationHook, nullptr, nullptr);
}

CreationScope::~CreationScope() {
  // Restoring the outer pointer also drops an object whose window never appeared, so a later
  // unrelated window cannot be attached to it.
  t_pWndInit = previous_;
  if (--t_nHookDepth == 0 && t_hHookCreate != nullptr) {
    UnhookWindowsHookEx(t_hHookCreate);
    t_hHookCreate = nullptr;
  }
}

// TRUE while the hook has not yet taken the object. Only addresses are compared, so the question
// can be asked even after the object has deleted itself.
bool CreationScope::pending(const CWnd* pWnd) { return t_pWndInit == pWnd; }

LRESULT callWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may send further messages that come through here again. Each level keeps its own
  // copy, so after a nested send Default() again sees the outer message.
  MSG saved = t_currentMsg;
  t_currentMsg = MSG{hWnd, message, wParam, lParam, 0, {}};
  // A handler that fails answers 0, and the window still lets go of its object below.
  LRESULT result =
      host::guarded(lcAfx, LRESULT{0}, [&] { return pWnd->WindowProc(message, wParam, lParam); });
  // The window's last message: the object lets go of it (and may delete itself).
  if (message == WM_NCDESTROY) finishDestroy(pWnd, hWnd);
  // After finishDestroy the object may no longer exist, so nothing from here on may touch pWnd.
  t_currentMsg = saved;
  return result;
}

// Does nothing when the handle no longer belongs to this object, for instance because a handler
// detached it during its last message.
void finishDestroy(CWnd* pWnd, HWND hWnd) {
  if (permanentWnd(hWnd) != pWnd) return;
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == pWnd) {
    // The program ends with its main window.
    pApp->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  // Detaching comes first because PostNcDestroy may delete the object. It also means that
  // PostNcDestroy runs with m_hWnd already null.
  pWnd->UnsubclassWindow();
  pWnd->PostNcDestroy();
}

// Only one window is locked out at a time: a nested lockout replaces the outer one until it ends,
// and the destructor then puts the outer one back.
LockoutNotify::LockoutNotify(HWND hWnd) : previous_(t_hLockoutNotify) { t_hLockoutNotify = hWnd; }
LockoutNotify::~LockoutNotify() { t_hLockoutNotify = previous_; }

}  // namespace afx

namespace afx::crack {
// These helpers turn raw message parameters into wrapper pointers. A zero window handle gives
// NULL, which is how a handler learns that there is no other window.
CWnd* wnd(WPARAM handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }
// For messages that pack a window handle into a 16-bit word beside other data; HWND_OF turns the
// word back into a full handle.
CWnd* wndWord(UINT word) { return CWnd::FromHandle(HWND_OF(static_cast<WORD>(word))); }
CDC* dc(WPARAM handle) { return CDC::FromHandle(reinterpret_cast<HDC>(handle)); }
CMenu* menu(WPARAM handle) { return CMenu::FromHandle(reinterpret_cast<HMENU>(handle)); }
CScrollBar* scrollBar(UINT word) {
  // Scroll bar controls have no wrapper class of their own here: the handlers only compare the
  // pointer with NULL (the window's own bars).
  return reinterpret_cast<CScrollBar*>(wndWord(word));
}
}  // namespace afx::crack

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // This guard encloses the one in callWndProc and so also covers the lookup and the work after
  // the last message, which run outside the inner one. No exception may pass into the window
  // system that called this procedure.
  return host::guarded(afx::lcAfx, LRESULT{0}, [&]() -> LRESULT {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A window of a framework class without an attached object still needs its default processing.
    if (pWnd == nullptr) return ::DefWindowProc(hWnd, message, wParam, lParam);
    return afx::callWndProc(pWnd, hWnd, message, wParam, lParam);
  });
}

//
// Handles and attaching.
//
CWnd::~CWnd() {
  // Only the permanent owner destroys the window; a temporary wrapper goes away without touching
  // it. Virtual calls made from here reach CWnd's own versions, so the PostNcDestroy triggered by
  // the destruction does nothing and cannot delete the object a second time.
  if (m_hWnd != nullptr && afx::permanentWnd(m_hWnd) == this) {
    ::DestroyWindow(m_hWnd);
    // A window that did not reach its last message still lets go of this object.
    if (m_hWnd != nullptr) Detach();
  }
}

// A window without a permanent object gets a temporary wrapper. CWinApp's default OnIdle deletes
// those, so a pointer obtained here should be used at once and not stored.
CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  CWnd* pWnd = afx::permanentWnd(hWnd);
  return pWnd != nullptr ? pWnd : afx::tempWnd(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd == nullptr ? nullptr : afx::permanentWnd(hWnd); }

// Keeps the relation one to one: fails for a null handle, for an object that already has a window
// and for a window that already has a permanent object.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == nullptr || m_hWnd != nullptr || afx::permanentWnd(hWndNew) != nullptr) return FALSE;
  afx::setPermanentWnd(hWndNew, this);
  m_hWnd = hWndNew;
  return TRUE;
}

// Drops the tie but leaves the window alive and its window procedure unchanged. For a window whose
// procedure was replaced, UnsubclassWindow is the call that also puts the old one back.
HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != nullptr && afx::permanentWnd(hWnd) == this) afx::removePermanentWnd(hWnd);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // The object must be in the map before the procedure is switched, or the next message would find
  // no object and get only the default processing.
  if (!Attach(hWnd)) return FALSE;
  auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWL_WNDPROC));
  // A window of a class from AfxRegisterWndClass already runs AfxWndProc. Saving that as
  // m_pfnSuper would make DefWindowProc call back into AfxWndProc without end, so the member stays
  // null.
  if (current != &AfxWndProc) {
    m_pfnSuper = current;
    ::SetWindowLongPtr(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  }
  return TRUE;
}

// FALSE when there is no parent, when the parent has no control with this ID, or when the control
// already has a permanent object.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
  // The procedure must go back before Detach clears m_hWnd. When m_pfnSuper is null nothing was
  // replaced and only the detaching remains.
  if (m_pfnSuper != nullptr && m_hWnd != nullptr) {
    ::SetWindowLongPtr(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
  }
  return Detach();
}

//
// Creation and destruction.
//
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // An override may change any field of cs, since CreateEx makes the window from cs and not from
  // its own arguments. Returning FALSE there cancels the creation. The brush is a system colour
  // index plus one, so that index 0 is not mistaken for no brush.
  if (cs.lpszClass == nullptr) {
    // Child windows of the framework: double clicks, the arrow and the window colour.
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1)));
  }
  return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // Turns the edges of rect into position and size: {10, 20, 110, 70} becomes x 10, y 20, width
  // 100, height 50. A child window has no menu, so the menu argument carries its control ID.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  CREATESTRUCT cs;
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // A cancelled creation still ends in PostNcDestroy, so that objects which delete themselves
  // there are not leaked. The object may be gone afterwards, and only the return follows.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  HWND hWnd = nullptr;
  bool neverAttached = false;
  {
    // The block limits the hook to this one call. The window is normally attached before its first
    // creation message is sent.
    afx::CreationScope scope(this);
    hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                            cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Has to be asked inside the block, because the scope's destructor puts the previous pointer
    // back.
    neverAttached = afx::CreationScope::pending(this);
  }
  if (hWnd == nullptr) {
    // A window that was made and destroyed again has already ended this object's life through
    // its last message; one that never existed ends it here, the same way.
    if (neverAttached) PostNcDestroy();
    return FALSE;
  }
  if (m_hWnd == nullptr) SubclassWindow(hWnd);  // a class the hook did not see
  // FALSE also when the window exists but could not be attached to this object.
  return m_hWnd == hWnd;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  // The window's last message may delete this object during the call, so no member may be used
  // after it.
  return ::DestroyWindow(m_hWnd);
}

// The last call on an object whose window is gone or was never made. By default the object stays
// with its owner; a class made with new, such as CView, overrides this to delete itself.
void CWnd::PostNcDestroy() {}

//
// Messages.
//
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // Default processing is for messages that nothing handled. A handler that also wants it has to
  // call Default().
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Commands are not looked up under WM_COMMAND in the message map; OnCommand routes them by ID
  // and code. When it returns FALSE, the message goes on to the default processing.
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  // Starts at the map of the object's actual class. The entry's function receives the raw
  // parameters, and its return value becomes the result of the message.
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, 0, 0);
  if (e == nullptr) return FALSE;
  *pResult = e->pfn(this, wParam, lParam);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed control keeps its original behaviour, since its former procedure handles whatever
  // the object does not.
  if (m_pfnSuper != nullptr) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Repeats the message with its original parameters: changing a handler's arguments before
  // calling the base version has no effect on what the default processing sees. Only meaningful
  // while a message is being handled.
  const MSG& msg = afx::t_currentMsg;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

namespace {

// Tells whether a command is enabled, without changing any menu.
class CTestCmdUI : public CCmdUI {
 public:
  // Only the enabled state is of interest, so the other setters do nothing. m_bEnabled starts as
  // TRUE, and a command without an update handler therefore counts as enabled.
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR) override {}
  BOOL m_bEnabled = TRUE;
};

}  // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The command ID is the low word of wParam; lParam holds the control in its low word and the
  // notification code in its high word. An lParam of 0x03000124 means control 0x0124 and code
  // 0x0300.
  UINT nID = static_cast<UINT>(LOWORD(static_cast<DWORD>(wParam)));
  HWND hWndCtrl = HWND_OF(LOWORD(static_cast<DWORD>(lParam)));
  int nCode = HIWORD(static_cast<DWORD>(lParam));
  if (hWndCtrl == nullptr) {
    // A menu command or an accelerator: only when it is enabled now.
    if (nID == 0) return FALSE;
    CTestCmdUI state;
    state.m_nID = nID;
    // The return value is ignored: finding no update handler just leaves the command enabled.
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // A disabled command counts as handled, so an accelerator cannot run what the menu shows
    // greyed, and the default processing does not see it either.
    if (!state.m_bEnabled) return TRUE;
    nCode = CN_COMMAND;
  } else if (m_hWnd == afx::t_hLockoutNotify) {
    return TRUE;  // a control of this window being filled by UpdateData
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// FALSE means the message was not used up here and goes on to its normal dispatch.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Overrides move values between controls and members, in the direction given by the CDataExchange
// that UpdateData passes.
void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  // Filling an edit control makes it notify its parent as if the user had typed. Until this
  // function returns, OnCommand swallows such notifications for this window, so change handlers do
  // not run on half-filled controls.
  afx::LockoutNotify lockout(m_hWnd);
  DoDataExchange(&dx);
  return !dx.m_bFailed;
}

//
// Wrappers.
//
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = GetStyle();
  // Removal comes before addition, so a bit named in both ends up set. With style 5, remove 1 and
  // add 2 the result is 6.
  DWORD newStyle = (style & ~dwRemove) | dwAdd;
  // FALSE here means that nothing had to change, not that an error occurred.
  if (style == newStyle) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(newStyle));
  // Nonzero flags, such as SWP_FRAMECHANGED, are passed on without moving, resizing, reordering or
  // activating the window.
  if (nFlags != 0)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const {
  HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
  // A window without an owner, such as a child, reports its parent instead.
  return FromHandle(hOwner != nullptr ? hOwner : ::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const {
  // The search begins at the parent, so a frame never finds itself. Only permanent objects are
  // considered, since a temporary wrapper is never the program's real frame object; the type check
  // is what makes the cast valid.
  for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h)) {
    CWnd* pWnd = FromHandlePermanent(h);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(pWnd);
  }
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  // Climbs only while the current window is a child, so it stops at a popup even if that has an
  // owner. If a child has no parent, the child itself is the answer.
  while (h != nullptr && (::GetWindowLong(h, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) != 0) {
    HWND parent = ::GetParent(h);
    if (parent == nullptr) break;
    h = parent;
  }
  return FromHandle(h);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd); }
void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
  return ::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount);
}
int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Cleared first, so a missing control leaves an empty string and not the old contents.
  rString.Empty();
  HWND hItem = ::GetDlgItem(m_hWnd, nID);
  if (hItem == nullptr) return 0;
  // The text length excludes the terminating NUL, hence n + 1 as the limit: \"Open\" gives n = 4
  // and a limit of 5. ReleaseBuffer then sets the length from the NUL actually written.
  int n = ::GetWindowTextLength(hItem);
  ::GetWindowText(hItem, rString.GetBuffer(n), n + 1);
  rString.ReleaseBuffer();
  return rString.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

// Each child gets the message before its own children do. With bDeep FALSE only the direct
// children get it.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
       hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    ::SendMessage(hChild, message, wParam, lParam);
    // Checking for children first avoids making temporary wrappers for windows where the recursion
    // would find nothing.
    if (bDeep && ::GetWindow(hChild, GW_CHILD) != nullptr)
      FromHandle(hChild)->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

void CWnd::SetWindowText(LPCSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
  // Works as in GetDlgItemText: room for n characters, a limit that includes the NUL, then the
  // length taken from the text.
  int n = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, rString.GetBuffer(n), n + 1);
  rString.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // A null pWndInsertAfter has the same value as HWND_TOP, so the window goes to the top of the
  // order unless nFlags contains SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPRECT lpRect) const {
  // Both corners are converted as points, so the size is kept. With the client origin at screen
  // (300, 200), {0, 0, 100, 50} becomes {300, 200, 400, 250}.
  POINT p[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
  ::ClientToScreen(m_hWnd, &p[0]);
  ::ClientToScreen(m_hWnd, &p[1]);
  *lpRect = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPRECT lpRect) const {
  POINT p[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
  ::ScreenToClient(m_hWnd, &p[0]);
  ::ScreenToClient(m_hWnd, &p[1]);
  *lpRect = RECT{p[0].x, p[0].y, p[1].x, p[1].y};
}
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
  return ::GetWindowPlacement(m_hWnd, lpwndpl);
}
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
  return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  bool child = (GetStyle() & WS_CHILD) != 0;
  // An explicit window wins; otherwise a child is centred on its parent and other windows on their
  // owner.
  HWND hCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd
                 : child                    ? ::GetParent(m_hWnd)
                                            : ::GetWindow(m_hWnd, GW_OWNER);
  // A popup may have no owner; the parent is then the next choice.
  if (!child && hCenter == nullptr) hCenter = ::GetParent(m_hWnd);
  user::centreWindow(m_hWnd, hCenter);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(const RECT* lpRect) { ::ValidateRect(m_hWnd, lpRect); }
// The DC has to be given back with ReleaseDC on the same window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

void CWnd::ScrollWindow(int xAmount, int yAmount, const RECT* lpRect, const RECT* lpClipRect) {
  ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const {
  ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

// Returns the window that had the focus before, possibly as a temporary wrapper, or NULL when
// there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return static_cast<UINT>(::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer));
}
BOOL CWnd::KillTimer(int nIDEvent) { return ::KillTimer(m_hWnd, static_cast<UINT_PTR>(nIDEvent)); }
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// NULL takes the menu off the window.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  // Without a caption the box carries the application's name.
  return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

//
// Default handlers: the window's default processing.
//
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
// These handlers ignore their arguments, because Default() repeats the recorded message. CWnd's
// own message map has no entries, so each runs only through a derived class's map or when an
// override calls it.
void CWnd::OnActivateApp(BOOL, HTASK) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnClose() { Default(); }
// The result matters to the creation: -1 from WM_CREATE makes the window creation fail.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
// Detaching does not depend on this handler: callWndProc does it after WM_NCDESTROY, even when an
// override never calls the base version.
void CWnd::OnNcDestroy() { Default(); }
// The default processing validates the window. An override that does not call this has to begin
// and end the painting itself, or WM_PAINT keeps coming back.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnWinIniChange(LPCSTR) { Default(); }

//
// Window classes.
//
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // Callers receive pointers into these strings. Each string has its own allocation, so the
  // pointers stay valid when the vector grows.
  static std::vector<std::unique_ptr<std::string>> names;
  char buf[96];
  // The name is built from all the arguments, so equal requests share one class and different ones
  // cannot collide. Style 8 gives a name that begins with \"Afx:8:\".
  std::snprintf(buf, sizeof buf, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  for (const auto& n : names)
    if (*n == buf) return n->c_str();
  WNDCLASS wc;
  wc.style = nClassStyle;
  // Windows of such a class run the framework's procedure from the start, so SubclassWindow only
  // has to attach the object.
  wc.lpfnWndProc = &AfxWndProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = buf;
  WNDCLASS existing;
  // The class may already be registered for this instance without being in the list; registering
  // it again would fail, so it is used as it is. NULL is returned only when a needed registration
  // fails, and the name is then not remembered, so a later call tries again.
  if (!::GetClassInfo(wc.hInstance, buf, &existing) && ::RegisterClass(&wc) == 0) return nullptr;
  names.push_back(std::make_unique<std::string>(buf));
  return names.back()->c_str();
}
