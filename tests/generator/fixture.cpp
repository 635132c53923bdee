/*
 * Builds the fixture a generator run needs and the small layout the generator tests use. The
 * constructor prepares the database, the NORVA year folder and the settings file that points at
 * it. options() returns the choices of a plain run into the output folder.
 */
#include "fixture.h"

#include "core/paramxrbqj.h"

#include <QDir>

namespace xrbqj::test {

RunFixture::RunFixture()
    : m_db(TestDatabase::create())
{
    // The trailing separator lets callers append "XML XRB/<year>" directly.
    m_norva = QDir(m_program.path()).filePath(QStringLiteral("norva")) + QDir::separator();
    QDir().mkpath(m_norva + QStringLiteral("XML XRB/%1").arg(kYear));
    // Records the NORVA folder in the program folder's settings, where a run looks it up.
    writeLocalNorva(m_norva);
    // MEXER holds the year as text, "2012", which a run reads as the working year.
    m_db->exec(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES (?, ?)"),
               {QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), QString::number(kYear)});
    m_db->exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura Municipal de Teste')"));
    m_db->exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'Câmara Municipal de Teste')"));
}

QString RunFixture::outputFile(const QString &folder, const QString &file) const
{
    return QDir(m_output.path()).filePath(folder + QLatin1Char('/') + file);
}

// The entity text starts with its code, "0001", the part a run reads as entity 1.
generator::Options RunFixture::options() const
{
    generator::Options o;
    o.entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE TESTE");
    o.pastaSaida = m_output.path();
    o.seqConciliacao = 1;
    return o;
}

// The query is fixed SQL, so a test controls every row; the fields read EMPRESA, NOME (10 wide)
// and VALOR (17 wide) from its columns.
generator::LayoutSpec testLayout(const QString &exporter, const QString &sql, bool byEntity)
{
    using namespace generator;
    LayoutSpec spec;
    spec.exporter = exporter;
    spec.log = exporter;
    spec.fields = {Int(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")), S(QStringLiteral("NOME"), 10, QStringLiteral("NOME")),
                   V(QStringLiteral("VALOR"), 17, QStringLiteral("VALOR"))};
    spec.query = fixedQuery(sql);
    spec.byEntity = byEntity;
    return spec;
}

} // namespace xrbqj::test
