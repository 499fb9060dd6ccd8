#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The font of the form designer's text editors; "Speichern" closes with OK.
class TDlgFormularSchrift : public vx::ui::Form {
    Q_OBJECT
public:
    TDlgFormularSchrift(const QStringList& fonts, const QString& font, int size,
                        QWidget* parent = nullptr);

    QString font() const;
    int size() const;

    QComboBox* ComboBoxFont = nullptr;
    QSpinBox* EditSize = nullptr;
    QLabel* PanelFont = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
};
