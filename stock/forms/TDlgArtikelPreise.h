#pragma once

#include "platform/ui/Form.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The choice of the price columns the article entry grid shows for editing prices: one check
// box per column, titled as the grid's column.
class TDlgArtikelPreise : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgArtikelPreise(QWidget* parent = nullptr);

    // The titles of the ticked boxes, in the order of the boxes.
    QStringList gewaehlteSpalten() const;
    QCheckBox* box(const QString& title) const;

    QLineEdit* EditLieferant = nullptr;
    QPushButton *ButtonStammlieferant = nullptr, *ButtonAdresse = nullptr;
    QList<QCheckBox*> CheckBoxen;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;
};

// Shows the dialog; the ticked columns after OK, nothing after Abbrechen.
std::optional<QStringList> ArtikelPreiseWaehlen(QWidget* parent);
