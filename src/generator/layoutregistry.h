#pragma once

#include "generator/layout.h"

#include <memory>

namespace xrbqj::generator {

// Exporters register themselves by name from their layout file:
//   const LayoutRegistrar loa{LayoutSpec{...}};
// The delivery orders are plain lists of these names.
void registerLayout(LayoutSpec spec); // replaces an exporter of the same name
std::shared_ptr<const LayoutSpec> findLayout(const QString &exporter);
QStringList registeredLayouts();

struct LayoutRegistrar
{
    explicit LayoutRegistrar(LayoutSpec spec) { registerLayout(std::move(spec)); }
};

// Puts a layout in place for the life of the object and restores what was
// registered under that name before (tests).
class ScopedLayout
{
public:
    explicit ScopedLayout(LayoutSpec spec);
    ~ScopedLayout();
    ScopedLayout(const ScopedLayout &) = delete;
    ScopedLayout &operator=(const ScopedLayout &) = delete;

private:
    QString m_name;
    std::shared_ptr<const LayoutSpec> m_previous;
};

// For the life of the object only the named layouts stay registered (tests
// that need a delivery whose exporters they control); the rest come back after.
class IsolatedRegistry
{
public:
    explicit IsolatedRegistry(const QStringList &keep = {});
    ~IsolatedRegistry();
    IsolatedRegistry(const IsolatedRegistry &) = delete;
    IsolatedRegistry &operator=(const IsolatedRegistry &) = delete;

private:
    QList<std::shared_ptr<const LayoutSpec>> m_saved;
};

} // namespace xrbqj::generator
