/*
 * Drives the header of the invoice editor with focus changes, typed text, button clicks and a
 * double click, then compares the document record with what the controls show. A test positions
 * the shared document cursor and builds a new form through show(), so the form must not be built
 * before the invoice can be located. Where a message box is due, its answer is queued before the
 * event that raises it and checked off afterwards. Tests that put the invoice into edit mode end
 * with a cancel, so their header changes are not saved.
 */
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The editor on an invoice of address 1000, with address 2000 to type in.
class TFormBelegKopfTest : public vx::test::BelegFixture {
protected:
    // The company's country and that of address 2000 are both D; the town line is expected as
    // "50667 Köln", with no country in it.
    TFormBelegKopfTest() {
        dm->Mandant.LandIDa = QStringLiteral("D");
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000},
                                            {"GruppeIDa", "K"},
                                            {"MatchCode", "MUSTER"},
                                            {"Name1", "Muster GmbH"},
                                            {"Strasse", "Domstr. 1"},
                                            {"Plz", "50667"},
                                            {"Ort", "Köln"},
                                            {"LandIDa", "D"}});
        // Both cursors read the addresses, and the tests look the address up through TAdressenLink
        // too, so each has to reread before it can find 2000.
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink})
            t->refresh();
        // The cancel ends the edit that beleg() leaves open. The invoice row has to survive it,
        // because show() looks it up under group 4 and nr.
        beleg();
        belege().cancel();
    }
    // The form was built on the fixture's module, so it is destroyed while the base class is still
    // whole.
    ~TFormBelegKopfTest() override { form.reset(); }

    // The cursor is placed first so that the form opens on the invoice. The reference stays valid
    // until form is reset or show() runs again.
    TFormBeleg& show() {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        return *form;
    }
    // Hands the event straight to the widget without moving the application's focus, so no active
    // window is needed and no other widget receives the opposite event.
    static void focus(QWidget* w, QEvent::Type type) {
        QFocusEvent e(type);
        QApplication::sendEvent(w, &e);
    }
    QString text(const char* name) {
        auto* e = qobject_cast<vx::ui::DbEdit*>(form->control(QString::fromLatin1(name)));
        return e ? e->text() : QStringLiteral("<none>");
    }

    std::unique_ptr<TFormBeleg> form;
};

TEST_F(TFormBelegKopfTest, AnAddressNumberTypedIntoTheHeaderFillsTheAddressBlock) {
    TFormBeleg& ed = show();
    belege().edit();
    focus(ed.EditAdresseID, QEvent::FocusIn);
    // Without the selection the typed digits would join the number already in the field instead of
    // replacing it.
    ed.EditAdresseID->selectAll();
    vx::test::type(ed.EditAdresseID, QStringLiteral("2000"));
    focus(ed.EditAdresseID, QEvent::FocusOut);
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    EXPECT_EQ(f("MatchCode").asString(), QStringLiteral("MUSTER"));
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("Muster GmbH"));
    EXPECT_EQ(text("EditZeile4"), QStringLiteral("Domstr. 1"));
    EXPECT_EQ(text("EditZeile6"), QStringLiteral("50667 Köln"));
    // Address 2000 already has the role K, so taking it raises no question.
    EXPECT_TRUE(dialogs.transcript().empty());

    // Entering and leaving the field again takes nothing a second time.
    f("Zeile2").setValue(QStringLiteral("von Hand"));
    focus(ed.EditAdresseID, QEvent::FocusIn);
    focus(ed.EditAdresseID, QEvent::FocusOut);
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("von Hand"));
    belege().cancel();
}

// An address chosen for an invoice that is no customer is made one after asking; a supplier
// becomes both.
TEST_F(TFormBelegKopfTest, AnAddressThatIsNoCustomerIsMadeOneAfterAsking) {
    struct Fall {
        const char* rolle;
        DialogResult antwort;
        const char* danach;
    };
    TFormBeleg& ed = show();
    // A No leaves the role empty, a Yes on an empty role gives K, and a Yes on a supplier appends,
    // so L becomes LK.
    for (const Fall& fall : {Fall{"", DialogResult::No, ""}, Fall{"", DialogResult::Yes, "K"},
                             Fall{"L", DialogResult::Yes, "LK"}}) {
        SCOPED_TRACE(std::string(fall.rolle) + "/" + fall.danach);
        vx::db::Table& a = *dm->TAdressen;
        ASSERT_TRUE(a.locate(QStringLiteral("ID"), {2000}));
        a.edit();
        a.fieldByName(QStringLiteral("GruppeIDa")).setValue(QString::fromLatin1(fall.rolle));
        a.post();
        // The role was written through TAdressen; the link cursor must reread or it would still
        // hold the role of the previous round.
        dm->TAdressenLink->refresh();
        belege().edit();
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Die gewählte Adresse ist kein Kunde!\nÄndern?"),
                       fall.antwort);
        focus(ed.EditAdresseID, QEvent::FocusIn);
        ed.EditAdresseID->selectAll();
        vx::test::type(ed.EditAdresseID, QStringLiteral("2000"));
        focus(ed.EditAdresseID, QEvent::FocusOut);
        dialogs.verifyAllUsed();
        // The number is expected in the invoice after a No as well: the answer decides about the
        // role of the address, not about taking it.
        EXPECT_EQ(f("AdresseID").asInteger(), 2000);
        EXPECT_EQ(
            dm->TAdressenLink->lookup(QStringLiteral("ID"), {2000}, QStringLiteral("GruppeIDa"))
                .value(0)
                .toString(),
            QString::fromLatin1(fall.danach));
        belege().cancel();
    }
}

