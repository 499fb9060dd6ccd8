/*
 * Builds the services tab of the address form and ties it to the service rules. Scrolling through
 * addresses or switching tabs re-points the services view, scrolling in that view refreshes the
 * buttons, and clicks and grid keys share handlers that check the state again and leave the data
 * work to `LeistungRegeln` or the billing run. `busy_` keeps the buttons off while rows are
 * renumbered, and `askMark` decides whether marking by key needs a confirmation. The rules object
 * has to outlive the page, whose destructor still unhooks from its view.
 */
#include "addresses/services/forms/LeistungenPage.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/services/LeistungRegeln.h"
#include "addresses/services/LeistungenAbrechnen.h"
#include "addresses/services/forms/TDlgLeistungenBerechnen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

// The key under which the scroll rules are added to both tables; the destructor removes them by
// the same key.
const QString kRule = QStringLiteral("addresses.servicesPage");
const QColor kMark(Qt::red);
const QColor kMarkUnfocused(255, 153, 153);

// Needs an existing data module. The destructor therefore asks `DatenModul()` itself and tests the
// result.
TDatenModul& dm() {
    return *DatenModul();
}

// The services buttons stay disabled while an operation renumbers the rows.
class ButtonsHeld {
public:
    // The flag is set before `applyState`, which reads it. Holders must not be nested: the inner
    // one would clear the flag while the outer operation is still running.
    ButtonsHeld(LeistungenPage& page, bool& busy) : page_(page), busy_(busy) {
        busy_ = true;
        page_.applyState();
    }
    // Clears the flag on early exits and exceptions too, and then sets the buttons by the row that
    // is current after the operation.
    ~ButtonsHeld() {
        busy_ = false;
        page_.applyState();
    }
    ButtonsHeld(const ButtonsHeld&) = delete;
    ButtonsHeld& operator=(const ButtonsHeld&) = delete;

private:
    LeistungenPage& page_;
    bool& busy_;
};

}  // namespace

