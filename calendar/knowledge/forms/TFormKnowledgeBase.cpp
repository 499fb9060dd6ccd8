/*
 * Builds and runs the modal window on the knowledge base entries. Edits, navigator, grid and
 * archive button all follow the one table of the module, so moving its cursor or changing its
 * index changes what the whole window shows. ShowKnowledgeBase places the cursor, runs the form,
 * keeps its heights for the next showing and returns the entry last shown. Archive, print and
 * index search call postPending first and stop when it refuses. Sorting goes through sortieren,
 * which finds the current entry again under the new index.
 */
#include "calendar/knowledge/forms/TFormKnowledgeBase.h"

#include "calendar/archive/FileArchive.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/archive/forms/TFormFileLink.h"
#include "calendar/knowledge/KnowledgeSources.h"
#include "calendar/knowledge/KnowledgeTexts.h"
#include "calendar/knowledge/TDatenModulKnowledgeBase.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "core/settings/SettingsHelpers.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/Waehlen.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shell/tasks/TaskServices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace vx::calendar::knowledge {

namespace {

// IndexTexte adds its calculation rule under this name and removes it by the same name, so both
// places must use this constant.
const QString kKnowledgeIndexTexteRule = QStringLiteral("knowledge.indexTexte");
// The record kind of an entry in links, archives and print forms.
constexpr int kEintragArt = 74;
constexpr int kSuchArtAllgemein = 18;

// The parent owns the button; the caller still has to put it into a toolbar or layout and connect
// it.
QToolButton* werkzeugKnopf(QWidget* parent, const char* name, const QString& text,
                           const QString& hinweis) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hinweis);
    return b;
}

shell::ListFormSettings knowledgeSettings() {
    shell::ListFormSettings s;
    s.helpCode = 9740;
    s.objectText = QStringLiteral("diesen Eintrag");
    s.saveQuestionNew = QStringLiteral("Neuen Eintrag speichern?");
    s.designSize = {640, 560};
    s.gridTakes = false;
    return s;
}

}  // namespace

// The headline and source the index search shows of each keyword row, read through a cursor
// of its own on the entries, attached while the dialog runs.
class TFormKnowledgeBase::IndexTexte {
public:
    // The second table is opened on the same database, folder and name as the entries. Looking a
    // row up there leaves the cursor of the module's own table, and with it the entry the form
    // shows, where it is.
    explicit IndexTexte(TDatenModulKnowledgeBase& m) : index_(m.TKnowledgeBaseIndex) {
        db::Table& entries = m.TKnowledgeBase;
        link_ = std::make_unique<db::Table>(entries.database());
        link_->setFolder(entries.folder());
        link_->setTableName(entries.tableName());
        link_->open();
        // The destructor leaves the two calculated fields on the table, so a later search finds
        // them already there; the test keeps them from being added twice.
        if (!index_.findField(QStringLiteral("Bezeichnung")))
            index_.addCalculatedField(QStringLiteral("Bezeichnung"), db::FieldType::String, 200);
        if (!index_.findField(QStringLiteral("Quelle")))
            index_.addCalculatedField(QStringLiteral("Quelle"), db::FieldType::String, 23);
        // The rule holds `this` and reads link_, so it may stay registered only as long as this
        // object lives.
        index_.onCalcFields.add(
            kKnowledgeIndexTexteRule, db::RulePhase::Check, [this](db::Table& t) {
                // link_ has no index name set, so the key searched is the entry number under the
                // default index. A keyword row whose entry is not found gets a null headline and
                // an empty source instead of the texts of the row before.
                const bool found = link_->findKey({t.fieldByName(QStringLiteral("ID")).value()});
                t.fieldByName(QStringLiteral("Bezeichnung"))
                    .setValue(found ? link_->fieldByName(QStringLiteral("Headline")).value()
                                    : QVariant());
                t.fieldByName(QStringLiteral("Quelle"))
                    .setValue(found ? QuelleText(*link_, false) : QString());
            });
        // The keyword table is shared with the module; this order holds for the search only, and
        // the destructor returns the table to its default index.
        index_.setIndexName(QStringLiteral("SuchtextIdx"));
    }
    // Members are destroyed after this body has run, so the rule is gone before the table it
    // reads.
    ~IndexTexte() {
        index_.onCalcFields.remove(kKnowledgeIndexTexteRule);
        index_.setIndexName(QString());
    }
    // A copy would take the rule off the shared table when it is destroyed, while the first object
    // still needs it.
    IndexTexte(const IndexTexte&) = delete;
    IndexTexte& operator=(const IndexTexte&) = delete;

private:
    db::Table& index_;
    std::unique_ptr<db::Table> link_;
};

