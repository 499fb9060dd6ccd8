/*
 * Puts a row of buttons for new, change and delete on the supplier page and runs the supplier
 * dialog for the first two. New and change, the latter also by double click on the grid, meet in
 * OpenLieferantDialog, which puts TArtikelLieferanten into append or edit state before the dialog
 * appears. The supplier used last is kept in the shared SupplierRules, so later new entries can
 * skip the picker. Deleting needs no dialog and works on the table's current record.
 */
#include "articles/list/forms/SupplierRowButtons.h"

#include "articles/forms/TFormArtikel.h"
#include "articles/list/ListCommandTexts.h"
#include "articles/suppliers/SupplierRules.h"
#include "articles/suppliers/forms/TFormArtikelLieferant.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/WindowService.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace vx::articles {

namespace {

db::Field& supplierRowButtonsField(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

SupplierRowButtons::SupplierRowButtons(TFormArtikel& form, SupplierRules& rules)
    : QObject(&form), form_(form), rules_(rules) {
    setObjectName(QStringLiteral("SupplierRowButtons"));
    QWidget* page = form.PageControl->widget(TFormArtikel::TabSheetLieferanten);
    // The buttons go with the row.
    row_ = new QWidget(page);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(2, 2, 2, 2);
    for (auto [b, name, caption] :
         {std::tuple{&ButtonNewLieferant, "ButtonNewLieferant", "Neue Preise erfassen"},
          std::tuple{&ButtonEditLieferant, "ButtonEditLieferant", "Preise ändern"},
          std::tuple{&ButtonDelLieferant, "ButtonDelLieferant", "Preise löschen"}}) {
        *b = new QPushButton(QString::fromUtf8(caption), row_);
        (*b)->setObjectName(QString::fromLatin1(name));
        row->addWidget(*b);
    }
    row->addStretch();
    // A page without a layout still owns the row as its child widget; it is just not arranged by a
    // layout.
    if (page->layout())
        page->layout()->addWidget(row_);
    ui::connectGuarded(ButtonNewLieferant, &QPushButton::clicked, this,
                       [this] { ButtonNewLieferantClick(); });
    ui::connectGuarded(ButtonEditLieferant, &QPushButton::clicked, this,
                       [this] { ButtonEditLieferantClick(); });
    ui::connectGuarded(form.DBGridLieferanten, &QAbstractItemView::doubleClicked, this,
                       [this] { ButtonEditLieferantClick(); });
    ui::connectGuarded(ButtonDelLieferant, &QPushButton::clicked, this,
                       [this] { ButtonDelLieferantClick(); });
    applyRights();
    // Installed last, so a Show event reaches applyRights only when the buttons exist.
    form.installEventFilter(this);
}

bool SupplierRowButtons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Show)
        applyRights();
    return QObject::eventFilter(watched, event);
}

SupplierRowButtons::~SupplierRowButtons() {
    // Both are guarded pointers: whatever the window has already deleted reads as null here, and
    // the delete does nothing.
    delete dialog_.data();
    delete row_.data();
}

void SupplierRowButtons::applyRights() {
    const bool mayWrite = !core::NurLesen();
    for (QPushButton* b : {ButtonNewLieferant, ButtonEditLieferant, ButtonDelLieferant})
        b->setEnabled(mayWrite);
}

void SupplierRowButtons::ButtonNewLieferantClick() {
    // The handler checks the right itself: a key can reach a disabled button's slot.
    if (!ButtonNewLieferant->isEnabled() || core::NurLesen())
        return;
    db::Table* a = rules_.dataModule().TArtikel;
    if (!a || !a->isOpen() || a->isEmpty() ||
        supplierRowButtonsField(*a, "IDa").asString().isEmpty()) {
        ui::showError(QStringLiteral("Legen Sie zuerst einen Artikel an!"));
        return;
    }
    // The question depends on the article's type; an empty text means there is nothing to ask, and
    // a no ends the action before any record is touched.
    const QString frage = LieferantFrage(supplierRowButtonsField(*a, "ArtikelTyp").asInteger());
    if (!frage.isEmpty() && !ui::askYesNo(frage))
        return;
    OpenLieferantDialog(1);
}

