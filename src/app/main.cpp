// xrbqj: the module's windows.
#include "core/database.h"
#include "core/formatter.h"
#include "app/frmpackage.h"
#include "app/frmprincipal.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Dates are read and shown as dd/MM/yyyy everywhere.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *qtTranslator = new QTranslator(&app);
    if (qtTranslator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);

    // The database session exists from the start; the main window connects it
    // when it is first shown.
    xrbqj::Database db;

    if (xrbqj::ui::parametroDesign(QApplication::arguments())) {
        xrbqj::ui::TFPackage package;
        package.exec();
    }

    const QString title = QStringLiteral("XRB/QJ (") + xrbqj::VersaoSistema() + QLatin1Char(')');
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);

    xrbqj::ui::FrmPrincipalQJ8 window(db);
    window.showMaximized();
    return app.exec();
}
