/*
 * Runs the address and phone searches from call to result, with the index search dialog played by
 * a script. A script has to be registered before the search is called, because the dialog is modal
 * and the call returns after the script has given its result. The fixture notes the calculation
 * rules of both indexes at the start, and the tests compare against them after a search, so rules,
 * an order or a table left behind make a test fail.
 */
#include "addresses/tests/AddressFixture.h"
#include "calendar/forms/AdressenIndexSuche.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <QLineEdit>
#include <stdexcept>

namespace {

using vx::calendar::TelefonTreffer;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::Form;
using vx::ui::MessageKind;

// Three addresses with their words and phone numbers, and the dialog scripted.
class AddressIndexSearch : public vx::test::AddressFixture {
protected:
    AddressIndexSearch() : AddressFixture("TelefonIndex=1") {
        rosen = saveAddress({{"Name1", "Rosen Gärtnerei"}, {"Telefon1", "089 4711"}});
        route = saveAddress({{"Name1", "Route Reisen"}, {"Ort", "Köln"}, {"Telefon1", "0221 55"}});
        saveAddress({{"Name1", "Sand AG"}, {"Telefon1", "030 1"}});
        // Both lists are taken before any search has run and are the state expectRestored compares
        // with.
        wordRules = words().onCalcFields.names();
        phoneRules = phones().onCalcFields.names();
    }
    // The dialog is a single instance that outlives the test; left visible, it would make the next
    // search refuse to open it.
    ~AddressIndexSearch() override { DlgIndexSuche().hide(); }

    Table& words() { return *dm->TAdressenIndex; }
    Table& phones() { return *dm->TTelefonIndex; }
    QString cell(Table& t, const char* name) {
        return t.fieldByName(QString::fromLatin1(name)).asString();
    }
    // After every search: the index has its rules and order of before.
    void expectRestored() {
        EXPECT_EQ(words().onCalcFields.names(), wordRules);
        EXPECT_EQ(phones().onCalcFields.names(), phoneRules);
        EXPECT_TRUE(words().indexName().isEmpty());
        EXPECT_TRUE(phones().indexName().isEmpty());
        EXPECT_EQ(DlgIndexSuche().indexTable(), nullptr);
    }
    // Scripts the dialog: checks what the caller set, types `typed` and presses `key`.
    void answer(const QString& caption, const QString& second, const QString& start,
                const QString& typed, Qt::Key key) {
        // The script runs later, inside the search call, so the arguments are captured by value;
        // references to them would be dangling by then.
        windows.onModal(QStringLiteral("TDlgIndexSuche"), [=, this](Form& f) {
            auto& dlg = static_cast<TDlgIndexSuche&>(f);
            EXPECT_EQ(f.windowTitle(), caption);
            EXPECT_EQ(dlg.DBGrid->cursorModel()->fieldOf(1), second);
            EXPECT_EQ(dlg.EditSuchtext->text(), start);
            // The search text order holds while the dialog is open; expectRestored wants it gone
            // afterwards.
            EXPECT_EQ(dlg.indexTable()->indexName(), QStringLiteral("SuchtextIdx"));
            dlg.EditSuchtext->setFocus();
            dlg.EditSuchtext->clear();
            vx::test::type(dlg.EditSuchtext, typed);
            // The name has to be read before the key is pressed, because closing the dialog sets
            // indexTable() to null.
            shownName = cell(*dlg.indexTable(), "Bezeichnung");
            vx::test::pressInWindow(&dlg, key);
            return dlg.modalResult();
        });
    }

    vx::test::ScriptedWindows windows;
    int rosen = 0, route = 0;
    std::vector<QString> wordRules, phoneRules;
    QString shownName;
};

TEST_F(AddressIndexSearch, TheWordSearchTakesTheAddressAndKeepsTheText) {
    struct Case {
        const char* start;
        const char* typed;
        Qt::Key key;
        int taken;  // 0 none, 1 rosen, 2 route
        const char* name;
    };
    // Each case starts with the text the one before it left. In the last, "reis" finds the address
    // by its second word, yet Escape gives 0 while the typed text is still handed back.
    const Case cases[] = {
        {"", "gär", Qt::Key_Return, 1, "Rosen Gärtnerei,  ,   "},
        {"gär", "rout", Qt::Key_Return, 2, "Route Reisen,  ,   Köln"},
        {"rout", "reis", Qt::Key_Escape, 0, "Route Reisen,  ,   Köln"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString suchtext = QString::fromUtf8(c.start);
        answer(QStringLiteral("Adressen Index-Suche"), QStringLiteral("ID"), suchtext,
               QString::fromUtf8(c.typed), c.key);
        const int id = vx::calendar::adressenIndexSuche(nullptr, suchtext);
        EXPECT_EQ(id, c.taken == 1 ? rosen : c.taken == 2 ? route : 0);
        EXPECT_EQ(suchtext, QString::fromUtf8(c.typed));
        EXPECT_EQ(shownName, QString::fromUtf8(c.name));
        expectRestored();
    }
}

TEST_F(AddressIndexSearch, ThePhoneSearchTakesKindAndNumber) {
    // "030" belongs to Sand AG, so a hit on the route address shows that the typed "0221" decided,
    // matching "0221 55" by its beginning.
    QString suchtext = QStringLiteral("030");
    answer(QStringLiteral("Telefonnummern-Suche"), QStringLiteral("TypText"), suchtext,
           QStringLiteral("0221"), Qt::Key_Return);
    const TelefonTreffer hit = vx::calendar::telefonIndexSuche(nullptr, suchtext);
    EXPECT_EQ(hit.TableNr, 10);
    EXPECT_EQ(hit.ID, route);
    EXPECT_EQ(suchtext, QStringLiteral("0221"));
    EXPECT_EQ(shownName, QStringLiteral("Adresse ") + QString::number(route));
    expectRestored();

    // "089" has an entry too, that of the first address, so the zeros below come from Escape and
    // not from a search without a hit.
    answer(QStringLiteral("Telefonnummern-Suche"), QStringLiteral("TypText"), suchtext,
           QStringLiteral("089"), Qt::Key_Escape);
    const TelefonTreffer none = vx::calendar::telefonIndexSuche(nullptr, suchtext);
    EXPECT_EQ(none.TableNr, 0);
    EXPECT_EQ(none.ID, 0);
    expectRestored();
}

TEST_F(AddressIndexSearch, AFailingDialogStillGivesTheIndexBack) {
    // The exception leaves through the modal call, so the index must be given back during
    // unwinding and not just on a normal return.
    windows.onModal(QStringLiteral("TDlgIndexSuche"),
                    [](Form&) -> DialogResult { throw std::runtime_error("broken"); });
    QString suchtext = QStringLiteral("ros");
    EXPECT_THROW(vx::calendar::adressenIndexSuche(nullptr, suchtext), std::runtime_error);
    expectRestored();
}

TEST_F(AddressIndexSearch, AShownDialogIsNotOpenedAgain) {
    // With the dialog already visible, the search shows the message, returns 0, leaves the text as
    // it was and runs no modal window.
    DlgIndexSuche().show();
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Sie arbeiten gerade im gewünschten Formular!\nTDlgIndexSuche"));
    QString suchtext = QStringLiteral("ros");
    EXPECT_EQ(vx::calendar::adressenIndexSuche(nullptr, suchtext), 0);
    EXPECT_EQ(suchtext, QStringLiteral("ros"));
    EXPECT_TRUE(windows.shown().isEmpty());
    expectRestored();
}

}  // namespace
