// CFolderItem: one entry of a folder: a title shown under an icon, and a command line started in
// a working directory.
#pragma once

#include "afx/CArchive.h"
#include "afx/CObject.h"
#include "afx/CPoint.h"
#include "afx/CRect.h"
#include "afx/CSize.h"
#include "afx/CString.h"
#include "gdi/gdi.h"
#include "kernel/types.h"

class CDC;
class CWnd;

class CFolderItem : public CObject {
  DECLARE_SERIAL(CFolderItem)
 public:
  CFolderItem() = default;
  // Gives back a shared icon the item holds (never one of the application's default icons).
  ~CFolderItem() override;

  // The six stored fields in record order: title, command line, reserved value, directory, icon
  // file, icon index. The icon cache is never stored.
  void Serialize(CArchive& ar) override;

  // Copies the six stored fields and empties the icon cache, so the copy derives its own icon.
  CFolderItem& operator=(const CFolderItem& item);

  // The command line split at its first blank. A line that begins with a blank is all program,
  // and its parameters are everything after that first blank.
  CString GetProgram() const;
  CString GetParameters() const;

  // Starts the item: its program with its parameters in its directory, through the application's
  // ExecuteFile, which reports a failure in a box owned by pParentWnd. FALSE without an
  // application object.
  BOOL Open(CWnd* pParentWnd);

  // Title, command line and directory from a file path; the reserved value becomes 0 and the
  // icon fields stay as they are. Always TRUE.
  BOOL SetFromFile(LPCSTR lpszPath);
  // The file's name and extension, in lower case.
  static CString TitleFromPath(LPCSTR lpszPath);
  // The whole path, in upper case.
  static CString CommandFromPath(LPCSTR lpszPath);
  // Drive and directory, without a closing backslash unless it is a root such as C:\.
  static CString DirectoryFromPath(LPCSTR lpszPath);

  // The item's icon, derived once and kept in m_hIcon: the chosen icon, else the first icon of the
  // program that opens the command (itself for a program), else the application's program,
  // document or file icon. NULL while that default icon is NULL.
  HICON GetIcon();
  // The file whose icon Program Manager is to show for the item: the chosen icon file, else the
  // program that opens the command; empty when there is neither.
  CString GetExportIconPath() const;

  // The Run dialog on this item until its command line starts (TRUE) or the user cancels (FALSE).
  // Defined with the dialog, in pelmora/view.
  BOOL Run(CWnd* pParentWnd);
  // The Item Properties dialog on a copy of the item; after OK the item takes the copy over and
  // derives its icon again (TRUE). Defined with the dialog, in pelmora/view.
  BOOL EditProperties(CWnd* pParentWnd);

  // Geometry in the folder window around an anchor, the middle of the cell's top edge: the 32 by
  // 32 icon 2 pixels below it, and the title 1 pixel below the icon, wrapped to the cell's width
  // (a single wider word widens it) and centred on the anchor. The title is measured in the font
  // selected into pDC, always the title font made from the application's m_lfIconTitle.
  CRect GetIconRect(POINT ptAnchor) const;
  CRect GetTitleRect(CDC* pDC, SIZE sizeCell, POINT ptAnchor);
  // Draws the icon and the title; a highlighted title is drawn in the highlight colours.
  void Draw(CDC* pDC, SIZE sizeCell, POINT ptAnchor, BOOL bHighlight);

  HICON m_hIcon = nullptr;  // cached icon, NULL until derived
  SHORT m_nReserved = 0;
  CString m_strTitle;
  CString m_strCommandLine;
  CString m_strDirectory;
  CString m_strIconFile;
  SHORT m_nIconIndex = -1;  // -1: no icon chosen

 private:
  // Gives back m_hIcon when the item holds it as a shared icon, and empties the cache.
  void ReleaseIcon();

  BOOL m_bOwnIcon = FALSE;  // m_hIcon is a shared icon the item holds (CSharedIcons)

  // The size of the wrapped title as GetTitleRect last measured it, with what it depends on:
  // the title, the cell's width and the title font. Measuring is slow next to painting, so a
  // title is measured again only when one of those changes.
  struct TitleExtent {
    CString strTitle;
    int cxCell = -1;
    LOGFONT lfFont;
    CSize size;
  };
  TitleExtent m_titleExtent;
};