// The base class is constructed before m_ and dienste_, which is why it gets its data source from
// the `module` parameter. Controls are created first, finishCreate then works on the complete
// form, and only after that is the width read and fixed.
TFormKnowledgeBase::TFormKnowledgeBase(TDatenModulKnowledgeBase& module,
                                       KnowledgeBaseDienste dienste, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormKnowledgeBase"), module.DSKnowledgeBase(),
                     knowledgeSettings(), parent),
      m_(module),
      dienste_(std::move(dienste)) {
    setWindowTitle(QStringLiteral("Knowledge-Base"));
    // A caller may name its own file of sources; with an empty name the list lives in the program
    // folder.
    if (dienste_.quellenDatei.isEmpty())
        dienste_.quellenDatei = core::ProgramDir() + QStringLiteral("KnowledgeBase.ini");

    ButtonDrucken = werkzeugKnopf(ToolBar1, "ButtonDrucken", QStringLiteral("Drucken"),
                                  QStringLiteral("Drucken"));
    ToolBar1->addWidget(ButtonDrucken);
    // The menu is built anew at each click, so its entries show which print services are set at
    // that moment. The entries of the menu bar further down are enabled once, at construction.
    ui::connectGuarded(ButtonDrucken, &QToolButton::clicked, this, [this] {
        QMenu menu(this);
        QAction* liste = menu.addAction(QStringLiteral("Liste"), this, [this] { DruckListe(); });
        liste->setEnabled(bool(dienste_.drucken.liste));
        QAction* formular =
            menu.addAction(QStringLiteral("Formular"), this, [this] { DruckFormular(); });
        formular->setEnabled(bool(dienste_.drucken.formular));
        menu.exec(QCursor::pos());
    });
    ButtonDateiAblage = werkzeugKnopf(ToolBar1, "ButtonDateiAblage", QStringLiteral("Ablage"),
                                      QStringLiteral("Datei-Ablage [Strg]+[Shift]+[A]"));
    ButtonDateiAblage->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    ButtonDateiAblage->setContextMenuPolicy(Qt::CustomContextMenu);
    // A widget in a QToolBar is shown and hidden through the action addWidget returns; hiding the
    // button itself would not work reliably.
    ToolBar1->addWidget(ButtonDateiAblage)->setVisible(core::switches().DateiAblageAktiv);
    ui::connectGuarded(ButtonDateiAblage, &QToolButton::clicked, this,
                       [this] { DateiAblage(false); });
    connect(ButtonDateiAblage, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Only an entry with files has something to export.
        calendar::FileArchive* archive = calendar::fileArchive();
        if (isEditing() || !archive || !archive->HasLinks(kEintragArt))
            return;
        QMenu menu(this);
        QAction* a = menu.addAction(QStringLiteral("Alle abgelegten Dateien exportieren"), this,
                                    [archive] { archive->AblageExportieren(); });
        a->setObjectName(QStringLiteral("AblageExportieren"));
        menu.exec(ButtonDateiAblage->mapToGlobal(p));
    });

    auto* sortLabel = new QLabel(QStringLiteral("S&ortieren"), this);
    ComboSortieren = new QComboBox(this);
    ComboSortieren->setObjectName(QStringLiteral("ComboSortieren"));
    // The positions are values used elsewhere: 0 is the search code and 1 the number in sortieren
    // and QuickSearch, so the order here must match theirs.
    ComboSortieren->addItems({QStringLiteral("Such-Code"), QStringLiteral("Nummer")});
    ComboSortieren->setToolTip(QStringLiteral("Einträge sortieren nach ..."));
    ComboSortieren->setProperty("tag", -1000);
    sortLabel->setBuddy(ComboSortieren);
    ToolBar1->addWidget(sortLabel);
    ToolBar1->addWidget(ComboSortieren);
    ui::connectGuarded(ComboSortieren, &QComboBox::activated, this, [this](int i) {
        sortieren(i);
        DBGrid->setFocus();
    });

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu"));
    // Keeps the menu inside this window on platforms that would otherwise move it to the global
    // menu bar.
    menu->setNativeMenuBar(false);
    layout()->setMenuBar(menu);
    QMenu* konfiguration = menu->addMenu(QStringLiteral("&Konfiguration"));
    QAction* drucker = konfiguration->addAction(QStringLiteral("&Druckerzuweisung"));
    drucker->setObjectName(QStringLiteral("Druckerzuweisung1"));
    // The object name is also the name of the command in the catalogue: it is looked up here and
    // run below, so renaming the action means changing both strings.
    drucker->setEnabled(ui::catalogue().hasCommand(drucker->objectName()));
    ui::connectGuarded(drucker, &QAction::triggered, this,
                       [this] { ui::catalogue().run(QStringLiteral("Druckerzuweisung1"), this); });
    QAction* schliessen = konfiguration->addAction(QStringLiteral("KnowledgeBase &schließen"));
    schliessen->setObjectName(QStringLiteral("KnowledgeBaseschlieen1"));
    connect(schliessen, &QAction::triggered, this, &QWidget::close);
    QMenu* suche = menu->addMenu(QStringLiteral("&Suche"));
    QAction* schnell = suche->addAction(QStringLiteral("Schnellsuche"));
    schnell->setObjectName(QStringLiteral("Schnellsuche1"));
    ui::connectGuarded(schnell, &QAction::triggered, this, [this] {
        if (isEditing())
            saveQuestion();
        else
            QuickSearch();
    });
    QAction* index = suche->addAction(QStringLiteral("Index-Suche"));
    index->setObjectName(QStringLiteral("IndexSuche1"));
    index->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Enabled once, at construction; IndexSearch tests the service again before it calls it.
    index->setEnabled(bool(dienste_.indexSuche));
    ui::connectGuarded(index, &QAction::triggered, this, [this] { IndexSearch(); });
    QMenu* datenbank = menu->addMenu(QStringLiteral("&Datenbank"));
    QAction* codes = datenbank->addAction(QStringLiteral("Such-Code"));
    codes->setObjectName(QStringLiteral("SuchCode1"));
    ui::connectGuarded(codes, &QAction::triggered, this,
                       [this] { SuchCodeWaehlen(this, QString(), false, true); });
    QMenu* ablage = datenbank->addMenu(QStringLiteral("Datei-Ablage"));
    ablage->menuAction()->setVisible(core::switches().DateiAblageAktiv);
    QAction* allgemein = ablage->addAction(QStringLiteral("allgemein"));
    allgemein->setObjectName(QStringLiteral("DateiAblageAllgemein"));
    ui::connectGuarded(allgemein, &QAction::triggered, this, [this] { DateiAblage(true); });
    QAction* eigen = ablage->addAction(QStringLiteral("artikelspezifisch"));
    eigen->setObjectName(QStringLiteral("DateiAblageEintrag"));
    ui::connectGuarded(eigen, &QAction::triggered, this, [this] { DateiAblage(false); });
    QMenu* druck = menu->addMenu(QStringLiteral("&Druck"));
    QAction* druckListe = druck->addAction(QStringLiteral("Liste"));
    druckListe->setObjectName(QStringLiteral("DruckListe"));
    druckListe->setEnabled(bool(dienste_.drucken.liste));
    ui::connectGuarded(druckListe, &QAction::triggered, this, [this] { DruckListe(); });
    QAction* druckFormular = druck->addAction(QStringLiteral("Formular"));
    druckFormular->setObjectName(QStringLiteral("DruckFormular"));
    druckFormular->setEnabled(bool(dienste_.drucken.formular));
    ui::connectGuarded(druckFormular, &QAction::triggered, this, [this] { DruckFormular(); });

    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    EditSuchCode = addEdit(g, 0, 0, QStringLiteral("Such-Code"), QStringLiteral("SuchCode"),
                           "EditSuchCode", true);
    ButtonSuchCode = new QToolButton(this);
    ButtonSuchCode->setObjectName(QStringLiteral("ButtonSuchCode"));
    ButtonSuchCode->setText(QStringLiteral("..."));
    ButtonSuchCode->setToolTip(QStringLiteral("Such-Code auswählen"));
    g->addWidget(ButtonSuchCode, 0, 6);
    ui::connectGuarded(ButtonSuchCode, &QToolButton::clicked, this,
                       [this] { ButtonSuchCodeClick(); });
    ui::DbEdit* nummer =
        addEdit(g, 0, 2, QStringLiteral("Nummer"), QStringLiteral("ID"), "EditNummer");
    nummer->setReadOnly(true);
    addCheck(g, 0, 4, QStringLiteral("Archiv"), QStringLiteral("Archiv"), "CheckBoxArchiv");
    EditHeadline =
        addEdit(g, 1, 0, QStringLiteral("Überschrift"), QStringLiteral("Headline"), "EditHeadline");
    // Lets eventFilter see the focus leave the headline, the moment at which a new entry gets its
    // proposed keywords.
    EditHeadline->installEventFilter(this);
    addEdit(g, 2, 0, QStringLiteral("Schlagwörter"), QStringLiteral("Schlagworte"),
            "EditSchlagworte");
    g->addWidget(new QLabel(QStringLiteral("Quelle"), this), 3, 0);
    ComboQuelle = new ui::DbComboBox(this);
    ComboQuelle->setObjectName(QStringLiteral("ComboQuelle"));
    ComboQuelle->setDataSource(module.DSKnowledgeBase());
    ComboQuelle->setDataField(QStringLiteral("QuelleIDa"));
    ButtonQuelleNeu = werkzeugKnopf(this, "ButtonQuelleNeu", QStringLiteral("+"),
                                    QStringLiteral("Text in Vorgabeliste aufnehmen"));
    ButtonQuelleEntfernen = werkzeugKnopf(this, "ButtonQuelleEntfernen", QStringLiteral("-"),
                                          QStringLiteral("Text aus Vorgabeliste entfernen"));
    // The list's two buttons beside the choice.
    auto* quelle = new QHBoxLayout;
    quelle->setContentsMargins(0, 0, 0, 0);
    quelle->addWidget(ComboQuelle, 1);
    quelle->addWidget(ButtonQuelleNeu);
    quelle->addWidget(ButtonQuelleEntfernen);
    g->addLayout(quelle, 3, 1);
    ui::connectGuarded(ButtonQuelleNeu, &QToolButton::clicked, this, [this] { AddQuelle(); });
    ui::connectGuarded(ButtonQuelleEntfernen, &QToolButton::clicked, this,
                       [this] { RemoveQuelle(); });
    addEdit(g, 3, 2, QStringLiteral("Ausgabe"), QStringLiteral("Ausgabe"), "EditAusgabe");
    addEdit(g, 4, 0, QStringLiteral("Seite"), QStringLiteral("Seite"), "EditSeite");
    addCheck(g, 4, 2, QStringLiteral("abgeheftet"), QStringLiteral("Abgeheftet"),
             "CheckBoxAbgeheftet");
    auto* beschreibung = new QLabel(QStringLiteral("Beschreibung"), this);
    g->addWidget(beschreibung, 5, 0);
    g->addWidget(addMemo(this, QStringLiteral("Beschreibung"), "MemoBeschreibung"), 5, 1, 1, 5);
    setKeyEdit(EditSuchCode);
    // A new entry begins with its search code: the picker opens at once.
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool& cancel) {
        if (b != ui::DbNavigator::Insert)
            return;
        // The navigator's own insert is cancelled and done here, because FocusFirstEdit opens the
        // picker only when the table is already in the Insert state.
        cancel = true;
        m_.TKnowledgeBase.insert();
        FocusFirstEdit();
    };
    setGridColumns(
        {{"SuchCode", 126, "Such-Code"}, {"Headline", 303, "Headline"}, {"Quelle", 103, "Quelle"}});
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { eintragMenu()->popup(DBGrid->viewport()->mapToGlobal(p)); });
    // Refreshes the archive button when no single field is named or when the number changed.
    // Changes of other fields are passed over, so typing in the panel does not query the archive
    // each time.
    connect(module.DSKnowledgeBase(), &db::DataSource::dataChanged, this, [this](db::Field* f) {
        if (!f || f->fieldName().compare(u"ID", Qt::CaseInsensitive) == 0)
            SetAblageImage();
    });
    finishCreate();
    // Only the height may grow.
    setMinimumWidth(width());
    setMaximumWidth(width());
    LoadQuellen();
    // The print service gets a pointer to the module's table, not a copy of it; the destructor
    // replaces it by null.
    if (dienste_.druckTabelle)
        dienste_.druckTabelle(&m_.TKnowledgeBase);
}

