#pragma once

#include <QList>
#include <QString>

namespace xrbqj::annexes {

// One item of the annex list window, top to bottom.
struct AnnexListItem
{
    QString number;  // "I" .. "XLII", "TERMO"
    QString caption; // "Anexo II - Balancete de Verificação do Sistema Financeiro"
    QString window;  // "TFrmAnexoII", "TFrmTermo"
};

// The 31 items, in the order the court numbers them (the term last).
const QList<AnnexListItem> &annexList();

// The item of a number, in any case ("ii", "Termo"); nullptr when the list has none.
const AnnexListItem *annexListItem(const QString &number);

} // namespace xrbqj::annexes
