#pragma once

#include "core/formatter.h" // monthItems()
#include "generator/runstate.h"

#include <QString>
#include <QStringList>

namespace xrbqj::generator {

// A kind of delivery: how the run state is set and which exporters run, in
// order. A name that occurs twice runs twice; its second file replaces the first.
struct Delivery
{
    Kind kind;
    QString label;      // item of the kinds box: "Carga Inicial"
    QString tipoArq;    // "CARGA INICIAL"
    QString folder;     // "CARGA_INICIAL" (the run adds the separator)
    int fileTotal;      // total of the kind's progress bar
    QStringList order;  // exporter names
};

const Delivery &delivery(Kind kind);
const QList<Kind> &allKinds();

} // namespace xrbqj::generator
