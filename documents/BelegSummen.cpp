/*
 * Adds up the positions of a document into the totals of its head. KalkBelegSumme prepares the
 * cursor and a Lauf, walk goes through the positions from last to first and collects amounts per
 * VAT key, cost and weight in that Lauf, and then writeHead stores the result or check compares it
 * with the head. On request the walk also converts prices between net and gross or between two
 * currencies, inside one transaction. Rows that were just saved can stand in for the table until
 * one of them has to be rewritten; then the walk starts again on the cursor.
 */
#include "documents/BelegSummen.h"
#include "documents/FeldZugriff.h"

#include "articles/CurrencyConversion.h"
#include "articles/LevyAmount.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/BelegSchalter.h"
#include "documents/FilterAus.h"
#include "documents/PositionWert.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/VatRates.h"

#include <QDate>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <optional>

namespace vx::documents {

using core::RundeWert;

namespace {

// Sizes up to this count as zero: a position worth 0.0005 opens no VAT slot, and a set whose
// stored cost is off by that little is not rewritten.
constexpr double kNull = 0.0009;

// Blanked before each writing run. writeHead fills the numbered fields only for slots in use, and
// Rabatt only with a discount, so a field missing here could keep an amount of the run before.
// RabattProzent must stay out: writeHead reads it as input.
const char* const kSummenFelder[] = {"Summe",
                                     "Gewicht",
                                     "Anzahlung",
                                     "VolumenPunkte",
                                     "RabattfaehigerBetrag",
                                     "Rabatt",
                                     "RabattSumme1",
                                     "RabattSumme2",
                                     "RabattSumme3",
                                     "SkontoSumme1",
                                     "SkontoSumme2",
                                     "SkontoSumme3",
                                     "RabattWert1",
                                     "RabattWert2",
                                     "RabattWert3",
                                     "BetragNetto",
                                     "MwStPosSumme1",
                                     "MwStPosSumme2",
                                     "MwStPosSumme3",
                                     "MwStBetrag1",
                                     "MwStBetrag2",
                                     "MwStBetrag3",
                                     "MwStSatzID1",
                                     "MwStSatzID2",
                                     "MwStSatzID3",
                                     "MwStProzent1",
                                     "MwStProzent2",
                                     "MwStProzent3",
                                     "BetragBrutto",
                                     "AbschlagNetto",
                                     "AbschlagMwSt",
                                     "AbschlagAnzahl",
                                     "EK",
                                     "ErloesBetrag",
                                     "Erloesprozent"};

// A blank number counts as 0, for sums where the difference does not matter; belegSummenWert keeps
// the two apart.
double zahl(const db::Field& f) {
    return f.isNull() ? 0 : f.asFloat();
}
double zahl(db::Table& t, const char* name) {
    return zahl(feld(t, name));
}
// Blank and 0 lead to different results: with a blank EKRabatt a purchase price of 1.23456 is used
// as it is, with 0 it is rounded to the price decimals, 1.23 at two. The conversions also use this
// to leave blank prices blank.
std::optional<double> belegSummenWert(const db::Field& f) {
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}
std::optional<double> belegSummenWert(db::Table& t, const char* name) {
    return belegSummenWert(feld(t, name));
}
// The fields the walk reads of every position, in the order of WalkFeld.
const char* const kWalkFelder[] = {
    "ArtikelIDa",      "GehoertZuID",  "ID2",        "Menge",        "Multiplikator",
    "MultiplikatorJN", "PreisEinheit", "MwStSatzID", "EKRabatt",     "Einkaufspreis",
    "Volumenpunkte",   "ArtikelTyp",   "Gewicht",    "EinzelPreis",  "Preis1",
    "Rabatt",          "AbgabeCode",   "AbgabeWert", "RabattFaehig", "SkontoFaehig",
    "FixDatum",        "FiBuKonto",    "KalkPreis3", "KalkPreis4",   "ID"};
// Each value is the index of its name in kWalkFelder, so a new field goes to the same place in
// both lists, and before wID, which has to remain the last.
enum WalkFeld : size_t {
    wArtikelIDa,
    wGehoertZuID,
    wID2,
    wMenge,
    wMultiplikator,
    wMultiplikatorJN,
    wPreisEinheit,
    wMwStSatzID,
    wEKRabatt,
    wEinkaufspreis,
    wVolumenpunkte,
    wArtikelTyp,
    wGewicht,
    wEinzelPreis,
    wPreis1,
    wRabatt,
    wAbgabeCode,
    wAbgabeWert,
    wRabattFaehig,
    wSkontoFaehig,
    wFixDatum,
    wFiBuKonto,
    wKalkPreis3,
    wKalkPreis4,
    wID
};
// Compares only the lengths of the two lists; their order has to be kept by hand.
static_assert(std::size(kWalkFelder) == wID + 1);
// Builds the names of numbered fields: nummer(2, "RabattSumme") gives "RabattSumme2".
QString nummer(int i, const char* name) {
    return QString::fromLatin1(name) + QString::number(i);
}
// A number as the messages show it: shortest form, decimal comma.
QString alsText(double v) {
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The sums of one VAT key. netto is in the price mode of the document, so it holds gross amounts
// when Bruttopreise is set. rabattfaehig and skontofaehig are the parts of it open to the two
// kinds of discount, less any levy.
struct Slot {
    bool belegt = false;
    int schluessel = -1;
    double prozent = 0, netto = 0, rabattfaehig = 0, skontofaehig = 0, rabatt = 0;
};

// A row of a conversion could not be rewritten: the whole conversion is given up.
struct UmrechnungFehlgeschlagen {
    QString routine, text;
};
// A walk over the rows as saved met one to rewrite: it is done again through the cursor.
struct ZurueckZumCursor {};

// Rows saved in the order of the walk's key, ID then ID2 (blank lowest): else the cursor
// walks.
bool inReihe(db::Table& p, const std::vector<db::RowData>& zeilen) {
    const db::Field* id = p.findField("ID");
    const db::Field* id2 = p.findField("ID2");
    if (!id || !id2)
        return false;
    // Starts below any real key, so that the first row passes the comparison.
    std::pair<qint64, qint64> vorher{std::numeric_limits<qint64>::min(),
                                     std::numeric_limits<qint64>::min()};
    for (const db::RowData& z : zeilen) {
        if (z.part != 0)
            return false;  // read in part: not to be shown
        const db::ShownRecord gezeigt(p, z);
        const std::pair<qint64, qint64> jetzt{
            id->asInteger(), id2->isNull() ? std::numeric_limits<qint64>::min() : id2->asInteger()};
        // Equal keys fail as well. (10, blank), (10, 1), (20, blank) is in order; (10, 1), (10,
        // blank) is not, and walked backwards it would reach the set before its element.
        if (jetzt <= vorher)
            return false;
        vorher = jetzt;
    }
    return true;
}

}  // namespace

// The state of one walk: the settings of document and client, taken over before it starts, and the
// sums it collects. Nothing resets the document sums during a walk, so a second walk needs a new
// Lauf or the amounts would count twice.
struct BelegSummen::Lauf {
    bool umrechnenBrutto = false, umrechnenWaehrung = false, schreiben = false;
    db::Table& belege;
    db::Table& pos;
    int preisNk = 2, mengeNk = 2, rabattNk = 3, betragNk = 2;
    bool sorvanta = false, mitPreis1 = false;
    bool brutto = false, mwstfrei = false, rabattdruck = false, vorSummenSkonto = false;
    int artId = 0;
    QString waehrung;
    QDate datum;

