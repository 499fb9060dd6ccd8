/*
 * Checks the pick lists for tab stops and variables, the copying of a page format between form
 * records, and the test for a set filter. The list tests call plain functions; the page format
 * test works on the form table of the client fixture, where a freshly appended record is the
 * current one that is read or written next.
 */
#include "platform/db/Table.h"
#include "printforms/designer/DesignerChoices.h"
#include "printforms/designer/DesignerInserts.h"
#include "printforms/designer/PageFormat.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

using namespace vx::printforms::designer;

TEST(DesignerChoicesTest, TabStopListFollowsTheDesignersClass) {
    std::array<QString, 20> names;
    for (int i = 0; i < 20; ++i)
        names[std::size_t(i)] = QString::number(i + 1);
    // Names that just repeat their own number give no entry. So only the three changed ones are
    // expected, and index 1 shows up as stop 2, index 10 as 11 and index 14 as 15.
    names[1] = QStringLiteral("Preis");
    // In classes 2 and 3 the names from 11 on are manual-field captions, never stops.
    names[10] = QStringLiteral("Feld m.1");
    names[14] = QStringLiteral("Summe");
    struct Case {
        int typ;
        QStringList entries;
    } cases[] = {
        {3, {"2 - Preis"}},
        {4, {"2 - Preis"}},
        {8, {"2 - Preis"}},
        {21, {"2 - Preis"}},
        {1, {"2 - Preis", "11 - Feld m.1", "15 - Summe"}},
        {2, {"2 - Preis", "11 - Feld m.1", "15 - Summe"}},
    };
    // The type decides how far the list reaches: with 10 stops the entries 11 and 15 are cut off,
    // with 20 they stay.
    for (const Case& c : cases)
        EXPECT_EQ(tabStopEintraege(names, tabStopCount(c.typ)), c.entries) << c.typ;
    // Twenty empty names give no entries either.
    EXPECT_TRUE(tabStopEintraege({}, 20).isEmpty());
    EXPECT_EQ(tabStopNummern(10).size(), 10);
    EXPECT_EQ(tabStopNummern(20).last(), "20");
}

TEST(DesignerChoicesTest, EntriesGiveTheirReferenceNames) {
    // The number is what stands before " - "; a text without that part, like "7", is taken whole.
    EXPECT_EQ(tabStopNummer(QStringLiteral("12 - Summe")), "12");
    EXPECT_EQ(tabStopNummer(QStringLiteral("3 - Preis")), "3");
    EXPECT_EQ(tabStopNummer(QStringLiteral("7")), "7");
    VariablenNamen n;
    n.integer[0] = QStringLiteral("Anzahl");
    n.dates[3] = QStringLiteral("Lieferdatum");
    n.auswahl[1] = QStringLiteral("Sortierung");
    n.manuell[0] = QStringLiteral("Absender");
    // The printed index differs by kind: i and d count from 0 like the arrays, so dates[3] is d.3,
    // while a and m count from 1, so auswahl[1] is a.2 and manuell[0] is m.1.
    const QStringList entries = variablenEintraege(n);
    EXPECT_EQ(entries, (QStringList{"i.0 - Anzahl", "d.3 - Lieferdatum", "a.2 - Sortierung",
                                    "m.1 - Absender"}));
    // The reference keeps the kind letter and the name but drops the index.
    EXPECT_EQ(variablenName(entries[0]), "i.Anzahl");
    EXPECT_EQ(variablenName(entries[1]), "d.Lieferdatum");
    EXPECT_TRUE(variablenEintraege({}).isEmpty());
}

namespace {

class PageFormatTest : public vx::test::ClientFixture {
protected:
    PageFormatTest() {
        // The table may be open already, so it is opened only when it is not.
        if (!t().isOpen())
            t().open();
    }
    vx::db::Table& t() { return *dm->TFormulare; }
    // Fills fields on both sides of the split between page and tab stops: the number goes to Tab3
    // and Integer5, the name to TabText3 and TabText12. The new record stays current after the
    // post, so callers can read or edit it at once.
    void form(const char* key, const char* font, int tab, const char* name) {
        t().append();
        set("IDa", key);
        set("Bezeichnung", key);
        set("SchriftArt", font);
        t().fieldByName("Tab3").setValue(tab);
        set("TabText3", name);
        set("TabText12", name);
        t().fieldByName("Integer5").setValue(tab);
        t().post();
    }
    void set(const char* field, const char* value) {
        t().fieldByName(QString::fromLatin1(field)).setValue(QString::fromLatin1(value));
    }
    QString get(const char* field) {
        return t().fieldByName(QString::fromLatin1(field)).asString();
    }
};

}  // namespace

TEST_F(PageFormatTest, AssignsThePartChosen) {
    EXPECT_EQ(PageFormat::felder().size(), 52);
    form("QUELLE", "Courier", 40, "Preis");
    PageFormat format;
    format.merken(t());
    EXPECT_EQ(format.kennung(), "QUELLE");
    // TabText12 lies above the tenth stop and therefore travels with the page: the row for Seite
    // expects "Preis" there while TabText3 keeps "Ziel".
    struct Case {
        PageFormat::Teil teil;
        const char* font;
        const char* tab3;
        const char* text3;
        const char* text12;
        const char* integer5;
    } cases[] = {
        {PageFormat::Teil::Seite, "Courier", "10", "Ziel", "Preis", "40"},
        {PageFormat::Teil::Tabulatoren, "Arial", "40", "Preis", "Ziel", "10"},
        {PageFormat::Teil::Beides, "Courier", "40", "Preis", "Preis", "40"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QByteArray key = "ZIEL" + QByteArray::number(++n);
        form(key.constData(), "Arial", 10, "Ziel");
        // The assignment sets field values only, so the record must be in edit mode before it and
        // posted after it.
        t().edit();
        format.zuweisen(t(), c.teil);
        t().post();
        EXPECT_EQ(get("SchriftArt"), c.font) << n;
        EXPECT_EQ(get("Tab3"), c.tab3) << n;
        EXPECT_EQ(get("TabText3"), c.text3) << n;
        EXPECT_EQ(get("TabText12"), c.text12) << n;
        EXPECT_EQ(get("Integer5"), c.integer5) << n;
    }
    // A remembered empty value clears the field.
    EXPECT_TRUE(t().fieldByName("TabText20").isNull());
    format.verwerfen();
    EXPECT_FALSE(format.vorhanden());
}

TEST(DesignerChoicesTest, AFilterIsSetByAnyCriterion) {
    using vx::printforms::DesignerFilter;
    EXPECT_FALSE(filterGesetzt(DesignerFilter{}));
    DesignerFilter f;
    f.aktiv = 1;
    EXPECT_TRUE(filterGesetzt(f));
    // The unary plus turns the lambdas into function pointers of one type, which the braced list
    // needs. Setting druckExport to 0 counts as a criterion, so 0 is not its unset value.
    for (auto set : {+[](DesignerFilter& d) { d.druckExport = 0; },
                     +[](DesignerFilter& d) { d.typAn = true; },
                     +[](DesignerFilter& d) { d.tabelleAn = true; },
                     +[](DesignerFilter& d) { d.nurMandant = true; }}) {
        // A new filter in each pass makes the single criterion sufficient by itself.
        DesignerFilter g;
        set(g);
        EXPECT_TRUE(filterGesetzt(g));
    }
}
