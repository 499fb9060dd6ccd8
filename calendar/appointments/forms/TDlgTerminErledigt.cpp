/*
 * Collects the closing notes and contact person for an entry and reports the user's decision
 * through the modal result. The constructor builds the controls without data; bind() then attaches
 * the memo and the contact text to the caller's row, so it has to run before the dialog can show
 * anything. Buttons and function keys take the same path: formKeyDown clicks the button, and the
 * click sets the result.
 */
#include "calendar/appointments/forms/TDlgTerminErledigt.h"

#include "platform/ui/DbMemo.h"
#include "platform/ui/DbText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::calendar {

TDlgTerminErledigt::TDlgTerminErledigt(QWidget* parent)
    : Form(QStringLiteral("TDlgTerminErledigt"), parent) {
    setHelpCode(90100);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Notizen"), this));
    MemoNotizen = new ui::DbMemo(this);
    MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
    column->addWidget(MemoNotizen);
    auto* person = new QHBoxLayout;
    ButtonAnsprechpartnerID = new QPushButton(QStringLiteral("Ansprechpartner"), this);
    ButtonAnsprechpartnerID->setObjectName(QStringLiteral("ButtonAnsprechpartnerID"));
    EditAnsprechpartner = new ui::DbText(this);
    EditAnsprechpartner->setObjectName(QStringLiteral("EditAnsprechpartner"));
    person->addWidget(ButtonAnsprechpartnerID);
    person->addWidget(EditAnsprechpartner, 1);
    column->addLayout(person);
    auto* buttons = new QHBoxLayout;
    // The table holds addresses of the member pointers, which are still null here; the loop below
    // fills them while it creates the buttons.
    const struct {
        QPushButton** button;
        const char *name, *text, *hint;
        ui::DialogResult result;
    } knoepfe[] = {
        {&ButtonOK, "ButtonOK", "Erledigt", "Termin erledigen [F2]", ui::DialogResult::Ok},
        {&ButtonNeu, "ButtonNeu", "Erledigt + Neu",
         "Termin erledigen und Folgetermin erfassen [F4]", ui::DialogResult::Yes},
        {&ButtonAbbrechen, "ButtonAbbrechen", "Abbrechen", "Erledigung abbrechen [Esc]",
         ui::DialogResult::Cancel},
    };
    buttons->addStretch();
    for (const auto& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setToolTip(QString::fromUtf8(k.hint));
        // Copied because the table is local to the constructor, while the click handler runs long
        // after it has gone.
        const ui::DialogResult result = k.result;
        connect(b, &QPushButton::clicked, this, [this, result] { setModalResult(result); });
        buttons->addWidget(b);
        *k.button = b;
    }
    // Has to follow the loop, which is what gives ButtonOK its value.
    ButtonOK->setDefault(true);
    column->addLayout(buttons);
}

// The field names are fixed, so the source's data set needs "Notizen" and "Ansprechpartner".
// Hiding the contact person leaves its text bound and only takes the text and its button out of
// view.
void TDlgTerminErledigt::bind(db::DataSource* source, bool ansprechpartnerVerbergen) {
    MemoNotizen->setDataSource(source);
    MemoNotizen->setDataField(QStringLiteral("Notizen"));
    EditAnsprechpartner->setDataSource(source);
    EditAnsprechpartner->setDataField(QStringLiteral("Ansprechpartner"));
    EditAnsprechpartner->setVisible(!ansprechpartnerVerbergen);
    ButtonAnsprechpartnerID->setVisible(!ansprechpartnerVerbergen);
}

bool TDlgTerminErledigt::formKeyDown(QKeyEvent& event) {
    // Combinations such as Shift+F2 are reported as unhandled. Esc is not treated here either and
    // returns false below.
    if (event.modifiers() != Qt::NoModifier)
        return false;
    // Clicking instead of setting the result directly means that a disabled button also disables
    // its key.
    if (event.key() == Qt::Key_F2)
        ButtonOK->click();
    else if (event.key() == Qt::Key_F4)
        ButtonNeu->click();
    else
        return false;
    return true;
}

}  // namespace vx::calendar
