/*
 * Fills in a document's down payment and switches an invoice between plain and final. The
 * final-invoice path collects the documents taken over from the same source as the current
 * invoice, adds up the booked down-payment invoices and subtracts their booked credit notes.
 * Nothing is written to the invoice until the whole scan has succeeded. A filled `AbschlagNetto`
 * is the mark of a final invoice, both for undoing the current one and for finding another one of
 * the same order.
 */
#include "document_editor/conversion/Abschlag.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "document_editor/Kontext.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

namespace {

db::Field& abschlagFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Adds the three VAT amounts of one document. Invoices and credit notes both go through here, so
// additions and deductions rest on the same fields.
double mwst(db::Table& t) {
    return abschlagFeld(t, "MwStBetrag1").asFloat() + abschlagFeld(t, "MwStBetrag2").asFloat() +
           abschlagFeld(t, "MwStBetrag3").asFloat();
}

// The sums of the booked down-payment invoices of one order, less their credit notes.
struct Abschlaege {
    double netto = 0, mwst = 0;
    int anzahl = 0;
    // Turns false at the first unbooked invoice or credit note. The user has been told by then, so
    // the caller just returns.
    bool gueltig = true;
    bool schlussrechnung = false;
    // ID of an invoice in another currency, 0 while there is none; a later find replaces an
    // earlier one.
    int andereWaehrung = 0;
};

}  // namespace

Abschlag::Abschlag(Kontext& kontext) : k_(kontext) {}

void Abschlag::ButtonAnzahlungClick() {
    db::Table& b = k_.TBelege;
    // Needs a document already in edit and a status below 8; the amount stays in the edit buffer
    // and is not posted here.
    if (!documents::bearbeitet(b) || abschlagFeld(b, "Status").asInteger() >= 8)
        return;
    if (!ui::askYesNo(QStringLiteral("Gesamtbetrag abzüglich eventuellem Skonto setzen?")))
        return;
    const double brutto = abschlagFeld(b, "BetragBrutto").asFloat();
    const QString zahlung = abschlagFeld(b, "ZahlungsbedingungIDa").asString();
    // Without payment terms there is no discount to subtract, so the full gross total is asked
    // for.
    if (zahlung.isEmpty()) {
        abschlagFeld(b, "Anzahlung").setValue(brutto);
        return;
    }
    const QVariantList skonto = k_.dm().TZahlungsbedingungen->lookup(
        QStringLiteral("IDa"), {zahlung}, QStringLiteral("IDa;SkontoProzent"));
    // An empty result or a null key means the terms were not found; `Anzahlung` then keeps its
    // value.
    if (skonto.isEmpty() || skonto.value(0).isNull()) {
        const QChar q = QLatin1Char('"');
        ui::showError(QStringLiteral("Fehler beim Laden der Zahlungsbedingung ") + q + zahlung + q +
                      "!");
        return;
    }
    const double prozent = skonto.value(1).toDouble();
    // Example: 3 percent on 1000 gives (100 - 3) * 1000 / 100 = 970, rounded to the currency's
    // decimals. At 0.01 percent or less the gross total is taken as it stands, without rounding.
    abschlagFeld(b, "Anzahlung")
        .setValue(prozent > 0.01 ? core::RundeWert(k_.dm().Mandant.NachKommaWaehrung,
                                                   (100 - prozent) * brutto / 100)
                                 : brutto);
}

