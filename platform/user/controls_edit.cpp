// Edits: single-line on QLineEdit, multi-line on QPlainTextEdit, with the classic limit, case
// conversion, selection messages and notifications.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstring>
#include <limits>

#include "host/text_p.h"
#include "user/class_p.h"
#include "user/controls_p.h"
#include "user/handles_p.h"
#include "user/message_p.h"
#include "user/text_p.h"

namespace user {
namespace {

// Runs a classic edit control by turning window messages into calls on one Qt widget, and the
// widget's signals into parent notifications. EditProc is the entry: WM_CREATE builds EditData and
// the widget, and later messages read or change that widget. Characters from WM_CHAR are checked
// in typed before the widget gets them; userEdited checks the text after an edit and puts back the
// last accepted text when the limit is passed. The current text lives in the widget, not in
// w->text, so reads go through textOf.
constexpr int kDefaultLimit = 30000;

// create sets exactly one of line and multi, and the other stays null; the functions below choose
// their branch by that. Both widgets are children of the window, which deletes them, so the
// pointers here own nothing.
struct EditData : ControlData {
  QLineEdit* line = nullptr;
  QPlainTextEdit* multi = nullptr;
  int limit = kDefaultLimit;
  QString accepted;  // the last text within the limit, to undo a paste past it
};

EditData* dataOf(Window* w) { return static_cast<EditData*>(w->control.get()); }

// Works on a copy, in ANSI bytes, which is why userEdited converts its text to ANSI and back. With
// both styles set, lower case wins because it runs last.
std::string convertCase(const Window* w, std::string text) {
  if (w->style & ES_UPPERCASE) AnsiUpper(text.data());
  if (w->style & ES_LOWERCASE) AnsiLower(text.data());
  return text;
}

QString textOf(EditData* d) { return d->line ? d->line->text() : d->multi->toPlainText(); }

// Does not look at the limit, and the new text becomes the accepted one even when it is longer.
// userEdited allows for this by also comparing with the accepted length.
void setText(Window* w, const std::string& ansi) {
  EditData* d = dataOf(w);
  QString t = host::fromAnsi(convertCase(w, ansi));
  if (d->line) {
    d->line->setText(t);
    d->line->setCursorPosition(0);
  } else {
    d->multi->setPlainText(t);
  }
  d->accepted = t;
}

// What the user changed: case and limit as the classic control keeps them, then EN_UPDATE and
// EN_CHANGE.
void userEdited(Window* w) {
  EditData* d = dataOf(w);
  if (!userChanged(w)) return;
  QString now = textOf(d);
  // Text over the limit is refused just when it also grew. With a limit of 10 and 15 characters
  // set by the program, deleting one leaves 14: over 10 but not over 15, so it stands and 14
  // becomes the new mark.
  if (now.size() > d->limit && now.size() > d->accepted.size()) {
    {
      // Putting the old text back fires textChanged again; the hold keeps that from re-entering
      // this function or notifying. The block ends the hold before EN_MAXTEXT is sent.
      QuietScope quiet(w);
      if (d->line) {
        d->line->setText(d->accepted);
      } else {
        d->multi->setPlainText(d->accepted);
      }
    }
    notifyParent(w, EN_MAXTEXT);
    return;
  }
  std::string ansi = host::toAnsi(now);
  std::string converted = convertCase(w, ansi);
  // Setting the text moves the cursor to the end, so it is done just when the case really differs,
  // and the position is put back. Multi-line text is not converted here; typed, setText and
  // EM_REPLACESEL convert before inserting.
  if (converted != ansi && d->line) {
    int pos = d->line->cursorPosition();
    QuietScope quiet(w);
    d->line->setText(host::fromAnsi(converted));
    d->line->setCursorPosition(pos);
  }
  // Read again instead of reusing now, because the conversion above may have replaced the text.
  d->accepted = textOf(d);
}

void create(Window* w) {
  auto d = std::make_unique<EditData>();
  EditData* raw = d.get();
  // The data must be in w->control before the widget is attached and filled: dataOf, used by
  // setText and userEdited, finds it there.
  w->control = std::move(d);
  if (w->style & ES_MULTILINE) {
    auto* e = new QPlainTextEdit(w);
    e->setFrameShape((w->style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    e->setReadOnly(w->style & ES_READONLY);
    e->setLineWrapMode((w->style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                  : QPlainTextEdit::WidgetWidth);
    e->setVerticalScrollBarPolicy((w->style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy((w->style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setTabChangesFocus(true);
    raw->multi = e;
    // QPlainTextEdit has one signal for program and user changes alike, so this handler first asks
    // userChanged, then applies the limit, then notifies. QLineEdit splits the two: textEdited for
    // the user's edits, textChanged for both.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [w] {
      if (!userChanged(w)) return;
      userEdited(w);
      notifyParent(w, EN_UPDATE);
      notifyParent(w, EN_CHANGE);
    });
    attachInner(w, e, {e->viewport()}, CTLCOLOR_EDIT);
  } else {
    auto* e = new QLineEdit(w);
    e->setFrame((w->style & WS_BORDER) != 0);
    e->setReadOnly(w->style & ES_READONLY);
    if (w->style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
    // The classic limit stops typing only (userEdited keeps it); text the program sets is kept
    // whole, where QLineEdit would cut it at 32,767 characters.
    e->setMaxLength(std::numeric_limits<int>::max());
    Qt::Alignment a = (w->style & ES_CENTER)  ? Qt::AlignHCenter
                      : (w->style & ES_RIGHT) ? Qt::AlignRight
                                              : Qt::AlignLeft;
    e->setAlignment(a | Qt::AlignVCenter);
    raw->line = e;
    QObject::connect(e, &QLineEdit::textEdited, e, [w] {
      if (!w->dead()) userEdited(w);
    });
    QObject::connect(e, &QLineEdit::textChanged, e, [w] {
      if (!userChanged(w)) return;
      notifyParent(w, EN_UPDATE);
      notifyParent(w, EN_CHANGE);
    });
    attachInner(w, e, {}, CTLCOLOR_EDIT);
  }
  // The initial text is not an edit, so the parent gets no EN_UPDATE or EN_CHANGE for it.
  QuietScope quiet(w);
  setText(w, w->text);
}

LRESULT getSel(EditData* d) {
  int start = 0, end = 0;
  if (d->line) {
    // QLineEdit gives a selection start of -1 when nothing is selected, so the cursor position
    // then serves as both ends. Three characters selected from position 2 give start 2 and end 5,
    // packed as 0x00050002.
    start = d->line->hasSelectedText() ? d->line->selectionStart() : d->line->cursorPosition();
    end = d->line->hasSelectedText() ? start + static_cast<int>(d->line->selectedText().size()) : start;
  } else {
    QTextCursor c = d->multi->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
  }
  return static_cast<LRESULT>(MAKELONG(WORD(start), WORD(end)));
}

// lParam: MAKELONG(start, end); end -1 is the end of the text, start -1 takes the selection away.
void setSel(EditData* d, LPARAM lParam) {
  // The cast to SHORT restores the sign, so a word of 0xFFFF reads as -1. An lParam of 0xFFFF0000
  // gives start 0 and end -1, which becomes the text length below and selects everything.
  int start = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
  int end = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
  int len = static_cast<int>(textOf(d).size());
  if (start == -1) {
    if (d->line) d->line->deselect();
    if (d->multi) {
      QTextCursor c = d->multi->textCursor();
      c.clearSelection();
      d->multi->setTextCursor(c);
    }
    return;
  }
  if (end < 0 || end > len) end = len;
  start = std::clamp(start, 0, len);
  if (d->line) {
    // With start past end the length is negative, and QLineEdit then selects backwards: 5 and 2
    // select positions 2 to 5 with the cursor at 2. The multi-line branch gets the same from its
    // anchor and position.
    d->line->setSelection(start, end - start);
  } else {
    QTextCursor c = d->multi->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    d->multi->setTextCursor(c);
  }
}

LRESULT lineMessage(EditData* d, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (d->line) {
    if (msg == EM_GETLINECOUNT) return 1;
    if (msg == EM_LINEINDEX) return 0;
    if (msg == EM_LINELENGTH) return d->line->text().size();
    return 0;
  }
  // Lines here are text blocks, that is paragraphs; a paragraph wrapped over several rows counts
  // as one line.
  QTextDocument* doc = d->multi->document();
  switch (msg) {
    case EM_GETLINECOUNT:
      return doc->blockCount();
    case EM_LINEINDEX: {
      int line = static_cast<int>(static_cast<std::intptr_t>(wParam));
      // A negative line number asks for the line that holds the cursor.
      if (line < 0) line = d->multi->textCursor().blockNumber();
      QTextBlock b = doc->findBlockByNumber(line);
      return b.isValid() ? b.position() : -1;
    }
    case EM_LINELENGTH:
      // wParam is a character position, not a line number. A block's length counts its separator,
      // hence the 1 taken off.
      return doc->findBlock(static_cast<int>(wParam)).length() - 1;
    case EM_GETLINE: {
      QTextBlock b = doc->findBlockByNumber(static_cast<int>(wParam));
      auto* buf = reinterpret_cast<char*>(lParam);
      if (!b.isValid() || !buf) return 0;
      // The buffer's first word holds its size; the line is not NUL-terminated.
      WORD size = 0;
      std::memcpy(&size, buf, sizeof size);
      std::string text = host::toAnsi(b.text());
      // The text overwrites the size word, so the size is read first. A size of 4 and the line
      // "Hello" copy "Hell" and return 4.
      std::size_t n = std::min<std::size_t>(text.size(), size);
      std::memcpy(buf, text.data(), n);
      return static_cast<LRESULT>(n);
    }
    default:
      return 0;
  }
}

LRESULT typed(Window* w, WPARAM wParam, LPARAM lParam) {
  EditData* d = dataOf(w);
  auto c = static_cast<unsigned char>(wParam);
  // Enter has to be handled before the control characters are dropped below, and it goes in as a
  // line feed.
  if (c == '\r' && d->multi && (w->style & ES_WANTRETURN) && !(w->style & ES_READONLY)) {
    d->multi->insertPlainText(QStringLiteral("\n"));
    return 0;
  }
  if (c < 0x20) return 0;
  QString sel = d->line ? d->line->selectedText() : d->multi->textCursor().selectedText();
  // The typed character replaces the selection, so that is taken off first. With a limit of 5 and
  // a full text, 2 selected characters give 5 - 2 + 1 = 4 and the key passes; without a selection,
  // 6 is refused.
  if (textOf(d).size() - sel.size() + 1 > d->limit) {
    notifyParent(w, EN_MAXTEXT);
    return 0;
  }
  char ch = static_cast<char>(c);
  if (w->style & ES_UPPERCASE) ch = AnsiUpperChar(ch);
  if (w->style & ES_LOWERCASE) ch = AnsiLowerChar(ch);
  typeChar(w, ch);
  return 0;
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = windowOf(hwnd);
  if (!w) return 0;
  EditData* d = dataOf(w);
  // Until WM_CREATE has run there is no EditData, and the cases below use d unchecked.
  if (!d && msg != WM_CREATE) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      create(w);
      return 0;
    case WM_SETTEXT:
      // The default handling goes first because setText then takes the new text from w->text.
      DefWindowProc(hwnd, msg, wParam, lParam);
      setText(w, w->text);
      return TRUE;
    case WM_GETTEXT:
      return copyText(host::toAnsi(textOf(d)), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(host::toAnsi(textOf(d)).size());
    case EM_LIMITTEXT:
      // Zero restores the default. The cap keeps the value positive as an int. Text already in the
      // widget is not shortened.
      d->limit = wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : kDefaultLimit;
      return 0;
    case EM_GETSEL:
      return getSel(d);
    case EM_SETSEL:
      setSel(d, lParam);
      return 0;
    case EM_REPLACESEL: {
      // A null lParam counts as empty text, so the selection is simply deleted.
      QString t = host::fromAnsi(convertCase(w, lParam ? reinterpret_cast<LPCSTR>(lParam) : ""));
      if (d->line) d->line->insert(t);
      if (d->multi) d->multi->insertPlainText(t);
      return 0;
    }
    case EM_GETMODIFY:
      return d->line ? d->line->isModified() : d->multi->document()->isModified();
    case EM_SETMODIFY:
      if (d->line) d->line->setModified(wParam != 0);
      if (d->multi) d->multi->document()->setModified(wParam != 0);
      return 0;
    case EM_SETREADONLY:
      // The style bit must follow the widget's state, because typed reads ES_READONLY from the
      // style.
      w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
      if (d->line) d->line->setReadOnly(wParam != 0);
      if (d->multi) d->multi->setReadOnly(wParam != 0);
      return TRUE;
    case EM_CANUNDO:
      return d->line ? d->line->isUndoAvailable() : d->multi->document()->isUndoAvailable();
    case EM_UNDO:
      if (d->line) d->line->undo();
      if (d->multi) d->multi->undo();
      return TRUE;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_GETLINE:
      return lineMessage(d, msg, wParam, lParam);
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Asks a dialog to leave Enter to the edit, so that typed can insert the line break.
      if ((w->style & ES_MULTILINE) && (w->style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      notifyParent(w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(w, EN_KILLFOCUS);
      return 0;
    case WM_CHAR:
      return typed(w, wParam, lParam);
    default:
      return controlDefault(w, msg, wParam, lParam);
  }
}

}  // namespace user
