/*
 * Shows one week as seven day lists, of appointments in view mode 1 and of delivery positions
 * otherwise. SetViewMode has to run before showing, since reading, buttons and menu depend on
 * optionen_. ShowWeek is the centre: it completes optionen_, reads the rows through lesen(), has
 * BuildWeek turn them into listen_ and fills the tree widgets from there. Navigation and filter
 * changes alter WeekStart or filter_ and return to ShowWeek. A chosen row is looked up in listen_
 * by its position and kept in the Selected fields, from which double click and menu work.
 */
#include "calendar/appointments/forms/TFormKalender.h"

#include "calendar/appointments/KalenderLesen.h"
#include "calendar/appointments/KalenderWoche.h"
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/TerminSchritte.h"
#include "calendar/appointments/TerminWiederholung.h"
#include "calendar/appointments/forms/TDlgKalenderDruck.h"
#include "calendar/appointments/forms/TDlgTerminWiederholung.h"
#include "calendar/appointments/forms/TFormKalenderTag.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "shell/Reminder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx::calendar {
namespace {

// Both name tables run from Monday to Sunday and are indexed by the day number 0 to 6, like
// ListViews and listen_. The trailing blank is trimmed where the name serves as accessible name.
const char* const kTagNamen[] = {"Montag ",  "Dienstag ", "Mittwoch ", "Donnerstag ",
                                 "Freitag ", "Samstag ",  "Sonntag "};
const char* const kTagKuerzel[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Builds one style declaration. The mask drops anything above 24 bits and the padding keeps six
// digits, so 0xFF becomes "background-color: #0000ff;". The closing semicolon lets callers join a
// background and a text colour by plain concatenation.
QString farbStil(int rgb, const char* prop = "background-color") {
    return QStringLiteral("%1: #%2;")
        .arg(QString::fromLatin1(prop))
        .arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QCheckBox* kasten(QWidget* parent, const char* name, const QString& text, bool an) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Set before any handler is connected. Later code may call setChecked freely too, because the
    // handlers listen to clicked, which only a user's click or click() raises.
    b->setChecked(an);
    return b;
}

QPushButton* kalenderKnopf(QWidget* parent, const char* name, const QString& text,
                           const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Falls back to the caption when there is no hint. ButtonHeute is the reverse case: it has no
    // caption until ShowWeek sets one, so the hint names it.
    b->setAccessibleName(hint.isEmpty() ? text : hint);
    // Keeps the keyboard focus in the day list when one of these buttons is clicked with the
    // mouse.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// The week is shared by all calendar windows of the process. It starts as today at the first call,
// is read by the constructor and written by formClose, so a new window opens on the week last
// shown. Callers get a reference and may assign to it.
QDate& LastCalendarWeek() {
    static QDate week = core::Clock::today();
    return week;
}

TFormKalender::TFormKalender(TDatenModulTermin& modul, QWidget* parent)
    : Form(QStringLiteral("TFormKalender"), parent), modul_(modul) {
    setWindowTitle(QStringLiteral("Kalender"));
    setHelpCode(200);
    thisMonday_ = WochenMontag(core::Clock::today());
    // May be any day of the week at this point; ShowWeek moves it to the Monday.
    WeekStart = LastCalendarWeek().isValid() ? LastCalendarWeek() : core::Clock::today();
    auto* column = new QVBoxLayout(this);

    auto* kopf = new QHBoxLayout;
    ButtonLast = kalenderKnopf(this, "ButtonLast", QStringLiteral("<"),
                               QStringLiteral("vorherige Woche [<-]"));
    ButtonNext = kalenderKnopf(this, "ButtonNext", QStringLiteral(">"),
                               QStringLiteral("nächste Woche [->]"));
    ButtonHeute = kalenderKnopf(this, "ButtonHeute", QString(),
                                QStringLiteral("aktuelle Kalenderwoche [Strg-A]"));
    QFont fett = ButtonHeute->font();
    fett.setBold(true);
    ButtonHeute->setFont(fett);
    auto* panelKW = new QLabel(QStringLiteral("Kalenderwoche"), this);
    panelKW->setObjectName(QStringLiteral("PanelKW"));
    PanelKWNr = new QLabel(this);
    PanelKWNr->setObjectName(QStringLiteral("PanelKWNr"));
    ButtonNew = kalenderKnopf(this, "ButtonNew", QStringLiteral("Termin"),
                              QStringLiteral("neuen Termin erfassen [F2]"));
    ButtonNew->setFont(fett);
    ButtonLoadReminder = kalenderKnopf(this, "ButtonLoadReminder", QStringLiteral("Reminder"),
                                       QStringLiteral("Termin-Erinnerung laden"));
    ButtonPrint = kalenderKnopf(this, "ButtonPrint", QStringLiteral("Drucken"),
                                QStringLiteral("Kalender drucken [Strg]+[P]"));
    CheckBoxAufgaben = kasten(this, "CheckBoxAufgaben", QStringLiteral("Aufgaben"), true);
    CheckBoxFehltage = kasten(this, "CheckBoxFehltage", QStringLiteral("Fehltage"), true);
    // Absence days depend on the sign-in/sign-out switch. The box is only hidden, so its check
    // mark still goes into the filter.
    CheckBoxFehltage->setVisible(core::switches().System.AnAbMelden);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ButtonLast, panelKW, PanelKWNr, ButtonNext, ButtonHeute, ButtonNew, ButtonLoadReminder,
             ButtonPrint, CheckBoxAufgaben, CheckBoxFehltage})
        kopf->addWidget(w);
    kopf->addStretch();
    column->addLayout(kopf);

    PanelAuswahl = new QWidget(this);
    PanelAuswahl->setObjectName(QStringLiteral("PanelAuswahl"));
    auto* auswahl = new QHBoxLayout(PanelAuswahl);
    auswahl->setContentsMargins(0, 0, 0, 0);
    CheckBoxAlle = kasten(PanelAuswahl, "CheckBoxAlle", QStringLiteral("Alle"), false);
    CheckBoxEigene = kasten(PanelAuswahl, "CheckBoxEigene", QStringLiteral("Eigene"), true);
    CheckBoxBenutzer =
        kasten(PanelAuswahl, "CheckBoxBenutzer", QStringLiteral("Mitarbeiter"), false);
    CheckBoxBenutzerFilter =
        kasten(PanelAuswahl, "CheckBoxBenutzerFilter", QStringLiteral("nur"), false);
    ComboBoxBenutzer = new QComboBox(PanelAuswahl);
    ComboBoxBenutzer->setObjectName(QStringLiteral("ComboBoxBenutzer"));
    CheckBoxAllgemeine =
        kasten(PanelAuswahl, "CheckBoxAllgemeine", QStringLiteral("Allgemeine"), false);
    CheckBoxAllgemeineFilter =
        kasten(PanelAuswahl, "CheckBoxAllgemeineFilter", QStringLiteral("nur"), false);
    ComboBoxArt = new QComboBox(PanelAuswahl);
    ComboBoxArt->setObjectName(QStringLiteral("ComboBoxArt"));
    CheckBoxAnsprechpartner =
        kasten(PanelAuswahl, "CheckBoxAnsprechpartner", QStringLiteral("Ansprechpartner"), true);
    CheckBoxNotizen = kasten(PanelAuswahl, "CheckBoxNotizen", QStringLiteral("Notizen"), true);
    CheckBoxBeleg = kasten(PanelAuswahl, "CheckBoxBeleg", QStringLiteral("Beleg"), true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             CheckBoxAlle, CheckBoxEigene, CheckBoxBenutzer, CheckBoxBenutzerFilter,
             ComboBoxBenutzer, CheckBoxAllgemeine, CheckBoxAllgemeineFilter, ComboBoxArt,
             CheckBoxAnsprechpartner, CheckBoxNotizen, CheckBoxBeleg})
        auswahl->addWidget(w);
    auswahl->addStretch();
    column->addWidget(PanelAuswahl);
    // The two "nur" boxes and the two lists start disabled because their leading boxes are
    // unchecked. nurFreigeben() enables them later by the same dependency.
    for (QWidget* w :
         {static_cast<QWidget*>(CheckBoxBenutzerFilter), static_cast<QWidget*>(ComboBoxBenutzer),
          static_cast<QWidget*>(CheckBoxAllgemeineFilter), static_cast<QWidget*>(ComboBoxArt)})
        w->setEnabled(false);

