/*
 * Runs the keyword job over invented documents and checks which addresses end up with the keyword
 * and what the log says. add() writes a document and its position, run() places the article cursor
 * and starts the action, and the keyword table is then read back. The job asks for the keyword
 * through a callback on the member stichwort, so a test can change it between runs.
 */
#include "articles/exports/StichwortUmsatzJob.h"
#include "articles/tests/ArticleFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QDate>

namespace {

constexpr int kStichwort = 7;

// Positions of the article A1 (and one of B2) with their documents; the job gives keyword 7
// ("R&D") to the addresses whose turnover reaches the minimum.
class StichwortUmsatzJobTest : public vx::test::ArticleFixture {
protected:
    StichwortUmsatzJobTest() {
        // Captures the fixture, not the number, so the value is read when the job runs.
        job = std::make_unique<vx::articles::StichwortUmsatzJob>(*dm, [this] {
            return std::pair<int, QString>{stichwort, QStringLiteral("R&D")};
        });
        vx::articles::registerStichwortUmsatzJob(registry, *job);
        saveArticle(QStringLiteral("A1"));
        saveArticle(QStringLiteral("B2"));
    }
    // Unregisters first; the job object is destroyed only after this body.
    ~StichwortUmsatzJobTest() override { vx::articles::removeStichwortUmsatzJob(registry); }

    // The defaults describe an ordinary position: no discount, 1 March 2026, article A1 and an
    // empty ID2, so a test names just what differs.
    struct Position {
        int adresse, gruppe, status;
        double menge, preis;
        QVariant rabatt = {};
        QDate datum = QDate(2026, 3, 1);
        const char* artikel = "A1";
        QVariant id2 = {};
    };
    void add(const Position& p) {
        // Each position gets a document of its own, so its status affects no other position.
        ++beleg;
        vx::test::addPlain(*dm->TBelege,
                           {{"GruppeID", p.gruppe}, {"ID", beleg}, {"Status", p.status}});
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", p.gruppe},
                                                   {"BelegID", beleg},
                                                   {"ID", 1},
                                                   {"ID2", p.id2},
                                                   {"AdresseID", p.adresse},
                                                   {"ArtikelIDa", QString::fromLatin1(p.artikel)},
                                                   {"Belegdatum", p.datum},
                                                   {"Menge", p.menge},
                                                   {"EinzelPreis", p.preis},
                                                   {"Rabatt", p.rabatt}});
    }
    void hasKeyword(int adresse) {
        vx::test::addPlain(*dm->TAdresseStichworte,
                           {{"AdresseID", adresse}, {"StichwortID", kStichwort}});
    }
    QList<int> keywordAddresses() {
        vx::db::Table& k = *dm->TAdresseStichworte;
        if (!k.isOpen())
            k.open();
        // The job writes through a separate cursor, so this one must be refreshed to see the new
        // rows.
        k.refresh();
        QList<int> out;
        for (k.first(); !k.eof(); k.next())
            if (k.fieldByName(QStringLiteral("StichwortID")).asInteger() == kStichwort)
                out << k.fieldByName(QStringLiteral("AdresseID")).asInteger();
        // Sorted so that the comparison does not depend on the order of the table.
        std::sort(out.begin(), out.end());
        return out;
    }
    void run() {
        // The job works on the article under the cursor, so it has to stand on A1 before the
        // start.
        ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
        ASSERT_TRUE(runner->SetAktion(vx::articles::kAktionStichwortUmsatz));
        runner->Execute();
    }

    int stichwort = kStichwort;
    int beleg = 0;
    std::unique_ptr<vx::articles::StichwortUmsatzJob> job;
};

TEST_F(StichwortUmsatzJobTest, InvoicesLessCreditNotesReachingTheMinimumGetTheKeyword) {
    dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    add({101, 4, 10, 2, 10.0});        // 20,00
    add({101, 5, 10, 1, 5.0});         // less 5,00
    add({102, 4, 10, 1, 9.99, 10.0});  // 8,99 after the discount
    add({103, 4, 10, 1, 5.0});         // credit note bigger than the invoice
    add({103, 5, 10, 2, 5.0});
    add({104, 3, 10, 10, 100.0});                                  // delivery note: not counted
    add({105, 4, 20, 10, 100.0});                                  // cancelled invoice
    add({105, 4, 7, 10, 100.0});                                   // not yet printed
    add({106, 4, 10, 10, 100.0, {}, QDate(2026, 3, 1), "B2"});     // another article
    add({107, 4, 10, 10, 100.0, {}, QDate(2026, 3, 1), "A1", 1});  // belongs to a position
    add({108, 4, 10, 1, 0.0});                                     // counted, turnover 0
    add({109, 4, 10, 3, 1.0});
    hasKeyword(109);
    // Both dates are open and the minimum is 0. Address 103 has 5 - 10 = -5 and misses it, while
    // 108 meets it exactly with 0.
    job->Zeitraum = {};
    run();
    EXPECT_EQ(keywordAddresses(), (QList<int>{101, 102, 108, 109}));
    const QStringList& log = runner->logLines();
    EXPECT_TRUE(log.contains(QStringLiteral("101 - 15,00 EUR")));
    EXPECT_TRUE(log.contains(QStringLiteral("102 - 8,99 EUR")));
    EXPECT_TRUE(log.contains(QStringLiteral("bereits vorhanden  109")));
    // The three are 101, 102 and 108; address 109 had the keyword before and is counted apart.
    EXPECT_TRUE(
        log.contains(QStringLiteral("Stichwort 3 Adressen zugewiesen, 1 bereits vorhanden")))
        << log.join(u'|').toStdString();
}

TEST_F(StichwortUmsatzJobTest, PeriodAndMinimumDecide) {
    // One day before the February period, as the position of 204 is one day after it.
    add({201, 4, 10, 1, 50.0, {}, QDate(2026, 1, 31)});
    add({202, 4, 10, 1, 50.0, {}, QDate(2026, 2, 1)});
    add({202, 4, 10, 1, 50.0, {}, QDate(2026, 2, 28)});
    add({203, 4, 10, 1, 60.0, {}, QDate(2026, 2, 15)});
    add({204, 4, 10, 1, 99.0, {}, QDate(2026, 3, 1)});
    const struct {
        vx::articles::UmsatzZeitraum zeitraum;
        QList<int> adressen;
    } cases[] = {
        {{QDate(2026, 2, 1), QDate(2026, 2, 28), 100.0}, {202}},
        {{QDate(2026, 2, 1), QDate(), 60.0}, {202, 203, 204}},
        {{QDate(), QDate(2026, 2, 15), 50.0}, {201, 202, 203}},
    };
    int keyword = 20;
    for (const auto& c : cases) {
        // A new keyword for each case, 21 to 23, because rows from an earlier case would otherwise
        // be found as already present.
        stichwort = ++keyword;
        job->Zeitraum = c.zeitraum;
        run();
        vx::db::Table& k = *dm->TAdresseStichworte;
        k.refresh();
        QList<int> got;
        for (k.first(); !k.eof(); k.next())
            if (k.fieldByName(QStringLiteral("StichwortID")).asInteger() == keyword)
                got << k.fieldByName(QStringLiteral("AdresseID")).asInteger();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.adressen) << keyword;
    }
}

TEST_F(StichwortUmsatzJobTest, WithoutARememberedKeywordNothingHappens) {
    add({301, 4, 10, 1, 50.0});
    // Any number below 1 makes the job return before it reads a position.
    stichwort = 0;
    run();
    EXPECT_TRUE(keywordAddresses().isEmpty());
}

}  // namespace
