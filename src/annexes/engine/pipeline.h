#pragma once

// The print pipeline of every annex window, without the window: check the
// choices, load the default layout, compute the period, run the annex's
// queries, fill the header and signature rows, and leave the report ready for
// the preview or a PDF.

#include "annexes/engine/annex.h"
#include "core/errors.h"
#include "reports/layoutmanager.h"
#include "reports/reportengine.h"

#include <QDateTime>

namespace xrbqj {
class Database;
}

namespace xrbqj::annexes {

// What the annex window holds when "Imprimir" is pressed.
struct AnnexRequest
{
    int month = 1;          // the month list's choice, 1..12
    bool byEntity = false;  // "Entidade" chosen rather than "Consolidado"
    QString entity;         // the entity edit's text
    QDate signatureDate;    // the date printed above the signatures; today when not set
};

// A choice the user must correct; the window shows the message and focuses
// the control.
class AnnexInputError : public Error
{
public:
    enum class Control { Month, Entity };
    AnnexInputError(const QString &message, Control control) : Error(message), m_control(control) {}
    Control control() const { return m_control; }

private:
    Control m_control;
};

inline const QString kInformeEntidade = QStringLiteral("Informe a Entidade!");

// The month's last day in the exercise year, as the annex writes it:
// "29/02/2012", or "29.02.2012" for the annexes that send it as a date literal.
QString referenceDateText(int month, int year, DateForm form);

// The report component of an annex window, holding the built-in layout.
Report annexReport(const AnnexSpec &spec);

struct AnnexPrint
{
    AnnexParams params;
    QString layoutProblem; // a stored default layout could not be read; the built-in one prints
};

// The first step alone: the choices, checked before anything else is done.
// Returns the entity to print for (none: consolidated). Throws AnnexInputError.
std::optional<int> checkAnnexRequest(const AnnexSpec &spec, const AnnexRequest &request);

// Runs the pipeline into report (its layout and data). Throws AnnexInputError
// for a choice to correct (nothing else is done then), DbError when a query
// fails.
AnnexPrint prepareAnnex(Database &db, LayoutStore &store, const AnnexSpec &spec, const AnnexRequest &request,
                        Report &report);

ReportDocument renderAnnex(const Report &report, const QDateTime &printedAt = QDateTime::currentDateTime());

} // namespace xrbqj::annexes