    std::array<Slot, 3> slots;
    int positionen = 0;
    double ek = 0, gewicht = 0, volumen = 0;
    // These three, auflagen, mengeSumme and unterGesehen belong to the set whose sub-positions are
    // being passed; the next top row uses them and sets them back.
    double elGewicht = 0, elEk = 0, elVk = 0;
    std::array<double, 4> auflagen{};
    double mengeSumme = 0;
    bool unterGesehen = false;
    std::optional<QDate> fruehestes;
    // Offen until the first top row, Gesetzt while all top rows share one account, Gemischt from
    // the first different one on, with no way back.
    enum class Konto { Offen, Gesetzt, Gemischt } konto = Konto::Offen;
    int kontoWert = 0;
    bool unvollstaendig = false, umgeschrieben = false;

    // The rates of the keys met so far, read once each for the walk's date: positions
    // alternate between a few keys.
    std::map<int, double> saetze;

    QStringList fehler;

    // The document's positions as just saved, walked instead of read again.
    const std::vector<db::RowData>* zeilen = nullptr;

    Lauf(db::Table& b, db::Table& p) : belege(b), pos(p) {}
};

BelegSummen::BelegSummen(TDatenModul& dm, BelegSchalter& schalter)
    : dm_(dm), schalter_(schalter), walkFelder_(kWalkFelder) {}

// Neither this nor KalkBelegSumme puts the head into edit or posts it; both are left to the
// caller.
void BelegSummen::ClearBelegSummen() {
    for (const char* name : kSummenFelder)
        feld(*dm_.TBelege, name).clear();
}

// Takes the price from the given row but the Rabattdruck switch from the current head, so the
// cursor must stand on a position of that document. Preis1 is not included here; walk adds it
// itself for top rows.
double BelegSummen::PositionsWertBerechnen(db::Table& positionen, double faktor) {
    const db::Field& rd = feld(*dm_.TBelege, "Rabattdruck");
    return PositionWert({.preis = zahl(positionen, "EinzelPreis"),
                         .rabatt = belegSummenWert(positionen, "Rabatt"),
                         .faktor = faktor,
                         .rabattdruck = !rd.isNull() && rd.asBoolean(),
                         .preisNachkomma = dm_.Mandant.NachKommaPreis});
}

// Adds to both sums, so the caller sets them to 0 first. It reads the row TBelegPosSumme stands
// on, the same cursor walk moves. A purchase price of 10 with an EKRabatt of 20 and a factor of 3
// adds 3 × 8 = 24 to ekSumme.
void BelegSummen::EKWertBerechnen(double& ekSumme, double& vkSumme, double faktor) {
    db::Table& p = *dm_.TBelegPosSumme;
    const double ekPreis = zahl(p, "Einkaufspreis");
    const std::optional<double> ekRabatt = belegSummenWert(p, "EKRabatt");
    const double u =
        ekRabatt ? RundeWert(dm_.Mandant.NachKommaPreis, (1 - *ekRabatt / 100) * ekPreis) : ekPreis;
    ekSumme += faktor * u;
    vkSumme += PositionsWertBerechnen(p, faktor);
}

namespace {

// The VAT percentage of key `schluessel` at the document date; a key that is not there counts
// 0, without a message.
double mwstProzent(db::Table& saetze, int schluessel, const QDate& datum) {
    return shell::MwStSatz(saetze, schluessel, datum).value_or(0);
}

}  // namespace

// Top rows, with ID2 blank or below 1, feed the document totals; the other rows only feed the sums
// of the set above them. Two exceptions leave this method for KalkBelegSumme:
// UmrechnungFehlgeschlagen when a conversion has to be given up, and ZurueckZumCursor when a saved
// row would need rewriting. After either one the sums in the Lauf are incomplete.
void BelegSummen::walk(Lauf& l) {
    db::Table& p = l.pos;
    const auto F = [&](WalkFeld i) -> db::Field& { return walkFelder_(p, i); };
    const bool umrechnen = l.umrechnenBrutto || l.umrechnenWaehrung;
    const auto prozentVon = [&](int schluessel) {
        auto it = l.saetze.find(schluessel);
        if (it == l.saetze.end())
            it = l.saetze.emplace(schluessel, mwstProzent(*dm_.TMwStSaetze, schluessel, l.datum))
                     .first;
        return it->second;
    };
    // Net to gross when the document now holds gross prices, else back.
    const auto bruttoNetto = [&](const char* name, double rate) {
        // The direction follows the head as it is now, so Bruttopreise must be switched before the
        // conversion is called. Nothing is rounded here: 100 at 19 % becomes 119, and 119 / 1.19
        // gives 100 again.
        if (const std::optional<double> v = belegSummenWert(p, name))
            feld(p, name).setValue(l.brutto && !l.mwstfrei ? *v * (1 + rate) : *v / (1 + rate));
    };
    // Converts from VorherigeBelegWaehrung to the currency now in the head, so both must be set
    // before the run. Without a result it throws with empty texts, which umschreiben replaces
    // while it cancels the row.
    const auto inWaehrung = [&](const char* name) {
        if (const std::optional<double> v = belegSummenWert(p, name)) {
            const std::optional<double> neu = articles::WaehrungUmrechnen(
                *dm_.TWaehrungen, VorherigeBelegWaehrung, l.waehrung, *v, l.preisNk);
            if (!neu)
                throw UmrechnungFehlgeschlagen{{}, {}};
            feld(p, name).setValue(*neu);
        }
    };
    // The label of an error report, with the two conversion flags as digits: "BGPos,10" stands for
    // a gross conversion without a currency change.
    const auto routine = [&]() -> QString {
        return QStringLiteral("BGPos,") + QChar(l.umrechnenBrutto ? '1' : '0') +
               QChar(l.umrechnenWaehrung ? '1' : '0');
    };
    // One row rewritten by `change`; an error of a conversion gives the whole conversion up,
    // any other is reported and the walk goes on.
    const auto umschreiben = [&](auto&& change) {
        // Thrown before edit() and outside the try block, so no row is left in edit when the walk
        // starts again.
        if (l.zeilen)
            throw ZurueckZumCursor{};
        try {
            p.edit();
            change();
            p.post();
            l.umgeschrieben = true;
        } catch (const UmrechnungFehlgeschlagen&) {
            // This type does not derive from std::exception and needs a handler of its own. The
            // row is cancelled before the exception goes on, so that the rollback does not meet a
            // row still in edit.
            p.cancel();
            throw UmrechnungFehlgeschlagen{routine(), QStringLiteral("Umrechnung fehlgeschlagen")};
        } catch (const std::exception& e) {
            p.cancel();
            if (umrechnen)
                throw UmrechnungFehlgeschlagen{routine(), QString::fromUtf8(e.what())};
            core::ReportError(routine(), QStringLiteral("KalkBelegSumme"),
                              QString::fromUtf8(e.what()));
        }
    };

    const auto position = [&] {
        // The row still counts in the sums; KalkBelegSumme shows one message after the walk,
        // however many rows lack an article.
        if (leer(F(wArtikelIDa)))
            l.unvollstaendig = true;
        // Two separate tests: GehoertZuID decides whether a row counts as a position and may be
        // rewritten as a set, ID2 whether its amounts enter the totals. A row with GehoertZuID set
        // and a blank ID2 is therefore summed but not counted.
        const bool element = !F(wGehoertZuID).isNull();
        const bool oben = F(wID2).isNull() || F(wID2).asInteger() < 1;
        if (!element)
            ++l.positionen;
        // With sorvanta the factor stays 1, so quantity, multiplier and price unit do not enter
        // the amounts.
        const double f = l.sorvanta ? 1
                                    : MengenFaktor(zahl(F(wMenge)), zahl(F(wMultiplikator)),
                                                   F(wMultiplikatorJN).asBoolean(),
                                                   zahl(F(wPreisEinheit)), l.mengeNk);
        // The table's percentage as it is: rate × 100 would not give it back exactly.
        const double satz = prozentVon(F(wMwStSatzID).asInteger());
        const double rate = satz / 100;
        if (oben) {
            const std::optional<double> ekRabatt = belegSummenWert(F(wEKRabatt));
            const double ekPreis = zahl(F(wEinkaufspreis));
            l.ek +=
                f * (ekRabatt ? RundeWert(l.preisNk, (1 - *ekRabatt / 100) * ekPreis) : ekPreis);
            l.volumen += zahl(F(wVolumenpunkte)) * f;
            const double prozent = satz;

            const bool multJN = F(wMultiplikatorJN).asBoolean();
            bool neuSchreiben = umrechnen;
            // With sorvanta the stored flag is tested as well, so that a row whose sub-positions
            // are gone gets MultiplikatorJN set back to false. In the other case only a set that
            // differs from the sums of its elements is written: stored 12.50 against 12.5004 stays
            // as it is.
            if (l.sorvanta)
                neuSchreiben = neuSchreiben || l.unterGesehen || multJN;
            else if (F(wArtikelTyp).asInteger() == 5)
                // The weight is compared only when the elements have one: the set keeps its own
                // weight otherwise, and must not be rewritten on every run.
                neuSchreiben =
                    neuSchreiben ||
                    (l.elGewicht > kNull && std::abs(zahl(F(wGewicht)) - l.elGewicht) > kNull) ||
                    std::abs(zahl(F(wKalkPreis3)) - l.elEk) > kNull ||
                    std::abs(zahl(F(wKalkPreis4)) - l.elVk) > kNull;
            // A checking run comes past here without writing. KalkPreis3 and KalkPreis4 need no
            // conversion in the change, because the elements were converted before their sums were
            // taken.
            if (l.schreiben && !element && neuSchreiben)
                umschreiben([&] {
                    if (l.umrechnenBrutto) {
                        if (!l.sorvanta)
                            bruttoNetto("EinzelPreis", rate);
                        for (const char* n : {"Preis1", "Preis2", "Preis3", "Preis4"})
                            bruttoNetto(n, rate);
                    }
                    // Only the currency conversion touches Einkaufspreis; the change between net
                    // and gross leaves it alone. With sorvanta both leave EinzelPreis of a top row
                    // as it is.
                    if (l.umrechnenWaehrung) {
                        if (!l.sorvanta)
                            inWaehrung("EinzelPreis");
                        for (const char* n :
                             {"Einkaufspreis", "Preis1", "Preis2", "Preis3", "Preis4"})
                            inWaehrung(n);
                    }
                    if (l.sorvanta) {
                        F(wMultiplikatorJN).setValue(l.unterGesehen);
                        // For kind 1 the sub-positions are summed into the four Auflage fields,
                        // for other kinds into Menge. A sum of zero blanks the field instead of
                        // storing 0.
                        if (l.unterGesehen && l.artId == 1) {
                            for (int i = 0; i < 4; ++i) {
                                db::Field& a = feld(p, nummer(i + 1, "Auflage"));
                                if (l.auflagen[size_t(i)] > kNull)
                                    a.setValue(l.auflagen[size_t(i)]);
                                else
                                    a.clear();
                            }
                        } else if (l.unterGesehen) {
                            if (l.mengeSumme > kNull)
                                F(wMenge).setValue(l.mengeSumme);
                            else
                                F(wMenge).clear();
                        }
                    } else {
                        if (l.elGewicht > kNull)
                            F(wGewicht).setValue(l.elGewicht);
                        F(wKalkPreis3).setValue(l.elEk);
                        F(wKalkPreis4).setValue(l.elVk);
                    }
                });
            // Must follow the rewrite, which uses these sums, and must happen for each top row,
            // written or not; otherwise the next set reached would take over the elements of this
            // one.
            l.elGewicht = l.elEk = l.elVk = 0;
            l.auflagen.fill(0);
            l.mengeSumme = 0;
            l.unterGesehen = false;

            // Read after the rewrite, so a new set weight and converted prices already count in
            // this run.
            l.gewicht += zahl(F(wGewicht)) * f;
            const double preis = zahl(F(wEinzelPreis)) + (l.mitPreis1 ? zahl(F(wPreis1)) : 0);
            const double v = PositionWert({.preis = preis,
                                           .rabatt = belegSummenWert(F(wRabatt)),
                                           .faktor = f,
                                           .rabattdruck = l.rabattdruck,
                                           .preisNachkomma = l.preisNk});
            // A position without an amount takes no slot, so a free item with a fourth VAT key
            // raises no error. Credits, with a negative amount, do count.
            if (v > kNull || v < -kNull) {
                const int schluessel = F(wMwStSatzID).asInteger();
                Slot* slot = nullptr;
                // Slots are taken from the front, so a free one is reached only after all taken
                // ones were compared, and no key gets two. After three other keys slot stays null.
                for (Slot& s : l.slots) {
                    if (s.belegt && s.schluessel != schluessel)
                        continue;
                    if (!s.belegt) {
                        s.belegt = true;
                        s.schluessel = schluessel;
                        s.prozent = prozent;
                    }
                    slot = &s;
                    break;
                }
                if (slot) {
                    slot->netto += v;
                    double abgabe = 0;
                    // The levy is part of the amount but not open to discount: with an amount of
                    // 100 and a levy of 8, netto grows by 100 and the discountable part by 92. A
                    // levy that comes out negative is ignored.
                    if (const int code = F(wAbgabeCode).asInteger(); code > 0)
                        abgabe = RundeWert(l.preisNk,
                                           articles::SteuerBetragBerechnen(
                                               code, !l.brutto, zahl(F(wEinzelPreis)),
                                               zahl(F(wAbgabeWert)), slot->prozent, l.preisNk) *
                                               f);
                    if (F(wRabattFaehig).asBoolean())
                        slot->rabattfaehig += v - (abgabe > 0 ? abgabe : 0);
                    if (F(wSkontoFaehig).asBoolean())
                        slot->skontofaehig += v - (abgabe > 0 ? abgabe : 0);
                } else {
                    // The amount of such a row enters no slot and so no total. The run goes on and
                    // only notes the text, which ends up in SummenFehler.
                    l.fehler << QStringLiteral("Mehr als drei unterschiedliche Umsatzsteuersätze!");
                    const QString id = F(wID).asString();
                    if (F(wMwStSatzID).isNull())
                        l.fehler << QStringLiteral("Position ") + id +
                                        QStringLiteral(" ohne MwSt-ID!");
                    else
                        l.fehler << QStringLiteral("MwSt-ID ") + F(wMwStSatzID).asString() +
                                        QStringLiteral(" der Position ") + id +
                                        QStringLiteral(" nicht gefunden!");
                }
            }
            // Keeps the earliest date of the top rows; writeHead stores it as Liefertermin.
            if (const db::Field& fix = F(wFixDatum); !fix.isNull()) {
                const QDate d = fix.asDate();
                if (!l.fruehestes || d < *l.fruehestes)
                    l.fruehestes = d;
            }
            const int konto = F(wFiBuKonto).asInteger();
            if (l.konto == Lauf::Konto::Offen) {
                l.konto = Lauf::Konto::Gesetzt;
                l.kontoWert = konto;
            } else if (l.konto == Lauf::Konto::Gesetzt && konto != l.kontoWert) {
                l.konto = Lauf::Konto::Gemischt;
            }
        } else {
            // Sub-positions are rewritten only for a conversion, and before they are summed below,
            // so that the set gets its sums in the new price mode and currency.
            if (l.schreiben && umrechnen)
                umschreiben([&] {
                    if (l.umrechnenBrutto)
                        bruttoNetto("EinzelPreis", rate);
                    if (l.umrechnenWaehrung)
                        for (const char* n : {"EinzelPreis", "Einkaufspreis"})
                            inWaehrung(n);
                });
            if (l.sorvanta) {
                l.unterGesehen = true;
                if (l.artId == 1)
                    for (int i = 0; i < 4; ++i)
                        l.auflagen[size_t(i)] +=
                            zahl(p, nummer(i + 1, "Auflage").toLatin1().constData());
                else
                    l.mengeSumme += zahl(F(wMenge));
            } else {
                // The sums are per single set: elements of 2 × 0.5 and 1 × 1.0 give a set weight
                // of 2.0, and a set with factor 3 then adds 6 to the document. Cost and weight of
                // elements are not added to the document directly, as they would count twice.
                l.elGewicht += zahl(F(wGewicht)) * f;
                EKWertBerechnen(l.elEk, l.elVk, f);
            }
        }
    };

    // Backwards: a set's elements follow it and are summed before it is reached.
    if (l.zeilen) {
        for (auto z = l.zeilen->rbegin(); z != l.zeilen->rend(); ++z) {
            const db::ShownRecord gezeigt(p, *z);
            position();
        }
        return;
    }
    // last() must not be followed by reading a row when there are no positions.
    if (p.isEmpty())
        return;
    // The row is handled before prior() is asked, so the first position is included as well.
    for (p.last();;) {
        position();
        if (!p.prior())
            break;
    }
}

// Writes nothing and stores the differences as texts in the Lauf. It compares Summe, which
// writeHead stores before the head discount, so the discount is not needed here.
void BelegSummen::check(Lauf& l) {
    db::Table& b = l.belege;
    if (feld(b, "Positionen").asInteger() != l.positionen)
        l.fehler << QStringLiteral("Anzahl Positionen: soll ") + QString::number(l.positionen) +
                        QStringLiteral(", ist ") +
                        QString::number(feld(b, "Positionen").asInteger());
    double netto = 0;
    for (const Slot& s : l.slots)
        netto += s.netto;
    const double summe = RundeWert(l.betragNk, netto);
    // A cent is a difference; 0.009 is none, also when its binary value lies a hair above.
    if (std::abs(zahl(b, "Summe") - summe) > 0.009 + 1e-7)
        l.fehler << QStringLiteral("Beleg-Summe: soll ") + alsText(summe) +
                        QStringLiteral(", ist ") + alsText(zahl(b, "Summe"));
}

// Relies on the fields having been blanked before: slots not in use are skipped and their fields
// stay blank. Summe is stored first, because the discount below is then taken off the slots
// themselves.
void BelegSummen::writeHead(Lauf& l) {
    db::Table& b = l.belege;
    const int w = l.betragNk;
    feld(b, "Positionen").setValue(l.positionen);
    double netto = 0;
    for (const Slot& s : l.slots)
        netto += s.netto;
    feld(b, "EK").setValue(RundeWert(w, l.ek));
    feld(b, "Gewicht").setValue(RundeWert(3, l.gewicht));
    feld(b, "VolumenPunkte").setValue(RundeWert(w, l.volumen));
    feld(b, "Summe").setValue(RundeWert(w, netto));

    std::optional<double> rabattProzent = belegSummenWert(b, "RabattProzent");
    if (rabattProzent) {
        *rabattProzent = RundeWert(l.rabattNk, *rabattProzent);
        feld(b, "RabattProzent").setValue(*rabattProzent);
        // Smaller percentages, negative ones included, count as no discount and are blanked.
        // Otherwise each slot is discounted on its own base: netto 200 with 150 discountable at 10
        // % gives a discount of 15 and leaves 185.
        if (*rabattProzent > 0.00009) {
            const double r = *rabattProzent / 100;
            for (Slot& s : l.slots) {
                if (!s.belegt)
                    continue;
                s.rabatt = RundeWert(w, (l.vorSummenSkonto ? s.skontofaehig : s.rabattfaehig) * r);
                s.netto -= s.rabatt;
            }
        } else {
            feld(b, "RabattProzent").clear();
            rabattProzent.reset();
        }
    }
    // Three exchanges sort the slots by rising percentage: 19, 7, 0 becomes 19, 0, 7, then 0, 19,
    // 7, then 0, 7, 19. Free slots lie at the end and are not moved. The sort must come before the
    // loop, which numbers the head fields by slot.
    const auto tausche = [&](size_t i, size_t j) {
        Slot& a = l.slots[i];
        Slot& c = l.slots[j];
        if (a.belegt && c.belegt && a.prozent > c.prozent)
            std::swap(a, c);
    };
    tausche(1, 2);
    tausche(0, 1);
    tausche(1, 2);

    double posSummen = 0, mwst = 0, rabattSummen = 0, skontoSummen = 0, rabattWerte = 0;
    for (int i = 1; i <= 3; ++i) {
        Slot& s = l.slots[size_t(i - 1)];
        if (!s.belegt)
            continue;
        const double q = s.prozent / 100;
        s.netto = RundeWert(w, s.netto);
        feld(b, nummer(i, "MwStPosSumme")).setValue(s.netto);
        // VAT is worked out per slot and rounded there, then added up. With gross prices it is
        // taken out of the amount: 119 at 19 % gives a base of 100 and a VAT of 19.
        const double basis = l.brutto ? s.netto / (1 + q) : s.netto;
        const double rs = RundeWert(w, s.rabattfaehig), ss = RundeWert(w, s.skontofaehig);
        feld(b, nummer(i, "RabattSumme")).setValue(rs);
        feld(b, nummer(i, "SkontoSumme")).setValue(ss);
        feld(b, nummer(i, "RabattWert")).setValue(s.rabatt);
        // For a document free of VAT the amounts stay blank and mwst stays 0, so net and gross
        // come out equal.
        if (!l.mwstfrei) {
            const double betrag = RundeWert(w, basis * q);
            feld(b, nummer(i, "MwStBetrag")).setValue(betrag);
            mwst += betrag;
        }
        feld(b, nummer(i, "MwStSatzID")).setValue(s.schluessel);
        feld(b, nummer(i, "MwStProzent")).setValue(s.prozent);
        posSummen += s.netto;
        rabattSummen += rs;
        skontoSummen += ss;
        rabattWerte += s.rabatt;
    }
    // The sums of rounded amounts are stored rounded, so that no reader truncates a cent away.
    double betragNetto, betragBrutto;
    // The side the prices are in is kept and the other is derived from it with the rounded VAT, so
    // the three amounts agree to the last decimal.
    if (l.brutto) {
        betragBrutto = RundeWert(w, posSummen);
        betragNetto = RundeWert(w, betragBrutto - mwst);
    } else {
        betragNetto = RundeWert(w, posSummen);
        betragBrutto = RundeWert(w, betragNetto + mwst);
    }
    feld(b, "BetragNetto").setValue(betragNetto);
    feld(b, "BetragBrutto").setValue(betragBrutto);
    feld(b, "RabattfaehigerBetrag").setValue(l.vorSummenSkonto ? skontoSummen : rabattSummen);
    if (rabattProzent)
        feld(b, "Rabatt").setValue(rabattWerte);

    const double ek = RundeWert(w, l.ek);
    double erloes = betragNetto - ek;
    // A payment term with cash discount lowers the proceeds as if it were used: 200 net with 2 %
    // and a cost of 120 gives 196 - 120 = 76. A term that is not found changes nothing.
    if (!leer(b, "ZahlungsbedingungIDa")) {
        const QVariantList z = dm_.TZahlungsbedingungen->lookup(
            QStringLiteral("IDa"), {feld(b, "ZahlungsbedingungIDa").asString()},
            QStringLiteral("SkontoProzent"));
        if (!z.isEmpty() && z.value(0).toDouble() > 0.009)
            erloes = RundeWert(w, betragNetto / 100 * (100 - z.value(0).toDouble())) - ek;
    }
    feld(b, "ErloesBetrag").setValue(erloes);
    double prozent = 0;
    if (betragNetto >= 0.01)
        prozent = erloes <= 0.009 ? 100 : erloes / (betragNetto / 100);
    feld(b, "Erloesprozent").setValue(prozent);
    if (l.fruehestes)
        feld(b, "Liefertermin").setValue(*l.fruehestes);
    else
        feld(b, "Liefertermin").clear();
    // The head gets an account only when all top rows share one above 0; with mixed accounts it is
    // blank.
    if (l.konto == Lauf::Konto::Gesetzt && l.kontoWert > 0)
        feld(b, "FiBuKonto").setValue(l.kontoWert);
    else
        feld(b, "FiBuKonto").clear();
}

// Has to name each field the walk reads, also the Auflage fields, which are read by name and not
// through kWalkFelder. Preis2 to Preis4 are absent because only a rewrite uses them.
const QString& BelegSummen::SummenFelder() {
    static const QString felder = QStringLiteral(
        "ArtikelIDa;GehoertZuID;ID;ID2;Menge;Multiplikator;MultiplikatorJN;"
        "PreisEinheit;MwStSatzID;EKRabatt;Einkaufspreis;Volumenpunkte;"
        "ArtikelTyp;Gewicht;KalkPreis3;KalkPreis4;EinzelPreis;Preis1;Rabatt;"
        "AbgabeCode;AbgabeWert;RabattFaehig;SkontoFaehig;FixDatum;FiBuKonto;"
        "Auflage1;Auflage2;Auflage3;Auflage4");
    return felder;
}

// Returns false when a conversion was given up or the run ended with an exception. Differences
// found by check do not change the result; they are in SummenFehler. The conversion flags take
// effect only together with schreiben.
bool BelegSummen::KalkBelegSumme(bool umrechnenBrutto, bool umrechnenWaehrung, bool schreiben,
                                 const db::SavedRecords* gespeichert) {
    db::Table& b = *dm_.TBelege;
    db::Table& p = *dm_.TBelegPosSumme;
    // Posting a row during the walk can lead back here, and the inner call must not start a second
    // run on the same cursor. A head without an ID has no positions to add up.
    if (schalter_.SummenLaeuft || feld(b, "ID").isNull())
        return true;
    const bool umrechnen = schreiben && (umrechnenBrutto || umrechnenWaehrung);

    // Must be created before the switches are changed, since it puts back the values it finds
    // here, on each way out. SummenAutomatik is off so that rows saved by the walk do not ask for
    // new totals.
    SchalterGuard guard(schalter_);
    schalter_.SummenLaeuft = true;
    schalter_.SummenAutomatik = false;
    schalter_.AbbruchAbgleich = false;
    db::ControlsGuard frozen(b);
    p.setIndexName(QString());
    if (db::DataSource* ds = dm_.dataSource(&b); ds && p.masterSource() != ds) {
        p.setMasterFields(QStringLiteral("GruppeID;ID"));
        p.setMasterSource(ds);
    }
    // The rows as saved stand for the positions while none needs rewriting (see walk).
    const std::vector<db::RowData>* zeilen = gespeichert ? &gespeichert->rows() : nullptr;
    // inReihe stands last because it looks at each row through the fields of p and needs the same
    // layout for that.
    const bool ausZeilen = zeilen && !umrechnen && gespeichert->complete() &&
                           p.sameLayout(gespeichert->table()) && inReihe(p, *zeilen);
    // The walk reads a third of a position's fields; a row it rewrites is read whole. Taken
    // before the filter goes off, so that the reads of switching it off and on take them too.
    std::optional<NurFelder> felder;
    // Sub-positions are part of the walk, whatever the cursor shows otherwise.
    std::optional<FilterAus> filterAus;
    // Fills the outer optionals, so both settings last until the method ends, even when this is
    // called late from the fallback. filterAus is declared second and is therefore released first,
    // while the reduced field list still holds.
    const auto cursorBereit = [&] {
        felder.emplace(p, SummenFelder());
        filterAus.emplace(p);
    };
    if (!ausZeilen)
        cursorBereit();

    const core::MandantEinstellungen& m = dm_.Mandant;
    // emplace discards the previous Lauf with its sums and messages and reads the settings again
    // from the head.
    const auto neuerLauf = [&](std::optional<Lauf>& l, bool ub, bool uw) {
        l.emplace(b, p);
        l->schreiben = schreiben;
        l->umrechnenBrutto = ub;
        l->umrechnenWaehrung = uw;
        l->preisNk = m.NachKommaPreis;
        l->mengeNk = m.NachKommaMenge;
        l->rabattNk = m.NachKommaRabatt;
        l->sorvanta = core::switches().EditionSorvanta;
        l->waehrung = feld(b, "WaehrungIDa").asString();
        // The amount decimals of this document's own currency, whatever was shown last.
        l->betragNk = articles::WaehrungNachkomma(*dm_.TWaehrungen, l->waehrung);
        l->mitPreis1 = auftragsTypPreise && auftragsTypPreise(b);
        l->brutto = feld(b, "Bruttopreise").asBoolean();
        l->mwstfrei = feld(b, "MwStfrei").asBoolean();
        l->rabattdruck = feld(b, "Rabattdruck").asBoolean();
        l->vorSummenSkonto = feld(b, "VorSummenSkonto").asBoolean();
        l->artId = feld(b, "ArtID").asInteger();
        l->datum = feld(b, "Belegdatum").asDate();
    };
    std::optional<Lauf> l;
    neuerLauf(l, umrechnenBrutto, umrechnenWaehrung);
    SummenFehler.clear();

    // Noted before the run, for the error branch at the end.
    const bool bearbeitet = b.state() == db::State::Edit || b.state() == db::State::Insert;
    bool ok = true;
    try {
        if (schreiben) {
            ClearBelegSummen();
            feld(b, "Positionen").clear();
            // 0 stands for a document without positions. Otherwise it is the ID of the last row,
            // which for saved rows is back(), as inReihe has proved them ascending.
            feld(b, "LetzteID").setValue(0);
            if (ausZeilen && !zeilen->empty()) {
                const db::ShownRecord gezeigt(p, zeilen->back());
                feld(b, "LetzteID").setValue(feld(p, "ID").asInteger());
            } else if (!ausZeilen && !p.isEmpty()) {
                p.last();
                feld(b, "LetzteID").setValue(feld(p, "ID").asInteger());
            }
        }
        if (umrechnen) {
            // Either all positions are converted or none, as a mix of old and new prices could not
            // be told apart afterwards.
            db::Transaction tx(*dm_.database());
            try {
                walk(*l);
                tx.commit();
            } catch (const UmrechnungFehlgeschlagen& e) {
                // The rollback comes before the refresh, so that p reads the old prices again. The
                // totals are then taken without conversion, and false tells the caller that the
                // prices are unchanged.
                tx.rollback();
                p.refresh();
                core::ReportError(e.routine, QStringLiteral("KalkBelegSumme"), e.text);
                ok = false;
                // The totals of the positions as they stand again.
                neuerLauf(l, false, false);
                // Set by hand, since the new Lauf knows nothing of the rows posted before the
                // rollback; it makes sure that TBelegPositionen is read again below.
                l->umgeschrieben = true;
                walk(*l);
            }
        } else if (ausZeilen) {
            l->zeilen = zeilen;
            try {
                walk(*l);
            } catch (const ZurueckZumCursor&) {
                // The aborted walk has already added some rows, so it starts over with a new Lauf,
                // and the cursor is prepared only now that it is needed.
                neuerLauf(l, false, false);
                cursorBereit();
                walk(*l);
            }
        } else {
            walk(*l);
        }
        if (schreiben)
            writeHead(*l);
        else
            check(*l);
    } catch (const std::exception& e) {
        core::ReportError(feld(b, "ArtID").asString() + QLatin1Char('-') + feld(b, "ID").asString(),
                          QStringLiteral("KalkBelegSumme"),
                          QString::fromUtf8(e.what()) +
                              QStringLiteral("|Fehler bei der Summierung des Beleges!"));
        // The count was blanked above and writeHead may not have been reached, so it is taken from
        // the positions cursor, provided the head was in edit.
        if (schreiben && bearbeitet)
            feld(b, "Positionen").setValue(int(dm_.TBelegPositionen->recordCount()));
        ok = false;
    }
    SummenFehler = l->fehler.join(QLatin1Char('\n'));
    if (l->unvollstaendig)
        ui::showError(
            QStringLiteral("Eine eingefügte Position ist nicht vollständig!\n"
                           "Löschen Sie diese Position oder wählen Sie einen Artikel aus."));
    // The walk writes through TBelegPosSumme; the other positions cursor is read again so that it
    // shows those rows.
    if (l->umgeschrieben)
        dm_.TBelegPositionen->refresh();
    return ok;
}

}  // namespace vx::documents
