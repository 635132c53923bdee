#pragma once

#include "core/editsession.h"
#include "widgets/cachedtablemodel.h"
#include "widgets/formregistry.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPushButton;
class QTableView;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

// Names shown beside a code in a mapping grid ("Descrição" of a revenue code,
// "Nome do Orgão"), read once per opening of the grid.
struct NameLookup
{
    QString sql;        // "SELECT * FROM RECTAB"
    QString keyColumn;  // CODRE
    QString textColumn; // NOMRE
    std::shared_ptr<QHash<QString, QString>> names = std::make_shared<QHash<QString, QString>>();
};

// A read-only grid column showing lookup's text for the row's value of byColumn.
GridColumn nameColumn(const QString &title, const QString &byColumn, const NameLookup &lookup);

// One of the windows that keep the court's codes in a column of an accounting
// table: a grid where only that column is typed, several rows per edit
// session, saved together in one transaction.
struct MappingDef
{
    QString className;      // "TFrmDespesa"
    QString heading;        // the title band
    QString readSql;
    QString targetTable;    // the table the changes are written to
    QStringList updatable;  // the one column written back
    QList<GridColumn> grid; // the edited column is marked editable
    QList<NameLookup> lookups;
    QString sourceColumn;   // F1 chooses the court's resource source for it; empty = no lookup
    bool waitOnCancel = false; // the wait window while a cancelled session re-reads
};

// The window of a MappingDef over an EditSession. It is not an EntryForm: it
// has no edit panel, no inclusion or deletion, edits in the grid itself and
// saves every row changed in an edit at once, with its own messages.
class MappingForm final : public QDialog
{
    Q_OBJECT
public:
    // Opens the table (with the wait window); throws DbError when it cannot.
    MappingForm(Database &db, MappingDef def, QWidget *parent = nullptr);
    ~MappingForm() override;

    const MappingDef &definition() const { return m_def; }
    EditSession &session() const { return *m_session; }
    CachedTable &table() const { return m_session->table(); }
    CachedTableModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    bool isEditing() const { return m_session->isEditing(); }

    void alter();
    bool confirm();
    void cancel();
    void closeOrCancel();
    // A key pressed in the grid: F1 opens the court's sources in the edit state.
    void gridKey(int key);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadLookups();
    void toBrowse();
    void setEditable(bool on);
    void sourceLookup();

    MappingDef m_def;
    std::unique_ptr<EditSession> m_session;
    CachedTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_alter = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_close = nullptr;
};

// Registers a mapping window under its class name, from its own source file:
//   XRBQJ_REGISTER_MAPPING_FORM(TFrmDespesa, frmDespesaDef)
#define XRBQJ_REGISTER_MAPPING_FORM(ClassName, definition)                                                   \
    XRBQJ_REGISTER_FORM(ClassName, [](::xrbqj::Database &db, QWidget *parent) -> QWidget * {                 \
        return new ::xrbqj::ui::MappingForm(db, definition(), parent);                                       \
    })

MappingDef frmDespesaDef();
MappingDef frmReceitaDef();
MappingDef frmRestoDef();
MappingDef frmTipoOrgaoDef();
MappingDef frmUnidOrcDef(); // "Lanç. Manual" > "07 - Unidade Orçamentária"

} // namespace xrbqj::ui
