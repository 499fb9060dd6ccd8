/*
 * Runs a window on the data module's payments table, whose current record the grid, the menu and
 * the actions share. An action that changes a credit checks that one is there, remembers its place
 * with stelle, makes the change, then reads again and returns with nahe. Marking mode alters both
 * the double click and the colouring of the grid. A chosen credit leaves through the two Guthaben
 * IDs with an OK result. The print and transfer callbacks must be set before showing, because
 * formShow enables their buttons from them.
 */
#include "accounting/payments/forms/TFormGuthaben.h"

#include "accounting/payments/Auszahlen.h"
#include "accounting/payments/forms/TDlgAusbezahlen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using vx::db::Table;

vx::db::Field& gFeld(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Auto-default is off because in a QDialog such a button can answer Enter, a key this window uses
// in the grid to act on the current credit.
QPushButton* knopf(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFormGuthaben::TFormGuthaben(TDatenModul& dm, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormGuthaben"), parent), dm_(dm) {
    setWindowTitle(QStringLiteral("Alle Guthaben"));
    setHelpCode(40400);
    DBGridZahlungseingaenge = new vx::ui::DbGrid(this);
    DBGridZahlungseingaenge->setObjectName(QStringLiteral("DBGridZahlungseingaenge"));
    DBGridZahlungseingaenge->setReadOnly(true);
    DBGridZahlungseingaenge->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridZahlungseingaenge->setDataSource(dm.dataSource(dm.TZahlungen));
    DBGridZahlungseingaenge->setGridLayout(
        vx::ui::designLayout({{"Adresse", 220, "Adresse"},
                              {"ZahlungsArtIDa", 40, "Art"},
                              {"Datum", 72, "Datum"},
                              {"Betrag", 80, "Betrag"},
                              {"WaehrungIDa", 40, "Whg."},
                              {"BetragFrei", 80, "Frei"},
                              {"Bemerkung", 142, "Bemerkung"},
                              {"BenutzerName", 100, "Mitarbeiter"}}));
    // Lets eventFilter see Enter before the grid handles it.
    DBGridZahlungseingaenge->installEventFilter(this);
    // Marked for transfer: the first column on blue while marking.
    DBGridZahlungseingaenge->setCellStyler([this](int row, int column, bool, bool) {
        vx::ui::CellStyle s;
        const vx::ui::CursorModel* m = DBGridZahlungseingaenge->cursorModel();
        // The colour depends on the marking flag as well as on the record, so a change of mode
        // needs a repaint even when no data changed. Without a cursor model the cell keeps its
        // default look.
        if (markieren_ && column == 0 && m &&
            m->value(row, QStringLiteral("Ueberweisen")).toInt() == 1) {
            s.background = Qt::blue;
            s.foreground = Qt::white;
        }
        return s;
    });
    vx::ui::connectGuarded(DBGridZahlungseingaenge, &QAbstractItemView::doubleClicked, this,
                           [this] { DBGridZahlungseingaengeDblClick(); });

    BitBtnListeDrucken = knopf(this, "BitBtnListeDrucken", QStringLiteral("Liste drucken"), {});
    vx::ui::connectGuarded(BitBtnListeDrucken, &QPushButton::clicked, this,
                           [this] { BitBtnListeDruckenClick(); });
    ButtonUeberweisung =
        knopf(this, "ButtonUeberweisung", QStringLiteral("Markierung für Überweisung"),
              QStringLiteral("Guthaben zur Überweisung markieren"));
    ButtonUeberweisung->setCheckable(true);
    // `toggled` also fires when code changes the checked state, so button and mode stay in step
    // either way.
    connect(ButtonUeberweisung, &QPushButton::toggled, this,
            [this](bool an) { SetUeberweisungsModus(an); });
    ButtonDTAus = knopf(this, "ButtonDTAus", QStringLiteral("Erstellen"),
                        QStringLiteral("DTA-Datei mit gewählten Guthaben erstellen"));
    ButtonDTAus->setEnabled(false);
    ButtonDTAus->hide();
    vx::ui::connectGuarded(ButtonDTAus, &QPushButton::clicked, this, [this] {
        // An empty std::function throws when called, so the callback is tested here as well as
        // through the button's state.
        if (!Ueberweisen || !ButtonDTAus->isEnabled())
            return;
        Ueberweisen();
        // Whatever the run wrote to the payments appears only after they are read again; the
        // repaint then applies the marking colours anew.
        if (Table* z = dm_.TZahlungen; z && z->isOpen())
            z->refresh();
        DBGridZahlungseingaenge->viewport()->update();
    });

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    Betragauszahlen = PopupMenu->addAction(QStringLiteral("Betrag &auszahlen"));
    Betragauszahlen->setObjectName(QStringLiteral("Betragauszahlen"));
    // addMenu does not take ownership of a submenu, so the parent given here is what deletes it.
    // The action it returns stands for the whole submenu, and disabling that action closes off
    // both write-offs.
    auto* rest = new QMenu(QStringLiteral("Restbetrag ausbuchen"), PopupMenu);
    Restbetragausbuchen = PopupMenu->addMenu(rest);
    Restbetragausbuchen->setObjectName(QStringLiteral("Restbetragausbuchen"));
    Mahngebhren1 = rest->addAction(QStringLiteral("&Mahngebühren"));
    Mahngebhren1->setObjectName(QStringLiteral("Mahngebhren1"));
    berzahlung1 = rest->addAction(QStringLiteral("&Überzahlung"));
    berzahlung1->setObjectName(QStringLiteral("berzahlung1"));
    Summebilden1 = PopupMenu->addAction(QStringLiteral("&Summe bilden"));
    Summebilden1->setObjectName(QStringLiteral("Summebilden1"));
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { PopupMenuPopup(); });
    vx::ui::connectGuarded(Betragauszahlen, &QAction::triggered, this,
                           [this] { BetragauszahlenClick(); });
    // The two entries differ only in the account number handed on: -1 for reminder fees, -2 for
    // overpayment.
    vx::ui::connectGuarded(Mahngebhren1, &QAction::triggered, this, [this] { RestAusbuchen(-1); });
    vx::ui::connectGuarded(berzahlung1, &QAction::triggered, this, [this] { RestAusbuchen(-2); });
    vx::ui::connectGuarded(Summebilden1, &QAction::triggered, this,
                           [this] { Summebilden1Click(); });
    DBGridZahlungseingaenge->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridZahlungseingaenge, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                // For a scroll area such as this grid, Qt reports the point in viewport
                // coordinates, so the viewport has to map it; mapping through the grid would shift
                // the menu by the header's size.
                PopupMenu->popup(DBGridZahlungseingaenge->viewport()->mapToGlobal(p));
            });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtnListeDrucken);
    knoepfe->addWidget(ButtonUeberweisung);
    knoepfe->addWidget(ButtonDTAus);
    knoepfe->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridZahlungseingaenge, 1);
    layout->addLayout(knoepfe);
    resize(820, 420);
    setMinimumSize(size());
}

