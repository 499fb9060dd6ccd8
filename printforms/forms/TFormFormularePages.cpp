// The designer's pages and menus.
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/MemoLinkKlick.h"
#include "printforms/forms/TFormFormulare.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tab widget is the parent from the start, so Qt frees the page with it. The object name is
// what findChild and style rules go by; the caption is display text. Names pass through
// fromLatin1, so keep them to Latin-1 characters.
QWidget* page(QTabWidget* pages, const char* name, const QString& caption) {
    auto* w = new QWidget(pages);
    w->setObjectName(QString::fromLatin1(name));
    pages->addTab(w, caption);
    return w;
}

// The box is parented here but not placed: the caller must still add it to a layout, otherwise it
// sits unmanaged at the top left of its parent.
QGroupBox* group(QWidget* parent, const char* name, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

}  // namespace

// Needs Panel and its layout to exist. It creates Memo, which buildMenus uses as a parent and as a
// signal source, so this has to run before buildMenus. The three build functions for the larger
// pages return parentless widgets, which get their parent when addWidget puts them into a page's
// layout.
void TFormFormulare::buildPages() {
    PageControl = new QTabWidget(Panel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Inserts the pages in front of the panel's last layout item: with three items the index is 2,
    // so the old third item stays at the bottom. An empty layout gives -1, which Qt takes as
    // append. Stretch 1 lets the pages take the spare height.
    panelLayout()->insertWidget(panelLayout()->count() - 1, PageControl, 1);
    TabSheetEinstellungen =
        page(PageControl, "TabSheetEinstellungen", QStringLiteral("Einstellungen"));
    auto* settings = new QVBoxLayout(TabSheetEinstellungen);
    settings->addWidget(buildEinstellungen());

    TabSheetForm = page(PageControl, "TabSheetForm", QStringLiteral("Formular"));
    Memo = addMemo(TabSheetForm, QStringLiteral("Formular"), QStringLiteral("Memo"));
    // Without wrapping, one line of the form text stays one line on screen, however narrow the
    // window is.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(TabSheetForm))->addWidget(Memo);
    // Connected once the memo exists, so the cursor display follows typing, clicks and cursor
    // moves made by code alike.
    connect(Memo, &QPlainTextEdit::cursorPositionChanged, this, [this] { showCursor(); });

    TabSheetInit = page(PageControl, "TabSheetInit", QStringLiteral("Initialisierung"));
    auto* init = new QHBoxLayout(TabSheetInit);
    LabelInit = new QLabel(QStringLiteral("Initialisierung"), TabSheetInit);
    LabelInit->setObjectName(QStringLiteral("LabelInit"));
    // Keeps the label level with the first line of the memo; by default it would be centred beside
    // the memo's full height.
    LabelInit->setAlignment(Qt::AlignTop);
    MemoInit = addMemo(TabSheetInit, QStringLiteral("Initialisierung"), QStringLiteral("MemoInit"));
    init->addWidget(LabelInit);
    init->addWidget(MemoInit, 1);

    TabSheetEtikett = page(PageControl, "TabSheetEtikett", QStringLiteral("manuelle Felder"));
    (new QVBoxLayout(TabSheetEtikett))->addWidget(buildEtikett());
    // The page is built in full and then only its tab is hidden, so its bound controls exist from
    // the start. setTabVisible wants an index, and indexOf finds it even if tabs are added or
    // reordered above.
    PageControl->setTabVisible(PageControl->indexOf(TabSheetEtikett), false);

    TabSheetTab = page(PageControl, "TabSheetTab", QStringLiteral("Tabulatoren-Bezeichner"));
    (new QVBoxLayout(TabSheetTab))->addWidget(buildNamen());
    TabSheetVariablen =
        page(PageControl, "TabSheetVariablen", QStringLiteral("Variablen-Bezeichner"));
    (new QVBoxLayout(TabSheetVariablen))->addWidget(buildVariablen());
    TabSheetHilfe = page(PageControl, "TabSheetHilfe", QStringLiteral("Hilfe"));
    MemoHilfe = addMemo(TabSheetHilfe, QStringLiteral("Hilfe"), QStringLiteral("MemoHilfe"));
    (new QVBoxLayout(TabSheetHilfe))->addWidget(MemoHilfe);
    // A double click on a word offers its links, to an employee who uses them.
    for (vx::ui::DbMemo* m : {Memo, MemoInit, MemoHilfe})
        m->viewport()->installEventFilter(new vx::ui::MemoLinkKlick(m, [] {
            // The data module and the employee's right are looked up when the filter asks, not
            // while the pages are built, so a later change of user counts. With no data module the
            // answer is no.
            TDatenModul* dm = DatenModul();
            return dm && vx::core::MemoLinksErlaubt(dm->TBenutzerLink);
        }));
}

// Stacks three groups: page setup, export options and tab stops. Several controls here share a
// table field: PosDruckenBis, PosZusammenhalten and TabText1 to TabText3 each appear both in the
// export group and in another one. Renaming or converting such a field therefore affects both
// uses.
QWidget* TFormFormulare::buildEinstellungen() {
    auto* w = new QWidget;
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    GroupBoxSeite = group(w, "GroupBoxSeite", QStringLiteral(" Seite "));
    auto* s = new QGridLayout(GroupBoxSeite);
    ComboBoxFont = new QComboBox(GroupBoxSeite);
    ComboBoxFont->setObjectName(QStringLiteral("ComboBoxFont"));
    // A font name that is not in the list can be typed. The text-changed signal then fires on each
    // keystroke, so the handler below also sees half-typed names.
    ComboBoxFont->setEditable(true);
    s->addWidget(new QLabel(QStringLiteral("Schrift"), GroupBoxSeite), 0, 0);
    s->addWidget(ComboBoxFont, 0, 1, 1, 3);
    PanelFont = new QLabel(QStringLiteral("-# Schriftprobe 1234..890 !%&&? #-"), GroupBoxSeite);
    PanelFont->setObjectName(QStringLiteral("PanelFont"));
    s->addWidget(PanelFont, 0, 4, 1, 4);
    // The signal comes both from the user and from code that sets the box's text. The sample
    // follows in either case, but the field is written only while the record is being edited and
    // only if the value differs. Without these tests, merely showing a record's font would write
    // it back.
    connect(ComboBoxFont, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        PanelFont->setFont(QFont(name));
        if (isEditing() && table()->fieldByName(QStringLiteral("SchriftArt")).asString() != name)
            table()->fieldByName(QStringLiteral("SchriftArt")).setValue(name);
    });
    addEdit(s, 1, 0, QStringLiteral("Größe"), QStringLiteral("SchriftGroesse"),
            QStringLiteral("EditSchriftGroesse"));
    s->addWidget(new QLabel(QStringLiteral("Ränder [mm]"), GroupBoxSeite), 2, 0);
    addEdit(s, 2, 1, QStringLiteral("oben"), QStringLiteral("RandOben"),
            QStringLiteral("EditRandOben"));
    RandUntenEdit = addEdit(s, 2, 3, QStringLiteral("unten"), QStringLiteral("RandUnten"),
                            QStringLiteral("EditRandUnten"));
    addEdit(s, 3, 1, QStringLiteral("links"), QStringLiteral("RandLinks"),
            QStringLiteral("EditRandLinks"));
    RandRechtsEdit = addEdit(s, 3, 3, QStringLiteral("rechts"), QStringLiteral("RandRechts"),
                             QStringLiteral("EditRandRechts"));
    addEdit(s, 1, 5, QStringLiteral("Positionen drucken bis"), QStringLiteral("PosDruckenBis"),
            QStringLiteral("EditPosDruckenBis"));
    addEdit(s, 2, 5, QStringLiteral("Fuß drucken ab"), QStringLiteral("FussDruckenAb"),
            QStringLiteral("EditFussDruckenAb"));
    addEdit(s, 3, 5, QStringLiteral("Pos. zusammenhalten bis"), QStringLiteral("PosZusammenhalten"),
            QStringLiteral("EditPosZusammenhalten"));
    addEdit(s, 4, 5, QStringLiteral("Abstand zu Tab bei Rechts"), QStringLiteral("TabAbstand"),
            QStringLiteral("EditTabAbstand"));
    addEdit(s, 4, 1, QStringLiteral("Faktor Zeilenabstand"), QStringLiteral("ZeilenFaktor"),
            QStringLiteral("EditZeilenFaktor"));
    // Captions and values are parallel lists: Hochformat goes with "0" and Querformat with "1".
    // Reordering one list alone would change what existing records mean.
    vx::ui::DbRadioGroup* ausrichtung =
        addRadio(GroupBoxSeite, QString(), QStringLiteral("Ausrichtung"),
                 QStringLiteral("RadioGroupAusrichtung"),
                 {QStringLiteral("Hochformat"), QStringLiteral("Querformat")},
                 {QStringLiteral("0"), QStringLiteral("1")});
    sideBySide(ausrichtung);
    s->addWidget(ausrichtung, 5, 0, 1, 4);
    box->addWidget(GroupBoxSeite);

    // This group gives page fields a second meaning: the separator choice sits in PosDruckenBis
    // and the quoting choice in PosZusammenhalten, fields that the page group above offers as
    // plain edits.
    GroupBoxCSV = group(w, "GroupBoxCSV", QStringLiteral(" Export-Optionen "));
    auto* c = new QGridLayout(GroupBoxCSV);
    // Shared by both radio groups, so each needs exactly four captions. Choosing Semikolon, the
    // second caption, corresponds to "2"; "4" is Anderes, whose character comes from the edit
    // below the group.
    const QStringList choice{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4")};
    vx::ui::DbRadioGroup* trenner =
        addRadio(GroupBoxCSV, QStringLiteral(" Trennzeichen "), QStringLiteral("PosDruckenBis"),
                 QStringLiteral("RadioGroupTrenner"),
                 {QStringLiteral("Tabulator"), QStringLiteral("Semikolon (;)"),
                  QStringLiteral("Komma (,)"), QStringLiteral("Anderes:")},
                 choice);
    vx::ui::DbRadioGroup* maske =
        addRadio(GroupBoxCSV, QStringLiteral(" Maskierungszeichen "),
                 QStringLiteral("PosZusammenhalten"), QStringLiteral("RadioGroupMaske"),
                 {QStringLiteral("keine"), QStringLiteral("Anführungszeichen (\")"),
                  QStringLiteral("Hochkomma (')"), QStringLiteral("Anderes:")},
                 choice);
    c->addWidget(trenner, 0, 0, 1, 2);
    c->addWidget(maske, 0, 2, 1, 2);
    // Holds the character for Anderes and accepts a single one. TabText1 is also the name of the
    // first tab stop, so the two uses share one value per record.
    addEdit(c, 1, 0, QString(), QStringLiteral("TabText1"), QStringLiteral("EditTrenner"))
        ->setMaxLength(1);
    addEdit(c, 1, 2, QString(), QStringLiteral("TabText2"), QStringLiteral("EditMaske"))
        ->setMaxLength(1);
    addEdit(c, 2, 0, QStringLiteral("Ersetzen durch"), QStringLiteral("TabText3"),
            QStringLiteral("EditErsetzen"));
    // An explicitly hidden child stays hidden when its parent is shown, so this group appears only
    // after an explicit call to show it.
    GroupBoxCSV->hide();
    box->addWidget(GroupBoxCSV);

    GroupBoxTabulatoren = group(w, "GroupBoxTabulatoren", QStringLiteral(" Tabulatoren [mm] "));
    auto* t = new QGridLayout(GroupBoxTabulatoren);
    // Twenty stops in two rows of ten. For i = 13 the holder is Tab14, bound to fields TabText14
    // and Tab14, and placed in row 1, column 3.
    for (int i = 0; i < 20; ++i) {
        // One widget per tab stop: its name above its position, shown or hidden together.
        auto* holder = new QWidget(GroupBoxTabulatoren);
        holder->setObjectName(QStringLiteral("Tab%1").arg(i + 1));
        auto* hg = new QGridLayout(holder);
        hg->setContentsMargins(0, 0, 0, 0);
        vx::ui::DbEdit* name = addEdit(hg, 0, 0, QString(), QStringLiteral("TabText%1").arg(i + 1),
                                       QStringLiteral("EditTabName%1").arg(i + 1));
        // The name is only displayed here; buildNamen offers the same TabText field for editing.
        // Without focus it is also skipped by the Tab key, which goes from position to position.
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::NoFocus);
        addEdit(hg, 1, 0, QString::number(i + 1), QStringLiteral("Tab%1").arg(i + 1),
                QStringLiteral("EditTab%1").arg(i + 1));
        t->addWidget(holder, i / 10, i % 10);
        // The array counts from 0 while object and field names count from 1: entry 0 is the holder
        // Tab1. The array must have room for 20 entries.
        TabEdits[std::size_t(i)] = holder;
    }
    box->addWidget(GroupBoxTabulatoren);
    box->addStretch(1);
    return w;
}

