/*
 * Builds the appointment module with its dialogs and info window and links them to the program by
 * filling callbacks in the key ports, the data module's hooks, the task services and the module's
 * own window ports. Those callbacks hold plain pointers or references, so the destructor empties
 * the ones set by the constructor before it deletes the module. The pages on the address and
 * open-items lists are attached separately, once those lists exist. Document editors are served by
 * a static registration that looks the module up in their data module at each call instead of
 * going through this object.
 */
#include "apps/velmarix/TerminAssembly.h"

#include "apps/velmarix/NachfassWiring.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/TaskWiring.h"

#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TermineAnbindung.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "batch/jobs/PrintingJobs.h"
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/forms/TFormKalender.h"
#include "calendar/appointments/forms/TFormTerminUebersicht.h"
#include "calendar/appointments/forms/TerminDialoge.h"
#include "calendar/appointments/forms/TerminePage.h"
#include "calendar/people/forms/InfoFenster.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/OwnCursor.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/BelegKalender.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/PositionFelder.h"
#include "documents/checks/BelegFelderPruefung.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "printforms/FormulareRules.h"
#include "printforms/channel/PrinterLocate.h"
#include "shell/keys/KeyPorts.h"
#include "shell/tasks/TaskServices.h"

#include <QApplication>

namespace vx::app {

namespace {

// A document's appointments, on the appointment module of the editor's data module.
void belegTermineZeigen(TDatenModul& dm, const beleg::TerminBereich& b,
                        const beleg::BelegTerminKontext& k) {
    // The cast is unchecked, so the Termin slot has to hold a TDatenModulTermin or nothing.
    // Without the module, or with its table closed, the request ends without a message.
    auto* modul =
        static_cast<calendar::TDatenModulTermin*>(dm.module(core::ClientModuleSlot::Termin));
    if (!modul || !modul->TTermine->isOpen())
        return;
    // An unset mandantId is passed on as 0.
    calendar::ShowFormTerminUebersicht(*modul, b.mandantId.value_or(0), b.gruppeId, b.belegId,
                                       {.adresseId = k.adresseId,
                                        .ansprechpartnerId = k.ansprechpartnerId,
                                        .gruppeId = k.gruppeId,
                                        .belegId = k.belegId});
}

// The editor's calendar side where no task wiring brings the follow-up dialog: its calls do
// nothing and it never counts as made.
class BelegTermine final : public QObject, public beleg::BelegKalender {
public:
    // The owner is the QObject parent and deletes this object with itself; dm is only referenced
    // and has to outlive it.
    BelegTermine(TDatenModul& dm, QObject* owner) : QObject(owner), dm_(dm) {}
    bool nachfassenVorhanden() const override { return false; }
    bool nachfassenSichtbar() const override { return false; }
    void nachfassenNachVorn() override {}
    void nachfassenSchliessen() override {}
    void nachfassenErzeugen(std::optional<int>, const QString&) override {}
    void nachfassenZeigen(const beleg::TerminBereich&, int, bool) override {}
    void termineZeigen(const beleg::TerminBereich& b, const beleg::BelegTerminKontext& k) override {
        belegTermineZeigen(dm_, b, k);
    }

private:
    TDatenModul& dm_;
};

}  // namespace

// The dialogs and the info window are built on *modul_, so modul_ has to stay declared before them
// in the class: members are initialised in the order of declaration, not in the order written
// here.
TerminAssembly::TerminAssembly(TDatenModul& dm)
    : modul_(std::make_unique<calendar::TDatenModulTermin>(dm)),
      dialoge_(std::make_unique<calendar::TerminDialoge>(*modul_)),
      infos_(std::make_unique<calendar::InfoFenster>(*modul_)) {
    // Made after the client's tables opened: they open now.
    if (dm.TabellenOffen) {
        modul_->SetDatabaseNames();
        modul_->OpenTables();
    }
    shell::KeyPorts& keys = shell::keyPorts();
    // The callbacks capture this raw pointer, which holds until the destructor resets modul_.
    calendar::TDatenModulTermin* modul = modul_.get();
    keys.setTerminKontext = [modul](const shell::TerminKontext& k) { modul->SetTerminKontext(k); };
    keys.newTermin = [modul](int art, const QDate& date) { return modul->NewTermin(art, date); };
    keys.newInfo = [modul] { modul->NewInfo(); };
    // The number passed to ShowFormKalender tells the callers apart: 1 for the key and the task
    // services, 2 for the data module's hook below. Neither opens a calendar while TTermine is
    // closed.
    keys.showKalenderTermine = [modul] {
        if (modul->TTermine->isOpen())
            calendar::ShowFormKalender(*modul, 1);
    };
    dm.hooks().showFormKalender = [modul] {
        if (modul->TTermine->isOpen())
            calendar::ShowFormKalender(*modul, 2);
    };
    // Finds the calendars among the open windows at each call, so it needs no module pointer.
    // Hidden calendars are skipped, and nothing happens when none is visible.
    keys.showWeek = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* k = qobject_cast<calendar::TFormKalender*>(w); k && k->isVisible())
                k->ShowWeek();
    };
    // This copies the callback, so it has to come after showKalenderTermine is set, and the
    // destructor has to clear both.
    shell::tasks::taskServices().showCalendar = keys.showKalenderTermine;
    installKalenderDruck(dm);
}

