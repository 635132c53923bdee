#pragma once

// The natural key of each layout's rows: the fields that say what a row is
// about (a commitment by organ, unit and number; a journal line by entry,
// account and movement type; a supplier by CPF/CNPJ), as two sends of the
// same layout are compared row by row.

#include <QString>
#include <QStringList>

namespace xrbqj::generator {

// The key fields of a layout, in file order; empty for an unknown exporter.
QStringList layoutKey(const QString &exporter);

// Every exporter with a key (the test compares the list with the registry).
QStringList keyedLayouts();

// The exporter that writes a file ("CONTRATO.XML" -> "CONTRATOS"), the name
// matched without regard to case; empty for a file no layout writes.
QString exporterOfFile(const QString &fileName);

} // namespace xrbqj::generator
