// Dialogs: made from templates in dialog units, modal loops, the dialog class's default
// processing, and the keyboard interface (IsDialogMessage).
#include <QAbstractButton>
#include <QMetaObject>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gdi/dc_p.h"
#include "gdi/gdi.h"
#include "host/modal_p.h"
#include "user/accessible_p.h"
#include "user/class_p.h"
#include "user/dialog_p.h"
#include "user/guarded_p.h"
#include "user/handles_p.h"
#include "user/metrics_p.h"
#include "user/resource_p.h"

namespace user {
namespace {

// A function's static is built on first use, so the hook can be set from another file's static
// initializer. setModalDialogHook writes this slot and runModal reads it.
std::function<void(HWND)>& hookSlot() {
  static std::function<void(HWND)> hook;
  return hook;
}

// Null for a handle with no window and for a window without dialog data. Any message may destroy
// the dialog, so callers ask again after sending one instead of keeping the pointer.
DialogData* dialogOf(HWND hwnd) {
  Window* w = windowOf(hwnd);
  return w ? w->dialog.get() : nullptr;
}

// Sets owns to true only for a font created here, which must be deleted later. The stock font,
// used when the template names no font or CreateFont fails, is not the dialog's to delete.
HFONT dialogFont(const DLGTEMPLATE& t, bool& owns) {
  owns = false;
  if (!(t.style & DS_SETFONT) || !t.faceName) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HDC dc = gdi::createMeasureDC(QSize(1, 1));
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) gdi::releaseDC(dc);
  // Points to pixels, rounded: 8 points at 96 dpi give (768 + 36) / 72 = 11. The minus sign asks
  // for the height of the characters instead of that of the cell.
  int height = -((t.pointSize * dpi + 36) / 72);
  HFONT f = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, t.faceName);
  owns = f != nullptr;
  return f ? f : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// Base units: the average width of the letters and the height of the font.
void baseUnits(HFONT font, int& x, int& y) {
  // With 4 and 8 one dialog unit is one pixel; these values stay when there is no DC or the
  // measuring fails.
  x = 4;
  y = 8;
  HDC dc = gdi::createMeasureDC(QSize(1, 1));
  if (!dc) return;
  SelectObject(dc, font);
  TEXTMETRIC tm;
  SIZE s{};
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (GetTextMetrics(dc, &tm) && GetTextExtentPoint(dc, kLetters, 52, &s)) {
    // The width of 52 letters is halved twice over, the last step rounding up: 338 pixels give 13,
    // then (13 + 1) / 2 = 7. The floor of 1 keeps sizes from collapsing to zero.
    x = std::max(1, (s.cx / 26 + 1) / 2);
    y = std::max(1, tm.tmHeight);
  }
  gdi::releaseDC(dc);
}

// A horizontal unit is a quarter of baseX, and a vertical one an eighth of baseY; the added half
// of the divisor rounds. With baseX 6, 50 units give (300 + 2) / 4 = 75 pixels.
int unitsX(const DialogData& d, int v) { return (v * d.baseX + 2) / 4; }
int unitsY(const DialogData& d, int v) { return (v * d.baseY + 4) / 8; }

// The control itself is asked, so a window of another class that answers as a push button counts
// as one.
bool isPushButton(HWND h) {
  return (SendMessage(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void selectAll(HWND h) {
  Window* w = windowOf(h);
  if (!w) return;
  if (w->cls->kind == ClassKind::combobox) {
    // A start of 0 and an end of 0xFFFF (-1 as a signed word) select the whole text. A combo box
    // needs its own message because the text is in its edit part.
    SendMessage(h, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  } else if (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
}

// The dialog must already have its data with the base units set, as they scale each item. Returns
// false at the first control that fails, or when the dialog is destroyed meanwhile; the controls
// made so far are left to the caller's DestroyWindow.
bool createControls(HWND dlg, const DLGTEMPLATE& t, HINSTANCE hinst, HFONT font, bool setFont) {
  DialogData& d = *dialogOf(dlg);
  for (const DLGITEMTEMPLATE& item : t.items) {
    DWORD style = item.style | WS_CHILD | WS_VISIBLE;
    HWND c = CreateWindowEx(0, item.className, item.text ? item.text : "", style, unitsX(d, item.x),
                            unitsY(d, item.y), unitsX(d, item.cx), unitsY(d, item.cy), dlg,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), hinst, nullptr);
    if (!c || !windowOf(dlg)) return false;
    if (setFont) SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    // The first default push button of the template wins, since defId is only set while it is 0.
    // The button's type is in the low four bits of its style.
    if (d.defId == 0 && std::strcmp(item.className, "BUTTON") == 0 &&
        (item.style & 0x0F) == BS_DEFPUSHBUTTON) {
      d.defId = item.id;
    }
  }
  return true;
}

// Works in a fixed order: font and base units, hidden window, dialog data, controls, WM_SETFONT,
// WM_INITDIALOG, focus, and only then showing. Returns null when a step fails or when the program
// destroys the dialog during these messages.
HWND createDialog(HINSTANCE hinst, const DLGTEMPLATE* t, HWND owner, DLGPROC proc, LPARAM param, bool modal,
                  int templateId) {
  if (!t) return nullptr;
  bool ownsFont = false;
  HFONT font = dialogFont(*t, ownsFont);
  // The window's size depends on the base units, but its own DialogData exists only once the
  // window does. They are measured into this temporary one and copied over afterwards.
  DialogData units;
  baseUnits(font, units.baseX, units.baseY);
  int x = unitsX(units, t->x), y = unitsY(units, t->y);
  if (owner && !(t->style & DS_ABSALIGN)) {
    POINT p{x, y};
    ClientToScreen(owner, &p);
    x = p.x;
    y = p.y;
  }
  DWORD ex = t->exStyle | ((t->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  // The template gives the client area; a border the layer draws lies around it.
  const int border = (t->style & (WS_CHILD | WS_POPUP | WS_CAPTION)) == (WS_POPUP | WS_BORDER) ? 2 : 0;
  // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
  // WM_INITDIALOG has filled them.
  HWND dlg = CreateWindowEx(ex, "#32770", t->caption ? t->caption : "", t->style & ~WS_VISIBLE, x, y,
                            unitsX(units, t->cx) + border, unitsY(units, t->cy) + border, owner, nullptr,
                            hinst, nullptr);
  DialogData* d = dialogOf(dlg);
  if (!d) {
    // The font has not been handed to a dialog yet, so it is deleted here. Once d->ownsFont is
    // set, WM_NCDESTROY does it.
    if (ownsFont) DeleteObject(font);
    return nullptr;
  }
  // The window manager keeps a modal dialog's owner from taking the focus from it.
  if (modal) windowOf(dlg)->setWindowModality(Qt::WindowModal);
  // Set only after CreateWindowEx returns, so the program's procedure does not get the messages
  // sent during creation.
  d->proc = proc;
  d->font = font;
  d->ownsFont = ownsFont;
  d->baseX = units.baseX;
  d->baseY = units.baseY;
  d->modal = modal;
  d->templateId = templateId;
  bool setFont = (t->style & DS_SETFONT) != 0;
  if (!createControls(dlg, *t, hinst, font, setFont)) {
    DestroyWindow(dlg);
    return nullptr;
  }
  if (setFont) SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  // A nonzero answer asks for the focus on the first tab stop. Zero means the procedure has placed
  // the focus itself, or left it alone, and it is not moved here.
  LRESULT focus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!windowOf(dlg)) return nullptr;
  nameControlsByLabels(dlg);
  if (focus && first && windowOf(first)) {
    SetFocus(first);
    selectAll(first);
  }
  // A dialog that called EndDialog while handling WM_INITDIALOG is not flashed on the screen.
  if ((t->style & WS_VISIBLE) && !dialogOf(dlg)->ended) ShowWindow(dlg, SW_SHOWNORMAL);
  return windowOf(dlg) ? dlg : nullptr;
}

int runModal(HINSTANCE hinst, const DLGTEMPLATE* t, HWND hwndOwner, DLGPROC proc, LPARAM param,
             int templateId) {
  // From the first message the dialog gets to the last, shell-open commands and drops wait.
  host::ModalScope modal;
  // The top-level window is the one to disable: with only a child disabled, the rest of its window
  // would still take input.
  Window* ownerWindow = windowOf(hwndOwner);
  while (ownerWindow && ownerWindow->isChild()) ownerWindow = windowFor(ownerWindow->parentWidget());
  HWND owner = ownerWindow ? ownerWindow->hwnd : nullptr;
  HWND dlg = createDialog(hinst, t, owner, proc, param, true, templateId);
  if (!dlg) return -1;
  // Remembers whether the owner was enabled, so that an owner already disabled by someone else,
  // such as an outer dialog, is not enabled when this one ends.
  bool reenable = owner && IsWindowEnabled(owner);
  if (reenable) EnableWindow(owner, FALSE);
  DialogData* d = dialogOf(dlg);
  // A modal dialog is shown even when its template lacks WS_VISIBLE, or the user could not answer
  // it.
  if (!d->ended && !IsWindowVisible(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
  if (hookSlot() && windowOf(dlg)) {
    // The hook is copied, so replacing it later does not affect this dialog. The call is queued to
    // run inside the loop below, and Qt drops it if the dialog's window is gone by then.
    auto hook = hookSlot();
    QMetaObject::invokeMethod(
        windowOf(dlg),
        [dlg, hook] {
          if (windowOf(dlg)) hook(dlg);
          // The hook may have ended the dialog and taken the message that wakes its loop.
          if (DialogData* ended = dialogOf(dlg); ended && ended->ended) PostMessage(dlg, WM_NULL, 0, 0);
        },
        Qt::QueuedConnection);
  }
  MSG msg;
  // The data is looked up on each turn because the message just handled may have destroyed the
  // dialog.
  while ((d = dialogOf(dlg)) && !d->ended) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // GetMessage has taken the quit message out of the queue. It is posted again with its exit
      // code so that the outer loop ends too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessage(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Read before DestroyWindow, which takes the data away. A dialog that was destroyed, or left by
  // a quit message, without EndDialog gives -1.
  int result = (d = dialogOf(dlg)) && d->ended ? d->result : -1;
  // The owner is enabled before the dialog goes away; a disabled owner could not be activated, and
  // another window might come to the front.
  if (reenable && windowOf(owner)) EnableWindow(owner, TRUE);
  if (windowOf(dlg)) DestroyWindow(dlg);
  if (windowOf(owner)) SetActiveWindow(owner);
  return result;
}

LRESULT eraseDialog(HWND hwnd, HDC hdc) {
  // Goes through the dialog's own procedure, so a program can colour its dialog by answering
  // CTLCOLOR_DLG with a brush.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessage(hwnd, WM_CTLCOLOR, reinterpret_cast<WPARAM>(hdc), MAKELPARAM(WORD_OF(hwnd), CTLCOLOR_DLG)));
  if (!brush) brush = sysColorBrush(COLOR_WINDOW);
  RECT r;
  GetClipBox(hdc, &r);
  FillRect(hdc, &r, brush);
  return TRUE;
}

LRESULT setDefId(HWND hwnd, DialogData& d, WPARAM id) {
  // The old button must be found and made plain before defId changes. An id that belongs to no
  // push button is still recorded, but no button is restyled.
  if (HWND old = GetDlgItem(hwnd, d.defId); old && isPushButton(old))
    SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  d.defId = static_cast<int>(id);
  if (HWND now = GetDlgItem(hwnd, d.defId); now && isPushButton(now))
    SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  return TRUE;
}

// Sends the command straight to the dialog, without a click on the button. The button may be null:
// Escape gives IDCANCEL even in a dialog that has no such control.
void pressButton(HWND dlg, HWND button, int id) {
  SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(WORD_OF(button), BN_CLICKED));
}

// The letter after the single ampersand of a text, 0 when it has none.
char mnemonicOf(const std::string& text) {
  // Stopping one short of the end ignores a trailing ampersand, and a double one is skipped as a
  // literal: "Save && E&xit" gives 'X'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return AnsiUpperChar(text[i + 1]);
  }
  return 0;
}

bool takeMnemonic(HWND dlg, char c) {
  Window* d = windowOf(dlg);
  char wanted = AnsiUpperChar(c);
  if (!d || !wanted) return false;
  // The first visible, enabled control whose letter matches takes it, so of two controls with the
  // same letter the later one is not reached.
  for (Window* ctl : childrenOf(d)) {
    if (!(ctl->style & WS_VISIBLE) || (ctl->style & WS_DISABLED)) continue;
    // With SS_NOPREFIX an ampersand is plain text and marks no letter.
    if (ctl->cls->kind == ClassKind::statik && (ctl->style & SS_NOPREFIX)) continue;
    if (mnemonicOf(ctl->text) != wanted) continue;
    if (ctl->cls->kind == ClassKind::statik ||
        (ctl->cls->kind == ClassKind::button && (ctl->style & 0x0F) == BS_GROUPBOX)) {
      // A label gives the focus to the control after it.
      HWND next = GetNextDlgTabItem(dlg, ctl->hwnd, FALSE);
      if (next) {
        SetFocus(next);
        selectAll(next);
      }
      return true;
    }
    if (ctl->cls->kind == ClassKind::button) {
      // A push button sends its command and the focus stays where it is. Other buttons, such as
      // check boxes, take the focus and are clicked through their Qt widget.
      if (isPushButton(ctl->hwnd)) {
        pressButton(dlg, ctl->hwnd, ctl->id);
      } else if (auto* b = qobject_cast<QAbstractButton*>(ctl->inner.data())) {
        SetFocus(ctl->hwnd);
        b->click();
      }
      return true;
    }
    SetFocus(ctl->hwnd);
    selectAll(ctl->hwnd);
    return true;
  }
  return false;
}

// Returns true when the key is used up, false when it should go on to the focused control. That
// control is asked first which keys it wants, so an edit that wants the arrows keeps them.
bool dialogKey(HWND dlg, MSG* m) {
  HWND focus = m->hwnd;
  LRESULT code =
      (focus != dlg) ? SendMessage(focus, WM_GETDLGCODE, m->wParam, reinterpret_cast<LPARAM>(m)) : 0;
  if (code & DLGC_WANTALLKEYS) return false;
  switch (m->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      // GetKeyState is negative while the key is down, so Shift+Tab goes backwards. With the focus
      // on the dialog itself, the search starts from either end.
      HWND next = GetNextDlgTabItem(dlg, focus == dlg ? nullptr : focus, GetKeyState(VK_SHIFT) < 0);
      if (next) {
        SetFocus(next);
        selectAll(next);
      }
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if ((code & DLGC_WANTARROWS) || focus == dlg) return false;
      HWND next = GetNextDlgGroupItem(dlg, focus, m->wParam == VK_LEFT || m->wParam == VK_UP);
      if (next && next != focus) {
        SetFocus(next);
        // Moving to a radio button also clicks it, so the choice follows the focus.
        if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
          if (auto* b = qobject_cast<QAbstractButton*>(windowOf(next)->inner.data())) b->click();
        }
      }
      return true;
    }
    case VK_RETURN: {
      // Enter presses the focused push button in preference to the default one. A disabled one
      // does nothing, but the key is still used up.
      if (focus != dlg && isPushButton(focus)) {
        if (IsWindowEnabled(focus)) pressButton(dlg, focus, GetDlgCtrlID(focus));
        return true;
      }
      LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
      // The low word is an id only when the high word is DC_HASDEFID; a dialog without a default
      // button answers 0, and Enter then means IDOK.
      int id = HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : IDOK;
      HWND button = GetDlgItem(dlg, id);
      if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return true;
      }
      pressButton(dlg, button, id);
      return true;
    }
    case VK_ESCAPE:
      pressButton(dlg, GetDlgItem(dlg, IDCANCEL), IDCANCEL);
      return true;
    default:
      return false;
  }
}

}  // namespace

void setModalDialogHook(std::function<void(HWND)> hook) { hookSlot() = std::move(hook); }
const std::function<void(HWND)>& modalDialogHook() { return hookSlot(); }

bool isDialog(const Window* w) { return w && w->dialog != nullptr; }

// Handles what the program's procedure left unanswered; DefDlgProc calls it after that procedure.
LRESULT dialogDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogData* d = dialogOf(hwnd);
  switch (msg) {
    case WM_ERASEBKGND:
      return eraseDialog(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
      // Closing only sends the Cancel command. The dialog stays until the program's procedure
      // answers it, usually with EndDialog.
      pressButton(hwnd, GetDlgItem(hwnd, IDCANCEL), IDCANCEL);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(static_cast<DWORD>(wParam)) == WA_INACTIVE || GetFocus() == hwnd ||
          IsChild(hwnd, GetFocus()))
        return 0;
      [[fallthrough]];
    case WM_SETFOCUS:
      if (d) {
        // The focus returns to the control that had it last, if that still exists inside this
        // dialog, otherwise to the first tab stop.
        HWND target = windowOf(d->lastFocus) && IsChild(hwnd, d->lastFocus)
                          ? d->lastFocus
                          : GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (target) SetFocus(target);
      }
      return 0;
    case DM_GETDEFID:
      return d && d->defId ? static_cast<LRESULT>(MAKELONG(WORD(d->defId), DC_HASDEFID)) : 0;
    case DM_SETDEFID:
      return d ? setDefId(hwnd, *d, wParam) : FALSE;
    case WM_INITDIALOG:
      return 0;
    case WM_NCDESTROY:
      if (d && d->ownsFont && d->font) DeleteObject(d->font);
      if (d) d->font = nullptr;
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace user

using user::DialogData;
using user::Window;
using user::windowOf;

LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Window* w = windowOf(hwndDlg);
  if (!w) return 0;
  return user::guarded<LRESULT>(0, [&]() -> LRESULT {
    // The data is attached at the first message that arrives here, which is why createDialog can
    // expect it after CreateWindowEx.
    if (!w->dialog) w->dialog = std::make_unique<DialogData>();
    DialogData* d = w->dialog.get();
    if (d && d->proc) {
      INT_PTR r = d->proc(hwndDlg, uMsg, wParam, lParam);
      // The procedure may have destroyed the dialog; w and d must not be used after that.
      if (!windowOf(hwndDlg)) return r;
      if (r) {
        // For these messages the answer itself is the result, such as the brush for WM_CTLCOLOR.
        // For others nonzero only means "handled", and the value is taken from msgResult.
        switch (uMsg) {
          case WM_CTLCOLOR:
          case WM_COMPAREITEM:
          case WM_VKEYTOITEM:
          case WM_CHARTOITEM:
          case WM_QUERYDRAGICON:
          case WM_INITDIALOG:
            return r;
          default:
            return w->dialog->msgResult;
        }
      }
    }
    return user::dialogDefault(hwndDlg, uMsg, wParam, lParam);
  });
}

int DialogBox(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc) {
  return DialogBoxParam(hinst, lpszTemplate, hwndOwner, dlgprc, 0);
}

int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit) {
  return user::guarded<int>(-1, [&] {
    std::optional<UINT> id = user::resourceId(lpszTemplate);
    const DLGTEMPLATE* t = id ? user::findDialog(hinst, *id) : nullptr;
    if (!t) return -1;
    return user::runModal(hinst, t, hwndOwner, dlgprc, lParamInit, static_cast<int>(*id));
  });
}

int DialogBoxIndirectParam(HINSTANCE hinst, const DLGTEMPLATE* lpTemplate, HWND hwndOwner, DLGPROC dlgprc,
                           LPARAM lParamInit) {
  return user::guarded<int>(
      -1, [&] { return user::runModal(hinst, lpTemplate, hwndOwner, dlgprc, lParamInit, -1); });
}

HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc) {
  return CreateDialogParam(hinst, lpszTemplate, hwndOwner, dlgprc, 0);
}

HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit) {
  return user::guarded<HWND>(nullptr, [&]() -> HWND {
    std::optional<UINT> id = user::resourceId(lpszTemplate);
    const DLGTEMPLATE* t = id ? user::findDialog(hinst, *id) : nullptr;
    return t ? user::createDialog(hinst, t, hwndOwner, dlgprc, lParamInit, false, static_cast<int>(*id))
             : nullptr;
  });
}

HWND CreateDialogIndirectParam(HINSTANCE hinst, const DLGTEMPLATE* lpTemplate, HWND hwndOwner, DLGPROC dlgprc,
                               LPARAM lParamInit) {
  return user::guarded<HWND>(nullptr, [&] {
    return user::createDialog(hinst, lpTemplate, hwndOwner, dlgprc, lParamInit, false, -1);
  });
}

BOOL EndDialog(HWND hwndDlg, int nResult) {
  DialogData* d = user::dialogOf(hwndDlg);
  if (!d) return FALSE;
  // Only marks the dialog as ended: runModal sees this, leaves its loop and destroys the window. A
  // modeless dialog is just hidden and remains for the program to destroy.
  d->ended = true;
  d->result = nResult;
  if (d->modal) {
    // Wakes the dialog's loop if it is waiting.
    PostMessage(hwndDlg, WM_NULL, 0, 0);
  } else {
    ShowWindow(hwndDlg, SW_HIDE);
  }
  return TRUE;
}

