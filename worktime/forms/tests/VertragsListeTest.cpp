/*
 * Drives the contract list through scripted windows and checks what reaches the contract table.
 * The fixture stores one contract each for employees 1 and 2 and builds the list with a save
 * callback that counts its calls. A test that opens a dialog first registers a handler under the
 * window's class name; the handler plays the user and its return value is the modal result.
 * Expected messages are queued in `dialogs` before the action that raises them, and
 * verifyAllUsed() afterwards proves that they were shown. The stored rows are then read again and
 * compared.
 */
#include "worktime/forms/VertragsListe.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "worktime/forms/TDlgBenutzerArbeit.h"
#include "worktime/forms/TFormAZZeiten.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

class Vertraege : public WorktimeModule {
protected:
    // The rows are stored and the table refreshed before the list is built on it. The callback
    // returns `++saved > 0`, so it reports success and counts the saves at once.
    Vertraege() {
        add(az->TAZZeiten, {{"IDa", "VZ"}, {"Bezeichnung", "Vollzeit"}});
        vx::test::addPlain(az->TBenutzerAZ, {{"BenutzerID", 1},
                                             {"DatumAb", QDate(2023, 1, 1)},
                                             {"Verdienst", 3000.0},
                                             {"JahresUrlaub", 30},
                                             {"ZeitenIDa", "VZ"},
                                             {"ZuschlagIDa", "Z"},
                                             {"GrenzenIDa", "G"},
                                             {"GeaendertDatum", QDate(2023, 2, 1)}});
        // Another employee's contract stays out of the list.
        vx::test::addPlain(az->TBenutzerAZ, {{"BenutzerID", 2}, {"DatumAb", QDate(2020, 1, 1)}});
        az->TBenutzerAZ.refresh();
        liste = std::make_unique<VertragsListe>(*az, [this] { return ++saved > 0; });
    }
    // The list refers to the module of the base fixture, so it goes first. Widgets released with
    // deleteLater() exist until their event is delivered; sending the DeferredDelete events here
    // removes them before the module goes.
    ~Vertraege() override {
        liste.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives one string per visible row, such as "1 01.01.2023 VZ", in the table's own order. It
    // refreshes the table and leaves the cursor behind the last row, so a test must not count on
    // the current record afterwards.
    QStringList contracts() {
        QStringList out;
        db::Table& t = az->TBenutzerAZ;
        t.refresh();
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("BenutzerID").asString() + u' ' +
                       t.fieldByName("DatumAb").asString() + u' ' +
                       t.fieldByName("ZeitenIDa").asString();
        return out;
    }

    vx::test::ScriptedWindows windows;
    std::unique_ptr<VertragsListe> liste;
    int saved = 0;
};

TEST_F(Vertraege, ANewContractTakesItsDateByKeysAndItsModelFromTheList) {
    // This handler runs inside the other one, when F5 opens the model list from the contract
    // dialog. Being opened from a record in Insert state, the list is in take mode.
    windows.onModal("TFormAZZeiten", [](ui::Form& f) {
        auto& form = static_cast<TFormAZZeiten&>(f);
        EXPECT_TRUE(form.takeMode());
        EXPECT_TRUE(form.table()->locate(QStringLiteral("IDa"), {QStringLiteral("VZ")}));
        form.ToolButtonTake->click();
        return f.modalResult();
    });
    windows.onModal("TDlgBenutzerArbeit", [this](ui::Form& f) {
        auto& d = static_cast<TDlgBenutzerArbeit&>(f);
        db::Table& t = az->TBenutzerAZ;
        EXPECT_EQ(t.state(), State::Insert);
        EXPECT_EQ(f.helpCode(), 83500);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("\"31.02.2024\" ist kein gültiges Datum!"));
        // February 2024 has 29 days, so this text has the form of a date but names none. The field
        // must stay null and the edit must be emptied.
        d.EditDatumAb->setText(QStringLiteral("31.02.2024"));
        // Leaving the edit stores its date.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent() delivers at once, so the result of leaving the edit can be checked on the
        // next line; a posted event would come too late.
        QCoreApplication::sendEvent(d.EditDatumAb, &out);
        EXPECT_TRUE(t.fieldByName("DatumAb").isNull());
        EXPECT_EQ(d.EditDatumAb->text(), QString());
        d.EditDatumAb->setText(QStringLiteral("01.01.2024"));
        // From 01.01.2024 the plus key leads to 02.01.2024 and the two minus keys back to
        // 31.12.2023, which also crosses the turn of the year.
        vx::test::type(d.EditDatumAb, QStringLiteral("+--"));
        EXPECT_EQ(t.fieldByName("DatumAb").asDate(), QDate(2023, 12, 31));
        EXPECT_EQ(d.EditDatumAb->text(), QStringLiteral("31.12.2023"));
        // F5 in the model's look-up opens its list.
        d.ComboBoxZeiten->setFocus();
        vx::test::pressInWindow(&f, Qt::Key_F5);
        EXPECT_EQ(t.fieldByName("ZeitenIDa").asString(), QStringLiteral("VZ"));
        t.fieldByName("JahresUrlaub").setAsInteger(28);
        t.fieldByName("ZuschlagIDa").setValue(QStringLiteral("Z"));
        t.fieldByName("GrenzenIDa").setValue(QStringLiteral("G"));
        vx::test::pressInWindow(&f, Qt::Key_F2);
        return f.modalResult();
    });
    liste->ButtonNewClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(saved, 1);
    // The later date comes first: 31.12.2023 stands before 01.01.2023.
    EXPECT_EQ(contracts(), (QStringList{"1 31.12.2023 VZ", "1 01.01.2023 VZ"}));
}

