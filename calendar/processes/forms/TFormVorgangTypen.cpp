/*
 * Builds the list window for process types and keeps its controls in step with the current record
 * of the type table. The constructor lays out the fields on two tabs, connects the buttons and the
 * data source, and then gives the module a function that reports the chosen sort order. The sort
 * choice and the two colour buttons are not bound to a field, so recordChanged and paintColors
 * copy the stored values into them. Values travel back by two routes: chooseColor writes a colour
 * straight into the record, while the sort order is fetched through the module's hook.
 */
#include "calendar/processes/forms/TFormVorgangTypen.h"

#include "calendar/processes/TDatenModulVorgang.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::calendar::processes {

namespace {

shell::ListFormSettings listSettings() {
    shell::ListFormSettings s;
    s.helpCode = 410;
    s.objectText = QStringLiteral("diesen Vorgangs-Typ");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.designSize = {600, 560};
    s.keyFocusOnGridEdit = true;
    return s;
}

// A colour as the table keeps it: red in the lowest byte, then green and blue.
QColor colorOf(int value) {
    // Worked example: 255 gives pure red and 0xFF0000 gives pure blue. Qt's own packed form has
    // red and blue the other way round, so the number cannot be handed to QColor whole. Bits above
    // the lowest 24 are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of colorOf: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Transparency
// is not kept.
int valueOf(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The layout has to remain a QGridLayout, because the constructor gets it back through layout()
// with an unchecked static_cast.
QWidget* page(ui::PageControl* pages, const QString& title, const QString& name) {
    auto* p = new QWidget(pages);
    p->setObjectName(name);
    p->setLayout(new QGridLayout(p));
    pages->addTab(p, title);
    return p;
}

}  // namespace

QString VorgangTypenCaption(bool takeMode) {
    return takeMode ? QStringLiteral("Vorgangs-Typ auswählen") : QStringLiteral("Vorgangs-Typen");
}

TFormVorgangTypen::TFormVorgangTypen(TDatenModulVorgang& module, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormVorgangTypen"), module.DSVorgangTypen(), listSettings(),
                      parent),
      module_(module) {
    setWindowTitle(VorgangTypenCaption(false));
    QGridLayout* g =
        addPanelGroup(QStringLiteral(" Vorgangs-Typ "), QStringLiteral("GroupBoxVorgangsTyp"));
    EditIDa = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"), "EditIDa", true);
    EditBezeichnung = addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));

