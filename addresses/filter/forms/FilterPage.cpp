/*
 * Turns a choice of field, operator and value into text lines and filters the address table by
 * them. The lines live in the list box alone: condition() reads the input widgets,
 * BuildFilterLine() makes the line, and ApplyFilterList() hands all lines and the chosen keyword
 * to the table. After that syncButtons() sets both filter buttons from the table's real state. The
 * chosen field decides which of four value controls is shown, so a field has to be picked before
 * an operator or a value can be. Saving and loading move the same lines to and from a file.
 */
#include "addresses/filter/forms/FilterPage.h"

#include "addresses/filter/AddressFilterBuilder.h"
#include "addresses/filter/FilterFile.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/KeywordRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyListBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vx::addresses {

namespace {

// Dereferences the global data module without a check, so it must exist before the page is built
// and as long as its handlers can run.
TDatenModul& dm() {
    return *DatenModul();
}

// The item index serves as the operator code: condition() passes it on, and it is compared with
// OpGroesserGleich, OpIstLeer and OpIstNichtLeer. The order must therefore match those constants;
// "gleich" is 0 and "ist leer" is 6.
const char* const kOperatorItems[] = {"gleich",
                                      "ungleich",
                                      "kleiner als",
                                      "größer als",
                                      "kleiner oder gleich",
                                      "größer oder gleich",
                                      "ist leer",
                                      "ist nicht leer"};

// Saving and loading share this request, so both start in the program folder with the same file
// type and profile; only mode and caption differ.
ui::FileRequest fadRequest(ui::FileRequest::Mode mode, const QString& caption) {
    ui::FileRequest r;
    r.mode = mode;
    r.caption = caption;
    r.folder = dm().programDir();
    r.filter = QStringLiteral("Adressen-Filter (*.fad)");
    r.profile = QStringLiteral("AdressenFilter");
    return r;
}

// The visible texts contain umlauts and are decoded as UTF-8, while the object name is plain
// ASCII. The button belongs to `page`, which deletes it.
QPushButton* button(QWidget* page, const char* name, const char* text, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(text), page);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(hint));
    return b;
}

}  // namespace

// The form becomes the QObject parent and deletes the page if nobody has done so earlier; the
// keyword rules are only referenced and must outlive it. build() has to run before
// ClearFilterPanel(), which dereferences the widgets and gives a new page the same state as the
// "Neu" button.
FilterPage::FilterPage(TFormAdressen& form, KeywordRules& keywords)
    : QObject(&form), form_(form), keywords_(keywords) {
    setObjectName(QStringLiteral("FilterPage"));
    // A table object of the page's own, so that the range set for the lookup list is not put on
    // the shared TELLink. It stays closed until a field first needs it.
    elFilter_ = std::make_unique<db::Table>(*dm().database(), QStringLiteral("TELFilter"));
    build();
    ClearFilterPanel();
}

// Defined here because the header only forward declares db::Table, and unique_ptr needs the
// complete type to delete it.
FilterPage::~FilterPage() = default;

