/*
 * Sets up the lookup of the court's resource sources: a LookupWindow over the given packet table
 * that lists code, description, nature and year, with Confirmar and Cancelar buttons.
 */
#include "config/frmfontexrb.h"

namespace xrbqj::ui {

FrmFonteXrb::FrmFonteXrb(const PacketTable &sources, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmFonteXrb"), QStringLiteral("Fontes de Recurso - XRB/QJ "), parent)
{
    setWindowTitle(QStringLiteral("XRB - QJ"));
    setColumns({{QStringLiteral("FREC_CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("FREC_DESCRICAO"), QStringLiteral("Descrição")},
                {QStringLiteral("FREC_NATUREZA"), QStringLiteral("Natureza")},
                {QStringLiteral("EXERCICIO"), QStringLiteral("Ano")}});
    // Picking a row hands back its FREC_CODIGO; the other three columns are only there to help the
    // user choose.
    setReturnColumn(QStringLiteral("FREC_CODIGO"));
    setButtonCaptions(QStringLiteral("&Confirmar"), QStringLiteral("Cancela&r"));
    setPacket(sources);
}

} // namespace xrbqj::ui
