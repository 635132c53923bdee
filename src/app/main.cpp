// xrbqj: the module's windows.
#include "core/database.h"
#include "core/formatter.h"
#include "core/stopsignals.h"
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

    // SIGTERM and SIGINT end the program as "Sair" would, without asking: every
    // event loop (a message box, a modal form) returns, a delivery in progress
    // stops when its window goes, edits not confirmed are dropped and the
    // session is closed with its transaction rolled back.
    xrbqj::StopSignals::install([](int) { QCoreApplication::exit(xrbqj::StopSignals::exitStatus()); });

    int status = 0;
    {
        // The database session exists from the start; the main window connects
        // it when it is first shown.
        xrbqj::Database db;

        if (xrbqj::ui::parametroDesign(QApplication::arguments())) {
            xrbqj::ui::TFPackage package;
            package.exec();
        }

        const QString title = QStringLiteral("XRB/QJ (") + xrbqj::VersaoSistema() + QLatin1Char(')');
        QApplication::setApplicationName(title);
        QApplication::setApplicationDisplayName(title);

        if (!xrbqj::StopSignals::received()) {
            xrbqj::ui::FrmPrincipalQJ8 window(db);
            window.showMaximized();
            status = app.exec();
        }
    }
    xrbqj::Database::shutdownEngine();
    return xrbqj::StopSignals::received() ? xrbqj::StopSignals::exitStatus() : status;
}
