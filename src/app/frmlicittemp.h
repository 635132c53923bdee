#pragma once

#include <QDialog>

#include <memory>

class QSortFilterProxyModel;
class QTableView;

namespace xrbqj {
class CachedTable;
class Database;
}

namespace xrbqj::ui {

class CachedTableModel;

// "Licitações (Tempestivos)": the procurements, newest first, with the day
// each is sent to the court (the Tempestivos reference date that selects it).
// Only that date is typed; every date typed is written and committed at once,
// so a Tempestivos run started afterwards sees it.
class FrmLicitTemp final : public QDialog
{
    Q_OBJECT
public:
    explicit FrmLicitTemp(Database &db, QWidget *parent = nullptr);
    ~FrmLicitTemp() override;

    QTableView *grid() const { return m_grid; }
    CachedTable &table() const { return *m_table; }

    // Writes the row just posted: the pending change is applied and committed.
    // A change the database refuses is shown through the error translator and
    // dropped; a failed commit shows its own message. True when written.
    bool savePosted();

    // Closing writes a date still waiting to be written.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reopen();

    Database &m_db;
    std::unique_ptr<CachedTable> m_table;
    CachedTableModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QTableView *m_grid = nullptr;
};

} // namespace xrbqj::ui
