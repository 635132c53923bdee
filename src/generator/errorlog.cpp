#include "generator/errorlog.h"

#include "core/errors.h"

#include <QSaveFile>
#include <QVariant>

namespace xrbqj::generator {

const QStringList &ErrorLog::fieldNames()
{
    static const QStringList names{QStringLiteral("TIPOARQUIVO"), QStringLiteral("ARQUIVO"), QStringLiteral("REGISTRO"),
                                   QStringLiteral("DESCRICAO"),   QStringLiteral("RESOLVER"), QStringLiteral("DATA"),
                                   QStringLiteral("HORA")};
    return names;
}

const QStringList &ErrorLog::captions()
{
    static const QStringList captions{QStringLiteral("Tipo de Arquivo"),   QStringLiteral("Arquivo"),
                                      QStringLiteral("N.º Registros"),     QStringLiteral("Descrição do Erro"),
                                      QStringLiteral("Como Resolver"),     QStringLiteral("Data de Geração"),
                                      QStringLiteral("Hora")};
    return captions;
}

QVariantList ErrorLog::values(const LogRow &row)
{
    return {row.tipoArquivo, row.arquivo, row.registro, row.descricao, row.resolver, row.data, row.hora};
}

QList<QVariantList> ErrorLog::valueRows() const
{
    QList<QVariantList> out;
    out.reserve(m_rows.size());
    for (const LogRow &row : m_rows)
        out << values(row);
    return out;
}

namespace {
QString csvField(QString text)
{
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}
} // namespace

void ErrorLog::writeCsv(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
    QString text;
    text += captions().join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const LogRow &r : m_rows) {
        const QStringList fields{csvField(r.tipoArquivo),
                                 csvField(r.arquivo),
                                 QString::number(r.registro),
                                 csvField(r.descricao),
                                 csvField(r.resolver),
                                 r.data.toString(QStringLiteral("dd/MM/yyyy")),
                                 r.hora.toString(QStringLiteral("HH:mm:ss"))};
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

} // namespace xrbqj::generator
