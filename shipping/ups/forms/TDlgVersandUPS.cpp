/*
 * Collects one UPS shipment and passes it parcel by parcel to UpsParcelLoop, which tracks the
 * parcels and answers with the next step. The OK button, the post key and a scanned OK code all
 * end in ButtonNeuClick, which hands over the edits and acts on that step: close, ask for the next
 * parcel's weight, or stay. From the second parcel on the shipment's groups are locked and the
 * follow-up weight is what remains to be entered. Typed characters run through the scanner reader,
 * and a marked code becomes a command for the same edits and buttons.
 */
#include "shipping/ups/forms/TDlgVersandUPS.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kVersandUpsHelpCode = 90800;

}  // namespace

TDlgVersandUPS::TDlgVersandUPS(vx::shipping::ups::UpsExportFile& file,
                               vx::shipping::ups::UpsSender sender, vx::shipping::ups::UpsCsv csv,
                               bool strasseVersand, QWidget* parent)
    : Form(QStringLiteral("TDlgVersandUPS"), parent),
      loop_(file, std::move(sender), csv, strasseVersand) {
    setWindowTitle(QStringLiteral(" Versand UPS"));
    setHelpCode(kVersandUpsHelpCode);
    setKeyPreview(true);
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    const auto group = [this](const QString& title, const char* name, QVBoxLayout* column) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        column->addWidget(g);
        return g;
    };
    // A maxLength of 0 keeps Qt's own default limit. required only colours the label and enforces
    // nothing here.
    const auto edit = [this](QFormLayout* form, const QString& label, const char* name,
                             int maxLength, bool required) {
        auto* e = new QLineEdit(this);
        // ButtonNeuClick finds the edit to focus by this name, so it must equal the control name
        // the loop reports.
        e->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        auto* l = new QLabel(label, this);
        l->setBuddy(e);
        // The fields the carrier needs are marked blue.
        if (required)
            l->setStyleSheet(QStringLiteral("color: blue"));
        form->addRow(l, e);
        return e;
    };
    // The order of items is data: shipment() passes on the position, not the text, so inserting or
    // moving an entry changes what a stored or preset number means.
    const auto combo = [this](QFormLayout* form, const QString& label, const char* name,
                              const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        auto* l = new QLabel(label, this);
        l->setBuddy(c);
        form->addRow(l, c);
        return c;
    };
    const auto check = [this](QFormLayout* form, const QString& text, const char* name) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        form->addRow(c);
        return c;
    };

    GroupBoxAdresse = group(QStringLiteral(" Versenden an "), "GroupBoxAdresse", left);
    auto* a = new QFormLayout(GroupBoxAdresse);
    EditKundenNr = edit(a, QStringLiteral("Kun&dennummer:"), "EditKundenNr", 30, false);
    EditName = edit(a, QStringLiteral("Firma oder &Name:"), "EditName", 35, true);
    EditZHd = edit(a, QStringLiteral("Z. Hd. v&on:"), "EditZHd", 35, false);
    EditAdresse1 = edit(a, QStringLiteral("Adre&sse 1:"), "EditAdresse1", 35, true);
    EditAdresse2 = edit(a, QStringLiteral("Ad&resse 2:"), "EditAdresse2", 35, false);
    EditAdresse3 = edit(a, QStringLiteral("Adresse &3:"), "EditAdresse3", 35, false);
    EditLandGebiet = edit(a, QStringLiteral("Lan&d/Gebiet:"), "EditLandGebiet", 2, true);
    EditPostleitzahl = edit(a, QStringLiteral("Post&leitzahl:"), "EditPostleitzahl", 9, true);
    EditStadt = edit(a, QStringLiteral("&Stadt:"), "EditStadt", 30, true);
    EditStaatProvinz = edit(a, QStringLiteral("Staat/Pr&ovinz:"), "EditStaatProvinz", 5, false);
    EditTelefon = edit(a, QStringLiteral("Tele&fon:"), "EditTelefon", 15, false);
    EditEMail = edit(a, QStringLiteral("E-&Mail-Adresse:"), "EditEMail", 0, false);
    EditVersender = edit(a, QStringLiteral("Ve&rsender:"), "EditVersender", 0, true);
    EditSteuerID = edit(a, QStringLiteral("Steuer-ID:"), "EditSteuerID", 15, false);

    GroupBoxSendung = group(QStringLiteral(" Sendung "), "GroupBoxSendung", right);
    auto* s = new QFormLayout(GroupBoxSendung);
    // Positions 0 to 3; a terminal capture starts with 3, Standard.
    ComboBoxService = combo(s, QStringLiteral("&UPS Service:"), "ComboBoxService",
                            {QStringLiteral("Express Saver"), QStringLiteral("Express Plus"),
                             QStringLiteral("Express"), QStringLiteral("Standard")});
    CheckBoxSamstag = check(s, QStringLiteral("&Samstagszustellung"), "CheckBoxSamstag");
    CheckBoxDokumente = check(s, QStringLiteral("Nur Doku&mente"), "CheckBoxDokumente");
    EditWare = edit(s, QStringLiteral("&Allgem. Warenbeschreibung:"), "EditWare", 50, false);

    GroupBoxPaket = group(QStringLiteral(" Paket "), "GroupBoxPaket", right);
    auto* p = new QFormLayout(GroupBoxPaket);
    // Positions 0 to 4, with 0 the plain parcel.
    ComboBoxPakettyp =
        combo(p, QStringLiteral("Pakett&yp:"), "ComboBoxPakettyp",
              {QStringLiteral("Paket"), QStringLiteral("UPS Express Box"),
               QStringLiteral("UPS Express Envelope"), QStringLiteral("UPS Express PAK"),
               QStringLiteral("UPS Express Tube")});
    EditReferenz1 = edit(p, QStringLiteral("Referenznummer &1:"), "EditReferenz1", 35, false);
    EditReferenz2 = edit(p, QStringLiteral("Referenznummer &2:"), "EditReferenz2", 35, false);

    GroupBoxKosten = group(QString(), "GroupBoxKosten", right);
    auto* k = new QFormLayout(GroupBoxKosten);
    // Position 0 charges the sender, 1 the recipient.
    ComboBoxKosten = combo(k, QStringLiteral("&Transportkosten zulasten von:"), "ComboBoxKosten",
                           {QStringLiteral("Versender"), QStringLiteral("Empfänger")});
    GroupBoxRetour = group(QString(), "GroupBoxRetour", right);
    auto* r = new QFormLayout(GroupBoxRetour);
    CheckBoxRetour = check(r, QStringLiteral("Mit Rückholservice"), "CheckBoxRetour");

    GroupBoxGewicht = group(QStringLiteral(" Gewicht (Kg) "), "GroupBoxGewicht", right);
    auto* w = new QFormLayout(GroupBoxGewicht);
    // Weight and parcel count are not part of shipment(); they go to the loop as plain texts
    // beside it. Three characters limit the count to 999.
    EditGewicht = edit(w, QStringLiteral("Send&ung:"), "EditGewicht", 12, true);
    EditAnzahl = edit(w, QStringLiteral("Anz. Pa&kete:"), "EditAnzahl", 3, true);
    w->addRow(new QLabel(
        QStringLiteral("Bei mehreren Paketen hier das Gewicht des ersten Paketes eingeben."),
        this));

    // Stays hidden for the first parcel; formShow and ButtonNeuClick bring it up for the following
    // ones.
    GroupBoxGewicht2 = group(QStringLiteral(" Gewicht Folgepakete"), "GroupBoxGewicht2", right);
    auto* f = new QHBoxLayout(GroupBoxGewicht2);
    LabelPaketNr = new QLabel(QStringLiteral("Paket Nr. 2"), this);
    LabelPaketNr->setObjectName(QStringLiteral("LabelPaketNr"));
    EditGewicht2 = new QLineEdit(this);
    EditGewicht2->setObjectName(QStringLiteral("EditGewicht2"));
    EditGewicht2->setMaxLength(12);
    f->addWidget(LabelPaketNr);
    f->addWidget(EditGewicht2);
    f->addWidget(new QLabel(QStringLiteral("kg"), this));
    GroupBoxGewicht2->setVisible(false);
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    ButtonNeu = new QPushButton(QStringLiteral("OK"), this);
    ButtonNeu->setObjectName(QStringLiteral("ButtonNeu"));
    ButtonNeu->setToolTip(QStringLiteral("Versandauftrag an UPS übermitteln [F2]"));
    ButtonNeu->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonNeu);
    buttons->addWidget(ButtonAbbrechen);
    top->addLayout(buttons);
    vx::ui::connectGuarded(ButtonNeu, &QPushButton::clicked, this, [this] { ButtonNeuClick(); });
    // Cancel may come after earlier parcels were written, so the modal result alone does not tell
    // whether anything went out; exported() does.
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

