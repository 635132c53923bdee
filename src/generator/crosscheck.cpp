/*
 * Cross-checks the XML files of one delivery folder against each other and against earlier
 * deliveries. Reference rules, held as data, name a target layout and the source layouts whose
 * fields must point at one of its rows. Checker reads each file on first use through
 * DeliveryFiles, compares normalised key sets and records a Finding for every unmatched reference.
 * It then tests per-commitment and per-payment sums and the balance of the month's journal.
 * earlierDeliveries walks a folder tree for prior deliveries, keeping one Mensal folder per month
 * before the current one. crossCheckDelivery runs the Checker and wraps its findings in a
 * CrossCheck, whose reportLines groups them by rule and severity.
 */
#include "generator/crosscheck.h"

#include "core/datapacket.h"
#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/layout.h"
#include "generator/layoutregistry.h"
#include "generator/validation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace xrbqj::generator {

using namespace Qt::Literals::StringLiterals;

namespace {

// ---- The rules, as data.

// A file that names something: its exporter and the fields that name it, in
// the order of the target's fields. sameDelivery: the file selects its rows
// as the target does, so what it names must be in this very delivery.
struct Source
{
    QString exporter;
    QStringList fields;
    bool sameDelivery = false;
};

// Law numbers are compared as the law check compares them: the first five
// characters read as a number ("01450/2023" and "01450" name law 1450).
enum class Match { Text, LawNumber };

// targetFields and each source's fields are compared position by position, so a source lists as
// many fields as the target, in the target's order; id ties findings to the matching crossRules
// entry.
struct ReferenceRule
{
    QString id;
    QString what;   // "Empenho": the thing named, for the messages
    QString target; // the exporter whose file holds it
    QStringList targetFields;
    Match match = Match::Text;
    QList<Source> sources;
    // title and detail are copied into the CrossRule shown in reports; they play no part in the
    // comparison.
    QString title;
    QString detail;
};

// Keys shared by several rules; the last field of each is the one whose blank cell makes a source
// row count as no reference.
const QStringList kCommitment{u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s};
const QStringList kLiquidation{u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s};
const QStringList kAccount{u"BCO_Codigo"_s, u"AGN_Codigo"_s, u"CCBCO_Numero"_s};
const QStringList kContract{u"CONT_Numero"_s, u"CONT_NumAditivo"_s};

// A reference from this source may also be satisfied by the target file of an earlier delivery.
Source earlierOk(const QString &exporter, const QStringList &fields)
{
    return Source{exporter, fields, false};
}

// A reference from this source must be found in the target file of this same delivery.
Source sameOnly(const QString &exporter, const QStringList &fields)
{
    return Source{exporter, fields, true};
}

const QList<ReferenceRule> &referenceRules()
{
    // Built once on first call and returned by reference; crossRules reads its ids, titles and
    // details from here, so this order is also the report order. LEI_ALTERADA appears twice, once
    // per field, and each entry is checked on its own.
    static const QList<ReferenceRule> rules{
        {u"empenho"_s, u"Empenho"_s, u"EMPENHO"_s, kCommitment, Match::Text,
         {earlierOk(u"ANULACAO_EMPENHO"_s, kCommitment), earlierOk(u"LIQUIDACAO_EMPENHO"_s, kCommitment),
          earlierOk(u"LIQUIDACAO_EMPENHO_FONTE_REC"_s, kCommitment), earlierOk(u"ITEM_LIQUIDACAO_EMPENHO"_s, kCommitment),
          earlierOk(u"ANULACAO_LIQUIDACAO_EMPENHO"_s, kCommitment), earlierOk(u"NOTA_FISCAL"_s, kCommitment),
          earlierOk(u"PAGAMENTO_EMPENHO_LIQUIDACAO"_s, kCommitment), earlierOk(u"DESCONTO_LIQUIDADO"_s, kCommitment)},
         u"Todo empenho citado está em EMPENHO.XML"_s,
         u"Órgão, unidade e número do empenho das anulações, liquidações e seus itens, fontes, notas fiscais, pagamentos e "
         "descontos (todos de empenhos do orçamento do exercício, como EMPENHO)."_s},
        {u"liquidacao"_s, u"Liquidação"_s, u"LIQUIDACAO_EMPENHO"_s, kLiquidation, Match::Text,
         {sameOnly(u"LIQUIDACAO_EMPENHO_FONTE_REC"_s, kLiquidation), earlierOk(u"ITEM_LIQUIDACAO_EMPENHO"_s, kLiquidation),
          earlierOk(u"ANULACAO_LIQUIDACAO_EMPENHO"_s, kLiquidation), earlierOk(u"NOTA_FISCAL"_s, kLiquidation),
          earlierOk(u"PAGAMENTO_EMPENHO_LIQUIDACAO"_s, kLiquidation), earlierOk(u"DESCONTO_LIQUIDADO"_s, kLiquidation)},
         u"Toda liquidação citada está em LIQUIDACAO_EMPENHO.XML"_s,
         u"Empenho e número da liquidação das fontes (mesma seleção: desta entrega), dos itens, estornos, notas fiscais, "
         "pagamentos e descontos."_s},
        {u"pagamento"_s, u"Pagamento"_s, u"PAGAMENTO_EMPENHO"_s, {u"PGTO_Numero"_s}, Match::Text,
         {sameOnly(u"PAGAMENTO_EMPENHO_DOCUMENTO"_s, {u"PGTO_Numero"_s}), sameOnly(u"PAGAMENTO_EMPENHO_LIQUIDACAO"_s, {u"PGTO_Numero"_s}),
          earlierOk(u"ANULACAO_PAGAMENTO_EMPENHO"_s, {u"PGTO_Numero"_s})},
         u"Todo pagamento citado está em PAGAMENTO_EMPENHO.XML"_s,
         u"Número do pagamento dos documentos e das liquidações pagas (mesma seleção: desta entrega) e dos pagamentos "
         "anulados."_s},
        {u"cadastro"_s, u"CPF/CNPJ"_s, u"CADASTRO_GERAL"_s, {u"CG_Identificacao"_s}, Match::Text,
         {sameOnly(u"CADASTRO_GERAL_SOCIO"_s, {u"CG_Identificacao"_s}), earlierOk(u"EMPENHO"_s, {u"CG_Identificacao"_s}),
          earlierOk(u"NOTA_FISCAL"_s, {u"CG_Identificacao"_s}), earlierOk(u"CONTRATADO"_s, {u"CG_Identificacao"_s}),
          earlierOk(u"PARTICIPANTE_CONVENIO"_s, {u"CG_Identificacao"_s}), earlierOk(u"CONVIDADO_PROC_LICIT"_s, {u"CG_Identificacao"_s}),
          earlierOk(u"PARTICIPACAO_PROC_LICIT"_s, {u"CG_Identificacao"_s}),
          earlierOk(u"PARTICIPANTE_PROC_LICIT"_s, {u"CG_Identificacao"_s})},
         u"Todo CPF/CNPJ de fornecedor citado está em CADASTRO_GERAL.XML"_s,
         u"CG_Identificacao dos sócios (dos fornecedores desta entrega), empenhos, notas fiscais, contratados, participantes de "
         "convênio, convidados, propostas e participantes de licitação: todos lidos do cadastro de fornecedores."_s},
        {u"lei"_s, u"Lei"_s, u"LEI"_s, {u"LEI_Numero"_s}, Match::LawNumber,
         {earlierOk(u"LEI_ALTERADA"_s, {u"Lei_Numero"_s}), earlierOk(u"LEI_ALTERADA"_s, {u"Lei_NumeroAltera"_s}),
          earlierOk(u"LOA"_s, {u"LEI_Numero"_s}), earlierOk(u"DECRETO"_s, {u"LEI_Numero"_s}), earlierOk(u"PPA"_s, {u"LEI_Numero"_s}),
          earlierOk(u"LDO"_s, {u"LEI_Numero"_s}), earlierOk(u"ALTERACAO_LOA"_s, {u"LEI_Numero"_s}),
          earlierOk(u"AUTORIZACAO_ABERTURA_CREDITO"_s, {u"LEI_Numero"_s}), earlierOk(u"UNIDADE_ORCAMENTARIA"_s, {u"LEI_Numero"_s}),
          earlierOk(u"CONVENIO"_s, {u"LEI_Numero"_s}), earlierOk(u"ADIANTAMENTO"_s, {u"LEI_Numero"_s}),
          earlierOk(u"BENS_IMOVEIS"_s, {u"LEI_Numero"_s}), earlierOk(u"BAIXA_BENS_MOVEIS"_s, {u"LEI_Numero"_s}),
          earlierOk(u"DIVIDA_PUBLICA"_s, {u"LEI_Numero"_s}), earlierOk(u"CONSELHO_MUNICIPAL"_s, {u"LEI_Numero"_s}),
          earlierOk(u"PREVIDENCIA_BENEFICIO"_s, {u"LEI_Numero"_s}), earlierOk(u"PREVIDENCIA_CONTRIBUICAO"_s, {u"LEI_Numero"_s}),
          earlierOk(u"REMUNERACAO_RESPONSAVEL"_s, {u"LEI_Numero"_s}), earlierOk(u"CONTROLE_INTERNO_SCI"_s, {u"LEI_Numero"_s})},
         u"Toda lei citada está em LEI.XML"_s,
         u"LEI_Numero dos layouts que fazem a conferência da lei na tabela de leis, e as leis alteradas de LEI_ALTERADA, "
         "comparadas pelo número (os cinco primeiros caracteres), como a conferência da lei."_s},
        {u"decreto"_s, u"Decreto"_s, u"DECRETO"_s, {u"DECR_Numero"_s}, Match::Text,
         {earlierOk(u"ALTERACAO_LOA"_s, {u"DECR_Numero"_s})},
         u"Todo decreto citado está em DECRETO.XML"_s, u"DECR_Numero das alterações do orçamento."_s},
        {u"conta"_s, u"Conta bancária"_s, u"CONTA_BANCARIA"_s, kAccount, Match::Text,
         {earlierOk(u"CONTA_BANCARIA_INATIVA"_s, kAccount), earlierOk(u"MOVIMENTO_BANCO"_s, kAccount),
          earlierOk(u"CONCILIACAO_BANCARIA"_s, kAccount), earlierOk(u"PAGAMENTO_EMPENHO_DOCUMENTO"_s, kAccount),
          earlierOk(u"DESCONTO_LIQUIDADO_PAGO"_s, kAccount), earlierOk(u"RECEITA_ARRECADADA_BCO"_s, kAccount),
          earlierOk(u"CONVENIO"_s, kAccount),
          earlierOk(u"TRANSFERENCIA_BANCARIA"_s, {u"BCO_CodigoOrigem"_s, u"AGN_CodigoOrigem"_s, u"CCBCO_NumeroOrigem"_s}),
          earlierOk(u"TRANSFERENCIA_BANCARIA"_s, {u"BCO_CodigoDestino"_s, u"AGN_CodigoDestino"_s, u"CCBCO_NumeroDestino"_s})},
         u"Toda conta bancária citada está em CONTA_BANCARIA.XML"_s,
         u"Banco, agência e conta das contas inativadas, movimentos, conciliações, documentos de pagamento, descontos pagos, "
         "receitas arrecadadas em banco, convênios e transferências (a conta cortada como o layout a corta)."_s},
        {u"licitacao"_s, u"Licitação"_s, u"PROCESSO_LICITATORIO"_s, {u"PLIC_Numero"_s}, Match::Text,
         {sameOnly(u"PROC_LICIT_ABERTURA_RETIFIC"_s, {u"PLIC_Numero"_s}), sameOnly(u"ITEM_PROC_LICIT"_s, {u"PLIC_Numero"_s}),
          sameOnly(u"CONVIDADO_PROC_LICIT"_s, {u"PLIC_Numero"_s}), sameOnly(u"PARTICIPACAO_PROC_LICIT"_s, {u"PLIC_Numero"_s}),
          sameOnly(u"PARTICIPANTE_PROC_LICIT"_s, {u"PLIC_Numero"_s}), sameOnly(u"PUBLICACAO_PROC_LICIT"_s, {u"PLIC_Numero"_s}),
          sameOnly(u"PROCESSO_LICITATORIO_DOTACAO"_s, {u"PLIC_Numero"_s}),
          sameOnly(u"PROCESSO_LICITATORIO_SITUACAO"_s, {u"PLIC_Numero"_s}), earlierOk(u"EMPENHO"_s, {u"PLIC_Numero"_s}),
          earlierOk(u"CONTRATOS"_s, {u"PLIC_Numero"_s})},
         u"Toda licitação citada está em PROCESSO_LICITATORIO.XML"_s,
         u"PLIC_Numero dos layouts dos Tempestivos (mesma data de envio: desta entrega), dos empenhos e dos contratos."_s},
        {u"contrato"_s, u"Contrato"_s, u"CONTRATOS"_s, kContract, Match::Text,
         {sameOnly(u"CONTRATADO"_s, kContract), sameOnly(u"CONTRATO_DOTACAO"_s, kContract), earlierOk(u"PUBLICACAO_CONTRATO"_s, kContract),
          earlierOk(u"EMPENHO"_s, kContract)},
         u"Todo contrato citado está em CONTRATO.XML"_s,
         u"Número e aditivo do contrato dos contratados e dotações (mesma seleção: desta entrega), das publicações e dos "
         "empenhos."_s},
        {u"orgao"_s, u"Órgão"_s, u"ORGAO"_s, {u"ORG_Codigo"_s}, Match::Text,
         {earlierOk(u"EMPENHO"_s, {u"ORG_Codigo"_s}), earlierOk(u"DOTACAO"_s, {u"ORG_Codigo"_s}),
          earlierOk(u"ALTERACAO_LOA"_s, {u"ORG_Codigo"_s})},
         u"Todo órgão citado está em ORGAO.XML"_s, u"ORG_Codigo dos empenhos, dotações e alterações do orçamento."_s},
        {u"unidade"_s, u"Unidade orçamentária"_s, u"UNIDADE_ORCAMENTARIA"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s}, Match::Text,
         {earlierOk(u"EMPENHO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s}), earlierOk(u"DOTACAO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s}),
          earlierOk(u"ALTERACAO_LOA"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s})},
         u"Toda unidade orçamentária citada está em UNIDADE_ORCAMENTARIA.XML"_s,
         u"Órgão e unidade dos empenhos, dotações e alterações do orçamento."_s},
    };
    return rules;
}

