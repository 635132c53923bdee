#include "widgets/formregistry.h"

namespace xrbqj::ui {

FormRegistry &FormRegistry::instance()
{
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
    return it == m_factories.end() ? nullptr : it->second(db, parent);
}

QStringList FormRegistry::names() const
{
    QStringList list;
    for (const auto &entry : m_factories)
        list << entry.first;
    return list;
}

FormRegistration::FormRegistration(const char *className, FormFactory factory)
{
    FormRegistry::instance().add(QString::fromLatin1(className), std::move(factory));
}

} // namespace xrbqj::ui
