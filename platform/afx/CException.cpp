// CException: runtime class of the framework's exception base.
#include "afx/CException.h"

IMPLEMENT_DYNAMIC(CException, CObject)
