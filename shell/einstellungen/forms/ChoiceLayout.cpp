/*
 * Creates the headline and buttons of the choice dialogs and stacks them in one column of fixed
 * width, with the dialog's height following from the buttons in use.
 */
#include "shell/einstellungen/forms/ChoiceLayout.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace vx::shell {

// Two visible buttons: the first starts at 41, the column ends at 105 and the dialog becomes 113
// high.
int layOutChoiceColumn(QWidget& dialog, QLabel& headline, const QList<QPushButton*>& buttons) {
    const int inner = kChoiceWidth - 2 * kChoiceMargin;
    headline.setGeometry(kChoiceMargin, kChoiceMargin, inner, kChoiceHeadlineHeight);
    int y = 2 * kChoiceMargin + kChoiceHeadlineHeight;
    for (QPushButton* b : buttons) {
        // Asks isHidden() because children of a dialog not yet shown are not visible, even when
        // they are meant to appear.
        if (b->isHidden())
            continue;
        b->setGeometry(kChoiceMargin, y, inner, kChoiceButtonHeight);
        y += kChoiceButtonHeight;
    }
    const int height = y + kChoiceMargin;
    dialog.setFixedSize(kChoiceWidth, height);
    return height;
}

QLabel* choiceHeadline(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("PanelHeadline"));
    // Without it the label would not paint the grey, leaving white text on the dialog's own
    // background.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(Qt::gray));
    p.setColor(QPalette::WindowText, QColor(Qt::white));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setIndent(6);
    return l;
}

QPushButton* choiceButton(QWidget* parent, const QString& name, int nummer) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name + QString::number(nummer));
    b->setToolTip(QString::number(nummer));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then trigger a choice.
    b->setAutoDefault(false);
    return b;
}

}  // namespace vx::shell
