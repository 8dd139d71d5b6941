// pelmora: the program's one application object, and a main that starts it with the program's
// resources.
#include "afx/CWinApp.h"
#include "pelmora/app/CFolderApp.h"
#include "pelmora/res/resource.h"

CFolderApp theApp;

int main(int argc, char** argv) { return AfxMain(argc, argv, &PelmoraResources()); }
