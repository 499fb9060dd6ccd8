/*
 * Decides which changes to an employee record may be saved, and corrects or completes the others,
 * through handlers on the table's events. installEmployeeRules builds one shared Rules object. Its
 * insert and edit events note the earlier birthday flag and phone text in EmployeeRuleState,
 * beforePost compares the record with them, and afterPost acts on what beforePost left there. A
 * refusal throws Aborted out of the event. Uniqueness is checked on the second cursor `link`, so
 * the record being saved keeps its place.
 */
#include "core/employees/EmployeeRules.h"

#include "core/employees/EmployeeRights.h"
#include "core/protocol/FieldProtocol.h"
#include "core/protocol/ProtocolSave.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

namespace vx::core {
namespace {

using vx::db::Field;
using vx::db::Table;

constexpr int kEmployeeKind = 1;

const char* const kTrueDefaults[] = {"Aktiv",          "DruckdatenBearbeiten", "ModulAdressen",
                                     "ModulArtikel",   "ModulBelege",          "ModulOffenePosten",
                                     "ModulFormulare", "ModulDruck",           "BriefSchreiben"};
const char* const kFalseDefaults[] = {"AutoLogin",
                                      "GeburtstagMelden",
                                      "Buchhaltung",
                                      "BriefLesen",
                                      "DarfBenutzerBearbeiten",
                                      "DarfMandantWechseln",
                                      "DarfNurLesen",
                                      "ZeitKostenstelle",
                                      "ZeitMaterial",
                                      "ZeitVersand",
                                      "ZeitInfo",
                                      "ZeitParallel",
                                      "ZeitOhneAuftrag",
                                      "AZPausenStempeln",
                                      "AZDienstgaenge",
                                      "AZLieferscheine",
                                      "AZNachtraege",
                                      "FestEingestellt",
                                      "TerminBenutzer",
                                      "ErsteBelegPos"};
const std::pair<const char*, int> kNumberDefaults[] = {
    {"Lohnklasse", 1}, {"BelegArtikelPreis", 1}, {"MemoQuickLink", 1},   {"MandantFarbe", 2},
    {"ERFreigabe", 0}, {"ERWiedervorlage", 0},   {"LinkObjektIndex", -1}};

// A column the table does not have is skipped, so the default lists may name more fields than a
// given table holds.
void setIfPresent(Table& t, const QString& name, const QVariant& v) {
    if (Field* f = t.findField(name))
        f->setValue(v);
}

Field& field(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

QString quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Throws instead of returning a result, so nothing after a failed check runs and callers need no
// return of their own.
[[noreturn]] void refuse(const QString& message) {
    vx::ui::showError(message);
    throw vx::db::Aborted();
}

// Booleans never set count as false, so that a first explicit false is no change.
bool sameStored(const Field& f, const QVariant& before, const QVariant& now) {
    if (f.dataType() == vx::db::FieldType::Boolean)
        return before.toBool() == now.toBool();
    // Filling an empty field or emptying a filled one is a change whatever the value; two nulls
    // are equal. Only when both sides hold something are the values compared.
    if (before.isNull() || now.isNull())
        return before.isNull() == now.isNull();
    return before == now;
}

void newRecordDefaults(Table& t) {
    for (const char* name : kTrueDefaults)
        setIfPresent(t, QString::fromLatin1(name), true);
    // Gives BelegLesen1 .. BelegLesen10 and BelegSchreiben1 .. BelegSchreiben10, the same range
    // isGuardedEmployeeField accepts.
    for (int n = 1; n <= 10; ++n) {
        setIfPresent(t, QStringLiteral("BelegLesen") + QString::number(n), true);
        setIfPresent(t, QStringLiteral("BelegSchreiben") + QString::number(n), true);
    }
    for (const char* name : kFalseDefaults)
        setIfPresent(t, QString::fromLatin1(name), false);
    for (const auto& [name, value] : kNumberDefaults)
        setIfPresent(t, QString::fromLatin1(name), value);
    setIfPresent(t, QStringLiteral("ErfasstBenutzerID"), toolsGlobals().CurrentUserID);
    setIfPresent(t, QStringLiteral("ErfasstDatum"), Clock::today());
}

// Used when the stampEdit hook is empty. The constant true tells beforePost that the edit was
// stamped, which it requires before it asks for the protocol comparison.
bool defaultStamp(Table& t) {
    setIfPresent(t, QStringLiteral("GeaendertBenutzerID"), toolsGlobals().CurrentUserID);
    setIfPresent(t, QStringLiteral("GeaendertDatum"), Clock::today());
    return true;
}

// Rights and logins change only by the administrator, also on his own record: a hidden page
// of a form is no protection.
void checkGuardedFields(Table& t) {
    // Inserts pass here because beforeInsert has already turned away anyone without the right. In
    // an edit, each guarded field is compared with its old value.
    if (t.state() != vx::db::State::Edit || MayEditEmployees())
        return;
    for (Field* f : t.fields()) {
        if (f->isCalculated() || !isGuardedEmployeeField(f->fieldName()))
            continue;
        if (!sameStored(*f, f->oldValue(), f->value()))
            refuse(QStringLiteral(
                "Sie dürfen Rechte, Kennung, EDV-Name, AutoLogin und Aktiv-Status von "
                "Mitarbeitern nicht ändern!"));
    }
}

// Needs the system switch and the hook together. Ask this before calling hooks.phoneSnapshot,
// which may be empty.
bool phoneIndexOn(const EmployeeRuleHooks& hooks) {
    return switches().System.TelefonIndex && hooks.phoneSnapshot;
}

// One object serves all the event lambdas. `save` exists only when hooks.protocol was given, so a
// check of `save` also covers the use of hooks.protocol.
struct Rules {
    EmployeeRuleHooks hooks;
    std::shared_ptr<EmployeeRuleState> state;
    std::shared_ptr<ProtocolSave> save;

    void beforeInsert(Table& t) {
        if (!MayEditEmployees())
            refuse(QStringLiteral("Sie dürfen keinen Mitarbeiter anlegen!"));
        // One existing record means that this insert creates the second employee, from which point
        // the login dialog matters. The answer decides only about the wiki; the insert goes on
        // either way.
        if (t.recordCount() == 1) {
            const vx::ui::DialogResult r = vx::ui::askWithButtons(
                QStringLiteral("Wenn Sie einen weiteren Mitarbeiter anlegen, verlangt Velmarix "
                               "beim Start eine Anmeldung mit Kennung und Passwort.\n"
                               "Dieser Prozess lässt sich über die AutoLogin-Funktion "
                               "automatisieren.\nWeiter Infos finden Sie im Online-Wiki."),
                vx::ui::MessageKind::Warning, {vx::ui::DialogResult::Ok, vx::ui::DialogResult::Yes},
                {QStringLiteral("&OK"), QStringLiteral("&zum Wiki")});
            if (r == vx::ui::DialogResult::Yes && hooks.openWiki)
                hooks.openWiki();
        }
    }

    // A new record has no earlier values. Without the reset, beforePost would compare it with
    // those of the employee edited last; the empty phoneBefore also makes afterPost report the
    // phone entry as added.
    void afterInsert(Table&) {
        state->geburtstagMeldenBefore = false;
        state->phoneBefore.clear();
    }

    void beforeEdit(Table& t) {
        const int current = toolsGlobals().CurrentUserID;
        // Without the right to edit employees, employee 5 may open record 5 but not record 6.
        // While CurrentUserID is 0 there is no own record to compare with, and the test is
        // skipped.
        if (!MayEditEmployees() && current >= 1 && field(t, "ID").asInteger() != current)
            refuse(QStringLiteral("Sie dürfen nur Ihren eigenen Datensatz bearbeiten!"));
    }

    // Runs before any field of the edit changes, so the state holds the values that beforePost
    // compares with.
    void afterEdit(Table& t) {
        state->geburtstagMeldenBefore = field(t, "GeburtstagMelden").asBoolean();
        state->phoneBefore = phoneIndexOn(hooks) ? hooks.phoneSnapshot(t) : QString();
    }

    // The order of the steps matters. Guarded fields are compared first, so that the corrections
    // of AutoLogin and Aktiv further down are not taken for forbidden changes by the user. The
    // number is filled in before it is checked for sign and uniqueness, and the protocol
    // comparison comes last, when the record holds its corrected values.
    void beforePost(Table& t) {
        checkGuardedFields(t);
        Field& id = field(t, "ID");
        if (!id.isNull() && id.asInteger() == 1 && field(t, "AutoLogin").asBoolean()) {
            vx::ui::showError(
                QStringLiteral("Der Administrator kann nicht per AutoLogin angemeldet werden!"));
            // The flag is taken back and the save goes on; only the login setting is lost, not the
            // rest of the user's input.
            field(t, "AutoLogin").setValue(false);
        }
        const bool editing = t.state() == vx::db::State::Edit;
        // False for an insert, which got its creation stamp in newRecordDefaults. A stampEdit hook
        // that returns false also leaves this save without a protocol comparison.
        const bool stamped = editing && (hooks.stampEdit ? hooks.stampEdit(t) : defaultStamp(t));
        // A number already entered is kept, and a required ID is not filled here. If the hook
        // returns nullopt, the ID stays null and the checks of its value below are passed over.
        if (id.isNull() && !id.required() && hooks.nextEmployeeNumber) {
            if (std::optional<int> n = hooks.nextEmployeeNumber())
                id.setValue(*n);
        }
        if (!id.isNull() && id.asInteger() < 0)
            refuse(QStringLiteral("Mitarbeiternummern dürfen nicht negativ sein!"));
        if (!id.isNull() && id.asInteger() == 1 && !field(t, "Aktiv").asBoolean()) {
            // Set before `aktiv` is read below, so that employee 1 counts as active in the
            // TerminBenutzer and birthday steps.
            field(t, "Aktiv").setValue(true);
            vx::ui::showError(
                QStringLiteral("Der Administrator kann nicht inaktiv gesetzt werden!"));
        }
        // The check has already spoken to the user, by message or question, so Aborted is thrown
        // directly; refuse() would show a second message.
        if (hooks.link && !PruefeBenutzerEindeutig(t, *hooks.link))
            throw vx::db::Aborted();
        Field& lohn = field(t, "Stundenlohn");
        // A null Stundenlohn stays null instead of becoming 0. With two decimals, 15.238 is stored
        // as 15.24.
        if (!lohn.isNull())
            lohn.setValue(
                RundeWert(hooks.currencyDecimals ? hooks.currencyDecimals() : 2, lohn.asFloat()));
        const bool aktiv = field(t, "Aktiv").asBoolean();
        if (!aktiv && field(t, "TerminBenutzer").asBoolean())
            field(t, "TerminBenutzer").setValue(false);
        if (switches().System.Geburtstag)
            birthday(t, aktiv);
        if (phoneIndexOn(hooks)) {
            state->phoneAfter = hooks.phoneSnapshot(t);
            // The ID doubles as the mark for afterPost: 0 means that the phone text is unchanged
            // and the index needs no update.
            state->phoneChangedId = state->phoneAfter != state->phoneBefore ? id.asInteger() : 0;
        }
        if (save) {
            std::optional<PendingProtocol> pending;
            // An insert, or an edit that was not stamped, arms the save with an empty `pending`.
            // arm() here and saved() in afterPost belong together.
            if (editing && stamped && hooks.link)
                pending = hooks.protocol->ProtokollChanging(kEmployeeKind, t, *hooks.link, false);
            save->arm(t.database(), std::move(pending));
        }
    }

    // Settles the flag first and then tells the list, so the list gets the value that is saved. An
    // inactive employee keeps the flag only if the user says yes.
    void birthday(Table& t, bool aktiv) {
        Field& melden = field(t, "GeburtstagMelden");
        if (!aktiv && melden.asBoolean() &&
            !vx::ui::askYesNo(QStringLiteral("Der Mitarbeiter ist inaktiv!\nSoll sein Geburtstag "
                                             "dennoch gemeldet werden?")))
            melden.setValue(false);
        Field& tag = field(t, "Geburtstag");
        // A birthday cannot be reported without a date, so the flag goes off without a question.
        if (melden.asBoolean() && tag.isNull())
            melden.setValue(false);
        const bool now = melden.asBoolean();
        // A flag that stays on is passed again because the date or name may have changed; on to
        // off is passed so that the row can be removed. Off before and after calls nothing.
        if ((now || now != state->geburtstagMeldenBefore) && hooks.birthdayList)
            hooks.birthdayList(field(t, "ID").asInteger(), now, tag.asDate(),
                               field(t, "Name").asString());
    }

    void afterPost(Table&) {
        if (save)
            save->saved();
        // Waits until the record is posted, so a refused save leaves the index alone. An empty
        // phoneBefore marks the entry as added, also for an edited employee who had no numbers
        // until now.
        if (phoneIndexOn(hooks) && state->phoneChangedId != 0 && hooks.updatePhoneIndex)
            hooks.updatePhoneIndex(state->phoneChangedId, state->phoneAfter,
                                   state->phoneBefore.isEmpty());
        // Clears the mark so that one change is not reported twice.
        state->phoneChangedId = 0;
    }
};

}  // namespace

bool isGuardedEmployeeField(const QString& name) {
    static const QStringList fixed{QStringLiteral("Aktiv"),
                                   QStringLiteral("Kennung"),
                                   QStringLiteral("EDVName"),
                                   QStringLiteral("AutoLogin"),
                                   QStringLiteral("DarfBenutzerBearbeiten"),
                                   QStringLiteral("DarfMandantWechseln"),
                                   QStringLiteral("DarfNurLesen"),
                                   QStringLiteral("ModulAdressen"),
                                   QStringLiteral("ModulArtikel"),
                                   QStringLiteral("ModulBelege"),
                                   QStringLiteral("ModulOffenePosten"),
                                   QStringLiteral("ModulFormulare"),
                                   QStringLiteral("ModulDruck"),
                                   QStringLiteral("Buchhaltung"),
                                   QStringLiteral("BriefLesen")};
    if (fixed.contains(name, Qt::CaseInsensitive))
        return true;
    for (const QLatin1String prefix :
         {QLatin1String("BelegLesen"), QLatin1String("BelegSchreiben")}) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            bool ok = false;
            // The whole rest of the name must be a number: "BelegLesen10" leaves "10" and is
            // guarded, while "BelegLesen11" is out of range and a bare "BelegLesen" fails the
            // conversion.
            const int n = name.mid(prefix.size()).toInt(&ok);
            if (ok && n >= 1 && n <= 10)
                return true;
        }
    }
    return false;
}

