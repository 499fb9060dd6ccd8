/*
 * Adds up the positions of one month in two years and turns them into the turnover table. The
 * columns are laid out first, since addRow() sizes its cells from them; then come the group rows,
 * and a matrix of hundredths with the same row and cell indexes. Four date ranges, invoices and
 * credit notes for each year, fill the matrix. A last pass from the bottom up adds sums, drops
 * empty rows on request and writes the cells, before the totals row is appended and checked.
 */
#include "batch/reports/VertreterUmsatz.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QDate>
#include <QHash>
#include <memory>

namespace vx::batch::reports {

namespace {

constexpr int kRechnung = 4;
constexpr int kGutschrift = 5;

// Blank parts are dropped and the others trimmed: "12; ;7" gives "12" and "7". The order typed
// becomes the order of the columns.
QStringList nummern(const QString& text) {
    QStringList result;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            result.append(part.trimmed());
    return result;
}

// The cells of one year's numbers: one per representative, then the sum when there are several.
struct Block {
    // Indexes count cells, not columns, so the caption column is not included. Two numbers from
    // first 0 take cells 0 and 1 with the sum in 2, and the next block starts at 3. With one
    // number there is no extra cell, and sumCell() is the number's own cell.
    int first = 0;
    QStringList numbers;
    bool hasSum() const { return numbers.size() > 1; }
    int sumCell() const { return first + int(numbers.size()) - (hasSum() ? 0 : 1); }
    int numberEnd() const { return first + int(numbers.size()); }
    int last() const { return first + int(numbers.size()) - (hasSum() ? 0 : 1); }
};

}  // namespace

// Both tests come before the division, so a previous value of zero or below, as when credit notes
// outweigh invoices, never becomes a divisor.
QString Zuwachs(qint64 vorjahr, qint64 aktuell) {
    if (vorjahr < 1)
        return {};
    if (aktuell < 1)
        return QStringLiteral("-100,00 %");
    // For 1000 and 1200 hundredths: 12.00 / 0.10 - 100 = 20. The blank before the percent sign is
    // the one FormatAmount leaves at the end.
    const double growth = fromCents(aktuell) / (fromCents(vorjahr) / 100.0) - 100.0;
    return core::FormatAmount(growth, 2) + u'%';
}

ReportTable BuildVertreterUmsatz(TDatenModul& dm, const VertreterUmsatzAuswahl& auswahl,
                                 const ReportProgress& progress) {
    ReportTable r;
    r.caption = QStringLiteral(" Vertreter Umsatzliste ") + QString::number(auswahl.monat) + u'/' +
                QString::number(auswahl.jahr);
    // A list without a number keeps its one column, which no document counts in.
    QStringList aktuell = nummern(auswahl.mitarbeiter);
    if (aktuell.isEmpty())
        aktuell.append(QString());
    QStringList vorjahr = auswahl.mitarbeiterVorjahr.trimmed().isEmpty()
                              ? aktuell
                              : nummern(auswahl.mitarbeiterVorjahr);
    if (vorjahr.isEmpty())
        vorjahr.append(QString());
    // All columns must be in place before the first addRow(), which gives a row its cells from the
    // column count of that moment.
    r.addColumn(QStringLiteral("Warengruppe"), ReportAlign::Left, 200);
    const auto spalten = [&r](const QStringList& numbers) {
        for (const QString& n : numbers)
            r.addColumn(n, ReportAlign::Right, 80);
        if (numbers.size() > 1)
            r.addColumn(QStringLiteral("Summe"), ReportAlign::Right, 80);
    };
    const Block prev{0, vorjahr};
    spalten(vorjahr);
    const Block cur{prev.last() + 1, aktuell};
    spalten(aktuell);
    const int differenz = cur.last() + 1;
    const int zuwachs = differenz + 1;
    r.addColumn(QStringLiteral("Differenz"), ReportAlign::Right, 80);
    r.addColumn(QStringLiteral("Zuwachs"), ReportAlign::Right, 80);

    // The product groups in their order, then the row of what has none.
    std::unique_ptr<db::Table> ownGruppen;
    db::Table& gruppen = core::ownCursor(ownGruppen, *dm.TWarengruppen);
    QHash<QString, QString> bezeichnung;
    QHash<QString, int> zeileDerGruppe;
    // The caption holds the bare group ID for now, because the last pass uses it to find the name.
    for (gruppen.first(); !gruppen.eof(); gruppen.next()) {
        const QString id = gruppen.fieldByName("IDa").asString();
        bezeichnung.insert(id, gruppen.fieldByName("Bezeichnung").asString());
        zeileDerGruppe.insert(id, int(r.rows.size()));
        r.addRow(id);
    }
    // This last row takes articles without a group and those whose group is not in the table. It
    // must stay last, as gruppenZeilen - 1 addresses it.
    r.addRow();
    const int gruppenZeilen = int(r.rows.size());
    std::vector<std::vector<qint64>> werte(std::size_t(gruppenZeilen),
                                           std::vector<qint64>(std::size_t(r.cellCount()), 0));

    std::unique_ptr<db::Table> ownBelege, ownArtikel;
    db::Table& belege = core::ownCursor(ownBelege, *dm.TBelegeLink);
    db::Table& artikel = core::ownCursor(ownArtikel, *dm.TArtikelLink);
    const bool netto = core::switches().EditionSorvanta;
    db::Table& pos = *dm.TBelegPositionen;
    {
        db::ViewGuard view(pos);
        db::ControlsGuard controls(pos);
        // The range, the index and the master source are changed on the data module's own table,
        // so the guards are created first and live until after cancelRange().
        pos.setMasterSource(nullptr);
        pos.setIndexName(QStringLiteral("DatumIdx"));
        struct Bereich {
            int gruppe;
            int jahr;
            const Block* block;
        };
        const Bereich bereiche[] = {{kRechnung, auswahl.jahr - 1, &prev},
                                    {kGutschrift, auswahl.jahr - 1, &prev},
                                    {kRechnung, auswahl.jahr, &cur},
                                    {kGutschrift, auswahl.jahr, &cur}};
        // Both ends belong to the range. The last day is taken from the year of the range itself:
        // February runs to the 29th in 2024 and to the 28th in 2023.
        const auto setzen = [&pos, &auswahl](const Bereich& b) {
            const QDate von(b.jahr, auswahl.monat, 1);
            const QDate bis(b.jahr, auswahl.monat, von.daysInMonth());
            pos.setRange({b.gruppe, von}, {b.gruppe, bis});
        };
        // A first pass only counts, so that the progress knows its maximum before any reading.
        // Setting the next range replaces the last one, hence each is set again below.
        qint64 maximum = 0;
        for (const Bereich& b : bereiche) {
            setzen(b);
            maximum += pos.recordCount();
        }
        qint64 gelesen = 0;
        for (const Bereich& b : bereiche) {
            setzen(b);
            for (pos.first(); !pos.eof(); pos.next()) {
                // Reported before the filters, so skipped positions count too and the progress can
                // reach its maximum.
                if (progress)
                    progress(++gelesen, maximum);
                const QVariantList beleg = belege.lookup(
                    QStringLiteral("GruppeID;ID"),
                    {pos.fieldByName("BelegGruppeID").value(), pos.fieldByName("BelegID").value()},
                    QStringLiteral("Status;MitarbeiterID"));
                if (beleg.isEmpty())
                    continue;
                const int status = beleg.value(0).toInt();
                if (status < 4 || status > 19)
                    continue;
                const QVariantList art =
                    artikel.lookup(QStringLiteral("IDa"), {pos.fieldByName("ArtikelIDa").value()},
                                   QStringLiteral("WarenGruppeIDa"));
                // A position whose article is not found is left out altogether, unlike one whose
                // article merely has no known group.
                if (art.isEmpty())
                    continue;
                const QString mitarbeiter = beleg.value(1).toString();
                const int spalte = int(b.block->numbers.indexOf(mitarbeiter));
                // The empty test keeps documents without a representative out of the placeholder
                // column, whose number is empty as well.
                if (spalte < 0 || mitarbeiter.isEmpty())
                    continue;
                const QString gruppe = art.value(0).toString();
                const int zeile = gruppe.isEmpty()
                                      ? gruppenZeilen - 1
                                      : zeileDerGruppe.value(gruppe, gruppenZeilen - 1);
                // Rounded per position before adding, so the sums are exact integer sums of the
                // rounded amounts.
                const qint64 betrag =
                    toCents(pos.fieldByName(netto ? "PreisNetto" : "GesamtPreis").asFloat());
                // An invoice position of 100,00 and a credit note position of 20,00 leave 10000 -
                // 2000 = 8000. The second representative of a block starting at cell 3 counts in
                // cell 4.
                werte[std::size_t(zeile)][std::size_t(b.block->first + spalte)] +=
                    b.gruppe == kRechnung ? betrag : -betrag;
            }
        }
        pos.cancelRange();
    }

    // Block sums, difference and growth per row; rows without turnover go when asked.
    qint64 summeDifferenzen = 0;
    std::vector<qint64> spaltenSumme(std::size_t(r.cellCount()), 0);
    // Runs backwards because erasing a row shifts those after it; the rows still to come keep the
    // index they have in werte.
    for (int z = gruppenZeilen - 1; z >= 0; --z) {
        std::vector<qint64>& w = werte[std::size_t(z)];
        const auto blockSumme = [&w](const Block& b) {
            qint64 s = 0;
            for (int c = b.first; c < b.numberEnd(); ++c)
                s += w[std::size_t(c)];
            return s;
        };
        const qint64 v = blockSumme(prev);
        const qint64 a = blockSumme(cur);
        // Looks at the single cells, not at the sum: 50,00 for one representative and -50,00 for
        // another give 0 but still keep the row. The sum cells are still zero here.
        bool leer = true;
        for (int c = 0; c < differenz; ++c)
            leer = leer && w[std::size_t(c)] == 0;
        if (auswahl.ohneUmsatzAusblenden && leer) {
            r.rows.erase(r.rows.begin() + z);
            continue;
        }
        // With one number in the block this writes the cell's own value back.
        w[std::size_t(prev.sumCell())] = v;
        w[std::size_t(cur.sumCell())] = a;
        w[std::size_t(differenz)] = a - v;
        summeDifferenzen += a - v;
        ReportRow& row = r.rows[std::size_t(z)];
        const auto it = bezeichnung.constFind(row.caption);
        row.caption = it == bezeichnung.constEnd() ? QStringLiteral("ohne / unbekannt")
                                                   : row.caption + QStringLiteral(" - ") + *it;
        // The growth cell is left out, as percentages cannot be added up; the totals row works its
        // own out from the block totals.
        for (int c = 0; c <= differenz; ++c) {
            row.cells[std::size_t(c)] = ReportCell::amount(w[std::size_t(c)]);
            spaltenSumme[std::size_t(c)] += w[std::size_t(c)];
        }
        row.cells[std::size_t(zuwachs)].text = Zuwachs(v, a);
    }

    r.addRow();
    // The reference points into the rows vector, so no further row may be added while it is in
    // use.
    ReportRow& summen = r.addRow(QStringLiteral("Summen"));
    for (int c = 0; c < differenz; ++c)
        summen.cells[std::size_t(c)] = ReportCell::amount(spaltenSumme[std::size_t(c)]);
    const qint64 vorjahrGesamt = spaltenSumme[std::size_t(prev.sumCell())];
    const qint64 aktuellGesamt = spaltenSumme[std::size_t(cur.sumCell())];
    summen.cells[std::size_t(differenz)] = ReportCell::amount(aktuellGesamt - vorjahrGesamt);
    summen.cells[std::size_t(zuwachs)].text = Zuwachs(vorjahrGesamt, aktuellGesamt);
    // The difference is reached in two ways, added row by row and taken from the column totals. A
    // mismatch is reported, and the list is returned all the same.
    if (summeDifferenzen != aktuellGesamt - vorjahrGesamt)
        ui::showError(QStringLiteral("Fehler bei Summierung!\n") +
                      core::FormatAmount(fromCents(summeDifferenzen), 2).trimmed() + u':' +
                      core::FormatAmount(fromCents(aktuellGesamt - vorjahrGesamt), 2).trimmed());
    // Cell c is column c + 1, since column 0 holds the captions. numberEnd() leaves the sum
    // column's caption as it is.
    for (int c = prev.first; c < prev.numberEnd(); ++c)
        r.columns[std::size_t(c + 1)].caption += QStringLiteral("-Vorjahr");
    return r;
}

}  // namespace vx::batch::reports
