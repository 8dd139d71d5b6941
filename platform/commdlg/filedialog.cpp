// The open and save dialogs: a dialog of the layer's own controls over the current DOS directory,
// with the file name, the files of the chosen type, the directories, the types and the drives.
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "commdlg/answer_p.h"
#include "commdlg/commdlg.h"
#include "commdlg/filedialog_p.h"
#include "host/environment.h"
#include "host/guarded.h"
#include "user/centre_p.h"
#include "user/dialoghook_p.h"
#include "user/resource.h"
#include "user/user.h"

namespace commdlg {

// Runs both common file dialogs modally and writes the result back into the caller's OPENFILENAME.
// Each call enters through guardedFileDialog, which checks the structure and turns faults into
// error codes; runFileDialog then keeps a FileDialog on its stack and hands its address to the
// dialog procedure. Every change of directory, drive, type or pattern goes through showDirectory,
// which also moves the process's current DOS directory, so the original must be saved first and
// put back afterwards. OK leads through onOK to acceptFile, and only a path accepted there ends
// the dialog with IDOK. The last error and the installed answerer are shared by all dialogs.
Q_LOGGING_CATEGORY(lcCommdlg, "pelmora.commdlg", QtCriticalMsg)

namespace {

// Identifier for a label that no code addresses; the controls that are filled or read need
// identifiers of their own.
constexpr int kStatic = -1;

// The order is the tab order, and a label's mnemonic moves the focus to the next control that can
// take it, so each label stays ahead of its control. The file list sorts itself, but the directory
// list must not have LBS_SORT: its entries are matched by index to FileDialog::directories.
const DLGITEMTEMPLATE kItems[] = {
    {"STATIC", "File &Name:", stc3, SS_LEFT, 6, 6, 76, 9},
    {"EDIT", "", edt1, ES_AUTOHSCROLL | ES_OEMCONVERT | WS_BORDER | WS_TABSTOP, 6, 16, 90, 12},
    {"LISTBOX", "", lst1, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 6, 32, 90, 68},
    {"STATIC", "&Directories:", kStatic, SS_LEFT, 110, 6, 92, 9},
    {"STATIC", "", stc1, SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9},
    {"LISTBOX", "", lst2, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 110, 32, 92, 68},
    {"STATIC", "List Files of &Type:", stc2, SS_LEFT, 6, 104, 90, 9},
    {"COMBOBOX", "", cmb1, CBS_DROPDOWNLIST | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 114, 90, 60},
    {"STATIC", "Dri&ves:", stc4, SS_LEFT, 110, 104, 92, 9},
    {"COMBOBOX", "", cmb2, CBS_DROPDOWNLIST | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 110, 114, 92, 68},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 208, 6, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 208, 24, 50, 14},
};
// Shared by both dialogs; the caption is replaced in onInitDialog, so "Open" here never decides
// what the save dialog shows.
const DLGTEMPLATE kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                               0,
                               0,
                               264,
                               134,
                               "Open",
                               8,
                               "Helv",
                               kItems};

// Reset at the start of each call, so a Cancel leaves 0 and can be told from a failure.
DWORD g_lastError = 0;

// Created on first use, so an answerer can be installed even while other static objects are still
// being constructed.
FileDialogAnswerer& answererSlot() {
  static FileDialogAnswerer answerer;
  return answerer;
}

struct Filter {
  std::string name, patterns;
};

// One dialog on screen: what the program asked for and where the user is.
struct FileDialog {
  // Borrowed from the caller; guardedFileDialog has rejected null before this is set.
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  std::vector<Filter> filters;
  std::string directory;                 // the DOS directory shown
  // showDirectory reads this when it lists files, so a new pattern has to be stored before that
  // call.
  std::string patterns = "*.*";          // of the chosen type, or typed
  std::vector<std::string> directories;  // the path of each entry of the directories list
  std::string chosen;                    // the accepted path
  DWORD filterIndex = 0;                 // 1-based type chosen at the end
  bool ended = false;                    // EndDialog was called: later commands come too late
};

// Null until WM_INITDIALOG has stored the pointer. The object lives on runFileDialog's stack, so
// the pointer is good only while the modal call runs.
FileDialog* dialogState(HWND hDlg) { return reinterpret_cast<FileDialog*>(GetWindowLongPtr(hDlg, DWL_USER)); }

