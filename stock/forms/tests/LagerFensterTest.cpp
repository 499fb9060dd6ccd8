// The warehouse windows on a client's warehouse module: the width and stocking dialogs' checks,
// the place choice through the warehouse list and the places window, and the generation of
// places from the places window.
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "stock/forms/LagerFenster.h"
#include "stock/forms/TDlgLager.h"
#include "stock/forms/TDlgLagerArtikel.h"
#include "stock/forms/TDlgLagerPlatz.h"
#include "stock/forms/TFormLager.h"
#include "stock/forms/TFormLagerArtikel.h"
#include "stock/forms/TFormLagerOrte.h"
#include "stock/warehouse/tests/LagerTestModul.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class LagerFenster : public vx::test::LagerTestModul {
protected:
    // The cursor of TLagerOrte has to stand on HL before a test starts: the article test builds
    // TFormLagerOrte and clicks at once, and the window it opens is titled after the current
    // warehouse.
    LagerFenster() {
        ort(QStringLiteral("HL"));
        m->TLagerOrte.refresh();
        EXPECT_TRUE(m->TLagerOrte.findKey({QStringLiteral("HL")}));
    }
    // Plays the user in modal windows. A handler is registered under the window's class name
    // before the window opens, runs when it is shown, and its return value becomes the window's
    // result.
    vx::test::ScriptedWindows windows;
};

TEST_F(LagerFenster, TheWidthDialogKeepsToTheFreeWidth) {
    // The free width goes in through the constructor; it is both the preset of the edit and the
    // upper limit that the check applies.
    TDlgLagerPlatz dlg(1000);
    EXPECT_EQ(dlg.helpCode(), 87100);
    EXPECT_EQ(dlg.EditBreite->text(), QStringLiteral("1000"));
    dlg.EditBreite->setText(QStringLiteral("1200"));
    // The message comes up inside the save call, so it has to be announced before the click. 1200
    // exceeds the free 1000: the save is refused and the edit falls back to 1000.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der Wert ist größer als der zur Verfügung stehende Platz!"));
    EXPECT_FALSE(dlg.ButtonSpeichernClick());
    EXPECT_EQ(dlg.EditBreite->text(), QStringLiteral("1000"));
    dlg.EditBreite->setText(QString());
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie eine Breite ein!"));
    EXPECT_FALSE(dlg.ButtonSpeichernClick());
    // The question speaks of 5 cm while the field holds 30, so widths are in millimetres and 30
    // means 3 cm. This is a question, not an error: the user may insist.
    dlg.EditBreite->setText(QStringLiteral("30"));
    const QString frage =
        QStringLiteral("Möchten Sie wirklich weniger als 5cm für diesen Artikel verwenden?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    EXPECT_FALSE(dlg.ButtonSpeichernClick());
    // After No the dialog still holds 30, so the second save asks the same question again, and Yes
    // lets the value through.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    EXPECT_TRUE(dlg.ButtonSpeichernClick());
    EXPECT_EQ(dlg.breite(), 30);
    // The number of places was not touched, so it is the preset 1; the spin box allows at most 8.
    EXPECT_EQ(dlg.anzahl(), 1);
    EXPECT_EQ(dlg.SpinAnzahl->maximum(), 8);
}

// Return, Enter and F2 save the width dialog; with a modifier, or another key, nothing happens.
TEST_F(LagerFenster, TheWidthDialogSavesOnReturnEnterAndF2WithoutModifier) {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        bool saves;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},       {Qt::Key_Enter, Qt::NoModifier, true},
        {Qt::Key_F2, Qt::NoModifier, true},           {Qt::Key_F2, Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::ControlModifier, false}, {Qt::Key_F3, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        // A dialog of its own for each case, because a save leaves its modal result and width
        // behind and would make a following refused key look accepted.
        TDlgLagerPlatz dlg(1000);
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(dlg.previewKeyDown(e), c.saves);
        EXPECT_EQ(dlg.modalResult() == DialogResult::Ok, c.saves);
        // breite() stays 0 until a save has gone through. The accepted keys save the untouched
        // preset, hence 1000.
        EXPECT_EQ(dlg.breite(), c.saves ? 1000 : 0);
    }
}

