/*
 * Edits the entity rows of TABEMPRESA on six tabbed pages of line edits plus one state combo box,
 * with a grid of entity numbers and names to choose the row. An EditSession owns the cached table:
 * showRecord copies the current row into the widgets, and edited writes typed text back only while
 * editing. "Alterar" starts an edit, "Confirmar" saves it, and "Fechar" becomes "Cancelar" while
 * editing. The table is opened on the first show, after buildPage has created every edit whose
 * column the query selects.
 */
#include "config/frmentidade.h"

#include "core/cachedtable.h"
#include "core/database.h"
#include "core/editsession.h"
#include "core/errors.h"
#include "core/formatter.h"
#include "core/taxid.h"
#include "widgets/cachedtablemodel.h"
#include "widgets/formkit.h"
#include "widgets/titleband.h"
#include "widgets/formregistry.h"
#include "widgets/gridstyle.h"
#include "widgets/messages.h"
#include "widgets/modes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {

// The only column edited through the combo box. It is not in m_edits, so openTable and showRecord
// handle it separately.
const char kUf[] = "UF_CRC_CONT";
// Qt input mask of eleven required digits with dots and a dash, with blanks shown as "_".
const char kCpfMask[] = "999.999.999-99;_";

// Field lists of the pages: caption, column, size ("" size = read-only).
// "Mandato" rows carry two columns: first and last year of the term.
QList<QStringList> officialFields(const QString &suffix, bool withPost, bool addressFirst)
{
    QList<QStringList> l;
    l << QStringList{QStringLiteral("Nome"), QStringLiteral("NOME_") + suffix, QStringLiteral("40")};
    l << QStringList{QStringLiteral("CPF"), QStringLiteral("CPF_") + suffix, QStringLiteral("cpf")};
    l << QStringList{QStringLiteral("RG"), QStringLiteral("RG_") + suffix, QStringLiteral("15")};
    const QStringList endereco{QStringLiteral("Endereço"), QStringLiteral("END_") + suffix, QStringLiteral("80")};
    const QStringList fone{QStringLiteral("Telefone"), QStringLiteral("FONE_") + suffix, QStringLiteral("13")};
    // Only the authority page puts the address before the telephone.
    if (addressFirst)
        l << endereco << fone;
    else
        l << fone << endereco;
    l << QStringList{QStringLiteral("Filiação"), QStringLiteral("FILIACAO_") + suffix, QStringLiteral("255")};
    l << QStringList{QStringLiteral("E-Mail"), QStringLiteral("EMAIL_") + suffix, QStringLiteral("30")};
    // The accountant page passes false and so has no "Cargo" row.
    if (withPost)
        l << QStringList{QStringLiteral("Cargo"), QStringLiteral("CARGO_") + suffix, QStringLiteral("45")};
    // A four-entry row: buildPage turns it into two four-digit edits joined by "a".
    l << QStringList{QStringLiteral("Mandato"), QStringLiteral("INIMANDATO_") + suffix, QStringLiteral("mandato"),
                     QStringLiteral("FIMMANDATO_") + suffix};
    return l;
}

} // namespace

// The 27 state codes with their names, built once on the first call. The combo shows the code, and
// the name is its tooltip.
const QList<QPair<QString, QString>> &unidadesFederativas()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("AC"), QStringLiteral("Acre")},
        {QStringLiteral("AL"), QStringLiteral("Alagoas")},
        {QStringLiteral("AP"), QStringLiteral("Amapá")},
        {QStringLiteral("AM"), QStringLiteral("Amazonas")},
        {QStringLiteral("BA"), QStringLiteral("Bahia")},
        {QStringLiteral("CE"), QStringLiteral("Ceará")},
        {QStringLiteral("DF"), QStringLiteral("Distrito Federal")},
        {QStringLiteral("ES"), QStringLiteral("Espírito Santo")},
        {QStringLiteral("GO"), QStringLiteral("Goiás")},
        {QStringLiteral("MA"), QStringLiteral("Maranhão")},
        {QStringLiteral("MT"), QStringLiteral("Mato Grosso")},
        {QStringLiteral("MS"), QStringLiteral("Mato Grosso do Sul")},
        {QStringLiteral("MG"), QStringLiteral("Minas Gerais")},
        {QStringLiteral("PA"), QStringLiteral("Pará")},
        {QStringLiteral("PB"), QStringLiteral("Paraíba")},
        {QStringLiteral("PR"), QStringLiteral("Paraná")},
        {QStringLiteral("PE"), QStringLiteral("Pernambuco")},
        {QStringLiteral("PI"), QStringLiteral("Piauí")},
        {QStringLiteral("RJ"), QStringLiteral("Rio de Janeiro")},
        {QStringLiteral("RN"), QStringLiteral("Rio Grande do Norte")},
        {QStringLiteral("RS"), QStringLiteral("Rio Grande do Sul")},
        {QStringLiteral("RO"), QStringLiteral("Rondônia")},
        {QStringLiteral("RR"), QStringLiteral("Roraima")},
        {QStringLiteral("SC"), QStringLiteral("Santa Catarina")},
        {QStringLiteral("SP"), QStringLiteral("São Paulo")},
        {QStringLiteral("SE"), QStringLiteral("Sergipe")},
        {QStringLiteral("TO"), QStringLiteral("Tocantins")},
    };
    return list;
}

