/*
 * Tests the dialog that edits an address's document markers and the functions for its value, a
 * text of thirteen slots with one character each. A middle dot stands for an empty slot, so a
 * marker's position in the text is also its slot number. The tests put a value in with setValue,
 * show the dialog, change slots and read the text back with value.
 */
#include "addresses/DocumentMarkers.h"
#include "addresses/forms/TDlgAdresseBelegKennung.h"
#include "addresses/tests/AddressFixture.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::ui::MessageKind;

// U+00B7 is the middle dot, repeated once for each slot.
const QString kDots = QString(13, QChar(0x00B7));

// Markers "X" (Express) and "S" (Sammel) in input list 19.
class TDlgAdresseBelegKennungTest : public vx::test::AddressFixture {
protected:
    TDlgAdresseBelegKennungTest() {
        for (auto [code, text] : {std::pair{"X", "Express"}, {"S", "Sammel"}})
            add(*dm->TELLink, {{"Kennung", 19},
                               {"IDa", QLatin1String(code)},
                               {"Bezeichnung", QLatin1String(text)}});
    }
    TDlgAdresseBelegKennung dlg;
};

TEST_F(TDlgAdresseBelegKennungTest, EmptyValueShowsThirteenEmptySlots) {
    dlg.setValue(QString(), true);
    dlg.show();
    EXPECT_EQ(dlg.value(), kDots);
    for (int n = 0; n < 13; ++n) {
        EXPECT_EQ(dlg.ComboBox[n]->currentIndex(), 0) << n;
        EXPECT_FALSE(dlg.ButtonDelKennung[n]->isEnabled()) << n;
    }
    EXPECT_TRUE(dlg.ButtonSpeichern->isVisible());
}

TEST_F(TDlgAdresseBelegKennungTest, InvoiceOnlyStoresThirteenCharacters) {
    dlg.setValue(QString(), true);
    dlg.show();
    // Entry 0 is the empty choice and findText returns -1 for no match, so only a result above 0
    // is a real marker.
    const int express = dlg.ComboBox[3]->findText(QStringLiteral("X - Express"));
    ASSERT_GT(express, 0);
    dlg.chooseMarker(3, express);
    EXPECT_EQ(dlg.LabelK[3]->text(), QStringLiteral("Express"));
    EXPECT_TRUE(dlg.ButtonDelKennung[3]->isEnabled());
    const QString value = dlg.value();
    EXPECT_EQ(value, QStringLiteral("···X·········"));
    EXPECT_EQ(value.size(), 13);
    // The value has 13 characters but 25 bytes in UTF-8: twelve dots of two bytes each and one
    // byte for the "X". Lengths must therefore be counted in characters.
    EXPECT_EQ(value.toUtf8().size(), 25);
}

TEST_F(TDlgAdresseBelegKennungTest, DeletedCodeIsDroppedAndReportedOnce) {
    // Five characters only, so the rest is filled with dots. The unknown "Q" in slot 1 becomes a
    // dot, and "X" keeps slot 4.
    const QString stored = QStringLiteral("·Q··X");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Kennung \"Q\" wurde in der Auswahl nicht gefunden und "
                                  "entfernt!"));
    dlg.setValue(stored, true);
    dlg.show();
    EXPECT_EQ(dlg.value(), QStringLiteral("····X········"));
    EXPECT_EQ(dlg.ComboBox[1]->currentIndex(), 0);
    dlg.hide();
    // Setting the same text again must not repeat the message, so the transcript still holds one
    // entry.
    dlg.setValue(stored, true);
    dlg.show();
    EXPECT_EQ(dialogs.transcript().size(), 1u);
}

TEST_F(TDlgAdresseBelegKennungTest, DelAndClearButtonEmptyTheSlot) {
    dlg.setValue(QStringLiteral("····XS"), true);
    dlg.show();
    // The two ways of emptying differ in the label: deleteSlot leaves a dot, the button an empty
    // text. The value is the same for both.
    dlg.deleteSlot(4);
    EXPECT_EQ(dlg.LabelK[4]->text(), QStringLiteral("·"));
    EXPECT_FALSE(dlg.ButtonDelKennung[4]->isEnabled());
    dlg.ButtonDelKennung[5]->click();
    EXPECT_TRUE(dlg.LabelK[5]->text().isEmpty());
    EXPECT_EQ(dlg.value(), kDots);
}

TEST_F(TDlgAdresseBelegKennungTest, WithoutEditNothingChanges) {
    // The false flag makes the dialog read-only, so even a direct clearSlot has no effect.
    dlg.setValue(QStringLiteral("X"), false);
    dlg.show();
    EXPECT_FALSE(dlg.ButtonSpeichern->isVisible());
    EXPECT_FALSE(dlg.ComboBox[0]->isEnabled());
    dlg.clearSlot(0);
    EXPECT_EQ(dlg.value().front(), QLatin1Char('X'));
}

TEST(MarkerSlots, ShortValuesAndUnknownCodes) {
    QList<QChar> dropped;
    const auto known = [](QChar c) { return c == u'A'; };
    // Both "Z" are replaced, but the code is listed once in dropped.
    EXPECT_EQ(vx::addresses::fillMarkerSlots(QStringLiteral("AZZ"), known, &dropped),
              QStringLiteral("A············"));
    EXPECT_EQ(dropped, QList<QChar>{u'Z'});
    // Longer input is cut to thirteen characters; an empty text, as in the next check, is filled
    // up before slot 12, the last one, is set.
    EXPECT_EQ(vx::addresses::fillMarkerSlots(QString(20, u'A'), known).size(), 13);
    EXPECT_EQ(vx::addresses::setMarkerSlot(QString(), 12, u'A'), QStringLiteral("············A"));
}

}  // namespace