    // Only the first month bar is put into the grid here. The second gets its place in ShowWeek,
    // once it is known whether the week touches two months.
    StaticTextMonat1 = new QLabel(this);
    StaticTextMonat1->setObjectName(QStringLiteral("StaticTextMonat1"));
    StaticTextMonat2 = new QLabel(this);
    StaticTextMonat2->setObjectName(QStringLiteral("StaticTextMonat2"));

    auto* tage = new QGridLayout;
    tage_ = tage;
    for (int i = 0; i < 7; ++i) {
        const size_t k = size_t(i);
        StaticTexts[k] = new QLabel(this);
        StaticTexts[k]->setObjectName(QStringLiteral("StaticText%1").arg(i + 1));
        DayNames[k] = new QLabel(QString::fromLatin1(kTagNamen[i]), this);
        DayNames[k]->setObjectName(QStringLiteral("StaticText") +
                                   QString::fromLatin1(kTagKuerzel[i]));
        QTreeWidget* l = new QTreeWidget(this);
        ListViews[k] = l;
        l->setObjectName(QStringLiteral("ListView%1").arg(i + 1));
        l->setAccessibleName(QString::fromLatin1(kTagNamen[i]).trimmed());
        l->setColumnCount(2);
        l->setHeaderLabels({QStringLiteral("Zeit"), QString()});
        l->setHeaderHidden(true);
        l->setRootIsDecorated(false);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* tagKopf = new QHBoxLayout;
        tagKopf->setSpacing(0);
        tagKopf->addWidget(StaticTexts[k]);
        tagKopf->addWidget(DayNames[k], 1);
        // A double click on the day's head shows its lines in the day overview.
        StaticTexts[k]->installEventFilter(this);
        DayNames[k]->installEventFilter(this);
        // Saturday stands over Sunday in the sixth column.
        const int spalte = i < 5 ? i : 5;
        // Row 0 holds the month bars.
        const int zeile = i == 6 ? 3 : 1;
        tage->addLayout(tagKopf, zeile, spalte);
        // Weekday lists span rows 2 to 4. Saturday's list takes row 2 alone, then Sunday follows
        // in the same column with its head in row 3 and its list in row 4.
        tage->addWidget(l, zeile + 1, spalte, i < 5 ? 3 : 1, 1);
        tage->setColumnStretch(spalte, 1);
        // The day number is captured by value, as the loop variable is gone when the signal
        // arrives. The fuellen_ check ignores selection changes made by the code itself, which
        // would otherwise lead back into selectLine.
        connect(l, &QTreeWidget::itemSelectionChanged, this, [this, i] {
            if (fuellen_)
                return;
            QTreeWidget* liste = ListViews[size_t(i)];
            const QList<QTreeWidgetItem*> s = liste->selectedItems();
            // An empty selection is passed on as row -1, which makes selectLine clear the Selected
            // fields.
            selectLine(i, s.isEmpty() ? -1 : liste->indexOfTopLevelItem(s.first()));
        });
        ui::connectGuarded(l, &QTreeWidget::itemDoubleClicked, this,
                           [this] { lineDoubleClicked(); });
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        // popupMenuListView returns null when it offers no menu for the current state; the right
        // click then has no effect. The position arrives in viewport coordinates and needs mapping
        // to the screen.
        connect(l, &QTreeWidget::customContextMenuRequested, this, [this, l](const QPoint& p) {
            if (QMenu* m = popupMenuListView())
                m->popup(l->viewport()->mapToGlobal(p));
        });
    }
    tage->addWidget(StaticTextMonat1, 0, 0, 1, 6);
    // Spare height is shared two to one between Saturday's and Sunday's list. The weekday lists
    // span both rows and receive the sum.
    tage->setRowStretch(2, 2);
    tage->setRowStretch(4, 1);
    column->addLayout(tage, 1);

