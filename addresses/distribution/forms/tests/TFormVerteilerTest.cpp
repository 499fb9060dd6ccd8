/*
 * Drives the list window and the save dialog with real key events, clicks and close calls, and
 * checks the rows and messages that result. The fixture fills the address tables, opens the client
 * tables in a data module, registers answers for two pickers and then builds the window on that
 * module. Tests queue each expected message with its answer before the step that raises it, and
 * afterwards verify that the queue was used up. The pickers log their calls in a shared string
 * list, which shows what was asked and in what order.
 */
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/forms/TDlgVerteiler.h"
#include "addresses/distribution/forms/TFormVerteiler.h"
#include "addresses/tests/AddressFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Address 1042 with contact person 5, address 1043 without any; the list window over the
// client's lists, the address and contact choices answered by the test.
class TFormVerteilerTest : public vx::test::AddressFixture {
protected:
    TFormVerteilerTest() {
        vx::test::addPlain(adressen(),
                           {{"ID", 1042}, {"Name1", QStringLiteral("Bauer")}, {"KontaktForm", 2}});
        vx::test::addPlain(adressen(), {{"ID", 1043}, {"Name1", QStringLiteral("Koch")}});
        vx::test::addPlain(*dm->TAnsprechpartner, {{"ID", 5},
                                                   {"AdresseID", 1042},
                                                   {"Name", QStringLiteral("Meier, Eva")},
                                                   {"Aktiv", true}});
        // Refreshed once the rows are in, so that lookups through these two tables can find the
        // addresses and the person.
        for (Table* t : {dm->TAdressenLink, dm->TAnsLink})
            t->refresh();
        m = std::make_unique<vx::addresses::TDatenModulVerteiler>(*dm);
        m->SetClientDatabase();
        m->OpenClientTables();
        // The answer is read from adresseChoice when the picker runs, not when it is registered,
        // so a test can change it between entries.
        vx::ui::catalogue().addPicker(QStringLiteral("AdresseWaehlen"),
                                      [this](const vx::ui::PickRequest&) {
                                          picked << QStringLiteral("Adresse");
                                          return std::optional<QString>(adresseChoice);
                                      });
        // Logs the address ID it was handed, which proves which address the choice was opened for.
        // It answers 5 for every address, 1043 included.
        vx::ui::catalogue().addPicker(
            QStringLiteral("AnsprechpartnerWaehlen"), [this](const vx::ui::PickRequest& r) {
                picked
                    << QStringLiteral("Ansprechpartner %1").arg(r.args.value("adresseId").toInt());
                return std::optional<QString>(QStringLiteral("5"));
            });
        form = std::make_unique<vx::addresses::TFormVerteiler>(*m);
        form->show();
    }
    // The window goes before the module it was built on. The catalogue is not owned by the fixture
    // and its pickers capture this, so without the clear they would keep pointing at a destroyed
    // object.
    ~TFormVerteilerTest() override {
        form.reset();
        m.reset();
        vx::ui::catalogue().clear();
    }
    Table& v() { return m->TVerteiler(); }
    Table& a() { return m->TVerteilerAdressen(); }
    // Leaves the new list as the current one, stored through the module's own save instead of a
    // plain post. The fixed name "Liste" is what the closing test later expects to find unchanged.
    void list(const char* key) {
        v().append();
        v().fieldByName(QStringLiteral("IDa")).setValue(QString::fromLatin1(key));
        v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Liste"));
        m->VerteilerSpeichern();
    }
    // sendEvent delivers at once and does not take the event over, so a stack object will do and
    // the effects are complete on return.
    void key(QWidget* focus, int k) {
        focus->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(focus, &e);
    }
    // A new entry for `adresse` through the entry keys.
    void addEntry(int adresse) {
        // Must be set before F2, which opens the address picker. The entry is then still unsaved
        // until the post below.
        adresseChoice = QString::number(adresse);
        key(form->DBGridVerteilerAdressen, Qt::Key_F2);
        a().post();
    }

    std::unique_ptr<vx::addresses::TDatenModulVerteiler> m;
    std::unique_ptr<vx::addresses::TFormVerteiler> form;
    QString adresseChoice = QStringLiteral("1042");
    // Calls in the order they came. addEntry does not empty it, so a test that adds a second entry
    // clears it first.
    QStringList picked;
};

TEST_F(TFormVerteilerTest, EntriesNeedAListAndContactsAnAddress) {
    // The entry keys offer no insert then; the navigator says why.
    key(form->DBGridVerteilerAdressen, Qt::Key_F2);
    // Still browsing: without a list F2 began no insert, and no message was queued for it either.
    EXPECT_EQ(a().state(), vx::db::State::Browse);
    dialogs.expect(MessageKind::Error, QStringLiteral("Legen Sie zuerst einen Verteiler an!"));
    form->DBNavigator1->click(vx::ui::DbNavigator::Insert);
    dialogs.verifyAllUsed();
    EXPECT_EQ(a().state(), vx::db::State::Browse);
    list("A");
    // With a list the insert is allowed, but the new row has no address yet, so the contact button
    // has to report that instead of opening its choice.
    a().append();
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie zuerst eine Adresse aus!"));
    form->ButtonAnsprechpartnerClick();
    dialogs.verifyAllUsed();
    a().cancel();
}

