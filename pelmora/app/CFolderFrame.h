// CFolderFrame: pelmora's main window around the folder view. It remembers its placement in the
// profile, shows the splash window when first shown, launches File Manager and Program Manager,
// relabels File > Exit and ends the Windows session on close in shell mode, and passes changes of
// the desktop settings on to the view.
#pragma once

#include "afx/CFrameWnd.h"
#include "pelmora/app/CSplashWnd.h"

class CCmdUI;

class CFolderFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CFolderFrame)
 public:
  CFolderFrame() = default;
  ~CFolderFrame() override = default;

  CSplashWnd m_wndSplash;
  BOOL m_bPlacementRestored = FALSE;  // the saved placement is applied once per frame

 protected:
  void OnClose();
  void OnUpdateAppExit(CCmdUI* pCmdUI);
  void OnLaunchFileManager();
  void OnLaunchProgramManager();
  void OnDestroy();
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnWinIniChange(LPCSTR lpszSection);

  DECLARE_MESSAGE_MAP()

 private:
  void RestorePlacement();
  void SavePlacement();
  // The shell's close: confirm, save, then end the Windows session.
  void CloseSession();
};