// Ends what the constructor began: after this form is gone the print service no longer holds the
// table.
TFormKnowledgeBase::~TFormKnowledgeBase() {
    if (dienste_.druckTabelle)
        dienste_.druckTabelle(nullptr);
}

// Each showing begins with an empty index search text and the order by search code. sortieren
// keeps the entry the table stands on, so one chosen beforehand stays selected.
void TFormKnowledgeBase::showList() {
    letzterSuchtext_.clear();
    sortieren(0);
    restoreSize();
    SetAblageImage();
}

// The heights are static and were left by ShowKnowledgeBase when an earlier form closed; 0 means
// there is nothing to restore. The form is resized first because the centring uses its new height:
// on a screen 1080 high a form of 700 gets y = (1080 - 700) / 2 = 190.
void TFormKnowledgeBase::restoreSize() {
    if (GespeicherteHoehe > 0) {
        resize(width(), GespeicherteHoehe);
        if (const QScreen* s = screen())
            move(x(), (s->geometry().height() - height()) / 2);
        if (GespeichertePanelHoehe > 0)
            Panel->resize(Panel->width(), GespeichertePanelHoehe);
    }
    // Used up once, so that showing the same form again does not undo a height the user has set
    // since. ShowKnowledgeBase stores the height anew after the window closes.
    GespeicherteHoehe = 0;
}

