/*
 * Drives the table and field chooser, the import wizard and the text module window through their
 * public controls, and checks the results they hand back. The tests run on the client fixture's
 * data module; an expected message or file choice is registered before the action that raises it.
 * Windows that run modally are played by a ScriptedWindows handler, which acts on the form and
 * returns its result. Tests that redirect shared state, such as a table pointer, a switch or the
 * current user, put the old value back at their end.
 */
#include "core/datamodule/TDatenModul.h"
#include "core/protocol/FieldProtocol.h"
#include "core/schema/Catalogue.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "printforms/designaids/forms/TDlgImportAssistent.h"
#include "printforms/designaids/forms/TDlgTabellen.h"
#include "printforms/designaids/forms/TFormFormularTBS.h"
#include "printforms/exchange/FormularTBS.h"
#include "shell/search/forms/TFormExtraFelder.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <tuple>
#include <utility>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Holds helpers only; each test builds its own dialog on the fixture's data module.
class DesignAidsFormsTest : public vx::test::ClientFixture {
protected:
    // Hands the key straight to the form's preview handler, so neither focus nor an event loop is
    // needed and the effect can be checked on the next line.
    static void press(vx::ui::Form& form, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        form.previewKeyDown(e);
    }
    // Gives the names in display order, so tests can check the order as well as the content.
    static QStringList fieldNames(const TDlgTabellen& dlg) {
        QStringList names;
        for (int i = 0; i < dlg.ListViewFields->topLevelItemCount(); ++i)
            names << dlg.ListViewFields->topLevelItem(i)->text(0);
        return names;
    }
    // Gives -1 when the name is not listed; callers assert on that before they use the row.
    static int rowOf(const TDlgTabellen& dlg, const QString& name) {
        for (int i = 0; i < dlg.ListViewFields->topLevelItemCount(); ++i)
            if (dlg.ListViewFields->topLevelItem(i)->text(0) == name)
                return i;
        return -1;
    }
};

TEST_F(DesignAidsFormsTest, TheChooserOpensOnTheFormsTableWithItsComputedEntries) {
    TDlgTabellen dlg(*dm);
    dlg.TableNumber = 30;
    dlg.show();
    ASSERT_NE(dlg.ListBoxTables->currentItem(), nullptr);
    EXPECT_EQ(dlg.ListBoxTables->currentItem()->text(), QStringLiteral("  30 - TBelege"));
    const QStringList names = fieldNames(dlg);
    // Counted from the table itself, so a new stored field does not break the test.
    const int stored = int(dm->TBelege->fields().size());
    // The computed entries follow the stored ones: the 9 is the length of the list expected below,
    // which starts at index `stored`.
    ASSERT_EQ(names.size(), stored + 9);
    EXPECT_EQ(names.first(), dm->TBelege->fields().front()->fieldName());
    EXPECT_EQ(names.mid(stored),
              (QStringList{"ZeileANS", "TBSKopf1", "TBSKopf2", "TBSFuss1", "TBSFuss2", "GLN",
                           "UebernommenAusDatum", "KundenLieferantenNr", "LieferantenKundenNr"}));
    // Opening selects a table but no field, so there is nothing to take yet.
    EXPECT_FALSE(dlg.ButtonTake->isEnabled());

    // Padding keeps the text order numeric; further cursors on a table are not listed.
    QStringList entries;
    for (int i = 0; i < dlg.ListBoxTables->count(); ++i)
        entries << dlg.ListBoxTables->item(i)->text();
    // Each digit missing from three is padded with two blanks: 10 gets two, 6 gets four. Compared
    // as text, the blank in third place sorts before the "1" of 10, so 6 comes first.
    EXPECT_TRUE(entries.contains(QStringLiteral("  10 - TAdressen")));
    EXPECT_TRUE(entries.contains(QStringLiteral("    6 - TKostenstellen")));
    EXPECT_FALSE(entries.contains(QStringLiteral("  49 - TAdressenLink")));
    EXPECT_LT(entries.indexOf(QStringLiteral("    6 - TKostenstellen")),
              entries.indexOf(QStringLiteral("  10 - TAdressen")));
    EXPECT_LT(entries.indexOf(QStringLiteral("  10 - TAdressen")),
              entries.indexOf(QStringLiteral("  30 - TBelege")));
}

