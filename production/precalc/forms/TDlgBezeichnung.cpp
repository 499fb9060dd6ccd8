/*
 * Builds a small modal form with one text line and lets it close with Ok only when the text holds
 * more than blanks. Return, Enter and the post key act as a click on the save button, Escape as
 * one on the cancel button. The form stores the text nowhere else, so a caller reads
 * EditBezeichnung after Ok.
 */
#include "production/precalc/forms/TDlgBezeichnung.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::production {

TDlgBezeichnung::TDlgBezeichnung(QWidget* parent)
    : ui::Form(QStringLiteral("TDlgBezeichnung"), parent) {
    setWindowTitle(QStringLiteral(" Kalkulation"));
    setHelpCode(83600);
    setKeyPreview(true);
    auto* v = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Bezeichnung"), this);
    EditBezeichnung = new QLineEdit(this);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    EditBezeichnung->setMaxLength(30);
    label->setBuddy(EditBezeichnung);
    row->addWidget(label);
    row->addWidget(EditBezeichnung, 1);
    v->addLayout(row);
    const ui::OkCancelButtons buttons =
        ui::okCancelButtons(this, QStringLiteral("Speichern"), QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    v->addLayout(ui::buttonRow(buttons));
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       [this] { ButtonSpeichernClick(); });
    resize(420, sizeHint().height());
}

void TDlgBezeichnung::ButtonSpeichernClick() {
    // Trimming serves the test only; the edit keeps its text with any outer blanks. On refusal no
    // modal result is set, so the form stays open.
    if (EditBezeichnung->text().trimmed().isEmpty()) {
        ui::showError(QStringLiteral("Geben Sie eine Bezeichnung ein!"));
        return;
    }
    setModalResult(ui::DialogResult::Ok);
}

bool TDlgBezeichnung::formKeyDown(QKeyEvent& event) {
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Shift, Ctrl
    // or Alt held the key stays unhandled.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain)
        return false;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
        event.key() == ui::KeyPost) {
        // Going through the button keeps keyboard and mouse on the same guarded path.
        ButtonSpeichern->click();
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        ButtonAbbrechen->click();
        return true;
    }
    return false;
}

}  // namespace vx::production