// Walks the NUL-separated pairs. For "Text\0*.txt\0\0" the first step skips 5 bytes to the
// patterns and the next skips 6 to the closing NUL, which ends the loop. A null filter gives no
// pairs.
std::vector<Filter> parseFilter(LPCSTR filter) {
  std::vector<Filter> out;
  for (const char* p = filter; p && *p;) {
    Filter f{p, ""};
    p += f.name.size() + 1;
    f.patterns = p;
    p += f.patterns.size() + 1;
    out.push_back(f);
    // An empty pattern means the closing NUL may already have been consumed, so reading on could
    // run past the end of the caller's list.
    if (f.patterns.empty()) break;
  }
  return out;
}

std::string lower(std::string text) {
  AnsiLowerBuff(text.data(), static_cast<UINT>(text.size()));
  return text;
}
std::string upper(std::string text) {
  AnsiUpperBuff(text.data(), static_cast<UINT>(text.size()));
  return text;
}

// The typed name without the spaces around it. For text of spaces alone the first erase removes
// everything, and the second then gets npos + 1, which is 0, on an empty string.
std::string itemText(HWND hDlg) {
  char text[260] = {0};
  GetDlgItemText(hDlg, edt1, text, sizeof text);
  std::string s = text;
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string listText(HWND hDlg, int id, int index) {
  char text[260] = {0};
  SendDlgItemMessage(hDlg, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

std::string title(const FileDialog& d) {
  return d.ofn->lpstrTitle ? d.ofn->lpstrTitle : d.save ? "Save As" : "Open";
}

// Returns the button pressed, which acceptFile uses for its yes/no questions.
int report(HWND hDlg, const FileDialog& d, const std::string& text, UINT style = MB_OK | MB_ICONEXCLAMATION) {
  return MessageBox(hDlg, text.c_str(), title(d).c_str(), style);
}

// The directories list: the path from the root, each level indented, then the subdirectories.
void fillDirectories(HWND hDlg, FileDialog& d, const Listing& listing) {
  SendDlgItemMessage(hDlg, lst2, LB_RESETCONTENT, 0, 0);
  d.directories.clear();
  std::string path = d.directory.substr(0, 3);  // "C:\"
  std::vector<std::pair<std::string, std::string>> levels{{lower(path), path}};
  for (std::size_t pos = 3; pos < d.directory.size();) {
    std::size_t end = std::min(d.directory.find('\\', pos), d.directory.size());
    std::string name = d.directory.substr(pos, end - pos);
    // The root already ends in a backslash, so a separator is added only below it: "C:\" + "DOS",
    // then "C:\DOS" + "\" + "UTIL".
    path += (path.size() > 3 ? "\\" : "") + name;
    levels.push_back({lower(name), path});
    pos = end + 1;
  }
  std::string indent;
  for (const auto& [shown, full] : levels) {
    SendDlgItemMessage(hDlg, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((indent + shown).c_str()));
    d.directories.push_back(full);
    indent += "  ";
  }
  for (const std::string& name : listing.directories) {
    SendDlgItemMessage(hDlg, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((indent + lower(name)).c_str()));
    d.directories.push_back(path + (path.size() > 3 ? "\\" : "") + name);
  }
  // Selects the directory being shown, the last of the levels, not one of its subdirectories.
  SendDlgItemMessage(hDlg, lst2, LB_SETCURSEL, levels.size() - 1, 0);
}

// Searches from the top of the list for an entry starting with, say, "c:" and falls back to the
// first entry. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not lead back into onDriveChange.
void selectDrive(HWND hDlg, char letter) {
  std::string prefix(1, static_cast<char>(AnsiLowerChar(letter)));
  prefix += ':';
  LRESULT at = SendDlgItemMessage(hDlg, cmb2, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(prefix.c_str()));
  SendDlgItemMessage(hDlg, cmb2, CB_SETCURSEL, at == CB_ERR ? 0 : at, 0);
}

// Shows a directory: FALSE (nothing changed) when it cannot be read.
bool showDirectory(HWND hDlg, FileDialog& d, const std::string& dosDirectory) {
  std::string directory = host::absoluteDosPath(dosDirectory);
  // Reads the listing before touching any state or control, so a failure leaves the previous
  // directory fully in place for the caller to report.
  std::optional<Listing> listing = listDirectory(directory, d.patterns);
  if (!listing) return false;
  d.directory = directory;
  host::setCurrentDosDirectory(directory);
  SetDlgItemText(hDlg, stc1, lower(directory).c_str());
  SendDlgItemMessage(hDlg, lst1, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : listing->files)
    SendDlgItemMessage(hDlg, lst1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lower(name).c_str()));
  fillDirectories(hDlg, d, *listing);
  selectDrive(hDlg, directory[0]);
  return true;
}

void focusName(HWND hDlg) {
  SetFocus(GetDlgItem(hDlg, edt1));
  // Start and end are packed in lParam, low word first; 0 to 0x7FFF covers the whole text, so the
  // next key typed replaces it.
  SendDlgItemMessage(hDlg, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

// The typed text holds wildcards: its directory part is entered and its name is the new pattern.
void applyPattern(HWND hDlg, FileDialog& d, const std::string& text) {
  std::size_t at = text.find_last_of("\\:");
  std::string dir = at == std::string::npos ? "" : text.substr(0, at + 1);
  std::string patterns = text.substr(at == std::string::npos ? 0 : at + 1);
  // Drops the closing backslash of "C:\DOS\" but keeps it in "C:\" and in a lone "\", where it is
  // what names the root.
  if (dir.size() > 1 && dir.back() == '\\' && dir[dir.size() - 2] != ':') dir.pop_back();
  // The new pattern has to be in place for showDirectory to list with it, so the old one is kept
  // to restore when the directory cannot be read.
  std::string previous = d.patterns;
  d.patterns = patterns;
  if (!showDirectory(hDlg, d, dir.empty() ? d.directory : dir)) {
    d.patterns = previous;
    report(hDlg, d, upper(text) + "\nPath does not exist.\nPlease verify the correct path was given.");
  } else {
    SetDlgItemText(hDlg, edt1, lower(patterns).c_str());
  }
  focusName(hDlg);
}

bool validName(const std::string& name) {
  if (name.empty()) return false;
  // Taken as unsigned so that letters above 127 do not turn negative and fail the test for control
  // characters.
  for (unsigned char c : name) {
    if (c < 32 || std::strchr("\"<>|*?", c)) return false;
  }
  return true;
}

// The path the user accepts, after the checks the flags ask for; empty to stay in the dialog.
std::string acceptFile(HWND hDlg, FileDialog& d, std::string path) {
  std::size_t at = path.find_last_of('\\');
  // The root keeps its backslash: "C:\A.TXT" splits at 2 into "C:\" and "A.TXT", while
  // "C:\DOS\A.TXT" splits at 6 into "C:\DOS" and "A.TXT".
  std::string dir = path.substr(0, at == 2 ? 3 : at), name = path.substr(at + 1);
  if (!validName(name)) {
    report(hDlg, d, upper(path) + "\nThe filename is not valid.");
    return "";
  }
  if (!isDosDirectory(dir)) {
    report(hDlg, d, upper(path) + "\nPath does not exist.\nPlease verify the correct path was given.");
    return "";
  }
  const std::string defExt = d.ofn->lpstrDefExt ? d.ofn->lpstrDefExt : "";
  // The default extension is left off when a file of exactly the typed name exists, so files
  // without an extension can still be chosen. The existence test below must follow this, since it
  // concerns the final path.
  if (name.find('.') == std::string::npos && !defExt.empty() && !isDosFile(path)) path += "." + defExt;
  path = upper(path);
  const bool exists = isDosFile(path);
  const DWORD flags = d.ofn->Flags;
  if (!d.save && (flags & OFN_FILEMUSTEXIST) && !exists) {
    report(hDlg, d, path + "\nFile not found.\nPlease verify the correct filename was given.");
    return "";
  }
  if (!exists && (flags & OFN_CREATEPROMPT) &&
      report(hDlg, d, path + "\nThis file does not exist.\nCreate the file?", MB_YESNO | MB_ICONQUESTION) !=
          IDYES)
    return "";
  if (d.save && exists && (flags & OFN_OVERWRITEPROMPT) &&
      report(hDlg, d, path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) !=
          IDYES)
    return "";
  return path;
}

// The order of the tests matters: wildcards go first because they are no file name, then a
// directory is entered instead of being returned, and only what remains is treated as a file.
// Every path but the last keeps the dialog open with the name selected.
void onOK(HWND hDlg, FileDialog& d) {
  std::string text = itemText(hDlg);
  if (text.empty()) return focusName(hDlg);
  if (hasWildcards(text)) return applyPattern(hDlg, d, text);
  std::string path = host::absoluteDosPath(text);
  if (isDosDirectory(path)) {
    if (!showDirectory(hDlg, d, path)) report(hDlg, d, upper(path) + "\nCannot read the directory.");
    SetDlgItemText(hDlg, edt1, lower(d.patterns).c_str());
    return focusName(hDlg);
  }
  // A bare drive such as "X:" gets here only when it did not resolve to a directory, and must not
  // go on to be checked as a file name.
  if (text.size() == 2 && text[1] == ':') {
    report(hDlg, d, upper(text) + "\nThe drive is not valid.");
    return focusName(hDlg);
  }
  std::string accepted = acceptFile(hDlg, d, path);
  if (accepted.empty()) return focusName(hDlg);
  d.chosen = accepted;
  // CB_GETCURSEL is zero-based and gives -1 without a selection, so an empty type list yields 0,
  // which runFileDialog takes as nothing to report.
  d.filterIndex = static_cast<DWORD>(SendDlgItemMessage(hDlg, cmb1, CB_GETCURSEL, 0, 0) + 1);
  d.ended = true;
  EndDialog(hDlg, IDOK);
}

void onTypeChange(HWND hDlg, FileDialog& d) {
  LRESULT sel = SendDlgItemMessage(hDlg, cmb1, CB_GETCURSEL, 0, 0);
  if (sel < 0 || static_cast<std::size_t>(sel) >= d.filters.size()) return;
  d.patterns = d.filters[static_cast<std::size_t>(sel)].patterns;
  SetDlgItemText(hDlg, edt1, lower(d.patterns).c_str());
  showDirectory(hDlg, d, d.directory);
}

void onDriveChange(HWND hDlg, FileDialog& d) {
  LRESULT sel = SendDlgItemMessage(hDlg, cmb2, CB_GETCURSEL, 0, 0);
  char text[64] = {0};
  SendDlgItemMessage(hDlg, cmb2, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
  if (sel < 0 || !text[0]) return;
  std::string root = std::string(1, static_cast<char>(AnsiUpperChar(text[0]))) + ":\\";
  // Choosing the drive already shown keeps the current directory instead of jumping to its root.
  if (root[0] == d.directory[0]) return;
  if (!showDirectory(hDlg, d, root)) {
    report(hDlg, d, "Cannot read drive " + root.substr(0, 2) + ".");
    // The combo box already shows the new drive, so it is set back to match the directory still
    // listed.
    selectDrive(hDlg, d.directory[0]);
  }
}

// Called only until d.ended is set. A click on a file copies its name to the edit field, and a
// double-click then takes the same path as OK, so the flags' checks apply to it too.
void onCommand(HWND hDlg, FileDialog& d, int id, int code) {
  if (id == IDOK) return onOK(hDlg, d);
  if (id == IDCANCEL) {
    d.ended = true;
    EndDialog(hDlg, IDCANCEL);
    return;
  }
  if (id == lst1 && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
    LRESULT sel = SendDlgItemMessage(hDlg, lst1, LB_GETCURSEL, 0, 0);
    if (sel < 0) return;
    SetDlgItemText(hDlg, edt1, listText(hDlg, lst1, static_cast<int>(sel)).c_str());
    if (code == LBN_DBLCLK) onOK(hDlg, d);
    return;
  }
  if (id == lst2 && code == LBN_DBLCLK) {
    LRESULT sel = SendDlgItemMessage(hDlg, lst2, LB_GETCURSEL, 0, 0);
    if (sel >= 0 && static_cast<std::size_t>(sel) < d.directories.size())
      showDirectory(hDlg, d, d.directories[static_cast<std::size_t>(sel)]);
    return;
  }
  if (id == cmb1 && code == CBN_SELCHANGE) return onTypeChange(hDlg, d);
  if (id == cmb2 && code == CBN_SELCHANGE) return onDriveChange(hDlg, d);
}

// The proposed name: a path in it names the directory to start in.
void onInitDialog(HWND hDlg, FileDialog& d) {
  SetWindowText(hDlg, title(d).c_str());
  for (const Filter& f : d.filters)
    SendDlgItemMessage(hDlg, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
  for (char letter : availableDrives()) {
    std::string entry = std::string(1, static_cast<char>(AnsiLowerChar(letter))) + ":";
    SendDlgItemMessage(hDlg, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  // Turns the 1-based index into a position: 2 selects the second pair, while 0 or a number past
  // the end selects the first.
  std::size_t index = d.ofn->nFilterIndex > 0 ? d.ofn->nFilterIndex - 1 : 0;
  if (index >= d.filters.size()) index = 0;
  if (!d.filters.empty()) {
    SendDlgItemMessage(hDlg, cmb1, CB_SETCURSEL, index, 0);
    d.patterns = d.filters[index].patterns;
  }
  std::string proposed = d.ofn->lpstrFile ? d.ofn->lpstrFile : "";
  std::string start = d.ofn->lpstrInitialDir && *d.ofn->lpstrInitialDir ? d.ofn->lpstrInitialDir
                                                                        : host::currentDosDirectory();
  std::size_t at = proposed.find_last_of("\\:");
  if (at != std::string::npos) {
    // "C:\DOS\A.TXT" gives "C:\DOS", "C:\A.TXT" gives "C:\" and "C:A.TXT" gives "C:". If that
    // directory does not exist, the start stays as it was, but the name still loses its path.
    std::string dir = proposed.substr(0, at == 2 || proposed[at] == ':' ? at + 1 : at);
    if (isDosDirectory(dir)) start = dir;
    proposed = proposed.substr(at + 1);
  }
  // A proposed pattern is the list's first filter.
  if (hasWildcards(proposed)) d.patterns = proposed;
  // Falls back from the requested start to the current directory and then to C:\; d.directory is
  // still empty only if both earlier attempts failed.
  if (!showDirectory(hDlg, d, start)) showDirectory(hDlg, d, host::currentDosDirectory());
  if (d.directory.empty()) showDirectory(hDlg, d, "C:\\");
  SetDlgItemText(hDlg, edt1, proposed.empty() ? lower(d.patterns).c_str() : proposed.c_str());
  user::centreWindow(hDlg, GetWindow(hDlg, GW_OWNER));
}

INT_PTR fileDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    // Stored before the controls are filled, since filling them can send WM_COMMAND messages that
    // look the state up.
    SetWindowLongPtr(hDlg, DWL_USER, lParam);
    onInitDialog(hDlg, *reinterpret_cast<FileDialog*>(lParam));
    return TRUE;
  }
  FileDialog* d = dialogState(hDlg);
  if (!d) return FALSE;
  if (msg == WM_COMMAND) {
    // The control's identifier comes in wParam and the notification code in the high word of
    // lParam.
    if (!d->ended) onCommand(hDlg, *d, static_cast<int>(wParam), HIWORD(lParam));
    return TRUE;
  }
  return FALSE;
}

// Rebuilds the filter with bars for NULs: one pair gives "Text|*.txt||", and no pairs give "|".
// Null strings become empty ones.
FileDialogRequest requestFor(const FileDialog& d) {
  FileDialogRequest r;
  r.title = title(d);
  for (const Filter& f : d.filters) r.filter += f.name + "|" + f.patterns + "|";
  r.filter += "|";
  r.fileName = d.ofn->lpstrFile ? d.ofn->lpstrFile : "";
  r.defaultExt = d.ofn->lpstrDefExt ? d.ofn->lpstrDefExt : "";
  r.open = !d.save;
  r.flags = d.ofn->Flags;
  return r;
}

// With an answerer, the modal dialog hook answers this dialog from it and leaves every other
// dialog to the hook that was there before, which it puts back when the dialog is over.
class ScopedAnswer {
 public:
  explicit ScopedAnswer(const FileDialog& d) {
    // A copy, which the hook keeps, so replacing the answerer while this dialog is up affects only
    // later dialogs.
    FileDialogAnswerer answer = answererSlot();
    if (!answer) return;
    previous_ = user::modalDialogHook();
    installed_ = true;
    user::setModalDialogHook([answer, previous = previous_, self = &d, request = requestFor(d)](HWND hDlg) {
      // The hook sees other modal dialogs too, such as the message boxes from report; only the
      // dialog holding this very state object is answered here.
      if (dialogState(hDlg) != self) {
        if (previous) previous(hDlg);
        return;
      }
      // A fault in the answerer is caught here so that it does not unwind through the dialog's
      // modal loop.
      host::guarded(lcCommdlg, [&] { answer(hDlg, request); });
    });
  }
  ~ScopedAnswer() {
    if (installed_) user::setModalDialogHook(std::move(previous_));
  }
  ScopedAnswer(const ScopedAnswer&) = delete;
  ScopedAnswer& operator=(const ScopedAnswer&) = delete;

 private:
  std::function<void(HWND)> previous_;
  bool installed_ = false;
};

BOOL runFileDialog(OPENFILENAME* ofn, bool save, const std::string& original) {
  FileDialog d;
  d.ofn = ofn;
  d.save = save;
  d.filters = parseFilter(ofn->lpstrFilter);
  int result = 0;
  {
    // Built after the filters are parsed, because it captures the request, and confined to this
    // block so the earlier hook is back before the result is handled.
    ScopedAnswer answer(d);
    result = DialogBoxIndirectParam(ofn->hInstance, &kTemplate, ofn->hwndOwner, fileDialogProc,
                                    reinterpret_cast<LPARAM>(&d));
  }
  if (result == -1) g_lastError = CDERR_INITIALIZATION;
  // Browsing has moved the current directory, so it is put back here on Cancel, on failure and
  // when the caller asked for no change.
  if (result != IDOK || (ofn->Flags & OFN_NOCHANGEDIR)) host::setCurrentDosDirectory(original);
  if (result != IDOK) return FALSE;
  std::size_t name = d.chosen.find_last_of('\\') + 1;
  // Uses the directory of the chosen file, which can differ from the one shown if a path was
  // typed. For "C:\DOS\A.TXT" name is 7 and the directory is the first 6 characters; for a file in
  // the root name is 3 and the backslash stays.
  if (!(ofn->Flags & OFN_NOCHANGEDIR))
    host::setCurrentDosDirectory(d.chosen.substr(0, name == 3 ? 3 : name - 1));
  if (d.filterIndex > 0) ofn->nFilterIndex = d.filterIndex;
  if (!ofn->lpstrFile || ofn->nMaxFile < d.chosen.size() + 1) {
    if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
      // The size counts the closing NUL: "C:\DOS\A.TXT" has 12 characters and needs 13. It is
      // written only when the buffer has room for the two bytes.
      auto need = static_cast<WORD>(d.chosen.size() + 1);
      std::memcpy(ofn->lpstrFile, &need, sizeof need);
    }
    g_lastError = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, d.chosen.c_str(), d.chosen.size() + 1);
  // Searched from the name on, so a dot in a directory does not count. "C:\DOS\A.TXT" gives
  // offsets 7 and 9; without a dot the second is the path's length, where the NUL stands.
  std::size_t dot = d.chosen.find('.', name);
  ofn->nFileOffset = static_cast<WORD>(name);
  ofn->nFileExtension = static_cast<WORD>(dot == std::string::npos ? d.chosen.size() : dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    // Cut to leave room for the NUL: with a size of 4, "A.TXT" becomes "A.T".
    std::string fileTitle = d.chosen.substr(name).substr(0, ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, fileTitle.c_str(), fileTitle.size() + 1);
  }
  return TRUE;
}

// The dialog behind the firewall: a fault fails the call with its extended error and puts the
// current directory back, as Cancel does.
BOOL guardedFileDialog(OPENFILENAME* ofn, bool save) {
  g_lastError = 0;
  // lStructSize defaults to 0, so callers have to set it before the call.
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    g_lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  // Declared outside the guarded body so the failure handler can reach it; still empty if the
  // fault came before the directory was read, and then there is nothing to restore.
  std::string original;
  auto failed = [&](const std::exception& e) -> BOOL {
    g_lastError = host::outOfMemoryOr<DWORD>(CDERR_MEMALLOCFAILURE, CDERR_DIALOGFAILURE)(e);
    // Guarded on its own because restoring the directory can itself fail, and that must not escape
    // the handler.
    if (!original.empty()) host::guarded(lcCommdlg, [&] { host::setCurrentDosDirectory(original); });
    return FALSE;
  };
  return host::guarded(lcCommdlg, failed, [&] {
    original = host::currentDosDirectory();
    return runFileDialog(ofn, save, original);
  });
}

}  // namespace

FileDialogAnswerer setFileDialogAnswerer(FileDialogAnswerer answerer) {
  return std::exchange(answererSlot(), std::move(answerer));
}

}  // namespace commdlg

BOOL GetOpenFileName(OPENFILENAME* lpofn) { return commdlg::guardedFileDialog(lpofn, false); }
BOOL GetSaveFileName(OPENFILENAME* lpofn) { return commdlg::guardedFileDialog(lpofn, true); }
DWORD CommDlgExtendedError() { return commdlg::g_lastError; }
