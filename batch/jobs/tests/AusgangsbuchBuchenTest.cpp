#include "batch/jobs/AusgangsbuchBuchen.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QMap>
#include <QRegularExpression>

namespace ausgangsbuch_buchen_test {
namespace {

using vx::test::addPlain;
namespace b = vx::batch;

struct Rechnung {
    int id;
    QDate datum;
};

// Three booked invoices around the journal's cut-off, each with two positions.
const Rechnung kRechnungen[] = {
    {1, QDate(2024, 3, 28)}, {2, QDate(2024, 3, 31)}, {3, QDate(2024, 4, 2)}};
const QDate kBis(2024, 3, 31);

class AusgangsbuchBuchenTest : public vx::test::ClientFixture {
protected:
    AusgangsbuchBuchenTest() : belege(*dm) {
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<b::BatchRunner>(registry, hooks);
        EXPECT_TRUE(b::registerAusgangsbuchJob(registry, *dm, [this](int g, int id, int s) {
            belege.felderPruefung().SetBelegStatus(g, id, s);
            ++statusAufrufe[g * 1000 + id];
        }));
        daten();
    }
    ~AusgangsbuchBuchenTest() override { b::removeAusgangsbuchJob(registry); }

    void daten() {
        for (const Rechnung& r : kRechnungen) {
            addPlain(*dm->TBelege, {{"GruppeID", 4},
                                    {"ID", r.id},
                                    {"Typ", 1},
                                    {"ArtID", 4},
                                    {"AdresseID", 1001},
                                    {"Belegdatum", r.datum},
                                    {"Status", 8},
                                    {"StatusGruppe", 4}});
            for (int pos : {1, 2})
                addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                 {"BelegID", r.id},
                                                 {"ID", pos},
                                                 {"ID2", 0},
                                                 {"BelegStatus", 8}});
        }
    }
    void neu() {
        vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
        daten();
        statusAufrufe.clear();
    }

    // The journal cursor as its command leaves it after the print: the booked documents of
    // the invoice and credit-note groups.
    void lauf(const QDate& bis) { lauf(bis, QStringLiteral("BearbeitungIdx"), {4, 4}, {4, 5}); }
    // The cursor on `index` within `von`..`bis` (no range when both are empty).
    void lauf(const QDate& bis, const QString& index, const QVariantList& von,
              const QVariantList& bisKey) {
        db().setIndexName(index);
        if (!von.isEmpty())
            db().setRange(von, bisKey);
        db().refresh();
        ASSERT_TRUE(runner->SetAktion(b::kAktionAusgangsbuchBuchen));
        runner->state().ParamID = bis.toString(QStringLiteral("yyyyMMdd")).toInt();
        runner->Execute();
        db().cancelRange();
        db().setIndexName(QString());
    }
    vx::db::Table& db() { return *dm->TBelegeLink; }

    // Each invoice as "id status group | positions' statuses".
    QStringList stand() {
        QStringList zeilen;
        const auto k = vx::test::cursorOn(*dm, *dm->TBelege);
        const auto p = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
        for (k->first(); !k->eof(); k->next()) {
            QString z = k->fieldByName("ID").asString() + u' ' +
                        k->fieldByName("Status").asString() + u' ' +
                        k->fieldByName("StatusGruppe").asString() + QStringLiteral(" |");
            for (p->first(); !p->eof(); p->next())
                if (p->fieldByName("BelegID").value() == k->fieldByName("ID").value())
                    z += u' ' + p->fieldByName("BelegStatus").asString();
            zeilen << z;
        }
        zeilen.sort();
        return zeilen;
    }

    vx::documents::DocumentModule belege;
    b::ActionRegistry registry;
    b::RunnerHooks hooks;
    std::unique_ptr<b::BatchRunner> runner;
    QMap<int, int> statusAufrufe;
};

const QStringList kVorher = {"1 8 4 | 8 8", "2 8 4 | 8 8", "3 8 4 | 8 8"};
const QStringList kNachher = {"1 15 6 | 15 15", "2 15 6 | 15 15", "3 8 4 | 8 8"};

