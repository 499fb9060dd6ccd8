#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "production/orders/AenderungWizard.h"
#include "production/orders/forms/TFormAenderungWizard.h"
#include "production/tests/AuftragFixture.h"
#include "testsupport/ScriptedWindows.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace vx::production {

namespace {

const QString kFrage = QStringLiteral("Änderungs-Assistenten aufrufen?");

// Order 2/1 in work with its position 11 and the order type "T1".
class AenderungWizardTest : public AuftragFixture {
protected:
    AenderungWizardTest() {
        beleg(1, 3);
        test::addPlain(*auftrag->TAuftragsTypen, {{"IDa", "T1"}, {"Bezeichnung", "Änderung"}});
        auftrag->TAuftragsTypen->refresh();
        stehen();
    }
    void stehen() {
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1}));
        ASSERT_TRUE(dm->TBelegPositionen->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                                                 {2, 1, 11}));
    }
    void typ(const char* ida) {
        Table& b = *dm->TBelege;
        b.edit();
        b.fieldByName("AuftragsTypIDa").setValue(QString::fromLatin1(ida));
        b.post();
    }
    // Runs the wizard, typing `aenderung` and saving it; the print types printed.
    QList<int> laufen(const QString& aenderung) {
        test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TFormAenderungWizard"), [&](ui::Form& f) {
            auto& w = static_cast<TFormAenderungWizard&>(f);
            w.MemoAenderung->setPlainText(aenderung);
            w.ButtonDrucken->click();
            return f.modalResult();
        });
        QList<int> gedruckt;
        RunAenderungWizard(
            *dm, *auftrag, [&] { return ZeigeAenderungWizard(*dm, *auftrag, nullptr); },
            [&](int drucktyp) { gedruckt << drucktyp; });
        return gedruckt;
    }
};

}  // namespace

// The question comes only with the workstation's wizards on, for a scanned order position.
TEST(AenderungWizardAsk, OnlyAScannedOrderPositionAsksWithTheWizardsOn) {
    const struct {
        bool wizards;
        int kind;
        const char* text;
        std::optional<DialogResult> answer;
        bool result;
    } cases[] = {
        {false, 31, "2000100011", {}, false},
        {true, 30, "2000100011", {}, false},
        {true, 31, "3000100011", {}, false},
        {true, 31, "2000100011", DialogResult::Yes, true},
        {true, 31, "2000100011", DialogResult::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.kind);
        test::ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.expect(MessageKind::Confirmation, kFrage, *c.answer);
        EXPECT_EQ(AskAenderungWizard(c.wizards, c.kind, QString::fromLatin1(c.text)), c.result);
        dialogs.verifyAllUsed();
    }
}

// The alteration is saved as the order's third text; with an existing order type the choice
// prints the confirmation, the alteration bag, both in that order, or nothing.
TEST_F(AenderungWizardTest, TheSavedAlterationPrintsAsChosen) {
    typ("T1");
    const struct {
        DialogResult button;
        QList<int> gedruckt;
    } cases[] = {{DialogResult::Yes, {6}},
                 {DialogResult::No, {7}},
                 {DialogResult::Ok, {6, 7}},
                 {DialogResult::Cancel, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.button));
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Drucken ..."), c.button);
        EXPECT_EQ(laufen(QStringLiteral("Ärmel kürzen")), c.gedruckt);
        dialogs.verifyAllUsed();
        stehen();
        EXPECT_EQ(auftrag->GetAuftragText(3), QStringLiteral("Ärmel kürzen"));
        EXPECT_EQ(auftrag->TAuftraege->state(), db::State::Browse);
    }
}

// Without an order type, or with one that does not exist, the alteration is saved and nothing
// is offered for printing.
TEST_F(AenderungWizardTest, WithoutAKnownOrderTypeNothingIsOffered) {
    for (const char* ida : {"", "XX"}) {
        SCOPED_TRACE(ida);
        typ(ida);
        EXPECT_EQ(laufen(QStringLiteral("Saum")), QList<int>{});
        dialogs.verifyAllUsed();
        stehen();
        EXPECT_EQ(auftrag->GetAuftragText(3), QStringLiteral("Saum"));
    }
}

// Closing with the close box after typing asks; No keeps the wizard and its text, Yes drops
// the changes. The captions follow the document and the edition.
TEST_F(AenderungWizardTest, ClosingAfterTypingAsksAndNoKeepsTheText) {
    test::ScriptedWindows windows;
    QString behalten;
    bool offen = false;
    windows.onModal(QStringLiteral("TFormAenderungWizard"), [&](ui::Form& f) {
        auto& w = static_cast<TFormAenderungWizard&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Änderungs-Assistent"));
        EXPECT_EQ(w.LabelBeschriftung->text(), QStringLiteral("Kurzbezeichnung"));
        EXPECT_EQ(w.LabelPreis->text(), QStringLiteral("Netto-VK"));
        EXPECT_EQ(w.LabelVolumenpunkte->text(), QStringLiteral("Zeitwert"));
        w.MemoAenderung->setPlainText(QStringLiteral("Weiter machen"));
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Änderungs-Assistenten abbrechen?"), DialogResult::No);
        w.reject();
        offen = w.result() == 0;
        behalten = w.MemoAenderung->toPlainText();
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Änderungs-Assistenten abbrechen?"), DialogResult::Yes);
        w.reject();
        return f.modalResult();
    });
    QList<int> gedruckt;
    RunAenderungWizard(
        *dm, *auftrag, [&] { return ZeigeAenderungWizard(*dm, *auftrag, nullptr); },
        [&](int drucktyp) { gedruckt << drucktyp; });
    dialogs.verifyAllUsed();
    EXPECT_TRUE(offen);
    EXPECT_EQ(behalten, QStringLiteral("Weiter machen"));
    EXPECT_EQ(gedruckt, QList<int>{});
    stehen();
    EXPECT_EQ(auftrag->TAuftraege->state(), db::State::Browse);
    EXPECT_EQ(auftrag->GetAuftragText(3), QString());
}

}  // namespace vx::production
