/*
 * Drives the import of the carrier's parcel file from end to end: a test drops a CSV into a
 * temporary folder, runs ImportUPS, and then checks the parcel table, the files left in the folder
 * and the message boxes. The fixture builds a client with one delivery note, so that references in
 * the file have something to link to. Message boxes are announced through dialogs before the run
 * that raises them and are settled by verifyAllUsed. ImportUPS(true) is the run with boxes,
 * ImportUPS(false) the silent timer run. The importer is built anew for a run, so what one run
 * hands to the next lies in the folder and the table.
 */
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/ups/TDatenModulUPS.h"
#include "shipping/ups/UpsReturnImport.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vx::shipping::ups::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// Doubles as the expected content of the emptied file, so the tests compare it byte for byte,
// including the quotes and the closing CRLF.
const QByteArray kHeader =
    "\"Paketnummer\";\"Datum\";\"TatGewicht\";\"ServiceArt\";\"PaketTyp\";\"Referenz1\";"
    "\"Referenz2\"\r\n";

// The weight is written with a decimal comma, "12,5", and has to come back as 12.5. The date is
// plain yyyymmdd, so 20240305 is 5 March 2024.
QByteArray parcelLine(const char* nummer, const char* referenz1, const char* datum = "20240305") {
    return QByteArray("\"") + nummer + "\";\"" + datum + "\";\"12,5\";\"Standard\";\"Paket\";\"" +
           referenz1 + "\";\"R2\"\r\n";
}

// The UPS module of a logged-in client 1, with client 3 in a folder of its own holding delivery
// note 4711.
class UpsReturnImportTest : public vx::test::ClientFixture {
protected:
    UpsReturnImportTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandUPS=1\n"), modules(*dm) {
        // The trailing slash matters: file names are appended to folder directly.
        folder = program.path() + QStringLiteral("/UPSImport/");
        QDir().mkpath(folder);
        vx::test::addPlain(mandanten(), {{"ID", 3},
                                         {"Bezeichnung", QStringLiteral("Filiale")},
                                         {"DatenVerzeichnis", QStringLiteral("M3")}});
        // The delivery note has to be written while client 3 is open, and the row in mandanten
        // must exist before that. Afterwards client 1 is opened again, so the import meets a
        // document that belongs to a client other than the current one.
        openClient(3);
        // The document table spells its contact field AnprechpartnerID, the parcel table
        // AnsprechpartnerID; both spellings are field names and have to stay as they are.
        vx::test::addPlain(
            *dm->TBelege,
            {{"GruppeID", 3}, {"ID", 4711}, {"AdresseID", 1002}, {"AnprechpartnerID", 7}});
        openClient(1);
        // Without the module pakete stays null. The tests therefore begin with
        // ASSERT_TRUE(pakete), before importer() dereferences it.
        if (TDatenModulUPS* ups = CheckDMUPS(modules))
            pakete = &ups->TUPSPakete;
    }
    UpsReturnImport importer() {
        UpsReturnImport i(*dm, *pakete, folder, UpsCsv{});
        // Replaces the importer's pause with a counter that returns at once. The lambda holds
        // this, so the importer must not outlive the fixture.
        i.pause = [this] { ++pauses; };
        return i;
    }
    void drop(const QByteArray& bytes, const QString& name = QStringLiteral("VelmarixUPS.csv")) {
        QFile f(folder + name);
        // A fatal assertion leaves just this helper, not the calling test. Truncate makes a second
        // drop replace the file, and the destructor of f closes it before the importer looks at
        // it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray returnFile() {
        QFile f(folder + QStringLiteral("VelmarixUPS.csv"));
        // The marker "(none)" keeps a missing file apart from an empty one in the failure output.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // Counts rows with Status 0, so a row a test adds with Status 1 stays out of the number.
    int stored() { return int(rowsOf(*pakete, "Status", 0)); }
    void expectSummary(int lines, int doppelt, int importiert) {
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("%1 Pakete in der Datei,\r%2 doppelt,\r%3 importiert.")
                           .arg(lines)
                           .arg(doppelt)
                           .arg(importiert));
    }
    void expectStart() {
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Import aus ") + folder + QStringLiteral("VelmarixUPS.csv"));
    }

    core::OptionalModules modules;
    db::Table* pakete = nullptr;
    QString folder;
    int pauses = 0;
};

