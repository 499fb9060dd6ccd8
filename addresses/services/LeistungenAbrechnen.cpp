/*
 * Turns open services into the positions of a new invoice. The editor first brings the invoice
 * into insert state and numbers it; then, inside one transaction, the service rows themselves are
 * rewritten to carry the invoice's number and a position, and the invoice is posted with its
 * totals. Links are copied and the invoice is shown after the commit, while a failure rolls back
 * and has the editor discard the invoice.
 */
#include "addresses/services/LeistungenAbrechnen.h"

#include "addresses/services/LeistungRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <utility>
#include <vector>

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

Field& leistungenAbrechnenF(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

bool qualifiziert(Table& t, bool nurMarkierte) {
    return !nurMarkierte || leistungenAbrechnenF(t, "Checked").asBoolean();
}

// Everything the run switches off comes on again, also when an error escapes.
class Laufschalter {
public:
    Laufschalter(Table& view, LeistungsRechnungEditor& editor) : view_(view), editor_(editor) {
        view_.disableControls();
    }
    ~Laufschalter() {
        // Runs on early returns too, and again after a completed run that has already switched the
        // work on, so `positionsSchalter(true)` has to tolerate repeated calls.
        editor_.positionsSchalter(true);
        view_.enableControls();
    }
    Laufschalter(const Laufschalter&) = delete;
    Laufschalter& operator=(const Laufschalter&) = delete;

private:
    Table& view_;
    LeistungsRechnungEditor& editor_;
};

void abbrechen(Table& t) {
    if (t.state() != db::State::Browse)
        t.cancel();
}

}  // namespace

bool rechnungsdatumGueltig(const QDate& datum, const QDate& heute) {
    // The limit itself is excluded: a date 999 days back passes, one exactly 1000 days back does
    // not. Future dates pass.
    return datum.isValid() && datum > heute.addDays(-1000);
}

int LeistungenAbrechnen(LeistungRegeln& regeln, LeistungsRechnungEditor& editor,
                        const AbrechnungsWahl& wahl) {
    TDatenModul& dm = regeln.dataModule();
    Table& s = regeln.TAdresseBelPos();
    if (wahl.nurMarkierte) {
        bool markiert = false;
        // Looks for a mark before an invoice is started, so a refusal leaves nothing to discard.
        // The scan moves the cursor, which is why the run goes back to the first row.
        for (s.first(); !s.eof() && !markiert; s.next())
            markiert = leistungenAbrechnenF(s, "Checked").asBoolean();
        if (!markiert) {
            ui::showError(QStringLiteral("Sie haben keine Leistung markiert!"));
            return 0;
        }
    }
    if (!editor.verfuegbar())
        return 0;
    Table& b = *dm.TBelege;
    const Laufschalter schalter(s, editor);
    editor.TakeOverBeleg();
    // The insert state is the sign that the editor really started an invoice; without it the
    // fields below would be written to another record.
    if (b.state() != db::State::Insert)
        return 0;
    editor.positionsSchalter(false);
    leistungenAbrechnenF(b, "Belegdatum").setValue(wahl.datum);
    if (!editor.AssignBelegNummer()) {
        abbrechen(b);
        return 0;
    }
    const int nummer = leistungenAbrechnenF(b, "ID").asInteger();
    std::vector<std::pair<int, int>> verschoben;  // (old number, position)
    editor.SetBelegAdresse();
    // The number was taken before the transaction opens, so the rollback alone does not return it;
    // the error path does that through `belegVerwerfen`.
    db::Transaction tx(*dm.database());
    try {
        int k = 0;
        s.first();
        // `next` is called for skipped rows alone, as posting a billed row already moves the view
        // on. With services 3, 5 and 7 open and 5 and 7 marked, 3 is skipped, 5 becomes position 1
        // and 7 becomes position 2.
        while (!s.eof()) {
            if (!qualifiziert(s, wahl.nurMarkierte)) {
                s.next();
                continue;
            }
            ++k;
            s.edit();
            // Read before `ID` is overwritten: the links are still filed under the old number.
            const int alt = leistungenAbrechnenF(s, "ID").asInteger();
            leistungenAbrechnenF(s, "BelegID").setValue(nummer);
            leistungenAbrechnenF(s, "ID").setValue(k);
            leistungenAbrechnenF(s, "Barcode").setValue(k);
            leistungenAbrechnenF(s, "MatchCode")
                .setValue(leistungenAbrechnenF(b, "MatchCode").value());
            // A service keeps its own project when the invoice has none.
            if (!leistungenAbrechnenF(b, "ProjektID").isNull())
                leistungenAbrechnenF(s, "ProjektID")
                    .setValue(leistungenAbrechnenF(b, "ProjektID").value());
            leistungenAbrechnenF(s, "WaehrungIDa")
                .setValue(leistungenAbrechnenF(b, "WaehrungIDa").value());
            leistungenAbrechnenF(s, "Belegdatum")
                .setValue(leistungenAbrechnenF(b, "Belegdatum").value());
            leistungenAbrechnenF(s, "EmpfangsCode")
                .setValue(leistungenAbrechnenF(b, "EmpfangsCode").value());
            leistungenAbrechnenF(s, "Checked").setValue(false);
            s.post();
            verschoben.emplace_back(alt, k);
            // The billed row left the range, which leaves the cursor on the next service;
            // those before it did not qualify.
        }
        leistungenAbrechnenF(b, "LetzteID").setValue(k);
        leistungenAbrechnenF(b, "Barcode").setValue(k);
        leistungenAbrechnenF(b, "Positionen").setValue(k);
        // Needed here because the totals after each position change are switched off during the
        // run.
        editor.KalkBelegSumme();
        b.post();
        tx.commit();
    } catch (const std::exception& e) {
        tx.rollback();
        abbrechen(s);
        const auto* db = dynamic_cast<const db::DbError*>(&e);
        const bool gesagt = dynamic_cast<const db::Aborted*>(&e) != nullptr;
        const QString text = db ? db->message() : QString::fromLocal8Bit(e.what());
        try {
            // Comes before `b` is cancelled, because the editor discards the invoice that `b` is
            // still inserting.
            editor.belegVerwerfen(nummer);
            abbrechen(b);
        } catch (const std::exception&) {
            // The document rules have told the user what stays of the invoice.
        }
        s.refresh();
        b.refresh();
        // An `Aborted` error counts as already told, so no second message follows.
        if (!gesagt)
            core::ReportError(QStringLiteral("LeistungenAbrechnen"), QStringLiteral("Adressen"),
                              QStringLiteral("Die Leistungen wurden nicht berechnet: ") + text);
        return 0;
    }
    // Waits for the commit, so a rolled-back run leaves no links to an invoice that does not
    // exist.
    if (regeln.dateien.kopieren)
        for (const auto& [alt, position] : verschoben)
            regeln.dateien.kopieren(alt, nummer, position);
    s.refresh();
    s.first();
    editor.positionsSchalter(true);
    editor.zeigen(nummer, wahl.belegWechsel);
    return nummer;
}

}  // namespace vx::addresses
