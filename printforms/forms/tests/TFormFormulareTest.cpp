/*
 * Tests the form designer window, from its layout per form type and the text commands to search,
 * filter, test print and closing. The window works on the current record of the form table; text
 * commands need that record in edit state, and key-driven ones also the focus in the memo, which
 * showOn() and editText() arrange. What the designer needs from the rest of the program comes in
 * through a struct of callbacks, so a test can replace them and record the calls. Dialogs are
 * scripted beforehand, since a modal window blocks the call that opens it. A second fixture runs
 * the designer from the catalogue with the print engine behind it.
 */
#include "core/employees/EmployeeRights.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Table.h"
#include "platform/print/PdfDevice.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/Dialling.h"
#include "printforms/DefaultForms.h"
#include "printforms/FormulareRules.h"
#include "printforms/Formulartyp.h"
#include "printforms/forms/PrintFormsRegistration.h"
#include "printforms/forms/TDlgFormularFilter.h"
#include "printforms/forms/TDlgFormularSchrift.h"
#include "printforms/forms/TDlgFormularSuchen.h"
#include "printforms/forms/TDlgTabStop.h"
#include "printforms/forms/TDlgVarName.h"
#include "printforms/forms/TFormFormulare.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/tests/TableValues.h"
#include "shell/search/ExtraFields.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

using vx::db::State;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The designer over a form table with the forms the test adds; the services record what the
// window asks of them.
class TFormFormulareTest : public vx::test::ClientFixture {
protected:
    TFormFormulareTest() : rules(*dm->TFormulare) {
        vx::core::BenutzerRechte().ModulFormulare = true;
        // Two record kinds get a real name and the others a dash. The designer leaves the dashes
        // out, so its table list has exactly the entries 10 and 11.
        vx::shell::setDatensatzArtName([](int kind, bool) {
            return kind == 10   ? QStringLiteral("Adressen")
                   : kind == 11 ? QStringLiteral("Ansprechpartner")
                                : QStringLiteral("-");
        });
        rules.install();
        if (!t().isOpen())
            t().open();
        vx::printforms::FormDesignerServices s;
        // The callbacks capture the fixture and no locals of the constructor, because the window
        // calls them long after the constructor has returned.
        s.userOptions = [this] { return &options; };
        s.printerFonts = [] { return QStringList{"DejaVu Sans", "DejaVu Sans Mono"}; };
        // Notes the form key and the slot, for example RECHNUNG@8, and answers with printSucceeds,
        // so a test can play a failed print without a printer.
        s.testPrint = [this](Table& f, int slot) {
            printed << f.fieldByName("IDa").asString() + "@" + QString::number(slot);
            return printSucceeds;
        };
        form.emplace();
        form->setServices(s);
        // The window gets a pointer to the criteria held by the rules, so what the filter dialog
        // stores is seen by both. The callback sets the visibility answer before it switches the
        // table's filter, so that the records are judged by the new answer.
        form->setFilter(&rules.designerFilter(), [this](bool on) {
            rules.hooks().designerVisible = [on] { return on; };
            t().setFiltered(on);
        });
    }
    // The window is destroyed while the rules and the options it refers to still exist. The name
    // function and the right are global and would carry over to later tests if they were not set
    // back.
    ~TFormFormulareTest() override {
        form.reset();
        vx::shell::setDatensatzArtName({});
        vx::core::BenutzerRechte().ModulFormulare = false;
    }

    Table& t() { return *dm->TFormulare; }
    void set(const char* field, const QVariant& v) { t().fieldByName(field).setValue(v); }
    QString get(const char* field) { return t().fieldByName(field).asString(); }
    // The key also serves as the description. The extra fields are written last, so a value given
    // there stands over one that an earlier line caused. Afterwards the new form is the current
    // record.
    void addForm(const char* key, int typ,
                 std::initializer_list<std::pair<const char*, QVariant>> fields = {}) {
        t().append();
        set("IDa", QString::fromLatin1(key));
        set("Bezeichnung", QString::fromLatin1(key));
        set("TypID", typ);
        for (const auto& [name, value] : fields)
            set(name, value);
        t().post();
    }
    // The window must be active for key presses to find a focused widget. A failed ASSERT leaves
    // this helper and not the calling test, which then runs on with another record.
    void showOn(const char* key) {
        form->show();
        QApplication::setActiveWindow(&*form);
        ASSERT_TRUE(t().locate("IDa", {QString::fromLatin1(key)}));
    }
    // The form text in edit with the focus in it.
    void editText(const QString& text) {
        // The record goes into edit first, so that the text set in the memo counts as a change to
        // it. The page is brought to the front before setFocus(), since a memo on a hidden page
        // can't take the focus.
        t().edit();
        form->PageControl->setCurrentWidget(form->TabSheetForm);
        form->Memo->setPlainText(text);
        form->Memo->setFocus();
    }
    bool tabShown(QWidget* page) {
        return form->PageControl->isTabVisible(form->PageControl->indexOf(page));
    }

    vx::printforms::FormulareRules rules;
    vx::core::UserOptionen options;
    QStringList printed;
    bool printSucceeds = true;
    std::optional<TFormFormulare> form;
};

}  // namespace

