/*
 * Asks for a new quantity of a booked material line in a small modal dialog. The constructor reads
 * the booked quantity from the table's current record, the save button checks the entry and keeps
 * it in Menge, and MaterialMengeFragen hands that number back. The table itself is only read.
 */
#include "production/orders/forms/TDlgMaterialMenge.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::production {

TDlgMaterialMenge::TDlgMaterialMenge(db::Table& material, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgMaterialMenge"), parent) {
    setWindowTitle(QStringLiteral(" Auftrag-Material"));
    setHelpCode(88100);
    EditMenge = new QLineEdit(this);
    EditMenge->setObjectName(QStringLiteral("EditMenge"));
    EditMenge->setReadOnly(true);
    EditMenge->setFocusPolicy(Qt::NoFocus);
    EditMenge->setText(material.fieldByName("Menge").asString());
    EditMengeNeu = new QLineEdit(this);
    EditMengeNeu->setObjectName(QStringLiteral("EditMengeNeu"));
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       [this] { ButtonSpeichernClick(); });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("gebuchte Menge"), EditMenge);
    felder->addRow(QStringLiteral("neue Menge"), EditMengeNeu);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);
    auto* box = new QVBoxLayout(this);
    box->addLayout(felder);
    box->addLayout(knoepfe);
}

TDlgMaterialMenge::~TDlgMaterialMenge() = default;

// Starts with an empty entry, so the booked quantity is not offered as the new one and saving
// without typing ends in the error message.
void TDlgMaterialMenge::formShow() {
    EditMengeNeu->clear();
    EditMengeNeu->setFocus();
}

void TDlgMaterialMenge::ButtonSpeichernClick() {
    bool zahl = false;
    const double menge = core::DottedTextToFloat(EditMengeNeu->text().trimmed(), &zahl);
    // Zero, negative amounts and anything under 0.01 are refused like text that is no number: 0.01
    // passes, 0.005 does not. The dialog then stays open with the focus back in the field.
    if (!zahl || menge < 0.01) {
        ui::showError(QStringLiteral("Ungültige Menge!"));
        EditMengeNeu->setFocus();
        return;
    }
    Menge = menge;
    setModalResult(ui::DialogResult::Ok);
}

// The table must already stand on the line in question, since the dialog shows whatever record is
// current. Menge is read only after OK; the empty optional keeps a cancel apart from its initial
// 0.
std::optional<double> MaterialMengeFragen(db::Table& material, QWidget* parent) {
    TDlgMaterialMenge dlg(material, parent);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    return dlg.Menge;
}

}  // namespace vx::production
