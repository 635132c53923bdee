// "01 - Lei": the laws other layouts take dates, spheres and natures from.
#include "entry/frmleilrf.h"

#include "core/database.h"
#include "core/errors.h"
#include "widgets/messages.h"

#include <QDate>
#include <QSqlQuery>

namespace xrbqj::ui {

// The list is built once. Each item is a numeric code, a dash and a description. natureItem
// matches on the text before the first dash, so the codes must stay unique for the import to map
// natures correctly.
const QStringList &naturezasLei()
{
    static const QStringList list = {
        QStringLiteral("1-Orgânica"),
        QStringLiteral("2-Criação"),
        QStringLiteral("3-Plano de Cargos"),
        QStringLiteral("4-Código Tributário Municipal"),
        QStringLiteral("5-LOA"),
        QStringLiteral("6-LDO"),
        QStringLiteral("7-PPA"),
        QStringLiteral("8-Diária"),
        QStringLiteral("9-Adiantamento"),
        QStringLiteral("10-Controle Interno"),
        QStringLiteral("11-Autoriz.Bco não Oficial"),
        QStringLiteral("12-Alteração LOA"),
        QStringLiteral("13-Alteração LDO"),
        QStringLiteral("14-Alteração PPA"),
        QStringLiteral("15-Alteração LOA/LDO/PPA"),
        QStringLiteral("16-Alter.Estrutura Administ."),
        QStringLiteral("17-Contratação Temporária"),
        QStringLiteral("18-Fixação/Alter.Subsidio"),
        QStringLiteral("19-Dívida Pública"),
        QStringLiteral("20-Alienação de Bens"),
        QStringLiteral("21-Benefícios Fiscais"),
        QStringLiteral("22-Conselhos"),
        QStringLiteral("23-Convênios"),
        QStringLiteral("24-Alteração de PCCS"),
        QStringLiteral("25-Estatuto dos servidores Públicos"),
        QStringLiteral("26-Participação em Consórcio Público"),
        QStringLiteral("27-Auxílio/Subenções"),
        QStringLiteral("28-Doação/Permuta de Bens"),
        QStringLiteral("29-Promoção da Acessibilidade"),
        QStringLiteral("30-Concessão de Benefícios de Assistência Social"),
        QStringLiteral("31-Alteração da Lei de Instituição  - RPPS"),
        QStringLiteral("32-Amortização do déficit atuarial (Portaria 403/2008 - MPAS)"),
    };
    return list;
}

// The query has four UNION ALL branches: PPA, decrees, budget parameters and budget units. Each
// branch takes EMPRESA from a scalar subquery on CADCLI, so that table must hold a single row.
// importarLeis reads the columns by position (0 entity, 1 number, 3 nature, 4 date), so their
// order matters. The PPA branch takes the approval date and falls back to the law date. Unit laws
// get nature '2' and no date, and the other branches get '5'.
QString importarLeisSql()
{
    return QStringLiteral(
        "SELECT DISTINCT (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, CAST(A.LEI AS INTEGER) AS LEI_NUMERO, "
        "'3' AS ESFERA, '5' AS NATUREZA, CAST(COALESCE(A.DTAPROV, A.DTLEI) AS DATE) AS DATAAPROVACAO FROM PPA_CADASTRO A "
        "UNION ALL SELECT DISTINCT (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, CAST(A.LEI AS INTEGER) AS LEI_NUMERO, "
        "'3' AS ESFERA, '5' AS NATUREZA, CAST(A.DTLEI AS DATE) FROM CADDECRETO A WHERE A.DTLEI IS NOT NULL "
        "UNION ALL SELECT DISTINCT (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, CAST(A.LEI AS INTEGER) AS LEI_NUMERO, "
        "'3' AS ESFERA, '5' AS NATUREZA, CAST(A.DTLEI AS DATE) FROM PARAMORC A "
        "UNION ALL SELECT DISTINCT (SELECT CADCLI.EMPRESA FROM CADCLI) AS EMPRESA, CAST(A.LEI_NUMERO AS INTEGER) AS LEI_NUMERO, "
        "'3' AS ESFERA, '2' AS NATUREZA, CAST(NULL AS DATE) FROM TABUNIDADE A WHERE A.LEI_NUMERO IS NOT NULL ");
}

namespace {

// The list item of a nature code ("5" -> "5-LOA").
QString natureItem(const QString &code)
{
    // Only the whole code before the first dash is compared, so "5" gives "5-LOA" and never
    // "15-Alteração LOA/LDO/PPA". A code with no matching item is returned as given.
    for (const QString &item : naturezasLei())
        if (item.section(QLatin1Char('-'), 0, 0) == code.trimmed())
            return item;
    return code;
}

// One row of the import query is held here. The ESFERA column is not kept, because the import
// writes a fixed sphere.
struct ImportRow
{
    QVariant empresa;
    QVariant lei;
    QString natureza;
    QVariant data;
};

} // namespace

bool importarLeis(EditSession &session)
{
    // All rows are read before the table is touched. An empty result returns false without
    // appending or saving anything.
    QList<ImportRow> rows;
    QSqlQuery q = session.database().query(importarLeisSql());
    while (q.next())
        rows << ImportRow{q.value(0), q.value(1), q.value(3).toString(), q.value(4)};
    if (rows.isEmpty())
        return false;

    CachedTable &table = session.table();
    try {
        for (const ImportRow &r : std::as_const(rows)) {
            // A law is imported once, whatever the entity it was entered for.
            if (r.lei.isNull() || table.find(QStringLiteral("LEI_NUMERO"), r.lei) >= 0)
                continue;
            // Each law is appended and posted before the next one. All of them are saved together
            // after the loop.
            table.append();
            table.setValue(QStringLiteral("LEI_NUMERO"), r.lei);
            table.setValue(QStringLiteral("EMPRESA"), r.empresa);
            // The sphere is written as the list item "3-Municipal" rather than the query's bare
            // '3'.
            table.setValue(QStringLiteral("ESFERA"), QStringLiteral("3-Municipal"));
            // The nature is cut to 30 characters after mapping. "5-LOA" is unchanged, while a long
            // item such as nature 32 would be truncated.
            table.setValue(QStringLiteral("NATUREZA"), natureItem(r.natureza).left(30));
            // LEI_ALTERA is set to "N", so the altered-law fields that the form demands only for
            // "S" are left empty.
            table.setValue(QStringLiteral("LEI_ALTERA"), QStringLiteral("N"));
            // Unit laws come back with a null date, so their DATAAPROVACAO is left unset.
            if (r.data.isValid() && !r.data.isNull())
                table.setValue(QStringLiteral("DATAAPROVACAO"), r.data);
            table.post();
        }
        // The single save covers every row appended in the loop. When all rows were already
        // present, it runs with nothing new.
        session.save(QStringLiteral("Erro ao Efetuar a Importação!!!"));
    } catch (const SaveError &) {
        // Laws that were not saved do not stay behind as unsaved rows.
        table.cancelUpdates();
        // The save's own error is rethrown unchanged, keeping its per-row details.
        throw;
    } catch (const Error &e) {
        // Any other library error also cancels the appended rows. It is then rethrown as a
        // SaveError carrying one Insert failure with the original message, so callers handle a
        // single error type.
        table.cancelUpdates();
        throw SaveError(QStringLiteral("Erro ao Efetuar a Importação!!!"),
                        {CachedTable::FailedChange{CachedTable::FailedChange::Kind::Insert, e.message(), {}}});
    }
    // The function returns true even when every queried law already existed and nothing was
    // appended.
    return true;
}

// The button maps the import's outcomes to messages. A save failure logs each detail line, reloads
// the fields and shows the error. A read failure shows the database message without reloading. An
// empty source gives an information message, and success reloads and then confirms.
void importarLeis(EntryForm &form)
{
    bool imported = false;
    try {
        imported = importarLeis(form.session());
    } catch (const SaveError &e) {
        for (const QString &text : e.details())
            qWarning("TFrmLeiManual: %s", qPrintable(text));
        form.reloadFields();
        erro(&form, e.message());
        return;
    } catch (const DbError &e) {
        mostraErroBanco(&form, e.message());
        return;
    }
    if (!imported) {
        informacao(&form, QStringLiteral("Não há registros para importar!!!"));
        return;
    }
    form.reloadFields();
    informacao(&form, QStringLiteral("Importação Efetuada com Sucesso!!!"));
}

// The law form orders rows by entity and then number. Its only extra rule and button are the
// duplicate check and the import.
FormDef frmLeiManualDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmLeiManual");
    d.title = QStringLiteral("Lançamento Manual de Leis");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_LEI ORDER BY EMPRESA,LEI_NUMERO ASCENDING");

