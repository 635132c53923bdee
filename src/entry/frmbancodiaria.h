#pragma once

#include "entry/entryform.h"
#include "widgets/lookup.h"

#include <QStringList>

namespace xrbqj::ui {

// The non-official bank, consortium and per-diem forms of the "Lanç. Manual"
// menu. Each is a declaration, registered under its class name and shown by
// EntryForm. (The budget units' laws, "07 - Unidade Orçamentária", are typed
// in a grid like the source-code mappings: TFrmUnidOrc in config/.)
FormDef frmBcoNOficialDef(); // "03 - Banco não Oficial", XRBQJ_BCONOF
FormDef frmConsorcioDef();   // "04 - Consórcios", XRBQJ_CONSORCIO
FormDef frmDiariaDef();      // "08 - Diária", XRBQJ_DIARIA

// The coded choices of a per diem, in list order.
const QStringList &tiposDiaria();
const QStringList &naturezasDiaria();

// "Pesquisa Diárias": the per diems by commitment (the exact number) or by
// beneficiary (any part of the name); the list starts empty and an empty
// search lists them all. Returns the chosen row's CODIGO.
class FrmLocDiaria final : public LookupWindow
{
public:
    explicit FrmLocDiaria(Database &db, QWidget *parent = nullptr);
};

// "Localizar" of the per-diem form: moves the form's table to the per diem
// chosen in "Pesquisa Diárias"; nothing moves when none is chosen.
void localizarDiaria(EntryForm &form);

} // namespace xrbqj::ui
