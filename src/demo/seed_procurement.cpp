// Procurements of the purchasing module: cost centres, products, the
// procurement committees and their members, the procurements themselves
// (most sent to the court on 15 January, a few on other days, some never),
// their price surveys, bids, participants, invitations and notices. The
// suppliers, allocations and entities are the other seeds' and are found by
// query. Some rows are wrong on purpose (no publication date, no vehicle) and
// no notice PDF lies beside the files, so the Tempestivos log has something
// to show.

#include "core/database.h"
#include "core/errors.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Product
{
    QString code;
    QString kind; // 'M' material, 'S' service
    QString name;
    double price; // estimated unit price
    QString element;
    QString desdobro;
};

struct Item
{
    int product; // index into products()
    double quantity;
};

struct Procurement
{
    QString numlic; // "NNNN/YY"
    QString numpro;
    QString licit;
    QDate opened;
    int comp; // 0, 1 open; 3 homologated; 4 revoked
    QString object;
    QString criterion;
    QString priceRegistry;
    QVariant vehicle; // publication vehicle
    bool published;
    int costCentre; // 0: none (the client's entity)
    QVariant sentOn;
    QList<Item> items;
};

const QList<Product> &products()
{
    static const QList<Product> list{
        {u"001.0012"_s, u"M"_s, u"PAPEL SULFITE A4 75G RESMA COM 500 FOLHAS"_s, 24.90, u"30"_s, u"16"_s},
        {u"001.0031"_s, u"M"_s, u"CANETA ESFEROGRÁFICA AZUL CAIXA COM 50"_s, 38.50, u"30"_s, u"16"_s},
        {u"001.0047"_s, u"M"_s, u"GRAMPEADOR DE MESA 26/6"_s, 32.00, u"30"_s, u"16"_s},
        {u"003.0005"_s, u"M"_s, u"ARROZ TIPO 1 PACOTE 5 KG"_s, 27.90, u"30"_s, u"07"_s},
        {u"003.0011"_s, u"M"_s, u"FEIJÃO CARIOCA TIPO 1 PACOTE 1 KG"_s, 8.45, u"30"_s, u"07"_s},
        {u"003.0020"_s, u"M"_s, u"LEITE INTEGRAL UHT 1 LITRO"_s, 5.29, u"30"_s, u"07"_s},
        {u"003.0034"_s, u"M"_s, u"ÓLEO DE SOJA 900 ML"_s, 6.99, u"30"_s, u"07"_s},
        {u"005.0102"_s, u"M"_s, u"DIPIRONA SÓDICA 500 MG COMPRIMIDO"_s, 0.12, u"30"_s, u"09"_s},
        {u"005.0118"_s, u"M"_s, u"AMOXICILINA 500 MG CÁPSULA"_s, 0.35, u"30"_s, u"09"_s},
        {u"005.0240"_s, u"M"_s, u"SORO FISIOLÓGICO 0,9% FRASCO 500 ML"_s, 4.80, u"30"_s, u"09"_s},
        {u"007.0003"_s, u"M"_s, u"DETERGENTE NEUTRO 500 ML"_s, 2.35, u"30"_s, u"22"_s},
        {u"007.0009"_s, u"M"_s, u"PAPEL HIGIÊNICO FOLHA DUPLA PACOTE COM 12 ROLOS"_s, 17.90, u"30"_s, u"22"_s},
        {u"009.0001"_s, u"S"_s, u"REFORMA DE COBERTURA E PINTURA DE PRÉDIO ESCOLAR (M²)"_s, 85.00, u"51"_s, u"00"_s},
        {u"009.0002"_s, u"S"_s, u"LOCAÇÃO DE IMÓVEL (MÊS)"_s, 2400.00, u"36"_s, u"15"_s},
        {u"009.0003"_s, u"S"_s, u"APRESENTAÇÃO ARTÍSTICA MUSICAL"_s, 60000.00, u"39"_s, u"23"_s},
        {u"009.0004"_s, u"S"_s, u"PAVIMENTAÇÃO ASFÁLTICA EM CBUQ (M²)"_s, 95.00, u"51"_s, u"00"_s},
        {u"009.0005"_s, u"S"_s, u"MANUTENÇÃO PREVENTIVA DE CONDICIONADORES DE AR"_s, 180.00, u"39"_s, u"17"_s},
    };
    return list;
}

