// xrbqj: the module's windows.
#include "core/database.h"
#include "core/formatter.h"
#include "core/qttranslations.h"
#include "core/stopsignals.h"
#include "app/frmpackage.h"
#include "app/frmprincipal.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

int main(int argc, char *argv[])
{
    // Before anything starts a thread: SIGTERM and SIGINT come only to us.
    xrbqj::StopSignals::takeOver();
    QApplication app(argc, argv);
    // The icon of the windows and the desktop entry (xrbqj.desktop) they belong to.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/xrbqj/xrbqj.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("xrbqj"));
    // Dates are read and shown as dd/MM/yyyy everywhere.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt's standard dialogs (file chooser, print dialog, message box buttons).
    if (!xrbqj::installQtTranslations())
        qWarning("Tradução do Qt (qtbase_pt_BR.qm) não encontrada em %s", qPrintable(xrbqj::qtTranslationsFolder()));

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

        // The program's title carries the version; the window system shows it
        // in the task bar through the main window's caption, which carries it
        // too. It is not the display name: Qt would append that to every
        // window's caption, message boxes included.
        QApplication::setApplicationName(QStringLiteral("XRB/QJ (") + xrbqj::VersaoSistema() + QLatin1Char(')'));

        if (!xrbqj::StopSignals::received()) {
            xrbqj::ui::FrmPrincipalQJ8 window(db);
            window.showMaximized();
            status = app.exec();
        }
    }
    xrbqj::Database::shutdownEngine();
    return xrbqj::StopSignals::received() ? xrbqj::StopSignals::exitStatus() : status;
}
