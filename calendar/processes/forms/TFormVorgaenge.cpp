/*
 * Shows the processes of one type, open or done, with the fields and tasks of the selected one.
 * The constructor builds the widgets and connects them, and showList then picks type, status and
 * record. Type, status button and order meet in applyRange, which narrows the module's shared
 * process table and lets the task table follow. Field edits go through that same table, and its
 * dataChanged signal brings the dependent controls up to date. Tasks, files and pickers belong to
 * services reached from here, after which the lists are read again. Most actions first require
 * that no edit is pending.
 */
#include "calendar/processes/forms/TFormVorgaenge.h"

#include "calendar/archive/FileArchive.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/archive/forms/TFormFileLink.h"
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangFelder.h"
#include "calendar/processes/VorgangJobs.h"
#include "calendar/processes/forms/ProcessWindows.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/SettingsHelpers.h"
#include "core/settings/Switches.h"
#include "core/tools/MarkedText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/GridColumnEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScreenClass.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/tasks/RecordTasks.h"
#include "shell/tasks/TaskKinds.h"
#include "shell/tasks/TaskLinks.h"
#include "shell/tasks/TaskServices.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::calendar::processes {

namespace {

shell::ListFormSettings vorgangSettings() {
    shell::ListFormSettings s;
    s.helpCode = 400;
    s.objectText = QStringLiteral("diesen Vorgang");
    s.saveQuestionNew = QStringLiteral("Neuen Vorgang speichern?");
    s.fixedWidth = false;
    s.designSize = {820, 640};
    s.flexibleColumn = 1;
    return s;
}

// The position in this array is the entry in NECComboBoxIndex and the number stored in the type's
// Sortierung field, so the order here and in the combo box must stay the same.
const char* const kOrderIndexes[] = {"DatumIdx", "NummerIdx", "BeschreibungIdx", "SortierungIdx"};

// A colour as the type table keeps it: red in the lowest byte.
QColor typeColor(int value) {
    // The value 255 gives pure red (255, 0, 0) and 16711680, which is 0xFF0000, gives pure blue.
    // Bits above the third byte are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Finds the caption that stands in a cell next to an edit, so it can be hidden or renamed later.
// Null when the cell is empty or holds something other than a label.
QLabel* labelAt(QGridLayout* g, int row, int column) {
    QLayoutItem* item = g->itemAtPosition(row, column);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

// A cursor of its own on the table of `like`, which keeps the window's record where it is.
std::unique_ptr<db::Table> ownCursor(TDatenModul& dm, const db::Table& like) {
    // The caller owns the cursor, which comes back already open. It can be moved freely without
    // the window's controls following.
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

// The button belongs to `parent`. Without a hint its text doubles as the tooltip.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint.isEmpty() ? text : hint);
    return b;
}

// "+" and "-" in the deadline move it a day while the process is edited.
class DayKeys : public QObject {
public:
    // The edit is the filter's parent and deletes it, so the filter does not outlive the field it
    // points to.
    DayKeys(ui::DbEdit* edit, db::Table& table) : QObject(edit), edit_(edit), table_(table) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Goes by the typed text, not the key code, so the number pad and the main keys work
        // alike.
        if (k->text() != u"+" && k->text() != u"-")
            return false;
        const db::State s = table_.state();
        // Swallowed outside editing too, so the sign does not end up as text in the field.
        if (s != db::State::Edit && s != db::State::Insert)
            return true;
        // What was typed counts first.
        edit_->link()->updateRecord();
        db::Field& datum = table_.fieldByName("Datum");
        // There is no date to count from in an empty deadline, so it stays empty. Otherwise the
        // calendar is respected: "+" on 31.12. gives 01.01. of the next year.
        if (!datum.isNull())
            datum.setValue(datum.asDate().addDays(k->text() == u"+" ? 1 : -1));
        return true;
    }

private:
    ui::DbEdit* edit_;
    db::Table& table_;
};

}  // namespace

// The type is taken by reference: the choice made in the window goes back to the caller, whose
// string must therefore outlive it. The widgets are built from top to bottom, then connected, and
// the module's hooks are set last.
TFormVorgaenge::TFormVorgaenge(TDatenModulVorgang& module, QString& aktuellerTyp, int linkId,
                               QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormVorgaenge"), module.DSVorgaenge(), vorgangSettings(),
                     parent),
      module_(module),
      aktuellerTyp_(aktuellerTyp),
      linkId_(linkId) {
    setWindowTitle(QStringLiteral("Vorgänge"));

    // The headline with the type chooser over it, the list switches and the order.
    auto* kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("PanelKopf"));
    auto* k = new QHBoxLayout(kopf);
    k->setContentsMargins(4, 2, 4, 2);
    ButtonTyp = toolButton(kopf, "ButtonTyp", QStringLiteral("▼"));
    LabelTyp = new QLabel(kopf);
    LabelTyp->setObjectName(QStringLiteral("LabelTyp"));
    LabelTyp->setAutoFillBackground(true);
    ComboBoxTyp = new QComboBox(kopf);
    ComboBoxTyp->setObjectName(QStringLiteral("ComboBoxTyp"));
    // Hidden until ButtonTyp is pressed. Label and combo box share one place in the row, and one
    // of them is shown at a time.
    ComboBoxTyp->setVisible(false);
    k->addWidget(ButtonTyp);
    k->addWidget(LabelTyp, 1);
    k->addWidget(ComboBoxTyp, 1);
    ButtonAnzeigeOffene = toolButton(kopf, "ButtonAnzeigeOffene", QStringLiteral("Offene"));
    ButtonAnzeigeErledigte =
        toolButton(kopf, "ButtonAnzeigeErledigte", QStringLiteral("Erledigte"));
    auto* anzeige = new QButtonGroup(this);
    for (QToolButton* b : {ButtonAnzeigeOffene, ButtonAnzeigeErledigte}) {
        b->setCheckable(true);
        anzeige->addButton(b);
        k->addWidget(b);
    }
    // With an exclusive group one of the two buttons is down at any time, which lets showsOpen ask
    // just the first of them.
    anzeige->setExclusive(true);
    ButtonAnzeigeOffene->setChecked(true);
    auto* sortieren = new QLabel(QStringLiteral("S&ortieren"), kopf);
    NECComboBoxIndex = new QComboBox(kopf);
    NECComboBoxIndex->setObjectName(QStringLiteral("NECComboBoxIndex"));
    // The entries follow kOrderIndexes one by one; the last one is the order the user arranges
    // with the two arrow buttons.
    NECComboBoxIndex->addItems({QStringLiteral("Nächste Frist"), QStringLiteral("Vorgangs-Nummer"),
                                QStringLiteral("Beschreibung"),
                                QStringLiteral("Freie Sortierung")});
    sortieren->setBuddy(NECComboBoxIndex);
    k->addWidget(sortieren);
    k->addWidget(NECComboBoxIndex);
    ButtonUp = toolButton(kopf, "ButtonUp", QStringLiteral("▲"),
                          QStringLiteral("Vorgang nach oben verschieben"));
    ButtonDown = toolButton(kopf, "ButtonDown", QStringLiteral("▼"),
                            QStringLiteral("Vorgang nach unten verschieben"));
    k->addWidget(ButtonUp);
    k->addWidget(ButtonDown);
    ToolButtonBuchen = toolButton(kopf, "ToolButtonBuchen", QStringLiteral("Buchen"));
    MenuVorgangsTypen = toolButton(kopf, "MenuVorgangsTypen", QStringLiteral("Vorgangs-Typen"));
    MenuCountActiveNew = toolButton(kopf, "MenuCountActiveNew", QStringLiteral("Neu zählen"),
                                    QStringLiteral("Anzahl der aktiven Vorgänge neu ermitteln"));
    ButtonDateiAblage = toolButton(kopf, "ButtonDateiAblage", QStringLiteral("Ablage"),
                                   QStringLiteral("Datei-Ablage des Vorgangs"));
    ButtonDateiAblage->setVisible(core::switches().DateiAblageAktiv);
    connect(ButtonDateiAblage, &QToolButton::clicked, this, [this] { ButtonDateiAblageClick(); });
    MenuAnzeige = toolButton(kopf, "MenuAnzeige", QStringLiteral("Anzeige"));
    MenuAnzeige->setPopupMode(QToolButton::InstantPopup);
    auto* anzeigeMenu = new QMenu(MenuAnzeige);
    // Takes the action as `auto`, so each lambda keeps its own type, and connects it through the
    // same guard as the buttons. The lambda captures the menu pointer by value and is used just
    // while the constructor runs.
    const auto item = [this, anzeigeMenu](const char* name, const QString& text, auto action) {
        QAction* a = anzeigeMenu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        ui::connectGuarded(a, &QAction::triggered, this, action);
    };
    item("GridNew", QStringLiteral("Spalte hinzufügen"), [this] {
        // The names come from the table's definition, so any stored field can be offered as a
        // column, including ones the grid does not show.
        QStringList names;
        for (const db::FieldDef& f : module_.TVorgaenge.definition().fields)
            names << f.name;
        ui::addChosenColumn(*DBGrid, names);
    });
    item("GridDelete", QStringLiteral("Rechte Spalte entfernen"),
         [this] { ui::removeRightColumn(*DBGrid); });
    item("GridSave", QStringLiteral("Anzeigeform für aktuellen Vorgangs-Typ speichern"),
         [this] { saveLayout(true); });
    item("GridSaveDefault", QStringLiteral("Anzeigeform als Standard speichern"),
         [this] { saveLayout(false); });
    item("GridUseDefault",
         QStringLiteral("Für aktuellen Vorgangs-Typ Standard-Anzeigeform verwenden"),
         [this] { useDefaultLayout(); });
    MenuAnzeige->setMenu(anzeigeMenu);
    k->addWidget(ToolButtonBuchen);
    k->addWidget(MenuVorgangsTypen);
    k->addWidget(MenuCountActiveNew);
    k->addWidget(MenuAnzeige);
    // Position 1 puts the row below the first item of the form's own layout. The cast relies on
    // that layout being a vertical box.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, kopf);

