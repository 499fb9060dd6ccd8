/*
 * Hooks defaults, save steps and a link check for appointment rows onto a table's events, all
 * under one rule name so that detach() can take them off by it. On a save, beforePost() rewrites
 * dependent fields, may stop the save by throwing db::Aborted, and leaves in ErinnerungsFlag
 * whether a reminder is due. afterPost() then reads that flag to reach the reminder program. The
 * flag belongs to the object and not to a row, so all tables attached to one object share it, and
 * newRecord() and afterEdit() clear it before the next row is worked on.
 */
#include "calendar/appointments/TerminRegeln.h"

#include "calendar/appointments/TerminTexte.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::calendar {

namespace {

using db::Field;
using db::Table;

const QString kRule = QStringLiteral("calendar.termine");
// A date far in the past: a reminder set to it passes the "today or earlier" test at the end of
// beforePost() and so counts as due on the same save.
const QDate kSofort(1980, 1, 1);

Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

int aktuellerBenutzer() {
    return core::toolsGlobals().CurrentUserID;
}

// Only Yes counts as consent; any other result of the dialog is taken as a refusal.
bool frage(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Warning;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

}  // namespace

TerminRegeln::TerminRegeln(TDatenModul& dm) : dm_(dm) {}

TerminRegeln::~TerminRegeln() = default;

void TerminRegeln::attach(Table& t) {
    t.onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t.beforePost.add(kRule, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
    t.afterPost.add(kRule, db::RulePhase::After, [this](Table& r) { afterPost(r); });
    t.afterEdit.add(kRule, db::RulePhase::After, [this](Table& r) { afterEdit(r); });
    t.beforeDelete.add(kRule, db::RulePhase::Check, [this](Table& r) { beforeDelete(r); });
    // The field objects are made anew when the cursor opens.
    t.afterOpen.add(kRule, db::RulePhase::After, [this](Table& r) { timeTexts(r); });
    // A table that is already open will not fire afterOpen until it is opened again, so its fields
    // are prepared here.
    if (t.isOpen())
        timeTexts(t);
}

void TerminRegeln::detach(Table& t) {
    for (auto* e : {&t.onNewRecord, &t.beforePost, &t.beforeDelete})
        e->remove(kRule);
    for (auto* e : {&t.afterPost, &t.afterEdit, &t.afterOpen})
        e->remove(kRule);
    // Removing the events does not reach the text handlers, because those sit on the field
    // objects. They are reset one by one, and only an open table is asked for its fields.
    if (t.isOpen()) {
        for (const char* name : {"Zeit", "ZeitBis", "ErinnernZeit"})
            if (Field* time = t.findField(QString::fromLatin1(name)))
                time->onSetText = nullptr;
    }
}

// Runs after each opening. A table that lacks one of the fields is accepted and the field skipped.
// The handler completes what was typed before storing it, so "830" goes into the field as "08:30".
void TerminRegeln::timeTexts(Table& t) {
    for (const char* name : {"Zeit", "ZeitBis", "ErinnernZeit"}) {
        if (Field* time = t.findField(QString::fromLatin1(name)))
            time->onSetText = [](Field& field, const QString& text) {
                field.setAsString(NormalizeTimeText(text));
            };
    }
    for (const char* name : {"Datum", "ArtIDa"})
        if (Field* required = t.findField(QString::fromLatin1(name)))
            required->setRequired(true);
}

void TerminRegeln::newRecord(Table& t) {
    f(t, "Datum").setValue(core::Clock::today());
    // "T" sends the row through the appointment branch of beforePost() unless the caller sets
    // another kind before saving.
    f(t, "TerminKontakt").setValue(QStringLiteral("T"));
    f(t, "Status").setValue(QStringLiteral("N"));
    f(t, "MandantID").setValue(dm_.Mandant.ID);
    for (const char* flag : {"Kalenderwoche", "DruckAB", "DruckTasche", "Privat"})
        f(t, flag).setValue(false);
    f(t, "BelegID").setValue(-1);
    f(t, "Farbe").setValue(0);
    f(t, "Signal").setValue(0);
    f(t, "Prioritaet").setValue(2);
    core::SetAuditFields(t, false);
    // Drops what the previous save left behind. Code that presets a reminder has to set the flag
    // after this handler has run, or the preset is lost.
    ErinnerungsFlag = false;
}

// Searches through the cursor kept in benutzer_ and not on the data module's own table. An id of 0
// or less, a missing table and an unknown employee all give 0, which beforePost() takes as a
// mismatch with a client whose ID is not 0, so the save is refused.
int TerminRegeln::benutzerMandant(int id) {
    if (id <= 0 || !dm_.TBenutzerLink)
        return 0;
    Table& b = core::ownCursor(benutzer_, *dm_.TBenutzerLink);
    if (!b.findKey({id}))
        return 0;
    return f(b, "MandantID").asInteger();
}

// The order of the steps matters. Half reminders are cleared before step 4 derives Erinnern from
// the reminder date, and step 7 needs the date that step 4 may have replaced. Each abort leaves
// the row unsaved, but field changes made by earlier steps remain in the edit buffer.
void TerminRegeln::beforePost(Table& t) {
    const int benutzer = f(t, "BenutzerID").asInteger();
    // 1. An employee's appointments belong to his main client.
    if (!core::switches().TermineGlobal && !f(t, "BenutzerID").isNull() &&
        benutzerMandant(benutzer) != dm_.Mandant.ID) {
        ui::showError(
            QStringLiteral("Mitarbeiter-Termine können nur beim Hauptmandanten des "
                           "jeweiligen Mitarbeiters angelegt werden!"));
        throw db::Aborted();
    }
    // 2. A week appointment has no times and may move to the weekday the client sets.
    if (f(t, "Kalenderwoche").asBoolean()) {
        f(t, "Zeit").clear();
        f(t, "ZeitBis").clear();
        // With a setting of 5, a week appointment entered on a Wednesday moves two days on to
        // Friday. A setting of 0 or less leaves the date as entered.
        const int set = dm_.Mandant.TermineKWSet;
        if (set > 0 && !f(t, "Datum").isNull())
            f(t, "Datum").setValue(WochentagDerWoche(f(t, "Datum").asDate(), set));
    }
    // 3. Half a reminder is none.
    Field& erDatum = f(t, "ErinnernDatum");
    Field& erZeit = f(t, "ErinnernZeit");
    // True when exactly one of the two is null. Afterwards both are set or both are empty, until
    // step 4 sets a date of its own.
    if (erDatum.isNull() != erZeit.isNull()) {
        erDatum.clear();
        erZeit.clear();
    }
    // 4. By row kind.
    const QString kind = f(t, "TerminKontakt").asString();
    if (kind == u"T") {
        // A row without an employee is treated like one for somebody else. The past date replaces
        // any reminder date that was entered, while ErinnernZeit stays as it is and may be null.
        // Erinnern therefore becomes 1 in this case.
        if (f(t, "BenutzerID").isNull() || benutzer != aktuellerBenutzer())
            erDatum.setValue(kSofort);  // the other employee is reminded at once
        f(t, "Erinnern").setValue(erDatum.isNull() ? 0 : 1);
    } else if (kind == u"K") {
        f(t, "Erinnern").setValue(0);
        // The gap is filled from the recording user first, because the next assignment copies
        // BenutzerID into ErledigtBenutzerID and would otherwise copy a null.
        if (f(t, "BenutzerID").isNull())
            f(t, "BenutzerID").setValue(f(t, "ErfasstBenutzerID").value());
        f(t, "ErledigtBenutzerID").setValue(f(t, "BenutzerID").value());
    } else if (kind == u"I") {
        const QString status = f(t, "Status").asString();
        f(t, "Erinnern").setValue(InfoErinnern(status));
        // An info that already has a reminder keeps its moment on later saves; only one without
        // gets the past date and the current time.
        if (erDatum.isNull()) {
            if (status == u"X")
                f(t, "ErfasstDatum").setValue(core::Clock::today());
            erDatum.setValue(kSofort);
            const QTime now = core::Clock::now().time();
            // Rebuilding the time from its parts drops the milliseconds.
            erZeit.setValue(QTime(now.hour(), now.minute(), now.second()));
        }
    } else {
        f(t, "Erinnern").setValue(0);
    }
    // 5. The change stamp.
    if (t.state() == db::State::Edit)
        core::SetAuditFields(t, true);
    // 6. The type of an appointment with a preset reminder is remembered for the next one.
    if (ErinnerungsFlag) {
        core::IniFile::writeString(core::GetUserIniName(aktuellerBenutzer()),
                                   QStringLiteral("Kalender"), QStringLiteral("ArtIDa"),
                                   f(t, "ArtIDa").asString());
    }
    // 7. A reminder after the appointment is asked about.
    if (!erDatum.isNull()) {
        const QDate er = erDatum.asDate();
        const QDate datum = f(t, "Datum").asDate();
        // On the same day the times decide, and only if both are present: a 10:00 reminder for a
        // 9:30 appointment is asked about, one without a time is not. The 1980 date set in step 4
        // does not lead to the question for appointments after it.
        const bool nachher =
            er > datum || (er == datum && !f(t, "Zeit").isNull() && !erZeit.isNull() &&
                           erZeit.asTime() > f(t, "Zeit").asTime());
        if (nachher && !frage(QStringLiteral("Die Erinnerungszeit liegt nach dem Termin!\r"
                                             "Ist das gewollt?"))) {
            // Cleared so that a second attempt to save the same row does not run step 6 again.
            ErinnerungsFlag = false;
            throw db::Aborted();
        }
    }
    // Due only while a reminder is pending: a contact record keeps none, a read or done info
    // none any more.
    ErinnerungsFlag = f(t, "Erinnern").asInteger() == 1 && !erDatum.isNull() &&
                      core::Clock::today() >= erDatum.asDate();
}

// Does nothing unless beforePost() found the reminder due. The first call passes true and ends the
// matter if it succeeds. If it fails the user is asked, and only a Yes leads to the second call,
// with false.
void TerminRegeln::afterPost(Table&) {
    if (!ErinnerungsFlag)
        return;
    const QString programDir = dm_.programDir();
    const QString parameter = shell::reminderParameter(aktuellerBenutzer(), dm_.Verzeichnisse(),
                                                       core::switches().TermineGlobal, programDir);
    if (shell::StartReminderProgram(true, parameter, programDir, reminder))
        return;
    if (frage(QStringLiteral("Die Termin-Erinnerung ist nicht geladen!\r"
                             "Soll diese jetzt geladen werden?")))
        shell::StartReminderProgram(false, parameter, programDir, reminder);
}

// A due flag left by the last save would otherwise be read by step 6 as a preset reminder of the
// row now being edited.
void TerminRegeln::afterEdit(Table&) {
    ErinnerungsFlag = false;
}

void TerminRegeln::beforeDelete(Table& t) {
    // The hook may be unset, and then the deletion goes ahead unchecked. If it is set, a true
    // result stops the deletion.
    const auto& check = dm_.hooks().checkLinks;
    if (check && check(kTerminSatzart, f(t, "ID").asInteger()))
        throw db::Aborted();
}

}  // namespace vx::calendar
