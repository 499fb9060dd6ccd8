/*
 * Gives one keyword to the addresses with turnover in a given year, working down the turnover
 * records until a minimum or a maximum count ends the run. The input check turns the typed texts
 * into the order that the assignment takes, and the assignment's counts feed the closing message.
 * An error shows a box and yields no result.
 */
#include "batch/statistics/StichwortZuweisen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <exception>
#include <memory>

namespace vx::batch::statistics {

std::optional<StichwortErgebnis> StichwortZuweisen(TDatenModul& dm, int art, int jahr,
                                                   const StichwortAuftrag& a) {
    StichwortErgebnis e;
    std::unique_ptr<db::Table> ownUmsatz, ownLinks;
    db::Table& u = core::ownCursor(ownUmsatz, *dm.TUmsatz);
    u.setIndexName(QStringLiteral("UmsatzIdx"));
    u.setRange({art, jahr}, {art, jahr});
    db::Table& links = core::ownCursor(ownLinks, *dm.TAdresseStichworte);
    try {
        db::Transaction tx(*dm.database());
        int gezaehlt = 0;
        for (u.first(); !u.eof(); u.next()) {
            // Ends the run instead of skipping the record, so it relies on the index delivering
            // the sums in descending order. A minimum below 0.001 counts as none.
            if (a.minimum >= 0.001 && u.fieldByName("Summe").asFloat() < a.minimum)
                break;
            // Tested before the record is handled, with 0 meaning no limit. Records without an
            // address never use up the limit.
            if (a.maximum > 0 && gezaehlt >= a.maximum)
                break;
            const int adresse = u.fieldByName("AdresseID").asInteger();
            // The old totals belong to no address.
            if (adresse <= 0)
                continue;
            // Needs the key order of address, then keyword, so the index of `links` may change
            // only after the loop.
            if (links.findKey({adresse, a.stichwortId})) {
                ++e.vorhanden;
            } else {
                links.append();
                links.fieldByName("AdresseID").setValue(adresse);
                links.fieldByName("StichwortID").setValue(a.stichwortId);
                links.post();
                ++e.zugewiesen;
            }
            // With a maximum of 3, two existing links and one new one end the run if existing ones
            // count; otherwise it goes on until three are new.
            gezaehlt = e.zugewiesen + (a.vorhandeneMitzaehlen ? e.vorhanden : 0);
        }
        tx.commit();
    } catch (const std::exception& ex) {
        // A failure between append and post leaves the record in edit state, which is dropped
        // before the box opens.
        if (links.state() != db::State::Browse)
            links.cancel();
        ui::showError(QString::fromUtf8(ex.what()));
        return std::nullopt;
    }
    // The total covers all links of the keyword, including those from earlier runs.
    links.setIndexName(QStringLiteral("StichwortIdx"));
    links.setRange({a.stichwortId}, {a.stichwortId});
    e.gesamt = int(links.recordCount());
    if (dm.TAdresseStichworte->isOpen())
        dm.TAdresseStichworte->refresh();
    return e;
}

QString StichwortMeldung(const StichwortErgebnis& e) {
    return QStringLiteral("Stichwort ") + QString::number(e.zugewiesen) +
           QStringLiteral(" mal zugewiesen,\r") + QString::number(e.vorhanden) +
           QStringLiteral(" mal bereits vorhanden!\rGesamtzuweisungen: ") +
           QString::number(e.gesamt);
}

// Stops at the first error, with `feld` naming the input concerned: 1 keyword, 2 turnover, 3
// count.
StichwortPruefung StichwortEingabePruefen(const StichwortEingabe& e, int jahr) {
    StichwortPruefung p;
    if (e.stichwortId <= 0) {
        p.fehler = QStringLiteral("Wählen Sie ein Stichwort aus!");
        p.feld = 1;
        return p;
    }
    StichwortAuftrag a;
    a.stichwortId = e.stichwortId;
    a.vorhandeneMitzaehlen = e.mitzaehlen;
    if (!e.betrag.trimmed().isEmpty()) {
        bool ok = false;
        a.minimum = core::DottedTextToFloat(e.betrag.trimmed(), &ok);
        if (!ok) {
            p.fehler = QStringLiteral("Der Wert für den Umsatz ist ungültig!");
            p.feld = 2;
            return p;
        }
    }
    // An empty text leaves the maximum at no limit, while a typed 0 is rejected.
    if (!e.anzahl.trimmed().isEmpty()) {
        bool ok = false;
        a.maximum = e.anzahl.trimmed().toInt(&ok);
        if (!ok || a.maximum < 1) {
            p.fehler = QStringLiteral("Der Wert für die Anzahl ist ungültig!");
            p.feld = 3;
            return p;
        }
    }
    if (a.minimum == 0 && a.maximum == 0)
        p.frage = QStringLiteral("Möchten Sie allen Adressen, die im Jahr ") +
                  QString::number(jahr) +
                  QStringLiteral(" einen Umsatz gemacht haben, das Stichwort \"") + e.stichwort +
                  QStringLiteral("\" zuweisen?");
    p.auftrag = a;
    return p;
}

}  // namespace vx::batch::statistics