// Ids of the three sum checks; findings carry them and crossRules lists them after the reference
// rules.
const QString kRuleLiquidado = u"liquidado"_s;
const QString kRulePago = u"pago"_s;
const QString kRuleDiario = u"diario"_s;

// ---- The files of a delivery, read when first needed.

class DeliveryFiles
{
public:
    // Indexes the folder's .xml files, whatever the case of the suffix, by upper-cased name so
    // that lookups ignore case, while the stored value keeps the real name for opening. Two names
    // that differ only in case share one key, and the later listed one replaces the earlier.
    explicit DeliveryFiles(const QString &folder) : m_folder(folder)
    {
        const QDir dir(folder);
        for (const QFileInfo &fi : dir.entryInfoList(QDir::Files))
            if (fi.suffix().compare(u"xml"_s, Qt::CaseInsensitive) == 0)
                m_present.insert(fi.fileName().toUpper(), fi.fileName());
    }

    const QString &folder() const { return m_folder; }

    // The file of a layout as it is named in the folder; empty when absent.
    QString fileName(const QString &exporter) const { return m_present.value(layoutFileName(exporter).toUpper()); }

    // The table of a layout's file: null when the file is absent or not a
    // data packet (the per-file check says why).
    const PacketTable *table(const QString &exporter)
    {
        // Each layout is read at most once: a missing file or a failed read is cached as an empty
        // optional, so later calls return null without touching the disk again.
        auto it = m_tables.find(exporter);
        if (it == m_tables.end()) {
            std::optional<PacketTable> t;
            const QString name = fileName(exporter);
            if (!name.isEmpty()) {
                try {
                    // A read Error is dropped here and the table stays absent; sources that need
                    // it are then skipped silently.
                    t = readPacket(QDir(m_folder).filePath(name));
                } catch (const Error &) {
                }
            }
            it = m_tables.insert(exporter, std::move(t));
        }
        // &**it goes from the iterator to the optional and then to the PacketTable it holds.
        return it->has_value() ? &**it : nullptr;
    }

