#pragma once

#include "entry/entryform.h"

#include <QStringList>

namespace xrbqj::ui {

// The law, fiscal-responsibility and budget-guidelines forms of the "Lanç.
// Manual" menu. Each is a declaration, registered under its class name and
// shown by EntryForm.
FormDef frmLeiManualDef();   // "01 - Lei", XRBQJ_LEI
FormDef frmAudienciaDef();   // "Audiência Pública", XRBQJ_LRF_AUDIENCIA
FormDef frmAnexoDef();       // "Publicação de Anexos", XRBQJ_LRF_ANEXOS
FormDef frmEstimativaDef();  // "Estimativa de Impacto", XRBQJ_LRF_ESTIMATIVA
FormDef frmLdoRiscoDef();    // "13 - LDO - Passivo/Riscos", XRBQJ_LDORISCO

// The 32 natures of a law, in list order.
const QStringList &naturezasLei();

// "Importar" of the law form: the laws of the accounting system's plan,
// decrees, budget parameters and budget units that the law table lacks, saved
// at once. False when those sources hold no law at all. Throws SaveError
// ("Erro ao Efetuar a Importação!!!") with nothing left pending, or DbError
// when the sources cannot be read.
bool importarLeis(EditSession &session);
// The button: the same, with its messages.
void importarLeis(EntryForm &form);

// The query of the import (one branch per source of laws).
QString importarLeisSql();

} // namespace xrbqj::ui
