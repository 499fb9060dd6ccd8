/*
 * Works out how many minutes of scheduled break fall inside the current time-recording entry.
 * CalcPauseInMeldung runs calc and reports its failure; calc finds the contract in force, from it
 * the time model, and then that model's break columns for the weekday. The contract is kept
 * between calls and only its end is checked, so the entries of one employee should come in
 * ascending date order. The last dialog answer, held in PauseAntwort, decides whether further
 * entries are still worked on.
 */
#include "worktime/PauseInMeldung.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "worktime/SettleWalk.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/TableValues.h"

#include <QTime>

namespace vx::worktime {

using detail::ownCursor;
using detail::str;

namespace {

// Entries whose end is a duration (day sheets) carry this status bit.
constexpr int kEndeIstDauer = 0x80;
constexpr int kUrlaubFeiertag = 4;

int minuteOfDay(const QTime& t) {
    return t.hour() * 60 + t.minute();
}

}  // namespace

void PauseInMeldung::ResetPausenCache() {
    // Without a valid end date the next calc reloads the contract, whoever the employee is;
    // Minuten is left alone because calc zeroes it itself.
    PauseAntwort = ui::DialogResult::Yes;
    benutzer_ = 0;
    gueltigBis_ = QDate();
    zeitenIDa_.clear();
}

bool PauseInMeldung::problem(int benutzerId, const QString& text) {
    if (PauseAntwort != ui::DialogResult::Ignore) {
        QString name;
        if (db::Table* b = az_.datenModul().TBenutzer; b && b->isOpen()) {
            const QVariantList v =
                b->lookup(QStringLiteral("ID"), {benutzerId}, QStringLiteral("Name"));
            if (!v.isEmpty())
                name = v.first().toString();
        }
        PauseAntwort = ui::askWithButtons(
            QStringLiteral("Mitarbeiter-Nr. ") + QString::number(benutzerId) + QLatin1Char('-') +
                name + QStringLiteral(":\r") + text,
            ui::MessageKind::Confirmation,
            {ui::DialogResult::Yes, ui::DialogResult::Cancel, ui::DialogResult::Ignore},
            {QStringLiteral("&Weiter"), QStringLiteral("Abbrechen"), QStringLiteral("Ignorieren")});
    }
    // True for Yes and Ignore lets calc end as a success with Minuten still 0; Cancel turns into a
    // failure.
    return PauseAntwort != ui::DialogResult::Cancel;
}

bool PauseInMeldung::CalcPauseInMeldung() {
    const bool ok = calc();
    if (!ok)
        ui::showError(QStringLiteral(
            "In Arbeitszeitmeldung enthaltene Pause konnte nicht ermittelt werden!"));
    return ok;
}

bool PauseInMeldung::calc() {
    Minuten = 0;
    db::Table* e = az_.datenModul().TZeiterfassung;
    if (!e || !e->isOpen() || e->isEmpty())
        return false;
    // An entry that holds a duration or has no end yet offers no span for a break, so it succeeds
    // with 0 minutes.
    if ((e->fieldByName(QStringLiteral("Status")).asInteger() & kEndeIstDauer) != 0 ||
        e->fieldByName(QStringLiteral("ZeitBis")).isNull())
        return true;
    const int benutzerId = e->fieldByName(QStringLiteral("BenutzerID")).asInteger();
    const QDate tag = e->fieldByName(QStringLiteral("DatumVon")).asDate();

    // The contract in force on the day, kept for the employee until the next one starts.
    if (benutzerId != benutzer_ || !gueltigBis_.isValid() || gueltigBis_ <= tag) {
        // An answer given for one employee must not silence the questions for the next.
        if (benutzerId != benutzer_)
            PauseAntwort = ui::DialogResult::Yes;
        auto c = ownCursor(az_.datenModul(), az_.TBenutzerAZ);
        QDate ab, bis;
        QString zeiten;
        for (c->first(); !c->eof(); c->next()) {
            if (c->fieldByName(QStringLiteral("BenutzerID")).asInteger() != benutzerId)
                continue;
            const QDate d = c->fieldByName(QStringLiteral("DatumAb")).asDate();
            if (!d.isValid())
                continue;
            // Latest start up to the day, and below it the earliest start after the day. With
            // contracts from 1 January and 1 July, 15 March gets the January one; the end is
            // exclusive, so an entry of 1 July reloads.
            if (d <= tag && (!ab.isValid() || d > ab)) {
                ab = d;
                zeiten = c->fieldByName(QStringLiteral("ZeitenIDa")).asString();
            } else if (d > tag && (!bis.isValid() || d < bis)) {
                bis = d;
            }
        }
        if (!ab.isValid())
            return problem(benutzerId, QStringLiteral("Die Arbeitszeit-Daten für den ") +
                                           DayText(tag) +
                                           QStringLiteral(" konnten nicht geladen werden!"));
        benutzer_ = benutzerId;
        gueltigBis_ = bis.isValid() ? bis : QDate(9999, 12, 31);
        zeitenIDa_ = zeiten;
    }
    if (PauseAntwort != ui::DialogResult::Yes)
        return false;

    db::Table* b = az_.datenModul().TBenutzer;
    if (!b || !b->isOpen() || !b->locate(QStringLiteral("ID"), {benutzerId}))
        return false;
    // Employees who clock their breaks get none from the model; findField comes first because the
    // column may be absent.
    if (b->findField(QStringLiteral("AZPausenStempeln")) &&
        b->fieldByName(QStringLiteral("AZPausenStempeln")).asBoolean())
        return true;

    auto m = ownCursor(az_.datenModul(), az_.TAZZeiten);
    if (!m->locate(QStringLiteral("IDa"), {zeitenIDa_}))
        return problem(benutzerId, QStringLiteral("Die Arbeitszeiten \"") + zeitenIDa_ +
                                       QStringLiteral("\" konnten nicht geladen werden!"));

    int w = tag.dayOfWeek();
    auto r = ownCursor(az_.datenModul(), az_.TArbeitszeiten);
    // A holiday uses Sunday's breaks.
    r->setRange(QVariantList{0, tag}, QVariantList{0, tag});
    for (r->first(); !r->eof(); r->next()) {
        const QVariantList v = az_.TAZMeldeCode.lookup(
            QStringLiteral("IDa"), {str(*r, "MeldeCodeIDa")}, QStringLiteral("Verrechnung"));
        if (!v.isEmpty() && v.first().toInt() == kUrlaubFeiertag)
            w = 7;
    }
    // The same cursor is searched below for the employee's own record, which lies outside the
    // range of number 0.
    r->cancelRange();

    const int von = minuteOfDay(e->fieldByName(QStringLiteral("ZeitVon")).asTime());
    const int bis = minuteOfDay(e->fieldByName(QStringLiteral("ZeitBis")).asTime());
    bool gearbeitet[2] = {false, false};
    // In a record of kind 2 the times are marks: a positive ZeitVon means the first break was
    // worked through, a positive ZeitBis the second.
    if (r->locate(QStringLiteral("BenutzerID;Datum;MeldeArt"),
                  {benutzerId, tag, QStringLiteral("2")})) {
        gearbeitet[0] = r->fieldByName(QStringLiteral("ZeitVon")).asInteger() > 0;
        gearbeitet[1] = r->fieldByName(QStringLiteral("ZeitBis")).asInteger() > 0;
    }
    for (int i = 0; i < 2; ++i) {
        // The weekday is part of the column name: on a Wednesday the first break is Pause1Von3 to
        // Pause1Bis3.
        const QString n = QString::number(i + 1), d = QString::number(w);
        db::Field& pv = m->fieldByName(QStringLiteral("Pause") + n + QStringLiteral("Von") + d);
        db::Field& pb = m->fieldByName(QStringLiteral("Pause") + n + QStringLiteral("Bis") + d);
        if (pv.isNull() || pb.isNull() || gearbeitet[i])
            continue;
        // Only a break strictly inside counts, and then in full. One from 720 to 750 adds 30 to an
        // entry from 480 to 1020 and nothing to an entry starting at 720.
        if (von < pv.asInteger() && pb.asInteger() < bis)
            Minuten += pb.asInteger() - pv.asInteger();
    }
    return true;
}

}  // namespace vx::worktime
