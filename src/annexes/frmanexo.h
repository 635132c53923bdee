#pragma once

#include "annexes/engine/annex.h"
#include "reports/layoutmanager.h"
#include "reports/layoutstore.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

class DateEdit;

// The window every annex shares ("XRB - QJ"): the month, the date printed
// above the signatures (today unless changed), Consolidado or an entity, and
// the buttons Layout, Imprimir, Fechar and, for the annexes with
// hand-entered figures, Digitação. Printing runs the annex's pipeline
// (annexes/engine/pipeline.h) and shows the report in the preview. The
// window's report keeps the layout last loaded into it while the window lives.
class FrmAnexo final : public QDialog
{
    Q_OBJECT
public:
    FrmAnexo(Database &db, std::shared_ptr<const annexes::AnnexSpec> spec, QWidget *parent = nullptr);
    ~FrmAnexo() override;

    const annexes::AnnexSpec &spec() const { return *m_spec; }
    Report &report() { return m_report; }

    QComboBox *monthList() const { return m_month; }
    DateEdit *signatureDate() const { return m_signatureDate; }
    QRadioButton *consolidatedChoice() const { return m_consolidated; } // nullptr without that choice
    QRadioButton *entityChoice() const { return m_byEntity; }           // nullptr without an entity choice
    QLineEdit *entityEdit() const { return m_entity; }
    QToolButton *entityLookupButton() const { return m_lookup; }
    QLabel *entityName() const { return m_entityName; }
    QPushButton *button(const QString &objectName) const;

    // The operations of the buttons and the entity edit.
    void imprimir();
    void layout();
    void digitacao();
    void leaveEntity();   // the check when the entity edit is left
    void chooseEntity();  // the lookup button

private:
    void entityChosen(bool byEntity);

    Database &m_db;
    std::shared_ptr<const annexes::AnnexSpec> m_spec;
    SqlLayoutStore m_store;
    Report m_report;
    QComboBox *m_month = nullptr;
    DateEdit *m_signatureDate = nullptr;
    QGroupBox *m_entityGroup = nullptr;
    QRadioButton *m_consolidated = nullptr;
    QRadioButton *m_byEntity = nullptr;
    QLineEdit *m_entity = nullptr;
    QToolButton *m_lookup = nullptr;
    QLabel *m_entityName = nullptr;
    bool m_checkingEntity = false;
};

} // namespace xrbqj::ui
