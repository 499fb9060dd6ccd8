#include "accounting/fibu/FibuErledigung.h"

#include "accounting/records/OPRegeln.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <QRegularExpression>

namespace fibu_erledigung_test {
namespace {

using vx::test::addPlain;
namespace f = vx::accounting::fibu;

struct Beleg {
    int gruppe, id;
    QDate datum;
    int status;
};

// Invoices and credit notes around the turn of 2023, each with two positions at its status;
// payables and a receivable of 2023 and 2024.
const Beleg kBelege[] = {
    {4, 1, QDate(2023, 12, 31), 8}, {4, 2, QDate(2023, 12, 31), 4}, {4, 3, QDate(2024, 1, 1), 8},
    {4, 4, QDate(2022, 5, 2), 9},   {5, 1, QDate(2023, 3, 10), 8},  {2, 1, QDate(2023, 3, 10), 8},
};

// The step captions the run shows.
struct Anzeige : vx::batch::RunnerDisplay {
    void headlineChanged(const QString& text) override {
        if (text.startsWith(u"Schritt"))
            zeilen << text;
    }
    QStringList zeilen;
};

class FibuErledigungTest : public vx::test::ClientFixture {
protected:
    FibuErledigungTest() : regeln(*dm), belege(*dm) {
        regeln.install();
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        runner->setDisplay(&anzeige);
        EXPECT_TRUE(f::registerFibuJobs(registry, *dm, [this](int g, int id, int s) {
            belege.felderPruefung().SetBelegStatus(g, id, s);
            if (++gesetzt == abbruchNach)
                runner->state().JobOk = false;
        }));
        daten();
    }

    // The documents with their positions and the open items of the tests.
    void daten() {
        for (const Beleg& b : kBelege) {
            addPlain(*dm->TBelege, {{"GruppeID", b.gruppe},
                                    {"ID", b.id},
                                    {"Typ", 1},
                                    {"ArtID", b.gruppe},
                                    {"AdresseID", 1001},
                                    {"Belegdatum", b.datum},
                                    {"Status", b.status},
                                    {"StatusGruppe", 3}});
            for (int pos : {1, 2})
                addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", b.gruppe},
                                                 {"BelegID", b.id},
                                                 {"ID", pos},
                                                 {"ID2", 0},
                                                 {"BelegStatus", b.status}});
        }
        int id = 1;
        for (const auto& [art, jahr] :
             {std::pair{"V", 2023}, {"V", 2022}, {"V", 2024}, {"O", 2023}})
            addPlain(*dm->TOffenePosten, {{"ID", id++},
                                          {"OPArt", QString::fromLatin1(art)},
                                          {"Jahr", jahr},
                                          {"LfdNr", id},
                                          {"AdresseID", 1001},
                                          {"Status", QStringLiteral("O")},
                                          {"FiBuStatus", 2}});
    }
    void leeren() {
        vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen, dm->TOffenePosten});
    }
    ~FibuErledigungTest() override {
        runner->setDisplay(nullptr);
        f::removeFibuJobs(registry);
    }

    void lauf(int jahr, int variante) {
        ASSERT_TRUE(runner->SetAktion(f::kAktionFibuErledigtBisJahr));
        runner->state().JobYear = qint16(jahr);
        runner->state().JobVariante = qint16(variante);
        runner->Execute();
    }
    // Each document with the statuses of its positions, and the payables' export states.
    QStringList stand() {
        QStringList zeilen;
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        const auto p = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
        for (b->first(); !b->eof(); b->next()) {
            QString z = b->fieldByName("GruppeID").asString() + u'/' +
                        b->fieldByName("ID").asString() + u' ' +
                        b->fieldByName("Status").asString() + u' ' +
                        b->fieldByName("StatusGruppe").asString() + QStringLiteral(" |");
            for (p->first(); !p->eof(); p->next())
                if (p->fieldByName("BelegGruppeID").value() == b->fieldByName("GruppeID").value() &&
                    p->fieldByName("BelegID").value() == b->fieldByName("ID").value())
                    z += u' ' + p->fieldByName("BelegStatus").asString();
            zeilen << z;
        }
        zeilen.sort();
        zeilen << vx::test::tableRows(*dm, {{dm->TOffenePosten, {"OPArt", "Jahr", "FiBuStatus"}}});
        return zeilen;
    }

    vx::accounting::records::OPRegeln regeln;
    vx::documents::DocumentModule belege;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    Anzeige anzeige;
    std::unique_ptr<vx::batch::BatchRunner> runner;
    int gesetzt = 0;
    int abbruchNach = -1;
    vx::test::ProbeRuns kinder{QStringLiteral(VX_FIBU_ERLEDIGUNG_PROBE)};
};

