/*
 * Builds one object that owns the task rules, operations, groups and follow-up calendar, and links
 * them to the desk, the key ports, the booking services and the task editor through function
 * hooks. Its constructor fills the hooks and its destructor empties the shared ones, so the tasks
 * work exactly as long as the result of installTaskWiring lives. Menu commands are registered
 * separately and reach the object through a file-wide pointer that they test on each call. Desk
 * and key calls run through lambdas into the operations or into the single editor, which is made
 * on demand and shown modally. Several of these calls pass through a wrapper that turns exceptions
 * into error reports.
 */
#include "apps/velmarix/TaskWiring.h"

#include "addresses/AddressRules.h"
#include "apps/velmarix/FileIndicatorWiring.h"
#include "apps/velmarix/NachfassWiring.h"
#include "apps/velmarix/Subsystems.h"
#include "calendar/links/RecordLinks.h"
#include "calendar/tasks/InternalLink.h"
#include "calendar/tasks/TaskFields.h"
#include "calendar/tasks/TaskGroups.h"
#include "calendar/tasks/TaskList.h"
#include "calendar/tasks/TaskOperations.h"
#include "calendar/tasks/TaskRules.h"
#include "calendar/tasks/forms/TDlgAufgabenGruppe.h"
#include "calendar/tasks/forms/TDlgWiedervorlage.h"
#include "calendar/tasks/forms/TFormAufgaben.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/BelegTelefonwahl.h"
#include "document_editor/TakeOver.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/BelegTexte.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WindowService.h"
#include "printforms/values/AddressLines.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shell/tasks/TaskServices.h"
#include "stock/forms/InventarFenster.h"
#include "worktime/entries/forms/TDlgAufgabeZeit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QWidget>

namespace vx::app {

namespace {

using calendar::tasks::OfferRef;

// Whether the desk of the main window lists the offer follow-up tasks.
bool deskListsFollowUps() {
    // The button is found by object name, and the first window that has one decides. Without such
    // a button the answer is false.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("ButtonNachfassen")))
            return b->isChecked();
    }
    return false;
}

// The desk's stop-watch button follows its row.
void followDeskRow(db::Table& desk, db::Field* field) {
    // A change that names another field is skipped, while a notification without a field goes on
    // and recomputes the button.
    if (field && field->fieldName() != u"StatusDatum")
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The desk's own button: the task editor has one of that name too.
        QWidget* panel = w->findChild<QWidget*>(QStringLiteral("PanelAufgaben"));
        auto* b =
            panel ? panel->findChild<QAbstractButton*>(QStringLiteral("ButtonTimer")) : nullptr;
        if (!b)
            continue;
        const bool row = desk.isOpen() && !desk.isEmpty();
        // With the desk closed or empty, the state is asked for group 0 with no running watch, so
        // no field is read from a row that does not exist.
        const calendar::tasks::TimerButtonState s =
            calendar::tasks::TimerButtonFor(row ? desk.fieldByName("StatusGruppe").asInteger() : 0,
                                            row && !desk.fieldByName("StatusDatum").isNull());
        // The button also needs an installed stopWatch service, so it stays disabled when a row
        // would allow the watch but nothing could handle the click.
        b->setEnabled(s.enabled && shell::tasks::taskServices().stopWatch);
        b->setChecked(s.pressed);
    }
}

// Errors of the data layer end here, reported, instead of in the window's event.
template <class F>
void reported(const char* routine, F&& f) {
    // An abort is dropped without a message, and its handler stands first so that the general one
    // cannot report it. The caller gets no sign of a failure; callers that need a result set a
    // variable inside f and look at it afterwards.
    try {
        f();
    } catch (const db::Aborted&) {
    } catch (const std::exception& e) {
        core::ReportError(QString::fromLatin1(routine), {}, QString::fromUtf8(e.what()));
    }
}

