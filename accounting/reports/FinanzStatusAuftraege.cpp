// The later sections of the financial status: the unbilled order book, the unbilled services
// and the contract invoices falling due.
#include "accounting/export/ExportFields.h"
#include "accounting/reports/FinanzStatusLauf.h"
#include "addresses/services/LeistungWerte.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/records/UtilityRoutines.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "shell/lists/VatRates.h"

#include <memory>

namespace vx::accounting::reports {

namespace {

constexpr int kAuftrag = 2;

QString fsDatum(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Keeps an empty field apart from a stored 0.
std::optional<double> fsWert(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

// The period (year, month) advanced by `monate`.
void periodeWeiter(int& jahr, int& monat, int monate) {
    monat += monate;
    if (monat > 12) {
        // Counting from month 1 needs the shift by one: 11 + 3 = 14 gives one year more and month
        // 2, while 12 + 12 = 24 gives one year more and month 12, not month 0.
        jahr += (monat - 1) / 12;
        monat = (monat - 1) % 12 + 1;
    }
}

}  // namespace

// Sums the orders of one status group that are not yet fully billed and adds what is left of them
// to haben_. Each order enters with its full net value; the amounts already billed are collected
// separately and taken off at the end, so the report can show both.
void FinanzStatusLauf::auftragsDurchlauf(db::Table& kopie, int statusGruppe, const QString& titel,
                                         bool erster) {
    schritt(titel);
    const QDate altGrenze = exports::SubtractMonths(quint16(o_.AuftragAltMonate), heute_);
    // Old orders are listed apart only in the first pass and only if the option asks for it.
    const bool alteApart = erster && o_.AuftragAlt;
    Topf gesamt = topf(), alt = topf(), altBerechnet = topf(), berechnet = topf();
    // Index and range for the follow-up documents are set on this cursor, not on dm_.TBelege.
    const std::unique_ptr<db::Table> folge = printforms::ownCursor(*dm_.TBelege);
    folge->setIndexName(QStringLiteral("UebernahmeIdx"));
    kopie.setRange({statusGruppe, kAuftrag}, {statusGruppe, kAuftrag});
    job_.SetMaximum(int(kopie.recordCount()));
    for (kopie.first(); !kopie.eof() && job_.jobOk(); kopie.next()) {
        job_.Step();
        const std::optional<double> wert =
            umrechnen(kopie.fieldByName(QStringLiteral("WaehrungIDa")).asString(),
                      kopie.fieldByName(QStringLiteral("BetragNetto")).asFloat());
        // Without a converted amount the order is left out of every sum and count.
        if (!wert)
            continue;
        ReportSumme summe(dec_);
        int anzahl = 0;
        const int artId = kopie.fieldByName(QStringLiteral("ArtID")).asInteger();
        const int id = kopie.fieldByName(QStringLiteral("ID")).asInteger();
        // The follow-up documents are found by the order's own ArtID and ID.
        folge->setRange({artId, id}, {artId, id});
        for (folge->first(); !folge->eof(); folge->next()) {
            const int gruppe = folge->fieldByName(QStringLiteral("GruppeID")).asInteger();
            const int status = folge->fieldByName(QStringLiteral("Status")).asInteger();
            // Only groups 4 and 5 with a status from 8 to 19 count as billed; group 5 lowers the
            // sum.
            if ((gruppe != 4 && gruppe != 5) || status < 8 || status > 19)
                continue;
            const std::optional<double> b =
                umrechnen(folge->fieldByName(QStringLiteral("WaehrungIDa")).asString(),
                          folge->fieldByName(QStringLiteral("BetragNetto")).asFloat());
            if (!b)
                continue;
            gruppe == 4 ? summe.add(*b) : summe.subtract(*b);
            ++anzahl;
        }
        ReportSumme auftragswert(dec_);
        auftragswert.add(*wert);
        // An order without follow-ups counts whatever its value. Otherwise something must remain
        // in rounded units, and below 100 percent the billed part must also stay under the limit:
        // at 80 percent an order of 1000 counts with 799 billed, but no longer with 800.
        const bool zaehlt =
            anzahl == 0 ||
            (auftragswert.units() > summe.units() &&
             (o_.AuftragProzent == 100 || summe.value() < *wert * o_.AuftragProzent / 100.0));
        if (!zaehlt)
            continue;
        gesamt.add(*wert);
        const QDate datum = kopie.fieldByName(QStringLiteral("Belegdatum")).asDate();
        // An order without a valid date is never treated as old.
        if (alteApart && datum.isValid() && datum < altGrenze) {
            alt.add(*wert);
            if (anzahl > 0)
                altBerechnet.add(summe);
        } else if (anzahl > 0) {
            berechnet.add(summe);
        }
    }
    // The range is lifted because the caller runs the second pass over the same table.
    folge->cancelRange();
    kopie.cancelRange();

    zeile(titel, gesamt, {}, betrag(gesamt.summe));
    haben_.add(gesamt.summe);
    if (alteApart && alt.anzahl > 0) {
        const QString text =
            QStringLiteral("   davon vor dem ") + fsDatum(altGrenze) + QStringLiteral(" angelegt");
        // Example: orders 1000, of which 300 old; billed 100 on the old ones and 200 on the rest.
        // With the option the old orders drop out whole, 1000 - 300 - 200 = 500, and their 100
        // must not be taken off again. Without it they stay in and their billed part joins the
        // rest, 1000 - 300 = 700.
        if (o_.AuftragAltSumme) {
            zeile(text, alt, {}, minus(alt.summe));
            haben_.subtract(alt.summe);
        } else {
            zeile(text, alt);
            berechnet.add(altBerechnet);
        }
        if (altBerechnet.anzahl > 0)
            zeile(QStringLiteral("      für diese bisher berechnet"), altBerechnet);
    }
    if (berechnet.anzahl > 0) {
        zeile(QStringLiteral("   davon bisher berechnet"), berechnet, {}, minus(berechnet.summe));
        haben_.subtract(berechnet.summe);
    }
}

// Runs both order passes over the reserved copy view. The reservation lives until the method
// returns, so it spans both passes.
void FinanzStatusLauf::auftraege() {
    core::BelegCopyView* sicht = dm_.belegCopyView();
    std::optional<core::BelegCopyReservation> reserviert;
    if (sicht)
        reserviert.emplace(*sicht, *dm_.TBelege);
    // A missing view and a refused reservation end the same way: an error line in the report and
    // no order section.
    if (!reserviert || !*reserviert) {
        fehlerzeile(QStringLiteral("Datenquelle für Aufträge konnte nicht geöffnet werden"));
        return;
    }
    db::Table& kopie = sicht->TBelegeCopy();
    kopie.setIndexName(QStringLiteral("BearbeitungIdx"));
    auftragsDurchlauf(kopie, 1, QStringLiteral("Offene Aufträge"), true);
    // After an abort in the first pass the second is not started.
    if (job_.jobOk())
        auftragsDurchlauf(kopie, 4, QStringLiteral("Aufträge fertig zur Berechnung"), false);
    leerzeile();
}

// Values each unbilled service with the same calculation the service records use, converts it and
// adds the net total to haben_. Services that cannot be valued are skipped, with an error line if
// the address or the tax rate is missing.
void FinanzStatusLauf::leistungen() {
    schritt(QStringLiteral("Leistungen"));
    Topf offen = topf();
    const std::unique_ptr<db::Table> pos = printforms::ownCursor(*dm_.TBelegPositionen);
    pos->setIndexName(QString());
    pos->setRange({4, -1}, {4, -1});
    const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm_.TAdressen);
    const addresses::Nachkommastellen stellen{
        dm_.Mandant.NachKommaPreis, dm_.Mandant.NachKommaMenge, dm_.Mandant.NachKommaRabatt};
    job_.SetMaximum(int(pos->recordCount()));
    for (pos->first(); !pos->eof() && job_.jobOk(); pos->next()) {
        job_.Step();
        const QString nr = pos->fieldByName(QStringLiteral("AdresseID")).asString();
        if (!adressen->locate(QStringLiteral("ID"), {nr.toInt()})) {
            fehlerzeile(QStringLiteral("Adresse Nr. ") + nr +
                        QStringLiteral(" zu Leistung nicht gefunden"));
            continue;
        }
        addresses::LeistungEingabe e;
        e.menge = fsWert(*pos, "Menge");
        e.multiplikator = fsWert(*pos, "Multiplikator");
        e.multiplikatorJN = pos->fieldByName(QStringLiteral("MultiplikatorJN")).asBoolean();
        e.einzelPreis = fsWert(*pos, "EinzelPreis");
        e.rabatt = fsWert(*pos, "Rabatt");
        e.einkaufspreis = fsWert(*pos, "Einkaufspreis");
        e.ekRabatt = fsWert(*pos, "EKRabatt");
        // The currency comes from the address, not from the service position.
        std::optional<double> wert =
            umrechnen(adressen->fieldByName(QStringLiteral("WaehrungIDa")).asString(),
                      addresses::LeistungBerechnen(e, stellen).gesamtPreis);
        if (!wert)
            continue;
        // For addresses with gross prices the tax is taken out, so that the total stays net: 119
        // at 19 percent becomes 100.
        if (adressen->fieldByName(QStringLiteral("BruttoPreise")).asBoolean()) {
            const db::Field& satz = pos->fieldByName(QStringLiteral("MwStSatzID"));
            if (satz.isNull()) {
                fehlerzeile(QStringLiteral("Leistung zu Adresse Nr. ") + nr +
                            QStringLiteral(" hat keinen MwSt-Satz"));
                continue;
            }
            const double faktor =
                1 + shell::LoadMwStSatz(*dm_.TMwStSaetze, satz.asInteger(), heute_) / 100;
            // Rates up to 0.09 percent leave the value as it is, which covers a rate of zero.
            if (faktor > 1.0009)
                *wert /= faktor;
        }
        offen.add(*wert);
    }
    zeile(QStringLiteral("Unberechnete Leistungen"), offen, {}, betrag(offen.summe));
    haben_.add(offen.summe);
    leerzeile();
}

// Projects each contract forward and counts every invoice or credit note due up to the horizon, so
// a contract with a short turn can enter several times.
void FinanzStatusLauf::vertraege() {
    schritt(QStringLiteral("Verträge"));
    const QDate horizont = heute_.addDays(o_.VertragWert);
    Topf rechnungen = topf(), gutschriften = topf();
    const std::unique_ptr<db::Table> b = printforms::ownCursor(*dm_.TBelege);
    b->setIndexName(QStringLiteral("VertragIdx"));
    b->setRange({2, QDate(1899, 12, 31)}, {2, horizont});
    job_.SetMaximum(int(b->recordCount()));
    const auto i = [&b](const char* name) {
        return b->fieldByName(QString::fromLatin1(name)).asInteger();
    };
    for (b->first(); !b->eof() && job_.jobOk(); b->next()) {
        job_.Step();
        const int gruppe = i("GruppeID");
        const int turnus = i("VertragTurnus");
        // A contract without a turn never falls due again; the contracts run passes it over.
        if ((gruppe != -4 && gruppe != -5) || turnus <= 0)
            continue;
        const std::optional<double> wert =
            umrechnen(b->fieldByName(QStringLiteral("WaehrungIDa")).asString(),
                      b->fieldByName(QStringLiteral("BetragNetto")).asFloat());
        if (!wert)
            continue;
        // From here to the end of the loop body this reference hides the function topf.
        Topf& topf = gruppe == -4 ? rechnungen : gutschriften;
        int jahr = i("VertragJahr"), monat = i("VertragMonat");
        // The stored period lies one turn behind the date in VertragNext, so it is moved up before
        // the loop. With 1/2025 and a turn of 3, the first due date belongs to 4/2025 and the next
        // to 7/2025.
        periodeWeiter(jahr, monat, turnus);
        const int letzterJahr = i("VertragLetzterJahr"), letzterMonat = i("VertragLetzterMonat");
        // Ends because the turn is above zero and each round moves the date on; the check above
        // must stay ahead of this loop.
        for (QDate naechste = b->fieldByName(QStringLiteral("VertragNext")).asDate();
             job_.jobOk() && naechste.isValid() && naechste <= horizont;) {
            topf.add(*wert);
            periodeWeiter(jahr, monat, turnus);
            // A last month of 0 means no end. With a last period of 6/2025, the move to 7/2025
            // stops the loop after the first invoice has been counted.
            if (letzterMonat > 0 &&
                (letzterJahr < jahr || (letzterJahr == jahr && letzterMonat < monat)))
                break;
            // The due date is the first of the period's month plus the creation days: 14 days for
            // 7/2025 give 15 July.
            naechste = QDate(jahr, monat, 1).addDays(i("VertragErstellung"));
        }
    }
    zeile(QStringLiteral("Vertrags-Rechnungen bis ") + fsDatum(horizont), rechnungen, {},
          betrag(rechnungen.summe));
    haben_.add(rechnungen.summe);
    if (gutschriften.anzahl > 0) {
        zeile(QStringLiteral("Vertrags-Gutschriften bis ") + fsDatum(horizont), gutschriften,
              betrag(gutschriften.summe));
        // Credit notes go to the other side of the balance instead of lowering the invoices.
        soll_.add(gutschriften.summe);
    }
    leerzeile();
}

}  // namespace vx::accounting::reports