TEST_F(TFormFormulareTest, TheLayoutFollowsTheTypeClass) {
    addForm("BELEG", 1, {{"TabText12", "x"}});
    addForm("LISTE", 3);
    addForm("EXPORT", 3, {{"DateiAusgabe", 1}});
    addForm("ETIKETT", 4);
    addForm("MAHNUNG", 2);
    // Types 1 and 2 share class 1, type 3 gives class 2 and type 4 class 3. LISTE and EXPORT have
    // the same type and differ in DateiAusgabe alone, which turns on the CSV layout. LISTE comes
    // again at the end to show that the layout is rebuilt correctly after other classes were
    // shown.
    const struct {
        const char* key;
        int klasse;
        bool csv;
        bool etikett;
        const char* etikettCaption;
        bool tab11;
        const char* exportCaption;
        bool exportShown;
        bool tableShown;
    } cases[] = {
        {"BELEG", 1, false, false, "", true, "Prüfformular ohne Ausgabe", true, false},
        {"LISTE", 2, false, true, "manuelle Felder", false, "zum Export in CSV-Datei", true, true},
        {"EXPORT", 2, true, true, "manuelle Felder", false, "zum Export in CSV-Datei", true, true},
        {"ETIKETT", 3, false, true, "Etikettenbogen", false, "zum Export in CSV-Datei", true, true},
        {"MAHNUNG", 1, false, false, "", true, "Prüfformular ohne Ausgabe", false, false},
        {"LISTE", 2, false, true, "manuelle Felder", false, "zum Export in CSV-Datei", true, true},
    };
    form->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(t().locate("IDa", {QString::fromLatin1(c.key)}));
        EXPECT_EQ(form->layoutKlasse(), c.klasse);
        EXPECT_EQ(form->csvModus(), c.csv);
        EXPECT_EQ(form->GroupBoxCSV->isVisible(), c.csv);
        // The CSV group takes the place of the page settings: one of the two is shown, and the tab
        // stop page goes along with the page settings.
        EXPECT_EQ(form->GroupBoxSeite->isVisibleTo(&*form), !c.csv);
        EXPECT_EQ(tabShown(form->TabSheetTab), !c.csv);
        EXPECT_EQ(tabShown(form->TabSheetEtikett), c.etikett);
        if (c.etikett) {
            EXPECT_EQ(form->PageControl->tabText(form->PageControl->indexOf(form->TabSheetEtikett)),
                      QString::fromUtf8(c.etikettCaption));
        }
        // The index counts from 0, so this is the eleventh tab stop. It shows up for class 1 and
        // stays hidden for the others.
        EXPECT_EQ(form->TabEdits[10]->isVisibleTo(&*form), c.tab11);
        EXPECT_EQ(form->DBCheckBoxExport->text(), QString::fromUtf8(c.exportCaption));
        EXPECT_EQ(form->DBCheckBoxExport->isVisibleTo(&*form), c.exportShown);
        EXPECT_EQ(form->ComboBoxTable->isVisibleTo(&*form), c.tableShown);
        EXPECT_TRUE(form->CheckBoxAktiv->isChecked()) << "a new form is active";
        EXPECT_EQ(form->ComboBoxTyp->currentText(),
                  vx::printforms::FormulartypName(t().fieldByName("TypID").asInteger()));
    }
}

TEST_F(TFormFormulareTest, TypeAndTableListsSetTheRecordOnlyWhileEditing) {
    addForm("A", 3, {{"TabellenNummer", 10}});
    showOn("A");
    EXPECT_EQ(form->tabellenNummern(), (QList<int>{10, 11}));
    EXPECT_EQ(form->tabellenEintraege(), (QStringList{"10 Adressen", "11 -  Ansprechpartner"}));
    EXPECT_EQ(form->ComboBoxTable->currentIndex(), 0) << "the first entry is shown";
    // Outside editing a choice goes back.
    form->ComboBoxTable->setCurrentIndex(1);
    // setCurrentIndex() alone doesn't emit activated(), so the signal is sent by hand as if the
    // user had chosen. With the record in browse state the list must jump back to the entry of the
    // stored number 10.
    Q_EMIT form->ComboBoxTable->activated(1);
    EXPECT_EQ(form->ComboBoxTable->currentIndex(), 0);
    t().edit();
    // The list stands on entry 0 after going back, so the 11 that arrives in the record comes from
    // the index carried by the signal.
    Q_EMIT form->ComboBoxTable->activated(1);
    EXPECT_EQ(get("TabellenNummer"), "11");
    // The type list starts with type 1, which makes index 23 type 24. Choosing it also sets the
    // file output, hides the direct print option and locks the export box, so that the user can't
    // switch the output back.
    form->ComboBoxTyp->setCurrentIndex(23);
    Q_EMIT form->ComboBoxTyp->activated(23);
    EXPECT_EQ(get("TypID"), "24");
    EXPECT_EQ(get("DateiAusgabe"), "1");
    EXPECT_FALSE(form->DBCheckBoxDirectPrint->isVisibleTo(&*form));
    EXPECT_FALSE(form->DBCheckBoxExport->isEnabled());
    t().cancel();
}

