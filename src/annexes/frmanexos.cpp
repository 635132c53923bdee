/*
 * Lists every entry of annexList() as a flat button and opens FrmAnexo modally for the one
 * clicked. Each button is named "Item" plus the entry's number, which is how item(), isMarked and
 * open find it again; the marked state is a dynamic property kept beside a red stylesheet.
 */
#include "annexes/frmanexos.h"

#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/frmanexo.h"
#include "core/errors.h"
#include "widgets/formkit.h"
#include "widgets/formregistry.h"
#include "widgets/messages.h"

#include <QGroupBox>
#include <QScrollArea>
#include <QPushButton>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {
const char kMarked[] = "marcado";
} // namespace

FrmAnexos::FrmAnexos(Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFrmAnexos"));
    setWindowTitle(QStringLiteral("Anexos do XRB - QJ"));
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *group = new QGroupBox(QStringLiteral("Anexos XRB/QJ"), scroll);
    group->setObjectName(QStringLiteral("GrupoAnexos"));
    auto *items = new QVBoxLayout(group);
    items->setSpacing(0);
    for (const annexes::AnnexListItem &entry : annexes::annexList()) {
        auto *b = new QPushButton(group);
        b->setObjectName(QStringLiteral("Item") + entry.number);
        b->setText(entry.caption);
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; border: none; }"));
        // An undeclared annex keeps its click connection, but open returns at once because
        // findAnnex finds nothing.
        if (!annexes::findAnnex(entry.number)) {
            b->setEnabled(false);
            b->setToolTip(QString::fromUtf8(kProximaVersao));
        }
        const QString number = entry.number;
        connect(b, &QPushButton::clicked, this, [this, number] { open(number); });
        items->addWidget(b);
    }
    items->addStretch();
    scroll->setWidget(group);
    layout->addWidget(scroll);
    instalaEnterNosBotoes(this);
}

QPushButton *FrmAnexos::item(const QString &number) const
{
    // The number is upper-cased, so "ii" finds ItemII.
    return findChild<QPushButton *>(QStringLiteral("Item") + number.toUpper());
}

bool FrmAnexos::isMarked(const QString &number) const
{
    const QPushButton *b = item(number);
    // An unknown number has no button and reads as unmarked.
    return b && b->property(kMarked).toBool();
}

void FrmAnexos::open(const QString &number)
{
    QPushButton *b = item(number);
    const auto spec = annexes::findAnnex(number);
    if (!b || !spec)
        return;
    // Marked first, so the list shows which annexes were produced while it stays open.
    b->setProperty(kMarked, true);
    // The red style repeats the whole base sheet with a colour added, since setStyleSheet replaces
    // the sheet rather than adding to it.
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; border: none; color: red; }"));
    try {
        // The dialog lives on the stack and is destroyed when exec returns; an Error thrown while
        // building it is shown, and the item stays marked.
        FrmAnexo window(m_db, spec, this);
        window.exec();
    } catch (const Error &e) {
        erro(this, e.message());
    }
}

XRBQJ_REGISTER_FORM(TFrmAnexos, [](Database &db, QWidget *parent) -> QWidget * { return new FrmAnexos(db, parent); });

} // namespace xrbqj::ui
