// "08 - Diária": per diems of the accounting system's commitments, with the
// details the court asks for, and "Pesquisa Diárias" to find one.
#include "entry/frmbancodiaria.h"

#include "core/errors.h"
#include "widgets/messages.h"

#include <QLineEdit>

namespace xrbqj::ui {

// The list is built once and returned by reference. Its codes are 1, 3, 4 and 6, in that order.
const QStringList &tiposDiaria()
{
    static const QStringList list = {
        QStringLiteral("1 - DENTRO DO ESTADO"),
        QStringLiteral("3 - FORA DO ESTADO"),
        QStringLiteral("4 - INTERNACIONAL"),
        QStringLiteral("6 - DENTRO DO MUNICÍPIO"),
    };
    return list;
}

// Codes 00 to 05 cover trips without an overnight stay and 51 to 55 trips with one. The list is
// built once and returned by reference.
const QStringList &naturezasDiaria()
{
    static const QStringList list = {
        QStringLiteral("00 - DIÁRIA ÚNICA"),
        QStringLiteral("01 - CAPITAL SEM PERNOITE"),
        QStringLiteral("02 - CAPITAL FEDERAL SEM PERNOITE"),
        QStringLiteral("03 - DIARIA DE CAMPO SEM PERNOITE"),
        QStringLiteral("04 - MUNICIPIOS VIZINHOS SEM PERNOITE"),
        QStringLiteral("05 - OUTROS MUNICIPIOS SEM PERNOITE"),
        QStringLiteral("51 - CAPITAL COM PERNOITE"),
        QStringLiteral("52 - CAPITAL FEDERAL COM PERNOITE"),
        QStringLiteral("53 - DIARIA DE CAMPO COM PERNOITE"),
        QStringLiteral("54 - MUNICIPIOS VIZINHOS COM PERNOITE"),
        QStringLiteral("55 - OUTROS MUNICIPIOS COM PERNOITE"),
    };
    return list;
}

namespace {

// The per-diem columns, as the form's grid and the search list show them.
const QList<QPair<QString, QString>> &diariaColumns()
{
    // The form's grid and the search window both read this one list, so they show the same
    // seventeen columns in the same order. Liquidation date and CFPESSUG_CODIGO are not among
    // them.
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("EMPENHO"), QStringLiteral("Empenho")},
        {QStringLiteral("DATA_EMP"), QStringLiteral("Data Empenho")},
        {QStringLiteral("FICHA"), QStringLiteral("Ficha Despesa")},
        {QStringLiteral("MATRICULA"), QStringLiteral("Matricula")},
        {QStringLiteral("BENEFICIARIO"), QStringLiteral("Beneficiario")},
        {QStringLiteral("CARGO_CODIGO"), QStringLiteral("Cód.Cargo")},
        {QStringLiteral("DATASAIDA"), QStringLiteral("Data Saída")},
        {QStringLiteral("DATARETORNO"), QStringLiteral("Data Retorno")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade")},
        {QStringLiteral("TIPODIARIA"), QStringLiteral("Tipo de Diária")},
        {QStringLiteral("NATUREZADIARIA"), QStringLiteral("Natureza")},
        {QStringLiteral("DATADOCUMENTODIARIA"), QStringLiteral("Data Docum.Diaria")},
        {QStringLiteral("DESTINO"), QStringLiteral("Destino")},
        {QStringLiteral("OBJETIVO"), QStringLiteral("Objetivo")},
    };
    return columns;
}

// This query lists every per diem by ascending code. The search window is opened with it.
const QString kTodas = QStringLiteral("SELECT * FROM XRBQJ_DIARIA ORDER BY CODIGO ASCENDING");

} // namespace

