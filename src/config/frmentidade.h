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
}

namespace xrbqj::ui {

class CachedTableModel;

// "Entidade": the registry data of each entity (TABEMPRESA) that the court's
// files and the annexes need, on six tab pages above a grid of the entities.
// Browse mode shows the selected entity; "Alterar" edits it; "Confirmar" saves
// it in one transaction; "Cancelar" discards the edit.
class FrmEntidade final : public QWidget
{
    Q_OBJECT
public:
    explicit FrmEntidade(Database &db, QWidget *parent = nullptr);
    ~FrmEntidade() override;

    void alterar();
    bool confirmar();
    void fecharOuCancelar();

    bool emEdicao() const { return m_edicao; }
    CachedTable &tabela() const { return *m_tabela; }
    QLineEdit *edit(const QString &column) const;   // the edit bound to a column
    QComboBox *ufCrc() const { return m_uf; }
    QTabWidget *paginas() const { return m_paginas; }
    QTableView *grade() const { return m_grade; }
    QPushButton *btnAlterar() const { return m_btnAlterar; }
    QPushButton *btnConfirmar() const { return m_btnConfirmar; }
    QPushButton *btnFechar() const { return m_btnFechar; }

    // The check run when the focus leaves a CPF edit; false after the message.
    bool verificaCpf(QLineEdit *edit);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *criaPagina(const QList<QStringList> &campos);
    void abreTabela();
    void mostraRegistro();
    void editou(const QString &column, const QString &text);
    void modoConsulta();
    void modoEdicao();

    Database &m_db;
    std::unique_ptr<CachedTable> m_tabela;
    CachedTableModel *m_modelo = nullptr;
    QTabWidget *m_paginas = nullptr;
    QTableView *m_grade = nullptr;
    QComboBox *m_uf = nullptr;
    QPushButton *m_btnAlterar = nullptr;
    QPushButton *m_btnConfirmar = nullptr;
    QPushButton *m_btnFechar = nullptr;
    QHash<QString, QLineEdit *> m_edits;
    QHash<QLineEdit *, QString> m_mensagensCpf;
    bool m_edicao = false;
    bool m_carregando = false;
    bool m_verificandoCpf = false;
    bool m_mostrada = false;
};

// The 27 federative units, ordered by their names: abbreviation, name.
const QList<QPair<QString, QString>> &unidadesFederativas();

} // namespace xrbqj::ui