TEST_F(TFormVerteilerTest, ANewEntryTakesTheChosenAddressAndPerson) {
    list("A");
    addEntry(1042);
    // The address comes first because the contact choice needs its ID: 1042 is picked, then handed
    // on.
    EXPECT_EQ(picked, (QStringList{"Adresse", "Ansprechpartner 1042"}));
    EXPECT_EQ(a().fieldByName(QStringLiteral("AdresseID")).asInteger(), 1042);
    EXPECT_EQ(a().fieldByName(QStringLiteral("AnsprechpartnerID")).asInteger(), 5);
    // Name and contact form were not typed in; they are taken over from address 1042, which holds
    // "Bauer" and 2.
    EXPECT_EQ(a().fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Bauer"));
    EXPECT_EQ(a().fieldByName(QStringLiteral("KontaktForm")).asInteger(), 2);
    EXPECT_TRUE(form->MemoAdresse->toPlainText().contains(QStringLiteral("Bauer")));
    // An address without contact persons opens no contact choice; the button does all the
    // same.
    picked.clear();
    addEntry(1043);
    EXPECT_EQ(picked, QStringList{"Adresse"});
    // addEntry has already posted the row, so it is put back into edit before the button and the
    // Del key change it.
    a().edit();
    form->ButtonAnsprechpartnerClick();
    EXPECT_EQ(picked, (QStringList{"Adresse", "Ansprechpartner 1043"}));
    // Del in the contact field clears the person, not the entry.
    key(form->EditAnsprechpartner, Qt::Key_Delete);
    EXPECT_TRUE(a().fieldByName(QStringLiteral("AnsprechpartnerID")).isNull());
    EXPECT_EQ(a().fieldByName(QStringLiteral("AdresseID")).asInteger(), 1043);
    a().post();
    EXPECT_EQ(a().recordCount(), 2);
}

TEST_F(TFormVerteilerTest, AListIsDeletedOnlyOnYesThenNo) {
    list("A");
    addEntry(1042);
    addEntry(1043);
    // The deleting case stands last because the passes share one list: the first two must leave it
    // and both entries in place. The second question asks whether to think again, so No is the
    // answer that goes through with the deletion.
    const struct {
        DialogResult first;
        DialogResult second;  // None: not asked
        bool deleted;
    } cases[] = {{DialogResult::No, DialogResult::None, false},
                 {DialogResult::Yes, DialogResult::Yes, false},
                 {DialogResult::Yes, DialogResult::No, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.second));
        dialogs.expect(MessageKind::Warning,
                       QStringLiteral("Wollen Sie diesen Verteiler wirklich löschen?"), c.first);
        // Queued only if it will be asked; after a first No an extra expectation would stay unused
        // and fail the check below.
        if (c.second != DialogResult::None)
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Vielleicht noch einmal anders überlegt?"), c.second);
        key(form->DBGrid, Qt::Key_F7);
        dialogs.verifyAllUsed();
        EXPECT_EQ(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}), !c.deleted);
        // The entries go with their list: 2 rows remain while it stands, 0 once it is deleted.
        EXPECT_EQ(rowsOf(a(), "VerteilerIDa", QStringLiteral("A")), c.deleted ? 0 : 2);
    }
}

TEST_F(TFormVerteilerTest, ClosingAsksToSaveAChangedList) {
    list("A");
    // Yes comes last because it changes the stored name, while Cancel and No both expect to read
    // "Liste".
    const struct {
        DialogResult answer;
        bool closes;
        const char* name;  // the stored name afterwards
    } cases[] = {{DialogResult::Cancel, false, "Liste"},
                 {DialogResult::No, true, "Liste"},
                 {DialogResult::Yes, true, "Geändert"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        v().edit();
        v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Geändert"));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"), c.answer);
        // An earlier pass may have closed the window, so it is shown again before each close.
        form->show();
        EXPECT_EQ(form->close(), c.closes);
        dialogs.verifyAllUsed();
        // A refused close can leave the edit open. It is dropped so that the stored name is read
        // below and the next pass can start its own edit.
        if (v().state() != vx::db::State::Browse)
            v().cancel();
        v().refresh();
        ASSERT_TRUE(v().locate(QStringLiteral("IDa"), {QStringLiteral("A")}));
        EXPECT_EQ(v().fieldByName(QStringLiteral("Bezeichnung")).asString(),
                  QString::fromUtf8(c.name));
    }
}

TEST_F(TFormVerteilerTest, TheSaveDialogStoresANewListAndRefusesATakenKey) {
    list("A");
    vx::addresses::TDlgVerteiler dlg(*m);
    dlg.show();
    v().append();
    v().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("A"));
    v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Doppelt"));
    // The pattern accepts any message with some text, since only the refusal matters here and not
    // its wording.
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
    dlg.ButtonSpeichern->click();
    dialogs.verifyAllUsed();
    // No result means the dialog has not finished: the refused key keeps it open for a correction.
    EXPECT_EQ(dlg.modalResult(), DialogResult::None);
    // The row is still being inserted, so changing the key alone is enough for the second attempt,
    // made with F2 instead of the button.
    v().fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("B"));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &f2);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_TRUE(v().locate(QStringLiteral("IDa"), {QStringLiteral("B")}));
}

}  // namespace
