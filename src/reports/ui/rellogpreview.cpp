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
    ReportDocument doc = renderRelLog(input);
    // The window's caption and the proposed file name, in the user's words.
    doc.title = QStringLiteral("Log de Erros da Geração");
    previewReport(parent, doc, 80);
}

} // namespace xrbqj
