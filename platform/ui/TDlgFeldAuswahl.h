#pragma once

#include "platform/ui/ColumnLayout.h"
#include "platform/ui/Form.h"

#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx::ui {

// The shared choice of a field for a new grid column, with an optional title and the column's
// alignment. The caller fills the fields and, after OK ("Einfügen"), takes column().
class TDlgFeldAuswahl : public Form {
    Q_OBJECT
public:
    explicit TDlgFeldAuswahl(const QString& caption, QWidget* parent = nullptr);

    void LoadFields(const QStringList& fieldNames);
    // The column for the chosen field; nothing while no field is chosen.
    std::optional<ColumnLayout> column() const;

    QComboBox* ComboBoxFeld = nullptr;
    QLineEdit* EditBeschriftung = nullptr;
    QRadioButton *RadioButtonLeft = nullptr, *RadioButtonCenter = nullptr,
                 *RadioButtonRight = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;
};

}  // namespace vx::ui
