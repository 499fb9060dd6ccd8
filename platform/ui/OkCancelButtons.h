#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace vx::ui {

class Form;

// The confirming button of a dialog and its "Abbrechen" (ButtonAbbrechen), which closes the
// form with Cancel. The confirming button is the default button; the caller connects it.
struct OkCancelButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// `parent` nullptr leaves the buttons to the layout they are put into.
OkCancelButtons okCancelButtons(Form* form, const QString& okCaption = QStringLiteral("OK"),
                                const QString& okName = QStringLiteral("ButtonOK"),
                                QWidget* parent = nullptr);
// The two buttons at the right end of a row.
QHBoxLayout* buttonRow(const OkCancelButtons& buttons);

}  // namespace vx::ui
