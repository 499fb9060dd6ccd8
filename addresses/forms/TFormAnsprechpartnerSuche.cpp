/*
 * Lists contact persons by name in a read-only grid and jumps from the selected one to its
 * address. formShow opens a cursor of the form's own in tans_ and feeds the grid through source_;
 * the search, the delete and the jump then work on that cursor's current row. Browsing therefore
 * leaves the data module's tables where they are, and the jump is what repositions them. formClose
 * notes the current person and closes the cursor, so the next formShow can return to the same row.
 */
#include "addresses/forms/TFormAnsprechpartnerSuche.h"

#include "addresses/AddressSearch.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using vx::db::Table;

int idOf(Table& t, const char* field) {
    return t.fieldByName(QLatin1String(field)).asInteger();
}

}  // namespace

TFormAnsprechpartnerSuche::TFormAnsprechpartnerSuche(QWidget* parent)
    : Form(QStringLiteral("TFormAnsprechpartnerSuche"), parent) {
    setWindowTitle(QStringLiteral("Ansprechpartner Übersicht"));
    setHelpCode(11500);
    setKeyPreview(true);
    source_ = new vx::db::DataSource(this);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Name suchen"), this);
    EditSuchtext = new QLineEdit(this);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    label->setBuddy(EditSuchtext);
    SpeedButtonTake = new QPushButton(QStringLiteral("Suche starten"), this);
    SpeedButtonTake->setObjectName(QStringLiteral("SpeedButtonTake"));
    row->addWidget(label);
    row->addWidget(EditSuchtext, 1);
    row->addWidget(SpeedButtonTake);
    column->addLayout(row);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setAlwaysShowSelection(true);
    column->addWidget(DBGrid, 1);
    auto* buttons = new QHBoxLayout;
    ButtonAdresse = new QPushButton(QStringLiteral("zur Adresse wechseln ..."), this);
    ButtonAdresse->setObjectName(QStringLiteral("ButtonAdresse"));
    ButtonClose = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    buttons->addStretch();
    buttons->addWidget(ButtonAdresse);
    buttons->addWidget(ButtonClose);
    column->addLayout(buttons);
    vx::ui::connectGuarded(SpeedButtonTake, &QPushButton::clicked, this, [this] { Suchen(); });
    vx::ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this,
                           [this] { ButtonAdresseClick(); });
    vx::ui::connectGuarded(ButtonClose, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    resize(640, 440);
}

TFormAnsprechpartnerSuche::~TFormAnsprechpartnerSuche() = default;

void TFormAnsprechpartnerSuche::formShow() {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TAnsprechpartner)
        return;
    Table& t = vx::core::ownCursor(tans_, *dm->TAnsprechpartner);
    // The active index sets the order of the rows and is also the key that findNearest in Suchen
    // compares the typed text with.
    t.setIndexName(QStringLiteral("NameIdx"));
    // tans_ outlives a single showing, so the field may already exist on a second formShow and
    // must not be added twice.
    if (!t.findField(QStringLiteral("Adresse")))
        t.addCalculatedField(QStringLiteral("Adresse"), vx::db::FieldType::String, 100);
    // Name1, postcode and town of the person's address.
    t.onCalcFields = [this, dm](Table& r) {
        // Stays empty for a person without an address. With Name1 "Muster GmbH", Plz "12345" and
        // Ort "Musterstadt" it becomes "Muster GmbH,  12345 Musterstadt"; if the lookup finds no
        // record for ID 57 it becomes "Adresse-Nr. 57", which keeps the dangling number visible.
        QString out;
        const int id = idOf(r, "AdresseID");
        if (id > 0) {
            // The lookup runs on the form's own address cursor, because this handler is called
            // while rows are being displayed and must not move the shared address table.
            const QVariantList v =
                vx::core::ownCursor(adressen_, *dm->TAdressen)
                    .lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name1;Plz;Ort"));
            if (v.isEmpty())
                out = QStringLiteral("Adresse-Nr. ") + QString::number(id);
            else
                out = v[0].toString() + QStringLiteral(",  ") + v[1].toString() + u' ' +
                      v[2].toString();
        }
        r.fieldByName(QStringLiteral("Adresse")).setValue(out);
    };
    t.refresh();
    source_->setDataSet(&t);
    DBGrid->setDataSource(source_);
    vx::ui::GridLayout layout;
    // "Adresse" is the calculated field from above. The widths add up to 610, against the 640 the
    // constructor gives the window.
    for (auto [field, width, title] : {std::tuple{"Name", 180, "Name"},
                                       {"Funktion", 110, "Funktion"},
                                       {"Telefon", 100, "Telefon"},
                                       {"Adresse", 220, "Adresse"}}) {
        vx::ui::ColumnLayout c;
        c.fieldName = QLatin1String(field);
        c.width = width;
        c.title = QLatin1String(title);
        layout << c;
    }
    DBGrid->setGridLayout(layout);
    EditSuchtext->clear();
    // 0 means that no person is remembered, either on the first showing or after closing with an
    // empty list.
    if (lastShown_ > 0)
        t.locate(QStringLiteral("ID"), {lastShown_});
    EditSuchtext->setFocus();
}

