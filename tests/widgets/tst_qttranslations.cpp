// Qt's own windows speak Portuguese once the program installs Qt's pt_BR
// translation, as xrbqj and xrbqj-cli do at start: the file chooser, the print
// dialog and the buttons of a message box.

#include "core/qttranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileChooser();
    void printDialog();
    void messageBoxButtons();
};

// Runs once before the other tests; if the translation cannot be installed, the failure message
// names the folder it looked in.
void TestQtTranslations::initTestCase()
{
    // scripts/install-deps.sh installs Debian's qt6-translations-l10n.
    QVERIFY2(xrbqj::installQtTranslations(), qPrintable(xrbqj::qtTranslationsFolder()));
}

void TestQtTranslations::fileChooser()
{
    QFileDialog dialog(nullptr, QStringLiteral("Selecione a pasta dos arquivos XML"));
    // The non-native dialog is forced so that its labels and buttons are Qt widgets that
    // findChildren can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.show();
    QStringList labels;
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        labels << l->text();
    QVERIFY2(labels.contains(QStringLiteral("Procurar em:")), qPrintable(labels.join(QLatin1Char('|'))));
    QStringList buttons;
    for (const QPushButton *b : dialog.findChildren<QPushButton *>())
        buttons << b->text();
    QVERIFY2(buttons.contains(QStringLiteral("Cancelar")), qPrintable(buttons.join(QLatin1Char('|'))));
    // The negative check makes sure no button was left with the English text.
    QVERIFY2(!buttons.contains(QStringLiteral("Cancel")), qPrintable(buttons.join(QLatin1Char('|'))));
    // The type column of the list, which Qt's own translation lacks.
    QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));
}

// Button and label texts are gathered into one list. Cancelar is looked up in the joined string,
// so it may sit inside a longer text, while the English words must not equal any whole text.
void TestQtTranslations::printDialog()
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    QStringList texts;
    for (const QPushButton *b : dialog.findChildren<QPushButton *>())
        texts << b->text();
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        texts << l->text();
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY2(all.contains(QStringLiteral("Cancelar")), qPrintable(all));
    QVERIFY2(!texts.contains(QStringLiteral("Cancel")) && !texts.contains(QStringLiteral("&Print")), qPrintable(all));
}

void TestQtTranslations::messageBoxButtons()
{
    // Each of the three standard buttons gets its own button, whose text must come from the
    // installed translation.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Atenção"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Close);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QCOMPARE(box.button(QMessageBox::Close)->text(), QStringLiteral("Fechar"));
}

// QTEST_MAIN supplies main and the application object the tests run under.
QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
