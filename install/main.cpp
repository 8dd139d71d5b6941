// install: the setup program's one application object, and a main that starts it with the
// program's resources.
#include "afx/CWinApp.h"
#include "install/CInstallApp.h"
#include "install/res/resource.h"

CInstallApp theApp;

int main(int argc, char** argv) { return AfxMain(argc, argv, &InstallResources()); }
