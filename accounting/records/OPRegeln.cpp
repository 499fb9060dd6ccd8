/*
 * Hooks the accounting rules into the data module's tables and runs them on events: defaults for
 * new records, checks and derived fields before a save, and calculated columns for display.
 * install() registers everything, and the destructor takes the handlers off again because they
 * hold a pointer to this object. A save reads the record into plain values, lets the rule
 * functions change them and writes back the derived ones. Lookups run on the object's own cursors,
 * so the module's current rows stay put. The shared state zustand_ supplies the kind shown, the
 * presets and the key date.
 */
#include "accounting/records/OPRegeln.h"

#include "accounting/records/EingangsRechnung.h"
#include "accounting/records/OPAnzeige.h"
#include "accounting/records/OPSpeichern.h"
#include "accounting/records/ZahlungSpeichern.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/records/OwnCursor.h"
#include "core/records/TableRules.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/VatRates.h"

namespace vx::accounting::records {

namespace {

using db::Table;

// The name under which the handlers are registered on the tables. The destructor removes them by
// this name, so a handler added under another one would outlive the object.
const QString kOPRegel = QStringLiteral("accounting.records");

db::Field& opFeld(Table& t, const QString& name) {
    return t.fieldByName(name);
}
db::Field& opFeld(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Null stays distinct from 0, which the rules rely on: an empty Betrag gives no open amount, an
// empty MaxAnzahlMahnungen sets no limit, and an empty Freigabe means released.
std::optional<double> opBetrag(Table& t, const QString& name) {
    const db::Field& f = opFeld(t, name);
    return f.isNull() ? std::nullopt : std::optional(f.asFloat());
}
std::optional<int> opZahl(Table& t, const QString& name) {
    const db::Field& f = opFeld(t, name);
    return f.isNull() ? std::nullopt : std::optional(f.asInteger());
}
// An empty value clears the field, but a field that is already null is left alone. The value must
// arrive as an optional for this overload to be chosen, so a plain double has to be wrapped first.
template <class T>
void opSetzen(Table& t, const QString& name, const std::optional<T>& v) {
    db::Field& f = opFeld(t, name);
    if (v)
        f.setValue(*v);
    else if (!f.isNull())
        f.clear();
}
void opSetzen(Table& t, const QString& name, const QDate& d) {
    db::Field& f = opFeld(t, name);
    if (d.isValid())
        f.setValue(d);
    else if (!f.isNull())
        f.clear();
}
// An empty text is stored as null, not as an empty string.
void opSetzen(Table& t, const QString& name, const QString& s) {
    opFeld(t, name).setValue(s.isEmpty() ? QVariant() : QVariant(s));
}

#define OP_N(x) QStringLiteral(x)

// Takes a snapshot: later changes to the table do not reach `op`. Whatever must be seen by the
// rules, such as a typed date or a withdrawn credit-note mark, has to be in the fields before this
// runs.
OPWerte opLesen(Table& t) {
    OPWerte op;
    op.OPArt = opFeld(t, "OPArt").asString();
    op.Status = opFeld(t, "Status").asString();
    op.MahnStatus = opFeld(t, "MahnStatus").asString();
    op.BelegNummer = opFeld(t, "BelegNummer").asString();
    op.Betrag = opBetrag(t, OP_N("Betrag"));
    op.Gebuehren = opBetrag(t, OP_N("Gebuehren"));
    op.BisherBezahlt = opBetrag(t, OP_N("BisherBezahlt"));
    op.BisherBezahltSkonto = opBetrag(t, OP_N("BisherBezahltSkonto"));
    op.Mahnbescheid = opFeld(t, "Mahnbescheid").asBoolean();
    op.Gutschrift = opFeld(t, "Gutschrift").asBoolean();
    op.AdresseID = opZahl(t, OP_N("AdresseID"));
    op.BelegID = opZahl(t, OP_N("BelegID"));
    op.Bankeinzug = opZahl(t, OP_N("Bankeinzug"));
    op.Aktion = opZahl(t, OP_N("Aktion"));
    op.Freigabe = opZahl(t, OP_N("Freigabe"));
    op.SkontoTage = opZahl(t, OP_N("SkontoTage"));
    op.NettoTage = opZahl(t, OP_N("NettoTage"));
    op.MaxAnzahlMahnungen = opZahl(t, OP_N("MaxAnzahlMahnungen"));
    op.Mahnungen = opZahl(t, OP_N("Mahnungen"));
    op.Jahr = opZahl(t, OP_N("Jahr"));
    op.LfdNr = opZahl(t, OP_N("LfdNr"));
    op.FiBuSplitt = opZahl(t, OP_N("FiBuSplitt"));
    op.BelegDatum = opFeld(t, "BelegDatum").asDate();
    op.Valuta = opFeld(t, "Valuta").asDate();
    op.BezahltDatum = opFeld(t, "BezahltDatum").asDate();
    op.NaechsteFaelligkeit = opFeld(t, "NaechsteFaelligkeit").asDate();
    op.NaechsteMahnung = opFeld(t, "NaechsteMahnung").asDate();
    op.NaechsteMahnungIndex = opFeld(t, "NaechsteMahnungIndex").asDate();
    op.WaehrungIDa = opFeld(t, "WaehrungIDa").asString();
    op.ZahlungsbedingungIDa = opFeld(t, "ZahlungsbedingungIDa").asString();
    op.SkontoProzent = opBetrag(t, OP_N("SkontoProzent"));
    op.FiBuStatus = opZahl(t, OP_N("FiBuStatus"));
    op.Abbuchen = opFeld(t, "Abbuchen").asBoolean();
    // The array counts from 0, the fields from 1: Splitt[0] is Netto1, MwSt1 and so on, up to
    // Splitt[4] with Netto5.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        SplittZeile& z = op.Splitt[i];
        z.Netto = opBetrag(t, OP_N("Netto") + n);
        z.MwSt = opBetrag(t, OP_N("MwSt") + n);
        z.MwStSatzID = opZahl(t, OP_N("MwStSatzID") + n);
        z.FiBuKonto = opZahl(t, OP_N("FiBuKonto") + n);
        z.FiBuKontoBU = opZahl(t, OP_N("FiBuKontoBU") + n);
    }
    return op;
}

// The split lines and their count, as the entry of a payable leaves them.
void splittSchreiben(const OPWerte& op, Table& t) {
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        const SplittZeile& z = op.Splitt[i];
        opSetzen(t, OP_N("Netto") + n, z.Netto);
        opSetzen(t, OP_N("MwSt") + n, z.MwSt);
        opSetzen(t, OP_N("MwStSatzID") + n, z.MwStSatzID);
        opSetzen(t, OP_N("FiBuKonto") + n, z.FiBuKonto);
        opSetzen(t, OP_N("FiBuKontoBU") + n, z.FiBuKontoBU);
    }
    opSetzen(t, OP_N("FiBuSplitt"), op.FiBuSplitt);
}

// Writes back what the save derives; the other fields are as the writer left them.
void opSchreiben(const OPWerte& op, Table& t) {
    opSetzen(t, OP_N("Status"), op.Status);
    opSetzen(t, OP_N("MahnStatus"), op.MahnStatus);
    opSetzen(t, OP_N("Betrag"), op.Betrag);
    opSetzen(t, OP_N("BisherBezahlt"), op.BisherBezahlt);
    opSetzen(t, OP_N("BisherBezahltSkonto"), op.BisherBezahltSkonto);
    opSetzen(t, OP_N("BezahltDatum"), op.BezahltDatum);
    opSetzen(t, OP_N("Bankeinzug"), op.Bankeinzug);
    opSetzen(t, OP_N("Valuta"), op.Valuta);
    opSetzen(t, OP_N("NaechsteFaelligkeit"), op.NaechsteFaelligkeit);
    opSetzen(t, OP_N("NaechsteMahnung"), op.NaechsteMahnung);
    opSetzen(t, OP_N("NaechsteMahnungIndex"), op.NaechsteMahnungIndex);
    // For a payable these three stay untouched. Its running number is drawn straight into the
    // table after `op` was read, so writing the old empty LfdNr back would wipe the number just
    // given.
    if (op.OPArt == code(OPArt::Forderung)) {
        opSetzen(t, OP_N("BelegNummer"), op.BelegNummer);
        opSetzen(t, OP_N("Jahr"), op.Jahr);
        opSetzen(t, OP_N("LfdNr"), op.LfdNr);
    }
}

void anzeigeSetzen(Table& t, const char* name, const QVariant& v) {
    opFeld(t, name).setValue(v);
}
// This helper and the next two turn "no value" into a null variant, so a column without a value is
// empty and does not hold 0 or an invalid date.
QVariant feldBetrag(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant feldDatum(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}
QVariant feldText(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

void rechenfelder(Table& t, std::initializer_list<std::pair<const char*, db::FieldType>> felder) {
    for (const auto& [name, typ] : felder) {
        // A field that already exists is kept, so running install() again adds no second one. Text
        // columns get a length of 120, the other types pass 0.
        if (!t.findField(QLatin1String(name)))
            t.addCalculatedField(QLatin1String(name), typ, typ == db::FieldType::String ? 120 : 0);
    }
}

// The remaining amounts show as the item's amount does, whichever currency format it got last.
void wieBetragFormatieren(Table& t, std::initializer_list<const char*> felder) {
    const QString format = opFeld(t, "Betrag").displayFormat();
    for (const char* name : felder)
        opFeld(t, name).setDisplayFormat(format);
}

// A typed date into the record being saved: an empty text empties it, a text that is no date
// says so and empties it.
void datumUebernehmen(Table& t, const char* feld, const QString& text) {
    const db::Field& f = opFeld(t, feld);
    // The present field value goes in as the starting point. If the check returns false the field
    // keeps what it had; if it returns true without a date the field is emptied.
    std::optional<QDate> datum = f.isNull() ? std::nullopt : std::optional(f.asDate());
    if (core::ValidateDateText(text, datum))
        opSetzen(t, QString::fromLatin1(feld), datum.value_or(QDate()));
}

// Shows the text with "!" and cancels the insert or save.
[[noreturn]] void abbruchMeldung(const QString& text) {
    ui::showError(text + QLatin1Char('!'));
    throw db::Aborted();
}

}  // namespace

// Private cursors for lookups, each empty until ownCursor is first called with it. The definition
// has to stand above the constructor and destructor, because creating and deleting the struct
// needs the complete type.
struct OPRegeln::Cursors {
    std::unique_ptr<Table> adressen, mandanten, waehrungen, bedingungen, zahlungen, mwstSaetze;
};

// The lookup only captures `this` and reaches cursors_ when a dunning stop is asked for, so it
// does not matter which of the two members is built first. A missing table and a missing address
// both give nullopt, which Mahnstopp counts as no stop.
OPRegeln::OPRegeln(TDatenModul& dm)
    : dm_(dm),
      mahnstopp_([this](int id) -> std::optional<bool> {
          if (!dm_.TAdressen)
              return std::nullopt;
          Table& a = core::ownCursor(cursors_->adressen, *dm_.TAdressen);
          if (!a.locate(QStringLiteral("ID"), {id}))
              return std::nullopt;
          return opFeld(a, "Mahnstopp").asBoolean();
      }),
      cursors_(std::make_unique<Cursors>()) {}

// The handlers capture `this`, and the tables belong to the data module and can fire again after
// this object is gone. Calculated fields, required marks and index names are left in place; only
// handlers and master links are undone. The tables must therefore still exist when this runs.
OPRegeln::~OPRegeln() {
    for (Table* t : {dm_.TOffenePosten, dm_.TOPMahn, dm_.TZahlungen, dm_.TZahlungenMahn,
                     dm_.TZahlungBuchungen, dm_.TOffenePostenZahlungen, dm_.TUmsatz}) {
        if (!t)
            continue;
        t->onNewRecord.remove(kOPRegel);
        t->beforePost.remove(kOPRegel);
        t->onCalcFields.remove(kOPRegel);
        t->afterOpen.remove(kOPRegel);
        t->onPostError.remove(kOPRegel);
    }
    // The stamp rules that install() asks TableRules for go under their own name, so the loop
    // above does not catch them.
    for (Table* t : {dm_.TOffenePosten, dm_.TOPMahn}) {
        if (!t)
            continue;
        t->onNewRecord.remove(QString::fromLatin1(core::rule::Audit));
        t->beforePost.remove(QString::fromLatin1(core::rule::Audit));
    }
    // Cuts the master links set at the end of install(), so these tables no longer follow a
    // current item or payment.
    for (Table* t : {dm_.TOffenePostenZahlungen, dm_.TMahnungen, dm_.TZahlungBuchungen}) {
        if (t)
            t->setMasterSource(nullptr);
    }
}

// Every table pointer is checked, so a module that lacks some tables still gets the rules for the
// others. A new handler on a table or event that the destructor's lists do not name must be added
// there as well.
void OPRegeln::install() {
    if (Table* t = dm_.TOffenePosten) {
        core::TableRules(*t).auditStamps();
        t->onNewRecord.add(kOPRegel, db::RulePhase::Check, [this](Table& r) { neuerPosten(r); });
        t->beforePost.add(kOPRegel, db::RulePhase::Check, [this](Table& r) { postenSpeichern(r); });
        // While the save is to be retried, the record keeps the number drawn for it. With any
        // other outcome the number goes back to its range.
        t->onPostError.add(kOPRegel, db::ErrorPhase::Resume,
                           [this](Table& r, const db::DbError&, db::ErrorAction& a) {
                               if (a != db::ErrorAction::Retry)
                                   nummerZurueck(r);
                           });
    }
    // The dunning table shares the save rule but gets no defaults for new records and no handler
    // that returns a number.
    if (Table* t = dm_.TOPMahn) {
        core::TableRules(*t).editStamp();
        t->beforePost.add(kOPRegel, db::RulePhase::Check, [this](Table& r) { postenSpeichern(r); });
    }
    using db::FieldType;
    if (Table* t = dm_.TOffenePosten) {
        rechenfelder(*t, {{"NochOffen", FieldType::Float},
                          {"SkontoBetrag", FieldType::Float},
                          {"SkontoDatum", FieldType::Date},
                          {"NettoDatum", FieldType::Date},
                          {"Faelligkeit", FieldType::Date},
                          {"Adresse", FieldType::String},
                          {"ZahlArt", FieldType::String},
                          {"FreigabeText", FieldType::String},
                          {"FibuStatusText", FieldType::String},
                          {"ZahlungText", FieldType::String},
                          {"SummeNetto", FieldType::Float},
                          {"SummeMwSt", FieldType::Float},
                          {"Summe", FieldType::Float},
                          {"Fibu", FieldType::String},
                          {"FiBuKontoGrid", FieldType::String},
                          {"Ratenzahler", FieldType::Boolean},
                          {"RatenzahlerText", FieldType::String},
                          {"RateAutomatisch", FieldType::Boolean},
                          {"RateLetzte", FieldType::Date},
                          {"LastschriftSperre", FieldType::Boolean},
                          {"LieferSperre", FieldType::Boolean},
                          {"LastschriftArt", FieldType::Smallint},
                          {"RateTage", FieldType::Smallint},
                          {"MwStSatz1", FieldType::String},
                          {"MwStSatz2", FieldType::String},
                          {"MwStSatz3", FieldType::String},
                          {"MwStSatz4", FieldType::String},
                          {"MwStSatz5", FieldType::String}});
        t->onCalcFields.add(kOPRegel, db::RulePhase::Check,
                            [this](Table& r) { postenAnzeigen(r); });
    }
    if (Table* t = dm_.TOPMahn) {
        rechenfelder(*t, {{"NochOffen", FieldType::Float},
                          {"SkontoDatum", FieldType::Date},
                          {"NettoDatum", FieldType::Date},
                          {"Faelligkeit", FieldType::Date},
                          {"Info", FieldType::Smallint},
                          {"ZahlArt", FieldType::String},
                          {"MwStSatz1", FieldType::String},
                          {"MwStSatz2", FieldType::String},
                          {"MwStSatz3", FieldType::String},
                          {"MwStSatz4", FieldType::String},
                          {"MwStSatz5", FieldType::String}});
        t->onCalcFields.add(kOPRegel, db::RulePhase::Check, [this](Table& r) { mahnAnzeigen(r); });
    }
    if (Table* t = dm_.TZahlungen) {
        rechenfelder(*t, {{"Adresse", FieldType::String},
                          {"BereitsVerbucht", FieldType::Float},
                          {"UWSumme", FieldType::Float}});
        t->onCalcFields.add(kOPRegel, db::RulePhase::Check,
                            [this](Table& r) { zahlungAnzeigen(r); });
    }
    for (Table* t : {dm_.TZahlungen, dm_.TZahlungenMahn}) {
        if (!t)
            continue;
        t->beforePost.add(kOPRegel, db::RulePhase::Check,
                          [this](Table& r) { zahlungSpeichern(r); });
        // Marked on the module's field objects, made anew at each open: no payment is stored
        // without its address, date, currency, amount and type.
        const auto pflicht = [](Table& r) {
            for (const char* name :
                 {"AdresseID", "Datum", "WaehrungIDa", "Betrag", "ZahlungsArtIDa"})
                if (db::Field* f = r.findField(name))
                    f->setRequired(true);
            // The refusal names the type as the lists show it.
            if (db::Field* art = r.findField("ZahlungsArtIDa"))
                art->setDisplayLabel(QStringLiteral("Zahl-Art"));
        };
        t->afterOpen.add(kOPRegel, db::RulePhase::After, pflicht);
        // A table that is already open has missed the afterOpen event, so its fields are marked at
        // once.
        if (t->isOpen())
            pflicht(*t);
        // Shows the user's name by matching BenutzerID with ID in the linked user table. The check
        // for the field prevents a second one of the same name.
        if (dm_.TBenutzerLink && !t->findField("BenutzerName"))
            t->addLookupField(QStringLiteral("BenutzerName"), FieldType::String, 44,
                              {dm_.TBenutzerLink, QStringLiteral("BenutzerID"),
                               QStringLiteral("ID"), QStringLiteral("Name")});
    }
    for (Table* t : {dm_.TZahlungBuchungen, dm_.TOffenePostenZahlungen}) {
        if (t)
            t->beforePost.add(kOPRegel, db::RulePhase::Check,
                              [this](Table& r) { buchungSpeichern(r); });
    }
    if (Table* t = dm_.TUmsatz) {
        t->onNewRecord.add(kOPRegel, db::RulePhase::Check, [this](Table& r) { neuerUmsatz(r); });
        t->beforePost.add(kOPRegel, db::RulePhase::Check, [this](Table& r) { umsatzSpeichern(r); });
        rechenfelder(*t, {{"Adresse", FieldType::String}});
        t->onCalcFields.add(kOPRegel, db::RulePhase::Check,
                            [this](Table& r) { umsatzAnzeigen(r); });
    }
    // The allocations and dunning letters of the current open item.
    if (dm_.TOffenePosten) {
        // As detail tables of the open item, both follow its current row through ID: moving to
        // another item changes the allocations and dunning letters on view.
        db::DataSource* posten = dm_.dataSource(dm_.TOffenePosten);
        if (Table* t = dm_.TOffenePostenZahlungen) {
            t->setIndexName(QStringLiteral("OffenePostenIdx"));
            t->setMasterFields(QStringLiteral("ID"));
            t->setMasterSource(posten);
        }
        if (Table* t = dm_.TMahnungen) {
            t->setIndexName({});
            t->setMasterFields(QStringLiteral("ID"));
            t->setMasterSource(posten);
        }
    }
    // The allocations of the current payment.
    if (dm_.TZahlungen) {
        if (Table* t = dm_.TZahlungBuchungen) {
            t->setIndexName({});
            t->setMasterFields(QStringLiteral("ID"));
            t->setMasterSource(dm_.dataSource(dm_.TZahlungen));
        }
    }
}

void OPRegeln::KontoNrCaption(bool debitor) {
    // The namespace is needed: without it the call would find this method itself, which takes one
    // argument, and not compile.
    records::KontoNrCaption(zustand_, dm_.TOffenePosten, debitor);
}

// Decides how many decimals amounts are rounded to. An empty currency and the client's own use the
// client's setting, as does a module without a currency table. A foreign currency uses its own
// entry, and 2 when it is unknown or its field is empty.
int OPRegeln::nachkommastellen(const QString& waehrung) {
    if (waehrung.isEmpty() || waehrung == dm_.Mandant.WaehrungIDa || !dm_.TWaehrungen)
        return dm_.Mandant.NachKommaWaehrung;
    Table& w = core::ownCursor(cursors_->waehrungen, *dm_.TWaehrungen);
    if (!w.locate(QStringLiteral("IDa"), {waehrung}) || opFeld(w, "NachkommaStellen").isNull())
        return 2;
    return opFeld(w, "NachkommaStellen").asInteger();
}

// Gives 0 when the client table or the client's row is missing.
int OPRegeln::mahnTage1() {
    if (!dm_.TMandanten)
        return 0;
    Table& m = core::ownCursor(cursors_->mandanten, *dm_.TMandanten);
    return m.locate(QStringLiteral("ID"), {dm_.Mandant.ID}) ? opFeld(m, "MahnTage1").asInteger()
                                                            : 0;
}

void OPRegeln::neuerPosten(Table& t) {
    // The next check of a dunning stop reads the address again.
    mahnstopp_.CheckMahnstopp(-1);
    // The kind comes from the shared state, not from the table, so the state must be set before a
    // record is inserted.
    opFeld(t, "OPArt").setValue(code(zustand_.AktuelleOPArt));
    if (zustand_.AktuelleOPArt == OPArt::Forderung)
        opFeld(t, "Bankeinzug").setValue(0);
    else
        neueVerbindlichkeit(t);
    opFeld(t, "Verwendungszweck").setValue(0);
    for (const char* aus : {"Abbuchen", "AlsRateWerten", "Mahnbescheid"})
        opFeld(t, aus).setValue(false);
}

// Fills a new payable from three sources: the current row of the address table, the terms of
// payment and the presets in zustand_. It reads the module's own address cursor, so the supplier
// must be the current address when the insert starts. Throwing here cancels the insert.
void OPRegeln::neueVerbindlichkeit(Table& t) {
    Table* a = dm_.TAdressen;
    const bool adresse = a && a->isOpen() && !a->isEmpty();
    const std::optional<int> kreditor =
        adresse ? opZahl(*a, QStringLiteral("KreditorenKonto")) : std::nullopt;
    const int schnittstelle = dm_.Mandant.FibuFormat;
    // For interface formats 1 to 3 a supplier without a creditor account cannot be entered. With
    // any other format the account stays empty. A missing address is refused in the same way,
    // because then no account can be read.
    if (!kreditor && schnittstelle >= 1 && schnittstelle <= 3)
        abbruchMeldung(QStringLiteral("Die Adresse hat keine Kreditoren-Kontonummer"));
    if (adresse) {
        opFeld(t, "AdresseID").setValue(opFeld(*a, "ID").value());
        opFeld(t, "MatchCode").setValue(opFeld(*a, "MatchCode").value());
        opSetzen(t, QStringLiteral("DebKredKonto"), kreditor);
    }
    opFeld(t, "Bankeinzug").setValue(0);
    opFeld(t, "Gutschrift").setValue(false);
    opFeld(t, "Aktion").setValue(int(Aktion::Ueberweisen));
    opFeld(t, "Freigabe").setValue(int(Freigabe::NichtBenoetigt));
    opFeld(t, "Wiedervorlage").setValue(0);

    const VerbindlichkeitVorgabe& v = zustand_.Vorgabe;
    Table* b = dm_.TZahlungsbedingungen;
    // Finds terms by key and returns null for an empty key, a missing table or no match. The
    // result points at a shared cursor, so a second call moves the row the first one returned.
    auto bedingung = [&](const QString& key) -> Table* {
        if (!b || key.isEmpty())
            return nullptr;
        Table& c = core::ownCursor(cursors_->bedingungen, *b);
        return c.locate(QStringLiteral("IDa"), {key}) ? &c : nullptr;
    };
    auto uebernehmen = [&](Table& z) {
        opFeld(t, "ZahlungsbedingungIDa").setValue(opFeld(z, "IDa").value());
        opFeld(t, "SkontoProzent").setValue(opFeld(z, "SkontoProzent").value());
        opFeld(t, "SkontoTage").setValue(opFeld(z, "SkontoTage").value());
        const int skonto = opFeld(z, "SkontoTage").asInteger();
        const db::Field& netto = opFeld(z, "NettoTage");
        // The net period may not be shorter than the discount period: 14 discount days with 10 net
        // days store 14 net days, while 30 net days stay 30.
        if (netto.asInteger() < skonto)
            opFeld(t, "NettoTage").setValue(skonto);
        else
            opFeld(t, "NettoTage").setValue(netto.value());
    };
    const QString lieferant =
        adresse ? opFeld(*a, "LieferantenZahlBedIDa").asString().trimmed() : QString();
    // The supplier's own terms come first. Without them the preset terms apply, and if those are
    // not found, the single preset values. A supplier key that points at no terms cancels the
    // insert and does not fall back to the presets.
    if (lieferant.isEmpty()) {
        if (Table* z = bedingung(v.ZahlungsbedingungIDa)) {
            uebernehmen(*z);
        } else {
            // A preset of 0.009 percent or less counts as no discount and leaves the field unset.
            if (v.SkontoProzent > 0.009)
                opFeld(t, "SkontoProzent").setValue(v.SkontoProzent);
            if (v.SkontoTage > 0)
                opFeld(t, "SkontoTage").setValue(v.SkontoTage);
            if (v.NettoTage > 0)
                opFeld(t, "NettoTage").setValue(v.NettoTage);
        }
    } else if (Table* z = bedingung(lieferant)) {
        uebernehmen(*z);
    } else {
        abbruchMeldung(QStringLiteral("Lieferanten-Zahlungsbedingung ") + lieferant +
                       QStringLiteral(" der Adresse nicht gefunden"));
    }
    opFeld(t, "WaehrungIDa")
        .setValue(v.WaehrungIDa.isEmpty() ? dm_.Mandant.WaehrungIDa : v.WaehrungIDa);
    // The VAT id may be 0, so -1 stands for "no preset", whereas accounts count from 1. The BU
    // value is taken only together with an account.
    if (v.MwStSatzID1 > -1)
        opFeld(t, "MwStSatzID1").setValue(v.MwStSatzID1);
    if (v.FiBuKonto1 > 0) {
        opFeld(t, "FiBuKonto1").setValue(v.FiBuKonto1);
        if (v.FiBuKontoBU1 > 0)
            opFeld(t, "FiBuKontoBU1").setValue(v.FiBuKontoBU1);
    }
    opFeld(t, "FiBuSplitt").setValue(0);
    opFeld(t, "FiBuStatus").setValue(int(FibuStatus::Erfasst));
}

// All parts must hold: both slots filled, the form open, and the form saving this very table. The
// slots are tested first because calling an empty std::function throws.
bool OPRegeln::eingabeSpeichert(const Table& t) const {
    const RechnungEingangPort& p = ports_.rechnungEingang;
    return p.offen && p.bearbeitet && p.offen() && p.bearbeitet(t);
}

// Runs before each post of an open item, from the list table and the dunning table alike. The
// order is fixed: questions and typed texts go into the fields, then the record is read, rounded,
// passed through the rules of its kind, given its dates and written back. A throw on the way
// cancels the save before anything derived is written back.
void OPRegeln::postenSpeichern(Table& t) {
    // Forgets a number drawn by an earlier save, so that an error in this one cannot give back a
    // number that belongs to a stored record.
    gezogen_.reset();
    const bool forderung = opFeld(t, "OPArt").asString() == code(OPArt::Forderung);
    // Only the form's own save asks and checks: a routine writing another payable meanwhile
    // saves it as it is.
    const bool eingabe = !forderung && eingabeSpeichert(t);
    if (eingabe) {
        // Answering No removes the credit-note mark and the save goes on; Cancel stops it. Once
        // confirmed, the question does not return until the flag is reset.
        if (!zustand_.GutschriftBestaetigt && opFeld(t, "Gutschrift").asBoolean()) {
            const ui::DialogResult a = ui::askYesNoCancel(
                QStringLiteral("Bei diesem Eingangsbeleg handelt es sich um eine Gutschrift?"));
            if (a == ui::DialogResult::Cancel)
                throw db::Aborted();
            if (a == ui::DialogResult::No)
                opFeld(t, "Gutschrift").setValue(false);
        }
        if (ports_.rechnungEingang.datumText) {
            // The text still standing in the date edit is taken over before opLesen, so the
            // checks, the number and the dates work with what the user typed.
            if (const std::optional<QString> text = ports_.rechnungEingang.datumText())
                datumUebernehmen(t, "BelegDatum", *text);
        }
    }
    OPWerte op = opLesen(t);
    OPKontext k;
    k.nachkommastellen = nachkommastellen(op.WaehrungIDa);
    k.mahnTage1 = mahnTage1();
    // A callback, so the address is read only if the rules for a receivable ask for its dunning
    // stop.
    k.mahnstopp = [this](int id) { return mahnstopp_.CheckMahnstopp(id); };
    betraegeRunden(op, k.nachkommastellen);
    if (forderung) {
        forderungZustand(op, k);
    } else {
        verbindlichkeitVorbereiten(op);
        if (eingabe)
            eingabeSchritte(t, op, k.nachkommastellen);
        // Set only after the form's checks have passed. If one of them cancels the save, the next
        // attempt asks about the credit note again.
        if (op.Gutschrift && !zustand_.GutschriftBestaetigt)
            zustand_.GutschriftBestaetigt = true;
        verbindlichkeitZustand(op);
    }
    termine(op, k.mahnTage1);
    // Only the form's save tidies the split lines, so only then are they written. A payable saved
    // by a routine keeps its split fields as they were.
    if (eingabe)
        splittSchreiben(op, t);
    opSchreiben(op, t);
}

// The checks for a payable saved by its form, arranged so that the number is drawn after every
// question and check that can cancel here. Drawn earlier, it would be lost each time the user
// backs out.
void OPRegeln::eingabeSchritte(Table& t, OPWerte& op, int stellen) {
    splittBereinigen(op, stellen);
    const bool neu = t.state() == db::State::Insert;
    const bool zahlBedE = DatenModulIni() && DatenModulIni()->Belege.ZahlBedE;
    // The first failed check is shown, the control at fault gets the focus if the check names one,
    // and the save is cancelled with the form still holding the input.
    if (const std::optional<EingabeFehler> f =
            eingabePruefen(op, neu, core::Clock::today(), zahlBedE)) {
        ui::showError(f->text + QLatin1Char('!'));
        if (!f->control.isEmpty() && ports_.rechnungEingang.fokus)
            ports_.rechnungEingang.fokus(f->control);
        throw db::Aborted();
    }
    // An empty running number marks a payable not yet numbered. One that has its number is neither
    // asked about an old date nor numbered again when it is edited.
    if (opFeld(t, "LfdNr").isNull()) {
        if (halbesJahrZurueck(op.BelegDatum, core::Clock::today()) &&
            !ui::askYesNo(QStringLiteral(
                "Das Beleg-Datum liegt über ein halbes Jahr zurück!\nIst dies korrekt?")))
            throw db::Aborted();
        core::NumberRanges* nummern = dm_.numberRanges();
        if (!nummern)
            abbruchMeldung(QStringLiteral("Die Verbindlichkeit kann nicht gespeichert werden"));
        if (!nummern->VerbindlichkeitNummer(t))
            throw db::Aborted();
        // Keeps table, number and document date together, since nummerZurueck needs all three if
        // the post fails afterwards.
        gezogen_ = GezogeneNummer{&t, opFeld(t, "LfdNr").asInteger(), op.BelegDatum};
    }
    // Only a warning: a payable whose net and VAT do not add up to the amount is still saved.
    if (summeWeichtAb(op))
        ui::showWarning(
            QStringLiteral("Die Summe von Netto und MwSt entspricht nicht dem Betrag!"));
}

// Undoes the numbering after a failed post. The table is compared because an error on another
// table must not return this record's number.
void OPRegeln::nummerZurueck(Table& t) {
    if (!gezogen_ || gezogen_->table != &t)
        return;
    const GezogeneNummer g = *gezogen_;
    // Forgotten before the return is tried, so a second error for the same save cannot give the
    // number back twice.
    gezogen_.reset();
    // With the field empty again, the next attempt to save takes the numbering path in
    // eingabeSchritte and draws a fresh number.
    opFeld(t, "LfdNr").clear();
    opFeld(t, "Jahr").clear();
    core::NumberRanges* nummern = dm_.numberRanges();
    // Any result other than 1 means the number did not go back. The gap is then reported with the
    // number, so it can be explained later.
    if (!nummern || nummern->NummerVergeben(core::NummerZurueck, core::NummernVerbindlichkeiten, 0,
                                            g.datum, g.nummer) != 1)
        core::ReportError(QStringLiteral("TOffenePostenBeforePost"), QString::number(g.nummer),
                          QStringLiteral("Verbindlichkeit Nr. %1 nicht gespeichert, die Nummer "
                                         "bleibt unbenutzt")
                              .arg(g.nummer),
                          true);
}

// A missing table and an unknown id both return the default address with `gefunden` false; callers
// must test that before trusting the other fields.
OPAdresse OPRegeln::adresseLesen(int adresseId) {
    // A cursor of its own: a repaint never moves a cursor a running routine stands on.
    OPAdresse a;
    if (!dm_.TAdressen)
        return a;
    Table& t = core::ownCursor(cursors_->adressen, *dm_.TAdressen);
    a.gefunden = t.locate(QStringLiteral("ID"), {adresseId});
    if (!a.gefunden)
        return a;
    a.Name1 = opFeld(t, "Name1").asString();
    a.Strasse = opFeld(t, "Strasse").asString();
    a.Plz = opFeld(t, "Plz").asString();
    a.Ort = opFeld(t, "Ort").asString();
    a.WaehrungIDa = opFeld(t, "WaehrungIDa").asString();
    a.LieferSperre = opFeld(t, "LieferSperre").asBoolean();
    a.LastschriftSperre = opFeld(t, "LastschriftSperre").asBoolean();
    a.Ratenzahler = opFeld(t, "Ratenzahler").asBoolean();
    a.RateAutomatisch = opFeld(t, "RateAutomatisch").asBoolean();
    a.LastschriftArt = opZahl(t, OP_N("LastschriftArt"));
    a.RateTage = opZahl(t, OP_N("RateTage"));
    a.Rate = opBetrag(t, OP_N("Rate"));
    a.RateLetzte = opFeld(t, "RateLetzte").asDate();
    return a;
}

QString OPRegeln::AdresseText(int adresseId) {
    const OPAdresse a = adresseLesen(adresseId);
    return adresseZeile(adresseId, a.gefunden, a.Name1, a.Plz, a.Ort);
}

// Fills MwStSatz1 to MwStSatz5 from the ids in the split lines. The document date goes along with
// the id, so the rate belongs to the day of the document and not to today. A line without an id or
// without a rate shows nothing.
void OPRegeln::mwstSaetzeAnzeigen(Table& t, const OPWerte& op) {
    for (int i = 0; i < 5; ++i) {
        const std::optional<int>& id = op.Splitt[i].MwStSatzID;
        std::optional<double> satz;
        if (id && dm_.TMwStSaetze)
            satz = shell::MwStSatz(core::ownCursor(cursors_->mwstSaetze, *dm_.TMwStSaetze), *id,
                                   op.BelegDatum);
        opFeld(t, OP_N("MwStSatz") + QString::number(i + 1))
            .setValue(satz ? QVariant(mwstSatzText(*satz)) : QVariant());
    }
}

// Fills the calculated columns of one list row. Dates, texts and sums follow the kind currently
// shown, not the OPArt stored in the row, so switching the view changes what the same row
// displays.
void OPRegeln::postenAnzeigen(Table& t) {
    const OPWerte op = opLesen(t);
    const OPAnzeige a =
        OPAnzeigeBerechnen(op, zustand_.AktuelleOPArt, nachkommastellen(op.WaehrungIDa));
    if (op.AdresseID) {
        const OPAdresse adr = adresseLesen(*op.AdresseID);
        anzeigeSetzen(t, "Adresse",
                      adresseZeile(*op.AdresseID, adr.gefunden, adr.Name1, adr.Plz, adr.Ort));
        // For an unknown address only the text column is set, reading "Adresse-Nr. " and the
        // number. The lock and instalment columns are not written, so they do not claim that no
        // lock is set.
        if (adr.gefunden) {
            anzeigeSetzen(t, "LieferSperre", adr.LieferSperre);
            anzeigeSetzen(t, "LastschriftSperre", adr.LastschriftSperre);
            anzeigeSetzen(t, "LastschriftArt",
                          adr.LastschriftArt ? QVariant(*adr.LastschriftArt) : QVariant());
            anzeigeSetzen(t, "Ratenzahler", adr.Ratenzahler);
            anzeigeSetzen(t, "RateTage", adr.RateTage ? QVariant(*adr.RateTage) : QVariant());
            anzeigeSetzen(t, "RateAutomatisch", adr.RateAutomatisch);
            anzeigeSetzen(t, "RateLetzte", feldDatum(adr.RateLetzte));
            anzeigeSetzen(t, "RatenzahlerText", feldText(ratenzahlerText(adr)));
        }
    }
    if (zustand_.AktuelleOPArt == OPArt::Verbindlichkeit)
        mwstSaetzeAnzeigen(t, op);
    wieBetragFormatieren(t, {"NochOffen", "SkontoBetrag"});
    anzeigeSetzen(t, "NochOffen", feldBetrag(a.NochOffen));
    anzeigeSetzen(t, "SkontoBetrag", feldBetrag(a.SkontoBetrag));
    anzeigeSetzen(t, "SkontoDatum", feldDatum(a.SkontoDatum));
    anzeigeSetzen(t, "NettoDatum", feldDatum(a.NettoDatum));
    anzeigeSetzen(t, "Faelligkeit", feldDatum(a.Faelligkeit));
    anzeigeSetzen(t, "ZahlArt", feldText(a.ZahlArt));
    anzeigeSetzen(t, "FreigabeText", feldText(a.FreigabeText));
    anzeigeSetzen(t, "FibuStatusText", feldText(a.FibuStatusText));
    anzeigeSetzen(t, "ZahlungText", feldText(a.ZahlungText));
    anzeigeSetzen(t, "SummeNetto", feldBetrag(a.SummeNetto));
    anzeigeSetzen(t, "SummeMwSt", feldBetrag(a.SummeMwSt));
    anzeigeSetzen(t, "Summe", feldBetrag(a.Summe));
    anzeigeSetzen(t, "Fibu", feldText(a.Fibu));
    anzeigeSetzen(t, "FiBuKontoGrid", feldText(a.FiBuKontoGrid));
}

// The dunning view's counterpart of postenAnzeigen. It needs the key date in zustand_, against
// which the net date is compared for Info. The open amount is a plain number here and is shown
// even when Betrag is empty.
void OPRegeln::mahnAnzeigen(Table& t) {
    const OPWerte op = opLesen(t);
    const OPMahnAnzeige a = OPMahnAnzeigeBerechnen(op, zustand_.AktuelleOPArt, zustand_.Stichtag);
    wieBetragFormatieren(t, {"NochOffen"});
    anzeigeSetzen(t, "NochOffen", a.NochOffen);
    anzeigeSetzen(t, "SkontoDatum", feldDatum(a.SkontoDatum));
    anzeigeSetzen(t, "NettoDatum", feldDatum(a.NettoDatum));
    anzeigeSetzen(t, "Faelligkeit", feldDatum(a.Faelligkeit));
    anzeigeSetzen(t, "Info", a.Info);
    anzeigeSetzen(t, "ZahlArt", feldText(a.ZahlArt));
    if (zustand_.AktuelleOPArt == OPArt::Verbindlichkeit)
        mwstSaetzeAnzeigen(t, op);
}

// An empty amount counts as 0 in both sums, so the two columns hold a number for every payment.
void OPRegeln::zahlungAnzeigen(Table& t) {
    const int adresse = opFeld(t, "AdresseID").asInteger();
    const ZahlungAnzeige z =
        ZahlungAnzeigeBerechnen(adresse, adresseLesen(adresse), opBetrag(t, OP_N("Betrag")),
                                opBetrag(t, OP_N("BetragFrei")), opBetrag(t, OP_N("UWBetrag")),
                                opBetrag(t, OP_N("UWVersand")));
    anzeigeSetzen(t, "Adresse", z.Adresse);
    anzeigeSetzen(t, "BereitsVerbucht", z.BereitsVerbucht);
    anzeigeSetzen(t, "UWSumme", z.UWSumme);
}

// The date typed in the dialog goes straight into the field, as ZahlungWerte carries no date. The
// amounts, the done mark and the transfer mark then pass through ZahlungSpeichern, which works
// with the decimals of the payment's currency. The export state and the bank account are input
// only and are not written back.
void OPRegeln::zahlungSpeichern(Table& t) {
    if (ports_.zahlungDatum) {
        if (const std::optional<QString> text = ports_.zahlungDatum(t))
            datumUebernehmen(t, "Datum", *text);
    }
    ZahlungWerte z;
    z.Betrag = opBetrag(t, OP_N("Betrag"));
    z.BetragFrei = opBetrag(t, OP_N("BetragFrei"));
    z.FiBuExport = opZahl(t, OP_N("FiBuExport"));
    z.Ueberweisen = opZahl(t, OP_N("Ueberweisen"));
    z.UWBankverbindungID = opZahl(t, OP_N("UWBankverbindungID"));
    ZahlungSpeichern(z, nachkommastellen(opFeld(t, "WaehrungIDa").asString()));
    opSetzen(t, OP_N("Betrag"), z.Betrag);
    opSetzen(t, OP_N("BetragFrei"), z.BetragFrei);
    opSetzen(t, OP_N("Erledigt"), z.Erledigt);
    opSetzen(t, OP_N("Ueberweisen"), z.Ueberweisen);
}

// Rounds both amounts of an allocation. Without a payment, or if it is not found, the currency
// stays empty and the client's own decimals apply. With 2 decimals 12.346 becomes 12.35; empty
// amounts stay empty.
void OPRegeln::buchungSpeichern(Table& t) {
    // An allocation is in its payment's currency.
    QString waehrung;
    if (dm_.TZahlungen && !opFeld(t, "ZahlungID").isNull()) {
        Table& z = core::ownCursor(cursors_->zahlungen, *dm_.TZahlungen);
        if (z.locate(QStringLiteral("ID"), {opFeld(t, "ZahlungID").value()}))
            waehrung = opFeld(z, "WaehrungIDa").asString();
    }
    const int stellen = nachkommastellen(waehrung);
    for (const QString& name : {OP_N("Betrag"), OP_N("BetragSkonto")}) {
        std::optional<double> b = opBetrag(t, name);
        if (b)
            opSetzen(t, name, std::optional(core::RundeWert(stellen, *b)));
    }
}

// While a code for old turnover is set, new rows get that code and the address -1, which
// umsatzAnzeigen shows as "Alt-Umsätze". Otherwise a new row gets no defaults here.
void OPRegeln::neuerUmsatz(Table& t) {
    if (zustand_.AltUmsatzCode > 0) {
        opFeld(t, "Code").setValue(zustand_.AltUmsatzCode);
        opFeld(t, "AdresseID").setValue(-1);
    }
}

void OPRegeln::umsatzAnzeigen(Table& t) {
    // Only the statistics' order names the addresses: the address list shows its own.
    if (t.indexName().compare(QLatin1String("UmsatzIdx"), Qt::CaseInsensitive) != 0)
        return;
    const int adresse = opFeld(t, "AdresseID").asInteger();
    anzeigeSetzen(t, "Adresse",
                  adresse == -1 ? QStringLiteral("Alt-Umsätze") : AdresseText(adresse));
}

// The year's sum is worked out again from Monat1 to Monat12 at every save, so a value written to
// Summe by hand is replaced.
void OPRegeln::umsatzSpeichern(Table& t) {
    std::array<std::optional<double>, 12> monate;
    for (int i = 0; i < 12; ++i)
        monate[i] = opBetrag(t, QStringLiteral("Monat") + QString::number(i + 1));
    opFeld(t, "Summe").setValue(UmsatzSumme(monate));
}

}  // namespace vx::accounting::records

#undef OP_N
