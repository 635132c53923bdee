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
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace xrbqj;

namespace {

// A commitment-like layout: codes, a date, amounts, text with accents.
PacketTable makeTable(int rows)
{
    // Ten field declarations; the loop below stores an int in field 7 and text in every other
    // field.
    PacketTable t({str(QStringLiteral("EMP_AnoExercicio"), 4), str(QStringLiteral("UO_Codigo"), 10),
                   str(QStringLiteral("EMP_Numero"), 11), str(QStringLiteral("EMP_Data"), 10),
                   str(QStringLiteral("EMP_Valor"), 16), str(QStringLiteral("EMP_Historico"), 60),
                   str(QStringLiteral("CG_Identificacao"), 20), i4(QStringLiteral("EMP_Tipo")),
                   str(QStringLiteral("FREC_Codigo"), 7), str(QStringLiteral("EMP_SaldoAnterior"), 16)});
    // The history field cycles through these four texts by r % 4, so rows carry accented
    // characters, an ampersand and double quotes.
    const QString texts[] = {QStringLiteral("Aquisição de material de expediente para a Secretaria"),
                             QStringLiteral("Pagamento de diárias & passagens \"urgente\""),
                             QStringLiteral("Serviços de manutenção da frota municipal"),
                             QStringLiteral("Obras de pavimentação - Rua São João")};
    // Each row is derived from r alone. For r = 5: field 1 formats 10005, field 2 is
    // "000006/2012", the date is 6/6/2012, the amount is "35,5", field 7 is 3, field 8 stays unset
    // and field 9 is "5,5".
    for (int r = 0; r < rows; ++r) {
        const int row = t.appendRow();
        t.setValue(row, 0, QStringLiteral("2012"));
        // r % 97 keeps the codes in 10000..10096, so they repeat every 97 rows.
        t.setValue(row, 1, FormataCampo(QStringLiteral("S"), QString::number(10000 + r % 97), 10));
        // Zero-padded to six digits, so r = 41 gives "000042/2012".
        t.setValue(row, 2, QStringLiteral("%1/2012").arg(r + 1, 6, 10, QLatin1Char('0')));
        // The day runs 1..28, which exists in every month, so every generated date is a real one.
        t.setValue(row, 3, FormataCampo(QStringLiteral("D"), QStringLiteral("%1/%2/2012").arg(r % 28 + 1).arg(r % 12 + 1), 0));
        t.setValue(row, 4, FormataCampo(QStringLiteral("V"), QStringLiteral("%1,%2").arg(r * 7 % 100000).arg(r % 100), 2));
        t.setValue(row, 5, FormataCampo(QStringLiteral("S"), texts[r % 4], 60));
        t.setValue(row, 6, QStringLiteral("11.222.333/0001-81"));
        t.setValue(row, 7, r % 3 + 1);
        // Rows whose r is a multiple of 5 leave field 8 unset, so one row in five has an empty
        // field.
        if (r % 5)
            t.setValue(row, 8, QStringLiteral("0100000"));
        t.setValue(row, 9, FormataCampo(QStringLiteral("V"), QStringLiteral("%1,5").arg(r % 1000), 2));
    }
    return t;
}

// The baseline writer: the file's lines handed to stdio one by one.
void plainWrite(const QByteArray &bytes, const QString &path)
{
    // encodeName turns the path into the file system's 8-bit encoding, which fopen needs.
    std::FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        qFatal("cannot write %s", qPrintable(path));
    const char *p = bytes.constData(), *end = p + bytes.size();
    // Each line goes to stdio in its own fwrite call, newline included; a last line without a
    // newline is written up to the end of the buffer.
    while (p < end) {
        const char *nl = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *next = nl ? nl + 1 : end;
        std::fwrite(p, 1, size_t(next - p), f);
        p = next;
    }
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
    // POSIX getline grows the buffer as needed and returns the bytes read, newline included; the
    // loop ends at end of file or on error, where it returns -1. The total should match the file's
    // size.
    while ((n = getline(&line, &cap, f)) > 0)
        total += n;
    std::free(line);
    std::fclose(f);
    return total;
}

// nsecsElapsed / 1e6 gives milliseconds that keep the sub-millisecond fraction.
double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Processor time (user + system) of this process, where the system tells it.
double cpuMs()
{
#ifdef Q_OS_UNIX
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Seconds are scaled up and microseconds down, with user and system time summed; 1 s user plus
    // 250000 µs system gives 1000 + 250 = 1250 ms.
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
#else
    // Returns -1 where the system gives no figure.
    return -1;
#endif
}

// Wall and processor time of one run.
struct Times
{
    // Both start huge so that the first measure always replaces them; after that each keeps the
    // smallest value seen, the best run.
    double wall = 1e300;
    double cpu = 1e300;
    void measure(const std::function<void()> &work)
    {
        const double c0 = cpuMs();
        wall = std::min(wall, elapsedMs(work));
        // The wall and processor minima are kept separately, so the two can come from different
        // rounds.
        cpu = std::min(cpu, cpuMs() - c0);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A non-numeric argument makes toInt return 0, giving an empty table.
    const int rows = args.size() > 1 ? args[1].toInt() : 1000000;
    const QString folder = args.size() > 2 ? args[2] : QDir::tempPath();
    // The XXXXXX becomes unique characters; the folder and its files are removed when tmp is
    // destroyed at the end of main.
    QTemporaryDir tmp(folder + QStringLiteral("/bench-XXXXXX"));
    const QString packetPath = tmp.filePath(QStringLiteral("EMPENHO.XML"));
    const QString plainPath = tmp.filePath(QStringLiteral("PLAIN.XML"));
    const int rounds = 5; // each measurement's best of five, ours and the baseline's alternating

    QElapsedTimer timer;
    timer.start();
    PacketTable table = makeTable(rows);
    const double buildMs = timer.nsecsElapsed() / 1e6;
    const qint64 tableBytes = table.memoryUsage();

    // This first write gives the exact bytes the baseline writer replays and the baseline reader
    // later reads.
    writePacket(table, packetPath);
    QByteArray bytes;
    {
        QFile f(packetPath);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
    // Both write a new file, with earlier files flushed to disk beforehand, so
    // that neither waits on the other's write-back.
    const auto settle = [&] {
        QFile::remove(packetPath);
        QFile::remove(plainPath);
#ifdef Q_OS_UNIX
        ::sync();
#endif
    };
    Times write, plainWriteT;
    for (int i = 0; i < rounds; ++i) {
        settle();
        write.measure([&] { writePacket(table, packetPath); });
        settle();
        plainWriteT.measure([&] { plainWrite(bytes, plainPath); });
    }
    // The last round's settle deleted the packet file before the baseline write, so it is written
    // again for the read phase.
    writePacket(table, packetPath);
    // The baseline must produce a file of the same length, or the comparison would be between
    // different amounts of data.
    if (QFileInfo(plainPath).size() != bytes.size())
        qFatal("baseline wrote a different size");
    const qint64 fileBytes = bytes.size();
    // The byte buffer and the built table are dropped before reading, so the read phase does not
    // run alongside their memory.
    bytes = QByteArray();
    table = PacketTable();

    Times read, plainReadT;
    qint64 readBytes = 0;
    for (int i = 0; i < rounds; ++i) {
        // Each read is checked for the full row count; readBytes keeps the last round's in-memory
        // size.
        read.measure([&] {
            const PacketTable back = readPacket(packetPath);
            if (back.rowCount() != rows)
                qFatal("read %d rows instead of %d", back.rowCount(), rows);
            readBytes = back.memoryUsage();
        });
        plainReadT.measure([&] { plainRead(plainPath); });
    }

    // the formatter alone, one call per kind
    const QString amount = QStringLiteral("1234,5"), date = QStringLiteral("5/3/2012"),
                  text = QStringLiteral("Aquisição de material"), code = QStringLiteral("0042");
    // Four formatter calls per iteration, so 4,000,000 calls in all.
    const int calls = 1000000;
    // Summing the result sizes makes the loop's output used; it is checked for zero further down.
    qsizetype sink = 0;
    const double formatMs = elapsedMs([&] {
        for (int i = 0; i < calls; ++i) {
            sink += FormataCampo(QStringLiteral("V"), amount, 2).size();
            sink += FormataCampo(QStringLiteral("D"), date, 0).size();
            sink += FormataCampo(QStringLiteral("S"), text, 10).size();
            sink += FormataCampo(QStringLiteral("I"), code, 0).size();
        }
    });

    std::printf("rows: %d, fields: 10, file: %.1f MB, table in memory: %.1f MB (read back: %.1f MB, plus two 4 MB "
                "reading windows)\n",
                rows, fileBytes / 1048576.0, tableBytes / 1048576.0, readBytes / 1048576.0);
    if (sink == 0)
        qFatal("formatter produced nothing");
    std::printf("building the table (formatter + setValue): %.0f ms; formatter alone: %.0f ns per call\n", buildMs,
                formatMs * 1e6 / (4.0 * calls));
    std::printf("write packet: %.0f ms (processor %.0f ms), plain buffered write of the same bytes: %.0f ms (%.0f ms)\n",
                write.wall, write.cpu, plainWriteT.wall, plainWriteT.cpu);
    std::printf("read packet: %.0f ms (processor %.0f ms), plain buffered read of the same bytes: %.0f ms (%.0f ms)\n",
                read.wall, read.cpu, plainReadT.wall, plainReadT.cpu);
    if (write.cpu >= 0)
        std::printf("processor-time ratios (steadier on a busy machine): write %.2f, read %.2f\n",
                    write.cpu / plainWriteT.cpu, read.cpu / plainReadT.cpu);
    // A ratio above 1 means the packet took longer than plain stdio on the same bytes.
    std::printf("write ratio: %.2f (goal <= 2)\n", write.wall / plainWriteT.wall);
    std::printf("read ratio: %.2f (goal <= 3)\n", read.wall / plainReadT.wall);
    return 0;
}
