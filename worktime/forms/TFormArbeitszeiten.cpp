/*
 * Shows and edits the time records of one employee, or the general days kept under employee 0, and
 * starts recalculation, monthly settlement and printing. ShowFormArbeitszeiten filters the table,
 * creates the window and runs it modally; while it lives, the data module reaches its controls
 * through the callbacks set in couple. The first character of MeldeArt decides which controls are
 * visible and what the fields ZeitVon and ZeitBis hold, so UpdateKindControls has to follow each
 * change of kind. Searches by employee and date rely on the index set when the window is opened.
 */
#include "worktime/forms/TFormArbeitszeiten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "worktime/MonatsAbrechnung.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/WorktimeTexts.h"
#include "worktime/forms/ArbeitszeitFenster.h"
#include "worktime/forms/TDlgArbeitszeitAbrechnung.h"
#include "worktime/forms/TDlgArbeitszeitBuchen.h"
#include "worktime/forms/TDlgArbeitszeitHerkunft.h"
#include "worktime/forms/TDlgMeldeArt.h"
#include "worktime/jobs/ArbeitszeitJobs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>

namespace vx::worktime {

namespace {

// The characters a time edit takes for the record's kind; "," and "." become ":" except for
// leave days, which keep their decimal comma.
class ArbeitszeitTasten : public QObject {
public:
    // Both rules are functions and not values, because the filter stays installed while the kind
    // of the record changes; they are asked again at each key press.
    ArbeitszeitTasten(QObject* parent, std::function<QString()> allowed,
                      std::function<bool()> decimal)
        : QObject(parent), allowed_(std::move(allowed)), decimal_(std::move(decimal)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without a single printable character, such as Backspace, Return or the arrows, and
        // Ctrl shortcuts pass unchecked, so editing and moving always work.
        if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & Qt::ControlModifier))
            return false;
        const QString allowed = allowed_();
        // Returning true swallows the character. An empty set means no restriction.
        if (!allowed.isEmpty() && !allowed.contains(text[0]))
            return true;
        if (decimal_() || (text != u"," && text != u"."))
            return false;
        // The colon is sent to the same edit and so runs through this filter once more. It has to
        // be among the allowed characters to get through, and as it is neither comma nor dot it is
        // not replaced again.
        QKeyEvent colon(QEvent::KeyPress, Qt::Key_Colon, key->modifiers(), QStringLiteral(":"));
        QCoreApplication::sendEvent(watched, &colon);
        return true;
    }

private:
    std::function<QString()> allowed_;
    std::function<bool()> decimal_;
};

// "+" and "-" in the date edit and its leaving, handed to the form.
class DatumTasten : public QObject {
public:
    // The key function tells whether it used the key; if it returns false, the character goes on
    // to the edit.
    DatumTasten(QObject* parent, std::function<bool(const QString&)> key,
                std::function<void()> left)
        : QObject(parent), key_(std::move(key)), left_(std::move(left)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        // Losing the focus is only reported, never swallowed, so the edit still does its own work
        // on leaving.
        if (event->type() == QEvent::FocusOut)
            left_();
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        return (text == u"+" || text == u"-") && key_(text);
    }

private:
    std::function<bool(const QString&)> key_;
    std::function<void()> left_;
};