TEST_F(TFormFormulareTest, CtrlBWrapsTheSelectionAndKeepsItSelected) {
    addForm("A", 1);
    showOn("A");
    editText(QStringLiteral("Summe"));
    form->Memo->selectAll();
    vx::test::pressInWindow(&*form, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(form->Memo->toPlainText(), "{B}Summe{b}");
    // The selection grows to include the new tags. That is why the next command wraps around the
    // first one and gives {I}{B}Summe{b}{i}, with the tags properly nested. An upper-case letter
    // opens a style and the lower-case one closes it.
    EXPECT_EQ(form->Memo->textCursor().selectedText(), "{B}Summe{b}");
    vx::test::pressInWindow(&*form, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(form->Memo->toPlainText(), "{I}{B}Summe{b}{i}");
    t().post();
    EXPECT_EQ(get("Formular"), "{I}{B}Summe{b}{i}");
}

TEST_F(TFormFormulareTest, AreasAreAppendedOrReplaceTheText) {
    addForm("A", 1, {{"Formular", "Kopf"}});
    addForm("E", 4);
    showOn("A");
    // A form of type 1 gets five area lines. No keeps the text, so one line plus five gives 6; Yes
    // clears it first and leaves 5; Cancel inserts nothing and the single line stays.
    const struct {
        DialogResult answer;
        QString before;
        qsizetype lines;
    } cases[] = {{DialogResult::No, "Kopf", 6},
                 {DialogResult::Yes, "", 5},
                 {DialogResult::Cancel, "Kopf", 1}};
    for (const auto& c : cases) {
        editText(QStringLiteral("Kopf"));
        dialogs.expect(MessageKind::Confirmation, "Das Formular ist nicht leer!\nZeilen löschen?",
                       c.answer);
        form->ButtonBereicheClick();
        const QStringList lines = form->Memo->toPlainText().split('\n');
        EXPECT_EQ(lines.size(), c.lines);
        if (c.lines > 1) {
            // Area lines are padded to a fixed width of 87 characters, whatever the length of the
            // title.
            EXPECT_EQ(lines.last().size(), 87);
            EXPECT_TRUE(lines.last().startsWith("{W  Fuß letzte Seite  ==="));
        }
        t().cancel();
    }
    // Type 4 is refused before the question about the existing text, so a single message is
    // scripted here.
    ASSERT_TRUE(t().locate("IDa", {"E"}));
    t().edit();
    dialogs.expect(MessageKind::Error, "Etiketten haben keine Bereiche!");
    form->ButtonBereicheClick();
    t().cancel();
}

TEST_F(TFormFormulareTest, TabStopChooserListsTheStopsOfTheClassAndInserts) {
    // Both forms have a text for a stop above 10, but the chooser offers it just for BELEG. For
    // LISTE the text of stop 11 is a field name and not a tab stop, so its list ends up with one
    // entry.
    addForm("LISTE", 8, {{"TabText2", "Preis"}, {"TabText11", "Feld m.1"}});
    addForm("BELEG", 1, {{"TabText3", "Preis"}, {"TabText12", "Summe"}});
    vx::test::ScriptedWindows windows;
    QStringList listed;
    struct Choice {
        int entry;
        int align;
        int value;
        bool last;
    } choice{};
    // The handler reads the choice by reference. Each case sets it before opening the dialog, so
    // one handler serves the whole table.
    windows.onModal("TDlgTabStop", [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgTabStop&>(f);
        listed.clear();
        for (int i = 0; i < d.ComboBoxTabStop->count(); ++i)
            listed << d.ComboBoxTabStop->itemText(i);
        d.ComboBoxTabStop->setCurrentIndex(choice.entry);
        d.RadioGroupAusrichtung->button(choice.align)->setChecked(true);
        d.EditZusatz->setValue(choice.value);
        d.CheckBoxLetzter->setChecked(choice.last);
        d.ButtonOK->click();
        return d.modalResult();
    });
    // Entry 0 of LISTE is stop 2; right alignment and -2 make {xR2-2}. Entry 1 of BELEG is stop
    // 12, where left alignment adds no letter and the offset keeps its plus sign: {x12+4}. With
    // the last-stop option the chosen entry is ignored and the value follows the W directly:
    // {xW5}.
    const struct {
        const char* key;
        Choice choice;
        QStringList list;
        const char* inserted;
    } cases[] = {
        {"LISTE", {0, 1, -2, false}, {"2 - Preis"}, "{xR2-2}"},
        {"BELEG", {1, 0, 4, false}, {"3 - Preis", "12 - Summe"}, "{x12+4}"},
        {"BELEG", {0, 0, 5, true}, {"3 - Preis", "12 - Summe"}, "{xW5}"},
    };
    showOn("LISTE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(t().locate("IDa", {QString::fromLatin1(c.key)}));
        editText({});
        choice = c.choice;
        form->ButtonTabStopClick();
        EXPECT_EQ(listed, c.list);
        EXPECT_EQ(form->Memo->toPlainText(), QString::fromLatin1(c.inserted));
        t().cancel();
    }
    // Without the focus in the text, and for a file output.
    form->EditKennung->setFocus();
    dialogs.expect(MessageKind::Error, "Der Cursor befindet sich nicht im Formulartext!");
    form->ButtonTabStopClick();
    ASSERT_TRUE(t().locate("IDa", {"LISTE"}));
    // The focus was not put back into the text, yet the message about file output is the one that
    // appears: that check comes before the one for the cursor.
    t().edit();
    set("DateiAusgabe", 1);
    dialogs.expect(MessageKind::Error, "Keine Tabulatoren bei Datei-Ausgabe!");
    form->ButtonTabStopClick();
    t().cancel();
}

TEST_F(TFormFormulareTest, VariableChooserGivesTheReferenceName) {
    addForm("A", 1, {{"Integer0", "Anzahl"}, {"Date3", "Lieferdatum"}});
    vx::test::ScriptedWindows windows;
    QStringList listed;
    // The list is made from the variable fields that have a name, in the form of type letter,
    // number and name. Row 1 is d.3 - Lieferdatum, and the inserted reference is {Vd.Lieferdatum}:
    // it holds the letter and the name but not the number, so it depends on the name staying the
    // same.
    windows.onModal("TDlgVarName", [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgVarName&>(f);
        for (int i = 0; i < d.ListBoxVarNames->count(); ++i)
            listed << d.ListBoxVarNames->item(i)->text();
        d.ListBoxVarNames->setCurrentRow(1);
        d.ButtonOK->click();
        return d.modalResult();
    });
    showOn("A");
    editText({});
    form->ButtonVarNamesClick();
    EXPECT_EQ(listed, (QStringList{"i.0 - Anzahl", "d.3 - Lieferdatum"}));
    EXPECT_EQ(form->Memo->toPlainText(), "{Vd.Lieferdatum}");
    t().cancel();
}

TEST_F(TFormFormulareTest, ChooserListsReloadByTheirRules) {
    addForm("A", 1, {{"TabText3", "Preis"}, {"Integer0", "Anzahl"}});
    vx::test::ScriptedWindows windows;
    QStringList listed;
    bool reloadInDialog = false;
    windows.onModal("TDlgTabStop", [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgTabStop&>(f);
        listed.clear();
        for (int i = 0; i < d.ComboBoxTabStop->count(); ++i)
            listed << d.ComboBoxTabStop->itemText(i);
        // Without a stop chosen the dialog refuses and stays.
        d.ComboBoxTabStop->setCurrentIndex(-1);
        d.ButtonOK->click();
        // OK without a stop shows the error and leaves the result at None, which keeps the dialog
        // open. The handler then ends it with Cancel, so nothing is inserted.
        EXPECT_EQ(d.modalResult(), DialogResult::None);
        return DialogResult::Cancel;
    });
    windows.onModal("TDlgVarName", [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgVarName&>(f);
        // The reload has to happen inside the handler, because the list exists for the user only
        // while the dialog is open.
        if (reloadInDialog)
            vx::test::press(d.ListBoxVarNames, Qt::Key_F5);
        listed.clear();
        for (int i = 0; i < d.ListBoxVarNames->count(); ++i)
            listed << d.ListBoxVarNames->item(i)->text();
        return DialogResult::Cancel;
    });
    showOn("A");
    editText({});
    // Each opening of the tab stop dialog leads to the refusal above, so the error is queued anew
    // for every call.
    const auto tabStops = [&] {
        dialogs.expect(MessageKind::Error, "Wählen Sie einen Tab-Stop aus!");
        form->ButtonTabStopClick();
        return listed;
    };
    const auto variables = [&] {
        form->ButtonVarNamesClick();
        return listed;
    };
    EXPECT_EQ(tabStops(), QStringList{"3 - Preis"});
    EXPECT_EQ(variables(), QStringList{"i.0 - Anzahl"});
    set("TabText3", "Netto");
    set("Integer0", "Menge");
    // The field already holds Netto at this point. The list still says Preis because it is rebuilt
    // on a change of the edit state and not on a change of the field.
    EXPECT_EQ(tabStops(), QStringList{"3 - Preis"}) << "the edit state did not change";
    // Saving and editing again: the tab stops reload, the variables wait for F5.
    t().post();
    editText({});
    EXPECT_EQ(tabStops(), QStringList{"3 - Netto"});
    EXPECT_EQ(variables(), QStringList{"i.0 - Anzahl"});
    reloadInDialog = true;
    // After F5 the variable list picks up the name Menge that was saved before.
    EXPECT_EQ(variables(), QStringList{"i.0 - Menge"});
    t().cancel();
}

// The key typed so far is taken as a prefix and filled up with an eight-digit number. AB00000000
// exists, so AB becomes AB00000001. The button is there only while a new record is being inserted,
// as the last line shows for the time after the cancel.
TEST_F(TFormFormulareTest, NextFreeKeyForANewForm) {
    addForm("AB00000000", 1);
    showOn("AB00000000");
    t().append();
    EXPECT_TRUE(form->ButtonIndex->isVisibleTo(&*form));
    set("IDa", "AB");
    form->ButtonIndexClick();
    EXPECT_EQ(get("IDa"), "AB00000001");
    t().cancel();
    EXPECT_FALSE(form->ButtonIndex->isVisibleTo(&*form));
}

TEST_F(TFormFormulareTest, TestPrintRefusalsAndTheChosenSlot) {
    addForm("IMPORT", 21);
    addForm("EXPORT", 3, {{"DateiAusgabe", 1}});
    addForm("RECHNUNG", 1, {{"DateiAusgabe", 0}});
    showOn("RECHNUNG");
    // The menu items count from 0 and the slots from 1, so item 7 belongs to slot 8.
    EXPECT_EQ(form->TestDrucker[7]->text(), "8 - PDF-Drucker");
    EXPECT_EQ(form->TestDrucker[8]->text(), "9 - Fax");
    EXPECT_FALSE(form->TestDrucker[0]->isVisible()) << "a slot without a name is hidden";
    ASSERT_EQ(get("IDa"), "RECHNUNG");
    dialogs.expect(MessageKind::Error,
                   "Wählen Sie im Menü \"Konfiguration\" einen Testdrucker aus!");
    vx::test::pressInWindow(&*form, Qt::Key_P, Qt::ControlModifier);
    // Choosing an item stores the slot in the user's options and marks them as changed. The second
    // Ctrl+P then goes through without the error of the first.
    form->TestDrucker[7]->trigger();
    EXPECT_EQ(options.DruckerTest, 8);
    EXPECT_TRUE(options.Geaendert);
    EXPECT_TRUE(form->TestDrucker[7]->isChecked());
    dialogs.expect(MessageKind::Information, "Formular gedruckt!");
    vx::test::pressInWindow(&*form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, QStringList{"RECHNUNG@8"});
    // A print that failed has said so itself: no second word.
    printSucceeds = false;
    vx::test::pressInWindow(&*form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, (QStringList{"RECHNUNG@8", "RECHNUNG@8"}));
    // The list is cut back to one entry and printing made to succeed again, so that the count at
    // the end proves that neither refusal reached the print service.
    printed.removeLast();
    printSucceeds = true;
    ASSERT_TRUE(t().locate("IDa", {"IMPORT"}));
    // A form of type 21 is refused as an import form, and one with file output as an export form.
    // Both checks run before printing, although a test printer is chosen by now.
    dialogs.expect(MessageKind::Error,
                   "Die ist ein Formular zum Datenimport!\nKein Probedruck möglich.");
    form->ToolButtonPrintClick();
    ASSERT_TRUE(t().locate("IDa", {"EXPORT"}));
    dialogs.expect(MessageKind::Error,
                   "Mit Export-Formularen kann kein Probedruck durchgeführt werden!");
    form->ToolButtonPrintClick();
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(TFormFormulareTest, PageFormatIsRememberedAndAssigned) {
    addForm("QUELLE", 1, {{"SchriftArt", "Courier"}, {"Tab3", 40}});
    addForm("ZIEL", 1, {{"SchriftArt", "Arial"}, {"Tab3", 10}});
    showOn("QUELLE");
    EXPECT_FALSE(form->FormatZuweisen->isEnabled());
    form->FormatMerken->trigger();
    EXPECT_EQ(form->FormatZuweisen->text(), "Format von \"QUELLE\" zuweisen");
    ASSERT_TRUE(t().locate("IDa", {"ZIEL"}));
    // No doesn't mean cancel here. The tab stops are taken over in either case, so Tab3 changes
    // from 10 to 40, and the answer decides about the rest of the format: the font stays Arial.
    dialogs.expect(MessageKind::Confirmation, "Format von \"QUELLE\" zuweisen ...",
                   DialogResult::No);
    form->FormatZuweisen->trigger();
    // Assigning puts the record into edit and leaves it there, so the change can still be
    // cancelled; the test has to post it itself.
    EXPECT_EQ(t().state(), State::Edit);
    EXPECT_EQ(get("Tab3"), "40");
    EXPECT_EQ(get("SchriftArt"), "Arial") << "the tab stops only";
    t().post();
    // Indenting forgets the format.
    t().edit();
    // Indenting shifts the tab stops, after which the remembered format is dropped and the action
    // goes back to its neutral text.
    form->EinrueckenClick(2);
    EXPECT_FALSE(form->FormatZuweisen->isEnabled());
    EXPECT_EQ(form->FormatZuweisen->text(), "Format zuweisen");
    t().cancel();
}

// The form text's selection [start, end).
static std::pair<int, int> selection(const TFormFormulare& f) {
    const QTextCursor c = f.Memo->textCursor();
    return {c.selectionStart(), c.selectionEnd()};
}

TEST_F(TFormFormulareTest, CtrlFTakesTheSelectionAndSearchesForIt) {
    addForm("A", 1);
    showOn("A");
    editText(QStringLiteral("Summe x Summe"));
    QTextCursor c = form->Memo->textCursor();
    // Characters 8 to 13 are the second Summe. Selecting this one, and not the first, shows that
    // the search doesn't go on from the selection but finds the match at 0 to 5.
    c.setPosition(8);
    c.setPosition(13, QTextCursor::KeepAnchor);
    form->Memo->setTextCursor(c);
    vx::test::press(form->Memo, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form->DlgSuchen);
    EXPECT_TRUE(form->DlgSuchen->isVisible());
    EXPECT_FALSE(form->DlgSuchen->ButtonErsetzen->isVisibleTo(form->DlgSuchen));
    EXPECT_EQ(form->DlgSuchen->EditSuchen->text(), "Summe");
    // A new search starts at the beginning of the text.
    EXPECT_EQ(selection(*form), std::pair(0, 5));
    EXPECT_EQ(form->Memo->toPlainText(), "Summe x Summe") << "Ctrl+F types nothing";
    t().cancel();
}

TEST_F(TFormFormulareTest, FindNextToTheEndThenNoMoreAndOverAgain) {
    addForm("A", 1);
    showOn("A");
    editText(QStringLiteral("Summe x summe"));
    form->SuchenClick(false);
    TDlgFormularSuchen& d = *form->DlgSuchen;
    // The text holds Summe and summe, and neither is spelled like the pattern, so both hits show
    // that case is ignored unless the option is set.
    d.EditSuchen->setText(QStringLiteral("SUMME"));
    d.ButtonWeiter->click();
    EXPECT_EQ(selection(*form), std::pair(0, 5));
    d.ButtonWeiter->click();
    EXPECT_EQ(selection(*form), std::pair(8, 13));
    dialogs.expect(MessageKind::Information, "Keine weiter Fundstelle.");
    // The third press runs past the last match and reports it. It also resets the search, so the
    // fourth press finds the first match again and shows no message.
    d.ButtonWeiter->click();
    dialogs.verifyAllUsed();
    d.ButtonWeiter->click();
    EXPECT_EQ(selection(*form), std::pair(0, 5)) << "the next search starts over";
    // With the case option only the exact spelling matches.
    d.EditSuchen->setText(QStringLiteral("summe"));
    d.CheckBoxGrossKlein->setChecked(true);
    d.ButtonWeiter->click();
    EXPECT_EQ(selection(*form), std::pair(8, 13));
    t().cancel();
}

TEST_F(TFormFormulareTest, OpeningOneFindDialogClosesTheOther) {
    addForm("A", 1);
    showOn("A");
    editText(QStringLiteral("Summe"));
    form->SuchenClick(false);
    form->SuchenClick(true);
    // Search and replace have a dialog object each, which is hidden and not destroyed when the
    // other opens; the pointers can still be read afterwards.
    ASSERT_TRUE(form->DlgSuchen && form->DlgErsetzen);
    EXPECT_FALSE(form->DlgSuchen->isVisible());
    EXPECT_TRUE(form->DlgErsetzen->isVisible());
    EXPECT_TRUE(form->DlgErsetzen->ButtonAlleErsetzen->isVisibleTo(form->DlgErsetzen));
    form->SuchenClick(false);
    EXPECT_TRUE(form->DlgSuchen->isVisible());
    EXPECT_FALSE(form->DlgErsetzen->isVisible());
    // Escape closes the open dialog first and leaves the record in edit.
    form->Memo->setFocus();
    // The same key would otherwise deal with the edited record or the window. It is used up by the
    // dialog, so one press never closes more than one level.
    vx::test::press(form->Memo, Qt::Key_Escape);
    EXPECT_FALSE(form->DlgSuchen->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(t().state(), State::Edit);
    t().cancel();
}

TEST_F(TFormFormulareTest, ReplaceAllEndsWhenTheReplacementHoldsThePattern) {
    addForm("A", 1);
    showOn("A");
    editText(QStringLiteral("Summe x summe"));
    form->SuchenClick(true);
    TDlgFormularSuchen& d = *form->DlgErsetzen;
    d.EditSuchen->setText(QStringLiteral("Summe"));
    d.EditErsetzen->setText(QStringLiteral("Summe Summe"));
    d.ButtonAlleErsetzen->click();
    // Each original match is replaced once: going on inside the inserted text would find Summe
    // there again and never end. The second word is lower case and replaced as well, since the
    // case option is off.
    EXPECT_EQ(form->Memo->toPlainText(), "Summe Summe x Summe Summe");
    // The record's field has the new text before any post, so a save right after replacing takes
    // it along.
    EXPECT_EQ(get("Formular"), "Summe Summe x Summe Summe");
    d.EditSuchen->setText(QStringLiteral("fehlt"));
    dialogs.expect(MessageKind::Information, "Keine weiter Fundstelle.");
    d.ButtonAlleErsetzen->click();
    dialogs.verifyAllUsed();
    t().cancel();
}

TEST_F(TFormFormulareTest, ReplaceTakesTheSelectedMatchAndSeeksTheNext) {
    addForm("A", 1);
    showOn("A");
    editText(QStringLiteral("Summe x Summe"));
    form->SuchenClick(true);
    TDlgFormularSuchen& d = *form->DlgErsetzen;
    d.EditSuchen->setText(QStringLiteral("Summe"));
    d.EditErsetzen->setText(QStringLiteral("Total Summe"));
    // Nothing selected by a search yet: the first press only finds.
    d.ButtonErsetzen->click();
    EXPECT_EQ(form->Memo->toPlainText(), "Summe x Summe");
    EXPECT_EQ(selection(*form), std::pair(0, 5));
    d.ButtonErsetzen->click();
    EXPECT_EQ(form->Memo->toPlainText(), "Total Summe x Summe");
    // The first word grew from 5 to 11 characters, which moves the second match from 8 to 14. The
    // Summe at 6 is part of the replacement and is skipped.
    EXPECT_EQ(selection(*form), std::pair(14, 19)) << "the inserted text is not searched again";
    // The text changed under the search: the match moved, and the old offsets are not used.
    QTextCursor c = form->Memo->textCursor();
    // Three characters at the front move the match from 14-19 to 17-22. The test selects it there
    // by hand, but that selection wasn't made by a search on the present text. The next press
    // therefore replaces nothing and searches from the start again, where Summe now stands at 9 to
    // 14.
    c.setPosition(0);
    c.insertText(QStringLiteral("ab "));
    c.setPosition(17);
    c.setPosition(22, QTextCursor::KeepAnchor);
    form->Memo->setTextCursor(c);
    d.ButtonErsetzen->click();
    EXPECT_EQ(form->Memo->toPlainText(), "ab Total Summe x Summe");
    EXPECT_EQ(selection(*form), std::pair(9, 14));
    t().cancel();
    // Replacing needs the record in edit.
    dialogs.expect(MessageKind::Error, "Formular nicht im Bearbeiten-Modus!");
    d.ButtonErsetzen->click();
    dialogs.verifyAllUsed();
}

namespace {
// Stands in for the telephone: it reports a confirmed workstation, so that dialling goes ahead
// without a further question, and records the number instead of calling.
class RecordingDialler final : public vx::ui::Dialler {
public:
    bool workstationConfirmed() const override { return true; }
    bool checkWorkstation() override { return true; }
    void dial(const QString& number, const QString&) override { dialled << number; }
    std::optional<int> choose(const QString&, const QList<vx::ui::PhoneEntry>&) override {
        return std::nullopt;
    }
    QStringList dialled;
};
}  // namespace

// A double click on a word of any of the three memos offers its links, only to an employee
// who uses memo links.
TEST_F(TFormFormulareTest, ADoubleClickInTheMemosOffersTheWordsLinks) {
    addForm("A", 1);
    showOn("A");
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 7}, {"Aktiv", 1}, {"MemoQuickLink", 1}});
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 8}, {"Aktiv", 1}, {"MemoQuickLink", 0}});
    // The two employees were written through another table object, so this one is refreshed to
    // take them in before the designer asks for their setting.
    dm->TBenutzerLink->refresh();
    // A reference to the program-wide current user, so assigning to it switches the employee. The
    // old value is put back at the end, as later tests read the same variable.
    int& benutzer = vx::core::toolsGlobals().CurrentUserID;
    const int vorher = benutzer;
    RecordingDialler dialler;
    vx::ui::installDialler(&dialler);
    struct Case {
        vx::ui::DbMemo* memo;
        QWidget* page;
    };
    for (const Case& k :
         {Case{form->Memo, form->TabSheetForm}, Case{form->MemoInit, form->TabSheetInit},
          Case{form->MemoHilfe, form->TabSheetHilfe}}) {
        SCOPED_TRACE(k.memo->objectName().toStdString());
        // The page has to be in front, or the memo would have no place on the screen to be hit by
        // the double click.
        form->PageControl->setCurrentWidget(k.page);
        k.memo->setPlainText(QStringLiteral("Ruf 0711-4711 an."));
        QTextCursor c = k.memo->textCursor();
        // Position 7 lies inside 0711-4711, which starts at 4. The hyphen belongs to the word, as
        // the whole number is offered. The point is taken from the cursor rectangle, which is in
        // the coordinates of the viewport that gets the click.
        c.setPosition(7);
        const QPoint wo = k.memo->cursorRect(c).center();
        benutzer = 8;
        // The transcript is compared by its length, so a dialog that shouldn't have come up is
        // noticed even though none was scripted.
        const size_t shown = dialogs.transcript().size();
        QTest::mouseDClick(k.memo->viewport(), Qt::LeftButton, {}, wo);
        EXPECT_EQ(dialogs.transcript().size(), shown) << "not for an employee without memo links";
        benutzer = 7;
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Markierter Text:\n0711-4711"),
                       DialogResult::Ok);
        QTest::mouseDClick(k.memo->viewport(), Qt::LeftButton, {}, wo);
        dialogs.verifyAllUsed();
    }
    EXPECT_EQ(dialler.dialled, QStringList(3, QStringLiteral("0711-4711")));
    // The dialler is a local object installed by pointer, so it must be taken out before the test
    // returns.
    vx::ui::installDialler(nullptr);
    benutzer = vorher;
}

