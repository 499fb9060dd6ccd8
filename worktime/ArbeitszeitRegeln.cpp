// The record rules of the working-time tables and the typed times of their fields.
#include "worktime/TDatenModulArbeitszeit.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/TableRules.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "worktime/FlexitimeLimits.h"
#include "worktime/ModelChecks.h"
#include "worktime/TableValues.h"
#include "worktime/WorktimeTexts.h"

#include <algorithm>

namespace vx::worktime {

using namespace detail;

namespace {

// Shows each failed check and stops the post when any failed.
void showFailedChecksAndAbort(const QStringList& failed) {
    // All messages are shown before the exception, so the user learns of every failed check in one
    // go. An empty list lets the post go on.
    for (const QString& text : failed)
        ui::showError(text);
    if (!failed.isEmpty())
        throw db::Aborted();
}

// Stores a typed time: a typing error is shown, no value empties the field.
void storeTypedTime(db::Field& field, const TypedValue& typed) {
    // An error without a value both shows the message and clears the field; the previous time is
    // not kept.
    if (typed.error)
        ui::showError(InvalidTimeText());
    if (typed.value)
        field.setAsInteger(*typed.value);
    else
        field.clear();
}

}  // namespace

// Hooks the rules into the table events, so they do not depend on which form starts the change.
// For TArbeitszeiten three members decide: EingabeModus selects the kind of a new record,
// LetzteAbrechnung closes the time before it, and AbrechnungLaeuft lifts that closure. The form is
// reached through the callbacks in formular, which may be unset, so each is tested before it is
// called.
void TDatenModulArbeitszeit::installRules() {
    db::Table& t = TArbeitszeiten;
    // Runs while the old row is still current: its date is carried to the new record through
    // NeuDatum, which onNewRecord reads. In mode 0 the date is today whatever row is selected, and
    // an empty table or a row without a valid date gives today too.
    t.beforeInsert.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        const QDate d = a.isOpen() && !a.isEmpty() ? a.fieldByName("Datum").asDate() : QDate();
        NeuDatum = EingabeModus > 0 && d.isValid() ? d : core::Clock::today();
    });
    t.onNewRecord.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        const int employee = dm_.TBenutzer && dm_.TBenutzer->isOpen()
                                 ? dm_.TBenutzer->fieldByName("ID").asInteger()
                                 : 0;
        QString kind;
        // Mode 0 makes a kind 4 record for the current user, mode 1 a kind 8 record for employee
        // 0, which readInput collects as general, mode 2 a kind the user picks, and mode 3 a
        // settlement of kind 9. Without a choice, without a meldeArtWaehlen callback or in another
        // mode, Aborted cancels the insert.
        switch (EingabeModus) {
            case 0:
                a.fieldByName("BenutzerID").setAsInteger(core::toolsGlobals().CurrentUserID);
                kind = QStringLiteral("4");
                break;
            case 1:
                a.fieldByName("BenutzerID").setAsInteger(0);
                kind = QStringLiteral("8");
                core::SetAuditFields(a, true);
                break;
            case 2: {
                a.fieldByName("BenutzerID").setAsInteger(employee);
                const std::optional<QString> chosen =
                    meldeArtWaehlen ? meldeArtWaehlen() : std::optional<QString>();
                if (!chosen)
                    throw db::Aborted();
                kind = *chosen;
                core::SetAuditFields(a, true);
                break;
            }
            case 3:
                a.fieldByName("BenutzerID").setAsInteger(employee);
                kind = QStringLiteral("9");
                break;
            default:
                throw db::Aborted();
        }
        a.fieldByName("MeldeArt").setAsString(kind);
        a.fieldByName("Datum").setAsDate(NeuDatum.isValid() ? NeuDatum : core::Clock::today());
        // Start values, which beforePost replaces with the form's choices when a form exists and
        // the mode is above 0. For kind 3, ZeitVon 2 stands for the whole day and 1 for less.
        if (kind == QLatin1String("3") || kind == QLatin1String("8")) {
            a.fieldByName("ZeitVon").setAsInteger(2);
            a.fieldByName("ZeitBis").setAsInteger(0);
        } else if (kind == QLatin1String("5") || kind == QLatin1String("6") ||
                   kind == QLatin1String("7")) {
            a.fieldByName("ZeitBis").setAsInteger(1);
        }
        if (formExists()) {
            if (formular.showBookingDirection)
                formular.showBookingDirection();
            if (formular.uncheckBreaks)
                formular.uncheckBreaks();
        }
    });
    t.beforeEdit.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        // While AbrechnungLaeuft is set, both refusals are skipped. Otherwise the day of the last
        // settlement is closed as well: with LetzteAbrechnung on 31 March, a row of 31 March is
        // refused and one of 1 April can be edited.
        if (AbrechnungLaeuft)
            return;
        if (str(a, "MeldeArt") == QLatin1String("9"))
            refuse(QStringLiteral("Der Abrechnungssatz kann nicht geändert werden!"));
        if (LetzteAbrechnung.isValid() && a.fieldByName("Datum").asDate() <= LetzteAbrechnung)
            refuse(QStringLiteral("Daten vor der letzten Abrechnung nicht änderbar!"));
    });
    t.beforePost.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        // The settlement day itself passes here, since the comparison is < and not <= as in
        // beforeEdit. With LetzteAbrechnung on 31 March, a new row dated 31 March gets through and
        // one dated 30 March is refused.
        if (!AbrechnungLaeuft && LetzteAbrechnung.isValid() &&
            a.fieldByName("Datum").asDate() < LetzteAbrechnung)
            refuse(QStringLiteral("Daten vor der letzten Abrechnung ") + DayText(LetzteAbrechnung) +
                   QStringLiteral(" nicht änderbar!"));
        const QString kind = str(a, "MeldeArt");
        if (kind.isEmpty())
            refuse(QStringLiteral("Arbeitszeit: Keine Melde-Art vorhanden!"));
        if (EingabeModus > 0 && formExists()) {
            std::optional<QDate> typed = a.fieldByName("Datum").asDate();
            if (formular.dateText &&
                core::ValidateDateText(formular.dateText(), typed, EingabeModus == 1 ? 1 : 0)) {
                if (typed)
                    a.fieldByName("Datum").setAsDate(*typed);
                else
                    a.fieldByName("Datum").clear();
            }
            // Comes after the typed date has been stored, so the recalculation starts from the
            // date the record will really carry.
            SetRecalcFrom(a.fieldByName("Datum").asDate());
            const auto on = [](const std::function<bool()>& f) { return f && f(); };
            if (kind == QLatin1String("2")) {
                a.fieldByName("ZeitVon").setAsInteger(on(formular.break1) ? 1 : 0);
                a.fieldByName("ZeitBis").setAsInteger(on(formular.break2) ? 1 : 0);
            }
            if ((kind == QLatin1String("3") || kind == QLatin1String("8")) &&
                str(a, "MeldeCodeIDa").trimmed().isEmpty()) {
                ui::showError(QStringLiteral("Geben Sie einen Meldecode an!"));
                if (formular.focusCode)
                    formular.focusCode();
                throw db::Aborted();
            }
            if (kind == QLatin1String("3"))
                a.fieldByName("ZeitVon").setAsInteger(on(formular.wholeDay) ? 2 : 1);
            if (kind == QLatin1String("8"))
                a.fieldByName("ZeitVon").setAsInteger(2);
            // Kinds are compared as text, which works as a range for one-digit codes: "5" to "8"
            // pass, "4" and "9" do not. A kind 8 record thus ends up with ZeitVon 2 and ZeitBis 0
            // or 1.
            if (kind == QLatin1String("3") ||
                (kind >= QLatin1String("5") && kind <= QLatin1String("8")))
                a.fieldByName("ZeitBis").setAsInteger(on(formular.firstChoice) ? 1 : 0);
        }
        // A work record that ends before it starts would drop the day from the settlement.
        const Opt von = opt(a, "ZeitVon");
        const Opt bis = opt(a, "ZeitBis");
        // Stands outside the form block, so it holds in mode 0 too. A record from 480 to 470 is
        // refused, one from 480 to 480 passes, and one with either time still empty is let
        // through.
        if (kind == QLatin1String("4") && von && bis && *bis < *von)
            refuse(InvalidTimeText());
    });
    t.beforePost.add(kStempel, db::RulePhase::Stamp, [](db::Table& a) {
        // In modes 1 and 2 onNewRecord has already set the audit fields of a new record; this rule
        // covers changes to existing ones.
        if (a.state() == db::State::Edit)
            core::SetAuditFields(a, true);
    });
    t.beforeDelete.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        const QDate d = a.fieldByName("Datum").asDate();
        if (!AbrechnungLaeuft && LetzteAbrechnung.isValid()) {
            const bool settlement = str(a, "MeldeArt") == QLatin1String("9");
            // The last settlement can be taken back, but the rows it covers cannot be removed
            // before it. With LetzteAbrechnung on 31 March, the kind 9 row of that day can be
            // deleted, while a kind 4 row of the same day and a settlement of 28 February cannot.
            if (settlement ? d < LetzteAbrechnung : d <= LetzteAbrechnung)
                refuse(QStringLiteral("Daten vor der letzten Abrechnung nicht änderbar!"));
        }
        SetRecalcFrom(d);
    });
    t.afterDelete.add(kRegel, db::RulePhase::After, [this](db::Table&) {
        if (formExists() && formular.findLastSettlement)
            formular.findLastSettlement();
    });

    TAZMeldeCode.onNewRecord.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        // New codes start as deletable; the beforeDelete rule below protects those with Loeschbar
        // false.
        c.fieldByName("Loeschbar").setAsBoolean(true);
        c.fieldByName("Allgemein").setAsBoolean(false);
        c.fieldByName("TextWeiss").setAsBoolean(true);
    });
    TAZMeldeCode.beforePost.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        if (c.fieldByName("Verrechnung").asInteger() < 1)
            refuse(QStringLiteral("Geben Sie die Art der Verrechnung an!"));
    });
    TAZMeldeCode.beforeDelete.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        if (!c.fieldByName("Loeschbar").asBoolean())
            refuse(QStringLiteral("Dieser Eintrag darf nicht gelöscht werden!"));
    });
    TAZZeiten.onNewRecord.add(kRegel, db::RulePhase::Check, [](db::Table& z) {
        z.fieldByName("Pause1Bezahlt").setAsBoolean(false);
        z.fieldByName("Pause2Bezahlt").setAsBoolean(false);
    });
    TAZZeiten.beforePost.add(kRegel, db::RulePhase::Check,
                             [](db::Table& z) { showFailedChecksAndAbort(CheckTimeModel(z)); });
    TAZZuschlag.beforePost.add(kRegel, db::RulePhase::Check, [](db::Table& z) {
        showFailedChecksAndAbort(CheckSurchargeModel(z));
    });
    TAZRundung.onNewRecord.add(kRegel, db::RulePhase::Check, [](db::Table& r) {
        r.fieldByName("RundenAnfang").setAsInteger(0);
        r.fieldByName("RundenEnde").setAsInteger(0);
    });
    TAZGrenzen.onNewRecord.add(kRegel, db::RulePhase::Check,
                               [](db::Table& g) { g.fieldByName("Verarbeitung").setAsInteger(1); });
    TBenutzerAZ.onNewRecord.add(kRegel, db::RulePhase::Check, [this](db::Table& b) {
        if (dm_.TBenutzer && dm_.TBenutzer->isOpen())
            b.fieldByName("BenutzerID").setAsInteger(dm_.TBenutzer->fieldByName("ID").asInteger());
        b.fieldByName("UeberstundenInGleitzeit").setAsBoolean(false);
    });
    // TArbeitszeiten is left out of this list because it has its own stamp rule above.
    for (db::Table* m :
         {&TBenutzerAZ, &TAZZeiten, &TAZRundung, &TAZMeldeCode, &TAZGrenzen, &TAZZuschlag}) {
        m->onNewRecord.add(kStempel, db::RulePhase::Stamp, &core::SetNewUser);
        m->beforePost.add(kStempel, db::RulePhase::Stamp, &core::SetEditUser);
    }
}

