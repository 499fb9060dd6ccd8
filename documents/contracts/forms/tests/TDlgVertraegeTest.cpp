/*
 * Drives the contracts dialog without showing it, by calling its click methods and sending key
 * events straight to its widgets. A fixed today makes the expected dates constant, and two print
 * definitions stand ready for each test. The error messages a test provokes are announced to the
 * fixture's dialogs object before the click that raises them.
 */
#include "core/employees/EmployeeRights.h"
#include "documents/contracts/forms/TDlgVertraege.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Each test gets a fresh dialog, with nothing chosen for the processing.
class TDlgVertraegeTest : public vx::test::ClientFixture {
protected:
    TDlgVertraegeTest() {
        dlg.setDrucke({{QStringLiteral("RECH"), QStringLiteral("Rechnung")},
                       {QStringLiteral("VERTR"), QStringLiteral("Vertrag")}});
    }
    // sendEvent delivers at once and passes through the dialog's event filter. The plus and minus
    // keys are recognised by their text, so the key code can stay 0 for them; F2 needs the code
    // instead.
    void key(QWidget* w, const QString& text, int code = 0) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }
    // Finds the button by the object name the dialog builds from prefix and id; valid for 0 to 3,
    // nullptr otherwise.
    QRadioButton* radio(int i) {
        return dlg.findChild<QRadioButton*>(QStringLiteral("RadioGroupVerarbeitung%1").arg(i));
    }

    // Must stay declared before dlg: the dialog's constructor already calls the lambda and reads
    // this date.
    QDate heute{2026, 5, 20};
    TDlgVertraege dlg{nullptr, [this] { return heute; }};
};

TEST_F(TDlgVertraegeTest, StartsOnTodayAndTakesTheLastChoices) {
    EXPECT_EQ(dlg.EditDatum->text(), QStringLiteral("20.05.2026"));
    EXPECT_TRUE(dlg.EditBelegDatum->text().isEmpty());
    EXPECT_TRUE(dlg.EditValuta->text().isEmpty());
    EXPECT_FALSE(dlg.ComboBoxDruck->isEnabled());
    EXPECT_EQ(dlg.helpCode(), 91000);
    vx::documents::VertragslaufWahl start;
    start.Verarbeitung = 2;
    start.AltDruck = true;
    start.Druck = QStringLiteral("VERTR");
    dlg.vorbereiten(QStringLiteral("Verträge für Adresse ausführen"), start);
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Verträge für Adresse ausführen"));
    EXPECT_TRUE(radio(2)->isChecked());
    EXPECT_TRUE(dlg.ComboBoxDruck->isEnabled());
    EXPECT_TRUE(dlg.ButtonDruck->isEnabled());
    // VERTR is the second entry, so this shows that the stored key was looked up and not just the
    // first item left selected.
    EXPECT_EQ(dlg.ComboBoxDruck->currentData().toString(), QStringLiteral("VERTR"));
}

TEST_F(TDlgVertraegeTest, DatesStepWithPlusAndMinusAndTheDocumentDateTurnsFromTodayOff) {
    key(dlg.EditDatum, QStringLiteral("+"));
    key(dlg.EditDatum, QStringLiteral("+"));
    EXPECT_EQ(dlg.EditDatum->text(), QStringLiteral("22.05.2026"));
    // An empty field steps from today.
    key(dlg.EditBelegDatum, QStringLiteral("-"));
    EXPECT_EQ(dlg.EditBelegDatum->text(), QStringLiteral("19.05.2026"));
    EXPECT_FALSE(dlg.CheckBoxAbHeute->isEnabled());
    // Blanks alone count as no document date, since the text is trimmed before the test for empty.
    dlg.EditBelegDatum->setText(QStringLiteral("  "));
    EXPECT_TRUE(dlg.CheckBoxAbHeute->isEnabled());
}

TEST_F(TDlgVertraegeTest, RunStaysOpenOnABadEntryAndF2Runs) {
    // One above the upper limit of 100; the date before it in the order of checks is today and
    // passes.
    dlg.EditValuta->setText(QStringLiteral("101"));
    radio(0)->setChecked(true);
    dialogs.expect(MessageKind::Error, QStringLiteral("Inakzeptabler Wert für Valuta!"));
    dlg.ButtonRunClick();
    EXPECT_EQ(dlg.modalResult(), DialogResult::None);
    dlg.EditValuta->setText(QStringLiteral("10"));
    dlg.CheckBoxAbHeute->setChecked(true);
    // Sent to the dialog itself, so it reaches keyPressEvent without a field in between.
    key(&dlg, QString(), Qt::Key_F2);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_EQ(dlg.wahl().Bis, QDate(2026, 5, 20));
    EXPECT_EQ(dlg.wahl().Valuta, 10);
    // The tick counts here because the document date is empty.
    EXPECT_TRUE(dlg.wahl().AbHeute);
    EXPECT_EQ(dlg.wahl().Verarbeitung, 0);
    EXPECT_TRUE(dlg.wahl().Speichern);
}

// "Änderungen speichern", checked at start, decides whether the run keeps its choices.
TEST_F(TDlgVertraegeTest, TheChoicesAreKeptOnlyWithChangesSaved) {
    ASSERT_TRUE(dlg.CheckBoxSave);
    EXPECT_EQ(dlg.CheckBoxSave->text(), QStringLiteral("Änderungen speichern"));
    EXPECT_TRUE(dlg.CheckBoxSave->isChecked());
    dlg.CheckBoxSave->setChecked(false);
    // Some processing must be chosen, or the run would be refused before Speichern is set.
    radio(1)->setChecked(true);
    dlg.ButtonRunClick();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_FALSE(dlg.wahl().Speichern);
    EXPECT_EQ(dlg.wahl().Verarbeitung, 1);
}

// The counter shows that the chooser isn't even called without the right. With it, the selection
// moves from RECH, the first item, to the key the chooser returns.
TEST_F(TDlgVertraegeTest, ThePrintChooserNeedsThePrintFormRight) {
    dlg.CheckBoxDruck->setChecked(true);
    int gewaehlt = 0;
    dlg.setDruckWaehlen([&]() -> std::optional<QString> {
        ++gewaehlt;
        return QStringLiteral("VERTR");
    });
    // The dialog reads the rights anew at each click, so the change takes effect without
    // rebuilding it.
    vx::core::BenutzerRechte().ModulFormulare = false;
    dialogs.expect(MessageKind::Error, QStringLiteral("Ihnen fehlen die nötigen Rechte."));
    dlg.ButtonDruckClick();
    EXPECT_EQ(gewaehlt, 0);
    vx::core::BenutzerRechte().ModulFormulare = true;
    dlg.ButtonDruckClick();
    EXPECT_EQ(gewaehlt, 1);
    EXPECT_EQ(dlg.ComboBoxDruck->currentData().toString(), QStringLiteral("VERTR"));
}

}  // namespace