bool PruefeBenutzerEindeutig(Table& t, Table& link) {
    const Field& id = field(t, "ID");
    // Asked only while inserting; for an edited record the search would find the record itself.
    if (t.state() == vx::db::State::Insert && !id.isNull()) {
        vx::db::ViewGuard keep(link);
        if (link.locate(QStringLiteral("ID"), {id.asInteger()})) {
            vx::ui::showError(QStringLiteral("Die Mitarbeiternummer ") + id.asString() +
                              QStringLiteral(" ist bereits vergeben!"));
            return false;
        }
    }
    const QString kennung = field(t, "Kennung").asString();
    const QString edvName = field(t, "EDVName").asString();
    if (kennung.isEmpty() && edvName.isEmpty())
        return true;
    // -1 stands for a record without a number. beforePost refuses negative numbers, so it matches
    // no employee saved under these rules.
    const int ownId = id.isNull() ? -1 : id.asInteger();

    vx::db::ViewGuard keep(link);
    // Filters and ranges are lifted because a name held by a record hidden from the current view
    // is a conflict too.
    link.setFiltered(false);
    link.setFilterRecord({});
    link.cancelRange();
    // Each name is asked at its own field; the text of the holder comes from the link cursor.
    auto check = [&](const char* fieldName, const QString& value, const QString& activeText,
                     const QString& inactiveText) {
        // True means no conflict. The comparison is exact, so names that differ only in case do
        // not collide.
        if (value.isEmpty() || field(link, fieldName).asString() != value)
            return true;
        const QString holder = quoted(field(link, "Name").asString());
        if (field(link, "Aktiv").asBoolean()) {
            vx::ui::showError(activeText.arg(quoted(value), holder));
            return false;
        }
        if (!vx::ui::askYesNo(inactiveText.arg(holder, quoted(value))))
            return false;
        // The inactive holder loses the name through the link cursor, on which
        // installEmployeeRules sets no events, so his record does not pass through beforePost.
        link.edit();
        field(link, fieldName).clear();
        link.post();
        return true;
    };
    vx::db::SnapshotWalk walk(link);
    while (walk.next()) {
        // The record being saved is in the table as well and would otherwise collide with its own
        // names.
        if (!field(link, "ID").isNull() && field(link, "ID").asInteger() == ownId)
            continue;
        if (!check("Kennung", kennung,
                   QStringLiteral("Die Kennung %1 ist bereits an Benutzer %2 vergeben!"),
                   QStringLiteral("Der inaktive Benutzer %1 trägt bereits die Kennung %2!\n"
                                  "Soll diese entfernt werden?")))
            return false;
        if (!check("EDVName", edvName,
                   QStringLiteral("Der EDV-Name %1 ist bereits Benutzer %2 zugewiesen!"),
                   QStringLiteral("Dem inaktiven Benutzer %1 ist bereits der EDV-Name %2 "
                                  "zugewiesen!\nSoll dieser entfernt werden?")))
            return false;
    }
    return true;
}