void TDatenModulArbeitszeit::installTexts() {
    // The fields exist once the layout is read: the handlers are set when the view opens.
    TArbeitszeiten.afterOpen.add(kRegel, db::RulePhase::After, [](db::Table& a) {
        for (const char* name : {"ZeitVon", "ZeitBis"}) {
            // Index 4 is the first letter after "Zeit": V in ZeitVon, B in ZeitBis. The flag is
            // captured by value because the handler outlives the loop.
            const bool von = name[4] == 'V';
            db::Field& f = a.fieldByName(name);
            // The stored number means different things by kind, for example a time in a kind 4 row
            // and a break flag in a kind 2 row. Both directions therefore pass the row's MeldeArt
            // along.
            f.onGetText = [von](const db::Field& field, bool) {
                db::Table& t = field.table();
                return RecordTimeText(str(t, "MeldeArt"), opt(t, field.fieldName()), von);
            };
            f.onSetText = [](db::Field& field, const QString& text) {
                const auto typed = RecordTimeFromText(str(field.table(), "MeldeArt"), text);
                // No result at all leaves the field as it was, whereas a result without a value
                // clears it in storeTypedTime.
                if (typed)
                    storeTypedTime(field, *typed);
            };
        }
        for (const char* name : {"GleitZeit", "UeberStunden"}) {
            db::Field& f = a.fieldByName(name);
            f.onGetText = [](const db::Field& field, bool) {
                return BalanceText(field.isNull() ? Opt() : Opt(field.asInteger()));
            };
            f.onSetText = [](db::Field& field, const QString& text) {
                storeTypedTime(field, BalanceFromText(text));
            };
        }
    });
    // Finds the time fields by name, so one handler serves three tables. Pause1Von and
    // SollStunden1 match; Pause1Bezahlt, a yes/no field, and Zuschlag1, a decimal number, keep
    // their normal text. TAZRundung must stay out of the loop below, since its ZeitBisArt and
    // PauseVonArt would match the prefixes and be shown as times.
    const auto modelTimes = [](db::Table& t) {
        for (db::Field* f : t.fields()) {
            const QString n = f->fieldName();
            const bool time =
                n.startsWith(QLatin1String("SollStunden")) ||
                n.startsWith(QLatin1String("GleitZeit")) ||
                n.startsWith(QLatin1String("KernZeit")) ||
                (n.startsWith(QLatin1String("Pause")) && !n.endsWith(QLatin1String("Bezahlt"))) ||
                n == QLatin1String("HalberTag") || n.startsWith(QLatin1String("ZeitBis")) ||
                n.startsWith(QLatin1String("ZeitAb")) || n == QLatin1String("VerwertungsEinheit");
            if (!time)
                continue;
            f->onGetText = [](const db::Field& field, bool) {
                return ModelTimeText(field.isNull() ? Opt() : Opt(field.asInteger()));
            };
            f->onSetText = [](db::Field& field, const QString& text) {
                storeTypedTime(field, ModelTimeFromText(text));
            };
        }
    };
    for (db::Table* t : {&TAZZeiten, &TAZZuschlag, &TAZGrenzen})
        t->afterOpen.add(kRegel, db::RulePhase::After, modelTimes);

    // A master record with a key that exists already is refused with a message that says so.
    for (db::Table* m : {&TAZZeiten, &TAZZuschlag, &TAZGrenzen, &TAZMeldeCode, &TAZRundung})
        m->onPostError.add(kRegel, db::ErrorPhase::Decide, &core::duplicateKeyPostError);
    // The tables mark no field required; the module asks for these on every save.
    const std::pair<db::Table*, QStringList> required[] = {
        {&TArbeitszeiten, {"BenutzerID", "Datum", "MeldeArt"}},
        {&TBenutzerAZ, {"DatumAb", "JahresUrlaub", "ZeitenIDa", "ZuschlagIDa", "GrenzenIDa"}},
        {&TAZZeiten, {"IDa", "Bezeichnung"}},
        {&TAZRundung,
         {"DatumAb", "ZeitVonArt", "ZeitVonWertIG", "ZeitVonWertAG", "ZeitBisArt", "ZeitBisWertIG",
          "ZeitBisWertAG", "PauseVonArt", "PauseVonWert", "PauseBisArt", "PauseBisWert"}}};
    // The list is captured by copy, because the array is local and the rule runs at a later open,
    // when this function has long returned.
    for (const auto& [table, fields] : required)
        table->afterOpen.add(kPflicht, db::RulePhase::After, [fields](db::Table& t) {
            for (const QString& name : fields)
                t.fieldByName(name).setRequired(true);
        });
}

}  // namespace vx::worktime
