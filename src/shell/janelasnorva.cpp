// Windows of other areas that the shell registers on their behalf.
#include "shell/formregistry.h"

#if __has_include("shell/frmnorva.h")
#include "shell/frmnorva.h"

XRBQJ_REGISTER_FORM(TFrmNorva, [](xrbqj::Database &db, QWidget *parent) -> QWidget * {
    return new xrbqj::ui::FrmNorva(db, parent);
});
#endif
