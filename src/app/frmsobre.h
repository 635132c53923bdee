#pragma once

#include <QDialog>

namespace xrbqj::ui {

// "Sobre": which build of the module this is (version, build date, the Qt and
// Firebird client versions it runs on) and the program folder it took its
// settings from. Esc or "Fechar" closes it.
class FrmSobre final : public QDialog
{
public:
    explicit FrmSobre(QWidget *parent = nullptr);
};

} // namespace xrbqj::ui
