#pragma once

#include "widgets/lookup.h"

namespace xrbqj::ui {

// The court's resource sources of the year (NORVA's FONTE_RECURSO.XML), offered
// by F1 in the source-code mapping windows; returns FREC_CODIGO.
class FrmFonteXrb final : public LookupWindow
{
public:
    explicit FrmFonteXrb(const PacketTable &sources, QWidget *parent = nullptr);
};

} // namespace xrbqj::ui