void TFormAnsprechpartnerSuche::formClose() {
    if (!tans_ || !tans_->isOpen())
        return;
    // The ID has to be read while the cursor is still open, and the grid is detached before the
    // close.
    lastShown_ = tans_->isEmpty() ? 0 : idOf(*tans_, "ID");
    source_->setDataSet(nullptr);
    tans_->close();
}

void TFormAnsprechpartnerSuche::Suchen() {
    // Moves to the nearest match instead of filtering, so the whole list stays reachable after a
    // search.
    if (tans_ && tans_->isOpen())
        tans_->findNearest({EditSuchtext->text()});
}

// Deletes the current row of tans_ after two confirmations; the second question appears only if
// the first is answered with yes. The caller must have checked that the data module exists and
// that tans_ is open and not empty.
void TFormAnsprechpartnerSuche::deletePerson(const QString& question) {
    if (!vx::ui::askYesNo(question) || !vx::ui::askYesNo(QStringLiteral("Sicher?")))
        return;
    TDatenModul* dm = DatenModul();
    // The person goes with the rules of every contact person: rights, links, birthday row,
    // phone index and protocol.
    tans_->beforeDelete = dm->TAnsprechpartner->beforeDelete;
    tans_->afterDelete = dm->TAnsprechpartner->afterDelete;
    // The handlers are borrowed for this one delete. Clearing them in a destructor takes them off
    // the cursor even when deleteRecord throws.
    struct Detach {
        Table& t;
        ~Detach() {
            t.beforeDelete = nullptr;
            t.afterDelete = nullptr;
        }
    } detach{*tans_};
    tans_->deleteRecord();
}

void TFormAnsprechpartnerSuche::ButtonAdresseClick() {
    TDatenModul* dm = DatenModul();
    if (!dm || !tans_ || !tans_->isOpen())
        return;
    Table& t = *tans_;
    if (t.isEmpty()) {
        vx::ui::showInformation(QStringLiteral("Kein Ansprechpartner vorhanden!"));
        return;
    }
    const int adresse = idOf(t, "AdresseID");
    if (adresse == 0) {
        deletePerson(
            QStringLiteral("Dieser Ansprechpartner ist keiner Adresse zugeordnet!\n"
                           "Soll er gelöscht werden?"));
        return;
    }
    Table& adressen = *dm->TAdressen;
    Table& link = vx::core::ownCursor(adressen_, adressen);
    // Success of positionAddress alone is not enough: the address table must also really stand on
    // the wanted ID.
    const auto located = [&] {
        if (!vx::addresses::positionAddress(adressen, link, adresse))
            return false;
        return !adressen.isEmpty() && idOf(adressen, "ID") == adresse;
    };
    bool found = located();
    // A filter or range on the address table can hide the record. They are dropped only after a
    // first miss, and this method does not put them back.
    if (!found && (adressen.filtered() || adressen.hasRange())) {
        adressen.setFiltered(false);
        adressen.cancelRange();
        found = located();
    }
    if (!found) {
        deletePerson(QStringLiteral("Die zugehörige Adresse Nr. ") + QString::number(adresse) +
                     QStringLiteral(" konnte nicht gefunden werden!\r"
                                    "Soll der Ansprechpartner gelöscht werden?"));
        return;
    }
    const int person = idOf(t, "ID");
    // The contact table follows only for an active person. For an inactive one the message
    // appears, but the address is already positioned and the dialog still ends with Ok.
    if (t.fieldByName(QStringLiteral("Aktiv")).asBoolean())
        dm->TAnsprechpartner->locate(QStringLiteral("ID"), {person});
    else
        vx::ui::showError(
            QStringLiteral("Der gewählte Ansprechpartner ist nicht aktiv und kann "
                           "daher nicht direkt angesprungen werden!"));
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TFormAnsprechpartnerSuche::formKeyDown(QKeyEvent& event) {
    // Qt marks keys of the number pad with KeypadModifier, so it is masked out; otherwise Enter on
    // the number pad would not count as plain.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain)
        return false;
    if (event.key() == Qt::Key_Escape) {
        setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    // Enter searches only while the search field has the focus; elsewhere the key is reported as
    // not handled.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        focusWidget() == EditSuchtext) {
        Suchen();
        return true;
    }
    return false;
}
