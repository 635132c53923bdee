/*
 * Keeps the process-wide table from window class name to factory, filled by FormRegistration
 * objects during static initialisation and consulted to build windows by name.
 */
#include "widgets/formregistry.h"

#include <QWidget>

namespace xrbqj::ui {

FormRegistry &FormRegistry::instance()
{
    // Built on first call, so registrations made from other files' static objects find it ready
    // whatever their initialisation order.
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(const QString &className, FormFactory factory)
{
    m_factories[className] = std::move(factory);
}

void FormRegistry::remove(const QString &className)
{
    m_factories.erase(className);
}

bool FormRegistry::contains(const QString &className) const
{
    return m_factories.count(className) != 0;
}

QWidget *FormRegistry::create(const QString &className, Database &db, QWidget *parent) const
{
    const auto it = m_factories.find(className);
    if (it == m_factories.end())
        return nullptr;
    // The factory may itself return nullptr, which is passed back unchanged.
    QWidget *w = it->second(db, parent);
    // A window answers to its class name (tests and the main window find it so).
    if (w && w->objectName().isEmpty())
        w->setObjectName(className);
    return w;
}

QStringList FormRegistry::names() const
{
    QStringList list;
    // std::map keeps its keys ordered, so the list comes out sorted by QString comparison.
    for (const auto &entry : m_factories)
        list << entry.first;
    return list;
}

FormRegistration::FormRegistration(const char *className, FormFactory factory)
{
    FormRegistry::instance().add(QString::fromLatin1(className), std::move(factory));
}

} // namespace xrbqj::ui