// Label forms have no fields of their own for size and count; they use tab stop fields from 11
// upwards. Tab11 to Tab14 hold width, height and the two counts, and TabText11 to TabText20 hold
// the manual fields. The same fields appear as ordinary tab stops in buildEinstellungen and
// buildNamen.
QWidget* TFormFormulare::buildEtikett() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    GroupBoxEttForm = group(w, "GroupBoxEttForm", QStringLiteral(" Etikettenformat "));
    auto* f = new QGridLayout(GroupBoxEttForm);
    addEdit(f, 0, 0, QStringLiteral("Breite [mm]"), QStringLiteral("Tab11"),
            QStringLiteral("EditEttBreite"));
    addEdit(f, 1, 0, QStringLiteral("Höhe [mm]"), QStringLiteral("Tab12"),
            QStringLiteral("EditEttHoehe"));
    GroupBoxEttAnzahl = group(w, "GroupBoxEttAnzahl", QStringLiteral(" Anzahl der Etiketten "));
    auto* a = new QGridLayout(GroupBoxEttAnzahl);
    addEdit(a, 0, 0, QStringLiteral("horizontal"), QStringLiteral("Tab13"),
            QStringLiteral("EditEttHorizontal"));
    addEdit(a, 1, 0, QStringLiteral("vertikal"), QStringLiteral("Tab14"),
            QStringLiteral("EditEttVertikal"));
    GroupBoxVorgaben = group(w, "GroupBoxVorgaben", QStringLiteral(" manuelle Felder "));
    auto* v = new QGridLayout(GroupBoxVorgaben);
    // Each row pairs two text fields five apart: name in TabText11 to 15, preset in TabText16 to
    // 20. For i = 2 the row is m.3 with TabText13 and TabText18, and its tooltip names {VS.27}.
    // The offsets 11, 16 and 25 have to move together.
    for (int i = 0; i < 5; ++i) {
        addEdit(v, i, 0, QStringLiteral("Feld m.%1").arg(i + 1),
                QStringLiteral("TabText%1").arg(11 + i),
                QStringLiteral("EditManuell%1").arg(i + 1));
        addEdit(v, i, 2, QString(), QStringLiteral("TabText%1").arg(16 + i),
                QStringLiteral("EditVorgabe%1").arg(i + 1))
            ->setToolTip(QStringLiteral("Formularfeld {VS.%1}").arg(25 + i));
    }
    GroupBoxEttOpt = group(w, "GroupBoxEttOpt", QString());
    auto* o = new QGridLayout(GroupBoxEttOpt);
    addCheck(o, 0, -1, QStringLiteral("Etiketten waagerecht auf dem Bogen verteilen"),
             QStringLiteral("EtikettenVerteilung"), QStringLiteral("CheckBoxVerteilung"));
    GroupBoxAuswahl = group(w, "GroupBoxAuswahl", QStringLiteral(" Auswahlen "));
    auto* s = new QGridLayout(GroupBoxAuswahl);
    // Each selection is a pair of fields: AuswahlFeld1 with Auswahl1, AuswahlFeld2 with Auswahl2.
    // The second takes the options as one text separated by semicolons, as the label below tells
    // the user.
    for (int i = 0; i < 2; ++i) {
        addEdit(s, i, 0, QStringLiteral("Auswahl a.%1").arg(i + 1),
                QStringLiteral("AuswahlFeld%1").arg(i + 1),
                QStringLiteral("EditAuswahlFeld%1").arg(i + 1));
        addEdit(s, i, 2, QString(), QStringLiteral("Auswahl%1").arg(i + 1),
                QStringLiteral("EditAuswahl%1").arg(i + 1));
    }
    s->addWidget(new QLabel(QStringLiteral("Optionen mit Semikolon trennen"), GroupBoxAuswahl), 2,
                 3);
    grid->addWidget(GroupBoxEttForm, 0, 0);
    grid->addWidget(GroupBoxEttAnzahl, 0, 1);
    grid->addWidget(GroupBoxVorgaben, 1, 0, 1, 2);
    grid->addWidget(GroupBoxEttOpt, 2, 0, 1, 2);
    grid->addWidget(GroupBoxAuswahl, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, so the groups stay packed at the top. A further
    // group in row 4 needs this index raised.
    grid->setRowStretch(4, 1);
    return w;
}