    // Latest modification time among the folder's XML files; a folder with none yields a
    // default-constructed QDateTime.
    QDateTime newest() const
    {
        QDateTime out;
        const QDir dir(m_folder);
        for (const QString &name : m_present)
            out = qMax(out, QFileInfo(dir.filePath(name)).lastModified());
        return out;
    }

    QStringList names() const { return m_present.values(); }

private:
    QString m_folder;
    QHash<QString, QString> m_present;
    QHash<QString, std::optional<PacketTable>> m_tables;
};

// A field's cell, trimmed; empty when the field is missing.
QString cell(const PacketTable &t, int row, int column)
{
    // A column of -1, from a field missing in the file, gives an empty string instead of a cell
    // lookup.
    return column < 0 ? QString() : t.text(row, column).trimmed();
}

// The cells of a row in the given columns.
QStringList cellsAt(const PacketTable &t, int row, const QList<int> &columns)
{
    QStringList out;
    for (int c : columns)
        out << cell(t, row, c);
    return out;
}

// Missing fields keep their place as -1, so the result lines up with fields index by index.
QList<int> columnsOf(const PacketTable &t, const QStringList &fields)
{
    QList<int> out;
    for (const QString &f : fields)
        out << t.fieldIndex(f);
    return out;
}

// False when any field is missing; every check skips such a file entirely instead of comparing
// partial keys.
bool allFound(const QList<int> &columns)
{
    return std::none_of(columns.cbegin(), columns.cend(), [](int c) { return c < 0; });
}

// An amount of a file in cents; nullopt when the text is not an amount.
std::optional<qint64> cents(const QString &text)
{
    // "10.5" gives 1050 and "abc" or "" gives nullopt; the sum checks skip such rows, while the
    // journal check counts them as zero.
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qRound64(v * 100.0);
}

// The same Brazilian "#,##0.00" form as the pre-run check messages: 123456 cents become
// "1.234,56".
QString money(qint64 cents)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(double(cents) / 100.0, 'f', 2);
}

// How much of each source field the layout writes: a text field whose
// declaration keeps fewer characters than its width (an account number cut
// to ten) is compared with the target cut the same way. 0: whole.
QList<int> cutsOf(const Source &s)
{
    // Looks up the source layout's declaration once. For each field, a text ("S") declaration
    // whose size is below its width gives that size as the cut: size 10 and width 15 compare only
    // the first ten characters. When no layout is found, every cut is 0.
    QList<int> out;
    const auto spec = findLayout(s.exporter);
    for (const QString &f : s.fields) {
        int cut = 0;
        if (spec) {
            for (const LayoutField &lf : spec->fields)
                if (lf.field.name.compare(f, Qt::CaseInsensitive) == 0 && lf.kind == u"S"_s && lf.size > 0
                    && lf.size < lf.field.width)
                    cut = lf.size;
        }
        out << cut;
    }
    return out;
}

