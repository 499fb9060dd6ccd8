/*
 * Edits the name of a block text, the side of the current block it is inserted on and the set of
 * prints it appears on. SetMode comes first, because for a new block it resets the name, the place
 * and the boxes; the caller's own values go in after it. The seven check boxes are converted to
 * and from a bit mask by position. OK, by button or F2, passes through ButtonSpeichernClick, which
 * refuses an empty name and otherwise stores the mask in DruckMaske.
 */
#include "document_editor/forms/TDlgBlockText.h"

#include "document_editor/forms/DialogKnoepfe.h"
#include "platform/ui/ActionGuard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kBlockTextHelpCode = 83700;
// As long as an entry's block name may be.
constexpr int kNameSize = 30;

// The position in this list is the bit number in the mask: "Angebot" is bit 0 (value 1) and
// "Lieferschein" bit 3 (value 8). Reordering the entries would change the meaning of masks already
// stored.
constexpr const char* kDrucke[] = {
    "Angebot",      "Auftragsbestätigung",     "Tasche", "Lieferschein", "Rechnung / Gutschrift",
    "Preisanfrage", "Bestellung / Stornierung"};

}  // namespace

TDlgBlockText::TDlgBlockText(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBlockText"), parent) {
    setHelpCode(kBlockTextHelpCode);
    setKeyPreview(true);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EditBezeichnung = new QLineEdit(this);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    EditBezeichnung->setMaxLength(kNameSize);
    form->addRow(QStringLiteral("Bezeichnung"), EditBezeichnung);
    column->addLayout(form);

    GroupBoxEinfuegen = new QGroupBox(QStringLiteral("Einfügen"), this);
    GroupBoxEinfuegen->setObjectName(QStringLiteral("GroupBoxEinfuegen"));
    auto* platz = new QHBoxLayout(GroupBoxEinfuegen);
    // Both radio buttons share the group box as parent, which makes them exclude each other.
    RadioButtonVor = new QRadioButton(QStringLiteral("über"), GroupBoxEinfuegen);
    RadioButtonVor->setObjectName(QStringLiteral("RadioButtonVor"));
    RadioButtonHinter = new QRadioButton(QStringLiteral("unter"), GroupBoxEinfuegen);
    RadioButtonHinter->setObjectName(QStringLiteral("RadioButtonHinter"));
    platz->addWidget(RadioButtonVor);
    platz->addWidget(RadioButtonHinter);
    column->addWidget(GroupBoxEinfuegen);

    GroupBoxDruck = new QGroupBox(this);
    GroupBoxDruck->setObjectName(QStringLiteral("GroupBoxDruck"));
    auto* boxen = new QVBoxLayout(GroupBoxDruck);
    for (size_t i = 0; i < CheckBoxDruck.size(); ++i) {
        CheckBoxDruck[i] = new QCheckBox(QString::fromUtf8(kDrucke[i]), GroupBoxDruck);
        CheckBoxDruck[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        boxen->addWidget(CheckBoxDruck[i]);
    }
    column->addWidget(GroupBoxDruck);

    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    ButtonSpeichern = vx::beleg::knopfInZeile(this, zeile, "ButtonSpeichern", "OK");
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = vx::beleg::knopfInZeile(this, zeile, "ButtonAbbrechen", "Abbrechen");
    column->addLayout(zeile);
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { ButtonSpeichernClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgBlockText::reject);
    SetMode(true);
}

// When changing a block, the name, the boxes and the hidden radio buttons keep what the previous
// use left, so the caller has to set the name and the mask itself.
void TDlgBlockText::SetMode(bool neu) {
    neu_ = neu;
    GroupBoxEinfuegen->setVisible(neu);
    if (!neu) {
        setWindowTitle(QStringLiteral(" Blocktext ändern"));
        return;
    }
    setWindowTitle(QStringLiteral(" Blocktext hinzufügen"));
    RadioButtonVor->setChecked(true);
    EditBezeichnung->clear();
    SetDruckMaske(kAlleDrucke);
}

void TDlgBlockText::SetBlockName(const QString& name) {
    const QString zitiert = QLatin1Char('"') + name + QLatin1Char('"');
    RadioButtonVor->setText(QStringLiteral("über ") + zitiert);
    RadioButtonHinter->setText(QStringLiteral("unter ") + zitiert);
}

// With the first and fourth boxes ticked the result is 1 + 8 = 9; with all seven it is 127, the
// value of kAlleDrucke.
int TDlgBlockText::GetDruckMaske() const {
    int maske = 0;
    for (size_t i = 0; i < CheckBoxDruck.size(); ++i) {
        if (CheckBoxDruck[i]->isChecked())
            maske |= 1 << i;
    }
    return maske;
}

// Bits above 6 have no box and are dropped: setting 129 ticks the first box, and GetDruckMaske
// then returns 1.
void TDlgBlockText::SetDruckMaske(int maske) {
    for (size_t i = 0; i < CheckBoxDruck.size(); ++i)
        CheckBoxDruck[i]->setChecked(maske & (1 << i));
}

void TDlgBlockText::ButtonSpeichernClick() {
    if (EditBezeichnung->text().isEmpty()) {
        vx::ui::showError(QStringLiteral("Geben Sie eine Bezeichnung ein!"));
        EditBezeichnung->setFocus();
        return;
    }
    // The mask is stored on this path alone, so after cancelling DruckMaske still holds the value
    // from before.
    DruckMaske = GetDruckMaske();
    setModalResult(vx::ui::DialogResult::Ok);
}

void TDlgBlockText::formShow() {
    EditBezeichnung->setFocus();
}

bool TDlgBlockText::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    // Going through the button gives F2 the same check for an empty name as a mouse click.
    ButtonSpeichern->click();
    return true;
}
