// The suppliers registered during the year were dated when they were made,
// before the commitments, procurements and contracts drew on them at random:
// an accounting system registers a supplier before it is used. Each one used
// before its registration date is registered on the day of its first use
// (a procurement of an earlier year dates it in that year), so the month's
// CADASTRO_GERAL carries every supplier the month's files name.

#include "core/database.h"
#include "demo/seeder.h"

#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

void registerBeforeUse(SeedContext &c)
{
    QList<QPair<int, QDate>> moves;
    QSqlQuery q = c.db().query(
        u"SELECT F.CODIF, F.DTCAD, "
        "(SELECT MIN(D.DATAE) FROM DESPES D WHERE D.CODIF = F.CODIF), "
        "(SELECT MIN(CAST(L.DATAE AS DATE)) FROM PROLIC P INNER JOIN CADLIC L ON L.NUMLIC = P.NUMLIC WHERE P.CODIF = F.CODIF), "
        "(SELECT MIN(CAST(L.DATAE AS DATE)) FROM CADPRO P INNER JOIN CADLIC L ON L.NUMLIC = P.NUMLIC WHERE P.CODIF = F.CODIF), "
        "(SELECT MIN(CAST(L.DATAE AS DATE)) FROM DOCUMENTOS_RTF R INNER JOIN CADLIC L ON L.NUMLIC = R.NUMLIC WHERE R.NUMERO = F.CODIF), "
        "(SELECT MIN(T.DTASSI) FROM CONTRATOS T WHERE T.CODIF = F.CODIF), "
        "(SELECT MIN(V.DATA) FROM CADCONV V WHERE V.CODIF = F.CODIF OR V.CODIF_CONC = F.CODIF) "
        "FROM DESFOR F WHERE F.DTCAD >= ? ORDER BY F.CODIF"_s,
        {QDate(c.year(), 1, 1)});
    while (q.next()) {
        const QDate registered = q.value(1).toDate();
        QDate first = registered;
        for (int i = 2; i <= 7; ++i) {
            const QDate used = q.value(i).toDate();
            if (used.isValid() && used < first)
                first = used;
        }
        if (first < registered)
            moves.append({q.value(0).toInt(), first});
    }
    for (const auto &[codif, date] : moves)
        c.db().execute(u"UPDATE DESFOR SET DTCAD = ? WHERE CODIF = ?"_s, {date, codif});
}

// After every seeder that names suppliers.
const SeederRegistrar registrations(u"datas de cadastro dos fornecedores"_s, 990, registerBeforeUse);

} // namespace
} // namespace xrbqj::demo
