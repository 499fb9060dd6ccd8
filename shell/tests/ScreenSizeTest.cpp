/*
 * Builds every window in a table of names and factories, shows it for a moment and fails with the
 * layout problems that screenFitProblems() finds in it. The single test walks the table from
 * windows(); each factory runs only when the loop reaches it, so a window meets the data module in
 * the state the round before left behind. Some factories open tables or put the client record into
 * edit state, which is why edits are cancelled after each window and once more at the end. One
 * window is given a dialog that the fixture owns, so that dialog may go only after the window.
 */
#include "shell/lists/tests/ListFixture.h"

#include "core/settings/UserSettings.h"
#include "platform/db/Table.h"
#include "shell/einstellungen/forms/TDlgAdresseRechnungskopie.h"
#include "shell/einstellungen/forms/TDlgBelegArt.h"
#include "shell/einstellungen/forms/TDlgBelegNummern.h"
#include "shell/einstellungen/forms/TDlgSpeichern.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"
#include "shell/forms/TDlgHaftung.h"
#include "shell/forms/TDlgLogin.h"
#include "shell/forms/TDlgPasswort.h"
#include "shell/forms/TFormQuickStart.h"
#include "shell/forms/TFormStart.h"
#include "shell/konfig/Arbeitsplatz.h"
#include "shell/konfig/forms/TFormArbeitsplatz.h"
#include "shell/konfig/forms/TFormBenutzer.h"
#include "shell/konfig/forms/TFormEinstBenutzer.h"
#include "shell/konfig/forms/TFormKonfig.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/TFormArtikelLose.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormLieferbedingungen.h"
#include "shell/lists/forms/TFormMandanten.h"
#include "shell/lists/forms/TFormMwStSaetze.h"
#include "shell/lists/forms/TFormPreiseinheiten.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/TFormTextbausteine.h"
#include "shell/lists/forms/TFormWaehrungen.h"
#include "shell/lists/forms/TFormWarengruppen.h"
#include "shell/lists/forms/TFormZahlungsbedingungen.h"
#include "shell/search/forms/TDlgGeneralSuche.h"
#include "shell/search/forms/TDlgGlobalHilfe.h"
#include "shell/search/forms/TDlgHilfe.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shell/search/forms/TDlgTimeMessage.h"
#include "testsupport/ScreenFit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <type_traits>

namespace {

// Every window a user can open, built as its opener builds it, on a started data module.
class ScreenSizeTest : public vx::test::ListFixture {
protected:
    // Covers a test body that a failed ASSERT ended early, before its own call of cancelEdits().
    // Members of the base fixture are destroyed only after this body has run.
    ~ScreenSizeTest() override { cancelEdits(); }

    // Brings the client tables that the factories edit or hand to windows back to Browse, so that
    // the next factory can call edit() or open() afresh. Closed tables are skipped first, since
    // the bank and number tables are opened only on demand. It cancels and does not post, so no
    // input made by a window reaches the records the next one shows.
    void cancelEdits() {
        for (vx::db::Table* t : {dm->TMandanten, dm->TMandantBanken, dm->TMandantNummern})
            if (t->isOpen() && t->state() != vx::db::State::Browse)
                t->cancel();
    }

    using Factory = std::function<std::unique_ptr<QWidget>()>;
    // The name appears in the trace and in the failure text. The factory puts off the building, so
    // making the list opens no table and creates no window.
    struct Window {
        const char* name;
        Factory make;
    };

