#pragma once

// The annex windows live here: the annex list ("Anexos", an MDI window), one
// source per annex report and the windows of the annexes' hand-entered figures.
// Each source registers its window with XRBQJ_REGISTER_FORM (widgets/
// formregistry.h) under its class name, which the main window's commands and
// menus already name; hand-entry windows are entry-form declarations
// (entry/formdef.h) registered with XRBQJ_REGISTER_ENTRY_FORM. Printing goes
// through the report engine and its preview (reports/, reports/ui/).
//
// Nothing else references these sources: the program links this library whole
// (src/annexes/CMakeLists.txt), so adding a source to its list is all it takes.