    // The process.
    QGridLayout* g = addPanelGroup(QStringLiteral(" Vorgang "), QStringLiteral("GroupBoxVorgang"));
    EditNummer = addEdit(g, 0, 0, QStringLiteral("Nummer"), QStringLiteral("Nummer"),
                         QStringLiteral("EditNummer"));
    EditNummer->setReadOnly(true);
    LabelNummer = labelAt(g, 0, 0);
    EditDatum = addEdit(g, 0, 2, QStringLiteral("Frist"), QStringLiteral("Datum"),
                        QStringLiteral("EditDatum"));
    EditDatum->installEventFilter(new DayKeys(EditDatum, module.TVorgaenge));
    g->addWidget(new QLabel(QStringLiteral("Beschreibung"), g->parentWidget()), 1, 0, Qt::AlignTop);
    MemoBeschreibung = addMemo(g->parentWidget(), QStringLiteral("Beschreibung"),
                               QStringLiteral("MemoBeschreibung"));
    MemoBeschreibung->setMaximumHeight(80);
    g->addWidget(MemoBeschreibung, 1, 1, 1, 3);
    CheckBoxFremd = new QCheckBox(QStringLiteral("Fremdreaktion erwartet"), g->parentWidget());
    CheckBoxFremd->setObjectName(QStringLiteral("CheckBoxFremd"));
    RadioButtonFremdClose =
        new QRadioButton(QStringLiteral("Vorgang schließen"), g->parentWidget());
    RadioButtonFremdClose->setObjectName(QStringLiteral("RadioButtonFremdClose"));
    RadioButtonFremdAufgabe =
        new QRadioButton(QStringLiteral("Aufgabe anlegen"), g->parentWidget());
    RadioButtonFremdAufgabe->setObjectName(QStringLiteral("RadioButtonFremdAufgabe"));
    g->addWidget(CheckBoxFremd, 2, 1);
    g->addWidget(RadioButtonFremdClose, 2, 2);
    g->addWidget(RadioButtonFremdAufgabe, 2, 3);
    EditErledigtDatum =
        addEdit(g, 3, 0, QStringLiteral("erledigt am"), QStringLiteral("ErledigtDatum"),
                QStringLiteral("EditErledigtDatum"));
    EditErledigtDatum->setReadOnly(true);
    LabelErledigt = labelAt(g, 3, 0);