TEST_F(TFormFormulareTest, TheFilterDialogSetsTheListFilter) {
    addForm("AKTIV", 1);
    addForm("PASSIV", 1, {{"Aktiv", 0}});
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgFormularFilter", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFormularFilter&>(f);
        // Button 1 of the group restricts the list to active forms, and its number is what ends up
        // in the criteria.
        d.RadioGroupAktiv->button(1)->setChecked(true);
        d.ButtonFilter->click();
        return d.modalResult();
    });
    showOn("PASSIV");
    EXPECT_FALSE(form->ButtonFilter->isEnabled());
    form->AnzeigeFormulareFilternClick();
    EXPECT_EQ(rules.designerFilter().aktiv, 1);
    EXPECT_TRUE(form->ButtonFilter->isEnabled());
    EXPECT_TRUE(form->ButtonFilter->isChecked());
    // The window stood on PASSIV, which the filter hides. The cursor has to land on the remaining
    // form, so that the designer doesn't go on showing one that is no longer in the list.
    EXPECT_EQ(get("IDa"), "AKTIV");
    EXPECT_EQ(t().recordCount(), 1);
    // Clicking the pressed button switches the filter off through the callback given in the
    // fixture.
    form->ButtonFilter->click();
    EXPECT_FALSE(t().filtered());
}

