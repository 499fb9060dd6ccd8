/*
 * Builds the options dialog of the export and translates between its controls and a
 * SteuerdateiOptionen. The constructor creates the widgets, connects them and loads the defaults;
 * a caller then sets its own options, shows the dialog and reads the result back. Button ids carry
 * the option numbers, so reading needs no lookup. applyEnabled keeps dependent controls in step
 * with the radio buttons whenever a choice changes.
 */
#include "addresses/mailmerge/forms/TDlgSteuerdatei.h"

#include "platform/ui/EditColours.h"
#include "platform/ui/WindowHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

constexpr int kHelpCode = 89600;

using vx::ui::named;

QCheckBox* box(QWidget* parent, const char* name, const QString& text) {
    return named(new QCheckBox(text, parent), name);
}

QLineEdit* oneChar(QWidget* parent, const char* name) {
    auto* e = named(new QLineEdit(parent), name);
    // One character is all that the options use of these fields, as separator() and quote() look
    // at the first one only.
    e->setMaxLength(1);
    e->setFixedWidth(32);
    return e;
}

// A group of four radio buttons in a row, the last with its own character.
QGroupBox* choiceGroup(QWidget* parent, const QString& caption, const char* const names[4],
                       const QString texts[4], QRadioButton* buttons[4], QButtonGroup*& group,
                       QLineEdit* own) {
    auto* g = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(g);
    // Handed back through the reference parameter; the group box owns it, and the caller keeps the
    // pointer to read the chosen id.
    group = new QButtonGroup(g);
    for (int i = 0; i < 4; ++i) {
        buttons[i] = named(new QRadioButton(texts[i], g), names[i]);
        // Ids run from 1 to 4, so checkedId() is already the value of `trennung` or `maske`: the
        // third button, "Komma", has id 3.
        group->addButton(buttons[i], i + 1);
        row->addWidget(buttons[i]);
    }
    // The caller created the field as a child of the dialog; here it moves into the group box,
    // beside the fourth button it belongs to.
    own->setParent(g);
    row->addWidget(own);
    row->addStretch();
    return g;
}

}  // namespace

