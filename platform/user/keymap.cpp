// The one table of Qt keys and the virtual keys they stand for, read both ways.
#include <Qt>
#include <algorithm>
#include <iterator>

#include "user/keymap_p.h"
#include "user/vkeys.h"

namespace user {
namespace {

// `count` Qt keys from `qt` on stand for as many virtual keys from `vk` on.
struct KeyRun {
  int qt;
  UINT vk;
  int count = 1;
};

// A Qt key that shares its virtual key with one before it maps one way only: a virtual key goes
// back to the first run that holds it.
constexpr KeyRun kKeys[] = {
    {Qt::Key_A, 'A', 26},           {Qt::Key_0, '0', 10},          {Qt::Key_F1, VK_F1, 12},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},     {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},          {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},        {Qt::Key_Space, VK_SPACE},     {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},        {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_ADD},         {Qt::Key_Minus, VK_SUBTRACT},  {Qt::Key_Slash, VK_DIVIDE},
};

}  // namespace

UINT virtualKeyOf(int qtKey) {
  auto run = std::find_if(std::begin(kKeys), std::end(kKeys),
                          [&](const KeyRun& r) { return qtKey >= r.qt && qtKey < r.qt + r.count; });
  return run == std::end(kKeys) ? 0 : run->vk + static_cast<UINT>(qtKey - run->qt);
}

int qtKeyOf(UINT vk) {
  auto run = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyRun& r) {
    return vk >= r.vk && vk < r.vk + static_cast<UINT>(r.count);
  });
  return run == std::end(kKeys) ? 0 : run->qt + static_cast<int>(vk - run->vk);
}

}  // namespace user
