// The key table read both ways: every virtual key with a Qt key comes back from it, and the Qt
// keys that share a virtual key map one way only.
#include <gtest/gtest.h>

#include <Qt>

#include "user/keymap_p.h"
#include "user/user.h"

namespace {

TEST(KeyMap, EveryVirtualKeyWithAQtKeyRoundTrips) {
  int mapped = 0;
  for (UINT vk = 0; vk < 256; ++vk) {
    int qt = user::qtKeyOf(vk);
    if (qt == 0) continue;
    ++mapped;
    EXPECT_EQ(user::virtualKeyOf(qt), vk) << "virtual key 0x" << std::hex << vk;
  }
  EXPECT_GT(mapped, 0);
}

struct KeyRow {
  const char* name;
  int qt;
  UINT vk;
  bool back;  // the virtual key maps back to this Qt key
};

const KeyRow kRows[] = {
    {"a letter", Qt::Key_Q, 'Q', true},
    {"a digit", Qt::Key_7, '7', true},
    {"the last function key", Qt::Key_F12, VK_F12, true},
    {"Return", Qt::Key_Return, VK_RETURN, true},
    {"Enter of the keypad", Qt::Key_Enter, VK_RETURN, false},
    {"Tab", Qt::Key_Tab, VK_TAB, true},
    {"Shift+Tab", Qt::Key_Backtab, VK_TAB, false},
    {"Insert", Qt::Key_Insert, VK_INSERT, true},
    {"Alt", Qt::Key_Alt, VK_MENU, true},
    {"the keypad's plus", Qt::Key_Plus, VK_ADD, true},
    {"a key the layer does not map", Qt::Key_F13, 0, false},
};

TEST(KeyMap, NamedKeys) {
  for (const auto& row : kRows) {
    EXPECT_EQ(user::virtualKeyOf(row.qt), row.vk) << row.name;
    if (row.back) {
      EXPECT_EQ(user::qtKeyOf(row.vk), row.qt) << row.name;
    }
  }
  EXPECT_EQ(user::qtKeyOf(0), 0);
}

}  // namespace
