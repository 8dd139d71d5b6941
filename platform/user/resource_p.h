// Lookup of the resources registered for an instance.
// Private to the user module: its own sources and tests include this; nothing else does.
#pragma once

#include <QImage>
#include <optional>

#include "user/resource.h"

namespace user {

// The ordinal a resource name stands for (MAKEINTRESOURCE(n) or "#n"); nothing for other names.
std::optional<UINT> resourceId(LPCSTR name);

const STRING_RESOURCE* findString(HINSTANCE hinst, UINT id);
const MENU_RESOURCE* findMenu(HINSTANCE hinst, UINT id);
const ACCEL_RESOURCE* findAccelerators(HINSTANCE hinst, UINT id);
const DLGTEMPLATE* findDialog(HINSTANCE hinst, UINT id);
const PICTURE_RESOURCE* findIcon(HINSTANCE hinst, UINT id);
const PICTURE_RESOURCE* findCursor(HINSTANCE hinst, UINT id);

// The picture as an ARGB image; null when its rows are ragged or empty.
QImage pictureImage(const PICTURE_RESOURCE& picture);

}  // namespace user