    ui::connectGuarded(ButtonLast, &QPushButton::clicked, this, [this] { naechsteWoche(-1); });
    ui::connectGuarded(ButtonNext, &QPushButton::clicked, this, [this] { naechsteWoche(1); });
    ui::connectGuarded(ButtonHeute, &QPushButton::clicked, this, [this] {
        WeekStart = core::Clock::today();
        ShowWeek();
    });
    ui::connectGuarded(ButtonNew, &QPushButton::clicked, this, [this] { neuerTermin(); });
    ui::connectGuarded(ButtonLoadReminder, &QPushButton::clicked, this,
                       [this] { ButtonLoadReminderClick(); });
    ui::connectGuarded(ButtonPrint, &QPushButton::clicked, this, [this] { KalenderDrucken(); });
    ui::connectGuarded(CheckBoxAlle, &QCheckBox::clicked, this, [this] { alleGeklickt(); });
    for (QCheckBox* b : {CheckBoxEigene, CheckBoxBenutzer, CheckBoxAllgemeine})
        ui::connectGuarded(b, &QCheckBox::clicked, this, [this] { teilGeklickt(); });
    for (QCheckBox* b : {CheckBoxBenutzerFilter, CheckBoxAllgemeineFilter, CheckBoxAnsprechpartner,
                         CheckBoxNotizen, CheckBoxBeleg, CheckBoxFehltage, CheckBoxAufgaben})
        ui::connectGuarded(b, &QCheckBox::clicked, this, [this] { filterGeaendert(); });
    ui::connectGuarded(ComboBoxBenutzer, &QComboBox::activated, this,
                       [this] { benutzerGewaehlt(); });
    ui::connectGuarded(ComboBoxArt, &QComboBox::activated, this, [this] { artGewaehlt(); });
    PopupMenuListView = new QMenu(this);
    PopupMenuListView->setObjectName(QStringLiteral("PopupMenuListView"));
    ZumBelegWechseln = PopupMenuListView->addAction(QStringLiteral("Zum Beleg wechseln"));
    ZumBelegWechseln->setObjectName(QStringLiteral("ZumBelegwechseln1"));
    WiederholungenEintragenItem =
        PopupMenuListView->addAction(QStringLiteral("Wiederholungen eintragen"));
    WiederholungenEintragenItem->setObjectName(QStringLiteral("Wiederholungeneintragen1"));
    // The recorded times and material of the selected position, in the screen-printing edition.
    ZeitenMaterial = PopupMenuListView->addAction(QStringLiteral("Zeiten / Material"));
    ZeitenMaterial->setObjectName(QStringLiteral("ZeitenMaterial1"));
    ui::connectGuarded(ZeitenMaterial, &QAction::triggered, this,
                       [this] { ui::catalogue().run(QStringLiteral("ZeitenMaterial1"), this); });
    // Only ends the window with OK, the same result a double click on a delivery line gives.
    ui::connectGuarded(ZumBelegWechseln, &QAction::triggered, this,
                       [this] { setModalResult(ui::DialogResult::Ok); });
    ui::connectGuarded(WiederholungenEintragenItem, &QAction::triggered, this,
                       [this] { WiederholungenEintragen(); });
    setMinimumSize(923, 523);
    // Mirrors the initial check marks of these boxes, because filterGeaendert, which copies them,
    // does not run before the first click.
    filter_.alle = false;
    filter_.eigene = true;
    filter_.ansprechpartner = filter_.notizen = filter_.beleg = true;
}

TFormKalender::~TFormKalender() = default;