// Creates the widgets, lays them out and connects them, in this order, since layout and
// connections use the pointers set before.
void FilterPage::build() {
    QWidget* page = form_.PageControl->widget(TFormAdressen::TabSheetFilter);
    parts_.sheet(page);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    ComboBoxUnd = new QComboBox(page);
    ComboBoxUnd->setObjectName(QStringLiteral("ComboBoxUnd"));
    ComboBoxUnd->addItems({QStringLiteral("und"), QStringLiteral("oder")});
    ComboBoxFeld = new QComboBox(page);
    ComboBoxFeld->setObjectName(QStringLiteral("ComboBoxFeld"));
    ComboBoxFeld->setMaxVisibleItems(30);
    ComboBoxOperator = new QComboBox(page);
    ComboBoxOperator->setObjectName(QStringLiteral("ComboBoxOperator"));
    for (const char* op : kOperatorItems)
        ComboBoxOperator->addItem(QString::fromUtf8(op));
    EditFilter = new QLineEdit(page);
    EditFilter->setObjectName(QStringLiteral("EditFilter"));
    DBLookupComboBoxFilter = new QComboBox(page);
    DBLookupComboBoxFilter->setObjectName(QStringLiteral("DBLookupComboBoxFilter"));
    DBLookupComboBoxFilter->setMaxVisibleItems(8);
    // eventFilter() lets the Delete key take back the chosen value, which a plain combo box does
    // not offer.
    DBLookupComboBoxFilter->installEventFilter(this);
    DBLookupComboBoxFilter->setMinimumWidth(250);
    ComboBoxBoolean = new QComboBox(page);
    ComboBoxBoolean->setObjectName(QStringLiteral("ComboBoxBoolean"));
    // The index goes into the condition as jaNein, so the order counts: 0 is Ja, 1 is Nein, 2 is
    // Undefiniert.
    ComboBoxBoolean->addItems(
        {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Undefiniert")});
    ComboBoxPreisStaffel = new QComboBox(page);
    ComboBoxPreisStaffel->setObjectName(QStringLiteral("ComboBoxPreisStaffel"));
    // Index 0 is the base price and index n is "Staffel n", so the index itself can serve as the
    // value: "Staffel 2" gives preisStaffel 2.
    ComboBoxPreisStaffel->addItem(QStringLiteral("Grundpreis"));
    for (int n = 1; n <= 5; ++n)
        ComboBoxPreisStaffel->addItem(QStringLiteral("Staffel %1").arg(n));
    ListBoxFilter = new QListWidget(page);
    ListBoxFilter->setObjectName(QStringLiteral("ListBoxFilter"));
    ButtonNeu = button(page, "ButtonNeu", "Hinzufügen", "neue Filteroption hinzufügen");
    ButtonErsetzen = button(page, "ButtonErsetzen", "Ersetzen", "markierte Filteroption ersetzen");
    ButtonEntfernen =
        button(page, "ButtonEntfernen", "Entfernen", "markierte  Filteroption entfernen");
    ButtonLaden = button(page, "ButtonLaden", "Laden", "gespeicherten Filter laden");
    ButtonSpeichern = button(page, "ButtonSpeichern", "Speichern", "Filter speichern");
    ButtonLoeschen = button(page, "ButtonLoeschen", "Neu", "Filter löschen");
    ButtonSetFilter = button(page, "ButtonSetFilter", "Übernehmen", "geänderten Filter aktivieren");
    ComboBoxStichwort = new QComboBox(page);
    ComboBoxStichwort->setObjectName(QStringLiteral("ComboBoxStichwort"));
    // The keywords are read afresh whenever this box gets the focus, see eventFilter().
    ComboBoxStichwort->installEventFilter(this);
    EditStichwortFilter = new QLineEdit(QStringLiteral("(keiner)"), page);
    EditStichwortFilter->setObjectName(QStringLiteral("EditStichwortFilter"));
    EditStichwortFilter->setReadOnly(true);
    ButtonFilter2 = new QToolButton(page);
    ButtonFilter2->setObjectName(QStringLiteral("ButtonFilter2"));
    ButtonFilter2->setCheckable(true);
    // Stays hidden until syncButtons() shows it, after a filter was first applied or switched.
    ButtonFilter2->setVisible(false);

    grid->addWidget(ComboBoxUnd, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Feld"), page), 0, 1);
    grid->addWidget(ComboBoxFeld, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Operator"), page), 0, 2);
    grid->addWidget(ComboBoxOperator, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Inhalt"), page), 0, 3);
    // All four share one cell; showValueControl() and ClearFilterPanel() see to it that just one
    // is visible.
    for (QWidget* w : std::initializer_list<QWidget*>{EditFilter, DBLookupComboBoxFilter,
                                                      ComboBoxBoolean, ComboBoxPreisStaffel})
        grid->addWidget(w, 1, 3);
    grid->addWidget(ListBoxFilter, 2, 0, 4, 4);
    // Two columns of buttons, so that the page fits the list's low detail pane.
    auto* buttons = new QGridLayout;
    buttons->setVerticalSpacing(2);
    int at = 0;
    // The first three go into column 0, the other four into column 1: ButtonLaden at 3 lands in
    // row 0, ButtonSetFilter at 6 in row 3.
    for (QPushButton* b : {ButtonNeu, ButtonErsetzen, ButtonEntfernen, ButtonLaden, ButtonSpeichern,
                           ButtonLoeschen, ButtonSetFilter}) {
        buttons->addWidget(b, at < 3 ? at : at - 3, at < 3 ? 0 : 1);
        ++at;
    }
    grid->addLayout(buttons, 0, 4, 6, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Stichwort"), page), 0, 5);
    grid->addWidget(ComboBoxStichwort, 1, 5);
    grid->addWidget(EditStichwortFilter, 2, 5);
    grid->addWidget(ButtonFilter2, 3, 5);

    // Sender and signal are generic so that combo boxes and push buttons can share this helper;
    // the signal's arguments are dropped because the slots read the widgets themselves.
    const auto guarded = [this](auto* sender, auto signal, void (FilterPage::*slot)()) {
        ui::connectGuarded(sender, signal, this, [this, slot] { (this->*slot)(); });
    };
    // activated comes only from a choice by the user, not from setCurrentIndex(), so resetting the
    // boxes in ClearFilterPanel() or LoadFilterFile() does not run these handlers.
    guarded(ComboBoxFeld, &QComboBox::activated, &FilterPage::ComboBoxFeldChange);
    guarded(ComboBoxOperator, &QComboBox::activated, &FilterPage::ComboBoxOperatorChange);
    guarded(ComboBoxStichwort, &QComboBox::activated, &FilterPage::ComboBoxStichwortChange);
    guarded(ButtonNeu, &QPushButton::clicked, &FilterPage::ButtonNeuClick);
    guarded(ButtonErsetzen, &QPushButton::clicked, &FilterPage::ButtonErsetzenClick);
    guarded(ButtonEntfernen, &QPushButton::clicked, &FilterPage::ButtonEntfernenClick);
    guarded(ButtonLaden, &QPushButton::clicked, &FilterPage::LoadFilterFile);
    guarded(ButtonSpeichern, &QPushButton::clicked, &FilterPage::SaveFilterFile);
    guarded(ButtonLoeschen, &QPushButton::clicked, &FilterPage::ClearFilterPanel);
    guarded(ButtonSetFilter, &QPushButton::clicked, &FilterPage::ApplyFilterList);
    ui::connectGuarded(ButtonFilter2, &QToolButton::clicked, this,
                       [this] { SetAddressFilter(ButtonFilter2->isChecked()); });
    // Typing enables the button and emptying the edit disables it again, whether done by the user
    // or by clear().
    connect(EditFilter, &QLineEdit::textChanged, this,
            [this](const QString& t) { ButtonNeu->setEnabled(!t.isEmpty()); });
    // The boxes have no text to watch, so picking an entry is what enables the button.
    connect(DBLookupComboBoxFilter, &QComboBox::activated, this,
            [this] { ButtonNeu->setEnabled(true); });
    connect(ComboBoxPreisStaffel, &QComboBox::activated, this,
            [this] { ButtonNeu->setEnabled(true); });
    // Both buttons act on the current row; -1 means there is none.
    connect(ListBoxFilter, &QListWidget::currentRowChanged, this, [this](int r) {
        ButtonErsetzen->setEnabled(r >= 0);
        ButtonEntfernen->setEnabled(r >= 0);
    });
    // The fields are filled when the tab is first shown, not in the constructor. The count check
    // keeps later visits from resetting the chosen field.
    connect(form_.PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == TFormAdressen::TabSheetFilter && ComboBoxFeld->count() == 0)
            ui::guarded([this] { FillFilterFields(); });
    });
}

// The texts in row order, connectors included, are exactly what gets saved and applied.
QStringList FilterPage::lines() const {
    QStringList out;
    for (int i = 0; i < ListBoxFilter->count(); ++i)
        out << ListBoxFilter->item(i)->text();
    return out;
}

// The user sees the label, but the handlers read the field name from the item data. Calculated
// fields are not offered.
void FilterPage::FillFilterFields() {
    ComboBoxFeld->clear();
    // The data fields in field order: the item index is the field's.
    for (const db::Field* f : dm().TAdressen->fields())
        if (!f->isCalculated())
            ComboBoxFeld->addItem(f->displayLabel(), f->fieldName());
}

// The first item means no keyword and has the key 0, so real keywords start at index 1, which
// ComboBoxStichwortChange() relies on. Refilling drops the box's choice, while keyword_ and
// EditStichwortFilter keep the keyword picked before.
void FilterPage::FillKeywords() {
    ComboBoxStichwort->clear();
    ComboBoxStichwort->addItem(QStringLiteral("(keines)"), 0);
    db::Table& k = *dm().TStichworte;
    // The loop moves the cursor of the shared keyword table, so the guard has to live until the
    // loop is done.
    db::ViewGuard view(k);
    for (k.first(); !k.eof(); k.next())
        ComboBoxStichwort->addItem(k.fieldByName(QStringLiteral("Stichwort")).asString(),
                                   k.fieldByName(QStringLiteral("ID")).value());
}

// The focus event is only observed and still reaches the box; the Delete key is swallowed by
// returning true.
bool FilterPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBoxStichwort && event->type() == QEvent::FocusIn)
        ui::guarded([this] { FillKeywords(); });
    if (watched == DBLookupComboBoxFilter && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Index -1 means no value, and condition() then leaves the key unset.
        DBLookupComboBoxFilter->setCurrentIndex(-1);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// `kind` decides before `yesNo`: 13 shows the price tiers, any other positive kind the lookup
// list, and only without a kind is there a choice between the yes/no box and the edit. LandIDa
// with kind 2 gets the list, BruttoPreise with kind 0 the yes/no box.
void FilterPage::showValueControl(int kind, bool yesNo) {
    QWidget* shown = kind == 13 ? static_cast<QWidget*>(ComboBoxPreisStaffel)
                     : kind > 0 ? DBLookupComboBoxFilter
                     : yesNo    ? static_cast<QWidget*>(ComboBoxBoolean)
                                : EditFilter;
    for (QWidget* w : std::initializer_list<QWidget*>{EditFilter, DBLookupComboBoxFilter,
                                                      ComboBoxBoolean, ComboBoxPreisStaffel}) {
        w->setVisible(w == shown);
        w->setFocusPolicy(w == shown ? Qt::StrongFocus : Qt::NoFocus);
    }
    // The yes/no box has no handler that enables the button on a choice, so this happens as soon
    // as the box is shown.
    if (shown == ComboBoxBoolean)
        ButtonNeu->setEnabled(true);
    // Comes last because enableValue() looks at which control is visible.
    enableValue();
}

// The operators up to OpGroesserGleich compare with a value. "ist leer", "ist nicht leer" and no
// operator at all (-1) do not, so the value control is disabled for them.
void FilterPage::enableValue() {
    const int op = ComboBoxOperator->currentIndex();
    const bool value = op >= 0 && op <= OpGroesserGleich;
    // isVisibleTo() asks whether the control would show if the page did, so this also works while
    // another tab is in front; isVisible() would be false then.
    for (QWidget* w : std::initializer_list<QWidget*>{EditFilter, DBLookupComboBoxFilter,
                                                      ComboBoxBoolean, ComboBoxPreisStaffel})
        if (w->isVisibleTo(w->parentWidget()))
            w->setEnabled(value);
    // Drops the choice, so that condition() does not pick up a key for an operator that takes
    // none.
    if (!value && DBLookupComboBoxFilter->isVisibleTo(DBLookupComboBoxFilter->parentWidget()))
        DBLookupComboBoxFilter->setCurrentIndex(-1);
}

// Fits the value control to the new field. AddressValueKind() tells whether the values come from a
// master list and from which one. The lookup box is emptied in any case, so no key of the former
// field survives the change.
void FilterPage::ComboBoxFeldChange() {
    if (ComboBoxFeld->currentIndex() < 0)
        return;
    ComboBoxOperator->setEnabled(true);
    const QString field = ComboBoxFeld->currentData().toString();
    const TDatenModulIni* ini = DatenModulIni();
    // Without an ini both flags count as set. condition() must follow the same rule, or a line
    // would be built for another kind than the control on show.
    const int kind =
        AddressValueKind(field, !ini || ini->Adressen.Kennung1L, !ini || ini->Adressen.Kennung2L);
    const db::Field& f = dm().TAdressen->fieldByName(field);
    DBLookupComboBoxFilter->clear();
    // 13 is positive too, but its price tiers are fixed entries, so no table is read for it.
    if (kind > 0 && kind != 13) {
        TDatenModul& d = dm();
        db::Table* list = nullptr;
        // These defaults fit the lists keyed by IDa; a case changes only what differs, such as
        // TBenutzer with ID and Name.
        QStringList shown{QStringLiteral("IDa"), QStringLiteral("Bezeichnung")};
        QString key = QStringLiteral("IDa");
        switch (kind) {
            case 1:
                list = d.TAnreden;
                shown[1] = QStringLiteral("Anrede");
                break;
            case 2:
                list = d.TLaender;
                break;
            case 6:
                list = d.TBenutzer;
                shown = QStringList{QStringLiteral("ID"), QStringLiteral("Name")};
                key = QStringLiteral("ID");
                break;
            case 9:
                list = d.TWaehrungen;
                break;
            case 11:
                list = d.TZahlungsbedingungen;
                break;
            case 12:
                list = d.TLieferbedingungen;
                break;
            // The remaining kinds share one table, and the range narrows it to the list that
            // inputListKind() names. It is set on each change of field because the same table
            // object serves them all.
            default: {
                db::Table& el = *elFilter_;
                // Opened once and then kept open. The index is chosen before setRange(), which
                // works on it.
                if (!el.isOpen()) {
                    el.setFolder(d.TELLink->folder());
                    el.setTableName(d.TELLink->tableName());
                    el.open();
                    el.setIndexName(QStringLiteral("KennungIDaIdx"));
                }
                const int listKind = inputListKind(kind);
                // Equal bounds leave just the rows with this one key value.
                el.setRange({listKind}, {listKind});
                list = &el;
                break;
            }
        }
        fillLookup(*list, shown, key);
    }
    showValueControl(kind, kind == 0 && f.dataType() == db::FieldType::Boolean);
}

// condition() reads the key back from the item data, so `key` must name the column whose value the
// address field holds.
void FilterPage::fillLookup(db::Table& list, const QStringList& shown, const QString& key) {
    ui::fillKeyList(*DBLookupComboBoxFilter, list, shown, key);
}

// A test for empty needs no value, so with these two operators a line can be added at once.
void FilterPage::ComboBoxOperatorChange() {
    const int op = ComboBoxOperator->currentIndex();
    if (op == OpIstLeer || op == OpIstNichtLeer) {
        // The order counts: clear() on a filled edit makes the textChanged handler disable
        // ButtonNeu, so enabling it has to follow.
        EditFilter->clear();
        ButtonNeu->setEnabled(true);
    }
    enableValue();
}

// Collects the value controls whether they are shown or not; kind, typ and op have to tell
// BuildFilterLine() which of them counts.
AddressFilterCondition FilterPage::condition() const {
    AddressFilterCondition c;
    c.feld = ComboBoxFeld->currentData().toString();
    // A field that the table does not know gives null here and is treated as text.
    const db::Field* f = dm().TAdressen->findField(c.feld);
    c.typ = f ? f->dataType() : db::FieldType::String;
    const TDatenModulIni* ini = DatenModulIni();
    c.kind =
        AddressValueKind(c.feld, !ini || ini->Adressen.Kennung1L, !ini || ini->Adressen.Kennung2L);
    c.op = ComboBoxOperator->currentIndex();
    c.text = EditFilter->text();
    // With nothing chosen the index is -1, which qMax turns into 0: "Ja" here, "Grundpreis" in the
    // next line.
    c.jaNein = qMax(0, ComboBoxBoolean->currentIndex());
    c.preisStaffel = qMax(0, ComboBoxPreisStaffel->currentIndex());
    // With no row chosen the key keeps its default, and "gleich" then gives a line such as LandIDa
    // = ''.
    if (DBLookupComboBoxFilter->currentIndex() >= 0)
        c.key = DBLookupComboBoxFilter->currentData().toString();
    return c;
}

// Appends a line at the end. Field and operator are checked here because the button can be enabled
// earlier: picking a yes/no field does so while the operator is still open.
void FilterPage::ButtonNeuClick() {
    if (ComboBoxFeld->currentIndex() < 0 || ComboBoxOperator->currentIndex() < 0)
        return;
    // The first line has nothing to connect to and gets an empty connector whatever the box shows;
    // later lines start with "und" or "oder".
    const bool connector = ListBoxFilter->count() > 0;
    const std::optional<QString> line =
        BuildFilterLine(condition(), connector ? ComboBoxUnd->currentText() : QString());
    // A refused condition, such as "kleiner als" on a yes/no field, gives no line, and the list
    // stays as it was.
    if (!line || line->isEmpty())
        return;
    ListBoxFilter->addItem(*line);
    ListBoxFilter->setCurrentRow(ListBoxFilter->count() - 1);
    ButtonSpeichern->setEnabled(true);
    ButtonSetFilter->setEnabled(true);
    // Applies to the first line after the panel was cleared: the connector starts at "und", and
    // from then on the user's choice is kept.
    if (!ComboBoxUnd->isEnabled()) {
        ComboBoxUnd->setEnabled(true);
        ComboBoxUnd->setCurrentIndex(0);
    }
}

// Rebuilds the marked line from the inputs as they stand; marking a line does not load it back
// into them. Row 0 gets no connector, so the list still starts without one.
void FilterPage::ButtonErsetzenClick() {
    const int row = ListBoxFilter->currentRow();
    if (row < 0 || ComboBoxFeld->currentIndex() < 0 || ComboBoxOperator->currentIndex() < 0)
        return;
    const std::optional<QString> line =
        BuildFilterLine(condition(), row > 0 ? ComboBoxUnd->currentText() : QString());
    // An unchanged text returns early, so that ButtonSetFilter is not enabled for nothing.
    if (!line || line->isEmpty() || ListBoxFilter->item(row)->text() == *line)
        return;
    ListBoxFilter->item(row)->setText(*line);
    ButtonSetFilter->setEnabled(true);
}

// Works on a copy of all texts because removeFilterLine() can change a neighbour too: when row 0
// goes, the line that moves up loses its connector.
void FilterPage::ButtonEntfernenClick() {
    const int row = ListBoxFilter->currentRow();
    if (row < 0)
        return;
    QStringList all = lines();
    removeFilterLine(all, row);
    ListBoxFilter->clear();
    ListBoxFilter->addItems(all);
    ButtonSetFilter->setEnabled(!all.isEmpty());
    if (all.isEmpty()) {
        ButtonErsetzen->setEnabled(false);
        ButtonSpeichern->setEnabled(false);
        ButtonEntfernen->setEnabled(false);
    } else {
        // Keeps the mark in place where possible: removing row 2 of three leaves two lines, and
        // qMin(2, 1) marks row 1.
        ListBoxFilter->setCurrentRow(qMin(row, int(all.size()) - 1));
    }
}

// Like the lines, the keyword takes effect only through ButtonSetFilter. Index 0 is "(keines)" and
// -1 is no choice; both set keyword_ to 0, which means no keyword.
void FilterPage::ComboBoxStichwortChange() {
    ButtonSetFilter->setEnabled(true);
    if (ComboBoxStichwort->currentIndex() >= 1) {
        EditStichwortFilter->setText(ComboBoxStichwort->currentText());
        keyword_ = ComboBoxStichwort->currentData().toInt();
    } else {
        EditStichwortFilter->setText(QStringLiteral("(keiner)"));
        keyword_ = 0;
    }
}

// Resets the inputs only. The address table is not touched, so a filter in force stays on until
// another is applied or it is switched off.
void FilterPage::ClearFilterPanel() {
    ListBoxFilter->clear();
    ComboBoxStichwort->setCurrentIndex(-1);
    // Only the choice goes and the items stay, so the fields need not be filled again.
    for (QComboBox* c : {ComboBoxUnd, ComboBoxFeld, ComboBoxOperator})
        c->setCurrentIndex(-1);
    ComboBoxUnd->setEnabled(false);
    ComboBoxOperator->setEnabled(false);
    DBLookupComboBoxFilter->setVisible(false);
    DBLookupComboBoxFilter->setFocusPolicy(Qt::NoFocus);
    DBLookupComboBoxFilter->clear();
    ComboBoxPreisStaffel->setVisible(false);
    ComboBoxPreisStaffel->setFocusPolicy(Qt::NoFocus);
    ComboBoxBoolean->setVisible(false);
    // The edit stands in as the value control, disabled until a field and a comparing operator are
    // chosen.
    EditFilter->clear();
    EditFilter->setEnabled(false);
    EditFilter->setVisible(true);
    EditFilter->setFocusPolicy(Qt::StrongFocus);
    // ButtonLaden and ButtonLoeschen are left out, as they need neither a line nor a condition.
    for (QPushButton* b :
         {ButtonNeu, ButtonErsetzen, ButtonSpeichern, ButtonEntfernen, ButtonSetFilter})
        b->setEnabled(false);
}

// The qualified call is needed because this member hides the free function of the same name. On
// false the page stays as it is, so the user can correct the lines and try again.
void FilterPage::ApplyFilterList() {
    if (!addresses::ApplyFilterList(dm(), keywords_, lines(), keyword_))
        return;
    ButtonSetFilter->setEnabled(false);
    syncButtons();
    // Passes on the table's own state, because applying no lines and no keyword succeeds and yet
    // leaves the filter off.
    form_.noteAddressFilter(dm().TAdressen->filtered());
    form_.DBGridAdressen->setFocus();
}

// The lines and the expression stay, so the same filter can be switched on again. The buttons are
// synced even when nothing changed, since a click has already flipped the mark of the clicked
// button.
void FilterPage::SetAddressFilter(bool on) {
    db::Table& t = *dm().TAdressen;
    if (t.filtered() != on) {
        t.setFiltered(on);
        form_.noteAddressFilter(on);
    }
    syncButtons();
    // Lets the new button states appear at once. Other pending events are delivered too, so
    // further handlers can run inside this call.
    QApplication::processEvents();
}

// Reads the state from the table, so the buttons show what really happened. setChecked() does not
// emit clicked, so ButtonFilter2 does not call SetAddressFilter() again from here.
void FilterPage::syncButtons() {
    const bool on = dm().TAdressen->filtered();
    form_.ButtonFilter->defaultAction()->setEnabled(true);
    form_.ButtonFilter->defaultAction()->setChecked(on);
    ButtonFilter2->setChecked(on);
    ButtonFilter2->setVisible(true);
}

// Only the lines go into the file, not the keyword. Choosing no file ends the action without a
// message.
void FilterPage::SaveFilterFile() {
    const QStringList files = ui::dialogs().chooseFiles(
        fadRequest(ui::FileRequest::Mode::Save, QStringLiteral("Adress-Filter speichern ...")));
    if (files.isEmpty())
        return;
    if (!addresses::SaveFilterFile(files.first(), lines()))
        ui::showError(QStringLiteral("Fehler beim Speichern des Filters!"));
}

// The file is read before anything is cleared, so an unreadable one leaves the present lines in
// place. The lines enter the list as read, without a check here.
void FilterPage::LoadFilterFile() {
    const QStringList files = ui::dialogs().chooseFiles(
        fadRequest(ui::FileRequest::Mode::Open, QStringLiteral("Adress-Filter laden ...")));
    if (files.isEmpty())
        return;
    const std::optional<QStringList> loaded = addresses::LoadFilterFile(files.first());
    if (!loaded) {
        ui::showError(QStringLiteral("Die Datei \"") + files.first() +
                      QStringLiteral("\" kann nicht geöffnet werden."));
        return;
    }
    // Has to come first, because it also disables the controls that are enabled again below.
    ClearFilterPanel();
    ListBoxFilter->addItems(*loaded);
    // For an empty file this sets row -1, so `selected` is false and the remove button and the
    // connector box stay off.
    ListBoxFilter->setCurrentRow(ListBoxFilter->count() - 1);
    // The list equals the file at this point, so there is nothing to save.
    ButtonSpeichern->setEnabled(false);
    const bool selected = ListBoxFilter->currentRow() >= 0;
    ButtonEntfernen->setEnabled(selected);
    // Enabled for an empty file as well: applying no lines and no keyword switches the filter off.
    ButtonSetFilter->setEnabled(true);
    ComboBoxUnd->setEnabled(selected);
    ComboBoxUnd->setCurrentIndex(selected ? 0 : -1);
}

}  // namespace vx::addresses
