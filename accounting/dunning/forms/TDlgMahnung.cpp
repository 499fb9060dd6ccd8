/*
 * Shows one customer's pending dunning letter with the items and payments behind it, and collects
 * the user's decision. The caller passes the proposal to Anzeigen(), shows the dialog and fetches
 * the result with Uebernehmen(). Showing the dialog binds the customer's dunning fields to the
 * address table, and closing it posts edits still pending there. The answer buttons all end in
 * schliessen(), which sets Antwort and the modal result. Item, voucher and address views are
 * reached through callbacks the caller may set; a command whose callback is not set opens nothing.
 */
#include "accounting/dunning/forms/TDlgMahnung.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using vx::accounting::dunning::MahnAntwort;
using vx::accounting::dunning::MahnPruefung;

namespace {

// Push buttons in a Qt dialog are auto-default, so Enter would press whichever has the focus.
// Switching this off leaves Enter to ButtonDrucken, the one default button.
QPushButton* mahnKnopf(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QCheckBox* mahnBox(QWidget* parent, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The column title is simply the field name.
vx::ui::ColumnLayout spalte(const char* feld, int breite) {
    vx::ui::ColumnLayout c;
    c.fieldName = QString::fromLatin1(feld);
    c.width = breite;
    c.title = c.fieldName;
    return c;
}

}  // namespace

// The tables belong to the caller and must outlive the dialog; the handlers check them for null
// before use. The data sources are children of the dialog and go with it.
TDlgMahnung::TDlgMahnung(vx::db::Table* posten, vx::db::Table* zahlungen,
                         vx::db::Table* adressen, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgMahnung"), parent),
      posten_(posten),
      zahlungen_(zahlungen),
      adressen_(adressen),
      postenQuelle_(new vx::db::DataSource(posten, this)),
      zahlungenQuelle_(new vx::db::DataSource(zahlungen, this)),
      adressQuelle_(new vx::db::DataSource(adressen, this)) {
    setWindowTitle(QStringLiteral(" Mahnung"));
    setHelpCode(87700);
    setSizeGripEnabled(true);

    auto* kunde = new QGroupBox(QStringLiteral(" Kunden-Angaben"), this);
    EditKunde = new QLineEdit(kunde);
    EditKunde->setObjectName(QStringLiteral("EditKunde"));
    EditKunde->setReadOnly(true);
    // The address's dunning fields, edited in place with the navigator once the address
    // table stands on the customer.
    EditMahnMax = new vx::ui::DbEdit(kunde);
    EditMahnMax->setObjectName(QStringLiteral("EditMahnMax"));
    // The address fields start locked; adresseBinden() opens them once the right address is found.
    EditMahnMax->setReadOnly(true);
    MemoMahnText = new vx::ui::DbMemo(kunde);
    MemoMahnText->setObjectName(QStringLiteral("MemoMahnText"));
    MemoMahnText->setReadOnly(true);
    MemoMahnText->setMaximumHeight(60);
    CheckBoxMahnTextDruck = new vx::ui::DbCheckBox(kunde);
    CheckBoxMahnTextDruck->setText(QStringLiteral("Mahnungs-Text drucken"));
    CheckBoxMahnTextDruck->setObjectName(QStringLiteral("CheckBoxMahnTextDruck"));
    CheckBoxMahnTextDruck->setEnabled(false);
    DBNavigatorAdresse = new vx::ui::DbNavigator(kunde);
    DBNavigatorAdresse->setObjectName(QStringLiteral("DBNavigatorAdresse"));
    // Only editing buttons are offered. Moving to another record would take the address table off
    // the customer the dialog is about.
    DBNavigatorAdresse->setVisibleButtons(
        {vx::ui::DbNavigator::Edit, vx::ui::DbNavigator::Post, vx::ui::DbNavigator::Cancel});
    DBNavigatorAdresse->setEnabled(false);
    ButtonAdresse = mahnKnopf(kunde, "ButtonAdresse", QStringLiteral("Adresse"));
    vx::ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this,
                           [this] { ButtonAdresseClick(); });
    auto* kundeLayout = new QGridLayout(kunde);
    kundeLayout->addWidget(new QLabel(QStringLiteral("Kunde"), kunde), 0, 0);
    kundeLayout->addWidget(EditKunde, 0, 1, 1, 2);
    kundeLayout->addWidget(new QLabel(QStringLiteral("Mahnstufe maximal"), kunde), 1, 0);
    kundeLayout->addWidget(EditMahnMax, 1, 1);
    kundeLayout->addWidget(CheckBoxMahnTextDruck, 1, 2, 1, 2);
    kundeLayout->addWidget(MemoMahnText, 2, 0, 1, 4);
    kundeLayout->addWidget(ButtonAdresse, 0, 3);
    kundeLayout->addWidget(DBNavigatorAdresse, 1, 3);

    EditMahnStufe = new QSpinBox(this);
    EditMahnStufe->setObjectName(QStringLiteral("EditMahnStufe"));
    // A spin box forces values into its range, so a proposed level of 0 shows as 1 and one of 7 as
    // 5. Uebernehmen() returns the forced value, not the proposed one.
    EditMahnStufe->setRange(1, 5);
    EditTage = new QSpinBox(this);
    EditTage->setObjectName(QStringLiteral("EditTage"));
    // The same holds here: 0 days become 1 and 120 become 90.
    EditTage->setRange(1, 90);
    EditTage->setValue(7);
    CheckBoxMahnstopp = mahnBox(this, "CheckBoxMahnstopp",
                                QStringLiteral("nach dieser keine weitere Mahnung für diesen "
                                               "Kunden erstellen"));
    CheckBoxLiefersperre =
        mahnBox(this, "CheckBoxLiefersperre", QStringLiteral("Liefersperre erteilen"));
    CheckBoxAsk = mahnBox(this, "CheckBoxAsk", QStringLiteral("Kunden einzeln abfragen"));
    CheckBoxDruckdialog = mahnBox(this, "CheckBoxDruckdialog", QStringLiteral("Druckdialog"));
    CheckBoxZinsen = mahnBox(this, "CheckBoxZinsen", QStringLiteral("Verzugszinsen berechnen"));
    CheckBoxZinsen->hide();

    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSource(postenQuelle_);
    // Info must stay the first column, because the cell styler below colours column 0 by that
    // field's value.
    DBGrid->setGridLayout(
        {spalte("Info", 23), spalte("ID", 56), spalte("BelegID", 64), spalte("BelegDatum", 72),
         spalte("Betrag", 72), spalte("WaehrungIDa", 40), spalte("NochOffen", 72),
         spalte("Mahnbescheid", 40), spalte("ZahlArt", 64), spalte("NaechsteFaelligkeit", 72),
         spalte("Mahnungen", 40), spalte("LetzteMahnung", 72), spalte("MahnStufe", 57)});
    DBGrid->setCellStyler([this](int row, int column, bool, bool) {
        vx::ui::CellStyle s;
        if (column == 0)
            s.background =
                InfoFarbe(DBGrid->cursorModel()->value(row, QStringLiteral("Info")).toInt());
        return s;
    });
    // The context menu is built from the grid's own actions, in the order they are added.
    DBGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* anzeigen = new QAction(QStringLiteral("&Offenen Posten anzeigen"), DBGrid);
    anzeigen->setObjectName(QStringLiteral("OffenenPostenanzeigen1"));
    DBGrid->addAction(anzeigen);
    vx::ui::connectGuarded(anzeigen, &QAction::triggered, this,
                           [this] { OffenenPostenAnzeigenClick(); });
    // A double-click does the same as the first menu entry.
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this,
                           [this] { OffenenPostenAnzeigenClick(); });
    auto* beleg = new QAction(QStringLiteral("&Beleg anzeigen"), DBGrid);
    beleg->setObjectName(QStringLiteral("Beleganzeigen1"));
    DBGrid->addAction(beleg);
    vx::ui::connectGuarded(beleg, &QAction::triggered, this, [this] { BelegAnzeigenClick(); });
    auto* keine = new QAction(QStringLiteral("OP jetzt nicht &anmahnen"), DBGrid);
    keine->setObjectName(QStringLiteral("KeineMahnung"));
    DBGrid->addAction(keine);
    vx::ui::connectGuarded(keine, &QAction::triggered, this, [this] { KeineMahnungClick(); });

    DBGridZahlungseingaenge = new vx::ui::DbGrid(this);
    DBGridZahlungseingaenge->setObjectName(QStringLiteral("DBGridZahlungseingaenge"));
    DBGridZahlungseingaenge->setDataSource(zahlungenQuelle_);
    DBGridZahlungseingaenge->setGridLayout({spalte("ZahlungsArtIDa", 40), spalte("Datum", 72),
                                            spalte("Betrag", 72), spalte("WaehrungIDa", 40),
                                            spalte("BetragFrei", 72), spalte("Bemerkung", 160),
                                            spalte("BenutzerName", 120)});
    DBGridZahlungseingaenge->setMaximumHeight(110);
    DBGridZahlungseingaenge->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* gutschrift = new QAction(QStringLiteral("&Gutschrift anzeigen"), DBGridZahlungseingaenge);
    gutschrift->setObjectName(QStringLiteral("Gutschriftanzeigen1"));
    DBGridZahlungseingaenge->addAction(gutschrift);
    vx::ui::connectGuarded(gutschrift, &QAction::triggered, this,
                           [this] { GutschriftAnzeigenClick(); });
    vx::ui::connectGuarded(DBGridZahlungseingaenge, &QAbstractItemView::doubleClicked, this,
                           [this] { GutschriftAnzeigenClick(); });

    ButtonDrucken = mahnKnopf(this, "ButtonDrucken", QStringLiteral("&Drucken"));
    // Enter prints, as long as the button is enabled; Anzeigen() decides that for each customer.
    ButtonDrucken->setDefault(true);
    ButtonFaxen = mahnKnopf(this, "ButtonFaxen", QStringLiteral("&Faxen"));
    ButtonPdf = mahnKnopf(this, "ButtonPdf", QStringLiteral("&Mailen"));
    ButtonAufschieben = mahnKnopf(this, "ButtonAufschieben", QStringLiteral("&Aufschieben"));
    ButtonMahnstopp = mahnKnopf(this, "ButtonMahnstopp", QStringLiteral("Mahn&stopp"));
    ButtonMahnstopp->setToolTip(QStringLiteral("Sofortiger Mahnstopp"));
    ButtonAbbrechen = mahnKnopf(this, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    // Ties a button to the answer it closes the dialog with. ButtonMahnstopp is connected
    // separately because it asks for confirmation first.
    const auto antwort = [this](QPushButton* b, MahnAntwort a) {
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, [this, a] { schliessen(a); });
    };
    antwort(ButtonDrucken, MahnAntwort::Drucken);
    antwort(ButtonFaxen, MahnAntwort::Faxen);
    antwort(ButtonPdf, MahnAntwort::Mailen);
    antwort(ButtonAufschieben, MahnAntwort::Aufschieben);
    antwort(ButtonAbbrechen, MahnAntwort::Abbrechen);
    vx::ui::connectGuarded(ButtonMahnstopp, &QPushButton::clicked, this,
                           [this] { ButtonMahnstoppClick(); });

    auto* stufe = new QGridLayout;
    stufe->addWidget(new QLabel(QStringLiteral("Mahnstufe"), this), 0, 0);
    stufe->addWidget(EditMahnStufe, 0, 1);
    stufe->addWidget(new QLabel(QStringLiteral("Aufschieben um"), this), 0, 2);
    stufe->addWidget(EditTage, 0, 3);
    stufe->addWidget(new QLabel(QStringLiteral("Tage"), this), 0, 4);
    stufe->addWidget(CheckBoxMahnstopp, 1, 0, 1, 5);
    stufe->addWidget(CheckBoxLiefersperre, 2, 0, 1, 5);
    stufe->addWidget(CheckBoxAsk, 3, 0, 1, 2);
    stufe->addWidget(CheckBoxDruckdialog, 3, 2, 1, 2);
    stufe->addWidget(CheckBoxZinsen, 4, 0, 1, 5);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {ButtonDrucken, ButtonFaxen, ButtonPdf, ButtonAufschieben,
                           ButtonMahnstopp, ButtonAbbrechen})
        knoepfe->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kunde);
    layout->addLayout(stufe);
    // Only the item grid has a stretch factor, so it takes the extra height when the dialog grows.
    layout->addWidget(DBGrid, 1);
    layout->addWidget(DBGridZahlungseingaenge);
    layout->addLayout(knoepfe);
    resize(760, 520);
    setMinimumSize(760, 520);
}