// Creates the widgets and menu first, then connects them and hooks into the tables, since
// `applyState` touches the buttons and the menu item. The page is a child of the form and is
// deleted with it.
LeistungenPage::LeistungenPage(TFormAdressen& form, LeistungRegeln& regeln)
    : QObject(&form), form_(form), regeln_(regeln) {
    setObjectName(QStringLiteral("LeistungenPage"));
    QWidget* page = form.PageControl->widget(TFormAdressen::TabSheetLeistungen);
    parts_.sheet(page);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    DBGridLeistungen = new ui::DbGrid(page);
    DBGridLeistungen->setObjectName(QStringLiteral("DBGridLeistungen"));
    DBGridLeistungen->setReadOnly(true);
    DBGridLeistungen->setDataSource(&regeln_.DSAdresseBelPos());
    DBGridLeistungen->setGridLayout(ui::designLayout({{"FixDatum", 80, "Datum"},
                                                      {"Menge", 65, "Menge"},
                                                      {"ArtikelIDa", 80, "Artikel"},
                                                      {"Multiplikator", 65, "Multiplik."},
                                                      {"BezeichnungGrid", 280, "Bezeichnung"},
                                                      {"EinzelPreis", 80, "Einzelpreis"},
                                                      {"Rabatt", 50, "Rabatt"},
                                                      {"GesamtPreis", 85, "Gesamtpreis"},
                                                      {"Auto", 35, "a.Ü."}}));
    DBGridLeistungen->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridLeistungen->installEventFilter(this);
    // The form is watched for being shown, the grid for its keys; `eventFilter` tells them apart
    // by the watched object.
    form.installEventFilter(this);
    // The order of the cases is their priority: a mark wins over the selection colours, so a
    // marked row stays recognisable. It has red text while unselected, and black text on red when
    // selected, paler without focus.
    DBGridLeistungen->setCellStyler([this](int r, int, bool selected, bool focused) {
        ui::CellStyle style;
        const ui::CursorModel* m = DBGridLeistungen->cursorModel();
        if (!m)
            return style;
        const QPalette& p = DBGridLeistungen->palette();
        if (m->value(r, QStringLiteral("Checked")).toBool()) {
            if (!selected) {
                style.foreground = kMark;
            } else {
                style.foreground = Qt::black;
                style.background = focused ? kMark : kMarkUnfocused;
            }
        } else if (selected && m->value(r, QStringLiteral("AdresseID")).isNull()) {
            // A row without `AdresseID` is no service, so it is painted like an unselected one.
            style.background = p.color(QPalette::Base);
            style.foreground = p.color(QPalette::Text);
        } else if (selected && !focused) {
            // Without focus the selection falls back to the window colours, so the grid does not
            // look as if it took the keys.
            style.background = p.color(QPalette::Window);
            style.foreground = p.color(QPalette::WindowText);
        }
        return style;
    });
    row->addWidget(DBGridLeistungen, 1);

    auto* side = new QVBoxLayout;
    auto* entfernung = new QHBoxLayout;
    entfernung->addWidget(new QLabel(QStringLiteral("Entfernung"), page));
    StaticTextEntfernung = new QLabel(page);
    StaticTextEntfernung->setObjectName(QStringLiteral("StaticTextEntfernung"));
    StaticTextEntfernung->setFrameShape(QFrame::StyledPanel);
    StaticTextEntfernung->setMinimumWidth(50);
    entfernung->addWidget(StaticTextEntfernung);
    side->addLayout(entfernung);
    // Adds to the side column at once, so the order of the calls is the order on screen. Captions
    // are decoded as UTF-8 because of the umlauts.
    auto button = [&](QPushButton*& b, const char* name, const char* caption, const char* hint) {
        b = new QPushButton(QString::fromUtf8(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        side->addWidget(b);
    };
    button(ButtonLNew, "ButtonLNew", "Neue Leistung", nullptr);
    button(ButtonLEdit, "ButtonLEdit", "Leistung ändern", nullptr);
    button(ButtonLDelete, "ButtonLDelete", "Leistung löschen", nullptr);
    button(ButtonLRun, "ButtonLRun", "Leistungen berechnen", "Leistungen dieser Adresse berechnen");
    auto* arrows = new QHBoxLayout;
    side->addLayout(arrows);
    ButtonUp = new QPushButton(QStringLiteral("▲"), page);
    ButtonUp->setObjectName(QStringLiteral("ButtonUp"));
    ButtonUp->setToolTip(QStringLiteral("Eintrag nach oben verschieben [Strg+Pos1]"));
    ButtonDown = new QPushButton(QStringLiteral("▼"), page);
    ButtonDown->setObjectName(QStringLiteral("ButtonDown"));
    ButtonDown->setToolTip(QStringLiteral("Eintrag nach unten verschieben [Strg-Ende]"));
    arrows->addWidget(ButtonUp);
    arrows->addWidget(ButtonDown);
    side->addStretch();
    row->addLayout(side);

    PopupMenuLeistungen = new QMenu(&form);
    parts_.add(PopupMenuLeistungen);
    PopupMenuLeistungen->setObjectName(QStringLiteral("PopupMenuLeistungen"));
    auto item = [&](QAction*& a, const char* name, const char* caption) {
        a = PopupMenuLeistungen->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
    };
    item(MenuLeistungMarkieren, "MenuLeistungMarkieren", "Leistung markieren [+]");
    item(MenuLeistungAuto, "MenuLeistungAuto", "Automatisch übernehmen");
    item(LeistungzugemerkterAdresseverlegen1, "LeistungzugemerkterAdresseverlegen1",
         "Leistung zu gemerkter Adresse verlegen");

    ui::connectGuarded(ButtonLNew, &QPushButton::clicked, this, [this] { ButtonLNewClick(); });
    ui::connectGuarded(ButtonLEdit, &QPushButton::clicked, this, [this] { ButtonLEditClick(); });
    ui::connectGuarded(ButtonLDelete, &QPushButton::clicked, this,
                       [this] { ButtonLDeleteClick(); });
    ui::connectGuarded(ButtonLRun, &QPushButton::clicked, this, [this] { ButtonLRunClick(); });
    ui::connectGuarded(ButtonUp, &QPushButton::clicked, this, [this] { ButtonUpClick(); });
    ui::connectGuarded(ButtonDown, &QPushButton::clicked, this, [this] { ButtonDownClick(); });
    ui::connectGuarded(MenuLeistungMarkieren, &QAction::triggered, this,
                       [this] { MenuLeistungMarkierenClick(); });
    ui::connectGuarded(MenuLeistungAuto, &QAction::triggered, this,
                       [this] { MenuLeistungAutoClick(); });
    ui::connectGuarded(LeistungzugemerkterAdresseverlegen1, &QAction::triggered, this,
                       [this] { LeistungzugemerkterAdresseverlegen1Click(); });
    // A double click takes the path of the edit button, including its checks.
    ui::connectGuarded(DBGridLeistungen, &QAbstractItemView::doubleClicked, this,
                       [this] { ButtonLEditClick(); });
    // The menu opens just when the handler has prepared it and agrees; on a false return nothing
    // appears.
    connect(DBGridLeistungen, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (PopupMenuLeistungenPopup())
            PopupMenuLeistungen->popup(DBGridLeistungen->viewport()->mapToGlobal(p));
    });
    // Makes up for address changes that `SetServiceRange` ignored while another tab was in front.
    connect(form.PageControl, &QTabWidget::currentChanged, this,
            [this] { ui::guarded([this] { SetServiceRange(); }); });
    // Runs after the scroll, when the address table already stands on the new record whose `ID` is
    // read.
    dm().TAdressen->afterScroll.add(kRule, db::RulePhase::After,
                                    [this](db::Table&) { SetServiceRange(); });
    // The buttons depend on whether the current row is a service, so they are set again after each
    // move in the view.
    regeln_.TAdresseBelPos().afterScroll.add(kRule, db::RulePhase::After,
                                             [this](db::Table&) { applyState(); });
    // Covers the tab and address that are already current, for which no signal or scroll may
    // follow.
    SetServiceRange();
}

// The scroll rules capture `this`, so they have to go before the page does. The data module may
// already be gone at this point and is tested first; the rules object is used without a test.
LeistungenPage::~LeistungenPage() {
    berechnen_.reset();
    if (TDatenModul* d = DatenModul(); d && d->TAdressen)
        d->TAdressen->afterScroll.remove(kRule);
    regeln_.TAdresseBelPos().afterScroll.remove(kRule);
}

bool LeistungenPage::pageActive() const {
    return form_.PageControl->currentIndex() == TFormAdressen::TabSheetLeistungen;
}

// Gives 0 for a closed or empty address table, the value that stands for no address in
// `LeistungRegeln`.
int LeistungenPage::currentAddress() const {
    db::Table& a = *dm().TAdressen;
    return a.isOpen() && !a.isEmpty() ? a.fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

// Does nothing while another tab is in front, which spares re-pointing the view on each address
// scroll. Until the tab is opened the view can therefore still show an earlier address.
void LeistungenPage::SetServiceRange() {
    if (!pageActive())
        return;
    regeln_.SetServiceRange(currentAddress());
    db::Table& a = *dm().TAdressen;
    StaticTextEntfernung->setText(a.isOpen() && !a.isEmpty()
                                      ? a.fieldByName(QStringLiteral("Entfernung")).asString()
                                      : QString());
    applyState();
}

// The one place that enables the buttons; call it after anything that changes the rows, the rights
// or the hooks. Read-only rights and a running operation switch off all six buttons, and an unset
// hook switches off those that depend on it.
void LeistungenPage::applyState() {
    const bool may = !core::NurLesen() && !busy_;
    const bool service = regeln_.istLeistung();
    // Needs no current service, unlike the other buttons, so that the first service of an address
    // can be entered.
    ButtonLNew->setEnabled(may && bool(erfassen));
    ButtonLEdit->setEnabled(may && bool(erfassen) && service);
    ButtonLDelete->setEnabled(may && service);
    ButtonLRun->setEnabled(may && service && bool(rechnungsEditor));
    ButtonUp->setEnabled(may && service);
    ButtonDown->setEnabled(may && service);
    LeistungzugemerkterAdresseverlegen1->setEnabled(gemerkteAdresse && gemerkteAdresse() > 0);
}

void LeistungenPage::ButtonLNewClick() {
    if (!ButtonLNew->isEnabled() || !form_.CheckAddressPresent())
        return;
    erfassen(true);
    applyState();
}

// Also reached by Enter and double click, which work on the grid while the button is disabled;
// hence the test of the button state here.
void LeistungenPage::ButtonLEditClick() {
    if (!ButtonLEdit->isEnabled() || !regeln_.istLeistung())
        return;
    erfassen(false);
    applyState();
}

void LeistungenPage::ButtonLDeleteClick() {
    if (!ButtonLDelete->isEnabled() || !regeln_.istLeistung())
        return;
    // Two confirmations are needed, and the second question appears just when the first was
    // answered with yes.
    if (!ui::askYesNo(QStringLiteral("Diese Leistung wirklich löschen?")) || !ui::frageNochmal())
        return;
    // The deletion is refused while files are linked to the service; the row then stays and
    // `applyState` leaves the buttons as they fit it.
    regeln_.LeistungLoeschen();
    applyState();
}

void LeistungenPage::ButtonLRunClick() {
    if (!form_.CheckNotGlobal() || !ButtonLRun->isEnabled() || !regeln_.istLeistung() ||
        !form_.CheckAddressPresent())
        return;
    // Fetched before the dialog opens, so the user does not choose a date and scope for a run that
    // has no editor.
    LeistungsRechnungEditor* editor = rechnungsEditor ? rechnungsEditor() : nullptr;
    if (!editor)
        return;
    if (!berechnen_)
        berechnen_ = std::make_unique<TDlgLeistungenBerechnen>();
    if (ui::runModal(*berechnen_) != ui::DialogResult::Ok)
        return;
    AbrechnungsWahl wahl = berechnen_->wahl();
    // Set from the hook after the dialog, overwriting whatever the dialog's choice holds; without
    // a hook the invoice is shown in the editor.
    wahl.belegWechsel = belegWechsel && belegWechsel();
    // Taken after the dialog has closed and held until the handler returns. An `applyState`
    // triggered by cursor moves during the run still finds `busy_` set and keeps the buttons off.
    const ButtonsHeld held(*this, busy_);
    LeistungenAbrechnen(regeln_, *editor, wahl);
}

void LeistungenPage::ButtonUpClick() {
    if (!ButtonUp->isEnabled())
        return;
    // Blocks a second move until the swap is through; the holder's destructor also refreshes the
    // buttons, so no separate call follows.
    const ButtonsHeld held(*this, busy_);
    regeln_.LeistungVerschieben(true);
}

void LeistungenPage::ButtonDownClick() {
    if (!ButtonDown->isEnabled())
        return;
    const ButtonsHeld held(*this, busy_);
    regeln_.LeistungVerschieben(false);
}

// Toggles the mark of the current service. By key it asks first while `askMark` is set, and then
// moves on so that repeated keys work down the list; from the menu it neither asks nor moves.
void LeistungenPage::LeistungMarkierungWechseln(bool tastatur) {
    if (!regeln_.istLeistung())
        return;
    if (tastatur && askMark &&
        !ui::askYesNo(QStringLiteral("Möchten Sie die Markierung der Leistung ändern?")))
        return;
    if (!regeln_.LeistungMarkierungWechseln())
        return;
    // Cleared after a successful change alone, from the menu as well. Declining the question
    // leaves it set, so the next key asks again.
    askMark = false;
    if (tastatur)
        regeln_.TAdresseBelPos().next();
}

void LeistungenPage::MenuLeistungMarkierenClick() {
    LeistungMarkierungWechseln(false);
}

void LeistungenPage::MenuLeistungAutoClick() {
    regeln_.AutomatischWechseln();
}

void LeistungenPage::LeistungzugemerkterAdresseverlegen1Click() {
    // A missing hook and an address below 1 both mean that there is no target to move the service
    // to.
    const int ziel = gemerkteAdresse ? gemerkteAdresse() : 0;
    if (!regeln_.istLeistung() || ziel < 1)
        return;
    // The question is the menu item's current text with a question mark, so changing that text
    // changes the question too.
    if (!ui::askYesNo(LeistungzugemerkterAdresseverlegen1->text() + u'?'))
        return;
    regeln_.LeistungVerlegen(ziel);
    applyState();
}

// Prepares the menu and tells whether it may open. The captions name what a click would do now: a
// marked service offers removing the mark, and `Bestellen` equal to 1 offers switching the
// take-over off. Without a service they keep their last text.
bool LeistungenPage::PopupMenuLeistungenPopup() {
    if (!ButtonLRun->isEnabled() && !regeln_.istLeistung())
        return false;
    applyState();
    if (!regeln_.istLeistung())
        return true;
    db::Table& t = regeln_.TAdresseBelPos();
    MenuLeistungMarkieren->setText(t.fieldByName(QStringLiteral("Checked")).asBoolean()
                                       ? QStringLiteral("Markierung der Leistung entfernen [-]")
                                       : QStringLiteral("Leistung markieren [+]"));
    MenuLeistungAuto->setText(t.fieldByName(QStringLiteral("Bestellen")).asInteger() == 1
                                  ? QStringLiteral("Automatische Übernahme deaktivieren")
                                  : QStringLiteral("Automatisch übernehmen"));
    return true;
}

// Returns true when the key is used up, even if it changed nothing, so the grid does not react to
// it as well.
bool LeistungenPage::DBGridLeistungenKeyPress(QChar key) {
    if (key == u'\r') {
        ButtonLEditClick();
        return true;
    }
    db::Table& t = regeln_.TAdresseBelPos();
    if (key == u' ') {
        // The space key marks just when editing or deleting is allowed, but is swallowed in either
        // case.
        if (ButtonLEdit->isEnabled() || ButtonLDelete->isEnabled())
            LeistungMarkierungWechseln(true);
        return true;
    }
    if (key == u'+' || key == u'-') {
        const bool marked =
            regeln_.istLeistung() && t.fieldByName(QStringLiteral("Checked")).asBoolean();
        // Toggles when the key asks for the other state, else just moves on. Plus on an unmarked
        // row compares false with false and marks it; plus on a marked row compares true with
        // false and goes to the next. Holding plus thus marks a run of rows without unmarking any.
        if (regeln_.istLeistung() && marked == (key == u'-'))
            LeistungMarkierungWechseln(true);
        else
            t.next();
        return true;
    }
    return false;
}

bool LeistungenPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Show) {
        // Showing the form again makes the next marking by key ask once more. The event is not
        // consumed and goes on to the base class.
        askMark = true;
        if (beimZeigen)
            beimZeigen();
    }
    if (watched == DBGridLeistungen && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        QChar c;
        // Return and the keypad's Enter are brought to one character, so the key handler has a
        // single case for both.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            c = u'\r';
        else if (k->text().size() == 1)
            c = k->text().at(0);
        // The keypad modifier is masked out so that plus and minus on the keypad work. With Ctrl,
        // Alt or Shift held the key goes on to the grid.
        if (!c.isNull() && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            bool used = false;
            ui::guarded([&] { used = DBGridLeistungenKeyPress(c); });
            return used;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vx::addresses
