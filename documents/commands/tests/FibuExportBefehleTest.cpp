/*
 * Exercises the accounting export around its job: the question and year texts, taking exports
 * back, starting the export, copying its file to a floppy target and assigning debtor accounts.
 * Dialog answers are scripted in `dialogs` before the command that asks for them, so a scripted
 * answer is part of each test's input. Results are read back from stored rows, from files or from
 * the job state that a registered action records. The fixtures set rights, user and list position
 * first, because the commands work on the document the list stands on.
 */
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/commands/FibuExportBefehle.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

using namespace vx::documents;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

TEST(FibuExportTexteTest, OpenDocumentsQuestionForms) {
    const QDate bis(2026, 3, 31);
    // The tail is the same for the three forms, and its "\r" is the line break inside the message,
    // so it has to match exactly.
    const QString frage = QStringLiteral(
        " bis 31.03.2026 vor!\rRechnungs-Ausgangsbuch dennoch "
        "drucken und buchen?");
    EXPECT_EQ(offeneBelegeFrage(1, 0, bis),
              QStringLiteral("Es liegt noch 1 offene Rechnung") + frage);
    EXPECT_EQ(offeneBelegeFrage(0, 2, bis),
              QStringLiteral("Es liegen noch 2 offene Gutschriften") + frage);
    // With both kinds open the verb is plural even though each count is 1, while each noun still
    // follows its own count.
    EXPECT_EQ(offeneBelegeFrage(1, 1, bis),
              QStringLiteral("Es liegen noch 1 offene Rechnung und 1 offene Gutschrift") + frage);
}

TEST(FibuExportTexteTest, BusinessYearPreset) {
    // The preset is the year in which the business year began. With July as first month, 15 March
    // 2026 belongs to the year begun in 2025, while 1 July 2026 already opens 2026.
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 3, 15), 7), 2025);
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 7, 1), 7), 2026);
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 3, 15), 1), 2026);
    // A start month of 0 behaves like January, so an unset client field gives the calendar year.
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 1, 5), 0), 2026);
}

// Invoices 1-4: 17, 15, 17, 17.
class FibuExportStornoTest : public vx::test::BelegFixture {
protected:
    FibuExportStornoTest() {
        vx::core::BenutzerRechte().BelegSchreiben.fill(true);
        // Exports are taken back here as user 1; a test below switches to user 2 and finds the
        // documents unchanged.
        vx::core::toolsGlobals().CurrentUserID = 1;
        for (int status : {17, 15, 17, 17}) {
            beleg({{"Status", status}});
            belege().post();
        }
        belege().refresh();
        setBelegListe(belege(), IndexNummer, 4, BelegAnzeige::Alle);
        // The list stands on invoice 2, which is 15 already. "All following" therefore covers 2 to
        // 4 and must leave invoice 1 alone.
        EXPECT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 2}));
    }
    // Reads the stored status by key through the link table, so the result does not depend on
    // where the list stands. A document that is not found would show as 0.
    QList<int> stati() {
        QList<int> out;
        for (int id = 1; id <= 4; ++id)
            out << dm->TBelegeLink
                       ->lookup(QStringLiteral("GruppeID;ID"), {4, id}, QStringLiteral("Status"))
                       .value(0)
                       .toInt();
        return out;
    }
};

TEST_F(FibuExportStornoTest, TheCurrentAndAllFollowingAreSetBack) {
    // The second question is worded the other way round: No means that the user has not changed
    // his mind, so the run goes on after Yes and then No.
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Fibu-Export des aktuellen Beleges und aller folgenden stornieren?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No)
        .expect(MessageKind::Information, QStringLiteral("Fibu-Export von 2 Beleg(en) storniert."));
    // From invoice 2 onward the states are 15, 17, 17. Two of them fall back to 15, and the
    // message counts those two, not the three documents passed.
    FibuExportStornieren(*dm, true, BelegAnzeige::Alle, IndexNummer);
    EXPECT_EQ(stati(), (QList<int>{17, 15, 15, 15}));
}