    // Entity and number identify a law: fixed once it is saved.
    d.fields << entityField().fixedOnAlter()
             << comboField(QStringLiteral("ESFERA"), QStringLiteral("Esfera"),
                           {QStringLiteral("1-Federal"), QStringLiteral("2-Estadual"), QStringLiteral("3-Municipal")})
             << comboField(QStringLiteral("NATUREZA"), QStringLiteral("Natureza"), naturezasLei()).spanning(2)
             << textField(QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei")).digits().startLine().fixedOnAlter()
             << textField(QStringLiteral("LEI_NUMEROALT"), QStringLiteral("Lei Alterada")).digits().whenLeft([](EditSession &s) {
                    // The check runs when the field is left. A blank value skips it, so the
                    // conditional required check decides whether the field may stay empty.
                    const QString changed = s.text(QStringLiteral("LEI_NUMEROALT")).trimmed();
                    if (changed.isEmpty())
                        return;
                    bool ok = false;
                    // Text that does not parse as a number skips the lookup, so found stays false
                    // and the field is rejected.
                    const int number = changed.toInt(&ok);
                    bool found = false;
                    if (ok) {
                        bool ownOk = false;
                        // If the law's own number is blank or not numeric, any law with the typed
                        // number counts as found. Otherwise the own number is excluded: with
                        // LEI_NUMERO 120, entering 120 finds nothing and is rejected. Neither
                        // lookup filters by entity.
                        const int own = s.text(QStringLiteral("LEI_NUMERO")).trimmed().toInt(&ownOk);
                        // A law does not change itself.
                        found = ownOk ? s.database()
                                            .query(QStringLiteral("select * from xrbqj_lei where lei_numero = ? and lei_numero <> ?"),
                                                   {number, own})
                                            .next()
                                      : s.database()
                                            .query(QStringLiteral("select * from xrbqj_lei where lei_numero = ?"), {number})
                                            .next();
                    }
                    if (!found)
                        throw FieldError(QStringLiteral("Lei a ser alterada não Cadastrada!!!"), QStringLiteral("LEI_NUMEROALT"));
                })
             << comboField(QStringLiteral("LEI_TIPOALTERA"), QStringLiteral("Tipo Alteração"),
                           {QStringLiteral("1-Revogada"), QStringLiteral("2-Alterada")}).withBlank()
             << comboField(QStringLiteral("LEI_ALTERA"), QStringLiteral("Altera Lei"), {QStringLiteral("S"), QStringLiteral("N")})
             << dateField(QStringLiteral("DATAAPROVACAO"), QStringLiteral("Data da Lei")).startLine()
             << dateField(QStringLiteral("LEI_DATAPUBLICACAO"), QStringLiteral("Data de Publicação"))
             << textField(QStringLiteral("LEI_VEICCOMUNICACAO"), QStringLiteral("Local de Publicação")).spanning(2);

    d.grid = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei")},
        {QStringLiteral("ESFERA"), QStringLiteral("Esfera")},
        {QStringLiteral("NATUREZA"), QStringLiteral("Natureza")},
        {QStringLiteral("DATAAPROVACAO"), QStringLiteral("Data da Lei")},
        {QStringLiteral("LEI_ALTERA"), QStringLiteral("Altera Lei")},
        {QStringLiteral("LEI_NUMEROALT"), QStringLiteral("Lei Alterada")},
        {QStringLiteral("LEI_TIPOALTERA"), QStringLiteral("Tipo Alteração")},
    };