// Builds the widgets and leaves the form in browse mode; the table is not opened until showEvent.
FrmEntidade::FrmEntidade(Database &db, QWidget *parent)
    : QWidget(parent), m_session(std::make_unique<EditSession>(db))
{
    setObjectName(QStringLiteral("TFrmEntidade"));
    setWindowTitle(QStringLiteral("Entidade"));

    // Writes go to TABEMPRESA, and EMPRESA is the key column given for telling rows apart.
    table().setTargetTable(QStringLiteral("TABEMPRESA"));
    table().setKeyColumns({QStringLiteral("EMPRESA")});
    m_session->setFailureMessages(QStringLiteral("Erro ao Gravar o Registro!"), QString());
    // The entity row is applied with an error limit of one.
    m_session->setErrorLimit(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(4);
    layout->addWidget(makeTitleBand(QStringLiteral("Dados da Entidade"), this));

    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(8, 0, 8, 0);
    m_alter = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Alterar"), this);
    m_alter->setObjectName(QStringLiteral("BTNALTERA"));
    connect(m_alter, &QPushButton::clicked, this, &FrmEntidade::alter);
    topBar->addWidget(m_alter);
    topBar->addStretch(1);
    layout->addLayout(topBar);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Paginas"));
    // An empty size makes a field read-only and grey; only the number and the name use it.
    const QList<QStringList> entity = {
        {QStringLiteral("Cód."), QStringLiteral("EMPRESA"), QString()},
        {QStringLiteral("Nome da Entidade"), QStringLiteral("NOME"), QString()},
        {QStringLiteral("CNPJ"), QStringLiteral("CGC"), QStringLiteral("18")},
        {QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), QStringLiteral("60")},
        {QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), QStringLiteral("60")},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), QStringLiteral("9")},
        {QStringLiteral("Telefone"), QStringLiteral("FONE"), QStringLiteral("15")},
        {QStringLiteral("FAX"), QStringLiteral("FAX"), QStringLiteral("15")},
        {QStringLiteral("Código XRB/QJ"), QStringLiteral("COD_XRB"), QStringLiteral("10")},
        {QStringLiteral("Matric.Resp. Liquidação"), QStringLiteral("RESP_LIQUIDA"), QStringLiteral("20")},
    };
    // The accountant page adds CRC and its state. It is the only page with a "uf" entry, so m_uf
    // is created once.
    QList<QStringList> accountant = officialFields(QStringLiteral("CONT"), false, false);
    accountant << QStringList{QStringLiteral("CRC"), QStringLiteral("CRC_CONT"), QStringLiteral("20")};
    accountant << QStringList{QStringLiteral("UF CRC"), QString::fromLatin1(kUf), QStringLiteral("uf")};
    QList<QStringList> authoriser = officialFields(QStringLiteral("ORDENA"), true, false);
    authoriser << QStringList{QStringLiteral("Matricula"), QStringLiteral("MATR_ORDENA"), QStringLiteral("10")};

    m_pages->addTab(buildPage(entity), QStringLiteral("Dados Entidade"));
    m_pages->addTab(buildPage(officialFields(QStringLiteral("AUTORID"), true, true)), QStringLiteral("Dados Autoridade"));
    m_pages->addTab(buildPage(accountant), QStringLiteral("Dados Contador"));
    m_pages->addTab(buildPage(officialFields(QStringLiteral("TESOU"), true, false)), QStringLiteral("Dados Tesoureiro"));
    m_pages->addTab(buildPage(authoriser), QStringLiteral("Autorizador de Despesa"));
    m_pages->addTab(buildPage(officialFields(QStringLiteral("FINAN"), true, false)), QStringLiteral("Secretário de Finanças"));
    layout->addWidget(m_pages, 3);

    // Built after the pages, because edit() finds the widgets in m_edits, which buildPage fills.
    // The five CPF edits are the keys used by edited, checkCpf and eventFilter.
    m_cpfMessages = {
        {edit(QStringLiteral("CPF_AUTORID")), QStringLiteral("Campo CPF DA AUTORIDADE Inválido!")},
        {edit(QStringLiteral("CPF_CONT")), QStringLiteral("Campo CPF DO CONTADOR Inválido!")},
        {edit(QStringLiteral("CPF_TESOU")), QStringLiteral("Campo CPF DO TESOUREIRO Inválido!")},
        {edit(QStringLiteral("CPF_ORDENA")), QStringLiteral("Campo CPF DO AUTORIZADOR DE DESPESA Inválido!")},
        {edit(QStringLiteral("CPF_FINAN")), QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!")},
    };
    // The filter checks a CPF when focus leaves its edit.
    for (QLineEdit *cpf : m_cpfMessages.keys())
        cpf->installEventFilter(this);

    GridColumn empresa;
    empresa.name = QStringLiteral("EMPRESA");
    empresa.title = QStringLiteral("Entidade");
    GridColumn nome;
    nome.name = QStringLiteral("NOME");
    nome.title = QStringLiteral("Nome da Entidade");
    m_model = new CachedTableModel(table(), {empresa, nome}, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    applyGridStyle(m_grid);
    layout->addWidget(m_grid, 2);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The grid moves the table's row only while browsing, so the row cannot change
                // under an open edit. Skipping the same row avoids a needless round trip through
                // the table's observer.
                if (!isEditing() && current.isValid() && current.row() != table().currentRow())
                    table().setCurrentRow(current.row());
            });
    // Any change of current row or a reset of the table refreshes every field.
    table().addObserver([this](CachedTable::Notification n, int) {
        if (n == CachedTable::Notification::CurrentRowChanged || n == CachedTable::Notification::Reset)
            showRecord();
    });

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addStretch(1);
    m_confirm = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Confirmar"), this);
    m_confirm->setObjectName(QStringLiteral("BtnConfirma"));
    setTag(m_confirm, 2);
    connect(m_confirm, &QPushButton::clicked, this, &FrmEntidade::confirm);
    m_close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this);
    m_close->setObjectName(QStringLiteral("BtnFechar"));
    connect(m_close, &QPushButton::clicked, this, &FrmEntidade::closeOrCancel);
    bottom->addWidget(m_confirm);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);

    instalaNavegacaoTeclado(this);
    toBrowse();
}

