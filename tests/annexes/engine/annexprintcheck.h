#pragma once

// Whether a printed annex keeps every text inside its cell.

#include "reports/reportengine.h"

#include <QString>

namespace xrbqj::test {

// The first text of the document that runs out of its cell, across (a line
// wider than the cell) or down (more lines than the cell holds), described
// for the failure message; empty when everything fits.
inline QString firstClippedText(const ReportDocument &doc)
{
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const RenderedElement &e : doc.pages.at(p).elements) {
            if (e.type != RenderedElement::Text)
                continue;
            const double room = e.rect.width() - 2 * reportTextPadding() + 0.05;
            for (const QString &line : e.lines)
                if (reportTextWidth(e.font, line) > room)
                    return QStringLiteral("page %1: \"%2\" is %3 mm in %4 mm").arg(p + 1).arg(line).arg(reportTextWidth(e.font, line)).arg(room);
            if (e.lines.size() * e.lineHeight > e.rect.height() + 0.05)
                return QStringLiteral("page %1: %2 lines of \"%3\" in %4 mm").arg(p + 1).arg(e.lines.size()).arg(e.lines.join(u' ')).arg(e.rect.height());
        }
    return {};
}

} // namespace xrbqj::test
