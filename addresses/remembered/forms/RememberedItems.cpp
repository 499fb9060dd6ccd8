/*
 * Adds the entries for the remembered address to the address form and runs them on a
 * RememberedAddress it owns. The constructor extends the popup menu of the address grid, makes a
 * second menu for the contact persons and connects the entries through guarded slots. Enabled
 * states are set at two moments: applyCaptions() runs at the start and after an address is
 * remembered, PopupMenuAnsPopup() just before the persons' menu opens. The contact window receives
 * a callback into this object, which the destructor takes back.
 */
#include "addresses/remembered/forms/RememberedItems.h"

#include "addresses/forms/ContactWindowsRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/forms/TFormAnsprechpartner.h"
#include "addresses/remembered/RememberedAddress.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/RunJob.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "shell/search/ScanResult.h"

#include <QAction>
#include <QMenu>

namespace vx::addresses {

// As a child of the form this object is deleted with it at the latest. By then the form's own
// members are gone, so the destructor must not touch form_.
RememberedItems::RememberedItems(TFormAdressen& form)
    : QObject(&form), form_(form), remembered_(std::make_unique<RememberedAddress>()) {
    setObjectName(QStringLiteral("RememberedItems"));
    // Each call overwrites the single remembered record; Mandant.ID is read at the moment of the
    // click.
    remembered_->merkenFuerVerknuepfung = [](int kind, int id) {
        shell::rememberedRecord() = {DatenModul()->Mandant.ID, kind, id, {}};
    };
    QMenu* grid = form.PopupMenuAdrGrid;
    grid->addSeparator();
    MerkeAdresse = addItem(grid, "MerkeAdresse", QStringLiteral("Adresse merken"));
    // Added without a text, because its caption depends on the remembered address and comes from
    // applyCaptions(); the same goes for AnsZuAdresseVerlegen.
    ChangeAdresse = addItem(grid, "ChangeAdresse", {});
    BeiGemerktAns = addItem(grid, "BeiGemerktAns",
                            QStringLiteral("Bei gemerkter Adresse als Ansprechpartner speichern"));
    GemerktHierAns = addItem(grid, "GemerktHierAns",
                             QStringLiteral("Gemerkte Adresse hier als Ansprechpartner speichern"));
    AlleVerweiseUmtragen = addItem(
        grid, "AlleVerweiseUmtragen",
        QStringLiteral("Alle Verweise (Belege, Artikel, ...) auf gemerkte Adresse umtragen"));
    PopupMenuAns = new QMenu(&form);
    PopupMenuAns->setObjectName(QStringLiteral("PopupMenuAns"));
    AnsprechpartnerfuerVerknuepfungmerken =
        addItem(PopupMenuAns, "AnsprechpartnerfuerVerknuepfungmerken",
                QStringLiteral("Ansprechpartner für Verknüpfung merken"));
    AnsZuAdresseVerlegen = addItem(PopupMenuAns, "AnsZuAdresseVerlegen", {});
    // Without this policy Qt does not emit customContextMenuRequested, and the menu would never
    // open.
    form.DBGridAnsprechpartner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.DBGridAnsprechpartner, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                PopupMenuAnsPopup();
                // For a scrolling widget the point is relative to the viewport, so it is mapped
                // from there and not from the grid.
                PopupMenuAns->popup(form_.DBGridAnsprechpartner->viewport()->mapToGlobal(p));
            });

    // The handlers keep this reference after the constructor ends. It holds because remembered_
    // owns the object, so remembered_ must not be given another one later.
    RememberedAddress& r = *remembered_;
    // With this object as context, Qt drops the connections when it is destroyed, before a handler
    // could reach a deleted RememberedAddress.
    auto on = [this](QAction* a, std::function<void()> action) {
        ui::connectGuarded(a, &QAction::triggered, this, std::move(action));
    };
    // The one entry that changes what is remembered, hence the one that renews the captions.
    on(MerkeAdresse, [this, &r] {
        r.MerkeAdresseClick();
        applyCaptions();
    });
    on(ChangeAdresse, [&r] { r.ChangeAdresseClick(); });
    on(BeiGemerktAns, [&r] { r.BeiGemerktAnsClick(); });
    on(GemerktHierAns, [&r] { r.GemerktHierAnsClick(); });
    on(AlleVerweiseUmtragen, [this] { AlleVerweiseUmtragenClick(); });
    on(AnsprechpartnerfuerVerknuepfungmerken,
       [&r] { r.AnsprechpartnerfuerVerknuepfungmerkenClick(); });
    on(AnsZuAdresseVerlegen, [&r] { r.AnsZuAdresseVerlegenClick(); });
    // The change of representatives, in installations with every module.
    if (auto* vertreter = form.findChild<QAction*>(QStringLiteral("VertreterZuweisungndern1"))) {
        const TDatenModulIni* ini = DatenModulIni();
        // Without settings the entry is hidden as well.
        vertreter->setVisible(ini && ini->System.AllIn);
    }
    // The contact window offers the remembered address as a person's own address.
    if (TFormAnsprechpartner* contacts = formAnsprechpartner())
        contacts->setRememberedAddress([&r] { return r.id(); });
    // Has to follow the creation of the entries, since it uses their pointers unchecked.
    applyCaptions();
}

