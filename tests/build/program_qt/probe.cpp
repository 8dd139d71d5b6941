// A program's source that reaches past the layer to Qt: it must not compile.
#include <QString>

#include "afx/CString.h"

CString ProbeText() { return CString(QString("qt").toLatin1().constData()); }
