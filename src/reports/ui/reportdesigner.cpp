/*
 * An interactive dialog for editing a ReportTemplate. Each band is drawn on a QGraphicsScene as a
 * caption strip above a white area at kPxPerMm pixels per millimetre, and each item in it becomes
 * a DesignItem. The dialog holds a working copy, m_layout, and the selection (m_band, m_item, with
 * -1 for none). Every change calls pushUndo, changes m_layout, then calls rebuild(), which clears
 * and redraws the whole scene and refills the property panel. DesignItems report drags by band and
 * item index. Edits that rebuild are posted as queued calls, because the scene items they would
 * destroy are still inside their mouse handlers. m_loading stops the panel from writing back while
 * it is being filled.
 */
#include "reports/ui/reportdesigner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGraphicsItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace xrbqj {

namespace {
constexpr double k = ReportDesigner::kPxPerMm;
constexpr double kStrip = 16;  // band caption strip, px
constexpr double kLeft = 10;   // px left of the page
constexpr double kGrip = 7;    // resize corner, px
} // namespace

// An item on the design surface: drag to move, drag its lower-right corner to resize.
class DesignItem final : public QGraphicsRectItem
{
public:
    // r is already in scene pixels. m_item is a copy taken at rebuild time and is used only for
    // painting.
    DesignItem(ReportDesigner *designer, int band, int index, const ReportItem &item, const QRectF &r)
        : QGraphicsRectItem(r), m_designer(designer), m_band(band), m_index(index), m_item(item)
    {
        setFlags(ItemIsSelectable | ItemIsMovable);
        setAcceptHoverEvents(true);
    }

protected:
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF r = rect();
        if (m_item.kind == ItemKind::Line) {
            p->setPen(QPen(Qt::black, qMax(1.0, m_item.lineWidth * k)));
            // the item keeps a grabbable size; the line itself may be flat
            const QPointF end(m_item.rect.width() == 0 ? r.left() : r.right(),
                              m_item.rect.height() == 0 ? r.top() : r.bottom());
            p->drawLine(r.topLeft(), end);
        } else if (m_item.kind == ItemKind::Box) {
            p->setPen(QPen(Qt::black, qMax(1.0, m_item.lineWidth * k)));
            p->setBrush(m_item.fill ? QColor(230, 230, 230) : Qt::transparent);
            p->drawRect(r);
        } else if (m_item.kind == ItemKind::Image) {
            p->fillRect(r, QColor(220, 230, 245));
            p->drawText(r, Qt::AlignCenter, QStringLiteral("Imagem\n%1").arg(m_item.field));
        } else {
            QFont f(m_item.font.family);
            // Converts points to pixels at 96 dpi, e.g. 10 pt becomes 13 px, with at least 4 px.
            f.setPixelSize(qMax(4, qRound(m_item.font.size * 96.0 / 72.0)));
            f.setBold(m_item.font.bold);
            f.setItalic(m_item.font.italic);
            f.setUnderline(m_item.font.underline);
            p->setFont(f);
            p->setPen(m_item.kind == ItemKind::Label || m_item.kind == ItemKind::System ? Qt::black : QColor(0, 0, 160));
            QString text = m_item.text;
            // Data-bound text shows as [field] or [source.field], and sums show as Soma(...), so
            // the layout can be read without data.
            if (m_item.kind == ItemKind::Field || (m_item.kind == ItemKind::Memo && !m_item.field.isEmpty()))
                text = (m_item.aggregate == Aggregate::Sum ? QStringLiteral("Soma(%1)") : QStringLiteral("[%1]"))
                           .arg(m_item.source.isEmpty() ? m_item.field : m_item.source + u'.' + m_item.field);
            else if (m_item.kind == ItemKind::System)
                text += QStringLiteral("<sistema>");
            int flags = m_item.hAlign == HAlign::Right ? Qt::AlignRight : m_item.hAlign == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            flags |= m_item.kind == ItemKind::Memo ? (Qt::AlignTop | Qt::TextWordWrap) : Qt::AlignVCenter;
            p->drawText(r.adjusted(2, 0, -2, 0), flags, text);
            // A borderless item gets a thin dotted grey outline for visibility. A bordered one is
            // replaced by a solid black pen.
            p->setPen(QPen(QColor(160, 160, 160), 0, m_item.border ? Qt::SolidLine : Qt::DotLine));
            if (m_item.border)
                p->setPen(QPen(Qt::black, 1));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
        }
        if (isSelected()) {
            p->setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r.adjusted(-1, -1, 1, 1));
            // The resize grip is a kGrip px square at the lower-right corner, shown only while the
            // item is selected.
            p->fillRect(QRectF(r.right() - kGrip + 1, r.bottom() - kGrip + 1, kGrip, kGrip), QColor(0, 120, 215));
        }
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        const QRectF r = rect();
        // A press within kGrip + 2 px of the lower-right corner resizes instead of moving. m_start
        // records the scene rect so that release can ignore a plain click.
        m_resizing = e->pos().x() > r.right() - kGrip - 2 && e->pos().y() > r.bottom() - kGrip - 2;
        m_start = mapRectToScene(r);
        QGraphicsRectItem::mousePressEvent(e);
        // Called after the base handler so the selection flag is already set. selectItem does not
        // rebuild, so this item survives its own event.
        m_designer->selectItem(m_band, m_index);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override
    {
        if (m_resizing) {
            QRectF r = rect();
            // Keeps the width at least 2 px and the height non-negative while dragging the corner.
            r.setBottomRight(QPointF(qMax(r.left() + 2, e->pos().x()), qMax(r.top(), e->pos().y())));
            prepareGeometryChange();
            setRect(r);
        } else {
            QGraphicsRectItem::mouseMoveEvent(e);
        }
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override
    {
        QGraphicsRectItem::mouseReleaseEvent(e);
        // Moving changes pos() and resizing changes rect(), so mapping to the scene captures both.
        const QRectF now = mapRectToScene(rect());
        if (now != m_start)
            m_designer->itemMoved(m_band, m_index, now);
    }

private:
    ReportDesigner *m_designer;
    int m_band;
    int m_index;
    ReportItem m_item;
    bool m_resizing = false;
    QRectF m_start;
};

