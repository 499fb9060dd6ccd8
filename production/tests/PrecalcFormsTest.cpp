/*
 * Drives the template, performance, surcharge and name windows of the pre-calculation with clicks
 * and keys, on client tables filled by the fixture. A modal window does not wait for a user: the
 * handler registered for its class gets the open form, operates it and returns the result with
 * which the opening call goes on. Handlers and expected messages therefore have to be set before
 * the click or key that needs them. The forms and the tests share the same table objects, so a
 * test picks a row by moving the table's cursor and reads the outcome from the tables afterwards.
 */
#include "core/datamodule/OptionalModules.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"
#include "production/precalc/forms/TDlgBezeichnung.h"
#include "production/precalc/forms/TDlgLeistung.h"
#include "production/precalc/forms/TFormAufschlag.h"
#include "production/precalc/forms/TFormKalkVorgabe.h"
#include "production/workshop/TDatenModulArbeitsvorgang.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"
#include "production/workshop/forms/TFormKostenstellen.h"
#include "production/workshop/forms/WorkshopRegistration.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vx::production {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// The calculation tables and the work processes of a screen-printing client: cost centre 3
// with work process 7 (steps 1, 10, 100 and two performance rows) and work process 8 without
// rows; the template "A" with two lines.
class PrecalcFormsTest : public test::ClientFixture {
protected:
    PrecalcFormsTest()
        : ClientFixture(test::ClientStage::LoggedIn, "Modus=4\nLeistungen=0\nArbVorgaenge=1\n"),
          modules(*dm),
          kalk(*dm, nullptr) {
        // The same four pairs of sides that the engine tests use as sheet classes, one number a
        // line.
        program.writeFile(QStringLiteral("DBG.pck"), "350\n500\n500\n707\n720\n1020\n1000\n1400\n");
        registerWorkshop(ui::catalogue());
        workshop = CheckDMArbeitsvorgang(modules);
        kalk.SetDatabaseNames();
        kalk.OpenTables();
        kalk.OpenVorgabeTables();
        add(*dm->TKostenstellen, {{"ID", 3}, {"Bezeichnung", "Druck"}});
        add(workshop->TKostAvg, {{"KostenstelleID", 3},
                                 {"ArbeitsvorgangID", 7},
                                 {"Bezeichnung", "Siebdruck"},
                                 {"Einheit1", 1},
                                 {"Einheit2", 10},
                                 {"Einheit3", 100}});
        add(workshop->TKostAvg,
            {{"KostenstelleID", 3}, {"ArbeitsvorgangID", 8}, {"Bezeichnung", "Trocknen"}});
        for (int n = 1; n <= 2; ++n)
            add(workshop->TLeistungen, {{"KostenstelleID", 3},
                                        {"ArbeitsvorgangID", 7},
                                        {"ID", n},
                                        {"Bezeichnung", "Zeile"},
                                        {"Wert1", n}});
        add(kalk.TKalkVorgabe, {{"IDa", "A"}, {"Bezeichnung", "Schild"}});
        // The lines are added without a template key while "A" is the one template, and lines()
        // finds them under it.
        for (const char* text : {"Drucken", "Trocknen"})
            add(kalk.TKalkVorgabePos, {{"Bezeichnung", text},
                                       {"KostenstelleID", 3},
                                       {"ArbeitsvorgangID", 7},
                                       {"LeistungID", 1}});
        kalk.TKalkVorgabe.refresh();
    }
    // Objects released with deleteLater() are destroyed here, because no event loop runs that
    // would do it. In the destructor body the tables and modules they may refer to still exist;
    // the members go only afterwards.
    ~PrecalcFormsTest() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The lines of template "A" as "Kost/Avg/Leist Text", in their order.
    QStringList lines() {
        QStringList out;
        db::Table& l = kalk.TKalkVorgabePos;
        // Walking the table leaves its cursor behind the last line, so a test that goes on with a
        // certain line must position it again. An empty field gives empty text, as in "// Neu".
        for (l.first(); !l.eof(); l.next())
            out << l.fieldByName("KostenstelleID").asString() + u'/' +
                       l.fieldByName("ArbeitsvorgangID").asString() + u'/' +
                       l.fieldByName("LeistungID").asString() + u' ' +
                       l.fieldByName("Bezeichnung").asString();
        return out;
    }
    // The name dialog answered with `text`.
    void nameDialog(const QString& text) {
        // The text is captured by value because the handler runs long after this function has
        // returned. Calling this again replaces the earlier answer.
        windows.onModal(QStringLiteral("TDlgBezeichnung"), [text](ui::Form& f) {
            auto& d = static_cast<TDlgBezeichnung&>(f);
            d.EditBezeichnung->setText(text);
            d.ButtonSpeichern->click();
            return d.modalResult();
        });
    }
    // A widget gets the keyboard focus only in the active window, so the form is activated first.
    void focusLines(TFormKalkVorgabe& form) {
        QApplication::setActiveWindow(&form);
        form.DBGridPos->setFocus();
    }

