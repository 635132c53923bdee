// What xrbqj-cli says about itself: "--versao", and the manual page and the
// bash completion, which must name every command and every option the
// program has (read from the program's own help), and offer none it lacks.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Exit status and the two output streams of one run, kept apart so the help text on standard
// output is parsed without anything the program writes to standard error.
struct Result
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the program at the build-time path XRBQJ_CLI_PROGRAM and waits up to 60 seconds; a longer
// run aborts the whole test binary through qFatal instead of failing one row, and both streams are
// decoded as UTF-8.
Result cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(XRBQJ_CLI_PROGRAM), args);
    if (!p.waitForFinished(60000))
        qFatal("xrbqj-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Reads a file under the build-time XRBQJ_PACKAGING_DIR; a file that cannot be opened aborts the
// test binary, so a missing manual page or completion script is never compared as an empty text.
QString readSource(const QString &name)
{
    QFile f(QStringLiteral(XRBQJ_PACKAGING_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

// The commands of the program's command list.
QStringList programCommands()
{
    QStringList names;
    bool inList = false;
    for (const QString &line : cli({QStringLiteral("--help")}).out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Comandos:"))) {
            inList = true;
            continue;
        }
        // After the line starting "Comandos:", each line indented by two spaces gives its first
        // word, e.g. "  gerar   Gera ..." gives "gerar"; blank lines are passed over and the first
        // other unindented line ends the list.
        if (inList && line.startsWith(QStringLiteral("  ")))
            names << line.trimmed().section(QLatin1Char(' '), 0, 0);
        else if (inList && !line.isEmpty())
            break;
    }
    return names;
}

// Every option a text names ("-l", "--limite").
QSet<QString> optionsIn(const QString &text)
{
    QSet<QString> options;
    // An option is one or two hyphens and a lowercase letter, with no word character or hyphen on
    // either side, so "--limite" matches whole, never as "-limite", and the "-cli" inside
    // "xrbqj-cli" is not taken.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[a-z][a-z0-9-]*)(?![\\w-])"));
    for (auto it = option.globalMatch(text); it.hasNext();)
        options << it.next().captured(1);
    return options;
}

// The text of a command's sections of the manual page, roff escapes removed.
QString manualSection(const QString &page, const QString &command)
{
    QString text;
    bool inside = false;
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        // Each .SH or .SS heading starts a new section, and only a .SS whose first title word,
        // with quotes and roff \- removed, equals the command turns collecting on; the heading
        // line itself is kept, and the next heading of either kind turns it off.
        if (line.startsWith(QStringLiteral(".SH")) || line.startsWith(QStringLiteral(".SS"))) {
            QString title = line.mid(3).trimmed();
            title.remove(QLatin1Char('"')).replace(QStringLiteral("\\-"), QStringLiteral("-"));
            inside = line.startsWith(QStringLiteral(".SS")) && title.section(QLatin1Char(' '), 0, 0) == command;
        }
        if (inside)
            text += line + QLatin1Char('\n');
    }
    // Escapes are removed after collecting so optionsIn sees "\fB\-\-limite\fR" as "--limite".
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return text;
}

// The options the completion offers after a command.
QSet<QString> completionOptions(const QString &script, const QString &command)
{
    // Matches a case-branch line such as `validar) opts="--resumo --anteriores"`, with the command
    // escaped so it matches literally; only the first such line counts, and a command without one
    // gives an empty set.
    const QRegularExpression line(QStringLiteral("^\\s*") + QRegularExpression::escape(command)
                                      + QStringLiteral("\\)\\s*opts=\"([^\"]*)\""),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(script);
    if (!m.hasMatch())
        return {};
    const QStringList list = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

// Each *_data slot builds rows that the slot of the same name runs once per row.
class TestCliDocs : public QObject
{
    Q_OBJECT
private slots:
    void versao_data();
    void versao();
    void manualAndCompletion_data();
    void manualAndCompletion();
};

void TestCliDocs::versao_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--versao") << QStringLiteral("--versao");
    QTest::newRow("--version") << QStringLiteral("--version");
    QTest::newRow("-v") << QStringLiteral("-v");
}

void TestCliDocs::versao()
{
    QFETCH(QString, option);
    const Result r = cli({option});
    QCOMPARE(r.status, 0);
    // After trimming, the version output must be exactly five lines: name with version, version, a
    // dd/mm/yyyy build date, the Qt runtime version, and a Firebird client line holding at least
    // major.minor.
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("xrbqj-cli " XRBQJ_VERSION));
    QCOMPARE(lines.at(1), QStringLiteral("Versão: " XRBQJ_VERSION));
    QVERIFY2(QRegularExpression(QStringLiteral("^Compilado em: \\d\\d/\\d\\d/\\d{4}$")).match(lines.at(2)).hasMatch(),
             qPrintable(lines.at(2)));
    // The library loaded, the same as this test's.
    QCOMPARE(lines.at(3), QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()));
    QVERIFY2(QRegularExpression(QStringLiteral("^Cliente Firebird: .*\\d+\\.\\d+")).match(lines.at(4)).hasMatch(),
             qPrintable(lines.at(4)));
}

void TestCliDocs::manualAndCompletion_data()
{
    QTest::addColumn<QString>("command");
    // Rows come from the program's own help, so a new command gets a row without editing this
    // test; the two checks catch a help parse that returns nothing, which would otherwise leave no
    // rows and pass.
    const QStringList commands = programCommands();
    QVERIFY(commands.contains(QStringLiteral("gerar")));
    QVERIFY(commands.contains(QStringLiteral("validar")));
    for (const QString &c : commands)
        QTest::newRow(qPrintable(c)) << c;
}

void TestCliDocs::manualAndCompletion()
{
    QFETCH(QString, command);
    const Result help = cli({command, QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    // Short options such as -l count too; --help must be among them, which also shows the parse
    // found the option list.
    const QSet<QString> options = optionsIn(help.out);
    QVERIFY2(options.contains(QStringLiteral("--help")), qPrintable(help.out));

    const QString page = manualSection(readSource(QStringLiteral("man/xrbqj-cli.1.in")), command);
    QVERIFY2(!page.isEmpty(), "the manual page has a section for the command");
    QVERIFY2(page.contains(QStringLiteral("Saída: ")), "the section gives the exit statuses");
    // Every option, short or long, must appear in the command's manual section once escapes are
    // removed.
    for (const QString &o : options)
        QVERIFY2(optionsIn(page).contains(o), qPrintable(QStringLiteral("%1 %2 missing from the manual page").arg(command, o)));

    const QString script = readSource(QStringLiteral("xrbqj-cli.bash-completion"));
    const QRegularExpression list(QStringLiteral("local commands=\"([^\"]*)\""));
    // The command must be in the script's first `local commands="..."` list.
    QVERIFY(list.match(script).captured(1).split(QLatin1Char(' ')).contains(command));
    const QSet<QString> offered = completionOptions(script, command);
    QVERIFY2(!offered.isEmpty(), "the completion knows the command's options");
    // Only long options must be offered, but every offered one, long or short, must be known to
    // the help, so stale completions fail.
    for (const QString &o : options)
        if (o.startsWith(QStringLiteral("--")))
            QVERIFY2(offered.contains(o), qPrintable(QStringLiteral("%1 %2 missing from the completion").arg(command, o)));
    for (const QString &o : offered)
        QVERIFY2(options.contains(o), qPrintable(QStringLiteral("%1 %2 offered but unknown to the program").arg(command, o)));
}

QTEST_GUILESS_MAIN(TestCliDocs)
#include "tst_clidocs.moc"
