// A program's source that uses the layer: it compiles.
#include "afx/CString.h"

CString ProbeText() { return CString("layer"); }