    PageControl = new ui::PageControl(Panel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Inserting at count minus one places the widget ahead of the panel's last item. Page control,
    // task grid and link buttons are added this way one after another and so end up in that order.
    panelLayout()->insertWidget(panelLayout()->count() - 1, PageControl);
    auto* zuweisung = new QWidget(PageControl);
    zuweisung->setObjectName(QStringLiteral("TabSheetZuweisung"));
    auto* z = new QGridLayout(zuweisung);
    PageControl->addTab(zuweisung, QStringLiteral("Zuweisung"));
    EditAdresse = addEdit(z, 0, 0, QStringLiteral("Adresse"), QStringLiteral("Adresse"),
                          QStringLiteral("EditAdresse"));
    EditAnsprechpartner =
        addEdit(z, 1, 0, QStringLiteral("Ansprechpartner"), QStringLiteral("Ansprechpartner"),
                QStringLiteral("EditAnsprechpartner"));
    EditBeleg = addEdit(z, 2, 0, QStringLiteral("Beleg"), QStringLiteral("Beleg"),
                        QStringLiteral("EditBeleg"));
    EditMitarbeiter = addEdit(z, 3, 0, QStringLiteral("Mitarbeiter"),
                              QStringLiteral("BenutzerName"), QStringLiteral("EditMitarbeiter"));
    // These fields show names that belong to stored IDs. The user changes the ID through the
    // buttons beside them, not the text.
    for (ui::DbEdit* e : {EditAdresse, EditAnsprechpartner, EditBeleg, EditMitarbeiter})
        e->setReadOnly(true);
    ButtonAdresseWahl = toolButton(zuweisung, "ButtonAdresseWahl", QStringLiteral("..."),
                                   QStringLiteral("Adresse auswählen"));
    ButtonAnsprechpartnerWahl =
        toolButton(zuweisung, "ButtonAnsprechpartnerWahl", QStringLiteral("..."),
                   QStringLiteral("Ansprechpartner auswählen"));
    ButtonBelegWahl = toolButton(zuweisung, "ButtonBelegWahl", QStringLiteral("..."),
                                 QStringLiteral("Beleg auswählen"));
    ButtonEigen = toolButton(zuweisung, "ButtonEigen", QStringLiteral("Eigen"),
                             QStringLiteral("Angemeldeten Mitarbeiter zuweisen"));
    ButtonMitarbeiterWahl = toolButton(zuweisung, "ButtonMitarbeiterWahl", QStringLiteral("..."),
                                       QStringLiteral("Mitarbeiter auswählen"));
    z->addWidget(ButtonMitarbeiterWahl, 3, 4);
    ui::connectGuarded(ButtonMitarbeiterWahl, &QToolButton::clicked, this,
                       [this] { chooseMitarbeiter(); });
    ButtonDelAdresse = toolButton(zuweisung, "ButtonDelAdresse", QStringLiteral("X"),
                                  QStringLiteral("Adresse entfernen"));
    ButtonDelAnsprechpartner =
        toolButton(zuweisung, "ButtonDelAnsprechpartner", QStringLiteral("X"),
                   QStringLiteral("Ansprechpartner entfernen"));
    ButtonDelBeleg = toolButton(zuweisung, "ButtonDelBeleg", QStringLiteral("X"),
                                QStringLiteral("Beleg entfernen"));
    ButtonDelMitarbeiter = toolButton(zuweisung, "ButtonDelMitarbeiter", QStringLiteral("X"),
                                      QStringLiteral("Mitarbeiter entfernen"));
    // One pair per row of the page, in the order of the rows. The employee's row has the own-user
    // button in the first place; its chooser was put in a further column above.
    const std::pair<QToolButton*, QToolButton*> detailButtons[] = {
        {ButtonAdresseWahl, ButtonDelAdresse},
        {ButtonAnsprechpartnerWahl, ButtonDelAnsprechpartner},
        {ButtonBelegWahl, ButtonDelBeleg},
        {ButtonEigen, ButtonDelMitarbeiter}};
    for (int row = 0; row < 4; ++row) {
        z->addWidget(detailButtons[row].first, row, 2);
        z->addWidget(detailButtons[row].second, row, 3);
        // A copy for the lambda, which runs long after the loop has ended. clearDetail tells by
        // this pointer which fields to empty.
        QToolButton* clear = detailButtons[row].second;
        ui::connectGuarded(clear, &QToolButton::clicked, this,
                           [this, clear] { clearDetail(clear); });
    }
    ui::connectGuarded(ButtonAdresseWahl, &QToolButton::clicked, this, [this] { chooseAdresse(); });
    ui::connectGuarded(ButtonAnsprechpartnerWahl, &QToolButton::clicked, this,
                       [this] { chooseAnsprechpartner(); });
    ui::connectGuarded(ButtonBelegWahl, &QToolButton::clicked, this, [this] { chooseBeleg(); });
    ui::connectGuarded(ButtonEigen, &QToolButton::clicked, this, [this] {
        // Outside editing the button does nothing, because a field can be set only while the
        // record is being edited or inserted.
        if (isEditing())
            module_.TVorgaenge.fieldByName("BenutzerID")
                .setValue(core::toolsGlobals().CurrentUserID);
    });
    // Del in a detail presses its clear button.
    for (const auto& [edit, clear] :
         {std::pair{EditAdresse, ButtonDelAdresse},
          std::pair{EditAnsprechpartner, ButtonDelAnsprechpartner},
          std::pair{EditBeleg, ButtonDelBeleg}, std::pair{EditMitarbeiter, ButtonDelMitarbeiter}}) {
        auto* del = new QAction(edit);
        del->setShortcut(QKeySequence(Qt::Key_Delete));
        // Limits the key to the field that has the focus; with a wider context the four Del
        // shortcuts would compete with each other. A disabled clear button ignores the click, so
        // an empty detail stays as it is.
        del->setShortcutContext(Qt::WidgetShortcut);
        edit->addAction(del);
        connect(del, &QAction::triggered, clear, &QToolButton::click);
    }
    auto* daten = new QWidget(PageControl);
    daten->setObjectName(QStringLiteral("TabSheetDaten"));
    auto* d = new QGridLayout(daten);
    PageControl->addTab(daten, QStringLiteral("Daten"));
    EditText = addEdit(d, 0, 0, QStringLiteral("Text"), QStringLiteral("Text"),
                       QStringLiteral("EditText"));
    LabelText = labelAt(d, 0, 0);
    EditKennungIDa = addEdit(d, 1, 0, QStringLiteral("Kennung"), QStringLiteral("KennungIDa"),
                             QStringLiteral("EditKennungIDa"), true);
    LabelKennung = labelAt(d, 1, 0);
    EditZahl = addEdit(d, 2, 0, QStringLiteral("Zahl"), QStringLiteral("Zahl"),
                       QStringLiteral("EditZahl"));
    LabelZahl = labelAt(d, 2, 0);
    EditWert = addEdit(d, 3, 0, QStringLiteral("Wert"), QStringLiteral("Wert"),
                       QStringLiteral("EditWert"));
    LabelWert = labelAt(d, 3, 0);
    PageControl->setActivePage(0);

    // The tasks of the process.
    DBGridAE = new ui::DbGrid(Panel);
    DBGridAE->setObjectName(QStringLiteral("DBGridAE"));
    DBGridAE->setReadOnly(true);
    DBGridAE->setDataSource(module.DSVorgangAufgaben());
    {
        ui::GridLayout tasks;
        // Wide enough for one broad letter plus a margin in the current font, as the column holds
        // a short code.
        const int w = fontMetrics().horizontalAdvance(u'W') + 6;
        tasks << ui::ColumnLayout{
            QStringLiteral("ArtIDa"),   w, true, ui::ColumnAlignment::Center, QStringLiteral("Art"),
            ui::ColumnAlignment::Center};
        tasks << ui::ColumnLayout{
            QStringLiteral("Datum"),  80, true, ui::ColumnAlignment::Left, QStringLiteral("Datum"),
            ui::ColumnAlignment::Left};
        tasks << ui::ColumnLayout{QStringLiteral("Reserve"), 60,        true,
                                  ui::ColumnAlignment::Left, QString(), ui::ColumnAlignment::Left};
        tasks << ui::ColumnLayout{QStringLiteral("BeschreibungGrid"),
                                  400,
                                  true,
                                  ui::ColumnAlignment::Left,
                                  QStringLiteral("Beschreibung"),
                                  ui::ColumnAlignment::Left};
        DBGridAE->setGridLayout(tasks);
    }
    DBGridAE->setMinimumHeight(100);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { processMenu()->popup(DBGrid->viewport()->mapToGlobal(p)); });
    DBGridAE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridAE, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // No menu comes back when there is nothing to offer for this task, and the right click
        // then passes without effect.
        if (QMenu* menu = taskMenu())
            menu->popup(DBGridAE->viewport()->mapToGlobal(p));
    });
    panelLayout()->insertWidget(panelLayout()->count() - 1, DBGridAE);
    auto* links = new QWidget(Panel);
    links->setObjectName(QStringLiteral("PanelLinks"));
    auto* l = new QHBoxLayout(links);
    l->setContentsMargins(0, 3, 0, 0);
    ButtonLinkNew = toolButton(links, "ButtonLinkNew", QStringLiteral("Neu"),
                               QStringLiteral("Neuer Eintrag ohne Verknüpfung"));
    ButtonLinkEdit = toolButton(links, "ButtonLinkEdit", QStringLiteral("Bearbeiten"),
                                QStringLiteral("Verknüpfung bearbeiten"));
    ButtonLinkDelete = toolButton(links, "ButtonLinkDelete", QStringLiteral("Löschen"),
                                  QStringLiteral("Verknüpfung löschen"));
    ButtonBuchen = toolButton(links, "ButtonBuchen", QStringLiteral("Erledigt"),
                              QStringLiteral("Aufgabe/Ereignis/Wiedervorlage erledigt"));
    for (QToolButton* b : {ButtonLinkNew, ButtonLinkEdit, ButtonLinkDelete, ButtonBuchen})
        l->addWidget(b);
    l->addStretch();
    panelLayout()->insertWidget(panelLayout()->count() - 1, links);

    setKeyEdit(MemoBeschreibung);
    setGridColumns({{"Datum", 80, "Frist"}, {"BeschreibungGrid", 500, "Beschreibung"}});
    defaultColumns_ = DBGrid->gridLayout();
    finishCreate();

    ui::connectGuarded(ButtonAnzeigeOffene, &QToolButton::clicked, this,
                       [this] { setShowsOpen(true); });
    ui::connectGuarded(ButtonAnzeigeErledigte, &QToolButton::clicked, this,
                       [this] { setShowsOpen(false); });
    // `activated` comes from the user's choice alone, so setOrder can set the combo box itself
    // without being called again.
    ui::connectGuarded(NECComboBoxIndex, &QComboBox::activated, this,
                       [this](int i) { setOrder(i); });
    ui::connectGuarded(ToolButtonBuchen, &QToolButton::clicked, this, [this] { buchen(); });
    ui::connectGuarded(ButtonUp, &QToolButton::clicked, this, [this] { move(true); });
    ui::connectGuarded(ButtonDown, &QToolButton::clicked, this, [this] { move(false); });
    ui::connectGuarded(MenuVorgangsTypen, &QToolButton::clicked, this, [this] { openTypes(); });
    ui::connectGuarded(MenuCountActiveNew, &QToolButton::clicked, this, [this] { recount(); });
    ui::connectGuarded(ButtonTyp, &QToolButton::clicked, this, [this] {
        fillTypes();
        LabelTyp->setVisible(false);
        ComboBoxTyp->setVisible(true);
        ComboBoxTyp->showPopup();
    });
    ui::connectGuarded(ComboBoxTyp, &QComboBox::activated, this, [this](int i) {
        // The label returns first, so it is back even if the choice is then dropped because the
        // pending record could not be saved.
        ComboBoxTyp->setVisible(false);
        LabelTyp->setVisible(true);
        if (postPending())
            chooseType(ComboBoxTyp->itemData(i).toString());
        DBGrid->setFocus();
    });
    ui::connectGuarded(ButtonLinkNew, &QToolButton::clicked, this, [this] { newTask(); });
    ui::connectGuarded(ButtonLinkEdit, &QToolButton::clicked, this, [this] { editTask(); });
    ui::connectGuarded(DBGridAE, &QAbstractItemView::doubleClicked, this, [this] { editTask(); });
    ui::connectGuarded(ButtonLinkDelete, &QToolButton::clicked, this, [this] { deleteTask(); });
    ui::connectGuarded(ButtonBuchen, &QToolButton::clicked, this, [this] { completeTask(); });
    ui::connectGuarded(CheckBoxFremd, &QCheckBox::clicked, this,
                       [this](bool on) { setAktion(on ? 1 : 0); });
    ui::connectGuarded(RadioButtonFremdClose, &QRadioButton::clicked, this,
                       [this] { setAktion(1); });
    ui::connectGuarded(RadioButtonFremdAufgabe, &QRadioButton::clicked, this,
                       [this] { setAktion(2); });
    // A null field means that the record as a whole changed, a field pointer that one value did.
    connect(module.DSVorgaenge(), &db::DataSource::dataChanged, this,
            [this](db::Field* f) { recordChanged(f); });

    // A token that expires with the module. The destructor needs it because the reference
    // `module_` cannot tell whether its object still exists.
    moduleAlive_ = module_.lifetime();
    // The hooks let the module ask the window and steer it. They hold a bare `this`, so the
    // destructor has to take them away again.
    VorgangHooks& h = module_.hooks();
    h.windowActive = [this] { return isVisible(); };
    h.focusDeadline = [this] { EditDatum->setFocus(); };
    h.windowShowsDone = [this] { return !showsOpen(); };
    h.showOpen = [this] { setShowsOpen(true); };
}