// Rolls back a transaction left open. Errors from the rollback are swallowed, so the destructor
// never throws.
FrmEntidade::~FrmEntidade()
{
    Database &db = m_session->database();
    if (db.inTransaction()) {
        try {
            db.rollback();
        } catch (const Error &) {
        }
    }
    delete m_model; // before the table it observes
    m_model = nullptr;
}

bool FrmEntidade::isEditing() const
{
    return m_session->isEditing();
}

CachedTable &FrmEntidade::table() const
{
    return m_session->table();
}

// The size entry picks the widget: "cpf" uses the mask, "mandato" allows up to four digits, an
// empty size gives a grey read-only field exempt from mode changes, and "uf" gives the combo box.
// Any other size is a maximum length. Every line edit is stored in m_edits under its column name.
QWidget *FrmEntidade::buildPage(const QList<QStringList> &fields)
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->setContentsMargins(12, 10, 12, 10);
    form->setVerticalSpacing(5);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The width of "M" is the unit for the maximum widths set below.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('M'));

    auto makeEdit = [&](const QString &column, const QString &size) {
        auto *e = new QLineEdit(page);
        e->setObjectName(column);
        setDataAware(e);
        if (size == QLatin1String("cpf")) {
            e->setInputMask(QString::fromLatin1(kCpfMask));
            e->setMaximumWidth(charWidth * 11);
        } else if (size == QLatin1String("mandato")) {
            e->setMaxLength(4);
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
            e->setMaximumWidth(charWidth * 4);
        } else if (size.isEmpty()) {
            // The entity's number and name belong to the accounting system.
            setModeExempt(e);
            e->setReadOnly(true);
            e->setEnabled(false);
            QPalette pal = e->palette();
            pal.setColor(QPalette::Base, kModeGrey);
            e->setPalette(pal);
        } else {
            e->setMaxLength(size.toInt());
            // Short fields also get a capped width: "9" gives 9 M-widths plus 12 pixels, and "6"
            // or less still gets 6. Longer fields grow with the form.
            if (size.toInt() <= 20)
                e->setMaximumWidth(charWidth * qMax(6, size.toInt()) + 12);
        }
        // textEdited fires only for the user's own typing, not for showRecord's setText, so
        // loading a row never writes it back.
        connect(e, &QLineEdit::textEdited, this, [this, column](const QString &text) { edited(column, text); });
        m_edits.insert(column, e);
        return e;
    };

    for (const QStringList &c : fields) {
        const QString &caption = c.at(0);
        const QString &column = c.at(1);
        const QString &size = c.at(2);
        if (size == QLatin1String("uf")) {
            m_uf = new QComboBox(page);
            m_uf->setObjectName(column);
            setDataAware(m_uf);
            for (const auto &uf : unidadesFederativas()) {
                m_uf->addItem(uf.first);
                m_uf->setItemData(m_uf->count() - 1, uf.second, Qt::ToolTipRole);
            }
            // No state is selected until a row is shown.
            m_uf->setCurrentIndex(-1);
            m_uf->setMaximumWidth(charWidth * 6);
            // activated fires only on the user's choice, never on setCurrentIndex in showRecord.
            connect(m_uf, &QComboBox::activated, this, [this](int) { edited(QString::fromLatin1(kUf), m_uf->currentText()); });
            form->addRow(caption, m_uf);
            continue;
        }
        if (size == QLatin1String("mandato")) {
            auto *row = new QHBoxLayout;
            row->addWidget(makeEdit(column, size));
            row->addWidget(new QLabel(QStringLiteral("a"), page));
            row->addWidget(makeEdit(c.at(3), size));
            row->addStretch(1);
            form->addRow(caption, row);
            continue;
        }
        form->addRow(caption, makeEdit(column, size));
    }
    return page;
}