TFormGuthaben::~TFormGuthaben() {
    // The grid is a child widget and is deleted only after this destructor body, so it is detached
    // from the shared data source first.
    DBGridZahlungseingaenge->setDataSource(nullptr);
}

void TFormGuthaben::formShow() {
    // Cleared on each showing, so a caller cannot read the choice of an earlier one.
    GuthabenAdresseID = GuthabenZahlungID = 0;
    ButtonUeberweisung->setVisible(dm_.Mandant.MultiBank && !vx::core::NurLesen());
    BitBtnListeDrucken->setEnabled(bool(ListeDrucken));
    ButtonDTAus->setEnabled(bool(Ueberweisen));
    // The kind is read from the current record, so the remembered place is sought only if there is
    // one. If that credit has gone since, findNearest stops near its old place.
    if (LetzteZahlungID > 0 && zahlungDa())
        dm_.TZahlungen->findNearest({gFeld(*dm_.TZahlungen, "OPArt").value(), QStringLiteral("N"),
                                     LetztesDatum, LetzteZahlungID});
    DBGridZahlungseingaenge->setFocus();
}

void TFormGuthaben::formClose() {
    // With no current credit the place remembered earlier is kept.
    if (zahlungDa()) {
        LetztesDatum = gFeld(*dm_.TZahlungen, "Datum").asDate();
        LetzteZahlungID = gFeld(*dm_.TZahlungen, "ID").asInteger();
    }
}

void TFormGuthaben::BitBtnListeDruckenClick() {
    if (ListeDrucken && BitBtnListeDrucken->isEnabled())
        ListeDrucken();
}

// The order of the tests matters: the table must exist and be open before it is asked for records
// or fields. A record without an ID does not count as a credit.
bool TFormGuthaben::zahlungDa() const {
    Table* z = dm_.TZahlungen;
    return z && z->isOpen() && !z->isEmpty() && !gFeld(*z, "ID").isNull();
}

// Dereferences the table unchecked, so callers must have seen zahlungDa succeed. The place has to
// be taken before a change, since the credit may no longer be in the list afterwards. The four
// values are in the order findNearest gets them in formShow too.
QVariantList TFormGuthaben::stelle() const {
    Table& z = *dm_.TZahlungen;
    return {gFeld(z, "OPArt").value(), QStringLiteral("N"), gFeld(z, "Datum").value(),
            gFeld(z, "ID").value()};
}

void TFormGuthaben::nahe(const QVariantList& stelle) {
    Table& z = *dm_.TZahlungen;
    z.refresh();
    z.findNearest(stelle);
}