// The callback set in the constructor refers to remembered_, which is destroyed right after this
// body, so the contact window has to let go of it first.
RememberedItems::~RememberedItems() {
    // The contact window may be gone already at the end; it is not made again for this.
    if (TFormAnsprechpartner* contacts = existingFormAnsprechpartner())
        contacts->setRememberedAddress({});
}

// The menu owns the new action; the object name lets it be found with findChild.
QAction* RememberedItems::addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void RememberedItems::applyCaptions() {
    const RememberedCaptions c = remembered_->captions();
    ChangeAdresse->setText(c.wechselnZu);
    AnsZuAdresseVerlegen->setText(c.ansVerlegen);
    // Storing and moving write records: not for a read-only employee.
    const bool may = !core::NurLesen();
    // Switching to the address only moves the list, so it needs a remembered address but no right
    // to write.
    ChangeAdresse->setEnabled(c.enabled);
    AlleVerweiseUmtragen->setEnabled(c.enabled);
    for (QAction* a : {BeiGemerktAns, GemerktHierAns})
        a->setEnabled(c.enabled && may);
}

// Nothing happens when the choice returns no numbers. The texts go on as typed and are checked by
// VertreterZuweisungAendern.
void RememberedItems::VertreterZuweisungndern1Click() {
    if (const auto nummern = ui::vertreterAendernWaehlen())
        remembered_->VertreterZuweisungAendern(nummern->first, nummern->second);
}

// The remembered address is the target: with 1042 remembered, ziel is 1042 and the list must stand
// on a different address. The checks run before the job is set up, so the question in s.frage is
// not reached for a missing or identical address or when the client check refuses.
void RememberedItems::AlleVerweiseUmtragenClick() {
    TDatenModul* dm = DatenModul();
    db::Table* adressen = dm ? dm->TAdressen : nullptr;
    const int ziel = remembered_->id();
    if (!adressen || !adressen->isOpen() || adressen->isEmpty() || ziel == 0)
        return;
    if (adressen->fieldByName(QStringLiteral("ID")).asInteger() == ziel) {
        ui::showError(QStringLiteral("Dies ist die gemerkte Adresse!"));
        return;
    }
    if (!core::CheckHauptmandantAdressen(*dm, dm->Mandant.AdressMandantID))
        return;
    batch::JobStart s;
    s.aktion = 14;
    s.headline = QStringLiteral("Vorbereiten...");
    s.frage = QStringLiteral("Sollen wirklich alle Verweise auf Adresse Nr. ") +
              QString::number(ziel) + QStringLiteral(" umgetragen werden?");
    // The number is captured by value, so the job gets the same target that the question names.
    s.parameter = [ziel](batch::JobState& st) { st.ParamID = ziel; };
    // The lists are reloaded only when the job reports success.
    if (!batch::runJob(batch::runner(), s))
        return;
    // What the list shows of the moved references.
    for (db::Table* t :
         {dm->table(QStringLiteral("TTermineShow")), dm->TAdresseBelege, dm->TBelege})
        if (t && t->isOpen())
            t->refresh();
}

// The current person, the edit state and the remembered address can change between two openings,
// so the states are worked out each time. Remembering a person needs Browse, the same condition
// the click itself checks; moving one needs a remembered address and the right to write.
void RememberedItems::PopupMenuAnsPopup() {
    db::Table* ans = DatenModul()->TAnsprechpartner;
    const bool current = ans && ans->isOpen() && !ans->isEmpty();
    AnsprechpartnerfuerVerknuepfungmerken->setEnabled(current && ans->state() == db::State::Browse);
    AnsZuAdresseVerlegen->setEnabled(current && remembered_->id() != 0 && !core::NurLesen());
}

}  // namespace vx::addresses