    core::OptionalModules modules;
    TDatenModulArbeitsvorgang* workshop = nullptr;
    TDatenModulSorvantaKalk kalk;
    test::ScriptedWindows windows;
};

TEST_F(PrecalcFormsTest, PerformanceValuesShowUnderTheStepsAndAreTakenOnlyWhenChoosing) {
    // A work process the module does not know is named and nothing opens.
    dialogs.expect(MessageKind::Error, QStringLiteral("Arbeitsvorgang 3-9 nicht gefunden!"));
    // The work process comes before the cost centre in the arguments, the other way round from the
    // "3-9" of the message.
    EXPECT_EQ(ShowLeistungen(*workshop, nullptr, true, 9, 3), DialogResult::None);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(windows.shown().isEmpty());

    // Without the link the performance rows no longer follow the current work process, so the
    // range limits them to 3-7. last() then lands on row 2.
    workshop->linkLeistungen(false);
    workshop->TLeistungen.setRange({3, 7}, {3, 7});
    for (bool choose : {true, false}) {
        SCOPED_TRACE(choose);
        QString caption;
        QStringList titles;
        windows.onModal(QStringLiteral("TDlgLeistung"), [&](ui::Form& f) {
            auto& d = static_cast<TDlgLeistung&>(f);
            caption = d.windowTitle();
            titles = d.valueTitles();
            EXPECT_EQ(d.helpCode(), 87200);
            workshop->TLeistungen.last();
            QTest::keyClick(&d, Qt::Key_Return);
            // Return takes the row and closes the window when choosing. When just viewing it does
            // nothing, so the window is still open and the handler has to cancel it.
            if (d.isVisible())
                return DialogResult::Cancel;
            return d.modalResult();
        });
        // A leftover value from an earlier choice. It must not survive: viewing ends with 0,
        // choosing with the ID of the row taken.
        TDlgLeistung::ChosenLeistungID = 5;
        const DialogResult r = ShowLeistungen(*workshop, nullptr, choose, 7, 3);
        EXPECT_EQ(caption, choose ? QStringLiteral("Leistung wählen 3-7")
                                  : QStringLiteral("Leistungen 3-7"));
        // The titles are the steps of the work process; its two unset steps give empty titles.
        EXPECT_EQ(titles, (QStringList{"1", "10", "100", "", ""}));
        EXPECT_EQ(r, choose ? DialogResult::Ok : DialogResult::Cancel);
        EXPECT_EQ(TDlgLeistung::ChosenLeistungID, choose ? 2 : 0);
    }
}

