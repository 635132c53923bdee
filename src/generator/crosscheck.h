#pragma once

// The check of a delivery as a whole, beside the per-file check of
// validation.h: what one file names must be in the file that holds it (a
// liquidation's commitment in EMPENHO, a supplier in CADASTRO_GERAL, a law in
// LEI, ...), in this delivery or in one sent before; and the amounts that
// must agree do (per commitment, what was liquidated within what was
// committed; per payment, what was paid within what was liquidated; the
// month's journal debits and credits).
//
// A finding is an error when this delivery and the earlier ones given decide
// it; a reference to something that may have gone in an earlier delivery
// that was not given is a notice.

#include "generator/runstate.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace xrbqj::generator {

enum class Severity { Error, Notice };

struct Finding
{
    Severity severity = Severity::Error;
    QString rule;     // the rule's id (crossRules())
    QString fileName; // the file of the row at fault, in the checked delivery
    int record = 0;   // 1-based row of that file
    QString value;    // the value at fault ("EMP_Numero 000018/2024, ...")
    QString message;  // Portuguese, naming the row, the value and what is wrong
};

// What the rules are, for the report, the window and the help.
struct CrossRule
{
    QString id;     // "empenho"
    QString title;  // "Todo empenho citado está em EMPENHO.XML"
    QString detail; // the files and fields it reads, one sentence
};
const QList<CrossRule> &crossRules();
const CrossRule *crossRule(const QString &id);

struct CrossCheck
{
    QString folder;
    Kind kind = Kind::Mensal;
    bool earlierGiven = false; // a folder of earlier deliveries was given
    QStringList earlier;       // the delivery folders read as earlier sends
    QList<Finding> findings;   // rule by rule, then file and record order

    int errors() const;
    int notices() const;
    // The section of the report: a heading, per rule and severity the rows
    // at fault (at most maxPerRule each, the rest counted) and a summary.
    // Detail lines are indented by six blanks. Without notices, the notices
    // are only counted in the summary.
    QStringList reportLines(int maxPerRule = 20, bool notices = true) const;
    QString summary() const;
};

// The delivery folders beneath `path` (itself, its subfolders, their
// subfolders... a few levels down) that a check of `current` takes as sent
// before it: not `current` itself; of its own kind, no Carga Inicial or
// Orçamento (the checked one replaces them), no Mensal of the same or a later
// month (of several sends of one month, the newest), no Tempestivos with the
// same files.
QStringList earlierDeliveries(const QString &path, const QString &current);

// The cross-file rules over one delivery folder, with the given earlier
// delivery folders. earlierGiven says whether the user named a folder of
// earlier deliveries (even one holding none): without it, what may have gone
// in an earlier delivery is a notice.
CrossCheck crossCheckDelivery(const QString &folder, const QStringList &earlier, bool earlierGiven);

} // namespace xrbqj::generator