// Edits the same twenty TabText fields that the settings page shows read-only. The object names
// differ on purpose of lookup: EditTabText14 here, EditTabName14 there.
QWidget* TFormFormulare::buildNamen() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    for (int i = 0; i < 20; ++i) {
        auto* holder = new QWidget(w);
        auto* hg = new QGridLayout(holder);
        hg->setContentsMargins(0, 0, 0, 0);
        addEdit(hg, 0, 0, QString::number(i + 1), QStringLiteral("TabText%1").arg(i + 1),
                QStringLiteral("EditTabText%1").arg(i + 1));
        // Runs down the columns, unlike the settings page, which runs along the rows: i = 13, stop
        // 14, lands in row 3 of the second column.
        grid->addWidget(holder, i % 10, i / 10);
        TabNameEdits[std::size_t(i)] = holder;
    }
    grid->setRowStretch(10, 1);
    return w;
}

QWidget* TFormFormulare::buildVariablen() {
    auto* w = new QWidget;
    auto* grid = new QGridLayout(w);
    // One row per variable type. The field entry is the stem of the table's column names, so it
    // must match them exactly; caption and letter only form the label.
    const struct {
        const char* caption;
        const char* letter;
        const char* field;
    } kinds[] = {{"Ganzzahl", "i", "Integer"},
                 {"Zahl", "r", "Float"},
                 {"Text", "s", "String"},
                 {"Datum", "d", "Date"}};
    // Variables count from 0, unlike tab stops. For k = 2 and i = 3 the label is "Text s.3", the
    // field String3 and the control EditString3, in row 3 from column 4. The factor 2 reserves two
    // grid columns per type.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 10; ++i)
            addEdit(
                grid, i, k * 2,
                QStringLiteral("%1 %2.%3")
                    .arg(QString::fromLatin1(kinds[k].caption),
                         QString::fromLatin1(kinds[k].letter))
                    .arg(i),
                QString::fromLatin1(kinds[k].field) + QString::number(i),
                QStringLiteral("Edit") + QString::fromLatin1(kinds[k].field) + QString::number(i));
    grid->setRowStretch(10, 1);
    return w;
}