TFormVorgaenge::~TFormVorgaenge() {
    // A window deleted after the client closed finds its module gone.
    if (moduleAlive_.expired())
        return;
    VorgangHooks& h = module_.hooks();
    // From here on the module must see empty hooks; a call into the old lambdas would reach a
    // destroyed window.
    h.windowActive = nullptr;
    h.focusDeadline = nullptr;
    h.windowShowsDone = nullptr;
    h.showOpen = nullptr;
}

bool TFormVorgaenge::showsOpen() const {
    return ButtonAnzeigeOffene->isChecked();
}

// Also called with the state already shown, to bring tooltip, done date and range into line with
// the buttons. Pressing one button releases the other through the group.
void TFormVorgaenge::setShowsOpen(bool open) {
    (open ? ButtonAnzeigeOffene : ButtonAnzeigeErledigte)->setChecked(true);
    // The text names what the button will do: book as done in the list of open processes,
    // reactivate in the list of done ones.
    ToolButtonBuchen->setToolTip(
        QStringLiteral("Vorgang  ") +
        (open ? QStringLiteral("auf \"erledigt\" buchen") : QStringLiteral("reaktivieren")));
    // The date of completion has a meaning in the list of done processes alone.
    for (QWidget* w :
         {static_cast<QWidget*>(LabelErledigt), static_cast<QWidget*>(EditErledigtDatum)})
        w->setVisible(!open);
    applyRange();
}

void TFormVorgaenge::setOrder(int order) {
    // A stored order outside the list is pulled to the nearest end, so 7 becomes 3 and -1 becomes
    // 0, and the array access below stays within bounds.
    order = qBound(0, order, 3);
    NECComboBoxIndex->setCurrentIndex(order);
    // The index has to be chosen before applyRange, because a range is set on the fields of the
    // current index.
    module_.TVorgaenge.setIndexName(QString::fromLatin1(kOrderIndexes[order]));
    showMoveButtons();
    applyRange();
}

void TFormVorgaenge::showMoveButtons() {
    // Only the free order of open processes is the user's to arrange.
    const bool frei = NECComboBoxIndex->currentIndex() == 3 && showsOpen();
    ButtonUp->setVisible(frei);
    ButtonDown->setVisible(frei);
}

void TFormVorgaenge::move(bool up) {
    db::Table& v = module_.TVorgaenge;
    if (!v.isOpen() || v.isEmpty())
        return;
    // The two fields name the group a process moves within: the same type and the same status. The
    // beep tells that the process could not be moved.
    if (!core::MovePosition(v, up, QStringLiteral("VorgangsTypIDa;Status")))
        QApplication::beep();
}

void TFormVorgaenge::applyRange() {
    db::Table& v = module_.TVorgaenge;
    // A new range would move the cursor away from the record being edited, so nothing happens
    // until the edit has ended.
    if (!v.isOpen() || isEditing())
        return;
    // Equal lower and upper bounds select one type and one status, such as type "A" with 1 for the
    // open ones. All four order indexes therefore have to begin with these two fields.
    const QVariantList key{aktuellerTyp_, showsOpen() ? 1 : 0};
    v.setRange(key, key);
    v.first();
    // The cursor now stands on another process, so the task list has to be narrowed to that one.
    module_.SetVorgangAufgabenRange();
}

bool TFormVorgaenge::chooseType(const QString& typIDa) {
    db::Table& typen = module_.TVorgangTypen;
    // findKey moves the module's type cursor, and applyType reads its values from there. An
    // unknown or empty code leaves the window on the type it had.
    if (typIDa.isEmpty() || !typen.findKey({typIDa}))
        return false;
    aktuellerTyp_ = typIDa;
    applyType();
    return true;
}