// Modes 2 and 3 are the delivery views and lose the selection panel and the button for new
// appointments. Call it before the window is shown: formShow and ShowWeek read the mode but do not
// set it. setDeliveryMode has to come after this call, which overwrites that flag.
void TFormKalender::SetViewMode(int mode) {
    optionen_.viewMode = mode;
    const bool lieferung = mode == 2 || mode == 3;
    optionen_.deliveryMode = lieferung;
    setWindowTitle(lieferung ? QStringLiteral("Liefertermine")
                             : QStringLiteral("Termin-Kalender ") +
                                   core::Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
    optionen_.anzeigeUrlaubTage = -1;
    optionen_.deliveryLimitDate = {};
    PanelAuswahl->setVisible(!lieferung);
    // Hidden in all modes for now; formShow decides whether the reminder button appears.
    ButtonLoadReminder->setVisible(false);
    ButtonNew->setVisible(!lieferung);
    // The delivery dates' list print is not here: their views print nothing.
    const TerminFenster& f = modul_.fenster();
    // Printing needs all three functions supplied by the surrounding program: forms, printer slots
    // and the print call itself. If one is missing, the button stays hidden.
    ButtonPrint->setVisible(!lieferung && f.kalenderFormulare && f.druckerSlots &&
                            f.kalenderDrucken);
    const int breite = lieferung ? 30 : 37;
    for (QTreeWidget* l : ListViews)
        l->setColumnWidth(0, breite);
}

// Goes to the Monday first, then by whole weeks. From a Wednesday, -1 leads to the Monday of the
// week before, nine days back.
void TFormKalender::naechsteWoche(int wochen) {
    WeekStart = WochenMontag(WeekStart).addDays(7 * wochen);
    ShowWeek();
}

// Creates the working-time table on first use and keeps the object for the life of the window.
// formClose merely closes it, so it is reopened here when needed. Opening may throw a database
// error, which ShowWeek catches.
db::Table& TFormKalender::zeit() {
    TDatenModul& dm = modul_.dataModule();
    if (!zeit_) {
        zeit_ = std::make_unique<db::Table>(*dm.database(), QStringLiteral("TZeit"));
        zeit_->setTableName(QStringLiteral("Arbeitszeiten"));
        core::pointAtFolder(
            *zeit_, core::catalogueFolder(QStringLiteral("Arbeitszeiten"), core::schemaSwitches(),
                                          dm.tableFolders()));
    }
    if (!zeit_->isOpen())
        zeit_->open();
    return *zeit_;
}

// Reads the raw rows of the week. ShowWeek has to set WeekStart to the Monday and fill optionen_
// beforehand, as both decide what is read. Tables that are absent or closed leave their part of
// the result empty instead of failing.
WochenDaten TFormKalender::lesen() {
    TDatenModul& dm = modul_.dataModule();
    WochenDaten d;
    d.montag = WeekStart;
    // Checked before the table is touched, so the working-time table is neither created nor opened
    // for a week that shows no absences.
    if (FehltageSichtbar(filter_, optionen_, WeekStart)) {
        if (!zeit_) {
            zeit_ = std::make_unique<db::Table>(*dm.database(), QStringLiteral("TZeit"));
            zeit_->setTableName(QStringLiteral("Arbeitszeiten"));
            core::pointAtFolder(*zeit_,
                                core::catalogueFolder(QStringLiteral("Arbeitszeiten"),
                                                      core::schemaSwitches(), dm.tableFolders()));
        }
        if (!zeit_->isOpen())
            zeit_->open();
        d.fehltage = LeseFehltage(*zeit_, WeekStart);
    }
    if (filter_.aufgaben && dm.TAufgaben && dm.TAufgaben->isOpen())
        d.aufgaben = LeseAufgaben(*dm.TAufgaben, optionen_.benutzerId, WeekStart);
    // The two sources exclude each other: mode 1 fills termine, every other mode positionen.
    if (optionen_.viewMode == 1 && modul_.TTermine->isOpen())
        d.termine = LeseTermine(*modul_.TTermine, WeekStart);
    else if (optionen_.viewMode != 1 && dm.TBelegPosTermin && dm.TBelegPosTermin->isOpen())
        d.positionen = LesePositionen(*dm.TBelegPosTermin, WeekStart);
    return d;
}

// Rebuilds everything that depends on the week: header, month bars, lists and selection. Handlers
// change WeekStart or the filter first and then call this, so any day may stand in WeekStart on
// entry.
void TFormKalender::ShowWeek() {
    TDatenModul& dm = modul_.dataModule();
    const QDate heute = core::Clock::today();
    // From here on WeekStart is a Monday. Column positions, the day offsets in tagesUebersicht and
    // the comparison with thisMonday_ rely on that.
    WeekStart = WochenMontag(WeekStart);
    const WochenKopf k = BuildWeekHeader(WeekStart, heute);
    PanelKWNr->setText(QString::number(k.kw));
    StaticTextMonat1->setText(k.monat1);
    StaticTextMonat1->setStyleSheet(farbStil(k.farbeMonat1) + farbStil(0xFFFFFF, "color"));
    StaticTextMonat2->setText(k.monat2);
    StaticTextMonat2->setStyleSheet(farbStil(k.farbeMonat2) + farbStil(0xFFFFFF, "color"));
    StaticTextMonat2->setVisible(k.firstMonthDays > 0);
    // The first bar spans the days of the first month, the second the rest.
    tage_->removeWidget(StaticTextMonat1);
    // Both bars are taken out before they are placed again, because their column spans change from
    // week to week.
    tage_->removeWidget(StaticTextMonat2);
    // With 2 days in the first month, its bar covers columns 0 and 1 and the second covers the
    // remaining four, 2 to 5. The grid has six columns, not seven, since the weekend shares one. A
    // value of 0 means one month for the whole week.
    if (k.firstMonthDays > 0) {
        tage_->addWidget(StaticTextMonat1, 0, 0, 1, k.firstMonthDays);
        tage_->addWidget(StaticTextMonat2, 0, k.firstMonthDays, 1, 6 - k.firstMonthDays);
    } else {
        tage_->addWidget(StaticTextMonat1, 0, 0, 1, 6);
    }
    // These values are refreshed on each pass, not just once, and must be set before lesen() and
    // BuildWeek, which receive their results.
    optionen_.heute = heute;
    optionen_.benutzerId = core::toolsGlobals().CurrentUserID;
    optionen_.anAbMelden = core::switches().System.AnAbMelden;
    optionen_.termineGlobal = core::switches().TermineGlobal;
    optionen_.mandantId = dm.Mandant.ID;
    // Looks up an employee's name, preferring the link table where there is one. A closed table,
    // an unknown ID or a null name gives no value. formShow calls this function too, so it exists
    // only after the first ShowWeek. It holds the data module by reference.
    optionen_.benutzerName = [&dm](int id) -> std::optional<QString> {
        db::Table* b = dm.TBenutzerLink ? dm.TBenutzerLink : dm.TBenutzer;
        if (!b || !b->isOpen())
            return std::nullopt;
        const QVariantList v = b->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name"));
        if (v.isEmpty() || v.first().isNull())
            return std::nullopt;
        return v.first().toString();
    };
    // Saturday and Sunday are red by default. The working-time data can replace this, but only
    // with the sign-in/sign-out switch on; after a database error the default stays.
    std::array<bool, 7> rot{false, false, false, false, false, true, true};
    QString fehler;
    try {
        listen_ = BuildWeek(lesen(), filter_, optionen_);
        if (optionen_.anAbMelden)
            rot = MarkHolidays(WeekStart, LeseAllgemeineTage(zeit(), WeekStart));
    } catch (const db::DbError& e) {
        // The week stays readable: all seven lists empty, the error shown.
        listen_ = {};
        fehler = e.message();
    }
    // The lines are new, so an entry chosen before must not remain the target of double click or
    // menu. No task is marked by -1, the other fields by 0.
    SelectedTaskID = -1;
    SelectedKind = SelectedBelegID = SelectedID = SelectedBarcode = 0;
    for (size_t i = 0; i < 7; ++i) {
        StaticTexts[i]->setText(QString::number(k.tagNummer[i]));
        StaticTexts[i]->setStyleSheet(rot[i] ? farbStil(0xFF0000) + farbStil(0xFFFFFF, "color")
                                             : farbStil(0xFFFFFF) + farbStil(0, "color"));
        DayNames[i]->setStyleSheet(farbStil(k.tagNameFarbe[i]) + farbStil(0xFFFFFF, "color"));
        listeFuellen(i);
    }
    ButtonHeute->setText(QString::number(heute.weekNumber()) + QStringLiteral(". Woche"));
    // WeekStart is already a Monday, so comparing it with the stored Monday is enough to detect
    // the current week. Ctrl+A is tied to the same state.
    ButtonHeute->setEnabled(WeekStart != thisMonday_);
    ListViews[0]->setFocus();
    // Reported last, when header and lists already match each other and the window behind the
    // message is complete.
    if (!fehler.isEmpty())
        ui::showError(fehler);
}

// Copies one day from listen_ into its widget. The flag covers the refill because removing a
// selected row raises a selection change that is not the user's.
void TFormKalender::listeFuellen(size_t tag) {
    fuellen_ = true;
    KalenderZeilenZeigen(*ListViews[tag], listen_[tag], optionen_.viewMode);
    fuellen_ = false;
}

// Works in view mode 2 only. The overview is created once as a child of this window and reused; it
// shows the lines already in listen_, without reading the tables again.
void TFormKalender::tagesUebersicht(int tag) {
    if (optionen_.viewMode != 2 || tag < 0 || tag > 6)
        return;
    if (!tagesFenster_)
        tagesFenster_ = new TFormKalenderTag(this);
    // An overview that is still open is closed and reported first, then filled with the newly
    // chosen day and shown again.
    if (tagesFenster_->isVisible()) {
        tagesFenster_->close();
        ui::showError(QStringLiteral("Fenster war aktiv!"));
    }
    tagesFenster_->fill(WeekStart.addDays(tag), listen_[size_t(tag)], optionen_.viewMode);
    tagesFenster_->show();
    tagesFenster_->activateWindow();
}

void TFormKalender::KalenderDrucken() {
    const TerminFenster& f = modul_.fenster();
    // Repeats the conditions of the button, because the function can also be called without it and
    // would otherwise use an empty function object.
    if (!ButtonPrint->isVisible() || !f.kalenderFormulare || !f.druckerSlots || !f.kalenderDrucken)
        return;
    const QString datei = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
    core::IniFile ini;
    ini.load(datei);
    TDlgKalenderDruck dlg(this);
    // The starting values come from the current user's settings file, together with today's date
    // and the forms and slots available now.
    dlg.setOptionen(LadeKalenderDruck(ini, core::Clock::today()), f.kalenderFormulare(),
                    f.druckerSlots());
    dlg.formulareJetzt = f.kalenderFormulare;
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return;
    // Settings are written only if the user asked for it in the dialog. A failed write is
    // reported, but the print still takes place with the chosen values.
    if (dlg.CheckBoxSave->isChecked()) {
        QString fehler;
        if (!core::IniFile::update(datei, KalenderDruckEdits(dlg.optionen()), &fehler))
            ui::showError(fehler);
    }
    f.kalenderDrucken(dlg.FormName, dlg.PrinterSlot);
}

TFormKalenderTag* TFormKalender::tagesFenster() const {
    return tagesFenster_;
}

// Double clicks on a day's number or name open that day and are consumed. Everything else goes to
// the base class.
bool TFormKalender::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 7; ++i)
            if (watched == StaticTexts[size_t(i)] || watched == DayNames[size_t(i)]) {
                ui::guarded([this, i] { tagesUebersicht(i); });
                return true;
            }
    return Form::eventFilter(watched, event);
}