// The search window shows the shared columns and gives back the CODIGO of the chosen row. It
// searches either by commitment number or by part of the beneficiary's name.
FrmLocDiaria::FrmLocDiaria(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocDiaria"), QStringLiteral("Pesquisa Diárias"), parent)
{
    QList<Column> columns;
    for (const auto &[name, title] : diariaColumns())
        columns << Column{name, title};
    setColumns(columns);
    setReturnColumn(QStringLiteral("CODIGO"));
    setButtonCaptions(QStringLiteral("Confirmar"), QStringLiteral("Fechar"));
    setTitleSorting(true);

    Search s;
    s.options << SearchOption{QStringLiteral("Empenho"),
                              [](const QString &text) -> std::pair<QString, QVariantList> {
                                  // A commitment is a number: other text finds nothing.
                                  bool ok = false;
                                  // For example, "1500" searches EMPENHO = 1500. Text such as
                                  // "15a" fails the conversion, and the empty pair runs no query.
                                  const int empenho = text.toInt(&ok);
                                  if (!ok)
                                      return {};
                                  // The number is bound as a parameter, not pasted into the SQL
                                  // text.
                                  return {QStringLiteral("SELECT * FROM XRBQJ_DIARIA WHERE EMPENHO = ? ORDER BY CODIGO ASCENDING"),
                                          {empenho}};
                              },
                              false}
              << SearchOption{QStringLiteral("Beneficiário"),
                              [](const QString &text) -> std::pair<QString, QVariantList> {
                                  // Any part of the name, whatever the case typed or stored.
                                  return {QStringLiteral("SELECT * FROM XRBQJ_DIARIA WHERE BENEFICIARIO CONTAINING ? "
                                                         "ORDER BY CODIGO ASCENDING"),
                                          {text}};
                              },
                              false};
    s.skipWhenEmpty = false; // an empty search lists every per diem
    s.enterSearches = true;
    setSearch(s);
    // The list stays empty until the first search.
    setQuery(db, kTodas, {}, false);
    // The search box gets the focus, so the user can type at once.
    searchEdit()->setFocus();
}

// The search window is opened over the form and waits for a choice. If one is made, the form's
// cached table moves to that row. A database error while opening or searching is shown and ends
// the call, and closing without a choice changes nothing.
void localizarDiaria(EntryForm &form)
{
    // The code is declared outside the try so it outlives the window, which is destroyed when the
    // block ends.
    std::optional<QString> code;
    try {
        FrmLocDiaria window(form.database(), &form);
        code = window.choose();
    } catch (const DbError &e) {
        mostraErroBanco(&form, e.message());
        return;
    }
    if (!code)
        return;
    CachedTable &table = form.table();
    // The returned code is text, so it is turned into an int to match CODIGO. A code that the
    // cached table does not hold gives a negative row, and the current row stays where it was.
    const int row = table.find(QStringLiteral("CODIGO"), code->toInt());
    if (row >= 0)
        table.setCurrentRow(row);
}

// Per diems are keyed by CODIGO. The fields follow the commitment, the trip and the beneficiary,
// and end with the liquidation date and the code from the law that creates municipal posts.
FormDef frmDiariaDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmdiaria");
    d.title = QStringLiteral("Lançamento de Diárias");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_DIARIA");
    d.keyColumns = {QStringLiteral("CODIGO")};
    // The new row shows the code the database gave once it is saved.
    d.refresh = RefreshPolicy::AfterSave;
    d.sortableGrid = true;

    d.fields << entityField()
             << textField(QStringLiteral("EMPENHO"), QStringLiteral("Empenho")).digits()
             << dateField(QStringLiteral("DATA_EMP"), QStringLiteral("Data Empenho"))
             << textField(QStringLiteral("FICHA"), QStringLiteral("Ficha Despesa")).digits()
             << textField(QStringLiteral("CARGO_CODIGO"), QStringLiteral("Cód.Cargo")).startLine()
             << dateField(QStringLiteral("DATASAIDA"), QStringLiteral("Data Saída"))
             << dateField(QStringLiteral("DATARETORNO"), QStringLiteral("Data Retorno"))
             << numberField(QStringLiteral("VALOR"), QStringLiteral("Valor"))
             << numberField(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 1).startLine()
             << textField(QStringLiteral("MATRICULA"), QStringLiteral("Matricula"))
             << textField(QStringLiteral("BENEFICIARIO"), QStringLiteral("Beneficiario")).upper().spanning(2)
             << comboField(QStringLiteral("TIPODIARIA"), QStringLiteral("Tipo de Diária"), tiposDiaria()).withBlank().startLine()
             << comboField(QStringLiteral("NATUREZADIARIA"), QStringLiteral("Natureza"), naturezasDiaria()).withBlank().spanning(2)
             << dateField(QStringLiteral("DATADOCUMENTODIARIA"), QStringLiteral("Data Docum.Diaria"))
             << textField(QStringLiteral("DESTINO"), QStringLiteral("Destino")).upper().spanning(2).startLine()
             << textField(QStringLiteral("OBJETIVO"), QStringLiteral("Objetivo")).upper().spanning(2)
             << dateField(QStringLiteral("DT_LIQUIDACAO"), QStringLiteral("Data da Liquidação")).startLine()
             << textField(QStringLiteral("CFPESSUG_CODIGO"), QStringLiteral("Cod.Cargo Lei Criação Cargo Mun."))
                    .withHelp(QStringLiteral("Informar o Código do Cargo presente na Lei de Criação de Cargos do Municipio"));

    // The grid takes its columns from diariaColumns, so liquidation date and CFPESSUG_CODIGO
    // appear on the form but not in the grid.
    for (const auto &[name, title] : diariaColumns())
        d.grid << GridColumn{name, title};
    // Only these four are required. The other fields may be left blank, and the type and nature
    // combos offer a blank choice.
    d.required = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("EMPENHO"), QStringLiteral("Campo Empenho Obrigatório!!!"), {}},
        {QStringLiteral("FICHA"), QStringLiteral("Campo Ficha Obrigatório!!!"), {}},
        {QStringLiteral("DT_LIQUIDACAO"), QStringLiteral("Campo Data da Liquidação Obrigatório!!!"), {}},
    };
    // A trip returns after it leaves; a commitment is settled after it is made.
    d.rules << dateNotBefore(QStringLiteral("DATARETORNO"), QStringLiteral("DATASAIDA"),
                             QStringLiteral("A Data Retorno não pode ser anterior à Data Saída!!!"))
            << dateNotBefore(QStringLiteral("DT_LIQUIDACAO"), QStringLiteral("DATA_EMP"),
                             QStringLiteral("A Data da Liquidação não pode ser anterior à Data Empenho!!!"));
    // The "Localizar" button runs localizarDiaria on the open form.
    d.buttons << ExtraButton{QStringLiteral("RzBitBtn2"), QStringLiteral("Localizar"), [](EntryForm &f) { localizarDiaria(f); }};
    return d;
}

XRBQJ_REGISTER_ENTRY_FORM(TFrmdiaria, frmDiariaDef);

} // namespace xrbqj::ui
