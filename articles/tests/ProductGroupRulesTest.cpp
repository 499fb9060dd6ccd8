/*
 * Drives the client tables directly and checks what ProductGroupRules does on append, edit, post
 * and delete. The fixture installs the rules with two callbacks, one answering whether a group has
 * linked files and one counting repaints, and gives them a change log over the TExtraFelderLink
 * cursor. The tests read the effect from the rows, the log's record count and the two recorders. A
 * free test at the end covers the levy texts without the fixture.
 */
#include "articles/ProductGroupRules.h"
#include "core/protocol/FieldProtocol.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <memory>

using vx::articles::AbgabeText;
using vx::articles::ProductGroupRules;

namespace {

// Product groups with the change log on and a file archive that links files to group "LINK".
class ProductGroups : public vx::test::ClientFixture {
protected:
    // The order matters: the log table has to exist before its cursor opens, the protocol is built
    // on that cursor, and the rules take a plain pointer to the protocol. install() comes last,
    // when everything the callbacks touch is ready.
    ProductGroups() : ClientFixture(vx::test::ClientStage::LoggedIn, "ProdStufen=1\n") {
        ini->System.Protokoll = true;
        if (!dm->database()->tableExists(dm->programDir(), QStringLiteral("ExtraFelder")))
            dm->database()->createTable(
                dm->programDir(),
                vx::core::schema::Catalogue::instance().byTable(u"ExtraFelder")->definition(0));
        if (!dm->TExtraFelderLink->isOpen())
            dm->TExtraFelderLink->open();
        protocol = std::make_unique<vx::core::FieldProtocol>(*dm->TExtraFelderLink);
        rules = std::make_unique<ProductGroupRules>(
            *dm,
            [this](int kind, vx::db::Table& t) {
                // The kind is noted before the answer, so a refused delete leaves a trace too.
                // Only a row whose IDa is LINK counts as having files.
                linkKinds.push_back(kind);
                return t.fieldByName(QStringLiteral("IDa")).asString() == u"LINK";
            },
            protocol.get(), [this] { ++repaints; });
        rules->install();
    }
    // Members are destroyed in reverse order, so linkKinds would go before the rules whose
    // callback writes to it. Resetting the rules here ends them while the recorders, the protocol
    // and dm still exist.
    ~ProductGroups() override { rules.reset(); }

    // Counts the whole log after a refresh, so the tests compare with an earlier count and not
    // with a fixed number.
    qint64 logRows() {
        dm->TExtraFelderLink->refresh();
        return dm->TExtraFelderLink->recordCount();
    }
    vx::db::Table& g() { return *dm->TWarengruppen; }
    vx::db::Field& f(const char* name) { return g().fieldByName(QString::fromLatin1(name)); }

    std::unique_ptr<vx::core::FieldProtocol> protocol;
    std::unique_ptr<ProductGroupRules> rules;
    std::vector<int> linkKinds;
    int repaints = 0;
};

TEST_F(ProductGroups, ANewGroupStartsWithoutLevyAndOnlyAnEditIsLogged) {
    const qint64 start = logRows();
    g().append();
    EXPECT_EQ(f("ArtID").asInteger(), 0);
    EXPECT_EQ(f("AbgabeCode").asInteger(), 0);
    f("IDa").setValue(QStringLiteral("WG1"));
    f("Bezeichnung").setValue(QStringLiteral("Getränke"));
    g().post();
    EXPECT_EQ(logRows(), start);
    EXPECT_FALSE(f("ErfasstDatum").isNull());

    g().edit();
    // Code 7 also fills the text field Abgabe with "Netto zzgl. Fix", the entry for 7 in the
    // AbgabeText test below.
    f("AbgabeCode").setValue(7);
    g().post();
    EXPECT_GT(logRows(), start);
    EXPECT_EQ(f("Abgabe").asString(), QStringLiteral("Netto zzgl. Fix"));
    EXPECT_FALSE(f("GeaendertDatum").isNull());
}

TEST_F(ProductGroups, ADeleteIsRefusedWhileFilesAreLinkedAndLoggedOtherwise) {
    add(g(), {{"IDa", "LINK"}, {"Bezeichnung", "mit Datei"}});
    try {
        g().deleteRecord();
    } catch (...) {
        // a refusal may end the delete by an abort
    }
    EXPECT_TRUE(g().findKey({QStringLiteral("LINK")}));
    // One query with kind 55 so far. This is checked before the second delete, which could add to
    // the list.
    EXPECT_EQ(linkKinds, std::vector<int>{55});

    add(g(), {{"IDa", "FREI"}, {"Bezeichnung", "ohne Datei"}});
    const qint64 before = logRows();
    g().deleteRecord();
    EXPECT_FALSE(g().findKey({QStringLiteral("FREI")}));
    EXPECT_GT(logRows(), before);
}

TEST_F(ProductGroups, TheStageColourFollowsTheRecordAndItsColourField) {
    vx::db::Table& s = *dm->TProduktionsStufen;
    s.append();
    EXPECT_EQ(s.fieldByName(QStringLiteral("Aktion")).asInteger(), 0);
    // The append may repaint by itself, so the later checks count from here: the name adds
    // nothing, Info5MitarbeiterID adds exactly one.
    const int afterNew = repaints;
    s.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Druck"));
    EXPECT_EQ(repaints, afterNew);
    s.fieldByName(QStringLiteral("Info5MitarbeiterID")).setValue(255);
    EXPECT_EQ(repaints, afterNew + 1);
    s.cancel();
}

// The new row takes ArtikelIDa from the current article, so A-100 has to be added before the
// append.
TEST_F(ProductGroups, ACurrencyRowBelongsToTheCurrentArticleAndAnEditIsStamped) {
    add(*dm->TArtikel, {{"IDa", "A-100"}, {"Bezeichnung", "Schraube"}});
    vx::db::Table& w = *dm->TArtikelWaehrungen;
    // Its owner makes and opens it; the data module never does.
    if (!dm->database()->tableExists(w.folder(), QStringLiteral("ArtikelWaehrungen")))
        dm->database()->createTable(
            w.folder(),
            vx::core::schema::Catalogue::instance().byTable(u"ArtikelWaehrungen")->definition(0));
    w.open();
    w.append();
    EXPECT_EQ(w.fieldByName(QStringLiteral("ArtikelIDa")).asString(), QStringLiteral("A-100"));
    EXPECT_FALSE(w.fieldByName(QStringLiteral("ErfasstDatum")).isNull());
    w.post();
    EXPECT_TRUE(w.fieldByName(QStringLiteral("GeaendertDatum")).isNull());

    w.edit();
    w.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("A-200"));
    w.post();
    EXPECT_FALSE(w.fieldByName(QStringLiteral("GeaendertDatum")).isNull());
}

TEST(AbgabeText, EachCodeAndNone) {
    const char* const texte[] = {"keine",        "Prozent im Netto", "Prozent im Brutto",
                                 "Netto zzgl. Prozent", "Brutto zzgl. Prozent", "Fix im Netto",
                                 "Fix im Brutto", "Netto zzgl. Fix",  "Brutto zzgl. Fix"};
    for (int code = 0; code <= 8; ++code)
        EXPECT_EQ(AbgabeText(code), QString::fromUtf8(texte[code])) << code;
    // Null must not read as code 0, which would give "keine"; 9 and -1 are the first values
    // outside the range 0 to 8.
    EXPECT_TRUE(AbgabeText(QVariant()).isEmpty());
    EXPECT_TRUE(AbgabeText(9).isEmpty());
    EXPECT_TRUE(AbgabeText(-1).isEmpty());
}

}  // namespace