// Turns a row of a day list into the Selected fields, which are the only link between the lists
// and the later actions. Day or row may be out of range, for example -1 for an empty selection;
// that clears the fields.
void TFormKalender::selectLine(int tag, int zeile) {
    const KalenderZeile* z = nullptr;
    // The signs are tested before the conversion to size_t, where -1 would turn into a huge
    // number. With three lines, rows 0 to 2 are accepted and 3 is not.
    if (tag >= 0 && tag < 7 && zeile >= 0 && size_t(zeile) < listen_[size_t(tag)].size())
        z = &listen_[size_t(tag)][size_t(zeile)];
    // Nothing left from an entry chosen before: the double-click acts on this line only.
    SelectedTaskID = -1;
    SelectedKind = SelectedBelegID = SelectedID = SelectedBarcode = 0;
    // A line with neither data nor a task stands for no entry. Its highlight is removed as well,
    // so the list does not show a choice that the fields do not hold.
    if (!z || (std::holds_alternative<std::monostate>(z->daten) && z->aufgabeId == 0)) {
        if (tag >= 0 && tag < 7) {
            // Clearing the highlight raises another selection change; without the flag it would
            // call this function again.
            fuellen_ = true;
            ListViews[size_t(tag)]->clearSelection();
            ListViews[size_t(tag)]->setCurrentItem(nullptr);
            fuellen_ = false;
        }
        return;
    }
    // The task is tested first and leaves the other fields at 0, so at most one kind of entry is
    // chosen. For an appointment only SelectedID is set; a delivery position also carries
    // document, kind and barcode.
    if (z->aufgabeId != 0) {
        SelectedTaskID = z->aufgabeId;
    } else if (const auto* t = std::get_if<TerminZeilenDaten>(&z->daten)) {
        SelectedID = t->id;
    } else if (const auto* p = std::get_if<LieferZeilenDaten>(&z->daten)) {
        SelectedKind = p->art;
        SelectedBelegID = p->belegId;
        SelectedID = p->schluessel;
        SelectedBarcode = p->barcode;
    }
    if (tag >= 0 && tag < 7) {
        fuellen_ = true;
        // Row and position in listen_ have to agree here. Setting the current item also highlights
        // the line when the call did not come from a click.
        QTreeWidgetItem* item = ListViews[size_t(tag)]->topLevelItem(zeile);
        ListViews[size_t(tag)]->setCurrentItem(item);
        fuellen_ = false;
    }
}

