/*
 * Tests the info dialog and the info portal through the calls that open them, modul->NewInfo() and
 * fenster->ShowFormKontaktInfos(). Both windows are modal, so each test first hands a script to
 * windows.onModal; it runs while the window is open, and its result becomes the window's. Messages
 * must be announced to dialogs before the click that raises them. What was stored is checked after
 * the call returns, in the portal's case also while the window is still open.
 */
#include "calendar/appointments/tests/TerminFixture.h"
#include "calendar/people/forms/InfoFenster.h"
#include "calendar/people/forms/TDlgInfo.h"
#include "calendar/people/forms/TFormKontaktInfos.h"
#include "platform/ui/DbLookupComboBox.h"
#include "testsupport/ScriptedWindows.h"

#include <QLineEdit>
#include <QPushButton>

namespace vx::test {
namespace {

using calendar::TDlgInfo;
using calendar::TFormKontaktInfos;
using ui::DialogResult;
using ui::MessageKind;

class InfoFensterTest : public TerminFixture {
protected:
    InfoFensterTest() { fenster = std::make_unique<calendar::InfoFenster>(*modul); }
    ~InfoFensterTest() override { fenster.reset(); }

    // Reads the stored status through a table object of its own, so the row on which termine()
    // stands does not move. "-" means that the row does not exist, which an empty status could not
    // tell.
    QString status(int id) {
        db::Table c(*dm->database());
        c.setFolder(termine().folder());
        c.setTableName(termine().tableName());
        c.open();
        return c.findKey({id}) ? c.fieldByName("Status").asString() : QStringLiteral("-");
    }

    // The date decides which archive month opens first, March 2026, and that there is no later one
    // to go to.
    core::FixedClock clock{QDateTime(QDate(2026, 3, 16), QTime(9, 0))};
    ScriptedWindows windows;
    std::unique_ptr<calendar::InfoFenster> fenster;
};

// The recipient is asked for before the type, and each refusal leaves the dialog open with its row
// in edit. The third click finds both fields filled, saves and closes.
TEST_F(InfoFensterTest, TheInfoDialogSavesOnlyWithRecipientAndType) {
    windows.onModal("TDlgInfo", [&](ui::Form& f) {
        auto& d = static_cast<TDlgInfo&>(f);
        EXPECT_EQ(d.windowTitle(), u" Mitarbeiter-Info");
        EXPECT_TRUE(d.ComboBoxBenutzer->isEnabled());
        dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie einen Empfänger aus!"));
        d.ButtonSpeichern->click();
        EXPECT_TRUE(d.isVisible());
        d.termine().fieldByName("BenutzerID").setValue(2);
        dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie die Art der Info aus!"));
        d.ButtonSpeichern->click();
        EXPECT_TRUE(d.isVisible());
        d.termine().fieldByName("ArtIDa").setValue(QStringLiteral("BES"));
        d.ButtonSpeichern->click();
        EXPECT_FALSE(d.isVisible());
        return d.modalResult();
    });
    ASSERT_TRUE(modul->NewInfo());
    // Only BenutzerID and ArtIDa were entered in the dialog; the other values checked here were
    // filled in for the new info.
    EXPECT_EQ(feld("TerminKontakt").asString(), u"I");
    EXPECT_EQ(feld("Status").asString(), u"X");
    EXPECT_EQ(feld("Erinnern").asInteger(), 1);
    EXPECT_EQ(feld("BenutzerID").asInteger(), 2);
}

// Changing the notes is enough to bring up the question on cancelling. With No, NewInfo returns
// false and no info row is left behind. The two spaces in the question belong to the text that is
// compared.
TEST_F(InfoFensterTest, ClosingANewChangedInfoAsksToSaveIt) {
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neue  Mitarbeiter-Info speichern?"),
                   DialogResult::No);
    windows.onModal("TDlgInfo", [&](ui::Form& f) {
        auto& d = static_cast<TDlgInfo&>(f);
        d.termine().fieldByName("Notizen").setValue(QStringLiteral("Rückruf"));
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    EXPECT_FALSE(modul->NewInfo());
    EXPECT_EQ(rowsOf(termine(), "TerminKontakt", QStringLiteral("I")), 0);
}

TEST_F(InfoFensterTest, TheInfoPortalListsReceivedInfosAndMarksThemReadOnClosing) {
    QList<int> ids;
    // Three infos for employee 1 written by employee 2, differing only in status: X and U are
    // changed by the portal, Y is not.
    for (const char* s : {"X", "U", "Y"}) {
        termine().append();
        feld("TerminKontakt").setValue(QStringLiteral("I"));
        feld("Status").setValue(QString::fromLatin1(s));
        feld("BenutzerID").setValue(1);
        feld("ArtIDa").setValue(QStringLiteral("BES"));
        feld("ErfasstBenutzerID").setValue(2);
        termine().post();
        ids << feld("ID").asInteger();
    }
    QString titel;
    qint64 zeilen = 0;
    QStringList waehrend;
    windows.onModal("TFormKontaktInfos", [&](ui::Form& f) {
        auto& w = static_cast<TFormKontaktInfos&>(f);
        titel = w.windowTitle();
        zeilen = w.infos().TTerm().recordCount();
        // Taken while the received view is open, to tell what listing does from what closing does.
        for (int id : ids)
            waehrend << status(id);
        EXPECT_FALSE(w.ButtonEdit->isEnabled());
        w.ButtonSet->click();
        EXPECT_EQ(w.windowTitle(), u"An andere Mitarbeiter geschriebene Infos");
        EXPECT_TRUE(w.ButtonEdit->isEnabled());
        w.ButtonArchiv->click();
        EXPECT_TRUE(w.ButtonUp->isVisible());
        EXPECT_FALSE(w.ButtonDel->isEnabled());
        EXPECT_EQ(w.EditJahr->text(), u"2026");
        EXPECT_EQ(w.EditMonat->text(), u"März");
        w.ButtonUp->click();
        EXPECT_EQ(w.EditMonat->text(), u"März") << "no month after the current one";
        w.ButtonDown->click();
        EXPECT_EQ(w.EditMonat->text(), u"Februar");
        // Closed from the archive view, which shows that the marking does not depend on the
        // received view being on.
        w.close();
        return DialogResult::Cancel;
    });
    fenster->ShowFormKontaktInfos(0);
    EXPECT_EQ(titel, u"Von anderen Mitarbeitern erhaltene Infos");
    EXPECT_EQ(zeilen, 3);
    // Listing turns X and U into C, and closing turns C into O. Y keeps its status through both
    // steps.
    EXPECT_EQ(waehrend, (QStringList{"C", "C", "Y"}));
    EXPECT_EQ(status(ids[0]), u"O");
    EXPECT_EQ(status(ids[1]), u"O");
    EXPECT_EQ(status(ids[2]), u"Y");
}

}  // namespace
}  // namespace vx::test
