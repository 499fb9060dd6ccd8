/*
 * Runs the two set jobs through the test's runner and checks the sets they write, the runner's
 * counters and its log lines. The tests save articles, and elements where a case needs them, and
 * then leave the job's input in fields of the set rules: the remembered article for twin sets, or
 * the remembered element IDs and the target set for copying elements. The twin job also takes the
 * article cursor's current record as the variant, so the cursor is placed before runJob. Since
 * addElement clears ElementeZuArtikelIDa, the target set is assigned after the last element is
 * added.
 */
#include "articles/sets/tests/SetFixture.h"

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class SetJobsTest : public vx::test::SetFixture {
protected:
    // Gives one "element/text" entry per record of the set, in the order of ArtikelIdx. The table
    // is a second one on the same database, so its index and range leave the rules' own element
    // cursor where it is.
    QStringList elementsOf(const QString& set) {
        QStringList out;
        vx::db::Table t(dm->TBaugruppen->database());
        t.setFolder(dm->TBaugruppen->folder());
        t.setTableName(QStringLiteral("Baugruppen"));
        t.open();
        t.setIndexName(QStringLiteral("ArtikelIdx"));
        t.setRange({set}, {set});
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QStringLiteral("UnterArtikelIDa")).asString() + u'/' +
                       t.fieldByName(QStringLiteral("Bezeichnung")).asString();
        return out;
    }
    // Yields 0 when the lookup delivers no value, because an empty QVariant converts to 0.
    int elementId(const QString& set, const QString& element) {
        return dm->TBaugruppen
            ->lookup(QStringLiteral("ArtikelIDa;UnterArtikelIDa"), {set, element},
                     QStringLiteral("ID"))
            .value(0)
            .toInt();
    }
};

// AB-10-X and AB-20-X differ only in the fourth character, so the job writes a "2" there in each
// set number: SB-10-XL becomes SB-20-XL, and SET-10-X becomes SET210-X, where the "2" replaces a
// hyphen. AB1 has no fourth character, and AB-30-X would become AB-20-X, the variant itself.
TEST_F(SetJobsTest, TwinSetsTakeTheVariantsCharactersByPosition) {
    saveArticle(QStringLiteral("AB-10-X"), {{"Bezeichnung", QStringLiteral("Rahmen blau")}});
    saveArticle(QStringLiteral("AB-20-X"), {{"Bezeichnung", QStringLiteral("Rahmen rot")}});
    saveArticle(QStringLiteral("SCHRAUBE"));
    for (const char* set : {"SB-10-XL", "SET-10-X", "AB1", "AB-30-X"}) {
        saveArticle(QString::fromLatin1(set),
                    {{"ArtikelTyp", 5}, {"Bezeichnung", QStringLiteral("Set Rahmen blau")}});
        addElement(QString::fromLatin1(set), QStringLiteral("AB-10-X"), 1.0);
        addElement(QString::fromLatin1(set), QStringLiteral("SCHRAUBE"), 4.0);
    }
    sets->GemerkterArtikel = QStringLiteral("AB-10-X");
    ASSERT_TRUE(artikel().findKey({QStringLiteral("AB-20-X")}));
    runJob(vx::articles::kAktionBaugruppenArtikel);

    // Of the four sets only SB-10-XL and SET-10-X get a twin; the other two are logged and not
    // counted.
    EXPECT_EQ(runner->state().Counter1, 2);
    EXPECT_FALSE(sets->DatensatzKopie);
    for (const char* twin : {"SB-20-XL", "SET210-X"}) {
        SCOPED_TRACE(twin);
        const QString n = QString::fromLatin1(twin);
        // The variant's text replaces the remembered article's text inside the set's text: "Set
        // Rahmen blau" turns into "Set Rahmen rot".
        EXPECT_EQ(articleValue(n, "Bezeichnung").toString(), u"Set Rahmen rot");
        EXPECT_EQ(articleValue(n, "SuchBegriff").toString(), u"Rahmen rot");
        EXPECT_EQ(articleValue(n, "ArtikelTyp").toInt(), 5);
        // The exchanged element takes the variant's own text, while SCHRAUBE keeps the element
        // text it was saved with.
        EXPECT_EQ(elementsOf(n),
                  (QStringList{QStringLiteral("AB-20-X/Rahmen rot"),
                               QStringLiteral("SCHRAUBE/Text SCHRAUBE")}));
    }
    // The short number is named, and a twin that would be the variant itself is never made.
    const QStringList log = runner->logLines();
    EXPECT_TRUE(log.filter(QStringLiteral("AB1 - Artikel-Nummer des Baugruppen-Artikel zu kurz!"))
                    .size() == 1)
        << log.join(u'\n').toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("AB-20-X - übersprungen")).size(), 1);
    EXPECT_TRUE(elementsOf(QStringLiteral("AB-20-X")).isEmpty());
    EXPECT_NE(articleValue(QStringLiteral("AB-20-X"), "ArtikelTyp").toInt(), 5);
}