    PageControl = new ui::PageControl(Panel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Inserting at count() - 1 puts the tabs in front of the panel's last layout item: with three
    // items present they take index 2 and the old last one moves to 3.
    panelLayout()->insertWidget(panelLayout()->count() - 1, PageControl);
    QWidget* konfiguration =
        page(PageControl, QStringLiteral("Konfiguration"), QStringLiteral("TabSheetKonfiguration"));
    auto* k = static_cast<QGridLayout*>(konfiguration->layout());
    k->addWidget(new QLabel(QStringLiteral("Beschreibung"), konfiguration), 0, 0, Qt::AlignTop);
    MemoBeschreibung =
        addMemo(konfiguration, QStringLiteral("Beschreibung"), QStringLiteral("MemoBeschreibung"));
    k->addWidget(MemoBeschreibung, 0, 1, 1, 4);
    EditNaechsteNummer =
        addEdit(k, 1, 0, QStringLiteral("nächste Nummer"), QStringLiteral("NaechsteNummer"),
                QStringLiteral("EditNaechsteNummer"));
    k->addWidget(new QLabel(QStringLiteral("(optional)"), konfiguration), 1, 2);
    k->addWidget(new QLabel(QStringLiteral("Standard-Sortierung"), konfiguration), 2, 0);
    ComboBoxSortierung = new QComboBox(konfiguration);
    ComboBoxSortierung->setObjectName(QStringLiteral("ComboBoxSortierung"));
    // The position in this list is the stored value: recordChanged uses the field Sortierung as
    // the index, so a stored 2 shows "Beschreibung". Append new entries at the end, since
    // reordering would give existing records another meaning.
    ComboBoxSortierung->addItems({QStringLiteral("Nächste Frist"),
                                  QStringLiteral("Vorgangs-Nummer"), QStringLiteral("Beschreibung"),
                                  QStringLiteral("Freie Sortierung")});
    k->addWidget(ComboBoxSortierung, 2, 1);
    TDatenModul& dm = module.dataModule();
    // The table of forms can be absent in the data module. The lookup is then created with a null
    // data source, so the control exists in either case and later code need not test the pointer.
    ComboBoxFormularIDa =
        addLookup(k, 3, 0, QStringLiteral("Formular"), QStringLiteral("FormularIDa"),
                  QStringLiteral("ComboBoxFormularIDa"),
                  dm.TFormulare ? dm.dataSource(dm.TFormulare) : nullptr, QStringLiteral("IDa"),
                  QStringLiteral("IDa;Bezeichnung"), {});
    // Sets the field back to null, which stands for "no form chosen". The click is connected
    // further down and recordChanged enables the button only while there is something to clear.
    ButtonDelFormular = new QToolButton(konfiguration);
    ButtonDelFormular->setObjectName(QStringLiteral("ButtonDelFormular"));
    ButtonDelFormular->setText(QStringLiteral("X"));
    k->addWidget(ButtonDelFormular, 3, 2);
    ComboBoxDruckIDa = addLookup(k, 4, 0, QStringLiteral("Druck"), QStringLiteral("DruckIDa"),
                                 QStringLiteral("ComboBoxDruckIDa"),
                                 dm.TDruck ? dm.dataSource(dm.TDruck) : nullptr,
                                 QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"), {});
    ButtonDelDruck = new QToolButton(konfiguration);
    ButtonDelDruck->setObjectName(QStringLiteral("ButtonDelDruck"));
    ButtonDelDruck->setText(QStringLiteral("X"));
    k->addWidget(ButtonDelDruck, 4, 2);
    PanelColor1 = new QPushButton(QStringLiteral("Hintergrund"), konfiguration);
    PanelColor1->setObjectName(QStringLiteral("PanelColor1"));
    PanelColor2 = new QPushButton(QStringLiteral("Text"), konfiguration);
    PanelColor2->setObjectName(QStringLiteral("PanelColor2"));
    k->addWidget(new QLabel(QStringLiteral("Farben"), konfiguration), 5, 0);
    k->addWidget(PanelColor1, 5, 1);
    k->addWidget(PanelColor2, 5, 2);

    QWidget* optional = page(PageControl, QStringLiteral("Optionale Felder"),
                             QStringLiteral("TabSheetOptionaleFelder"));
    auto* o = static_cast<QGridLayout*>(optional->layout());
    EditText = addEdit(o, 0, 0, QStringLiteral("Text"), QStringLiteral("FeldText"),
                       QStringLiteral("EditText"));
    EditKennung = addEdit(o, 1, 0, QStringLiteral("Kennung"), QStringLiteral("FeldKennung"),
                          QStringLiteral("EditKennung"));
    EditKennungListe =
        addEdit(o, 1, 2, QStringLiteral("mit Auswahlliste Nummer"),
                QStringLiteral("FeldKennungListe"), QStringLiteral("EditKennungListe"));
    EditZahl = addEdit(o, 2, 0, QStringLiteral("ganzzahliger Wert"), QStringLiteral("FeldZahl"),
                       QStringLiteral("EditZahl"));
    EditWert = addEdit(o, 3, 0, QStringLiteral("Fließkomma-Wert"), QStringLiteral("FeldWert"),
                       QStringLiteral("EditWert"));
    EditWertNachkomma =
        addEdit(o, 3, 2, QStringLiteral("Anzahl Nachkommastellen"),
                QStringLiteral("FeldWertNachkomma"), QStringLiteral("EditWertNachkomma"));
    PageControl->setActivePage(0);

    // Does nothing unless the record is already being edited, so a click while browsing neither
    // starts an edit nor changes the record. The lambda is small and is copied into both button
    // handlers, as it would otherwise be gone when the constructor returns.
    const auto clear = [this](const char* field) {
        if (isEditing())
            table()->fieldByName(field).clear();
    };
    ui::connectGuarded(ButtonDelFormular, &QToolButton::clicked, this,
                       [clear] { clear("FormularIDa"); });
    ui::connectGuarded(ButtonDelDruck, &QToolButton::clicked, this, [clear] { clear("DruckIDa"); });
    ui::connectGuarded(PanelColor1, &QPushButton::clicked, this,
                       [this] { chooseColor("FarbeHintergrund", QStringLiteral("Hintergrund")); });
    ui::connectGuarded(PanelColor2, &QPushButton::clicked, this,
                       [this] { chooseColor("FarbeText", QStringLiteral("Text")); });
    // Passing the window as context object makes Qt drop the connection when the window is
    // destroyed, which matters because the data source belongs to the module and can outlive it.
    connect(module.DSVorgangTypen(), &db::DataSource::dataChanged, this,
            [this](db::Field* f) { recordChanged(f); });
    // A save takes the order chosen here.
    moduleAlive_ = module_.lifetime();
    // The module keeps this function and it captures the window, so the destructor has to take it
    // back. It returns the combo box index as it is, which is the number that recordChanged reads
    // from Sortierung.
    module_.hooks().typesWindowOrder = [this]() -> std::optional<int> {
        return ComboBoxSortierung->currentIndex();
    };
    setKeyEdit(EditIDa);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 260, "Bezeichnung"},
                    {"FormularIDa", 80, "Formular"},
                    {"DruckIDa", 80, "Druck"}});
    finishCreate();
}