ReportDesigner::ReportDesigner(const ReportTemplate &layout, QWidget *parent)
    : QDialog(parent), m_layout(layout)
{
    // Normalized once on entry, so every later edit works on a normalized copy.
    m_layout.normalize();
    setWindowTitle(QStringLiteral("Desenho do Relatório - %1").arg(layout.name));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto *bar = new QHBoxLayout;
    // Each tool button calls a designer method directly. Those methods push their own undo step.
    auto tool = [&](const QString &text, auto slot) {
        auto *b = new QToolButton(this);
        b->setText(text);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    tool(QStringLiteral("+ Rótulo"), [this] { addItem(ItemKind::Label); });
    tool(QStringLiteral("+ Campo"), [this] { addItem(ItemKind::Field); });
    tool(QStringLiteral("+ Linha"), [this] { addItem(ItemKind::Line); });
    tool(QStringLiteral("Excluir"), [this] { deleteSelected(); });
    tool(QStringLiteral("Desfazer"), [this] { undo(); });
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Orientação:"), this));
    m_orientation = new QComboBox(this);
    m_orientation->addItems({QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
    bar->addWidget(m_orientation);
    bar->addStretch(1);
    auto *save = new QPushButton(QStringLiteral("Salvar"), this);
    auto *discard = new QPushButton(QStringLiteral("Descartar"), this);
    bar->addWidget(save);
    bar->addWidget(discard);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(discard, &QPushButton::clicked, this, &QDialog::reject);
    // loadProperties sets this combo on every rebuild, and m_loading keeps that from being taken
    // as a user change.
    connect(m_orientation, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_loading)
            setOrientation(i == 1 ? PageOrientation::Landscape : PageOrientation::Portrait);
    });

    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(QColor(150, 150, 150));

    auto *props = new QFormLayout;
    m_selection = new QLabel(this);
    m_selection->setWordWrap(true);
    props->addRow(m_selection);
    m_text = new QLineEdit(this);
    props->addRow(QStringLiteral("Texto"), m_text);
    m_font = new QFontComboBox(this);
    props->addRow(QStringLiteral("Fonte"), m_font);
    m_size = new QDoubleSpinBox(this);
    m_size->setRange(4, 72);
    m_size->setDecimals(1);
    props->addRow(QStringLiteral("Tamanho"), m_size);
    m_bold = new QCheckBox(QStringLiteral("Negrito"), this);
    m_italic = new QCheckBox(QStringLiteral("Itálico"), this);
    m_underline = new QCheckBox(QStringLiteral("Sublinhado"), this);
    m_border = new QCheckBox(QStringLiteral("Borda"), this);
    auto *styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addWidget(m_underline);
    styles->addWidget(m_border);
    props->addRow(styles);
    m_align = new QComboBox(this);
    m_align->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita"), QStringLiteral("Justificado")});
    props->addRow(QStringLiteral("Alinhamento"), m_align);
    m_source = new QLineEdit(this);
    m_source->setPlaceholderText(QStringLiteral("principal"));
    props->addRow(QStringLiteral("Fonte de dados"), m_source);
    m_field = new QLineEdit(this);
    props->addRow(QStringLiteral("Campo"), m_field);
    m_format = new QComboBox(this);
    m_format->setEditable(true);
    m_format->addItems({QString(), QStringLiteral("#,##0.00"), QStringLiteral("dd/mm/yyyy"), QStringLiteral("hh:nn"),
                        QStringLiteral("R$,0.00"), QStringLiteral("0")});
    props->addRow(QStringLiteral("Formato"), m_format);
    auto spin = [&](const QString &label, double max) {
        auto *s = new QDoubleSpinBox(this);
        s->setRange(0, max);
        s->setDecimals(2);
        s->setSingleStep(0.5);
        s->setSuffix(QStringLiteral(" mm"));
        props->addRow(label, s);
        return s;
    };
    m_x = spin(QStringLiteral("Esquerda"), 400);
    m_y = spin(QStringLiteral("Topo"), 400);
    m_w = spin(QStringLiteral("Largura"), 400);
    m_h = spin(QStringLiteral("Altura"), 400);
    // Band height has its own handler below, not applyProperties, because it edits the band rather
    // than the selected item.
    m_bandHeight = spin(QStringLiteral("Altura da faixa"), 280);

    auto *side = new QWidget(this);
    side->setLayout(props);
    side->setFixedWidth(320);
    auto *body = new QHBoxLayout;
    body->addWidget(m_view, 1);
    body->addWidget(side);
    auto *root = new QVBoxLayout(this);
    root->addLayout(bar);
    root->addLayout(body, 1);

    // Text and spin boxes apply on editingFinished, so each finished edit is one undo step. Check
    // boxes and combos apply immediately.
    for (QLineEdit *e : {m_text, m_source, m_field})
        connect(e, &QLineEdit::editingFinished, this, &ReportDesigner::applyProperties);
    for (QCheckBox *c : {m_bold, m_italic, m_underline, m_border})
        connect(c, &QCheckBox::toggled, this, &ReportDesigner::applyProperties);
    for (QDoubleSpinBox *s : {m_size, m_x, m_y, m_w, m_h})
        connect(s, &QDoubleSpinBox::editingFinished, this, &ReportDesigner::applyProperties);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &ReportDesigner::applyProperties);
    connect(m_align, &QComboBox::currentIndexChanged, this, &ReportDesigner::applyProperties);
    connect(m_format->lineEdit(), &QLineEdit::editingFinished, this, &ReportDesigner::applyProperties);
    connect(m_format, &QComboBox::activated, this, &ReportDesigner::applyProperties);
    // Applies only when the value really changed, so leaving the field untouched adds no undo
    // entry.
    connect(m_bandHeight, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!m_loading && m_band >= 0 && m_bandHeight->value() != m_layout.bands.at(m_band).height)
            setBandHeight(m_bandHeight->value());
    });
    // The filter watches clicks on the viewport so that clicks on band strips and areas can select
    // a band.
    m_view->viewport()->installEventFilter(this);
    rebuild();
    resize(1200, 800);
}