void TFormKalender::lineDoubleClicked() {
    if (SelectedTaskID > 0)
        return;  // the task editor is not part of this window yet
    if (optionen_.viewMode == 1 && SelectedID > 0) {
        db::Table& t = *modul_.TTermine;
        // The editor works on the current row of TTermine, so the table has to stand on the chosen
        // appointment first. The row may have disappeared since the week was read.
        if (!t.locate(QStringLiteral("ID"), {SelectedID})) {
            ui::showError(QStringLiteral("Termin nicht gefunden!"));
            return;
        }
        const int benutzer = t.fieldByName("BenutzerID").asInteger();
        // Private appointments of others are refused before the editor is prepared. Own private
        // ones pass.
        if (t.fieldByName("Privat").asBoolean() && benutzer != optionen_.benutzerId) {
            ui::showError(QStringLiteral("Dies ist ein privater Termin!"));
            return;
        }
        // Checked before edit(), so that the row is not left in edit state when there is no editor
        // to end it.
        if (!modul_.PrepareDlgTermin() || !modul_.fenster().showDlgTermin)
            return;
        // Other employees' appointments open read-only.
        if (benutzer == 0 || benutzer == optionen_.benutzerId)
            t.edit();
        // Only a true result reloads the week, which also drops the selection.
        if (modul_.fenster().showDlgTermin())
            ShowWeek();
        return;
    }
    // Delivery lines are not edited here. The window closes with OK, provided that the line
    // belongs to a document.
    if (optionen_.viewMode != 1 && SelectedBelegID >= 1)
        setModalResult(ui::DialogResult::Ok);
}

// Adapts the one shared menu to the mode and the selection at each call. Delivery views offer
// nothing without a chosen document. In the appointment view the menu also opens without a
// selection, and WiederholungenEintragen then returns at once.
QMenu* TFormKalender::popupMenuListView() {
    const bool lieferung = optionen_.viewMode != 1;
    if (lieferung && SelectedBelegID == 0)
        return nullptr;
    ZumBelegWechseln->setVisible(optionen_.deliveryMode && optionen_.viewMode == 2);
    WiederholungenEintragenItem->setVisible(!lieferung);
    ZeitenMaterial->setVisible(lieferung && core::switches().EditionSorvanta &&
                               ui::catalogue().hasCommand(QStringLiteral("ZeitenMaterial1")));
    return PopupMenuListView;
}

// Creates further copies of the chosen appointment. Since the week may be out of date and the menu
// does not check ownership, the row is located anew and private entries of other employees are
// refused here.
void TFormKalender::WiederholungenEintragen() {
    if (optionen_.viewMode != 1 || SelectedID <= 0)
        return;
    db::Table& t = *modul_.TTermine;
    if (!t.locate(QStringLiteral("ID"), {SelectedID})) {
        ui::showError(QStringLiteral("Termin nicht gefunden!"));
        return;
    }
    if (t.fieldByName("Privat").asBoolean() &&
        t.fieldByName("BenutzerID").asInteger() != optionen_.benutzerId) {
        ui::showError(QStringLiteral("Dies ist ein fremder privater Termin!"));
        return;
    }
    TDlgTerminWiederholung dlg(this);
    const QDate datum = t.fieldByName("Datum").asDate();
    const QTime zeit = t.fieldByName("Zeit").asTime();
    const QTime bis = t.fieldByName("ZeitBis").asTime();
    QString text = WochentagDatumText(datum);
    // The end time is added only after a start time: 9:00 and 10:30 give ", 9:00-10:30", a start
    // alone gives ", 9:00", and an end without a start is left out.
    if (zeit.isValid()) {
        text += QStringLiteral(", ") + zeit.toString(QStringLiteral("h:mm"));
        if (bis.isValid())
            text += u'-' + bis.toString(QStringLiteral("h:mm"));
    }
    dlg.EditTermin->setText(text);
    dlg.Basis = datum;
    // There is nothing to copy without a reminder date. The box is disabled then but may still be
    // checked, hence the test for both states when its value is passed on.
    dlg.CheckBoxErinnerung->setEnabled(!t.fieldByName("ErinnernDatum").isNull());
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return;
    const WiederholungsErgebnis e = TerminWiederholen(
        t, SelectedID, dlg.anzahl(), dlg.abstand(),
        dlg.CheckBoxErinnerung->isEnabled() && dlg.CheckBoxErinnerung->isChecked());
    // The outcome is reported before the week is reloaded with the new copies.
    ui::showInformation(WiederholungMeldung(e));
    ShowWeek();
}

