/*
 * Installs Qt's own pt_BR translation in the running application, plus a small translator that
 * supplies a few file-chooser texts that translation lacks. Qt asks the most recently installed
 * translator first, so the supplement is installed second and answers only for its own texts.
 */
#include "core/qttranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xrbqj {

namespace {

// Texts Qt 6 moved to contexts its pt_BR file does not have yet: the type
// column of the file chooser ("Folder", "File").
class MissingQtTexts final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // It reports itself non-empty although no file is loaded, so Qt does not treat it as holding
    // no translations.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Returning empty text for any other context tells Qt to keep looking in the other
        // translators.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 || !sourceText)
            return {};
        static const QHash<QByteArray, QString> texts{
            {"Folder", QStringLiteral("Pasta")},
            {"File", QStringLiteral("Arquivo")},
            {"%1 File", QStringLiteral("Arquivo %1")},
            {"Drive", QStringLiteral("Unidade")},
            {"Alias", QStringLiteral("Atalho")},
            {"Shortcut", QStringLiteral("Atalho")},
            {"Unknown", QStringLiteral("Desconhecido")},
        };
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTranslations()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    // Whatever the system's language, the module speaks Brazilian Portuguese.
    auto *translator = new QTranslator(app);
    // This looks for qtbase_pt_BR.qm, and the locale's fallback names, in Qt's translations
    // folder.
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                          qtTranslationsFolder())) {
        // A translator that failed to load is never installed, so it is deleted rather than left
        // as an unused child of the application.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new MissingQtTexts(app));
    return true;
}

} // namespace xrbqj