TEST_F(FibuExportStornoTest, MatchCodeOrderOrAnotherViewIsRefused) {
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Belege müssen nach Nummer oder Datum sortiert sein!"));
    // Sorting by match code has no meaningful "following" order, so the command stops with an
    // error before it asks anything.
    FibuExportStornieren(*dm, true, BelegAnzeige::Alle, IndexMatchCode);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Auswahl der Belege muß auf \"Alle Belege\" stehen!"));
    FibuExportStornieren(*dm, true, BelegAnzeige::Offene, IndexNummer);
    vx::core::toolsGlobals().CurrentUserID = 2;
    // No dialog is scripted for user 2: the call ends silently, even for the single document.
    FibuExportStornieren(*dm, false, BelegAnzeige::Alle, IndexNummer);
    EXPECT_EQ(stati(), (QList<int>{17, 15, 17, 17}));
}

TEST_F(FibuExportStornoTest, OnlyTheCurrentDocument) {
    // Moves to invoice 3 because invoice 2 is 15 already and would show no change. The single form
    // asks once, without the second warning or a closing count.
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 3}));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Fibu-Export des aktuellen Beleges stornieren?"),
                   DialogResult::Yes);
    FibuExportStornieren(*dm, false, BelegAnzeige::Alle, IndexNummer);
    EXPECT_EQ(stati(), (QList<int>{17, 15, 15, 17}));
}

class FibuExportLaufTest : public vx::test::BelegFixture {
protected:
    FibuExportLaufTest() {
        vx::core::BenutzerRechte().BelegSchreiben.fill(true);
        hooks.employeeExists = [](int) { return true; };
        // The action exports nothing; it notes the year and variant that the command put into the
        // job state, so an empty vector proves that no job ran.
        registry.add(44, 11, [this](vx::batch::JobContext& j) {
            jahre.push_back(j.state().JobYear);
            varianten.push_back(j.state().JobVariante);
        });
        d.runner = &runner;
        d.heute = [] { return QDate(2026, 3, 15); };
        // Notes the preset offered and answers with `antwort`. The member is read at call time, so
        // a test can change the answer between two runs.
        d.jahrWahl = [this](int vorgabe) {
            vorgaben.push_back(vorgabe);
            return antwort;
        };
    }
    void mandant(int schnittstelle, int firma, int monat) {
        mandanten().edit();
        mandanten().fieldByName(QStringLiteral("FiBuSchnittstelle")).setValue(schnittstelle);
        mandanten().fieldByName(QStringLiteral("FibuFirma")).setValue(firma);
        mandanten().fieldByName(QStringLiteral("WirtschaftsJahrMonat")).setValue(monat);
        mandanten().post();
    }
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    // Members are initialised in declaration order, so the registry and the hooks have to stay
    // above the runner built from them.
    vx::batch::BatchRunner runner{registry, hooks};
    FibuExportDienste d;
    int antwort = 2025;
    std::vector<int> vorgaben, jahre, varianten;
};

TEST_F(FibuExportLaufTest, AJulyBusinessYearInMarchPresetsTheYearBefore) {
    mandant(1, 0, 7);
    FibuExport(*dm, d);
    antwort = 0;  // cancelled
    FibuExport(*dm, d);
    // The flag skips the year question: the job runs with year 0 and variant 1, although `antwort`
    // still says cancelled.
    FibuExport(*dm, d, true);
    // Three calls give two questions and two jobs. The cancelled call asked but started nothing,
    // and the flagged call started a job without asking.
    EXPECT_EQ(vorgaben, (std::vector<int>{2025, 2025}));
    EXPECT_EQ(jahre, (std::vector<int>{2025, 0}));
    EXPECT_EQ(varianten, (std::vector<int>{0, 1}));
}

TEST_F(FibuExportLaufTest, InterfaceTwoNeedsAnAccountingFirm) {
    // Interface 2 with firm 0 is refused. The July test runs interface 1 with the same firm 0 and
    // gets its job, so the check depends on the interface.
    mandant(2, 0, 1);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Keine Fibu-Firma in den Einstellungen hinterlegt!"));
    FibuExport(*dm, d);
    EXPECT_TRUE(jahre.empty());
}