TEST_F(TFormFormulareTest, TheEditorFontIsKeptInTheSettingsFile) {
    addForm("A", 1);
    showOn("A");
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgFormularSchrift", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFormularSchrift&>(f);
        d.ComboBoxFont->setCurrentText(QStringLiteral("DejaVu Sans Mono"));
        d.EditSize->setValue(13);
        d.ButtonSave->click();
        return d.modalResult();
    });
    form->Schriftanpassen1Click();
    EXPECT_EQ(form->Memo->font().pointSize(), 13);
    EXPECT_EQ(ini->System.FormularFont, "DejaVu Sans Mono");
    // The file is loaded into a fresh object, because the values in memory would look right even
    // if nothing had been written to disk.
    vx::core::IniFile file;
    ASSERT_TRUE(file.load(TDatenModulIni::IniFileName()));
    EXPECT_EQ(file.readString("System", "FormularFont"), "DejaVu Sans Mono");
    EXPECT_EQ(file.readInt("System", "FormularFontSize", 0), 13);
}

TEST_F(TFormFormulareTest, ClosingAChangedFormAsksFirst) {
    addForm("A", 1);
    showOn("A");
    t().edit();
    set("Bezeichnung", "neu");
    // Cancel stops the closing and leaves the record in edit with its change. Yes posts the change
    // first and then closes, so the new name can be read from the table afterwards.
    dialogs.expect(MessageKind::Confirmation, "Änderung speichern?", DialogResult::Cancel);
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(t().state(), State::Edit);
    dialogs.expect(MessageKind::Confirmation, "Änderung speichern?", DialogResult::Yes);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(get("Bezeichnung"), "neu");
}