// Expects the type table on the type to show. Adapts headline, captions, visible fields, columns
// and order to it and ends in setOrder, which also sets the range.
void TFormVorgaenge::applyType() {
    db::Table& typ = module_.TVorgangTypen;
    const auto text = [&typ](const char* f) { return typ.fieldByName(f).asString().trimmed(); };
    QString bezeichnung = text("Bezeichnung");
    bezeichnung.replace(u'&', QStringLiteral("&&"));
    LabelTyp->setText(QStringLiteral("  ") + text("IDa") + QStringLiteral("  -  ") + bezeichnung);
    QPalette p = LabelTyp->palette();
    p.setColor(QPalette::Window, typeColor(typ.fieldByName("FarbeHintergrund").asInteger()));
    p.setColor(QPalette::WindowText, typeColor(typ.fieldByName("FarbeText").asInteger()));
    LabelTyp->setPalette(p);

    // A type without a next number does not number its processes, so caption and field disappear
    // together.
    const bool nummern = !typ.fieldByName("NaechsteNummer").isNull();
    LabelNummer->setVisible(nummern);
    EditNummer->setVisible(nummern);

    // A free field shows only under the caption its type gives it.
    const struct {
        const char* caption;
        const char* field;
        const char* standard;
        QLabel* label;
        ui::DbEdit* edit;
    } frei[] = {{"FeldText", "Text", "Text", LabelText, EditText},
                {"FeldKennung", "KennungIDa", "Kennung", LabelKennung, EditKennungIDa},
                {"FeldZahl", "Zahl", "Zahl", LabelZahl, EditZahl},
                {"FeldWert", "Wert", "Wert", LabelWert, EditWert}};
    // Becomes true as soon as one of the four free fields has a caption; the page with these
    // fields is shown for such types only.
    bool daten = false;
    db::Table& v = module_.TVorgaenge;
    for (const auto& f : frei) {
        const QString caption = text(f.caption);
        f.label->setText(caption);
        f.label->setVisible(!caption.isEmpty());
        f.edit->setVisible(!caption.isEmpty());
        // The label also serves as a heading where the field is shown as a column, so a field
        // without a caption falls back to its standard name and does not keep the one of the type
        // shown before.
        v.fieldByName(f.field).setDisplayLabel(caption.isEmpty() ? QString::fromLatin1(f.standard)
                                                                 : caption);
        daten = daten || !caption.isEmpty();
    }
    // A list for the code field applies only if the type names a list and also shows the field. In
    // any other case the kind is 0.
    module_.KennungListe = text("FeldKennungListe").isEmpty() || text("FeldKennung").isEmpty()
                               ? 0
                               : KennungListeArt(typ.fieldByName("FeldKennungListe").asInteger());
    module_.WertNachkomma = typ.fieldByName("FeldWertNachkomma").asInteger();
    // Two decimal places give the format "#,###,##0.00". A negative number counts as none, since a
    // string cannot have a negative length.
    v.fieldByName("Wert").setDisplayFormat(QStringLiteral("#,###,##0.") +
                                           QString(qMax(0, module_.WertNachkomma), u'0'));
    // Leave the page before it is hidden, or the page control would stand on a page that can no
    // longer be seen.
    if (!daten && PageControl->activePageIndex() == 1)
        PageControl->setActivePage(0);
    PageControl->setPageVisible(1, daten);

    loadLayout();
    // Comes last, because it sets the index and with it the range for the type just applied.
    setOrder(typ.fieldByName("Sortierung").asInteger());
}

void TFormVorgaenge::loadLayout() {
    // The existence test is passed in as a function, so the choice among the possible files is
    // made in VorColsLaden and this method just receives the result.
    const QString file = VorColsLaden(core::ProgramDir(), aktuellerTyp_, ui::screenDpi() == 1,
                                      [](const QString& path) { return QFile::exists(path); });
    // Without a file, or with one that cannot be read, the grid keeps the columns it has.
    if (file.isEmpty())
        return;
    if (const std::optional<ui::GridLayout> l = layouts_.loadFirst({file}))
        DBGrid->setGridLayout(*l);
}

void TFormVorgaenge::saveLayout(bool forType) {
    // An empty type asks for the file of the standard layout, which serves the types without a
    // file of their own.
    const QString file =
        VorColsDatei(core::ProgramDir(), forType ? aktuellerTyp_ : QString(), ui::screenDpi() == 1);
    const QString frage = forType
                              ? QStringLiteral(
                                    "Soll die derzeitige Darstellung der Vorgänge diesen Typs für "
                                    "alle Arbeitsplätze gespeichert werden?")
                              : QStringLiteral(
                                    "Soll die derzeitige Darstellung der Vorgänge als Standard für "
                                    "Vorgänge ohne eigene Darstellung und alle Arbeitsplätze "
                                    "gespeichert werden?");
    // Asked first because the file applies to all workplaces, not just to this one.
    if (file.isEmpty() || !ui::askYesNo(frage))
        return;
    if (!ui::saveGridLayout(file, DBGrid->gridLayout()))
        ui::showError(QStringLiteral("Die Datei ") + file +
                      QStringLiteral(" konnte nicht geschrieben werden!"));
}

void TFormVorgaenge::useDefaultLayout() {
    const QString file = VorColsDatei(core::ProgramDir(), aktuellerTyp_, ui::screenDpi() == 1);
    // The type's own file is what sets it apart from the standard. Deleting it is enough: the
    // loadLayout below then no longer finds it.
    if (!file.isEmpty() && QFile::exists(file)) {
        if (!ui::askYesNo(QStringLiteral(
                "Sind Sie sicher, dass Sie die individuelle Darstellung löschen wollen?")))
            return;
        QFile::remove(file);
    } else {
        ui::showInformation(
            QStringLiteral("Dieser Vorgangs´-Typ verwendet bereits die Standard-Darstellung."));
    }
    loadLayout();
}

void TFormVorgaenge::fillTypes() {
    ComboBoxTyp->clear();
    // Stepping through the module's own type table would change the current type under the window,
    // so the list is filled from a separate cursor.
    const auto t = ownCursor(module_.dataModule(), module_.TVorgangTypen);
    for (t->first(); !t->eof(); t->next()) {
        const QString ida = t->fieldByName("IDa").asString();
        // The code travels as the entry's data. The handler of the choice reads it from there and
        // need not take the visible text apart.
        ComboBoxTyp->addItem(ida + QStringLiteral(" - ") + t->fieldByName("Bezeichnung").asString(),
                             ida);
    }
    // findData gives -1 for a type that is not in the list; the first entry is then selected.
    ComboBoxTyp->setCurrentIndex(qMax(0, ComboBoxTyp->findData(aktuellerTyp_)));
}