TEST_F(FibuExportLaufTest, TheFloppyFileIsReplacedOnlyAfterYes) {
    const QString ordner = program.path() + QStringLiteral("/Daten/Fibu");
    const QString ziel = program.path() + QStringLiteral("/Diskette/FI.DF");
    FibuDateiAufDiskette(ordner, QString(), 1);  // no target set: nothing happens
    ASSERT_TRUE(QDir(ordner).exists() || QDir().mkpath(ordner));
    QFile quelle(ordner + QStringLiteral("/export.1"));
    ASSERT_TRUE(quelle.open(QIODevice::WriteOnly));
    quelle.write("neu");
    // Closing flushes "neu" to disk; the copy reads the file by name and could otherwise find it
    // empty.
    quelle.close();
    // The target's folder is missing: the copy fails and says so.
    dialogs.expectFiles({quelle.fileName()})
        .expect(MessageKind::Error, QStringLiteral("Fehler beim Kopieren der Datei!"));
    FibuDateiAufDiskette(ordner, ziel, 1);
    ASSERT_TRUE(QDir().mkpath(program.path() + QStringLiteral("/Diskette")));
    // The object is used again below to read the target. QFile opens by name each time, so it also
    // sees a file that has replaced the first one.
    QFile alt(ziel);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    const QString frage =
        QStringLiteral("Auf der Diskette befindet sich bereits eine Fibu-Datei!\rÜberschreiben?");
    dialogs.expectFiles({quelle.fileName()})
        .expect(MessageKind::Confirmation, frage, DialogResult::No);
    FibuDateiAufDiskette(ordner, ziel, 1);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("alt"));
    // Closed before the next copy, since on Windows an open handle can keep a file from being
    // replaced.
    alt.close();
    dialogs.expectFiles({quelle.fileName()})
        .expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("Fibu-Datei export.1 auf Diskette kopiert."));
    FibuDateiAufDiskette(ordner, ziel, 1);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("neu"));
    // After a successful replacement no file with the added ending ".neu" may remain beside the
    // target.
    EXPECT_FALSE(QFile::exists(ziel + QStringLiteral(".neu")));
}

class DebitorenKontoTest : public vx::test::BelegFixture {
protected:
    DebitorenKontoTest() {
        vx::core::BenutzerRechte().BelegSchreiben.fill(true);
        // Customer 1000 has an account number of his own and 1001 has none; that difference
        // decides whether the user is asked at all.
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1000}, {"DebitorenKonto", 14711}});
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}});
        dm->TAdressenLink->refresh();
    }
    // An empty field and a missing document both read as 0, which the test with the booked
    // document takes as "no number assigned".
    int konto() {
        return dm->TBelegeLink
            ->lookup(QStringLiteral("GruppeID;ID"), {4, nr}, QStringLiteral("DebKredKonto"))
            .value(0)
            .toInt();
    }
    const std::function<int()> pool = [] { return 19000; };
    const QString frage = QStringLiteral("Welche Nummer möchten Sie zuweisen?");
};

TEST_F(DebitorenKontoTest, TheCustomersOwnNumberOrThePool) {
    beleg();
    belege().post();
    // Yes takes the customer's own number, No draws one from the pool, and Cancel leaves the field
    // as it is.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    DebitorenKontoZuweisen(*dm, pool);
    EXPECT_EQ(konto(), 14711);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    DebitorenKontoZuweisen(*dm, pool);
    EXPECT_EQ(konto(), 19000);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Cancel);
    // This pool would hand out 1, so the unchanged 19000 shows that nothing was assigned after
    // Cancel.
    DebitorenKontoZuweisen(*dm, [] { return 1; });
    EXPECT_EQ(konto(), 19000);
    // Without an own number the pool is asked at once.
    beleg({{"AdresseID", 1001}});
    belege().post();
    DebitorenKontoZuweisen(*dm, pool);
    EXPECT_EQ(konto(), 19000);
}

TEST_F(DebitorenKontoTest, ABookedDocumentGetsNoNumber) {
    // Status 3 already counts as booked, so the command reports the error before it offers a
    // choice of numbers.
    beleg({{"Status", 3}});
    belege().post();
    dialogs.expect(MessageKind::Error, QStringLiteral("Der Beleg wurde bereits gebucht!"));
    DebitorenKontoZuweisen(*dm, pool);
    EXPECT_EQ(konto(), 0);
}

}  // namespace
