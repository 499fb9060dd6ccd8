/*
 * Fills the appointments tab of the address form with a list, a notes memo and four buttons, all
 * working on the module's shared view TTermineShow. Everything meets in update(), which runs on
 * tab changes, address changes, and showing or hiding of the form. It takes hold of the view while
 * the tab is visible, limits it to the current address and sets the buttons, and lets the view go
 * otherwise.
 */
#include "calendar/appointments/forms/TerminePage.h"

#include "addresses/forms/TFormAdressen.h"
#include "calendar/appointments/TDatenModulTermin.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::calendar {

namespace {

// The number under which this page asks BindTermineShow for the view.
constexpr int kAdressenHalter = 2;

bool bestaetigt(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    // Only an explicit Yes counts; any other way out of the message means no.
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

}  // namespace

TerminePage::TerminePage(TFormAdressen& form, TDatenModulTermin& modul)
    : QObject(&form), form_(form), modul_(modul) {
    setObjectName(QStringLiteral("TerminePage"));
    QWidget* page = form.PageControl->widget(TFormAdressen::TabSheetTermine);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    GridTermine = new ui::DbGrid(page);
    GridTermine->setObjectName(QStringLiteral("GridTermine"));
    GridTermine->setReadOnly(true);
    GridTermine->setDataSource(modul_.DSTermineShow.get());
    GridTermine->setGridLayout(ui::designLayout({{"TerminKontakt", 20, "T"},
                                                 {"DatumGrid", 100, "Datum"},
                                                 {"Zeit", 50, "Zeit"},
                                                 {"ArtIDa", 40, "Art"},
                                                 {"Ansprechpartner", 120, "Ansprechpartner"},
                                                 {"BenutzerName", 120, "Mitarbeiter"}}));
    column->addWidget(GridTermine, 1);
    MemoTerminNotizen = new ui::DbMemo(page);
    MemoTerminNotizen->setObjectName(QStringLiteral("MemoTerminNotizen"));
    MemoTerminNotizen->setReadOnly(true);
    MemoTerminNotizen->setDataSource(modul_.DSTermineShow.get());
    MemoTerminNotizen->setDataField(QStringLiteral("Notizen"));
    column->addWidget(MemoTerminNotizen);
    auto* buttons = new QHBoxLayout;
    // Each entry points to the button member it fills, so the loop can create, name, connect and
    // store all four alike.
    const struct {
        QPushButton** button;
        const char *name, *text;
        void (TerminePage::*action)();
    } knoepfe[] = {{&ButtonTNew, "ButtonTNew", "Neuer Kontakt", &TerminePage::ButtonTNewClick},
                   {&ButtonTEdit, "ButtonTEdit", "Ändern", &TerminePage::ButtonTEditClick},
                   {&ButtonTOK, "ButtonTOK", "Erledigt", &TerminePage::ButtonTOKClick},
                   {&ButtonTDel, "ButtonTDel", "Löschen", &TerminePage::ButtonTDelClick}};
    for (const auto& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), page);
        b->setObjectName(QString::fromLatin1(k.name));
        // Copied because k refers into the local array, which is gone by the time the button is
        // clicked.
        const auto action = k.action;
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        buttons->addWidget(b);
        *k.button = b;
    }
    buttons->addStretch();
    column->addLayout(buttons);
    connect(form.PageControl, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([this] { update(); }); });
    TDatenModul& dm = modul_.dataModule();
    if (db::DataSource* adressen = dm.TAdressen ? dm.dataSource(dm.TAdressen) : nullptr)
        connect(adressen, &db::DataSource::dataChanged, this, [this](db::Field* field) {
            // A signal that names a single field is ignored; only one without a field refreshes
            // the list.
            if (!field)
                ui::guarded([this] { update(); });
        });
    // A hidden list gives the view free for the other windows.
    form.installEventFilter(this);
    // Covers a form that is already visible with this tab in front, where no event would follow to
    // fill the list.
    update();
}

TerminePage::~TerminePage() = default;

bool TerminePage::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the event goes on to the base class and the form still receives it.
    if (watched == &form_ && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
        ui::guarded([this] { update(); });
    return QObject::eventFilter(watched, event);
}

// Returns 0 when the address table is missing, closed or empty; update() and ButtonTNewClick treat
// that as no address.
int TerminePage::adresse() const {
    TDatenModul& dm = modul_.dataModule();
    db::Table* a = dm.TAdressen;
    if (!a || !a->isOpen() || a->isEmpty())
        return 0;
    return a->fieldByName(QStringLiteral("ID")).asInteger();
}

void TerminePage::update() {
    db::Table& show = *modul_.TTermineShow;
    const bool aktiv = form_.isVisible() &&
                       form_.PageControl->currentIndex() == TFormAdressen::TabSheetTermine &&
                       show.isOpen();
    if (!aktiv) {
        // Dropping the hold comes before anything else touches the view, so a range is never set
        // while this page is inactive.
        hold_.reset();
        return;
    }
    // An existing hold is kept, so moving from address to address only changes the range and does
    // not bind again.
    if (!hold_) {
        hold_ = modul_.BindTermineShow(kAdressenHalter);
        if (!hold_)
            return;  // another window holds the view; the message said so
    }
    const int id = adresse();
    // Lower and upper bound are the same, leaving just this address's rows. The range must be set
    // before isEmpty is asked, as the buttons depend on the new rows.
    show.setRange({id}, {id});
    const bool zeile = !show.isEmpty();
    ButtonTEdit->setEnabled(zeile);
    ButtonTOK->setEnabled(zeile);
    ButtonTDel->setEnabled(zeile);
    // A new contact needs an address but no existing row, so this button stays usable on an empty
    // list.
    ButtonTNew->setEnabled(id > 0);
}

void TerminePage::ButtonTNewClick() {
    const int id = adresse();
    // The address is read afresh and checked along with the button, since the current record may
    // have changed since the last update().
    if (!ButtonTNew->isEnabled() || id <= 0)
        return;
    // Must precede NewTermin, which takes the address for the new entry from this context.
    modul_.SetTerminKontext({.adresseId = id});
    // The tab comes to the front only if an entry was made and another tab is showing; that switch
    // itself triggers update().
    if (modul_.NewTermin(2, QDate()) &&
        form_.PageControl->currentIndex() != TFormAdressen::TabSheetTermine)
        form_.PageControl->setCurrentIndex(TFormAdressen::TabSheetTermine);
    update();
}

void TerminePage::ButtonTEditClick() {
    if (ButtonTEdit->isEnabled())
        modul_.EditShownTermin();
}

void TerminePage::ButtonTOKClick() {
    if (ButtonTOK->isEnabled())
        modul_.CompleteShownTermin();
    update();
}

void TerminePage::ButtonTDelClick() {
    db::Table& show = *modul_.TTermineShow;
    // Checked again here because the method deletes whatever row the shared view stands on; a row
    // without an address is left alone.
    if (!ButtonTDel->isEnabled() || !show.isOpen() || show.isEmpty() ||
        show.fieldByName(QStringLiteral("AdresseID")).isNull())
        return;
    // The second question appears only after a Yes to the first, and either No ends the deletion.
    if (!bestaetigt(QStringLiteral("Diesen Termin/Kontakt wirklich löschen?")) ||
        !bestaetigt(QStringLiteral("Sicher?")))
        return;
    try {
        show.deleteRecord();
    } catch (const db::Aborted&) {
        // Files are linked to it; the check said so.
    }
    // Runs after a refused deletion too; once the last row is gone it disables the three buttons
    // that need one.
    update();
}

}  // namespace vx::calendar
