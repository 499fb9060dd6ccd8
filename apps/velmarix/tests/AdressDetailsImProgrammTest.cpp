// The address's detail tables in the program: the list's pages, the contact-person window and
// the distribution lists' person choice follow the address, and activating an account touches
// that address's accounts only.
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "addresses/distribution/forms/EntryChoice.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAnsprechpartner.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/GridRows.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

constexpr int kErste = 1000, kZweite = 1001;

// Whether every row names `adresse` and there are two of them.
testing::AssertionResult onlyRowsOf(const QStringList& rows, int adresse) {
    const QString mine = QStringLiteral("von %1").arg(adresse);
    if (rows.size() != 2)
        return testing::AssertionFailure()
               << rows.size() << " rows: " << qPrintable(rows.join("; "));
    for (const QString& r : rows)
        if (!r.contains(mine))
            return testing::AssertionFailure() << "row of another address: " << qPrintable(r);
    return testing::AssertionSuccess();
}

// Two addresses with two contact persons, two additional addresses and two bank accounts each
// (the first account of each active for both kinds), the program's rules and windows.
class AdressDetailsImProgrammTest : public vx::test::ClientFixture {
protected:
    // The phone index is on, so that the list's phone search opens.
    AdressDetailsImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "TelefonIndex=1") {
        rules = vx::app::installSubsystemRules(*dm);
        vx::test::registerProgramWindows();
        // The client's setting for several accounts per address opens the accounts.
        if (!dm->TBankverbindungen->isOpen())
            dm->TBankverbindungen->open();
        int id = 1;
        for (int a : {kErste, kZweite}) {
            addPlain(*dm->TAdressen, {{"ID", a}, {"Name1", QStringLiteral("Firma %1").arg(a)}});
            for (int n = 0; n < 2; ++n, ++id) {
                const QString text = QStringLiteral("%1 von %2").arg(QChar(u'A' + n)).arg(a);
                addPlain(*dm->TAnsprechpartner,
                         {{"ID", id}, {"AdresseID", a}, {"Name", text}, {"Aktiv", true}});
                addPlain(*dm->TZusatzadressen, {{"ID", id}, {"AdresseID", a}, {"Name1", text}});
                addPlain(*dm->TBankverbindungen, {{"ID", id},
                                                  {"AdresseID", a},
                                                  {"Empfaenger", text},
                                                  {"KontoNr", QStringLiteral("12345")},
                                                  {"Blz", QStringLiteral("37010050")},
                                                  {"AktivUeberweisung", n == 0 ? 1 : 0},
                                                  {"AktivLastschrift", n == 0 ? 1 : 0}});
            }
        }
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TAnsprechpartner, dm->TAnsLink,
                         dm->TZusatzadressen, dm->TBankverbindungen})
            t->refresh();
    }
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list)); }
    ~AdressDetailsImProgrammTest() override {
        vx::test::endProgramWindows();
        rules.reset();
    }
    void goTo(int id) { ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {id})); }
    // The stored flags of an account: transfer, debit.
    std::pair<int, int> flags(int konto) {
        Table& c = vx::core::ownCursor(own, *dm->TBankverbindungen);
        c.refresh();
        const QVariantList v = c.lookup(QStringLiteral("ID"), {konto},
                                        QStringLiteral("AktivUeberweisung;AktivLastschrift"));
        return v.size() == 2 ? std::pair{v[0].toInt(), v[1].toInt()} : std::pair{-1, -1};
    }

    std::shared_ptr<void> rules;
    TFormAdressen* list = nullptr;
    std::unique_ptr<Table> own;
};

// Scrolling the list: the three pages show the current address's rows only.
TEST_F(AdressDetailsImProgrammTest, PagesFollowTheAddress) {
    const struct {
        int page;
        vx::ui::DbGrid* grid;
    } pages[] = {{TFormAdressen::TabSheetAnsprechpartner, list->DBGridAnsprechpartner},
                 {TFormAdressen::TabSheetZusatzadressen, list->DBGridZusatzadressen},
                 {TFormAdressen::TabSheetBank, list->DBGridBank}};
    for (const auto& p : pages) {
        list->PageControl->setCurrentIndex(p.page);
        for (int a : {kErste, kZweite, kErste}) {
            goTo(a);
            EXPECT_TRUE(onlyRowsOf(vx::test::gridRowTexts(*p.grid), a))
                << "page " << p.page << " on " << a;
        }
    }
}

