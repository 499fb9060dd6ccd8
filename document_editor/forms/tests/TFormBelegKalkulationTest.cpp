#include "document_editor/forms/TDlgBelegKalkulation.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An invoice in the editor with one position bought at 50 and sold at 70.
class TFormBelegKalkulationTest : public vx::test::BelegFixture {
protected:
    TFormBelegKalkulationTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        beleg();
        position(1, {{"Menge", 1}, {"Einkaufspreis", 50.0}, {"EinzelPreis", 70.0}});
        belege().post();
        dm->TBelegPositionen->refresh();
    }
    ~TFormBelegKalkulationTest() override { form.reset(); }

    // The editor on the positions page of the invoice being edited.
    TFormBeleg& editor() {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        belege().edit();
        EXPECT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        return *form;
    }
    // The dialog as the active window, so that the focus moves between its fields.
    static TDlgBelegKalkulation& aktiv(vx::ui::Form& f) {
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(f.isActiveWindow());
        return static_cast<TDlgBelegKalkulation&>(f);
    }
    double preis(const char* field) {
        return dm->TBelegPositionen->fieldByName(QString::fromLatin1(field)).asFloat();
    }

    std::unique_ptr<TFormBeleg> form;
    vx::test::ScriptedWindows windows;
};

// The price typed into the editor counts: Enter takes it and opens the calculation on it.
TEST_F(TFormBelegKalkulationTest, EnterInTheUnitPriceOpensTheCalculationOfThePosition) {
    TFormBeleg& ed = editor();
    QString aufschlag, prozent;
    windows.onModal(QStringLiteral("TDlgBelegKalkulation"), [&](vx::ui::Form& f) {
        TDlgBelegKalkulation& dlg = aktiv(f);
        EXPECT_EQ(QApplication::focusWidget(), dlg.EditEinkaufspreis);
        EXPECT_TRUE(dlg.ButtonSpeichern->isVisible());
        aufschlag = dlg.TextAufschlag->text();
        prozent = dlg.TextAufschlagProzent->text();
        vx::test::press(dlg.EditEinkaufspreis, Qt::Key_F2);
        return dlg.modalResult();
    });
    ed.EditMenge->setFocus();
    vx::test::press(ed.EditMenge, Qt::Key_Return);
    EXPECT_TRUE(windows.shown().isEmpty()) << "Enter elsewhere opens nothing";

    ed.EditEinzelPreis->setFocus();
    ed.EditEinzelPreis->selectAll();
    vx::test::type(ed.EditEinzelPreis, QStringLiteral("62,5"));
    vx::test::press(ed.EditEinzelPreis, Qt::Key_Return);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TDlgBelegKalkulation")});
    EXPECT_EQ(aufschlag, QStringLiteral("12,50"));
    EXPECT_EQ(prozent, QStringLiteral("25,00"));
    EXPECT_DOUBLE_EQ(preis("EinzelPreis"), 62.5);
}

TEST_F(TFormBelegKalkulationTest, EscAsksAndNoRestoresBothPrices) {
    const struct {
        DialogResult antwort;
        double einkaufspreis, einzelpreis;
    } faelle[] = {{DialogResult::No, 50, 70}, {DialogResult::Yes, 80, 100}};
    TFormBeleg& ed = editor();
    for (const auto& fall : faelle) {
        bool offen = false;
        windows.onModal(QStringLiteral("TDlgBelegKalkulation"), [&](vx::ui::Form& f) {
            TDlgBelegKalkulation& dlg = aktiv(f);
            dlg.EditEinkaufspreis->selectAll();
            vx::test::type(dlg.EditEinkaufspreis, QStringLiteral("80"));
            vx::test::press(dlg.EditEinkaufspreis, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), dlg.EditAufschlag);
            EXPECT_DOUBLE_EQ(preis("EinzelPreis"), 112) << "the opening 40 % holds";
            dlg.EditAufschlagProzent->setFocus();
            EXPECT_EQ(dlg.EditAufschlagProzent->text(), QStringLiteral("40"));
            EXPECT_FALSE(dlg.TextAufschlagProzent->isVisible());
            dlg.EditAufschlagProzent->selectAll();
            vx::test::type(dlg.EditAufschlagProzent, QStringLiteral("25"));
            dlg.EditEinzelpreis->setFocus();
            EXPECT_DOUBLE_EQ(preis("EinzelPreis"), 100);
            EXPECT_EQ(dlg.TextAufschlag->text(), QStringLiteral("20,00"));
            // Cancel in the question keeps the dialog open.
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Werte übernehmen?"),
                           DialogResult::Cancel);
            vx::test::press(dlg.EditEinzelpreis, Qt::Key_Escape);
            offen = dlg.isVisible();
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Werte übernehmen?"),
                           fall.antwort);
            vx::test::press(dlg.EditEinzelpreis, Qt::Key_Escape);
            EXPECT_FALSE(dlg.isVisible());
            return dlg.modalResult();
        });
        qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonKalkulation")))->click();
        EXPECT_TRUE(offen);
        EXPECT_DOUBLE_EQ(preis("Einkaufspreis"), fall.einkaufspreis);
        EXPECT_DOUBLE_EQ(preis("EinzelPreis"), fall.einzelpreis);
        dm->TBelegPositionen->cancel();
    }
}

// A locked document: the positions do not edit themselves.
TEST_F(TFormBelegKalkulationTest, ALockedDocumentShowsThePricesReadOnly) {
    vx::db::DataSource* quelle = dm->dataSource(dm->TBelegPositionen);
    quelle->setAutoEdit(false);
    TDlgBelegKalkulation dlg;
    dlg.SetDataSource(TDlgBelegKalkulation::BelegPositionen, quelle);
    dlg.show();
    EXPECT_TRUE(dlg.EditEinkaufspreis->isReadOnly());
    EXPECT_TRUE(dlg.EditAufschlag->isReadOnly());
    EXPECT_TRUE(dlg.EditAufschlagProzent->isReadOnly());
    EXPECT_TRUE(dlg.EditEinzelpreis->isReadOnly());
    EXPECT_FALSE(dlg.ButtonSpeichern->isVisible());
    EXPECT_EQ(dlg.TextAufschlagProzent->text(), QStringLiteral("40,00"));
    EXPECT_EQ(dm->TBelegPositionen->state(), vx::db::State::Browse);
    dlg.reject();
    EXPECT_FALSE(dlg.isVisible()) << "nothing changed: no question";
    quelle->setAutoEdit(true);
}

}  // namespace