OfferRef offerOf(db::Table& belege) {
    const printforms::AufgabeBelegBezug b = printforms::SetAufgabeBelegBezug(belege);
    OfferRef ref{b.artId, b.gruppeId, b.id, b.status, b.adresseId, 0};
    // The field is searched with findField because a view may lack it; the id then keeps the 0 it
    // was built with.
    if (const db::Field* m = belege.findField("Mitarbeiter2ID"))
        ref.mitarbeiter2Id = m->asInteger();
    return ref;
}

struct TaskWiring;
// Set as the last step of the wiring's constructor and cleared as the first step of its
// destructor, so code that finds it non-null sees a fully built object. It has room for one wiring
// at a time.
TaskWiring* installedTasks = nullptr;
// The reference kind of a task that refers to an address.
constexpr int kVerweisAdresse = -110;

// Booking and cancelling an offer open, complete or delete its follow-up task.
class OfferTasks final : public documents::KalenderDienst {
public:
    // Both references are kept, so the data module and the operations must outlive this object; as
    // a member of TaskWiring it is declared after the operations and destroyed before them.
    OfferTasks(TDatenModul& dm, calendar::tasks::TaskOperations& ops) : dm_(dm), ops_(ops) {}
    void BelegAufgabe(const documents::BelegDaten& b, int modus) override {
        OfferRef ref{b.ArtID, b.GruppeID, b.ID, b.Status, b.AdresseID, 0};
        if (dm_.TBelegeLink) {
            // The booking data is not used for the second staff member, so it is looked up by
            // group and number. When the document is not found the value stays 0.
            const QVariantList v =
                dm_.TBelegeLink->lookup(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID},
                                        QStringLiteral("Mitarbeiter2ID"));
            if (!v.isEmpty())
                ref.mitarbeiter2Id = v.first().toInt();
        }
        // Reported here, so an exception from the follow-up task does not travel back into the
        // booking that called this service.
        reported("AngebotNachfassen", [&] { ops_.AngebotNachfassen(false, modus, ref); });
    }

private:
    TDatenModul& dm_;
    calendar::tasks::TaskOperations& ops_;
};

