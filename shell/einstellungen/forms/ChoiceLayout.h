#pragma once

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vx::shell {

// The column layout of the choice dialogs: the headline at the top, each visible button of the
// first button's height directly under the previous one; the client height is three times the
// headline's top plus the headline and the visible buttons. Returns that height.
int layOutChoiceColumn(QWidget& dialog, QLabel& headline, const QList<QPushButton*>& buttons);

// The grey bold headline `PanelHeadline` and a bold button named `name` + number whose hint holds
// the number.
QLabel* choiceHeadline(QWidget* parent);
QPushButton* choiceButton(QWidget* parent, const QString& name, int nummer);

inline constexpr int kChoiceMargin = 8;
inline constexpr int kChoiceHeadlineHeight = 25;
inline constexpr int kChoiceButtonHeight = 32;
inline constexpr int kChoiceWidth = 280;

}  // namespace vx::shell