// TRUE means the message is dealt with, including ordinary ones translated and dispatched here, so
// the caller must not dispatch it again. FALSE leaves it to the caller.
BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg) {
  return user::guarded<BOOL>(FALSE, [&] {
    if (!lpmsg || !user::dialogOf(hwndDlg)) return FALSE;
    if (lpmsg->hwnd != hwndDlg && !IsChild(hwndDlg, lpmsg->hwnd)) return FALSE;
    UINT m = lpmsg->message;
    if (m == WM_KEYDOWN && user::dialogKey(hwndDlg, lpmsg)) return TRUE;
    if (m == WM_SYSCHAR && user::takeMnemonic(hwndDlg, static_cast<char>(lpmsg->wParam))) return TRUE;
    // Without Alt, a letter works as a mnemonic only if the focused control does not want
    // characters; otherwise typing in an edit would press buttons.
    if (m == WM_CHAR && lpmsg->hwnd != hwndDlg) {
      LRESULT code = SendMessage(lpmsg->hwnd, WM_GETDLGCODE, lpmsg->wParam, reinterpret_cast<LPARAM>(lpmsg));
      if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
          user::takeMnemonic(hwndDlg, static_cast<char>(lpmsg->wParam))) {
        return TRUE;
      }
    } else if (m == WM_CHAR && user::takeMnemonic(hwndDlg, static_cast<char>(lpmsg->wParam))) {
      return TRUE;
    }
    TranslateMessage(lpmsg);
    DispatchMessage(lpmsg);
    return TRUE;
  });
}