TEST_F(TFormFormulareTest, ServicesThatAreMissingLeaveTheirItemsDisabled) {
    addForm("A", 1);
    showOn("A");
    // The record is put into edit so that a disabled item is due to its missing service and not to
    // the browse state. The fixture supplies options, fonts and test print, none of which these
    // items use. The tab stop button needs no service and simply follows the edit state.
    t().edit();
    EXPECT_FALSE(form->ButtonFelder->isEnabled());
    EXPECT_FALSE(form->TabellenFeld->isEnabled());
    EXPECT_FALSE(form->ButtonTBS->isEnabled());
    EXPECT_FALSE(form->ButtonExport->isEnabled());
    EXPECT_FALSE(form->DatenimportAssistent->isEnabled());
    EXPECT_TRUE(form->ButtonTabStop->isEnabled());
    t().cancel();
    EXPECT_FALSE(form->ButtonTabStop->isEnabled());
}

TEST_F(TFormFormulareTest, ACsvFormTakesFieldsUntilTheChooserIsCancelled) {
    addForm("CSV", 3,
            {{"DateiAusgabe", 1},
             {"PosDruckenBis", 2},
             {"PosZusammenhalten", 2},
             {"TabellenNummer", 10}});
    // A fresh set of services replaces the one from the fixture as a whole, so anything not set
    // here is absent for the rest of the test.
    vx::printforms::FormDesignerServices s;
    QStringList offered{"Name1", "Ort"};
    // Hands out one field per call and then nothing, which plays the user cancelling. The designer
    // keeps asking until that happens: with two fields the chooser is called three times, and the
    // fields are quoted and joined by a semicolon, without one at the end.
    s.chooseField = [&](QWidget*, int table) -> std::optional<vx::printforms::designer::FeldWahl> {
        EXPECT_EQ(table, 10);
        if (offered.isEmpty())
            return std::nullopt;
        return vx::printforms::designer::FeldWahl{10, offered.takeFirst(), true, false};
    };
    form->setServices(s);
    showOn("CSV");
    editText({});
    EXPECT_TRUE(form->ButtonFelder->isEnabled());
    form->ButtonFelderClick();
    EXPECT_EQ(form->Memo->toPlainText(), "\"{V10.Name1}\";\"{V10.Ort}\"");
    t().cancel();
}