// Cuts first, then, for law numbers, reads the first five characters as an integer: "01450/2023"
// becomes "01450", then 1450, then "1450". When those five characters do not parse, as in "LEI 1",
// the cut text is returned unchanged.
QString normalised(Match match, QString value, int cut)
{
    if (cut > 0)
        value = value.left(cut).trimmed();
    if (match == Match::LawNumber) {
        bool ok = false;
        const int n = value.left(5).trimmed().toInt(&ok);
        if (ok)
            return QString::number(n);
    }
    return value;
}

// fields and values must have the same length; blanks show as "(vazio)", as in "ORG_Codigo 01,
// UNOR_Codigo (vazio)".
QString describe(const QStringList &fields, const QStringList &values)
{
    QStringList parts;
    for (int i = 0; i < fields.size(); ++i)
        parts << fields.at(i) + u' ' + (values.at(i).isEmpty() ? u"(vazio)"_s : values.at(i));
    return parts.join(u", "_s);
}

// True the first time a key is seen.
bool firstTime(QSet<QString> &seen, const QString &key)
{
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

QString keyOf(const QStringList &parts)
{
    // The 0x1f separator keeps ("1","23") and ("12","3") apart, which plain concatenation would
    // merge.
    return parts.join(QChar(0x1f));
}

// The keys a target file holds, normalised as a source compares them.
QSet<QString> targetKeys(DeliveryFiles &d, const ReferenceRule &rule, const QList<int> &cuts)
{
    // The target is cut with the source's cuts, so both sides are compared alike. An absent target
    // file, or one lacking any key field, yields an empty set, and then every non-blank reference
    // of the source is reported.
    QSet<QString> out;
    const PacketTable *t = d.table(rule.target);
    if (!t)
        return out;
    const QList<int> cols = columnsOf(*t, rule.targetFields);
    if (!allFound(cols))
        return out;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList parts;
        for (int i = 0; i < cols.size(); ++i)
            parts << normalised(rule.match, cell(*t, r, cols.at(i)), cuts.value(i));
        out.insert(keyOf(parts));
    }
    return out;
}

class Checker
{
public:
    // Each earlier folder gets its own DeliveryFiles, held by unique_ptr, whose files are read
    // only when a check needs them.
    Checker(const QString &folder, const QStringList &earlier, bool earlierGiven) : m_current(folder), m_earlierGiven(earlierGiven)
    {
        for (const QString &e : earlier)
            m_earlier.push_back(std::make_unique<DeliveryFiles>(e));
    }

    // Findings come out in this order: reference rules in table order, then the commitment sums,
    // the payment sums and the journal.
    QList<Finding> run()
    {
        for (const ReferenceRule &rule : referenceRules())
            references(rule);
        liquidatedWithinCommitted();
        paidWithinLiquidated();
        journalBalances();
        return m_findings;
    }

private:
    // The file name is the current delivery's name for the exporter, so a finding always points
    // into the folder being checked.
    void add(Severity severity, const QString &rule, const QString &exporter, int record, const QString &value, const QString &message)
    {
        m_findings << Finding{severity, rule, m_current.fileName(exporter), record, value, message};
    }

    // The current delivery comes first, so when a row is counted only once across deliveries, this
    // delivery's copy is the one counted.
    QList<DeliveryFiles *> all()
    {
        QList<DeliveryFiles *> out{&m_current};
        for (const auto &e : m_earlier)
            out << e.get();
        return out;
    }

    // Sources whose file is absent or lacks a key field are skipped without a finding.
    void references(const ReferenceRule &rule)
    {
        for (const Source &s : rule.sources) {
            const PacketTable *t = m_current.table(s.exporter);
            if (!t)
                continue;
            const QList<int> cols = columnsOf(*t, s.fields);
            if (!allFound(cols))
                continue;
            const QList<int> cuts = cutsOf(s);
            // Rebuilt for each source because the cuts depend on the source's layout.
            const QSet<QString> here = targetKeys(m_current, rule, cuts);
            // Earlier target keys are gathered only when a source that accepts earlier deliveries
            // actually misses, and then once for that source, as the union over all earlier
            // folders.
            std::optional<QSet<QString>> before;
            const QString targetFile = layoutFileName(rule.target);
            for (int r = 0; r < t->rowCount(); ++r) {
                QStringList values, parts;
                for (int i = 0; i < cols.size(); ++i) {
                    values << cell(*t, r, cols.at(i));
                    parts << normalised(rule.match, values.last(), cuts.at(i));
                }
                // A blank reference is no reference (the generator's own
                // checks log a blank that must not be).
                if (values.last().isEmpty())
                    continue;
                const QString key = keyOf(parts);
                if (here.contains(key))
                    continue;
                if (!s.sameDelivery) {
                    if (!before) {
                        before.emplace();
                        for (const auto &e : m_earlier)
                            before->unite(targetKeys(*e, rule, cuts));
                    }
                    if (before->contains(key))
                        continue;
                }
                const QString value = describe(s.fields, values);
                QString message;
                // A miss in a same-delivery source is an error, and so is a miss when earlier
                // deliveries were given. Without them it is only a Notice, since the target may
                // sit in a delivery that was not examined.
                Severity severity = Severity::Error;
                if (s.sameDelivery) {
                    message = u"%1 (%2) não está em %3 desta entrega"_s.arg(rule.what, value, targetFile);
                } else if (m_earlierGiven) {
                    message = u"%1 (%2) não está em %3 desta entrega nem das anteriores"_s.arg(rule.what, value, targetFile);
                } else {
                    severity = Severity::Notice;
                    message = u"%1 (%2) não está em %3 desta entrega; se foi enviado antes, confira com as entregas anteriores"_s
                                  .arg(rule.what, value, targetFile);
                }
                // Records are 1-based: the first data row is record 1.
                add(severity, rule.id, s.exporter, r + 1, value, message);
            }
        }
    }

