#pragma once

#include "reports/reportmodel.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;

namespace xrbqj {

class DesignItem;

// The end-user designer: select, move and resize items, edit their text,
// font, alignment, data field and format, add and delete labels, fields and
// lines, change band heights and the page orientation, undo, save or discard.
class ReportDesigner final : public QDialog
{
    Q_OBJECT
public:
    explicit ReportDesigner(const ReportTemplate &layout, QWidget *parent = nullptr);

    const ReportTemplate &layout() const { return m_layout; }
    bool canUndo() const { return !m_undo.isEmpty(); }

    // The operations behind the buttons (also used by the tests).
    void selectItem(int band, int item);
    void selectBand(int band);
    int selectedBand() const { return m_band; }
    int selectedItem() const { return m_item; }
    void addItem(ItemKind kind);
    void deleteSelected();
    void undo();
    void setItemRect(int band, int item, const QRectF &rect); // mm
    void setBandHeight(double mm);
    void setOrientation(PageOrientation orientation);
    void editSelected(const std::function<void(ReportItem &)> &change);

    static constexpr double kPxPerMm = 96.0 / 25.4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class DesignItem;
    void pushUndo();
    void rebuild();
    void loadProperties();
    void applyProperties();
    void itemMoved(int band, int item, const QRectF &sceneRect);

    ReportTemplate m_layout;
    QList<ReportTemplate> m_undo;
    int m_band = -1;
    int m_item = -1;
    bool m_loading = false;
    QList<double> m_bandTop; // scene y of each band's area

    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QLabel *m_selection = nullptr;
    QLineEdit *m_text = nullptr;
    QFontComboBox *m_font = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_border = nullptr;
    QComboBox *m_align = nullptr;
    QLineEdit *m_source = nullptr;
    QLineEdit *m_field = nullptr;
    QComboBox *m_format = nullptr;
    QDoubleSpinBox *m_x = nullptr;
    QDoubleSpinBox *m_y = nullptr;
    QDoubleSpinBox *m_w = nullptr;
    QDoubleSpinBox *m_h = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr;
    QComboBox *m_orientation = nullptr;
};

// Opens the designer maximised and modal; nullopt when the user discards.
std::optional<ReportTemplate> designReport(QWidget *parent, const ReportTemplate &layout);

} // namespace xrbqj
