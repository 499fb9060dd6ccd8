/*
 * Shows an employee's contracts in a read-only grid and changes them through one modal dialog that
 * works on the same module table. New and copy first save the employee, then make sure the dialog
 * is free, and only after that open a record on the table; edit starts without that save.
 * showDialog runs the dialog and cancels a record it leaves open, so the table is out of edit and
 * insert before the click handler returns.
 */
#include "worktime/forms/VertragsListe.h"

#include "core/records/DatasetHelpers.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/forms/TDlgBenutzerArbeit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

VertragsListe::VertragsListe(TDatenModulArbeitszeit& az, std::function<bool()> saveEmployee,
                             QWidget* parent)
    : QGroupBox(QStringLiteral(" Arbeitszeitangaben "), parent),
      az_(az),
      saveEmployee_(std::move(saveEmployee)) {
    setObjectName(QStringLiteral("GroupBoxArbeitszeit"));
    DBGridArbeit = new ui::DbGrid(this);
    DBGridArbeit->setObjectName(QStringLiteral("DBGridArbeit"));
    DBGridArbeit->setReadOnly(true);
    DBGridArbeit->setDataSource(&az.DSBenutzerAZ);
    ui::GridLayout columns;
    const struct {
        const char* field;
        const char* title;
        int width;
    } shown[] = {{"DatumAb", "ab Datum", 80},       {"ZeitenIDa", "Zeiten", 70},
                 {"ZuschlagIDa", "Zuschlag", 70},   {"GrenzenIDa", "Grenzen", 70},
                 {"JahresUrlaub", "Urlaub", 50},    {"Verdienst", "Verdienst", 70},
                 {"StundenWert", "Stundenwert", 70}};
    for (const auto& s : shown) {
        ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(s.field);
        c.title = QString::fromUtf8(s.title);
        c.width = s.width;
        columns << c;
    }
    DBGridArbeit->setGridLayout(columns);
    // One helper wires the four handlers through a member pointer. With autoDefault off, Enter in
    // a surrounding dialog does not press one of these buttons.
    const auto button = [this](const char* name, const QString& text, void (VertragsListe::*f)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
        return b;
    };
    ButtonNew = button("ButtonNew", QStringLiteral("Neu"), &VertragsListe::ButtonNewClick);
    ButtonCopy = button("ButtonCopy", QStringLiteral("Kopieren"), &VertragsListe::ButtonCopyClick);
    ButtonEdit = button("ButtonEdit", QStringLiteral("Ändern"), &VertragsListe::ButtonEditClick);
    ButtonDelete =
        button("ButtonDelete", QStringLiteral("Löschen"), &VertragsListe::ButtonDeleteClick);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ButtonNew, ButtonCopy, ButtonEdit, ButtonDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGridArbeit, 1);
    layout->addLayout(buttons);
    DBGridArbeit->setMinimumHeight(120);
}

// The dialog is a child of window() and may have gone with it; the QPointer is null then and the
// delete does nothing. hold_ is a member, released after this body, so it still holds while both
// are deleted.
VertragsListe::~VertragsListe() {
    // The controls bound to the module go before the module may.
    delete dialog_.data();
    delete DBGridArbeit;
}

bool VertragsListe::PrepareDlgBenutzerArbeit() {
    if (!ui::mayOpenForm(dialog_.data(), true))
        return false;
    // The QPointer also reads null when the window has destroyed the dialog, so a new one is made
    // then.
    if (!dialog_)
        dialog_ = new TDlgBenutzerArbeit(az_, window());
    return true;
}

void VertragsListe::showDialog() {
    ui::placeFormNear(dialog_, DBGridArbeit);
    ui::runModal(*dialog_);
    // However the dialog ended, no contract stays half edited behind the employee form.
    db::Table& t = az_.TBenutzerAZ;
    // After a post the table is browsing and nothing happens here; Edit or Insert means the input
    // was not posted, and it is dropped.
    if (t.state() == db::State::Edit || t.state() == db::State::Insert)
        t.cancel();
}

void VertragsListe::ButtonNewClick() {
    if ((saveEmployee_ && !saveEmployee_()) || !PrepareDlgBenutzerArbeit())
        return;
    // The append comes after the checks, since a return behind it would leave an insert open that
    // showDialog never cancels.
    az_.TBenutzerAZ.append();
    showDialog();
}

void VertragsListe::ButtonCopyClick() {
    if ((saveEmployee_ && !saveEmployee_()) || !PrepareDlgBenutzerArbeit())
        return;
    if (!core::DuplicateRecord(az_.TBenutzerAZ))
        return;
    showDialog();
}

void VertragsListe::ButtonEditClick() {
    db::Table& t = az_.TBenutzerAZ;
    if (t.isEmpty() || !PrepareDlgBenutzerArbeit())
        return;
    t.edit();
    showDialog();
}

void VertragsListe::ButtonDeleteClick() {
    db::Table& t = az_.TBenutzerAZ;
    if (t.isEmpty())
        return;
    // The second question is asked only after a yes to the first; a no to either keeps the
    // contract.
    if (!ui::askYesNo(QStringLiteral("Diesen Eintrag wirklich löschen?")) ||
        !ui::askYesNo(QStringLiteral("Sicher?")))
        return;
    t.deleteRecord();
}

}  // namespace vx::worktime
