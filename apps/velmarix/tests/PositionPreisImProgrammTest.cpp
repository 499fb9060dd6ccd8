// The position price check of the document editor as the program opens it: a changed quantity
// finds the article's price again.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An open invoice and an article at 0.10 whose quantity scale gives 0.08 from a quantity of 10,
// with the discount withdrawn on a scale price.
class PositionPreisImProgrammTest : public vx::test::ClientFixture {
protected:
    PositionPreisImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn),
          clock(QDate(2026, 4, 10)),
          staffelRabatt(DatenModulIni()->Artikel.StaffelRabatt[1], true),
          client(*dm) {
        vx::test::grantAllDocumentRights();
        vx::core::toolsGlobals().CurrentUserID = 1;
        vx::test::addEuroAsClientCurrency(*dm);
        addPlain(*dm->TAdressen, {{"ID", 1000}, {"MatchCode", "MUSTER"}, {"Name1", "Muster GmbH"}});
        addPlain(*dm->TArtikel, {{"IDa", "STAFFEL"},
                                 {"ArtikelTyp", 2},
                                 {"Bezeichnung", "Staffelware"},
                                 {"TextInBeleg", 1},
                                 {"MwStSatzID", 1},
                                 {"RabattFaehig", true},
                                 {"WaehrungIDa", "EUR"},
                                 {"VKNetto", 0.10},
                                 {"StaffelCode1", 3},
                                 {"StaffelMenge1", 10.0},
                                 {"StaffelPreis1", 0.08}});
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 1},
                                {"ArtID", 4},
                                {"Typ", 1},
                                {"AdresseID", 1000},
                                {"MatchCode", "MUSTER"},
                                {"Status", 1},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"Positionen", 0}});
        for (vx::db::Table* t : {dm->TAdressen, dm->TArtikel, dm->TBelege})
            t->refresh();
        vx::test::registerProgramWindows();
    }
    ~PositionPreisImProgrammTest() override {
        QCoreApplication::processEvents();
        vx::test::endProgramWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The editor on the invoice in edit, on its positions page, with a new position of the
    // article at quantity 1.
    TFormBeleg& positionImEditor() {
        EXPECT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
        TFormBeleg* ed = vx::beleg::formBeleg();
        EXPECT_TRUE(ed);
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
        ed->show();
        ed->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ed));
        dm->TBelege->edit();
        EXPECT_TRUE(ed->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        ed->ButtonRNew->click();
        vx::test::type(ed->EditArtikelIDa, QStringLiteral("STAFFEL"));
        ed->EditMenge->setFocus();
        vx::test::type(ed->EditMenge, QStringLiteral("1"));
        ed->EditArtikelIDa->setFocus();
        return *ed;
    }
    // Types `text` into `edit` in place of its value and leaves it.
    static void eintippen(TFormBeleg& ed, QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        vx::test::type(edit, text);
        ed.EditArtikelIDa->setFocus();
    }
    vx::db::Field& pos(TFormBeleg& ed, const char* name) {
        return ed.kontext().TBelegPositionen.fieldByName(QString::fromLatin1(name));
    }

    vx::core::FixedClock clock;
    QScopedValueRollback<bool> staffelRabatt;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(PositionPreisImProgrammTest, QuantityTwentyFiveTakesTheScalePriceOnYes) {
    TFormBeleg& ed = positionImEditor();
    EXPECT_DOUBLE_EQ(pos(ed, "EinzelPreis").asFloat(), 0.10);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Beleg-Preis: 0,10 EUR\rSoll der Mengenstaffelpreis 0,08 EUR aus "
                                  "dem Artikelstamm übernommen werden?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Die Rabattfähigkeit dieser Position wurde aufgrund des "
                                  "zugewiesenen Staffelpreises entzogen!"));
    eintippen(ed, ed.EditMenge, QStringLiteral("25"));
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(pos(ed, "Menge").asFloat(), 25.0);
    EXPECT_DOUBLE_EQ(pos(ed, "EinzelPreis").asFloat(), 0.08);
    EXPECT_FALSE(pos(ed, "RabattFaehig").asBoolean());
    ed.kontext().TBelegPositionen.cancel();
    dm->TBelege->cancel();
}

// A hand-typed price below the article's is named beside the article's in the question; No
// keeps it, and a quantity still below the scale asks again.
TEST_F(PositionPreisImProgrammTest, AHandTypedPriceIsNamedBesideTheArticlesAndKeptOnNo) {
    TFormBeleg& ed = positionImEditor();
    eintippen(ed, ed.EditEinzelPreis, QStringLiteral("0,07"));
    const QString frage = QStringLiteral(
        "Beleg-Preis: 0,07 EUR\rSoll der Grundpreis 0,10 EUR aus dem Artikelstamm übernommen "
        "werden?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No)
        .expect(MessageKind::Confirmation, frage, DialogResult::No);
    eintippen(ed, ed.EditMenge, QStringLiteral("2"));
    eintippen(ed, ed.EditMenge, QStringLiteral("3"));
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(pos(ed, "Menge").asFloat(), 3.0);
    EXPECT_DOUBLE_EQ(pos(ed, "EinzelPreis").asFloat(), 0.07);
    EXPECT_TRUE(pos(ed, "RabattFaehig").asBoolean());
    ed.kontext().TBelegPositionen.cancel();
    dm->TBelege->cancel();
}

}  // namespace
