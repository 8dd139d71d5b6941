// The icon and cursor pictures of pelmora's resource tables.
#pragma once

#include <span>

#include "user/resource.h"

std::span<const PICTURE_RESOURCE> PelmoraIcons();
std::span<const PICTURE_RESOURCE> PelmoraCursors();