TEST_F(LagerFenster, TheKanbanDialogChecksDemandUnitsAndQuantity) {
    Table& a = m->TLagerArtikel;
    // The dialog works on the current row of the data source. A row that is appended but not
    // posted gives it fields to check, and the cancel at the end drops that row again.
    a.append();
    TDlgLagerArtikel dlg(m->DSLagerArtikel);
    EXPECT_EQ(dlg.helpCode(), 87000);
    // The first three rows each leave one value at zero. Then the total stock counts, units times
    // quantity: 4 x 25 = 100 falls short of a demand of 120 but covers 90. With 4 x 3 = 12 a
    // demand of 10 is covered, yet 3 is below the 4 units and is refused; a quantity equal to the
    // units passes.
    const struct {
        double bedarf, einheiten, menge;
        const char* fehler;  // nullptr: accepted
    } faelle[] = {
        {0, 4, 25, "Geben Sie den Bedarf an!"},
        {120, 0, 25, "Geben Sie die Bevorratungs-Einheiten an!"},
        {120, 4, 0, "Geben Sie die Bevorratungs-Menge an!"},
        {120, 4, 25, "Der Gesamtvorrat darf nicht kleiner als der 2-Wochen-Bedarf sein!"},
        {90, 4, 25, nullptr},
        {10, 4, 3, "Die Bevorratungs-Menge muß größer sein als die Einheiten!"},
        {10, 4, 4, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bedarf << " " << f.einheiten << " " << f.menge);
        a.fieldByName("Bedarf").setValue(f.bedarf);
        a.fieldByName("BedarfEinheiten").setValue(f.einheiten);
        a.fieldByName("BedarfMenge").setValue(f.menge);
        // An expectation is set just for the refused rows; the accepted ones are to save without a
        // message.
        if (f.fehler)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(f.fehler));
        EXPECT_EQ(dlg.ButtonSpeichernClick(), f.fehler == nullptr);
    }
    a.cancel();
}

// "Neuen Lagerplatz zuweisen" as a user goes through it: the warehouse taken from the list, the
// free level from its places, a width and three places in the width dialog.
TEST_F(LagerFenster, AnArticleIsPutOnAFreeLevelThroughTheWindows) {
    // The row with no place number is the free remainder of the level, 1000 wide. Place 4 is
    // already there, so the numbering of new places has to go on at 5.
    platz(QStringLiteral("HL"), "  1", "  1", "", 1000);
    platz(QStringLiteral("HL"), "  1", "  1", "  4", 100);
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        EXPECT_EQ(liste.windowTitle(), QStringLiteral("Lagerort auswählen"));
        EXPECT_TRUE(liste.takeAction()->isVisible());
        // The take button takes the row the list stands on, so the cursor is put on HL first. The
        // next window's title shows that this choice arrived.
        EXPECT_TRUE(liste.table()->findKey({QStringLiteral("HL")}));
        liste.ToolButtonTake->click();
        return liste.modalResult();
    });
    windows.onModal(QStringLiteral("TFormLager"), [this](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        EXPECT_EQ(plaetze.windowTitle(), QStringLiteral("Lagerplatz auswählen: HL - Lager HL"));
        EXPECT_EQ(plaetze.table()->recordCount(), 2);
        // The free remainder sorts before the numbered place, so first() reaches it; the null
        // place number confirms that the right row is taken.
        plaetze.table()->first();
        EXPECT_TRUE(m->TLager.fieldByName("Platz").isNull());
        plaetze.ToolButtonTake->click();
        return plaetze.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgLagerPlatz"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgLagerPlatz&>(f);
        // The preset is the width of the free row just taken, which shows that the places window
        // passed its choice on to the width dialog.
        EXPECT_EQ(dlg.EditBreite->text(), QStringLiteral("1000"));
        dlg.EditBreite->setText(QStringLiteral("300"));
        dlg.SpinAnzahl->setValue(3);
        dlg.ButtonSpeichern->click();
        return dlg.modalResult();
    });
    // The three handlers must be in place by now: this call runs all three windows one after the
    // other and returns when the article has been assigned.
    ASSERT_TRUE(vx::stock::AssignLagerPlatz(*m, vx::stock::lagerFenster(*m, nullptr),
                                            QStringLiteral("A1")));
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormLagerOrte"), QStringLiteral("TFormLager"),
                           QStringLiteral("TDlgLagerPlatz")}));
    // The three places share one width of 300, so the remainder shrinks once, 1000 - 300 = 700,
    // and not by 900. They carry the same number 5 with the letters A to C, and each is stored
    // with the full 300.
    EXPECT_EQ(zeilen(m->TLager, {"Platz", "PlatzX"}),
              (std::vector<QString>{QStringLiteral("|700"), QStringLiteral("  4|100"),
                                    QStringLiteral(" 5A|300"), QStringLiteral(" 5B|300"),
                                    QStringLiteral(" 5C|300")}));
    // Although three places were made, the article is put on the first of them.
    EXPECT_EQ(rowsOf(m->TLagerArtikel, "Platz", QStringLiteral(" 5A")), 1);
    // The places window gives the link view back for numbering.
    EXPECT_EQ(m->TLagerArtikelLink.masterSource(), nullptr);
}