QLineEdit *FrmEntidade::edit(const QString &column) const
{
    // Keys are the upper-case column names of the field lists, so "cgc" finds "CGC". An unknown
    // column gives nullptr.
    return m_edits.value(column.toUpper());
}

void FrmEntidade::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show opens the table; later shows keep the row and the mode as they were.
    if (m_shown)
        return;
    m_shown = true;
    toBrowse();
    openTable();
    m_pages->setCurrentIndex(0);
    m_close->setEnabled(true);
}

void FrmEntidade::openTable()
{
    try {
        table().close();
        // The columns the pages show, and those alone: an entity table may
        // hold many more.
        QStringList columns = m_edits.keys();
        // The UF column is added because the combo box is not in m_edits. EMPRESA is removed
        // because the query already names it first. Sorting gives a fixed column order, as in
        // "SELECT EMPRESA, BAIRRO, CEP, …".
        columns << QString::fromLatin1(kUf);
        columns.removeAll(QStringLiteral("EMPRESA"));
        columns.sort();
        m_session->open(QStringLiteral("SELECT EMPRESA, %1 FROM TABEMPRESA ORDER BY EMPRESA ASC")
                            .arg(columns.join(QStringLiteral(", "))));
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return;
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    // On an empty table no row is selected, and showRecord clears every field.
    if (table().rowCount() > 0) {
        table().first();
        m_grid->setCurrentIndex(m_model->index(table().currentRow(), 0));
    }
    showRecord();
}

void FrmEntidade::showRecord()
{
    // Guards edited while the widgets are filled from the table.
    m_loading = true;
    const int row = table().currentRow();
    const bool has = table().isOpen() && row >= 0 && row < table().rowCount();
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const int col = table().isOpen() ? table().columnIndex(it.key()) : -1;
        // Fields are cleared when there is no valid row or the column is missing from the table.
        it.value()->setText(has && col >= 0 ? table().value(row, col).toString() : QString());
        it.value()->setCursorPosition(0);
    }
    const int ufCol = table().isOpen() ? table().columnIndex(QString::fromLatin1(kUf)) : -1;
    // The stored state is trimmed before the lookup. Text that matches no item leaves the combo
    // empty (index -1).
    m_uf->setCurrentIndex(has && ufCol >= 0 ? m_uf->findText(table().value(row, ufCol).toString().trimmed()) : -1);
    // Moves the grid when the row was changed elsewhere, such as by openTable; the check avoids
    // resetting a grid already on that row.
    if (has && m_grid->currentIndex().row() != row)
        m_grid->setCurrentIndex(m_model->index(row, 0));
    m_loading = false;
}