QString TFormKalender::reminderParameter() const {
    TDatenModul& dm = modul_.dataModule();
    return shell::reminderParameter(core::toolsGlobals().CurrentUserID, dm.Verzeichnisse(),
                                    core::switches().TermineGlobal, dm.programDir());
}

// The button disappears once the call returns true and stays or comes back when it returns false,
// so that the user can try again.
void TFormKalender::ButtonLoadReminderClick() {
    const bool laeuft = shell::StartReminderProgram(
        false, reminderParameter(), modul_.dataModule().programDir(), modul_.regeln().reminder);
    ButtonLoadReminder->setVisible(!laeuft);
}

// Asks whether to load the reminder for the current user's earliest one. Nothing is asked when the
// table is closed, when there is no reminder or when ReminderFrage supplies no text for the
// present time. Yes takes the same path as the button.
void TFormKalender::CheckReminders() {
    if (!modul_.TTermine->isOpen())
        return;
    const auto erinnerung =
        FruehesteErinnerung(*modul_.TTermine, core::toolsGlobals().CurrentUserID);
    if (!erinnerung)
        return;
    const ErinnerungsFrage frage =
        ReminderFrage(erinnerung->datum, erinnerung->zeit, core::Clock::now());
    if (frage.text.isEmpty())
        return;
    ui::MessageRequest r;
    r.kind = frage.warnung ? ui::MessageKind::Warning : ui::MessageKind::Confirmation;
    r.text = frage.text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    if (ui::dialogs().message(r) == ui::DialogResult::Yes)
        ButtonLoadReminderClick();
}

// Offers the shown week's Monday as the start, and reloads only if NewTermin returns true.
void TFormKalender::neuerTermin() {
    if (modul_.NewTermin(1, WeekStart))
        ShowWeek();
}

// Copies all boxes into filter_ at once, so it does not matter which one was clicked. The chosen
// employee and type are not boxes and are kept by their own handlers. Before the window is visible
// only the filter is updated; formShow draws the week later.
void TFormKalender::filterGeaendert() {
    filter_.alle = CheckBoxAlle->isChecked();
    filter_.eigene = CheckBoxEigene->isChecked();
    filter_.mitarbeiter = CheckBoxBenutzer->isChecked();
    filter_.mitarbeiterNur = CheckBoxBenutzerFilter->isChecked();
    filter_.allgemeine = CheckBoxAllgemeine->isChecked();
    filter_.allgemeineNur = CheckBoxAllgemeineFilter->isChecked();
    filter_.ansprechpartner = CheckBoxAnsprechpartner->isChecked();
    filter_.notizen = CheckBoxNotizen->isChecked();
    filter_.beleg = CheckBoxBeleg->isChecked();
    filter_.fehltage = CheckBoxFehltage->isChecked();
    filter_.aufgaben = CheckBoxAufgaben->isChecked();
    if (isVisible())
        ShowWeek();
}

// "Alle" and the three partial boxes exclude each other. Checking it clears the others; unchecking
// it while no partial box is set checks it again, so the selection never becomes empty.
void TFormKalender::alleGeklickt() {
    if (CheckBoxAlle->isChecked()) {
        for (QCheckBox* b : {CheckBoxEigene, CheckBoxBenutzer, CheckBoxAllgemeine})
            b->setChecked(false);
        nurFreigeben();
    } else if (!CheckBoxEigene->isChecked() && !CheckBoxBenutzer->isChecked() &&
               !CheckBoxAllgemeine->isChecked()) {
        CheckBoxAlle->setChecked(true);
    }
    filterGeaendert();
}

// The opposite direction: "Alle" follows from the other three. Unchecking "Eigene" as the last of
// them switches "Alle" on, and checking any of them switches it off.
void TFormKalender::teilGeklickt() {
    nurFreigeben();
    CheckBoxAlle->setChecked(!CheckBoxEigene->isChecked() && !CheckBoxBenutzer->isChecked() &&
                             !CheckBoxAllgemeine->isChecked());
    filterGeaendert();
}

// A list is usable while its leading box is checked. The "nur" box also needs a chosen entry, an
// ID above 0 or a type that is not empty, since it would otherwise have nothing to restrict to.
void TFormKalender::nurFreigeben() {
    const bool mitarbeiter = CheckBoxBenutzer->isChecked();
    ComboBoxBenutzer->setEnabled(mitarbeiter);
    CheckBoxBenutzerFilter->setEnabled(mitarbeiter && filter_.chosenBenutzerId > 0);
    const bool allgemeine = CheckBoxAllgemeine->isChecked();
    ComboBoxArt->setEnabled(allgemeine);
    CheckBoxAllgemeineFilter->setEnabled(allgemeine && !filter_.chosenArtIDa.isEmpty());
}

