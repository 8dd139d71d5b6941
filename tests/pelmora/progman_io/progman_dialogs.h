// What the import and export tests share: the application with the Program Manager stand-in
// (or a scripted DDE server) on the test's bus, and a driver for the two Program Manager dialogs
// that records what they showed and answers them as a user would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "progman/CProgmanLink.h"
#include "tests/support/dde_peers.h"
#include "tests/support/pelmora_app.h"

namespace progmantest {

namespace ua = user::automation;
using testsupport::BoxAnswers;
using testsupport::pump;

// What the groups dialog and the items dialog showed when they opened.
struct Shown {
  int groupsDialogs = 0;
  std::vector<std::string> groups;  // the combo box's list, top to bottom
  std::string groupText;            // its edit field
  int itemsDialogs = 0;
  std::string itemsGroup;           // the "GroupName" static
  std::vector<std::string> titles;  // the list box, top to bottom
  int selectedAtStart = 0;
};

inline std::string dlgText(HWND dlg, int id) {
  char text[512] = {0};
  GetDlgItemText(dlg, id, text, sizeof text);
  return text;
}

// The entries of a list box (LB_GETCOUNT, LB_GETTEXT) or combo box (CB_GETCOUNT,
// CB_GETLBTEXT), top to bottom.
inline std::vector<std::string> entries(HWND dlg, int id, UINT countMsg, UINT textMsg) {
  std::vector<std::string> out;
  int n = static_cast<int>(SendDlgItemMessage(dlg, id, countMsg, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[512] = {0};
    SendDlgItemMessage(dlg, id, textMsg, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.push_back(text);
  }
  return out;
}

// Answers: what the user does in each dialog. The defaults take the proposed group and press
// Select All and OK.
struct Answers {
  std::function<void(HWND)> groups = [](HWND dlg) { ua::pressButton(dlg, IDOK); };
  std::function<void(HWND)> items = [](HWND dlg) {
    ua::pressButton(dlg, IDC_SELECT_ALL);
    ua::pressButton(dlg, IDOK);
  };
};

inline std::function<void(HWND)> typeGroup(const std::string& name, int button = IDOK) {
  return [name, button](HWND dlg) {
    ua::setControlText(dlg, IDC_GROUP_NAME, name);
    ua::pressButton(dlg, button);
  };
}

inline std::function<void(HWND)> press(int button) {
  return [button](HWND dlg) { ua::pressButton(dlg, button); };
}

// Clicks the list entries in the order given, the later ones with Ctrl, then presses OK.
inline std::function<void(HWND)> pick(std::vector<int> entries) {
  return [entries](HWND dlg) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      ua::selectListEntry(dlg, IDC_ITEM_NAMES, entries[i], i > 0);
    ua::pressButton(dlg, IDOK);
  };
}

// The fields of a folder item that travel to Program Manager and back.
struct Fields {
  std::string title, command, directory, iconFile;
  int iconIndex;
  bool operator==(const Fields&) const = default;
};

inline void PrintTo(const Fields& f, std::ostream* os) {
  *os << "{" << f.title << " | " << f.command << " | " << f.directory << " | " << f.iconFile << " | "
      << f.iconIndex << "}";
}

class ProgmanTest : public pelmoratest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    start();
  }

  // Runs a menu command as the menu sends it, with the dialogs answered and recorded.
  Shown run(UINT nID, const Answers& answers = {}) {
    Shown shown;
    ua::ScopedDialogHandler handler([&](HWND dlg) {
      const int id = ua::dialogTemplateId(dlg);
      if (id == static_cast<int>(IDD_PROGMAN_GROUPS)) {
        ++shown.groupsDialogs;
        shown.groups = entries(dlg, IDC_GROUP_NAME, CB_GETCOUNT, CB_GETLBTEXT);
        shown.groupText = dlgText(dlg, IDC_GROUP_NAME);
        answers.groups(dlg);
      } else if (id == static_cast<int>(IDD_PROGMAN_ITEMS)) {
        ++shown.itemsDialogs;
        shown.itemsGroup = dlgText(dlg, IDC_GROUP);
        shown.titles = entries(dlg, IDC_ITEM_NAMES, LB_GETCOUNT, LB_GETTEXT);
        shown.selectedAtStart =
            static_cast<int>(SendDlgItemMessage(dlg, IDC_ITEM_NAMES, LB_GETSELCOUNT, 0, 0));
        answers.items(dlg);
      } else {
        ADD_FAILURE() << "an unexpected dialog " << id;
        EndDialog(dlg, IDCANCEL);
      }
    });
    frame()->SendMessage(WM_COMMAND, nID, 0);
    pump();
    return shown;
  }

  // Whether a menu command is enabled when its menu opens.
  bool enabled(UINT nID) {
    HMENU hBar = GetMenu(frame()->m_hWnd);
    std::function<int(HMENU)> find = [&](HMENU hMenu) -> int {
      frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
      for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        if (HMENU hSub = GetSubMenu(hMenu, i)) {
          if (int state = find(hSub); state != -1) return state;
        } else if (GetMenuItemID(hMenu, i) == nID) {
          return static_cast<int>(GetMenuState(hMenu, nID, MF_BYCOMMAND));
        }
      }
      return -1;
    };
    for (int i = 0; i < GetMenuItemCount(hBar); ++i) {
      if (int state = find(GetSubMenu(hBar, i)); state != -1) return (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    ADD_FAILURE() << "no menu item " << nID;
    return false;
  }

  std::vector<Fields> items() {
    std::vector<Fields> out;
    for (int i = 0; i < doc()->GetItemCount(); ++i) {
      CFolderItem* p = doc()->GetItem(i);
      out.push_back({p->m_strTitle.str(), p->m_strCommandLine.str(), p->m_strDirectory.str(),
                     p->m_strIconFile.str(), p->m_nIconIndex});
    }
    return out;
  }
  int addFields(const Fields& f) {
    int n = addItem(f.title, f.command, f.iconFile, f.iconIndex);
    doc()->GetItem(n)->m_strDirectory = f.directory.c_str();
    return n;
  }
};

// An execute string as the stand-in's journal writes it: backslashes doubled, the NUL as \0.
inline std::string journaled(const std::string& command) {
  std::string line;
  for (char c : command) line += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return line + "\\0";
}

}  // namespace progmantest
