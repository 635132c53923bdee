#pragma once

#include "generator/errorlog.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace xrbqj::ui {

// "Validação dos Arquivos": the check before sending of one or more delivery
// folders. Each file as the court's importer reads it (the text report), the
// files together (the findings, one row each: a double click or "Ver no
// Visualizador" opens the file at the row) and what the generation logged.
// The earlier deliveries the references are looked for in are a folder the
// user can change; without one, what went before is a notice.
class FrmValidacao final : public QDialog
{
public:
    // runLog: the log of the run that wrote the folders, if there was one
    // (else the generation log beside each folder is read).
    FrmValidacao(const QStringList &folders, std::optional<generator::ErrorLog> runLog, const QString &anteriores,
                 QWidget *parent = nullptr);

    // The folder a check of the given deliveries takes earlier sends from by
    // default: the output folder, when it holds a delivery other than them.
    static QString anterioresPadrao(const QString &outputFolder, const QStringList &folders);

    // Runs the checks again with the folder of earlier deliveries typed.
    void valida();
    // Opens the viewer at the finding of a row of the list.
    void verRegistro(QTreeWidgetItem *item);

    bool valido() const { return m_valido; }
    QTreeWidget *referencias() const { return m_referencias; }

private:
    QStringList m_folders;
    std::optional<generator::ErrorLog> m_runLog;
    bool m_valido = true;
    QLabel *m_resultado;
    QPlainTextEdit *m_memo;
    QLineEdit *m_anteriores;
    QTreeWidget *m_referencias;
    QLabel *m_resumoReferencias;
    QPushButton *m_verRegistro;
};

} // namespace xrbqj::ui