// The contact-person window from the list, and the distribution lists' person choice for an
// entry of the other address, offer that address's persons only.
TEST_F(AdressDetailsImProgrammTest, ContactWindowAndPersonChoiceOfferTheAddresssPersons) {
    QStringList shown;
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormAnsprechpartner"), [&](vx::ui::Form& f) {
        shown = vx::test::gridRowTexts(*static_cast<TFormAnsprechpartner&>(f).DBGrid);
        return vx::ui::DialogResult::Cancel;
    });
    goTo(kZweite);
    vx::ui::catalogue().pick(QStringLiteral("AnsprechpartnerWaehlen"), {});
    EXPECT_TRUE(onlyRowsOf(shown, kZweite));

    vx::addresses::TDatenModulVerteiler verteiler(*dm);
    verteiler.SetClientDatabase();
    verteiler.OpenClientTables();
    Table& v = verteiler.TVerteiler();
    v.append();
    v.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("A"));
    v.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Liste"));
    verteiler.VerteilerSpeichern();
    Table& eintrag = verteiler.TVerteilerAdressen();
    eintrag.append();
    eintrag.fieldByName(QStringLiteral("AdresseID")).setValue(kErste);
    shown.clear();
    vx::addresses::chooseEntryContact(*dm, eintrag, nullptr, false);
    EXPECT_TRUE(onlyRowsOf(shown, kErste));
    eintrag.cancel();
    // The list's page is the current address's again.
    list->PageControl->setCurrentIndex(TFormAdressen::TabSheetAnsprechpartner);
    EXPECT_TRUE(onlyRowsOf(vx::test::gridRowTexts(*list->DBGridAnsprechpartner), kZweite));
}

// Activating the second account of the second address moves its flags there and leaves the
// first address's accounts as they were.
TEST_F(AdressDetailsImProgrammTest, ActivatingAnAccountTouchesItsAddressOnly) {
    goTo(kZweite);
    list->PageControl->setCurrentIndex(TFormAdressen::TabSheetBank);
    ASSERT_TRUE(dm->TBankverbindungen->locate(QStringLiteral("ID"), {4}));
    QAction* beides = list->findChild<QAction*>(QStringLiteral("frBeidesaktivieren1"));
    ASSERT_NE(beides, nullptr);
    ASSERT_TRUE(beides->isEnabled());
    beides->trigger();
    EXPECT_EQ(flags(1), std::pair(1, 1));
    EXPECT_EQ(flags(2), std::pair(0, 0));
    EXPECT_EQ(flags(3), std::pair(0, 0));
    EXPECT_EQ(flags(4), std::pair(1, 1));
}

// The list's filter hides the second address: the phone search switches it off and lands on the
// address; a jump or an index search to it says that it was not found and leaves the list where
// it was.
TEST_F(AdressDetailsImProgrammTest, PositioningOnAnAddressTheFilterHides) {
    Table& adressen = *dm->TAdressen;
    adressen.setFilter(QStringLiteral("ID=%1").arg(kErste));
    adressen.setFiltered(true);
    goTo(kErste);
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgIndexSuche"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgIndexSuche&>(f);
        dlg.IndexResultTableNr = 10;
        dlg.IndexResultID = kZweite;
        return DialogResult::Ok;
    });
    const QString notFound = QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(kZweite);
    dialogs.expect(MessageKind::Error, notFound);
    list->item(QStringLiteral("IndexSuche1"))->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(adressen.fieldByName(QStringLiteral("ID")).asInteger(), kErste);

    vx::shell::GotoZiel ziel;
    ziel.DatensatzArt = 10;
    ziel.Key = QString::number(kZweite);
    vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
    dialogs.expect(MessageKind::Error, notFound);
    list->GotoJumpTarget();
    dialogs.verifyAllUsed();
    vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    EXPECT_EQ(adressen.fieldByName(QStringLiteral("ID")).asInteger(), kErste);
    EXPECT_TRUE(adressen.filtered());

    list->item(QStringLiteral("SucheTelefonnummer"))->trigger();
    EXPECT_FALSE(adressen.filtered());
    EXPECT_EQ(adressen.fieldByName(QStringLiteral("ID")).asInteger(), kZweite);
}

}  // namespace
