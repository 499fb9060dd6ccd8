/*
 * Runs the shop actions for booking, reset and category placeholders through the action runner and
 * compares the stored fields afterwards. Articles, categories and their links are written directly
 * to the tables, while a fake picture source supplies the placeholders and can stop a run halfway.
 * Booking depends on order: an article is first noted as exported, then the export number is set,
 * then the action runs. The placeholder tests run the action repeatedly, because its effect
 * depends on the values the previous run stored.
 */
#include "articles/exports/ShopJobs.h"
#include "articles/tests/ArticleFixture.h"

#include <QHash>
#include <QSet>

namespace {

// Placeholders by category (0: the store of all categories) and the articles with an own
// picture; asking about `stopAt` stops the run as the abort button would.
class FakeBilder : public vx::articles::ShopBildQuelle {
public:
    QHash<int, int> bilder;
    QSet<QString> eigene;
    QString stopAt;
    int platzhalter(int kategorie, vx::batch::JobContext&) override {
        // A category that was not inserted gives 0, meaning no placeholder.
        return bilder.value(kategorie);
    }
    bool eigenesBild(const QString& artikel) override {
        // Only the flag is cleared; the question is still answered, so the run stops wherever it
        // next looks at the flag.
        if (artikel == stopAt && job)
            job->state().JobOk = false;
        return eigene.contains(artikel);
    }
    // Not owned. The test fixture points it at its runner; while it is null, stopAt has no effect.
    vx::batch::JobContext* job = nullptr;
};

// Connects the jobs with the fake picture source and the registry, and keeps cursors of its own
// for the category and link tables.
class ShopJobsTest : public vx::test::ArticleFixture {
protected:
    ShopJobsTest() : ArticleFixture("WebShop=1") {
        jobs = std::make_unique<vx::articles::ShopJobs>(*dm);
        jobs->setBildQuelle(&bilder);
        vx::articles::registerShopJobs(registry, *jobs);
        bilder.job = runner.get();
    }
    // Takes the actions out of the registry while the jobs behind them still exist.
    ~ShopJobsTest() override { vx::articles::removeShopJobs(registry); }

    // Opens the cursor on first use, in the folder of the article table, and refreshes it on each
    // call so that rows changed by a job are seen.
    vx::db::Table& table(std::unique_ptr<vx::db::Table>& own, const char* name) {
        if (!own) {
            own = std::make_unique<vx::db::Table>(artikel().database());
            own->setFolder(artikel().folder());
            own->setTableName(QString::fromLatin1(name));
            own->open();
        }
        own->refresh();
        return *own;
    }
    vx::db::Table& kategorien() { return table(kategorien_, "Kategorien"); }
    void addKategorie(int id, int tiefe, const char* pfad, int preference = 1) {
        vx::test::addPlain(kategorien(), {{"ID", id},
                                          {"Tiefe", tiefe},
                                          {"Pfad", QString::fromLatin1(pfad)},
                                          {"Preference", preference}});
    }
    void link(const QString& ida, int kategorie) {
        vx::test::addPlain(table(links_, "ArtikelKategorien"),
                           {{"ArtikelIDa", ida}, {"KategorieID", kategorie}});
    }
    // An unknown category gives an invalid value, which toInt() turns into 0.
    QVariant kategorie(int id, const char* feld) {
        return kategorien().lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(feld)).value(0);
    }
    void shopArticle(const QString& ida, int shop, int status, int statusA = 1) {
        // Past the article rules, which put a new shop article on transfer.
        vx::test::addPlain(
            artikel(),
            {{"IDa", ida}, {"Shop", shop}, {"ShopStatus", status}, {"ShopStatusA", statusA}});
    }
    // The export writes the article as it stands now.
    void exported(const QString& ida) {
        vx::db::Table& a = *dm->TArtikelLink;
        // Range and index are dropped first, so that findKey() searches the whole table by article
        // number.
        a.cancelRange();
        a.setIndexName(QString());
        a.refresh();
        ASSERT_TRUE(a.findKey({ida})) << qPrintable(ida);
        // The cursor must stand on the article here, since it is the row that is noted.
        jobs->MerkeExportiert(a);
    }
    void run(int code) {
        ASSERT_TRUE(runner->SetAktion(qint16(code)));
        runner->Execute();
    }

    // Declared before jobs, which is given a pointer to it, and so destroyed after it.
    FakeBilder bilder;
    std::unique_ptr<vx::articles::ShopJobs> jobs;
    std::unique_ptr<vx::db::Table> kategorien_, links_;
};

