#include "entry/entryform.h"

#include "core/database.h"
#include "core/errors.h"
#include "entry/lookup.h"
#include "entry/reference.h"
#include "entry/titleband.h"
#include "shell/gridstyle.h"
#include "shell/messages.h"
#include "shell/modes.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {

constexpr int kPanelColumns = 4;

QString tr8(const char *s)
{
    return QString::fromUtf8(s);
}

bool hasLetterOrDigit(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

FieldDef makeField(const QString &column, const QString &caption, FieldKind kind)
{
    FieldDef f;
    f.column = column;
    f.caption = caption;
    f.kind = kind;
    return f;
}

// "1.234,56" -> "1234.56"
QString plainNumber(QString text)
{
    text = text.trimmed();
    text.remove(QLatin1Char('.'));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

} // namespace

// --- field declarations ----------------------------------------------------------

FieldDef textField(const QString &column, const QString &caption)
{
    return makeField(column, caption, FieldKind::Text);
}

FieldDef maskedField(const QString &column, const QString &caption, const QString &mask)
{
    FieldDef f = makeField(column, caption, FieldKind::Masked);
    f.mask = mask;
    return f;
}

FieldDef dateField(const QString &column, const QString &caption)
{
    return makeField(column, caption, FieldKind::Date);
}

FieldDef numberField(const QString &column, const QString &caption, int decimals)
{
    FieldDef f = makeField(column, caption, FieldKind::Number);
    f.decimals = decimals;
    return f;
}

FieldDef comboField(const QString &column, const QString &caption, const QStringList &items)
{
    FieldDef f = makeField(column, caption, FieldKind::Combo);
    f.items = items;
    return f;
}

FieldDef norvaComboField(const QString &column, const QString &caption, const QString &file,
                         const QString &codeColumn, const QString &textColumn)
{
    FieldDef f = makeField(column, caption, FieldKind::NorvaCombo);
    f.norvaFile = file;
    f.norvaCode = codeColumn;
    f.norvaText = textColumn;
    f.blankItem = true;
    return f;
}

FieldDef entityField(const QString &column, const QString &caption)
{
    FieldDef f = makeField(column, caption, FieldKind::Entity);
    f.digitsOnly = true;
    f.lookup = entityLookup();
    return f;
}

FieldDef codeField(const QString &column, const QString &caption, CodeLookup lookup)
{
    FieldDef f = makeField(column, caption, FieldKind::Code);
    f.lookup = std::move(lookup);
    return f;
}

FieldDef memoField(const QString &column, const QString &caption)
{
    FieldDef f = makeField(column, caption, FieldKind::Memo);
    f.span = kPanelColumns;
    return f;
}

FieldDef checkField(const QString &column, const QString &caption, const QString &checked, const QString &unchecked)
{
    FieldDef f = makeField(column, caption, FieldKind::CheckBox);
    f.checkedValue = checked;
    f.uncheckedValue = unchecked;
    return f;
}

FieldDef radioField(const QString &column, const QString &caption, const QStringList &items)
{
    FieldDef f = makeField(column, caption, FieldKind::Radio);
    f.items = items;
    return f;
}

CodeLookup entityLookup()
{
    CodeLookup l;
    l.exists = [](EntryForm &form, const QString &code) {
        bool ok = false;
        const int empresa = code.trimmed().toInt(&ok);
        if (!ok)
            return false;
        return form.database()
            .query(QStringLiteral("select empresa,nome from TABEMPRESA where empresa = ?"), {empresa})
            .next();
    };
    l.choose = [](EntryForm &form) { return FrmLocEmpresa(form.database(), &form).choose(); };
    return l;
}

CodeLookup referenceLookup(const QString &file, const QString &codeColumn, const QString &title)
{
    CodeLookup l;
    l.exists = [file, codeColumn](EntryForm &form, const QString &code) {
        const PacketTable table = loadReference(form.database(), file);
        return table.locate(codeColumn, code.trimmed()) >= 0;
    };
    l.choose = [file, codeColumn, title](EntryForm &form) -> std::optional<QString> {
        const PacketTable table = loadReference(form.database(), file);
        return FrmLocInterno(title, table, codeColumn, &form).choose();
    };
    return l;
}

Rule duplicateRule(const QString &sql, const QStringList &columns, const QString &message,
                   const QString &focusColumn, bool insertOnly)
{
    return [=](EntryForm &form) {
        CachedTable &t = form.table();
        if (form.operation() == QLatin1Char('A')) {
            if (insertOnly)
                return true;
            bool same = true;
            for (const QString &c : columns)
                same = same && t.value(c) == form.rememberedValue(c);
            if (same)
                return true;
        }
        QVariantList values;
        for (const QString &c : columns)
            values << t.value(c);
        if (form.database().query(sql, values).next()) {
            form.warn(message, focusColumn);
            return false;
        }
        return true;
    };
}

// --- the form ----------------------------------------------------------------------

struct EntryForm::Field
{
    FieldDef def;
    QLabel *label = nullptr;
    QWidget *input = nullptr;      // what gets the focus and is checked
    QToolButton *button = nullptr; // search or calendar
    QGroupBox *group = nullptr;    // Radio
    QList<QRadioButton *> radios;
    int baseItems = 0;             // Combo/NorvaCombo items before an extra one
};

EntryForm::EntryForm(Database &db, FormDef def, QWidget *parent)
    : QDialog(parent), m_db(db), m_def(std::move(def)), m_table(std::make_unique<CachedTable>(db))
{
    setObjectName(m_def.className);
    setWindowTitle(m_def.caption);
    if (!m_def.targetTable.isEmpty())
        m_table->setTargetTable(m_def.targetTable);
    if (!m_def.keyColumns.isEmpty())
        m_table->setKeyColumns(m_def.keyColumns);
    buildUi();
    loadReferenceLists();
    m_table->open(m_def.readSql);
    // Edits take no more characters than their columns hold.
    for (const auto &f : std::as_const(m_fields)) {
        auto *e = qobject_cast<QLineEdit *>(f->input);
        const int c = m_table->columnIndex(f->def.column);
        if (e && e->inputMask().isEmpty() && c >= 0 && m_table->column(c).type == CachedTable::ColumnType::Text
            && m_table->column(c).size > 0)
            e->setMaxLength(m_table->column(c).size);
    }
    if (m_def.onShow)
        m_def.onShow(*this);
    ModoConsulta(this);
    setBrowseButtons();
    reloadFields();
}

EntryForm::~EntryForm()
{
    // The model observes the table: it goes first.
    delete m_grid;
    m_grid = nullptr;
    delete m_model;
    m_model = nullptr;
}

void EntryForm::buildUi()
{
    resize(m_def.size);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(makeTitleBand(m_def.title, this));

    // Top bar: Incluir, Alterar, Excluir and the form's own buttons.
    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 0, 8, 0);
    auto makeButton = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        return b;
    };
    m_incluir = makeButton(QStringLiteral("RzBitBtn1"), QStringLiteral("Incluir"));
    m_alterar = makeButton(m_def.alterButtonName, QStringLiteral("Alterar"));
    m_excluir = makeButton(QStringLiteral("RzBitBtn3"), QStringLiteral("Excluir"));
    top->addWidget(m_incluir);
    top->addWidget(m_alterar);
    top->addWidget(m_excluir);
    for (const ExtraButton &e : std::as_const(m_def.buttons)) {
        QPushButton *b = makeButton(e.objectName, e.caption);
        top->addWidget(b);
        m_extra << b;
        auto run = e.run;
        connect(b, &QPushButton::clicked, this, [this, run] {
            if (!m_editing && run)
                run(*this);
        });
    }
    top->addStretch();
    layout->addLayout(top);

    // The edit panel: each control under its caption, four columns.
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PainelEdicao"));
    auto *grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    int row = 0;
    int col = 0;
    for (const FieldDef &d : std::as_const(m_def.fields)) {
        auto f = std::make_shared<Field>();
        f->def = d;
        const int span = std::clamp(d.span, 1, kPanelColumns);
        if (col > 0 && (d.newLine || col + span > kPanelColumns)) {
            row += 2;
            col = 0;
        }
        QWidget *w = buildField(*f, panel);
        if (f->label)
            grid->addWidget(f->label, row, col, 1, span);
        grid->addWidget(w, row + 1, col, 1, span);
        col += span;
        if (col >= kPanelColumns) {
            row += 2;
            col = 0;
        }
        m_fields << f;
    }
    for (int c = 0; c < kPanelColumns; ++c)
        grid->setColumnStretch(c, 1);
    auto *panelBox = new QHBoxLayout;
    panelBox->setContentsMargins(8, 0, 8, 0);
    panelBox->addWidget(panel);
    layout->addLayout(panelBox);

    // The grid of the table's rows.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    applyGridStyle(m_grid);
    m_model = new CachedTableModel(*m_table, m_def.grid, this);
    bindCurrentRow(m_grid, m_model);
    auto *gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(8, 0, 8, 0);
    gridBox->addWidget(m_grid);
    layout->addLayout(gridBox, 1);
    connect(m_model, &CachedTableModel::currentRowChanged, this, [this] {
        if (!m_editing)
            reloadFields();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int s = 0; s < m_model->columnCount(); ++s) {
            const int w = m_model->columns().at(s).width;
            if (w > 0)
                m_grid->setColumnWidth(s, w);
            else
                m_grid->resizeColumnToContents(s);
        }
        if (!m_editing)
            reloadFields();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        if (!m_editing && from.row() == m_table->currentRow())
            reloadFields();
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_def.doubleClickAlters && !m_editing)
            alterar();
    });

    // Bottom bar.
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addStretch();
    m_confirmar = makeButton(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"));
    setTag(m_confirmar, 2);
    m_fechar = makeButton(QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r"));
    bottom->addWidget(m_confirmar);
    bottom->addWidget(m_fechar);
    layout->addLayout(bottom);

    connect(m_incluir, &QPushButton::clicked, this, &EntryForm::incluir);
    connect(m_alterar, &QPushButton::clicked, this, &EntryForm::alterar);
    connect(m_excluir, &QPushButton::clicked, this, &EntryForm::excluir);
    connect(m_confirmar, &QPushButton::clicked, this, &EntryForm::confirmar);
    connect(m_fechar, &QPushButton::clicked, this, &EntryForm::fechar);

    // Tab order: the panel, then the bottom bar, the grid and the top bar.
    QWidget *previous = nullptr;
    auto chain = [&previous](QWidget *w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    for (const auto &f : std::as_const(m_fields)) {
        if (f->def.kind == FieldKind::Radio) {
            for (QRadioButton *r : std::as_const(f->radios))
                chain(r);
        } else {
            chain(f->input);
        }
    }
    chain(m_confirmar);
    chain(m_fechar);
    chain(m_grid);
    chain(m_incluir);
    chain(m_alterar);
    chain(m_excluir);
    for (QPushButton *b : std::as_const(m_extra))
        chain(b);
}

QWidget *EntryForm::buildField(Field &f, QWidget *panel)
{
    const FieldDef &d = f.def;
    if (d.kind != FieldKind::CheckBox && d.kind != FieldKind::Radio) {
        f.label = new QLabel(d.caption, panel);
        f.label->setObjectName(QStringLiteral("Label_") + d.column);
    }
    auto lineEdit = [&](QWidget *parent) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(d.column);
        if (d.digitsOnly) {
            static const QRegularExpression digits(QStringLiteral("\\d*"));
            e->setValidator(new QRegularExpressionValidator(digits, e));
        }
        if (d.upperCase || d.lowerCase) {
            connect(e, &QLineEdit::textEdited, e, [e, upper = d.upperCase](const QString &text) {
                const QString changed = upper ? text.toUpper() : text.toLower();
                if (changed != text) {
                    const int pos = e->cursorPosition();
                    e->setText(changed);
                    e->setCursorPosition(pos);
                }
            });
        }
        setDataAware(e);
        return e;
    };
    auto withButton = [&](QLineEdit *edit, const QString &name, const QString &tip) {
        auto *box = new QWidget(panel);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        edit->setParent(box);
        h->addWidget(edit, 1);
        auto *b = new QToolButton(box);
        b->setObjectName(name + d.column);
        b->setText(QStringLiteral("..."));
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        h->addWidget(b);
        f.button = b;
        return box;
    };

    switch (d.kind) {
    case FieldKind::Text:
    case FieldKind::Number: {
        QLineEdit *e = lineEdit(panel);
        if (d.kind == FieldKind::Number) {
            e->setAlignment(Qt::AlignRight);
            const QRegularExpression number(
                QStringLiteral("-?[0-9.]*(,[0-9]{0,%1})?").arg(std::max(d.decimals, 0)));
            e->setValidator(new QRegularExpressionValidator(number, e));
        }
        f.input = e;
        e->installEventFilter(this);
        return e;
    }
    case FieldKind::Masked: {
        QLineEdit *e = lineEdit(panel);
        e->setInputMask(d.mask);
        f.input = e;
        e->installEventFilter(this);
        return e;
    }
    case FieldKind::Date: {
        QLineEdit *e = lineEdit(panel);
        e->setInputMask(QStringLiteral("99/99/9999"));
        QWidget *box = withButton(e, QStringLiteral("Cal_"), QStringLiteral("Calendário"));
        f.input = e;
        e->installEventFilter(this);
        connect(f.button, &QToolButton::clicked, this, [this, e, b = f.button] {
            auto *calendar = new QCalendarWidget(this);
            calendar->setWindowFlags(Qt::Popup);
            calendar->setAttribute(Qt::WA_DeleteOnClose);
            const QDate current = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
            calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
            connect(calendar, &QCalendarWidget::clicked, calendar, [e, calendar](const QDate &date) {
                e->setText(date.toString(QStringLiteral("dd/MM/yyyy")));
                calendar->close();
                e->setFocus();
            });
            calendar->move(b->mapToGlobal(QPoint(0, b->height())));
            calendar->show();
        });
        return box;
    }
    case FieldKind::Entity:
    case FieldKind::Code: {
        QLineEdit *e = lineEdit(panel);
        QWidget *box = withButton(e, QStringLiteral("Loc_"), QStringLiteral("Pesquisar"));
        f.input = e;
        e->installEventFilter(this);
        const QString column = d.column;
        connect(f.button, &QToolButton::clicked, this, [this, column] { openLookup(column); });
        return box;
    }
    case FieldKind::Combo:
    case FieldKind::NorvaCombo: {
        auto *c = new QComboBox(panel);
        c->setObjectName(d.column);
        c->setMaxVisibleItems(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
        if (d.kind == FieldKind::Combo) {
            if (d.blankItem)
                c->addItem(QString());
            c->addItems(d.items);
        } else {
            c->addItem(QString(), QVariant());
        }
        f.baseItems = c->count();
        setDataAware(c);
        f.input = c;
        c->installEventFilter(this);
        return c;
    }
    case FieldKind::Memo: {
        auto *m = new QPlainTextEdit(panel);
        m->setObjectName(d.column);
        m->setTabChangesFocus(true);
        m->setFixedHeight(64);
        setDataAware(m);
        f.input = m;
        m->installEventFilter(this);
        return m;
    }
    case FieldKind::CheckBox: {
        auto *c = new QCheckBox(d.caption, panel);
        c->setObjectName(d.column);
        f.input = c;
        c->installEventFilter(this);
        return c;
    }
    case FieldKind::Radio: {
        auto *g = new QGroupBox(d.caption, panel);
        g->setObjectName(d.column);
        setCheckGroup(g);
        auto *h = new QHBoxLayout(g);
        h->setContentsMargins(6, 2, 6, 2);
        for (const QString &item : d.items) {
            auto *r = new QRadioButton(item, g);
            r->setObjectName(d.column + QLatin1Char('_') + QString::number(f.radios.size() + 1));
            r->installEventFilter(this);
            h->addWidget(r);
            f.radios << r;
        }
        h->addStretch();
        f.group = g;
        f.input = f.radios.isEmpty() ? static_cast<QWidget *>(g) : f.radios.first();
        return g;
    }
    }
    return nullptr;
}

void EntryForm::loadReferenceLists()
{
    for (const auto &f : std::as_const(m_fields)) {
        if (f->def.kind != FieldKind::NorvaCombo)
            continue;
        auto *combo = static_cast<QComboBox *>(f->input);
        // A missing list leaves the drop-down empty and the form usable.
        const std::optional<PacketTable> list = tryLoadReference(m_db, f->def.norvaFile);
        if (!list)
            continue;
        const int code = list->fieldIndex(f->def.norvaCode);
        const int text = list->fieldIndex(f->def.norvaText);
        if (code < 0)
            continue;
        for (int r = 0; r < list->rowCount(); ++r)
            combo->addItem(list->text(r, text >= 0 ? text : code), list->text(r, code));
        f->baseItems = combo->count();
    }
}

EntryForm::Field *EntryForm::find(const QString &column) const
{
    for (const auto &f : m_fields)
        if (f->def.column.compare(column, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

QWidget *EntryForm::field(const QString &column) const
{
    Field *f = find(column);
    return f ? f->input : nullptr;
}

QToolButton *EntryForm::fieldButton(const QString &column) const
{
    Field *f = find(column);
    return f ? f->button : nullptr;
}

QPushButton *EntryForm::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

QString EntryForm::fieldText(const QString &column) const
{
    Field *f = find(column);
    if (!f)
        return {};
    switch (f->def.kind) {
    case FieldKind::Combo:
        return static_cast<QComboBox *>(f->input)->currentText();
    case FieldKind::NorvaCombo:
        return static_cast<QComboBox *>(f->input)->currentData().toString();
    case FieldKind::Memo:
        return static_cast<QPlainTextEdit *>(f->input)->toPlainText();
    case FieldKind::CheckBox:
        return static_cast<QCheckBox *>(f->input)->isChecked() ? f->def.checkedValue : f->def.uncheckedValue;
    case FieldKind::Radio:
        for (QRadioButton *r : std::as_const(f->radios))
            if (r->isChecked())
                return r->text();
        return {};
    default:
        return static_cast<QLineEdit *>(f->input)->text();
    }
}

void EntryForm::setFieldText(const QString &column, const QString &text)
{
    Field *f = find(column);
    if (f)
        showText(*f, text);
}

bool EntryForm::isBlank(const QString &column) const
{
    Field *f = find(column);
    if (!f)
        return true;
    switch (f->def.kind) {
    case FieldKind::Masked:
    case FieldKind::Date:
        // A mask showing only its separators ("  /  /    ", "   .   .   -  ").
        return !hasLetterOrDigit(static_cast<QLineEdit *>(f->input)->text());
    case FieldKind::CheckBox:
        return false;
    default:
        return fieldText(column).trimmed().isEmpty();
    }
}

void EntryForm::setFieldEnabled(const QString &column, bool enabled)
{
    Field *f = find(column);
    if (!f)
        return;
    QWidget *w = f->group ? static_cast<QWidget *>(f->group) : f->input;
    w->setEnabled(enabled);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, enabled ? windowColor() : kModeGrey);
    w->setPalette(pal);
    if (f->button)
        f->button->setEnabled(enabled);
}

void EntryForm::focusField(const QString &column)
{
    if (QWidget *w = field(column); w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void EntryForm::warn(const QString &message, const QString &focusColumn)
{
    aviso(this, message);
    focusField(focusColumn);
}

QVariant EntryForm::rememberedValue(const QString &column) const
{
    return m_remembered.value(column.toUpper());
}

void EntryForm::showValue(Field &f, const QVariant &value)
{
    const int c = m_table->columnIndex(f.def.column);
    showText(f, value.isNull() || !value.isValid() ? QString()
                : c >= 0                            ? displayText(m_table->column(c), value)
                                                    : value.toString());
}

void EntryForm::showText(Field &f, const QString &text)
{
    switch (f.def.kind) {
    case FieldKind::Combo:
    case FieldKind::NorvaCombo: {
        auto *combo = static_cast<QComboBox *>(f.input);
        while (combo->count() > f.baseItems)
            combo->removeItem(combo->count() - 1);
        if (text.isEmpty()) {
            combo->setCurrentIndex(f.def.blankItem || f.def.kind == FieldKind::NorvaCombo ? 0 : -1);
            return;
        }
        int at = -1;
        if (f.def.kind == FieldKind::NorvaCombo) {
            at = combo->findData(text);
        } else {
            at = combo->findText(text, Qt::MatchExactly);
            // An item longer than the column was stored cut.
            if (at < 0)
                for (int i = 0; i < combo->count() && at < 0; ++i)
                    if (!combo->itemText(i).isEmpty() && combo->itemText(i).startsWith(text))
                        at = i;
        }
        if (at < 0) {
            // A stored value that is not in the list is shown as it is.
            combo->addItem(text, text);
            at = combo->count() - 1;
        }
        combo->setCurrentIndex(at);
        return;
    }
    case FieldKind::Memo:
        static_cast<QPlainTextEdit *>(f.input)->setPlainText(text);
        return;
    case FieldKind::CheckBox:
        static_cast<QCheckBox *>(f.input)->setChecked(text == f.def.checkedValue);
        return;
    case FieldKind::Radio: {
        for (QRadioButton *r : std::as_const(f.radios)) {
            r->setAutoExclusive(false);
            r->setChecked(!text.isEmpty() && r->text() == text);
            r->setAutoExclusive(true);
        }
        return;
    }
    default:
        static_cast<QLineEdit *>(f.input)->setText(text);
        return;
    }
}

QVariant EntryForm::valueOf(const Field &f) const
{
    const int c = m_table->columnIndex(f.def.column);
    const CachedTable::Column *col = c >= 0 ? &m_table->column(c) : nullptr;
    switch (f.def.kind) {
    case FieldKind::Date: {
        const QString text = static_cast<QLineEdit *>(f.input)->text();
        if (!hasLetterOrDigit(text))
            return {};
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ConversionError(tr8("Data inválida no campo %1!!!").arg(f.def.caption));
        return d;
    }
    case FieldKind::Masked: {
        auto *e = static_cast<QLineEdit *>(f.input);
        if (!hasLetterOrDigit(e->text()))
            return {};
        // Every position of the mask must be typed.
        if (!e->hasAcceptableInput())
            throw ConversionError(tr8("Campo %1 incompleto!!!").arg(f.def.caption));
        return e->text().trimmed();
    }
    case FieldKind::Number: {
        const QString text = plainNumber(static_cast<QLineEdit *>(f.input)->text());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldKind::Combo:
    case FieldKind::Radio: {
        QString text = fieldText(f.def.column);
        // Items longer than the column keep their leading code.
        if (col && col->type == CachedTable::ColumnType::Text && col->size > 0 && text.size() > col->size)
            text = text.left(col->size);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldKind::NorvaCombo: {
        const QVariant code = static_cast<QComboBox *>(f.input)->currentData();
        return code.isNull() || code.toString().isEmpty() ? QVariant() : QVariant(code.toString());
    }
    default: {
        const QString text = fieldText(f.def.column);
        if (f.def.kind == FieldKind::CheckBox)
            return text;
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    }
    }
}

bool EntryForm::storeFields()
{
    for (const auto &f : std::as_const(m_fields)) {
        const int c = m_table->columnIndex(f->def.column);
        if (c < 0 || !m_table->isEditable(c))
            continue;
        try {
            const QVariant v = valueOf(*f);
            if (v.isNull() && m_table->value(m_table->currentRow(), c).isNull())
                continue;
            m_table->setValue(m_table->currentRow(), c, v);
        } catch (const ConversionError &e) {
            const bool ours = e.message().endsWith(QLatin1String("!!!"));
            warn(ours ? e.message() : tr8("Valor inválido no campo %1!!!").arg(f->def.caption), f->def.column);
            return false;
        }
    }
    return true;
}

void EntryForm::reloadFields()
{
    const int row = m_table->currentRow();
    for (const auto &f : std::as_const(m_fields)) {
        const int c = m_table->columnIndex(f->def.column);
        showValue(*f, row >= 0 && c >= 0 ? m_table->value(row, c) : QVariant());
    }
}

void EntryForm::setBrowseButtons()
{
    m_fechar->setEnabled(true);
    m_fechar->setText(QStringLiteral("Fecha&r"));
}

void EntryForm::enterEdit()
{
    m_editing = true;
    ModoEdicao(this);
    m_fechar->setEnabled(true);
    m_fechar->setText(QStringLiteral("Cancela&r"));
    for (const auto &f : std::as_const(m_fields))
        if (f->input->isEnabled() && f->input->focusPolicy() != Qt::NoFocus) {
            f->input->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void EntryForm::endEdit()
{
    m_editing = false;
    m_operation = QChar();
    ModoConsulta(this);
    setBrowseButtons();
}

void EntryForm::incluir()
{
    if (m_editing)
        return;
    try {
        m_operation = QLatin1Char('I');
        m_remembered.clear();
        m_table->append();
        if (m_def.onNewRecord)
            m_def.onNewRecord(*this);
    } catch (const Error &e) {
        m_operation = QChar();
        erro(this, e.message());
        return;
    }
    reloadFields();
    enterEdit();
}

void EntryForm::alterar()
{
    if (m_editing)
        return;
    if (m_table->rowCount() == 0 || m_table->currentRow() < 0) {
        informacao(this, QStringLiteral("Não existem registros para alterar!!!"));
        return;
    }
    m_operation = QLatin1Char('A');
    m_remembered.clear();
    const int row = m_table->currentRow();
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_remembered.insert(m_table->columnName(c).toUpper(), m_table->value(row, c));
    m_table->edit();
    reloadFields();
    enterEdit();
    if (m_def.onAlter)
        m_def.onAlter(*this);
}

bool EntryForm::confirmar()
{
    if (!m_editing)
        return false;
    for (const RequiredCheck &r : std::as_const(m_def.required)) {
        if (r.when && !r.when(*this))
            continue;
        if (isBlank(r.column)) {
            warn(r.message, r.column);
            return false;
        }
    }
    if (!storeFields())
        return false;
    try {
        for (const Rule &rule : std::as_const(m_def.rules))
            if (!rule(*this))
                return false;
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return false;
    }

    try {
        m_table->post();
    } catch (const RequiredValueError &e) {
        aviso(this, e.message());
        return false;
    }

    const bool failed = saveTable();
    if (failed) {
        showTranslatedErrors();
        erro(this, QStringLiteral("Erro ao Gravar o Regitro!!!"));
        restoreEditAfterFailure();
        return false;
    }

    if (m_def.refresh == RefreshPolicy::AfterSave)
        refreshTable();
    informacao(this, QStringLiteral("Registro Gravado com Sucesso!!!"));
    cancelar();
    return true;
}

bool EntryForm::saveTable()
{
    // Every pending change in one transaction; failures are logged for support
    // and shown by the caller.
    try {
        if (m_table->save() == 0)
            return false;
    } catch (const Error &e) {
        qWarning("%s: %s", qPrintable(m_def.className), qPrintable(e.message()));
        return true;
    }
    for (const QString &text : m_table->lastErrorTexts())
        qWarning("%s: %s", qPrintable(m_def.className), qPrintable(text));
    return true;
}

void EntryForm::restoreEditAfterFailure()
{
    // The row stays as typed, in edit, so it can be corrected or cancelled.
    try {
        if (m_table->currentRow() >= 0)
            m_table->edit();
    } catch (const Error &) {
    }
}

void EntryForm::showTranslatedErrors()
{
    if (!m_def.translateErrors)
        return;
    for (const QString &text : m_table->lastErrorTexts())
        if (mostraErroBanco(this, text))
            return;
}

bool EntryForm::refreshesOnCancel() const
{
    switch (m_def.refresh) {
    case RefreshPolicy::OnCancel:
        return true;
    case RefreshPolicy::Auto:
        return m_table->columnIndex(QStringLiteral("CODIGO")) >= 0;
    default:
        return false;
    }
}

QVariantList EntryForm::identity() const
{
    QVariantList id;
    const int row = m_table->currentRow();
    if (row < 0)
        return id;
    QStringList columns = m_def.keyColumns;
    if (columns.isEmpty() && m_table->columnIndex(QStringLiteral("CODIGO")) >= 0)
        columns << QStringLiteral("CODIGO");
    for (const QString &c : std::as_const(columns))
        id << c << m_table->value(row, m_table->columnIndex(c));
    return id;
}

void EntryForm::locate(const QVariantList &id)
{
    if (id.isEmpty())
        return;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        bool same = true;
        for (int i = 0; i + 1 < id.size() && same; i += 2)
            same = m_table->value(r, m_table->columnIndex(id.at(i).toString())) == id.at(i + 1);
        if (same) {
            m_table->setCurrentRow(r);
            return;
        }
    }
}

void EntryForm::refreshTable()
{
    const QVariantList id = identity();
    try {
        m_table->refresh();
        locate(id);
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    } catch (const Error &e) {
        erro(this, e.message());
    }
}

void EntryForm::cancelar()
{
    if (!m_editing)
        return;
    ModoConsulta(this);
    m_table->cancel();
    if (refreshesOnCancel()) {
        refreshTable();
    } else if (m_table->hasPendingChanges()) {
        // What a failed save left in the cache is dropped with the edit.
        m_table->cancelUpdates();
    }
    try {
        if (m_db.inTransaction())
            m_db.rollback();
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    endEdit();
    reloadFields();
}

void EntryForm::excluir()
{
    if (m_editing)
        return;
    if (m_table->rowCount() == 0 || m_table->currentRow() < 0) {
        informacao(this, QStringLiteral("Não existem registros para excluir!!!"));
        return;
    }
    if (!pergunta(this, QStringLiteral("Deseja realmente Excluir o Registro?")))
        return;
    m_table->remove();
    const bool failed = saveTable();
    if (failed) {
        // The row is still in the database: it comes back to the grid.
        showTranslatedErrors();
        m_table->cancelUpdates();
        erro(this, QStringLiteral("Erro ao Excluir o Regitro!!!"));
        return;
    }
    reloadFields();
    informacao(this, QStringLiteral("Registro Excluído com Sucesso!!!"));
}

void EntryForm::fechar()
{
    if (m_editing)
        cancelar();
    else
        QDialog::reject();
}

void EntryForm::reject()
{
    // Closing the window in the edit state discards the edit first.
    if (m_editing)
        cancelar();
    QDialog::reject();
}

void EntryForm::openLookup(const QString &column)
{
    Field *f = find(column);
    if (!f || !f->def.lookup.choose)
        return;
    std::optional<QString> chosen;
    try {
        chosen = f->def.lookup.choose(*this);
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return;
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    if (!chosen)
        return;
    if (m_editing && !m_table->isEditing() && m_table->currentRow() >= 0)
        m_table->edit();
    showText(*f, *chosen);
    focusField(column);
}

void EntryForm::leaveField(const QString &column)
{
    Field *f = find(column);
    if (!m_editing || !f || !f->input->isEnabled())
        return;
    if (f->def.lookup.exists) {
        const QString text = fieldText(column).trimmed();
        if (!text.isEmpty()) {
            bool found = true;
            try {
                found = f->def.lookup.exists(*this, text);
            } catch (const DbError &e) {
                mostraErroBanco(this, e.message());
                return;
            } catch (const Error &e) {
                erro(this, e.message());
                return;
            }
            if (!found)
                openLookup(column);
        }
    }
    if (f->def.onExit) {
        try {
            f->def.onExit(*this);
        } catch (const DbError &e) {
            mostraErroBanco(this, e.message());
        } catch (const Error &e) {
            erro(this, e.message());
        }
    }
}

bool EntryForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // An empty masked edit is typed from its first position.
        if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->inputMask().isEmpty() && !hasLetterOrDigit(e->text()))
            QTimer::singleShot(0, e, [e] { e->setCursorPosition(0); });
    } else if (event->type() == QEvent::FocusOut && m_editing) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the focus (a message, a lookup, a drop-down)
        // does not leave the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const auto &f : std::as_const(m_fields)) {
                if (f->input != w)
                    continue;
                if (f->def.lookup.exists || f->def.onExit) {
                    const QString column = f->def.column;
                    QTimer::singleShot(0, this, [this, column] { leaveField(column); });
                }
                break;
            }
        }
    } else if (event->type() == QEvent::KeyPress && m_def.navigation) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(watched, event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (qobject_cast<QLineEdit *>(w)) {
            if (enter || key->key() == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (key->key() == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        } else if (enter && (qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)
                             || qobject_cast<QRadioButton *>(w))) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EntryForm::keyPressEvent(QKeyEvent *event)
{
    // Escape neither closes the window nor drops an edit.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EntryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        if (!m_editing) {
            ModoConsulta(this);
            setBrowseButtons();
        }
    }
}

} // namespace xrbqj::ui