TDlgVersandUPS::~TDlgVersandUPS() = default;

// Reads the edits as they stand, untrimmed and unchecked. It has to cover the same fields as
// setShipment, or a value given by the caller would be lost on its way through the dialog.
vx::shipping::ups::UpsShipment TDlgVersandUPS::shipment() const {
    vx::shipping::ups::UpsShipment s;
    s.kundenNr = EditKundenNr->text();
    s.name = EditName->text();
    s.zHd = EditZHd->text();
    s.adresse1 = EditAdresse1->text();
    s.adresse2 = EditAdresse2->text();
    s.adresse3 = EditAdresse3->text();
    s.land = EditLandGebiet->text();
    s.plz = EditPostleitzahl->text();
    s.stadt = EditStadt->text();
    s.staatProvinz = EditStaatProvinz->text();
    s.telefon = EditTelefon->text();
    s.eMail = EditEMail->text();
    s.versender = EditVersender->text();
    s.steuerID = EditSteuerID->text();
    s.ware = EditWare->text();
    s.referenz1 = EditReferenz1->text();
    s.referenz2 = EditReferenz2->text();
    s.service = ComboBoxService->currentIndex();
    s.pakettyp = ComboBoxPakettyp->currentIndex();
    s.kosten = ComboBoxKosten->currentIndex();
    s.samstag = CheckBoxSamstag->isChecked();
    s.dokumente = CheckBoxDokumente->isChecked();
    s.retour = CheckBoxRetour->isChecked();
    return s;
}

