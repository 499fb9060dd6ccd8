/*
 * Shows the choice of article checks that precede a shop export and turns each button into a modal
 * result. The tick boxes hold the choice themselves: a caller fills them with setPruefungen, runs
 * the dialog and then reads pruefungen and speichern. ButtonOKClick falls through to
 * ButtonJumpClick when nothing is ticked, so both ways of exporting unchecked pass the same
 * question and the same log entry.
 */
#include "shipping/webshop/forms/TDlgWebShopExport.h"

#include "core/tools/ErrorReport.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::shipping::webshop {

namespace {

QCheckBox* pruefBox(QWidget* parent, QVBoxLayout* lay, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    lay->addWidget(box);
    return box;
}

QPushButton* exportKnopf(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

}  // namespace

TDlgWebShopExport::TDlgWebShopExport(QWidget* parent)
    : Form(QStringLiteral("TDlgWebShopExport"), parent) {
    setWindowTitle(QStringLiteral("Prüfung vor WebShop-Export"));
    setHelpCode(91000);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Vor dem WebShop-Export prüfen, ..."), this));
    CheckBoxKategorie =
        pruefBox(this, lay, "CheckBoxKategorie",
                 QStringLiteral("... ob jedem Artikel mindestens eine Kategorie zugewiesen ist."));
    CheckBoxAngebotsPreis = pruefBox(
        this, lay, "CheckBoxAngebotsPreis",
        QStringLiteral(
            "... ob bei Aktionspreis das Datum \"gültig bis\" einen Wert in der Zukunft hat."));
    CheckBoxGrundpreis = pruefBox(this, lay, "CheckBoxGrundpreis",
                                  QStringLiteral("... ob \"Menge des Inhalts\" und \"Einheit "
                                                 "Grundpreises\" zugewiesen sind, wenn "
                                                 "\"VK-Brutto\" >0"));
    CheckBoxSave = pruefBox(this, lay, "CheckBoxSave", QStringLiteral("Änderungen speichern"));
    // Ticked anew in each dialog, because setPruefungen leaves this box alone; a user who wants
    // the choice for one run only has to untick it.
    CheckBoxSave->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ButtonOK = exportKnopf(this, row, "ButtonOK", QStringLiteral("Prüfen"));
    ButtonJump = exportKnopf(this, row, "ButtonJump", QStringLiteral("Überspringen"));
    ButtonAbbrechen = exportKnopf(this, row, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    lay->addLayout(row);
    ButtonOK->setDefault(true);
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    ui::connectGuarded(ButtonJump, &QPushButton::clicked, this, [this] { ButtonJumpClick(); });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Abort); });
}

// The values are positional and must keep the member order of ShopPruefungen: kategorie,
// angebotsPreis, grundPreis.
ShopPruefungen TDlgWebShopExport::pruefungen() const {
    return {CheckBoxKategorie->isChecked(), CheckBoxAngebotsPreis->isChecked(),
            CheckBoxGrundpreis->isChecked()};
}

void TDlgWebShopExport::setPruefungen(const ShopPruefungen& p) {
    CheckBoxKategorie->setChecked(p.kategorie);
    CheckBoxAngebotsPreis->setChecked(p.angebotsPreis);
    CheckBoxGrundpreis->setChecked(p.grundPreis);
}

bool TDlgWebShopExport::speichern() const {
    return CheckBoxSave->isChecked();
}

// Ok is set here only with at least one check ticked. With all three off the user gets the skip
// question, and the result can then only become Yes.
void TDlgWebShopExport::ButtonOKClick() {
    const ShopPruefungen p = pruefungen();
    if (p.kategorie || p.angebotsPreis || p.grundPreis)
        setModalResult(ui::DialogResult::Ok);
    else
        ButtonJumpClick();
}

// Answering no sets no result, so the dialog stays open and the ticks can still be changed.
void TDlgWebShopExport::ButtonJumpClick() {
    if (!ui::askYesNo(QStringLiteral("Wollen Sie die Prüfung der Artikel wirklich überspringen?")))
        return;
    // Reported only after the confirmation and before the result is set, so a question answered
    // with no leaves no entry.
    core::ReportError(QStringLiteral("WebShop-Export"), QStringLiteral("Prüfung"),
                      QStringLiteral("übersprungen"), true);
    setModalResult(ui::DialogResult::Yes);
}

}  // namespace vx::shipping::webshop