// An invalid date, as an empty field may give, becomes an empty text.
QString datumText(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

TFormArbeitszeiten::TFormArbeitszeiten(TDatenModulArbeitszeit& az, QWidget* parent)
    : AZListForm(
          QStringLiteral("TFormArbeitszeiten"), &az.DSArbeitszeiten,
          [] {
              shell::ListFormSettings s;
              s.helpCode = 840;
              s.objectText = QStringLiteral("diesen Eintrag");
              s.askTwice = true;
              s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
              s.gridTakes = false;
              s.fixedWidth = false;
              s.designSize = {720, 600};
              s.keyFocusOnGridEdit = true;
              return s;
          }(),
          parent),
      az_(az) {
    setWindowTitle(QStringLiteral("Arbeitszeiten"));
    // All toolbar buttons are made here, so each gets an object name and has its click run through
    // connectGuarded.
    const auto button = [this](const QString& name, const QString& text, const QString& hint,
                               auto slot) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        ToolBar1->addWidget(b);
        ui::connectGuarded(b, &QToolButton::clicked, this, slot);
        return b;
    };
    ButtonBerechnen = button(QStringLiteral("ButtonBerechnen"), QStringLiteral("Berechnen"),
                             QStringLiteral("Arbeitszeiten neu buchen [F9]"),
                             &TFormArbeitszeiten::ButtonBerechnenClick);
    ButtonBerechnen->setProperty("image", 23);
    ButtonHeute = button(QStringLiteral("ButtonHeute"), QStringLiteral("Heute"),
                         QStringLiteral("Aktuelles Datum"), &TFormArbeitszeiten::ButtonHeuteClick);
    ButtonBuchen = button(QStringLiteral("ButtonBuchen"), QStringLiteral("Abrechnung"),
                          QStringLiteral("Monatsabrechnung erstellen"),
                          &TFormArbeitszeiten::ButtonBuchenClick);
    ButtonPrint = button(QStringLiteral("ButtonPrint"), QStringLiteral("Drucken"),
                         QStringLiteral("alte Monatsabrechnung drucken"),
                         &TFormArbeitszeiten::ButtonPrintClick);

    arbeitszeit_ =
        addPanelGroup(QStringLiteral(" Arbeitszeit "), QStringLiteral("GroupBoxArbeitszeit"));
    QGridLayout* g = arbeitszeit_;
    QWidget* box = g->parentWidget();
    g->addWidget(new QLabel(QStringLiteral("Datum"), box), 0, 0);
    EditDatum = new QLineEdit(box);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    // The date edit is no bound control. It starts read-only, is opened by the editState callback,
    // and its text reaches the field only through StoreDateText and moveDate.
    EditDatum->setReadOnly(true);
    // The edit owns the filter, so both end together. While the edit is read-only, "+" and "-" are
    // left alone and leaving the edit stores nothing.
    EditDatum->installEventFilter(new DatumTasten(
        EditDatum,
        [this](const QString& key) {
            if (EditDatum->isReadOnly())
                return false;
            moveDate(key == u"+" ? 1 : -1);
            return true;
        },
        [this] {
            if (!EditDatum->isReadOnly())
                StoreDateText();
        }));
    g->addWidget(EditDatum, 0, 1);
    addEdit(g, 0, 2, QString(), QStringLiteral("Wochentag"), QStringLiteral("EditWochentag"))
        ->setReadOnly(true);
    addEdit(g, 1, 0, QStringLiteral("Art"), QStringLiteral("Art"), QStringLiteral("EditArt"))
        ->setReadOnly(true);
    addEdit(g, 1, 2, QString(), QStringLiteral("StatusText"), QStringLiteral("EditStatus"))
        ->setReadOnly(true);
    EditZeitVon = addEdit(g, 2, 0, QStringLiteral("Zeit von"), QStringLiteral("ZeitVon"),
                          QStringLiteral("EditZeitVon"));
    EditZeitBis = addEdit(g, 3, 0, QStringLiteral("Zeit bis"), QStringLiteral("ZeitBis"),
                          QStringLiteral("EditZeitBis"));
    // addEdit places the caption in the given column and the edit in the next one. The two
    // captions are fetched from the layout because UpdateKindControls gives them a new text for
    // each kind.
    LabelZeitVon = qobject_cast<QLabel*>(g->itemAtPosition(2, 0)->widget());
    LabelZeitBis = qobject_cast<QLabel*>(g->itemAtPosition(3, 0)->widget());
    // Both filters read timeChars_ and lastKind_ at the moment of the key press, so a change in
    // UpdateKindControls takes effect without installing them again.
    for (ui::DbEdit* e : {EditZeitVon, EditZeitBis})
        e->installEventFilter(new ArbeitszeitTasten(
            e, [this] { return timeChars_; }, [this] { return lastKind_ == u'5'; }));
    ComboBoxMeldeCode =
        addLookup(g, 4, 0, QStringLiteral("Melde-Code"), QStringLiteral("MeldeCodeIDa"),
                  QStringLiteral("ComboBoxMeldeCode"), &az.DSAZMeldeCode, QStringLiteral("IDa"),
                  QStringLiteral("IDa;Bezeichnung"), [this] { pickCode(); });
    ButtonMeldeCode = new QToolButton(box);
    ButtonMeldeCode->setObjectName(QStringLiteral("ButtonMeldeCode"));
    ButtonMeldeCode->setText(QStringLiteral("Melde-Code"));
    g->addWidget(ButtonMeldeCode, 4, 2);
    ui::connectGuarded(ButtonMeldeCode, &QToolButton::clicked, this, &TFormArbeitszeiten::pickCode);
    LabelMeldeCode = new QLabel(box);
    LabelMeldeCode->setObjectName(QStringLiteral("LabelMeldeCode"));
    g->addWidget(LabelMeldeCode, 4, 3);
    CheckBoxPause1 = new QCheckBox(QStringLiteral("1. Pause"), box);
    CheckBoxPause1->setObjectName(QStringLiteral("CheckBoxPause1"));
    CheckBoxPause2 = new QCheckBox(QStringLiteral("2. Pause"), box);
    CheckBoxPause2->setObjectName(QStringLiteral("CheckBoxPause2"));
    g->addWidget(CheckBoxPause1, 5, 1);
    g->addWidget(CheckBoxPause2, 6, 1);
    // Records of kind 2 have no times of their own: the flag of the first break is kept in
    // ZeitVon, that of the second in ZeitBis.
    ui::connectGuarded(CheckBoxPause1, &QCheckBox::clicked, this,
                       [this] { breakClicked(CheckBoxPause1, "ZeitVon"); });
    ui::connectGuarded(CheckBoxPause2, &QCheckBox::clicked, this,
                       [this] { breakClicked(CheckBoxPause2, "ZeitBis"); });
    // The two buttons share the parent box, so Qt lets only one be checked at a time. They get
    // their place in the grid from UpdateKindControls.
    RadioButtonZu = new QRadioButton(box);
    RadioButtonZu->setObjectName(QStringLiteral("RadioButtonZu"));
    RadioButtonAb = new QRadioButton(box);
    RadioButtonAb->setObjectName(QStringLiteral("RadioButtonAb"));
    for (QRadioButton* r : {RadioButtonZu, RadioButtonAb})
        ui::connectGuarded(r, &QRadioButton::clicked, this, &TFormArbeitszeiten::directionClicked);

    ButtonBelegBemerkung = new QToolButton(box);
    ButtonBelegBemerkung->setObjectName(QStringLiteral("ButtonBelegBemerkung"));
    ButtonBelegBemerkung->setText(QStringLiteral("Änderungs-Status"));
    ButtonBelegBemerkung->setToolTip(QStringLiteral("Info zum Beleg [Strg-I]"));
    g->addWidget(ButtonBelegBemerkung, 0, 3);
    ui::connectGuarded(ButtonBelegBemerkung, &QToolButton::clicked, this,
                       &TFormArbeitszeiten::ButtonBelegBemerkungClick);

    QGridLayout* konto =
        addPanelGroup(QStringLiteral(" Zeitkonto "), QStringLiteral("GroupBoxZeitkonto"));
    addEdit(konto, 0, 0, QStringLiteral("Gleitzeit"), QStringLiteral("GleitZeitText"),
            QStringLiteral("EditGleitZeit"))
        ->setReadOnly(true);
    addEdit(konto, 0, 2, QStringLiteral("Überstunden"), QStringLiteral("UeberStundenText"),
            QStringLiteral("EditUeberStunden"))
        ->setReadOnly(true);
    QGridLayout* urlaub =
        addPanelGroup(QStringLiteral(" Urlaubskonto "), QStringLiteral("GroupBoxUrlaubskonto"));
    addEdit(urlaub, 0, 0, QStringLiteral("laufendes Jahr"), QStringLiteral("Urlaub"),
            QStringLiteral("EditUrlaub"))
        ->setReadOnly(true);
    addEdit(urlaub, 0, 2, QStringLiteral("Vorjahr"), QStringLiteral("UrlaubVorjahr"),
            QStringLiteral("EditUrlaubVorjahr"))
        ->setReadOnly(true);
    addEdit(urlaub, 0, 4, QStringLiteral("genommen"), QStringLiteral("UrlaubGenommen"),
            QStringLiteral("EditUrlaubGenommen"))
        ->setReadOnly(true);
    setKeyEdit(EditDatum);
    setGridColumns({{"WochentagKurz", 30, "Tag"},
                    {"Datum", 80, "Datum"},
                    {"Zeit", 170, "Zeit"},
                    {"MeldeCodeIDa", 50, "Code"},
                    {"GleitZeit", 60, "Gleitzeit"},
                    {"UeberStunden", 60, "Überst."},
                    {"Urlaub", 50, "Urlaub"},
                    {"UrlaubVorjahr", 50, "Vorjahr"},
                    {"UrlaubGenommen", 60, "genommen"}});
    finishCreate();
    ToolButtonTake->hide();
    // Unpaid absences stand out in red.
    DBGrid->setCellStyler([this](int row, int, bool selected, bool) {
        ui::CellStyle s;
        if (!unpaid(row))
            return s;
        if (selected) {
            s.background = Qt::red;
            s.foreground = Qt::black;
        } else {
            s.foreground = Qt::red;
        }
        return s;
    });
    // The callbacks touch the controls directly, so the coupling comes last, when they all exist.
    couple();
}

