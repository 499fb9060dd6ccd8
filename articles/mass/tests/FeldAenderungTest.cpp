/*
 * Checks two batch jobs over the article list: one writes lines of the form "field = value" into
 * each listed article, the other sums the weight and purchase price of sets from their elements.
 * The functions that read and build such lines are tested on their own first. The job tests create
 * articles, start a job by its code through run(), then compare stored values and the runner's
 * counters.
 */
#include "articles/mass/ArtikelMassenfunktionen.h"
#include "articles/mass/BaugruppenSummenJob.h"
#include "articles/mass/FeldAenderung.h"
#include "articles/tests/ArticleFixture.h"
#include "core/records/AuditStamp.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using vx::ui::MessageKind;

namespace {

using Werte = std::vector<std::pair<const char*, QVariant>>;

// Puts the mass functions' jobs into the registry of the base class. The change job takes its
// lines from mass.feldAenderungen, so a test fills that before run().
class FeldAenderungJobs : public vx::test::ArticleFixture {
protected:
    FeldAenderungJobs() : mass(*rules) { mass.registerJobs(registry); }
    // Takes the jobs out while mass still exists; the registry belongs to the base class and lives
    // longer.
    ~FeldAenderungJobs() override { mass.removeJobs(registry); }

    void artikelMit(const QString& ida, const Werte& werte) {
        startArticle(ida);
        for (const auto& [name, v] : werte)
            f(name).setValue(v);
        artikel().post();
    }
    void run(int code) {
        runner->SetAktion(qint16(code));
        runner->Execute();
    }

