// A program's source that calls the tests' automation: it must not compile.
#include "afx/CString.h"
#include "commdlg/automation.h"
#include "user/automation.h"

void ProbeAutomation() { user::automation::processMessages(); }