    // The comparison is an exact match on "S". Only then are the altered-law number and type of
    // change demanded.
    const auto altera = [](const EditSession &s) { return s.text(QStringLiteral("LEI_ALTERA")) == QLatin1String("S"); };
    d.required = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Campo Lei Obrigatório!!!"), {}},
        {QStringLiteral("ESFERA"), QStringLiteral("Campo Esfera Obrigatório!!!"), {}},
        {QStringLiteral("NATUREZA"), QStringLiteral("Campo Natureza Obrigatório!!!"), {}},
        {QStringLiteral("DATAAPROVACAO"), QStringLiteral("Campo Data de Aprovação Obrigatório!!!"), {}},
        {QStringLiteral("LEI_ALTERA"), QStringLiteral("Campo Altera Lei Obrigatório!!!"), {}},
        {QStringLiteral("LEI_NUMEROALT"), QStringLiteral("Campo Lei Alterada Obrigatório!!!"), altera},
        {QStringLiteral("LEI_TIPOALTERA"), QStringLiteral("Campo Tipo de Alteração Obrigatório!!!"), altera},
    };
    // The number is unique across the table, whatever the entity; it cannot be
    // changed once saved, so only an inclusion checks it.
    d.rules << duplicateRule(QStringLiteral("select * from xrbqj_lei where lei_numero = ?"), {QStringLiteral("LEI_NUMERO")},
                             QStringLiteral("Lei já Cadastrada!!!"), QStringLiteral("LEI_NUMERO"), true);
    // The extra button calls the form overload, which wraps the import in its messages.
    d.buttons << ExtraButton{QStringLiteral("RzBitBtn2"), QStringLiteral("Importar"), [](EntryForm &f) { importarLeis(f); }};
    return d;
}

XRBQJ_REGISTER_ENTRY_FORM(TFrmLeiManual, frmLeiManualDef);

} // namespace xrbqj::ui
