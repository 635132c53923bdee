#pragma once

#include "entry/entryform.h"

#include <QStringList>

namespace xrbqj::ui {

// The internal-control and responsible-person forms of the "Lanç. Manual"
// menu. Each is a declaration, registered under its class name and shown by
// EntryForm. The responsible-person data form a chain: a period of activity
// names its person by registration, and asset declarations and debt balances
// name their period of activity by its code, each through a lookup field.
FormDef frmSciDef();       // "10 - Controle Interno" > "SCI", XRBQJ_SCI
FormDef frmCiNormasDef();  // "Normas", XRBQJ_CINORMAS
FormDef frmCiPlanoDef();   // "Plano", XRBQJ_CIPLANO
FormDef frmCadRespDef();   // "11 - Responsável" > "Cadastro Responsável", XRBQJ_RESP
FormDef frmRemRespDef();   // "Remuneração Responsável", XRBQJ_REMRESP
FormDef frmRespAtivDef();  // "Responsável Período Atividade", XRBQJ_RESPATIV
FormDef frmRespBemDef();   // "Responsável Declaração Bem", XRBQJ_RESPBEM
FormDef frmRespDivDef();   // "Responsável Saldo Dívida", XRBQJ_RESPDIV

// How a row's month and year choose its delivery, as the forms with both say.
const QStringList &periodNotes();

// The master fields of the chain.
CodeLookup responsavelLookup();                   // XRBQJ_RESP by registration, TFrmLocResp
CodeLookup orgaoLookup();                         // TABORGAO, TFrmLocOrgao
CodeLookup periodoLookup(bool declarantsOnly);    // XRBQJ_RESPATIV by code, TFrmLocAtiv; types "03" to "05" only
CodeLookup credorPorNomeLookup();                // DESFOR by code, TFrmLocDesfor listed by name

} // namespace xrbqj::ui