// Owns the task objects and publishes them. Many lambdas stored in shared services capture its
// address, which is why it is built in place, cannot be copied and must clear those services when
// it ends.
struct TaskWiring {
    TaskWiring(TDatenModul& dm, documents::BuchungsDienste& d)
        : dm(dm),
          dienste(d),
          rules(dm),
          ops(dm),
          groups(dm, rules),
          offers(dm, ops),
          nachfassen(dm, rules) {
        // The rule hooks are filled before rules.install() below, so whatever the installation
        // sets off already finds them.
        rules.hooks().deskShowsFollowUps = &deskListsFollowUps;
        rules.hooks().groupRecount = [this](int id) { groups.recount(id); };
        rules.hooks().inventoryRefresh = &stock::InventarAufgabenAuffrischen;
        // A task's record link is told and taken as every record link is.
        rules.hooks().linkText = [](db::Table& task, bool indent) {
            // The record links are asked for on each call and may be absent; the task then simply
            // has no link text.
            const calendar::RecordLinks* links = calendar::recordLinks();
            return links ? links->LinkAnzeigeText(task, indent) : QString();
        };
        ops.hooks().datensatzKontext =
            [](int kind, const QString& prefix) -> std::optional<calendar::tasks::RememberedLink> {
            // An empty result means nothing could be remembered: either there are no record links
            // or the context could not be set for this kind. Otherwise the fields are read from
            // the shared context right after it was set.
            calendar::RecordLinks* links = calendar::recordLinks();
            if (!links || !links->SetDatensatzKontext(kind, false, prefix, true))
                return std::nullopt;
            const calendar::DatensatzKontext& k = links->kontext();
            return calendar::tasks::RememberedLink{k.MandantID,  k.LinkTable,    k.LinkID,
                                                   k.LinkIDa,    k.LinkGruppeID, k.LinkBarcode,
                                                   k.KontextText};
        };
        ops.hooks().groupName = [this](int id) { return groups.name(id); };
        shell::tasks::taskServices().updateGroupOrder = [this](int id) { groups.recount(id); };
        // A running watch is stopped through its dialog, which books the minutes.
        ops.hooks().stopWatchDialog = [this](bool done) {
            // The member is written as this->dm because the constructor's parameter of the same
            // name hides it and is not captured by the lambda.
            worktime::AufgabeZeitAnzeigen(*this->dm.TAufgaben, done);
        };
        ops.hooks().choiceFree = &ui::selectDialogFree;
        ops.hooks().choose = [](const calendar::tasks::ChoiceRequest& r) {
            return ui::selectChoiceIndex({r.headline, r.buttons, r.texts, r.helpNumber});
        };
        rules.hooks().verweisText = [this](int code, int key) {
            return ops.VerweisText(code, key);
        };
        ops.hooks().adresseText = [](int id) {
            addresses::AddressRules* a = installedRules().addresses;
            // Without address rules the text falls back to the bare number, for example
            // "Adresse-Nr. 12" for id 12.
            return a ? a->AdresseText(id, false)
                     : QStringLiteral("Adresse-Nr. ") + QString::number(id);
        };
        rules.install();
        shell::tasks::TaskServices& s = shell::tasks::taskServices();
        s.complete = [this] {
            reported("AufgabeErledigen", [this] { ops.AufgabeErledigen(true); });
        };
        s.postpone = [this](int days, const QDate& date) {
            reported("AufgabeAufschieben", [&] { ops.AufgabeAufschieben(days, date); });
        };
        s.stopWatch = [this] { ops.AufgabeStoppuhr(false); };
        s.markRead = [this] { return ops.AufgabeGelesen(); };
        s.remember = [this](int kind) { ops.MerkenFuerVerknuepfung(kind); };
        s.rememberedText = [this] {
            // A linkTable of 0 or less counts as nothing remembered and gives an empty text,
            // whatever kontextText holds.
            return ops.merker().linkTable > 0 ? ops.merker().kontextText : QString();
        };
        s.linkToRemembered = [this](db::Table& task) {
            reported("AufgabeVerknuepfen", [&] { ops.AufgabeVerknuepfen(task); });
        };
        s.groupName = [this](int id) {
            // The optional is filled inside the reported call, so when loading the groups throws,
            // the caller receives nullopt and can tell the failure from a group's name.
            std::optional<QString> name;
            reported("AufgabenGruppenLaden", [&] { name = groups.name(id); });
            return name;
        };
        s.linkText = [this](int textKind) {
            db::Table* desk = this->dm.TBenutzerAufgaben;
            // The text is taken from the desk's current row, so a closed or empty desk gives an
            // empty string. Of the text kinds, 1 sets the flag passed to InternerLinkText and
            // other numbers leave it off.
            if (!desk || !desk->isOpen() || desk->isEmpty())
                return QString();
            return calendar::tasks::InternerLinkText(desk->fieldByName("Beschreibung").asString(),
                                                     textKind == 1)
                .text;
        };
        s.followLink = [this] {
            if (db::Table* desk = this->dm.TBenutzerAufgaben; desk && desk->isOpen())
                ops.InternerLinkAusfuehren(*desk);
        };
        s.createDialog = [this] { return createEditor(); };
        // A new desk lets the offer's follow-up dialog go; the editor makes it anew.
        s.deskRebuilt = [this] { nachfassen.release(); };
        s.showDialog = [this](db::Table& task, bool fromPanel) {
            // The desk steps through its view; a record's own task view (an item's tasks) is
            // stepped through without the desk's buttons to the linked records.
            if (fromPanel)
                return showEditor(this->dm.TBenutzerAufgaben);
            // The editor already works on the task table, so passing that very table gives no list
            // to step through. Another view is handed on as the list, with navigation switched off
            // explicitly; otherwise a non-null list would switch it on.
            return showEditor(&task != this->dm.TAufgaben ? &task : nullptr, false);
        };
        ops.hooks().createEditor = [this] { return createEditor(); };
        ops.hooks().showEditor = [this] { return showEditor(nullptr); };
        shell::KeyPorts::NewTask& key = shell::keyPorts().task;
        key.create = [this] { return createEditor(); };
        key.fill = [this](const shell::FileLinkValues& link, int art, const QDate& datum) {
            fillNewTask(link, art, datum);
        };
        key.drop = [this] {
            // Cancels an entry still being inserted, such as one begun by fillNewTask, and leaves
            // a table in any other state alone.
            if (this->dm.TAufgaben->state() == db::State::Insert)
                this->dm.TAufgaben->cancel();
        };
        key.show = [this] { showEditor(nullptr); };
        dienste.kalender = &offers;
        if (db::Table* desk = dm.TBenutzerAufgaben)
            if (db::DataSource* source = dm.dataSource(desk))
                QObject::connect(source, &db::DataSource::dataChanged, &context,
                                 [desk](db::Field* f) { followDeskRow(*desk, f); });
        installedTasks = this;
    }
    ~TaskWiring() {
        // Cleared before anything else, so that a command arriving during the teardown finds no
        // wiring.
        installedTasks = nullptr;
        // The service is reset only while it still points to this object's calendar service; one
        // set by somebody else in the meantime stays.
        if (dienste.kalender == &offers)
            dienste.kalender = nullptr;
        shell::tasks::TaskServices& s = shell::tasks::taskServices();
        // The entries from here on hold lambdas that captured this object and would dangle after
        // it. A service added in the constructor must be cleared here as well.
        s.complete = nullptr;
        s.postpone = nullptr;
        s.stopWatch = nullptr;
        s.markRead = nullptr;
        s.remember = nullptr;
        s.rememberedText = nullptr;
        s.linkToRemembered = nullptr;
        s.groupName = nullptr;
        s.updateGroupOrder = nullptr;
        s.linkText = nullptr;
        s.followLink = nullptr;
        s.createDialog = nullptr;
        s.showDialog = nullptr;
        s.deskRebuilt = nullptr;
        shell::keyPorts().task = {};
    }

