/*
 * Builds the package-information dialog as a header-less tree. Each entry of modulosCarregados()
 * becomes a top node named by its file. It gets a "Requer" child listing its requirements when
 * there are any, and a description child when its descricao is not empty. A Close button,
 * relabelled "Fechar", rejects the dialog.
 */
#include "app/frmpackage.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace xrbqj::ui {

TFPackage::TFPackage(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFPackage"));
    setWindowTitle(QStringLiteral("Informações dos Pacotes"));
    // Closing only hides the dialog, so whoever creates it keeps ownership and deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    auto *tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("Arvore"));
    tree->setHeaderHidden(true);
    layout->addWidget(tree);

    for (const ModuloCarregado &m : modulosCarregados()) {
        auto *node = new QTreeWidgetItem(tree, {m.arquivo});
        if (!m.requer.isEmpty()) {
            auto *reqNode = new QTreeWidgetItem(node, {QStringLiteral("Requer")});
            for (const QString &r : m.requer)
                new QTreeWidgetItem(reqNode, {r});
        }
        if (!m.descricao.isEmpty())
            new QTreeWidgetItem(node, {QStringLiteral("Descrição: ") + m.descricao});
    }

    // The standard Close role emits rejected, which the connect below turns into reject().
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace xrbqj::ui