void TFormGuthaben::PopupMenuPopup() {
    // The limit of 0.009 ignores rounding remnants of floating-point amounts: a rest of 0.01 can
    // still be paid out, one of 0.004 cannot.
    const bool an = zahlungDa() && gFeld(*dm_.TZahlungen, "BetragFrei").asFloat() > 0.009 &&
                    !vx::core::NurLesen();
    Betragauszahlen->setEnabled(an);
    Restbetragausbuchen->setEnabled(an);
}

void TFormGuthaben::BetragauszahlenClick() {
    // The rights and the free amount are evaluated afresh, because a double click or Enter in
    // marking mode gets here without the menu having opened.
    PopupMenuPopup();
    if (!Betragauszahlen->isEnabled())
        return;
    Table& z = *dm_.TZahlungen;
    const auto posten = vx::printforms::ownCursor(*dm_.TOffenePosten);
    // The question comes up only if the customer has an open item of kind "O" with status "O";
    // without one the payout goes on unasked. The search uses a separate cursor, which leaves the
    // data module's open items on their record.
    if (posten->locate(QStringLiteral("OPArt;Status;AdresseID"),
                       {QStringLiteral("O"), QStringLiteral("O"), gFeld(z, "AdresseID").value()}) &&
        !vx::ui::askYesNo(QStringLiteral("Der Kunde hat noch Offene Posten!\rDennoch auszahlen?")))
        return;
    vx::accounting::payments::AuszahlenWerte vorschlag;
    // Proposes the whole free amount: of a payment of 100 with 30 allocated, 70.
    vorschlag.UWBetrag = gFeld(z, "BetragFrei").asFloat();
    TDatenModul* dm = &dm_;
    const auto w = AusbezahlenWaehlen(
        dm_.Mandant.MultiBank, vorschlag.UWBetrag, dm_.Mandant.NachKommaWaehrung, vorschlag,
        [dm](int id, bool& gefunden) {
            return vx::accounting::payments::bankTextLesen(*dm, id, gefunden);
        },
        this, AuszahlungsBankWahl(gFeld(z, "AdresseID").asInteger(), this));
    // No values means the dialog was cancelled, and nothing has been written so far.
    if (!w)
        return;
    const QVariantList hier = stelle();
    vx::accounting::payments::GuthabenAuszahlen(dm_, *w);
    nahe(hier);
}

void TFormGuthaben::RestAusbuchen(int konto) {
    PopupMenuPopup();
    if (!Restbetragausbuchen->isEnabled())
        return;
    const QVariantList hier = stelle();
    // The qualified name is needed: inside this class the plain name finds the method itself,
    // which takes one argument.
    vx::accounting::payments::RestAusbuchen(dm_, konto);
    nahe(hier);
}

void TFormGuthaben::Summebilden1Click() {
    double summe = 0;
    // Walks the records the table currently holds, so the total follows the caller's selection:
    // free amounts of 12.50 and 7.25 give 19.75. A closed table gives zero.
    if (Table* z = dm_.TZahlungen; z && z->isOpen()) {
        for (z->first(); !z->eof(); z->next())
            summe += gFeld(*z, "BetragFrei").asFloat();
    }
    vx::ui::showInformation(QStringLiteral("Summe der noch verfügbaren Guthaben: ") +
                            vx::core::FormatNumber(summe, 2));
}

void TFormGuthaben::SetUeberweisungsModus(bool an) {
    markieren_ = an;
    ButtonDTAus->setVisible(an);
    if (Table* z = dm_.TZahlungen; z && z->isOpen())
        z->refresh();
    DBGridZahlungseingaenge->viewport()->update();
}

void TFormGuthaben::DBGridZahlungseingaengeDblClick() {
    if (!zahlungDa())
        return;
    Table& z = *dm_.TZahlungen;
    // In marking mode the window stays open. A marked credit is unmarked directly, while an
    // unmarked one goes through the payout dialog rather than being flagged here.
    if (markieren_) {
        if (gFeld(z, "Ueberweisen").asInteger() == 1) {
            const QVariantList hier = stelle();
            z.edit();
            gFeld(z, "Ueberweisen").setValue(0);
            z.post();
            nahe(hier);
        } else {
            BetragauszahlenClick();
        }
        return;
    }
    GuthabenAdresseID = gFeld(z, "AdresseID").asInteger();
    GuthabenZahlungID = gFeld(z, "ID").asInteger();
    // Both IDs are set before the result, since the caller reads them after OK.
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TFormGuthaben::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGridZahlungseingaenge && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            vx::ui::guarded([this] { DBGridZahlungseingaengeDblClick(); });
            // Enter counts as handled, so the grid does not process it a second time.
            return true;
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}
