/*
 * Remembers the chosen alignment and passes it to the line edit, keeping the text centred
 * vertically in each case.
 */
#include "platform/ui/AlignEdit.h"

namespace vx::ui {

TAlignEdit::TAlignEdit(QWidget* parent) : QLineEdit(parent) {}

void TAlignEdit::setTextAlignment(TAlign a) {
    align_ = a;
    const Qt::Alignment h = a == eaCenter  ? Qt::AlignHCenter
                            : a == eaRight ? Qt::AlignRight
                                           : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

}  // namespace vx::ui