// Settles the starting view in a fixed order: type and status from a requested process, then a
// valid type, then the range, then the cursor on that process, and at last a new process if one
// was asked for.
void TFormVorgaenge::showList() {
    // The layout menu changes files that apply to everyone, so it is offered to user 1 alone.
    MenuAnzeige->setVisible(core::toolsGlobals().CurrentUserID == 1);
    db::Table& v = module_.TVorgaenge;
    db::Table& typen = module_.TVorgangTypen;
    // A process to show picks its type and status.
    if (linkId_ > 0) {
        // The search by ID runs on a separate cursor, since the window's table may stand on
        // another index and in a range.
        const auto p = ownCursor(module_.dataModule(), v);
        if (p->findKey({linkId_})) {
            aktuellerTyp_ = p->fieldByName("VorgangsTypIDa").asString();
            // Both lines are needed. The pressed button of an exclusive group cannot be released
            // directly, so for a done process the first call has no effect and the second one
            // changes sides.
            ButtonAnzeigeOffene->setChecked(p->fieldByName("Status").asInteger() == 1);
            ButtonAnzeigeErledigte->setChecked(p->fieldByName("Status").asInteger() != 1);
        } else {
            ui::showError(QStringLiteral("Vorgang ID ") + QString::number(linkId_) +
                          QStringLiteral(" nicht gefunden"));
            // Forgets the request, so the search for the record further down is skipped and the
            // window opens on the ordinary list.
            linkId_ = 0;
        }
    }
    // Covers an empty start value as well as a type deleted since the last time; the first type
    // steps in. With no type at all the code stays empty.
    if (aktuellerTyp_.isEmpty() || !typen.findKey({aktuellerTyp_})) {
        if (!typen.isEmpty())
            typen.first();
        aktuellerTyp_ = typen.isEmpty() ? QString() : typen.fieldByName("IDa").asString();
    }
    if (!aktuellerTyp_.isEmpty())
        applyType();
    // Not a repetition of the buttons' state: it sets tooltip, done date and range, which the
    // direct setChecked calls above did not touch.
    setShowsOpen(showsOpen());
    if (linkId_ > 0) {
        // The list's index leads with the type, not the ID.
        v.locate(QStringLiteral("ID"), {linkId_});
        // The range set earlier belonged to the first process of the list, not to the one just
        // located.
        module_.SetVorgangAufgabenRange();
        DBGridAE->setFocus();
    }
    // A new process asked for by another list: with its address and document.
    if (module_.NeuAdresseID > 0) {
        // Has to come before the append, because applyRange does nothing while a record is being
        // edited.
        setShowsOpen(true);
        v.append();
        v.fieldByName("AdresseID").setValue(module_.NeuAdresseID);
        // Contact person and document are optional parts of the request, with 0 for none. Group
        // and number of the document go in together, as neither identifies it alone.
        if (module_.NeuAnsprechpartnerID > 0)
            v.fieldByName("AnsprechpartnerID").setValue(module_.NeuAnsprechpartnerID);
        if (module_.NeuBelegID > 0) {
            v.fieldByName("BelegGruppeID").setValue(module_.NeuBelegGruppeID);
            v.fieldByName("BelegID").setValue(module_.NeuBelegID);
        }
        MemoBeschreibung->setFocus();
    }
    showAktion();
}

void TFormVorgaenge::stateChanged() {
    showAktion();
}

void TFormVorgaenge::recordChanged(db::Field* field) {
    // A change of ID is treated like a change of the whole record, since it means that another
    // process is shown.
    if (!field || field->fieldName() == u"ID") {
        // During an edit the task list stays with the process it was opened for.
        if (!isEditing())
            module_.SetVorgangAufgabenRange();
        showAktion();
        showFiles();
        showClearButtons();
    } else if (field->fieldName() == u"Aktion") {
        showAktion();
    } else if (field->fieldName() == u"BenutzerID" || field->fieldName() == u"AdresseID" ||
               field->fieldName() == u"AnsprechpartnerID" ||
               field->fieldName() == u"BelegGruppeID") {
        showClearButtons();
    }
}

void TFormVorgaenge::showClearButtons() {
    db::Table& v = module_.TVorgaenge;
    // A record being inserted counts as a row even if the table is still empty; otherwise the
    // buttons would stay disabled for the very first process.
    const bool row = v.isOpen() && (!v.isEmpty() || v.state() == db::State::Insert);
    const auto set = [&](const char* field) { return row && !v.fieldByName(field).isNull(); };
    ButtonDelAdresse->setEnabled(set("AdresseID"));
    ButtonDelAnsprechpartner->setEnabled(set("AnsprechpartnerID"));
    ButtonDelBeleg->setEnabled(set("BelegGruppeID"));
    ButtonDelMitarbeiter->setEnabled(set("BenutzerID"));
}

// The fields are emptied in the record being edited and are stored with its next save, so
// cancelling the edit brings them back.
void TFormVorgaenge::clearDetail(QToolButton* button) {
    if (!isEditing())
        return;
    db::Table& v = module_.TVorgaenge;
    QStringList fields;
    if (button == ButtonDelAdresse)
        fields = {QStringLiteral("AdresseID"), QStringLiteral("AnsprechpartnerID")};
    else if (button == ButtonDelAnsprechpartner)
        fields = {QStringLiteral("AnsprechpartnerID")};
    else if (button == ButtonDelBeleg)
        fields = {QStringLiteral("BelegGruppeID"), QStringLiteral("BelegID"),
                  QStringLiteral("Barcode")};
    else if (button == ButtonDelMitarbeiter)
        fields = {QStringLiteral("BenutzerID")};
    for (const QString& f : fields)
        v.fieldByName(f).clear();
    showClearButtons();
}

void TFormVorgaenge::chooseAdresse() {
    db::Table& v = module_.TVorgaenge;
    if (!v.isOpen())
        return;
    // Noted before the picker opens. It tells the picker whether something may be taken; outside
    // editing the list is there to look at and its result is dropped.
    const bool editing = isEditing();
    const std::optional<QString> id =
        ui::catalogue().pick(QStringLiteral("AdresseWaehlen"),
                             {ButtonAdresseWahl,
                              editing,
                              {{QStringLiteral("adresseId"), v.fieldByName("AdresseID").value()}}});
    if (!editing || !id || id->toInt() <= 0)
        return;
    // Choosing the same address again keeps the contact person. A different one clears it, as the
    // old contact belongs to the old address.
    if (v.fieldByName("AdresseID").asInteger() != id->toInt()) {
        v.fieldByName("AdresseID").setValue(id->toInt());
        v.fieldByName("AnsprechpartnerID").clear();
    }
}

void TFormVorgaenge::chooseAnsprechpartner() {
    db::Table& v = module_.TVorgaenge;
    if (!v.isOpen())
        return;
    // The picker lists the contacts of one address, so there is nothing to choose from until the
    // process has one.
    if (v.isEmpty() || v.fieldByName("AdresseID").isNull()) {
        ui::showError(QStringLiteral("Diesem Vorgang ist keiner Adresse zugeordnet!"));
        return;
    }
    const bool editing = isEditing();
    const std::optional<QString> id = ui::catalogue().pick(
        QStringLiteral("AnsprechpartnerWaehlen"),
        {ButtonAnsprechpartnerWahl,
         editing,
         {{QStringLiteral("adresseId"), v.fieldByName("AdresseID").asInteger()},
          {QStringLiteral("ansprechpartnerId"), v.fieldByName("AnsprechpartnerID").asInteger()}}});
    if (editing && id && id->toInt() > 0)
        v.fieldByName("AnsprechpartnerID").setValue(id->toInt());
}