// The callbacks hold a pointer to this form and must not outlive it.
TFormArbeitszeiten::~TFormArbeitszeiten() {
    az_.formular = {};
}

// Gives the data module a set of functions through which it reads and changes the window. Only
// exists holds a guarded pointer and can still be called after the form is gone; the others use
// the form directly and are valid only while it lives.
void TFormArbeitszeiten::couple() {
    ArbeitszeitenFormular& f = az_.formular;
    QPointer<TFormArbeitszeiten> self(this);
    f.exists = [self] { return !self.isNull(); };
    f.dateText = [this] { return EditDatum->text(); };
    f.break1 = [this] { return CheckBoxPause1->isChecked(); };
    f.break2 = [this] { return CheckBoxPause2->isChecked(); };
    f.firstChoice = [this] { return RadioButtonZu->isChecked(); };
    f.wholeDay = [this] { return RadioButtonAb->isChecked(); };
    f.focusCode = [this] { ComboBoxMeldeCode->setFocus(); };
    f.showBookingDirection = [this] { ShowBookingDirection(); };
    f.uncheckBreaks = [this] {
        CheckBoxPause1->setChecked(false);
        CheckBoxPause2->setChecked(false);
    };
    f.findLastSettlement = [this] { FindLastSettlement(); };
    f.recalcImage = [this](int image) { ButtonBerechnen->setProperty("image", image); };
    // When editing ends, the text is read from the record again, so a date typed but not stored
    // does not stay on view.
    f.editState = [this](bool editing) {
        EditDatum->setReadOnly(!editing);
        if (editing)
            return;
        db::Table& t = az_.TArbeitszeiten;
        EditDatum->setText(t.isOpen() ? datumText(t.fieldByName("Datum").asDate()) : QString());
    };
    // While the user is typing in an editable date, the text is not overwritten from outside.
    f.showDate = [this](const QDate& d) {
        if (!EditDatum->hasFocus() || EditDatum->isReadOnly())
            EditDatum->setText(d.isValid() ? datumText(d) : QString());
    };
    // Only the kind matters for the controls; the second argument is not used.
    f.adaptToKind = [this](const QString& kind, bool) { UpdateKindControls(kind); };
    f.setBreakBoxes = [this](bool b1, bool b2) {
        CheckBoxPause1->setChecked(b1);
        CheckBoxPause2->setChecked(b2);
    };
}

