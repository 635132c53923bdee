/*
 * Holds the fixed annex list in display order and finds items in it by number. item builds each
 * entry from a Latin-1 number and a UTF-8 title, making the caption "Anexo <number> - <title>" and
 * the window "TFrmAnexo<number>"; the term's entry is spelled out because its caption and window
 * do not follow that pattern. The list is a function-local static, built on the first call and
 * kept for the program's life, so the pointers annexListItem returns stay valid.
 */
#include "annexes/engine/annexlist.h"

namespace xrbqj::annexes {

namespace {

AnnexListItem item(const char *number, const char *title)
{
    const QString n = QString::fromLatin1(number);
    // item("II", "Balancete ...") gives number "II", caption "Anexo II - Balancete ..." and window
    // "TFrmAnexoII".
    return {n, QStringLiteral("Anexo ") + n + QStringLiteral(" - ") + QString::fromUtf8(title), QStringLiteral("TFrmAnexo") + n};
}

} // namespace

const QList<AnnexListItem> &annexList()
{
    // Built once, on the first call; later calls return the same list.
    static const QList<AnnexListItem> items{
        item("I", "Cadastro dos Responsáveis"),
        item("II", "Balancete de Verificação do Sistema Financeiro"),
        item("III", "Balancete de Verificação do Sistema Orçamentário"),
        item("IV", "Identificação das Ocorrências Mensais Relativas aos Repasses Concedidos"),
        item("V", "Demonstrativo Analítico dos Repasses Recebidos"),
        item("VI", "Demonstrativo Analítico das Ocorrências Mensais relativas as Receitas e Despesas Extra-Orçamentárias"),
        item("VII", "Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias ao RPPS"),
        item("VIII", "Demonstrativo Analítico das Ocorrências Mensais relativas às Contribuições Previdenciárias ao RGPS - INSS"),
        item("IX", "Demonstrativo Analítico das Ocorrências Mensais relativas a Adiantamentos Concedidos"),
        item("X", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas"),
        item("XVI", "Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Abertos"),
        item("XVII", "Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Homologados"),
        item("XVIII", "Demonstrativo Analítico das Ocorrências Mensais relativas a Contratos e Instrumentos Congêneres"),
        item("XIX", "Demonstrativo Analítico das Ocorrências Mensais relativas a Alterações Contratuais"),
        item("XX", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios"),
        item("XXI", "Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios"),
        item("XXII", "Demonstrativo Analítico das Ocorrências Mensais relativas a Transferências de Convênios - Recebidas e Concedidas"),
        item("XXIII", "Demonstrativo Analítico das Execuções Fiscais Iniciadas no Exercício"),
        item("XXIV", "Demonstrativo Analítico das Ocorrências Mensais relativas a Benefícios Fiscais Concedidos"),
        item("XXV", "Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais"),
        item("XXVI", "Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis Adquiridos"),
        item("XXVII", "Demonstrativo Analítico das Ocorrências Mensais relativas a Bens Móveis e Imóveis Baixados"),
        item("XXVIII", "Demonstrativo Analítico das Contas Bancárias"),
        item("XXIX", "Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no Mês"),
        item("XXX", "Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos do Mês"),
        item("XXXII", "Demonstrativo Analítico da Utilização dos Recursos"),
        item("XXXIII", "Demonstrativo do Valor Total da Remuneração Utilizada como Base de Cálculo da Contribuição Previdenciária"),
        item("XXXIV", "Demonstrativo das Alíquotas de Contribuição ao RPPS"),
        item("XLI", "Demosntrativo das Despesas com Manutenção do RPPS no Exercício"),
        item("XLII", "Justificativas para o não-envio dos Documentos/Informações"),
        {QStringLiteral("TERMO"), QStringLiteral("Termo de Verificação de Saldo"), QStringLiteral("TFrmTermo")},
    };
    return items;
}

const AnnexListItem *annexListItem(const QString &number)
{
    // Surrounding spaces are ignored and case does not matter, so " ii " finds "II"; the first
    // matching item is returned.
    const QString n = number.trimmed();
    for (const AnnexListItem &i : annexList())
        if (i.number.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    // Any number outside the list, an empty one included, gives nullptr.
    return nullptr;
}

} // namespace xrbqj::annexes
