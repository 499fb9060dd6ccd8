/*
 * Shows the work processes of TKostAvg for browsing and editing, with the rows of TLeistungen on a
 * second page. The assignment kind of the current record drives the layout: data changes lead to
 * ApplyZuordnung, which turns the kind into a layout class and shows, hides or locks fields to
 * suit. Both tables belong to the module and not to the form, so the link made in the constructor
 * is undone in the destructor, and AskSaveArbeitsvorgang settles pending input in both tables
 * before the form closes. Callers set the range on TKostAvg first and then go through
 * ShowArbeitsvorgaenge, which sets the main-process filter and runs the form.
 */
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "production/workshop/forms/StageField.h"
#include "production/workshop/forms/TDlgDruckbogen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::production {

namespace {

shell::ListFormSettings arbeitsvorgangSettings() {
    shell::ListFormSettings s;
    s.helpCode = 9580;
    s.objectText = QStringLiteral("diesen Arbeitsvorgang");
    s.saveQuestionNew = QStringLiteral("Neuen Arbeitsvorgang speichern?");
    s.keyFocusOnGridEdit = true;
    s.fixedWidth = false;
    s.designSize = {1000, 860};
    return s;
}

// The position of a text is the value stored in Zuordnung, because numbers(10) supplies "0" to "9"
// beside it. LayoutClass switches on the same numbers, so an entry put in the middle would give
// stored records another meaning and another layout.
const QStringList kZuordnungen = {QStringLiteral("keine Zuordnung"),
                                  QStringLiteral("für X Einheiten benötigt man Y Minuten"),
                                  QStringLiteral("ab der X. Einheit dauert eine Einheit Y Minuten"),
                                  QStringLiteral("X Einheiten kosten Y Euro"),
                                  QStringLiteral("ab X Einheiten kostet 1 Einheit Y Euro"),
                                  QStringLiteral("ab der X. Einheit kostet 1 Einheit Y Euro"),
                                  QStringLiteral("bei Druckbogengröße X kostet 1 Einheit Y Euro"),
                                  QStringLiteral("1 qm Druckbogen kostet X Euro"),
                                  QStringLiteral("1 qm Motivformat kostet X Euro"),
                                  QStringLiteral("1 Einheit reicht für X qm bei 100% Deckung")};
// Here too the position is the stored value, 0 to 5 in the field Abhaengigkeit, so a new entry
// belongs at the end.
const QStringList kAbhaengigkeiten = {QStringLiteral("keine"),
                                      QStringLiteral("bestellte Auflage"),
                                      QStringLiteral("gedruckte Auflage"),
                                      QStringLiteral("Anzahl Drucke pro Farbe  (Druckbogen)"),
                                      QStringLiteral("Anzahl Farben"),
                                      QStringLiteral("Anzahl Drucke  (Druckbogen x Farbe)")};

// Gives the stored values for radio buttons whose captions are counted from 0: numbers(3) is "0",
// "1", "2". The count must match the number of captions passed along with it.
QStringList numbers(int count) {
    QStringList v;
    for (int i = 0; i < count; ++i)
        v << QString::number(i);
    return v;
}

// Insert counts as well as Edit: in both states the record holds input that has not been posted
// yet.
bool arbeitsvorgangEditing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

TFormArbeitsvorgaenge::TFormArbeitsvorgaenge(TDatenModulArbeitsvorgang& m, QWidget* parent)
    : ListForm(QStringLiteral("TFormArbeitsvorgaenge"), m.DSKostAvg(), arbeitsvorgangSettings(),
               parent),
      m_(m),
      catalogue_(std::make_unique<db::DataSource>(&m.TArbeitsvorgaenge)) {
    setWindowTitle(QStringLiteral("Arbeitsvorgänge"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    // Set up before the pages are built and taken back in the destructor, so the two calls belong
    // together.
    m_.linkLeistungen(true);
    buildToolBar();
    PageControl = new ui::PageControl(Panel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* processPage = new QWidget;
    processPage->setObjectName(QStringLiteral("TabSheetArbeitsvorgang"));
    auto* performancePage = new QWidget;
    performancePage->setObjectName(QStringLiteral("TabSheetLeistungen"));
    // The order of the two addTab calls must agree with TabSheetArbeitsvorgang = 0 and
    // TabSheetLeistungen = 1, since pages are addressed by these indexes everywhere else in the
    // form.
    PageControl->addTab(scrolledPage(processPage), QStringLiteral("Arbeitsvorgang"));
    PageControl->addTab(performancePage, QStringLiteral(" Leistungen "));
    panelLayout()->insertWidget(0, PageControl);
    // The pages have to be filled before the steps that follow: the minimum height is computed
    // from the size hint of the finished process page, and setKeyEdit needs ComboBoxID to exist.
    buildProcessPage(processPage);
    buildPerformancePage(performancePage);
    // The work process's page shows whole where the screen has the room; the grid gives way.
    PageControl->setMinimumHeight(processPage->sizeHint().height() +
                                  PageControl->tabBar()->sizeHint().height() + 16);
    setKeyEdit(ComboBoxID);
    setGridColumns({{"ArbeitsvorgangID", 45, "Nr."},
                    {"Bezeichnung", 260, "Bezeichnung"},
                    {"AuflageFaktor", 36, "AF"},
                    {"ProduktionsStufe", 52, "P-Stufe"},
                    {"Hauptvorgang", 40, "HV"}});
    // Delete is replaced by DeleteArbeitsvorgang with its two questions. Insert leads to the first
    // page with the focus on the number. Edit does so just when it is started from the list;
    // started from a field, it leaves the page and the focus where the user is.
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool& cancel) {
        if (b == ui::DbNavigator::Delete) {
            // The navigator's own delete never runs.
            cancel = true;
            DeleteArbeitsvorgang();
        } else if (b == ui::DbNavigator::Insert ||
                   (b == ui::DbNavigator::Edit && DBGrid->hasFocus())) {
            PageControl->setActivePage(TabSheetArbeitsvorgang);
            ComboBoxID->setFocus();
        }
    };
    // A change without a field is not tied to one column, so both the clear button and the layout
    // are refreshed. A change of one field, for example Satz, touches neither.
    connect(dataSource(), &db::DataSource::dataChanged, this, [this](db::Field* field) {
        if (!field || field->fieldName() == QLatin1String("ProduktionsStufe"))
            showStageButton();
        if (!field || field->fieldName() == QLatin1String("Zuordnung"))
            ApplyZuordnung();
    });
    finishCreate();
    PageControl->setActivePage(TabSheetArbeitsvorgang);
}

// The module must still exist here, so whoever owns both has to destroy the form first, as
// TFormKostenstellen::release does.
TFormArbeitsvorgaenge::~TFormArbeitsvorgaenge() {
    m_.linkLeistungen(false);
}

void TFormArbeitsvorgaenge::buildToolBar() {
    ButtonDruckbogen = workshopButton(ToolBar1, "ButtonDruckbogen", QStringLiteral("Druckbogen"),
                                      QStringLiteral("Druckbogengrößen definieren"));
    ToolBar1->addWidget(ButtonDruckbogen);
    ui::connectGuarded(ButtonDruckbogen, &QToolButton::clicked, this,
                       [this] { EditDruckbogenAbhaengigkeit(m_, this); });
    ButtonHauptvorgang = workshopButton(ToolBar1, "ButtonHauptvorgang", QStringLiteral("HV"),
                                        QStringLiteral("Nur Hauptvorgänge anzeigen [F6]"));
    ButtonHauptvorgang->setProperty("imageIndex", ImageFilterOff);
    ToolBar1->addWidget(ButtonHauptvorgang);
    // The click forces the filter: if there is no main process the list is shown empty and does
    // not spring back to all records. F6 does the same in memberKeyDown.
    ui::connectGuarded(ButtonHauptvorgang, &QToolButton::clicked, this,
                       [this] { SetHauptvorgangFilter(!filterOn_, true); });
}

void TFormArbeitsvorgaenge::buildProcessPage(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* kennung = new QGroupBox(QStringLiteral(" Kennung "), page);
    kennung->setObjectName(QStringLiteral("GroupBoxKennung"));
    auto* k = new QGridLayout(kennung);
    ButtonAvgKennungen = new QToolButton(kennung);
    ButtonAvgKennungen->setObjectName(QStringLiteral("ButtonAvgKennungen"));
    ButtonAvgKennungen->setText(QStringLiteral("Avg-Nummer"));
    ui::connectGuarded(ButtonAvgKennungen, &QToolButton::clicked, this,
                       [this] { ButtonAvgKennungenClick(); });
    k->addWidget(ButtonAvgKennungen, 0, 0);
    // Bound to ArbeitsvorgangID, with number and name looked up in the catalogue table
    // TArbeitsvorgaenge. The callback opens the pick list just while the record is being edited,
    // whereas the button beside it calls the same method without that test.
    ComboBoxID =
        addLookup(k, 0, 1, {}, QStringLiteral("ArbeitsvorgangID"), QStringLiteral("ComboBoxID"),
                  catalogue_.get(), QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"), [this] {
                      if (isEditing())
                          ButtonAvgKennungenClick();
                  });
    ComboBoxID->setMinimumWidth(120);
    EditBezeichnung = addEdit(k, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    // addEdit has already placed the field; adding it again gives it a span of three columns for
    // the long names.
    k->addWidget(EditBezeichnung, 1, 1, 1, 3);
    // Lets eventFilter see the field receive the focus, which is when an empty name is filled in.
    EditBezeichnung->installEventFilter(this);
    CheckBoxHauptvorgang =
        addCheck(k, 2, 0, QStringLiteral("Hauptvorgang"), QStringLiteral("Hauptvorgang"),
                 QStringLiteral("CheckBoxHauptvorgang"));
    EditAuflagenfaktor =
        addEdit(k, 3, 0, QStringLiteral("Auflage-Faktor"), QStringLiteral("AuflageFaktor"),
                QStringLiteral("EditAuflagenfaktor"));
    k->addWidget(new QLabel(QStringLiteral("%  (für Hochrechnung in Vorkalkulation)"), kennung), 3,
                 2, 1, 2);
    ButtonProduktionsStufe = new QToolButton(kennung);
    ButtonProduktionsStufe->setObjectName(QStringLiteral("ButtonProduktionsStufe"));
    ButtonProduktionsStufe->setText(QStringLiteral("Produktions-Stufe"));
    ui::connectGuarded(ButtonProduktionsStufe, &QToolButton::clicked, this,
                       [this] { ButtonProduktionsStufeClick(); });
    k->addWidget(ButtonProduktionsStufe, 4, 0);
    // Without the central data module or its stage table the combo box is still created, but with
    // no source to look up names in.
    TDatenModul* dm = DatenModul();
    ComboBoxProduktionsStufe = addLookup(
        k, 4, 1, {}, QStringLiteral("ProduktionsStufe"), QStringLiteral("ComboBoxProduktionsStufe"),
        dm && dm->TProduktionsStufen ? dm->dataSource(dm->TProduktionsStufen) : nullptr,
        QStringLiteral("ID"), QStringLiteral("ID;Bezeichnung"),
        [this] { ButtonProduktionsStufeClick(); });
    ButtonDelProdStufe =
        workshopButton(kennung, "ButtonDelProdStufe", QStringLiteral("-"),
                       QStringLiteral("Zuordnung der Produktions-Stufe entfernen"));
    ui::connectGuarded(ButtonDelProdStufe, &QToolButton::clicked, this, [this] {
        core::ClearFieldIf(table()->fieldByName(QStringLiteral("ProduktionsStufe")), isEditing());
    });
    k->addWidget(ButtonDelProdStufe, 4, 3);
    EditSatz = addEdit(k, 5, 0, QStringLiteral("Satz"), QStringLiteral("Satz"),
                       QStringLiteral("EditSatz"));
    RadioGroupBetragZeit =
        addRadio(kennung, QStringLiteral(" Eingabe Wert "), QStringLiteral("BetragZeit"),
                 QStringLiteral("RadioGroupBetragZeit"),
                 {QStringLiteral("Dezimal"), QStringLiteral("Zeit")}, numbers(2));
    sideBySide(RadioGroupBetragZeit);
    k->addWidget(RadioGroupBetragZeit, 5, 2, 1, 2);
    // This area is kept in Einheit1, the same field as the first unit head on the other page.
    // Layout class 5 shows this edit and hides that page, while the other classes hide this edit,
    // so no layout offers both.
    EditFarbverbrauch = addEdit(k, 6, 0, QStringLiteral("Fläche bei 100%"),
                                QStringLiteral("Einheit1"), QStringLiteral("EditFarbverbrauch"));
    // addEdit returns the edit and not its label, so the label is looked up as the one whose buddy
    // is this edit. It is needed as a member because ApplyZuordnung hides it together with the
    // edit.
    for (QLabel* l : kennung->findChildren<QLabel*>())
        if (l->buddy() == EditFarbverbrauch)
            LabelFarbverbrauch = l;
    // Relies on the loop above having found a label, so addEdit has to go on setting the buddy
    // when it is given a caption.
    LabelFarbverbrauch->setObjectName(QStringLiteral("LabelFarbverbrauch"));
    LabelQm = new QLabel(QStringLiteral("qm"), kennung);
    LabelQm->setObjectName(QStringLiteral("LabelQm"));
    k->addWidget(LabelQm, 6, 2);
    k->addWidget(new QLabel(QStringLiteral("Verdoppeln bei"), kennung), 7, 0);
    CheckBoxUmschlagen =
        addCheck(k, 7, 0, QStringLiteral("Umschlagen"), QStringLiteral("DoppeltUmschlagen"),
                 QStringLiteral("CheckBoxUmschlagen"));
    CheckBoxSchoenWider =
        addCheck(k, 7, 1, QStringLiteral("Schön && Wider"), QStringLiteral("DoppeltSchoenWider"),
                 QStringLiteral("CheckBoxSchoenWider"));
    // The two fields hold 1 and 0, so the boxes are told to read and write exactly these values.
    for (ui::DbCheckBox* c : {CheckBoxUmschlagen, CheckBoxSchoenWider}) {
        c->setValueChecked(QStringLiteral("1"));
        c->setValueUnchecked(QStringLiteral("0"));
    }
    top->addWidget(kennung, 1);
    auto* right = new QVBoxLayout;
    // Changing this choice changes the field Zuordnung, which comes back through dataChanged and
    // rearranges the page while the user is still editing.
    RadioGroupZuordnung =
        addRadio(page, QStringLiteral(" Zuordnung "), QStringLiteral("Zuordnung"),
                 QStringLiteral("RadioGroupZuordnung"), kZuordnungen, numbers(10));
    right->addWidget(RadioGroupZuordnung);
    RadioGroupAbhaengigkeit =
        addRadio(page, QStringLiteral(" Abhängigkeit "), QStringLiteral("Abhaengigkeit"),
                 QStringLiteral("RadioGroupAbhaengigkeit"), kAbhaengigkeiten, numbers(6));
    right->addWidget(RadioGroupAbhaengigkeit);
    top->addLayout(right, 1);
    v->addLayout(top);
    // The audit group belongs on this page, under the work process's fields.
    v->addWidget(GroupBoxEdit);
    v->addStretch();
}

void TFormArbeitsvorgaenge::buildPerformancePage(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    auto* heads = new QGridLayout;
    // Each head is given two grid columns, starting at 0, 2, 4, 6 and 8, which leaves column 10
    // for the delete button. The heads edit Einheit1 to Einheit5 of the work process itself, while
    // the grid below shows the rows of DSLeistungen.
    for (int n = 0; n < 5; ++n) {
        const QString field = QStringLiteral("Einheit%1").arg(n + 1);
        ui::DbEdit* e = addEdit(heads, 0, 2 * n, {}, field, QStringLiteral("Edit") + field);
        e->setAlignment(Qt::AlignRight);
        EditEinheit[size_t(n)] = e;
    }
    ButtonDelete = workshopButton(page, "ButtonDelete", QStringLiteral("−"),
                                  QStringLiteral("Leistung löschen"));
    ui::connectGuarded(ButtonDelete, &QToolButton::clicked, this, [this] { ButtonDeleteClick(); });
    heads->addWidget(ButtonDelete, 0, 10);
    v->addLayout(heads);
    DBGridLeistungen = new ui::DbGrid(page);
    DBGridLeistungen->setObjectName(QStringLiteral("DBGridLeistungen"));
    DBGridLeistungen->setDataSource(m_.DSLeistungen());
    ui::GridLayout columns;
    // Gives the title the alignment of its column, so a heading stands directly above
    // right-aligned numbers.
    const auto column = [&](const QString& field, int width, const QString& title,
                            ui::ColumnAlignment align) {
        ui::ColumnLayout c;
        c.fieldName = field;
        c.width = width;
        c.title = title;
        c.alignment = align;
        c.titleAlignment = align;
        columns << c;
    };
    column(QStringLiteral("ID"), 40, QStringLiteral("Nr."), ui::ColumnAlignment::Right);
    column(QStringLiteral("Bezeichnung"), 293, QStringLiteral("Bezeichnung"),
           ui::ColumnAlignment::Left);
    for (int n = 1; n <= 5; ++n)
        column(QStringLiteral("Wert%1").arg(n), 70, QStringLiteral("Wert%1").arg(n),
               ui::ColumnAlignment::Right);
    DBGridLeistungen->setGridLayout(columns);
    // Decided once, when the form is built. ButtonDeleteClick and memberKeyDown ask NurLesen again
    // for themselves, as they change rows without going through the grid's own editing.
    DBGridLeistungen->setReadOnly(core::NurLesen());
    v->addWidget(DBGridLeistungen, 1);
}

// Class 1 leaves all five unit heads open, 2 locks the first, 3 locks all five; 4 and 5 take the
// performance page away, and 5 also shows the area field. An unset kind, kind 3 and an unknown
// number such as 12 all end in class 1, while kind 5 gives 2 and kind 8 gives 4.
int TFormArbeitsvorgaenge::LayoutClass(const QVariant& zuordnung) {
    if (zuordnung.isNull() || !zuordnung.isValid())
        return 1;
    switch (zuordnung.toInt()) {
        case 2:
        case 4:
        case 5:
            return 2;
        case 6:
            return 3;
        case 7:
        case 8:
            return 4;
        case 9:
            return 5;
        default:
            return 1;
    }
}

// Does nothing while the form is hidden. Changes made in that time are caught up by showList,
// which resets the remembered class and calls this again.
void TFormArbeitsvorgaenge::ApplyZuordnung() {
    db::Table& t = m_.TKostAvg;
    if (!t.isOpen() || !isVisible())
        return;
    const db::Field& kind = t.fieldByName(QStringLiteral("Zuordnung"));
    const int klasse = LayoutClass(kind.isNull() ? QVariant() : kind.value());
    // Moving between records of the same class leaves the widgets alone and also skips the writing
    // of unit values further down. Going from kind 4 to kind 5, for example, stays in class 2 and
    // ends here.
    if (klasse == layoutClass_)
        return;
    const bool performance = klasse < 4;
    // The performance page is left before it is hidden, so the user does not end up on a page that
    // has no tab any more.
    if (!performance)
        PageControl->setActivePage(TabSheetArbeitsvorgang);
    PageControl->setPageVisible(TabSheetLeistungen, performance);
    RadioGroupAbhaengigkeit->setVisible(performance);
    for (QWidget* w :
         std::initializer_list<QWidget*>{EditFarbverbrauch, LabelFarbverbrauch, LabelQm})
        w->setVisible(klasse == 5);
    // The first head is fixed in classes 2 and 3, the other four in class 3 alone. Both calls pass
    // a plain yes or no, so going back to class 1 unlocks everything again.
    ui::setFieldReadOnly(EditEinheit[0], klasse == 2 || klasse == 3);
    for (size_t n = 1; n < 5; ++n)
        ui::setFieldReadOnly(EditEinheit[n], klasse == 3);
    // The locked heads receive the values they stand for, as the user cannot type them: class 2
    // sets Einheit1 to 1, class 3 sets Einheit1 to Einheit5 to 1 to 5, the numbers of the five
    // sheet-size classes of TDlgDruckbogen. This needs a record in edit or insert state; merely
    // browsing to such a record changes nothing in it.
    if ((klasse == 2 || klasse == 3) && arbeitsvorgangEditing(t)) {
        t.fieldByName(QStringLiteral("Einheit1")).setValue(1);
        if (klasse == 3)
            for (int n = 2; n <= 5; ++n)
                t.fieldByName(QStringLiteral("Einheit%1").arg(n)).setValue(n);
    }
    layoutClass_ = klasse;
}

void TFormArbeitsvorgaenge::SetHauptvorgangFilter(bool on, bool force) {
    db::Table& t = m_.TKostAvg;
    if (on) {
        ButtonHauptvorgang->setProperty("imageIndex", ImageFilterOn);
        ButtonHauptvorgang->setToolTip(QStringLiteral("Alle Arbeitsvorgäne Anzeigen [F6]"));
        // The condition is set before filtering is switched on, so the table does not filter by an
        // older text in between.
        t.setFilter(QStringLiteral("Hauptvorgang=1"));
        t.setFiltered(true);
        filterOn_ = true;
        // If no work process in the current range is a main process, an unforced request falls
        // back to showing all. The nested call takes the other branch, so it goes no deeper, and
        // afterwards hauptvorgangFilter() reports false.
        if (!force && t.isEmpty())
            SetHauptvorgangFilter(false, true);
        return;
    }
    ButtonHauptvorgang->setProperty("imageIndex", ImageFilterOff);
    ButtonHauptvorgang->setToolTip(QStringLiteral("Nur Hauptvorgänge anzeigen [F6]"));
    // filtered() is asked too, so a filter that is active on the table while filterOn_ is false is
    // removed as well.
    if (filterOn_ || t.filtered()) {
        t.setFiltered(false);
        t.setFilter(QString());
    }
    filterOn_ = false;
}

void TFormArbeitsvorgaenge::DeleteArbeitsvorgang() {
    db::Table& t = m_.TKostAvg;
    if (!t.isOpen() || t.isEmpty() || core::NurLesen())
        return;
    QString text =
        QStringLiteral("Sind Sie sicher, dass Sie den gesamten Arbeitsvorgang löschen wollen?");
    // From the second page a user may mean just one performance row, so the question points to the
    // button for that.
    if (PageControl->activePageIndex() == TabSheetLeistungen)
        text += QStringLiteral(
            "\r(Zum Löschen einer Leistung verwenden Sie den roten "
            "Minus-Button neben Leistungseinheiten.)");
    const QList<ui::DialogResult> buttons = {ui::DialogResult::Yes, ui::DialogResult::No,
                                             ui::DialogResult::Cancel};
    const auto ask = [&buttons](const QString& question) {
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Warning;
        r.text = question;
        r.buttons = buttons;
        return ui::dialogs().message(r);
    };
    // The second question asks whether the user has changed their mind after all, so No is the
    // answer that confirms. Yes or Cancel there keeps the record, and someone clicking Yes twice
    // without reading deletes nothing.
    if (ask(text) != ui::DialogResult::Yes ||
        ask(QStringLiteral("Nicht noch einmal anders überlegt?")) != ui::DialogResult::No)
        return;
    if (arbeitsvorgangEditing(t))
        t.cancel();
    // The module's rule takes the performance rows along in the same transaction.
    t.deleteRecord();
}

bool TFormArbeitsvorgaenge::leistungenEditing() const {
    return arbeitsvorgangEditing(m_.TLeistungen);
}

void TFormArbeitsvorgaenge::ButtonDeleteClick() {
    db::Table& l = m_.TLeistungen;
    if (!l.isOpen() || core::NurLesen())
        return;
    // What happens depends on whether the row is already stored. A row being inserted is not, so
    // cancelling it is enough to make it disappear.
    if (leistungenEditing()) {
        // A row being typed goes without asking.
        if (l.state() == db::State::Insert)
            l.cancel();
        else {
            // A row being edited is already in the table: first its pending changes are dropped,
            // then the stored row is deleted.
            l.cancel();
            l.deleteRecord();
        }
        return;
    }
    if (l.isEmpty())
        return;
    if (ui::askYesNo(QStringLiteral("Leistung löschen?"), ui::DialogResult::No))
        l.deleteRecord();
}

// The performance row is settled first. If it cannot be posted the method stops with false, so the
// form stays open and the work process is not asked about yet.
bool TFormArbeitsvorgaenge::AskSaveArbeitsvorgang() {
    if (leistungenEditing() && !ui::postBoundRecord(m_.TLeistungen))
        return false;
    db::Table& t = m_.TKostAvg;
    // A record that was put into edit or insert state but not changed is given up silently; a
    // question about saving would have nothing to save.
    if (arbeitsvorgangEditing(t) && !t.modified()) {
        t.cancel();
        return true;
    }
    return saveQuestion();
}

bool TFormArbeitsvorgaenge::canClose() {
    return AskSaveArbeitsvorgang();
}

void TFormArbeitsvorgaenge::ButtonProduktionsStufeClick() {
    ChooseProduktionsStufe(this, *table());
}

void TFormArbeitsvorgaenge::ButtonAvgKennungenClick() {
    pickInputListKey(30, 3, QStringLiteral("Arbeitsvorgangs-Kennungen"), true,
                     QStringLiteral("ArbeitsvorgangID"));
}

void TFormArbeitsvorgaenge::showStageButton() {
    ButtonDelProdStufe->setEnabled(HasProduktionsStufe(table()));
}

// TakeResult is static, so the caller reads it without going through the form object, and has to
// do so before the next showing resets it.
void TFormArbeitsvorgaenge::storeTakeResult() {
    TakeResult = m_.TKostAvg.fieldByName(QStringLiteral("ArbeitsvorgangID")).asInteger();
}

void TFormArbeitsvorgaenge::resetTakeResult() {
    TakeResult = 0;
}

void TFormArbeitsvorgaenge::showList() {
    // Shown anew: the layout is worked out again for the current record.
    layoutClass_ = 0;
    // LayoutClass does not return 0, so the comparison with the remembered class cannot end this
    // call early, even if the kind is the same as last time.
    ApplyZuordnung();
    db::Table& t = m_.TKostAvg;
    // Both numbers are needed to name the record, and the table must be open; with one of them
    // missing the form stays where it is.
    if (PendingKostenstelleID > 0 && PendingArbeitsvorgangID > 0 && t.isOpen())
        t.locate(QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
                 {PendingKostenstelleID, PendingArbeitsvorgangID});
    // Cleared even if nothing was looked up or found, so an old request cannot move the list at a
    // later showing.
    PendingKostenstelleID = PendingArbeitsvorgangID = 0;
    showStageButton();
}

void TFormArbeitsvorgaenge::stateChanged() {
    showStageButton();
}

bool TFormArbeitsvorgaenge::memberKeyDown(QKeyEvent& event) {
    // Keys of the numeric pad carry a modifier of their own, which is masked out so that they
    // count as plain keys.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event.key() == Qt::Key_F6 && plain) {
        SetHauptvorgangFilter(!filterOn_, true);
        return true;
    }
    // With input pending in either table, Escape asks about saving and leaves the form open
    // whatever the answer; a further Escape then closes it with Cancel. The key counts as handled
    // in both cases.
    if (event.key() == Qt::Key_Escape && plain) {
        if (isEditing() || leistungenEditing())
            AskSaveArbeitsvorgang();
        else
            setModalResult(ui::DialogResult::Cancel);
        return true;
    }
    // From here on keys concern the performance rows. With the focus elsewhere the key is handed
    // back with false, so the usual handling of the list can take it.
    if (!DBGridLeistungen->hasFocus())
        return false;
    // The performance grid's own keys: the shared handler serves its rows.
    if (core::NurLesen())
        return false;
    // The handler is given TLeistungen and its own wording for a row, so the same keys that work
    // on processes in the list act on performance rows here.
    return ui::handleDataSetKey(event.key(), event.modifiers(), m_.TLeistungen, false, keyOptions(),
                                QStringLiteral("diese Leistung"));
}

void TFormArbeitsvorgaenge::afterDataSetKey() {
    // A work process started or edited by key is typed on its own page.
    if (isEditing())
        PageControl->setActivePage(TabSheetArbeitsvorgang);
}

bool TFormArbeitsvorgaenge::eventFilter(QObject* watched, QEvent* event) {
    // Restricted to a record being edited, because getting the focus while browsing must not write
    // to the table.
    if (watched == EditBezeichnung && event->type() == QEvent::FocusIn && isEditing()) {
        // An unnamed work process takes the catalogue's name.
        db::Table& t = m_.TKostAvg;
        const QString name = t.fieldByName(QStringLiteral("Arbeitsvorgang")).asString();
        // Both conditions matter: a name the user has entered is kept, and an empty catalogue name
        // is not written.
        if (t.fieldByName(QStringLiteral("Bezeichnung")).asString().isEmpty() && !name.isEmpty())
            t.fieldByName(QStringLiteral("Bezeichnung")).setValue(name);
    }
    // The event goes on to the base class in every case, so the field still receives its focus.
    return ListForm::eventFilter(watched, event);
}

void TFormArbeitsvorgaenge::changeEvent(QEvent* event) {
    ListForm::changeEvent(event);
    ui::minimiseProgramWith(*this, event, lastState_);
}

ui::DialogResult ShowArbeitsvorgaenge(TFormArbeitsvorgaenge& form, bool nurHauptvorgaenge) {
    // Sets the filter in both directions on each showing. A caller may have cleared the table's
    // filter afterwards, as TFormKostenstellen does, while filterOn_ still says it is on; this
    // call brings the two together again.
    form.SetHauptvorgangFilter(nurHauptvorgaenge, false);
    return ui::runModal(form);
}

}  // namespace vx::production