// Cost centres: the secretariats of the prefeitura (1) and the câmara (2),
// coded after their organ.
struct CostCentre
{
    int code;
    int entity;
    QString organ;
    QString name;
};

const QList<CostCentre> &costCentres()
{
    static const QList<CostCentre> list{
        {101, 2, u"01"_s, u"CÂMARA MUNICIPAL"_s},
        {102, 1, u"02"_s, u"SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"_s},
        {103, 1, u"03"_s, u"SECRETARIA MUNICIPAL DE EDUCAÇÃO"_s},
        {104, 1, u"04"_s, u"SECRETARIA MUNICIPAL DE SAÚDE"_s},
        {105, 1, u"05"_s, u"SECRETARIA MUNICIPAL DE OBRAS"_s},
    };
    return list;
}

const CostCentre *costCentre(int code)
{
    for (const CostCentre &cc : costCentres())
        if (cc.code == code)
            return &cc;
    return nullptr;
}

QSqlQuery prepared(SeedContext &c, const QString &sql)
{
    QSqlQuery q(c.db().sql());
    if (!q.prepare(sql))
        throw DbError(sql.section(u' ', 0, 3) + u": "_s + q.lastError().text());
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw DbError(q.lastError().text());
}

QList<int> codes(SeedContext &c, const QString &sql)
{
    QList<int> out;
    QSqlQuery q = c.db().query(sql);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// A CPF with valid check digits, digits only, from a running number (the
// shared random generator is left alone so the other seeds stay as they are).
QString cpfDigits(int n)
{
    QString s = QString::number(100000000 + (n * 7919) % 900000000).left(9);
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        const int weight = s.size() + 1;
        for (int i = 0; i < s.size(); ++i)
            sum += s.at(i).digitValue() * (weight - i);
        const int r = sum % 11;
        s += QString::number(r < 2 ? 0 : 11 - r);
    }
    return s;
}

// The first expenditure line of the entity for the organ and element, else
// of the organ, else of the entity; none when the entity has no lines.
class Lines
{
public:
    explicit Lines(SeedContext &c)
    {
        QSqlQuery q = c.db().query(u"SELECT FICHA, EMPRESA, ORGAO, ELEMENTO FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA"_s);
        while (q.next()) {
            const int ficha = q.value(0).toInt();
            const QString entity = q.value(1).toString();
            const QString organ = q.value(2).toString().trimmed();
            const QString element = q.value(3).toString().trimmed();
            for (const QString &key : {entity + u'|' + organ + u'|' + element, entity + u'|' + organ + u'|', entity + u"||"_s})
                if (!m_lines.contains(key))
                    m_lines.insert(key, ficha);
        }
    }

    QVariant find(int entity, const QString &organ, const QString &element) const
    {
        const QString e = QString::number(entity);
        for (const QString &key : {e + u'|' + organ + u'|' + element, e + u'|' + organ + u'|', e + u"||"_s})
            if (m_lines.contains(key))
                return m_lines.value(key);
        return {};
    }

private:
    QHash<QString, int> m_lines;
};

