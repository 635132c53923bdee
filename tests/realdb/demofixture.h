#pragma once

// What the tests over the demo municipality share: making it, and the choices
// of a delivery of each kind for January.

#include "generator/generator.h"

#include <QDate>
#include <QProcess>
#include <QString>

namespace xrbqj::test {

inline constexpr int kDemoYear = 2024;

// Makes the demo (scale 1) in folder; the program's error text when it fails.
inline QString makeDemo(const QString &folder)
{
    QProcess p;
    p.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), {QStringLiteral("--destino"), folder, QStringLiteral("--ano"), QString::number(kDemoYear)});
    if (!p.waitForFinished(600000))
        return QStringLiteral("xrbqj-demo did not finish");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

inline QString demoDatabase(const QString &folder)
{
    return folder + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kDemoYear);
}

// One kind of delivery of January for entity 1 into output (the Tempestivos
// of the 15th, the reconciliation sequence already at 1).
inline generator::Options januaryDelivery(generator::Kind kind, const QString &output)
{
    using generator::Kind;
    generator::Options o;
    o.entidade = QStringLiteral("1");
    o.pastaSaida = output;
    o.seqConciliacao = 1;
    o.cargaInicial = kind == Kind::CargaInicial;
    o.orcamento = kind == Kind::Orcamento;
    o.mensal = kind == Kind::Mensal;
    o.tempestivos = kind == Kind::Tempestivos;
    o.mes = QStringLiteral("01");
    o.dataTempestivos = QDate(kDemoYear, 1, 15);
    return o;
}

} // namespace xrbqj::test
