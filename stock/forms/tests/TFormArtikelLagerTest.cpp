/*
 * Checks the window that lists an article's storage places, opened through the catalogue as other
 * callers would do it. The fixture registers the window and fills LagerArtikel; waehlen passes the
 * article, the stock filter and the caption by name and returns the ID of the place taken, or
 * nothing. A scripted window clicks the buttons in between.
 */
#include "stock/forms/ArtikelLagerRegistration.h"
#include "stock/forms/TFormArtikelLager.h"

#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;

// Three places of the article A1, one of them marked as holding nothing, and one of A2.
class TFormArtikelLagerTest : public vx::test::ClientFixture {
protected:
    TFormArtikelLagerTest() {
        setSystemSwitches("Modus=1\nLager=1\nMultiLager=1");
        // The catalogue finds a window by its name, so the registration has to come before the
        // first pick.
        vx::stock::registerArtikelLager(vx::ui::catalogue());
        // A table object of the test's own, opened in the folder of the article table so that the
        // rows land where the client's data lies.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(QStringLiteral("LagerArtikel"));
        t.open();
        const struct {
            int id;
            const char *artikel, *ort;
            int keinBestand;
        } plaetze[] = {
            {1, "A1", "HL", 0}, {2, "A1", "AL", 1}, {3, "A1", "NL", 0}, {4, "A2", "HL", 0}};
        for (const auto& p : plaetze) {
            t.append();
            t.fieldByName(QStringLiteral("ID")).setValue(p.id);
            t.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QString::fromLatin1(p.artikel));
            t.fieldByName(QStringLiteral("LagerOrtIDa")).setValue(QString::fromLatin1(p.ort));
            t.fieldByName(QStringLiteral("KeinBestand")).setValue(p.keinBestand);
            t.post();
        }
    }
    std::optional<QString> waehlen(bool takeMode, bool nurBelegt) {
        return vx::ui::catalogue().pick(
            QStringLiteral("ArtikelLagerplatzWaehlen"),
            {nullptr,
             takeMode,
             {{QStringLiteral("ida"), QStringLiteral("A1")},
              {QStringLiteral("nurBelegt"), nurBelegt},
              {QStringLiteral("caption"), QStringLiteral("Artikel-Lagerplatz auswählen")}}});
    }
};

// The list shows the article's places (those holding stock when asked) under the caller's
// caption; the take-over button takes the place it stands on, and only in take mode.
TEST_F(TFormArtikelLagerTest, TheListTakesThePlaceItStandsOn) {
    // The expected IDs show that the list runs by warehouse code, not by ID. All places of A1 come
    // as AL (2), HL (1), NL (3), so the second row is 1. With AL left out as holding nothing, HL
    // (1) and NL (3) remain and the second row is 3.
    const struct {
        bool takeMode, nurBelegt;
        int zeilen;
        std::optional<QString> genommen;
    } faelle[] = {{true, true, 2, QStringLiteral("3")},
                  {true, false, 3, QStringLiteral("1")},
                  {false, true, 2, std::nullopt}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.zeilen);
        vx::test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TFormArtikelLager"), [&c](vx::ui::Form& f) {
            auto& form = static_cast<TFormArtikelLager&>(f);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Artikel-Lagerplatz auswählen"));
            EXPECT_EQ(form.DBGrid->cursorModel()->rowCount(), c.zeilen);
            EXPECT_EQ(form.ButtonUebernehmen->isVisible(), c.takeMode);
            // Outside take mode the take-over button is hidden, so the window is left by closing
            // it and pick returns no value.
            if (!c.takeMode) {
                form.ButtonSchliessen->click();
                return form.modalResult();
            }
            // Rows count from 0, so this is the second row; a window that just took its first row
            // would fail here.
            EXPECT_TRUE(form.DBGrid->cursorModel()->moveTo(1));
            form.ButtonUebernehmen->click();
            return form.modalResult();
        });
        EXPECT_EQ(waehlen(c.takeMode, c.nurBelegt), c.genommen);
    }
}

}  // namespace