TEST_F(ShopJobsTest, BookingMarksArticlesCurrentOrRemoved) {
    // A1 is in the shop and waiting, so it becomes current (1). A2 has left the shop and goes to 9
    // with its second status cleared. A3 was not waiting and gets no export number, although it
    // was noted as well.
    shopArticle(QStringLiteral("A1"), 1, 5);
    shopArticle(QStringLiteral("A2"), 0, 5, 2);
    shopArticle(QStringLiteral("A3"), 1, 1);
    for (const char* ida : {"A1", "A2", "A3"})
        exported(QString::fromLatin1(ida));
    jobs->ShopExportNummer = 42;
    run(vx::articles::kAktionShopExportBuchen);
    const struct {
        const char* ida;
        int status, statusA;
        QVariant export_;
    } expected[] = {{"A1", 1, 1, 42}, {"A2", 9, 0, 42}, {"A3", 1, 1, QVariant()}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ida);
        const QString ida = QString::fromLatin1(e.ida);
        EXPECT_EQ(storedValue(ida, "ShopStatus").toInt(), e.status);
        EXPECT_EQ(storedValue(ida, "ShopStatusA").toInt(), e.statusA);
        EXPECT_EQ(storedValue(ida, "ShopExportID"), e.export_);
    }
    // The job has to leave the shared cursor on its default index.
    EXPECT_TRUE(dm->TArtikelLink->indexName().isEmpty());
}

// Only what the export wrote is booked, and only while it is as it was written: an article
// changed since, or put on transfer after the export, waits for the next one.
TEST_F(ShopJobsTest, BookingTakesOnlyTheArticlesExportedAndUnchangedSince) {
    for (int i = 0; i < 10; ++i) {
        const QString ida = QStringLiteral("E%1").arg(i);
        shopArticle(ida, 1, 5);
        exported(ida);
    }
    // Waiting for transfer like the others but not passed to exported(), so booking must leave it
    // at 5.
    shopArticle(QStringLiteral("SPAET"), 1, 5);
    vx::db::Table& a = *dm->TArtikelLink;
    ASSERT_TRUE(a.findKey({QStringLiteral("E3")}));
    a.edit();
    // Changed after it was noted, so E3 no longer matches what was exported and keeps status 5 and
    // an empty number.
    a.fieldByName("Bezeichnung").setValue(QStringLiteral("neu"));
    a.post();
    jobs->ShopExportNummer = 17;
    run(vx::articles::kAktionShopExportBuchen);
    for (int i = 0; i < 10; ++i) {
        const QString ida = QStringLiteral("E%1").arg(i);
        SCOPED_TRACE(qPrintable(ida));
        EXPECT_EQ(storedValue(ida, "ShopStatus").toInt(), i == 3 ? 5 : 1);
        EXPECT_EQ(storedValue(ida, "ShopExportID"), i == 3 ? QVariant() : QVariant(17));
    }
    EXPECT_EQ(storedValue(QStringLiteral("SPAET"), "ShopStatus").toInt(), 5);
    EXPECT_TRUE(storedValue(QStringLiteral("SPAET"), "ShopExportID").isNull());

    // A rerun after a stop books nothing twice.
    jobs->ShopExportNummer = 18;
    run(vx::articles::kAktionShopExportBuchen);
    // Still 17: the second booking, with number 18, must not touch an article already booked.
    EXPECT_EQ(storedValue(QStringLiteral("E0"), "ShopExportID").toInt(), 17);
}

TEST_F(ShopJobsTest, ResetPutsShopArticlesBackToBeTransferred) {
    shopArticle(QStringLiteral("A1"), 1, 1, 2);
    // No longer in the shop, so the reset takes it from 9 to 0 and stores the number, whereas A1
    // goes back to 5.
    shopArticle(QStringLiteral("A2"), 0, 9, 0);
    jobs->ShopExportNummer = 7;
    run(vx::articles::kAktionShopExportReset);
    EXPECT_EQ(storedValue(QStringLiteral("A1"), "ShopStatus").toInt(), 5);
    EXPECT_EQ(storedValue(QStringLiteral("A1"), "ShopStatusA").toInt(), 0);
    EXPECT_EQ(storedValue(QStringLiteral("A2"), "ShopStatus").toInt(), 0);
    EXPECT_EQ(storedValue(QStringLiteral("A2"), "ShopExportID").toInt(), 7);
}