void SupplierRowButtons::ButtonEditLieferantClick() {
    if (ButtonEditLieferant->isEnabled() && !core::NurLesen())
        OpenLieferantDialog(2);
}

void SupplierRowButtons::ButtonDelLieferantClick() {
    db::Table* t = rules_.dataModule().TArtikelLieferanten;
    if (!ButtonDelLieferant->isEnabled() || core::NurLesen() || !t || !t->isOpen() ||
        t->isEmpty() || supplierRowButtonsField(*t, "LieferantID").isNull())
        return;
    if (ui::askYesNo(QStringLiteral("Diesen Lieferantverweis löschen?")))
        t->deleteRecord();
}

// Looks the ID up and asks for the same ID back, so an empty result means no such address. A
// missing or closed address table also counts as not found.
bool SupplierRowButtons::addressExists(int id) const {
    db::Table* adressen = rules_.dataModule().TAdressenLink;
    return adressen && adressen->isOpen() &&
           !adressen->lookup(QStringLiteral("ID"), {id}, QStringLiteral("ID")).isEmpty();
}

// Mode 2 edits the current record; any other value appends one. Every early return lies before
// edit() or append(), so a refused or cancelled start leaves the table's state alone.
void SupplierRowButtons::OpenLieferantDialog(int mode) {
    TDatenModul& dm = rules_.dataModule();
    db::Table* t = dm.TArtikelLieferanten;
    if (!t || !t->isOpen() || (dialog_ && dialog_->isVisible()))
        return;
    // Created at first use and then reused; as a child of the window it may vanish with it, hence
    // the guarded pointer.
    if (!dialog_)
        dialog_ = new TFormArtikelLieferant(rules_, *dm.dataSource(t), &form_);
    if (mode == 2) {
        if (t->isEmpty() || supplierRowButtonsField(*t, "LieferantID").isNull())
            return;
        t->edit();
    } else {
        // A reference, so each assignment below changes the remembered supplier in the rules as
        // well.
        int& letzter = rules_.LetzterLieferantID;
        // A remembered supplier whose address is no longer found is forgotten, which leads to the
        // picker below.
        if (letzter > 0 && !addressExists(letzter))
            letzter = 0;
        // Runs only when no supplier is remembered; otherwise both the Mandant check and the
        // picker are skipped.
        if (letzter == 0) {
            const auto& m = dm.Mandant;
            // The || binds tighter than the ?:, so own article data or an unset ArtikelMandantID
            // gives the current Mandant. With ID 3, no own data and ArtikelMandantID 1, the result
            // is 1.
            const int artikelMandant =
                m.EigeneArtikelDaten || m.ArtikelMandantID <= 0 ? m.ID : m.ArtikelMandantID;
            const int adressMandant = m.AdressMandantID > 0 ? m.AdressMandantID : m.ID;
            // Continuing with ID 3 and article Mandant 1: AdressMandantID 1 passes, since articles
            // and addresses share a Mandant, but AdressMandantID 0 falls back to 3 and the message
            // names Mandant 1.
            if (artikelMandant != m.ID && artikelMandant != adressMandant) {
                ui::showError(QStringLiteral("Sie arbeiten nicht mit dem Hauptmandanten!\r"
                                             "Wechseln Sie zur Änderung des Lieferanten zu "
                                             "Mandant ") +
                              QString::number(artikelMandant) + u'.');
                return;
            }
            const std::optional<QString> taken = ui::catalogue().pick(
                QStringLiteral("AdresseWaehlen"), {ButtonNewLieferant, true, {}});
            // Cancelling the picker stores 0, so the next click on new asks again.
            letzter = taken ? taken->toInt() : 0;
        }
        if (letzter < 1)
            return;
        // The record must be appended before its fields are set, or the values would go to the
        // record that was current until now.
        t->append();
        supplierRowButtonsField(*t, "LieferantID").setValue(letzter);
        // Without a remembered class above 0, Prioritaet is left as append() set it up.
        if (rules_.LetzteLieferantenklasse > 0)
            supplierRowButtonsField(*t, "Prioritaet").setValue(rules_.LetzteLieferantenklasse);
    }
    ui::colorEditControls(dialog_.data(), true);
    ui::runModal(*dialog_);
}

}  // namespace vx::articles
