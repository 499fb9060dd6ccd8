// The pool of collective debtor accounts in the program: the document list's items open it for
// maintenance and for choosing a document's account, and the booking's debtor-account check
// finds a customer's collective account in it by name or match code.
#include "accounting/pool/TDatenModulDebKtoPool.h"
#include "accounting/pool/forms/TFormDebKtoPool.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "documents/DocumentModule.h"
#include "documents/booking/BuchungsDienste.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

constexpr int kRechnungen = 4;

// A client with the pool switched on, the program's rules and windows, the ranges A-D and E-K,
// and an invoice to a customer without an account of his own.
class DebKtoPoolImProgrammTest : public vx::test::ClientFixture {
protected:
    DebKtoPoolImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "KontoPool=1\n"), client(*dm) {
        vx::test::grantAllDocumentRights();
        {
            vx::core::OptionalModules modules(*dm);
            vx::accounting::TDatenModulDebKtoPool* pool =
                vx::accounting::CheckDMDebKtoPool(modules);
            EXPECT_TRUE(pool);
            if (pool) {
                add(pool->TDebKtoPool,
                    {{"VonIDa", "A"}, {"BisIDa", "D"}, {"DebitorenKonto", 10001}});
                add(pool->TDebKtoPool,
                    {{"VonIDa", "E"}, {"BisIDa", "K"}, {"DebitorenKonto", 10002}});
            }
        }
        vx::test::registerProgramWindows();
    }
    ~DebKtoPoolImProgrammTest() override { vx::test::endProgramWindows(); }

    vx::documents::BelegDaten rechnung(int id, const char* name, const char* matchcode) {
        addPlain(*dm->TAdressen, {{"ID", 1000 + id}, {"Name1", name}, {"MatchCode", matchcode}});
        addPlain(*dm->TBelege, {{"GruppeID", kRechnungen},
                                {"ID", id},
                                {"ArtID", kRechnungen},
                                {"Status", 1},
                                {"StatusGruppe", 1},
                                {"AdresseID", 1000 + id},
                                {"Matchcode", matchcode},
                                {"Zeile2", name},
                                {"Zeile6", "Berlin"},
                                {"Belegdatum", QDate(2025, 6, 2)}});
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {kRechnungen, id}));
        vx::documents::BelegDaten b;
        b.GruppeID = kRechnungen;
        b.ID = id;
        b.ArtID = kRechnungen;
        b.Status = 1;
        b.AdresseID = 1000 + id;
        return b;
    }
    QVariant konto(int id) {
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {kRechnungen, id},
                     QStringLiteral("DebKredKonto"))
            .value(0);
    }
    TFormBelege& liste() {
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        EXPECT_TRUE(registry.create(QStringLiteral("TFormBelege")));
        EXPECT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
        TFormBelege* f = vx::documents::formBelege();
        f->show();
        f->SwitchToBelegGruppe(kRechnungen);
        return *f;
    }
    QAction* menu(TFormBelege& f, const char* name) {
        Q_EMIT f.item(QStringLiteral("MenuBeleg"))->menu()->aboutToShow();
        return f.item(QString::fromLatin1(name));
    }
    static void press(vx::ui::Form& form, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        form.previewKeyDown(e);
    }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// "Debitorenkonto-Sammelnummern" opens the pool for maintenance: an entry saved there with an
// empty "bis" shows its "Von" as its end and is found by the booking's check from then on.
TEST_F(DebKtoPoolImProgrammTest, TheListsItemOpensThePoolAndASavedEntryTakesItsStartAsEnd) {
    rechnung(1, "Muster AG", "MUSTER");
    TFormBelege& f = liste();
    QAction* item = menu(f, "DebitorenkontoSammelnummern1");
    ASSERT_TRUE(item->isVisible());
    ASSERT_TRUE(item->isEnabled());
    QString titel;
    QString bis;
    windows.onModal(QStringLiteral("TFormDebKtoPool"), [&](vx::ui::Form& w) {
        auto& form = static_cast<TFormDebKtoPool&>(w);
        titel = form.windowTitle();
        EXPECT_FALSE(form.takeMode());
        form.activateWindow();
        form.DBGrid->setFocus();
        press(form, Qt::Key_F2);
        vx::test::type(form.EditVonIDa, QStringLiteral("m"));
        vx::test::type(form.EditDebitorenKonto, QStringLiteral("10011"));
        press(form, Qt::Key_F2);
        bis = form.EditBisIDa->text();
        press(form, Qt::Key_Escape);
        return form.modalResult();
    });
    item->trigger();
    EXPECT_EQ(windows.shown(), QStringList{"TFormDebKtoPool"});
    EXPECT_EQ(titel, u"Debitorenkonto-Sammelnummern");
    EXPECT_EQ(bis, u"M");
    dialogs.verifyAllUsed();

    // The new range gives the customer "Muster AG" its account when booking asks for one.
    dm->Mandant.SammelDebKto = 2;
    vx::documents::BelegDaten b = rechnung(2, "Muster AG", "MUSTER");
    EXPECT_TRUE(
        vx::app::installedRules().documents->buchungsDienste().fibu->CheckDebitorenKonto(b));
    EXPECT_EQ(konto(2).toInt(), 10011);
}

