#include "shipping/dpd/forms/TDlgDPDImport.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdParcelCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgDPDImport::TDlgDPDImport(QWidget* parent) : Form(QStringLiteral("TDlgDPDImport"), parent) {
    setWindowTitle(QStringLiteral(" DPD-Import"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    const auto line = [&](const QString& label, const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        form->addRow(label, e);
        return e;
    };
    EditAdresse = line(QStringLiteral("Adress-Nr."), QStringLiteral("EditAdresse"));
    EditZuHaenden = line(QStringLiteral("zu Händen"), QStringLiteral("EditZuHaenden"));
    EditTelefon = line(QStringLiteral("Telefon"), QStringLiteral("EditTelefon"));
    EditReferenz1 = line(QStringLiteral("Referenz 1"), QStringLiteral("EditReferenz1"));
    EditReferenz2 = line(QStringLiteral("Referenz 2"), QStringLiteral("EditReferenz2"));
    ComboBoxService = new QComboBox(this);
    ComboBoxService->setObjectName(QStringLiteral("ComboBoxService"));
    for (int i = 0; !vx::shipping::dpd::ServiceTextOfIndex(i).isEmpty(); ++i)
        ComboBoxService->addItem(vx::shipping::dpd::ServiceTextOfIndex(i));
    ComboBoxService->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Service"), ComboBoxService);
    EditGewicht = line(QStringLiteral("Gewicht"), QStringLiteral("EditGewicht"));
    CheckBoxAbsender = new QCheckBox(QStringLiteral("Absender drucken"), this);
    CheckBoxAbsender->setObjectName(QStringLiteral("CheckBoxAbsender"));
    CheckBoxAbsender->setChecked(true);
    top->addWidget(CheckBoxAbsender);
    auto* buttons = new QHBoxLayout;
    ButtonImportieren = new QPushButton(QStringLiteral("&Importieren"), this);
    ButtonImportieren->setObjectName(QStringLiteral("ButtonImportieren"));
    ButtonImportieren->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonImportieren);
    buttons->addStretch();
    buttons->addWidget(ButtonAbbrechen);
    top->addLayout(buttons);
    vx::ui::connectGuarded(ButtonImportieren, &QPushButton::clicked, this,
                           [this] { ButtonImportierenClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

void TDlgDPDImport::ButtonImportierenClick() {
    const vx::shipping::dpd::OrderDialogEntries e{
        EditAdresse->text(),   EditZuHaenden->text(),        EditTelefon->text(),
        EditReferenz1->text(), EditReferenz2->text(),        ComboBoxService->currentIndex(),
        EditGewicht->text(),   CheckBoxAbsender->isChecked()};
    const auto refusal = vx::shipping::dpd::CheckOrderDialog(e, values_);
    if (!refusal) {
        setModalResult(vx::ui::DialogResult::Ok);
        return;
    }
    vx::ui::showError(refusal->message);
    if (refusal->focus == QLatin1String("Service"))
        ComboBoxService->setFocus();
    else if (auto* edit = findChild<QLineEdit*>(QStringLiteral("Edit") + refusal->focus))
        edit->setFocus();
}
