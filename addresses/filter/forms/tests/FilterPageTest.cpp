/*
 * Drives the filter page through its widgets, from picking a field to the rows left in the address
 * table. The fixture sets up the keyword rules, two addresses, the form and the page in this
 * order; choose() stands in for the user's picks, and the tests then type, click and compare the
 * lines.
 */
#include "addresses/filter/AddressFilterBuilder.h"
#include "addresses/filter/forms/FilterPage.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/KeywordRules.h"
#include "addresses/tests/AddressFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The list window with its filter page over "O'Neil" and "Müller".
class FilterPageTest : public vx::test::AddressFixture {
protected:
    FilterPageTest() {
        keywords = std::make_unique<vx::addresses::KeywordRules>(*dm, &rules->state());
        keywords->install();
        oneil = saveAddress({{"Name1", QStringLiteral("O'Neil")}});
        mueller = saveAddress({{"Name1", QStringLiteral("Müller")}});
        form = std::make_unique<TFormAdressen>();
        // The form is the parent and deletes the page, so this raw pointer is never deleted here.
        page = new vx::addresses::FilterPage(*form, *keywords);
        // Called by hand, as the tests do not switch to the filter tab, which would fill the
        // fields.
        page->FillFilterFields();
    }
    ~FilterPageTest() override {
        adressen().setFiltered(false);
        // The form takes the page with it and has to go before the keyword rules, to which the
        // page holds a reference.
        form.reset();
        keywords.reset();
    }
    // setCurrentIndex() does not emit activated, so the handlers are called directly. The field is
    // found by the name in its item data, not by its label.
    void choose(const char* field, int op) {
        page->ComboBoxFeld->setCurrentIndex(page->ComboBoxFeld->findData(QLatin1String(field)));
        page->ComboBoxFeldChange();
        page->ComboBoxOperator->setCurrentIndex(op);
        page->ComboBoxOperatorChange();
    }

    std::unique_ptr<vx::addresses::KeywordRules> keywords;
    std::unique_ptr<TFormAdressen> form;
    vx::addresses::FilterPage* page = nullptr;
    int oneil = 0, mueller = 0;
};

// The quote in O'Neil is doubled both in the line and in the expression; without that it would end
// the value early.
TEST_F(FilterPageTest, TypedConditionFiltersTheList) {
    EXPECT_FALSE(page->ButtonNeu->isEnabled());
    choose("Name1", vx::addresses::OpGleich);
    QTest::keyClicks(page->EditFilter, QStringLiteral("O'Neil"));
    ASSERT_TRUE(page->ButtonNeu->isEnabled());
    // "oder" shown, yet the first line has no connector.
    page->ComboBoxUnd->setCurrentIndex(1);
    page->ButtonNeu->click();
    EXPECT_EQ(page->lines(), QStringList{QStringLiteral("Name1 = 'O''Neil'")});
    page->ButtonSetFilter->click();
    EXPECT_TRUE(adressen().filtered());
    EXPECT_EQ(adressen().recordCount(), 1);
    EXPECT_TRUE(form->ButtonFilter->defaultAction()->isChecked());
    EXPECT_FALSE(page->ButtonSetFilter->isEnabled());
    // Switching off keeps the lines and the expression.
    page->SetAddressFilter(false);
    EXPECT_FALSE(form->ButtonFilter->defaultAction()->isChecked());
    EXPECT_EQ(adressen().filter(), QStringLiteral("Name1='O''Neil'"));
}

// "ist leer" enables ButtonNeu without a value. When row 0 goes, "und" must vanish from the line
// that moves up, or the list would start with a connector.
TEST_F(FilterPageTest, RemovingTheFirstLineStripsTheNextConnector) {
    choose("Plz", vx::addresses::OpIstLeer);
    page->ButtonNeu->click();
    choose("Name1", vx::addresses::OpGleich);
    page->EditFilter->setText(QStringLiteral("Müller"));
    page->ComboBoxUnd->setCurrentIndex(0);
    page->ButtonNeu->click();
    EXPECT_EQ(page->lines(), (QStringList{QStringLiteral("Plz ist leer"),
                                          QStringLiteral("und Name1 = 'Müller'")}));
    page->ListBoxFilter->setCurrentRow(0);
    page->ButtonEntfernen->click();
    EXPECT_EQ(page->lines(), QStringList{QStringLiteral("Name1 = 'Müller'")});
}

TEST_F(FilterPageTest, ListFieldWithNothingChosenWritesAnEmptyKey) {
    choose("LandIDa", vx::addresses::OpGleich);
    EXPECT_FALSE(page->DBLookupComboBoxFilter->isHidden());
    EXPECT_TRUE(page->EditFilter->isHidden());
    EXPECT_EQ(page->DBLookupComboBoxFilter->currentIndex(), -1);
    // No row was picked in the list, so nothing has enabled the button; the test does it to reach
    // the case without a key.
    page->ButtonNeu->setEnabled(true);
    page->ButtonNeu->click();
    EXPECT_EQ(page->lines(), QStringList{QStringLiteral("LandIDa = ''")});
    // A yes/no field offers its three values, and only "gleich" and "ungleich".
    choose("BruttoPreise", vx::addresses::OpKleiner);
    EXPECT_FALSE(page->ComboBoxBoolean->isHidden());
    dialogs.expect(vx::ui::MessageKind::Error,
                   QStringLiteral("Ungültiger Operator für einen Ja/Nein-Typ!"));
    page->ButtonNeu->click();
    // The refused condition adds nothing, so the count is still that of the LandIDa line.
    EXPECT_EQ(page->lines().size(), 1);
}

TEST_F(FilterPageTest, LoadedFileReplacesTheLines) {
    const QString path = program.path() + QStringLiteral("/Kunden.fad");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // \xFC is ü in Windows-1252 and never valid in UTF-8, so the file has to be read by the code
    // page.
    f.write("Name1 = 'M\xFCller'\r\n");
    f.close();
    dialogs.expectFiles({path});
    page->ButtonLaden->click();
    EXPECT_EQ(page->lines(), QStringList{QStringLiteral("Name1 = 'Müller'")});
    EXPECT_FALSE(page->ButtonSpeichern->isEnabled());
    page->ButtonSetFilter->click();
    ASSERT_EQ(adressen().recordCount(), 1);
    // Finding the right ID shows that the umlaut survived from the file to the comparison in the
    // table.
    EXPECT_EQ(adressen().fieldByName(QStringLiteral("ID")).asInteger(), mueller);
}

}  // namespace