void TFormKnowledgeBase::escapeInBrowse() {
    QuickSearch();
}

bool TFormKnowledgeBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditHeadline && event->type() == QEvent::FocusOut) {
        // The edit writes its text first, so the proposal reads the headline typed.
        EditHeadline->removeEventFilter(this);
        // While the filter is off the event goes straight to the edit; with it on, it would come
        // back into this method without end.
        QApplication::sendEvent(EditHeadline, event);
        EditHeadline->installEventFilter(this);
        EditHeadLineExit();
        // The edit has had the event already, and false would deliver it a second time.
        return true;
    }
    return IntKeyListForm::eventFilter(watched, event);
}

// Proposes keywords from the headline, only in a new entry whose keywords are still empty. Words
// already typed and entries already stored are left as they are, however often the headline is
// left.
void TFormKnowledgeBase::EditHeadLineExit() {
    db::Table& t = m_.TKnowledgeBase;
    if (t.state() != db::State::Insert)
        return;
    db::Field& worte = t.fieldByName(QStringLiteral("Schlagworte"));
    const QString headline = t.fieldByName(QStringLiteral("Headline")).asString();
    if (!worte.asString().isEmpty() || headline.isEmpty())
        return;
    worte.setValue(SchlagwortVorschlag(headline));
}