// The same with the focus really moving, as the user's Tab does: the entry text is taken in
// the form the exit compares, so an untouched field takes nothing.
TEST_F(TFormBelegKopfTest, TabbingThroughTheAddressNumberTakesOnlyAChangedNumber) {
    TFormBeleg& ed = show();
    // Qt gives a widget real focus only inside the active window, so without this the hasFocus()
    // check below could fail.
    QApplication::setActiveWindow(&ed);
    belege().edit();
    // A marker text: any take-over of the address would overwrite it.
    f("Zeile2").setValue(QStringLiteral("von Hand"));
    ed.EditAdresseID->setFocus();
    ASSERT_TRUE(ed.EditAdresseID->hasFocus());
    ed.EditMatchCode->setFocus();
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("von Hand"));

    ed.EditAdresseID->setFocus();
    ed.EditAdresseID->selectAll();
    vx::test::type(ed.EditAdresseID, QStringLiteral("2000"));
    ed.EditMatchCode->setFocus();
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    EXPECT_EQ(text("EditZeile2"), QStringLiteral("Muster GmbH"));
    belege().cancel();
}

// A picker button rests while its list is not there; the document info opens in take mode
// while the document is edited.
TEST_F(TFormBelegKopfTest, TheHeaderPickersFollowTheCatalogue) {
    vx::ui::Catalogue& c = vx::ui::catalogue();
    c.addPicker(QStringLiteral("LandWaehlen"), [](const vx::ui::PickRequest&) {
        return std::optional<QString>(QStringLiteral("CH"));
    });
    QList<bool> info;
    c.addPicker(QStringLiteral("BelegBemerkungBearbeiten"),
                [&info](const vx::ui::PickRequest& r) -> std::optional<QString> {
                    // Notes the mode of the call and reports that nothing was chosen.
                    info << r.takeMode;
                    return std::nullopt;
                });
    {
        // A remark of its own keeps the info button usable in browsing too.
        vx::db::Table t(*dm->database());
        // A separate cursor writes the remark, so the editor's own cursor does not have to enter
        // edit mode; its refresh afterwards makes the remark visible there.
        t.setFolder(dm->TBelege->folder());
        t.setTableName(QStringLiteral("Belege"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("GruppeID;ID"), {4, nr}));
        t.edit();
        t.fieldByName(QStringLiteral("Bemerkung")).setValue(QStringLiteral("Rückfrage"));
        t.post();
        belege().refresh();
    }
    TFormBeleg& ed = show();
    const auto knopf = [&ed](const char* name) {
        return qobject_cast<QPushButton*>(ed.control(QString::fromLatin1(name)));
    };
    for (const char* name : {"ButtonTour", "ButtonBelegNummer", "ButtonSachbearbeiter"}) {
        ASSERT_TRUE(knopf(name)) << name;
        EXPECT_FALSE(knopf(name)->isEnabled()) << name << " has no list here";
    }
    // The services take-over belongs to the editor itself.
    ASSERT_TRUE(knopf("ButtonLeistungen"));
    EXPECT_TRUE(knopf("ButtonLeistungen")->isEnabled());
    ASSERT_TRUE(knopf("ButtonLand")->isEnabled());
    knopf("ButtonBelegBemerkung")->click();
    belege().edit();
    knopf("ButtonLand")->click();
    EXPECT_EQ(f("LandIDa").asString(), QStringLiteral("CH"));
    knopf("ButtonBelegBemerkung")->click();
    belege().cancel();
    // The form goes before the pickers it uses, and the catalogue is emptied before `info`, which
    // one picker holds by reference, goes out of scope.
    form.reset();
    c.clear();
    EXPECT_EQ(info, (QList<bool>{false, true})) << "looking while browsing, taking while editing";
}

// A double click on a memo word offers its links to an employee who uses them, after the
// click selected it as usual.
TEST_F(TFormBelegKopfTest, ADoubleClickOnAMemoWordOffersItsLinks) {
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 7}, {"Aktiv", 1}, {"MemoQuickLink", 1}});
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 8}, {"Aktiv", 1}, {"MemoQuickLink", 0}});
    dm->TBenutzerLink->refresh();
    TFormBeleg& ed = show();
    ed.MemoKopftext->setPlainText(QStringLiteral("Fragen an info@muster.de bitte"));
    const auto doppelklick = [&ed] {
        QTextCursor c = ed.MemoKopftext->textCursor();
        // The mail address covers characters 10 to 23 of the text, so position 12 lies inside it.
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport.
        c.setPosition(12);
        const QPoint wo = ed.MemoKopftext->cursorRect(c).center();
        QTest::mouseDClick(ed.MemoKopftext->viewport(), Qt::LeftButton, {}, wo);
    };
    // A reference to the global user number; it is put back below so that later tests do not run
    // as employee 7.
    int& benutzer = vx::core::toolsGlobals().CurrentUserID;
    const int vorher = benutzer;
    benutzer = 8;
    doppelklick();
    EXPECT_TRUE(dialogs.transcript().empty()) << "not for an employee without memo links";
    benutzer = 7;
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Markierter Text:\ninfo@muster.de"),
                   DialogResult::Cancel);
    doppelklick();
    benutzer = vorher;
    dialogs.verifyAllUsed();
    // The selection is expected to span the whole mail address, across the @ and the dot.
    EXPECT_EQ(ed.MemoKopftext->textCursor().selectedText(), QStringLiteral("info@muster.de"));
}

}  // namespace
