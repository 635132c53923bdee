#pragma once

#include <QHash>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace xrbqj {
class CachedTable;
class Database;
class EditSession;
}

namespace xrbqj::ui {

class CachedTableModel;

// "Entidade": the registry data of each entity (TABEMPRESA) that the court's
// files and the annexes need, on six tab pages above a grid of the entities.
// Browse mode shows the selected entity; "Alterar" edits it; "Confirmar" saves
// it; "Cancelar" discards the edit. The window binds its edits to an
// EditSession over the entity table: every keystroke goes into the row.
class FrmEntidade final : public QWidget
{
    Q_OBJECT
public:
    explicit FrmEntidade(Database &db, QWidget *parent = nullptr);
    ~FrmEntidade() override;

    void alter();
    bool confirm();
    void closeOrCancel();

    bool isEditing() const;
    EditSession &session() const { return *m_session; }
    CachedTable &table() const;
    QLineEdit *edit(const QString &column) const;   // the edit bound to a column
    QComboBox *ufCombo() const { return m_uf; }
    QTabWidget *pages() const { return m_pages; }
    QTableView *grid() const { return m_grid; }
    QPushButton *alterButton() const { return m_alter; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *closeButton() const { return m_close; }

    // The check run when the focus leaves a CPF edit; false after the message.
    bool checkCpf(QLineEdit *edit);

protected:
    void showEvent(QShowEvent *event) override;
    // Escape is "Cancelar" during an edit and "Fechar" otherwise.
    void keyPressEvent(QKeyEvent *event) override;
    // Closing the window ("Sair", another command replacing it) with an edit
    // in progress asks before the edit is discarded.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPage(const QList<QStringList> &fields);
    void openTable();
    void showRecord();
    void edited(const QString &column, const QString &text);
    void toBrowse();
    void toEdit();
    void cancelEdit();

    std::unique_ptr<EditSession> m_session;
    CachedTableModel *m_model = nullptr;
    QTabWidget *m_pages = nullptr;
    QTableView *m_grid = nullptr;
    QComboBox *m_uf = nullptr;
    QPushButton *m_alter = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_close = nullptr;
    QHash<QString, QLineEdit *> m_edits;
    QHash<QLineEdit *, QString> m_cpfMessages;
    bool m_loading = false;
    bool m_checkingCpf = false;
    bool m_shown = false;
};

// The 27 federative units, ordered by their names: abbreviation, name.
const QList<QPair<QString, QString>> &unidadesFederativas();

} // namespace xrbqj::ui
