/*
 * Edits one service of an address, the current record of TAdresseBelPos, in a dialog with two
 * tabs. Most controls are bound to the fields through DSAdresseBelPos; the date is a plain text
 * box that formShow() fills and EditDatumExit() writes back. Each data change runs showState(),
 * which shows or hides the optional fields. Saving goes through LeistungSpeichern(), called by the
 * save button and by canClose(): article check first, then the date, then the rules. The dialog
 * never starts an edit itself, so the record has to be in Edit or Insert state beforehand for
 * input to be stored.
 */
#include "addresses/services/forms/TDlgAdresseLeistung.h"

#include "addresses/services/LeistungArtikel.h"
#include "addresses/services/LeistungRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbText.h"
#include "platform/ui/DialogService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using vx::db::Field;
using vx::db::Table;

const QString kFormat = QStringLiteral("dd.MM.yyyy");

Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

TDlgAdresseLeistung::TDlgAdresseLeistung(vx::addresses::LeistungRegeln& regeln,
                                         vx::addresses::LeistungArtikel& artikel, QWidget* parent)
    : Form(QStringLiteral("TDlgAdresseLeistung"), parent), regeln_(regeln), artikel_(artikel) {
    setWindowTitle(QStringLiteral(" Zu berechnende Leistung"));
    setHelpCode(80300);
    setKeyPreview(true);
    // The data source belongs to the rules and not to the dialog, so the rules have to outlive
    // every control bound here.
    vx::db::DataSource* ds = &regeln_.DSAdresseBelPos();
    // Names a control, binds it to a field and returns the same pointer, so that creation and
    // binding fit into one assignment. The auto parameter keeps the concrete control type for the
    // members.
    auto bind = [ds](auto* control, const char* name, const char* field) {
        control->setObjectName(QString::fromLatin1(name));
        control->setDataSource(ds);
        control->setDataField(QString::fromLatin1(field));
        return control;
    };
    auto* column = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    // Not bound to FixDatum: the typed text has to pass ValidateDateText() first, which happens in
    // EditDatumExit().
    EditDatum = new QLineEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    head->addWidget(new QLabel(QStringLiteral("Datum"), this));
    head->addWidget(EditDatum);
    CheckBoxBestellen = bind(new vx::ui::DbCheckBox(this), "CheckBoxBestellen", "Bestellen");
    CheckBoxBestellen->setText(QStringLiteral("automatische Übernahme"));
    CheckBoxBestellen->setValueChecked(QStringLiteral("1"));
    CheckBoxBestellen->setValueUnchecked(QStringLiteral("0"));
    head->addWidget(CheckBoxBestellen);
    head->addStretch();
    column->addLayout(head);
    auto* stamps = new QHBoxLayout;
    stamps->addWidget(new QLabel(QStringLiteral("erfasst"), this));
    EditErfasstDatum = bind(new vx::ui::DbText(this), "EditErfasstDatum", "ErfasstDatum");
    EditErfasstBenutzer =
        bind(new vx::ui::DbText(this), "EditErfasstBenutzer", "ErfasstBenutzerName");
    stamps->addWidget(EditErfasstDatum);
    stamps->addWidget(EditErfasstBenutzer);
    stamps->addWidget(new QLabel(QStringLiteral("geändert"), this));
    EditGeaendertDatum = bind(new vx::ui::DbText(this), "EditGeaendertDatum", "GeaendertDatum");
    EditGeaendertBenutzer =
        bind(new vx::ui::DbText(this), "EditGeaendertBenutzer", "GeaendertBenutzerName");
    stamps->addWidget(EditGeaendertDatum);
    stamps->addWidget(EditGeaendertBenutzer);
    column->addLayout(stamps);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* position = new QWidget(PageControl);
    position->setObjectName(QStringLiteral("TabSheetPosition"));
    auto* p = new QFormLayout(position);
    EditArtikelIDa = bind(new vx::ui::DbEdit(position), "EditArtikelIDa", "ArtikelIDa");
    EditArtikelIDa->setUpperCase(true);
    EditArtikelIDa->setToolTip(QStringLiteral("Nummer [F5] Such-Code [F6] Suchbegriff [F9]"));
    p->addRow(QStringLiteral("Artikel"), EditArtikelIDa);
    auto* menge = new QHBoxLayout;
    EditMenge = bind(new vx::ui::DbEdit(position), "EditMenge", "Menge");
    // Kept as a member, unlike the plain row captions, because showState() hides it together with
    // its edit field. LabelEinzelpreis and LabelVolumenpunkte are members for the same reason.
    LabelMultiplikator = new QLabel(QStringLiteral("X"), position);
    LabelMultiplikator->setObjectName(QStringLiteral("LabelMultiplikator"));
    EditMultiplikator = bind(new vx::ui::DbEdit(position), "EditMultiplikator", "Multiplikator");
    menge->addWidget(EditMenge);
    menge->addWidget(LabelMultiplikator);
    menge->addWidget(EditMultiplikator);
    p->addRow(QStringLiteral("Menge"), menge);
    EditFremdArtikelIDa =
        bind(new vx::ui::DbEdit(position), "EditFremdArtikelIDa", "FremdArtikelIDa");
    p->addRow(QStringLiteral("Fremd-Artikell-Nummer"), EditFremdArtikelIDa);
    MemoBezeichnung = bind(new vx::ui::DbMemo(position), "MemoBezeichnung", "Bezeichnung");
    MemoBezeichnung->setToolTip(
        QStringLiteral("Druckeinschränkung\r^A - Angebote\r^T - Auftragstasche\r^L - "
                       "Lieferscheine\r^R - alle außer Angebote"));
    p->addRow(QStringLiteral("Bezeichnung"), MemoBezeichnung);
    EditEKNetto = bind(new vx::ui::DbEdit(position), "EditEKNetto", "Einkaufspreis");
    p->addRow(QStringLiteral("Netto-EK"), EditEKNetto);
    EditSummeEK = bind(new vx::ui::DbText(position), "EditSummeEK", "SummeEK");
    p->addRow(QStringLiteral("Summe-EK"), EditSummeEK);
    DBTextMwStSatz = bind(new vx::ui::DbText(position), "DBTextMwStSatz", "MwStSatz");
    p->addRow(QStringLiteral("USt-Satz"), DBTextMwStSatz);
    ButtonKalkulation = new QPushButton(QStringLiteral("Netto-VK"), position);
    ButtonKalkulation->setObjectName(QStringLiteral("ButtonKalkulation"));
    ButtonKalkulation->setEnabled(false);
    EditEinzelPreis = bind(new vx::ui::DbEdit(position), "EditEinzelPreis", "EinzelPreis");
    EditEinzelPreis->setToolTip(QStringLiteral("Kalkulation [F5], Brutto/Netto [F6]"));
    // The button takes the place of the caption in this form row.
    p->addRow(ButtonKalkulation, EditEinzelPreis);
    EditPosRabatt = bind(new vx::ui::DbEdit(position), "EditPosRabatt", "Rabatt");
    p->addRow(QStringLiteral("Rabatt"), EditPosRabatt);
    LabelEinzelpreis = new QLabel(QStringLiteral("Rabattpreis"), position);
    LabelEinzelpreis->setObjectName(QStringLiteral("LabelEinzelpreis"));
    EditEPNetto = bind(new vx::ui::DbText(position), "EditEPNetto", "EinzelpreisNetto");
    p->addRow(LabelEinzelpreis, EditEPNetto);
    EditGesamtPreis = bind(new vx::ui::DbText(position), "EditGesamtPreis", "GesamtPreis");
    p->addRow(QStringLiteral("Summe-VK"), EditGesamtPreis);
    PageControl->addTab(position, QStringLiteral("Position"));

    auto* zusatz = new QWidget(PageControl);
    zusatz->setObjectName(QStringLiteral("TabSheetZusatz"));
    auto* z = new QFormLayout(zusatz);
    EditArtikelTyp = bind(new vx::ui::DbText(zusatz), "EditArtikelTyp", "ArtikelTyp");
    z->addRow(QStringLiteral("Artikel-Typ"), EditArtikelTyp);
    EditGewichtPos = bind(new vx::ui::DbEdit(zusatz), "EditGewichtPos", "Gewicht");
    z->addRow(QStringLiteral("Gewicht (kg)"), EditGewichtPos);
    EditKostenstelle = bind(new vx::ui::DbEdit(zusatz), "EditKostenstelle", "Kostenstelle");
    z->addRow(QStringLiteral("Kostenstelle"), EditKostenstelle);
    CheckBoxSkonto = bind(new vx::ui::DbCheckBox(zusatz), "CheckBoxSkonto", "SkontoFaehig");
    CheckBoxSkonto->setText(QStringLiteral("skontofähig"));
    CheckBoxRabatt = bind(new vx::ui::DbCheckBox(zusatz), "CheckBoxRabatt", "RabattFaehig");
    CheckBoxRabatt->setText(QStringLiteral("rabattfähig"));
    CheckBoxMultiplikator =
        bind(new vx::ui::DbCheckBox(zusatz), "CheckBoxMultiplikator", "MultiplikatorJN");
    CheckBoxMultiplikator->setText(QStringLiteral("Multiplikator"));
    // This box uses the words "Wahr" and "Falsch" as its values, where CheckBoxBestellen uses "1"
    // and "0". showState() reads the same field with asBoolean().
    CheckBoxMultiplikator->setValueChecked(QStringLiteral("Wahr"));
    CheckBoxMultiplikator->setValueUnchecked(QStringLiteral("Falsch"));
    // The three boxes have different static types or need a common one for the list, hence the
    // casts to QWidget*.
    for (QWidget* c : {static_cast<QWidget*>(CheckBoxSkonto), static_cast<QWidget*>(CheckBoxRabatt),
                       static_cast<QWidget*>(CheckBoxMultiplikator)})
        z->addRow(c);
    EditEK = bind(new vx::ui::DbEdit(zusatz), "EditEK", "Einkaufspreis");
    z->addRow(QStringLiteral("Einkaufs-Preis"), EditEK);
    EditEKRabatt = bind(new vx::ui::DbEdit(zusatz), "EditEKRabatt", "EKRabatt");
    z->addRow(QStringLiteral("zusätzlicher EK-Rabatt"), EditEKRabatt);
    EditEKNettoPos = bind(new vx::ui::DbText(zusatz), "EditEKNettoPos", "EKNetto");
    z->addRow(QStringLiteral("Netto EK"), EditEKNettoPos);
    LabelVolumenpunkte = new QLabel(QStringLiteral("Volumenpunkte"), zusatz);
    LabelVolumenpunkte->setObjectName(QStringLiteral("LabelVolumenpunkte"));
    EditVolumenPunkte = bind(new vx::ui::DbEdit(zusatz), "EditVolumenPunkte", "Volumenpunkte");
    z->addRow(LabelVolumenpunkte, EditVolumenPunkte);
    PageControl->addTab(zusatz, QStringLiteral("Zusatz"));
    column->addWidget(PageControl, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    ButtonSave = new QPushButton(QStringLiteral("&Speichern"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonSave->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    row->addWidget(ButtonSave);
    row->addWidget(ButtonAbbrechen);
    column->addLayout(row);

    vx::ui::connectGuarded(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    // Only sets the result; whether unsaved input is stored or dropped is decided in canClose().
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    connect(EditDatum, &QLineEdit::editingFinished, this,
            [this] { vx::ui::guarded([this] { EditDatumExit(); }); });
    connect(EditArtikelIDa, &QLineEdit::editingFinished, this,
            [this] { vx::ui::guarded([this] { EditArtikelIDaExit(); }); });
    // Discountable services are also cash-discountable.
    connect(CheckBoxSkonto, &QCheckBox::clicked, this, [this](bool on) {
        // Taking away the cash discount takes away the discount too: with both boxes ticked,
        // unticking Skonto sets RabattFaehig to false. The signal is clicked and not toggled, so
        // it answers the user alone; a box changed by the data does not set off the other handler.
        if (!on && editing() && CheckBoxRabatt->isChecked())
            f(regeln_.TAdresseBelPos(), "RabattFaehig").setValue(false);
    });
    // The counterpart: ticking Rabatt while Skonto is off sets SkontoFaehig to true. Unticking
    // Rabatt leaves Skonto as it is.
    connect(CheckBoxRabatt, &QCheckBox::clicked, this, [this](bool on) {
        if (on && editing() && !CheckBoxSkonto->isChecked())
            f(regeln_.TAdresseBelPos(), "SkontoFaehig").setValue(true);
    });
    // Keeps the optional fields in step with the record, for instance as soon as a discount is
    // entered or removed.
    connect(ds, &vx::db::DataSource::dataChanged, this, [this] { showState(); });
}

// True only in Edit or Insert state. The handlers that write fields ask this first, since they can
// also be called when no edit is open.
bool TDlgAdresseLeistung::editing() const {
    const vx::db::State s = regeln_.TAdresseBelPos().state();
    return s == vx::db::State::Edit || s == vx::db::State::Insert;
}

void TDlgAdresseLeistung::showState() {
    Table& t = regeln_.TAdresseBelPos();
    // The data source can report a change while the table is closed, and then there are no field
    // values to read.
    if (!t.isOpen())
        return;
    // Null decides, not the amount: a Rabatt of 0 still shows the discounted price, an empty one
    // hides it.
    const bool rabatt = !f(t, "Rabatt").isNull();
    LabelEinzelpreis->setVisible(rabatt);
    EditEPNetto->setVisible(rabatt);
    // With the edition switch on, the multiplier stays hidden whatever the record says.
    const bool mult = !vx::core::switches().EditionSorvanta && f(t, "MultiplikatorJN").asBoolean();
    LabelMultiplikator->setVisible(mult);
    EditMultiplikator->setVisible(mult);
}

// Prepares the dialog for the current record. Unlike showState(), it reads the fields without
// asking whether the table is open, so the table has to be open and on the right record by then.
void TDlgAdresseLeistung::formShow() {
    Table& t = regeln_.TAdresseBelPos();
    const bool volumen = regeln_.dataModule().Mandant.Volumenpunkte;
    LabelVolumenpunkte->setVisible(volumen);
    EditVolumenPunkte->setVisible(volumen);
    showState();
    // The article helper comes from outside the dialog, so its remembered number is set anew at
    // each showing; otherwise it could still hold that of an earlier service.
    artikel_.gemerkt = f(t, "ArtikelIDa").asString();
    const QDate d = f(t, "FixDatum").asDate();
    EditDatum->setText(d.isValid() ? d.toString(kFormat) : QString());
    // EditMenge lies on the first tab, which therefore has to be in front before the focus is set
    // below.
    PageControl->setCurrentIndex(0);
    // A record without an article starts at the date, any other at the quantity.
    if (f(t, "ArtikelIDa").isNull())
        EditDatum->setFocus();
    else
        EditMenge->setFocus();
}

// Carries the date from the text box to the record. Runs when the box is left and once more before
// saving.
void TDlgAdresseLeistung::EditDatumExit() {
    if (!editing())
        return;
    Table& t = regeln_.TAdresseBelPos();
    // A null field becomes nullopt, because an optional holding an invalid QDate would count as a
    // date that is set.
    std::optional<QDate> d =
        f(t, "FixDatum").isNull() ? std::nullopt : std::optional(f(t, "FixDatum").asDate());
    vx::core::ValidateDateText(EditDatum->text(), d);
    // Whatever d holds after the check goes both to the field and back to the box, so the two
    // agree. 5 March 2024 is shown as "05.03.2024"; no date stores null and empties the box.
    f(t, "FixDatum").setValue(d ? QVariant(*d) : QVariant());
    EditDatum->setText(d ? d->toString(kFormat) : QString());
}

void TDlgAdresseLeistung::EditArtikelIDaExit() {
    // The result is not needed here, as LeistungSpeichern() repeats the check before it stores
    // anything.
    if (editing())
        artikel_.ArtikelPruefen();
}

// Returns false when the rules refuse the save. True alone does not prove that something was
// stored, as it is also the answer when no edit is open; canClose() therefore asks editing()
// afterwards as well.
bool TDlgAdresseLeistung::LeistungSpeichern() {
    if (!editing())
        return true;
    if (!artikel_.ArtikelPruefen())
        return true;
    // Saving with F2 does not move the focus out of the date box, so its text may not have reached
    // FixDatum yet. It has to get there before the rules store the record.
    EditDatumExit();
    return regeln_.LeistungSpeichern();
}

void TDlgAdresseLeistung::ButtonSaveClick() {
    if (!LeistungSpeichern())
        return;
    // The missing quantity is only reported: the save has already been called and the dialog still
    // ends with Ok. A quantity of 0 gives no warning, since only null is tested.
    if (f(regeln_.TAdresseBelPos(), "Menge").isNull())
        vx::ui::showWarning(QStringLiteral("Keine Menge eingetragen!"));
    setModalResult(vx::ui::DialogResult::Ok);
}

// Decides whether the dialog may close and leaves no open edit behind when it returns true. After
// a save that ended the edit, the first test lets it close without a question.
bool TDlgAdresseLeistung::canClose() {
    Table& t = regeln_.TAdresseBelPos();
    if (!editing())
        return true;
    // Nothing was changed, so the edit is ended without asking; for a new service this also drops
    // the untouched record.
    if (!t.modified()) {
        t.cancel();
        return true;
    }
    const vx::ui::DialogResult r = vx::ui::askYesNoCancel(
        t.state() == vx::db::State::Insert ? QStringLiteral("Neue Leistung speichern?")
                                           : QStringLiteral("Änderung speichern?"));
    // The edit stays open with all input, and the user can go on typing.
    if (r == vx::ui::DialogResult::Cancel)
        return false;
    // Drops the changes, or the whole record if it was being inserted, and lets the dialog close.
    if (r == vx::ui::DialogResult::No) {
        t.cancel();
        return true;
    }
    // A failed save keeps the dialog open, as after "Speichern", so that nothing typed is lost.
    if (!LeistungSpeichern() || editing())
        return false;
    if (f(t, "Menge").isNull())
        vx::ui::showWarning(QStringLiteral("Keine Menge eingetragen!"));
    return true;
}

// F2 saves, but only without modifier keys; other keys return false and remain unhandled here.
// Going through click() keeps the guarded connection of the button and does nothing while the
// button is disabled.
bool TDlgAdresseLeistung::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonSave->click();
        return true;
    }
    return false;
}
