#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QToolBox;
class QToolButton;
class QTimer;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

class Marquee;

// How a command opens its window.
enum class Abertura {
    Mdi,        // replaces the single MDI child, maximised
    MdiAguarde, // the same, with the wait window while it is built
    Modal,      // a modal window owned by the main window, freed when it returns
    Acao        // no window: a built-in action ("Lanç. Manual", "Site HYW", "LRF Wembra")
};

// What must hold before a window opens.
enum class Verificacao {
    Nenhuma,
    Norva,         // the NORVA folder of PARAM_XRBQJ.XML holds "XML XRB"
    NorvaTipoOrgao // and the exercise year's folder holds TIPO_ORGAO.XML
};

struct ComandoBarra
{
    QString grupo;
    QString titulo;
    QString classe; // registered window class; empty for built-in actions
    Abertura abertura;
    Verificacao verificacao;
};

struct EntradaLancamento
{
    QString entrada;
    QString subEntrada; // empty when the entry opens the window itself
    QString classe;
    Verificacao verificacao;
};

// The command bar: three groups, buttons top to bottom.
const QList<ComandoBarra> &comandosBarra();
// The "Lanç. Manual" pop-up menu.
const QList<EntradaLancamento> &entradasLancamento();

// The main window: MDI frame, command bar, "Lanç. Manual" menu and status bar.
// The database is connected when the window is first shown; a failed
// connection shows one message and ends the program.
class FrmPrincipalQJ8 : public QMainWindow
{
    Q_OBJECT
public:
    explicit FrmPrincipalQJ8(Database &db, QWidget *parent = nullptr);
    ~FrmPrincipalQJ8() override;

    // The show step: connects and fills the status bar. Returns false (after
    // the message and the request to end the program) when it cannot connect.
    bool conectar();

    void executaComando(const ComandoBarra &comando);
    void executaEntrada(const EntradaLancamento &entrada);
    // Replaces the MDI child by a new window of the class; returns it.
    QWidget *trocaFilhoMdi(const QString &classe, bool comAguarde);
    void abreModal(const QString &classe);
    bool verificaNorva();
    bool verificaTipoOrgao();
    void lrfWembra();
    void siteHyw();
    void sair();

    // Enables the commands whose windows are registered.
    void atualizaComandos();

    QMdiArea *areaMdi() const { return m_mdi; }
    QMdiSubWindow *filhoMdi() const; // the single MDI child, or nullptr
    QToolBox *barraComandos() const { return m_barra; }
    QToolButton *botao(const QString &titulo) const;
    QMenu *menuLancamento() const { return m_menuLanc; }
    QAction *acaoMenu(const QString &entrada, const QString &subEntrada = {}) const;
    QString painel(const QString &nome) const; // "Exerc", "Vrs", "SCliente", "Hora", "Data"
    bool finalizacaoSolicitada() const { return m_finalizar; }

    static QString urlSite();

protected:
    void showEvent(QShowEvent *event) override;
    // The title bar's close button: the question of "Sair".
    void closeEvent(QCloseEvent *event) override;
    // Escape goes to the open window (cancel its edit, or close it).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void montaTopo();
    void montaBarra();
    void montaMenuLancamento();
    void montaStatus();
    void atualizaRelogio();
    void finaliza(int codigo);
    // Closes and frees the MDI child; false when it refused to close.
    bool fechaFilhoMdi();
    QString exercicio() const;

    Database &m_db;
    QMdiArea *m_mdi = nullptr;
    QToolBox *m_barra = nullptr;
    QMenu *m_menuLanc = nullptr;
    QList<QToolButton *> m_botoes;
    QList<QAction *> m_acoes;
    Marquee *m_marquee = nullptr;
    QLabel *m_exerc = nullptr;
    QLabel *m_hora = nullptr;
    QLabel *m_data = nullptr;
    QLabel *m_vrs = nullptr;
    QLabel *m_cliente = nullptr;
    QTimer *m_relogio = nullptr;
    bool m_mostrada = false;
    bool m_finalizar = false;
    bool m_repassandoTecla = false;
};

// The program folder entry of the sibling program: "LRF_WEMBRA_QJ.EXE" matched
// without regard to case, or the same name without ".EXE". Empty when absent.
QString localizaLrfWembra();

// The second command-line parameter is exactly "design".
bool parametroDesign(const QStringList &arguments);

} // namespace xrbqj::ui
