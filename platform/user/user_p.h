// What the files of the user module share inside it.
#pragma once

#include <QLoggingCategory>
#include <QWidget>

#include "kernel/types.h"

namespace user {

Q_DECLARE_LOGGING_CATEGORY(lcUser)

// The Qt widget behind a window handle; nullptr for NULL and for handles that name no window.
QWidget* widgetOf(HWND hwnd);

}  // namespace user
