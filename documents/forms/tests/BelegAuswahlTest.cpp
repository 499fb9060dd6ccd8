#include "documents/forms/TFormBelegPositionen.h"
#include "documents/forms/TFormBelegeLink.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DbGrid.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;

// Three invoices of address 1000; invoice 2 has positions 1 and 2.
class BelegAuswahlTest : public vx::test::BelegFixture {
protected:
    BelegAuswahlTest() {
        for (int i = 1; i <= 3; ++i)
            vx::test::addPlain(belege(), {{"GruppeID", 4},
                                          {"ID", i},
                                          {"ArtID", 4},
                                          {"AdresseID", 1000},
                                          {"Status", 1},
                                          {"BetragBrutto", 10.0 * i},
                                          {"Belegdatum", QDate(2026, 4, i)}});
        for (int id : {1, 2})
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                       {"BelegID", 2},
                                                       {"ID", id},
                                                       {"Belegdatum", QDate(2026, 4, 2)},
                                                       {"AdresseID", 1000},
                                                       {"ArtikelIDa", "X"},
                                                       {"MwStSatzID", 1}});
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000},
                                            {"Name1", "Muster & Co"},
                                            {"Strasse", "Hauptstr. 1"},
                                            {"Plz", "12345"},
                                            {"Ort", "Musterstadt"}});
        dm->TAdressenLink->refresh();
        link().refresh();
    }
    vx::db::Table& link() { return *dm->TBelegeLink; }
    vx::db::Table& summe() { return *dm->TBelegPosSumme; }
    void enter(QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

// OK hands back the current record, Esc nothing; the link cursor computes its group, status
// and amount columns only while the chooser is shown.
TEST_F(BelegAuswahlTest, DocumentChooserTakesTheCurrentRecordInTheCallersRange) {
    link().setIndexName(QString());
    link().setRange({4, 2}, {4, 3});
    link().first();
    TFormBelegeLink form;
    form.show();
    EXPECT_EQ(form.dataSource()->dataSet(), &link());
    EXPECT_EQ(link().fieldByName(QStringLiteral("StatusText")).asString(),
              QStringLiteral("erfasst"));
    EXPECT_EQ(link().fieldByName(QStringLiteral("Gruppe")).asString(), QStringLiteral("R"));
    link().next();
    enter(form.grid);
    EXPECT_EQ(form.modalResult(), DialogResult::Ok);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(link().fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(form.dataSource()->dataSet(), nullptr);
    link().refresh();
    EXPECT_TRUE(link().fieldByName(QStringLiteral("StatusText")).isNull());
    EXPECT_TRUE(link().fieldByName(QStringLiteral("BetragBruttoGrid")).isNull());

    form.show();
    form.reject();
    EXPECT_EQ(form.modalResult(), DialogResult::Cancel);
    link().refresh();
    EXPECT_TRUE(link().fieldByName(QStringLiteral("Gruppe")).isNull());
    link().cancelRange();
}

TEST_F(BelegAuswahlTest, DocumentChooserOverAnEmptyRangeShowsNothing) {
    link().setIndexName(QString());
    link().setRange({7, 1}, {7, 9});
    TFormBelegeLink form;
    form.show();
    EXPECT_TRUE(link().isEmpty());
    form.ToolButtonTake->click();
    EXPECT_EQ(form.modalResult(), DialogResult::Ok);
    link().cancelRange();
}

TEST_F(BelegAuswahlTest, PositionChooserNamesTheDocumentAndHidesTheGroupColumnAgain) {
    summe().setMasterSource(nullptr);
    summe().setRange({4, 2}, {4, 2});
    summe().first();
    TFormBelegPositionen form;
    form.setGruppeSichtbar(true);
    form.show();
    EXPECT_EQ(form.StaticTextID->text(), QStringLiteral("2 "));
    EXPECT_EQ(form.StaticTextDatum->text(), QStringLiteral(" 02.04.2026"));
    EXPECT_EQ(form.StaticTextKunde->text(),
              QStringLiteral(" Muster && Co,  Hauptstr. 1,  12345 Musterstadt"));
    // The details follow the current position.
    ASSERT_TRUE(form.GroupBoxPosition);
    EXPECT_TRUE(form.GroupBoxPosition->isVisible());
    const auto detail = [&form](const char* name) {
        auto* t = form.findChild<QLabel*>(QString::fromLatin1(name));
        return t ? t->text() : QStringLiteral("missing");
    };
    EXPECT_EQ(detail("DBTextID"), QStringLiteral("1"));
    EXPECT_EQ(detail("DBTextArtikelIDa"), QStringLiteral("X"));
    EXPECT_FALSE(form.grid->isColumnHidden(0));
    summe().next();
    EXPECT_EQ(detail("DBTextID"), QStringLiteral("2"));
    form.ToolButtonTake->click();
    EXPECT_EQ(form.modalResult(), DialogResult::Ok);
    EXPECT_EQ(summe().fieldByName(QStringLiteral("ID")).asInteger(), 2);
    EXPECT_TRUE(form.grid->isColumnHidden(0));
    EXPECT_EQ(form.dataSource()->dataSet(), nullptr);
    form.show();
    form.reject();
    EXPECT_EQ(form.modalResult(), DialogResult::Cancel);
    EXPECT_EQ(form.minimumWidth(), form.maximumWidth());
}

}  // namespace
