/*
 * Checks how ArtikelPruefen handles an article number typed into a service row. The row is kept in
 * insert, and gemerkt holds the last accepted number that the typed one is compared with.
 * Callbacks replace the article editor and the search, so the tests see which article was taken
 * and what was searched for. In these cases true means that nothing had changed, while false
 * covers both a taken and a refused number.
 */
#include "addresses/services/LeistungArtikel.h"
#include "addresses/services/tests/ServiceFixture.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vx::test::ScriptedDialogs;
using vx::ui::MessageKind;

const QString kTypen = QStringLiteral(
    "Zulässige Artikel-Typen für die Leistungserfassung:\r"
    "Artikel ohne Bestandsführung, Dienstleistungen und Texte");

class LeistungArtikelTest : public vx::test::ServiceFixture {
protected:
    LeistungArtikelTest() {
        services->SetServiceRange(saveAddress());
        // The EAN codes count by position, not by type: T1 gets 4001, T2 gets 4002 and T6, the
        // third, gets 4003.
        int typ = 0;
        for (const char* ida : {"T1", "T2", "T6", "T7", "T8", "T9"})
            vx::test::addPlain(*dm->TArtikel,
                               {{"IDa", ida},
                                {"ArtikelTyp", QString::fromLatin1(ida).mid(1).toInt()},
                                {"EANCode", QStringLiteral("400%1").arg(++typ)}});
        view().append();
        check = std::make_unique<vx::addresses::LeistungArtikel>(*dm, view());
        // Field and remembered number start out equal, so a check runs only once a test types
        // something else.
        check->gemerkt = QStringLiteral("ALT");
        v("ArtikelIDa").setValue(QStringLiteral("ALT"));
        check->setPositionArtikel = [this](vx::db::Table& a) {
            taken << a.fieldByName(QStringLiteral("IDa")).asString();
            v("ArtikelIDa").setValue(a.fieldByName(QStringLiteral("IDa")).value());
        };
    }
    // The appended row is dropped and never saved.
    ~LeistungArtikelTest() override { view().cancel(); }
    std::unique_ptr<vx::addresses::LeistungArtikel> check;
    QStringList taken;
};

TEST_F(LeistungArtikelTest, OnlyArticlesWithoutStockServicesAndTextsAreTaken) {
    struct Case {
        const char* typed;
        bool taken;
    };
    for (const Case& c : {Case{"T1", true}, Case{"T2", false}, Case{"T6", true}, Case{"T7", true},
                          Case{"T8", true}, Case{"T9", false}}) {
        SCOPED_TRACE(c.typed);
        taken.clear();
        // An accepted number replaces gemerkt, so each case has to start from "ALT" again.
        check->gemerkt = QStringLiteral("ALT");
        v("ArtikelIDa").setValue(QString::fromLatin1(c.typed));
        ScriptedDialogs dialogs;
        if (!c.taken)
            dialogs.expect(MessageKind::Error, kTypen);
        EXPECT_FALSE(check->ArtikelPruefen());
        EXPECT_EQ(taken.size(), c.taken ? 1 : 0);
        // A refused type puts the old number back in the field; an accepted one stays and is
        // remembered.
        const QString expected = c.taken ? QString::fromLatin1(c.typed) : QStringLiteral("ALT");
        EXPECT_EQ(v("ArtikelIDa").asString(), expected);
        EXPECT_EQ(check->gemerkt, expected);
        // Unchanged now: nothing more happens.
        EXPECT_TRUE(check->ArtikelPruefen());
    }
}

TEST_F(LeistungArtikelTest, EanCodesGoFirstAndWithoutTheEditorTheOldNumberComesBack) {
    dm->Mandant.SucheEANCode = true;
    // No article has the number 4003, but it is the EAN code of T6, which is therefore taken.
    v("ArtikelIDa").setValue(QStringLiteral("4003"));
    EXPECT_FALSE(check->ArtikelPruefen());
    EXPECT_EQ(taken, QStringList{"T6"});

    // T7 is of an allowed type, yet without the callback nothing can take it over. The field
    // returns to T6, remembered from the step before.
    check->setPositionArtikel = nullptr;
    v("ArtikelIDa").setValue(QStringLiteral("T7"));
    EXPECT_FALSE(check->ArtikelPruefen());
    EXPECT_EQ(v("ArtikelIDa").asString(), QStringLiteral("T6"));

    QString gesucht;
    // An unknown number is passed to the search as typed. The empty answer means that no article
    // was chosen, so T6 comes back once more.
    check->artikelWaehlen = [&gesucht](const QString& s) {
        gesucht = s;
        return QString();
    };
    v("ArtikelIDa").setValue(QStringLiteral("GIBTSNICHT"));
    EXPECT_FALSE(check->ArtikelPruefen());
    EXPECT_EQ(gesucht, QStringLiteral("GIBTSNICHT"));
    EXPECT_EQ(v("ArtikelIDa").asString(), QStringLiteral("T6"));
}

}  // namespace
