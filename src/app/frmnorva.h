/*
 * Declares FrmNorva, the QWidget through which a Generator run is set up and followed: it owns the
 * Generator and the Outcome of the last run, and its controls supply what currentOptions()
 * returns. Beside them it keeps a QThread, a QTimer and a RunEvents object held through
 * shared_ptr, plus flags for the running state, the busy cursor and the first show. Other code
 * reads isRunning() and generator(), and runFinished() is the class's one signal.
 */
#pragma once

#include "generator/generator.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

class DateEdit;
class LogModel;
class RunEvents;

// "Gerador XML (Norva)": the delivery window. The run itself is the
// generator engine's; this window collects the choices, shows the file list,
// the three bars and the error log as the run goes, and presents the
// messages the engine returns.
class FrmNorva : public QWidget
{
    Q_OBJECT

public:
    // The Database is taken by reference and kept as a reference member, so it must outlive the
    // window, and the window cannot be copy-assigned.
    explicit FrmNorva(Database &db, QWidget *parent = nullptr);
    ~FrmNorva() override;

    bool isRunning() const { return m_running; }
    // Returns a reference into the window itself, valid only as long as the window exists.
    const generator::Generator &generator() const { return m_generator; }

signals:
    void runFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void boxChanged();
    void confirma();
    void fechar();
    void escolhePasta();
    void imprimir();
    void abreLicitacoes();
    void validar();
    void drainEvents();
    void runEnded();
    generator::Options currentOptions() const;
    void setBar(int bar, int position, int total);
    void mostraDetalheLog(int row);
    QTreeWidgetItem *lastRowNamed(const QString &fileName) const;

    // A reference member, set once by the constructor and never reseated.
    Database &m_db;
    generator::Generator m_generator;
    generator::Outcome m_outcome;
    std::shared_ptr<RunEvents> m_events;
    QThread *m_worker = nullptr;
    QTimer *m_timer = nullptr;
    bool m_running = false;
    bool m_busyCursor = false;
    bool m_shownOnce = false;
    int m_runCount = 0;

    // Four check boxes in a fixed array; the empty initialiser starts every slot as null.
    QCheckBox *m_kinds[4] = {};
    QToolButton *m_btnOp = nullptr;
    QLabel *m_lblMes = nullptr;
    QComboBox *m_cbMes = nullptr;
    DateEdit *m_edDtTemp = nullptr;
    QComboBox *m_cbent = nullptr;
    QLineEdit *m_edtLocal = nullptr;
    QToolButton *m_sb = nullptr;
    QSpinBox *m_edtNum = nullptr;
    QCheckBox *m_ckreg = nullptr;
    QCheckBox *m_ckEnvio = nullptr;
    QPushButton *m_btnConfirma = nullptr;
    QPushButton *m_btnFechar = nullptr;
    QTreeWidget *m_lstArqs = nullptr;
    QLabel *m_lblP1 = nullptr;
    QLabel *m_lblP2 = nullptr;
    // Three progress bars; all three pointers start null through the empty initialiser.
    QProgressBar *m_bars[3] = {};
    QTabWidget *m_pages = nullptr;
    QTableView *m_grid = nullptr;
    LogModel *m_logModel = nullptr;
    QPlainTextEdit *m_detalheLog = nullptr;
    QPushButton *m_btnImprimir = nullptr;
    QPushButton *m_btnValidar = nullptr;
    QStringList m_lastFolders; // the kind folders of the last run
};

} // namespace xrbqj::ui