    // Per commitment: liquidated, net of the estornos and of the advance
    // balances given back, within committed, net of the annulments. A
    // commitment is judged when its EMPENHO row is known and this delivery
    // moves it; every row is counted once, however many deliveries hold it.
    void liquidatedWithinCommitted()
    {
        // committed is optional so that a commitment with no EMPENHO row in any delivery (nullopt)
        // is not judged, while one whose EMPENHO values add up to zero is.
        struct Sums
        {
            std::optional<qint64> committed;
            qint64 annulled = 0, liquidated = 0, estornos = 0, returned = 0;
            QString exporter; // where this delivery shows it first
            int record = 0;
            QStringList values;
        };
        // std::map keeps the commitment keys sorted, so findings come out in key order and not in
        // hash order.
        std::map<QString, Sums> sums;
        // The key is the exporter, the commitment key and the id fields, joined by 0x1e, so a row
        // repeated in several deliveries is counted once. EMPENHO has no id fields, so only one
        // EMPENHO row per commitment is ever counted.
        QSet<QString> seen; // rows already counted
        QHash<QString, QString> advanceOf; // process number -> commitment
        QHash<QString, qint64> returnedByProcess;

        // Rows with a blank EMP_Numero, or a value that is not an amount, are skipped.
        auto visit = [&](DeliveryFiles &d, const QString &exporter, const QStringList &idFields, const QString &valueField,
                         const std::function<void(Sums &, qint64)> &apply) {
            const PacketTable *t = d.table(exporter);
            if (!t)
                return;
            const QList<int> key = columnsOf(*t, kCommitment);
            const QList<int> ids = columnsOf(*t, idFields);
            const int value = t->fieldIndex(valueField);
            if (!allFound(key) || !allFound(ids) || value < 0)
                return;
            for (int r = 0; r < t->rowCount(); ++r) {
                const QStringList k = cellsAt(*t, r, key), id = cellsAt(*t, r, ids);
                const std::optional<qint64> v = cents(cell(*t, r, value));
                if (k.last().isEmpty() || !v)
                    continue;
                if (!firstTime(seen, exporter + QChar(0x1e) + keyOf(k) + QChar(0x1e) + keyOf(id)))
                    continue;
                Sums &s = sums[keyOf(k)];
                apply(s, *v);
                // The record is taken from the first row of this delivery that touches the
                // commitment. A commitment that only earlier deliveries move keeps record 0 and is
                // not judged.
                if (&d == &m_current && s.record == 0) {
                    s.exporter = exporter;
                    s.record = r + 1;
                    s.values = k;
                }
            }
        };
        for (DeliveryFiles *d : all()) {
            visit(*d, u"EMPENHO"_s, {}, u"EMP_Valor"_s, [](Sums &s, qint64 v) { s.committed = s.committed.value_or(0) + v; });
            visit(*d, u"ANULACAO_EMPENHO"_s, {u"ANUL_NumNotaAnulacao"_s}, u"ANUL_Valor"_s, [](Sums &s, qint64 v) { s.annulled += v; });
            visit(*d, u"LIQUIDACAO_EMPENHO"_s, {u"LIQ_Numero"_s}, u"LIQ_Valor"_s, [](Sums &s, qint64 v) { s.liquidated += v; });
            visit(*d, u"ANULACAO_LIQUIDACAO_EMPENHO"_s, {u"LIQ_Numero"_s, u"ANUL_NumNotaAnulacao"_s}, u"ANUL_Valor"_s,
                  [](Sums &s, qint64 v) { s.estornos += v; });
            // An advance's unspent balance comes back as an annulment of its
            // commitment (ANULACAO_EMPENHO) and as a return of the money paid
            // (DEVOLUCAO_ADIANTAMENTO): it leaves the liquidated amount too.
            if (const PacketTable *t = d->table(u"ADIANTAMENTO"_s)) {
                const QList<int> key = columnsOf(*t, kCommitment);
                const int process = t->fieldIndex(u"SOLIC_NumProcesso"_s);
                if (allFound(key) && process >= 0)
                    for (int r = 0; r < t->rowCount(); ++r) {
                        const QStringList k = cellsAt(*t, r, key);
                        advanceOf.insert(cell(*t, r, process), keyOf(k));
                    }
            }
            if (const PacketTable *t = d->table(u"DEVOLUCAO_ADIANTAMENTO"_s)) {
                const int process = t->fieldIndex(u"SOLIC_NumProcesso"_s);
                const int document = t->fieldIndex(u"DVADTO_NumDocumento"_s);
                const int value = t->fieldIndex(u"DVADTO_Valor"_s);
                // The document column may be missing (-1), and then the dedup key rests on the
                // process alone. qAbs counts a return as positive whatever sign the file writes.
                if (process >= 0 && value >= 0)
                    for (int r = 0; r < t->rowCount(); ++r) {
                        const std::optional<qint64> v = cents(cell(*t, r, value));
                        if (!v || !firstTime(seen, u"DEVOLUCAO"_s + QChar(0x1e) + cell(*t, r, process) + QChar(0x1e) + cell(*t, r, document)))
                            continue;
                        returnedByProcess[cell(*t, r, process)] += qAbs(*v);
                    }
            }
        }
        // Returns whose process matches no ADIANTAMENTO row are dropped, because no commitment can
        // be charged with them.
        for (auto it = returnedByProcess.cbegin(); it != returnedByProcess.cend(); ++it)
            if (advanceOf.contains(it.key()))
                sums[advanceOf.value(it.key())].returned += it.value();

        for (const auto &[key, s] : sums) {
            if (s.record == 0 || !s.committed)
                continue;
            // Worked example: committed 1.000,00 with annulments of 200,00 gives 800,00;
            // liquidated 900,00 with estornos of 50,00 and no return gives 850,00. Since 850,00 >
            // 800,00, the commitment is reported. Equal amounts pass.
            const qint64 committed = *s.committed - s.annulled;
            const qint64 liquidated = s.liquidated - s.estornos - s.returned;
            if (liquidated <= committed)
                continue;
            const QString value = describe(kCommitment, s.values);
            QString message = u"Empenho (%1): liquidado %2 maior que o empenhado %3 (empenho %4, anulações %5; liquidações %6, "
                              "estornos %7"_s
                                  .arg(value, money(liquidated), money(committed), money(*s.committed), money(s.annulled),
                                       money(s.liquidated), money(s.estornos));
            if (s.returned)
                message += u", devolução de adiantamento %1"_s.arg(money(s.returned));
            message += u')';
            add(Severity::Error, kRuleLiquidado, s.exporter, s.record, value, message);
        }
    }

