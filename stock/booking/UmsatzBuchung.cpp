/*
 * Books a document's turnover into the customer's year record and into the month statistics of its
 * articles; a re-booking run repeats the article part alone. The document head is read first, then
 * its positions are copied into memory and walked in order, each adding quantity, sales value and
 * purchase value to fields whose names depend on the document group and the kind of position. A
 * set position leaves its quantities and shares behind for the element positions that follow it,
 * so the order of the positions matters. With a sink the sums are collected in memory and no table
 * is written.
 */
#include "stock/booking/UmsatzBuchung.h"

#include "accounting/records/RegelCursor.h"

#include "articles/CurrencyConversion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionWert.h"
#include "documents/booking/Abgabe.h"
#include "shell/lists/VatRates.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/MonatsSenke.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "stock/booking/SchrittCursor.h"

#include <QDate>
#include <cmath>
#include <optional>
#include <vector>

namespace vx::stock {

using core::RundeWert;
using documents::feld;

namespace {

// Keeps an empty field apart from a stored 0. The set sums depend on this: an empty KalkPreis3
// means they have yet to be worked out, while a 0 counts as already stored.
std::optional<double> umsatzBuchungWert(db::Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

double zahl(db::Table& t, const char* name) {
    return feld(t, name).asFloat();
}

}  // namespace

// What the turnover reads of a document.
struct UmsatzBuchung::Beleg {
    int gruppe = 0, id = 0, art = 0, adresse = 0, jahr = 0, monat = 0;
    QDate datum;
    bool rabattdruck = false, brutto = false, doppelt = false;
    std::optional<double> faktor;  // the document's discount
    double netto = 0;
    QString waehrung;
};

// What the turnover reads of a position.
struct UmsatzBuchung::Zeile {
    int id = 0, typ = 0, bestellen = 0, abgabeCode = 0, mwstSatzID = 0;
    std::optional<int> id2;
    QString artikel, einheit;
    double menge = 0, multiplikator = 0, preisEinheit = 1, preis = 0, preis1 = 0;
    double einkauf = 0, geliefert = 0, abgabeWert = 0;
    bool multiplikatorJN = false, rabattFaehig = false, mitPreis1 = false;
    std::optional<double> rabatt, ekRabatt, kalk3, kalk4;
};

UmsatzBuchung::UmsatzBuchung(TDatenModul& dm, SchrittCursor& cursor) : dm_(dm), cursor_(cursor) {}

// Fills `b` from the document's record. A given `satz` is read where it stands, without any
// search; otherwise the record is looked up by group and ID. If it is not found, the error is
// reported, `fehler` is set and `b` stays untouched.
bool UmsatzBuchung::beleg(int gruppe, int id, Beleg& b, QString& fehler, bool nurLesen,
                          db::Table* satz) {
    // A run that only reads needs no re-reading before its search.
    db::Table& belege = satz       ? *satz
                        : nurLesen ? cursor_.suche(*dm_.TBelege)
                                   : cursor_.wie(*dm_.TBelege);
    const QString detail = QStringLiteral("%1-%2").arg(gruppe).arg(id);
    if (!satz && !(nurLesen ? belege.findKey({gruppe, id})
                            : belege.locate(QStringLiteral("GruppeID;ID"), {gruppe, id}))) {
        fehler = QStringLiteral("Beleg zur Umsatzbuchung nicht gefunden");
        core::ReportError(QStringLiteral("UmsatzBuchen"), detail, fehler, true);
        return false;
    }
    b.gruppe = gruppe;
    b.id = id;
    b.art = feld(belege, "ArtID").asInteger();
    b.adresse = feld(belege, "AdresseID").asInteger();
    b.datum = feld(belege, "Belegdatum").asDate();
    b.jahr = b.datum.year();
    b.monat = b.datum.month();
    b.rabattdruck = feld(belege, "Rabattdruck").asBoolean();
    b.brutto = feld(belege, "Bruttopreise").asBoolean();
    // Without a callback no document counts as one with fees.
    b.doppelt = doppeltePreise_ && doppeltePreise_(belege);
    const double rabatt = zahl(belege, "RabattProzent");
    // A discount of 10 gives the factor 0.9. Without a discount the factor stays empty and the
    // position values are left unmultiplied.
    if (rabatt > 0.00009)
        b.faktor = (100 - rabatt) / 100;
    b.netto = zahl(belege, "BetragNetto") - zahl(belege, "AbschlagNetto");
    b.waehrung = feld(belege, "WaehrungIDa").asString();
    return true;
}

// The customer's turnover goes first because it can refuse: then no article statistics have been
// touched. Exceptions from the writes pass through to the caller.
bool UmsatzBuchung::buchen(int gruppe, int id, bool storno, QString& fehler) {
    Beleg b;
    if (!beleg(gruppe, id, b, fehler, false) || !kundenUmsatz(b, storno))
        return false;
    artikelUmsatz(b, storno, false, nullptr);
    return true;
}

bool UmsatzBuchung::neuBuchen(int gruppe, int id, NeuBuchungsLauf& lauf, MonatsSenke* senke,
                              db::Table* satz) {
    Beleg b;
    QString fehler;
    // The caller's record is used only together with a sink; without one the document is read
    // afresh through the run's own cursor.
    if (!beleg(gruppe, id, b, fehler, senke != nullptr, senke ? satz : nullptr))
        return false;
    try {
        // Always booked as an addition, never as a reversal, and the customer's turnover is left
        // alone.
        artikelUmsatz(b, false, true, senke);
    } catch (const std::exception& e) {
        // The run's log tells; its end says the run failed.
        const QString text = QString::fromUtf8(e.what());
        core::ReportError(QStringLiteral("UmsatzBuchen"), QStringLiteral("ArtikelUmsatz"), text,
                          true);
        lauf.AddLine(QStringLiteral("UmsatzBuchen %1-%2: ").arg(gruppe).arg(id) + text);
        lauf.anhalten();
        return false;
    }
    return true;
}

// Converts the document's net amount into the client's currency and adds it to the month's field
// of the customer's year record. It returns false only when the conversion gives no amount, which
// is before anything is written; a failed write throws.
bool UmsatzBuchung::kundenUmsatz(const Beleg& b, bool storno) {
    db::Table& waehrungen = *dm_.TWaehrungen;
    const QString mandant = dm_.Mandant.WaehrungIDa;
    const int nachkomma = articles::WaehrungNachkomma(waehrungen, mandant);
    const std::optional<double> betrag =
        articles::WaehrungUmrechnen(waehrungen, b.waehrung, mandant, b.netto, nachkomma);
    if (!betrag)
        return false;
    // Through the table's save rules, which keep the year's total.
    const std::unique_ptr<db::Table> eigener = accounting::records::regelCursor(*dm_.TUmsatz);
    db::Table& umsatz = *eigener;
    // One record holds a customer's whole year, so the first booking of a year creates it with its
    // key fields and later ones edit it.
    if (umsatz.findKey({1, b.adresse, b.jahr})) {
        umsatz.edit();
    } else {
        umsatz.append();
        feld(umsatz, "Code").setValue(1);
        feld(umsatz, "AdresseID").setValue(b.adresse);
        feld(umsatz, "Jahr").setValue(b.jahr);
    }
    // An invoice adds and its reversal takes off; a credit the other way round.
    db::Field& monat = feld(umsatz, QStringLiteral("Monat%1").arg(b.monat));
    // For group 4 a booking compares true with false and gives 1, its reversal gives -1. For other
    // groups the same test gives -1 for a booking and 1 for a reversal.
    const double vorzeichen = (b.gruppe == 4) == storno ? -1 : 1;
    monat.setValue(monat.asFloat() + vorzeichen * RundeWert(nachkomma, *betrag));
    speichern(umsatz);
    return true;
}

// Walks the positions once and books each into the month record of its article. Amounts are worked
// out without regard to the reversal; the sign is applied only when they are added. `neuBuchung`
// leaves out the last-position entry, and `senke` replaces every write to the tables.
void UmsatzBuchung::artikelUmsatz(const Beleg& b, bool storno, bool neuBuchung,
                                  MonatsSenke* senke) {
    const bool sorvanta = core::switches().EditionSorvanta;
    const int nkMenge = dm_.Mandant.NachKommaMenge, nkPreis = dm_.Mandant.NachKommaPreis;
    const auto menge = [&](double v) { return RundeWert(nkMenge, v); };
    const auto preis = [&](double v) { return RundeWert(nkPreis, v); };

    const QVariantList belegKey{b.gruppe, b.id};
    db::Table& pos = senke ? cursor_.bereich(*dm_.TBelegPositionen, belegKey, belegKey)
                           : cursor_.wie(*dm_.TBelegPositionen);
    // The cursor from `wie` comes without a range, while `bereich` has already set it. Group and
    // ID are the leading key fields, so equal bounds select the document's positions.
    if (!senke)
        pos.setRange(belegKey, belegKey);
    // Copied out before anything is booked: the set sums below search and post through this same
    // cursor, and they need to look ahead at the elements.
    std::vector<Zeile> zeilen;
    for (pos.first(); !pos.eof(); pos.next()) {
        Zeile z;
        z.id = feld(pos, "ID").asInteger();
        if (!feld(pos, "ID2").isNull())
            z.id2 = feld(pos, "ID2").asInteger();
        z.typ = feld(pos, "ArtikelTyp").asInteger();
        z.bestellen = feld(pos, "Bestellen").asInteger();
        z.artikel = feld(pos, "ArtikelIDa").asString();
        z.einheit = feld(pos, "MengeneinheitIDa").asString();
        z.menge = zahl(pos, "Menge");
        z.multiplikator = zahl(pos, "Multiplikator");
        z.multiplikatorJN = feld(pos, "MultiplikatorJN").asBoolean();
        // An empty or zero price unit counts as 1, which also keeps the divisions by it defined.
        z.preisEinheit = std::max(1.0, zahl(pos, "PreisEinheit"));
        // With fees the unit price is the sum of both, as the totals count it.
        z.preis = zahl(pos, "EinzelPreis") + (b.doppelt ? zahl(pos, "Preis1") : 0);
        z.preis1 = zahl(pos, "Preis1");
        z.mitPreis1 = !feld(pos, "Preis1").isNull();
        z.rabatt = umsatzBuchungWert(pos, "Rabatt");
        z.rabattFaehig = feld(pos, "RabattFaehig").asBoolean();
        z.einkauf = zahl(pos, "Einkaufspreis");
        z.ekRabatt = umsatzBuchungWert(pos, "EKRabatt");
        z.geliefert = zahl(pos, "Geliefert");
        z.abgabeCode = feld(pos, "AbgabeCode").asInteger();
        z.abgabeWert = zahl(pos, "AbgabeWert");
        z.mwstSatzID = feld(pos, "MwStSatzID").asInteger();
        z.kalk3 = umsatzBuchungWert(pos, "KalkPreis3");
        z.kalk4 = umsatzBuchungWert(pos, "KalkPreis4");
        zeilen.push_back(z);
    }

    // The multiplier counts only when its flag is set and it is above 0.0009; otherwise the
    // quantity stays as entered, since a factor of 0 would wipe it out.
    const auto faktorVon = [&](const Zeile& z) {
        return !sorvanta && z.multiplikatorJN && z.multiplikator > 0.0009 ? z.multiplikator : 1.0;
    };
    // The unit purchase price after the purchase discount.
    const auto ekEinheit = [&](const Zeile& z) {
        // A price of 80 with a purchase discount of 25 gives 60, rounded to the price decimals.
        // Without a discount the price is passed on unrounded.
        return z.ekRabatt ? preis(z.einkauf / 100 * (100 - *z.ekRabatt)) : z.einkauf;
    };
    const auto wertFuer = [&](const Zeile& z, double u, bool rabattdruck) {
        return documents::PositionWert({.preis = z.preis,
                                        .rabatt = z.rabatt,
                                        .faktor = u,
                                        .rabattdruck = rabattdruck,
                                        .preisNachkomma = nkPreis});
    };

    // A sink takes the month statistics: their table is not read.
    db::Table* umsatz = senke ? nullptr : &cursor_.wie(*dm_.TArtikelUmsatz);
    const double vz = storno ? -1 : 1;
    // These carry over from a set position to its elements: sets kept and sets returned as
    // multipliers, and the factors that turn an element's own value into its part of the set's
    // value.
    double setMenge = 1, setZurueck = 0, anteil = 0, anteilZurueck = 0;
    bool rabattFaehig = false;
    QString artSuffix;
    for (const Zeile& z : zeilen) {
        // In this edition the elements of a set are not booked at all, only the positions without
        // an ID2.
        if (sorvanta && z.id2)
            continue;
        const bool element = z.id2.has_value();
        // Reset at each position without an ID2, and before the check for a zero quantity below,
        // so that elements never inherit the multipliers of an earlier set.
        if (!element) {
            setMenge = 1;
            setZurueck = anteil = anteilZurueck = 0;
            rabattFaehig = z.rabattFaehig;
        }
        const double q0 = menge(z.menge);
        const double m = faktorVon(z);
        double q = menge(q0 * m);
        // The quantity in price units: 200 pieces at a price per 100 give 2. The Sorvanta branch
        // takes the entered quantity undivided.
        const double u = sorvanta ? q0 : q / z.preisEinheit;
        const double l = wertFuer(z, u, b.rabattdruck || element);
        double s = 0;
        if (sorvanta && z.menge != 0 && z.mitPreis1) {
            int n = 0;
            if (!z.einheit.isEmpty() && dm_.TPreiseinheiten && dm_.TPreiseinheiten->isOpen()) {
                const QVariantList e = dm_.TPreiseinheiten->lookup(
                    QStringLiteral("IDa"), {z.einheit}, QStringLiteral("Menge"));
                n = e.isEmpty() ? 0 : e.value(0).toInt();
            }
            // With a Preis1 of 5, a quantity of 200 and a unit quantity of 100 this gives 10. If
            // the unit is unknown or has no quantity, Preis1 is taken once as it is.
            s = preis(n == 0 ? z.preis1 : z.preis1 * z.menge / n);
        }
        double e = preis(ekEinheit(z) * u);
        if (std::abs(q0) <= 0.0009)
            continue;

        const MonatsSenke::Schluessel schluessel{dm_.Mandant.ID, z.artikel, b.jahr, b.monat};
        // The month record is created even if none of the amounts below reaches a field, so both
        // ways leave the same records.
        if (senke)
            senke->anlegen(schluessel);
        else
            monatsSatz(*umsatz, dm_.Mandant.ID, z.artikel, b.jahr, b.monat);
        const auto plus = [&](const QString& name, double v) {
            if (senke) {
                senke->zugeben(schluessel, name, vz * v);
                return;
            }
            db::Field& f = feld(*umsatz, name);
            f.setValue(f.asFloat() + vz * v);
        };
        // A position with practically no value of its own. It keeps a sales value of 0, and group
        // 4 books it under separate field names. Elements are exempt because their value comes
        // from the set.
        const bool frei = !element && std::abs(l) < 0.001;
        double v = 0;
        if (!element && !frei) {
            if (sorvanta) {
                v = s;
            } else {
                documents::AbgabeWerte a;
                a.AbgabeCode = z.abgabeCode;
                a.AbgabeWert = z.abgabeWert;
                a.Bruttopreise = b.brutto;
                a.MwStSatz = shell::MwStSatz(*dm_.TMwStSaetze, z.mwstSatzID, b.datum).value_or(0);
                a.Menge = q;
                a.PreisEinheit = z.preisEinheit;
                a.Preis = z.preis;
                a.Wert = l;
                a.Nachkomma = nkPreis;
                a.PreisNachkomma = nkPreis;
                v = documents::AbgabeBerechnen(a);
            }
            // Applied to the set position only. Its elements receive the document discount through
            // `anteil`, which is derived from the discounted value, so multiplying them too would
            // count it twice.
            if (rabattFaehig && b.faktor)
                v *= *b.faktor;
        }
        // An element's share of its set, valued as the document prints it.
        const double c = element ? wertFuer(z, u, b.rabattdruck) : 0;
        double d = 0, vd = 0, ed = 0;
        if (b.gruppe == 4) {
            if (element) {
                plus(QStringLiteral("RMengeBG"), q * setMenge);
                plus(QStringLiteral("RUmsatzBG"), c * anteil);
                plus(QStringLiteral("RBetragEKBG"), e * setMenge);
            } else if (frei) {
                plus(QStringLiteral("RMengeAS"), q);
                plus(QStringLiteral("RBetragEKAS"), e);
            } else {
                plus(QStringLiteral("RMenge"), q);
                plus(QStringLiteral("RUmsatz"), v);
                plus(QStringLiteral("RBetragEK"), e);
            }
        } else {
            QString teil;
            if (element) {
                teil = QStringLiteral("BG");
                // Taken from the element's quantity per set, so this and `ed` must come before `q`
                // and `e` are multiplied by `setMenge`. With 2 pieces per set, 6 sets kept and 4
                // returned, `d` becomes 8 and `q` 12.
                d = setZurueck > 0.0009 ? q * setZurueck : 0;
                vd = c * anteilZurueck;
                ed = e * setZurueck;
                v = c * anteil;
                e = e * setMenge;
                q = q * setMenge;
            } else {
                // Stays set for the elements that follow, so they land in the same family of
                // fields as their set, with BG appended.
                artSuffix = QStringLiteral("PN");
                if (b.art == 7 && z.bestellen == 1)
                    artSuffix = QStringLiteral("WR");
                else if (b.art == 7 && z.bestellen == 2)
                    artSuffix = QStringLiteral("AS");
                // Only type 7 splits off a delivered part. It is multiplied like the quantity
                // itself, so the two can be subtracted.
                d = !sorvanta && b.art == 7 && z.geliefert > 0.0009 ? menge(z.geliefert * m) : 0;
                q -= d;
                if (d > 0.0009) {
                    if (q > 0.0009) {
                        // Splits the values in proportion to quantity. `q` is already reduced, so
                        // `q + d` restores the whole: 10 pieces worth 100 with 4 delivered give
                        // `vd` 40 and leave `v` 60.
                        vd = preis(v / (q + d) * d);
                        ed = preis(e / (q + d) * d);
                        v -= vd;
                        e -= ed;
                    } else {
                        // Nothing is left over, so the full values move across without a division
                        // and no rounding remainder stays behind.
                        vd = v;
                        ed = e;
                        v = e = 0;
                    }
                }
            }
            if (d > 0.0009) {
                plus(QStringLiteral("GMenge") + teil, d);
                plus(QStringLiteral("GUmsatz") + teil, vd);
                plus(QStringLiteral("GBetragEK") + teil, ed);
            }
            if (q > 0.0009) {
                plus(QStringLiteral("GMenge") + artSuffix + teil, q);
                plus(QStringLiteral("GUmsatz") + artSuffix + teil, v);
                plus(QStringLiteral("GBetragEK") + artSuffix + teil, e);
            }
        }
        if (!senke) {
            // Skipped when re-booking, so the run changes the sums alone.
            if (!neuBuchung)
                letztePosition(*umsatz, b.gruppe, b.id, z.id, z.id2);
            speichern(*umsatz);
        }

        if (element || z.typ != 5 || sorvanta)
            continue;
        // The set's sums stay on its position, so that its reversal spreads the same way.
        double ekSumme = 0, vkSumme = 0;
        // Stored sums are used again whenever they exist. A reversal never recalculates them; if
        // they are empty it takes 0, and the elements then get a share of 0.
        if (storno || z.kalk3) {
            ekSumme = z.kalk3.value_or(0);
            vkSumme = z.kalk4.value_or(0);
        } else {
            for (const Zeile& el : zeilen) {
                // Elements carry the ID of their set position and have an ID2 as well; the set
                // position itself is left out.
                if (el.id != z.id || !el.id2)
                    continue;
                const double qe = menge(el.menge * faktorVon(el)) / el.preisEinheit;
                ekSumme += qe * ekEinheit(el);
                vkSumme += wertFuer(el, qe, b.rabattdruck);
            }
            if (senke) {
                senke->setSummen({b.gruppe, b.id, z.id, ekSumme, vkSumme});
            } else if (pos.findKey({b.gruppe, b.id, z.id})) {
                pos.edit();
                feld(pos, "KalkPreis3").setValue(ekSumme);
                feld(pos, "KalkPreis4").setValue(vkSumme);
                speichern(pos);
            }
        }
        // Set last, once the set's own amounts are final, for the elements in the next passes.
        setMenge = q;
        setZurueck = d;
        // A set sold for 90 whose elements are worth 120 on their own gives 0.75, so an element
        // worth 40 is booked with 30. If the elements have no value, the share is 0 instead of a
        // division by zero.
        anteil = std::abs(vkSumme) > 0.0009 ? v / vkSumme : 0;
        anteilZurueck = std::abs(vkSumme) > 0.0009 ? vd / vkSumme : 0;
    }
}

}  // namespace vx::stock