// Qt cuts a text at the edit's maximum length, so a name of 40 characters comes back from
// shipment() with 35. A combo position without an entry leaves nothing selected, and shipment()
// then gives -1.
void TDlgVersandUPS::setShipment(const vx::shipping::ups::UpsShipment& s) {
    EditKundenNr->setText(s.kundenNr);
    EditName->setText(s.name);
    EditZHd->setText(s.zHd);
    EditAdresse1->setText(s.adresse1);
    EditAdresse2->setText(s.adresse2);
    EditAdresse3->setText(s.adresse3);
    EditLandGebiet->setText(s.land);
    EditPostleitzahl->setText(s.plz);
    EditStadt->setText(s.stadt);
    EditStaatProvinz->setText(s.staatProvinz);
    EditTelefon->setText(s.telefon);
    EditEMail->setText(s.eMail);
    EditVersender->setText(s.versender);
    EditSteuerID->setText(s.steuerID);
    EditWare->setText(s.ware);
    EditReferenz1->setText(s.referenz1);
    EditReferenz2->setText(s.referenz2);
    ComboBoxService->setCurrentIndex(s.service);
    ComboBoxPakettyp->setCurrentIndex(s.pakettyp);
    ComboBoxKosten->setCurrentIndex(s.kosten);
    CheckBoxSamstag->setChecked(s.samstag);
    CheckBoxDokumente->setChecked(s.dokumente);
    CheckBoxRetour->setChecked(s.retour);
}