// Fits the window to the user's rights and the entry mode, then looks up the last settlement, on
// which the check in ButtonBerechnenClick depends. It reads EingabeModus, so the mode must be set
// before the list is shown.
void TFormArbeitszeiten::ApplyRights() {
    const bool darf = core::MayEditEmployees();
    // The general days belong to no employee: there is nothing to recompute.
    ButtonBerechnen->setVisible(darf && az_.EingabeModus != 1);
    using B = ui::DbNavigator::Button;
    if (darf)
        DBNavigator->setVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete,
                                        B::Edit, B::Post, B::Cancel, B::Refresh});
    else
        DBNavigator->setVisibleButtons({B::First, B::Prior, B::Next, B::Last, B::Refresh});
    FindLastSettlement();
}

// The keyboard gets the same limit as the navigator in ApplyRights: without the right to edit
// employees, only the navigation option remains.
int TFormArbeitszeiten::keyOptions() const {
    if (!core::MayEditEmployees())
        return ui::KeyOptionNavigateAlt;
    return AZListForm::keyOptions();
}

void TFormArbeitszeiten::showList() {
    AZListForm::showList();
    // A blank matches no kind, so the call below cannot stop at its early return and sets up every
    // control afresh.
    lastKind_ = QLatin1Char(' ');
    ApplyRights();
    db::Table& t = az_.TArbeitszeiten;
    UpdateKindControls(t.isOpen() ? t.fieldByName("MeldeArt").asString() : QString());
    ShowBookingDirection();
    EditDatum->setText(t.isOpen() && !t.isEmpty() ? datumText(t.fieldByName("Datum").asDate())
                                                  : QString());
}

// Takes the first record of kind 9 as the last settlement, which holds because the records run
// from the newest date to the oldest. If there is none, LetzteAbrechnung keeps its value;
// formClose empties it for the next window.
void TFormArbeitszeiten::FindLastSettlement() {
    db::Table& t = az_.TArbeitszeiten;
    if (!t.isOpen())
        return;
    // The walk moves the table's own cursor, so the position is remembered and restored, and the
    // bound controls are held still meanwhile.
    const db::Bookmark here = t.bookmark();
    t.disableControls();
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName("MeldeArt").asString() == u"9") {
            az_.LetzteAbrechnung = t.fieldByName("Datum").asDate();
            break;
        }
    t.gotoBookmark(here);
    t.enableControls();
}