// While an entry is edited the call only asks about saving; the search itself needs another call
// once editing has ended.
void TFormKnowledgeBase::QuickSearch() {
    if (isEditing()) {
        saveQuestion();
        return;
    }
    const QStringList felder{QStringLiteral("Such-Code"), QStringLiteral("Nummer")};
    if (runQuickSearch(kSuchArtAllgemein, felder, false, 0) == ui::DialogResult::Ok) {
        const TDlgSchnellsuche& dlg = DlgSchnellsuche();
        // Keeps the row within the two fields listed above: -1 would become 0 and 5 would become
        // 1.
        const int feld = qBound(0, dlg.SearchRow, 1);
        // Must come before the search, because findNearest compares its key with the fields of the
        // active index.
        sortieren(feld);
        db::Table& t = m_.TKnowledgeBase;
        // The key has to fit the index just set: text for the search code, an integer for the
        // number. Typed as " 42 " it becomes 42, and text that is no number becomes 0, so the
        // search then goes for the place nearest to 0.
        if (feld == 0)
            t.findNearest({dlg.SearchText});
        else
            t.findNearest({dlg.SearchText.trimmed().toInt()});
    }
    DBGrid->setFocus();
}

void TFormKnowledgeBase::LoadQuellen() {
    const QString text = ComboQuelle->currentText();
    // Clearing and refilling would otherwise signal changes of the choice though the user has
    // chosen nothing. The text shown is saved before and put back after, since clear() removes it
    // too.
    const QSignalBlocker block(ComboQuelle);
    ComboQuelle->clear();
    ComboQuelle->addItems(QuellenLaden(dienste_.quellenDatei));
    ComboQuelle->setEditText(text);
}