void TFormKalender::benutzerGewaehlt() {
    // Stored before nurFreigeben, which reads it. The blank first entry carries 0 and so disables
    // the "nur" box.
    filter_.chosenBenutzerId = ComboBoxBenutzer->currentData().toInt();
    nurFreigeben();
    // The chosen employee matters for the lists only while both boxes are checked; otherwise the
    // week is not read again.
    if (CheckBoxBenutzer->isChecked() && CheckBoxBenutzerFilter->isChecked())
        filterGeaendert();
}

// Works like the employee choice, with the type's text key instead of a number; the blank entry
// has an empty key.
void TFormKalender::artGewaehlt() {
    filter_.chosenArtIDa = ComboBoxArt->currentData().toString();
    nurFreigeben();
    if (CheckBoxAllgemeine->isChecked() && CheckBoxAllgemeineFilter->isChecked())
        filterGeaendert();
}

void TFormKalender::formShow() {
    TDatenModul& dm = modul_.dataModule();
    // In other view modes the reminder is not queried at all, because the first condition already
    // decides.
    ButtonLoadReminder->setVisible(optionen_.viewMode == 1 &&
                                   !shell::StartReminderProgram(true, reminderParameter(),
                                                                dm.programDir(),
                                                                modul_.regeln().reminder));
    // Has to come before the next line, as ShowWeek sets the benutzerName function. Calling it
    // earlier would use an empty function object.
    ShowWeek();
    const auto eigener = optionen_.benutzerName(core::toolsGlobals().CurrentUserID);
    CheckBoxEigene->setText(eigener ? QStringLiteral("Eigene (") + *eigener + u')'
                                    : QStringLiteral("Eigene"));
    if (optionen_.viewMode == 1) {
        // The result is kept so that formClose lifts the employee filter only if this window set
        // it.
        benutzerGefiltert_ = modul_.FilterTerminBenutzer();
        // The list is built anew at each showing. Filling it does not start benutzerGewaehlt,
        // because activated is raised by a user's choice only.
        ComboBoxBenutzer->clear();
        ComboBoxBenutzer->addItem(QString(), 0);
        if (db::Table* b = dm.TBenutzer; b && b->isOpen()) {
            db::ViewGuard guard(*b);
            for (b->first(); !b->eof(); b->next())
                ComboBoxBenutzer->addItem(b->fieldByName("ID").asString() + QStringLiteral("  ") +
                                              b->fieldByName("Name").asString(),
                                          b->fieldByName("ID").asInteger());
        }
        ComboBoxArt->clear();
        ComboBoxArt->addItem(QString(), QString());
        if (db::Table& a = *modul_.TTerminArten; a.isOpen()) {
            db::ViewGuard guard(a);
            for (a.first(); !a.eof(); a.next()) {
                const QString ida = a.fieldByName("IDa").asString();
                // The visible text joins key and description, while the key alone is stored as
                // item data, which artGewaehlt reads back.
                ComboBoxArt->addItem(
                    ida + QStringLiteral(" - ") + a.fieldByName("Bezeichnung").asString(), ida);
            }
        }
    }
    if (ButtonLoadReminder->isVisible())
        CheckReminders();
}

// Gives back what the window took from the shared appointment module: the employee filter and the
// context. The flag is reset so that a second close does not lift a filter set by someone else.
// The week is stored for the next window.
void TFormKalender::formClose() {
    if (benutzerGefiltert_)
        modul_.UnfilterTerminBenutzer();
    benutzerGefiltert_ = false;
    if (zeit_ && zeit_->isOpen())
        zeit_->close();
    modul_.SetTerminKontext({});
    LastCalendarWeek() = WeekStart;
}

bool TFormKalender::formKeyDown(QKeyEvent& event) {
    // Keeps just Shift, Ctrl and Alt. Arrow keys may arrive with the keypad modifier, which would
    // otherwise count as a combination and stop the week change.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_P) {
        if (ButtonPrint->isVisible())
            ButtonPrint->click();
        // Ctrl+P counts as handled even while printing is not offered, and Ctrl+A below even in
        // the current week, so neither reaches another receiver.
        return true;
    }
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_A) {
        if (ButtonHeute->isEnabled())
            ButtonHeute->click();
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case ui::KeyInsert:
            // Unlike the combinations above, this key is passed on when new appointments are not
            // offered.
            if (!ButtonNew->isVisible())
                return false;
            ButtonNew->click();
            return true;
        // The arrows change the week and are reported as handled, although the focus is normally
        // in a day list.
        case Qt::Key_Left:
            naechsteWoche(-1);
            return true;
        case Qt::Key_Right:
            naechsteWoche(1);
            return true;
        case Qt::Key_Escape:
            setModalResult(ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}

// Runs the calendar modally and returns true only if it ended with OK, as by a double click on a
// delivery line. A valid start date replaces the remembered week and may be any day; an invalid
// one leaves it.
bool ShowFormKalender(TDatenModulTermin& modul, int mode, const QDate& start) {
    TFormKalender form(modul);
    if (start.isValid())
        form.WeekStart = start;
    form.SetViewMode(mode);
    return ui::runModal(form) == ui::DialogResult::Ok;
}

void ShowFormLiefertermine(TDatenModulTermin& modul) {
    TFormKalender form(modul);
    form.SetViewMode(2);
    // Switches off what SetViewMode(2) has just switched on, so the order matters. The menu then
    // no longer offers the change to the document, and the modal result is not used.
    form.setDeliveryMode(false);
    ui::runModal(form);
}

// Searches the application's top-level windows. One that exists but is hidden does not count as
// open.
bool KalenderOffen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormKalender*>(w) && w->isVisible())
            return true;
    return false;
}

}  // namespace vx::calendar
