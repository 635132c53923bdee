#pragma once

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QWidget;

namespace xrbqj::ui {

class PacketTableModel;

// "Visualizar XML": lists the XML files of a folder and shows one as a grid
// that can be sorted by its titles and summed by column. A second file (the
// same layout of another send) can be opened beside it: the rows that differ
// are marked in both grids, matched by the layout's natural key.
inline const char kTituloPasta[] = "Selecione a pasta dos arquivos XML";
inline const char kTituloComparar[] = "Selecione o arquivo XML a comparar";

class FrmVisualiza final : public QDialog
{
public:
    explicit FrmVisualiza(QWidget *parent = nullptr);

    // The folder button: choose (optional), then list the folder's XML files.
    void selecionaPasta();
    // Enter in the folder edit: list the typed folder.
    void pastaDigitada();
    void listaArquivos();
    // A click on a file name.
    void abreArquivo(const QString &name);
    // "Somar Coluna" for the grid's selected column.
    void somarColuna();
    // "Comparar com...": choose a file and show it beside the open one.
    void escolheComparacao();
    void comparaCom(const QString &path);
    void fechaComparacao();
    // Opens a file of a folder with one record (1-based) selected and in view:
    // where a finding of the check before sending points.
    void mostra(const QString &folder, const QString &fileName, int record);

    QLineEdit *edtPasta() const { return m_pasta; }
    QListWidget *lista() const { return m_lista; }
    QTableView *grade() const { return m_grade; }
    QTableView *grade2() const { return m_grade2; }
    QLabel *lblArquivos() const { return m_lblArquivos; }
    QLabel *lblRegistros() const { return m_lblRegistros; }
    QLabel *lblComparacao() const { return m_lblComparacao; }
    PacketTableModel *modelo() const { return m_modelo; }
    PacketTableModel *modelo2() const { return m_modelo2; }

private:
    QString pastaAtual() const;
    void seguePar(QTableView *from, QTableView *to, const QHash<int, int> &pairs);

    QLineEdit *m_pasta;
    QListWidget *m_lista;
    QTableView *m_grade;
    QLabel *m_lblArquivos;
    QLabel *m_lblRegistros;
    PacketTableModel *m_modelo;
    QSortFilterProxyModel *m_proxy;
    QString m_arquivo; // the file open in the first grid
    QPushButton *m_btnComparar;
    QPushButton *m_btnFecharComparacao;
    QLabel *m_lblComparacao;
    QWidget *m_painel2;
    QTableView *m_grade2;
    PacketTableModel *m_modelo2;
    QSortFilterProxyModel *m_proxy2;
    QHash<int, int> m_pares;  // changed rows: first file -> second file
    QHash<int, int> m_pares2; // and back
};

} // namespace xrbqj::ui