void TBenutzerNewRecord(Table& benutzer) {
    newRecordDefaults(benutzer);
}

void TBenutzerGeburtstagSetText(Field& f, const QString& text) {
    // The present date goes in as the starting value and is replaced or emptied by
    // ValidateDateText. An empty result is written as an invalid QVariant, which clears the field.
    std::optional<QDate> date = f.isNull() ? std::nullopt : std::optional<QDate>(f.asDate());
    ValidateDateText(text, date, -1);
    f.setValue(date ? QVariant(*date) : QVariant());
}

// The link and protocol pointers are kept, not copied objects, so both must outlive the events on
// `benutzer`. The lambdas hold `rules` by shared_ptr, which keeps the object alive after this
// function returns.
std::shared_ptr<EmployeeRuleState> installEmployeeRules(Table& benutzer, EmployeeRuleHooks hooks) {
    auto rules = std::make_shared<Rules>();
    rules->state = std::make_shared<EmployeeRuleState>();
    if (hooks.protocol) {
        rules->save = std::make_shared<ProtocolSave>(*hooks.protocol);
        ProtocolSave::bind(benutzer, rules->save);
    }
    // Moved only after hooks.protocol has been read above.
    rules->hooks = std::move(hooks);
    benutzer.onNewRecord = [](Table& t) { newRecordDefaults(t); };
    benutzer.beforeInsert = [rules](Table& t) { rules->beforeInsert(t); };
    benutzer.afterInsert = [rules](Table& t) { rules->afterInsert(t); };
    benutzer.beforeEdit = [rules](Table& t) { rules->beforeEdit(t); };
    benutzer.afterEdit = [rules](Table& t) { rules->afterEdit(t); };
    benutzer.beforePost = [rules](Table& t) { rules->beforePost(t); };
    benutzer.afterPost = [rules](Table& t) { rules->afterPost(t); };
    // Refuses for everyone, the administrator included; an employee who leaves is set inactive
    // instead.
    benutzer.beforeDelete = [](Table&) {
        refuse(QStringLiteral("Benutzer dürfen nicht gelöscht werden!"));
    };
    return rules->state;
}

}  // namespace vx::core
