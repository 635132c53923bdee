// xrbqj-cli ver: the XML viewer without the window. Prints a data-packet file
// (a generated layout, a NORVA table, the settings file) as a table and, when a
// column is named, the same "Soma: " line as the viewer's "Somar Coluna".

#include "cli/clicommand.h"
#include "core/somacoluna.h"
#include "core/datapacket.h"
#include "core/errors.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace xrbqj;

namespace {

// Type label of the "Campos" list. Strings show their width, as in string(20); integer and float
// fields show i4 and r8. Other types keep their raw name, with the width in parentheses only when
// it is above 0.
QString tipoCampo(const PacketField &f)
{
    switch (f.type) {
    case FieldType::String: return QStringLiteral("string(%1)").arg(f.width);
    case FieldType::Integer: return QStringLiteral("i4");
    case FieldType::Float: return QStringLiteral("r8");
    case FieldType::Other: return f.width > 0 ? QStringLiteral("%1(%2)").arg(f.rawType).arg(f.width) : f.rawType;
    }
    // Reached only for a type value outside the four enumerators.
    return {};
}

// One table cell: line breaks shown as blanks, long texts cut with "…".
QString celula(QString text, int width)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // With width 5, "abcdefgh" becomes "abcd…", five characters: the ellipsis takes the last
    // place, so a cut cell is exactly width long.
    if (text.size() > width)
        text = text.left(width - 1) + QChar(0x2026);
    return text;
}

// Exit status 2 for usage errors, and 1 when the file cannot be read, the column is not in it or
// the sum fails to convert. The table and the row count are printed before the sum is attempted.
int runVer(const QStringList &arguments)
{
    QTextStream &out = cli::out();
    QTextStream &err = cli::err();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Mostra os campos e os registros de um arquivo XML (pacote de dados) e, com uma coluna, a sua soma."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("Arquivo XML a mostrar."));
    parser.addPositionalArgument(QStringLiteral("coluna"), QStringLiteral("Coluna a somar (opcional)."), QStringLiteral("[coluna]"));
    const QCommandLineOption limite(QStringList{QStringLiteral("l"), QStringLiteral("limite")},
                                    QStringLiteral("Mostra no máximo N registros (0 = nenhum)."), QStringLiteral("N"));
    const QCommandLineOption largura(QStringList{QStringLiteral("w"), QStringLiteral("largura")},
                                     QStringLiteral("Largura máxima de cada coluna (padrão 40)."), QStringLiteral("N"),
                                     QStringLiteral("40"));
    parser.addOption(limite);
    parser.addOption(largura);
    if (!parser.parse(arguments)) {
        err << parser.errorText() << Qt::endl;
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << cli::helpText(parser, arguments);
        out.flush();
        return 0;
    }
    const QStringList pos = parser.positionalArguments();
    if (pos.isEmpty() || pos.size() > 2) {
        err << "Uso: xrbqj-cli ver <arquivo> [coluna] [--limite N] [--largura N]" << Qt::endl;
        return 2;
    }
    bool ok = true;
    // -1 marks "every row". ok stays true when the option is not set.
    const int maxRows = parser.isSet(limite) ? parser.value(limite).toInt(&ok) : -1;
    bool okWidth = true;
    // Widths below 4 are raised to 4, so a cut cell keeps at least three characters before the
    // ellipsis; --largura 2 gives 4.
    const int maxWidth = qMax(4, parser.value(largura).toInt(&okWidth));
    // An explicit --limite -1 passes and means every row, like leaving the option out; any lower
    // number is refused.
    if (!ok || !okWidth || maxRows < -1) {
        err << "Valor inválido para --limite ou --largura." << Qt::endl;
        return 2;
    }

    PacketTable table;
    try {
        table = readPacket(pos.at(0));
    } catch (const Error &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    int sumColumn = -1;
    if (pos.size() == 2) {
        // A negative index means the column name is not in the file.
        sumColumn = table.fieldIndex(pos.at(1));
        if (sumColumn < 0) {
            err << "Coluna \"" << pos.at(1) << "\" não encontrada no arquivo." << Qt::endl;
            return 1;
        }
    }

    const QList<PacketField> &fields = table.fields();
    out << "Arquivo: " << QFileInfo(pos.at(0)).absoluteFilePath() << '\n';
    out << "Campos (" << fields.size() << "):\n";
    // The longest field name, so the type labels line up two blanks after it.
    int nameWidth = 0;
    for (const PacketField &f : fields)
        nameWidth = qMax(nameWidth, int(f.name.size()));
    for (const PacketField &f : fields)
        out << "  " << f.name.leftJustified(nameWidth + 2) << tipoCampo(f) << '\n';
    out << '\n';

    // Example: 120 rows with --limite 50 show 50, and the remaining 70 are counted below the
    // table.
    const int shown = maxRows < 0 ? table.rowCount() : qMin(maxRows, table.rowCount());
    QList<int> widths;
    // Each column is as wide as the widest of its name and its shown cells, capped at maxWidth.
    // Rows that are not shown do not widen it.
    for (int c = 0; c < fields.size(); ++c) {
        int w = int(fields.at(c).name.size());
        for (int r = 0; r < shown; ++r)
            w = qMax(w, int(table.text(r, c).size()));
        widths << qMin(w, maxWidth);
    }
    // With no fields or no rows to show, the table is skipped but the count line is still printed.
    if (!fields.isEmpty() && shown > 0) {
        QStringList header, rule;
        for (int c = 0; c < fields.size(); ++c) {
            header << celula(fields.at(c).name, widths.at(c)).leftJustified(widths.at(c));
            rule << QString(widths.at(c), QLatin1Char('-'));
        }
        out << header.join(QStringLiteral(" | ")) << '\n' << rule.join(QStringLiteral("-+-")) << '\n';
        for (int r = 0; r < shown; ++r) {
            QStringList line;
            for (int c = 0; c < fields.size(); ++c) {
                // Integer and float columns are right-aligned so their digits line up; all other
                // columns are left-aligned.
                const bool number = fields.at(c).type == FieldType::Integer || fields.at(c).type == FieldType::Float;
                const QString cell = celula(table.text(r, c), widths.at(c));
                line << (number ? cell.rightJustified(widths.at(c)) : cell.leftJustified(widths.at(c)));
            }
            out << line.join(QStringLiteral(" | ")) << '\n';
        }
        if (shown < table.rowCount())
            out << "... (" << table.rowCount() - shown << " registro(s) não mostrado(s))\n";
        out << '\n';
    }
    // The count is zero-padded to six digits: 42 rows print as "000042".
    out << QStringLiteral("Foi encontrado %1 Registro(s)").arg(table.rowCount(), 6, 10, QLatin1Char('0')) << Qt::endl;

    if (sumColumn >= 0) {
        try {
            int decimals = 0;
            // The sum reports how many decimals it used, and the "Soma: " text is formatted with
            // that count.
            const double sum = somaColuna(table, sumColumn, {}, &decimals);
            out << textoSoma(sum, decimals) << Qt::endl;
        } catch (const ConversionError &e) {
            err << e.message() << Qt::endl;
            return 1;
        }
    }
    return 0;
}

const cli::CommandRegistrar registrar(
    QStringLiteral("ver"), QStringLiteral("Mostra um arquivo XML gerado (campos, registros e a soma de uma coluna)"), runVer);

} // namespace
