/*
 * Fixture deliveries are kept as plain maps: a Row maps field names to values, and Files maps each
 * exporter to its rows. The three builders give the earlier budget, the earlier Tempestivos and
 * the month as Files. writeFiles turns each entry into a packet file through the exporter's
 * registered layout. A test writes the earlier deliveries and the month into their folders before
 * running the check.
 */
#pragma once

// A small delivery of real layouts whose files name one another soundly:
// a Mensal (commitment 10 annulled in part, liquidated, an estorno, paid; the
// advance 11 with part of it given back; a contract, a decree, the journal)
// and, sent before, a budget and a Tempestivos with what the month names.
// For the tests of the check before sending.

#include "core/datapacket.h"
#include "generator/layout.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QMap>
#include <QTest>

namespace xrbqj::test {

using namespace Qt::Literals::StringLiterals;
using generator::findLayout;

using Row = QMap<QString, QString>;
using Files = QMap<QString, QList<Row>>; // exporter -> rows

// Both liquidations use number kL1, so a liquidation is told apart only by the commitment key it
// carries.
inline const QString kE1 = u"000010/2024"_s, kE2 = u"000011/2024"_s, kL1 = u"000001/2024"_s;
// kSupplier is registered in the earlier budget; kNewSupplier appears first in the month, whose
// CADASTRO_GERAL and CADASTRO_GERAL_SOCIO rows register it.
inline const QString kSupplier = u"11.222.333/0001-81"_s, kNewSupplier = u"529.982.247-25"_s;
// kLongAccount has 13 characters, so its left(10) in the transfer is "1234567890"; kAccount is
// short enough to go whole.
inline const QString kAccount = u"1001-1"_s, kLongAccount = u"12345678901-2"_s;
// EMPENHO, CONTRATOS and CONTRATADO all name this contract with the same aditivo number, so a
// contract row is found by the pair.
inline const QString kContract = u"00000000012/2024"_s, kContractAditivo = u"00000000000/2024"_s;
// Registered by earlierTempestivos and named again by commitment 10 and by the contract.
inline const QString kProcurement = u"00000000005/2024"_s;

// Organ 02, unit 001 is the first unit registered in earlierBudget, so every commitment row points
// at a unit sent before.
inline Row commitmentKey(const QString &number)
{
    return {{u"ORG_Codigo"_s, u"02"_s}, {u"UNOR_Codigo"_s, u"001"_s}, {u"EMP_Numero"_s, number}};
}

// Takes row by value and returns the copy; a key present in both keeps the value from more, since
// QMap::insert replaces.
inline Row with(Row row, const Row &more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Sent before: the budget (laws, organs, units, suppliers and accounts
// registered before the year) and a Tempestivos with a procurement.
inline Files earlierBudget()
{
    // Both accounts sit under bank 001, agency 0012, matching the origin and destination of the
    // month's transfer; unit 03/001 is registered but nothing in the month names it.
    return {
        {u"LEI"_s, {{{u"LEI_Numero"_s, u"00010/2023"_s}}}},
        {u"ORGAO"_s, {{{u"ORG_Codigo"_s, u"02"_s}}}},
        {u"UNIDADE_ORCAMENTARIA"_s, {{{u"ORG_Codigo"_s, u"02"_s}, {u"UNOR_Codigo"_s, u"001"_s}},
                                     {{u"ORG_Codigo"_s, u"03"_s}, {u"UNOR_Codigo"_s, u"001"_s}}}},
        {u"CADASTRO_GERAL"_s, {{{u"CG_Identificacao"_s, kSupplier}}}},
        {u"CONTA_BANCARIA"_s, {{{u"BCO_Codigo"_s, u"001"_s}, {u"AGN_Codigo"_s, u"0012"_s}, {u"CCBCO_Numero"_s, kAccount}},
                               {{u"BCO_Codigo"_s, u"001"_s}, {u"AGN_Codigo"_s, u"0012"_s}, {u"CCBCO_Numero"_s, kLongAccount}}}},
    };
}

inline Files earlierTempestivos()
{
    return {{u"PROCESSO_LICITATORIO"_s, {{{u"PLIC_Numero"_s, kProcurement}}}}};
}

// The month: commitment 10 (annulled in part, liquidated, the estorno of part
// of it, paid) and the advance 11 (part of it given back).
inline Files month()
{
    // l1 and l2 share LIQ_Numero kL1 and differ only in EMP_Numero, the two commitments' keys.
    const Row l1 = with(commitmentKey(kE1), {{u"LIQ_Numero"_s, kL1}});
    const Row l2 = with(commitmentKey(kE2), {{u"LIQ_Numero"_s, kL1}});
    // Same bank, agency and number as the first CONTA_BANCARIA row of earlierBudget.
    const Row account{{u"BCO_Codigo"_s, u"001"_s}, {u"AGN_Codigo"_s, u"0012"_s}, {u"CCBCO_Numero"_s, kAccount}};
    // Commitment 10 traced: 1000.00 committed, 100.00 annulled, 800.00 liquidated, 50.00 of that
    // annulled, 700.00 paid by payment 000001/2024 with one document of 700.00. The journal's
    // sequence 1 balances over two rows of 100.00 each side, and sequence 2 balances within one
    // row of 40.00/40.00.
    return {
        {u"CADASTRO_GERAL"_s, {{{u"CG_Identificacao"_s, kNewSupplier}}}},
        {u"CADASTRO_GERAL_SOCIO"_s, {{{u"CG_Identificacao"_s, kNewSupplier}, {u"CGS_Identificacao"_s, u"111.444.777-35"_s}}}},
        {u"EMPENHO"_s,
         {with(commitmentKey(kE1), {{u"EMP_Valor"_s, u"1000.00"_s}, {u"CG_Identificacao"_s, kSupplier}, {u"PLIC_Numero"_s, kProcurement},
                                    {u"CONT_Numero"_s, kContract}, {u"CONT_NumAditivo"_s, kContractAditivo}}),
          with(commitmentKey(kE2), {{u"EMP_Valor"_s, u"500.00"_s}, {u"CG_Identificacao"_s, kNewSupplier}})}},
        {u"ANULACAO_EMPENHO"_s,
         {with(commitmentKey(kE1), {{u"ANUL_NumNotaAnulacao"_s, u"000020/2024"_s}, {u"ANUL_Valor"_s, u"100.00"_s}}),
          with(commitmentKey(kE2), {{u"ANUL_NumNotaAnulacao"_s, u"000021/2024"_s}, {u"ANUL_Valor"_s, u"100.00"_s}})}},
        {u"ADIANTAMENTO"_s, {with(commitmentKey(kE2), {{u"SOLIC_NumProcesso"_s, u"00000000011/2024"_s}})}},
        {u"DEVOLUCAO_ADIANTAMENTO"_s,
         {{{u"SOLIC_NumProcesso"_s, u"00000000011/2024"_s}, {u"DVADTO_NumDocumento"_s, u"21"_s}, {u"DVADTO_Valor"_s, u"-100.00"_s}}}},
        {u"LIQUIDACAO_EMPENHO"_s, {with(l1, {{u"LIQ_Valor"_s, u"800.00"_s}}), with(l2, {{u"LIQ_Valor"_s, u"500.00"_s}})}},
        {u"LIQUIDACAO_EMPENHO_FONTE_REC"_s, {with(l1, {{u"FREC_Codigo"_s, u"100"_s}}), with(l2, {{u"FREC_Codigo"_s, u"100"_s}})}},
        {u"ANULACAO_LIQUIDACAO_EMPENHO"_s,
         {with(l1, {{u"ANUL_NumNotaAnulacao"_s, u"000002/2024"_s}, {u"ANUL_Valor"_s, u"50.00"_s}})}},
        {u"PAGAMENTO_EMPENHO"_s, {{{u"PGTO_Numero"_s, u"000001/2024"_s}, {u"PGTO_Valor"_s, u"700.00"_s}},
                                  {{u"PGTO_Numero"_s, u"000002/2024"_s}, {u"PGTO_Valor"_s, u"500.00"_s}}}},
        {u"PAGAMENTO_EMPENHO_LIQUIDACAO"_s,
         {with(l1, {{u"PGTO_Numero"_s, u"000001/2024"_s}}), with(l2, {{u"PGTO_Numero"_s, u"000002/2024"_s}})}},
        {u"PAGAMENTO_EMPENHO_DOCUMENTO"_s, {with(account, {{u"PGTO_Numero"_s, u"000001/2024"_s}, {u"PGTODOC_Valor"_s, u"700.00"_s}})}},
        // An account number of 13 characters goes cut to 10 in transfers.
        {u"TRANSFERENCIA_BANCARIA"_s,
         {{{u"BCO_CodigoOrigem"_s, u"001"_s}, {u"AGN_CodigoOrigem"_s, u"0012"_s}, {u"CCBCO_NumeroOrigem"_s, kAccount},
           {u"BCO_CodigoDestino"_s, u"001"_s}, {u"AGN_CodigoDestino"_s, u"0012"_s}, {u"CCBCO_NumeroDestino"_s, kLongAccount.left(10)}}}},
        {u"CONTRATOS"_s, {{{u"CONT_Numero"_s, kContract}, {u"CONT_NumAditivo"_s, kContractAditivo}, {u"PLIC_Numero"_s, kProcurement}}}},
        {u"CONTRATADO"_s, {{{u"CONT_Numero"_s, kContract}, {u"CONT_NumAditivo"_s, kContractAditivo}, {u"CG_Identificacao"_s, kSupplier}}}},
        {u"DECRETO"_s, {{{u"DECR_Numero"_s, u"00020/2024"_s}, {u"LEI_Numero"_s, u"00010/2023"_s}}}},
        {u"ALTERACAO_LOA"_s,
         {{{u"ORG_Codigo"_s, u"02"_s}, {u"UNOR_Codigo"_s, u"001"_s}, {u"DECR_Numero"_s, u"00020/2024"_s}, {u"LEI_Numero"_s, u"00010/2023"_s}}}},
        {u"LANCAMENTO_CONTABIL_DIARIO"_s,
         {{{u"LCDXRB_NumSequencial"_s, u"1"_s}, {u"LCDXRB_ValorDebito"_s, u"100.00"_s}, {u"LCDXRB_ValorCredito"_s, u"0.00"_s}},
          {{u"LCDXRB_NumSequencial"_s, u"1"_s}, {u"LCDXRB_ValorDebito"_s, u"0.00"_s}, {u"LCDXRB_ValorCredito"_s, u"100.00"_s}},
          {{u"LCDXRB_NumSequencial"_s, u"2"_s}, {u"LCDXRB_ValorDebito"_s, u"40.00"_s}, {u"LCDXRB_ValorCredito"_s, u"40.00"_s}}}},
    };
}

// QMap iterates by exporter name, so files are written in that order. An exporter without a
// registered layout fails QVERIFY2, which returns from this function and leaves the later
// exporters unwritten.
inline void writeFiles(const QString &folder, const Files &files)
{
    QDir().mkpath(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The layout gives both the packet's field list and the file name the checks look for.
        const auto spec = findLayout(it.key());
        QVERIFY2(spec, qPrintable(it.key()));
        PacketTable t(spec->packetFields());
        for (const Row &row : it.value()) {
            // appendRow returns the new row's index; cells the Row does not name stay unset.
            const int r = t.appendRow();
            for (auto f = row.cbegin(); f != row.cend(); ++f)
                t.setValue(r, f.key(), f.value());
        }
        // One file per exporter, named by the layout, inside folder.
        writePacket(t, QDir(folder).filePath(spec->fileName()));
    }
}

} // namespace xrbqj::test