    // Per payment: what the orders paid, net of their annulments, within what
    // the liquidations they settle hold, net of their estornos. Orders that
    // settle a common liquidation are judged together; an order that annuls
    // another (ANUL_NumNotaAnulacao) is no payment.
    void paidWithinLiquidated()
    {
        // paid and annulled are keyed by order number; liquidation and estorno are keyed by the
        // joined liquidation key.
        QHash<QString, qint64> paid, annulled, liquidation, estorno;
        QSet<QString> notes, seen;
        QHash<QString, int> orderRecord; // orders of this delivery -> record
        QHash<QString, QString> parent;   // union-find over "P<order>" and "L<liquidation>"
        // Follows parent links up to the root without path compression; a node absent from parent
        // is its own root.
        std::function<QString(const QString &)> find = [&](const QString &x) -> QString {
            QString root = x;
            while (parent.value(root, root) != root)
                root = parent.value(root);
            return root;
        };
        // Registers both nodes, then hangs a's root under b's root, so every order and liquidation
        // linked through shared rows ends up in one group.
        auto unite = [&](const QString &a, const QString &b) {
            for (const QString &node : {a, b})
                if (!parent.contains(node))
                    parent.insert(node, node);
            const QString ra = find(a), rb = find(b);
            if (ra != rb)
                parent.insert(ra, rb);
        };
        QStringList orderOrder; // orders of this delivery in file order

        for (DeliveryFiles *d : all()) {
            const bool current = d == &m_current;
            if (const PacketTable *t = d->table(u"PAGAMENTO_EMPENHO"_s)) {
                const int order = t->fieldIndex(u"PGTO_Numero"_s), value = t->fieldIndex(u"PGTO_Valor"_s);
                if (order >= 0 && value >= 0)
                    for (int r = 0; r < t->rowCount(); ++r) {
                        const QString o = cell(*t, r, order);
                        const auto v = cents(cell(*t, r, value));
                        // The first row of an order across deliveries wins, with the current
                        // delivery read first; later copies are ignored, so amounts are not added
                        // twice.
                        if (o.isEmpty() || !v || paid.contains(o))
                            continue;
                        paid.insert(o, *v);
                        if (current) {
                            orderRecord.insert(o, r + 1);
                            orderOrder << o;
                        }
                    }
            }
            if (const PacketTable *t = d->table(u"ANULACAO_PAGAMENTO_EMPENHO"_s)) {
                const int order = t->fieldIndex(u"PGTO_Numero"_s), note = t->fieldIndex(u"ANUL_NumNotaAnulacao"_s),
                          value = t->fieldIndex(u"ANUL_Valor"_s);
                if (order >= 0 && note >= 0 && value >= 0)
                    for (int r = 0; r < t->rowCount(); ++r) {
                        const QString o = cell(*t, r, order), n = cell(*t, r, note);
                        const auto v = cents(cell(*t, r, value));
                        // The note number is recorded even for rows whose amount does not parse,
                        // so an order used as an annulment note is never judged as a payment.
                        notes.insert(n);
                        if (!v || !firstTime(seen, u"A"_s + o + QChar(0x1e) + n))
                            continue;
                        annulled[o] += *v;
                    }
            }
            if (const PacketTable *t = d->table(u"LIQUIDACAO_EMPENHO"_s)) {
                const QList<int> key = columnsOf(*t, kLiquidation);
                const int value = t->fieldIndex(u"LIQ_Valor"_s);
                if (allFound(key) && value >= 0)
                    for (int r = 0; r < t->rowCount(); ++r) {
                        const QStringList k = cellsAt(*t, r, key);
                        const auto v = cents(cell(*t, r, value));
                        // Only the first row of each liquidation key is kept, so a liquidation
                        // held by several deliveries is counted once.
                        if (v && !liquidation.contains(keyOf(k)))
                            liquidation.insert(keyOf(k), *v);
                    }
            }
            if (const PacketTable *t = d->table(u"ANULACAO_LIQUIDACAO_EMPENHO"_s)) {
                const QList<int> key = columnsOf(*t, kLiquidation);
                const int note = t->fieldIndex(u"ANUL_NumNotaAnulacao"_s), value = t->fieldIndex(u"ANUL_Valor"_s);
                // A missing note column (-1) leaves the note empty in the dedup key.
                if (allFound(key) && value >= 0)
                    for (int r = 0; r < t->rowCount(); ++r) {
                        const QStringList k = cellsAt(*t, r, key);
                        const auto v = cents(cell(*t, r, value));
                        if (v && firstTime(seen, u"E"_s + keyOf(k) + QChar(0x1e) + cell(*t, r, note)))
                            estorno[keyOf(k)] += *v;
                    }
            }
            if (const PacketTable *t = d->table(u"PAGAMENTO_EMPENHO_LIQUIDACAO"_s)) {
                const QList<int> key = columnsOf(*t, kLiquidation);
                const int order = t->fieldIndex(u"PGTO_Numero"_s);
                if (allFound(key) && order >= 0)
                    for (int r = 0; r < t->rowCount(); ++r) {
                        const QStringList k = cellsAt(*t, r, key);
                        // The P and L prefixes keep an order number and a liquidation key from
                        // colliding as node names.
                        unite(u"P"_s + cell(*t, r, order), u"L"_s + keyOf(k));
                    }
            }
        }

        // The members of each group, orders and liquidations (an order no
        // liquidation names is a group of its own).
        for (const QString &o : std::as_const(orderOrder))
            if (!parent.contains(u"P"_s + o))
                parent.insert(u"P"_s + o, u"P"_s + o);
        // Each root maps to all of its nodes, orders and liquidations alike.
        QHash<QString, QStringList> members;
        for (auto it = parent.cbegin(); it != parent.cend(); ++it)
            members[find(it.key())] << it.key();
        QSet<QString> judged;
        // Groups are judged in the file order of this delivery's orders, each group once, and a
        // finding is reported on the first of its orders met.
        for (const QString &o : std::as_const(orderOrder)) {
            if (notes.contains(o))
                continue;
            const QString root = find(u"P"_s + o);
            if (judged.contains(root))
                continue;
            judged.insert(root);
            QStringList group = members.value(root);
            // Sorting puts every "L" node before every "P" node, so an unknown liquidation stops
            // the group before any order is summed.
            group.sort();
            qint64 paidSum = 0, liquidatedSum = 0;
            QStringList orders, liquidations;
            bool complete = true;
            for (const QString &m : std::as_const(group)) {
                const QString id = m.mid(1);
                if (m.startsWith(u'P')) {
                    if (notes.contains(id))
                        continue;
                    paidSum += paid.value(id) - annulled.value(id);
                    orders << id;
                } else {
                    if (!liquidation.contains(id)) {
                        complete = false; // the reference rule names it
                        break;
                    }
                    liquidatedSum += liquidation.value(id) - estorno.value(id);
                    liquidations << id.split(QChar(0x1f)).join(u" "_s);
                }
            }
            // Worked example: orders 1 (100,00) and 2 (50,00) settle one liquidation of 120,00
            // with no estorno. The group pays 150,00 against 120,00 liquidated and is reported
            // once, on order 1.
            if (!complete || paidSum <= liquidatedSum)
                continue;
            const QString value = u"PGTO_Numero "_s + o;
            // A group with no liquidation gets the "sem liquidação" message whenever its net paid
            // amount is above zero.
            const QString message =
                liquidations.isEmpty()
                    ? u"Pagamento %1 (%2) sem liquidação em PAGAMENTO_EMPENHO_LIQUIDACAO.XML"_s.arg(o, money(paidSum))
                    : u"Pagamento %1: pago %2 maior que o liquidado %3 (pagamentos %4; liquidações %5)"_s.arg(
                          o, money(paidSum), money(liquidatedSum), orders.join(u", "_s), liquidations.join(u"; "_s));
            add(Severity::Error, kRulePago, u"PAGAMENTO_EMPENHO"_s, orderRecord.value(o), value, message);
        }
    }

