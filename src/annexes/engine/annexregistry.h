#pragma once

#include "annexes/engine/annex.h"
#include "reports/reportmodel.h"

#include <QByteArray>
#include <memory>

namespace xrbqj::annexes {

// Annexes register themselves from their declaration file:
//   const AnnexRegistrar anexoII{trialBalance(...)};
// Registering fills the names the declaration leaves empty (window, form and
// report names, the printed title) from the annex list; a number the list
// does not hold throws Error.
void registerAnnex(AnnexSpec spec); // replaces an annex of the same number
std::shared_ptr<const AnnexSpec> findAnnex(const QString &number); // any case; nullptr when not declared
QList<std::shared_ptr<const AnnexSpec>> registeredAnnexes();        // in the list's order

struct AnnexRegistrar
{
    explicit AnnexRegistrar(AnnexSpec spec) { registerAnnex(std::move(spec)); }
};

// The built-in layout of an annex: its frame, title, number and columns.
QByteArray annexTemplateText(const AnnexSpec &spec);
ReportTemplate annexTemplate(const AnnexSpec &spec); // throws Error

// A file name for an annex's PDF: "Anexo_II.pdf", "Termo_de_Verificacao_de_Saldo.pdf".
QString annexFileName(const AnnexSpec &spec);

} // namespace xrbqj::annexes