QList<Procurement> procurements(const SeedContext &c)
{
    const int y = c.year();
    const QString yy = QString::number(y % 100).rightJustified(2, u'0');
    const QString py = QString::number((y - 1) % 100).rightJustified(2, u'0');
    const QDate sent(y, 1, 15);
    const QString diario = u"DIÁRIO OFICIAL DO MUNICÍPIO"_s;
    QList<Procurement> list{
        {u"0087/"_s + py, u"0412/"_s + QString::number(y - 1), u"MAT / SERV - CONVITE"_s, QDate(y - 1, 11, 20), 3,
         u"AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA AS SECRETARIAS MUNICIPAIS"_s, u"MENOR PREÇO"_s, u"N"_s, diario, true, 102, sent,
         {{0, 800}, {1, 60}, {2, 40}}},
        {u"0091/"_s + py, u"0430/"_s + QString::number(y - 1), u"PREGÃO PRESENCIAL"_s, QDate(y - 1, 12, 1), 3,
         u"AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR"_s, u"MENOR PREÇO"_s, u"S"_s,
         u"DIÁRIO OFICIAL DO MUNICÍPIO E JORNAL DIÁRIO DA MANHÃ"_s, true, 103, sent, {{3, 1200}, {4, 2500}, {5, 6000}, {6, 900}}},
        {u"0095/"_s + py, u"0447/"_s + QString::number(y - 1), u"OBRA TOMADA"_s, QDate(y - 1, 12, 12), 4,
         u"REFORMA DA COBERTURA DA ESCOLA MUNICIPAL PROFESSORA ANA NERY"_s, u"MENOR PREÇO"_s, u"N"_s, diario, true, 103, sent,
         {{12, 1800}}},
        {u"0001/"_s + yy, u"0003/"_s + QString::number(y), u"PREGÃO ELETRÔNICO"_s, QDate(y, 1, 3), 1,
         u"AQUISIÇÃO DE MEDICAMENTOS DA FARMÁCIA BÁSICA"_s, u"MENOR PREÇO"_s, u"S"_s, diario, true, 104, sent,
         {{7, 120000}, {8, 60000}, {9, 4000}}},
        // Published without a date.
        {u"0002/"_s + yy, u"0005/"_s + QString::number(y), u"DISPENSA DE LICITACAO"_s, QDate(y, 1, 4), 0,
         u"LOCAÇÃO DE IMÓVEL PARA O CONSELHO TUTELAR"_s, QString(), u"N"_s, diario, false, 102, sent, {{13, 12}}},
        // Without a cost centre (the client's entity) and without a vehicle.
        {u"0003/"_s + yy, u"0006/"_s + QString::number(y), u"INEXIGIBILIDADE"_s, QDate(y, 1, 5), 1,
         u"CONTRATAÇÃO DE SHOW ARTÍSTICO PARA O ANIVERSÁRIO DA CIDADE"_s, QString(), u"N"_s, QVariant(), true, 0, sent, {{14, 1}}},
        // The câmara's.
        {u"0004/"_s + yy, u"0001/"_s + QString::number(y), u"MAT / SERV - CONVITE"_s, QDate(y, 1, 5), 1,
         u"AQUISIÇÃO DE MATERIAL DE LIMPEZA E HIGIENE PARA A CÂMARA MUNICIPAL"_s, u"MENOR PREÇO"_s, u"N"_s, u"MURAL DA CÂMARA MUNICIPAL"_s,
         true, 101, sent, {{10, 300}, {11, 150}}},
        // Sent on other days, and one never sent.
        {u"0005/"_s + yy, u"0021/"_s + QString::number(y), u"MAT / SERV - TOMADA"_s, QDate(y, 2, 1), 1,
         u"MANUTENÇÃO PREVENTIVA DOS CONDICIONADORES DE AR DOS PRÉDIOS PÚBLICOS"_s, u"MENOR PREÇO"_s, u"N"_s, diario, true, 102,
         QDate(y, 2, 15), {{16, 140}}},
        {u"0006/"_s + yy, u"0034/"_s + QString::number(y), u"OBRA CONCORRENCIA"_s, QDate(y, 2, 20), 1,
         u"PAVIMENTAÇÃO ASFÁLTICA DAS RUAS DO BAIRRO JARDIM PRIMAVERA"_s, u"TÉCNICA E PREÇO"_s, u"N"_s, diario, true, 105,
         QDate(y, 3, 1), {{15, 12000}}},
        {u"0007/"_s + yy, u"0051/"_s + QString::number(y), u"LEILAO"_s, QDate(y, 3, 10), 0, u"ALIENAÇÃO DE VEÍCULOS INSERVÍVEIS"_s,
         u"MAIOR LANCE"_s, u"N"_s, diario, true, 102, QVariant(), {}},
    };
    // More of the year's procurements with the scale, each sent on the 15th of
    // its month (the first ones on 15 January).
    static const QStringList modalities{u"MAT / SERV - CONVITE"_s, u"PREGÃO PRESENCIAL"_s, u"MAT / SERV - TOMADA"_s,
                                        u"PREGÃO ELETRÔNICO"_s, u"DISPENSA DE LICITACAO"_s};
    const int extra = 4 * (c.scale() - 1);
    for (int k = 0; k < extra; ++k) {
        const int number = 8 + k;
        const int month = 1 + k % 12;
        const int cc = 102 + k % 4;
        Procurement p{u"%1/%2"_s.arg(number, 4, 10, QLatin1Char('0')).arg(yy), u"%1/%2"_s.arg(60 + k, 4, 10, QLatin1Char('0')).arg(y),
                      modalities.at(k % modalities.size()), QDate(y, month, 2), k % 3 == 0 ? 3 : 1,
                      u"AQUISIÇÃO DE MATERIAIS PARA A SECRETARIA (PROCESSO %1)"_s.arg(60 + k), u"MENOR PREÇO"_s, u"N"_s, diario, true, cc,
                      QDate(y, month, 15), {{(k * 3) % 12, 100.0 + 10 * k}, {(k * 3 + 1) % 12, 50.0 + 5 * k}}};
        list.append(p);
    }
    return list;
}

