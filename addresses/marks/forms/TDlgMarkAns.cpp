/*
 * Builds the dialog that asks which contact persons of marked addresses get marks, and hands the
 * choices over as one MarkAnsWahl value. Both start buttons go through start, which records the
 * scope, has the choices checked and closes the dialog only if they pass. The caller runs it
 * modally, then reads Wahl() while the dialog still exists.
 */
#include "addresses/marks/forms/TDlgMarkAns.h"

#include "platform/ui/ActionGuard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

constexpr int kHelpCode = 87900;

QCheckBox* box(QWidget* parent, const char* name, const char* text) {
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Qt makes push buttons in a dialog auto-default, so Enter could press one of them. Turning that
// off keeps a stray Enter from starting the marking.
QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TDlgMarkAns::TDlgMarkAns(int adresseId, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgMarkAns"), parent), adresseId_(adresseId) {
    setWindowTitle(QStringLiteral(" Ansprechpartnerauswahl der markierten Adressen"));
    setHelpCode(kHelpCode);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Alle Ansprechpartner markieren, die .."), this));
    CheckBoxWerbepost = box(this, "CheckBoxWerbepost", "Werbepostempfänger sind.");
    CheckBoxeMail = box(this, "CheckBoxeMail", "eine eMail-Adresse haben.");
    CheckBoxKontaktForm =
        box(this, "CheckBoxKontaktForm", "eine der folgenden Kontaktformen bevorzugt:");
    for (QCheckBox* b : {CheckBoxWerbepost, CheckBoxeMail, CheckBoxKontaktForm})
        layout->addWidget(b);
    auto* forms = new QHBoxLayout;
    forms->addSpacing(24);
    const char* const names[] = {"CheckBoxKF1", "CheckBoxKF2", "CheckBoxKF3", "CheckBoxKF4"};
    const char* const texts[] = {"keine", "Post", "Fax", "eMail"};
    // The position links name, caption and result: box 2 is "CheckBoxKF3" with the caption "Fax"
    // and ends up in kontaktFormen[2]. Reordering one of the lists means reordering the others.
    for (int i = 0; i < 4; ++i) {
        CheckBoxKF[i] = box(this, names[i], texts[i]);
        forms->addWidget(CheckBoxKF[i]);
    }
    forms->addStretch();
    layout->addLayout(forms);
    layout->addSpacing(8);
    CheckBoxRemove = box(this, "CheckBoxRemove",
                         "Zusätzlich die Markierung von Ansprechpartnern entfernen, auf die dies "
                         "nicht zutrifft");
    CheckBoxKeep = box(this, "CheckBoxKeep",
                       "Zumindest eine Markierung der Adresse ohne Ansprechpartner erhalten");
    CheckBoxKeep->setChecked(true);
    layout->addWidget(CheckBoxRemove);
    auto* keep = new QHBoxLayout;
    keep->addSpacing(24);
    keep->addWidget(CheckBoxKeep);
    layout->addLayout(keep);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    ButtonAdresse = button(this, "ButtonAdresse", "Nur aktuelle Adresse");
    ButtonAlle = button(this, "ButtonAlle", "&Alle markierten Adressen");
    ButtonAbbrechen = button(this, "ButtonAbbrechen", "Abbrechen");
    buttons->addStretch();
    for (QPushButton* b : {ButtonAdresse, ButtonAlle, ButtonAbbrechen})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // These two boxes are the ones that other boxes depend on, so they alone trigger a new round
    // of enabling.
    for (QCheckBox* b : {CheckBoxKontaktForm, CheckBoxRemove})
        connect(b, &QCheckBox::toggled, this, [this] { applyEnabled(); });
    vx::ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this,
                           [this] { ButtonAdresseClick(); });
    vx::ui::connectGuarded(ButtonAlle, &QPushButton::clicked, this, [this] { ButtonAlleClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // No toggled signal has arrived yet, so the first state is set by hand: both governing boxes
    // start unchecked, which disables the four contact forms and CheckBoxKeep.
    applyEnabled();
}

// Disabling a box leaves its check in place, so earlier choices reappear when the governing box is
// checked again.
void TDlgMarkAns::applyEnabled() {
    for (QCheckBox* b : CheckBoxKF)
        b->setEnabled(CheckBoxKontaktForm->isChecked());
    CheckBoxKeep->setEnabled(CheckBoxRemove->isChecked());
}

// Reads the checks regardless of whether a box is enabled. The contact forms may thus hold true
// while kontaktForm is false, and behalten is true by default even without entfernen, so a reader
// has to look at the governing flag first.
MarkAnsWahl TDlgMarkAns::Wahl() const {
    MarkAnsWahl w;
    w.werbepost = CheckBoxWerbepost->isChecked();
    w.eMail = CheckBoxeMail->isChecked();
    w.kontaktForm = CheckBoxKontaktForm->isChecked();
    for (int i = 0; i < 4; ++i)
        w.kontaktFormen[size_t(i)] = CheckBoxKF[i]->isChecked();
    w.entfernen = CheckBoxRemove->isChecked();
    w.behalten = CheckBoxKeep->isChecked();
    w.alle = alle_;
    w.adresseId = adresseId_;
    return w;
}

void TDlgMarkAns::start(bool alle) {
    // Must be set before the check below, because Wahl() copies alle_ into the value being
    // checked.
    alle_ = alle;
    switch (MarkAnsPruefen(Wahl())) {
        case MarkAnsPruefung::Ok:
            // The result code tells the caller the scope as well: All for every marked address, Ok
            // for the current one. The other cases leave the dialog open so the user can correct
            // the choices.
            setModalResult(alle ? vx::ui::DialogResult::All : vx::ui::DialogResult::Ok);
            break;
        case MarkAnsPruefung::KontaktformFehlt:
            CheckBoxKontaktForm->setFocus();
            break;
        case MarkAnsPruefung::EntfernenOhneBedingung:
            // Unchecking fires toggled, so applyEnabled also disables CheckBoxKeep. The user has
            // to press a start button again.
            CheckBoxRemove->setChecked(false);
            break;
        case MarkAnsPruefung::Abgelehnt:
            break;
    }
}

}  // namespace vx::addresses
