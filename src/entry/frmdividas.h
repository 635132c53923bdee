#pragma once

#include "entry/entryform.h"

#include <QStringList>

namespace xrbqj::ui {

// The active-debt ("09 - Dívida Ativa") and public-debt ("12 - Dívida
// Pública") forms of the "Lanç. Manual" menu. Each is a declaration,
// registered under its class name and shown by EntryForm.
FormDef frmInscDivTribDef();   // "Inscrição Dívida Tributária", XRBQJ_INSCDIVTRIB
FormDef frmInscDivNTribDef();  // "Inscrição Dívida não Tributária", XRBQJ_INSCDIVNTRIB
FormDef frmBxDivTribDef();     // "Baixa da Dívida Ativa Tributária", XRBQJ_BXDIVTRIB
FormDef frmBxDivNTribDef();    // "Baixa da Dívida Ativa não Tributária", XRBQJ_BXDIVNTRIB
FormDef frmDividaPublicaDef(); // "Inscrição", XRBQJ_DIVIDAPUBLICA
FormDef frmDividaSaldoDef();   // "Saldo da Dívida", XRBQJ_DIVIDASALDO

// Lookups of the debt forms' code fields: the check on exit and the window
// of the search button.
CodeLookup receitaLookup();    // revenues of the court's chart, "Pesquisa Código da Receita"
CodeLookup credorLookup();     // DESFOR by code, "Pesquisa Credor/Fornecedor"
CodeLookup contratoLookup();   // CONTRATOS, "Pesquisa Contratos"
CodeLookup dividaLookup();     // public debts, "Pesquisa Dívida Pública"
CodeLookup inscricaoNaoTributariaLookup(); // non-tax inscriptions, "Pesquisa Dívida Ativa não Tributária"

// A public-debt field that applies only to some debt types: enabled for
// them, disabled (and, when clears, emptied) for the others.
struct DebtTypeField
{
    QString column;
    QStringList types;    // the two-digit codes of TIPO_DIVIDA_PUBLICA.XML
    bool except = false;  // applies to every type but these
    bool clears = true;
    bool appliesTo(const QString &type) const { return types.contains(type) != except; }
};
const QList<DebtTypeField> &debtTypeFields();

} // namespace xrbqj::ui
