/*
 * Holds the process-wide map from upper-cased exporter name to a shared, read-only layout spec,
 * guarded by one mutex. registerLayout adds or replaces entries, and findLayout and
 * registeredLayouts read them. The two test guards save entries when they are built and put them
 * back when they are destroyed.
 */
#include "generator/layoutregistry.h"

#include <QMutex>

#include <map>

namespace xrbqj::generator {

namespace {
struct Registry
{
    QMutex mutex;
    std::map<QString, std::shared_ptr<const LayoutSpec>> layouts;
};

Registry &registry()
{
    static Registry r;
    return r;
}

void put(const QString &name, std::shared_ptr<const LayoutSpec> spec)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // A null spec erases the name: this is how ScopedLayout's destructor restores a name that had
    // no layout before.
    if (spec)
        r.layouts[name.toUpper()] = std::move(spec);
    else
        r.layouts.erase(name.toUpper());
}
} // namespace

void registerLayout(LayoutSpec spec)
{
    // Copied first, because spec is moved from in the next line.
    const QString name = spec.exporter;
    put(name, std::make_shared<const LayoutSpec>(std::move(spec)));
}

std::shared_ptr<const LayoutSpec> findLayout(const QString &exporter)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.layouts.find(exporter.toUpper());
    // Callers get shared ownership, so a spec they hold stays valid after it is replaced or
    // erased.
    return it == r.layouts.end() ? nullptr : it->second;
}

QStringList registeredLayouts()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList names;
    for (const auto &[name, spec] : r.layouts)
        names << spec->exporter;
    return names;
}

ScopedLayout::ScopedLayout(LayoutSpec spec)
    : m_name(spec.exporter), m_previous(findLayout(spec.exporter))
{
    registerLayout(std::move(spec));
}

ScopedLayout::~ScopedLayout()
{
    put(m_name, m_previous);
}

IsolatedRegistry::IsolatedRegistry(const QStringList &keep)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    for (auto it = r.layouts.begin(); it != r.layouts.end();) {
        m_saved << it->second;
        if (keep.contains(it->second->exporter, Qt::CaseInsensitive))
            ++it;
        else
            it = r.layouts.erase(it);
    }
}

IsolatedRegistry::~IsolatedRegistry()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.layouts.clear();
    for (const auto &spec : m_saved)
        r.layouts[spec->exporter.toUpper()] = spec;
}

} // namespace xrbqj::generator