    // The one editor, made at its first use.
    bool createEditor() {
        if (!editor) {
            editor = std::make_unique<calendar::tasks::TDlgWiedervorlage>(dm);
            calendar::tasks::WiedervorlageHooks& h = editor->hooks();
            h.erledigen = [this] { ops.AufgabeErledigen(true); };
            h.gelesen = [this] { return ops.AufgabeGelesen(); };
            h.groupName = [this](int id) { return groups.name(id); };
            h.hatGruppen = [this] { return !groups.groups().empty(); };
            // Cancelling the dialog and confirming it without a group, that is with an id of 0 or
            // less, both return nullopt.
            h.gruppeWaehlen = [this]() -> std::optional<int> {
                calendar::tasks::TDlgAufgabenGruppe dlg;
                dlg.fill(groups.groups());
                if (ui::runModal(dlg) != ui::DialogResult::Ok || dlg.chosenId() <= 0)
                    return std::nullopt;
                return dlg.chosenId();
            };
            // The archive of the entry, as the archive key opens it.
            h.dateien = [](db::Table& aufgabe) { return recordHasFiles(4, aufgabe); };
            h.ablage = [this](QWidget* origin) { shell::OpenDateiAblage(dm, origin, false); };
            h.telefonWahl = [this](const calendar::tasks::DialLink& link) { telefonWahl(link); };
        }
        return true;
    }
    // The dial key on whom the task's link names, as the document editor dials.
    void telefonWahl(const calendar::tasks::DialLink& link) {
        calendar::tasks::DialLookups l;
        l.ansprechpartnerAdresse = [this](int id) -> std::optional<int> {
            const QVariantList v = dm.TAnsLink ? dm.TAnsLink->lookup(QStringLiteral("ID"), {id},
                                                                     QStringLiteral("AdresseID"))
                                               : QVariantList();
            if (v.isEmpty() || v.first().isNull())
                return std::nullopt;
            return v.first().toInt();
        };
        l.beleg = [this](int gruppe, int id) -> std::optional<calendar::tasks::DialTarget> {
            const QVariantList v =
                dm.TBelegeLink ? dm.TBelegeLink->lookup(
                                     QStringLiteral("GruppeID;ID"), {gruppe, id},
                                     QStringLiteral("AdresseID;AnprechpartnerID;EmpfangsCode"))
                               : QVariantList();
            // A document without an address cannot be dialled and gives no target. A missing
            // receiver code becomes -1 while a missing contact becomes 0: a row of address 17 with
            // the other two fields null yields 17, 0 and -1.
            if (v.size() < 3 || v.at(0).isNull())
                return std::nullopt;
            return calendar::tasks::DialTarget{v.at(0).toInt(), v.at(1).toInt(),
                                               v.at(2).isNull() ? -1 : v.at(2).toInt()};
        };
        const std::optional<calendar::tasks::DialTarget> ziel =
            calendar::tasks::TaskDialTarget(link, l);
        if (!ziel)
            return;
        const beleg::TelefonWahl wahl =
            beleg::BelegTelefonNummern(dm, ziel->adresseId, ziel->ansprechpartnerId, ziel->code);
        // A title alone or numbers alone are enough to open the dialog; it stays closed when both
        // are empty.
        if (!wahl.titel.isEmpty() || !wahl.nummern.isEmpty())
            ui::telefonwahlDialog(wahl.titel, wahl.nummern);
    }
    // The editor on the task view's row, stepping through `liste` when given (the desk's
    // view, with the buttons to the linked records).
    int showEditor(db::Table* liste, std::optional<bool> navigation = std::nullopt) {
        if (!createEditor())
            return int(ui::DialogResult::Cancel);
        editor->setListe(liste);
        editor->setNavigation(navigation.value_or(liste != nullptr));
        // The list may be a window's own view that goes with it, also when the run failed.
        const auto vergessen = qScopeGuard([this] {
            editor->setListe(nullptr);
            editor->setNavigation(false);
        });
        return int(ui::runModal(*editor));
    }
    // The tasks of the filter in their window, shown modally and released.
    void showFormAufgaben(const calendar::tasks::AufgabenFilter& filter) {
        // The window lives on the stack, so it is gone when the modal run ends. Its callback opens
        // the shared editor without a list to step through.
        calendar::tasks::TFormAufgaben form(dm, rules, filter, [this] { showEditor(nullptr); });
        form.PanelHeadline->setText(QStringLiteral("  ") + filter.headline);
        ui::runModal(form);
    }
    // The tasks linked to the current record of the window `origin`.
    void AufgabenZumDatensatz(QWidget* origin) {
        const shell::Resolution r =
            shell::ResolveCurrentRecord(dm, origin, false, QStringLiteral("Aufgaben"));
        // A window without a current record, or one whose kind is not positive, ends here; this
        // method shows no message of its own.
        if (!r.ok || r.kind() <= 0)
            return;
        calendar::tasks::AufgabenFilter f;
        const core::RecordContext& c = r.record.context;
        // The whole key is copied, since a record may be identified by number, text, group or
        // barcode, and the filter has a field for each.
        f.mandantId = c.mandantId;
        f.linkTable = c.kind;
        f.linkId = c.linkId;
        f.linkIDa = c.linkIda;
        f.linkGruppeId = c.linkGruppeId;
        f.linkBarcode = c.linkBarcode;
        f.headline = r.record.caption;
        showFormAufgaben(f);
    }
    // A new entry of kind `art` on the task view, linked to `link` when it names a record.
    void fillNewTask(const shell::FileLinkValues& link, int art, const QDate& datum) {
        db::Table& t = *dm.TAufgaben;
        // A row already being inserted is filled instead of appending a second one. The row is not
        // posted here; the editor or the port's drop function decides what becomes of it.
        if (t.state() != db::State::Insert)
            t.append();
        // Short form for setting a field of the new row by name, used for the values below.
        const auto set = [&t](const char* name, const QVariant& v) {
            t.fieldByName(name).setValue(v);
        };
        set("Art", art);
        set("Datum", datum);
        set("MandantID", link.mandantId ? link.mandantId : dm.Mandant.ID);
        // Without a linked record LinkTable keeps the value the new row came with, while the other
        // link fields get fillers: kind 0 gives LinkID -1, LinkIDa "X", LinkGruppeID -1 and
        // LinkBarcode -1. With a positive kind all five come from the link.
        if (link.kind > 0)
            set("LinkTable", link.kind);
        set("LinkID", link.kind > 0 ? link.linkId : -1);
        set("LinkIDa", link.kind > 0 ? link.linkIda : QStringLiteral("X"));
        set("LinkGruppeID", link.kind > 0 ? link.linkGruppeId : -1);
        set("LinkBarcode", link.kind > 0 ? link.linkBarcode : -1);
        set("BenutzerID", core::toolsGlobals().CurrentUserID);
    }
    TaskWiring(const TaskWiring&) = delete;
    TaskWiring& operator=(const TaskWiring&) = delete;