TEST_F(PrecalcFormsTest, ABlankNameIsRefused) {
    TDlgBezeichnung d;
    d.show();
    // Spaces alone count as no name. Return and F2 both save, but a refused save leaves the dialog
    // open for another try.
    d.EditBezeichnung->setText(QStringLiteral("   "));
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie eine Bezeichnung ein!"));
    QTest::keyClick(d.EditBezeichnung, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    d.EditBezeichnung->setText(QStringLiteral("Drucken"));
    QTest::keyClick(d.EditBezeichnung, Qt::Key_F2);
    EXPECT_EQ(d.modalResult(), DialogResult::Ok);
}

TEST_F(PrecalcFormsTest, TheSurchargeTableIsChosenFromUnderItsCaption) {
    add(kalk.TAufschlag, {{"Druckbogen", 100}, {"Wenig", 10}, {"Mittel", 20}, {"Viel", 30}});
    add(kalk.TAufschlag, {{"Druckbogen", 500}, {"Wenig", 5}, {"Mittel", 10}, {"Viel", 15}});
    for (bool choose : {true, false}) {
        SCOPED_TRACE(choose);
        windows.onModal(QStringLiteral("TFormAufschlag"), [&](ui::Form& f) {
            auto& a = static_cast<TFormAufschlag&>(f);
            EXPECT_EQ(a.windowTitle(),
                      choose ? QStringLiteral("Aufschlag wählen") : QStringLiteral("Aufschläge"));
            EXPECT_EQ(a.helpCode(), 35300);
            EXPECT_EQ(a.takeMode(), choose);
            kalk.TAufschlag.last();
            QTest::keyClick(&a, Qt::Key_Return);
            return a.isVisible() ? DialogResult::Cancel : a.modalResult();
        });
        EXPECT_EQ(ShowAufschlag(kalk, nullptr, choose),
                  choose ? DialogResult::Ok : DialogResult::Cancel);
        // The choice is handed over through the table's cursor alone, which stays on the row
        // selected in the window after it has closed.
        EXPECT_EQ(kalk.TAufschlag.fieldByName("Druckbogen").asInteger(), 500);
    }
}

// A new line chooses its cost centre, work process and performance value in turn; a cancelled
// step keeps what came before, and a work process without values asks for none.
TEST_F(PrecalcFormsTest, ANewLineTakesWhatItsChoicesGive) {
    TFormKalkVorgabe form(kalk, workshop);
    form.show();
    ASSERT_TRUE(kalk.TKalkVorgabe.findKey({QStringLiteral("A")}));
    // The handlers below capture these by reference, so changing them between clicks changes the
    // next answers. A cost centre of 0 stands for cancelling.
    int kostenstelle = 0, arbeitsvorgang = 0;
    windows.onModal(QStringLiteral("TFormKostenstellen"), [&](ui::Form& f) {
        auto& k = static_cast<TFormKostenstellen&>(f);
        EXPECT_TRUE(k.takeMode());
        if (kostenstelle == 0)
            return DialogResult::Cancel;
        EXPECT_TRUE(k.table()->findKey({kostenstelle}));
        k.ToolButtonTake->click();
        return k.modalResult();
    });
    windows.onModal(QStringLiteral("TFormArbeitsvorgaenge"), [&](ui::Form& f) {
        auto& a = static_cast<TFormArbeitsvorgaenge&>(f);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Arbeitsvorgänge 3"));
        EXPECT_EQ(a.table()->recordCount(), 2);
        EXPECT_TRUE(a.table()->locate(QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
                                      {3, arbeitsvorgang}));
        a.ToolButtonTake->click();
        return a.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgLeistung"), [&](ui::Form& f) {
        auto& d = static_cast<TDlgLeistung&>(f);
        EXPECT_EQ(workshop->TLeistungen.recordCount(), 2);
        workshop->TLeistungen.last();
        d.Take();
        return d.modalResult();
    });

    nameDialog(QStringLiteral("ohne Kostenstelle"));
    form.ButtonRNew->click();
    kostenstelle = 3;
    arbeitsvorgang = 8;
    nameDialog(QStringLiteral("ohne Leistungen"));
    form.ButtonRNew->click();
    // Has to be checked before the next line is added, since that one does open the performance
    // window. Work process 8 has no rows to choose from.
    EXPECT_FALSE(windows.shown().contains(QStringLiteral("TDlgLeistung")));
    arbeitsvorgang = 7;
    nameDialog(QStringLiteral("mit Leistung"));
    form.ButtonRNew->click();
    EXPECT_EQ(lines(), (QStringList{"3/7/1 Drucken", "3/7/1 Trocknen", "// ohne Kostenstelle",
                                    "3/8/ ohne Leistungen", "3/7/2 mit Leistung"}));
    // Choosing a work process narrows this shared table to one cost centre; afterwards it must
    // show its rows in full again.
    EXPECT_FALSE(workshop->TKostAvg.hasRange());
    EXPECT_FALSE(workshop->TKostAvg.filtered());

    // Editing a line changes only its text.
    kalk.TKalkVorgabePos.first();
    nameDialog(QStringLiteral("Drucken 2"));
    form.ButtonREdit->click();
    EXPECT_EQ(lines().first(), QStringLiteral("3/7/1 Drucken 2"));
}

TEST_F(PrecalcFormsTest, LinesNeedAKeyedTemplateAndMoveWithinIt) {
    TFormKalkVorgabe form(kalk, workshop);
    form.show();
    EXPECT_EQ(form.helpCode(), 35100);
    ASSERT_TRUE(kalk.TKalkVorgabe.findKey({QStringLiteral("A")}));
    // The line keys of the lines grid.
    focusLines(form);
    ASSERT_TRUE(form.DBGridPos->hasFocus());
    EXPECT_TRUE(form.ButtonRUp->isEnabled());
    kalk.TKalkVorgabePos.last();
    form.ButtonRUp->click();
    EXPECT_EQ(lines(), (QStringList{"3/7/1 Trocknen", "3/7/1 Drucken"}));
    nameDialog(QStringLiteral("Trocknen 2"));
    // lines() has left the cursor at the end. The line edited with F8 stays current, so F7 then
    // deletes that one and "Drucken" remains.
    kalk.TKalkVorgabePos.first();
    QTest::keyClick(form.DBGridPos, Qt::Key_F8);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Position löschen?"),
                   DialogResult::Yes);
    QTest::keyClick(form.DBGridPos, Qt::Key_F7);
    EXPECT_EQ(lines(), (QStringList{"3/7/1 Drucken"}));
    windows.onModal(QStringLiteral("TFormKostenstellen"),
                    [](ui::Form&) { return DialogResult::Cancel; });
    nameDialog(QStringLiteral("Neu"));
    QTest::keyClick(form.DBGridPos, Qt::Key_F2);
    EXPECT_EQ(lines(), (QStringList{"3/7/1 Drucken", "// Neu"}));

    // Without a template there is no key for its lines.
    kalk.TKalkVorgabe.deleteRecord();
    ASSERT_TRUE(kalk.TKalkVorgabe.isEmpty());
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie zuerst eine Kennung ein!"));
    // The missing key is reported instead of adding a line; the check below proves that the
    // message came.
    form.ButtonRNew->click();
    dialogs.verifyAllUsed();
}

TEST_F(PrecalcFormsTest, AReadOnlyEmployeeGetsNoLineButtons) {
    // The login comes before the form is built, because the buttons are already expected to be
    // disabled before it is shown.
    login(1, true, true);
    TFormKalkVorgabe form(kalk, workshop);
    for (QPushButton* b : {form.ButtonRNew, form.ButtonRDel, form.ButtonREdit})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    form.show();
    focusLines(form);
    // The key must not get round the disabled button: both lines remain, and no confirmation is
    // scripted.
    QTest::keyClick(form.DBGridPos, Qt::Key_F7);
    EXPECT_EQ(lines().size(), 2);
}

}  // namespace
}  // namespace vx::production
