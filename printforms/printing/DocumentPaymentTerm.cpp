/*
 * Gathers what the print texts need to know about the current document's payment term. The
 * document's dates and amounts are copied at once and the term is located by its key. The bank
 * account stays a function that runs when a text asks for it, because a missing address or account
 * reports an error that stops the run.
 */
#include "printforms/printing/DocumentPaymentTerm.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

namespace vx::printforms {

namespace {

const db::Field& field(db::Table& t, const char* name) {
    return t.fieldByName(name);
}

// A null percentage stays nullopt, so a rate that was left blank can be told from an entered 0.
std::optional<double> percentOrNone(const db::Field& f) {
    return f.isNull() ? std::nullopt : std::optional(f.asFloat());
}

// Bank, account number and sort code of the document's address: the account the document names,
// else the address's first one. A missing address or an address without accounts stops the run.
std::optional<std::array<QString, 3>> documentBankAccount(TDatenModul& dm, FormState& s) {
    // Flag 13 is cleared on entry and becomes true when the account named by the document is
    // found. It stays false when the address's first account is used.
    RunState& run = s.run();
    run.TableUsed[13] = false;
    if (!dm.TBelege || !dm.TAdressen || !dm.TBankverbindungen)
        return std::nullopt;
    db::Table& beleg = *dm.TBelege;
    // The association's address counts when the flag and its ID are both set; with the flag on and
    // EKVBID null, AdresseID is used.
    const bool toAssociation =
        field(beleg, "BelegAnEKVB").asBoolean() && !field(beleg, "EKVBID").isNull();
    const int addressId = field(beleg, toAssociation ? "EKVBID" : "AdresseID").asInteger();
    const std::unique_ptr<db::Table> addresses = ownCursor(*dm.TAdressen);
    if (!addresses->locate(QStringLiteral("ID"), {addressId})) {
        FormularError(s.engine, QStringLiteral("Adresse für Bankverbindung nicht gefunden"),
                      QString::number(addressId), true);
        return std::nullopt;
    }
    // The cursor now stands on one account of the address. That record is the result when the
    // document's BankverbindungID is null or 0; otherwise the cursor is moved on to the chosen
    // account, and a miss there ends without a message.
    const std::unique_ptr<db::Table> accounts = ownCursor(*dm.TBankverbindungen);
    if (!accounts->locate(QStringLiteral("AdresseID"), {addressId})) {
        FormularError(s.engine, QStringLiteral("Keine Bankverbindung gefunden"),
                      QString::number(addressId), true);
        return std::nullopt;
    }
    const db::Field& chosen = field(beleg, "BankverbindungID");
    if (!chosen.isNull() && chosen.asInteger() != 0) {
        const bool found = accounts->locate(QStringLiteral("ID"), {chosen.asInteger()});
        run.TableUsed[13] = found;
        if (!found)
            return std::nullopt;
    }
    return std::array<QString, 3>{field(*accounts, "Bank").asString(),
                                  field(*accounts, "KontoNr").asString(),
                                  field(*accounts, "Blz").asString()};
}

}  // namespace

std::optional<PaymentTermData> documentPaymentTerm(TDatenModul& dm, FormState&) {
    if (!dm.TBelege || !dm.TBelege->isOpen() || dm.TBelege->isEmpty())
        return std::nullopt;
    db::Table& beleg = *dm.TBelege;
    PaymentTermData d;
    d.documentGroup = field(beleg, "GruppeID").asInteger();
    d.belegdatum = field(beleg, "Belegdatum").asDate();
    d.valutaTage = field(beleg, "ValutaTage").asInteger();
    d.endbetrag = field(beleg, "Endbetrag").asFloat();
    d.betragBrutto = field(beleg, "BetragBrutto").asFloat();
    d.waehrung = field(beleg, "WaehrungIDa").asString();
    d.termKey = field(beleg, "ZahlungsbedingungIDa").asString();
    // The lambda keeps a reference to the data module, which therefore has to outlive the returned
    // data.
    d.bankAccount = [&dm](FormState& s) { return documentBankAccount(dm, s); };
    db::Table* terms = dm.TZahlungsbedingungen;
    // Without a key, an open terms table or a matching term, the caller still gets the document's
    // values, with termFound left unset.
    if (d.termKey.isEmpty() || !terms || !terms->isOpen() ||
        !terms->locate(QStringLiteral("IDa"), {d.termKey}))
        return d;
    d.termFound = true;
    d.bezeichnung = field(*terms, "Bezeichnung").asString();
    d.drucktext = field(*terms, "Drucktext").asString();
    d.drucktextGutschrift = field(*terms, "DrucktextGutschrift").asString();
    d.skontoTage = field(*terms, "SkontoTage").asInteger();
    d.nettoTage = field(*terms, "NettoTage").asInteger();
    d.skontoProzent = field(*terms, "SkontoProzent").asFloat();
    d.instalments.prozent1 = percentOrNone(field(*terms, "Prozent1"));
    d.instalments.prozent2 = percentOrNone(field(*terms, "Prozent2"));
    d.instalments.runden = field(*terms, "Runden").asInteger();
    // The fraction is cut off: 5.9 becomes 5.
    d.instalments.rundenAuf = int(field(*terms, "RundenAuf").asFloat());
    return d;
}

}  // namespace vx::printforms