TDlgMahnung::~TDlgMahnung() = default;

// Maps the Info value of an item to the colour of its first cell: 1 gives green, 2 red, 3 yellow.
// Values outside 1 to 7 give an invalid QColor; an empty field reads as 0 and falls under this
// too.
QColor TDlgMahnung::InfoFarbe(int info) {
    switch (info) {
        case 1:
            return QColor(0x00, 0xFF, 0x00);
        case 2:
            return QColor(0xFF, 0x00, 0x00);
        case 3:
            return QColor(0xFF, 0xFF, 0x00);
        case 4:
            return QColor(0x00, 0x00, 0xFF);
        case 5:
            return QColor(0xFF, 0x00, 0xFF);
        case 6:
            return QColor(0x00, 0xFF, 0xFF);
        case 7:
            return QColor(0xC0, 0xC0, 0xC0);
        default:
            return {};
    }
}

// Must be called before the dialog is shown, since formShow() looks up the address by the
// adresseId_ set here. It fills the controls completely, so the same dialog can serve one customer
// after another without leftovers.
void TDlgMahnung::Anzeigen(const MahnPruefung& p) {
    adresseId_ = p.adresseId;
    // A copy is kept because adresseBinden() falls back on it when the address record cannot be
    // reached.
    gelesen_ = p;
    EditKunde->setText(p.kunde);
    ButtonDrucken->setEnabled(p.drucken);
    // The tooltip carries the hint supplied with the proposal, set along with the button's enabled
    // state.
    ButtonDrucken->setToolTip(p.druckenHinweis);
    // A court order can only be printed, so faxing and mailing disappear instead of being greyed
    // out.
    ButtonFaxen->setVisible(!p.mahnbescheid);
    ButtonPdf->setVisible(!p.mahnbescheid);
    ButtonFaxen->setEnabled(p.faxen);
    ButtonPdf->setEnabled(p.mailen);
    // A court order has no level, postponement, interest or stop of its own.
    for (QWidget* w : std::initializer_list<QWidget*>{EditMahnStufe, EditTage, ButtonAufschieben,
                                                      ButtonMahnstopp})
        w->setVisible(!p.mahnbescheid);
    EditMahnStufe->setValue(p.stufe);
    EditTage->setValue(p.tage);
    // Visibility and check mark are set separately: a hidden box still keeps its value, and
    // Uebernehmen() reads it back.
    CheckBoxMahnstopp->setVisible(p.mahnstoppSichtbar);
    CheckBoxMahnstopp->setChecked(p.mahnstopp);
    CheckBoxLiefersperre->setChecked(p.liefersperre);
    // A delivery block the customer already has cannot be lifted here; the box is locked and its
    // text states the fact instead of offering the action.
    CheckBoxLiefersperre->setEnabled(!p.liefersperreVorhanden);
    CheckBoxLiefersperre->setText(p.liefersperreVorhanden
                                      ? QStringLiteral("Kunde hat Liefersperre")
                                      : QStringLiteral("Liefersperre erteilen"));
    CheckBoxAsk->setChecked(p.weiterFragen);
    CheckBoxDruckdialog->setChecked(p.druckdialog);
    // Closing the dialog without an answer button thus counts as cancelling, and the previous
    // customer's answer cannot carry over.
    Antwort = MahnAntwort::Abbrechen;
}