// Shows, places and labels the controls for one kind of record. Calls with an unchanged kind
// return at once, so it can be called on every record change. An empty kind is treated as 4, the
// plain entry with a start and an end time.
void TFormArbeitszeiten::UpdateKindControls(const QString& meldeArt) {
    const QChar k = meldeArt.isEmpty() ? QLatin1Char('4') : meldeArt[0];
    if (k == lastKind_)
        return;
    lastKind_ = k;
    const auto in = [k](const char* kinds) { return QString::fromLatin1(kinds).contains(k); };
    CheckBoxPause1->setVisible(k == u'2');
    CheckBoxPause2->setVisible(k == u'2');
    const bool code = in("38");
    ComboBoxMeldeCode->setVisible(code);
    ButtonMeldeCode->setVisible(code);
    LabelMeldeCode->setVisible(code);
    if (QWidget* label = arbeitszeit_->itemAtPosition(4, 0)->widget())
        label->setVisible(code);
    const bool direction = in("3567");
    RadioButtonZu->setVisible(direction);
    RadioButtonAb->setVisible(direction);
    // The choices sit on the row of the first break box next to a code, else of the second.
    const int row = code ? 5 : 6;
    // Adding a widget that is already in the layout moves it to the new cell. Kind 3 puts the
    // choices on row 5; kinds 5, 6 and 7 put them on row 6.
    arbeitszeit_->addWidget(RadioButtonZu, row, 2);
    arbeitszeit_->addWidget(RadioButtonAb, row, 3);
    RadioButtonZu->setText(code ? QStringLiteral("halber Tag") : QStringLiteral("zubuchen"));
    RadioButtonAb->setText(code ? QStringLiteral("ganzer Tag") : QStringLiteral("abbuchen"));
    // Edits and captions are switched separately, because a caption can belong to another control.
    // Kind 3 shows "Fehlzeit" without an edit beside it, and kinds 5, 6 and 7 show "Verarbeitung"
    // for the two choices, since ZeitBis then holds the direction and not a time.
    EditZeitVon->setVisible(in("45679"));
    EditZeitBis->setVisible(in("49"));
    LabelZeitVon->setVisible(in("345679"));
    LabelZeitBis->setVisible(in("45679"));
    static const QHash<QChar, QString> von = {
        {u'3', QStringLiteral("Fehlzeit")},    {u'4', QStringLiteral("Zeit von")},
        {u'5', QStringLiteral("Urlaubstage")}, {u'6', QStringLiteral("Gleitzeit")},
        {u'7', QStringLiteral("Überstunden")}, {u'9', QStringLiteral("Änd. Gleitzeit")}};
    // The map covers exactly the kinds for which this caption is visible; for the others the old
    // text stays, but hidden.
    if (von.contains(k))
        LabelZeitVon->setText(von.value(k));
    LabelZeitBis->setText(k == u'4'   ? QStringLiteral("Zeit bis")
                          : k == u'9' ? QStringLiteral("Änd. Überstunden")
                                      : QStringLiteral("Verarbeitung"));
    // Comma and dot are let through for times because ArbeitszeitTasten turns them into a colon.
    // Leave days are decimal numbers and take the comma only.
    if (in("467"))
        timeChars_ = QStringLiteral("0123456789,.:");
    else if (k == u'5')
        timeChars_ = QStringLiteral("0123456789,");
}

// A 1 in ZeitBis selects the first choice, "zubuchen" or "halber Tag". An empty field, any other
// value or a closed table selects the second. Only the selected button can take the focus, so Tab
// reaches the pair once.
void TFormArbeitszeiten::ShowBookingDirection() {
    db::Table& t = az_.TArbeitszeiten;
    const bool zu = t.isOpen() && !t.fieldByName("ZeitBis").isNull() &&
                    t.fieldByName("ZeitBis").asInteger() == 1;
    RadioButtonZu->setChecked(zu);
    RadioButtonAb->setChecked(!zu);
    RadioButtonZu->setFocusPolicy(zu ? Qt::StrongFocus : Qt::NoFocus);
    RadioButtonAb->setFocusPolicy(zu ? Qt::NoFocus : Qt::StrongFocus);
}

// Outside editing a click must not change what is shown, so the choice is set back from the
// record. During editing the new choice stands, and the module can read it through firstChoice and
// wholeDay.
void TFormArbeitszeiten::directionClicked() {
    if (!isEditing())
        ShowBookingDirection();
}

// During editing the box writes 1 or 0 to its field. Otherwise the click has already toggled the
// box, and it is set back to what the record holds, with an empty field counting as unchecked.
void TFormArbeitszeiten::breakClicked(QCheckBox* box, const char* field) {
    db::Table& t = az_.TArbeitszeiten;
    if (!t.isOpen())
        return;
    if (isEditing()) {
        t.fieldByName(QString::fromLatin1(field)).setAsInteger(box->isChecked() ? 1 : 0);
        return;
    }
    const db::Field& f = t.fieldByName(QString::fromLatin1(field));
    box->setChecked(!f.isNull() && f.asInteger() == 1);
}