// The IDa that kalenderFormulare returns as the first of each pair is the key kalenderDrucken
// expects as its form.
void TerminAssembly::installKalenderDruck(TDatenModul& dm) {
    calendar::TerminFenster& f = modul_->fenster();
    // The sheet's forms under the form filter; the table is given back on the form it stood on.
    f.kalenderFormulare = [&dm] {
        std::vector<std::pair<QString, QString>> out;
        printforms::FormulareRules* rules = installedRules().formulare;
        db::Table* t = dm.TFormulare;
        // Without rules or an open table the list of forms is empty, and the table is not touched.
        if (!rules || !t || !t->isOpen())
            return out;
        // Read before the filter and the loop move the shared cursor. An empty table has no record
        // to return to, so the locate at the end is then skipped.
        const QString stand = t->isEmpty() ? QString() : t->fieldByName("IDa").asString();
        rules->auswahl() = {18, 0, 0};
        t->setFiltered(true);
        for (t->first(); !t->eof(); t->next())
            out.emplace_back(t->fieldByName("IDa").asString(),
                             t->fieldByName("Bezeichnung").asString());
        // Reset before going back, because the form the table stood on need not belong to the
        // calendar's selection and could not be found while that filter hides it.
        rules->ResetFormulareFilter();
        if (!stand.isEmpty())
            t->locate(QStringLiteral("IDa"), {stand});
        return out;
    };
    f.druckerSlots = [] {
        // Without the ini module, eight empty printer names are passed, so the array keeps its
        // size.
        const TDatenModulIni* ini = DatenModulIni();
        return printforms::FillPrinterSlots(ini ? ini->Drucker.Name : std::array<QString, 8>{});
    };
    // Job 85 prints the current form once on the slot: the table stays on the chosen form.
    f.kalenderDrucken = [&dm](const QString& formular, int slot) {
        db::Table* t = dm.TFormulare;
        // Tested from left to right, so locate() runs only on an open table. A missing table and
        // an unknown form lead to the same message.
        if (!t || !t->isOpen() || !t->locate(QStringLiteral("IDa"), {formular})) {
            ui::showError(QStringLiteral("Formular \"") + formular +
                          QStringLiteral("\" nicht gefunden!"));
            return false;
        }
        batch::BatchRunner& runner = batch::runner();
        // The job can be refused here; the slot and the headline are set only once it is accepted,
        // and before Execute() starts it.
        if (!runner.SetAktion(qint16(batch::kAktionKalenderDruck)))
            return false;
        runner.state().PrinterSlot = qint16(slot);
        // A single & in a Qt caption marks a shortcut letter and is not shown, so it is doubled:
        // "A & B" becomes "A && B" and reads as "A & B".
        runner.SetHeadline(t->fieldByName("Bezeichnung")
                               .asString()
                               .replace(QLatin1Char('&'), QStringLiteral("&&")));
        runner.Execute();
        // False here means that the job ran without success, while the earlier returns mean that
        // it never ran.
        return runner.state().JobOk;
    };
}

// The order matters: first the callbacks that lead into the module, then the pages, windows and
// dialogs built on it, and the module itself last.
TerminAssembly::~TerminAssembly() {
    shell::KeyPorts& keys = shell::keyPorts();
    keys.setTerminKontext = nullptr;
    keys.newTermin = nullptr;
    keys.newInfo = nullptr;
    keys.showKalenderTermine = nullptr;
    keys.showWeek = nullptr;
    shell::tasks::taskServices().showCalendar = nullptr;
    calendar::TerminFenster& f = modul_->fenster();
    f.kalenderFormulare = nullptr;
    f.druckerSlots = nullptr;
    f.kalenderDrucken = nullptr;
    // The hooks are reached through the module, so this has to happen before modul_ is reset.
    modul_->dataModule().hooks().showFormKalender = nullptr;
    // A page that went with its list has already set its QPointer to null, and deleting null does
    // nothing, so no page is deleted twice.
    delete adressenSeite_.data();
    delete offenePostenSeite_.data();
    infos_.reset();
    dialoge_.reset();
    modul_.reset();
}

void TerminAssembly::attach(documents::BelegFelderPruefung& pruefung) const {
    calendar::TDatenModulTermin* modul = modul_.get();
    // A barcode that is null or not a number becomes 0 through toInt().
    pruefung.terminAdresseErsetzen = [modul](int gruppe, int beleg, const QVariant& barcode,
                                             int alt, int neu) {
        if (modul->TTermine->isOpen())
            modul->ReplaceTerminAdresse(gruppe, beleg, barcode.toInt(), alt, neu);
    };
}

