/*
 * Builds a record dialog from a FormDef: a title band, a top bar of Incluir, Alterar, Excluir and
 * extra buttons, an edit panel of typed controls in caption and control row pairs, optional notes,
 * a grid over the session's cached table, and Confirmar and Fechar. The EditSession holds the
 * table and the editing rules; the form serves as its buffer through the nested Buffer class.
 * Showing a row goes table value, showValue, showText, control, and records what was shown;
 * storing goes control, valueOf, table, and only for fields the user changed. Leaving a field is
 * checked later, from a queued column that Confirmar runs first.
 */
#include "entry/entryform.h"

#include "core/database.h"
#include "core/errors.h"
#include "core/reference.h"
#include "core/typedinput.h"
#include "widgets/cachedtablemodel.h"
#include "widgets/dateedit.h"
#include "widgets/formkit.h"
#include "widgets/gridstyle.h"
#include "widgets/messages.h"
#include "widgets/modes.h"
#include "widgets/ordenagrid.h"
#include "widgets/titleband.h"

#include <QApplication>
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
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace xrbqj::ui {

namespace {

// Decodes UTF-8 literals so accented messages show correctly.
QString tr8(const char *s)
{
    return QString::fromUtf8(s);
}

// What a radio group stores for its item i: the item's value, or its text.
QString radioValue(const FieldDef &d, int i)
{
    // Items past the end of values store their own text: with values {"S"} and items {"Sim",
    // "Não"}, item 0 stores "S" and item 1 stores "Não".
    return i < d.values.size() ? d.values.at(i) : d.items.value(i);
}

bool hasLetterOrDigit(const QString &text)
{
    // Tells typed text from a mask showing only its separators and blanks.
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

} // namespace

// --- the form ----------------------------------------------------------------------

struct EntryForm::Field
{
    // A copy of the definition, so the field does not point into m_def.
    FieldDef def;
    QLabel *label = nullptr;
    QWidget *input = nullptr;      // what gets the focus and is checked
    QToolButton *button = nullptr; // search or calendar
    QGroupBox *group = nullptr;    // Radio
    QList<QRadioButton *> radios;
    int baseItems = 0;             // Combo/NorvaCombo items before an extra one
    // What the control showed when it was given the row's value: a field the
    // user left alone keeps the stored value, whatever the control can show
    // of it (a memo, a masked text typed another way, a cut item).
    QString shownText;
    // Set by showValue; until then storeFields writes the field whatever it holds.
    bool shown = false;
};

// The edit controls as the session's buffer.
class EntryForm::Buffer final : public EditBuffer
{
public:
    // Holds a reference to the form that owns it through m_buffer; the destructor detaches it from
    // the session.
    explicit Buffer(EntryForm &form) : m_form(form) {}
    QString text(const QString &column) const override { return m_form.fieldText(column); }
    bool isBlank(const QString &column) const override { return m_form.isBlank(column); }
    void store() override { m_form.storeFields(); }
    void show(const QString &column, const QVariant &value) override
    {
        if (Field *f = m_form.find(column))
            m_form.showValue(*f, value);
    }
    void enable(const QString &column, bool enabled) override { m_form.setFieldEnabled(column, enabled); }
    void reload() override { m_form.reloadFields(); }

private:
    EntryForm &m_form;
};

QWidget *createEntryForm(Database &db, FormDef def, QWidget *parent)
{
    // With a parent, Qt deletes the dialog along with it; without one the caller owns it.
    return new EntryForm(db, std::move(def), parent);
}

EntryForm::EntryForm(Database &db, FormDef def, QWidget *parent)
    : QDialog(parent), m_def(std::move(def)), m_session(std::make_unique<EditSession>(db)),
      m_buffer(std::make_unique<Buffer>(*this))
{
    setObjectName(m_def.className);
    setWindowTitle(m_def.caption);
    // The session is set up and given the buffer before the UI exists; buildUi makes the controls
    // loadReferenceLists fills, and openTable runs only once the model over the table exists.
    setUpSession(*m_session, m_def);
    m_session->setBuffer(m_buffer.get());
    buildUi();
    instalaEnterNosBotoes(this);
    loadReferenceLists();
    openTable(*m_session, m_def);
    // A grid of every column shows them under the captions of their fields.
    if (m_def.grid.isEmpty()) {
        QList<GridColumn> all;
        for (int c = 0; c < table().columnCount(); ++c)
            all << GridColumn(table().columnName(c), gridTitle(table().columnName(c)));
        m_model->setColumns(all);
    }
    // Edits take no more characters than their columns hold.
    const CachedTable &t = table();
    for (const auto &f : std::as_const(m_fields)) {
        auto *e = qobject_cast<QLineEdit *>(f->input);
        const int c = t.columnIndex(f->def.column);
        // Only unmasked line edits on text columns of known size are limited; a mask already fixes
        // the length.
        if (e && e->inputMask().isEmpty() && c >= 0 && t.column(c).type == CachedTable::ColumnType::Text
            && t.column(c).size > 0)
            e->setMaxLength(t.column(c).size);
    }
    // The form starts in browse mode showing the current row.
    endEdit();
}

EntryForm::~EntryForm()
{
    // The model observes the table: it goes first.
    delete m_grid;
    m_grid = nullptr;
    delete m_model;
    m_model = nullptr;
    // The session outlives this body until the members are destroyed; detaching the buffer keeps
    // it from calling back into a form being torn down.
    m_session->setBuffer(nullptr);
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
        // With autoDefault off, QDialog never makes a focused button the default one, so Enter
        // pressed in a field clicks none.
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        return b;
    };
    m_include = makeButton(QStringLiteral("RzBitBtn1"), QStringLiteral("Incluir"));
    if (m_def.alterButton)
        m_alter = makeButton(m_def.alterButtonName, QStringLiteral("Alterar"));
    m_remove = makeButton(QStringLiteral("RzBitBtn3"), QStringLiteral("Excluir"));
    top->addWidget(m_include);
    if (m_alter)
        top->addWidget(m_alter);
    top->addWidget(m_remove);
    for (const ExtraButton &e : std::as_const(m_def.buttons)) {
        QPushButton *b = makeButton(e.objectName, e.caption);
        top->addWidget(b);
        m_extra << b;
        // The action is copied into the lambda; an extra button does nothing while a record is
        // being edited.
        auto run = e.run;
        connect(b, &QPushButton::clicked, this, [this, run] {
            if (!isEditing() && run)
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
        // A span outside the range is clamped: 0 becomes 1, and a span wider than the panel takes
        // its full width.
        const int span = std::clamp(d.span, 1, kPanelColumns);
        // Each field takes two grid rows, caption above control, so a break advances by two. With
        // four columns, a span-2 field arriving at column 3 wraps to column 0 of the next pair.
        if (col > 0 && (d.newLine || !d.heading.isEmpty() || col + span > kPanelColumns)) {
            row += 2;
            col = 0;
        }
        if (!d.heading.isEmpty()) {
            auto *heading = new QLabel(d.heading, panel);
            heading->setObjectName(QStringLiteral("Titulo_") + d.column);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            // A heading takes a whole row of its own above the field's caption row.
            grid->addWidget(heading, row, 0, 1, kPanelColumns);
            ++row;
        }
        QWidget *w = buildField(*f, panel);
        if (f->label)
            grid->addWidget(f->label, row, col, 1, span);
        grid->addWidget(w, row + 1, col, 1, span);
        col += span;
        // A field that fills the line moves on to a fresh row pair, so a following newLine or
        // heading leaves no empty gap.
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
    // The form's rules, in words, under the panel.
    for (int i = 0; i < m_def.notes.size(); ++i) {
        QString text = m_def.notes.at(i);
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        auto *note = new QLabel(text, this);
        note->setObjectName(QStringLiteral("Nota%1").arg(i + 1));
        note->setContentsMargins(10, 0, 10, 0);
        QFont bold = note->font();
        bold.setBold(true);
        note->setFont(bold);
        layout->addWidget(note);
    }

    // The grid of the table's rows.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    if (!m_def.plainGrid)
        applyGridStyle(m_grid);
    QList<GridColumn> columns = m_def.grid;
    // Grid columns without a title take their field's caption, or the column's default title.
    for (GridColumn &g : columns)
        if (g.title.isEmpty() && !g.name.isEmpty())
            g.title = gridTitle(g.name);
    m_model = new CachedTableModel(table(), columns, this);
    // Title sorting goes through a proxy only for forms that ask for it; otherwise the grid shows
    // the model directly.
    QSortFilterProxyModel *proxy = m_def.sortableGrid ? sortingProxy(m_model, this) : nullptr;
    bindCurrentRow(m_grid, m_model, proxy);
    if (proxy)
        enableTitleSorting(m_grid);
    auto *gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(8, 0, 8, 0);
    gridBox->addWidget(m_grid);
    layout->addLayout(gridBox, 1);
    // Only in browse mode: moving in the grid never overwrites controls being edited.
    connect(m_model, &CachedTableModel::currentRowChanged, this, [this] {
        if (!isEditing())
            reloadFields();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset, a column with a width in its definition gets that width; one with none is
        // fitted to its contents.
        for (int s = 0; s < m_model->columnCount(); ++s) {
            const int w = m_model->columns().at(s).width;
            if (w > 0)
                m_grid->setColumnWidth(s, w);
            else
                m_grid->resizeColumnToContents(s);
        }
        if (!isEditing())
            reloadFields();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        // A change to another row leaves the controls alone.
        if (!isEditing() && from.row() == table().currentRow())
            reloadFields();
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        // Double-click alters only when the definition allows it and nothing is being edited.
        if (m_def.doubleClickAlters && !isEditing())
            alter();
    });

    // Bottom bar: Confirmar and Fechar.
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addStretch();
    m_confirm = makeButton(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"));
    setTag(m_confirm, 2);
    m_close = makeButton(QStringLiteral("BtnFechar"), m_def.texts.closeCaption);
    bottom->addWidget(m_confirm);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);

    connect(m_include, &QPushButton::clicked, this, &EntryForm::include);
    if (m_alter)
        connect(m_alter, &QPushButton::clicked, this, &EntryForm::alter);
    connect(m_remove, &QPushButton::clicked, this, &EntryForm::remove);
    connect(m_confirm, &QPushButton::clicked, this, &EntryForm::confirm);
    connect(m_close, &QPushButton::clicked, this, &EntryForm::closeOrCancel);

    // Tab order: the panel, then the bottom bar, the grid and the top bar.
    QWidget *previous = nullptr;
    // Links each widget after the previous one, so the tab order follows the call order below.
    auto chain = [&previous](QWidget *w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    for (const auto &f : std::as_const(m_fields)) {
        if (f->def.kind == FieldKind::Radio) {
            // Every radio of a group is a tab stop of its own.
            for (QRadioButton *r : std::as_const(f->radios))
                chain(r);
        } else {
            chain(f->input);
        }
    }
    chain(m_confirm);
    chain(m_close);
    chain(m_grid);
    chain(m_include);
    if (m_alter)
        chain(m_alter);
    chain(m_remove);
    for (QPushButton *b : std::as_const(m_extra))
        chain(b);
}

QWidget *EntryForm::buildField(Field &f, QWidget *panel)
{
    const FieldDef &d = f.def;
    // Check boxes and radio groups show their caption themselves, so they get no label.
    if (d.kind != FieldKind::CheckBox && d.kind != FieldKind::Radio) {
        f.label = new QLabel(d.caption, panel);
        f.label->setObjectName(QStringLiteral("Label_") + d.column);
    }
    auto lineEdit = [&](QWidget *parent) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(d.column);
        if (d.digitsOnly) {
            // Built once and shared by every digits-only edit.
            static const QRegularExpression digits(QStringLiteral("\\d*"));
            e->setValidator(new QRegularExpressionValidator(digits, e));
        }
        if (d.upperCase || d.lowerCase) {
            // Only on textEdited, so text set by the program keeps its case; setText moves the
            // cursor to the end, hence restoring its position.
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
        // The button takes no focus, so Tab goes from the edit straight to the next field.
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
            // Comma decimals, with at most the field's number of decimals; a negative count allows
            // none. With 2 decimals "-1.234,56" is accepted, while typing a third decimal, as in
            // "1,234", is refused.
            const QRegularExpression number(
                QStringLiteral("-?[0-9.]*(,[0-9]{0,%1})?").arg(std::max(d.decimals, 0)));
            e->setValidator(new QRegularExpressionValidator(number, e));
        }
        f.input = e;
        e->installEventFilter(this);
        if (d.help.isEmpty())
            return e;
        // The help button explains what to type; like the search buttons it
        // works in the edit state.
        QWidget *box = withButton(e, QStringLiteral("Ajuda_"), QStringLiteral("Ajuda"));
        f.button->setText(QStringLiteral("?"));
        // Shows the definition's help text in a message box.
        connect(f.button, &QToolButton::clicked, this, [this, text = d.help] { mensagem(this, text); });
        return box;
    }
    case FieldKind::Masked: {
        QLineEdit *e = lineEdit(panel);
        e->setInputMask(d.mask);
        f.input = e;
        e->installEventFilter(this);
        return e;
    }
    case FieldKind::Date: {
        auto *box = new DateEdit(panel);
        DateLineEdit *e = box->lineEdit();
        e->setObjectName(d.column);
        setDataAware(e);
        // The calendar button counts as the field's button, so setFieldEnabled greys it along with
        // the date.
        f.button = box->calendarButton();
        f.button->setObjectName(QStringLiteral("Cal_") + d.column);
        // With no date shown, the calendar opens in the exercise year.
        box->setReferenceDate([this] {
            // The exercise day is read from the database on first use only and kept for later
            // calendars.
            if (!m_exerciseDay.isValid())
                m_exerciseDay = diaDoExercicio(database());
            return m_exerciseDay;
        });
        f.input = e;
        e->installEventFilter(this);
        return box;
    }
    case FieldKind::Entity:
    case FieldKind::Code: {
        QLineEdit *e = lineEdit(panel);
        // A Code field may carry a mask; valueOf then requires it to be complete.
        if (!d.mask.isEmpty())
            e->setInputMask(d.mask);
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
            // The blank item has null data, so choosing it stores null; loadReferenceLists appends
            // the coded items later.
            c->addItem(QString(), QVariant());
        }
        // Items up to here are the list's own; showText removes any item added after them for an
        // earlier row.
        f.baseItems = c->count();
        setDataAware(c);
        f.input = c;
        c->installEventFilter(this);
        const QString column = d.column;
        // activated fires only on the user's choice, not when showText sets the index.
        connect(c, &QComboBox::activated, this, [this, column] { fieldChanged(column); });
        return c;
    }
    case FieldKind::Memo: {
        auto *m = new QPlainTextEdit(panel);
        m->setObjectName(d.column);
        // Tab leaves the memo instead of typing a tab character.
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
        const QString column = d.column;
        // clicked fires for the user only, so showing a row through setChecked runs no rule.
        connect(c, &QCheckBox::clicked, this, [this, column] { fieldChanged(column); });
        return c;
    }
    case FieldKind::Radio: {
        auto *g = new QGroupBox(d.caption, panel);
        g->setObjectName(d.column);
        setCheckGroup(g);
        auto *h = new QHBoxLayout(g);
        h->setContentsMargins(6, 2, 6, 2);
        const QString column = d.column;
        for (const QString &item : d.items) {
            auto *r = new QRadioButton(item, g);
            // Buttons are named after the column and numbered from 1, as column_1, column_2.
            r->setObjectName(d.column + QLatin1Char('_') + QString::number(f.radios.size() + 1));
            r->installEventFilter(this);
            // A click or an arrow key picks the item; showing a row does not.
            connect(r, &QRadioButton::clicked, this, [this, column] { fieldChanged(column); });
            h->addWidget(r);
            f.radios << r;
        }
        h->addStretch();
        f.group = g;
        // The first radio takes the focus; a group with no items focuses itself.
        f.input = f.radios.isEmpty() ? static_cast<QWidget *>(g) : f.radios.first();
        return g;
    }
    }
    // Reached only for a kind the switch does not handle.
    return nullptr;
}

void EntryForm::loadReferenceLists()
{
    for (const auto &f : std::as_const(m_fields)) {
        if (f->def.kind != FieldKind::NorvaCombo)
            continue;
        // buildField makes a QComboBox as the input of every NorvaCombo field.
        auto *combo = static_cast<QComboBox *>(f->input);
        // A missing list leaves the drop-down empty and the form usable.
        const std::optional<PacketTable> list = tryLoadReference(database(), f->def.norvaFile);
        if (!list)
            continue;
        // Without the code field the list is skipped; without the text field each item shows its
        // code. Each item's data holds the code that is stored.
        const int code = list->fieldIndex(f->def.norvaCode);
        const int text = list->fieldIndex(f->def.norvaText);
        if (code < 0)
            continue;
        for (int r = 0; r < list->rowCount(); ++r)
            combo->addItem(list->text(r, text >= 0 ? text : code), list->text(r, code));
        // Loaded items become part of the base list, so showText never removes them.
        f->baseItems = combo->count();
    }
}

QString EntryForm::gridTitle(const QString &column) const
{
    // A trimmed non-empty caption wins; otherwise the column's default title.
    if (Field *f = find(column); f && !f->def.caption.trimmed().isEmpty())
        return f->def.caption.trimmed();
    return tituloDaColuna(column);
}

EntryForm::Field *EntryForm::find(const QString &column) const
{
    // Column names match case-insensitively; the first field for a column wins.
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
        // The stored code, not the label shown.
        return static_cast<QComboBox *>(f->input)->currentData().toString();
    case FieldKind::Memo:
        return static_cast<QPlainTextEdit *>(f->input)->toPlainText();
    case FieldKind::CheckBox:
        // Returns the definition's value for the box's state, not a boolean.
        return static_cast<QCheckBox *>(f->input)->isChecked() ? f->def.checkedValue : f->def.uncheckedValue;
    case FieldKind::Radio:
        for (int i = 0; i < f->radios.size(); ++i)
            if (f->radios.at(i)->isChecked())
                return radioValue(f->def, i);
        // No radio checked reads as empty text.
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
    // A mask showing only its separators ("  /  /    ", "   .   .   -  ").
    if (auto *e = qobject_cast<QLineEdit *>(f->input); e && !e->inputMask().isEmpty())
        return !hasLetterOrDigit(e->text());
    switch (f->def.kind) {
    case FieldKind::CheckBox:
        // A check box always holds a value, the unchecked one included.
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
    // Radio fields enable their group, so every button greys together; the Base colour marks the
    // state as well.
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
    // A disabled control is not focused, so the call does nothing for it.
    if (QWidget *w = field(column); w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void EntryForm::showValue(Field &f, const QVariant &value)
{
    const int c = table().columnIndex(f.def.column);
    // Null or invalid values show empty; a value of a known column is formatted by displayText for
    // its type, anything else by toString.
    showText(f, value.isNull() || !value.isValid() ? QString()
                : c >= 0                            ? displayText(table().column(c), value)
                                                    : value.toString());
    // Read back from the control, so storeFields compares against what the control really holds,
    // for example a masked or shortened form.
    f.shownText = fieldText(f.def.column);
    f.shown = true;
}

void EntryForm::showText(Field &f, const QString &text)
{
    switch (f.def.kind) {
    case FieldKind::Combo:
    case FieldKind::NorvaCombo: {
        auto *combo = static_cast<QComboBox *>(f.input);
        // Drops any item added for a value missing from the list when an earlier row was shown.
        while (combo->count() > f.baseItems)
            combo->removeItem(combo->count() - 1);
        if (text.isEmpty()) {
            // Empty text selects the blank item where one exists, otherwise no item at all.
            combo->setCurrentIndex(f.def.blankItem || f.def.kind == FieldKind::NorvaCombo ? 0 : -1);
            return;
        }
        int at = -1;
        if (f.def.kind == FieldKind::NorvaCombo) {
            at = combo->findData(text);
        } else {
            // A stored "01 - A", cut to the column's size, is shown as the first non-empty item
            // starting with it, such as "01 - ABCDEF".
            at = combo->findText(text, Qt::MatchExactly);
            // An item longer than the column was stored cut.
            if (at < 0)
                for (int i = 0; i < combo->count() && at < 0; ++i)
                    if (!combo->itemText(i).isEmpty() && combo->itemText(i).startsWith(text))
                        at = i;
        }
        // The added item's data is its text too, so a NorvaCombo reads it back through
        // currentData.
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
        // With values of their own, the item storing the value (an empty one
        // too); otherwise the item of that text.
        const bool byValue = !f.def.values.isEmpty();
        for (int i = 0; i < f.radios.size(); ++i) {
            QRadioButton *r = f.radios.at(i);
            // Exclusivity is off while setting so every button can end unchecked, as for empty
            // text; it is restored afterwards.
            r->setAutoExclusive(false);
            r->setChecked(byValue ? i < f.def.values.size() && f.def.values.at(i) == text
                                  : !text.isEmpty() && radioValue(f.def, i) == text);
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
    const int c = table().columnIndex(f.def.column);
    const CachedTable::Column *col = c >= 0 ? &table().column(c) : nullptr;
    switch (f.def.kind) {
    case FieldKind::Date: {
        // A date edit showing only separators reads as null; otherwise the text must parse as
        // dd/MM/yyyy or the caption is named in the error.
        const QString text = static_cast<QLineEdit *>(f.input)->text();
        if (!hasLetterOrDigit(text))
            return {};
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ConversionError(tr8("Data inválida no campo %1!!!").arg(f.def.caption));
        return d;
    }
    case FieldKind::Code:
        // Unmasked codes: blank reads as null, anything else is kept untrimmed.
        if (f.def.mask.isEmpty())
            return fieldText(f.def.column).trimmed().isEmpty() ? QVariant() : QVariant(fieldText(f.def.column));
        [[fallthrough]];
    case FieldKind::Masked: {
        auto *e = static_cast<QLineEdit *>(f.input);
        if (!hasLetterOrDigit(e->text()))
            return {};
        // Every position of the mask must be typed.
        if (!e->hasAcceptableInput())
            throw ConversionError(tr8("Campo %1 incompleto!!!").arg(f.def.caption));
        // Complete masked text is stored trimmed.
        return e->text().trimmed();
    }
    case FieldKind::Number: {
        // Read as the accountant meant it, or refused: never another number.
        const QString typed = static_cast<QLineEdit *>(f.input)->text().trimmed();
        const std::optional<QString> amount = readTypedAmount(typed, f.def.decimals);
        if (!amount)
            throw FieldError(QStringLiteral("Valor \"%1\" inválido no campo %2!!!\n%3").arg(typed, f.def.caption, typedAmountHint()),
                             f.def.column);
        // An empty reading means nothing was typed and stores null.
        if (amount->isEmpty())
            return {};
        if (col && col->type == CachedTable::ColumnType::Decimal && col->size > 0) {
            // The integer digits must fit the column's size less its scale. With size 15 and scale
            // 2, at most 13 digits: "12345678901234.5" has 14 and is refused; the sign is not
            // counted.
            const QString digits = amount->section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('-'));
            if (digits.size() > col->size - col->scale)
                throw FieldError(QStringLiteral("Valor \"%1\" grande demais para o campo %2!!!").arg(typed, f.def.caption),
                                 f.def.column);
        }
        return *amount;
    }
    case FieldKind::Combo:
    case FieldKind::Radio: {
        // With a text column of size 2, an item "01 - ATIVO" stores "01".
        QString text = fieldText(f.def.column);
        // Items longer than the column keep their leading code.
        if (f.def.values.isEmpty() && col && col->type == CachedTable::ColumnType::Text && col->size > 0 && text.size() > col->size)
            text = text.left(col->size);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldKind::NorvaCombo: {
        const QVariant code = static_cast<QComboBox *>(f.input)->currentData();
        // A null or empty code, the blank item's, stores null.
        return code.isNull() || code.toString().isEmpty() ? QVariant() : QVariant(code.toString());
    }
    default: {
        const QString text = fieldText(f.def.column);
        // A check box stores its text as it is, even an empty one.
        if (f.def.kind == FieldKind::CheckBox)
            return text;
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    }
    }
}

void EntryForm::storeFields()
{
    CachedTable &t = table();
    for (const auto &f : std::as_const(m_fields)) {
        const int c = t.columnIndex(f->def.column);
        // Columns the table lacks or does not let the form edit are skipped.
        if (c < 0 || !t.isEditable(c))
            continue;
        if (f->shown && fieldText(f->def.column) == f->shownText)
            continue; // left as it was shown: the stored value stays
        try {
            const QVariant v = valueOf(*f);
            // Null over null is not written.
            if (v.isNull() && t.value(t.currentRow(), c).isNull())
                continue;
            t.setValue(t.currentRow(), c, v);
        } catch (const ConversionError &e) {
            // Messages ending in "!!!" are valueOf's own and pass through; any other conversion
            // failure becomes a generic message naming the field.
            const bool ours = e.message().endsWith(QLatin1String("!!!"));
            throw FieldError(ours ? e.message() : tr8("Valor inválido no campo %1!!!").arg(f->def.caption), f->def.column);
        }
    }
}

void EntryForm::reloadFields()
{
    const CachedTable &t = table();
    const int row = t.currentRow();
    for (const auto &f : std::as_const(m_fields)) {
        const int c = t.columnIndex(f->def.column);
        // With no current row, every field is shown empty.
        showValue(*f, row >= 0 && c >= 0 ? t.value(row, c) : QVariant());
    }
}

QChar EntryForm::operation() const
{
    // The session's operation as a letter: 'I' including, 'A' altering, a null character
    // otherwise.
    switch (m_session->operation()) {
    case EditSession::Operation::Include:
        return QLatin1Char('I');
    case EditSession::Operation::Alter:
        return QLatin1Char('A');
    case EditSession::Operation::None:
        break;
    }
    return {};
}

void EntryForm::applyFieldStates()
{
    const bool altering = m_session->operation() == EditSession::Operation::Alter;
    // A field is enabled only if the session allows it and, while altering, its definition does
    // not lock it.
    for (const auto &f : std::as_const(m_fields))
        setFieldEnabled(f->def.column, !(altering && f->def.lockedOnAlter) && m_session->isFieldEnabled(f->def.column));
}

void EntryForm::enterEdit()
{
    // Showing the row first puts the session's new or current values in the controls before they
    // are unlocked.
    reloadFields();
    ModoEdicao(this);
    applyFieldStates();
    m_close->setEnabled(true);
    m_close->setText(m_def.texts.cancelCaption);
    for (const auto &f : std::as_const(m_fields))
        if (f->input->isEnabled() && f->input->focusPolicy() != Qt::NoFocus) {
            f->input->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void EntryForm::endEdit()
{
    ModoConsulta(this);
    m_close->setEnabled(true);
    m_close->setText(m_def.texts.closeCaption);
    reloadFields();
}

void EntryForm::showFieldError(const FieldError &e)
{
    if (e.box() == FieldError::Box::Plain)
        mensagem(this, e.message());
    else
        aviso(this, e.message());
    // Taking the user to the field the message names is not the user leaving
    // the field they were in: that one is checked when they leave it.
    const bool moving = std::exchange(m_movingFocus, true);
    focusField(e.column());
    // The previous flag is restored, not cleared, so a nested call keeps its caller's state.
    m_movingFocus = moving;
}

void EntryForm::showNoRecord(const NoRecordError &e)
{
    // The definition decides whether a missing record warns or only informs.
    if (m_def.texts.noRecordWarns)
        aviso(this, e.message());
    else
        informacao(this, e.message());
}

void EntryForm::showSaveError(const SaveError &e)
{
    // A conflict shows only its message; no details are logged.
    if (dynamic_cast<const ConflictError *>(&e)) {
        // Another user's change: the session says what is on screen now.
        aviso(this, e.message());
        return;
    }
    // The database's reasons are kept for support; some forms also show them.
    for (const QString &text : e.details())
        qWarning("%s: %s", qPrintable(m_def.className), qPrintable(text));
    if (m_def.translateErrors)
        mostraErrosBanco(this, e.details());
    // plainBoxes picks a plain message box over an error box.
    if (m_def.texts.plainBoxes)
        mensagem(this, e.message());
    else
        erro(this, e.message());
}

void EntryForm::tell(const QString &text)
{
    if (text.isEmpty())
        return; // the family says nothing on success
    if (m_def.texts.plainBoxes)
        mensagem(this, text);
    else
        informacao(this, text);
}

void EntryForm::include()
{
    if (isEditing())
        return;
    try {
        m_session->include();
    } catch (const Error &e) {
        // A failure to start is shown and the form stays in browse mode.
        erro(this, e.message());
        return;
    }
    enterEdit();
}

void EntryForm::alter()
{
    if (isEditing() || !m_alter)
        return;
    try {
        m_session->alter();
    } catch (const NoRecordError &e) {
        // A missing current row is reported and the form stays in browse mode.
        showNoRecord(e);
        return;
    }
    enterEdit();
}

bool EntryForm::confirm()
{
    if (!isEditing())
        return false;
    // Leaving a field for the button checks that field first, so its message
    // comes before the save's, never over it. A remark lets the save go on;
    // a refusal (or a lookup the check opened) ends the click there.
    if (runPendingLeave() == Leave::Refused)
        return false;
    try {
        m_session->confirm();
    } catch (const FieldError &e) {
        showFieldError(e);
        return false;
    } catch (const RequiredValueError &e) {
        // A column the table cannot store empty, named as the window names it.
        showFieldError(FieldError(QStringLiteral("Campo %1 Obrigatório!!!").arg(gridTitle(e.column())), e.column()));
        // For a field captioned Nome the message above reads "Campo Nome Obrigatório!!!".
        return false;
    } catch (const SaveError &e) {
        showSaveError(e);
        return false;
    } catch (const DbError &e) {
        // Other database failures go to the database error box.
        mostraErroBanco(this, e.message());
        return false;
    }
    // A save ends the edit; every failure above leaves it open and returns false.
    tell(m_def.texts.saved);
    endEdit();
    return true;
}

void EntryForm::cancel()
{
    if (!isEditing())
        return;
    // Browse mode is applied before the session cancels, and endEdit still runs when cancelling
    // fails, so the form never stays in edit mode.
    ModoConsulta(this);
    try {
        m_session->cancel();
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    endEdit();
}

void EntryForm::remove()
{
    if (isEditing())
        return;
    try {
        // The record is checked before the question, so an empty table asks nothing.
        m_session->requireRecordToRemove();
    } catch (const NoRecordError &e) {
        showNoRecord(e);
        return;
    }
    if (!pergunta(this, QStringLiteral("Deseja realmente Excluir o Registro?")))
        return;
    try {
        m_session->remove();
    } catch (const SaveError &e) {
        showSaveError(e);
        // Reloaded either way, so the controls match the table after a failed removal too.
        reloadFields();
        return;
    }
    reloadFields();
    tell(m_def.texts.removed);
}

void EntryForm::closeOrCancel()
{
    // A leave check queued for a field is dropped, so it never runs after the edit is cancelled or
    // the window closed.
    m_pendingLeave.clear();
    if (isEditing())
        cancel();
    else
        QDialog::reject();
}

void EntryForm::reject()
{
    m_pendingLeave.clear();
    if (isEditing()) {
        // Closing the window mid-edit asks before discarding; refusing keeps the dialog open.
        if (!confirmaDescarte(this))
            return;
        cancel();
    }
    QDialog::reject();
}

void EntryForm::openLookup(const QString &column)
{
    Field *f = find(column);
    if (!f || !f->def.lookup.choose)
        return;
    std::optional<QString> chosen;
    try {
        chosen = f->def.lookup.choose(*m_session, this);
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return;
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    if (!chosen)
        return;
    // A value chosen while editing needs the table's current row in edit state before it is shown.
    if (isEditing() && !table().isEditing() && table().currentRow() >= 0)
        table().edit();
    showText(*f, *chosen);
    focusField(column);
}

bool EntryForm::leaveField(const QString &column)
{
    // True when the check had something to say, a remark or a refusal.
    return checkLeftField(column) != Leave::Silent;
}

EntryForm::Leave EntryForm::checkLeftField(const QString &column)
{
    Field *f = find(column);
    // Nothing is checked in browse mode, for unknown fields or for disabled ones.
    if (!isEditing() || !f || !f->input->isEnabled())
        return Leave::Silent;
    Leave result = Leave::Silent;
    try {
        if (f->def.lookup.exists && !isBlank(column)) {
            // A non-blank code the lookup does not find opens the search window and refuses the
            // leave.
            if (!f->def.lookup.exists(*m_session, fieldText(column).trimmed())) {
                openLookup(column);
                result = Leave::Refused;
            }
        }
        // The session's own leave rule runs even after the lookup opened.
        m_session->leave(column);
    } catch (const FieldError &e) {
        showFieldError(e);
        // A plain-box FieldError after an otherwise silent check is only a remark; a warning box,
        // or one after a refused lookup, refuses.
        result = e.box() == FieldError::Box::Plain && result == Leave::Silent ? Leave::Remarked : Leave::Refused;
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        result = Leave::Refused;
    } catch (const Error &e) {
        erro(this, e.message());
        result = Leave::Refused;
    }
    // The field's rule may have locked or freed others.
    if (isEditing())
        applyFieldStates();
    return result;
}

EntryForm::Leave EntryForm::runPendingLeave()
{
    // The column is cleared before the check, so a leave queued both by the timer and by Confirmar
    // runs once; with a box open the queued check is dropped.
    const QString column = std::exchange(m_pendingLeave, QString());
    // A box already open (Confirmar's, say) runs its own event loop, where
    // this check may come due: it never puts a second box over the first.
    if (column.isEmpty() || caixasAbertas() > 0)
        return Leave::Silent;
    return checkLeftField(column);
}

void EntryForm::fieldChanged(const QString &column)
{
    // Choices in browse mode run no rule.
    if (!isEditing())
        return;
    try {
        m_session->changed(column);
    } catch (const FieldError &e) {
        showFieldError(e);
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    } catch (const Error &e) {
        erro(this, e.message());
    }
}

bool EntryForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return QDialog::eventFilter(watched, event);
    // The cursor move is deferred so it happens after Qt's own focus handling has placed the
    // cursor.
    if (event->type() == QEvent::FocusIn) {
        // An empty masked edit is typed from its first position.
        if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->inputMask().isEmpty() && !hasLetterOrDigit(e->text()))
            QTimer::singleShot(0, e, [e] { e->setCursorPosition(0); });
    } else if (event->type() == QEvent::FocusOut && isEditing()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the focus (a message, a lookup, a drop-down)
        // does not leave the field.
        // Nor does "Cancelar": the edit is being dropped.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_movingFocus
            && QApplication::focusWidget() != m_close) {
            for (const auto &f : std::as_const(m_fields)) {
                if (f->input != w)
                    continue;
                // Only fields with a rule queue a check, run on a zero timer once the focus
                // settles; a click on Confirmar runs it first through runPendingLeave.
                if (f->def.lookup.exists || f->def.onExit || f->def.check) {
                    m_pendingLeave = f->def.column;
                    QTimer::singleShot(0, this, [this] { runPendingLeave(); });
                }
                break;
            }
        }
    } else if (event->type() == QEvent::KeyPress && m_def.navigation) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts with Ctrl or Alt keep their default handling.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(watched, event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (qobject_cast<QLineEdit *>(w)) {
            // In a line edit Enter and Down go to the next control, Up to the previous one.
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
            // Other controls move only on Enter, leaving arrow keys to change their choice.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EntryForm::keyPressEvent(QKeyEvent *event)
{
    // Escape is the bottom bar's button: it cancels an edit, otherwise it
    // closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        closeOrCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EntryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show applies browse mode again, and never over an edit already started.
    if (!m_shown) {
        m_shown = true;
        if (!isEditing())
            endEdit();
    }
}

} // namespace xrbqj::ui