void Abschlag::ButtonAbschlussClick(const QString& hinweis) {
    db::Table& b = k_.TBelege;
    const int status = abschlagFeld(b, "Status").asInteger();
    // Has to come before the next test, because 20 also satisfies `status >= 4` and would be
    // reported as booked.
    if (status == 20) {
        ui::showInformation(QStringLiteral("Diese Rechnung wurde storniert!"));
        return;
    }
    if (status >= 4) {
        ui::showInformation(QStringLiteral("Diese Rechnung wurde bereits gebucht!"));
        return;
    }
    if (abschlagFeld(b, "Bruttopreise").asBoolean()) {
        ui::showError(QStringLiteral("Diese Rechnung verwendet Bruttopreise!"));
        return;
    }
    if (!ui::askYesNo(hinweis + QLatin1Char('?')))
        return;
    // The test is for null, not for zero: an invoice whose down payments cancelled out to 0 is
    // still a final invoice and is turned back here.
    if (!abschlagFeld(b, "AbschlagNetto").isNull()) {
        // Back to a plain invoice: none of the three sums stays.
        b.edit();
        for (const char* name : {"AbschlagNetto", "AbschlagMwSt", "AbschlagAnzahl"})
            abschlagFeld(b, name).clear();
        b.post();
        return;
    }

    const QVariant auftrag = abschlagFeld(b, "UebernommenAusID").value();
    const QString waehrung = abschlagFeld(b, "WaehrungIDa").asString();
    Abschlaege s;
    {
        db::Table& link = k_.TBelegeLink;
        const db::ViewGuard sicht(link);
        // Master link and filter are lifted so that the range alone decides which rows the scan
        // sees. The guard is created before these changes and ends with the block, ahead of the
        // closing messages and the write.
        link.setMasterSource(nullptr);
        link.setFilterRecord({});
        link.setFiltered(false);
        link.setIndexName(QStringLiteral("UebernahmeIdx"));
        // Start and end of the range are the same key, so just the documents made from this
        // invoice's own source are visited.
        const QVariantList quelle = {abschlagFeld(b, "UebernommenAusArtID").value(), auftrag};
        link.setRange(quelle, quelle);
        // The documents made from one down-payment invoice; closed again on every way out.
        db::Table gutschriften(*k_.dm().database());
        gutschriften.setFolder(b.folder());
        gutschriften.setTableName(QStringLiteral("Belege"));
        gutschriften.setIndexName(QStringLiteral("UebernahmeIdx"));
        gutschriften.open();
        for (link.first(); !link.eof() && s.gueltig && !s.schlussrechnung; link.next()) {
            // Only documents of group 4 matter here, and status 20, a cancelled invoice, counts
            // for nothing.
            if (abschlagFeld(link, "GruppeID").asInteger() != 4 ||
                abschlagFeld(link, "Status").asInteger() == 20)
                continue;
            // An invoice that is no down payment but has `AbschlagNetto` filled is a final
            // invoice. It cannot be the current one, whose field was found null above.
            if (!abschlagFeld(link, "Abschlag").asBoolean()) {
                if (!abschlagFeld(link, "AbschlagNetto").isNull())
                    s.schlussrechnung = true;
                continue;
            }
            const QString id = abschlagFeld(link, "ID").asString();
            if (abschlagFeld(link, "Status").asInteger() < 4) {
                ui::showError(QStringLiteral("Die Abschlagsrechnung Nr. ") + id +
                              " wurde noch nicht gebucht!");
                s.gueltig = false;
                break;
            }
            // Example: invoices of 1000 and 500 net with a credit note of 200 end at 1300 net and
            // a count of 2, as credit notes do not lower the count.
            s.netto += abschlagFeld(link, "BetragNetto").asFloat();
            s.mwst += mwst(link);
            ++s.anzahl;
            if (abschlagFeld(link, "WaehrungIDa").asString() != waehrung)
                s.andereWaehrung = abschlagFeld(link, "ID").asInteger();
            // Credit notes are found by their source, which is this down-payment invoice; the
            // range is set anew for every invoice counted.
            const QVariantList von = {abschlagFeld(link, "ArtID").value(),
                                      abschlagFeld(link, "ID").value()};
            gutschriften.setRange(von, von);
            for (gutschriften.first(); !gutschriften.eof() && s.gueltig; gutschriften.next()) {
                const int st = abschlagFeld(gutschriften, "Status").asInteger();
                if (abschlagFeld(gutschriften, "GruppeID").asInteger() != 5 || st == 20)
                    continue;
                // An unbooked credit note ends both loops, since the sum would otherwise be too
                // high once it is booked.
                if (st < 4) {
                    ui::showError(QStringLiteral("Die Gutschrift Nr. ") +
                                  abschlagFeld(gutschriften, "ID").asString() +
                                  " aus Abschlagsrechnung Nr. " + id +
                                  " wurde noch nicht gebucht!");
                    s.gueltig = false;
                    break;
                }
                s.netto -= abschlagFeld(gutschriften, "BetragNetto").asFloat();
                s.mwst -= mwst(gutschriften);
            }
        }
    }
    if (!s.gueltig)
        return;
    const QString nr = auftrag.toString();
    // An existing final invoice is reported first: it stops the scan early, so the count and the
    // currency check may be incomplete at this point.
    if (s.schlussrechnung) {
        ui::showError(QStringLiteral("Es existiert bereits eine Schlussrechnung zu Auftrag-Nr. ") +
                      nr + "!");
    } else if (s.anzahl == 0) {
        ui::showError(QStringLiteral("Keine Abschlagsrechnungen zu Auftrag-Nr. ") + nr +
                      " gefunden!");
    } else if (s.andereWaehrung > 0) {
        // The message names the down-payment invoice whose currency differs.
        ui::showError(QStringLiteral("Der Auftrag Nummer ") + QString::number(s.andereWaehrung) +
                      " hat eine andere Währung!");
    } else {
        // The three sums are posted together, so the record does not carry a net sum without its
        // VAT and count.
        b.edit();
        abschlagFeld(b, "AbschlagNetto").setValue(s.netto);
        abschlagFeld(b, "AbschlagMwSt").setValue(s.mwst);
        abschlagFeld(b, "AbschlagAnzahl").setValue(s.anzahl);
        b.post();
        ui::showInformation(QString::number(s.anzahl) + " Abschlagsrechnungen verarbeitet.");
    }
}

}  // namespace vx::beleg