TEST_F(DesignAidsFormsTest, F2TakesOnlyAChosenField) {
    TDlgTabellen dlg(*dm);
    dlg.TableNumber = 30;
    dlg.show();
    press(dlg, Qt::Key_F2);  // no field yet: nothing happens
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.modalResult(), DialogResult::None);

    struct Case {
        const char* name;
        bool calculated;
        bool memo;
    };
    // One stored field, one computed memo and one computed entry that is no memo, so the two flags
    // are seen to vary independently.
    const Case cases[] = {{"ID", false, false}, {"TBSKopf1", true, true}, {"GLN", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // F2 closed the dialog in the round before, so it is shown again; the row is looked up
        // afresh because showing may fill the list anew.
        dlg.show();
        const int row = rowOf(dlg, QString::fromLatin1(c.name));
        ASSERT_GE(row, 0);
        dlg.ListViewFields->setCurrentItem(dlg.ListViewFields->topLevelItem(row));
        ASSERT_TRUE(dlg.ButtonTake->isEnabled());
        press(dlg, Qt::Key_F2);
        EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
        EXPECT_EQ(dlg.wahl().TableNumber, 30);
        EXPECT_EQ(dlg.wahl().SelectedName, QString::fromLatin1(c.name));
        EXPECT_EQ(dlg.wahl().SelectedIsCalculated, c.calculated);
        EXPECT_EQ(dlg.wahl().SelectedIsMemo, c.memo);
        EXPECT_EQ(dlg.wahl().reference(), QStringLiteral("30.") + c.name);
    }
}

// "Extra-Felder" offers the definitions of the table's record kind and returns the one taken
// as "#" + its key; a table whose records have no extra fields opens nothing.
TEST_F(DesignAidsFormsTest, TheExtraFieldButtonTakesAnExtraFieldOfTheTablesKind) {
    // The extra fields live in a database of their own in a temporary folder, so the test knows
    // exactly which rows exist.
    vx::test::TempProgramFolder dir;
    vx::db::Database extraDb(dir.path());
    extraDb.createTable(dir.path(), vx::core::schema::Catalogue::instance()
                                        .byTable(QStringLiteral("ExtraFelder"))
                                        ->definition(0));
    vx::db::Table link(extraDb, "TExtraFelderLink");
    link.setFolder(dir.path());
    link.setTableName("ExtraFelder");
    link.open();
    const int client = vx::core::recordContextClient(10);
    // Both rows have the key FARBE, but only one is a definition; the other is a record's value. A
    // picker that mixed them would list FARBE twice and fail the check on `seen`.
    for (auto [linkId, ida, inhalt] :
         {std::tuple{-10000, "FARBE", "Lieblingsfarbe"}, std::tuple{5, "FARBE", "blau"}}) {
        vx::test::addPlain(link, {{"ChangeCount", 0},
                                  {"MandantID", client},
                                  {"LinkTable", 10},
                                  {"LinkID", linkId},
                                  {"LinkIDa", "X"},
                                  {"LinkGruppeID", -1},
                                  {"LinkBarcode", -1},
                                  {"IDa", ida},
                                  {"Inhalt", inhalt}});
    }
    link.refresh();
    // `link` is local to this test while the data module belongs to the fixture, so the old
    // pointer is kept and put back at the end.
    vx::db::Table* before = std::exchange(dm->TExtraFelderLink, &link);
    TDatenModulIni* ini = DatenModulIni();
    ASSERT_NE(ini, nullptr);
    const bool switchBefore = std::exchange(ini->System.ExtraFelder, true);

    vx::test::ScriptedWindows windows;
    QStringList seen;
    // Stands in for the user: it notes each key on offer and then takes the first one.
    windows.onModal(QStringLiteral("TFormExtraFelder"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormExtraFelder&>(f);
        for (form.cursor().first(); !form.cursor().eof(); form.cursor().next())
            seen << form.cursor().fieldByName(QStringLiteral("IDa")).asString();
        // The loop leaves the cursor past the last row, so it has to return to a record before
        // Take().
        form.cursor().first();
        form.Take();
        return form.modalResult();
    });
    struct Case {
        int table;
        bool opens;
    };
    // Table 10 has extra fields and closes the chooser with OK; table 30 has none, so the click
    // leaves the chooser open without a result.
    for (const Case c : {Case{10, true}, Case{30, false}}) {
        SCOPED_TRACE(c.table);
        TDlgTabellen dlg(*dm);
        dlg.TableNumber = c.table;
        dlg.show();
        ASSERT_TRUE(dlg.ButtonExtra->isVisible());
        dlg.ButtonExtra->click();
        EXPECT_EQ(dlg.modalResult(), c.opens ? DialogResult::Ok : DialogResult::None);
        if (!c.opens)
            continue;
        EXPECT_EQ(dlg.wahl().SelectedName, QStringLiteral("#FARBE"));
        EXPECT_FALSE(dlg.wahl().SelectedIsCalculated);
        EXPECT_FALSE(dlg.wahl().SelectedIsMemo);
        EXPECT_EQ(dlg.wahl().reference(), QStringLiteral("10.#FARBE"));
    }
    // The button was clicked twice, once per table, yet one window is listed: the click on table
    // 30 opened nothing.
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormExtraFelder")});
    EXPECT_EQ(seen, QStringList{QStringLiteral("FARBE")}) << "the definitions only";
    ini->System.ExtraFelder = switchBefore;
    dm->TExtraFelderLink = before;
}