TDlgSteuerdatei::TDlgSteuerdatei(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgSteuerdatei"), parent) {
    setWindowTitle(QStringLiteral(" Steuerdatei generieren"));
    setHelpCode(kHelpCode);
    auto* layout = new QVBoxLayout(this);
    CheckBoxNurWerbepost = box(this, "CheckBoxNurWerbepost",
                               QStringLiteral("nur Adressen exportieren, die mit \"Werbepost\" "
                                              "markiert sind"));
    CheckBoxNieAnschreiben = box(this, "CheckBoxNieAnschreiben",
                                 QStringLiteral("keine Adressen exportieren, die den Vermerk \"nie "
                                                "anschreiben\" tragen"));
    layout->addWidget(CheckBoxNurWerbepost);
    layout->addWidget(CheckBoxNieAnschreiben);

    RadioGroupAnsprechpartner =
        named(new QGroupBox(QStringLiteral(" Auswahl der Ansprechpartner "), this),
              "RadioGroupAnsprechpartner");
    auto* ans = new QVBoxLayout(RadioGroupAnsprechpartner);
    ansGroup_ = new QButtonGroup(RadioGroupAnsprechpartner);
    const QString ansTexts[] = {
        QStringLiteral("keine Ansprechpartner exportieren"),
        QStringLiteral("alle Ansprechpartner exportieren"),
        QStringLiteral("alle Ansprechpartner exportieren, die mit \"Werbepost\" markiert sind"),
        QStringLiteral("nur den ersten Ansprechpartner exportieren, der mit \"Werbepost\" "
                       "markiert ist")};
    for (int i = 0; i < 4; ++i) {
        Ansprechpartner[i] = new QRadioButton(ansTexts[i], RadioGroupAnsprechpartner);
        Ansprechpartner[i]->setObjectName(QStringLiteral("RadioGroupAnsprechpartner%1").arg(i));
        // Ids start at 0 here, unlike in choiceGroup, because `ansprechpartner` counts from 0 for
        // no persons to 3 for the first marked one.
        ansGroup_->addButton(Ansprechpartner[i], i);
        ans->addWidget(Ansprechpartner[i]);
    }
    CheckBoxAnsMind =
        box(RadioGroupAnsprechpartner, "CheckBoxAnsMind",
            QStringLiteral("zumindest einen Ansprechpartner exportieren, sofern vorhanden"));
    ans->addWidget(CheckBoxAnsMind);
    layout->addWidget(RadioGroupAnsprechpartner);

    auto* kontakt = new QGroupBox(QStringLiteral(" bevorzugte Kontakt-Form "), this);
    auto* kontaktRow = new QHBoxLayout(kontakt);
    CheckBoxKontaktKeine = box(kontakt, "CheckBoxKontaktKeine", QStringLiteral("keine"));
    CheckBoxKontaktPost = box(kontakt, "CheckBoxKontaktPost", QStringLiteral("Post"));
    CheckBoxKontaktFax = box(kontakt, "CheckBoxKontaktFax", QStringLiteral("Fax"));
    CheckBoxKontaktEMail = box(kontakt, "CheckBoxKontaktEMail", QStringLiteral("eMail"));
    for (QCheckBox* b :
         {CheckBoxKontaktKeine, CheckBoxKontaktPost, CheckBoxKontaktFax, CheckBoxKontaktEMail})
        kontaktRow->addWidget(b);
    kontaktRow->addStretch();
    layout->addWidget(kontakt);

    // The field must exist before its group, since choiceGroup places it in the row. The same
    // holds for EditMaske below.
    EditTrenner = oneChar(this, "EditTrenner");
    const char* const tNames[] = {"RadioButtonT1", "RadioButtonT2", "RadioButtonT3",
                                  "RadioButtonT4"};
    const QString tTexts[] = {QStringLiteral("Tabulator"), QStringLiteral("Semikolon"),
                              QStringLiteral("Komma"), QStringLiteral("Anderes:")};
    layout->addWidget(choiceGroup(this, QStringLiteral(" Trennzeichen "), tNames, tTexts,
                                  RadioButtonT, trennGroup_, EditTrenner));
    EditMaske = oneChar(this, "EditMaske");
    const char* const mNames[] = {"RadioButtonM1", "RadioButtonM2", "RadioButtonM3",
                                  "RadioButtonM4"};
    const QString mTexts[] = {QStringLiteral("keine"), QStringLiteral("Anführungszeichen (\")"),
                              QStringLiteral("Hochkomma (')"), QStringLiteral("Anderes:")};
    layout->addWidget(choiceGroup(this, QStringLiteral(" Maskierungszeichen "), mNames, mTexts,
                                  RadioButtonM, maskGroup_, EditMaske));

    CheckBoxExtension = box(this, "CheckBoxExtension",
                            QStringLiteral("als Dateiendung nicht CSV sonder TXT verwenden"));
    layout->addWidget(CheckBoxExtension);
    auto* bottom = new QHBoxLayout;
    CheckBoxSave = box(this, "CheckBoxSave", QStringLiteral("Änderungen speichern"));
    // Not part of the options: the command reads this box itself to decide whether the choices are
    // written to the settings file.
    CheckBoxSave->setChecked(true);
    bottom->addWidget(CheckBoxSave);
    bottom->addStretch();
    ButtonOK = named(new QPushButton(QStringLiteral("Exportieren"), this), "ButtonOK");
    ButtonOK->setDefault(true);
    ButtonAbbrechen = named(new QPushButton(QStringLiteral("Abbrechen"), this), "ButtonAbbrechen");
    // Keeps this button from taking over the default role of ButtonOK when it gets the focus.
    ButtonAbbrechen->setAutoDefault(false);
    bottom->addWidget(ButtonOK);
    bottom->addWidget(ButtonAbbrechen);
    layout->addLayout(bottom);

    connect(ButtonOK, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // Connected only after all widgets exist, because applyEnabled reaches into all three groups.
    // A change of choice toggles two buttons and so calls it twice, which does no harm as it only
    // derives states from the current selection.
    for (QButtonGroup* g : {ansGroup_, trennGroup_, maskGroup_})
        connect(g, &QButtonGroup::idToggled, this, [this] { applyEnabled(); });
    // Loads the defaults, which also checks one button in each group; without that checkedId()
    // would answer -1.
    setOptionen({});
}

// An own character can be typed only while "Anderes:", the button at index 3, is checked.
void TDlgSteuerdatei::applyEnabled() {
    vx::ui::setFieldReadOnly(EditTrenner, !RadioButtonT[3]->isChecked());
    EditTrenner->setEnabled(RadioButtonT[3]->isChecked());
    vx::ui::setFieldReadOnly(EditMaske, !RadioButtonM[3]->isChecked());
    EditMaske->setEnabled(RadioButtonM[3]->isChecked());
    // Asking for at least one person has no meaning with choice 0, "keine Ansprechpartner".
    // Disabling leaves the check mark in place, and the export ignores it for that choice.
    CheckBoxAnsMind->setEnabled(ansGroup_->checkedId() > 0);
}

void TDlgSteuerdatei::formShow() {
    applyEnabled();
}

bool TDlgSteuerdatei::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2)
        return false;
    // F2 goes through the button's own click, so it ends the dialog the same way as "Exportieren"
    // does; other keys are left to the caller by answering false.
    ButtonOK->click();
    return true;
}