// Only the remembered article is given a MwStSatzID here, so the rates of the two articles differ
// and the job logs the refusal.
TEST_F(SetJobsTest, TwinsAreRefusedForArticlesOfAnotherVatRate) {
    saveArticle(QStringLiteral("AB-10-X"), {{"MwStSatzID", 2}});
    saveArticle(QStringLiteral("AB-20-X"));
    sets->GemerkterArtikel = QStringLiteral("AB-10-X");
    ASSERT_TRUE(artikel().findKey({QStringLiteral("AB-20-X")}));
    runJob(vx::articles::kAktionBaugruppenArtikel);
    EXPECT_EQ(runner->logLines().filter(QStringLiteral("unterschiedliche Umsatzsteuersätze")).size(),
              1);
    EXPECT_EQ(runner->state().Counter1, 0);
}

TEST_F(SetJobsTest, NoToAllStillInsertsElementsNotYetInTheSet) {
    for (const char* a : {"E1", "E2", "E3"})
        saveArticle(QString::fromLatin1(a));
    saveArticle(QStringLiteral("QUELLE"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("ZIEL"), {{"ArtikelTyp", 5}});
    // QUELLE also names ZIEL, which the job must leave out when it copies into ZIEL.
    for (const char* a : {"E1", "E2", "E3", "ZIEL"})
        addElement(QStringLiteral("QUELLE"), QString::fromLatin1(a), 1.0);
    addElement(QStringLiteral("ZIEL"), QStringLiteral("E1"), 1.0);
    addElement(QStringLiteral("ZIEL"), QStringLiteral("E2"), 1.0);
    // E3 comes after the skipped elements, so its arrival in ZIEL shows that the job carries on
    // past them.
    for (const char* a : {"E1", "E2", "ZIEL", "E3"})
        sets->GemerkteElemente << elementId(QStringLiteral("QUELLE"), QString::fromLatin1(a));
    sets->GemerkteElemente << 9999;  // gone meanwhile
    sets->ElementeZuArtikelIDa = QStringLiteral("ZIEL");
    // One question is expected although E1 and E2 are both in ZIEL already: "no to all" at E1 also
    // answers for E2.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Artikel \"E1\" ist bereits Element des aktuellen "
                                  "Artikels!\rDennoch einfügen?"),
                   DialogResult::NoToAll);
    runJob(vx::articles::kAktionBaugruppenElemente);
    dialogs.verifyAllUsed();
    EXPECT_EQ(runner->state().Counter1, 1);
    EXPECT_EQ(runner->state().Counter3, 1);
    EXPECT_EQ(elementsOf(QStringLiteral("ZIEL")),
              (QStringList{QStringLiteral("E1/Text E1"), QStringLiteral("E2/Text E2"),
                           QStringLiteral("E3/Text E3")}));
    EXPECT_EQ(runner->logLines().filter(QStringLiteral("ZIEL - übersprungen")).size(), 1);
}

TEST_F(SetJobsTest, YesInsertsAnElementTwice) {
    saveArticle(QStringLiteral("E1"));
    saveArticle(QStringLiteral("ZIEL"), {{"ArtikelTyp", 5}});
    addElement(QStringLiteral("ZIEL"), QStringLiteral("E1"), 1.0);
    // The remembered element is the target set's own record of E1, so the copy is certain to meet
    // a duplicate.
    sets->GemerkteElemente = {elementId(QStringLiteral("ZIEL"), QStringLiteral("E1"))};
    sets->ElementeZuArtikelIDa = QStringLiteral("ZIEL");
    dialogs.expectMatch(MessageKind::Confirmation, QRegularExpression(QStringLiteral("^Der")),
                        DialogResult::Yes);
    runJob(vx::articles::kAktionBaugruppenElemente);
    EXPECT_EQ(elementsOf(QStringLiteral("ZIEL")).size(), 2);
}

}  // namespace