// "Debitoren-Kontonummer zuweisen" opens the pool for choosing: the account taken there becomes
// the document's.
TEST_F(DebKtoPoolImProgrammTest, TheAccountChosenInThePoolBecomesTheDocumentsAccount) {
    rechnung(1, "Muster AG", "MUSTER");
    TFormBelege& f = liste();
    QAction* item = menu(f, "DebitorenSammelkontozuweisen1");
    ASSERT_TRUE(item->isVisible());
    ASSERT_TRUE(item->isEnabled());
    windows.onModal(QStringLiteral("TFormDebKtoPool"), [](vx::ui::Form& w) {
        auto& form = static_cast<TFormDebKtoPool&>(w);
        EXPECT_EQ(form.windowTitle(), u"Debitorenkonto-Sammelnummer auswählen");
        EXPECT_TRUE(form.takeMode());
        EXPECT_TRUE(form.table()->locate(QStringLiteral("VonIDa"), {QStringLiteral("E")}));
        press(form, Qt::Key_Return);
        return form.modalResult();
    });
    ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {kRechnungen, 1}));
    item->trigger();
    EXPECT_EQ(konto(1).toInt(), 10002);
}

// The booking's check by the address's name (mode 2) and by the document's match code (mode 3):
// a key in a range gives its account; one in none is told, and the pool opens to choose from.
TEST_F(DebKtoPoolImProgrammTest, TheBookingsCheckFindsTheCollectiveAccountByNameOrMatchCode) {
    struct Fall {
        int modus;
        const char* name;
        const char* matchcode;
        const char* nichtGefunden;  // the key told, when none is found
        int auswahl;                // the account taken in the pool then
        bool ergebnis;
        QVariant konto;
    };
    const Fall faelle[] = {
        {2, "Klein GmbH", "BECKER", nullptr, 0, true, 10002},
        {3, "Klein GmbH", "BECKER", nullptr, 0, true, 10001},
        {2, "Zander KG", "ZANDER", "Zand", 10001, true, 10001},
        {3, "Zander KG", "ZANDER", "ZAND", 0, false, QVariant()},
    };
    int id = 10;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(std::to_string(c.modus) + c.name);
        dm->Mandant.SammelDebKto = c.modus;
        vx::documents::BelegDaten b = rechnung(++id, c.name, c.matchcode);
        if (c.nichtGefunden)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Es konnte keine Sammel-Kontonummer für \"%1\" gefunden "
                                          "werden!")
                               .arg(QString::fromUtf8(c.nichtGefunden)));
        QStringList gezeigt;
        windows.onModal(QStringLiteral("TFormDebKtoPool"), [&](vx::ui::Form& w) {
            auto& form = static_cast<TFormDebKtoPool&>(w);
            gezeigt << form.windowTitle();
            if (c.auswahl) {
                EXPECT_TRUE(form.table()->locate(QStringLiteral("DebitorenKonto"), {c.auswahl}));
                form.ToolButtonTake->click();
            } else {
                press(form, Qt::Key_Escape);
            }
            return form.modalResult();
        });
        EXPECT_EQ(
            vx::app::installedRules().documents->buchungsDienste().fibu->CheckDebitorenKonto(b),
            c.ergebnis);
        dialogs.verifyAllUsed();
        EXPECT_EQ(gezeigt, c.nichtGefunden ? QStringList{"Debitorenkonto-Sammelnummer auswählen"}
                                           : QStringList{});
        EXPECT_EQ(konto(id), c.konto);
    }
}

}  // namespace