// Carries the typed text into Datum and returns true only if a date stands there afterwards. Text
// that yields no date empties the field, and the edit is rewritten in the usual format either way.
bool TFormArbeitszeiten::StoreDateText() {
    db::Table& t = az_.TArbeitszeiten;
    if (!isEditing())
        return false;
    db::Field& datum = t.fieldByName("Datum");
    std::optional<QDate> d;
    // The stored date goes into the check as the starting value; what is left in d after
    // ValidateDateText is what gets stored.
    if (!datum.isNull())
        d = datum.asDate();
    core::ValidateDateText(EditDatum->text(), d, az_.EingabeModus == 1 ? 1 : 0);
    if (d)
        datum.setAsDate(*d);
    else
        datum.clear();
    EditDatum->setText(d ? datumText(*d) : QString());
    return d.has_value();
}

// The typed text is stored first, so "+" counts from what the user sees and not from an older
// field value. Without a date there is nothing to count from. addDays carries over month and year
// ends.
void TFormArbeitszeiten::moveDate(int days) {
    if (!StoreDateText())
        return;
    db::Field& datum = az_.TArbeitszeiten.fieldByName("Datum");
    datum.setAsDate(datum.asDate().addDays(days));
    EditDatum->setText(datumText(datum.asDate()));
}

// The code list can also be opened just to look at; a code goes into the record only while it is
// edited. An empty result means that none was chosen.
void TFormArbeitszeiten::pickCode() {
    const QString code = ShowFormAZMeldeCode(az_, this, isEditing(), az_.EingabeModus == 1 ? 1 : 2);
    if (!code.isEmpty() && isEditing())
        az_.TArbeitszeiten.fieldByName("MeldeCodeIDa").setAsString(code);
}

bool TFormArbeitszeiten::memberKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_I && event.modifiers() == Qt::ControlModifier) {
        ButtonBelegBemerkung->click();
        return true;
    }
    // F9 counts as handled even if the button is hidden, so without the right to edit, or for the
    // general days, the key does nothing at all.
    if (event.key() == Qt::Key_F9 && !(event.modifiers() & Qt::ShiftModifier)) {
        if (ButtonBerechnen->isVisible())
            ButtonBerechnen->click();
        return true;
    }
    return false;
}

// After a key has started a new record or an edit, the whole date is selected, so that typing
// replaces it.
void TFormArbeitszeiten::afterDataSetKey() {
    if (az_.TArbeitszeiten.state() == db::State::Insert ||
        az_.TArbeitszeiten.state() == db::State::Edit)
        EditDatum->selectAll();
}

// Recalculates from the date of the current record and passes no end date. The day of the last
// settlement itself is refused as well; with no settlement known, every date is accepted.
void TFormArbeitszeiten::ButtonBerechnenClick() {
    db::Table& t = az_.TArbeitszeiten;
    if (!t.isOpen() || t.isEmpty())
        return;
    const QDate datum = t.fieldByName("Datum").asDate();
    if (az_.LetzteAbrechnung.isValid() && datum <= az_.LetzteAbrechnung) {
        ui::showError(
            QStringLiteral("Daten vor der letzten Abrechnung können nicht gebucht werden!"));
        return;
    }
    az_.CalcAbrechnung(false, false, datum, QDate());
}

// Searches by employee and today's date, in the field order of the index. When the record found is
// older than today, the cursor moves back by one record.
void TFormArbeitszeiten::ButtonHeuteClick() {
    db::Table& t = az_.TArbeitszeiten;
    if (!t.isOpen() || t.isEmpty())
        return;
    const int benutzer = t.fieldByName("BenutzerID").asInteger();
    const QDate heute = core::Clock::today();
    t.findNearest({benutzer, heute});
    if (!t.eof() && heute > t.fieldByName("Datum").asDate())
        t.prior();
}