TEST_F(ShopJobsTest, PlaceholderComesFromTheCategoryItsParentOrTheDefault) {
    const struct {
        int id, tiefe;
        const char* pfad;
        int eigenes;
        // The expected placeholder with and without a default picture. Category 4 has none of its
        // own and takes the 5 of its parent 02; category 2 finds nothing at 01 either and falls
        // back to 77, or to 0 without a default.
        int mitStandard, ohneStandard;
    } cases[] = {
        {1, 0, "01", 0, 77, 0},
        {2, 1, "01.01", 0, 77, 0},
        {3, 0, "02", 5, 5, 5},
        {4, 1, "02.01", 0, 5, 5},
        {5, 2, "02.01.01", 9, 9, 9},
        {6, 15, "02.01.01.x", 0, 0, 0},  // a depth past the tree's levels stays inside them
        {7, -3, "03", 0, 77, 0},
    };
    for (const auto& c : cases) {
        addKategorie(c.id, c.tiefe, c.pfad);
        bilder.bilder.insert(c.id, c.eigenes);
    }
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "default picture" : "no default");
        // The second pass also shows that an inherited default is taken away again: category 1
        // goes from 77 to 0.
        bilder.bilder.insert(0, standard ? 77 : 0);
        run(vx::articles::kAktionKategorieLeerBilder);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(kategorie(c.id, "LeerBildID").toInt(),
                      standard ? c.mitStandard : c.ohneStandard);
            // After a complete run the remembered value equals the current one, so the next run
            // sees no change.
            EXPECT_EQ(kategorie(c.id, "LeerBildIDAlt"), kategorie(c.id, "LeerBildID"));
        }
    }
}

TEST_F(ShopJobsTest, ChangedPlaceholderPutsArticlesWithoutOwnPictureOnUpdate) {
    addKategorie(1, 0, "01");
    addKategorie(2, 0, "02");
    bilder.bilder.insert(1, 5);
    shopArticle(QStringLiteral("NEU"), 1, 1);
    shopArticle(QStringLiteral("EIGEN"), 1, 1);
    // Its second status is 0, which keeps it off the update although its category's placeholder
    // changed.
    shopArticle(QStringLiteral("FEHLT"), 1, 1, 0);
    shopArticle(QStringLiteral("ANDERE"), 1, 1);
    for (const char* a : {"NEU", "EIGEN", "FEHLT"})
        link(QString::fromLatin1(a), 1);
    // Category 2 has no placeholder before or after the run, so its article has no reason to
    // change.
    link(QStringLiteral("ANDERE"), 2);
    bilder.eigene.insert(QStringLiteral("EIGEN"));
    run(vx::articles::kAktionKategorieLeerBilder);
    EXPECT_EQ(storedValue(QStringLiteral("NEU"), "ShopStatus").toInt(), 5);
    for (const char* a : {"EIGEN", "FEHLT", "ANDERE"})
        EXPECT_EQ(storedValue(QString::fromLatin1(a), "ShopStatus").toInt(), 1) << a;

    // Nothing changed since: the next run puts nothing on update; a new priority does.
    vx::db::Table& a = *dm->TArtikelLink;
    ASSERT_TRUE(a.findKey({QStringLiteral("NEU")}));
    a.edit();
    // Set back by hand, since a status still at 5 would hide whether the next run touched it.
    a.fieldByName(QStringLiteral("ShopStatus")).setValue(1);
    a.post();
    run(vx::articles::kAktionKategorieLeerBilder);
    EXPECT_EQ(storedValue(QStringLiteral("NEU"), "ShopStatus").toInt(), 1);
    vx::db::Table& k = kategorien();
    ASSERT_TRUE(k.locate(QStringLiteral("ID"), {1}));
    k.edit();
    k.fieldByName(QStringLiteral("Preference")).setValue(3);
    k.post();
    run(vx::articles::kAktionKategorieLeerBilder);
    EXPECT_EQ(storedValue(QStringLiteral("NEU"), "ShopStatus").toInt(), 5);
    // The new priority is remembered too, so it counts as a change only once.
    EXPECT_EQ(kategorie(1, "PreferenceAlt").toInt(), 3);
}

TEST_F(ShopJobsTest, StoppedRunIsRedoneNextTime) {
    addKategorie(1, 0, "01");
    bilder.bilder.insert(1, 5);
    shopArticle(QStringLiteral("A1"), 1, 1);
    shopArticle(QStringLiteral("A2"), 1, 1);
    link(QStringLiteral("A1"), 1);
    link(QStringLiteral("A2"), 1);
    // The run is stopped during the question about A1, before A2 has been dealt with.
    bilder.stopAt = QStringLiteral("A1");
    bilder.eigene.insert(QStringLiteral("A1"));
    run(vx::articles::kAktionKategorieLeerBilder);
    EXPECT_EQ(storedValue(QStringLiteral("A2"), "ShopStatus").toInt(), 1);
    // The old value must stay at 0 after a stop: the difference to the new 5 is what makes the
    // next run take up A2 again.
    EXPECT_EQ(kategorie(1, "LeerBildIDAlt").toInt(), 0);

    bilder.stopAt.clear();
    run(vx::articles::kAktionKategorieLeerBilder);
    EXPECT_EQ(storedValue(QStringLiteral("A2"), "ShopStatus").toInt(), 5);
    EXPECT_EQ(kategorie(1, "LeerBildIDAlt").toInt(), 5);
}

}  // namespace
