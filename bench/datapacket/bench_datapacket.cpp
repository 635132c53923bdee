// Writing and reading a layout file of 1,000,000 rows x 10 fields, against
// writing and reading the same bytes with plain buffered I/O (stdio).
//
//   bench_datapacket [rows] [folder]
//
// Prints the times, the memory held by the table and the two ratios.

#include "core/datapacket.h"
#include "core/formatter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

using namespace xrbqj;

namespace {

// A commitment-like layout: codes, a date, amounts, text with accents.
PacketTable makeTable(int rows)
{
    PacketTable t({str(QStringLiteral("EMP_AnoExercicio"), 4), str(QStringLiteral("UO_Codigo"), 10),
                   str(QStringLiteral("EMP_Numero"), 11), str(QStringLiteral("EMP_Data"), 10),
                   str(QStringLiteral("EMP_Valor"), 16), str(QStringLiteral("EMP_Historico"), 60),
                   str(QStringLiteral("CG_Identificacao"), 20), i4(QStringLiteral("EMP_Tipo")),
                   str(QStringLiteral("FREC_Codigo"), 7), str(QStringLiteral("EMP_SaldoAnterior"), 16)});
    const QString texts[] = {QStringLiteral("Aquisição de material de expediente para a Secretaria"),
                             QStringLiteral("Pagamento de diárias & passagens \"urgente\""),
                             QStringLiteral("Serviços de manutenção da frota municipal"),
                             QStringLiteral("Obras de pavimentação - Rua São João")};
    for (int r = 0; r < rows; ++r) {
        const int row = t.appendRow();
        t.setValue(row, 0, QStringLiteral("2012"));
        t.setValue(row, 1, FormataCampo(QStringLiteral("S"), QString::number(10000 + r % 97), 10));
        t.setValue(row, 2, QStringLiteral("%1/2012").arg(r + 1, 6, 10, QLatin1Char('0')));
        t.setValue(row, 3, FormataCampo(QStringLiteral("D"), QStringLiteral("%1/%2/2012").arg(r % 28 + 1).arg(r % 12 + 1), 0));
        t.setValue(row, 4, FormataCampo(QStringLiteral("V"), QStringLiteral("%1,%2").arg(r * 7 % 100000).arg(r % 100), 2));
        t.setValue(row, 5, FormataCampo(QStringLiteral("S"), texts[r % 4], 60));
        t.setValue(row, 6, QStringLiteral("11.222.333/0001-81"));
        t.setValue(row, 7, r % 3 + 1);
        if (r % 5)
            t.setValue(row, 8, QStringLiteral("0100000"));
        t.setValue(row, 9, FormataCampo(QStringLiteral("V"), QStringLiteral("%1,5").arg(r % 1000), 2));
    }
    return t;
}

double best(int runs, const std::function<void()> &work)
{
    double bestMs = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
    }
    return bestMs;
}

// The baseline writer: the file's lines handed to stdio one by one.
void plainWrite(const std::vector<QByteArray> &lines, const QString &path)
{
    std::FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        qFatal("cannot write %s", qPrintable(path));
    for (const QByteArray &line : lines)
        std::fwrite(line.constData(), 1, size_t(line.size()), f);
    std::fclose(f);
}

// The baseline reader: the file's lines read through stdio.
qint64 plainRead(const QString &path)
{
    std::FILE *f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f)
        qFatal("cannot read %s", qPrintable(path));
    char *line = nullptr;
    size_t cap = 0;
    qint64 total = 0;
    ssize_t n;
    while ((n = getline(&line, &cap, f)) > 0)
        total += n;
    std::free(line);
    std::fclose(f);
    return total;
}

qint64 peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 1000000;
    QTemporaryDir tmp(args.size() > 2 ? args[2] + QStringLiteral("/bench-XXXXXX") : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    const QString packetPath = tmp.filePath(QStringLiteral("EMPENHO.XML"));
    const QString plainPath = tmp.filePath(QStringLiteral("PLAIN.XML"));
    const int runs = 3;

    QElapsedTimer timer;
    timer.start();
    PacketTable table = makeTable(rows);
    const double fillMs = timer.nsecsElapsed() / 1e6;
    const qint64 tableBytes = table.memoryUsage();

    const double writeMs = best(runs, [&] { writePacket(table, packetPath); });
    const qint64 fileBytes = QFileInfo(packetPath).size();

    std::vector<QByteArray> lines;
    {
        QFile f(packetPath);
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        qsizetype from = 0;
        while (from < all.size()) {
            qsizetype nl = all.indexOf('\n', from);
            nl = nl < 0 ? all.size() : nl + 1;
            lines.push_back(all.mid(from, nl - from));
            from = nl;
        }
    }
    const double plainWriteMs = best(runs, [&] { plainWrite(lines, plainPath); });
    lines.clear();
    lines.shrink_to_fit();
    if (QFileInfo(plainPath).size() != fileBytes)
        qFatal("baseline wrote a different size");
    table = PacketTable();

    int readRows = 0;
    const double readMs = best(runs, [&] { readRows = readPacket(packetPath).rowCount(); });
    if (readRows != rows)
        qFatal("read %d rows instead of %d", readRows, rows);
    const double plainReadMs = best(runs, [&] { plainRead(plainPath); });

    std::printf("rows: %d, fields: 10, file: %.1f MB, table in memory: %.1f MB, peak RSS: %.1f MB\n", rows,
                fileBytes / 1048576.0, tableBytes / 1048576.0, peakRssKb() / 1024.0);
    std::printf("fill (formatter + setValue): %.0f ms\n", fillMs);
    std::printf("write packet: %.0f ms, plain buffered write of the same bytes: %.0f ms\n", writeMs, plainWriteMs);
    std::printf("read packet: %.0f ms, plain buffered read of the same bytes: %.0f ms\n", readMs, plainReadMs);
    std::printf("write ratio: %.2f (goal <= 2)\n", writeMs / plainWriteMs);
    std::printf("read ratio: %.2f (goal <= 3)\n", readMs / plainReadMs);
    return 0;
}