    // The month's journal: debits equal credits. When they do not, each entry
    // whose own debits and credits differ is named.
    void journalBalances()
    {
        const PacketTable *t = m_current.table(u"LANCAMENTO_CONTABIL_DIARIO"_s);
        if (!t)
            return;
        const int seq = t->fieldIndex(u"LCDXRB_NumSequencial"_s), debit = t->fieldIndex(u"LCDXRB_ValorDebito"_s),
                  credit = t->fieldIndex(u"LCDXRB_ValorCredito"_s);
        if (seq < 0 || debit < 0 || credit < 0)
            return;
        qint64 debits = 0, credits = 0;
        QHash<QString, qint64> difference;
        QHash<QString, int> first;
        QStringList order;
        for (int r = 0; r < t->rowCount(); ++r) {
            // A debit or credit cell that is not an amount counts as zero in both the month's
            // totals and the entry's difference.
            const qint64 d = cents(cell(*t, r, debit)).value_or(0), c = cents(cell(*t, r, credit)).value_or(0);
            debits += d;
            credits += c;
            const QString s = cell(*t, r, seq);
            if (!first.contains(s)) {
                first.insert(s, r + 1);
                order << s;
            }
            // Per sequence number, debits minus credits: an entry with debit 100,00 and credit
            // 90,00 keeps a difference of 10,00.
            difference[s] += d - c;
        }
        // When the month balances, no entry is named, even if unbalanced entries cancel each other
        // out.
        if (debits == credits)
            return;
        for (const QString &s : std::as_const(order)) {
            if (difference.value(s) == 0)
                continue;
            add(Severity::Error, kRuleDiario, u"LANCAMENTO_CONTABIL_DIARIO"_s, first.value(s), u"LCDXRB_NumSequencial "_s + s,
                u"Lançamento %1 com débitos e créditos diferentes (diferença %2); o mês soma débitos %3 e créditos %4"_s.arg(
                    s, money(difference.value(s)), money(debits), money(credits)));
        }
    }

    DeliveryFiles m_current;
    std::vector<std::unique_ptr<DeliveryFiles>> m_earlier;
    bool m_earlierGiven;
    QList<Finding> m_findings;
};

// ---- Earlier deliveries.

// The month of a Mensal delivery, "YYYY-MM": the most frequent month of the
// dates of its month-bound files; empty when it has none.
QString monthOf(DeliveryFiles &d)
{
    // Dates are dd/mm/yyyy and are rewritten as "yyyy-mm", so string order is chronological. Among
    // months with the same count, the earliest wins.
    static const QList<QPair<QString, QString>> dated{{u"LANCAMENTO_CONTABIL_DIARIO"_s, u"MCC_Data"_s},
                                                      {u"EMPENHO"_s, u"EMP_Data"_s},
                                                      {u"LIQUIDACAO_EMPENHO"_s, u"LIQ_Data"_s},
                                                      {u"PAGAMENTO_EMPENHO"_s, u"PGTO_Data"_s}};
    QHash<QString, int> count;
    for (const auto &[exporter, field] : dated) {
        const PacketTable *t = d.table(exporter);
        const int c = t ? t->fieldIndex(field) : -1;
        if (c < 0)
            continue;
        for (int r = 0; r < t->rowCount(); ++r) {
            const QString v = cell(*t, r, c); // dd/mm/yyyy
            // Only ten-character dates count, and the zero date is skipped.
            if (v.size() == 10 && v != u"00/00/0000"_s)
                ++count[v.mid(6, 4) + u'-' + v.mid(3, 2)];
        }
    }
    QString best;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (best.isEmpty() || it.value() > count.value(best) || (it.value() == count.value(best) && it.key() < best))
            best = it.key();
    return best;
}