// Needs the form's layout, DBGrid and Memo, so it runs after buildPages. It fills the menu bar
// first, then the grid's popup menu, then the memo's.
void TFormFormulare::buildMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Handing the bar to the layout reserves its height above the content. layout() is used
    // unchecked, so the form must already have one.
    layout()->setMenuBar(MainMenu);
    // Creates one entry as a child of its menu, which is why findChild can reach it by name later.
    // The slot is connected through connectGuarded instead of a plain connect. An omitted key is
    // an empty sequence, meaning no shortcut.
    const auto item = [this](QMenu* menu, const char* name, const QString& text, auto slot,
                             const QKeySequence& key = {}) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        vx::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* konfig = MainMenu->addMenu(QStringLiteral("&Konfiguration"));
    Druckerzuweisung =
        item(konfig, "Druckerzuweisung1", QStringLiteral("&Druckerzuweisung"), [this] {
            // The service is optional: if none was supplied, the entry does nothing. The export
            // and import entries below work the same way and pass on the form's own table by
            // reference, not a copy.
            if (services_.druckerzuweisung)
                services_.druckerzuweisung(this);
        });
    item(konfig, "Schriftanpassen1", QStringLiteral("Schrift für Editor anpassen"),
         [this] { Schriftanpassen1Click(); });
    QMenu* test = konfig->addMenu(QStringLiteral("Testdrucker wählen"));
    test->setObjectName(QStringLiteral("TestdruckerWaehlen1"));
    // The lambda captures i by value, since it runs long after the loop has ended. Index 0 is test
    // printer 1, so the number passed on matches the caption. The name is left empty at first
    // because it is numbered just below.
    for (int i = 0; i < 9; ++i) {
        TestDrucker[std::size_t(i)] =
            item(test, "", QString::number(i + 1), [this, i] { TestdruckerWaehlen(i + 1); });
        TestDrucker[std::size_t(i)]->setObjectName(QStringLiteral("TestDrucker%1").arg(i + 1));
        TestDrucker[std::size_t(i)]->setCheckable(true);
    }
    item(konfig, "Offset1", QStringLiteral("&Offset des Testdruckers anzeigen"),
         [this] { ButtonOffsetClick(); });
    FormularExportieren =
        item(konfig, "Formularexportieren1", QStringLiteral("Formular &exportieren"), [this] {
            if (services_.exportForm)
                services_.exportForm(this, *table());
        });
    FormularImportieren =
        item(konfig, "Formularimportieren1", QStringLiteral("Formular &importieren"), [this] {
            if (services_.importForm)
                services_.importForm(this, *table());
        });
    DatenimportAssistent =
        item(konfig, "ImportAssistent1", QStringLiteral("Datenimport-&Assistent"),
             [this] { ImportAssistent1Click(); });
    // close() goes through the normal close event, so leaving by the menu is treated like closing
    // the window by its frame.
    item(
        konfig, "FormularFensterschlieen1", QStringLiteral("Formularfenster schließen"),
        [this] { close(); }, QKeySequence(Qt::ALT | Qt::Key_F4));
    QMenu* suche = MainMenu->addMenu(QStringLiteral("&Suche"));
    item(suche, "AnzeigeFormulareFiltern", QStringLiteral("Anzeige der Formulare filtern"),
         [this] { AnzeigeFormulareFilternClick(); });
    QMenu* formular = MainMenu->addMenu(QStringLiteral("Formular"));
    BereicheEinfuegen = item(formular, "Bereicheeinfuegen1", QStringLiteral("Bereiche einfügen"),
                             [this] { ButtonBereicheClick(); });
    TabellenFeld = item(
        formular, "TabellenFeld1", QStringLiteral("Tabellen-Feld auswählen"),
        [this] { ButtonFelderClick(); }, QKeySequence(Qt::Key_F5));
    VariablenBezeichner = item(
        formular, "VariablenBezeichner1", QStringLiteral("Variablen-Bezeichner auswählen"),
        [this] { ButtonVarNamesClick(); }, QKeySequence(Qt::CTRL | Qt::Key_F5));
    TabStopAuswaehlen = item(
        formular, "TabStop1", QStringLiteral("TabStop auswählen"), [this] { ButtonTabStopClick(); },
        QKeySequence(Qt::Key_F6));
    UebersichtTextbausteine = item(
        formular, "UebersichtTextbausteine1", QStringLiteral("Übersicht Textbausteine"),
        [this] { ButtonTBSClick(); }, QKeySequence(Qt::Key_F9));
    TextbausteinLaden = item(
        formular, "TextbausteinLaden1", QStringLiteral("Textbaustein laden"),
        [this] { TextbausteinLadenClick(); }, QKeySequence(Qt::CTRL | Qt::Key_F9));
    TextbausteinSpeichern = item(
        formular, "TextbausteinSpeichern1", QStringLiteral("Textbaustein speichern"),
        [this] { TextbausteinSpeichernClick(); }, QKeySequence(Qt::ALT | Qt::Key_F9));

    // The grid's page-format menu.
    auto* grid = new QMenu(DBGrid);
    grid->setObjectName(QStringLiteral("PopupMenuGrid"));
    FormatMerken = item(grid, "FormatMerken1", QStringLiteral("Format merken"),
                        [this] { FormatMerkenClick(); });
    FormatZuweisen = item(grid, "FormatZuweisen1", QStringLiteral("Format zuweisen"),
                          [this] { FormatZuweisenClick(); });
    // Nothing has been remembered yet when the menu is built, so there is no format to assign.
    FormatZuweisen->setEnabled(false);
    // With this policy Qt emits the signal connected below; under the default policy it would not,
    // and the menu would not open.
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the position is relative to the viewport, so it is mapped from there;
    // mapping from the grid itself would be off by the header and frame.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { grid->popup(DBGrid->viewport()->mapToGlobal(at)); });

    // Parented to the memo, so it is freed with it and the memo must exist by now.
    PopupMenuFormular = new QMenu(Memo);
    PopupMenuFormular->setObjectName(QStringLiteral("PopupMenuFormular"));
    // The object name belongs to the submenu itself, not to an action. The handler that enables
    // the entries has to look it up as a QMenu for that reason.
    QMenu* indent = PopupMenuFormular->addMenu(QStringLiteral("Bedingungen einrücken"));
    indent->setObjectName(QStringLiteral("Bedingungeneinruecken1"));
    // The argument is the number of characters per indent step as given in the caption; 0 removes
    // the indent.
    item(indent, "KeineEinrueckung1", QStringLiteral("Keine Einrückung"),
         [this] { EinrueckenClick(0); });
    item(indent, "ZweiZeichen1", QStringLiteral("zwei Zeichen"), [this] { EinrueckenClick(2); });
    item(indent, "VierZeichen1", QStringLiteral("vier Zeichen"), [this] { EinrueckenClick(4); });
    QMenu* fonts = PopupMenuFormular->addMenu(QStringLiteral("Schriftart"));
    for (const char* name : {"MS Sans Serif", "Courier", "Courier New"}) {
        QAction* a = fonts->addAction(QString::fromLatin1(name));
        // Capturing the bare pointer is fine because it points to a string literal, which lives as
        // long as the program. Only the family is replaced in a copy of the current font, so the
        // size stays; no table field is written here.
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, name] {
            QFont f = Memo->font();
            f.setFamily(QString::fromLatin1(name));
            Memo->setFont(f);
        });
    }
    item(
        PopupMenuFormular, "Suchen1", QStringLiteral("Suchen ..."), [this] { SuchenClick(false); },
        QKeySequence(Qt::CTRL | Qt::Key_F));
    item(PopupMenuFormular, "SuchenErsetzen1", QStringLiteral("Suchen und Ersetzen ..."),
         [this] { SuchenClick(true); });
    item(PopupMenuFormular, "Rueckgaengig1", QStringLiteral("Rückgängig"),
         [this] { Memo->undo(); });
    item(PopupMenuFormular, "Ausschneiden1", QStringLiteral("Ausschneiden"),
         [this] { Memo->cut(); });
    item(PopupMenuFormular, "Kopieren1", QStringLiteral("Kopieren"), [this] { Memo->copy(); });
    item(PopupMenuFormular, "Einfuegen1", QStringLiteral("Einfügen"), [this] { Memo->paste(); });
    // textCursor() returns a copy, but deleting through it changes the document itself, and
    // without a selection nothing happens. Such an edit ignores a read-only flag on the memo, so
    // disabling this entry outside editing is what prevents it.
    item(PopupMenuFormular, "Loeschen1", QStringLiteral("Löschen"),
         [this] { Memo->textCursor().removeSelectedText(); });
    item(PopupMenuFormular, "AllesAuswaehlen1", QStringLiteral("Alles auswählen"),
         [this] { Memo->selectAll(); });
    Memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Read anew each time the menu opens, so the entries match the current state of the
        // record.
        const bool editing = isEditing();
        // Lists the entries that change the text. Searching, copying, selecting all and the
        // display font stay available while the record is only viewed. A new entry that changes
        // text belongs in this list.
        for (const char* n : {"Bedingungeneinruecken1", "SuchenErsetzen1", "Rueckgaengig1",
                              "Ausschneiden1", "Einfuegen1", "Loeschen1"})
            if (QAction* a = PopupMenuFormular->findChild<QAction*>(QString::fromLatin1(n)))
                a->setEnabled(editing);
        // The name stands for a submenu, so the action lookup in the loop finds nothing for it and
        // skips it. Disabling the QMenu also greys out its entry in the parent menu.
        if (auto* m =
                PopupMenuFormular->findChild<QMenu*>(QStringLiteral("Bedingungeneinruecken1")))
            m->setEnabled(editing);
        PopupMenuFormular->popup(Memo->mapToGlobal(at));
    });
}