void TFormVorgaenge::chooseBeleg() {
    db::Table& v = module_.TVorgaenge;
    if (!v.isOpen())
        return;
    const bool editing = isEditing();
    // The list opens on the process's document, or on its position.
    shell::GotoZiel* ziel = shell::ModuleRegistry::instance().jumpRequest();
    // The jump target is filled before the picker opens, so the list can start on the current
    // document. Without a document, or outside groups 1 to 10, the target is left as it was.
    if (ziel && !v.isEmpty() && !v.fieldByName("BelegID").isNull()) {
        const int gruppe = v.fieldByName("BelegGruppeID").asInteger();
        const db::Field& position = v.fieldByName("Barcode");
        if (gruppe >= 1 && gruppe <= 10) {
            ziel->DatensatzArt = position.isNull() ? 30 : 31;
            // With Barcode 77 the document's key is followed by "P77" and the record kind is 31.
            // Without a position the key stands alone and the kind is 30.
            ziel->Key =
                shell::tasks::DocumentJumpKey(gruppe, v.fieldByName("BelegID").asInteger()) +
                (position.isNull() ? QString() : QStringLiteral("P") + position.asString());
        }
    }
    const std::optional<QString> code =
        ui::catalogue().pick(QStringLiteral("BelegWaehlen"), {ButtonBelegWahl, editing, {}});
    if (!editing || !code || code->size() < 2)
        return;
    // "A12": the group letter of group 10, else its digit, then the number.
    const int gruppe = code->front() == u'A' ? 10 : code->left(1).toInt();
    const int id = code->mid(1).toInt();
    if (gruppe < 1 || id <= 0)
        return;
    v.fieldByName("BelegGruppeID").setValue(gruppe);
    v.fieldByName("BelegID").setValue(id);
    // The old position belonged to the previous document. It is cleared before the lookup, so it
    // does not survive when the lookup finds nothing.
    v.fieldByName("Barcode").clear();
    TDatenModul& dm = module_.dataModule();
    if (!dm.TBelegeLink)
        return;
    // The document's field keeps the spelling of the stored tables; a layout without it links
    // no contact person.
    const bool mitAnsprechpartner = dm.TBelegeLink->findField("AnprechpartnerID");
    // The result follows the order of the field names: address, then position, then the contact
    // person if the table has that field. Fewer than two values mean that the document was not
    // found, and the process keeps just group and number.
    const QVariantList beleg = dm.TBelegeLink->lookup(
        QStringLiteral("GruppeID;ID"), {gruppe, id},
        mitAnsprechpartner ? QStringLiteral("AdresseID;Barcode;AnprechpartnerID")
                           : QStringLiteral("AdresseID;Barcode"));
    if (beleg.size() < 2)
        return;
    if (!beleg.at(1).isNull())
        v.fieldByName("Barcode").setValue(beleg.at(1));
    const QVariant adresse = beleg.at(0);
    const QVariant ansprechpartner = beleg.size() > 2 ? beleg.at(2) : QVariant();
    if (adresse.isNull())
        return;
    // The user decides whether the document's address replaces the one of the process. On yes the
    // contact person is replaced with it, even by an empty one, so that it cannot belong to a
    // different address.
    if (v.fieldByName("AdresseID").asInteger() != adresse.toInt()) {
        if (ui::askYesNo(QStringLiteral(
                "Soll auch die Adresse des Beleges mit dem Vorgang verknüpft werden?"))) {
            v.fieldByName("AdresseID").setValue(adresse);
            v.fieldByName("AnsprechpartnerID").setValue(ansprechpartner);
        }
    } else if (!ansprechpartner.isNull() &&
               v.fieldByName("AnsprechpartnerID").asInteger() != ansprechpartner.toInt()) {
        if (ui::askYesNo(QStringLiteral(
                "Möchten Sie den Ansprechpartner des Beleges auch mit dem Vorgang verknüpfen?")))
            v.fieldByName("AnsprechpartnerID").setValue(ansprechpartner);
    }
}

void TFormVorgaenge::chooseMitarbeiter() {
    db::Table& v = module_.TVorgaenge;
    if (!v.isOpen())
        return;
    const bool editing = isEditing();
    const std::optional<QString> id = ui::catalogue().pick(QStringLiteral("MitarbeiterWaehlen"),
                                                           {ButtonMitarbeiterWahl, editing, {}});
    if (editing && id && id->toInt() > 0)
        v.fieldByName("BenutzerID").setValue(id->toInt());
}

void TFormVorgaenge::showAktion() {
    db::Table& v = module_.TVorgaenge;
    // As in showClearButtons, a record being inserted counts although the table may be empty.
    const bool row = v.isOpen() && (!v.isEmpty() || v.state() == db::State::Insert);
    const int aktion = row ? v.fieldByName("Aktion").asInteger() : 0;
    // Setting the controls from the record must not look like input from the user.
    const QSignalBlocker b1(CheckBoxFremd), b2(RadioButtonFremdClose), b3(RadioButtonFremdAufgabe);
    CheckBoxFremd->setChecked(aktion > 0);
    RadioButtonFremdClose->setChecked(aktion == 1);
    RadioButtonFremdAufgabe->setChecked(aktion == 2);
    // The two kinds can be chosen once an outside reaction is expected at all.
    RadioButtonFremdClose->setEnabled(aktion > 0);
    RadioButtonFremdAufgabe->setEnabled(aktion > 0);
}

void TFormVorgaenge::setAktion(int aktion) {
    // Outside editing the controls return to what is stored.
    if (isEditing())
        module_.TVorgaenge.fieldByName("Aktion").setValue(aktion);
    showAktion();
}

void TFormVorgaenge::buchen() {
    db::Table& v = module_.TVorgaenge;
    if (!v.isOpen() || v.isEmpty()) {
        ui::showError(QStringLiteral("Kein Vorgang vorhanden!"));
        return;
    }
    // The booking works on the stored record, so a pending edit is saved first. If that fails or
    // is refused, nothing is booked.
    if (!postPending())
        return;
    // Read after the save, which may still have changed the status.
    const bool offen = v.fieldByName("Status").asInteger() == 1;
    const QString beschreibung =
        core::TextToOneLine(v.fieldByName("Beschreibung").asString(), 250, true);
    if (!ui::askYesNo(
            QStringLiteral("Vorgang\n\"") + beschreibung + QStringLiteral("\"\n") +
            (offen ? QStringLiteral("auf \"erledigt\" buchen") : QStringLiteral("reaktivieren")) +
            u'?'))
        return;
    try {
        module_.VorgangBuchen();
    } catch (const std::exception&) {
        // The module reported the failure and put the process back.
    }
    // A booked process has changed its status and no longer belongs in the list shown, so the
    // range is set anew. This also puts the cursor on the first process.
    applyRange();
}

void TFormVorgaenge::openTypes() {
    if (!postPending())
        return;
    // Noted before the list opens, to tell the first type created there from a mere change to
    // existing ones.
    const bool keineTypen = module_.TVorgangTypen.isEmpty();
    ShowFormVorgangTypen(module_, this, false);
    if (keineTypen && !module_.TVorgangTypen.isEmpty())
        aktuellerTyp_ = module_.TVorgangTypen.fieldByName("IDa").asString();
    // Done even if the type is the same, because its captions, colours, numbering or order may
    // have been edited in the list.
    chooseType(aktuellerTyp_);
}

void TFormVorgaenge::recount() {
    if (!postPending())
        return;
    // The recount concerns open processes, so the window changes to them before the job starts.
    if (!showsOpen())
        setShowsOpen(true);
    batch::BatchRunner& r = batch::runner();
    // Refused when the runner does not accept the code, for example because the job is not
    // registered; the recount is then left out.
    if (!r.SetAktion(qint16(kAktionAktiveZaehlen)))
        return;
    r.SetHeadline(QStringLiteral("Vorgänge"));
    r.Execute();
    module_.refreshCounter();
}

bool TFormVorgaenge::toCurrentTask() {
    db::Table* tasks = module_.dataModule().TAufgaben;
    // The view and the program's task table are separate cursors. The task services work on the
    // latter, so it has to be moved to the task selected in the view.
    return tasks && shell::tasks::ZurAufgabeDerAnsicht(module_.TVorgangAufgaben, *tasks);
}

// Called after a task was created, changed or deleted. `id` is the task to stand on afterwards, 0
// for none.
void TFormVorgaenge::tasksChanged(int id) {
    db::Table& v = module_.TVorgaenge;
    // Noted before the refresh, which may leave the cursor on a different process.
    const int process = v.isOpen() && !v.isEmpty() ? v.fieldByName("ID").asInteger() : 0;
    // A task's save may have moved the deadline, and with it the process's place in the list.
    v.refresh();
    if (process > 0)
        v.locate(QStringLiteral("ID"), {process});
    // Goes after the search for the process and before the one for the task, since the task can be
    // found only within the right process's range.
    module_.SetVorgangAufgabenRange();
    if (id > 0)
        module_.TVorgangAufgaben.locate(QStringLiteral("ID"), {id});
}

