// A program's source that reaches past the layer to libmspack: it must not compile.
#include <mspack.h>

#include "afx/CString.h"

int ProbeVersion() { return mspack_version(MSPACK_VER_LIBRARY); }