TEST_F(LagerFenster, ThePlacesWindowGeneratesPlacesOverItsRanges) {
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        EXPECT_EQ(liste.windowTitle(), QStringLiteral("Lagerorte"));
        EXPECT_FALSE(liste.takeAction()->isVisible());
        EXPECT_TRUE(liste.table()->findKey({QStringLiteral("HL")}));
        // The places window opens inside this click and, within it, the range dialog. All handlers
        // are therefore registered before ShowLagerOrte, although the windows nest.
        liste.ButtonLager->click();
        return vx::ui::DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        EXPECT_EQ(plaetze.windowTitle(), QStringLiteral("Lagerplätze: HL - Lager HL"));
        EXPECT_EQ(plaetze.helpCode(), 25100);
        // The click returns after the range dialog has closed and the places are written, so the
        // count can be read directly: 3 shelves x 2 levels = 6 rows.
        plaetze.ButtonAnlegen->click();
        EXPECT_EQ(plaetze.table()->recordCount(), 6);
        return vx::ui::DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TDlgLager"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgLager&>(f);
        // Index 0 of the range edits is the shelf and index 1 the level. The place range stays
        // untouched, so the rows are made per level.
        dlg.EditVon[0]->setText(QStringLiteral("1"));
        dlg.EditBis[0]->setText(QStringLiteral("3"));
        dlg.EditVon[1]->setText(QStringLiteral("1"));
        dlg.EditBis[1]->setText(QStringLiteral("2"));
        dlg.EditBreit->setText(QStringLiteral("1000"));
        dlg.EditHoch->setText(QStringLiteral("300"));
        dlg.EditTief->setText(QStringLiteral("400"));
        dlg.ButtonOK->click();
        return dlg.modalResult();
    });
    dialogs.expect(MessageKind::Information, QStringLiteral("6 neue Lagerplätze angelegt!"));
    EXPECT_EQ(vx::stock::ShowLagerOrte(*m, nullptr, false), QString());
    // The last row carries the upper end of both ranges. Shelf and level are stored padded with
    // blanks to three characters, and width, height and depth land in PlatzX, PlatzY and PlatzZ in
    // that order.
    EXPECT_EQ(zeilen(m->TLager, {"Regal", "Boden", "PlatzX", "PlatzY", "PlatzZ"}).back(),
              QStringLiteral("  3|  2|1000|300|400"));
}

// The articles of a warehouse sorted by format: the formats come from the articles first, a
// row whose article is gone is named; the search finds an article number.
TEST_F(LagerFenster, TheArticlesOfAWarehouseAreSortedByTheirFormat) {
    // The larger of the two numbers becomes the length, whichever field it comes from: A1 with 20
    // and 40 gives 40 x 20, A2 with 10 and 5 gives 10 x 5.
    vx::test::addPlain(*dm->TArtikel,
                       {{"IDa", "A1"}, {"Multiplikator", 20.0}, {"AufmassTypID", 40}});
    vx::test::addPlain(*dm->TArtikel,
                       {{"IDa", "A2"}, {"Multiplikator", 10.0}, {"AufmassTypID", 5}});
    dm->TArtikelLink->refresh();
    zeile(1, QStringLiteral("HL"), "  1", "A1");
    zeile(2, QStringLiteral("HL"), "  2", "A2");
    // No article X9 exists, which provokes the message while sorting. Row 4 lies in another
    // warehouse and must neither be listed nor given a format.
    zeile(3, QStringLiteral("HL"), "  3", "X9");
    zeile(4, QStringLiteral("KB"), "  1", "A1");
    windows.onModal(QStringLiteral("TFormLagerArtikel"), [this](vx::ui::Form& f) {
        auto& form = static_cast<TFormLagerArtikel&>(f);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Lager-Artikel: HL - Lager HL"));
        Table& link = m->TLagerArtikelLink;
        EXPECT_EQ(link.recordCount(), 3);
        // Sorting by format first looks up the articles of the listed rows, so the message for X9
        // is due during Sortieren and has to be announced before it.
        dialogs.expect(MessageKind::Error, QStringLiteral("Artikel Nummer \"X9\" nicht gefunden!"));
        form.Sortieren(2);
        EXPECT_EQ(link.indexName(), QStringLiteral("FormatIdx"));
        QStringList reihe;
        for (link.first(); !link.eof(); link.next())
            reihe << link.fieldByName("ArtikelIDa").asString() + u':' +
                         link.fieldByName("Format").asString();
        EXPECT_EQ(reihe, (QStringList{QStringLiteral("X9:0 x 0"), QStringLiteral("A2:10 x 5"),
                                      QStringLiteral("A1:40 x 20")}));
        // The search is by article number, so it switches the sorting back to the first entry
        // before it finds A2.
        form.EditSuchtext->setText(QStringLiteral("A2"));
        form.Suchen();
        EXPECT_EQ(form.ComboBoxSortieren->currentIndex(), 0);
        EXPECT_EQ(link.fieldByName("ArtikelIDa").asString(), QStringLiteral("A2"));
        return DialogResult::Cancel;
    });
    TFormLagerOrte liste(*m);
    liste.ButtonArtikel->click();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormLagerArtikel")});
    // The window borrows the module's shared link view. On closing it has to take off both its
    // master source and its sort index, or later users of the table would see a restricted,
    // differently ordered view.
    EXPECT_EQ(m->TLagerArtikelLink.masterSource(), nullptr);
    EXPECT_TRUE(m->TLagerArtikelLink.indexName().isEmpty());
    // A row elsewhere keeps its format.
    EXPECT_EQ(zeilen(m->TLagerArtikel, {"ID", "Laenge", "Breite"}),
              (std::vector<QString>{QStringLiteral("0||"), QStringLiteral("1|40|20"),
                                    QStringLiteral("2|10|5"), QStringLiteral("3||"),
                                    QStringLiteral("4||")}));
}