// The counterpart of Anzeigen(). It writes only the answer and the values the user can change, and
// leaves the rest of the proposal as it was. Hidden controls are read too, so for a court order
// level and days come back as the spin boxes hold them.
void TDlgMahnung::Uebernehmen(MahnPruefung& p) const {
    p.antwort = Antwort;
    p.stufe = EditMahnStufe->value();
    p.tage = EditTage->value();
    p.mahnstopp = CheckBoxMahnstopp->isChecked();
    p.liefersperre = CheckBoxLiefersperre->isChecked();
    p.weiterFragen = CheckBoxAsk->isChecked();
    p.druckdialog = CheckBoxDruckdialog->isChecked();
}

void TDlgMahnung::formShow() {
    // Done at each showing, because the address table may have been moved to another record since
    // the last one.
    adresseBinden();
    // The level is hidden for a court order, and a hidden field is not given the focus.
    if (EditMahnStufe->isVisible())
        EditMahnStufe->setFocus();
}

void TDlgMahnung::formClose() {
    // Pending address edits are posted whatever the answer was; cancelling the letter does not
    // discard them.
    adresseSpeichern();
}

// Finds the customer's address and binds the dunning fields to it, or shows the values read
// earlier. The current record is tested first, so locate() runs only if the table stands
// elsewhere: with customer 12 and the table already on 12 nothing moves. Without an address table
// the fallback is silent; a closed table, an ID of 0 or a missing record brings the error message.
void TDlgMahnung::adresseBinden() {
    const bool gefunden = adressen_ && adressen_->isOpen() && adresseId_ > 0 &&
                          (adressen_->fieldByName(QStringLiteral("ID")).asInteger() == adresseId_ ||
                           adressen_->locate(QStringLiteral("ID"), {adresseId_}));
    if (adressen_ && !gefunden)
        vx::ui::showError(QStringLiteral("Fehler bei der Anwahl der Adresse!"));
    // Unbound, the controls keep the values the run read, read-only.
    vx::db::DataSource* quelle = gefunden ? adressQuelle_ : nullptr;
    // Passing null detaches the controls, so a binding from an earlier customer does not survive a
    // failed search.
    EditMahnMax->setDataSource(quelle);
    MemoMahnText->setDataSource(quelle);
    CheckBoxMahnTextDruck->setDataSource(quelle);
    DBNavigatorAdresse->setDataSource(quelle);
    if (gefunden) {
        EditMahnMax->setDataField(QStringLiteral("MaximaleMahnstufe"));
        MemoMahnText->setDataField(QStringLiteral("MahnungsText"));
        CheckBoxMahnTextDruck->setDataField(QStringLiteral("MahnungsTextDruck"));
    }
    if (!gefunden) {
        // The copy is filled in after detaching, when the controls no longer take their contents
        // from a record.
        EditMahnMax->setText(gelesen_.maximaleMahnstufe);
        MemoMahnText->setPlainText(gelesen_.mahnungsText);
        CheckBoxMahnTextDruck->setChecked(gelesen_.mahnungsTextDruck);
    }
    // Editing is open exactly when the controls are bound; values from the copy could not be saved
    // anywhere.
    EditMahnMax->setReadOnly(!gefunden);
    MemoMahnText->setReadOnly(!gefunden);
    CheckBoxMahnTextDruck->setEnabled(gefunden);
    DBNavigatorAdresse->setEnabled(gefunden);
}

