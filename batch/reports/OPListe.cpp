/*
 * Builds the list of open items or payables as a table of text and amount cells. It goes through
 * the caller's cursor first and sums the open amounts, then through the client's unsettled credits
 * on a cursor of its own, and closes with the difference of the two sums. Amounts are converted to
 * the client's currency by one ReportCurrency shared by both parts, and sums are kept in whole
 * cents.
 */
#include "batch/reports/OPListe.h"

#include "batch/reports/ReportCurrency.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <memory>

namespace vx::batch::reports {

namespace {

// The text given to addRow fills the first column, so cells count from the second one: "fällig am"
// is the eighth column and cell 6.
constexpr int kFaellig = 6;    // cell of "fällig am"
constexpr int kNochOffen = 7;  // cell of "noch offen"

// A field the table does not have gives an empty text, and feldZahl below gives 0, so a missing
// column does not stop the report.
QString feldText(db::Table& t, const char* name) {
    const db::Field* f = t.findField(name);
    return f ? f->asString() : QString();
}

double feldZahl(db::Table& t, const char* name) {
    const db::Field* f = t.findField(name);
    return f ? f->asFloat() : 0.0;
}

void summenZeilen(ReportTable& r, qint64 summe) {
    r.addRow().cells[kNochOffen].text = QStringLiteral("--------------------");
    ReportRow& s = r.addRow();
    s.cells[kFaellig].text = QStringLiteral("Summe :");
    s.cells[kNochOffen] = ReportCell::amount(summe);
    r.addRow();
}

}  // namespace

ReportTable BuildOPListe(TDatenModul& dm, db::Table& offenePosten, QChar opModus) {
    const bool forderungen = opModus == u'O';
    ReportTable r;
    r.caption =
        forderungen ? QStringLiteral(" OP-Liste") : QStringLiteral(" Verbindlichkeiten-Liste");
    const auto L = ReportAlign::Left;
    const auto R = ReportAlign::Right;
    r.addColumn(QStringLiteral("Nummer"), L, 65);
    r.addColumn(QStringLiteral("Match-Code"), L, 90);
    r.addColumn(QStringLiteral("Deb.Konto"), L, 65);
    r.addColumn(QStringLiteral("BelegDatum"), L, 70);
    r.addColumn(QStringLiteral("Beleg-Nr."), L, 65);
    r.addColumn(QStringLiteral("Betrag"), R, 65);
    r.addColumn(QStringLiteral("Währung"), L, 65);
    r.addColumn(QStringLiteral("fällig am"), R, 65);
    r.addColumn(QStringLiteral("noch offen"), R, 65);
    r.addColumn(QStringLiteral("MS"), R, 30);

    ReportCurrency waehrung(*dm.TWaehrungen, dm.Mandant.WaehrungIDa, dm.Mandant.NachKommaWaehrung);
    r.addRow(forderungen ? QStringLiteral("Offene Posten") : QStringLiteral("Verbindlichkeiten"));
    r.addRow();
    qint64 summe1 = 0;
    {
        db::ViewGuard view(offenePosten);
        db::ControlsGuard controls(offenePosten);
        db::Table& t = offenePosten;
        for (t.first(); !t.eof(); t.next()) {
            const QString von = feldText(t, "WaehrungIDa");
            // The conversion is handed the report too, so it runs before the item's row is added
            // and referred to.
            const std::optional<double> offen = waehrung.convert(von, feldZahl(t, "NochOffen"), r);
            ReportRow& z = r.addRow(feldText(t, "ID"));
            z.cells[0].text = feldText(t, "MatchCode");
            z.cells[1].text = feldText(t, "DebKredKonto");
            z.cells[2].text = feldText(t, "BelegDatum");
            z.cells[3].text = feldText(t, "BelegID");
            z.cells[4] = ReportCell::amount(toCents(feldZahl(t, "Betrag")));
            z.cells[5].text = von;
            z.cells[6].text = feldText(t, "Faelligkeit");
            // Without a converted amount the item is still listed, but its "noch offen" stays
            // empty and it does not enter the sum.
            if (offen) {
                z.cells[7] = ReportCell::amount(toCents(*offen));
                // Adds the cents of the cell itself, so the sum matches the figures shown in the
                // column.
                summe1 += *z.cells[7].cents;
            }
            z.cells[8].text = feldText(t, "MahnStufe");
        }
    }
    summenZeilen(r, summe1);

    r.addRow(QStringLiteral("Guthaben"));
    r.addRow();
    qint64 summe2 = 0;
    std::unique_ptr<db::Table> own;
    // Index and range are set on this separate cursor, so the module's TZahlungen keeps its own.
    // `own` has to live as long as `z` is used.
    db::Table& z = core::ownCursor(own, *dm.TZahlungen);
    z.setIndexName(QStringLiteral("GuthabenIdx"));
    const QString art(opModus);
    // Both bounds are equal, which leaves just the payments with this mode letter and "N".
    z.setRange({art, QStringLiteral("N")}, {art, QStringLiteral("N")});
    std::unique_ptr<db::Table> ownAdressen;
    db::Table& adressen = core::ownCursor(ownAdressen, *dm.TAdressenLink);
    for (z.first(); !z.eof(); z.next()) {
        const QString von = feldText(z, "WaehrungIDa");
        const std::optional<double> frei = waehrung.convert(von, feldZahl(z, "BetragFrei"), r);
        ReportRow& g = r.addRow(feldText(z, "ID"));
        const QVariantList a =
            adressen.lookup(QStringLiteral("ID"), {z.fieldByName("AdresseID").value()},
                            QStringLiteral("MatchCode;DebitorenKonto"));
        // A credit whose address is not found keeps its row, with match code and account left
        // empty.
        if (!a.isEmpty()) {
            g.cells[0].text = a.value(0).toString();
            g.cells[1].text = a.value(1).isNull() ? QString() : a.value(1).toString();
        }
        g.cells[2].text = feldText(z, "Datum");
        g.cells[3].text = feldText(z, "BelegID");
        g.cells[4] = ReportCell::amount(toCents(feldZahl(z, "Betrag")));
        g.cells[5].text = von;
        if (frei) {
            g.cells[7] = ReportCell::amount(toCents(*frei));
            summe2 += *g.cells[7].cents;
        }
    }
    summenZeilen(r, summe2);
    // With 1500.00 open and 200.00 in credits this is 150000 - 20000 = 130000 cents; it turns
    // negative when the credits are larger.
    summenZeilen(r, summe1 - summe2);
    return r;
}

}  // namespace vx::batch::reports