    TDatenModul& dm;
    documents::BuchungsDienste& dienste;
    // The order of these members matters: groups, offers and nachfassen are built from rules or
    // ops, so those two must be declared earlier. Destruction runs in reverse and keeps them alive
    // until their users are gone.
    calendar::tasks::TaskRules rules;
    calendar::tasks::TaskOperations ops;
    calendar::tasks::TaskGroups groups;
    OfferTasks offers;
    NachfassKalender nachfassen;
    // Empty until createEditor first runs. Its hooks capture the wiring, which owns it and so
    // outlives it.
    std::unique_ptr<calendar::tasks::TDlgWiedervorlage> editor;
    // The connections to the desk's data source go with it.
    QObject context;
};

}  // namespace

std::shared_ptr<void> installTaskWiring(TDatenModul& dm, documents::BuchungsDienste& dienste) {
    // The shared pointer remembers the real type behind void, so dropping the last copy runs the
    // wiring's destructor. The wiring keeps references to both arguments, so the caller must let
    // the result go before either of them ends.
    return std::make_shared<TaskWiring>(dm, dienste);
}

calendar::tasks::TaskRules* installedTaskRules() {
    // The address points into the wiring and ends with it, so callers should ask again instead of
    // keeping it past a change of client.
    return installedTasks ? &installedTasks->rules : nullptr;
}