// Up to and with the cut-off day the invoices are booked with their positions, each status
// recorded once; the later one stays in the journal, and a second run finds nothing.
TEST_F(AusgangsbuchBuchenTest, DocumentsUpToTheCutOffAreBookedOnce) {
    ASSERT_EQ(stand(), kVorher);
    lauf(kBis);
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(stand(), kNachher);
    EXPECT_EQ(statusAufrufe, (QMap<int, int>{{4001, 1}, {4002, 1}}));
    lauf(kBis);
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(statusAufrufe, (QMap<int, int>{{4001, 1}, {4002, 1}}));
    EXPECT_TRUE(dialogs.transcript().empty());
}

// A view the save keeps the booked invoice in, where it stays or moves behind the ones still to
// come: each invoice is visited in one round only, the run ends, each status is recorded once.
TEST_F(AusgangsbuchBuchenTest, AViewThatKeepsTheBookedInvoiceIsWalkedOnce) {
    const struct {
        const char* name;
        const char* index;
        QVariantList von, bis;
    } kAnsichten[] = {
        {"booked ones move behind", "BearbeitungIdx", {4, 4}, {6, 5}},
        {"booked ones stay in place", "", {}, {}},
    };
    for (const auto& a : kAnsichten) {
        SCOPED_TRACE(a.name);
        neu();
        lauf(kBis, QString::fromLatin1(a.index), a.von, a.bis);
        EXPECT_TRUE(runner->state().JobOk);
        EXPECT_EQ(stand(), kNachher);
        EXPECT_EQ(statusAufrufe, (QMap<int, int>{{4001, 1}, {4002, 1}}));
    }
    EXPECT_TRUE(dialogs.transcript().empty());
}

// A write refused at any point ends the job with its error box; every invoice is whole, as
// before or as booked with its positions.
TEST_F(AusgangsbuchBuchenTest, AFailedWriteLeavesEveryDocumentWhole) {
    vx::test::SchreibFehler fehler(*dm,
                                   {QStringLiteral("Belege"), QStringLiteral("BelegPositionen")});
    fehler.arm(0);
    lauf(kBis);
    const int schreibungen = fehler.writes();
    ASSERT_GE(schreibungen, 6);
    for (int n = 1; n <= schreibungen; ++n) {
        SCOPED_TRACE(n);
        neu();
        dialogs.expectMatch(vx::ui::MessageKind::Error,
                            QRegularExpression(QStringLiteral("\\rFehler E149$")));
        fehler.arm(n);
        lauf(kBis);
        ASSERT_TRUE(fehler.fired());
        fehler.arm(0);
        EXPECT_FALSE(runner->state().JobOk);
        const QStringList jetzt = stand();
        ASSERT_EQ(jetzt.size(), kVorher.size());
        for (qsizetype i = 0; i < jetzt.size(); ++i)
            EXPECT_TRUE(jetzt[i] == kVorher[i] || jetzt[i] == kNachher[i]) << qPrintable(jetzt[i]);
        EXPECT_EQ(jetzt[2], kVorher[2]);
    }
}

// A run killed at any write or inside any commit leaves every invoice whole, as before or as
// booked with its positions; the run after it books the rest.
TEST_F(AusgangsbuchBuchenTest, AKilledRunLeavesEveryDocumentWhole) {
    vx::test::ProbeRuns kinder{QStringLiteral(VX_JOBKILL_PROBE)};
    const int kills = vx::test::eachWriteKilled(40, [&](int n, bool& through) {
        through = kinder.run({program.path(), QString::number(n), QStringLiteral("43")});
        openClient(1);
        login(1);
        const QStringList jetzt = stand();
        ASSERT_EQ(jetzt.size(), kVorher.size()) << n;
        for (qsizetype i = 0; i < jetzt.size(); ++i)
            EXPECT_TRUE(jetzt[i] == kVorher[i] || jetzt[i] == kNachher[i])
                << n << " " << qPrintable(jetzt[i]);
        if (through) {
            EXPECT_EQ(jetzt, kNachher) << n;
        }
        lauf(kBis);
        EXPECT_TRUE(runner->state().JobOk) << n;
        EXPECT_EQ(stand(), kNachher) << n;
        neu();
    });
    EXPECT_GE(kills, 4);
}

}  // namespace
}  // namespace ausgangsbuch_buchen_test
