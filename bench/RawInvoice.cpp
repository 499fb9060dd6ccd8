/*
 * Seeds a source document with computed values and copies it into an invoice by prepared SQL.
 * fillSourceDocument writes the master data, the head and the rows; copy then reads them from the
 * same tables, so the group handed to the constructor has to be the one the source was filled
 * with. One copy runs head, rows, read-back and totals as a single transaction. The statements
 * stay prepared from one copy to the next, each reset after use.
 */
#include "bench/RawInvoice.h"

#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "documents/PositionWert.h"

#include <optional>

namespace vx::bench {

// The target is fixed in the SQL as group 4, kind 4. Only the source group varies and goes in as
// text, while both document numbers are bound on each copy. In zeilen_ row_number() renumbers
// Barcode from 1 in the order of ID and ID2, so source barcodes 3, 7, 9 become 1, 2, 3, and the
// source's own go to UebernahmeBarcode. werte_ has to read in that same order for its last row to
// hold the highest barcode.
RawInvoice::RawInvoice(sqlite3* h, const QString& belege, const QString& positionen, int gruppe)
    : h_(h),
      kopf_(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                              "\"AdresseID\", \"Belegdatum\", \"WaehrungIDa\", \"Status\", "
                              "\"StatusExport\", \"Bruttopreise\", \"MwStfrei\", "
                              "\"Rabattdruck\", \"MwStSatzID1\", \"Summendruck\", "
                              "\"UebernommenAusArtID\", \"UebernommenAusID\") SELECT 4, ?, 4, "
                              "\"Typ\", \"AdresseID\", '2026-04-01', \"WaehrungIDa\", 1, 1, "
                              "\"Bruttopreise\", \"MwStfrei\", \"Rabattdruck\", "
                              "\"MwStSatzID1\", 1, \"ArtID\", \"ID\" FROM %1 WHERE "
                              "\"GruppeID\" = %2 AND \"ID\" = ?")
                   .arg(belege)
                   .arg(gruppe)),
      zeilen_(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                "\"ID2\", \"Barcode\", \"BelegArtID\", \"BelegStatus\", "
                                "\"ArtikelIDa\", \"Bezeichnung\", \"Menge\", \"PreisEinheit\", "
                                "\"EinzelPreis\", \"MwStSatzID\", \"RabattFaehig\", "
                                "\"SkontoFaehig\", \"Belegdatum\", \"Aktion\", \"Status\", "
                                "\"Gebucht\", \"UebernahmeGruppeID\", \"UebernahmeBelID\", "
                                "\"UebernahmeID\", \"UebernahmeID2\", \"UebernahmeBarcode\", "
                                "\"UebernahmeDatum\") SELECT 4, ?1, \"ID\", \"ID2\", "
                                "row_number() OVER (ORDER BY \"ID\", \"ID2\"), 4, 1, "
                                "\"ArtikelIDa\", \"Bezeichnung\", \"Menge\", \"PreisEinheit\", "
                                "\"EinzelPreis\", \"MwStSatzID\", \"RabattFaehig\", "
                                "\"SkontoFaehig\", '2026-04-01', 0, 0, 0, \"BelegGruppeID\", "
                                "\"BelegID\", \"ID\", \"ID2\", \"Barcode\", \"Belegdatum\" "
                                "FROM %1 WHERE \"BelegGruppeID\" = %2 AND \"BelegID\" = ?2 "
                                "ORDER BY \"ID\", \"ID2\"")
                     .arg(positionen)
                     .arg(gruppe)),
      werte_(h, QStringLiteral("SELECT \"Menge\", \"PreisEinheit\", \"EinzelPreis\", "
                               "\"Rabatt\", \"ID\", \"Barcode\" FROM %1 WHERE "
                               "\"BelegGruppeID\" = 4 AND \"BelegID\" = ? ORDER BY \"ID\", "
                               "\"ID2\"")
                    .arg(positionen)),
      summen_(h, QStringLiteral("UPDATE %1 SET \"Summe\" = ?, \"BetragNetto\" = ?, "
                                "\"BetragBrutto\" = ?, \"MwStBetrag1\" = ?, \"Positionen\" = ?, "
                                "\"LetzteID\" = ?, \"Barcode\" = ? WHERE \"GruppeID\" = 4 AND "
                                "\"ID\" = ?")
                     .arg(belege)) {}