// Asks for the month, checks it, books it, prints it and then moves to the new settlement. The
// batch jobs get their month, year and date through the data module, so these must be set before
// Execute. A second run is refused while the runner is busy.
void TFormArbeitszeiten::ButtonBuchenClick() {
    db::Table& t = az_.TArbeitszeiten;
    batch::BatchRunner& runner = batch::runner();
    if (!t.isOpen() || runner.isBusy())
        return;
    // The dialog is made on first use and kept as a child of this form, so later clicks use the
    // same one again.
    if (!abrechnung_)
        abrechnung_ = new TDlgArbeitszeitAbrechnung(this);
    // The general days are stored under employee 0, the same number ShowFormArbeitszeiten uses in
    // its filter.
    const int benutzer = az_.EingabeModus == 1 ? 0 : t.fieldByName("BenutzerID").asInteger();
    if (db::Table* b = az_.datenModul().TBenutzer; b && b->isOpen()) {
        // If the employee is not found, only the number is shown: 12 gives "12 - ".
        const QVariantList name =
            b->lookup(QStringLiteral("ID"), {benutzer}, QStringLiteral("Name"));
        abrechnung_->setMitarbeiter(QString::number(benutzer) + QStringLiteral(" - ") +
                                    (name.isEmpty() ? QString() : name.first().toString()));
    }
    if (ui::runModal(*abrechnung_) != ui::DialogResult::Ok)
        return;
    // The settlement runs with the flag up; it comes down however the run ends.
    az_.AbrechnungLaeuft = true;
    struct Ende {
        TDatenModulArbeitszeit& az;
        ~Ende() { az.AbrechnungLaeuft = false; }
    } ende{az_};
    az_.AbrMonat = qint16(abrechnung_->monat());
    az_.AbrJahr = qint16(abrechnung_->jahr());
    // Cleared before the run, since the flag decides further down whether to print; a value left
    // from an earlier settlement would print a month that was not booked.
    az_.AbrechnungGebucht = false;
    // The check returns its reason as text, and an empty text means that the month may be settled.
    const QString grund = AbrechnungsMonatPruefen(t, benutzer, az_.AbrMonat, az_.AbrJahr);
    if (!grund.isEmpty()) {
        ui::showError(grund);
        return;
    }
    const QDate datum = abrechnung_->datum();
    az_.AbrechnungsDatum = datum;
    if (!runner.SetAktion(kAktionArbeitszeitBuchen))
        return;
    runner.SetHeadline(QStringLiteral("Personal-Zeitabrechnung"));
    runner.Execute();
    // The month just booked is printed.
    if (az_.AbrechnungGebucht && runner.SetAktion(kAktionArbeitszeitDrucken)) {
        runner.SetHeadline(QStringLiteral("Personal-Zeitabrechnung"));
        runner.Execute();
    }
    // Onto the new settlement record.
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName("Datum").asDate() <= datum)
            break;
    // The first loop stops at the newest record not after the settlement date. Other records can
    // share that day, so this one goes on through them until it meets kind 9, and ends at the next
    // older date if there is none.
    for (; !t.eof() && t.fieldByName("Datum").asDate() == datum; t.next())
        if (t.fieldByName("MeldeArt").asString() == u"9")
            break;
    // Lowered here already, so that the walk in FindLastSettlement no longer counts as part of the
    // settlement; the reset in Ende at the end of the method then changes nothing.
    az_.AbrechnungLaeuft = false;
    FindLastSettlement();
}

// Prints an old settlement again. The current record must be one, because month, year and
// settlement date are all taken from it.
void TFormArbeitszeiten::ButtonPrintClick() {
    db::Table& t = az_.TArbeitszeiten;
    batch::BatchRunner& runner = batch::runner();
    if (!t.isOpen() || runner.isBusy())
        return;
    if (t.isEmpty() || t.fieldByName("MeldeArt").asString() != u"9") {
        ui::showInformation(QStringLiteral(
            "Falscher Datensatz!\rGehen Sie auf eine Abrechnung um diese zu drucken!"));
        return;
    }
    const db::Bookmark abrechnung = t.bookmark();
    const int benutzer = t.fieldByName("BenutzerID").asInteger();
    const QDate datum = t.fieldByName("Datum").asDate();
    az_.AbrechnungsDatum = datum;
    az_.AbrMonat = qint16(datum.month());
    az_.AbrJahr = qint16(datum.year());
    // The search below and the print run move the cursor. However the method ends, the user is
    // back on the settlement they chose, provided its bookmark is still valid.
    const auto zurueck = qScopeGuard([&] {
        if (t.bookmarkValid(abrechnung))
            t.gotoBookmark(abrechnung);
    });
    // The sheet starts from the opening or settlement record before the month.
    const QDate monatsAnfang(datum.year(), datum.month(), 1);
    bool gefunden = false;
    // The walk goes on to older records and stops at the first of kind 1 or 9 dated on or before
    // the first of the month. For a March settlement, one from the end of February is accepted,
    // one from mid-March is not. The comparison of BenutzerID keeps it from running into another
    // employee's records. The cursor stays on the record found for the print run.
    for (t.findNearest({benutzer, monatsAnfang, QStringLiteral("1")});
         !t.eof() && t.fieldByName("BenutzerID").asInteger() == benutzer; t.next()) {
        const QString art = t.fieldByName("MeldeArt").asString();
        if (t.fieldByName("Datum").asDate() <= monatsAnfang && (art == u"1" || art == u"9")) {
            gefunden = true;
            break;
        }
    }
    if (!gefunden) {
        ui::showError(QStringLiteral("Kein Eröffnungssatz gefunden!"));
        return;
    }
    if (!runner.SetAktion(kAktionArbeitszeitDrucken))
        return;
    runner.SetHeadline(QStringLiteral("Personal-Zeitabrechnung"));
    runner.Execute();
}

