// CFrameWnd: the main window around a view: menu, accelerators, icon and title from one resource
// ID, the active view, command routing (view, then frame, then application), the update of menu
// items before a menu opens, and closing with the save prompt.
#pragma once

#include "afx/CString.h"
#include "afx/CWnd.h"

class CDocument;
class CView;
struct CCreateContext;

// Frame style of the framework: the title shows the document's title after the frame's own.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
// Control ID of a frame's view.
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  static const CRect rectDefault;  // the window system's default position and size

  CFrameWnd() = default;
  ~CFrameWnd() override;

  // lpszMenuName names the menu resource (NULL: no menu).
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  // Creates the frame, hidden, from resource nIDResource: menu, accelerator table, icon, and the
  // title from the first field of the string of that ID; the view from pContext.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL LoadAccelTable(LPCSTR lpszResourceName);

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();

  // Shows the frame (nCmdShow -1: normally when hidden, restored when minimised) on top.
  virtual void ActivateFrame(int nCmdShow = -1);
  // Makes the first view active, sends every view its initial update, shows the frame when
  // bMakeVisible, and sets the title.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  // Fits the view to the client area.
  virtual void RecalcLayout();
  // The title: the frame's own ("Pelmora"), then " - " and the active document's title.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Accelerators of the frame's table.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  // Menu items without an update handler and without a command handler are disabled.
  BOOL m_bAutoMenuEnable = TRUE;
  CString m_strTitle;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // Frames are made with new by their document template and delete themselves with their window.
  void PostNcDestroy() override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  // The main window: asks to save modified documents (Cancel keeps everything), closes them and
  // ends the program; another frame closes when its document allows it.
  void OnClose();
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  void OnSetFocus(CWnd* pOldWnd);
  // Runs the update handlers of the popup's items (CCmdUI) before it opens.
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  BOOL OnQueryEndSession();
  void OnEndSession(BOOL bEnding);

  HACCEL m_hAccelTable = nullptr;
  UINT m_nIDHelp = 0;
  CView* m_pViewActive = nullptr;
  BOOL m_bAddToTitle = FALSE;

  DECLARE_MESSAGE_MAP()
};