// The weak pointer has to be asked before module_ is touched: a reference cannot tell whether its
// object still exists. While the module lives, the hook must be cleared, or it would call into a
// deleted window.
TFormVorgangTypen::~TFormVorgangTypen() {
    // A window deleted after the client closed finds its module gone.
    if (!moduleAlive_.expired())
        module_.hooks().typesWindowOrder = nullptr;
}

void TFormVorgangTypen::showList() {
    setWindowTitle(VorgangTypenCaption(takeMode()));
    PageControl->setActivePage(0);
    // Null stands for a change of the whole record, so the sort choice is reloaded along with the
    // delete buttons and the colours.
    recordChanged(nullptr);
    stateChanged();
}

// The combo box has no field behind it that could lock it, so it is enabled by hand, for editing
// and inserting only. The code can be typed for a new type and is locked once an existing one is
// edited.
void TFormVorgangTypen::stateChanged() {
    const db::State s = table()->state();
    ComboBoxSortierung->setEnabled(s == db::State::Edit || s == db::State::Insert);
    // The code of a saved type names its processes and layouts: it stays.
    EditIDa->setReadOnly(s == db::State::Edit);
}

void TFormVorgangTypen::recordChanged(db::Field* field) {
    db::Table* t = table();
    if (!t->isOpen())
        return;
    // A record being inserted into an empty table counts as a row, since its fields can already be
    // read and filled.
    const bool row = !t->isEmpty() || t->state() == db::State::Insert;
    // The order choice follows another record or the field, not the choice's own edits.
    if (!field || field->fieldName() == u"Sortierung")
        ComboBoxSortierung->setCurrentIndex(row ? t->fieldByName("Sortierung").asInteger() : 0);
    ButtonDelFormular->setEnabled(row && !t->fieldByName("FormularIDa").isNull());
    ButtonDelDruck->setEnabled(row && !t->fieldByName("DruckIDa").isNull());
    paintColors();
}

void TFormVorgangTypen::paintColors() {
    db::Table* t = table();
    // The open check is repeated here because chooseColor calls this method directly, without
    // passing through recordChanged.
    const bool row = t->isOpen() && (!t->isEmpty() || t->state() == db::State::Insert);
    const QColor back = row ? colorOf(t->fieldByName("FarbeHintergrund").asInteger()) : Qt::gray;
    const QColor text = row ? colorOf(t->fieldByName("FarbeText").asInteger()) : Qt::white;
    const auto paint = [](QPushButton* b, const QColor& bg, const QColor& fg) {
        b->setStyleSheet(
            QStringLiteral("background-color: %1; color: %2;").arg(bg.name(), fg.name()));
    };
    // The second button gets the colours swapped, so its area shows the text colour and its
    // caption the background. Both buttons therefore need repainting when either colour changes.
    paint(PanelColor1, back, text);
    paint(PanelColor2, text, back);
}

void TFormVorgangTypen::chooseColor(const char* field, const QString& caption) {
    if (!isEditing())
        return;
    db::Field& f = table()->fieldByName(field);
    const std::optional<QColor> c = ui::dialogs().chooseColor(colorOf(f.asInteger()), caption);
    // An empty result means that no colour was picked, and the field then keeps its value, null
    // included.
    if (c)
        f.setValue(valueOf(*c));
    paintColors();
}

}  // namespace vx::calendar::processes