namespace {

// The source as typed: a pending text of the choice reaches the field first.
QString quelleDesEintrags(ui::DbComboBox* combo, db::Table& t) {
    combo->link()->updateRecord();
    return t.fieldByName(QStringLiteral("QuelleIDa")).asString();
}

}  // namespace

// Changes only the list of proposals in the file, and only after a yes; an empty source is not
// offered. The choice is then refilled from the file.
void TFormKnowledgeBase::AddQuelle() {
    const QString quelle = quelleDesEintrags(ComboQuelle, m_.TKnowledgeBase);
    if (quelle.isEmpty() || !ui::askYesNo(QStringLiteral("Eintrag \"") + quelle +
                                          QStringLiteral("\" in Vorgabeliste aufnehmen?")))
        return;
    QuelleAufnehmen(dienste_.quellenDatei, quelle);
    LoadQuellen();
}

void TFormKnowledgeBase::RemoveQuelle() {
    db::Table& t = m_.TKnowledgeBase;
    const QString quelle = quelleDesEintrags(ComboQuelle, t);
    if (quelle.isEmpty() || !ui::askYesNo(QStringLiteral("Eintrag \"") + quelle +
                                          QStringLiteral("\" aus Vorgabeliste entfernen?")))
        return;
    // The list is read again before the result is looked at, so the choice agrees with the file
    // even when the entry was not in it.
    const QuelleEntfernt r = QuelleEntfernen(dienste_.quellenDatei, quelle);
    LoadQuellen();
    if (r == QuelleEntfernt::NichtInListe) {
        ui::showError(QStringLiteral("Der Eintrag befindet sich nicht in der Liste!"));
        return;
    }
    // Only an edited entry gives its source up; a browsed one keeps it.
    if (r == QuelleEntfernt::Entfernt && isEditing())
        t.fieldByName(QStringLiteral("QuelleIDa")).clear();
}

// Points the archive at the current entry, or at the general files when `allgemein` is set.
// Callers go on to the archive only after true: false means that there is no archive, that it is
// switched off or not ready, or that no stored entry is there to link to.
bool TFormKnowledgeBase::archivKontext(bool allgemein) {
    calendar::FileArchive* archive = calendar::fileArchive();
    db::Table& t = m_.TKnowledgeBase;
    if (!archive || !core::switches().DateiAblageAktiv || !archive->PrepareLinkKontext())
        return false;
    // General files need no entry, so this test is left out for them. A new entry is refused until
    // it has been posted.
    if (!allgemein && (!t.isOpen() || t.isEmpty() || t.state() == db::State::Insert))
        return false;
    return archive->module()->SetLinkKontext(kEintragArt, allgemein, false);
}