// Shows where the current record comes from, as the text lines HerkunftZeilen makes of its
// Herkunft value. The static pointer lets mayOpenForm see a dialog that is already open, and
// Release frees the dialog and empties the pointer on every way out.
void TFormArbeitszeiten::ButtonBelegBemerkungClick() {
    static QPointer<TDlgArbeitszeitHerkunft> holder;
    db::Table& t = az_.TArbeitszeiten;
    if (!t.isOpen() || !ui::mayOpenForm(holder.data(), true))
        return;
    holder = new TDlgArbeitszeitHerkunft(this);
    struct Release {
        QPointer<TDlgArbeitszeitHerkunft>& form;
        ~Release() { ui::releaseFormAndNil(form); }
    } release{holder};
    holder->Memo->clear();
    for (const QString& line : HerkunftZeilen(t.fieldByName("Herkunft").asInteger()))
        holder->Memo->appendPlainText(line);
    ui::runModal(*holder);
}

bool TFormArbeitszeiten::canClose() {
    if (!AZListForm::canClose())
        return false;
    // A recalculation still due is made up for before the window closes. It comes after the base's
    // consent, so it does not run when the window has to stay open.
    if (az_.NeuBerechnenAb.isValid())
        az_.CalcAbrechnung(false, false, az_.NeuBerechnenAb, QDate());
    return true;
}

void TFormArbeitszeiten::formClose() {
    AZListForm::formClose();
    // FindLastSettlement leaves the date alone when it finds no settlement, so without this an
    // employee who has none would take over the limit of the one shown before.
    az_.LetzteAbrechnung = QDate();
}

// The code is read by row from the grid's cursor model, because the styler asks about rows other
// than the current record. A closed code table, an empty code or an unknown one counts as not
// unpaid.
bool TFormArbeitszeiten::unpaid(int row) const {
    if (!az_.TAZMeldeCode.isOpen())
        return false;
    const QString code =
        DBGrid->cursorModel()->value(row, QStringLiteral("MeldeCodeIDa")).toString();
    if (code.isEmpty())
        return false;
    const QVariantList v =
        az_.TAZMeldeCode.lookup(QStringLiteral("IDa"), {code}, QStringLiteral("Verrechnung"));
    // 3 is the value that TFormAZMeldeCode stores for "unbezahlt".
    return !v.isEmpty() && v.first().toInt() == 3;
}

// Opens the window for one employee or, with mode 1, for the general days, and returns when it is
// closed. The filter is set before the form is created, so the form sees only these records from
// the start.
void ShowFormArbeitszeiten(TDatenModulArbeitszeit& az, int mode, int benutzerId,
                           const QString& name) {
    static QPointer<TFormArbeitszeiten> holder;
    if (!ui::mayOpenForm(holder.data(), true))
        return;
    db::Table& t = az.TArbeitszeiten;
    // The searches in the form pass employee, date and kind in this order and need this index; the
    // test avoids setting it again when it is already active.
    if (t.indexName() != u"BenutzerIdx")
        t.setIndexName(QStringLiteral("BenutzerIdx"));
    const int id = mode == 1 ? 0 : benutzerId;
    t.setFilter(QStringLiteral("BenutzerID=%1").arg(id));
    t.setFiltered(true);
    t.first();
    holder = new TFormArbeitszeiten(az);
    // The records view, the entry mode and the module's form coupling end with the window.
    struct Release {
        QPointer<TFormArbeitszeiten>& form;
        TDatenModulArbeitszeit& az;
        ~Release() {
            az.EingabeModus = 0;
            // The form is released before the filter is lifted, so that it does not get to show
            // the records of all employees while closing.
            ui::releaseFormAndNil(form);
            az.formular = {};
            az.meldeArtWaehlen = {};
            az.buchenDialog = {};
            if (az.TArbeitszeiten.isOpen()) {
                az.TArbeitszeiten.setFiltered(false);
                az.TArbeitszeiten.setFilter(QString());
            }
        }
    } release{holder, az};
    TFormArbeitszeiten& form = *holder;
    form.setWindowTitle(mode == 1 ? QStringLiteral("Allgemeine Urlaubs- und Feiertage")
                                  : QStringLiteral("Arbeitszeiten Mitarbeiter ") + name);
    // While the window is shown its records are entered and settled with these questions.
    az.meldeArtWaehlen = MeldeArtWaehlen;
    az.buchenDialog = ArbeitszeitBuchenDialog;
    // The mode has to be set before the window runs, as ApplyRights, the date check and the code
    // selection all read it.
    az.EingabeModus = mode;
    ui::runModal(form);
}

}  // namespace vx::worktime