void TDlgVersandUPS::formShow() {
    // A code half read before the form was shown must not run into the next one.
    scanner_.ScanPuffer.clear();
    // Follows the loop's state rather than assuming a first parcel, so a form shown again in the
    // middle of a shipment comes up locked. The focus goes last, because a disabled edit cannot
    // take it.
    for (QGroupBox* g : {GroupBoxAdresse, GroupBoxSendung, GroupBoxPaket, GroupBoxKosten,
                         GroupBoxRetour, GroupBoxGewicht})
        g->setEnabled(!loop_.followUp());
    GroupBoxGewicht2->setVisible(loop_.followUp());
    (loop_.followUp() ? EditGewicht2 : EditGewicht)->setFocus();
}

void TDlgVersandUPS::ButtonNeuClick() {
    using vx::shipping::ups::UpsStep;
    // The edits are read afresh on each click, follow-up parcels included; it is the loop, not the
    // form, that keeps track of the parcel.
    const UpsStep step =
        loop_.confirm(shipment(), EditGewicht->text(), EditAnzahl->text(), EditGewicht2->text());
    if (step == UpsStep::Close) {
        setModalResult(vx::ui::DialogResult::Ok);
        return;
    }
    if (step == UpsStep::NextParcel) {
        // Locked because the parcels of one shipment share these entries; a change between two
        // lines would make them disagree.
        for (QGroupBox* g : {GroupBoxAdresse, GroupBoxSendung, GroupBoxPaket, GroupBoxKosten,
                             GroupBoxRetour, GroupBoxGewicht})
            g->setEnabled(false);
        LabelPaketNr->setText(QStringLiteral("Paket Nr. ") + QString::number(loop_.paketNr()));
        GroupBoxGewicht2->setVisible(true);
    }
    // Also reached when the step is neither of the two above: the form then stays open and only
    // the focus moves. For a next parcel the follow-up group is already visible here, so its edit
    // can take the focus at once.
    if (auto* e = findChild<QLineEdit*>(loop_.focus()))
        e->setFocus();
}

bool TDlgVersandUPS::formKeyDown(QKeyEvent& event) {
    // Goes through click() rather than ButtonNeuClick, so a disabled button stays without effect
    // and the guarded connection is kept.
    if (event.key() == vx::ui::KeyPost && event.modifiers() == Qt::NoModifier) {
        ButtonNeu->click();
        return true;
    }
    return false;
}

// Returning true uses the character up, so that a scan leaves no trace in the focused edit; false
// lets it pass as typing.
bool TDlgVersandUPS::formKeyPress(QChar& c) {
    if (!rahmen)
        return false;
    const vx::shell::ScanSettings r = rahmen();
    scanner_.setRahmen(r);
    bool markiert = false;
    QString code;
    using Schritt = vx::documents::ScannerEingabe::Schritt;
    switch (scanner_.ScannerEingabePruefen(c, QChar(), markiert, code)) {
        case Schritt::Durch:
            return false;
        case Schritt::Verschluckt:
            return true;
        case Schritt::Fertig:
            // A complete code without the marker is swallowed but not carried out. The marker is
            // put back in front because DecodeUpsScan is given the code together with it.
            if (markiert)
                vx::ui::guarded([&] { scanned(QString(r.marker) + code, r.marker); });
            return true;
    }
    return false;
}

// Turns a code into the action the user would take by hand; a scanned weight followed by a scanned
// OK confirms a parcel without the keyboard. Codes that decode to no command have no effect.
void TDlgVersandUPS::scanned(const QString& code, QChar mark) {
    using vx::shipping::ups::UpsScanCommand;
    const UpsScanCommand cmd = vx::shipping::ups::DecodeUpsScan(code, mark);
    switch (cmd.kind) {
        case UpsScanCommand::Anzahl:
            // The count is settled with the first parcel. setText works on a disabled edit too, so
            // locking the group alone would not keep a late scan out.
            if (!loop_.followUp())
                EditAnzahl->setText(cmd.value);
            break;
        // The weight lands in the edit that counts for the current parcel.
        case UpsScanCommand::Gewicht:
            (loop_.followUp() ? EditGewicht2 : EditGewicht)->setText(cmd.value);
            break;
        case UpsScanCommand::Ok:
            ButtonNeu->click();
            break;
        case UpsScanCommand::Abbrechen:
            ButtonAbbrechen->click();
            break;
        case UpsScanCommand::Keiner:
            break;
    }
}