void seedProcurement(SeedContext &c)
{
    const int y = c.year();
    // Cost centres and products may already be kept by the stock seed.
    {
        QSqlQuery q = prepared(c, u"UPDATE OR INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESCRICAO) VALUES (?, ?, ?) MATCHING (CODCCUSTO, EMPRESA)"_s);
        for (const CostCentre &cc : costCentres())
            run(q, {cc.code, cc.entity, cc.name});
        QSqlQuery p = prepared(c, u"UPDATE OR INSERT INTO CADEST (CADPRO, TIPOPRO, DISC1) VALUES (?, ?, ?) MATCHING (CADPRO)"_s);
        for (const Product &product : products())
            run(p, {product.code, product.kind, product.name});
    }

    // Committees: the permanent committee and the auction team of the year and
    // of the year before (which judge the procurements opened then), and the
    // câmara's.
    const QString yearText = QString::number(y);
    const QString lastYear = QString::number(y - 1);
    c.insert(u"COMISSAO"_s, {u"CODCOMISS"_s, u"PORTARIA"_s, u"DATA"_s},
             {{1, u"001/"_s + yearText, QDate(y, 1, 2)}, {2, u"002/"_s + yearText, QDate(y, 1, 2)},
              {3, u"045/"_s + lastYear, QDate(y - 1, 3, 1)}, {4, u"118/"_s + lastYear, QDate(y - 1, 2, 1)},
              {5, u"119/"_s + lastYear, QDate(y - 1, 2, 1)}});
    const QList<QStringList> members{
        {u"1"_s, u"PRESIDENTE"_s, u"RENATA CRISTINA BORGES"_s}, {u"1"_s, u"SECRETÁRIO"_s, u"MARCOS VINÍCIUS TELES"_s},
        {u"1"_s, u"MEMBRO"_s, u"SILVANA APARECIDA ROCHA"_s},    {u"2"_s, u"PREGOEIRO"_s, u"FÁBIO HENRIQUE MATOS"_s},
        {u"2"_s, u"EQUIPE DE APOIO"_s, u"LARISSA GOMES PINTO"_s}, {u"2"_s, u"EQUIPE DE APOIO"_s, u"EDSON LUIZ CARVALHO"_s},
        {u"3"_s, u"PRESIDENTE"_s, u"GERALDO MAGELA SOUSA"_s},   {u"3"_s, u"MEMBRO"_s, u"TATIANE ALVES DUTRA"_s},
        {u"4"_s, u"PRESIDENTE"_s, u"RENATA CRISTINA BORGES"_s}, {u"4"_s, u"SECRETÁRIO"_s, u"OSVALDO PIRES NETO"_s},
        {u"5"_s, u"PREGOEIRO"_s, u"FÁBIO HENRIQUE MATOS"_s},    {u"5"_s, u"EQUIPE DE APOIO"_s, u"LARISSA GOMES PINTO"_s}};
    QList<QVariantList> memberRows;
    for (int i = 0; i < members.size(); ++i)
        memberRows.append({members.at(i).at(0).toInt(), i + 1, members.at(i).at(1), cpfDigits(31 + i), members.at(i).at(2)});
    c.insert(u"MEMBROS"_s, {u"CODCOMISS"_s, u"CODIGO"_s, u"CARGO"_s, u"CPF"_s, u"NOME"_s}, memberRows);

    // Bidders among the legal persons with a CNPJ, landlords and artists
    // among the natural persons.
    const QList<int> firms = codes(c, u"SELECT CODIF FROM DESFOR WHERE CODTIP = '01' AND INSMF IS NOT NULL ORDER BY CODIF"_s);
    const QList<int> people = codes(c, u"SELECT CODIF FROM DESFOR WHERE CODTIP = '02' AND INSMF IS NOT NULL ORDER BY CODIF"_s);
    const Lines lines(c);

    QList<QVariantList> cadlic, licitcomiss, cadorc, icadorc, cadpro, prolic, documents;
    int survey = 1000;
    int turn = 0;
    for (const Procurement &p : procurements(c)) {
        const CostCentre *cc = costCentre(p.costCentre);
        const int entity = cc ? cc->entity : 1;
        const QString organ = cc ? cc->organ : u"02"_s;
        const QDate notice = p.opened.addDays(2);
        const QDate deadline = notice.addDays(p.licit.startsWith(u"PREGÃO"_s) ? 8 : 15);
        const bool done = p.comp == 3 || p.comp == 4;
        const QDate homologated = done ? deadline.addDays(10) : QDate();
        double estimate = 0;
        for (const Item &item : p.items)
            estimate += item.quantity * products().at(item.product).price;
        cadlic.append({p.numlic, p.numpro, p.licit, QDateTime(p.opened, QTime(9, 0)), notice,
                       p.published ? QVariant(QDateTime(notice.addDays(1), QTime(0, 0))) : QVariant(),
                       done ? QVariant(QDateTime(homologated, QTime(0, 0))) : QVariant(),
                       p.comp == 3 ? QVariant(homologated.addDays(-2)) : QVariant(), deadline, p.comp, p.object,
                       p.criterion.isEmpty() ? QVariant() : QVariant(p.criterion), p.priceRegistry, qRound64(estimate * 100) / 100.0, p.vehicle,
                       cc ? QVariant(cc->code) : QVariant(), p.sentOn});
        const bool auction = p.licit.startsWith(u"PREGÃO"_s);
        const bool before = p.opened.year() < y;
        licitcomiss.append({p.numlic, entity == 2 ? 3 : before ? (auction ? 5 : 4) : (auction ? 2 : 1)});

        // Who bids: one supplier without dispute, two or three otherwise.
        const bool direct = p.licit.startsWith(u"DISPENSA"_s) || p.licit.startsWith(u"INEX"_s);
        QList<int> bidders;
        if (direct && !people.isEmpty())
            bidders << people.at(turn++ % people.size());
        else
            for (int k = 0; k < (entity == 2 ? 2 : 3) && !firms.isEmpty(); ++k)
                bidders << firms.at((turn + k) % firms.size());
        turn += 1;
        for (int b = 0; b < bidders.size(); ++b)
            prolic.append({p.numlic, bidders.at(b)});
        // Invitations for the invitation modalities, a notice for the rest.
        if (p.licit.contains(u"CONVITE"_s)) {
            for (int b = 0; b < bidders.size(); ++b)
                documents.append({p.numlic, bidders.at(b), b % 2 ? 7 : 6, notice.addDays(1 + b)});
        } else {
            documents.append({p.numlic, QVariant(), 1, notice});
        }

        for (int i = 0; i < p.items.size(); ++i) {
            const Item &item = p.items.at(i);
            const Product &product = products().at(item.product);
            const int number = i + 1;
            const QVariant ficha = lines.find(entity, organ, product.element);
            ++survey;
            cadorc.append({survey, p.numlic, number});
            icadorc.append({survey, number, product.code, item.quantity, product.price, ficha});
            const QString account = (product.element == u"51"_s ? u"4490"_s : u"3390"_s) + product.element + product.desdobro + u"0"_s
                                  + (product.desdobro == u"00"_s ? u"00"_s : u"01"_s);
            // Once judged, the lowest bid wins; a procurement still open or
            // revoked has no winner, a direct purchase its one supplier.
            for (int b = 0; b < bidders.size(); ++b) {
                const double factor = 0.94 + 0.03 * ((b + i + turn) % 4);
                const double price = qRound64(product.price * factor * 10000) / 10000.0;
                const bool winner = (p.comp == 3 || direct) && b == (i + turn) % bidders.size();
                cadpro.append({p.numlic, number, bidders.at(b), survey, winner ? u"1"_s : u"0"_s, item.quantity,
                               winner ? qRound64(product.price * 0.92 * 10000) / 10000.0 : price, product.code, ficha, product.element,
                               product.desdobro, account, cc ? QVariant(cc->code) : QVariant()});
            }
        }
    }
    c.insert(u"CADLIC"_s,
             {u"NUMLIC"_s, u"NUMPRO"_s, u"LICIT"_s, u"DATAE"_s, u"DTENV"_s, u"DTPUB"_s, u"DTHOM"_s, u"DTADJ"_s, u"DTENC"_s, u"COMP"_s,
              u"DISCR"_s, u"DISCR7"_s, u"REGISTROPRECO"_s, u"VALOR"_s, u"TIPOPUBL"_s, u"CODCCUSTO"_s, u"DTENVIO_XRB"_s},
             cadlic);
    c.insert(u"LICITCOMISS"_s, {u"NUMLIC"_s, u"CODCOMISS"_s}, licitcomiss);
    c.insert(u"CADORC"_s, {u"NUMORC"_s, u"NUMLIC"_s, u"ITEMLIC"_s}, cadorc);
    c.insert(u"ICADORC"_s, {u"NUMORC"_s, u"ITEM"_s, u"CADPRO"_s, u"QTD"_s, u"VALOR"_s, u"FICHA"_s}, icadorc);
    c.insert(u"CADPRO"_s,
             {u"NUMLIC"_s, u"ITEM"_s, u"CODIF"_s, u"NUMORC"_s, u"SUBEM"_s, u"QUAN1"_s, u"VAUN1"_s, u"CADPRO"_s, u"FICHA"_s, u"ELEMENTO"_s,
              u"DESDOBRO"_s, u"BALCO_XRB"_s, u"CODCCUSTO"_s},
             cadpro);
    c.insert(u"PROLIC"_s, {u"NUMLIC"_s, u"CODIF"_s}, prolic);
    c.insert(u"DOCUMENTOS_RTF"_s, {u"NUMLIC"_s, u"NUMERO"_s, u"TIPO"_s, u"DATADOC"_s}, documents);

    // The power of every expenditure line, which opens its abbreviated code.
    c.db().execute(u"UPDATE DESDIS D SET PODER = (SELECT E.PODER FROM TABEMPRESA E WHERE E.EMPRESA = D.EMPRESA) WHERE D.PODER IS NULL"_s);
}

// After the suppliers (250), the commitments and contracts (260) and the
// stock, before the manual entries (900).
const SeederRegistrar procurement(u"licitações"_s, 870, seedProcurement);

} // namespace
} // namespace xrbqj::demo