TEST_F(UpsReturnImportTest, ParcelsAreLinkedToTheirDocumentsAndTheFileIsEmptiedAfterwards) {
    ASSERT_TRUE(pakete);
    expectStart();
    expectSummary(0, 0, 0);
    drop(kHeader);
    // A file holding nothing but the header is a successful run with zero counts, not a failure.
    ASSERT_TRUE(importer().ImportUPS(true));
    dialogs.verifyAllUsed();

    vx::test::addPlain(*pakete, {{"Hauptkontrollnummer", QStringLiteral("1Z999")}, {"Status", 1}});
    // Seven parcel lines and a second header give the summary 6, 1, 5: the line without a number
    // and the repeated header are not counted, and 1z999 is a duplicate of the stored 1Z999
    // despite its case. The other five are stored even where their reference leads nowhere.
    drop(kHeader + parcelLine("1z999", "1-L5") + parcelLine("1Z1", "3-L4711-2") +
         parcelLine("1Z2", "L4711") + parcelLine("1Z3", "3-X12") + parcelLine("1Z4", "ABC-L1") +
         parcelLine("1Z5", "9-L1") + parcelLine("", "3-L4711") + kHeader);
    expectStart();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ungültiger Mandant in \"ABC-L1\"\rFehler E155"));
    expectSummary(6, 1, 5);
    const auto counts = importer().ImportUPS(true);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(counts);
    EXPECT_EQ(returnFile(), kHeader);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("VelmarixUPS.import.csv")));
    EXPECT_EQ(stored(), 5);
    EXPECT_EQ(core::toolsGlobals().CurrentMandantID, 1) << "no client switch";

    struct Case {
        const char* nummer;
        QVariant mandant, gruppe, beleg, adresse, ansprechpartner;
    };
    const QVariant none;
    // "3-L4711-2" resolves to client 3 and document 4711, whose address and contact follow.
    // "3-X12" yields client and number, but no group and so no address. A reference without a
    // client, with an unreadable one or with 9 leaves the five links null.
    const Case cases[] = {
        {"1Z1", 3, 3, 4711, 1002, 7},          {"1Z2", none, none, none, none, none},
        {"1Z3", 3, none, 12, none, none},      {"1Z4", none, none, none, none, none},
        {"1Z5", none, none, none, none, none},
    };
    pakete->setIndexName(QStringLiteral("NummerIdx"));
    for (const Case& c : cases) {
        ASSERT_TRUE(pakete->findKey({QLatin1String(c.nummer)})) << c.nummer;
        const auto value = [this](const char* f) {
            const db::Field& field = pakete->fieldByName(QLatin1String(f));
            // Null becomes an invalid QVariant, which equals none; reading the integer directly
            // would not tell null from 0.
            return field.isNull() ? QVariant() : QVariant(field.asInteger());
        };
        EXPECT_EQ(value("MandantID"), c.mandant) << c.nummer;
        EXPECT_EQ(value("BelegGruppeID"), c.gruppe) << c.nummer;
        EXPECT_EQ(value("BelegID"), c.beleg) << c.nummer;
        EXPECT_EQ(value("AdresseID"), c.adresse) << c.nummer;
        EXPECT_EQ(value("AnsprechpartnerID"), c.ansprechpartner) << c.nummer;
        EXPECT_EQ(pakete->fieldByName("Datum").asDate(), QDate(2024, 3, 5));
        EXPECT_DOUBLE_EQ(pakete->fieldByName("TatGewicht").asFloat(), 12.5);
        EXPECT_EQ(pakete->fieldByName("Referenz2").asString(), QStringLiteral("R2"));
    }
}

TEST_F(UpsReturnImportTest, ABadDateStoresNothingAndKeepsTheFileAside) {
    ASSERT_TRUE(pakete);
    // Month 13 makes the second line unreadable. The first line is valid, yet it must not be
    // stored either: the file is taken whole or not at all.
    drop(kHeader + parcelLine("1Z1", "3-L4711") + parcelLine("1Z2", "3-L4711", "20241350"));
    const auto counts = importer().ImportUPS(false);
    EXPECT_FALSE(counts);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(returnFile(), kHeader) << "the carrier may go on writing";
    const QStringList kept =
        QDir(folder).entryList({QStringLiteral("VelmarixUPS.fehler.*.csv")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile f(folder + kept.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("20241350"));
}

TEST_F(UpsReturnImportTest, AFailedWriteStoresNoParcelAndTheNextRunImportsThemAll) {
    ASSERT_TRUE(pakete);
    const QByteArray lines =
        parcelLine("1Z1", "3-L4711") + parcelLine("1Z2", "1-L1") + parcelLine("1Z3", "1-R2");
    drop(kHeader + lines);
    // The write that fails moves from the first parcel to the third, so the later passes would
    // show rows left over from a partial import. The file is dropped once, before the loop; passes
    // two and three work on the VelmarixUPS.import.csv left by the pass before.
    for (int n = 1; n <= 3; ++n) {
        vx::test::SchreibFehler fehler(*dm, {pakete});
        fehler.arm(n);
        EXPECT_FALSE(importer().ImportUPS(false)) << n;
        EXPECT_TRUE(fehler.fired()) << n;
        EXPECT_EQ(stored(), 0) << n;
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("VelmarixUPS.import.csv"))) << n;
    }
    // What the carrier wrote meanwhile waits for the run after the retry.
    drop(kHeader + parcelLine("1Z4", "1-L1"));
    // The set-aside file goes first with its three parcels, and the newly dropped one waits for
    // the next run with its single parcel. Together they make the four stored rows.
    EXPECT_EQ(importer().ImportUPS(false)->importiert, 3);
    EXPECT_EQ(importer().ImportUPS(false)->importiert, 1);
    EXPECT_EQ(stored(), 4);
    EXPECT_EQ(returnFile(), kHeader);
}

TEST_F(UpsReturnImportTest, AMissingFileIsOfferedAndAMissingFolderReported) {
    ASSERT_TRUE(pakete);
    expectStart();
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Datei nicht vorhanden!\rAnlegen?"),
                   DialogResult::Yes);
    // Even after Yes the run reports no result: it creates the file with its header and leaves the
    // import to a later run.
    EXPECT_FALSE(importer().ImportUPS(true));
    dialogs.verifyAllUsed();
    EXPECT_EQ(returnFile(), kHeader);

    UpsReturnImport elsewhere(*dm, *pakete, folder + QStringLiteral("fehlt/"), UpsCsv{});
    dialogs.expect(MessageKind::Information, QStringLiteral("Import aus ") + folder +
                                                 QStringLiteral("fehlt/VelmarixUPS.csv"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Das Verzeichnis existiert nicht!"));
    EXPECT_FALSE(elsewhere.ImportUPS(true));
    // No box is announced for this call, since the timer run has to fail silently.
    EXPECT_FALSE(elsewhere.ImportUPS(false)) << "no box in timer mode";
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace vx::shipping::ups::test
