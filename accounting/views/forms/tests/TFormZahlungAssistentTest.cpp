// The payment assistant's window: the edit with the focus decides the search, a customer found
// opens his list and empties the edits, a failure only reports; Enter and the arrows move on.
#include "accounting/views/forms/TFormZahlungAssistent.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Runs the real window on one customer and one open item; only the opening of the list is
// replaced.
class TFormZahlungAssistentTest : public vx::test::ClientFixture {
protected:
    TFormZahlungAssistentTest() {
        // Address 3 has debtor account 10020, and item 51 belongs to document 123. The number 123
        // is thus valid as a document but unknown as an account.
        addPlain(*dm->TAdressen, {{"ID", 3}, {"DebitorenKonto", 10020}, {"Name1", "Kunde"}});
        addPlain(*dm->TOffenePosten, {{"ID", 51},
                                      {"OPArt", "O"},
                                      {"Status", "O"},
                                      {"AdresseID", 3},
                                      {"BelegID", 123},
                                      {"Betrag", 100.0}});
        // The rows are added through TAdressen and TOffenePosten but searched through
        // TAdressenLink and TOPMahn, so all four are reloaded.
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TOffenePosten, dm->TOPMahn})
            t->refresh();
        // Instead of opening a list, the callback notes each address and item pair.
        form.setZugang({[this] { return dm->TAdressenLink; }, [this] { return dm->TOPMahn; },
                        [this](int adresse, int op) {
                            geoeffnet.push_back({adresse, op});
                        }});
        // The window must be shown and active for the edits to receive their focus events.
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Sends the key to the focused child, as a keyboard would, or to the form when nothing has the
    // focus.
    void taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mod);
        QApplication::sendEvent(form.focusWidget() ? form.focusWidget() : &form, &e);
    }

    TFormZahlungAssistent form;
    std::vector<std::pair<int, int>> geoeffnet;
};

TEST_F(TFormZahlungAssistentTest, DasFeldMitDemFokusBestimmtDieSuche) {
    EXPECT_EQ(form.windowTitle(), "Zahlungseingangs-Assistent");
    EXPECT_EQ(form.helpCode(), 40300);
    // A document leads to its item, {3, 51}; an account or address number leads to the customer
    // only, {3, 0}. Blanks around a number are accepted, letters in it are not.
    const struct {
        QLineEdit* feld;
        const char* text;
        std::vector<std::pair<int, int>> geoeffnet;
        const char* fehler;
    } faelle[] = {
        {form.EditBeleg, " 123 ", {{3, 51}}, nullptr},
        {form.EditDebitor, "10020", {{3, 0}}, nullptr},
        {form.EditAdresse, "3", {{3, 0}}, nullptr},
        {form.EditBeleg, "12a", {}, "Ungültige Belegnummer!"},
        {form.EditDebitor, "123", {}, "Es gibt keine Adressen mit der Debitorenkontonummer 123!"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        geoeffnet.clear();
        f.feld->setFocus();
        f.feld->setText(QString::fromUtf8(f.text));
        // The answer has to be queued before the click, because the message comes up inside it.
        if (f.fehler)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(f.fehler), DialogResult::Ok);
        // A click from code leaves the focus on the edit, so the edit is found directly.
        form.ButtonSuchen->click();
        EXPECT_EQ(geoeffnet, f.geoeffnet);
        // A customer found empties the edits for the next transfer; a failure keeps the text.
        EXPECT_EQ(f.feld->text(), f.fehler ? QString::fromUtf8(f.text) : QString());
        // A failed case has kept its text, which must not reach the next one.
        f.feld->clear();
        dialogs.verifyAllUsed();
    }
    // On the end button the search only returns to the first edit.
    form.EditBeleg->setText(QStringLiteral("123"));
    // Without the rule for the end button, the 123 in EditBeleg would open {3, 51}.
    form.ButtonBeenden->setFocus();
    geoeffnet.clear();
    form.ButtonSuchenClick();
    EXPECT_TRUE(geoeffnet.empty());
    EXPECT_EQ(form.focusWidget(), form.EditDebitor);
}

TEST_F(TFormZahlungAssistentTest, TastenUndFokusfarbe) {
    form.EditDebitor->setFocus();
    EXPECT_EQ(form.EditDebitor->palette().color(QPalette::Base), QColor(0, 255, 255));
    // Enter in an empty edit moves on, also past the next.
    taste(Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.EditBeleg);
    // Leaving an edit must take its colour away, so that only the one searched by stands out.
    EXPECT_NE(form.EditDebitor->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(form.EditBeleg->palette().color(QPalette::Base), QColor(0, 255, 255));
    taste(Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.EditAdresse);
    taste(Qt::Key_Up);
    EXPECT_EQ(form.focusWidget(), form.EditBeleg);
    // An arrow with Shift is not taken, so the focus stays where it was.
    taste(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(form.focusWidget(), form.EditBeleg);
    // Enter with a number searches.
    form.EditBeleg->setText(QStringLiteral("123"));
    // The keypad's Enter takes the same way as Return, tested above.
    taste(Qt::Key_Enter);
    EXPECT_EQ(geoeffnet, (std::vector<std::pair<int, int>>{{3, 51}}));
}

}  // namespace
