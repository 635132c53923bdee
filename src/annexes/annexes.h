#pragma once

// The annex windows live here; what an annex prints is declared in
// annexes/engine (no widgets), which the command line shares.
//  - frmanexos: the annex list ("Anexos", an MDI window), registered as
//    TFrmAnexos; it lists every annex of the court's list and opens the
//    declared ones.
//  - frmanexo: the window every annex shares (month, entity, Layout,
//    Imprimir, Fechar, Digitação), made by the list from the annex's
//    declaration; printing goes through the engine's pipeline and the report
//    preview (reports/ui).
//  - handentry: the hand-entry windows TFrmDigVII ... TFrmDigXLII, entry-form
//    declarations (entry/formdef.h) registered with XRBQJ_REGISTER_ENTRY_FORM;
//    the annex window's "Digitação" opens them by name.
//
// Nothing else references these sources: the program links this library whole
// (src/annexes/CMakeLists.txt), so adding a source to its list is all it takes.
