#pragma once

#include "documents/BelegZustand.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The run of the due recurring contracts: up to which date, the documents' date and value
// days, what becomes of each document and an alternative print definition.
class TDlgVertraege : public vx::ui::Form {
    Q_OBJECT

public:
    // `tag` gives today; empty: the system date.
    explicit TDlgVertraege(QWidget* parent = nullptr, std::function<QDate()> tag = {});

    // The print definitions (key, name) the list offers.
    void setDrucke(const QList<std::pair<QString, QString>>& drucke);
    // The print-definition chooser: the chosen key, nullopt when cancelled.
    void setDruckWaehlen(std::function<std::optional<QString>()> waehlen);
    // The headline and the choices of the last run.
    void vorbereiten(const QString& headline, const vx::documents::VertragslaufWahl& start);
    // The choices after OK.
    const vx::documents::VertragslaufWahl& wahl() const { return wahl_; }

    void ButtonRunClick();
    void ButtonDruckClick();

    QLabel *PanelHeadline = nullptr, *LabelHilfe = nullptr;
    QLineEdit *EditDatum = nullptr, *EditBelegDatum = nullptr, *EditValuta = nullptr;
    QCheckBox *CheckBoxAbHeute = nullptr, *CheckBoxDruck = nullptr, *CheckBoxSave = nullptr;
    QGroupBox* RadioGroupVerarbeitung = nullptr;
    QComboBox* ComboBoxDruck = nullptr;
    QPushButton *ButtonDruck = nullptr, *ButtonRun = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate heute() const { return heute_ ? heute_() : QDate::currentDate(); }
    void datumLesen(QLineEdit* edit);
    void druckSchalten();

    std::function<QDate()> heute_;
    std::function<std::optional<QString>()> druckWaehlen_;
    QButtonGroup* verarbeitung_ = nullptr;
    vx::documents::VertragslaufWahl wahl_;
};
