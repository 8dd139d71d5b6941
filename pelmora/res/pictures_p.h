// The icon and cursor pictures of pelmora's resource tables.
// Private to the res module: its own sources and tests include this; nothing else does.
#pragma once

#include <span>

#include "user/resource.h"

std::span<const PICTURE_RESOURCE> PelmoraIcons();
std::span<const PICTURE_RESOURCE> PelmoraCursors();