void MapDialogRect(HWND hwndDlg, LPRECT lprc) {
  DialogData* d = user::dialogOf(hwndDlg);
  if (!d || !lprc) return;
  lprc->left = user::unitsX(*d, lprc->left);
  lprc->right = user::unitsX(*d, lprc->right);
  lprc->top = user::unitsY(*d, lprc->top);
  lprc->bottom = user::unitsY(*d, lprc->bottom);
}

DWORD GetDialogBaseUnits() {
  int x = 4, y = 8;
  // Measured with the system font, so a dialog with a font of its own has other units;
  // MapDialogRect uses those.
  user::baseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), x, y);
  return MAKELONG(WORD(x), WORD(y));
}

namespace user {
namespace {
bool tabbable(Window* c) { return (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED); }

std::vector<Window*> dialogControls(HWND dlg) {
  Window* d = windowOf(dlg);
  return d ? childrenOf(d) : std::vector<Window*>{};
}
}  // namespace
}  // namespace user

HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtl, BOOL fPrevious) {
  auto all = user::dialogControls(hwndDlg);
  std::vector<Window*> stops;
  for (Window* c : all) {
    if (user::tabbable(c) && (c->style & WS_TABSTOP)) stops.push_back(c);
  }
  if (stops.empty()) return nullptr;
  // Where hwndCtl stands among all the controls decides the next stop.
  auto at = std::find_if(all.begin(), all.end(), [&](Window* c) { return c->hwnd == hwndCtl; });
  // A null or unknown control starts the search at the first stop, or at the last one when going
  // backwards.
  if (at == all.end()) return fPrevious ? stops.back()->hwnd : stops.front()->hwnd;
  std::size_t pos = static_cast<std::size_t>(at - all.begin());
  std::size_t n = all.size();
  for (std::size_t k = 1; k <= n; ++k) {
    // Adding n before subtracting keeps the unsigned index from wrapping: from 0 of 5, one step
    // back is (0 + 5 - 1) % 5 = 4. The last step returns to the start, so a lone stop finds
    // itself.
    Window* c = all[fPrevious ? (pos + n - k) % n : (pos + k) % n];
    if (user::tabbable(c) && (c->style & WS_TABSTOP)) return c->hwnd;
  }
  return hwndCtl;
}

HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtl, BOOL fPrevious) {
  auto all = user::dialogControls(hwndDlg);
  auto at = std::find_if(all.begin(), all.end(), [&](Window* c) { return c->hwnd == hwndCtl; });
  if (at == all.end()) return nullptr;
  std::size_t pos = static_cast<std::size_t>(at - all.begin());
  // A group runs from the nearest WS_GROUP control at or before this one up to the next such
  // control. With WS_GROUP on 2 and 5, control 4 is in the group 2 to 4, and the next after it is
  // 2 again.
  std::size_t first = pos;
  while (first > 0 && !(all[first]->style & WS_GROUP)) --first;
  std::size_t end = pos + 1;
  while (end < all.size() && !(all[end]->style & WS_GROUP)) ++end;
  std::size_t n = end - first;
  for (std::size_t k = 1; k <= n; ++k) {
    std::size_t i = first + (fPrevious ? (pos - first + n - k) % n : (pos - first + k) % n);
    if (user::tabbable(all[i])) return all[i]->hwnd;
  }
  return hwndCtl;
}

LRESULT SendDlgItemMessage(HWND hwndDlg, int idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(hwndDlg, idDlgItem);
  return c ? SendMessage(c, uMsg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz) {
  SetWindowText(GetDlgItem(hwndDlg, idControl), lpsz);
}

int GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax) {
  return GetWindowText(GetDlgItem(hwndDlg, idControl), lpsz, cbMax);
}