// Posts an address edit still open, and does nothing when there is none. It can therefore be
// called at any time, as formClose() and ButtonAdresseClick() do.
void TDlgMahnung::adresseSpeichern() {
    if (!adressen_ || !adressen_->isOpen())
        return;
    const vx::db::State state = adressen_->state();
    if (state == vx::db::State::Edit || state == vx::db::State::Insert)
        adressen_->post();
}

// Only Abbrechen gives Cancel. Postponing and the dunning stop end with Ok as well, so a caller
// has to look at Antwort to tell the answers apart.
void TDlgMahnung::schliessen(MahnAntwort antwort) {
    Antwort = antwort;
    setModalResult(antwort == MahnAntwort::Abbrechen ? vx::ui::DialogResult::Cancel
                                                     : vx::ui::DialogResult::Ok);
}

// The stop takes effect for the whole customer, hence the question; on No the dialog stays open
// with its entries unchanged.
void TDlgMahnung::ButtonMahnstoppClick() {
    vx::ui::MessageRequest r;
    r.kind = vx::ui::MessageKind::Confirmation;
    r.text = QStringLiteral("Sofortiger Mahnstopp für diesen Kunden?");
    r.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
    if (vx::ui::dialogs().message(r) == vx::ui::DialogResult::Yes)
        schliessen(MahnAntwort::Mahnstopp);
}

