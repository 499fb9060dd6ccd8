/*
 * Fills the calculated fields of the position, totals and appointment cursors. install() creates
 * the fields and hangs the rules on the tables; from then on a calculation reads the row with
 * zeile(), and for the position cursor also the document and client settings with rahmen(), passes
 * both to BerechnePosition() and writes the result back. The totals cursor takes a shorter path,
 * because its rows may belong to other documents. VAT rates are kept in saetze_ between rows and
 * dropped when the positions reopen or a rate is saved or deleted. The rules hold a pointer to
 * this object, so the destructor takes them off again.
 */
#include "documents/PositionFelder.h"
#include "documents/FeldZugriff.h"

#include "addresses/AddressTexts.h"
#include "articles/CurrencyConversion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/BelegTexte.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionWert.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/lists/VatRates.h"

#include <string_view>

namespace vx::documents {

using db::FieldType;
using db::Table;

namespace {

// The same key adds and removes the rules on every table, so a change here must reach both
// install() and the destructor.
const QString kPositionFelderRule = QStringLiteral("documents.positionen");

// The size is the text length and is 0 for types that have none.
struct Feld {
    const char* name;
    FieldType type;
    int size;
};
// calcFields() writes these by name, so a result added there needs its entry here. The text sizes
// must not fall below the cuts in BerechnePosition(), such as 12 for UebernahmeGruppe or 40 for
// AktionText.
constexpr Feld kFelder[] = {
    {"Pos", FieldType::String, 8},
    {"UebernahmeGruppe", FieldType::String, 12},
    {"Uebernahme", FieldType::String, 16},
    {"BezeichnungGrid", FieldType::String, 50},
    {"RabattGrid", FieldType::Float, 0},
    {"MengeGrid", FieldType::Float, 0},
    {"MultiplikatorGrid", FieldType::Float, 0},
    {"GeliefertGrid", FieldType::Float, 0},
    {"MwStGrid", FieldType::Float, 0},
    {"GesamtMenge", FieldType::Float, 0},
    {"GesamtOR", FieldType::Float, 0},
    {"GesamtPreis", FieldType::Float, 0},
    {"RabattPreis", FieldType::Float, 0},
    {"EinzelpreisNetto", FieldType::Float, 0},
    {"EKNetto", FieldType::Float, 0},
    {"EKNettoCode", FieldType::String, 10},
    {"SummeEK", FieldType::Float, 0},
    {"SummeEKCode", FieldType::String, 10},
    {"Erloes", FieldType::Float, 0},
    {"GesamtGewicht", FieldType::Float, 0},
    {"MwStSatz", FieldType::Float, 0},
    {"AbgabeBetrag", FieldType::Float, 0},
    {"AbLager", FieldType::String, 16},
    {"ZuLager", FieldType::String, 16},
    {"AktionText", FieldType::String, 40},
    {"PreiseinheitText", FieldType::String, 20},
    {"PreiseinheitMenge", FieldType::Integer, 0},
    {"PreisNetto", FieldType::Float, 0},
    {"PreisMwSt", FieldType::Float, 0},
    {"PreisBrutto", FieldType::Float, 0},
    {"PreisNetto2", FieldType::Float, 0},
    {"PreisNetto3", FieldType::Float, 0},
    {"PreisNetto4", FieldType::Float, 0},
    {"KalkPreisPE1", FieldType::Float, 0},
    {"KalkPreisPE2", FieldType::Float, 0},
    {"KalkPreisPE3", FieldType::Float, 0},
    {"KalkPreisPE4", FieldType::Float, 0},
    {"KW", FieldType::Smallint, 0},
    {"Vorkalkulation", FieldType::String, 1},
};

// The totals view gets a smaller set, filled by summeCalcFields() alone; BG and Auto exist only
// here.
constexpr Feld kPositionFelderSummenFelder[] = {
    {"Pos", FieldType::String, 8},
    {"BezeichnungGrid", FieldType::String, 50},
    {"EKNetto", FieldType::Float, 0},
    {"GesamtPreis", FieldType::Float, 0},
    {"BG", FieldType::String, 2},
    {"Auto", FieldType::Boolean, 0},
    {"PreiseinheitText", FieldType::String, 20},
    {"PreiseinheitMenge", FieldType::Integer, 0},
    {"PreisNetto", FieldType::Float, 0},
    {"KalkPreisPE1", FieldType::Float, 0},
    {"KalkPreisPE2", FieldType::Float, 0},
    {"KalkPreisPE3", FieldType::Float, 0},
    {"KalkPreisPE4", FieldType::Float, 0},
};

// A field the table already has is left as it is, so running this again adds no duplicates.
template <size_t N>
void positionFelderFelderAnlegen(Table& t, const Feld (&felder)[N]) {
    for (const Feld& f : felder)
        if (!t.findField(QString::fromLatin1(f.name)))
            t.addCalculatedField(QString::fromLatin1(f.name), f.type, f.size);
}

// Null becomes an empty optional and not 0, because the calculation treats the two differently: a
// run without a quantity is skipped, and an empty discount leaves the purchase price unrounded.
std::optional<double> positionFelderZahl(Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}
std::optional<int> ganz(Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
}
// An empty result clears the field, so the grid shows a blank and not a 0 that nobody entered.
void setzen(Table& t, const char* name, const std::optional<double>& v) {
    if (v)
        feld(t, name).setValue(*v);
    else
        feld(t, name).clear();
}
// Empty texts are stored as null, as empty numbers are.
void setzen(Table& t, const char* name, const QString& v) {
    if (v.isEmpty())
        feld(t, name).clear();
    else
        feld(t, name).setValue(v);
}

}  // namespace

PositionFelder::PositionFelder(TDatenModul& dm) : dm_(dm) {}

// The rules and the FixDatum handler capture this object, and a table that outlives it would call
// into freed memory if they stayed. The data module itself must still exist here, while tables it
// no longer has are skipped. The calculated fields stay on the tables.
PositionFelder::~PositionFelder() {
    if (Table* t = dm_.TBelegPositionen) {
        t->onCalcFields.remove(kPositionFelderRule);
        t->afterOpen.remove(kPositionFelderRule);
        if (db::Field* f = t->findField(QStringLiteral("FixDatum")))
            f->onChange = nullptr;
    }
    for (Table* t : {dm_.TBelegPosSumme, dm_.TBelegPosTermin})
        if (t)
            t->onCalcFields.remove(kPositionFelderRule);
    if (Table* t = dm_.TMwStSaetze) {
        t->afterPost.remove(kPositionFelderRule);
        t->afterDelete.remove(kPositionFelderRule);
    }
}

// The tables used here are dereferenced without a test, so they must exist beforehand. Fields are
// created before the rule that writes them, or the first calculation would look for names the
// table lacks.
void PositionFelder::install() {
    Table& t = *dm_.TBelegPositionen;
    positionFelderFelderAnlegen(t, kFelder);
    t.onCalcFields.add(kPositionFelderRule, db::RulePhase::Check,
                       [this](Table& r) { calcFields(r); });
    // The handler only raises a flag and does no work itself. It is assigned and not added, so it
    // replaces a handler set earlier on this field.
    feld(t, "FixDatum").onChange = [this](db::Field&) { PositionTerminGeaendert = true; };
    Table& summe = *dm_.TBelegPosSumme;
    positionFelderFelderAnlegen(summe, kPositionFelderSummenFelder);
    summe.onCalcFields.add(kPositionFelderRule, db::RulePhase::Check,
                           [this](Table& r) { summeCalcFields(r); });
    Table& termin = *dm_.TBelegPosTermin;
    // The string_view comparison checks the text; comparing the bare pointers would depend on how
    // the literals are stored.
    for (const char* name : {"Kunde", "Objekt"})
        if (!termin.findField(QString::fromLatin1(name)))
            termin.addCalculatedField(QString::fromLatin1(name), FieldType::String, 50)
                .setDisplayLabel(name == std::string_view("Kunde") ? QStringLiteral("Adresse")
                                                                   : QString());
    termin.onCalcFields.add(kPositionFelderRule, db::RulePhase::Check,
                            [this](Table& r) { terminCalcFields(r); });
    // A client switch opens the positions anew, and a changed rate changes every amount.
    const auto vergessen = [this](Table&) { saetze_.clear(); };
    t.afterOpen.add(kPositionFelderRule, db::RulePhase::After, vergessen);
    dm_.TMwStSaetze->afterPost.add(kPositionFelderRule, db::RulePhase::After, vergessen);
    dm_.TMwStSaetze->afterDelete.add(kPositionFelderRule, db::RulePhase::After, vergessen);
}

// Rows with the same rate key and date share one lookup. A rate that was not found is kept as
// well, so the search compares iterators: a stored empty optional is a hit and does not lead to a
// second lookup. An invalid date is filed under day 0.
std::optional<double> PositionFelder::mwstSatz(int id, const QDate& datum) {
    const std::pair<int, qint64> key{id, datum.isValid() ? datum.toJulianDay() : 0};
    const auto it = saetze_.constFind(key);
    if (it != saetze_.constEnd())
        return *it;
    const std::optional<double> satz = shell::MwStSatz(*dm_.TMwStSaetze, id, datum);
    saetze_.insert(key, satz);
    return satz;
}

// An empty result stands for no key, a missing or closed table, and an unknown key alike.
// PreiseinheitAnzeige() tells the first case apart by the key itself and shows "Unbekannt" for the
// others.
std::optional<std::pair<QString, int>> PositionFelder::preiseinheit(const QString& idA) {
    if (idA.isEmpty() || !dm_.TPreiseinheiten || !dm_.TPreiseinheiten->isOpen())
        return std::nullopt;
    const QVariantList e = dm_.TPreiseinheiten->lookup(QStringLiteral("IDa"), {idA},
                                                       QStringLiteral("Bezeichnung;Menge"));
    if (e.isEmpty())
        return std::nullopt;
    return std::pair{e.value(0).toString(), e.value(1).toInt()};
}

// Reads just the four fields that GesamtMenge() uses. The rest keep their defaults, so the result
// is no input for BerechnePosition(), which would take price and discount as missing.
PositionZeile PositionFelder::mengenZeile(Table& t) {
    PositionZeile z;
    z.Menge = positionFelderZahl(t, "Menge");
    z.Multiplikator = positionFelderZahl(t, "Multiplikator");
    z.MultiplikatorJN = feld(t, "MultiplikatorJN").asBoolean();
    z.PreisEinheit = feld(t, "PreisEinheit").asInteger();
    return z;
}

// mitLaeufen decides whether the run fields are read; without it runs, unit key and fixed date
// stay empty and the code using them skips its work. Any field read here must exist in each table
// passed in, as both the positions and the totals cursor come through.
PositionZeile PositionFelder::zeile(Table& t, bool mitLaeufen) {
    PositionZeile z;
    z.ID = feld(t, "ID").asInteger();
    z.ID2 = ganz(t, "ID2");
    z.BelegGruppeID = feld(t, "BelegGruppeID").asInteger();
    z.Menge = positionFelderZahl(t, "Menge");
    z.Multiplikator = positionFelderZahl(t, "Multiplikator");
    z.Geliefert = positionFelderZahl(t, "Geliefert");
    z.Rabatt = positionFelderZahl(t, "Rabatt");
    z.EinzelPreis = positionFelderZahl(t, "EinzelPreis");
    // Preis1 is read even without the runs, because it also holds the order type's fee.
    z.Preis[0] = positionFelderZahl(t, "Preis1");
    if (mitLaeufen) {
        for (size_t k = 0; k < 4; ++k) {
            // Field names count from 1 and the arrays from 0, so k = 0 reads "Auflage1". The
            // temporary byte array lives until the end of its statement, which keeps the pointer
            // valid during the call.
            const QByteArray n = QByteArray::number(qulonglong(k + 1));
            z.Auflage[k] = positionFelderZahl(t, QByteArray("Auflage" + n).constData());
            z.Preis[k] = positionFelderZahl(t, QByteArray("Preis" + n).constData());
            z.KalkPreis[k] = positionFelderZahl(t, QByteArray("KalkPreis" + n).constData());
        }
        z.MengeneinheitIDa = feld(t, "MengeneinheitIDa").asString();
        if (const db::Field& fix = feld(t, "FixDatum"); !fix.isNull())
            z.FixDatum = fix.asDate();
    }
    z.Einkaufspreis = positionFelderZahl(t, "Einkaufspreis");
    z.EKRabatt = positionFelderZahl(t, "EKRabatt");
    z.Gewicht = positionFelderZahl(t, "Gewicht");
    z.AbgabeWert = positionFelderZahl(t, "AbgabeWert");
    z.MultiplikatorJN = feld(t, "MultiplikatorJN").asBoolean();
    z.PreisEinheit = feld(t, "PreisEinheit").asInteger();
    z.AbgabeCode = feld(t, "AbgabeCode").asInteger();
    z.Aktion = feld(t, "Aktion").asInteger();
    z.UebernahmeGruppeID = ganz(t, "UebernahmeGruppeID");
    z.UebernahmeBelID = ganz(t, "UebernahmeBelID");
    z.UebernahmeID = ganz(t, "UebernahmeID");
    z.Bezeichnung = feld(t, "Bezeichnung").asString();
    z.Beschriftung = feld(t, "Beschriftung").asString();
    for (auto [ziel, name] : {std::pair{&z.AbLagerOrtIDa, "AbLagerOrtIDa"},
                              {&z.AbLagerRegal, "AbLagerRegal"},
                              {&z.AbLagerBoden, "AbLagerBoden"},
                              {&z.AbLagerPlatz, "AbLagerPlatz"},
                              {&z.ZuLagerOrtIDa, "ZuLagerOrtIDa"},
                              {&z.ZuLagerRegal, "ZuLagerRegal"},
                              {&z.ZuLagerBoden, "ZuLagerBoden"},
                              {&z.ZuLagerPlatz, "ZuLagerPlatz"}})
        *ziel = feld(t, name).asString();
    return z;
}

// Print settings and VAT exemption come from the current record of TBelege, so this fits only rows
// of that document. The master link set in DocumentModule::install() provides for that on the
// position cursor.
PositionRahmen PositionFelder::rahmen(Table& t) {
    Table& b = *dm_.TBelege;
    const core::Switches& s = core::switches();
    PositionRahmen r;
    r.rabattdruck = feld(b, "Rabattdruck").asBoolean();
    r.bruttopreise = feld(b, "Bruttopreise").asBoolean();
    r.preisNachkomma = dm_.Mandant.NachKommaPreis;
    r.mengeNachkomma = dm_.Mandant.NachKommaMenge;
    r.sorvanta = s.EditionSorvanta;
    r.aufKalkAktiv = s.AufKalkAktiv;
    r.mwstFrei = feld(b, "MwStfrei").asBoolean();
    // Only the run prices use the currency decimals and the price unit, so other editions are
    // spared two lookups per row.
    if (r.sorvanta) {
        r.waehrungNachkomma =
            articles::WaehrungNachkomma(*dm_.TWaehrungen, feld(b, "WaehrungIDa").asString());
        r.preiseinheit = preiseinheit(feld(t, "MengeneinheitIDa").asString());
    }
    r.auftragsEdition = s.System.AufTypen;
    r.multiLager = s.System.MultiLager;
    r.objekte = s.System.Objekte;
    r.preisCode = dm_.Mandant.PreisCode;
    // The rate is looked up for the date stored in the position, not the one in the document head.
    // Without a key it stays empty, which the calculation counts as 0 percent.
    if (const db::Field& id = feld(t, "MwStSatzID"); !id.isNull())
        r.mwstSatz = mwstSatz(id.asInteger(), feld(t, "Belegdatum").asDate());
    // Action 3 is the one whose text names a partner, "Extern bei ..." in the result, so other
    // rows cost no address lookup. An address not found leaves the name empty and the text ends
    // after "Extern".
    if (r.objekte && feld(t, "Aktion").asInteger() == 3 && !feld(t, "ExternAdresseID").isNull() &&
        dm_.TAdressen && dm_.TAdressen->isOpen()) {
        const QVariantList a = dm_.TAdressen->lookup(
            QStringLiteral("ID"), {feld(t, "ExternAdresseID").value()}, QStringLiteral("Name1"));
        if (!a.isEmpty())
            r.externName = a.value(0).toString();
    }
    return r;
}

// Runs for each row the cursor calculates, so it should stay cheap and must not move TBelege or
// the position cursor.
void PositionFelder::calcFields(Table& t) {
    const core::Switches& s = core::switches();
    // The runs are also needed when only the run calculation is on, because the "V" mark of an
    // offer tests the first calculated price.
    const PositionBetraege b =
        BerechnePosition(zeile(t, s.EditionSorvanta || s.AufKalkAktiv), rahmen(t));
    setzen(t, "Pos", b.Pos);
    setzen(t, "UebernahmeGruppe", b.UebernahmeGruppe);
    setzen(t, "Uebernahme", b.Uebernahme);
    setzen(t, "BezeichnungGrid", b.BezeichnungGrid);
    setzen(t, "RabattGrid", b.RabattGrid);
    setzen(t, "MengeGrid", b.MengeGrid);
    setzen(t, "MultiplikatorGrid", b.MultiplikatorGrid);
    setzen(t, "GeliefertGrid", b.GeliefertGrid);
    setzen(t, "MwStGrid", b.MwStGrid);
    // These nine amounts always have a value, so a 0 is written and not cleared.
    for (auto [name, v] : {std::pair{"GesamtMenge", b.GesamtMenge},
                           {"GesamtOR", b.GesamtOR},
                           {"GesamtPreis", b.GesamtPreis},
                           {"RabattPreis", b.RabattPreis},
                           {"EinzelpreisNetto", b.EinzelpreisNetto},
                           {"EKNetto", b.EKNetto},
                           {"SummeEK", b.SummeEK},
                           {"Erloes", b.Erloes},
                           {"GesamtGewicht", b.GesamtGewicht}})
        feld(t, name).setValue(v);
    setzen(t, "EKNettoCode", b.EKNettoCode);
    setzen(t, "SummeEKCode", b.SummeEKCode);
    setzen(t, "MwStSatz", b.MwStSatz);
    setzen(t, "AbgabeBetrag", b.AbgabeBetrag);
    setzen(t, "AbLager", b.AbLager);
    setzen(t, "ZuLager", b.ZuLager);
    setzen(t, "AktionText", b.AktionText);
    setzen(t, "PreiseinheitText", b.PreiseinheitText);
    // Both whole numbers go through the setter for doubles, which keeps an empty one empty; week
    // 12 is passed as 12.0.
    for (auto [name, v] : {std::pair{"PreiseinheitMenge", b.PreiseinheitMenge}, {"KW", b.KW}})
        setzen(t, name, v ? std::optional<double>(*v) : std::nullopt);
    setzen(t, "PreisNetto", b.PreisNetto);
    setzen(t, "PreisMwSt", b.PreisMwSt);
    setzen(t, "PreisBrutto", b.PreisBrutto);
    for (size_t k = 0; k < 4; ++k) {
        const QByteArray n = QByteArray::number(qulonglong(k + 1));
        // There is no field PreisNetto1: the first run is in PreisNetto, and the loop starts the
        // numbered ones at 2. KalkPreisPE has all four.
        if (k > 0)
            setzen(t, QByteArray("PreisNetto" + n).constData(), b.PreisNettoLauf[k]);
        setzen(t, QByteArray("KalkPreisPE" + n).constData(), b.KalkPreisPE[k]);
    }
    setzen(t, "Vorkalkulation", b.Vorkalkulation);
    // The report comes last, so the row is complete even with an invalid action. It is repeated
    // whenever such a row is calculated again.
    if (b.aktionUngueltig)
        core::ReportError(QStringLiteral("BelegPositionen.CalcFields"),
                          feld(t, "Aktion").asString(),
                          QStringLiteral("Aktion ") + feld(t, "Aktion").asString() +
                              QStringLiteral("|Aktionsnummer ungültig"));
}

// Rows may come from other documents than the current one, so this reads client defaults directly
// and does without rahmen(), whose head values would be wrong for them.
void PositionFelder::summeCalcFields(Table& t) {
    // Every row of every totals walk passes here: only what this view shows is computed, and
    // nothing is looked up.
    Table& b = *dm_.TBelege;
    const core::MandantEinstellungen& m = dm_.Mandant;
    const bool sorvanta = core::switches().EditionSorvanta;
    const PositionZeile z = zeile(t, sorvanta);
    setzen(t, "Pos", PositionNummerText(z));
    setzen(t, "BezeichnungGrid", BezeichnungGrid(z, core::switches().System.AufTypen));
    feld(t, "EKNetto").setValue(EKNetto(z, m.NachKommaPreis));
    // A row of the current document values its discount as the document prints it, any other
    // as the client does by default.
    const bool eigenerBeleg = z.BelegGruppeID == feld(b, "GruppeID").asInteger() &&
                              feld(t, "BelegID").asInteger() == feld(b, "ID").asInteger();
    // Group and ID must both match, since number 5 of group 1 and number 5 of group 2 are two
    // documents.
    const bool rabattdruck = eigenerBeleg ? feld(b, "Rabattdruck").asBoolean() : m.Rabattdruck == 1;
    feld(t, "GesamtPreis")
        .setValue(PositionWert({.preis = z.EinzelPreis.value_or(0),
                                .rabatt = z.Rabatt,
                                .faktor = GesamtMenge(z, m.NachKommaMenge, sorvanta),
                                .rabattdruck = rabattdruck,
                                .preisNachkomma = m.NachKommaPreis}));
    if (sorvanta) {
        // Every row, sub-positions too, prices its quantity per price unit.
        const auto [text, pem] =
            PreiseinheitAnzeige(z.MengeneinheitIDa, preiseinheit(z.MengeneinheitIDa));
        setzen(t, "PreiseinheitText", text);
        feld(t, "PreiseinheitMenge").setValue(pem);
        // Net price is empty unless quantity and price are both there. 2500 pieces at 20 per 1000
        // give 50; with unit quantity 0 the price itself is the amount, which also avoids the
        // division.
        std::optional<double> netto;
        if (z.Menge && z.Preis[0])
            netto = core::RundeWert(m.NachKommaPreis,
                                    pem == 0 ? *z.Preis[0] : *z.Preis[0] * *z.Menge / pem);
        setzen(t, "PreisNetto", netto);
        // The same pem as above is passed on, so net price and calculated prices refer to one
        // unit.
        const auto kalk = KalkPreiseJeEinheit(z, pem);
        for (size_t k = 0; k < 4; ++k)
            setzen(t, QByteArray("KalkPreisPE" + QByteArray::number(qulonglong(k + 1))).constData(),
                   kalk[k]);
    }
    setzen(t, "BG", BelegArtBuchstabe(z.BelegGruppeID));
    // Only the value 1 sets the mark; null or another number leaves it false.
    feld(t, "Auto").setValue(feld(t, "Bestellen").asInteger() == 1);
}

// The callback is tested before it is called, as an unset one would throw. Without an address,
// calendar or address table nothing is written.
void PositionFelder::terminCalcFields(Table& t) {
    const db::Field& adresse = feld(t, "AdresseID");
    if (adresse.isNull() || !kalenderVorhanden || !kalenderVorhanden() || !dm_.TAdressen)
        return;
    // The text is read through the cursor kept in adressen_, which is reused from row to row.
    Table& a = core::ownCursor(adressen_, *dm_.TAdressen);
    // The cut matches the 50 characters given to the field in install().
    setzen(t, "Kunde", addresses::adresseText(a, adresse.asInteger(), false).left(50));
}

}  // namespace vx::documents
