#pragma once

#include "entry/entryform.h"

#include <QStringList>

namespace xrbqj::ui {

// The municipal-council and pension forms of the "Lanç. Manual" menu. Each
// is a declaration, registered under its class name and shown by EntryForm.
// A member or a meeting names its council by the council row's own values
// (entity, type, nature, start date); nothing checks that the council exists.
FormDef frmConselhoDef();          // "05 - Conselho Municipal" > "Cadastro", XRBQJ_CONSMUNIC
FormDef frmConselhoMembroDef();    // "Membros", XRBQJ_CONSMEMBRO
FormDef frmConselhoReuniaoDef();   // "Reunião", XRBQJ_CONSREUNIAO
FormDef frmPrevBeneficioDef();     // "06 - Previdência" > "Benefício", XRBQJ_PREVBENEFICIO
FormDef frmPrevContribuicaoDef();  // "Contribuição", XRBQJ_PREVCONTRIBUICAO
FormDef frmPrevDespesaDef();       // "Despesa Realizada", XRBQJ_PREVDESPESA
FormDef frmPrevFolhaDef();         // "Folha Segurado", XRBQJ_PREVFOLHA
FormDef frmPrevRecursoDef();       // "Origem do Recurso", XRBQJ_PREVRECURSO

// Coded choices shared by these forms, in list order.
const QStringList &tiposConselho();   // "01-Educação" .. "16-Fundeb"
const QStringList &naturezasConselho(); // "01-Fiscal" .. "04-Deliberativo"
const QStringList &mesesReferencia(); // "01-Janeiro" .. "12-Dezembro"
const QStringList &tiposEntidade();   // "1-Prefeitura" .. "9-Associação" and an empty last item

} // namespace xrbqj::ui