// Switches the current item between being left out and being dunned. The stored maximum decides: 0
// means never and is only reported, -1 marks an item left out and leads to the question whether to
// dun it after all, and an empty field or a value such as 3 leaves the item out without asking.
void TDlgMahnung::KeineMahnungClick() {
    if (!posten_ || !posten_->isOpen() || posten_->isEmpty() || !keineMahnung)
        return;
    const vx::db::Field& max = posten_->fieldByName("MaxAnzahlMahnungen");
    // Read before the message box and the callback, so the call concerns the item that was clicked
    // even if the table moves.
    const int id = posten_->fieldByName("ID").asInteger();
    if (!max.isNull() && max.asInteger() == 0) {
        vx::ui::showInformation(QStringLiteral("Dieser Offene Posten wird nie angemahnt!"));
        return;
    }
    if (!max.isNull() && max.asInteger() == -1) {
        vx::ui::MessageRequest r;
        r.kind = vx::ui::MessageKind::Confirmation;
        r.text = QStringLiteral("Soll dieser Offene Posten doch angemahnt werden?");
        r.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
        if (vx::ui::dialogs().message(r) == vx::ui::DialogResult::Yes)
            keineMahnung(id, false);
    } else {
        // true leaves the item out, false takes it back in.
        keineMahnung(id, true);
    }
    // Runs after a No as well, which merely reads the same data again.
    posten_->refresh();
}