const QStringList kVorher = {"2/1 8 3 | 8 8",         "4/1 8 3 | 8 8",
                             "4/2 4 3 | 4 4",         "4/3 8 3 | 8 8",
                             "4/4 9 3 | 9 9",         "5/1 8 3 | 8 8",
                             "OffenePosten V 2023 2", "OffenePosten V 2022 2",
                             "OffenePosten V 2024 2", "OffenePosten O 2023 2"};

struct JahrFall {
    const char* name;
    int variante;
    QStringList nachher;
};

// Up to the year: booked invoices and credit notes before the next first of January become
// "Fibu" with their positions, unbooked ones only with option 1; the payables up to the year
// are exported. Orders, later documents, later payables and receivables stay.
TEST_F(FibuErledigungTest, DocumentsAndPayablesUpToTheYearAreHandedToAccounting) {
    const JahrFall faelle[] = {
        {"gebuchte",
         0,
         {"2/1 8 3 | 8 8", "4/1 17 9 | 17 17", "4/2 4 3 | 4 4", "4/3 8 3 | 8 8", "4/4 17 9 | 17 17",
          "5/1 17 9 | 17 17", "OffenePosten V 2023 3", "OffenePosten V 2022 3",
          "OffenePosten V 2024 2", "OffenePosten O 2023 2"}},
        {"auch offene",
         1,
         {"2/1 8 3 | 8 8", "4/1 17 9 | 17 17", "4/2 17 9 | 17 17", "4/3 8 3 | 8 8",
          "4/4 17 9 | 17 17", "5/1 17 9 | 17 17", "OffenePosten V 2023 3", "OffenePosten V 2022 3",
          "OffenePosten V 2024 2", "OffenePosten O 2023 2"}},
    };
    ASSERT_EQ(stand(), kVorher);
    for (const JahrFall& c : faelle) {
        SCOPED_TRACE(c.name);
        anzeige.zeilen.clear();
        lauf(2023, c.variante);
        EXPECT_TRUE(runner->state().JobOk);
        EXPECT_EQ(stand(), c.nachher);
        EXPECT_EQ(anzeige.zeilen, QStringList({"Schritt 1/5: Rechnungen erledigen",
                                               "Schritt 2/5: Gutschriften erledigen",
                                               "Schritt 3/5: Verbindlichkeiten erledigen"}));
        // A second run finds nothing left to do.
        const int vorher = gesetzt;
        lauf(2023, c.variante);
        EXPECT_EQ(gesetzt, vorher);
        EXPECT_EQ(stand(), c.nachher);
        anzeige.zeilen.clear();
    }
}

// Stopped after the first document, that document is done with its positions and nothing
// else has changed.
TEST_F(FibuErledigungTest, AnAbortAfterOneDocumentLeavesEveryDocumentWhole) {
    abbruchNach = 1;
    lauf(2023, 0);
    EXPECT_FALSE(runner->state().JobOk);
    QStringList erwartet = kVorher;
    erwartet.replace(4, "4/4 17 9 | 17 17");  // the oldest invoice comes first by date
    EXPECT_EQ(stand(), erwartet);
}

// A failed write of the positions' status takes the document's status back: nothing is
// handed to accounting, the run ends failed and is reported.
TEST_F(FibuErledigungTest, AFailedStatusWriteOfThePositionsLeavesTheDocumentAsBefore) {
    vx::test::failWrites(*dm, *dm->TBelegPositionen, "UPDATE", true);
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression(QStringLiteral(".")));
    lauf(2023, 0);
    vx::test::failWrites(*dm, *dm->TBelegPositionen, "UPDATE", false);
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(stand(), kVorher);
}

// The job in a second process killed at each write and inside each commit: after the next start
// every document and payable is as before or as after, each with its positions.
TEST_F(FibuErledigungTest, AKilledRunLeavesEveryDocumentWhole) {
    const QStringList vorher = stand();
    ASSERT_TRUE(kinder.run({program.path(), QStringLiteral("0")})) << qPrintable(kinder.output());
    openClient(1);
    const QStringList nachher = stand();
    ASSERT_NE(nachher, vorher);
    const int kills = vx::test::eachWriteKilled(60, [&](int n, bool& durch) {
        leeren();
        daten();
        durch = kinder.run({program.path(), QString::number(n)});
        openClient(1);
        const QStringList jetzt = stand();
        if (durch) {
            EXPECT_EQ(jetzt, nachher) << n;
            return;
        }
        ASSERT_EQ(jetzt.size(), vorher.size());
        for (qsizetype i = 0; i < jetzt.size(); ++i)
            EXPECT_TRUE(jetzt[i] == vorher[i] || jetzt[i] == nachher[i])
                << "killed at " << n << ": " << qPrintable(jetzt[i]) << qPrintable(kinder.output());
    });
    // Three documents and two payables at least.
    EXPECT_GE(kills, 5);
}

}  // namespace
}  // namespace fibu_erledigung_test
