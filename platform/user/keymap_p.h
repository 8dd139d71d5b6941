// Qt keys and virtual keys, read both ways from one table, so the two directions cannot drift.
// Private to the user module: its own sources and tests include this, and so do those named below.
// Also included by: tests/support/automation.
#pragma once

#include "kernel/types.h"

namespace user {

// The virtual key of a Qt key (Qt::Key); 0 for a key the layer does not map.
UINT virtualKeyOf(int qtKey);
// The Qt key (Qt::Key) a virtual key stands for; 0 for a virtual key without one. Where two Qt
// keys share a virtual key (Return and Enter, Tab and Backtab), the first is the answer.
int qtKeyOf(UINT vk);

}  // namespace user