namespace {

// Invoice 4/1 with a position, the default forms, the program's print engine reading table
// values, and the designer in the catalogue as the program registers it.
class FormDesignerProgramTest : public vx::test::BelegFixture {
protected:
    FormDesignerProgramTest()
        : rules(*dm->TFormulare),
          values({{2, dm->TMandanten}, {30, dm->TBelege}, {31, dm->TBelegPositionen}}),
          printing(*dm, vx::printforms::programDeviceSources(*dm)) {
        vx::core::BenutzerRechte().ModulFormulare = true;
        rules.install();
        // The engine gets its values and texts from the same object, which the interpreter is also
        // bound to, so a placeholder and a field in a form read the same record.
        printing.ports().values = &values;
        printing.ports().text = &values;
        printing.setInterpreterBinding(
            [this](vx::printforms::FormInterpreter& in) { values.bind(in); });
        vx::printforms::createDefaultForms(*dm->TFormulare);
        dm->TFormulare->refresh();
        beleg({{"Status", 1}, {"Summe", 25.0}, {"BetragBrutto", 29.75}});
        // Ten pieces at 2.5 make the 25.0 given as the invoice's sum, so header and position agree
        // on the printed page. The invoice itself is posted last, after its position.
        position(1, {{"Menge", 10}, {"EinzelPreis", 2.5}, {"Bezeichnung", "Artikel 1"}});
        belege().post();
        vx::printforms::registerFormDesigner(
            vx::ui::catalogue(), [this] { return &rules; }, [this] { return &printing; },
            [this] { return &options; });
    }
    ~FormDesignerProgramTest() override {
        // The registered functions capture this fixture and return pointers to its members, so
        // they have to leave the catalogue before those members are destroyed.
        vx::ui::catalogue().clear();
        vx::core::BenutzerRechte().ModulFormulare = false;
    }

    vx::printforms::FormulareRules rules;
    vx::core::UserOptionen options;
    vx::test::TableValues values;
    // Declared after the values, since it holds pointers to them: members are destroyed in reverse
    // order, and the engine goes first.
    vx::printforms::DocumentPrinting printing;
};

}  // namespace

TEST_F(FormDesignerProgramTest, TheSystemMenuOpensTheDesignerThatTestPrintsTheInvoiceAsPdf) {
    vx::test::ScriptedWindows windows;
    bool shown = false;
    // The handler runs inside the run() call below, while the designer is open. The current form,
    // the printer and the key press all have to be dealt with here, since the window is gone when
    // run() returns.
    windows.onModal("TFormFormulare", [&](vx::ui::Form& f) {
        auto& d = static_cast<TFormFormulare&>(f);
        shown = true;
        EXPECT_FALSE(d.takeMode());
        EXPECT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("Rechnung")}));
        d.TestDrucker[7]->trigger();
        vx::test::pressInWindow(&d, Qt::Key_P, Qt::ControlModifier);
        return DialogResult::Cancel;
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Rechnung.pdf"));
    // Slot 8 writes a PDF and asks for the file name. The answer and the closing message are
    // queued up front, because both dialogs appear in the middle of the run() call.
    dialogs.expectFiles({pdf});
    dialogs.expect(MessageKind::Information, "Formular gedruckt!");
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("BelegeFormulare1")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(options.DruckerTest, 8);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_FALSE(printing.engine().TestPrint) << "the flag is the test print's only";
}

TEST_F(TFormFormulareTest, TextModuleKeysReachTheTextModuleWindow) {
    addForm("A", 1);
    vx::printforms::FormDesignerServices s;
    QStringList asked;
    QString saved;
    s.chooseTextModule = [&](QWidget*, const QString& key, bool take) -> std::optional<QString> {
        asked << key + (take ? "+" : "-");
        return QStringLiteral("Mit freundlichen Grüßen");
    };
    s.textModuleText = [](const QString& key) -> std::optional<QString> {
        if (key == u"GRUSS")
            return QStringLiteral("Gruß");
        return std::nullopt;
    };
    s.saveTextModule = [&](QWidget*, const QString& text) { saved = text; };
    form->setServices(s);
    showOn("A");
    editText(QStringLiteral("{TGruss}"));
    QTextCursor c = form->Memo->textCursor();
    // The cursor stands behind the G. F9 passes the whole key around it, Gruss, but puts the
    // chosen text in at the cursor and leaves the key's letters where they are.
    c.setPosition(3);
    form->Memo->setTextCursor(c);
    vx::test::pressInWindow(&*form, Qt::Key_F9);
    EXPECT_EQ(asked, QStringList{"Gruss+"});
    EXPECT_EQ(form->Memo->toPlainText(), "{TGMit freundlichen Grüßenruss}");
    // Ctrl+F9 replaces a known key before the cursor, an unknown one opens the window.
    for (const auto& [text, result] : {std::pair{"Text GRUSS", "Text Gruß"},
                                       std::pair{"Text XY", "Text Mit freundlichen Grüßen"}}) {
        form->Memo->setPlainText(QString::fromUtf8(text));
        form->Memo->moveCursor(QTextCursor::End);
        vx::test::pressInWindow(&*form, Qt::Key_F9, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->toPlainText(), QString::fromUtf8(result));
    }
    // For the unknown XY the window was opened with an empty key, and the chosen text still took
    // the place of the word.
    EXPECT_EQ(asked.last(), "+");
    form->Memo->setPlainText(QStringLiteral("a\nb"));
    form->Memo->selectAll();
    vx::test::pressInWindow(&*form, Qt::Key_F9, Qt::AltModifier);
    // The saved text has a plain line feed between its lines. QTextCursor gives a selection with
    // Unicode paragraph separators, so they have to be converted before the text is handed on.
    EXPECT_EQ(saved, "a\nb");
    t().cancel();
}