void TFormVorgaenge::newTask() {
    db::Table& v = module_.TVorgaenge;
    if (!v.isOpen() || v.isEmpty())
        return;
    // The task is linked by the process's ID and takes over its employee, so both have to be
    // stored first.
    if (isEditing()) {
        ui::showError(QStringLiteral("Speichern Sie zuerst den Vorgang!"));
        return;
    }
    const int id = shell::tasks::NeueAufgabeZumDatensatz(
        module_.dataModule(), kVorgangLink, v.fieldByName("ID").asInteger(), QStringLiteral("X"),
        [&v](db::Table& t) {
            // The new task starts with the employee of the process, if it has one. Otherwise the
            // field is left as the task service set it.
            if (const db::Field& b = v.fieldByName("BenutzerID"); !b.isNull())
                t.fieldByName("BenutzerID").setValue(b.asInteger());
        });
    tasksChanged(id);
}

void TFormVorgaenge::editTask() {
    db::Table* tasks = module_.dataModule().TAufgaben;
    if (isEditing() || !tasks)
        return;
    // An ID of 0 means that no task was edited, and the lists need not be read again.
    if (const int id = shell::tasks::AufgabeDerAnsichtBearbeiten(module_.TVorgangAufgaben, *tasks))
        tasksChanged(id);
}

void TFormVorgaenge::deleteTask() {
    if (!isEditing() && shell::tasks::AufgabeDerAnsichtLoeschen(module_.TVorgangAufgaben))
        tasksChanged(0);
}

void TFormVorgaenge::completeTask() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    // The service is an optional function and is tested before the cursor is moved.
    if (isEditing() || !s.complete || !toCurrentTask())
        return;
    // Read before completing, as the service may move the task table's cursor.
    const int id = module_.dataModule().TAufgaben->fieldByName("ID").asInteger();
    s.complete();
    tasksChanged(id);
}

bool TFormVorgaenge::memberKeyDown(QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    // Ctrl must not be held, because AltGr arrives as Ctrl with Alt on Windows and would otherwise
    // trigger these keys while someone is typing.
    const bool alt = (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier);
    // On keyboards where the circumflex is a dead key it comes with a different key code, so
    // several forms are accepted.
    const bool circumflex = event.key() == Qt::Key_AsciiCircum ||
                            event.key() == Qt::Key_Dead_Circumflex ||
                            event.nativeVirtualKey() == 220;
    // Alt+1 to Alt+5 change the module, so they apply only when the window runs as the main
    // window's module. Alt+3 leaves 3 in nextModule_, which OpenVorgaengeForm reads after the
    // window has closed.
    if (alt && moduleMode_ && event.key() >= Qt::Key_1 && event.key() <= Qt::Key_5) {
        const int modul = event.key() - Qt::Key_0;
        // Module 5 exists only with its switch on. False leaves the key to whoever handles it
        // next.
        if (modul == 5 && !core::switches().System.Objekte)
            return false;
        if (isEditing()) {
            ui::showError(QStringLiteral("Speichern Sie zuerst den Vorgang!"));
        } else {
            nextModule_ = modul;
            setModalResult(ui::DialogResult::Cancel);
        }
        // The key counts as used even when the change was refused because of a pending edit.
        return true;
    }
    // Closes the window without naming a next module, in either mode.
    if (alt && (event.key() == Qt::Key_0 || circumflex)) {
        if (isEditing())
            ui::showError(QStringLiteral("Speichern Sie zuerst den Vorgang!"));
        else
            setModalResult(ui::DialogResult::Cancel);
        return true;
    }
    return false;
}

QMenu* TFormVorgaenge::processMenu() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    db::Table& v = module_.TVorgaenge;
    auto* menu = new QMenu(this);
    // A new menu is built for each right click, and this attribute deletes it when it closes.
    // Otherwise they would pile up under the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* merken = menu->addAction(QStringLiteral("Vorgang für Verknüpfung merken"), this, [] {
        // The service is looked up and tested again on the click, since the menu may have been
        // open for a while.
        if (shell::tasks::taskServices().remember)
            shell::tasks::taskServices().remember(kVorgangLink);
    });
    merken->setObjectName(QStringLiteral("VorgangfuerVerknpfungmerken"));
    merken->setEnabled(s.remember && !isEditing() && v.isOpen() && !v.isEmpty());
    return menu;
}

QMenu* TFormVorgaenge::taskMenu() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    db::Table& view = module_.TVorgangAufgaben;
    const QString gemerkt = s.rememberedText ? s.rememberedText() : QString();
    // A link needs a remembered record, the service that makes it and a task to link. Tasks of the
    // kind Gruppe are left out.
    if (gemerkt.isEmpty() || !s.linkToRemembered || !view.isOpen() || view.isEmpty() ||
        view.fieldByName("Art").asInteger() == shell::tasks::Gruppe)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* verknuepfen =
        menu->addAction(QStringLiteral("Verknüpfen mit ") + gemerkt, this, [this] {
            // Checked again here because popup returns at once, and the state may have changed by
            // the time an entry is chosen.
            if (isEditing() || !toCurrentTask())
                return;
            db::Table& t = *module_.dataModule().TAufgaben;
            const int id = t.fieldByName("ID").asInteger();
            shell::tasks::taskServices().linkToRemembered(t);
            tasksChanged(id);
        });
    verknuepfen->setObjectName(QStringLiteral("VerknuepfenMit"));
    return menu;
}

// Points the file archive at the current process. Callers must do this again before each use, as
// the archive keeps one context and other windows set it too.
bool TFormVorgaenge::archiveContext() {
    calendar::FileArchive* archive = calendar::fileArchive();
    db::Table& v = module_.TVorgaenge;
    // A process still being inserted has no stored record that files could be linked to.
    // PrepareLinkKontext stands last, so it runs only when everything else fits, and it has to
    // succeed before the archive's module is used.
    if (!archive || !core::switches().DateiAblageAktiv || !v.isOpen() || v.isEmpty() ||
        v.state() == db::State::Insert || !archive->PrepareLinkKontext())
        return false;
    return archive->module()->SetLinkKontext(kVorgangLink, false, false);
}

void TFormVorgaenge::showFiles() {
    if (!ButtonDateiAblage->isVisible() && !core::switches().DateiAblageAktiv)
        return;
    calendar::FileArchive* archive = calendar::fileArchive();
    // The button tells whether the process has files.
    const bool files = archiveContext() && archive->SetLinkMasterIndex();
    ButtonDateiAblage->setProperty("imageIndex", files ? 78 : 77);
    ButtonDateiAblage->setText(files ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

void TFormVorgaenge::ButtonDateiAblageClick() {
    if (isEditing()) {
        ui::showError(QStringLiteral("Speichern Sie zuerst den Vorgang!"));
        return;
    }
    if (!archiveContext())
        return;
    calendar::ShowFormFileLink(1, this);
    // Files may have been added or removed in the window, so the mark on the button is worked out
    // again.
    showFiles();
}

void TFormVorgaenge::afterDataSetKey() {
    // A new process is an open one, so the view turns away from the done ones when an insert
    // begins.
    if (module_.TVorgaenge.state() == db::State::Insert && !showsOpen())
        setShowsOpen(true);
}

void TFormVorgaenge::formClose() {
    db::Table& v = module_.TVorgaenge;
    if (v.isOpen()) {
        // The table belongs to the module and outlives the window. Range and index are taken off,
        // so that its next user does not see just the processes of one type.
        v.cancelRange();
        v.setIndexName(QString());
    }
    // A request left behind would start another new process the next time the window opens.
    module_.NeuAdresseID = module_.NeuAnsprechpartnerID = 0;
    module_.NeuBelegID = module_.NeuBelegGruppeID = 0;
    linkId_ = 0;
}

}  // namespace vx::calendar::processes