    vx::articles::ArtikelMassenfunktionen mass;
};

// The first separator counts, so a value may contain one itself, and nothing after it means an
// empty value. The words for true match in any case, as JA shows; what is not one of them is
// false, even the beginning j.
TEST(FeldAenderungZeilen, SplitAtTheFirstSeparatorAndCheckLogicalValues) {
    const auto a = vx::articles::FeldAenderungLesen(QStringLiteral("Bezeichnung = a = b"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->feld, u"Bezeichnung");
    EXPECT_EQ(a->wert, u"a = b");
    EXPECT_EQ(vx::articles::FeldAenderungLesen(QStringLiteral("Gewicht = "))->wert, u"");
    for (const char* wahr : {"1", "ja", "JA", "Wahr", "true", "richtig"})
        EXPECT_TRUE(vx::articles::LogischWahr(QString::fromLatin1(wahr))) << wahr;
    for (const char* falsch : {"0", "x", "", "nein", "j"})
        EXPECT_FALSE(vx::articles::LogischWahr(QString::fromLatin1(falsch))) << falsch;
}

// The dialog is stricter than LogischWahr(): ja reads as true there, but no line is built from it
// here. Trailing blanks are cut, so a value of nothing but blanks gives a line that empties the
// field.
TEST_F(FeldAenderungJobs, TheDialogLineRefusesLogicalValuesOtherThanZeroAndOne) {
    EXPECT_EQ(vx::articles::BuildChangeLine(f("RabattFaehig"), QStringLiteral("1  ")),
              QStringLiteral("RabattFaehig = 1"));
    EXPECT_FALSE(vx::articles::BuildChangeLine(f("RabattFaehig"), QStringLiteral("ja")));
    EXPECT_EQ(vx::articles::BuildChangeLine(f("Gewicht"), QStringLiteral("  ")),
              QStringLiteral("Gewicht = "));
}

// A1 to A3 pass the filter, B1 at 5.0 does not. Writing 2.5 takes an article out of the filter and
// ZZZ moves it to the end of the sort order, so a walk that simply stepped on from the changed
// record could miss articles.
TEST_F(FeldAenderungJobs, EveryListedArticleIsChangedOnceWhileTheChangeMovesItInTheList) {
    for (const char* ida : {"A1", "A2", "A3", "B1"})
        artikelMit(QString::fromLatin1(ida), {{"SuchBegriff", QString::fromLatin1(ida)},
                                              {"Gewicht", ida[0] == 'A' ? 0.5 : 5.0},
                                              {"LagerRegal", "alt"}});
    // Sorted by the field the job writes, filtered by another it writes.
    artikel().setIndexName(QStringLiteral("SuchbegriffIdx"));
    artikel().setFilter(QStringLiteral("Gewicht<1"));
    artikel().setFiltered(true);
    // Carried out in order within one article, so the second weight wins. The decimal comma is
    // understood, and the empty value clears LagerRegal.
    mass.feldAenderungen = {QStringLiteral("Gewicht = 1,5"),
                            QStringLiteral("Gewicht = 2,5"),
                            QStringLiteral("Bezeichnung = M8 = verzinkt"),
                            QStringLiteral("RabattFaehig = ja"),
                            QStringLiteral("LagerRegal = "),
                            QStringLiteral("SuchBegriff = ZZZ")};
    run(vx::articles::kAktionArtikelFelderAendern);
    // Counts articles, not the six changes made to each.
    EXPECT_EQ(runner->state().Counter0, 3);
    for (const char* ida : {"A1", "A2", "A3"}) {
        const QString k = QString::fromLatin1(ida);
        EXPECT_DOUBLE_EQ(storedValue(k, "Gewicht").toDouble(), 2.5) << ida;
        EXPECT_EQ(storedValue(k, "Bezeichnung").toString(), u"M8 = verzinkt") << ida;
        EXPECT_TRUE(storedValue(k, "RabattFaehig").toBool()) << ida;
        EXPECT_TRUE(storedValue(k, "LagerRegal").isNull()) << ida;
        EXPECT_EQ(storedValue(k, "SuchBegriff").toString(), u"ZZZ") << ida;
    }
    EXPECT_DOUBLE_EQ(storedValue(QStringLiteral("B1"), "Gewicht").toDouble(), 5.0);
}

// The first line is valid, the second names an unknown field. The article is cancelled as a whole,
// so its weight stays 0.5 and it is not counted.
TEST_F(FeldAenderungJobs, TheFirstErrorCancelsThatArticleReportsAndStops) {
    for (const char* ida : {"A1", "A2"})
        artikelMit(QString::fromLatin1(ida), {{"Gewicht", 0.5}});
    mass.feldAenderungen = {QStringLiteral("Gewicht = 3"), QStringLiteral("Unbekannt = 1")};
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
    run(vx::articles::kAktionArtikelFelderAendern);
    dialogs.verifyAllUsed();
    EXPECT_EQ(runner->state().Counter0, 0);
    EXPECT_EQ(artikel().state(), vx::db::State::Browse);
    for (const char* ida : {"A1", "A2"})
        EXPECT_DOUBLE_EQ(storedValue(QString::fromLatin1(ida), "Gewicht").toDouble(), 0.5) << ida;
}

// Weights are kept to three decimals: 1.2344 becomes 1.234, and 0.0004 comes to nothing, which
// empties the field. A missing element empties both weight and price.
TEST_F(FeldAenderungJobs, SetSumsWriteWeightAndPurchasePriceAndLeaveTheStampSwitchOn) {
    artikelMit(QStringLiteral("E1"), {{"EKNetto", 2.0}, {"Gewicht", 1.2344}});
    artikelMit(QStringLiteral("E2"), {{"EKNetto", 3.0}, {"Gewicht", 0.0004}});
    // S1: weight 1.2344 and 2.00; S2 with a scheme: weight only; S3: an unchanged weight and
    // price; S4: weight 0.0004; S5: an element missing; A: no set.
    const Werte sets[] = {
        {{"ArtikelTyp", 5}, {"Gewicht", 9.0}, {"EKNetto", 9.0}},
        {{"ArtikelTyp", 5}, {"Gewicht", 9.0}, {"EKNetto", 9.0}, {"PreisFindungIDa", "P"}},
        {{"ArtikelTyp", 5}, {"Gewicht", 1.234}, {"EKNetto", 2.0}},
        {{"ArtikelTyp", 5}, {"Gewicht", 9.0}, {"EKNetto", 9.0}},
        {{"Produktion", 1}, {"Gewicht", 9.0}, {"EKNetto", 9.0}},
    };
    // Goes with sets by index: S1 to S3 hold E1, S4 holds E2, S5 the missing one. A quantity of
    // 1.0 makes each sum the element's own value.
    const char* elemente[] = {"E1", "E1", "E1", "E2", "FEHLT"};
    for (int i = 0; i < 5; ++i) {
        const QString set = QStringLiteral("S%1").arg(i + 1);
        artikelMit(set, sets[i]);
        add(*dm->TBaugruppen,
            {{"ArtikelIDa", set}, {"UnterArtikelIDa", elemente[i]}, {"Menge", 1.0}});
    }
    artikelMit(QStringLiteral("X"), {{"Gewicht", 7.0}});
    artikel().first();
    run(vx::articles::kAktionBaugruppenSummieren);
    const struct {
        const char* ida;
        QVariant gewicht, ek;
    } erwartet[] = {{"S1", 1.234, 2.0},
                    {"S2", 1.234, 9.0},
                    {"S3", 1.234, 2.0},
                    {"S4", QVariant(), 3.0},
                    {"S5", QVariant(), QVariant()},
                    {"X", 7.0, QVariant()}};
    for (const auto& e : erwartet) {
        const QString k = QString::fromLatin1(e.ida);
        EXPECT_EQ(storedValue(k, "Gewicht"), e.gewicht) << e.ida;
        EXPECT_EQ(storedValue(k, "EKNetto"), e.ek) << e.ida;
        // No save of the run stamps the edit.
        EXPECT_TRUE(storedValue(k, "GeaendertBenutzerID").isNull()) << e.ida;
    }
    EXPECT_EQ(runner->state().Counter0, 4);
    // S3 adds to neither this counter nor the next, as its values already equal the sums. S4's
    // emptied weight is not counted here.
    EXPECT_EQ(runner->state().Counter1, 2);  // S1, S2
    EXPECT_EQ(runner->state().Counter2, 2);  // S1, S4
    // The element's line, then the runner's closing.
    ASSERT_FALSE(runner->logLines().isEmpty());
    EXPECT_EQ(runner->logLines().first(), u"S5 - Element FEHLT nicht gefunden!");
    EXPECT_TRUE(runner->LineAdded());
    // The article rules are back and the next edit is stamped again.
    EXPECT_TRUE(vx::core::auditSwitch().StampEdits);
    // An ordinary edit shows that stamping works at all; without it, the empty fields above would
    // prove little.
    editArticle(QStringLiteral("X"));
    f("Bezeichnung").setValue(QStringLiteral("Mutter"));
    artikel().post();
    EXPECT_FALSE(f("GeaendertBenutzerID").isNull());
}

}  // namespace