void TFormKnowledgeBase::SetAblageImage() {
    if (!core::switches().DateiAblageAktiv)
        return;
    // The order matters: archivKontext sets the entry the lookup refers to and has made sure that
    // the archive exists. When it returns false, fileArchive() is not used at all and the button
    // shows no files.
    const bool files = archivKontext(false) && calendar::fileArchive()->SetLinkMasterIndex();
    ButtonDateiAblage->setProperty("imageIndex", files ? 78 : 77);
    ButtonDateiAblage->setText(files ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

// Posting comes first, as archivKontext refuses an entry still in the Insert state. The button is
// refreshed afterwards because files may have been added or removed in the window, and this also
// sets the link context back to the current entry.
void TFormKnowledgeBase::DateiAblage(bool allgemein) {
    if (!postPending() || !archivKontext(allgemein))
        return;
    calendar::ShowFormFileLink(1, this);
    SetAblageImage();
}

// The service is tested here too, since an empty std::function would throw when called. A pending
// edit is posted before the list is printed.
void TFormKnowledgeBase::DruckListe() {
    if (dienste_.drucken.liste && postPending())
        dienste_.drucken.liste(QStringLiteral("LiKnowledgeBase"), kEintragArt);
}

// Beyond what the list needs, the form print also asks whether a job may start. That question
// comes last, so it is not asked when the entry could not be posted.
void TFormKnowledgeBase::DruckFormular() {
    if (dienste_.drucken.formular && postPending() && batch::mayStartJob(batch::runner()))
        dienste_.drucken.formular(QStringLiteral("KnowledgeBase"), kEintragArt);
}

// Each call makes a new menu that deletes itself on closing, so the caller must open it and not
// keep the pointer.
QMenu* TFormKnowledgeBase::eintragMenu() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* merken = menu->addAction(QStringLiteral("Eintrag für Verknüpfung merken"), this, [] {
        if (shell::tasks::taskServices().remember)
            shell::tasks::taskServices().remember(kEintragArt);
    });
    merken->setObjectName(QStringLiteral("EintragMerken"));
    // Remembering needs a stored entry: the action is off while editing, and aktuellerEintrag
    // gives 0 for an empty table or a new entry.
    merken->setEnabled(s.remember && !isEditing() && aktuellerEintrag() > 0);
    return menu;
}

// The entry number is taken before the index changes and looked up afterwards, so entry 57 stays
// selected when the order goes from search code to number. Without a current entry the cursor goes
// to the first row.
void TFormKnowledgeBase::sortieren(int item) {
    db::Table& t = m_.TKnowledgeBase;
    const int current = aktuellerEintrag();
    t.setIndexName(item == 0 ? QStringLiteral("SuchCodeIdx") : QString());
    // Keeps the box in step when the order comes from showList or QuickSearch. A change made in
    // code does not emit activated, so this does not call sortieren again.
    ComboSortieren->setCurrentIndex(item);
    if (current > 0)
        zeigeEintrag(current);
    else
        t.first();
}

// Opens the picker in both states, but only an entry being edited takes the code over; while
// browsing nothing is written.
void TFormKnowledgeBase::ButtonSuchCodeClick() {
    const bool editing = isEditing();
    SuchCodeWaehlen(EditSuchCode, EditSuchCode->text(), editing, false);
    // The state is tested again because editing may have ended while the picker was open, and an
    // empty result means that no code was taken.
    if (!editing || !isEditing() || TFormSuchCode::TakeResult.isEmpty())
        return;
    m_.TKnowledgeBase.fieldByName(QStringLiteral("SuchCode")).setValue(TFormSuchCode::TakeResult);
    EditSuchCode->setFocus();
    // Puts the cursor behind the code without selecting it, so further typing extends the code
    // instead of replacing it.
    EditSuchCode->end(false);
}

void TFormKnowledgeBase::FocusFirstEdit() {
    EditSuchCode->setFocus();
    if (m_.TKnowledgeBase.state() == db::State::Insert)
        ButtonSuchCodeClick();
}

// Compares the state after the key with the one memberKeyDown noted before it. A key that takes
// the table from browsing to Insert opens the picker; a key pressed within an entry already new
// does not.
void TFormKnowledgeBase::afterDataSetKey() {
    if (!neuVorTaste_ && m_.TKnowledgeBase.state() == db::State::Insert)
        FocusFirstEdit();
}

bool TFormKnowledgeBase::memberKeyDown(QKeyEvent& event) {
    // Only a key that starts a new entry opens the picker afterwards.
    neuVorTaste_ = m_.TKnowledgeBase.state() == db::State::Insert;
    // F5 in the search code while editing opens the search codes.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event.key() == Qt::Key_F5 && plain && isEditing() && EditSuchCode->hasFocus()) {
        ButtonSuchCodeClick();
        return true;
    }
    // F5 while browsing is the quick search.
    if (event.key() == Qt::Key_F5 && plain && !isEditing()) {
        QuickSearch();
        return true;
    }
    // False leaves the key to the base form, including F5 with Ctrl, Shift or Alt and F5 while
    // editing outside the search code.
    return false;
}