TEST_F(TFormFormulareTest, TheFilterDialogShowsTheStoredCriteriaAndResetsOnlyItsControls) {
    addForm("A", 3, {{"TabellenNummer", 10}});
    rules.designerFilter().tabelleAn = true;
    rules.designerFilter().tabelle = 10;
    rules.designerFilter().druckExport = 0;
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgFormularFilter", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgFormularFilter&>(f);
        EXPECT_EQ(d.ComboBoxTable->currentIndex(), 0) << "the first entry, kind 10";
        EXPECT_TRUE(d.CheckBoxTabelle->isChecked());
        EXPECT_TRUE(d.ComboBoxTable->isEnabled());
        EXPECT_FALSE(d.ComboBoxTyp->isEnabled());
        // The criterion 0 is shown by button 2 and the reset goes to button 0, so the button
        // numbers and the stored values differ here and need translating in both directions.
        EXPECT_EQ(d.RadioGroupPrintExport->checkedId(), 2);
        d.ButtonReset->click();
        EXPECT_FALSE(d.CheckBoxTabelle->isChecked());
        EXPECT_EQ(d.RadioGroupPrintExport->checkedId(), 0);
        return DialogResult::Cancel;
    });
    showOn("A");
    form->AnzeigeFormulareFilternClick();
    EXPECT_TRUE(rules.designerFilter().tabelleAn) << "only the update stores the criteria";
    EXPECT_EQ(rules.designerFilter().druckExport, 0);
}

TEST_F(TFormFormulareTest, CopyAndOffsetCheck) {
    addForm("A", 3, {{"Formular", "Text"}, {"Tab3", 40}});
    vx::printforms::FormDesignerServices s;
    s.userOptions = [this] { return &options; };
    QStringList checked;
    s.offsetCheck = [&](Table& f, int slot) -> std::optional<QString> {
        checked << f.fieldByName("IDa").asString() + "@" + QString::number(slot);
        return QStringLiteral("Laser :\nX-Offset = 4,70 mm\nY-Offset = 3,00 mm");
    };
    form->setServices(s);
    showOn("A");
    form->ButtonCopyClick();
    // The copy is an unsaved new record with the contents of the old one but without its key. The
    // user has to give a new key before posting, so the original can't be overwritten.
    EXPECT_EQ(t().state(), State::Insert);
    EXPECT_TRUE(get("IDa").isEmpty());
    EXPECT_EQ(get("Formular"), "Text");
    EXPECT_EQ(get("Tab3"), "40");
    set("IDa", "B");
    t().post();
    EXPECT_TRUE(t().locate("IDa", {"B"}));

    dialogs.expect(MessageKind::Information,
                   "Wählen Sie zuerst einen Testdrucker für die Offset-Prüfung aus.");
    form->ButtonOffsetClick();
    options.DruckerTest = 2;
    // The text from the service is shown as it comes. The list below holds one call, so the first
    // click, made without a test printer, ended at its message and didn't get as far as the
    // service.
    dialogs.expect(MessageKind::Information, "Laser :\nX-Offset = 4,70 mm\nY-Offset = 3,00 mm");
    form->ButtonOffsetClick();
    EXPECT_EQ(checked, QStringList{"B@2"});
}

TEST_F(TFormFormulareTest, AnImportFormGetsOneAreaPerColumnOfItsFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kunden.csv"));
    {
        // The inner block closes the file when f goes out of scope, so the content is on disk
        // before the designer reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The semicolon inside the quotes is part of a column name and doesn't separate, so the
        // header has three columns and not four.
        f.write("Nr;\"Name; Zusatz\";Ort\r\n1;2;3\r\n");
    }
    // The setup is read line by line, with the file path first, then the separator and the quote
    // character. KURZ has the path alone and is refused without touching the text.
    addForm("IMP", 21, {{"Initialisierung", QVariant(file + "\n;\n\"\n2\n1")}});
    addForm("KURZ", 21, {{"Initialisierung", QVariant(file)}});
    showOn("IMP");
    editText({});
    form->ButtonBereicheClick();
    const QStringList lines = form->Memo->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Line index 1 is the second column. Area titles number the columns from 1 and carry the name
    // without its quotes.
    EXPECT_TRUE(lines[1].startsWith("{W  2 - Name; Zusatz  ==="));
    EXPECT_EQ(lines[1].size(), 87);
    t().cancel();
    ASSERT_TRUE(t().locate("IDa", {"KURZ"}));
    editText({});
    dialogs.expect(MessageKind::Error, "Unzureichende Initialisierung im Formular!");
    form->ButtonBereicheClick();
    EXPECT_TRUE(form->Memo->toPlainText().isEmpty());
    t().cancel();
}

TEST_F(TFormFormulareTest, EscapeOpensTheFilterWhenTheChooserCameWithoutOne) {
    addForm("A", 1);
    vx::test::ScriptedWindows windows;
    int filterShown = 0;
    windows.onModal("TDlgFormularFilter", [&](vx::ui::Form&) {
        ++filterShown;
        return DialogResult::Cancel;
    });
    form->setUngefiltert(true);
    showOn("A");
    // The window counts as opened without a filter, so Escape offers the filter first. Cancelling
    // that dialog leaves the designer open. With the mark taken away the same key closes the
    // window, and the filter count stays at 1.
    vx::test::pressInWindow(&*form, Qt::Key_Escape);
    EXPECT_EQ(filterShown, 1);
    EXPECT_TRUE(form->isVisible());
    form->setUngefiltert(false);
    vx::test::pressInWindow(&*form, Qt::Key_Escape);
    EXPECT_EQ(filterShown, 1);
    EXPECT_FALSE(form->isVisible());
}
