/*
 * Totals time entries, checks for entries without an end and closes them. Closing takes each open
 * entry's end from the start of the same employee's next entry that day, or from his attendance
 * record when there is none. The functions move or reconfigure cursors that others use too, so
 * scope guards put controls, index, master link and the rule switch back on every way out,
 * exceptions included.
 */
#include "worktime/entries/OffeneZeiten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/TableValues.h"
#include "worktime/entries/ZeitText.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

#include <QScopeGuard>

namespace vx::worktime {

namespace {

using db::Table;

// The sign-out of an employee on a day in seconds: the end of his last attendance record.
std::optional<int> abmeldeZeit(TDatenModulArbeitszeit& az, int benutzer, const QDate& tag) {
    auto records = detail::ownCursor(az.datenModul(), az.TArbeitszeiten);
    records->setIndexName(QStringLiteral("BenutzerIdx"));
    records->setRange({benutzer, tag}, {benutzer, tag});
    std::optional<int> latestStart, ende;
    for (records->first(); !records->eof(); records->next()) {
        // Records of another MeldeArt are passed over, so they can neither supply the end nor hide
        // one.
        if (records->fieldByName("MeldeArt").asString() != QLatin1String("4"))
            continue;
        const int von = records->fieldByName("ZeitVon").asInteger();
        // The record with the latest start decides, even when it has no end: 28800 to 43200
        // followed by 45000 without an end gives nullopt, not 43200. With equal starts the one met
        // later in the walk wins.
        if (!latestStart || von >= *latestStart) {
            latestStart = von;
            const db::Field& bis = records->fieldByName("ZeitBis");
            ende = bis.isNull() ? std::nullopt : std::optional<int>(bis.asInteger());
        }
    }
    // An end of 0 seconds is treated like a missing one.
    if (!ende || *ende <= 0)
        return std::nullopt;
    return ende;
}

}  // namespace

std::optional<ZeitSummeWerte> ZeitSumme(Table& zeiten) {
    ZeitSummeWerte s;
    bool alleIgnorieren = false;
    zeiten.disableControls();
    // The guard also covers the return after Cancel, which would otherwise leave the controls
    // disabled.
    const auto enable = qScopeGuard([&zeiten] { zeiten.enableControls(); });
    for (zeiten.first(); !zeiten.eof(); zeiten.next()) {
        // Once "Alle ignorieren" was chosen, the remaining incomplete entries of this walk pass
        // without a question. The choice is local, so the next call asks again.
        if (zeiten.fieldByName("Zeit").isNull() && !alleIgnorieren) {
            const ui::DialogResult r = ui::askWithButtons(
                QStringLiteral("Unvollständige Zeitangaben!"), ui::MessageKind::Error,
                {ui::DialogResult::Ignore, ui::DialogResult::All, ui::DialogResult::Cancel},
                {QStringLiteral("&Ignorieren"), QStringLiteral("&Alle ignorieren"), QString()});
            if (r == ui::DialogResult::All)
                alleIgnorieren = true;
            else if (r != ui::DialogResult::Ignore)
                return std::nullopt;
        }
        // An ignored entry is not skipped: its Wert still goes into the total.
        s.wert += zeiten.fieldByName("Wert").asFloat();
        // Everything is summed in minutes, so no carry is needed: 1 h 50 and 0 h 20 give 130.
        s.minuten += zeiten.fieldByName("Stunden").asInteger() * 60 +
                     zeiten.fieldByName("Minuten").asInteger();
    }
    return s;
}

// Splits the minutes again for display: 130 gives 130 / 60 = 2 hours and 130 % 60 = 10 minutes,
// shown as 2:10.
QString ZeitSummeText(const ZeitSummeWerte& summe, int decimals) {
    return QStringLiteral("Summe aller Zeiten:\rZeit: ") +
           ZeitText(quint16(summe.minuten / 60), quint16(summe.minuten % 60)) +
           QStringLiteral("\rWert: ") + core::FormatNumber(summe.wert, decimals);
}

bool CheckOffeneZeiterfassung(TDatenModul& dm, bool meldung,
                              const std::function<void()>& anzeigen) {
    Table& t = *dm.TZeiterfassung;
    db::DataSource* master = t.masterSource();
    const QString masterFields = t.masterFields();
    const QString index = t.indexName();
    // Runs on both returns and only after `anzeigen` has come back, so the callback still sees the
    // ranged cursor. The range goes first, because it was set on the index that is replaced next.
    const auto restore = qScopeGuard([&] {
        t.cancelRange();
        t.setIndexName(index);
        t.setMasterFields(masterFields);
        t.setMasterSource(master);
    });
    // With the master link in place the cursor would show just the entries of the current master
    // record, and open ones elsewhere would be missed.
    t.setMasterSource(nullptr);
    t.setIndexName(QStringLiteral("FehldatenIdx"));
    // The range runs from null up to and including 0:00, so an end of midnight counts as open just
    // like a missing one.
    t.setRange({QVariant()}, {QTime(0, 0)});
    if (t.isEmpty())
        return true;
    if (meldung)
        ui::showError(QStringLiteral("Nicht abgeschlossene Zeiterfassungseinträge vorhanden!"));
    if (anzeigen)
        anzeigen();
    return false;
}

int OffeneZeitenSchliessen(Table& zeiten, ZeiterfassungRegeln& regeln, TDatenModulArbeitszeit& az) {
    // The former value is kept instead of assuming false, so a caller that had already switched
    // the rules off finds them still off.
    const bool vorher = regeln.speicherRegelnAus;
    regeln.speicherRegelnAus = true;
    const auto rulesBack = qScopeGuard([&] { regeln.speicherRegelnAus = vorher; });
    // The search for the following entry runs on this second cursor, because `zeiten` must stay on
    // the record that is about to be edited.
    auto naechste = detail::ownCursor(az.datenModul(), zeiten);
    int geaendert = 0;
    // The view loses each entry that gets its end, so the walk goes over the records as taken
    // before, from the last one back.
    const std::vector<db::Bookmark> marks = zeiten.snapshot();
    // A record whose bookmark can no longer be reached is skipped and does not end the run.
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
        if (!zeiten.gotoBookmark(*it))
            continue;
        const db::Field& datum = zeiten.fieldByName("DatumVon");
        // Day-sheet rows hold a duration, never a clock time.
        if (datum.isNull() || !zeiten.fieldByName("ZeitBis").isNull() ||
            (zeiten.fieldByName("Status").asInteger() & ZeiterfassungRegeln::kTageszettel))
            continue;
        const int benutzer = zeiten.fieldByName("BenutzerID").asInteger();
        const QDate tag = datum.asDate();
        const QTime von = zeiten.fieldByName("ZeitVon").asTime();
        std::optional<QTime> ende;
        // Only the direct neighbour in the order employee, day, start is tried, and it must start
        // later. An entry from 8:00 followed by one from 10:30 ends at 10:30; a neighbour that
        // also starts at 8:00 gives no end, and the sign-out is used.
        if (naechste->findKey({benutzer, tag, von}) && naechste->next() && !naechste->eof() &&
            naechste->fieldByName("BenutzerID").asInteger() == benutzer &&
            naechste->fieldByName("DatumVon").asDate() == tag &&
            naechste->fieldByName("ZeitVon").asTime() > von)
            ende = naechste->fieldByName("ZeitVon").asTime();
        if (!ende) {
            // Seconds since midnight become a clock time: 61200 gives 17:00. QTime wraps at 24
            // hours, so 86400 would give 0:00, which the next check turns down.
            if (const std::optional<int> s = abmeldeZeit(az, benutzer, tag))
                ende = QTime(0, 0).addSecs(*s);
        }
        // An end at or before the start is not written. The entry stays open and is not counted.
        if (!ende || !(von < *ende))
            continue;
        try {
            zeiten.edit();
            zeiten.fieldByName("ZeitBis").setValue(*ende);
            zeiten.post();
            ++geaendert;
        } catch (const std::exception& e) {
            // A refused post can leave the cursor in edit state. The cancel drops the half-made
            // change so that the cursor can move on.
            if (zeiten.state() == db::State::Edit)
                zeiten.cancel();
            const auto* d = dynamic_cast<const db::DbError*>(&e);
            ui::showError((d ? d->message() : QString::fromLocal8Bit(e.what())) +
                          core::ErrorNumberText(57));
            // Leaves just the loop: the message with the number changed so far still follows.
            break;
        }
    }
    ui::showInformation(QString::number(geaendert) + QStringLiteral(" Zeit-Meldungen geändert."));
    return geaendert;
}

}  // namespace vx::worktime