void TDlgSteuerdatei::setOptionen(const SteuerdateiOptionen& o) {
    CheckBoxNurWerbepost->setChecked(o.nurWerbepost);
    CheckBoxNieAnschreiben->setChecked(o.nieAnschreiben);
    CheckBoxAnsMind->setChecked(o.ansMind);
    CheckBoxExtension->setChecked(o.extensionTxt);
    // The bounds protect the array index. Checking one button unchecks the others, as the group is
    // exclusive.
    Ansprechpartner[qBound(0, o.ansprechpartner, 3)]->setChecked(true);
    QCheckBox* kontakt[] = {CheckBoxKontaktKeine, CheckBoxKontaktPost, CheckBoxKontaktFax,
                            CheckBoxKontaktEMail};
    for (size_t i = 0; i < 4; ++i)
        kontakt[i]->setChecked(o.kontakt[i]);
    // The options count from 1 and the array from 0: `trennung` 3 checks RadioButtonT[2], "Komma".
    RadioButtonT[qBound(1, o.trennung, 4) - 1]->setChecked(true);
    // Set for every choice, so a stored own character is shown, though locked, while another
    // button is active.
    EditTrenner->setText(o.trennzeichen);
    RadioButtonM[qBound(1, o.maske, 4) - 1]->setChecked(true);
    EditMaske->setText(o.maskierungszeichen);
    // Needed besides the toggle signal, which stays silent when the new options select the buttons
    // already checked.
    applyEnabled();
}

// The counterpart of setOptionen: a new option has to be added to both, or it falls back to its
// default when the dialog is read.
SteuerdateiOptionen TDlgSteuerdatei::optionen() const {
    SteuerdateiOptionen o;
    o.nurWerbepost = CheckBoxNurWerbepost->isChecked();
    o.nieAnschreiben = CheckBoxNieAnschreiben->isChecked();
    o.ansMind = CheckBoxAnsMind->isChecked();
    o.extensionTxt = CheckBoxExtension->isChecked();
    o.ansprechpartner = ansGroup_->checkedId();
    const QCheckBox* kontakt[] = {CheckBoxKontaktKeine, CheckBoxKontaktPost, CheckBoxKontaktFax,
                                  CheckBoxKontaktEMail};
    for (size_t i = 0; i < 4; ++i)
        o.kontakt[i] = kontakt[i]->isChecked();
    o.trennung = trennGroup_->checkedId();
    // Taken whether or not "Anderes:" is chosen, and possibly empty; separator() and quote() deal
    // with the empty case.
    o.trennzeichen = EditTrenner->text();
    o.maske = maskGroup_->checkedId();
    o.maskierungszeichen = EditMaske->text();
    return o;
}

}  // namespace vx::addresses
