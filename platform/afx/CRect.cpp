// CRect: intersection and union through the classic rectangle calls.
#include "afx/CRect.h"

#include "gdi/gdi.h"

BOOL CRect::IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
BOOL CRect::UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