TEST_F(DesignAidsFormsTest, AnotherTableLoadsWhenTheTimerFiresAndSortingWaitsForTheNextLoad) {
    TDlgTabellen dlg(*dm);
    dlg.TableNumber = 30;
    dlg.show();
    // If the entry is missing, value(0) gives a null pointer and row() gives -1, which the
    // assertion below catches.
    const int adressen = dlg.ListBoxTables->row(
        dlg.ListBoxTables->findItems(QStringLiteral("  10 - TAdressen"), Qt::MatchExactly)
            .value(0));
    ASSERT_GE(adressen, 0);
    // Selecting a table only starts the timer; until it fires, the list still shows the fields of
    // table 30.
    dlg.ListBoxTables->setCurrentRow(adressen);
    EXPECT_TRUE(dlg.TimerLoadFields->isActive());
    EXPECT_EQ(dlg.TimerLoadFields->interval(), 400);
    EXPECT_TRUE(fieldNames(dlg).contains(QStringLiteral("TBSKopf1")));  // not yet loaded
    // Called directly instead of waiting 400 ms. The handler has to stop the timer itself, as the
    // next check shows.
    dlg.TimerLoadFieldsTimer();
    EXPECT_FALSE(dlg.TimerLoadFields->isActive());
    QStringList names = fieldNames(dlg);
    // This table has no computed entries, so the count equals its stored fields, unlike table 30
    // with its nine extra.
    EXPECT_EQ(names.size(), int(dm->TAdressen->fields().size()));
    dlg.ButtonSort->click();
    EXPECT_FALSE(dlg.ButtonSort->isEnabled());
    const QStringList sorted = fieldNames(dlg);
    // The comparison ignores case and is strict, as std::is_sorted requires; names that differ
    // only in case count as equal.
    EXPECT_TRUE(std::is_sorted(
        sorted.begin(), sorted.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    // The sets show that sorting neither lost nor invented a name. The last check shows that the
    // order really changed, so a list that was sorted from the start could not pass unnoticed.
    EXPECT_EQ(QSet<QString>(sorted.begin(), sorted.end()),
              QSet<QString>(names.begin(), names.end()));
    EXPECT_NE(sorted, names);
}

// The orders' three-part text stands as its parts in the order-processing edition.
TEST_F(DesignAidsFormsTest, TheOrdersTextIsListedAsItsThreeParts) {
    // The definition comes from the schema catalogue and not from a copy here, so the test follows
    // the real order table.
    const auto* entry = vx::core::schema::Catalogue::instance().byAction(u"CreateTAuftraege");
    ASSERT_NE(entry, nullptr);
    const vx::db::TableDef def = entry->definition(0);
    dm->database()->createTable(dm->Datenpfad, def);
    vx::db::Table orders(*dm->database());
    orders.setFolder(dm->Datenpfad);
    orders.setTableName(def.name);
    orders.open();
    // Packs name, type and size into one text, so a single comparison covers all three. The flag
    // switches between the plain list and the one with the text in parts.
    const auto names = [&](bool auftrag) {
        QStringList n;
        for (const auto& f : vx::printforms::ChooserFields(orders, 33, auftrag))
            n << f.name + u':' + f.type + u':' + QString::number(f.size);
        return n;
    };
    const QStringList plain = names(false);
    const QStringList parts = names(true);
    EXPECT_TRUE(plain.contains(QStringLiteral("Texte:Memo:240")));
    EXPECT_FALSE(parts.contains(QStringLiteral("Texte:Memo:240")));
    // Only the first part is searched for; the three entries from there on must then be the parts,
    // side by side and in this order.
    const qsizetype at = parts.indexOf(QStringLiteral("ProduktionsHinweis:Memo:240"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(parts.mid(at, 3), (QStringList{"ProduktionsHinweis:Memo:240", "PreisFindung:Memo:240",
                                             "Aenderung:Memo:240"}));
    // One entry gives way to three, a net gain of two: 40 fields would become 42.
    EXPECT_EQ(parts.size(), plain.size() + 2);
}

TEST_F(DesignAidsFormsTest, TheWizardChecksInOrderAndBuildsTheIndex) {
    TDlgImportAssistent dlg;
    dlg.show();
    struct Step {
        std::function<void()> change;
        const char* error;  // nullptr: the wizard closes with OK
    };
    // The steps build on one another in the same dialog. Each one settles the complaint before it
    // and so uncovers the next, which pins the order of the checks: separator, mask, key index,
    // table, options, and last the pairing of options and index.
    const Step steps[] = {
        {[&] { dlg.RadioButtonT5->setChecked(true); }, "Wählen Sie einen Trenner aus!"},
        {[&] {
             // Settles the separator and at once selects an own mask character that is still
             // empty, to provoke the next message.
             dlg.EditTrenner->setText(QStringLiteral("|"));
             dlg.RadioButtonM4->setChecked(true);
         },
         "Wählen Sie ein Maskierungszeichen aus!"},
        {[&] { dlg.EditMaske->setText(QStringLiteral("#")); },
         "Wählen Sie einen Index für den Primärschlüssel aus!"},
        {[&] { dlg.RadioButtonI3->setChecked(true); },
         "Wählen Sie eine Tabelle aus, in die die Daten importiert werden sollen!"},
        {[&] { dlg.ComboBoxTable->setCurrentIndex(0); },
         "Wählen Sie zumindest eine der Optionen \"neue Datensätze importieren\" und "
         "\"vorhandene Datensätze ändern\" aus!"},
        {[&] {
             // Choosing an option settles the last complaint, but the change from I3 to I1 clashes
             // with it; the final step returns to I3.
             dlg.CheckBoxEdit->setChecked(true);
             dlg.RadioButtonI1->setChecked(true);
         },
         "Vorhandene Datensätze können nur geändert werden, wenn sich der Index aus einer Spalte "
         "ergibt!"},
        {[&] { dlg.RadioButtonI3->setChecked(true); }, nullptr},
    };
    for (const Step& s : steps) {
        // The change comes first, then the expectation, then the click, since the message appears
        // during the click itself.
        s.change();
        if (s.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(s.error));
        dlg.ButtonFormular->click();
        EXPECT_EQ(dlg.modalResult(), s.error ? DialogResult::None : DialogResult::Ok);
    }
    // In "1;E" the 1 is the column number, which no step touched, and the E appears because only
    // changing records is ticked. With appending ticked as well there is no suffix, as the case
    // "beide" in the next test shows.
    EXPECT_EQ(dlg.GetTrenner(), QChar(u'|'));
    EXPECT_EQ(dlg.GetMaske(), QStringLiteral("#"));
    EXPECT_EQ(dlg.GetIndex(), QStringLiteral("1;E"));
}

// Reads the answers straight from the controls without pressing the button, so incomplete choices
// can be asked for too.
TEST_F(DesignAidsFormsTest, TheWizardsAnswers) {
    struct Case {
        const char* name;
        std::function<void(TDlgImportAssistent&)> set;
        int trenner;
        const char* maske;
        const char* index;
    };
    // The first case sets the index only, so its semicolon and double quote are the answers of an
    // untouched dialog.
    const Case cases[] = {
        {"neu", [](auto& d) { d.RadioButtonI1->setChecked(true); }, ';', "\"", "n"},
        {"protokoll",
         [](auto& d) {
             // Character code 9 is the tab. An empty mask means that no masking character is used.
             d.RadioButtonT1->setChecked(true);
             d.RadioButtonM1->setChecked(true);
             d.RadioButtonI2->setChecked(true);
         },
         9, "", "N"},
        {"beide",
         [](auto& d) {
             // Column 4 with both options ticked gives the bare number, without a suffix.
             d.RadioButtonT4->setChecked(true);
             d.RadioButtonM3->setChecked(true);
             d.RadioButtonI3->setChecked(true);
             d.EditSpalte->setValue(4);
             d.CheckBoxAppend->setChecked(true);
             d.CheckBoxEdit->setChecked(true);
         },
         ' ', "'", "4"},
        {"ansprechpartner",
         [](auto& d) {
             // The order matters: I1 and the edit option are set first and the table last, because
             // choosing this table has to override them. It moves the choice to I3, locks I1, I2
             // and the edit option, and turns the index into "1;A".
             d.RadioButtonT3->setChecked(true);
             d.RadioButtonI1->setChecked(true);
             d.CheckBoxEdit->setChecked(true);
             d.ComboBoxTable->setCurrentIndex(1);
         },
         ',', "\"", "1;A"},
        {"leerer Trenner", [](auto& d) { d.RadioButtonT5->setChecked(true); }, ' ', "\"", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDlgImportAssistent dlg;
        dlg.show();
        c.set(dlg);
        // In the last case an own separator is selected but its field stays empty, and the answer
        // falls back to a blank. Its index "1" is what an untouched index choice gives.
        EXPECT_EQ(dlg.GetTrenner(), QChar(c.trenner));
        EXPECT_EQ(dlg.GetMaske(), QString::fromLatin1(c.maske));
        EXPECT_EQ(dlg.GetIndex(), QString::fromLatin1(c.index));
        if (QString::fromLatin1(c.name) == u"ansprechpartner") {
            EXPECT_FALSE(dlg.RadioButtonI1->isEnabled());
            EXPECT_FALSE(dlg.RadioButtonI2->isEnabled());
            EXPECT_FALSE(dlg.CheckBoxEdit->isEnabled());
            EXPECT_TRUE(dlg.RadioButtonI3->isChecked());
        }
    }
}

TEST_F(DesignAidsFormsTest, TheWizardAsksBeforeEscapeAndF2Creates) {
    TDlgImportAssistent dlg;
    dlg.show();
    // No own separator or index column has been chosen yet, so their input fields are locked.
    EXPECT_FALSE(dlg.EditTrenner->isEnabled());
    EXPECT_FALSE(dlg.EditSpalte->isEnabled());
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Import-Assistent abbrechen?"),
                   DialogResult::No);
    // Takes the path that Escape takes in a Qt dialog. Answering No has to leave the wizard open.
    dlg.reject();
    EXPECT_TRUE(dlg.isVisible());
    // Separator and mask keep their defaults, so an index and a table are enough. With I1 neither
    // option has to be ticked, whereas the run above was stopped for that with I3.
    dlg.RadioButtonI1->setChecked(true);
    dlg.ComboBoxTable->setCurrentIndex(3);
    press(dlg, Qt::Key_F2);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    // The answer is the position in the combo box, counted from 0.
    EXPECT_EQ(dlg.GetTabelle(), 3);
}

// The base class is constructed first, so `dm` is ready when the store is built on it. The opening
// is checked with EXPECT because ASSERT returns from its function and cannot be used in a
// constructor.
class FormularTBSWindowTest : public vx::test::ClientFixture {
protected:
    FormularTBSWindowTest() : store(*dm) { EXPECT_TRUE(store.OpenFormularTBS()); }
    // Writes through the store's own table and leaves the cursor on the new record. Tests rely on
    // that: the module added last is the one a window shows first.
    void addModule(const char* key, const char* text, int multilingual = 0) {
        vx::db::Table& t = store.table();
        t.append();
        t.fieldByName(QStringLiteral("IDa")).setValue(QString::fromLatin1(key));
        t.fieldByName(QStringLiteral("Text")).setValue(QString::fromLatin1(text));
        t.fieldByName(QStringLiteral("Multilingual")).setValue(multilingual);
        t.post();
    }
    vx::printforms::FormularTBS store;
};

TEST_F(FormularTBSWindowTest, TakeModeGivesTheChosenModulesText) {
    addModule("ADR", "{V10.Name1}");
    addModule("KOPF", "{B}Kopf{b}", 1);
    vx::test::ScriptedWindows windows;
    // Runs while Textbausteine() waits for its modal window; the result that take() sets becomes
    // the handler's answer.
    windows.onModal(QStringLiteral("TFormFormularTBS"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormFormularTBS&>(f);
        EXPECT_TRUE(form.takeMode());
        EXPECT_TRUE(form.CheckBoxMultilingual->isChecked());  // the module shown first
        EXPECT_EQ(form.helpCode(), 76000);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Formular-Textbausteine"));
        // Moves the cursor that window and store share, so take() has KOPF in front of it. The
        // locate also keeps the test independent of the order in which the modules were added.
        EXPECT_TRUE(store.table().locate(QStringLiteral("IDa"), {QStringLiteral("KOPF")}));
        form.take();
        return form.modalResult();
    });
    EXPECT_EQ(TFormFormularTBS::Textbausteine(store, dm->Datenpfad, QFont(), true),
              QStringLiteral("{B}Kopf{b}"));
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormFormularTBS")});
}

TEST_F(FormularTBSWindowTest, LanguageControlsFollowTheSwitchAndRefuseWhileEditing) {
    addModule("AGB", "Bedingungen");
    {
        // The block ends this window before the next one is built on the same store. Its
        // destructor clears the store's key callback and would otherwise remove the one of the
        // later window.
        TFormFormularTBS form(store, dm->Datenpfad, {});
        form.show();
        EXPECT_FALSE(form.sprachenAction()->isVisible());
        EXPECT_FALSE(form.CheckBoxMultilingual->isVisible());
    }
    // Has to come before the second window is built, since the constructor picks the grid columns
    // by this switch.
    setSystemSwitches("Sprachen=1");
    // The row matches the module by table number 251 and key AGB, the same pair that the picker
    // below expects to be asked for.
    add(*dm->TSprachen, {{"MandantID", 0},
                         {"Table", 251},
                         {"IDa", "AGB"},
                         {"SpracheIDa", "EN"},
                         {"Sprachtext", "Terms"}});
    int opened = 0;
    // Takes the place of the language editor: it counts the calls, checks the arguments and
    // returns nothing, as if nothing had been picked.
    vx::ui::catalogue().addPicker(QStringLiteral("SprachenZuTextBearbeiten"),
                                  [&](const vx::ui::PickRequest& r) -> std::optional<QString> {
                                      ++opened;
                                      EXPECT_EQ(r.args.value("art").toInt(), 251);
                                      EXPECT_EQ(r.args.value("ida").toString(),
                                                QStringLiteral("AGB"));
                                      return std::nullopt;
                                  });
    TFormFormularTBS form(store, dm->Datenpfad, {});
    form.show();
    EXPECT_TRUE(form.sprachenAction()->isVisible());
    EXPECT_TRUE(form.CheckBoxMultilingual->isVisible());
    ASSERT_TRUE(store.table().locate(QStringLiteral("IDa"), {QStringLiteral("AGB")}));
    form.SprachAnzeige();
    EXPECT_TRUE(form.hatSprachTexte());
    // With the record in edit state the click has to end at the error message, so the counter
    // stays 0.
    store.table().edit();
    dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst den Textbaustein!"));
    form.ButtonSprachen->click();
    EXPECT_EQ(opened, 0);
    // Written while the record is still being edited; the post then ends the edit state, so the
    // next click gets past the refusal and reaches the warning.
    store.table().fieldByName(QStringLiteral("Multilingual")).setAsInteger(1);
    store.table().post();
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Dieser Textbaustein ist als \"multilingual\" markiert.\n"
                                  "Anderssprachige Texte werden beim Druck ignoriert."));
    form.ButtonSprachen->click();
    // The warning did not stop the editor from opening.
    EXPECT_EQ(opened, 1);
    // The cursor now rests on a module without language texts, so the flag has to fall back to
    // false and not keep the result for AGB.
    addModule("LEER", "");
    form.SprachAnzeige();
    EXPECT_FALSE(form.hatSprachTexte());
    // The picker captures local variables by reference, so it has to leave the shared catalogue
    // before the test ends.
    vx::ui::catalogue().clear();
}

TEST_F(FormularTBSWindowTest, AnImportUnderATakenKeyWaitsInTheKeyField) {
    addModule("AGB", "alt");
    const QString path = QDir(dm->Datenpfad).filePath(QStringLiteral("agb.frt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file brings a module with the key AGB, which is already taken, and the text "neu", which
    // differs from the stored "alt".
    file.write("1\r\n0\r\n1\r\nV\r\n2\r\nAGB\r\n0\r\nNeu\r\nneu\r\n");
    file.close();
    TFormFormularTBS form(store, dm->Datenpfad, {});
    form.show();
    // Answers the file choice first and the question about the taken key second; both have to be
    // in place before the click.
    dialogs.expectFiles({path});
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Textbaustein AGB bereits vorhanden!"),
                   DialogResult::No);
    form.ButtonImport->click();
    // After No the module is appended as a new, unsaved record: the text is already filled in and
    // the cursor waits in the key field.
    EXPECT_EQ(store.table().state(), vx::db::State::Insert);
    EXPECT_EQ(form.focusWidget(), static_cast<QWidget*>(form.EditKennung));
    EXPECT_EQ(store.table().fieldByName(QStringLiteral("Text")).asString(), QStringLiteral("neu"));
    // Plays the user's part: a key of its own lets the record be saved. The old module must then
    // still be there with its old text.
    store.table().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("AGB2"));
    store.table().post();
    EXPECT_TRUE(store.table().locate(QStringLiteral("IDa"), {QStringLiteral("AGB")}));
    EXPECT_EQ(store.table().fieldByName(QStringLiteral("Text")).asString(), QStringLiteral("alt"));
}

}  // namespace

// A double click on a module's word offers its links only to an employee who uses memo links.
TEST_F(FormularTBSWindowTest, ADoubleClickInTheTextOffersItsLinksOnlyWithTheSwitch) {
    addModule("WEB", "siehe www.beispiel.de");
    // Two users who differ only in the memo link switch, so the switch alone can explain a
    // different outcome.
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 7}, {"Aktiv", 1}, {"MemoQuickLink", 1}});
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 8}, {"Aktiv", 1}, {"MemoQuickLink", 0}});
    // The rows were added through another table object, so the one that the rights are read from
    // has to be refreshed.
    dm->TBenutzerLink->refresh();
    // A reference to the global, so that assigning to it switches the current user while the
    // window is open.
    int& benutzer = vx::core::toolsGlobals().CurrentUserID;
    const int vorher = benutzer;
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormFormularTBS"), [&](vx::ui::Form& f) {
        auto& form = static_cast<TFormFormularTBS&>(f);
        QTextCursor c = form.MemoText->textCursor();
        c.setPosition(10);
        const QPoint wo = form.MemoText->cursorRect(c).center();
        benutzer = 8;
        // The user without the switch comes first; an unchanged transcript length proves that the
        // double click raised no message.
        const size_t shown = dialogs.transcript().size();
        QTest::mouseDClick(form.MemoText->viewport(), Qt::LeftButton, {}, wo);
        EXPECT_EQ(dialogs.transcript().size(), shown);
        benutzer = 7;
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Markierter Text:\nwww.beispiel.de"), DialogResult::Cancel);
        QTest::mouseDClick(form.MemoText->viewport(), Qt::LeftButton, {}, wo);
        // Checked inside the handler, so the message is tied to this double click and not to
        // something that happens later.
        dialogs.verifyAllUsed();
        return DialogResult::Cancel;
    });
    // Opened for maintenance, so there is no text to check; the handler above holds all the
    // expectations.
    TFormFormularTBS::Textbausteine(store, dm->Datenpfad, QFont(), false);
    benutzer = vorher;
}
