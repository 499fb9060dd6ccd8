#include "shipping/dpd/forms/TDlgDPDVersand.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shipping/dpd/DpdCapture.h"
#include "shipping/dpd/DpdParcelCodes.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "shipping/dpd/forms/TDlgVersandAdressen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgDPDVersand::TDlgDPDVersand(vx::shipping::dpd::TDatenModulDPD& m, QWidget* parent)
    : Form(QStringLiteral("TDlgDPDVersand"), parent),
      m_(m),
      source_(std::make_unique<vx::db::DataSource>(&m.TDPDPakete)) {
    setWindowTitle(QStringLiteral(" DPD-Versand erfassen"));
    setKeyPreview(true);
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    top->addLayout(g);
    int row = 0;
    const auto put = [&](const QString& label, QWidget* w, QWidget* beside = nullptr) {
        g->addWidget(new QLabel(label, this), row, 0);
        g->addWidget(w, row, 1);
        if (beside)
            g->addWidget(beside, row, 2);
        ++row;
    };
    EditDatum = edit(QStringLiteral("Datum"));
    EditDatum->setReadOnly(true);
    put(QStringLiteral("Datum"), EditDatum);
    EditAdresseID = edit(QStringLiteral("AdresseID"));
    EditAdresseID->setReadOnly(true);
    ButtonAdresse = new QPushButton(QStringLiteral("..."), this);
    ButtonAdresse->setObjectName(QStringLiteral("ButtonAdresse"));
    put(QStringLiteral("Adress-Nr."), EditAdresseID, ButtonAdresse);
    EditName1 = edit(QStringLiteral("Name1"));
    put(QStringLiteral("Name 1"), EditName1);
    EditName2 = edit(QStringLiteral("Name2"));
    put(QStringLiteral("Name 2"), EditName2);
    EditZuHaenden = edit(QStringLiteral("ZuHaenden"));
    ButtonAnsprechpartner = new QPushButton(QStringLiteral("..."), this);
    ButtonAnsprechpartner->setObjectName(QStringLiteral("ButtonAnsprechpartner"));
    put(QStringLiteral("zu Händen"), EditZuHaenden, ButtonAnsprechpartner);
    EditStrasse = edit(QStringLiteral("Strasse"));
    put(QStringLiteral("Straße"), EditStrasse);
    EditLand = edit(QStringLiteral("ISOAlpha2CountryCode"));
    EditLand->setUpperCase(true);
    put(QStringLiteral("Land"), EditLand);
    EditPlz = edit(QStringLiteral("Plz"));
    put(QStringLiteral("Plz"), EditPlz);
    EditOrt = edit(QStringLiteral("Ort"));
    put(QStringLiteral("Ort"), EditOrt);
    EditTelefon = edit(QStringLiteral("Telefon"));
    put(QStringLiteral("Telefon"), EditTelefon);
    EditReferenz1 = edit(QStringLiteral("Referenz1"));
    put(QStringLiteral("Referenz 1"), EditReferenz1);
    EditReferenz2 = edit(QStringLiteral("Referenz2"));
    put(QStringLiteral("Referenz 2"), EditReferenz2);
    EditPaketAnzahl = edit(QStringLiteral("PaketAnzahl"));
    put(QStringLiteral("Anzahl Pakete"), EditPaketAnzahl);
    EditPaket = edit(QStringLiteral("Paket"));
    EditPaket->setReadOnly(true);
    put(QStringLiteral("Paket"), EditPaket);
    EditGewicht = edit(QStringLiteral("Gewicht"));
    put(QStringLiteral("Gewicht (kg)"), EditGewicht);
    ComboBoxService = new QComboBox(this);
    ComboBoxService->setObjectName(QStringLiteral("ComboBoxService"));
    for (int i = 0; !vx::shipping::dpd::ServiceTextOfIndex(i).isEmpty(); ++i)
        ComboBoxService->addItem(vx::shipping::dpd::ServiceTextOfIndex(i));
    ComboBoxService->setCurrentIndex(0);
    put(QStringLiteral("Service"), ComboBoxService);
    CheckBoxAbsender = new vx::ui::DbCheckBox(this);
    CheckBoxAbsender->setObjectName(QStringLiteral("CheckBoxAbsender"));
    CheckBoxAbsender->setText(QStringLiteral("Absender drucken"));
    CheckBoxAbsender->setDataSource(source_.get());
    CheckBoxAbsender->setDataField(QStringLiteral("Absender"));
    CheckBoxAbsender->setValueChecked(QStringLiteral("1"));
    CheckBoxAbsender->setValueUnchecked(QStringLiteral("0"));
    g->addWidget(CheckBoxAbsender, row++, 1);
    auto* buttons = new QHBoxLayout;
    ButtonDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    ButtonDrucken->setObjectName(QStringLiteral("ButtonDrucken"));
    ButtonDrucken->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonDrucken);
    buttons->addStretch();
    buttons->addWidget(ButtonAbbrechen);
    top->addLayout(buttons);
    vx::ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this,
                           [this] { ButtonDruckenClick(); });
    vx::ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this,
                           [this] { ButtonAdresseClick(); });
    vx::ui::connectGuarded(ButtonAnsprechpartner, &QPushButton::clicked, this,
                           [this] { ButtonAnsprechpartnerClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

TDlgDPDVersand::~TDlgDPDVersand() = default;

vx::ui::DbEdit* TDlgDPDVersand::edit(const QString& field) {
    auto* e = new vx::ui::DbEdit(this);
    e->setObjectName(QStringLiteral("Edit") + field);
    e->setDataSource(source_.get());
    e->setDataField(field);
    return e;
}

void TDlgDPDVersand::formShow() {
    const bool followUp = m_.TDPDPakete.fieldByName("Paket").asInteger() > 1;
    for (vx::ui::DbEdit* e : {EditName1, EditName2, EditZuHaenden, EditStrasse, EditLand, EditPlz,
                              EditOrt, EditTelefon, EditPaketAnzahl})
        e->setReadOnly(followUp);
    ButtonAdresse->setEnabled(!followUp);
    ButtonAnsprechpartner->setEnabled(!followUp);
    if (followUp) {
        EditGewicht->setFocus();
        EditGewicht->selectAll();
    } else {
        EditPaketAnzahl->setFocus();
    }
}

void TDlgDPDVersand::ButtonDruckenClick() {
    // The texts typed but not yet written go into the record before it is checked.
    Q_EMIT source_->updateData();
    QString focus;
    const QString code =
        vx::shipping::dpd::ServiceCodeOfIndex(std::max(0, ComboBoxService->currentIndex()));
    if (vx::shipping::dpd::SaveCapture(m_, code, &focus)) {
        setModalResult(vx::ui::DialogResult::Ok);
        return;
    }
    if (focus == vx::shipping::dpd::kServiceFocus)
        ComboBoxService->setFocus();
    else if (auto* e = findChild<vx::ui::DbEdit*>(QStringLiteral("Edit") + focus))
        e->setFocus();
}

void TDlgDPDVersand::ButtonAdresseClick() {
    if (m_.TDPDPakete.fieldByName("Paket").asInteger() > 1)
        return;
    TDatenModul& dm = m_.dataModule();
    if (!dm.TAdressen || !dm.TAdressen->isOpen())
        return;
    TDlgVersandAdressen dlg(dm, this);
    vx::ui::placeFormNear(&dlg, ButtonAdresse);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return;
    vx::db::Table& a = *dm.TAdressen;
    if (!vx::shipping::dpd::CaptureAddressPasses(a.fieldByName("ID").asInteger(),
                                                 vx::shipping::dpd::dpdCapturePorts()))
        return;
    vx::shipping::dpd::TakeCaptureAddress(
        m_, {a.fieldByName("ID").asInteger(), a.fieldByName("Name1").asString(),
             a.fieldByName("Name2").asString(), a.fieldByName("Strasse").asString(),
             a.fieldByName("Plz").asString(), a.fieldByName("Ort").asString(),
             a.fieldByName("LandIDa").asString()});
}

void TDlgDPDVersand::ButtonAnsprechpartnerClick() {
    vx::db::Table& p = m_.TDPDPakete;
    const int address = p.fieldByName("AdresseID").asInteger();
    if (address <= 0 || p.fieldByName("Paket").asInteger() > 1)
        return;
    Q_EMIT source_->updateData();
    const std::optional<QString> key = vx::ui::catalogue().pick(
        QStringLiteral("AnsprechpartnerWaehlen"),
        {ButtonAnsprechpartner, true, {{QStringLiteral("adresseId"), address}}});
    if (key && key->toInt() > 0)
        vx::shipping::dpd::TakeCaptureContact(m_, key->toInt());
}

bool TDlgDPDVersand::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == vx::ui::KeyPost) {
        ButtonDruckenClick();
        return true;
    }
    if (event.key() == vx::ui::KeyLookup) {
        ButtonAdresseClick();
        return true;
    }
    QWidget* f = focusWidget();
    if (event.key() == Qt::Key_Down && f == EditName1) {
        ComboBoxService->setFocus();
        return true;
    }
    if (f == EditPaketAnzahl && (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down)) {
        (event.key() == Qt::Key_Up ? EditName1 : EditGewicht)->setFocus();
        return true;
    }
    return false;
}
