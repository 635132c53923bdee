#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QWidget;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

// Every window the main window can open registers itself here under its class
// name ("TFrmLeiManual", "TFrmEntidade", ...). Menu entries and command buttons
// are a table of those names: an entry whose window is not registered stays
// visible and disabled.
//
// Modal windows are created as QDialog (the main window runs exec() and deletes
// them); the three MDI windows ("TFrmNorva", "TFrmAnexos", "TFrmEntidade") as
// plain widgets that become the single MDI child.
using FormFactory = std::function<QWidget *(Database &db, QWidget *parent)>;

class FormRegistry
{
public:
    static FormRegistry &instance();

    // A later registration of the same name replaces the earlier one.
    void add(const QString &className, FormFactory factory);
    void remove(const QString &className);
    bool contains(const QString &className) const;
    QWidget *create(const QString &className, Database &db, QWidget *parent) const;
    QStringList names() const;

private:
    std::map<QString, FormFactory> m_factories;
};

// Registers a window at program start from its own source file:
//   XRBQJ_REGISTER_FORM(TFrmGeral, [](Database &, QWidget *p) -> QWidget * { return new FrmGeral(p); });
// Entry forms and mapping grids have one-line forms of it
// (XRBQJ_REGISTER_ENTRY_FORM, XRBQJ_REGISTER_MAPPING_FORM). The window
// libraries are linked whole (src/CMakeLists.txt), so such a file needs no
// other reference to be part of the program.
struct FormRegistration
{
    FormRegistration(const char *className, FormFactory factory);
};

#define XRBQJ_REGISTER_FORM(ClassName, ...)                                                                 \
    static const ::xrbqj::ui::FormRegistration xrbqjFormRegistration_##ClassName(#ClassName, __VA_ARGS__)

inline const char kProximaVersao[] = "Disponível em uma próxima versão";

} // namespace xrbqj::ui
