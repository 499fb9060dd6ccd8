/*
 * Computes the display fields of the document cursors from the stored fields of the current
 * record. The field tables say what to create, and the two CalcFields functions fill those fields
 * by name, so the creating functions must have run first. Shared helpers treat contract months,
 * status and group letters alike for both cursors. Project and production stage come from other
 * tables passed in the context, whose cursors are moved by the lookups.
 */
#include "documents/BelegRechenfelder.h"

#include "core/tools/ExportCoding.h"
#include "core/tools/NumberText.h"
#include "documents/BelegTexte.h"
#include "documents/Vertragstermin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <cmath>
#include <cstdlib>

namespace vx::documents {

namespace {

// Size 0 stands for types without a length; setzeText takes it as no limit.
struct FeldSpec {
    const char* name;
    db::FieldType type;
    int size;
};

// TBelegeCalcFields writes each of these by name, so a renamed or removed entry has to be followed
// up there. BetragBruttoGrid holds text, since it includes the currency.
constexpr FeldSpec kBelegeFelder[] = {{"MwStSumme1", db::FieldType::Float, 0},
                                      {"MwStSumme2", db::FieldType::Float, 0},
                                      {"MwStSumme3", db::FieldType::Float, 0},
                                      {"RabattSummeN1", db::FieldType::Float, 0},
                                      {"RabattSummeN2", db::FieldType::Float, 0},
                                      {"RabattSummeN3", db::FieldType::Float, 0},
                                      {"aktiv", db::FieldType::Boolean, 0},
                                      {"StatusText", db::FieldType::String, 8},
                                      {"VertragNextCalc", db::FieldType::Date, 0},
                                      {"Projekt", db::FieldType::String, 40},
                                      {"AbschlagSumme", db::FieldType::Float, 0},
                                      {"Endbetrag", db::FieldType::Float, 0},
                                      {"BetragBruttoGrid", db::FieldType::String, 25},
                                      {"AuftragsTyp", db::FieldType::String, 30},
                                      {"AuftragsTypNummer", db::FieldType::Boolean, 0},
                                      {"AuftragsTypPreise", db::FieldType::Boolean, 0},
                                      {"ErloesBetragCode", db::FieldType::String, 10},
                                      {"VG", db::FieldType::String, 1},
                                      {"GruppeIDa", db::FieldType::String, 1},
                                      {"VertragErster", db::FieldType::String, 7},
                                      {"VertragZuletzt", db::FieldType::String, 7},
                                      {"VertragLetzter", db::FieldType::String, 7},
                                      {"Gruppe", db::FieldType::String, 30},
                                      {"Gruppen", db::FieldType::String, 14},
                                      {"Art", db::FieldType::String, 30},
                                      {"ProduktionsStufe", db::FieldType::Smallint, 0},
                                      {"PSFarbe", db::FieldType::Integer, 0}};

// TAdresseBelegeCalcFields fills these. The entries shared with the list above have the same types
// and sizes, which lets the helpers serve both cursors.
constexpr FeldSpec kAdresseBelegeFelder[] = {{"aktiv", db::FieldType::Boolean, 0},
                                             {"StatusText", db::FieldType::String, 8},
                                             {"BG", db::FieldType::String, 2},
                                             {"BetragBruttoGrid", db::FieldType::String, 25},
                                             {"VG", db::FieldType::String, 1},
                                             {"VertragErster", db::FieldType::String, 7},
                                             {"VertragZuletzt", db::FieldType::String, 7},
                                             {"VertragLetzter", db::FieldType::String, 7}};

// The array length is deduced, so a new entry needs no count. Fields already on the table are left
// as they are, which makes a second call harmless.
template <size_t N>
void anlegen(db::Table& t, const FeldSpec (&felder)[N]) {
    for (const FeldSpec& f : felder)
        if (!t.findField(QString::fromLatin1(f.name)))
            t.addCalculatedField(QString::fromLatin1(f.name), f.type, f.size);
}

db::Field& belegRechenfelderFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Keeps null apart from a stored 0; the contract rules below decide differently for the two.
std::optional<int> belegRechenfelderWert(db::Table& t, const char* name) {
    const db::Field& f = belegRechenfelderFeld(t, name);
    return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
}

// The letter of the absolute group from " ATLRGPBSEI".
QString gruppeLetter(int gruppe) {
    static const QString letters = QStringLiteral(" ATLRGPBSEI");
    const int g = std::abs(gruppe);
    // Position 0 is a blank, so the letters start at group 1: both 2 and -2 give "T", and 10 gives
    // "I". From 11 on the result is empty.
    return g <= 10 ? letters.mid(g, 1) : QString();
}

// The strings the grids cut to their field size.
void setzeText(db::Field& f, const QString& text) {
    f.setValue(f.size() > 0 ? text.left(f.size()) : text);
}

void vertragsMonate(db::Table& t) {
    setzeText(belegRechenfelderFeld(t, "VertragErster"),
              VertragMonatText(belegRechenfelderWert(t, "VertragErsterMonat"),
                               belegRechenfelderWert(t, "VertragErsterJahr")));
    // The "Zuletzt" text is fed from VertragMonat and VertragJahr, whose names lack that word.
    setzeText(belegRechenfelderFeld(t, "VertragZuletzt"),
              VertragMonatText(belegRechenfelderWert(t, "VertragMonat"),
                               belegRechenfelderWert(t, "VertragJahr")));
    setzeText(belegRechenfelderFeld(t, "VertragLetzter"),
              VertragMonatText(belegRechenfelderWert(t, "VertragLetzterMonat"),
                               belegRechenfelderWert(t, "VertragLetzterJahr")));
}

bool vertragAktiv(db::Table& t) {
    // The end of the contract goes in first, the month last reached second; swapping the pairs
    // would reverse the result.
    return VertragAktiv(belegRechenfelderWert(t, "VertragLetzterMonat"),
                        belegRechenfelderWert(t, "VertragLetzterJahr"),
                        belegRechenfelderWert(t, "VertragMonat"),
                        belegRechenfelderWert(t, "VertragJahr"));
}

void statusText(db::Table& t, bool vertrag, bool aktiv, int gruppe) {
    db::Field& text = belegRechenfelderFeld(t, "StatusText");
    if (vertrag) {
        // StatusText holds 8 characters, so an expired contract reads "ausgelau" in the field.
        setzeText(text, aktiv ? QStringLiteral("aktiv") : QStringLiteral("ausgelaufen"));
        return;
    }
    const std::optional<int> status = belegRechenfelderWert(t, "Status");
    if (status)
        setzeText(text, AktivStatusText(gruppe, *status));
    else
        text.clear();
}

// `aktiv` (contracts only) and the status text.
void vertragsStatus(db::Table& t, bool vertrag, int gruppe) {
    // The contract months are not looked at for other documents.
    const bool aktiv = vertrag && vertragAktiv(t);
    db::Field& aktivFeld = belegRechenfelderFeld(t, "aktiv");
    if (vertrag)
        aktivFeld.setValue(aktiv);
    else
        aktivFeld.clear();
    statusText(t, vertrag, aktiv, gruppe);
}

QString projektText(db::Table& t, db::Table* projekte) {
    const std::optional<int> id = belegRechenfelderWert(t, "ProjektID");
    // The search below passes an ID, which fits the primary key only. If the project table is
    // sorted by another index, the text stays empty rather than changing the order under its other
    // users.
    if (!id || !projekte || !projekte->isOpen() || !projekte->indexName().isEmpty())
        return {};
    if (!projekte->findKey({*id}))
        return QStringLiteral("-- Projekt %1 nicht gefunden --").arg(*id);
    QString text = projekte->fieldByName(QStringLiteral("LfdNummer")).asString() +
                   QStringLiteral("  ") +
                   projekte->fieldByName(QStringLiteral("Bezeichnung")).asString();
    const db::Field& adresse = projekte->fieldByName(QStringLiteral("AdresseID"));
    // An AdresseID of -1 means no address in front. With address 1000, number 12 and name Umbau
    // the text is "1000 - 12  Umbau"; the caller cuts it to the field size.
    if (adresse.asInteger() != -1)
        text = adresse.asString() + QStringLiteral(" - ") + text;
    return text;
}

// The production stage of an order's first position, and that stage's colour.
void produktionsStufe(db::Table& t, const BelegRechenKontext& k, int gruppe) {
    db::Field& stufe = belegRechenfelderFeld(t, "ProduktionsStufe");
    db::Field& farbe = belegRechenfelderFeld(t, "PSFarbe");
    // Cleared first, so that each early return below leaves both fields null.
    stufe.clear();
    farbe.clear();
    db::Table* p = k.positionen;
    if (!k.editionSorvanta || k.terminalModus || gruppe != 2 || !p || !p->isOpen())
        return;
    const int id = belegRechenfelderFeld(t, "ID").asInteger();
    // The key has just the group and document, so the search stops at the first position at or
    // after it. The positions must be sorted by these two fields first.
    p->findNearest({gruppe, id});
    // A document without positions leaves the cursor on another document's position or at the end;
    // its stage must not be taken over.
    if (p->eof() || p->fieldByName(QStringLiteral("BelegGruppeID")).asInteger() != gruppe ||
        p->fieldByName(QStringLiteral("BelegID")).asInteger() != id)
        return;
    const db::Field& ps = p->fieldByName(QStringLiteral("ProduktionsStufe"));
    if (ps.isNull())
        return;
    stufe.setValue(ps.asInteger());
    db::Table* s = k.produktionsStufen;
    // The colour is read from Info5MitarbeiterID of the stage record. If the stage is not found,
    // the stage number stays and the colour is null.
    if (s && s->isOpen() && s->findKey({ps.asInteger()}))
        farbe.setValue(s->fieldByName(QStringLiteral("Info5MitarbeiterID")).value());
}

}  // namespace

// Month 3 and year 2024 give "3/2024"; without a year "3/" remains, and without a month nothing.
// "12/2024" just fits the 7 characters of the fields.
QString VertragMonatText(std::optional<int> monat, std::optional<int> jahr) {
    if (!monat)
        return {};
    return QString::number(*monat) + u'/' + (jahr ? QString::number(*jahr) : QString());
}

bool VertragAktiv(std::optional<int> letzterMonat, std::optional<int> letzterJahr,
                  std::optional<int> monat, std::optional<int> jahr) {
    // A contract without an end month, or one with no month reached yet, counts as active.
    if (!letzterMonat || !monat)
        return true;
    // Months are counted through the years so that they compare across a year's end. An end of
    // 6/2025 is 24306; with 5/2025 reached, 24305, the contract is active, and with 6/2025 reached
    // it no longer is. A missing year counts as 0.
    const int letzter = letzterJahr.value_or(0) * 12 + *letzterMonat;
    const int zuletzt = jahr.value_or(0) * 12 + *monat;
    return letzter > zuletzt;
}

// The number of decimals comes from the caller, and no blank follows the currency.
QString BetragGridText(double betrag, int nachkomma, const QString& waehrung) {
    return core::FormatNumber(betrag, nachkomma) + u' ' + waehrung;
}

void TBelegeFelderAnlegen(db::Table& belege) {
    anlegen(belege, kBelegeFelder);
}

void TAdresseBelegeFelderAnlegen(db::Table& adresseBelege) {
    anlegen(adresseBelege, kAdresseBelegeFelder);
}

// Runs for the record `t` stands on. Each field is set or cleared on every run, so nothing of an
// earlier record's result can remain.
void TBelegeCalcFields(db::Table& t, const BelegRechenKontext& k) {
    const int gruppe = belegRechenfelderFeld(t, "GruppeID").asInteger();
    for (int n = 1; n <= 3; ++n) {
        const double summe = t.fieldByName(QStringLiteral("MwStPosSumme%1").arg(n)).asFloat() +
                             t.fieldByName(QStringLiteral("RabattWert%1").arg(n)).asFloat();
        t.fieldByName(QStringLiteral("MwStSumme%1").arg(n)).setValue(summe);
        const db::Field& rabatt = t.fieldByName(QStringLiteral("RabattSumme%1").arg(n));
        db::Field& netto = t.fieldByName(QStringLiteral("RabattSummeN%1").arg(n));
        // The value appears only where the discount makes a difference. With a sum of 100, a
        // RabattSumme of 90 is shown, while 100 leaves the field null. The 0.01 margin keeps
        // rounding remainders of the doubles from counting as a discount.
        if (summe - rabatt.asFloat() < 0.01)
            netto.clear();
        else
            netto.setValue(rabatt.asFloat());
    }

    // On this cursor the contract is recognised by Typ 2; the address cursor goes by a negative
    // group instead.
    const bool vertrag = belegRechenfelderFeld(t, "Typ").asInteger() == 2;
    vertragsStatus(t, vertrag, gruppe);
    db::Field& next = belegRechenfelderFeld(t, "VertragNextCalc");
    if (vertrag)
        VertragNaechsterTermin(t, QStringLiteral("VertragNextCalc"));
    else
        next.clear();

    setzeText(belegRechenfelderFeld(t, "Projekt"), projektText(t, k.projekte));
    const double abschlag = belegRechenfelderFeld(t, "AbschlagNetto").asFloat() +
                            belegRechenfelderFeld(t, "AbschlagMwSt").asFloat();
    belegRechenfelderFeld(t, "AbschlagSumme").setValue(abschlag);
    // A gross of 1190 less an instalment of 200 net and 38 tax leaves 952. BetragBruttoGrid shows
    // this remainder, not the stored gross amount.
    const double endbetrag = belegRechenfelderFeld(t, "BetragBrutto").asFloat() - abschlag;
    belegRechenfelderFeld(t, "Endbetrag").setValue(endbetrag);
    belegRechenfelderFeld(t, "BetragBruttoGrid")
        .setValue(BetragGridText(endbetrag, k.waehrungNachkomma,
                                 belegRechenfelderFeld(t, "WaehrungIDa").asString()));

    // Order types belong to the order module, which this program does not have.
    belegRechenfelderFeld(t, "AuftragsTyp").clear();
    belegRechenfelderFeld(t, "AuftragsTypNummer").setValue(false);
    belegRechenfelderFeld(t, "AuftragsTypPreise").setValue(false);

    const db::Field& erloes = belegRechenfelderFeld(t, "ErloesBetrag");
    // A null revenue gives an empty text, so it can be told from a coded zero.
    setzeText(belegRechenfelderFeld(t, "ErloesBetragCode"),
              erloes.isNull()
                  ? QString()
                  : core::ZiffernCodieren(core::FormatNumber(erloes.asFloat(), 2), k.preisCode));
    belegRechenfelderFeld(t, "VG").setValue(gruppeLetter(gruppe));
    belegRechenfelderFeld(t, "GruppeIDa").setValue(gruppeLetter(gruppe));
    vertragsMonate(t);
    // Contracts carry the negative group, so the sign is dropped to give them the names of the
    // matching document group.
    const int absolut = std::abs(gruppe);
    setzeText(belegRechenfelderFeld(t, "Gruppe"),
              absolut == 2 ? QStringLiteral("Auftragsbestätigung") : BelegGruppeName(absolut));
    setzeText(belegRechenfelderFeld(t, "Gruppen"), BelegArtName(absolut, false));
    setzeText(belegRechenfelderFeld(t, "Art"),
              BelegArtIDName(std::abs(belegRechenfelderFeld(t, "ArtID").asInteger())));
    // Moves the cursor of the positions table, and that of the stages when a stage is found.
    produktionsStufe(t, k, gruppe);
}

void TAdresseBelegeCalcFields(db::Table& t, int waehrungNachkomma) {
    const int gruppe = belegRechenfelderFeld(t, "GruppeID").asInteger();
    // The sign of the group decides on the contract here; Typ is not read.
    vertragsStatus(t, gruppe < 0, gruppe);
    belegRechenfelderFeld(t, "BG").setValue(BelegArtBuchstabe(gruppe));
    // Shows the stored gross amount without deducting instalments, so the same document can show a
    // different figure here than on the main cursor.
    belegRechenfelderFeld(t, "BetragBruttoGrid")
        .setValue(BetragGridText(belegRechenfelderFeld(t, "BetragBrutto").asFloat(),
                                 waehrungNachkomma,
                                 belegRechenfelderFeld(t, "WaehrungIDa").asString()));
    belegRechenfelderFeld(t, "VG").setValue(gruppeLetter(gruppe));
    vertragsMonate(t);
}

}  // namespace vx::documents