void TerminAssembly::attach(documents::PositionFelder& felder) const {
    felder.kalenderVorhanden = [] { return true; };
}

void TerminAssembly::attachAdressen() {
    TFormAdressen* form = addresses::formAdressen();
    // May be called repeatedly: a page already on the current list is kept. When the list was made
    // anew, the parent differs and the page is replaced by one on the new list.
    if (!form || (adressenSeite_ && adressenSeite_->parent() == form))
        return;
    delete adressenSeite_.data();
    adressenSeite_ = new calendar::TerminePage(*form, *modul_);
}

void TerminAssembly::attachOffenePosten() {
    TFormOffenePosten* form = accounting::openitems::formOffenePosten();
    // The same rule as in attachAdressen().
    if (!form || (offenePostenSeite_ && offenePostenSeite_->parent() == form))
        return;
    delete offenePostenSeite_.data();
    calendar::TDatenModulTermin* modul = modul_.get();
    accounting::openitems::TerminePorts p;
    p.ansicht = [modul] { return modul->DSTermineShow.get(); };
    // Holder 6: the open items, sorted by address.
    p.binden = [modul]() -> std::shared_ptr<void> {
        // The pointer is typed first and then turned into shared_ptr<void>, so releasing the last
        // copy still runs the destructor of TermineShowHold and ends the hold.
        return std::shared_ptr<calendar::TermineShowHold>(modul->BindTermineShow(6));
    };
    p.neuerKontakt = [modul](int adresseId, int ansprechpartnerId) {
        // The context comes first, since NewTermin() is given neither address nor person. The null
        // date means that no day is passed.
        modul->SetTerminKontext({.adresseId = adresseId, .ansprechpartnerId = ansprechpartnerId});
        return modul->NewTermin(2, QDate());
    };
    // The choice of the address list's contact window, on a cursor of its own: the list's
    // detail link stays as it is.
    p.ansprechpartnerWaehlen =
        [modul, personen = std::make_shared<std::unique_ptr<db::Table>>()](int adresseId) {
            // The shared_ptr around the unique_ptr keeps this lambda copyable, and its copies use
            // the same cursor.
            TDatenModul& dm = modul->dataModule();
            if (!dm.TAnsprechpartner || !dm.TAnsprechpartner->isOpen())
                return 0;
            db::Table& t = core::ownCursor(*personen, *dm.TAnsprechpartner);
            // An address without contact persons returns 0 before the window opens, the same
            // result as when no person is picked.
            if (!t.locate(QStringLiteral("AdresseID"), {adresseId}))
                return 0;
            const std::optional<QString> key = ui::catalogue().pick(
                QStringLiteral("AnsprechpartnerWaehlen"),
                {QApplication::activeWindow(), true, {{QStringLiteral("adresseId"), adresseId}}});
            return key ? key->toInt() : 0;
        };
    p.aendern = [modul] { modul->EditShownTermin(); };
    p.erledigen = [modul] { modul->CompleteShownTermin(); };
    offenePostenSeite_ = accounting::openitems::termineAnbinden(*form, std::move(p));
}

void TerminAssembly::registerEditorParts() {
    beleg::addEditorExtension([](TFormBeleg& e) {
        TDatenModul& dm = e.kontext().dm();
        // The follow-up's calendar, when the tasks brought one, shows the appointments too.
        if (NachfassKalender* k = installedNachfassKalender()) {
            k->termineUebersicht = [&dm](const beleg::TerminBereich& b,
                                         const beleg::BelegTerminKontext& t) {
                belegTermineZeigen(dm, b, t);
            };
            e.setKalender(k);
        } else {
            // The editor is the owner, so this calendar is deleted with it and needs no other
            // release.
            e.setKalender(new BelegTermine(dm, &e));
        }
        // The delivery-date button of a position's order page: the delivery dates, refused
        // while a week calendar is open.
        beleg::AuftragPorts& p = e.auftragSeite().ports;
        p.kalenderOffen = [] { return calendar::KalenderOffen(); };
        p.lieferterminKalender = [&dm] {
            // Looked up at each click, so what counts is the module present then, not the one
            // present when the editor was made.
            auto* modul = static_cast<calendar::TDatenModulTermin*>(
                dm.module(core::ClientModuleSlot::Termin));
            if (modul && modul->TTermine->isOpen())
                calendar::ShowFormLiefertermine(*modul);
        };
    });
}

void TerminAssembly::zeigeInfos(QWidget* parent) const {
    if (modul_->TTermine->isOpen())
        infos_->ShowFormKontaktInfos(0, parent);
}

}  // namespace vx::app