void SetDlgItemInt(HWND hwndDlg, int idControl, UINT uValue, BOOL fSigned) {
  char text[16];
  if (fSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
  } else {
    std::snprintf(text, sizeof text, "%u", uValue);
  }
  SetDlgItemText(hwndDlg, idControl, text);
}

// Spaces around the number are allowed, and a minus sign only when fSigned. Any other text gives
// 0, so only lpfTranslated tells a failure from a real zero.
UINT GetDlgItemInt(HWND hwndDlg, int idControl, BOOL* lpfTranslated, BOOL fSigned) {
  char text[64] = {0};
  GetDlgItemText(hwndDlg, idControl, text, sizeof text);
  if (lpfTranslated) *lpfTranslated = FALSE;
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = fSigned && *p == '-';
  if (negative) ++p;
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Checked at each digit, so v cannot overflow however long the text is.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  if (fSigned && v > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return 0;
  if (lpfTranslated) *lpfTranslated = TRUE;
  return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

void CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck) {
  SendDlgItemMessage(hwndDlg, idButton, BM_SETCHECK, uCheck, 0);
}

UINT IsDlgButtonChecked(HWND hwndDlg, int idButton) {
  return static_cast<UINT>(SendDlgItemMessage(hwndDlg, idButton, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton) {
  // Both ends are included, and ids without a control are skipped. An idCheckButton outside the
  // range leaves the whole range unchecked.
  for (int id = idFirstButton; id <= idLastButton; ++id) {
    SendDlgItemMessage(hwndDlg, id, BM_SETCHECK, id == idCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}
