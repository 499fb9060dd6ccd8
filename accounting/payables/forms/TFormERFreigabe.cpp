/*
 * Shows the open items in a grid and lets the user release or refuse them, assign employees and
 * open their documents. Each action works on the record the shared cursor stands on, reached
 * through posten(), and leaves the change itself to the free functions of the payables module. The
 * mode and the services together decide which buttons are visible, so both setters work that out
 * again. The last employee assigned is remembered, so that F6 can repeat him on the next invoice.
 */
#include "accounting/payables/forms/TFormERFreigabe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using vx::accounting::payables::FreigabeAktion;
using vx::accounting::payables::FreigabeModus;

constexpr int kHilfeFreigabe = 40600;

}  // namespace

TFormERFreigabe::TFormERFreigabe(QWidget* parent)
    : Form(QStringLiteral("TFormERFreigabe"), parent) {
    setKeyPreview(true);
    setHelpCode(kHilfeFreigabe);
    TDatenModul* dm = DatenModul();
    // Without a data module or table the source stays null; posten() then gives null and the
    // actions return early.
    source_ = dm && dm->TOffenePosten ? dm->dataSource(dm->TOffenePosten) : nullptr;
    auto* spalte = new QVBoxLayout(this);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setDataSource(source_);
    const auto sp = [](const char* feld, int breite, const char* titel) {
        vx::ui::ColumnLayout c;
        c.fieldName = QLatin1String(feld);
        c.width = breite;
        c.title = QString::fromUtf8(titel);
        return c;
    };
    DBGrid->setGridLayout({sp("Jahr", 40, "Jahr"), sp("LfdNr", 50, "Nr."),
                           sp("BelegDatum", 75, "Datum"), sp("AdresseID", 60, "Adr.-Nr."),
                           sp("Adresse", 240, "Lieferant"), sp("Betrag", 80, "Betrag"),
                           sp("BenutzerName", 120, "Mitarbeiter")});
    // The releaser's cell: lime for the logged-in employee, red for another.
    DBGrid->setCellStyler([this](int row, int column, bool, bool) {
        vx::ui::CellStyle s;
        const vx::ui::CursorModel* m = DBGrid->cursorModel();
        if (!m || m->fieldOf(column) != u"BenutzerName")
            return s;
        // The id comes from the row's record and not from a grid column. Null and 0 both mean that
        // there is no releaser, and the cell keeps its normal look.
        const QVariant id = m->value(row, QStringLiteral("FreigabeBenutzerID"));
        if (id.isNull() || id.toInt() == 0)
            return s;
        s.background = id.toInt() == vx::core::toolsGlobals().CurrentUserID ? QColor(Qt::green)
                                                                            : QColor(Qt::red);
        return s;
    });
    connect(DBGrid, &QAbstractItemView::doubleClicked, this,
            [this] { vx::ui::guarded([this] { ButtonAnzeigenClick(); }); });
    spalte->addWidget(DBGrid, 1);

    auto* knoepfe = new QHBoxLayout;
    spalte->addLayout(knoepfe);
    const auto knopf = [this, knoepfe](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    ButtonAnzeigen = knopf(QStringLiteral("&Rechnung anzeigen"), "ButtonAnzeigen");
    ButtonAnzeigen->setToolTip(QStringLiteral("[F3]"));
    vx::ui::connectGuarded(ButtonAnzeigen, &QPushButton::clicked, this,
                           [this] { ButtonAnzeigenClick(); });
    ButtonBeleg = knopf(QStringLiteral("Beleg zuweisen"), "ButtonBeleg");
    ButtonBeleg->setToolTip(QStringLiteral("[F5]"));
    vx::ui::connectGuarded(ButtonBeleg, &QPushButton::clicked, this, [this] {
        if (dienste_.belegZuordnen && posten() && !posten()->isEmpty())
            dienste_.belegZuordnen(this);
    });
    ButtonMitarbeiter = knopf(QStringLiteral("Mitarbeiter zuweisen"), "ButtonMitarbeiter");
    PopupMenuMitarbeiter = new QMenu(this);
    PopupMenuMitarbeiter->setObjectName(QStringLiteral("PopupMenuMitarbeiter"));
    Keiner = PopupMenuMitarbeiter->addAction(QStringLiteral("- keiner -"));
    Keiner->setObjectName(QStringLiteral("Keiner"));
    // Id 0 with an empty name stands for no employee. It is remembered like any other choice, so
    // F6 can repeat it too.
    vx::ui::connectGuarded(Keiner, &QAction::triggered, this,
                           [this] { MitarbeiterZuweisen(0, {}); });
    Letzter = PopupMenuMitarbeiter->addAction(QStringLiteral("Letzter [F6]"));
    Letzter->setObjectName(QStringLiteral("Letzter"));
    // Stays disabled until an assignment has succeeded, as there is nothing to repeat before that.
    Letzter->setEnabled(false);
    vx::ui::connectGuarded(Letzter, &QAction::triggered, this, [this] { LetzterZuweisen(); });
    // The employees are read at the first click and not when the form is built. Without any, no
    // menu opens.
    vx::ui::connectGuarded(ButtonMitarbeiter, &QPushButton::clicked, this, [this] {
        if (MitarbeiterMenuAufbauen())
            PopupMenuMitarbeiter->popup(QCursor::pos());
    });
    // Created without a text, because SetMode gives it the one that fits the mode.
    ButtonFreigabe = knopf(QString(), "ButtonFreigabe");
    vx::ui::connectGuarded(ButtonFreigabe, &QPushButton::clicked, this,
                           [this] { SetFreigabe(FreigabeAktion::Freigeben); });
    ButtonAblehnen = knopf(QStringLiteral("Rechnung ablehnen"), "ButtonAblehnen");
    vx::ui::connectGuarded(ButtonAblehnen, &QPushButton::clicked, this,
                           [this] { SetFreigabe(FreigabeAktion::Ablehnen); });
    knoepfe->addStretch();
    ButtonSchliessen = knopf(QStringLiteral("Schließen"), "ButtonSchliessen");
    connect(ButtonSchliessen, &QPushButton::clicked, this, [this] { reject(); });
    // Clearing the flag gets the next call past its early return even if modus_ already holds this
    // mode. Both setters touch the buttons, so they have to run after all of these exist.
    modusGesetzt_ = false;
    SetMode(FreigabeModus::Freigabe);
    setDienste({});
    resize(820, 480);
}

vx::db::Table* TFormERFreigabe::posten() const {
    return source_ ? source_->dataSet() : nullptr;
}

// Replaces all services at once; an empty slot hides its button. The test for ButtonBeleg matches
// the one in SetMode, so the two setters can be called in either order.
void TFormERFreigabe::setDienste(Dienste d) {
    dienste_ = std::move(d);
    ButtonAnzeigen->setVisible(bool(dienste_.dokumenteOeffnen));
    ButtonBeleg->setVisible(modus_ == FreigabeModus::Freigabe && bool(dienste_.belegZuordnen));
}

void TFormERFreigabe::SetMode(FreigabeModus modus) {
    // The flag is needed besides the comparison, since the first call must set the texts even when
    // the mode looks unchanged.
    if (modusGesetzt_ && modus == modus_)
        return;
    modusGesetzt_ = true;
    modus_ = modus;
    const bool freigabe = modus == FreigabeModus::Freigabe;
    setWindowTitle(freigabe ? QStringLiteral("Freigabe Eingangsrechnungen")
                            : QStringLiteral("Wiedervorlage freigegebener Eingangsrechnungen"));
    // The ampersand marks the Alt key letter, here the g; the other mode has none.
    ButtonFreigabe->setText(freigabe ? QStringLiteral("Rechnung frei&geben")
                                     : QStringLiteral("Rechnung erledigt"));
    ButtonFreigabe->setToolTip(freigabe ? QStringLiteral("Rechnung zur Bezahlung freigeben [F2]")
                                        : QString());
    ButtonBeleg->setVisible(freigabe && bool(dienste_.belegZuordnen));
    // Assigning and refusing belong to the release mode; in the resubmission list an invoice can
    // be marked as done or shown.
    ButtonMitarbeiter->setVisible(freigabe);
    ButtonAblehnen->setVisible(freigabe);
}

void TFormERFreigabe::SetFreigabe(FreigabeAktion aktion) {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = posten();
    if (!dm || !t || !t->isOpen() || t->isEmpty())
        return;
    // The button is hidden in the other mode; this test also holds for calls that do not come from
    // it.
    if (aktion == FreigabeAktion::Ablehnen && modus_ != FreigabeModus::Freigabe)
        return;
    // The full name is required: inside the class a plain SetFreigabe would find this method and
    // not the free function.
    vx::accounting::payables::SetFreigabe(*dm, *t, modus_, aktion);
}

void TFormERFreigabe::ButtonAnzeigenClick() {
    vx::db::Table* t = posten();
    if (!t || t->isEmpty() || !dienste_.dokumenteOeffnen)
        return;
    // False from the service means that no document was opened, which is reported as none being
    // filed.
    if (!dienste_.dokumenteOeffnen(t->fieldByName(QStringLiteral("ID")).asInteger()))
        vx::ui::showInformation(QStringLiteral("Zu dieser Rechnung ist kein Dokument hinterlegt!"));
}

// Fills the menu once for the life of the form; employees added later show up when the list is
// opened again. True means that the menu can be shown.
bool TFormERFreigabe::MitarbeiterMenuAufbauen() {
    if (menuGebaut_)
        return true;
    TDatenModul* dm = DatenModul();
    if (!dm)
        return false;
    const auto liste = vx::accounting::payables::FreigabeMitarbeiterListe(*dm);
    if (liste.empty())
        return false;
    // Set only after a list with entries was read, so an empty result is tried again at the next
    // click.
    menuGebaut_ = true;
    for (const auto& e : liste) {
        QAction* a = PopupMenuMitarbeiter->addAction(e.caption);
        a->setObjectName(QStringLiteral("Mitarbeiter%1").arg(e.id));
        a->setData(e.id);
        // A menu caption writes an ampersand as "&&". The plain name is kept for later use: "A &&
        // B" becomes "A & B".
        QString name = e.caption;
        name.replace(QStringLiteral("&&"), QStringLiteral("&"));
        // Id and name are captured by value, because the loop variables are gone when the entry is
        // clicked.
        vx::ui::connectGuarded(a, &QAction::triggered, this,
                               [this, id = e.id, name] { MitarbeiterZuweisen(id, name); });
    }
    return true;
}

void TFormERFreigabe::MitarbeiterZuweisen(int tag, const QString& name) {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = posten();
    if (!dm || !t || !t->isOpen() || t->isEmpty())
        return;
    // A failed assignment leaves the remembered employee as he was, so F6 still repeats the last
    // one that worked.
    if (!vx::accounting::payables::FreigabeMitarbeiter(*dm, *t, tag))
        return;
    letzter_ = tag;
    letzterName_ = name;
    QString caption = name.isEmpty() ? QStringLiteral("- keiner -") : name;
    // The ampersand is doubled again for the menu: the name "A & B" gives "Letzter (A && B) [F6]",
    // which is drawn with a single one.
    Letzter->setText(QStringLiteral("Letzter (") + caption.replace(u'&', QStringLiteral("&&")) +
                     QStringLiteral(") [F6]"));
    Letzter->setEnabled(true);
}

void TFormERFreigabe::LetzterZuweisen() {
    // A negative id means that nothing has been assigned yet. 0 passes, being the choice of no
    // employee.
    if (letzter_ < 0)
        return;
    MitarbeiterZuweisen(letzter_, letzterName_);
}

// True marks the key as used up, false passes it on. Modifiers other than the number pad's leave
// it alone.
bool TFormERFreigabe::formKeyDown(QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F2:
            // Works in both modes: the same action releases an invoice or, in the resubmission
            // list, marks it as done.
            SetFreigabe(FreigabeAktion::Freigeben);
            return true;
        case Qt::Key_F3:
            ButtonAnzeigenClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens the documents only from the grid; with the focus on a button it is
            // passed on.
            if (!DBGrid->hasFocus())
                return false;
            ButtonAnzeigenClick();
            return true;
        case Qt::Key_F5:
            // Goes through the button, so F5 obeys its visibility and its guarded handler. The key
            // is used up even when the button is hidden.
            if (ButtonBeleg->isVisible())
                ButtonBeleg->click();
            return true;
        case Qt::Key_F6:
            // The menu's button is hidden in the other mode, so its shortcut does nothing there
            // either.
            if (modus_ == FreigabeModus::Freigabe)
                LetzterZuweisen();
            return true;
        default:
            return false;
    }
}