NachfassKalender* installedNachfassKalender() {
    return installedTasks ? &installedTasks->nachfassen : nullptr;
}

void releaseOfferFollowUp() {
    // Lets the follow-up dialog go while the wiring itself stays installed; without a wiring there
    // is nothing to do.
    if (installedTasks)
        installedTasks->nachfassen.release();
}

calendar::tasks::TaskOperations* installedTaskOperations() {
    return installedTasks ? &installedTasks->ops : nullptr;
}

namespace {

// The documents' current record while the tasks are installed; nullptr otherwise.
db::Table* aktuellerBeleg() {
    // A non-null result also proves that installedTasks is set, which is why the commands below
    // use the wiring after testing the record alone.
    db::Table* b = installedTasks ? installedTasks->dm.TBelege : nullptr;
    return b && b->isOpen() && !b->isEmpty() ? b : nullptr;
}

}  // namespace

// Registers the menu commands and the editor extension. The commands look up installedTasks when
// they run, so they may be registered before a wiring exists, and they do nothing while there is
// none.
void registerTaskParts(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("AufgabenOhneMitarbeiter1"), [](QWidget*) {
        if (TaskWiring* w = installedTasks) {
            calendar::tasks::AufgabenFilter f;
            f.benutzerId = 0;
            f.headline = QStringLiteral("Aufgaben ohne Mitarbeiterzuweisung");
            reported("ShowFormAufgaben", [&] { w->showFormAufgaben(f); });
        }
    });
    // The lists' task commands: the tasks linked to their current record.
    for (const char* name :
         {"mitAdresseverknpfteAufgaben1", "Aufgabenanzeigen1", "mitBelegverknpfteAufgaben1"})
        c.addCommand(QString::fromLatin1(name), [](QWidget* origin) {
            // The three command names share this handler; the window the command came from
            // determines which record is resolved.
            if (TaskWiring* w = installedTasks)
                reported("AufgabenZumDatensatz", [&] { w->AufgabenZumDatensatz(origin); });
        });
    // The address list's tasks that refer to its address (not linked to it).
    c.addCommand(QStringLiteral("aufAdresseverweisendeAufgaben1"), [](QWidget*) {
        TaskWiring* w = installedTasks;
        db::Table* a = w ? w->dm.TAdressen : nullptr;
        if (!a || !a->isOpen() || a->isEmpty())
            return;
        const auto text = [a](const char* name) { return a->fieldByName(name).asString(); };
        calendar::tasks::AufgabenFilter f;
        f.mandantId = w->dm.Mandant.ID;
        // A reference is searched by a reserved kind in the group field together with modus 1. For
        // address 25 the filter holds group -110 and id 25, and linkTable is not set.
        f.linkGruppeId = kVerweisAdresse;
        f.linkId = a->fieldByName("ID").asInteger();
        f.modus = 1;
        f.headline = QStringLiteral("Verweise auf ADRESSE Nr. ") + text("ID") +
                     QStringLiteral(" - ") + text("Name1") + QStringLiteral(", ") + text("Plz") +
                     QLatin1Char(' ') + text("Ort");
        reported("ShowFormAufgaben", [&] { w->showFormAufgaben(f); });
    });
    // The document list's tasks that refer to its document (not linked to it).
    c.addCommand(QStringLiteral("aufBelegverweisendeAufgaben1"), [](QWidget*) {
        TaskWiring* w = installedTasks;
        db::Table* b = aktuellerBeleg();
        if (!b)
            return;
        const auto text = [b](const char* name) { return b->fieldByName(name).asString(); };
        calendar::tasks::AufgabenFilter f;
        f.mandantId = w->dm.Mandant.ID;
        // For a document the group field carries the document's own group instead of a reserved
        // kind, so group and number together name it.
        f.linkGruppeId = b->fieldByName("GruppeID").asInteger();
        f.linkId = b->fieldByName("ID").asInteger();
        f.modus = 1;
        f.headline = QStringLiteral("Verweise auf ") + documents::BelegGruppeName(f.linkGruppeId) +
                     QStringLiteral(" Nr. ") + text("ID") + QStringLiteral(" / ") + text("Zeile2") +
                     QStringLiteral(", ") + text("Zeile6");
        reported("ShowFormAufgaben", [&] { w->showFormAufgaben(f); });
    });
    // The document list's follow-up of its current offer: the task is made, or shown when
    // there is one.
    c.addCommand(QStringLiteral("AngebotsTerminanlegen1"), [](QWidget*) {
        TaskWiring* w = installedTasks;
        db::Table* b = aktuellerBeleg();
        if (!b)
            return;
        // An offer counts as active with status 3; any other status stops here with the message
        // before a task is touched.
        if (b->fieldByName("Status").asInteger() != 3) {
            ui::showError(QStringLiteral("Dieses Angebot ist nicht aktiv!"));
            return;
        }
        // This menu call passes true and mode 1, while the booking service and the editor's hook
        // pass false.
        reported("AngebotNachfassen", [&] { w->ops.AngebotNachfassen(true, 1, offerOf(*b)); });
    });
    c.addCommand(QStringLiteral("AdminWarnung"), [](QWidget*) {
        // Takes effect for the user with id 1; for other users the command does nothing and says
        // nothing.
        if (TaskWiring* w = installedTasks; w && core::toolsGlobals().CurrentUserID == 1)
            w->rules.state().adminWarnung = true;
    });
    beleg::addEditorExtension([](TFormBeleg& e) {
        // The offer's follow-up dialog beside the editor.
        if (TaskWiring* w = installedTasks)
            e.setKalender(&w->nachfassen);
        // The hook is stored in the editor it refers to, so capturing the editor by reference fits
        // its lifetime. The wiring is looked up at each call, because it may have ended or been
        // replaced since the editor was made.
        e.takeOver().hooks.angebotNachfassen = [&e] {
            if (TaskWiring* w = installedTasks)
                reported("AngebotNachfassen",
                         [&] { w->ops.AngebotNachfassen(false, 3, offerOf(e.kontext().TBelege)); });
        };
    });
}

}  // namespace vx::app
