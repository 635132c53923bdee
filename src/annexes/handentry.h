#pragma once

// The hand-entry windows of the annexes ("Digitação"): one entry-form
// declaration per annex table XRBQJ_ANX_..., opened by the annex window's
// "Digitação" button. The annexes print the rows they keep.

#include "entry/formdef.h"

namespace xrbqj::ui {

// The declaration of TFrmDig<number> ("VII" ... "XLII"); nullopt for an
// annex without one.
std::optional<FormDef> handEntryDef(const QString &number);

// The annexes that have one, in the list's order.
QStringList handEntryNumbers();

} // namespace xrbqj::ui
