#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

namespace xrbqj::ui {

// One shared object (or the program itself) mapped into this process.
struct ModuloCarregado
{
    QString arquivo;       // full file name
    QStringList requer;    // the libraries it asks the loader for (DT_NEEDED)
    QString descricao;     // its SONAME, when it has one
};

// The loaded modules in the order the process maps them; where the platform
// cannot list them, the program alone (app/platform/modulos_*.cpp).
QList<ModuloCarregado> modulosCarregados();
// DT_NEEDED entries and SONAME of an ELF file; empty when it is not one (and
// on platforms without ELF files).
QStringList elfDependencias(const QString &path, QString *soname = nullptr);

// The package-information window of the "design" parameter: one node per
// loaded module with what it requires. Esc closes it.
class TFPackage final : public QDialog
{
public:
    explicit TFPackage(QWidget *parent = nullptr);
};

} // namespace xrbqj::ui