// True only when both folders hold the same XML names, compared without case, and every file pair
// is byte-identical. removeDuplicates drops a file listed by both patterns.
bool sameFiles(const QString &a, const QString &b)
{
    const QDir da(a), db(b);
    QStringList na = da.entryList({u"*.xml"_s, u"*.XML"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList nb = db.entryList({u"*.xml"_s, u"*.XML"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    na.removeDuplicates();
    nb.removeDuplicates();
    if (na.size() != nb.size())
        return false;
    for (int i = 0; i < na.size(); ++i) {
        if (na.at(i).compare(nb.at(i), Qt::CaseInsensitive) != 0)
            return false;
        QFile fa(da.filePath(na.at(i))), fb(db.filePath(nb.at(i)));
        if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.readAll() != fb.readAll())
            return false;
    }
    return true;
}

// A folder that kindOfFolder recognises and that holds XML files is a delivery and is not searched
// further. Otherwise up to depth more levels are searched. The canonical path lets one folder
// reached by different paths be recognised as one.
void collectDeliveries(const QString &path, int depth, QStringList &out)
{
    const QDir dir(path);
    Kind kind;
    if (kindOfFolder(path, kind) && !dir.entryList({u"*.xml"_s, u"*.XML"_s}, QDir::Files).isEmpty()) {
        out << QDir::cleanPath(QFileInfo(path).canonicalFilePath());
        return;
    }
    if (depth == 0)
        return;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        collectDeliveries(dir.filePath(sub), depth - 1, out);
}

} // namespace

const QList<CrossRule> &crossRules()
{
    // Built once: one entry per reference rule, then the three sum rules. reportLines follows this
    // order.
    static const QList<CrossRule> rules = [] {
        QList<CrossRule> out;
        for (const ReferenceRule &r : referenceRules())
            out << CrossRule{r.id, r.title, r.detail};
        out << CrossRule{kRuleLiquidado, u"Por empenho, o liquidado cabe no empenhado"_s,
                         u"EMP_Valor menos as anulações (ANULACAO_EMPENHO) contra LIQ_Valor menos os estornos "
                         "(ANULACAO_LIQUIDACAO_EMPENHO) e as devoluções de adiantamento (DEVOLUCAO_ADIANTAMENTO, pelo processo "
                         "de ADIANTAMENTO)."_s};
        out << CrossRule{kRulePago, u"Por pagamento, o pago cabe no liquidado"_s,
                         u"PGTO_Valor menos as anulações (ANULACAO_PAGAMENTO_EMPENHO) contra o liquidado, menos os estornos, das "
                         "liquidações que PAGAMENTO_EMPENHO_LIQUIDACAO liga a ele (pagamentos que pagam a mesma liquidação "
                         "somados juntos)."_s};
        out << CrossRule{kRuleDiario, u"No diário do mês, débitos iguais aos créditos"_s,
                         u"Soma de LCDXRB_ValorDebito e de LCDXRB_ValorCredito de LANCAMENTO_CONTABIL_DIARIO_XRB; quando "
                         "diferem, os lançamentos (LCDXRB_NumSequencial) desequilibrados."_s};
        return out;
    }();
    return rules;
}

// Linear search by id; the returned pointer points into the static list and is null for an unknown
// id.
const CrossRule *crossRule(const QString &id)
{
    for (const CrossRule &r : crossRules())
        if (r.id == id)
            return &r;
    return nullptr;
}

int CrossCheck::errors() const
{
    return int(std::count_if(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.severity == Severity::Error; }));
}

int CrossCheck::notices() const
{
    // Every finding that is not an error counts as a notice.
    return int(findings.size()) - errors();
}

QString CrossCheck::summary() const
{
    return u"Resumo das referências entre arquivos: %1 erro(s), %2 aviso(s)."_s.arg(errors()).arg(notices());
}

// For each rule, errors come before notices, and notices appear only when withNotices is set.
// maxPerRule caps the lines per group: 25 findings with a cap of 10 give 10 lines and "... e mais
// 15".
QStringList CrossCheck::reportLines(int maxPerRule, bool withNotices) const
{
    QStringList lines;
    QString heading = u"Referências entre arquivos ("_s;
    // Three headings: no earlier deliveries were asked for, some were asked for but none were
    // found, or the count found.
    if (!earlierGiven)
        heading += u"sem entregas anteriores"_s;
    else if (earlier.isEmpty())
        heading += u"nenhuma entrega anterior encontrada"_s;
    else
        heading += earlier.size() == 1 ? u"1 entrega anterior"_s : u"%1 entregas anteriores"_s.arg(earlier.size());
    lines << heading + u"):"_s;
    for (const QString &e : earlier)
        lines << u"      anterior: "_s + QDir::toNativeSeparators(e);
    for (const CrossRule &rule : crossRules()) {
        for (Severity severity : {Severity::Error, Severity::Notice}) {
            if (severity == Severity::Notice && !withNotices)
                continue;
            QList<const Finding *> group;
            for (const Finding &f : findings)
                if (f.rule == rule.id && f.severity == severity)
                    group << &f;
            if (group.isEmpty())
                continue;
            lines << u"- [%1] %2: %3"_s.arg(severity == Severity::Error ? u"erro"_s : u"aviso"_s, rule.title,
                                            group.size() == 1 ? u"1 registro"_s : u"%1 registros"_s.arg(group.size()));
            for (int i = 0; i < group.size() && i < maxPerRule; ++i)
                lines << u"      %1, registro %2: %3"_s.arg(group.at(i)->fileName).arg(group.at(i)->record).arg(group.at(i)->message);
            if (group.size() > maxPerRule)
                lines << u"      ... e mais %1"_s.arg(group.size() - maxPerRule);
        }
    }
    if (findings.isEmpty())
        lines << u"- Nenhum problema nas referências e somas entre os arquivos."_s;
    lines << summary();
    return lines;
}

QStringList earlierDeliveries(const QString &path, const QString &current)
{
    const QString self = QDir::cleanPath(QFileInfo(current).canonicalFilePath());
    Kind kind;
    const bool known = kindOfFolder(current, kind);
    QStringList found;
    // Searches four folder levels below path; a folder reached twice is listed once.
    collectDeliveries(path, 4, found);
    found.removeDuplicates();

    std::optional<QString> selfMonth;
    struct Month
    {
        QString folder;
        QDateTime newest;
    };
    QHash<QString, Month> newestOfMonth;
    QStringList out;
    for (const QString &f : std::as_const(found)) {
        // Skips the current delivery itself and any folder inside it.
        if (f == self || f.startsWith(self + u'/'))
            continue;
        Kind k;
        kindOfFolder(f, k);
        // Among folders of the current kind, CargaInicial and Orcamento are always dropped, and
        // Tempestivos only when its files are identical to the current ones.
        if (known && k == kind) {
            if (kind == Kind::CargaInicial || kind == Kind::Orcamento)
                continue;
            if (kind == Kind::Tempestivos && sameFiles(f, self))
                continue;
        }
        if (k == Kind::Mensal) {
            DeliveryFiles d(f);
            const QString month = monthOf(d);
            if (known && kind == Kind::Mensal) {
                if (!selfMonth) {
                    DeliveryFiles me(self);
                    selfMonth = monthOf(me);
                }
                // For a Mensal check, only months before the current one are kept; when either
                // month cannot be found, the folder stays.
                if (!month.isEmpty() && !selfMonth->isEmpty() && month >= *selfMonth)
                    continue;
            }
            // One folder per month: a folder with newer files replaces the one kept so far, and
            // with a tie or older files the first found stays.
            if (!month.isEmpty()) {
                const QDateTime newest = d.newest();
                auto it = newestOfMonth.find(month);
                if (it != newestOfMonth.end()) {
                    if (newest <= it->newest)
                        continue;
                    out.removeAll(it->folder);
                }
                newestOfMonth.insert(month, Month{f, newest});
            }
        }
        // Folders of other kinds, and Mensal folders whose month cannot be found, are always kept.
        out << f;
    }
    return out;
}

CrossCheck crossCheckDelivery(const QString &folder, const QStringList &earlier, bool earlierGiven)
{
    CrossCheck result;
    result.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The bool result of kindOfFolder is ignored; result.kind holds whatever it set.
    kindOfFolder(folder, result.kind);
    result.earlierGiven = earlierGiven;
    result.earlier = earlier;
    Checker checker(result.folder, earlier, earlierGiven);
    result.findings = checker.run();
    return result;
}

} // namespace xrbqj::generator
