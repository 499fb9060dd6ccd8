/*
 * Checks the choice of price columns: the check boxes with their titles and order, and
 * ArtikelPreiseWaehlen, which opens the dialog modally and turns the ticks into a list of titles.
 * A handler registered before the call ticks the boxes, clicks a button and hands the modal result
 * back.
 */
#include "stock/forms/TDlgArtikelPreise.h"

#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using vx::ui::DialogResult;

namespace {

TEST(ArtikelPreiseDialog, OffersTheSixteenPriceColumnsInTheGridsTitles) {
    TDlgArtikelPreise dlg;
    EXPECT_EQ(dlg.windowTitle(), u" Artikel-Preise");
    EXPECT_EQ(dlg.helpCode(), 81200);
    EXPECT_TRUE(dlg.EditLieferant->isReadOnly());
    QStringList titles;
    for (const QCheckBox* b : dlg.CheckBoxen)
        titles << b->text();
    EXPECT_EQ(titles, (QStringList{"Durchschnitts EK", "Letzter EK", "Netto VK", "VK inkl. MwSt",
                                   "Brutto VK", "Netto EK", "Lieferant-Rabatt", "EK Rabatt-1",
                                   "EK Rabatt-2", "EK Rabatt-3", "EK Rabatt-4",
                                   "errechneter Netto EK", "neuer Netto VK", "neuer VK inkl. MwSt",
                                   "neuer Brutto VK", "neuer Netto EK"}));
    EXPECT_TRUE(dlg.gewaehlteSpalten().isEmpty());
    // The boxes carry object names besides their titles; the next test relies on this name to
    // reach one.
    ASSERT_NE(dlg.findChild<QCheckBox*>(QStringLiteral("CheckBoxNeuEKNetto")), nullptr);
}

TEST(ArtikelPreiseDialog, HandsBackTheTickedColumnsOnlyAfterOk) {
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgArtikelPreise"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgArtikelPreise&>(f);
        // Ticked in another order than shown: the dialog's order counts.
        d.findChild<QCheckBox*>(QStringLiteral("CheckBoxNeuEKNetto"))->setChecked(true);
        // box() finds a check box by its title. This one is ticked second but comes first in the
        // result.
        d.box(QStringLiteral("Netto VK"))->setChecked(true);
        d.ButtonOK->click();
        return d.modalResult();
    });
    EXPECT_EQ(ArtikelPreiseWaehlen(nullptr),
              (QStringList{QStringLiteral("Netto VK"), QStringLiteral("neuer Netto EK")}));
    windows.onModal(QStringLiteral("TDlgArtikelPreise"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgArtikelPreise&>(f);
        d.box(QStringLiteral("Netto VK"))->setChecked(true);
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    // A tick made before Abbrechen is dropped: the caller gets no list at all, which differs from
    // a list without entries.
    EXPECT_FALSE(ArtikelPreiseWaehlen(nullptr));
}

}  // namespace