// The places window's display buttons, and a row moved to the place remembered there.
TEST_F(LagerFenster, ThePlacesWindowFiltersAndMovesToTheRememberedPlace) {
    vx::test::addPlain(m->TLager, {{"LagerOrtIDa", "HL"},
                                   {"Regal", "  1"},
                                   {"Boden", "  1"},
                                   {"Platz", "  1"},
                                   {"Belegt", 1}});
    vx::test::addPlain(m->TLager, {{"LagerOrtIDa", "HL"},
                                   {"Regal", "  1"},
                                   {"Boden", "  1"},
                                   {"Platz", "  2"},
                                   {"Belegt", 0}});
    zeile(1, QStringLiteral("HL"), "  1", "A1", 5);
    windows.onModal(QStringLiteral("TFormLager"), [this](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        Table& lager = *plaetze.table();
        // The filter leaves place 2 as the one row and so as the current one, which is the place
        // that ActionMerken remembers.
        plaetze.RadioFreie->click();
        EXPECT_EQ(lager.recordCount(), 1);
        EXPECT_EQ(lager.fieldByName("Platz").asString(), QStringLiteral("  2"));
        plaetze.ActionMerken->trigger();
        // The remembered place has to outlast the change of filter: the view now shows the
        // occupied place 1, and the link view follows it to the one article there.
        plaetze.RadioBelegt->click();
        EXPECT_EQ(lager.recordCount(), 1);
        EXPECT_EQ(m->TLagerArtikelLink.recordCount(), 1);
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Diesen Artikel zu Lagerplatz HL-1-1-2 verlegen?"),
                       DialogResult::Yes);
        plaetze.ActionVerlegen->trigger();
        // The link view still follows place 1, so the moved row disappears from it; that the row
        // itself survives, now on place 2, is checked after the window has closed.
        EXPECT_EQ(m->TLagerArtikelLink.recordCount(), 0);
        plaetze.RadioAlle->click();
        EXPECT_EQ(lager.recordCount(), 2);
        return DialogResult::Cancel;
    });
    EXPECT_FALSE(vx::stock::ShowLager(*m, nullptr, false, true));
    EXPECT_EQ(zeilen(m->TLagerArtikel, {"ID", "Platz"}).back(), QStringLiteral("1|  2"));
    // The display buttons must leave no index behind on the module's table, which outlives the
    // window.
    EXPECT_TRUE(m->TLager.indexName().isEmpty());
}

TEST_F(LagerFenster, AWarehouseWithoutACodeHasNoPlacesToShow) {
    TFormLagerOrte liste(*m);
    // The new row is current but has no code yet, so there is nothing to look places up by. The
    // cancel below discards it, so that no empty warehouse is stored.
    m->TLagerOrte.append();
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie zuerst einen Lagerort ein!"));
    liste.ButtonLagerClick();
    m->TLagerOrte.cancel();
}

}  // namespace