void FrmEntidade::edited(const QString &column, const QString &text)
{
    // Ignored while loading and in browse mode, so only typing during an edit reaches the table.
    if (m_loading || !isEditing())
        return;
    QString value = text;
    // A CPF edit that shows only its mask holds no value.
    if (m_cpfMessages.contains(edit(column)) && SoNumeros(text).isEmpty())
        value.clear();
    try {
        // A refused value is reported, and the text stays in the field.
        table().setValue(column, value);
    } catch (const Error &e) {
        erro(this, e.message());
    }
}

void FrmEntidade::toBrowse()
{
    ModoConsulta(this);
    m_close->setEnabled(true);
    m_close->setText(QStringLiteral("Fechar"));
}

void FrmEntidade::toEdit()
{
    ModoEdicao(this);
    m_close->setEnabled(true);
    m_close->setText(QStringLiteral("Cancelar"));
}

void FrmEntidade::alter()
{
    try {
        m_session->alter();
    } catch (const NoRecordError &e) {
        informacao(this, e.message());
        return;
    }
    toEdit();
    m_pages->setCurrentIndex(0);
    // The edit starts on the first page, in the CNPJ field.
    edit(QStringLiteral("CGC"))->setFocus(Qt::OtherFocusReason);
}

// Returns whether the row was saved. On any error the form stays in edit mode.
bool FrmEntidade::confirm()
{
    if (!isEditing())
        return false;
    try {
        m_session->confirm();
    } catch (const ConflictError &e) {
        aviso(this, e.message());
        showRecord();
        return false; // the values typed stay, over the other user's
    } catch (const SaveError &e) {
        mostraErrosBanco(this, e.details());
        erro(this, e.message());
        return false; // still in edit mode: the user corrects the row or cancels
    } catch (const Error &e) {
        aviso(this, e.message());
        return false;
    }
    // Browse mode is entered only after a successful save.
    toBrowse();
    showRecord();
    return true;
}

void FrmEntidade::closeOrCancel()
{
    if (!isEditing()) {
        fechaJanela(this);
        return;
    }
    cancelEdit();
}

void FrmEntidade::cancelEdit()
{
    // The mode is switched before the session cancels, so the form is back in browse mode and
    // shows the row even when the cancel throws DbError.
    toBrowse();
    try {
        m_session->cancel();
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    showRecord();
}

void FrmEntidade::keyPressEvent(QKeyEvent *event)
{
    // Escape without modifiers acts like the Fechar/Cancelar button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        closeOrCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmEntidade::closeEvent(QCloseEvent *event)
{
    if (isEditing()) {
        // When the user refuses to discard the edit, the window stays open and still in edit mode.
        if (!confirmaDescarte(this)) {
            event->ignore();
            return;
        }
        cancelEdit();
    }
    QWidget::closeEvent(event);
}

bool FrmEntidade::checkCpf(QLineEdit *e)
{
    const QString text = e->text();
    // An empty CPF, with only the mask, passes; only a CPF with digits must be valid.
    if (SoNumeros(text).isEmpty() || ValidaCPF(text))
        return true;
    // Set while the warning box is open, so the focus it takes from the field does not start a
    // second check.
    m_checkingCpf = true;
    aviso(this, m_cpfMessages.value(e));
    m_checkingCpf = false;
    return false;
}

bool FrmEntidade::eventFilter(QObject *watched, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(watched);
    // Only the CPF edits, only while editing, and never while a check or any message box is open.
    if (e && event->type() == QEvent::FocusOut && m_cpfMessages.contains(e) && isEditing() && !m_checkingCpf
        && caixasAbertas() == 0) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching windows or opening a menu is not leaving the field, and
        // "Cancelar" must work whatever the field holds.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // The widget that receives the focus. Leaving for the Cancelar button skips the check.
        QWidget *next = QApplication::focusWidget();
        if (leaving && next != m_close && !checkCpf(e))
            QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); });
    }
    // The event is never consumed, so the edit still gets its normal focus-out.
    return QWidget::eventFilter(watched, event);
}

XRBQJ_REGISTER_FORM(TFrmEntidade, [](Database &db, QWidget *parent) -> QWidget * { return new FrmEntidade(db, parent); });

} // namespace xrbqj::ui
