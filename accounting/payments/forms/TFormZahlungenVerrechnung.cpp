/*
 * Shows one payment with its bookings and lets the user undo a booking, go to its open item or
 * change the payment's remark. The window works on cursors of its own, so its searches do not move
 * the data module's tables. The payment cursor feeds the head and saves the remark on closing; the
 * bookings cursor feeds the grid, with two texts computed per record from the items and the users.
 * After an undo both are shown again. GeheZuOPID with an OK result tells the caller which item to
 * open.
 */
#include "accounting/payments/forms/TFormZahlungenVerrechnung.h"

#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/payments/VerrechnungStornieren.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

using vx::db::Table;

vx::db::Field& vFeld(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Creates a display field: read-only, and left out of the tab order so that the keyboard skips it.
QLineEdit* anzeige(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

TFormZahlungenVerrechnung::TFormZahlungenVerrechnung(TDatenModul& dm, int zahlungId,
                                                     const QString& adresse, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormZahlungenVerrechnung"), parent),
      dm_(dm),
      zahlungId_(zahlungId) {
    setWindowTitle(QStringLiteral("Verrechnung einer Zahlung"));
    setHelpCode(40200);
    // The payment gets the cursor with rules because formClose writes through it; items and users
    // are only searched. The payments, open items and bookings tables are dereferenced unchecked
    // and must exist, while the users table may be missing.
    zahlung_ = vx::accounting::records::regelCursor(*dm.TZahlungen);
    posten_ = vx::printforms::ownCursor(*dm.TOffenePosten);
    if (dm.TBenutzer)
        benutzer_ = vx::printforms::ownCursor(*dm.TBenutzer);
    buchungen_ = vx::printforms::ownCursor(*dm.TZahlungBuchungen);
    buchungen_->addCalculatedField(QStringLiteral("BuchText"), vx::db::FieldType::String, 120);
    buchungen_->addCalculatedField(QStringLiteral("BenutzerName"), vx::db::FieldType::String, 44);
    // The calculation fills the two fields added just above, so their names here and in
    // buchungRechnen must agree.
    buchungen_->onCalcFields = [this](Table& t) { buchungRechnen(t); };
    buchungen_->setIndexName(QString());
    // Both bounds are the payment's ID, which limits the cursor to its bookings: for payment 17
    // the range runs from 17 to 17.
    buchungen_->setRange({zahlungId}, {zahlungId});
    source_ = std::make_unique<vx::db::DataSource>(buchungen_.get());

    EditDatum = anzeige(this, "EditDatum");
    EditBetrag = anzeige(this, "EditBetrag");
    EditBetragFrei = anzeige(this, "EditBetragFrei");
    EditAdresse = anzeige(this, "EditAdresse");
    EditAdresse->setText(adresse);
    EditBemerkung = new QLineEdit(this);
    EditBemerkung->setObjectName(QStringLiteral("EditBemerkung"));
    EditBemerkung->setMaxLength(30);
    LabelFibu =
        new QLabel(QStringLiteral("(Zahlung an Fibu exportiert, Bemerkung nicht änderbar)"), this);
    LabelFibu->setObjectName(QStringLiteral("LabelFibu"));
    LabelFibu->hide();

    DBGridBuchungen = new vx::ui::DbGrid(this);
    DBGridBuchungen->setObjectName(QStringLiteral("DBGridBuchungen"));
    DBGridBuchungen->setReadOnly(true);
    DBGridBuchungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridBuchungen->setDataSource(source_.get());
    DBGridBuchungen->setGridLayout(
        vx::ui::designLayout({{"Datum", 72, "Datum"},
                              {"Betrag", 80, "Betrag"},
                              {"BetragSkonto", 80, "Skto/Versand"},
                              {"BuchText", 220, "Buchung"},
                              {"FiBuKonto", 50, "Fibu"},
                              {"FiBuExport", 36, "Exp"},
                              {"BenutzerName", 120, "Verrechnet durch"}}));
    // Undone after export: red, or black on red while selected.
    DBGridBuchungen->setCellStyler([this](int row, int, bool selected, bool) {
        vx::ui::CellStyle s;
        const vx::ui::CursorModel* m = DBGridBuchungen->cursorModel();
        // An export value of 0 or 1 keeps the default look, and so does an empty one, which toInt
        // reads as 0.
        if (m && m->value(row, QStringLiteral("FiBuExport")).toInt() >= 2) {
            if (selected) {
                s.background = Qt::red;
                s.foreground = Qt::black;
            } else {
                s.foreground = Qt::red;
            }
        }
        return s;
    });
    vx::ui::connectGuarded(DBGridBuchungen, &QAbstractItemView::doubleClicked, this,
                           [this] { ButtonGeheZuClick(); });

    ButtonDelete = new QPushButton(QStringLiteral("Stornieren"), this);
    ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
    ButtonDelete->setToolTip(QStringLiteral("Verrechnung der Zahlung rückgängig machen"));
    ButtonDelete->setAutoDefault(false);
    ButtonGeheZu = new QPushButton(QStringLiteral("gehe zu OP"), this);
    ButtonGeheZu->setObjectName(QStringLiteral("ButtonGeheZu"));
    ButtonGeheZu->setAutoDefault(false);
    vx::ui::connectGuarded(ButtonDelete, &QPushButton::clicked, this,
                           [this] { ButtonDeleteClick(); });
    vx::ui::connectGuarded(ButtonGeheZu, &QPushButton::clicked, this,
                           [this] { ButtonGeheZuClick(); });

    auto* kopf = new QGridLayout;
    const std::pair<const char*, QWidget*> zeilen[] = {{"Datum", EditDatum},
                                                       {"Betrag", EditBetrag},
                                                       {"noch verfügbar", EditBetragFrei},
                                                       {"Bemerkung", EditBemerkung},
                                                       {"Adresse", EditAdresse}};
    int r = 0;
    for (const auto& [text, feld] : zeilen) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(feld);
        kopf->addWidget(l, r, 0);
        // The row advances only after caption and field are both placed. After five entries it
        // stands at 5, where the export note goes, below the last field.
        kopf->addWidget(feld, r++, 1);
    }
    kopf->addWidget(LabelFibu, r, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ButtonDelete);
    knoepfe->addWidget(ButtonGeheZu);
    knoepfe->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(DBGridBuchungen, 1);
    layout->addLayout(knoepfe);
    resize(720, 360);
    setMinimumSize(size());
    // Comes last because it fills the fields and the note created above.
    zahlungZeigen();
}

TFormZahlungenVerrechnung::~TFormZahlungenVerrechnung() {
    // The data source is a member and is destroyed before the base class deletes the child
    // widgets, so the grid must let go of it here or it would outlive its source.
    DBGridBuchungen->setDataSource(nullptr);
}

// Fills the head from the payment, at construction and again after an undo, when the free amount
// may differ. If the payment is not found, the head stays as it was.
void TFormZahlungenVerrechnung::zahlungZeigen() {
    if (!zahlung_->locate(QStringLiteral("ID"), {zahlungId_}))
        return;
    EditDatum->setText(vFeld(*zahlung_, "Datum").asDate().toString(u"dd.MM.yyyy"));
    EditBetrag->setText(vx::core::FormatNumber(vFeld(*zahlung_, "Betrag").asFloat(), 2));
    EditBetragFrei->setText(vx::core::FormatNumber(vFeld(*zahlung_, "BetragFrei").asFloat(), 2));
    const bool exportiert = vFeld(*zahlung_, "FiBuExport").asInteger() > 0;
    // The remark is open only for a payment that is not exported, has no document and is shown to
    // a user with write access. The note below it appears for the export alone, so a remark can be
    // locked without it.
    bemerkungAenderbar_ =
        !exportiert && vFeld(*zahlung_, "BelegID").isNull() && !vx::core::NurLesen();
    // Text already in an editable field is kept, because an undo calls this method while a remark
    // may be typed but not yet saved: "Rate 2" survives until the window closes. A locked field
    // shows the stored remark.
    if (EditBemerkung->text().isEmpty() || !bemerkungAenderbar_)
        EditBemerkung->setText(vFeld(*zahlung_, "Bemerkung").asString());
    EditBemerkung->setReadOnly(!bemerkungAenderbar_);
    LabelFibu->setVisible(exportiert);
}

// Computes the booking text and the user's name for one record. It searches the item and user
// cursors and moves them, so nothing else may rely on their position.
void TFormZahlungenVerrechnung::buchungRechnen(Table& t) {
    // The window names the items' documents while it shows.
    const QVariant ziel = vFeld(t, "OffenePostenID").value();
    // Tells two cases apart: no value means there is no such item, while a null value inside means
    // the item was found but has no document. A target of 0 or below is not searched and leaves it
    // without a value.
    std::optional<QVariant> beleg;
    if (!ziel.isNull() && ziel.toInt() > 0 && posten_->locate(QStringLiteral("ID"), {ziel}))
        beleg = vFeld(*posten_, "BelegID").value();
    vFeld(t, "BuchText")
        .setValue(vx::accounting::openitems::BuchText(ziel, !vFeld(t, "BankverbindungID").isNull(),
                                                      true, beleg));
    // Stays empty if there is no users table, no user on the booking or no match, and is written
    // in each of these cases.
    QString name;
    if (benutzer_ && !vFeld(t, "BenutzerID").isNull() &&
        benutzer_->locate(QStringLiteral("ID"), {vFeld(t, "BenutzerID").value()}))
        name = vFeld(*benutzer_, "Name").asString();
    vFeld(t, "BenutzerName").setValue(name);
}

void TFormZahlungenVerrechnung::formShow() {
    // Reset so that a target from an earlier showing is not taken for a new one.
    GeheZuOPID = 0;
    DBGridBuchungen->setFocus();
}

void TFormZahlungenVerrechnung::formClose() {
    // A changed remark is saved with the payment's own rules.
    if (!bemerkungAenderbar_ || !zahlung_->locate(QStringLiteral("ID"), {zahlungId_}) ||
        vFeld(*zahlung_, "Bemerkung").asString() == EditBemerkung->text())
        return;
    // An error is reported here instead of being passed on, so that closing can continue; the
    // changed remark is then not saved.
    try {
        zahlung_->edit();
        vFeld(*zahlung_, "Bemerkung").setValue(EditBemerkung->text());
        zahlung_->post();
    } catch (const std::exception& e) {
        // edit() itself may fail before the record is in edit state, so cancel runs only when
        // there is something to leave.
        if (zahlung_->state() != vx::db::State::Browse)
            zahlung_->cancel();
        vx::core::ReportError(QStringLiteral("TFormZahlungenVerrechnung"),
                              QStringLiteral("Bemerkung"), QString::fromUtf8(e.what()));
    }
}

// Undoes the current booking. An empty list ends it silently, missing rights with a message, and a
// declined question without any change.
void TFormZahlungenVerrechnung::ButtonDeleteClick() {
    if (buchungen_->isEmpty())
        return;
    if (vx::core::NurLesen()) {
        vx::ui::showError(QStringLiteral("Kein Zugriff!"));
        return;
    }
    // The key is the payment plus the item, copied before anything is written. A booking without
    // an item leaves OffenePostenID at its initial value.
    vx::accounting::payments::VerrechnungSchluessel v;
    v.ZahlungID = zahlungId_;
    if (!vFeld(*buchungen_, "OffenePostenID").isNull())
        v.OffenePostenID = vFeld(*buchungen_, "OffenePostenID").asInteger();
    // Read once, so the question and the undo work from the same export state.
    const int exportiert = vFeld(*buchungen_, "FiBuExport").asInteger();
    if (!vx::accounting::payments::VerrechnungStornoFragen(exportiert))
        return;
    vx::accounting::payments::VerrechnungStornieren(dm_, v, exportiert);
    // The bookings are read again first, then the head, whose free amount the undo can change.
    buchungen_->refresh();
    zahlungZeigen();
}

void TFormZahlungenVerrechnung::ButtonGeheZuClick() {
    if (buchungen_->isEmpty())
        return;
    const vx::db::Field& op = vFeld(*buchungen_, "OffenePostenID");
    // Only a positive ID names an open item; for other bookings the button and the double click do
    // nothing and the window stays open.
    if (op.isNull() || op.asInteger() <= 0)
        return;
    GeheZuOPID = op.asInteger();
    setModalResult(vx::ui::DialogResult::Ok);
}