// Moves the shared table's cursor to the entry. An id of 0 or less stands for no entry and returns
// false without a search, so the result of aktuellerEintrag can be passed in unchecked.
bool TFormKnowledgeBase::zeigeEintrag(int id) {
    return id > 0 && m_.TKnowledgeBase.locate(QStringLiteral("ID"), {id});
}

// Gives 0 whenever no stored entry is current: table closed, table empty, or a new entry not yet
// posted.
int TFormKnowledgeBase::aktuellerEintrag() const {
    db::Table& t = m_.TKnowledgeBase;
    if (!t.isOpen() || t.isEmpty() || t.state() == db::State::Insert)
        return 0;
    return t.fieldByName(QStringLiteral("ID")).asInteger();
}

void TFormKnowledgeBase::IndexSearch() {
    if (!dienste_.indexSuche || !postPending())
        return;
    int id = 0;
    {
        // Lives only in this block, so the keyword table has lost the rule and is back on its
        // default index before the cursor of the entries moves.
        const IndexTexte texte(m_);
        id = dienste_.indexSuche(m_.TKnowledgeBaseIndex, letzterSuchtext_);
    }
    // Without a chosen entry the id stays 0 or below and the form keeps the entry it showed.
    if (id > 0)
        zeigeEintrag(id);
    DBGrid->setFocus();
}

// Returns the number of the entry current when the window closed, or 0 if there was none. The
// module must outlive the call, since the form works on its tables directly.
int ShowKnowledgeBase(TDatenModulKnowledgeBase& module, const KnowledgeBaseDienste& dienste,
                      int eintrag, QWidget* parent) {
    TFormKnowledgeBase form(module, dienste, parent ? parent->window() : nullptr);
    form.setTakeMode(false);
    // With `eintrag` 0, or a number no longer in the table, the window begins at the first entry.
    if (!form.zeigeEintrag(eintrag))
        module.TKnowledgeBase.first();
    ui::runModal(form);
    // Read while the form still exists; restoreSize of the next form takes them up.
    TFormKnowledgeBase::GespeicherteHoehe = form.height();
    TFormKnowledgeBase::GespeichertePanelHoehe = form.Panel->height();
    const int shown = form.aktuellerEintrag();
    // The table belongs to the module and outlives this form, so it goes back to the default
    // index. The entry to return was read beforehand and does not depend on where the cursor
    // stands after this.
    module.TKnowledgeBase.setIndexName(QString());
    return shown;
}

}  // namespace vx::calendar::knowledge
