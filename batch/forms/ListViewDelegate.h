#pragma once

#include <QStyledItemDelegate>

namespace vx::batch {

// Draws the cells of a result list: an empty cell is skipped, a text with the marker of code 5
// is drawn without clipping, a colour number before the marker of code 1 colours the text, and
// the column's alignment places it.
class ListViewDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // With the row ruler on, the selected row is drawn in the highlight colours.
    void setRuler(bool on) { ruler_ = on; }
    bool ruler() const { return ruler_; }

private:
    bool ruler_ = false;
};

// A stored colour number (blue-green-red) as a colour.
QColor colourFromNumber(quint32 number);

}  // namespace vx::batch
