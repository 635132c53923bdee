#include "reports/ui/rellogpreview.h"

#include "reports/ui/reportpreview.h"

#include <QMessageBox>

namespace xrbqj {

void previewRelLog(QWidget *parent, const RelLogInput &input)
{
    if (relLogIsEmpty(input)) {
        QMessageBox::information(parent, QStringLiteral("Atenção"), kRelLogEmptyMessage);
        return;
    }
    previewReport(parent, renderRelLog(input), 80);
}

} // namespace xrbqj
