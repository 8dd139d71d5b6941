// Stands first on a program's include path: the automation that drives windows, dialogs and
// input is for the tests, which link it beside the programs' code; the programs never call it.
#error "automation is for tests: programs do not drive their own windows"
