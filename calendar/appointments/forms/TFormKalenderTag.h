#pragma once

#include "calendar/appointments/KalenderAufbau.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <vector>

class QLabel;
class QTreeWidget;

namespace vx::calendar {

// The lines of one day into `liste` as the week calendar shows them: both columns, the
// background of the view mode, bold lines bold, each item's data its line number.
void KalenderZeilenZeigen(QTreeWidget& liste, const std::vector<KalenderZeile>& zeilen,
                          int viewMode);

// "Mittwoch, 17. Januar 2008".
QString TagesUeberschrift(const QDate& tag);

// The lines of one day of the week calendar in a window of their own, beside it; it closes
// when another window is activated and on Escape.
class TFormKalenderTag : public ui::Form {
    Q_OBJECT

public:
    explicit TFormKalenderTag(QWidget* parent = nullptr);

    void fill(const QDate& tag, const std::vector<KalenderZeile>& zeilen, int viewMode);

    QLabel* StaticTextTag = nullptr;
    QTreeWidget* ListView = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace vx::calendar
