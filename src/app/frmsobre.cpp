/*
 * Builds the fixed-size "Sobre" dialog entirely in its constructor: a bold title three points
 * larger than the default font, a one-line description, then a form of selectable value labels
 * filled from buildInfo() and programFolder(). Each value label carries an object name ("Versao",
 * "Compilacao", "VersaoQt", "VersaoFirebird", "PastaPrograma") so it can be found by name, and the
 * only button, relabelled "Fechar", rejects the dialog.
 */
#include "app/frmsobre.h"

#include "core/buildinfo.h"
#include "core/programfolder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace xrbqj::ui {

FrmSobre::FrmSobre(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSobre"));
    setWindowTitle(QStringLiteral("Sobre o Módulo XRB/QJ"));
    auto *layout = new QVBoxLayout(this);

    auto *title = new QLabel(QStringLiteral("DWAX 8.0 - Módulo XRB/QJ"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Prestação de Contas dos Municípios ao Tribunal de Contas do Estado"), this));

    const BuildInfo info = buildInfo();
    auto *form = new QFormLayout;
    form->setContentsMargins(0, 8, 0, 8);
    // Adds one caption/value row; the value label is parented to the dialog, so it is freed with
    // it, and its text can be selected and copied.
    auto row = [this, form](const QString &label, const QString &name, const QString &value) {
        auto *l = new QLabel(value, this);
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, l);
    };
    row(QStringLiteral("Versão:"), QStringLiteral("Versao"), info.version);
    row(QStringLiteral("Compilado em:"), QStringLiteral("Compilacao"), info.buildDate);
    row(QStringLiteral("Qt:"), QStringLiteral("VersaoQt"), info.qtVersion);
    row(QStringLiteral("Cliente Firebird:"), QStringLiteral("VersaoFirebird"), info.firebirdClient);
    // Native separators, so the folder reads as the platform writes paths.
    row(QStringLiteral("Pasta do programa:"), QStringLiteral("PastaPrograma"), QDir::toNativeSeparators(programFolder()));
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized; a long folder path widens it
    // instead of being cut.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace xrbqj::ui
