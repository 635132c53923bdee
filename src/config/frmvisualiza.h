#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QTableView;

namespace xrbqj::ui {

class PacketTableModel;

// "Visualizar XML": lists the XML files of a folder and shows one as a grid
// that can be sorted by its titles and summed by column.
inline const char kTituloPasta[] = "Selecione a pasta dos arquivos XML";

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

    QLineEdit *edtPasta() const { return m_pasta; }
    QListWidget *lista() const { return m_lista; }
    QTableView *grade() const { return m_grade; }
    QLabel *lblArquivos() const { return m_lblArquivos; }
    QLabel *lblRegistros() const { return m_lblRegistros; }
    PacketTableModel *modelo() const { return m_modelo; }

private:
    QLineEdit *m_pasta;
    QListWidget *m_lista;
    QTableView *m_grade;
    QLabel *m_lblArquivos;
    QLabel *m_lblRegistros;
    PacketTableModel *m_modelo;
    QSortFilterProxyModel *m_proxy;
};

} // namespace xrbqj::ui
