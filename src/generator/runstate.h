#pragma once

#include <QDate>
#include <QString>

namespace xrbqj::generator {

// The four kinds of delivery, in the order a run processes them.
enum class Kind { CargaInicial, Orcamento, Mensal, Tempestivos };

// What the exporters of a run read and the frame keeps while a run goes on.
// Texts are as the court's files need them ("01", "2012", "15.03.2012").
struct RunState
{
    QString caminho;        // output folder chosen by the user, ends with the platform separator
    QString pasta;          // "MENSAL" + separator, ...
    QString arquivo;        // file of the layout in hand
    QString dia;            // "99", "00" or the last day of the month ("31")
    QString mes;            // "99", "00" or "01".."12"
    QString ano;            // accounting year (CADCLI.MEXER)
    QString entidade;       // entity code without leading zeros; "0" = all entities
    QString localNorvaBase; // the folder LOCAL_NORVA names, as a path of this machine
    QString localNorva;     // LOCAL_NORVA + "XML XRB" + separator
    QString tipoArq;        // "CARGA INICIAL", "ORCAMENTO", "MENSAL", "TEMPESTIVO"
    QString dtemp;          // Tempestivos reference date written dd.mm.yyyy
    QDate dataTemp;         // the same date, for bound parameters
    Kind kind = Kind::Mensal;
    bool gerarSemRegistros = false; // "Gerar Arquivos sem Registros"
    int seqConciliacao = 0;         // last bank-reconciliation number already delivered

    // Flags of the frame.
    bool error = false;       // the layout in hand logged an error
    bool errorGeral = false;  // some layout of the run logged an error
    bool indicativo = false;  // the next log row is a notice, not an error

    QString outputFolder() const { return caminho + pasta; }
    QString outputPath(const QString &fileName) const { return caminho + pasta + fileName; }
    int entidadeNumber() const { return entidade.toInt(); }
    int anoNumber() const { return ano.toInt(); }
    int mesNumber() const { return mes.toInt(); }
    // First and last day of the reference month (Mensal).
    QDate inicioMes() const { return QDate(anoNumber(), mesNumber(), 1); }
    QDate fimMes() const { return QDate(anoNumber(), mesNumber(), dia.toInt()); }
};

} // namespace xrbqj::generator