// Strips, captions and band areas carry their band index in data(0). DesignItems and the unmarked
// margin guides are excluded. The selection is queued because selectBand rebuilds the scene while
// the view is still handling this click, and the event is passed on afterwards.
bool ReportDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // a click on a band's caption or empty area selects the band
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *me = static_cast<QMouseEvent *>(event);
        QGraphicsItem *hit = m_view->itemAt(me->position().toPoint());
        if (hit && !dynamic_cast<DesignItem *>(hit) && hit->data(0).isValid()) {
            const int band = hit->data(0).toInt();
            QMetaObject::invokeMethod(this, [this, band] { selectBand(band); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each step stores a full copy of the template. Beyond 50 copies the oldest is dropped.
void ReportDesigner::pushUndo()
{
    m_undo.append(m_layout);
    if (m_undo.size() > 50)
        m_undo.removeFirst();
}

void ReportDesigner::undo()
{
    if (m_undo.isEmpty())
        return;
    // The restored layout may have fewer bands or items, so the selection is cleared where it no
    // longer points to anything.
    m_layout = m_undo.takeLast();
    if (m_band >= m_layout.bands.size())
        m_band = -1;
    if (m_band < 0 || m_item >= m_layout.bands.at(m_band).items.size())
        m_item = -1;
    rebuild();
}

// Bands are stacked from y 10 px: a kStrip caption, then an area at least 2 px tall, then a 4 px
// gap. m_bandTop records each area's top for itemMoved. Item x is measured from the left-margin
// guide, so x 0 mm lies on that line.
void ReportDesigner::rebuild()
{
    m_scene->clear();
    m_bandTop.clear();
    const QSizeF paper = m_layout.page.paperSize();
    const double width = paper.width() * k;
    const double printable = m_layout.page.printableWidth() * k;
    double y = 10;
    QFont caption;
    caption.setPixelSize(11);
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        const ReportBand &band = m_layout.bands.at(b);
        auto *strip = m_scene->addRect(kLeft, y, width, kStrip, QPen(Qt::NoPen),
                                       b == m_band && m_item < 0 ? QColor(0, 120, 215) : QColor(200, 200, 200));
        strip->setData(0, b);
        auto *title = m_scene->addSimpleText(QStringLiteral("%1  (%2 mm)").arg(bandTitle(band)).arg(band.height), caption);
        title->setPos(kLeft + 4, y + 2);
        title->setData(0, b);
        y += kStrip;
        m_bandTop << y;
        const double h = qMax(2.0, band.height * k);
        auto *area = m_scene->addRect(kLeft, y, width, h, QPen(QColor(210, 210, 210)), Qt::white);
        area->setData(0, b);
        // printable area guides
        const double ml = kLeft + m_layout.page.marginLeft * k;
        m_scene->addLine(ml, y, ml, y + h, QPen(QColor(230, 200, 200), 0, Qt::DashLine));
        m_scene->addLine(ml + printable, y, ml + printable, y + h, QPen(QColor(230, 200, 200), 0, Qt::DashLine));
        for (int i = 0; i < band.items.size(); ++i) {
            const ReportItem &it = band.items.at(i);
            // The 3 px minimum keeps zero-size items, such as flat lines, clickable.
            QRectF r(ml + it.rect.x() * k, y + it.rect.y() * k, qMax(3.0, it.rect.width() * k),
                     qMax(3.0, it.rect.height() * k));
            auto *item = new DesignItem(this, b, i, it, r);
            m_scene->addItem(item);
            if (b == m_band && i == m_item)
                item->setSelected(true);
        }
        y += h + 4;
    }
    m_scene->setSceneRect(0, 0, width + 2 * kLeft, y + 10);
    loadProperties();
}

// Only refreshes the panel, with no rebuild, because it runs inside a DesignItem's mouse handler.
void ReportDesigner::selectItem(int band, int item)
{
    if (band == m_band && item == m_item)
        return;
    m_band = band;
    m_item = item;
    loadProperties();
}

void ReportDesigner::selectBand(int band)
{
    m_band = band;
    m_item = -1;
    rebuild();
}

void ReportDesigner::loadProperties()
{
    // Set during the fill so that the setters below do not trigger applyProperties or the
    // orientation and band-height handlers.
    m_loading = true;
    const bool hasBand = m_band >= 0 && m_band < m_layout.bands.size();
    const bool hasItem = hasBand && m_item >= 0 && m_item < m_layout.bands.at(m_band).items.size();
    for (QWidget *w : std::initializer_list<QWidget *>{m_text, m_font, m_size, m_bold, m_italic, m_underline, m_border,
                                                       m_align, m_source, m_field, m_format, m_x, m_y, m_w, m_h})
        w->setEnabled(hasItem);
    m_bandHeight->setEnabled(hasBand);
    m_orientation->setCurrentIndex(m_layout.page.orientation == PageOrientation::Landscape ? 1 : 0);
    if (hasBand)
        m_bandHeight->setValue(m_layout.bands.at(m_band).height);
    if (hasItem) {
        const ReportItem &it = m_layout.bands.at(m_band).items.at(m_item);
        static const QStringList kinds = {QStringLiteral("Rótulo"), QStringLiteral("Campo"), QStringLiteral("Memorando"),
                                          QStringLiteral("Linha"), QStringLiteral("Retângulo"), QStringLiteral("Imagem"),
                                          QStringLiteral("Valor do sistema")};
        // kinds is indexed by the ItemKind value.
        m_selection->setText(QStringLiteral("%1 em %2").arg(kinds.at(int(it.kind)), bandTitle(m_layout.bands.at(m_band))));
        m_text->setText(it.text);
        m_font->setCurrentFont(QFont(it.font.family));
        m_size->setValue(it.font.size);
        m_bold->setChecked(it.font.bold);
        m_italic->setChecked(it.font.italic);
        m_underline->setChecked(it.font.underline);
        m_border->setChecked(it.border);
        m_align->setCurrentIndex(int(it.hAlign));
        m_source->setText(it.source);
        m_field->setText(it.field);
        m_format->setCurrentText(it.format);
        m_x->setValue(it.rect.x());
        m_y->setValue(it.rect.y());
        m_w->setValue(it.rect.width());
        m_h->setValue(it.rect.height());
    } else {
        m_selection->setText(hasBand ? bandTitle(m_layout.bands.at(m_band)) : QStringLiteral("Nada selecionado"));
    }
    m_loading = false;
}

// The change is applied to a copy first. If nothing differs, no undo step or rebuild happens, so
// signals that repeat the current values cost nothing.
void ReportDesigner::editSelected(const std::function<void(ReportItem &)> &change)
{
    if (m_band < 0 || m_item < 0)
        return;
    ReportItem it = m_layout.bands.at(m_band).items.at(m_item);
    change(it);
    if (it == m_layout.bands.at(m_band).items.at(m_item))
        return;
    pushUndo();
    m_layout.bands[m_band].items[m_item] = it;
    rebuild();
}

void ReportDesigner::applyProperties()
{
    if (m_loading)
        return;
    // Every property is rewritten from the panel, not only the one edited, and the alignment index
    // is clamped to 0 to 3.
    editSelected([this](ReportItem &it) {
        it.text = m_text->text();
        it.font.family = m_font->currentFont().family();
        it.font.size = m_size->value();
        it.font.bold = m_bold->isChecked();
        it.font.italic = m_italic->isChecked();
        it.font.underline = m_underline->isChecked();
        it.border = m_border->isChecked();
        it.hAlign = HAlign(qBound(0, m_align->currentIndex(), 3));
        it.source = m_source->text().trimmed();
        it.field = m_field->text().trimmed();
        it.format = m_format->currentText();
        it.rect = QRectF(m_x->value(), m_y->value(), m_w->value(), m_h->value());
    });
}

void ReportDesigner::itemMoved(int band, int item, const QRectF &sceneRect)
{
    if (band < 0 || band >= m_bandTop.size())
        return;
    const double ml = kLeft + m_layout.page.marginLeft * k;
    // Converts back to millimetres: x is measured from the margin guide and y from the band area's
    // top, e.g. a scene x of margin line + 5k becomes 5 mm.
    QRectF mm((sceneRect.x() - ml) / k, (sceneRect.y() - m_bandTop.at(band)) / k, sceneRect.width() / k,
              sceneRect.height() / k);
    // snap to a quarter millimetre
    auto snap = [](double v) { return std::round(v * 4) / 4; };
    // Rounds to a quarter millimetre, e.g. 12.37 gives 49.48 quarters, rounded to 49, so 12.25 mm.
    // y is clamped to 0 before snapping, while x may go negative.
    mm = QRectF(snap(mm.x()), snap(qMax(0.0, mm.y())), snap(mm.width()), snap(mm.height()));
    const ReportItem &old = m_layout.bands.at(band).items.at(item);
    // A flat horizontal line is drawn with the 3 px minimum height, which would convert to a
    // non-zero height, so the height is kept at 0.
    if (old.kind == ItemKind::Line && old.rect.height() == 0)
        mm.setHeight(0);
    // Queued because setItemRect rebuilds the scene and would delete the DesignItem whose release
    // handler is still running.
    QMetaObject::invokeMethod(this, [this, band, item, mm] { setItemRect(band, item, mm); }, Qt::QueuedConnection);
}

void ReportDesigner::setItemRect(int band, int item, const QRectF &rect)
{
    // The moved item becomes the selection so that editSelected targets it.
    m_band = band;
    m_item = item;
    editSelected([&](ReportItem &it) { it.rect = rect; });
}

void ReportDesigner::addItem(ItemKind kind)
{
    // New items go into the selected band, otherwise into the detail band. If there is no detail
    // band, one 5 mm tall is created.
    int band = m_band >= 0 ? m_band : m_layout.bandIndex(BandKind::Detail);
    if (band < 0) {
        // The undo copy is taken before the band is created, so undo removes the new band as well
        // as the item.
        pushUndo();
        m_layout.ensureBand(BandKind::Detail).height = 5;
        band = m_layout.bandIndex(BandKind::Detail);
    } else {
        pushUndo();
    }
    ReportItem it;
    it.kind = kind;
    it.font = m_layout.font;
    if (kind == ItemKind::Line) {
        // A line starts as a 50 mm horizontal segment with zero height.
        it.rect = QRectF(0, 0.5, 50, 0);
    } else {
        // Other items are 40 mm wide, with a height equal to the band height clamped to 3 to 5 mm,
        // e.g. a 2 mm band gives 3 mm.
        it.rect = QRectF(0, 0, 40, qMin(5.0, qMax(3.0, m_layout.bands.at(band).height)));
        it.text = kind == ItemKind::Label ? QStringLiteral("Novo rótulo") : QString();
        it.field = kind == ItemKind::Field ? QStringLiteral("CAMPO") : QString();
    }
    m_layout.bands[band].items << it;
    m_band = band;
    m_item = int(m_layout.bands.at(band).items.size()) - 1;
    rebuild();
}

void ReportDesigner::deleteSelected()
{
    if (m_band < 0 || m_item < 0)
        return;
    pushUndo();
    m_layout.bands[m_band].items.removeAt(m_item);
    m_item = -1;
    rebuild();
}

void ReportDesigner::setBandHeight(double mm)
{
    if (m_band < 0)
        return;
    pushUndo();
    // Negative heights are clamped to 0.
    m_layout.bands[m_band].height = qMax(0.0, mm);
    rebuild();
}

void ReportDesigner::setOrientation(PageOrientation orientation)
{
    // Choosing the current orientation again adds no undo step.
    if (m_layout.page.orientation == orientation)
        return;
    pushUndo();
    m_layout.page.orientation = orientation;
    rebuild();
}

std::optional<ReportTemplate> designReport(QWidget *parent, const ReportTemplate &layout)
{
    ReportDesigner designer(layout, parent);
    // Opens maximized. The edited layout is returned only when the dialog is accepted with Salvar.
    // Descartar or closing the window gives nullopt.
    designer.setWindowState(designer.windowState() | Qt::WindowMaximized);
    if (designer.exec() != QDialog::Accepted)
        return std::nullopt;
    return designer.layout();
}

} // namespace xrbqj
