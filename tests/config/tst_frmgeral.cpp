// "Gerais": the NORVA folder typed or chosen is kept, or refused with a
// message; never a success message over a folder every later command refuses.

#include "config/frmgeral.h"
#include "core/paramxrbqj.h"
#include "windowfixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::ui;

class TestFrmGeral : public QObject
{
    Q_OBJECT
private slots:
    void typedFolder_data();
    void typedFolder();
};

void TestFrmGeral::typedFolder_data()
{
    // @prog is the program folder; under it "norva/XML XRB" and "vazia" exist.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused, the old setting stays
    QTest::addColumn<QString>("message");
    const QString ok = QStringLiteral("Alteração efetuada com Sucesso!!!");
    const QString sep = QDir::separator();
    QTest::newRow("absoluta") << "@prog/norva/" << "@prog/norva/" << ok;
    QTest::newRow("absoluta sem separador final") << "@prog/norva" << "@prog/norva" + sep << ok;
    QTest::newRow("relativa à pasta do programa") << "norva/" << "norva/" << ok;
    QTest::newRow("relativa com barras invertidas") << "norva\\" << "norva\\" << ok;
    QTest::newRow("relativa sem separador final") << "norva" << "norva" + sep << ok;
    QTest::newRow("espaços em volta") << "  norva/  " << "norva/" << ok;
    QTest::newRow("inexistente") << "@prog/nao-existe/" << QString()
                                 << "A Pasta \"@prog/nao-existe/\" não foi encontrada!\nInforme a Pasta onde está instalado o Sistema Norva.";
    QTest::newRow("sem XML XRB") << "vazia" << QString()
                                 << "A Pasta \"vazia\" não contém a pasta \"XML XRB\" do Norva!\n"
                                    "Informe a Pasta onde está instalado o Sistema Norva.";
    QTest::newRow("em branco") << "   " << QString() << "Informe a Pasta onde está instalado o Sistema Norva!";
}

void TestFrmGeral::typedFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    test::ProgramFolder program;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("norva/XML XRB")));
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("vazia")));
    const QString old = QStringLiteral("C:\\ANTIGO\\");
    writeLocalNorva(old);
    for (QString *s : {&typed, &stored, &message})
        s->replace(QStringLiteral("@prog"), program.path());

    test::Boxes boxes;
    FrmGeral w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit *edit = w.findChild<QLineEdit *>(QStringLiteral("EdtLocal"));
    QCOMPARE(edit->text(), old);
    // The user clears the box and types over it, then clicks "Confirmar".
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("BtnConfirma")), Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{message});
    QVERIFY(w.isVisible());
    if (stored.isEmpty()) {
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
        QCOMPARE(readLocalNorva().value_or(QString()), old);
        QCOMPARE(w.focusWidget(), edit); // back in the box to correct it
        return;
    }
    QCOMPARE(boxes.list.first().kind, Message::Mensagem);
    QCOMPARE(readLocalNorva().value_or(QString()), stored);
    QCOMPARE(edit->text(), stored);
    // Every command that needs NORVA now finds it, from any current folder.
    QString local;
    QVERIFY(norvaFolderValid(&local));
    QCOMPARE(local, stored);
    QCOMPARE(QDir::cleanPath(norvaXmlFolder(local)), QDir::cleanPath(program.path() + QStringLiteral("/norva/XML XRB")));
}

QTEST_MAIN(TestFrmGeral)
#include "tst_frmgeral.moc"