    // Several factories capture this and reach dm, nummern, positions and dial through it, so the
    // list must not outlive the fixture. A window that needs constructor arguments, an open table
    // or a preparing call has a lambda of its own; the others go through plain.
    std::vector<Window> windows() {
        // The argument is a null pointer that serves only to carry a type and is not dereferenced:
        // (TDlgHaftung*)nullptr makes W the type TDlgHaftung, and the returned factory
        // default-constructs one.
        auto plain = [](auto* tag) -> Factory {
            using W = std::remove_pointer_t<decltype(tag)>;
            return [] { return std::make_unique<W>(); };
        };
        return {
            {"TDlgLogin", [this] { return std::make_unique<TDlgLogin>(*dm->TBenutzer); }},
            {"TDlgPasswort", plain((TDlgPasswort*)nullptr)},
            {"TDlgHaftung", plain((TDlgHaftung*)nullptr)},
            {"TFormStart", plain((TFormStart*)nullptr)},
            {"TFormQuickStart",
             [this]() -> std::unique_ptr<QWidget> {
                 // The form is built on a client record already in edit state. That state outlasts
                 // the factory and ends only with cancelEdits().
                 dm->TMandanten->edit();
                 if (!dm->TMandantBanken->isOpen())
                     dm->TMandantBanken->open();
                 return std::make_unique<TFormQuickStart>(*dm);
             }},
            {"TFormKonfig",
             []() -> std::unique_ptr<QWidget> {
                 auto form = std::make_unique<TFormKonfig>();
                 // Done before the form is handed over, so the check measures it in this mode and
                 // not as freshly constructed.
                 form->PrepareMode(2);
                 return form;
             }},
            {"TFormEinstellungen",
             [this]() -> std::unique_ptr<QWidget> {
                 if (!dm->TMandantNummern->isOpen())
                     dm->TMandantNummern->open();
                 // Kept in the fixture and not in a local variable: the form below gets a
                 // reference to this dialog, and a local one would die when the factory returns.
                 nummern = std::make_unique<TDlgBelegNummern>(*dm->dataSource(dm->TMandantNummern));
                 dm->TMandanten->edit();
                 auto form = std::make_unique<TFormEinstellungen>(*dm, *nummern);
                 form->setNaechsteNummern({1, 100, 10000, -1});
                 return form;
             }},
            {"TDlgBelegNummern",
             [this]() -> std::unique_ptr<QWidget> {
                 // Opened only when closed, because the factory for TFormEinstellungen may have
                 // opened the table in an earlier round and cancelEdits() does not close it.
                 if (!dm->TMandantNummern->isOpen())
                     dm->TMandantNummern->open();
                 return std::make_unique<TDlgBelegNummern>(*dm->dataSource(dm->TMandantNummern));
             }},
            {"TDlgAdresseRechnungskopie",
             [] { return std::make_unique<TDlgAdresseRechnungskopie>(true, true); }},
            {"TDlgSpeichern", plain((TDlgSpeichern*)nullptr)},
            {"TDlgBelegArt", plain((TDlgBelegArt*)nullptr)},
            {"TFormBenutzer", plain((TFormBenutzer*)nullptr)},
            {"TFormEinstBenutzer", plain((TFormEinstBenutzer*)nullptr)},
            {"TFormArbeitsplatz",
             [this] { return std::make_unique<TFormArbeitsplatz>(positions, dial); }},
            {"TDlgSchnellsuche",
             []() -> std::unique_ptr<QWidget> {
                 auto dlg = std::make_unique<TDlgSchnellsuche>();
                 dlg->PrepareSearch(1, QStringList{"Name", "Ort", "PLZ", "Land"}, true);
                 return dlg;
             }},
            {"TDlgGeneralSuche", plain((TDlgGeneralSuche*)nullptr)},
            {"TDlgGlobalHilfe", plain((TDlgGlobalHilfe*)nullptr)},
            {"TDlgHilfe", plain((TDlgHilfe*)nullptr)},
            {"TDlgTimeMessage", plain((TDlgTimeMessage*)nullptr)},
            {"TFormAnreden", plain((TFormAnreden*)nullptr)},
            {"TFormWaehrungen", plain((TFormWaehrungen*)nullptr)},
            {"TFormLaender", plain((TFormLaender*)nullptr)},
            {"TFormZahlungsbedingungen", plain((TFormZahlungsbedingungen*)nullptr)},
            {"TFormLieferbedingungen", plain((TFormLieferbedingungen*)nullptr)},
            {"TFormMwStSaetze", plain((TFormMwStSaetze*)nullptr)},
            {"TFormPreiseinheiten", plain((TFormPreiseinheiten*)nullptr)},
            {"TFormWarengruppen", plain((TFormWarengruppen*)nullptr)},
            {"TFormEingabeListen", plain((TFormEingabeListen*)nullptr)},
            {"TFormSuchCode", plain((TFormSuchCode*)nullptr)},
            {"TFormTextbausteine", plain((TFormTextbausteine*)nullptr)},
            {"TFormArtikelLose", plain((TFormArtikelLose*)nullptr)},
            {"TFormMandanten", plain((TFormMandanten*)nullptr)},
        };
    }

    // Filled only by the factory of TFormEinstellungen and empty in the other rounds.
    // TDlgBelegNummern as a window in its own right is built separately and does not use it.
    std::unique_ptr<TDlgBelegNummern> nummern;
    // Like dial below, a member of the fixture so that it outlasts the TFormArbeitsplatz built
    // with it.
    vx::core::FensterPositionen positions;
    vx::shell::DialSettings dial;
};

// One loop checks all windows on the same data module, so every round must undo what it did to the
// tables.
TEST_F(ScreenSizeTest, EveryWindowFitsASmallScreenWithItsButtonsOnIt) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QWidget> window = w.make();
        ASSERT_TRUE(window);
        window->show();
        // Show and layout events are delivered only when the event loop runs; without this call
        // the check could measure sizes that are not yet final.
        QCoreApplication::processEvents();
        const QStringList problems = vx::test::screenFitProblems(*window);
        // EXPECT and not ASSERT, so that one window that does not fit leaves the later ones to be
        // checked too.
        EXPECT_TRUE(problems.isEmpty()) << w.name << ": " << qPrintable(problems.join("; "));
        window->hide();
        // The order matters: the window goes first, so that none is left on the tables when their
        // edits are cancelled, and TFormEinstellungen is gone before the number dialog it refers
        // to.
        window.reset();
        cancelEdits();
        nummern.reset();
    }
}

}  // namespace
