/*
 * Leads an imported order through the choice of customer address, delivery address and bank
 * connection, before its document is made. The steps run in the order Start, ToDelivery, ToPayment
 * and ConfirmBank, because delivery addresses and bank connections hang on the `ID` of an address
 * saved before them. The choice itself is the current record of the data module's shared cursors;
 * searches therefore use cursors of their own and move the shared one only to a hit. The flags
 * beside the cursors tell whether that record counts. CancelImportEdits drops pending edits and
 * returns to step 0.
 */
#include "shipping/webshop/ImportTakeOver.h"

#include "addresses/DuplicateKey.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "core/tools/TextTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"

#include <QHash>
#include <memory>

namespace vx::shipping::webshop {

namespace {

// The address fields an order carries, in the order of the address box.
const char* const kAddressFields[] = {
    "AnredeIDa", "Name1", "Name2",        "Strasse", "Plz",      "Ort",       "LandIDa",
    "Telefon1",  "Fax",   "TelefonMobil", "EMail",   "Homepage", "Geburtstag"};
// The first seven of them make a delivery address.
constexpr int kDeliveryFields = 7;

QString text(db::Table& t, const char* field) {
    return t.fieldByName(field).asString();
}

// The order holds its delivery fields under the address field's name with a prefix: `Name1`
// becomes `LieferName1`.
QString liefer(const char* field) {
    return QStringLiteral("Liefer") + QLatin1String(field);
}

// Accepts a null or closed table, so callers can cancel without knowing whether an edit is
// pending.
void cancelPending(db::Table* t) {
    if (t && t->isOpen() && t->state() != db::State::Browse)
        t->cancel();
}

// The rows of one address in a cursor of its own, in the order its list shows them.
class AddressRows {
public:
    // The range limits this private cursor to the address's rows; the table the dialog shows keeps
    // its record and range while the rows are walked.
    AddressRows(const db::Table& like, const QVariant& adresseId) {
        db::Table& t = core::ownCursor(own_, like);
        t.setIndexName(QStringLiteral("AdresseIdx"));
        t.setRange({adresseId}, {adresseId});
    }
    db::Table& rows() { return *own_; }

private:
    std::unique_ptr<db::Table> own_;
};

}  // namespace

int DebitorKontoFuerKundenID(int kundenId) {
    // Customer 1234 gives account 21234, while 10000 and above are taken as the account itself.
    return kundenId < 10000 ? kundenId + 20000 : kundenId;
}

ImportTakeOver::ImportTakeOver(TDatenModulImportAuftrag& module, TakeOverPorts ports)
    : module_(module), dm_(module.dm()), ports_(std::move(ports)) {
    db::Table& a = *dm_.TAdressen;
    a.setFiltered(false);
    a.cancelRange();
    // Remembered before the index is switched: the destructor restores it, and SearchAddress shows
    // its list in this order.
    adressenIndex_ = a.indexName();
    a.setIndexName(QStringLiteral("DebitorenIdx"));
    for (db::Table* t : {dm_.TZusatzadressen, dm_.TBankverbindungen}) {
        // Tables that were open already are not recorded, so the destructor leaves them open for
        // their other users.
        if (!t->isOpen()) {
            t->open();
            opened_.push_back(t);
        }
    }
}

ImportTakeOver::~ImportTakeOver() {
    // Pending edits go first, while the tables are still open and the index is unchanged.
    CancelImportEdits();
    // An exception leaving a destructor would end the program, so a database error is swallowed
    // here.
    try {
        for (db::Table* t : opened_)
            t->close();
        dm_.TAdressen->setIndexName(adressenIndex_);
    } catch (const db::DbError&) {
        // A table gone meanwhile: nothing to put back.
    }
}

bool ImportTakeOver::Start() {
    db::Table& o = module_.TImportAuftraege;
    if (o.isEmpty() || o.fieldByName("ID").isNull())
        return false;
    newAddress_ = false;
    bool found = false;
    db::Table& a = *dm_.TAdressen;
    // The customer number has priority. When it is missing, or no account matches after the
    // message, the search goes on by postal address.
    if (!o.fieldByName("KundenID").isNull()) {
        a.setIndexName(QStringLiteral("DebitorenIdx"));
        const int konto = DebitorKontoFuerKundenID(o.fieldByName("KundenID").asInteger());
        if (a.findKey({konto})) {
            found = true;
        } else {
            ui::showError(QStringLiteral("Angegebene Kundennummer ") + text(o, "KundenID") +
                          QStringLiteral(" nicht gefunden!"));
        }
    }
    if (!found) {
        // CheckDuplicateAddresses sets `taken` on every path. It stays false when there is no
        // match, when the user takes none and when the chosen address can't be located, and each
        // of these leads to a new address.
        bool taken = true;
        CheckDuplicateAddresses(true, taken);
        if (!taken)
            NewAddressFromImport();
    }
    const QString bemerkung = text(o, "Bemerkung");
    // The remark counts as taken only when the order has one, the dialog is provided and the user
    // closes it with OK.
    takeRemark_ = !bemerkung.isEmpty() && ports_.bemerkung && ports_.bemerkung(bemerkung);
    step_ = 1;
    return true;
}

bool ImportTakeOver::CheckDuplicateAddresses(bool messages, bool& taken) {
    db::Table& o = module_.TImportAuftraege;
    // The key is built from the order's own address fields and looked up in the index of the same
    // kind of keys over the addresses.
    const QString key = addresses::AdresseDoppeltSchluessel(o, dm_.Mandant.DoppeltIndexHausNr);
    std::unique_ptr<db::Table> own;
    db::Table& link = core::ownCursor(own, *dm_.TAdressen);
    link.setIndexName(QStringLiteral("DoppeltIdx"));
    link.setRange({key}, {key});
    if (link.isEmpty()) {
        // With `messages` the user is told of hits, without it of a miss. Start therefore passes
        // silently over an order without duplicates, while a check without `messages` still gets
        // an answer.
        if (!messages)
            ui::showInformation(QStringLiteral("Keine Adressen mit gleicher Anschrift vorhanden."));
        taken = false;
        return false;
    }
    if (messages)
        ui::showInformation(QStringLiteral("Es sind Adressen mit gleicher Anschrift vorhanden."));
    const std::optional<int> chosen =
        ports_.doppelteWaehlen ? ports_.doppelteWaehlen(key) : std::nullopt;
    taken = false;
    if (chosen) {
        db::Table& a = *dm_.TAdressen;
        // Cancelled only after a choice was made, so a new address being entered survives when the
        // user takes none. The cursor must be free of edits before it moves.
        cancelPending(&a);
        if (a.locate(QStringLiteral("ID"), {*chosen})) {
            newAddress_ = false;
            taken = true;
        }
    }
    return true;
}

void ImportTakeOver::NewAddressFromImport() {
    db::Table& o = module_.TImportAuftraege;
    db::Table& a = *dm_.TAdressen;
    cancelPending(&a);
    a.append();
    // An address made from a shop order starts out with gross prices.
    a.fieldByName("BruttoPreise").setValue(true);
    // Works because order and address use the same field names. The record stays unsaved, so the
    // user can still correct it until ToDelivery posts it.
    for (const char* f : kAddressFields)
        a.fieldByName(f).setAsString(text(o, f));
    newAddress_ = true;
}

void ImportTakeOver::SearchAddress() {
    db::Table& a = *dm_.TAdressen;
    // Stays -1 when there is no saved record to return to, which leads to a fresh address from the
    // order at the end.
    int before = -1;
    if (a.state() != db::State::Browse)
        a.cancel();
    else if (!a.isEmpty())
        before = a.fieldByName("ID").asInteger();
    newAddress_ = false;
    // The list is shown in the order the addresses had before the take-over; the debtor index
    // comes back right after it, since account searches rely on it.
    a.setIndexName(adressenIndex_);
    const std::optional<int> chosen =
        ports_.adresseWaehlen ? ports_.adresseWaehlen() : std::nullopt;
    a.setIndexName(QStringLiteral("DebitorenIdx"));
    if (chosen && a.locate(QStringLiteral("ID"), {*chosen}))
        return;
    // The list may have moved the shared cursor, so the address before is located again by its
    // `ID`.
    if (before >= 0 && a.locate(QStringLiteral("ID"), {before}))
        return;
    NewAddressFromImport();
}

QStringList ImportTakeOver::MarkAddressFields() const {
    QStringList red;
    for (const char* f : kAddressFields) {
        // Both sides are compared as text, so a difference in upper and lower case already marks
        // the field.
        if (text(*dm_.TAdressen, f) != text(module_.TImportAuftraege, f))
            red << QLatin1String(f);
    }
    return red;
}

bool ImportTakeOver::ToDelivery() {
    db::Table& o = module_.TImportAuftraege;
    db::Table& a = *dm_.TAdressen;
    // Without a country on the address the step stays at 1 and the pending edit is kept for
    // correction.
    if (text(a, "LandIDa").isEmpty()) {
        ui::showError(QStringLiteral("Bei der Adresse fehlt die Länderkennung!"));
        return false;
    }
    // An order that names no country raises no question; the user is asked only when both are
    // filled and differ.
    if (!text(o, "LandIDa").isEmpty() && text(o, "LandIDa") != text(a, "LandIDa") &&
        !ui::askYesNo(QStringLiteral("Die Länderkennung der Adresse stimmt nicht mit dem Auftrag "
                                     "überein!\rDennoch fortfahren?")))
        return false;
    // An existing address that was not touched is in browse state and is not written again.
    // Otherwise the match code is renewed from names and town just before the post, so it follows
    // what the user changed.
    if (a.state() != db::State::Browse) {
        a.fieldByName("MatchCode")
            .setValue(core::BuildMatchCode(text(a, "Name1"), text(a, "Name2"), text(a, "Ort"), true,
                                           text(a, "MatchCode")));
        try {
            a.post();
        } catch (const db::DbError& e) {
            // For a new address a failed post is reported as an address number already in use; for
            // an existing one the database's own message goes into the report.
            if (newAddress_)
                ui::showError(QStringLiteral(
                    "Die in den Einstellungen hinterlegte, nächste zu vergebende Adressnummer ist "
                    "schon vorhanden.\rÄndern Sie die Einstellungen und versuchen Sie den Import "
                    "erneut."));
            else
                core::ReportError(QStringLiteral("ImportAuftrag"), QStringLiteral("Adresse.Post"),
                                  e.message());
            // A failed save gives up the whole take-over: the edits of all three tables are
            // dropped and the step returns to 0, so the user starts again from the overview.
            a.cancel();
            CancelImportEdits();
            return false;
        } catch (const db::Aborted&) {
            a.cancel();
            CancelImportEdits();
            return false;
        }
    }
    // The editor asks for a debtor account only for addresses that existed before.
    if (TDatenModulIni* ini = DatenModulIni())
        ini->Belege.AskDebKredKonto = !newAddress_;
    // Needs the address posted above, as the search goes by its `ID`. Finding none is no failure;
    // the step is reached either way.
    delivery_ = findDelivery();
    step_ = 2;
    return true;
}

bool ImportTakeOver::findDelivery() {
    db::Table& o = module_.TImportAuftraege;
    db::Table& z = *dm_.TZusatzadressen;
    AddressRows rows(z, dm_.TAdressen->fieldByName("ID").value());
    db::Table& r = rows.rows();
    for (r.first(); !r.eof(); r.next()) {
        bool same = true;
        // All seven fields must agree, and the loop ends at the first that differs. An address
        // with the same street but another `Name2` is no match.
        for (int i = 0; i < kDeliveryFields && same; ++i)
            same =
                text(r, kAddressFields[i]) == o.fieldByName(liefer(kAddressFields[i])).asString();
        // The hit was found on the private cursor, so the shared one is now moved to the same
        // record, which the later steps and the dialog read.
        if (same)
            return z.locate(QStringLiteral("ID"), {r.fieldByName("ID").value()});
    }
    return false;
}

void ImportTakeOver::NewDeliveryAddressFromImport() {
    db::Table& o = module_.TImportAuftraege;
    db::Table& z = *dm_.TZusatzadressen;
    cancelPending(&z);
    z.append();
    // Ties the record to the current address, which has to be saved by then.
    z.fieldByName("AdresseID").setValue(dm_.TAdressen->fieldByName("ID").value());
    z.fieldByName("TypIDa").setValue(QStringLiteral("L"));
    for (int i = 0; i < kDeliveryFields; ++i)
        z.fieldByName(kAddressFields[i])
            .setAsString(o.fieldByName(liefer(kAddressFields[i])).asString());
    delivery_ = true;
}

// Drops an unsaved delivery address, so ToPayment finds nothing to post; a saved one stays in the
// table and is merely not chosen.
void ImportTakeOver::NoDeliveryAddress() {
    cancelPending(dm_.TZusatzadressen);
    delivery_ = false;
}

QStringList ImportTakeOver::MarkDeliveryFields() const {
    QStringList red;
    for (int i = 0; i < kDeliveryFields; ++i) {
        const char* f = kAddressFields[i];
        if (text(*dm_.TZusatzadressen, f) !=
            module_.TImportAuftraege.fieldByName(liefer(f)).asString())
            red << QLatin1String(f);
    }
    return red;
}

bool ImportTakeOver::ToPayment() {
    db::Table& o = module_.TImportAuftraege;
    db::Table& z = *dm_.TZusatzadressen;
    if (z.state() != db::State::Browse) {
        try {
            // On failure the edit stays pending and the step stays at 2, so the user can correct
            // the delivery address and try again. This differs from ToDelivery, which gives up.
            z.post();
        } catch (const db::DbError& e) {
            ui::showError(e.message());
            return false;
        } catch (const db::Aborted&) {
            return false;
        }
    }
    // One filled field of the four is enough. With all of them empty no bank connection is
    // searched and ConfirmBank returns a `bankId` of 0.
    bank_ = false;
    for (const char* f : {"Kontoinhaber", "Bank", "BLZ", "Konto"})
        bank_ = bank_ || !text(o, f).isEmpty();
    if (bank_)
        findBank();
    step_ = 3;
    return true;
}

void ImportTakeOver::findBank() {
    db::Table& o = module_.TImportAuftraege;
    db::Table& b = *dm_.TBankverbindungen;
    const bool card = text(o, "ZahlBedIDa") == QLatin1String("KK");
    AddressRows rows(b, dm_.TAdressen->fieldByName("ID").value());
    db::Table& r = rows.rows();
    QVariant first, match;
    // Remembers the first connection of the right kind and stops at an exact match. With the rows
    // 4, 7 and 9 of that kind, 7 is chosen when it matches and 4 when none does.
    for (r.first(); !r.eof() && match.isNull(); r.next()) {
        // A card connection serves a card order only, and a bank connection the others.
        if ((text(r, "BankArtIDa") == QLatin1String("KK")) != card)
            continue;
        const QVariant id = r.fieldByName("ID").value();
        if (first.isNull())
            first = id;
        // A card is recognised by its bank name alone, in the converted spelling NewBankFromImport
        // stores; other connections need both bank code and account to agree.
        const bool same =
            card ? text(r, "Bank") == core::ToBankingName(text(o, "Bank"))
                 : text(r, "Blz") == text(o, "BLZ") && text(r, "KontoNr") == text(o, "Konto");
        if (same)
            match = id;
    }
    const QVariant chosen = match.isNull() ? first : match;
    // A new connection is made only when the address has none of the right kind or the chosen one
    // can't be located.
    if (chosen.isNull() || !b.locate(QStringLiteral("ID"), {chosen}))
        NewBankFromImport();
}

void ImportTakeOver::NewBankFromImport() {
    db::Table& o = module_.TImportAuftraege;
    db::Table& b = *dm_.TBankverbindungen;
    cancelPending(&b);
    b.append();
    b.fieldByName("AdresseID").setValue(dm_.TAdressen->fieldByName("ID").value());
    // The kind is set by the same test findBank filters with, so a later card order finds this
    // record again and other orders pass over it.
    b.fieldByName("BankArtIDa")
        .setValue(text(o, "ZahlBedIDa") == QLatin1String("KK") ? QStringLiteral("KK")
                                                               : QStringLiteral("B"));
    // Holder and bank are stored in the banking spelling; MarkBankFields converts the order's
    // values the same way before comparing.
    b.fieldByName("Empfaenger").setValue(core::ToBankingName(text(o, "Kontoinhaber")));
    b.fieldByName("Bank").setValue(core::ToBankingName(text(o, "Bank")));
    b.fieldByName("Blz").setValue(text(o, "BLZ"));
    b.fieldByName("KontoNr").setValue(text(o, "Konto"));
    bank_ = true;
}

bool ImportTakeOver::ConfirmBank(int& bankId) {
    db::Table& b = *dm_.TBankverbindungen;
    bankId = 0;
    try {
        // A pending record is saved before its `ID` is read below, so the document refers to a
        // stored connection.
        if (b.state() != db::State::Browse)
            b.post();
        if (!bank_)
            return true;
        bankId = b.fieldByName("ID").asInteger();
        db::Table& a = *dm_.TAdressen;
        const QString art = text(b, "BankArtIDa");
        // Only an address whose `LastschriftArt` is still 0 is switched to 1, so a setting made
        // earlier is kept. The three kinds excluded here leave the address as it is.
        if (a.fieldByName("LastschriftArt").asInteger() == 0 && art != u"KK" && art != u"PP" &&
            art != u"VK") {
            a.edit();
            a.fieldByName("LastschriftArt").setValue(1);
            a.post();
        }
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    } catch (const db::Aborted&) {
        return false;
    }
    return true;
}

void ImportTakeOver::NoBank() {
    cancelPending(dm_.TBankverbindungen);
    bank_ = false;
}

QStringList ImportTakeOver::MarkBankFields() const {
    db::Table& o = module_.TImportAuftraege;
    db::Table& b = *dm_.TBankverbindungen;
    QStringList red;
    // Compared with the converted names, since a holder taken over by NewBankFromImport would
    // otherwise show red merely for its spelling. Bank code and account are compared as they
    // stand.
    if (text(b, "Empfaenger") != core::ToBankingName(text(o, "Kontoinhaber")))
        red << QStringLiteral("Empfaenger");
    if (text(b, "Bank") != core::ToBankingName(text(o, "Bank")))
        red << QStringLiteral("Bank");
    if (text(b, "Blz") != text(o, "BLZ"))
        red << QStringLiteral("Blz");
    if (text(b, "KontoNr") != text(o, "Konto"))
        red << QStringLiteral("KontoNr");
    return red;
}

namespace {

// The field takes the order's value as text; an empty one over a filled one only on Yes.
bool takeField(db::Table& t, const QString& field, const QString& value) {
    // A new or already edited record keeps its state; calling edit is needed only from browse
    // state.
    if (t.state() == db::State::Browse)
        t.edit();
    // The question comes only when something would be lost: an empty value over an empty field
    // passes without it.
    if (value.isEmpty() && !t.fieldByName(field).asString().isEmpty() &&
        !ui::askYesNo(
            QStringLiteral("Wollen Sie wirklich den Inhalt mit dem leeren Feld überschreiben?")))
        return false;
    t.fieldByName(field).setAsString(value);
    return true;
}

}  // namespace

bool ImportTakeOver::TakeAddressField(const QString& field) {
    return takeField(*dm_.TAdressen, field, module_.TImportAuftraege.fieldByName(field).asString());
}

bool ImportTakeOver::TakeDeliveryField(const QString& field) {
    return takeField(
        *dm_.TZusatzadressen, field,
        module_.TImportAuftraege.fieldByName(QStringLiteral("Liefer") + field).asString());
}

void ImportTakeOver::TakeBankField(const QString& field) {
    // The two tables name these fields differently, so `KontoNr`, for example, is filled from the
    // order's `Konto`.
    static const QHash<QString, QString> kFromOrder = {
        {QStringLiteral("Empfaenger"), QStringLiteral("Kontoinhaber")},
        {QStringLiteral("Bank"), QStringLiteral("Bank")},
        {QStringLiteral("Blz"), QStringLiteral("BLZ")},
        {QStringLiteral("KontoNr"), QStringLiteral("Konto")}};
    const auto from = kFromOrder.constFind(field);
    // A field outside the table above is ignored, before the record is put into edit state.
    if (from == kFromOrder.cend())
        return;
    db::Table& b = *dm_.TBankverbindungen;
    if (b.state() == db::State::Browse)
        b.edit();
    b.fieldByName(field).setValue(module_.TImportAuftraege.fieldByName(*from).asString());
}

// Only puts the code into the pending record; it is saved when ToDelivery posts the address.
void ImportTakeOver::SetAddressCode(const QString& field, const QString& code) {
    db::Table& a = *dm_.TAdressen;
    if (a.state() == db::State::Browse)
        a.edit();
    a.fieldByName(field).setValue(code);
}

bool ImportTakeOver::TakeCustomerNumber() {
    db::Table& o = module_.TImportAuftraege;
    if (o.fieldByName("KundenID").isNull())
        return false;
    db::Table& a = *dm_.TAdressen;
    const int konto = DebitorKontoFuerKundenID(o.fieldByName("KundenID").asInteger());
    // When the address already has this account there is nothing to take over. The null test comes
    // first so that a blank account is not compared as a number.
    if (!a.fieldByName("DebitorenKonto").isNull() &&
        a.fieldByName("DebitorenKonto").asInteger() == konto) {
        ui::showError(QStringLiteral("Die Kundennummer kann nicht übertragen werden!"));
        return false;
    }
    if (!ui::askYesNo(QStringLiteral("Soll der Kunde übernommen werden?")))
        return false;
    // Looked up first: a new address being entered stays when there is no such customer.
    const QVariantList found =
        a.lookup(QStringLiteral("DebitorenKonto"), {konto}, QStringLiteral("ID"));
    if (found.isEmpty() || found.first().isNull()) {
        ui::showError(QStringLiteral("Angegebene Kundennummer ") + text(o, "KundenID") +
                      QStringLiteral(" nicht gefunden!"));
        return false;
    }
    cancelPending(&a);
    // The search by account below needs the debtor index; the lookup has already shown that the
    // customer exists.
    a.setIndexName(QStringLiteral("DebitorenIdx"));
    a.findKey({konto});
    // The assigned customer existed before, so ToDelivery must not treat the address as new in its
    // error message or in the debtor account setting.
    newAddress_ = false;
    return true;
}

void ImportTakeOver::CancelImportEdits() {
    for (db::Table* t : {dm_.TAdressen, dm_.TZusatzadressen, dm_.TBankverbindungen})
        cancelPending(t);
    // Without the pending records the choices no longer hold, so their flags are cleared as well.
    // `newAddress_` is left alone, as Start sets it afresh.
    step_ = 0;
    delivery_ = false;
    bank_ = false;
}

void ShowOpenImportOrders(TDatenModulImportAuftrag& module) {
    db::Table& o = module.TImportAuftraege;
    // Open orders have a blank `BelegGruppeID`. Cancelled ones carry -1, which lies above the
    // upper bound of -9 and so falls outside the range.
    o.setIndexName(QStringLiteral("ImportIdx"));
    // A blank key counts below every value: the range holds exactly the open orders.
    o.setRange({QVariant()}, {-9});
}

bool ChangeImportOrderState(TDatenModulImportAuftrag& module) {
    db::Table& o = module.TImportAuftraege;
    if (o.isEmpty())
        return false;
    const db::Field& gruppe = o.fieldByName("BelegGruppeID");
    const QString nr = text(o, "Order-ID");
    // Stays null unless an open order is cancelled. A blank group turns to -1, while -1 or the
    // group of an imported document turns back to blank, which means open.
    QVariant neu;
    if (gruppe.isNull()) {
        if (!ui::askYesNo(QStringLiteral("Auftrag Order-DI ") + nr +
                          QStringLiteral(" wirklich stornieren?")))
            return false;
        neu = -1;
    } else if (gruppe.asInteger() == -1) {
        if (!ui::askYesNo(QStringLiteral("Auftrag Order-DI ") + nr +
                          QStringLiteral(" wurde bereits storniert!\rReaktivieren?")))
            return false;
    } else if (!ui::askYesNo(QStringLiteral("Der Auftrag Order-DI ") + nr +
                             QStringLiteral(" wurde bereits importiert!\rSoll er zurück auf "
                                            "\"offen\" gesetzt werden?\r(Der bereits importierte "
                                            "Beleg bleibt davon unberührt)"))) {
        return false;
    }
    // Reached only after a Yes. Just the group is changed; the order's `BelegID` and `AdresseID`
    // keep their values.
    o.edit();
    o.fieldByName("BelegGruppeID").setValue(neu);
    o.post();
    return true;
}

}  // namespace vx::shipping::webshop
