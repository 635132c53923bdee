// The annexes that print the hand-entered figures of the module's tables
// (XRBQJ_ANX_...), each with its "Digitação" window: the rows of the month,
// or of the month and year of their date, of one entity or of all.

#include "annexes/engine/annexregistry.h"

#include <QDate>

namespace xrbqj::annexes {
namespace {

// These are the settings shared by the hand-entered annexes: one dataset, the given columns,
// header height 10, and the window "TFrmDig" followed by the number, so "XXIII" opens
// "TFrmDigXXIII". rows and columns are taken by value and moved into the spec.
AnnexSpec handEntered(const QString &number, AnnexDataset rows, QList<AnnexColumn> columns)
{
    AnnexSpec a;
    a.number = number;
    a.datasets = {std::move(rows)};
    a.columns = std::move(columns);
    a.handEntryWindow = QStringLiteral("TFrmDig") + number;
    a.headerHeight = 10;
    // Consolidated, the rows of every entity: each entity's under its name
    // (two items "1" of two entities are told apart).
    a.extraTemplate = entityGroupBand(QStringLiteral("ENTIDADE"));
    return a;
}

// The table name comes from the annex number: "XLII" gives "XRBQJ_ANX_XLII".
QString table(const QString &number)
{
    return QStringLiteral("XRBQJ_ANX_") + number;
}

// "1461 - 15/01/2012": the law's number and date in one column.
AnnexComputed lawAndDate()
{
    // LEIDATA is not a table field; the annexes that print it get it from this computed entry. LEI
    // is trimmed, and a null or invalid DATA leaves the law's number alone, with no " - ".
    return {QStringLiteral("LEIDATA"), [](const ReportDataSource &rows, int row) -> QVariant {
                const QString law = rows.value(row, QStringLiteral("LEI")).toString().trimmed();
                const QDate date = rows.value(row, QStringLiteral("DATA")).toDate();
                return date.isValid() ? law + QStringLiteral(" - ") + date.toString(QStringLiteral("dd/MM/yyyy")) : law;
            }};
}

// One block per row: the entity, then a line per category with the row's
// values of that category. The column titles come from the table above.
// Fields not named in textFields are amounts.
QString blockBand(const QList<QPair<QString, QStringList>> &lines, const QList<double> &widths, const QStringList &textFields = {})
{
    // The band's height is one 5-unit line for the entity plus one per category, plus 1: four
    // categories give 5 × 5 + 1 = 26.
    const double lineHeight = 5;
    QString xml = QStringLiteral("<band kind=\"detail\" height=\"%1\">\n").arg(lineHeight * (lines.size() + 1) + 1);
    // The entity label spans 284.3, the width the callers' widths add up to: 40.3 + 8 × 30.5 in
    // contributions() and 60 + 30 + 194.3 in rates().
    xml += QStringLiteral("  <label x=\"0\" y=\"0\" w=\"284.3\" h=\"5\" bold=\"true\">Entidade: {ENTIDADE} - {NOMEENTIDADE}</label>\n");
    for (int l = 0; l < lines.size(); ++l) {
        const double y = lineHeight * (l + 1);
        double x = 0;
        // Category line l sits at y = 5 × (l + 1), under the entity line. Its title fills
        // widths.first() and is escaped because it goes into the XML as element text.
        xml += QStringLiteral("  <label x=\"0\" y=\"%1\" w=\"%2\" h=\"5\" border=\"true\">%3</label>\n")
                   .arg(y).arg(widths.first()).arg(lines.at(l).first.toHtmlEscaped());
        x += widths.first();
        const QStringList &fields = lines.at(l).second;
        // Field f goes in widths.at(f + 1), so widths needs one entry more than the longest field
        // list. x grows by each width, laying the fields out left to right.
        for (int f = 0; f < fields.size(); ++f) {
            const QString &field = fields.at(f);
            const bool text = textFields.contains(field);
            // %5 adds the amount format and right alignment to every field not listed in
            // textFields; a listed field gets neither.
            xml += QStringLiteral("  <field x=\"%1\" y=\"%2\" w=\"%3\" h=\"5\" field=\"%4\"%5 border=\"true\"/>\n")
                       .arg(x).arg(y).arg(widths.at(f + 1)).arg(field)
                       .arg(text ? QString() : QStringLiteral(" format=\"#,##0.00\" align=\"right\""));
            x += widths.at(f + 1);
        }
    }
    return xml + QStringLiteral("</band>");
}

// Anexos VII and VIII: four categories of insured by eight values.
AnnexSpec contributions(const QString &number)
{
    const QString employer = QStringLiteral("PATRONAL");
    const QString employees = QStringLiteral("SERVIDORES");
    // w is the width of each of the eight amount columns and also of the eight value widths passed
    // to blockBand, so one change keeps the titles and the blocks aligned.
    const double w = 30.5;
    // Each column is given an empty field; only the block band below names the fields to print.
    AnnexSpec a = handEntered(number, monthlyRows(table(number)),
                              {column(QStringLiteral("Categoria"), QString(), QStringLiteral("40.3"), false),
                               amount(QStringLiteral("Saldo Anterior não Transferido"), QString(), employer, w),
                               amount(QStringLiteral("Liquidado no Mês"), QString(), employer, w),
                               amount(QStringLiteral("Transferido no Mês"), QString(), employer, w),
                               amount(QStringLiteral("Saldo Devedor p/Mês seguinte"), QString(), employer, w),
                               amount(QStringLiteral("Saldo Anterior não Recolhido"), QString(), employees, w),
                               amount(QStringLiteral("Retido no Mês"), QString(), employees, w),
                               amount(QStringLiteral("Recolhido no Mês"), QString(), employees, w),
                               amount(QStringLiteral("Saldo Devedor p/Mês seguinte"), QString(), employees, w)});
    a.headerHeight = 13;
    QList<QPair<QString, QStringList>> lines;
    // Each category prefix gives eight fields, so "ED" gives ED_VALOR1 to ED_VALOR8. In column
    // order, the first four fall under PATRONAL and the last four under SERVIDORES.
    for (const auto &[prefix, title] : QList<QPair<QString, QString>>{{QStringLiteral("ED"), QStringLiteral("Educação")},
                                                                       {QStringLiteral("SA"), QStringLiteral("Saúde")},
                                                                       {QStringLiteral("FU"), QStringLiteral("Fundef 60%")},
                                                                       {QStringLiteral("DE"), QStringLiteral("Demais Segurados")}}) {
        QStringList fields;
        for (int v = 1; v <= 8; ++v)
            fields << QStringLiteral("%1_VALOR%2").arg(prefix).arg(v);
        lines.append({title, fields});
    }
    // The first width, 40.3, is the Categoria column's; it is followed by w for each of the eight
    // values, matching the columns above.
    a.extraTemplate = blockBand(lines, {40.3, w, w, w, w, w, w, w, w});
    return a;
}

// Anexo XXXIV: the four rates of the own pension scheme with their legal
// grounds; printed for one entity only.
AnnexSpec rates()
{
    // The FU_ fields are listed as text fields, so the legal grounds print without the amount
    // format while the AL_ rates get it. The widths 60, 30 and 194.3 line up with the three
    // columns.
    AnnexSpec a = handEntered(QStringLiteral("XXXIV"), monthlyRows(table(QStringLiteral("XXXIV"))),
                              {column(QStringLiteral("Contribuição"), QString(), QStringLiteral("60"), false),
                               amount(QStringLiteral("ALÍQUOTA"), QString(), {}, 30), column(QStringLiteral("FUNDAMENTO LEGAL"), QString())});
    // entityChoice is set only here among the hand-entered annexes.
    a.entityChoice = EntityChoice::Required;
    a.extraTemplate = blockBand({{QStringLiteral("Contribuição  Patronal"), {QStringLiteral("AL_PATRONAL"), QStringLiteral("FU_PATRONAL")}},
                                 {QStringLiteral("Contribuição Servidores"), {QStringLiteral("AL_SERVIDOR"), QStringLiteral("FU_SERVIDOR")}},
                                 {QStringLiteral("Contribuição Inativos"), {QStringLiteral("AL_INATIVOS"), QStringLiteral("FU_INATIVOS")}},
                                 {QStringLiteral("Contribuição Pensionistas"), {QStringLiteral("AL_PENSIONI"), QStringLiteral("FU_PENSIONI")}}},
                                {60, 30, 194.3},
                                {QStringLiteral("FU_PATRONAL"), QStringLiteral("FU_SERVIDOR"), QStringLiteral("FU_INATIVOS"), QStringLiteral("FU_PENSIONI")});
    return a;
}

AnnexSpec anexoXXIV()
{
    // LEIDATA in the first column comes from lawAndDate(), set in computed below.
    AnnexSpec a = handEntered(QStringLiteral("XXIV"), datedRows(table(QStringLiteral("XXIV"))),
                              {column(QStringLiteral("Nº Lei/Data"), QStringLiteral("LEIDATA"), QStringLiteral("35")),
                               column(QStringLiteral("Segmento"), QStringLiteral("SEGMENTO")), date(QStringLiteral("Vigência"), QStringLiteral("VIGENCIA")),
                               amount(QStringLiteral("Valor"), QStringLiteral("VALOR"), {}, 28),
                               column(QStringLiteral("Tipo Benefício"), QStringLiteral("TIPOBENEFICIO"), QStringLiteral("45")),
                               column(QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"))});
    a.computed = {lawAndDate()};
    return a;
}

AnnexSpec anexoXXV()
{
    AnnexSpec a = handEntered(QStringLiteral("XXV"), datedRows(table(QStringLiteral("XXV"))),
                              {column(QStringLiteral("N.º Lei/Data"), QStringLiteral("LEIDATA"), QStringLiteral("45")),
                               column(QStringLiteral("Empresa Cadastrada"), QStringLiteral("EMPRESA")),
                               date(QStringLiteral("Vigência"), QStringLiteral("VIGENCIA"))});
    a.computed = {lawAndDate()};
    return a;
}

AnnexSpec anexoXXX()
{
    AnnexSpec a = handEntered(QStringLiteral("XXX"), monthlyRows(table(QStringLiteral("XXX"))),
                                          {column(QStringLiteral("N.º PROCESSO NA UNIDADE GESTORA"), QStringLiteral("PROCESSO"), QStringLiteral("26")),
                                           column(QStringLiteral("PERÍODO DAS CONTAS TOMADAS"), QStringLiteral("PERIODO"), QStringLiteral("26")),
                                           column(QStringLiteral("MOTIVO DA TOMADA DE CONTAS"), QStringLiteral("MOTIVO"), QStringLiteral("36")),
                                           column(QStringLiteral("RESPONSÁVEL PELAS CONTAS TOMADAS"), QStringLiteral("RESPONSAVEL"), QStringLiteral("34")),
                                           column(QStringLiteral("CPF DO RESPONSÁVEL PELAS CONTAS TOMADAS"), QStringLiteral("CPF"), QStringLiteral("27"), false),
                                           column(QStringLiteral("ENDEREÇO DO RESPONSÁVEL PELAS CONTAS TOMADAS"), QStringLiteral("ENDRESP"), QStringLiteral("36")),
                                           column(QStringLiteral("CONCLUSÃO"), QStringLiteral("CONCLUSAO")),
                                           amount(QStringLiteral("VALOR R$ DO DANO AO ERÁRIO"), QStringLiteral("VALOR"), {}, 26),
                                           column(QStringLiteral("N.º PROCESSO DO XRB"), QStringLiteral("PROCESSO_XRB"), QStringLiteral("24"))});
    a.headerHeight = 15; // titles of four lines
    return a;
}

const AnnexRegistrar anexoVII{contributions(QStringLiteral("VII"))};
const AnnexRegistrar anexoVIII{contributions(QStringLiteral("VIII"))};
// XXIII, XXIX, XXXII, XXXIII, XLI and XLII go straight to handEntered without a builder of their
// own. XXIX reads datedRows and the others monthlyRows.
const AnnexRegistrar anexoXXIII{handEntered(QStringLiteral("XXIII"), monthlyRows(table(QStringLiteral("XXIII"))),
                                            {column(QStringLiteral("Número Processo"), QStringLiteral("PROCESSO"), QStringLiteral("40")),
                                             column(QStringLiteral("Nome do Executado"), QStringLiteral("EXCECUTADO")),
                                             amount(QStringLiteral("Valor R$"), QStringLiteral("VALOR"), {}, 30),
                                             column(QStringLiteral("Situação (Judicial ou ExtraJudicial)"), QStringLiteral("SITUACAO"), QStringLiteral("70"))})};
const AnnexRegistrar anexoXXIVr{anexoXXIV()};
const AnnexRegistrar anexoXXVr{anexoXXV()};
const AnnexRegistrar anexoXXIX{handEntered(QStringLiteral("XXIX"), datedRows(table(QStringLiteral("XXIX"))),
                                           {date(QStringLiteral("Data de Abertura do Processo"), QStringLiteral("DATA")),
                                            column(QStringLiteral("Motivo"), QStringLiteral("MOTIVO")),
                                            column(QStringLiteral("N.º Processo na UG"), QStringLiteral("PROCESSO"), QStringLiteral("40")),
                                            column(QStringLiteral("Responsável pelas contas Tomadas"), QStringLiteral("RESPONSAVEL"), QStringLiteral("70"))})};
const AnnexRegistrar anexoXXXr{anexoXXX()};
const AnnexRegistrar anexoXXXII{handEntered(QStringLiteral("XXXII"), monthlyRows(table(QStringLiteral("XXXII"))),
                                            {amount(QStringLiteral("PROVENTOS E PENSÕES"), QStringLiteral("VL_PROV"), {}, 71),
                                             amount(QStringLiteral("OUTROS BENEFÍCIOS PREVIDENCIÁRIOS"), QStringLiteral("VL_OUTR"), {}, 71),
                                             amount(QStringLiteral("DESPESAS ADMINISTRATIVAS"), QStringLiteral("VL_DADM"), {}, 71),
                                             amount(QStringLiteral("APLICAÇÕES FINANCEIRAS"), QStringLiteral("VL_DAPL"), {}, 71)})};
const AnnexRegistrar anexoXXXIII{handEntered(QStringLiteral("XXXIII"), monthlyRows(table(QStringLiteral("XXXIII"))),
                                             {amount(QStringLiteral("SERVIDORES DA PREFEITURA"), QStringLiteral("VL_PREF"), {}, 71),
                                              amount(QStringLiteral("SERVIDORES DA CÂMARA"), QStringLiteral("VL_CAMA"), {}, 71),
                                              amount(QStringLiteral("SERVIDORES DA ADMINISTRAÇÃO INDIRETA"), QStringLiteral("VL_ADMI"), {}, 71),
                                              amount(QStringLiteral("INATIVOS E PENSIONISTAS"), QStringLiteral("VL_INAT"), {}, 71)})};
const AnnexRegistrar anexoXXXIV{rates()};
const AnnexRegistrar anexoXLI{handEntered(QStringLiteral("XLI"), monthlyRows(table(QStringLiteral("XLI"))),
                                          {column(QStringLiteral("Identificação da Despesas"), QStringLiteral("DESCRICAO")),
                                           amount(QStringLiteral("Valor R$"), QStringLiteral("VALOR"), {}, 40)})};
// The reason is a memo: read as text, the report prints it.
AnnexDataset missingDocuments()
{
    // Unlike the other calls, this one passes a select list and an ordering, so rows come in
    // A.N_ITEM order. A.ENTIDADE is listed because the group band set by handEntered groups on
    // ENTIDADE.
    return monthlyRows(table(QStringLiteral("XLII")),
                       QStringLiteral("A.MES, A.ANO, A.N_ITEM, A.ENTIDADE, A.DOCUMENTO, CAST(A.MOTIVO AS VARCHAR(8000)) AS MOTIVO"),
                       QStringLiteral("A.N_ITEM"));
}

// N_ITEM, DOCUMENTO and MOTIVO are fields of the select list in missingDocuments().
const AnnexRegistrar anexoXLII{handEntered(QStringLiteral("XLII"), missingDocuments(),
                                           {column(QStringLiteral("N.º do Item"), QStringLiteral("N_ITEM"), QStringLiteral("22"), false),
                                            column(QStringLiteral("Documento/Informação Ausente"), QStringLiteral("DOCUMENTO"), QStringLiteral("100")),
                                            column(QStringLiteral("Motivo da Ausência"), QStringLiteral("MOTIVO"))})};

} // namespace
} // namespace xrbqj::annexes
