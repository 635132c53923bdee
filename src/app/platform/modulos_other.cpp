// Where the process's modules cannot be listed (no /proc, no ELF files): the
// program itself, with nothing known of what it requires (app/frmpackage.h).
#include "app/frmpackage.h"

#include <QCoreApplication>

namespace xrbqj::ui {

QStringList elfDependencias(const QString &, QString *)
{
    return {};
}

QList<ModuloCarregado> modulosCarregados()
{
    return {ModuloCarregado{QCoreApplication::applicationFilePath(), {}, {}}};
}

} // namespace xrbqj::ui
