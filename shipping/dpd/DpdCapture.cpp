/*
 * Captures DPD parcels and prints their labels, one record of TDPDPakete after the other.
 * CaptureParcels() appends the first parcel, lets a dialog passed in as a callback complete it,
 * prints the label and repeats this with a copied record until the shipment has all its parcels.
 * CheckCapture() and SaveCapture() test and post what was entered, while TakeCaptureAddress() and
 * TakeCaptureContact() fill in the recipient. All of them work on the current record of the same
 * table, which must be in an edit or insert state when they set fields.
 */
#include "shipping/dpd/DpdCapture.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NameText.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <QScopeGuard>

namespace vx::shipping::dpd {

namespace {

// The service code to which CheckCapture() applies the extra rules on country and postcode.
const QString kExpress830 = QStringLiteral("350");

// Searches with a table object of its own, so the cursor of TDPDExpressPlz stays where it is. A
// postcode found in the table is one the service does not reach.
bool expressExcluded(TDatenModulDPD& dpd, const QString& plz) {
    const db::Table& shown = dpd.TDPDExpressPlz;
    db::Table t(shown.database());
    t.setFolder(shown.folder());
    t.setTableName(shown.tableName());
    // Without the table no postcode counts as excluded, and the service is allowed.
    if (!t.database().tableExists(t.folder(), t.tableName()))
        return false;
    t.open();
    return t.locate(QStringLiteral("Plz"), {plz});
}

// A following parcel: every stored field of the saved one but its own key and number, not yet
// printed.
bool appendFollowUp(db::Table& p) {
    // The values are collected before append(), which makes a new, empty record the current one.
    // Calculated fields are left out because they are derived and not stored.
    QVariantMap saved;
    for (const db::Field* f : p.fields())
        if (!f->isCalculated())
            saved.insert(f->fieldName(), f->value());
    try {
        p.append();
        // The key and the parcel number stay unset, so the copy does not carry those of the saved
        // parcel.
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            if (it.key() != QLatin1String("ID") && it.key() != QLatin1String("PaketNummer"))
                p.fieldByName(it.key()).setValue(it.value());
        // Comes after the loop, because the loop has just copied the old values of both fields. A
        // saved parcel 1 gives parcel 2 here.
        p.fieldByName("Status").setValue(0);
        p.fieldByName("Paket").setValue(saved.value(QStringLiteral("Paket")).toInt() + 1);
        return true;
    } catch (const db::DbError&) {
        // A failure halfway leaves the new record in insert state; it is dropped so that the table
        // can be used again.
        if (p.state() != db::State::Browse)
            p.cancel();
        return false;
    }
}

}  // namespace

// Opens the same copying to other callers. The table must stand on the saved parcel; after true
// the new record is current but not yet posted, after false it has been cancelled.
bool AppendFollowUpParcel(db::Table& parcels) {
    return appendFollowUp(parcels);
}

// Stops at the first thing that is wrong and names the field to go to, so the user gets one
// message at a time. The service code is written to the record even when the check then refuses
// it.
std::optional<CaptureRefusal> CheckCapture(TDatenModulDPD& dpd, const QString& serviceCode) {
    db::Table& p = dpd.TDPDPakete;
    p.fieldByName("ServiceCode").setValue(serviceCode);
    const QString country = p.fieldByName("ISOAlpha2CountryCode").asString().trimmed();
    if (country.isEmpty())
        return CaptureRefusal{QStringLiteral("Geben Sie das Zielland ein!"),
                              QStringLiteral("ISOAlpha2CountryCode")};
    if (p.fieldByName("PaketAnzahl").isNull())
        return CaptureRefusal{
            QStringLiteral("Geben Sie die Anzahl der Pakete ein, aus der die Sendung besteht!"),
            QStringLiteral("PaketAnzahl")};
    // The message names the parcel by its number, as each parcel has a weight of its own: for
    // Paket 2 it asks for the weight "des 2. Paketes".
    if (p.fieldByName("Gewicht").isNull())
        return CaptureRefusal{QStringLiteral("Geben Sie das Gewicht des ") +
                                  p.fieldByName("Paket").asString() +
                                  QStringLiteral(". Paketes ein!"),
                              QStringLiteral("Gewicht")};
    // The country is tested first, so the postcode table is searched only for German addresses.
    // Both refusals lead to the service, not to the address field.
    if (serviceCode == kExpress830) {
        if (country != QLatin1String("DE"))
            return CaptureRefusal{
                QStringLiteral("Express 8:30 geht nur für Versand innerhalb Deutschlands!"),
                kServiceFocus};
        const QString plz = p.fieldByName("Plz").asString();
        if (expressExcluded(dpd, plz))
            return CaptureRefusal{QStringLiteral("Für Plz ") + plz +
                                      QStringLiteral(" ist Express 8:30 nicht möglich!"),
                                  kServiceFocus};
    }
    return std::nullopt;
}

// Returns true only when the record is posted. Every failure has been shown to the user by then
// and leaves false, so the dialog can stay open. The focus may be null; it is written only when
// CheckCapture() refuses, and a database error leaves it as it was.
bool SaveCapture(TDatenModulDPD& dpd, const QString& serviceCode, QString* focus) {
    if (const auto refusal = CheckCapture(dpd, serviceCode)) {
        ui::showError(refusal->message);
        if (focus)
            *focus = refusal->focus;
        return false;
    }
    try {
        dpd.TDPDPakete.post();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    } catch (const db::Aborted&) {
        // No number could be drawn; its reason was shown.
        return false;
    }
    return true;
}

// The recipient's data and the number of parcels, which are the same for all parcels of a
// shipment. The weight is not in the list, since it is asked for each parcel.
const QStringList& FollowUpLockedFields() {
    static const QStringList fields{QStringLiteral("Name1"),
                                    QStringLiteral("Name2"),
                                    QStringLiteral("ZuHaenden"),
                                    QStringLiteral("Strasse"),
                                    QStringLiteral("ISOAlpha2CountryCode"),
                                    QStringLiteral("Plz"),
                                    QStringLiteral("Ort"),
                                    QStringLiteral("Telefon"),
                                    QStringLiteral("PaketAnzahl")};
    return fields;
}

// Returns how many parcels were saved, 0 when the routing data, the form check or the first dialog
// stops the capture. A true from showDialog() is taken to mean that the record was saved: it is
// counted, printed and copied without another check.
int CaptureParcels(TDatenModulDPD& dpd, const std::function<bool()>& showDialog) {
    if (!dpd.CheckRoutingValidity())
        return 0;
    // A check that is not set counts as consent.
    if (dpd.printing.mayOpenForm && !dpd.printing.mayOpenForm())
        return 0;
    db::Table& p = dpd.TDPDPakete;
    // A parcel still being entered at the end is abandoned.
    const auto abandon = qScopeGuard([&p] {
        if (p.state() != db::State::Browse)
            p.cancel();
    });
    p.append();
    if (!showDialog())
        return 0;
    int saved = 1;
    dpd.PrintEtikett();
    // Both numbers are read from the current record, and the copy takes PaketAnzahl along. With 3
    // parcels the loop runs for Paket 1 and 2, creates 2 and 3 and returns 3.
    while (p.fieldByName("Paket").asInteger() < p.fieldByName("PaketAnzahl").asInteger()) {
        if (!appendFollowUp(p)) {
            ui::showError(QStringLiteral("Fehler beim Kopieren der Versanddaten!"));
            break;
        }
        // Cancelling a later parcel keeps those already saved and printed; cancelled at the second
        // of three, the result is 1.
        if (!showDialog())
            break;
        ++saved;
        dpd.PrintEtikett();
    }
    return saved;
}

// Gives no value when the country table is closed, has no row for the country or has one with an
// empty code, so a caller needs only one test.
std::optional<QString> DpdCountryOf(TDatenModulDPD& dpd, const QString& landIDa) {
    if (!dpd.TCountry.isOpen())
        return std::nullopt;
    const QVariantList code = dpd.TCountry.lookup(QStringLiteral("LandIDa"), {landIDa},
                                                  QStringLiteral("ISOAlpha2CountryCode"));
    if (code.isEmpty() || code.first().toString().isEmpty())
        return std::nullopt;
    return code.first().toString();
}

QString CountryNotMappedText(const QString& landIDa) {
    return QStringLiteral("DPD-Entsprechnung für Land \"") + landIDa +
           QStringLiteral("\" nicht gefunden!\rÜberarbeiten Sie die Länderzuordnung.");
}

// Overwrites the recipient with the given address. A country without a DPD code is reported and
// the field cleared, so that CheckCapture() refuses the parcel until one is entered. An address
// without a country leaves the field as it is.
void TakeCaptureAddress(TDatenModulDPD& dpd, const CaptureAddress& a) {
    db::Table& p = dpd.TDPDPakete;
    p.fieldByName("AdresseID").setValue(a.id);
    // These belong to a contact of the previous address and would be wrong beside the new one.
    for (const char* f : {"AnsprechpartnerID", "ZuHaenden", "Telefon"})
        p.fieldByName(QLatin1String(f)).clear();
    p.fieldByName("Name1").setValue(core::JoinNameList(a.name1));
    if (a.name2.isEmpty())
        p.fieldByName("Name2").clear();
    else
        p.fieldByName("Name2").setValue(a.name2);
    p.fieldByName("Strasse").setValue(a.strasse);
    p.fieldByName("Plz").setValue(a.plz);
    p.fieldByName("Ort").setValue(a.ort);
    if (a.landIDa.isEmpty())
        return;
    db::Field& country = p.fieldByName("ISOAlpha2CountryCode");
    if (const auto code = DpdCountryOf(dpd, a.landIDa)) {
        country.setValue(*code);
        return;
    }
    ui::showError(CountryNotMappedText(a.landIDa));
    country.clear();
}

// Each part brings its own blank, so a missing one leaves no gap: with the salutation "Frau" and
// no leading text the line is "Frau " followed by the joined name.
QString ContactAttentionLine(const QString& textVorAnsprechpartner, const QString& anrede,
                             const QString& name) {
    QString line;
    if (!textVorAnsprechpartner.isEmpty())
        line = textVorAnsprechpartner + QLatin1Char(' ');
    if (!anrede.isEmpty())
        line += anrede + QLatin1Char(' ');
    return line + core::JoinNameList(name);
}

// One set for the whole program, created at the first call. The reference can be written to, so
// hooks are installed through it.
DpdCapturePorts& dpdCapturePorts() {
    static DpdCapturePorts ports;
    return ports;
}

// Without a hook every address passes.
bool CaptureAddressPasses(int adresseId, const DpdCapturePorts& ports) {
    return !ports.adressInfoPruefen || ports.adressInfoPruefen(adresseId);
}

// Reads everything first and sets fields only at the end, so a false leaves the record as it was.
// That happens when the parcel has no address, the contact is not found or the contact belongs to
// another address.
bool TakeCaptureContact(TDatenModulDPD& dpd, int contactId) {
    TDatenModul& dm = dpd.dataModule();
    db::Table& p = dpd.TDPDPakete;
    const int address = p.fieldByName("AdresseID").asInteger();
    // Cursors of their own: the program's contacts follow the current address.
    const auto lookup = [](const db::Table* like, const QString& key, const QVariant& value,
                           const QString& fields) {
        // A table that is absent or closed gives the same empty list as a key that is not found.
        if (!like || !like->isOpen())
            return QVariantList();
        db::Table t(like->database());
        t.setFolder(like->folder());
        t.setTableName(like->tableName());
        t.open();
        return t.lookup(key, {value}, fields);
    };
    if (address <= 0 || contactId <= 0)
        return false;
    const QVariantList contact = lookup(dm.TAnsprechpartner, QStringLiteral("ID"), contactId,
                                        QStringLiteral("AdresseID;AnredeIDa;Name;Telefon"));
    // The values come in the order of the field list above: address, salutation key, name,
    // telephone. An empty result is caught by the size before the first value is read.
    if (contact.size() < 4 || contact[0].toInt() != address)
        return false;
    const auto firstOf = [&lookup](const db::Table* t, const QString& key, const QVariant& value,
                                   const QString& field) {
        // On an empty list value(0) yields an invalid QVariant and so an empty string; a missing
        // salutation or leading text is then simply left out of the line.
        return lookup(t, key, value, field).value(0).toString();
    };
    const QString anredeIDa = contact[1].toString();
    const QString anrede = anredeIDa.isEmpty() ? QString()
                                               : firstOf(dm.TAnreden, QStringLiteral("IDa"),
                                                         anredeIDa, QStringLiteral("Anrede"));
    const QString textVor = firstOf(dm.TMandanten, QStringLiteral("ID"), dm.Mandant.ID,
                                    QStringLiteral("TextVorAnsprechpartner"));
    // The contact's own number comes first and the address's number fills in for it. When both are
    // empty the field is cleared, so that no number of an earlier contact stays.
    QString phone = contact[3].toString();
    if (phone.isEmpty())
        phone = firstOf(dm.TAdressen, QStringLiteral("ID"), address, QStringLiteral("Telefon1"));
    p.fieldByName("AnsprechpartnerID").setValue(contactId);
    p.fieldByName("ZuHaenden")
        .setValue(ContactAttentionLine(textVor, anrede, contact[2].toString()));
    if (phone.isEmpty())
        p.fieldByName("Telefon").clear();
    else
        p.fieldByName("Telefon").setValue(phone);
    return true;
}

}  // namespace vx::shipping::dpd