// `rechnung` must be a number without rows in group 4, since the totals are taken over every row
// found under it. A `quelle` without head and rows copies nothing.
void RawInvoice::copy(int rechnung, int quelle) {
    // IMMEDIATE takes SQLite's write lock at the start rather than at the first INSERT.
    exec(h_, QStringLiteral("BEGIN IMMEDIATE"));
    kopf_.bind(1, rechnung).bind(2, quelle);
    kopf_.step();
    kopf_.reset();
    zeilen_.bind(1, rechnung).bind(2, quelle);
    zeilen_.step();
    zeilen_.reset();
    double summe = 0;
    int anzahl = 0, letzte = 0, barcode = 0;
    // Reads back the rows just inserted; the same connection sees them before the COMMIT.
    werte_.bind(1, rechnung);
    while (werte_.step()) {
        werte_.read(r_);
        const double f = documents::MengenFaktor(r_[0].toDouble(), 0, false, r_[1].toInt(), 2);
        summe += documents::PositionWert(
            {.preis = r_[2].toDouble(),
             .rabatt = r_[3].isNull() ? std::nullopt : std::optional<double>(r_[3].toDouble()),
             .faktor = f,
             .rabattdruck = false,
             .preisNachkomma = 2});
        ++anzahl;
        // Overwritten on each row, so that the last row's values are left after the loop; without
        // rows the count, ID and barcode stay 0.
        letzte = r_[4].toInt();
        barcode = r_[5].toInt();
    }
    werte_.reset();
    const double netto = core::RundeWert(2, summe);
    // VAT is taken from the rounded net and the gross from the two rounded amounts, so that the
    // stored net and VAT add up to the stored gross. Net 100.05 gives 19.0095, stored as 19.01,
    // and a gross of 119.06.
    const double mwst = core::RundeWert(2, netto * 0.19);
    summen_.bind(1, netto)
        .bind(2, netto)
        .bind(3, core::RundeWert(2, netto + mwst))
        .bind(4, mwst)
        .bind(5, anzahl)
        .bind(6, letzte)
        .bind(7, barcode)
        .bind(8, rechnung);
    summen_.step();
    summen_.reset();
    exec(h_, QStringLiteral("COMMIT"));
}

// Plain INSERTs with fixed keys: a second call on the same database would write VAT rate 1, EUR
// and the articles A1, A2 and so on again.
void fillSourceDocument(BenchClient& client, int gruppe, int id, int status, int positions) {
    TDatenModul& dm = client.dm();
    sqlite3* h = client.handle();
    exec(h, QStringLiteral("BEGIN"));
    exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MwStSatzAlt\") VALUES (1, 19)")
                .arg(client.sqlName(dm.TMwStSaetze)));
    exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                           "VALUES ('EUR', 1, 2)")
                .arg(client.sqlName(dm.TWaehrungen)));
    // %5 fills the number of positions, the last ID and the last barcode alike, which holds
    // because the rows below are numbered 1 to `positions` without gaps.
    exec(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                           "\"AdresseID\", \"Belegdatum\", \"WaehrungIDa\", \"Status\", "
                           "\"Bruttopreise\", \"MwStfrei\", \"Rabattdruck\", "
                           "\"MwStSatzID1\", \"Positionen\", \"LetzteID\", \"Barcode\") VALUES "
                           "(%2, %3, %2, 1, 1000, '2026-03-02', 'EUR', %4, 0, 0, 0, 1, %5, %5, %5)")
                .arg(client.sqlName(dm.TBelege))
                .arg(gruppe)
                .arg(id)
                .arg(status)
                .arg(positions));
    Stmt artikel(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"MwStSatzID\") VALUES (?, 1)")
                        .arg(client.sqlName(dm.TArtikel)));
    Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                               "\"Barcode\", \"BelegArtID\", \"BelegStatus\", \"ArtikelIDa\", "
                               "\"Bezeichnung\", \"Menge\", \"PreisEinheit\", \"EinzelPreis\", "
                               "\"MwStSatzID\", \"RabattFaehig\", \"SkontoFaehig\", "
                               "\"Belegdatum\", \"Aktion\", \"Status\") VALUES (%2, ?, ?, ?, %2, "
                               "%3, ?, ?, ?, 1, ?, 1, 1, 1, '2026-03-02', 2, 1)")
                    .arg(client.sqlName(dm.TBelegPositionen))
                    .arg(gruppe)
                    .arg(status));
    // Row 5 gets quantity 1 + 5 % 4 = 2 and price 1.25 + 5 * 0.37 = 3.10. RundeWert takes off the
    // binary remainder of the product.
    for (int i = 1; i <= positions; ++i) {
        const QString a = QStringLiteral("A%1").arg(i);
        artikel.bind(1, a);
        artikel.step();
        artikel.reset();
        pos.bind(1, id)
            .bind(2, i)
            .bind(3, i)
            .bind(4, a)
            .bind(5, QStringLiteral("Artikel %1").arg(i))
            .bind(6, 1 + i % 4)
            .bind(7, core::RundeWert(2, 1.25 + (i % 50) * 0.37));
        pos.step();
        pos.reset();
    }
    exec(h, QStringLiteral("COMMIT"));
}

}  // namespace vx::bench