void TDlgMahnung::OffenenPostenAnzeigenClick() {
    if (!posten_ || !posten_->isOpen() || posten_->isEmpty() || !offenenPostenZeigen)
        return;
    // The callback has to return only when the editor is closed; otherwise the refresh would come
    // before the changes.
    offenenPostenZeigen(posten_->fieldByName("ID").asInteger());
    // The editor may have changed the item.
    posten_->refresh();
}

void TDlgMahnung::BelegAnzeigenClick() {
    if (!posten_ || !posten_->isOpen() || posten_->isEmpty() || !belegZeigen)
        return;
    // The callback reports by its result whether the voucher could be shown.
    if (!belegZeigen(4, posten_->fieldByName("BelegID").asInteger()))
        vx::ui::showError(QStringLiteral("Zugehörige Rechnung nicht gefunden!"));
}

void TDlgMahnung::GutschriftAnzeigenClick() {
    if (!zahlungen_ || !zahlungen_->isOpen() || zahlungen_->isEmpty() || !belegZeigen)
        return;
    const vx::db::Field& beleg = zahlungen_->fieldByName("BelegID");
    // Empty and 0 both mean that no credit note stands behind the payment, which is normal and
    // gets an information, not an error.
    if (beleg.isNull() || beleg.asInteger() == 0) {
        vx::ui::showInformation(
            QStringLiteral("Dieses Guthaben resultiert nicht aus einer Gutschrift!"));
        return;
    }
    if (!belegZeigen(5, beleg.asInteger()))
        vx::ui::showError(QStringLiteral("Zugehörige Gutschrift nicht gefunden!"));
}

void TDlgMahnung::ButtonAdresseClick() {
    // The editor works on the same address record: pending edits go first.
    adresseSpeichern();
    // If the callback returns false, the dialog closes as cancelled. With no callback set, the
    // button only posts pending edits.
    if (adresseZeigen && !adresseZeigen(adresseId_))
        schliessen(MahnAntwort::Abbrechen);
}
