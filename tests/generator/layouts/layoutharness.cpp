/*
 * Runs single exporters against a fixture database and a generated NORVA folder, then reads their
 * output back. The constructor loads the fixture SQL and writes the bank and revenue code lists
 * for the year. state() builds a RunState through the same set-up steps a real run uses, and run()
 * drives one layout through a Frame. run() then gathers the log, the file-list row and the written
 * packet into a LayoutRun, whose rows() and messages() give text that tests compare.
 */
#include "layoutharness.h"

#include "generator/deliveries.h"
#include "generator/frame.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>

namespace xrbqj::test {

using namespace generator;

// Null cells print as N, so a null differs from an empty string in the comparison.
QStringList LayoutRun::rows() const
{
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < table.fields().size(); ++c)
            values << (table.isNull(r, c) ? N : table.text(r, c));
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QStringList LayoutRun::messages() const
{
    QStringList out;
    for (const LogRow &row : log)
        out << QString::number(row.registro) + QStringLiteral(": ") + row.descricao;
    return out;
}

// A missing fixture file ends the process, since no test here can run without its data.
LayoutHarness::LayoutHarness()
    : m_db(TestDatabase::create())
{
    QFile fixture(QStringLiteral(XRBQJ_LAYOUT_FIXTURE));
    if (!fixture.open(QIODevice::ReadOnly))
        qFatal("fixture not found: %s", XRBQJ_LAYOUT_FIXTURE);
    m_db->execScript(QString::fromUtf8(fixture.readAll()));

    // Here the temporary folder itself is the NORVA root, with a trailing separator so paths
    // append to it.
    m_norva = m_dir.path() + QDir::separator();
    const QString year = m_norva + QStringLiteral("XML XRB/%1/").arg(kYear);
    QDir().mkpath(year);
    // Upper-case file names, as NORVA ships them; the layouts ask in lower case.
    PacketTable banco({str(QStringLiteral("BCO_CODIGO"), 3), str(QStringLiteral("BCO_NOME"), 60), str(QStringLiteral("BCO_OFICIAL"), 1)});
    banco.appendRow({QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL"), QStringLiteral("S")});
    banco.appendRow({QStringLiteral("104"), QStringLiteral("CAIXA ECONOMICA FEDERAL"), QStringLiteral("S")});
    banco.appendRow({QStringLiteral("237"), QStringLiteral("BRADESCO"), QStringLiteral("N")});
    banco.appendRow({QStringLiteral("341"), QStringLiteral("ITAU"), QStringLiteral("N")});
    writePacket(banco, year + QStringLiteral("BANCO.XML"));

    PacketTable receita({str(QStringLiteral("ESPRC_CODIGO"), 16), str(QStringLiteral("ESPRC_DESCRICAO"), 100)});
    // Seven codes from the top level down, enough for lookups at each depth and one deeper branch.
    for (const char *code : {"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00", "1.1.1.2.02.00.00",
                             "1.1.1.2.04.00.00", "1.7.2.1.01.02.00"})
        receita.appendRow({QString::fromLatin1(code), QStringLiteral("RECEITA")});
    writePacket(receita, year + QStringLiteral("ESPECIFICACAO_RECEITA.XML"));
}

RunState LayoutHarness::state(Kind kind, const QString &mes, const QString &entidade, const QDate &tempestivos)
{
    // Built as a run builds it, from the choices the window or the command line pass.
    Options o;
    o.pastaSaida = m_output.path();
    o.mes = mes;
    o.dataTempestivos = tempestivos;
    RunState s;
    beginRunState(s, o);
    setNorvaFolder(s, m_norva);
    // entityCode gives a negative value when the text holds no code; "0" stands for every entity.
    const int entity = Generator::entityCode(entidade);
    if (entity < 0)
        qFatal("no entity code in \"%s\"", qPrintable(entidade));
    setYearAndEntity(s, db(), entity);
    setKindState(s, kind, o);
    return s;
}

// state is taken by value, so setting gerarSemRegistros or any change the frame makes stays out of
// the caller's copy.
LayoutRun LayoutHarness::run(const QString &exporter, RunState state, bool semRegistros)
{
    const auto spec = findLayout(exporter);
    if (!spec)
        qFatal("layout not registered: %s", qPrintable(exporter));
    state.gerarSemRegistros = semRegistros;
    QDir().mkpath(state.outputFolder());
    const QString path = state.outputPath(spec->fileName());
    // An earlier output is removed first, so written and table reflect only this run.
    QFile::remove(path);

    // The stop flag stays false, so the layout runs to its end.
    std::atomic<bool> stop{false};
    ErrorLog log;
    Frame frame(db(), state, stop, log);
    frame.runLayout(*spec);

    LayoutRun out;
    out.log = log.rows();
    out.errorGeral = state.errorGeral;
    // The frame's last file entry is the one this layout added; it stays default when no file was
    // listed.
    if (!frame.files().isEmpty())
        out.file = frame.files().last();
    out.written = QFile::exists(path);
    if (out.written)
        out.table = readPacket(path);
    return out;
}

LayoutRun LayoutHarness::run(const QString &exporter, Kind kind, const QString &mes, const QString &entidade, const QDate &tempestivos)
{
    return run(exporter, state(kind, mes, entidade, tempestivos));
}

// The file is opened write-only and closed when f leaves scope, so an existing file is truncated
// to empty. Month "01" only fills the state for the kind.
void LayoutHarness::touch(Kind kind, const QString &fileName)
{
    const RunState s = state(kind, QStringLiteral("01"));
    QDir().mkpath(s.outputFolder());
    QFile f(s.outputPath(fileName));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(f.fileName()));
}

// Any code other than "C", "O" or "T", including an empty one, gives Mensal.
Kind kindFromCode(const QString &code)
{
    if (code == QLatin1String("C"))
        return Kind::CargaInicial;
    if (code == QLatin1String("O"))
        return Kind::Orcamento;
    if (code == QLatin1String("T"))
        return Kind::Tempestivos;
    return Kind::Mensal;
}

} // namespace xrbqj::test