// The copy takes over the start date too, so employee 1 would have two contracts from 01.01.2023.
// The save has to fail on the key and leave the record in Insert state, so that the user can still
// correct it.
TEST_F(Vertraege, ASecondContractOnTheSameDateIsRefusedAndTheDialogStaysOpen) {
    windows.onModal("TDlgBenutzerArbeit", [this](ui::Form& f) {
        auto& d = static_cast<TDlgBenutzerArbeit&>(f);
        db::Table& t = az->TBenutzerAZ;
        // A copy keeps the values but not who changed the original when.
        EXPECT_EQ(t.fieldByName("Verdienst").asFloat(), 3000.0);
        EXPECT_TRUE(t.fieldByName("GeaendertDatum").isNull());
        dialogs.expect(MessageKind::Error, QStringLiteral("Schlüsselverletzung"));
        d.ButtonSpeichern->click();
        EXPECT_EQ(t.state(), State::Insert);
        EXPECT_NE(f.modalResult(), DialogResult::Ok);
        return DialogResult::Cancel;
    });
    liste->ButtonCopyClick();
    dialogs.verifyAllUsed();
    // Cancelling the dialog drops the pending insert; only the original row is left.
    EXPECT_EQ(az->TBenutzerAZ.state(), State::Browse);
    EXPECT_EQ(contracts(), QStringList{"1 01.01.2023 VZ"});
}

// Esc is pressed twice on the changed record. The answer Cancel goes back to editing, the answer
// No drops the change and ends the Edit state.
TEST_F(Vertraege, EscAfterAChangeAsksAndAModelChosenWhileBrowsingStoresNothing) {
    windows.onModal("TFormAZZeiten", [](ui::Form& f) {
        auto& form = static_cast<TFormAZZeiten&>(f);
        EXPECT_FALSE(form.takeMode());
        return DialogResult::Cancel;
    });
    windows.onModal("TDlgBenutzerArbeit", [this](ui::Form& f) {
        auto& d = static_cast<TDlgBenutzerArbeit&>(f);
        db::Table& t = az->TBenutzerAZ;
        EXPECT_EQ(t.state(), State::Edit);
        d.EditVerdienst->setFocus();
        d.EditVerdienst->selectAll();
        vx::test::type(d.EditVerdienst, QStringLiteral("4000"));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                       DialogResult::Cancel);
        vx::test::pressInWindow(&f, Qt::Key_Escape);
        EXPECT_EQ(t.state(), State::Edit);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                       DialogResult::No);
        vx::test::pressInWindow(&f, Qt::Key_Escape);
        EXPECT_EQ(t.state(), State::Browse);
        // The record is in Browse state now, so the model list opens without take mode and the
        // contract is not put into Edit state.
        d.ButtonZeiten->click();
        EXPECT_EQ(t.state(), State::Browse);
        return f.modalResult();
    });
    liste->ButtonEditClick();
    dialogs.verifyAllUsed();
    az->TBenutzerAZ.refresh();
    EXPECT_EQ(az->TBenutzerAZ.fieldByName("Verdienst").asFloat(), 3000.0);
    EXPECT_EQ(saved, 0);
}

// The number of answers in a case is also the number of questions expected: a No at the first
// question must keep the second from being asked.
TEST_F(Vertraege, DeletingAContractNeedsTwoYes) {
    const struct {
        std::vector<DialogResult> answers;
        bool gone;
    } cases[] = {{{DialogResult::No}, false},
                 {{DialogResult::Yes, DialogResult::No}, false},
                 {{DialogResult::Yes, DialogResult::Yes}, true}};
    // The cases share one stored contract, so the one that deletes it has to stay last.
    for (const auto& c : cases) {
        const QString questions[] = {QStringLiteral("Diesen Eintrag wirklich löschen?"),
                                     QStringLiteral("Sicher?")};
        for (size_t i = 0; i < c.answers.size(); ++i)
            dialogs.expect(MessageKind::Confirmation, questions[i], c.answers[i]);
        liste->ButtonDeleteClick();
        dialogs.verifyAllUsed();
        // The number of answers printed on failure tells a case with one question from those with
        // two.
        EXPECT_EQ(contracts().isEmpty(), c.gone) << c.answers.size();
    }
    // Another employee's contract was never in reach.
    EXPECT_EQ(rowsOf(az->TBenutzerAZ, "BenutzerID", 2), 1);
}

}  // namespace
}  // namespace vx::worktime::test
