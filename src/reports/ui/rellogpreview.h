#pragma once

#include "reports/rellog.h"

class QWidget;

namespace xrbqj {

// "Imprimir" of the log page: the error log in the preview (maximised, 80 %),
// or "Não há registros para Imprimir!!!" when the log is empty.
void previewRelLog(QWidget *parent, const RelLogInput &input);

} // namespace xrbqj
