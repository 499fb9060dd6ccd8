#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vx::calendar {

// The choice among an entry's links that the overview's "Gehe zu ..." offers when there are
// several: OK with the chosen row, or Cancel.
class TDlgFileLinkSelect : public ui::Form {
    Q_OBJECT

public:
    // `texts`: one line per link, in the order of the links.
    explicit TDlgFileLinkSelect(const QStringList& texts, QWidget* parent = nullptr);
    ~TDlgFileLinkSelect() override;

    // The chosen link's row, -1 without one.
    int chosen() const;

    QLabel* PanelHeadline = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton *ButtonGeheZu = nullptr, *ButtonAbbrechen = nullptr;
};

}  // namespace vx::calendar
