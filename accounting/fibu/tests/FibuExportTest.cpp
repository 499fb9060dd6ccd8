/*
 * Runs the accounting export jobs through a batch runner on a client's test tables and compares
 * the files they write, the statuses they leave and the boxes they show with values worked out by
 * hand. The fixture builds the data and registers the jobs with callbacks of its own, which set
 * the statuses, build the master records and stand in for the archive. A test scripts the boxes it
 * expects, starts a run and then reads back tables and folder. The rule behind most tests is that
 * the status change and the finished booking file come together or not at all. The last test
 * checks this with a second process that is killed at varying points.
 */
#include "accounting/fibu/FibuJobs.h"

#include "accounting/fibu/FibuAdresse.h"

#include "accounting/export/PendingExportFile.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/DocumentModule.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace fibu_export_test {
namespace {

using vx::test::addPlain;
using vx::ui::MessageKind;
namespace x = vx::accounting::exports;

// IDs of the VAT codes the fixture creates. The third exists as a row but has no accounts, so a
// line cannot be built from it. The ID 99 used further down has no row at all, which is a
// different failure.
constexpr int kMwSt7 = 71, kMwSt19 = 72, kMwStOhneKonten = 73;

// The 14 column names of format 1. A booking line has the same 14 fields, with the empty ones kept
// as bare semicolons, so a changed column must be changed in the expected lines too.
const char* const kKopf =
    "Waehrung;Soll_Haben;Umsatz;BU;Gegenkonto;Belegfeld1;Belegfeld2;Datum;"
    "Konto;Kostfeld1;Kostfeld2;Kostmenge;Skonto;Buchungstext";
// Reversal lines as an earlier step would have left them. The export has to pass them through
// unchanged, so they are compared as whole lines.
const char* const kStorno1 = "EUR;-;50,00;3;8400;4000;;02012025;10001;;;;;STORNO 1";
// The umlaut is deliberate: it is one byte in Latin-1 and two in UTF-8, so a file passed on in the
// wrong encoding fails the comparison.
const char* const kStorno2 = "EUR;-;10,00;3;8400;4001;;03012025;10001;;;;;STORNO ä";

// The key, date and VAT codes of a test document. The amounts are not part of it, because beleg()
// gives a slot the same amounts whatever its code.
struct Beleg {
    int gruppe, id;
    QDate datum;
    int mwst1, mwst2;  // 0: slot not set
};

// Invoices and a credit note of January 2025 waiting for accounting (status 15), to customer
// 1001 with the VAT codes they name.
const Beleg kBelege[] = {
    {4, 4711, QDate(2025, 1, 15), kMwSt7, kMwSt19},
    {4, 4712, QDate(2025, 1, 20), kMwSt19, 0},
    {5, 12, QDate(2025, 1, 22), kMwSt19, 0},
};

// The fixture. Its callbacks read the members below at the time they are called, so a test can
// change the behaviour of the registered jobs by setting a member between two runs.
class FibuExportTest : public vx::test::ClientFixture {
protected:
    // The clock stands still at 31 January 2025. The file names (250131) and the run date in the
    // fixed-width line (310125) depend on it.
    FibuExportTest() : regeln(*dm), belege(*dm), uhr(QDate(2025, 1, 31)) {
        regeln.install();
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<vx::batch::BatchRunner>(registry, hooks);
        x::FibuJobDienste d;
        // Sets the status through the document module first and then counts the call. When the
        // count reaches abbruchNach the run is marked as stopped, so the stop comes after that
        // document's status was set. The count is at least 1 here, so the default of -1 does not
        // match.
        d.belegStatus = [this](int g, int id, int s) {
            belege.felderPruefung().SetBelegStatus(g, id, s);
            if (++gesetzt == abbruchNach)
                runner->state().JobOk = false;
        };
        d.stammsatz = [this](vx::accounting::fibu::FibuSatzKontext& k, QString& satz,
                             QString& satz2, int adresse, int konto, bool einkauf) {
            // Runs before the record is built, in the middle of the job's reading. Tests use it to
            // change a document at that moment or to look at the transaction state.
            if (stammsatzTun)
                stammsatzTun();
            // The real builder takes the account before the address, while this callback receives
            // the address first. Both are plain integers, so the compiler would not notice a swap.
            if (echteStammsaetze)
                return vx::accounting::fibu::GetFibuAdresse(k, satz, satz2, einkauf, konto,
                                                            adresse);
            satz = QString::number(konto) + u';' + QString::number(adresse);
            return true;
        };
        // Read at the call, not at registration, so a test can supply the range after a first run
        // without one.
        d.poolBereich = [this] { return poolBereich; };
        d.archiv.bereit = [this] { return archivBereit; };
        d.archiv.ablegen = [this](const QString& p, const QString& name, const QString& was,
                                  bool verschieben) {
            abgelegt << QFileInfo(p).fileName() + u'|' + name + u'|' + was +
                            (verschieben ? QStringLiteral("|verschoben") : QString());
            // A move takes the source away, so the content is kept in rundung before the file is
            // deleted. For a copy the source must still exist at this point.
            if (verschieben) {
                rundung = inhalt(p);
                QFile::remove(p);
            } else {
                EXPECT_TRUE(QFile::exists(p)) << qPrintable(p);
            }
            // Counts down and accepts while the result is not negative: with 100 the first 100
            // files are taken, with 0 the first is refused. A refused file has already been noted
            // in abgelegt.
            return --archivNimmt >= 0;
        };
        // Registration passes the services on, so the callbacks above have to be assigned before
        // this line.
        EXPECT_TRUE(x::registerFibuExportJobs(registry, *dm, d));
        // Format 1 and a business year equal to the calendar year are the defaults; tests of other
        // formats call mandant() again.
        mandant(1, 0);
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.UmsatzsteuerSystem = 0;
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"InternationalIDa", "EUR"}});
        addPlain(*dm->TAdressen, {{"ID", 1001},
                                  {"MatchCode", "MUELLER"},
                                  {"Name1", "Müller GmbH"},
                                  {"LandIDa", "D"},
                                  {"DebitorenKonto", 10001}});
        // The sales account 8300 with key 2 appears in the invoice lines, the purchase account
        // 3300 with key 8 in the payables lines. Different numbers for the two sides reveal a
        // mix-up.
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt7},
                                    {"FiBuKontoVK", 8300},
                                    {"FiBuKontoVKBU", 2},
                                    {"FiBuKontoEK", 3300},
                                    {"FiBuKontoEKBU", 8}});
        // As above for the second code: 8400 with key 3 for sales, 3400 with key 9 for purchases.
        addPlain(*dm->TMwStSaetze, {{"ID", kMwSt19},
                                    {"FiBuKontoVK", 8400},
                                    {"FiBuKontoVKBU", 3},
                                    {"FiBuKontoEK", 3400},
                                    {"FiBuKontoEKBU", 9}});
        // Only the ID is set; the missing accounts make the line builder fail on purpose.
        addPlain(*dm->TMwStSaetze, {{"ID", kMwStOhneKonten}});
        for (const Beleg& b : kBelege)
            beleg(b);
        // The trailing slash matters: pfad() appends file names directly, and the box about
        // unprocessed data is compared with this text including the slash.
        ordner = dm->Datenpfad + QStringLiteral("Fibu/");
        QDir().mkpath(ordner);
    }
    // Takes the jobs out while the registry and the members their callbacks use still exist;
    // members are destroyed after this body.
    ~FibuExportTest() override { x::removeFibuExportJobs(registry); }

public:
    using ClientFixture::dialogs;
    using ClientFixture::dm;

    // Sets the export settings of the current client. The format chooses the file type: 1 is
    // separated by semicolons, 2 has fixed-width lines, 3 writes a set of files. In these tests
    // the digit after the year in the reversal file's name equals the format, as in Storno20251.1
    // and Storno20252.1. wjMonat is the first month of the business year, 0 for the calendar year.
    void mandant(int format, int wjMonat) {
        const std::unique_ptr<vx::db::Table> m = vx::printforms::ownCursor(mandanten());
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on with
        // the old settings and usually fails at a later check as well.
        ASSERT_TRUE(m->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m->edit();
        m->fieldByName(QStringLiteral("FibuFirma")).setValue(7);
        m->fieldByName(QStringLiteral("FiBuSchnittstelle")).setValue(format);
        m->fieldByName(QStringLiteral("WirtschaftsJahrMonat")).setValue(wjMonat);
        m->post();
    }

    // Adds a document with two positions at the same status. The first slot is 100.00 plus 7.00
    // whatever the VAT code, which is why the expected lines show 107,00 even for the 19 % code.
    void beleg(const Beleg& b, int status = 15) {
        addPlain(*dm->TBelege, {{"GruppeID", b.gruppe},
                                {"ID", b.id},
                                {"ArtID", b.gruppe},
                                {"Belegdatum", b.datum},
                                {"AdresseID", 1001},
                                {"Matchcode", "MUELLER"},
                                {"Zeile2", "Müller GmbH"},
                                {"DebKredKonto", 10001},
                                {"WaehrungIDa", "EUR"},
                                {"FiBuZone", 0},
                                {"Status", status},
                                {"StatusGruppe", status == 15 ? 6 : 3},
                                {"MwStPosSumme1", 100.0},
                                {"MwStBetrag1", 7.0},
                                {"MwStSatzID1", b.mwst1}});
        // The second slot, 1000.00 plus 190.00, yields the line over 1190,00. Without a code its
        // columns are left alone, and the document gets one line.
        if (b.mwst2) {
            const auto c = vx::test::cursorOn(*dm, *dm->TBelege);
            // Group and number together identify a document, so both are part of the search.
            ASSERT_TRUE(c->locate(QStringLiteral("GruppeID;ID"), {b.gruppe, b.id}));
            c->edit();
            c->fieldByName(QStringLiteral("MwStPosSumme2")).setValue(1000.0);
            c->fieldByName(QStringLiteral("MwStBetrag2")).setValue(190.0);
            c->fieldByName(QStringLiteral("MwStSatzID2")).setValue(b.mwst2);
            c->post();
        }
        // Two positions instead of one, so that a status passed on to the first position alone
        // would show up in stand().
        for (int pos : {1, 2})
            addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", b.gruppe},
                                             {"BelegID", b.id},
                                             {"ID", pos},
                                             {"ID2", 0},
                                             {"BelegStatus", status}});
    }

    // An invoice of 1,190.00 at 19 % as the IBM line wants it.
    void ibmBeleg(int id) {
        // Starts from the common document and replaces the amounts of slot 1, because the
        // fixed-width line is checked with a consistent rate: 1000.00 plus 190.00 gives 1190,00,
        // and the rate 19 appears as "M19".
        beleg({4, id, QDate(2025, 1, 15), kMwSt19, 0});
        const auto c = vx::test::cursorOn(*dm, *dm->TBelege);
        ASSERT_TRUE(c->locate(QStringLiteral("GruppeID;ID"), {4, id}));
        c->edit();
        c->fieldByName(QStringLiteral("MwStProzent1")).setValue(19.0);
        c->fieldByName(QStringLiteral("MwStPosSumme1")).setValue(1000.0);
        c->fieldByName(QStringLiteral("MwStBetrag1")).setValue(190.0);
        c->post();
    }

    // Selects the job, sets year and variant, and executes it. Expected boxes must be scripted
    // before the call, since they show while it runs. The year is narrowed to 16 bits.
    void lauf(int jahr, int aktion = x::kAktionFibuExportBelege) {
        ASSERT_TRUE(runner->SetAktion(aktion));
        runner->state().JobYear = qint16(jahr);
        runner->state().JobVariante = 0;
        runner->Execute();
    }

    QString pfad(const char* name) const { return ordner + QString::fromUtf8(name); }
    // Returns a marker for a file that cannot be opened, so a missing file differs from an empty
    // one. The copy test uses the marker as the expected content of a target that must not exist.
    static QByteArray inhalt(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    // Creates the file or replaces its whole content. The bytes are written as given, so line ends
    // and encoding are up to the caller.
    static void schreibe(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Builds the expected content from UTF-8 literals: Latin-1 bytes with CR LF after each line,
    // the last one included.
    static QByteArray zeilen(std::initializer_list<const char*> z) {
        QByteArray b;
        for (const char* s : z)
            b += QString::fromUtf8(s).toLatin1() + "\r\n";
        return b;
    }
    // Each document's status and its positions' statuses.
    QStringList stand() {
        // Yields entries such as "4/4711 15 | 15 15": group and number, the document's status,
        // then the statuses of its positions. A document marked without its positions would read
        // "4/4711 17 | 15 15".
        QStringList r;
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        const auto p = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
        for (b->first(); !b->eof(); b->next()) {
            QString z = b->fieldByName("GruppeID").asString() + u'/' +
                        b->fieldByName("ID").asString() + u' ' +
                        b->fieldByName("Status").asString() + QStringLiteral(" |");
            // Positions are matched on group and number, because invoices and credit notes have
            // separate groups and a number alone might fit both.
            for (p->first(); !p->eof(); p->next())
                if (p->fieldByName("BelegGruppeID").value() == b->fieldByName("GruppeID").value() &&
                    p->fieldByName("BelegID").value() == b->fieldByName("ID").value())
                    z += u' ' + p->fieldByName("BelegStatus").asString();
            r << z;
        }
        // Sorted as text, so the result does not depend on the order of the rows. Expected lists
        // have to be in the same order, for instance "4/4712" before "5/12".
        r.sort();
        return r;
    }
    // The files of the export folder, pending ones included.
    QStringList dateien() const {
        // The pending files are listed with their folder in front. A leftover one therefore breaks
        // the comparison with an expected list; a missing pending folder adds nothing.
        QStringList r = QDir(ordner).entryList(QDir::Files, QDir::Name);
        for (const QString& f : QDir(ordner + QStringLiteral(".vx-pending")).entryList(QDir::Files))
            r << QStringLiteral(".vx-pending/") + f;
        return r;
    }
    // Scripts the closing box of a successful run and must come before lauf(). The number is the
    // count of documents or payables, not of lines: three documents with four lines are announced
    // as 3.
    void fertig(const char* datei, int neue) {
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Neue Buchungen : %1\rExportiert nach \"%2\".")
                           .arg(neue)
                           .arg(pfad(datei)));
    }

    vx::accounting::records::OPRegeln regeln;
    vx::documents::DocumentModule belege;
    vx::core::FixedClock uhr;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    // Declared after the registry and the hooks it is built from, so it is destroyed before them.
    std::unique_ptr<vx::batch::BatchRunner> runner;
    QString ordner;
    // Counts status calls over the whole test and is not reset between runs. A stop in a later run
    // is therefore given relative to it, as in gesetzt + 2.
    int gesetzt = 0;
    int abbruchNach = -1;
    // Optional action at each request for a master record; empty means none.
    std::function<void()> stammsatzTun;
    bool echteStammsaetze = false;
    // The range of collective accounts, first to last. Empty stands for a range that cannot be
    // read.
    std::optional<std::pair<int, int>> poolBereich;
    // The archive: whether it is in use, how many more files it takes, what it was given and
    // the content of the log moved into it.
    bool archivBereit = false;
    // Files the archive still accepts; the callback lowers it with each file offered, so a test
    // sets it again before a new phase.
    int archivNimmt = 100;
    QStringList abgelegt;
    QByteArray rundung;
    // Starts the probe program whose path the build supplies as a macro.
    vx::test::ProbeRuns kinder{QStringLiteral(VX_FIBU_EXPORT_PROBE)};
};

// The state before any run: status 15 means waiting for the export. The order is that of stand().
const QStringList kVorher = {"4/4711 15 | 15 15", "4/4712 15 | 15 15", "5/12 15 | 15 15"};
// The state after a complete run: status 17 on the documents and on both positions of each.
const QStringList kNachher = {"4/4711 17 | 17 17", "4/4712 17 | 17 17", "5/12 17 | 17 17"};

// The whole booking file by hand: header, the reversal lines unchanged, one line per VAT slot
// of the invoices and the credit note; a new master file with its column names, appended to by
// the second run of the day, whose booking file takes the suffix "_1". The reversal file is
// gone and every document with its positions is handed to accounting.
TEST_F(FibuExportTest, TheBookingFileHoldsHeaderReversalsAndEveryDocumentsLines) {
    // Written in Latin-1, the encoding the booking file is compared in.
    schreibe(pfad("Storno20251.1"), QString::fromUtf8(kStorno1).toLatin1() + "\r\n" +
                                        QString::fromUtf8(kStorno2).toLatin1() + "\r\n");
    fertig("D_2025_250131.1", 3);
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(runner->state().JobOk);
    // Invoice 4711 has two slots and so two lines: 100 + 7 = 107,00 on 8300 and 1000 + 190 =
    // 1190,00 on 8400. The credit note 12 carries a minus sign. The reversal lines stand before
    // the documents.
    EXPECT_EQ(inhalt(pfad("D_2025_250131.1")),
              zeilen({kKopf, kStorno1, kStorno2,
                      "EUR;+;107,00;2;8300;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH",
                      "EUR;+;1190,00;3;8400;4711;;15012025;10001;;;;;MUELLER 1001 Müller GmbH",
                      "EUR;+;107,00;3;8400;4712;;20012025;10001;;;;;MUELLER 1001 Müller GmbH",
                      "EUR;-;107,00;3;8400;12;;22012025;10001;;;;;MUELLER 1001 Müller GmbH"}));
    const QByteArray stammKopf =
        "Konto;Name1;Name2;MatchCode;UmsatzSteuerID;Strasse;Postfach;Plz;Ort;Land;Anrede1;"
        "Anrede2;TitelAkadGrad;Zustellzusatz;Kundennummer;Sprache;Telefon;Fax;TelefonMobil;EMail;"
        "Homepage;Ansprechpartner;Vertreter;Briefanrede;Grussformel\r\n";
    // One record per document, even though all three go to the same address; repeated records are
    // not merged.
    const QByteArray stamm3 = "10001;1001\r\n10001;1001\r\n10001;1001\r\n";
    EXPECT_EQ(inhalt(pfad("Debitoren.1")), stammKopf + stamm3);
    EXPECT_EQ(stand(), kNachher);
    // The exact list also proves that the reversal file was deleted and no pending file is left.
    EXPECT_EQ(dateien(), QStringList({"D_2025_250131.1", "Debitoren.1"}));

    // The first three documents are at 17 now, so the second run picks up just this one.
    beleg({4, 4713, QDate(2025, 1, 30), kMwSt19, 0});
    fertig("D_2025_250131_1.1", 1);
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_EQ(
        inhalt(pfad("D_2025_250131_1.1")),
        zeilen({kKopf, "EUR;+;107,00;3;8400;4713;;30012025;10001;;;;;MUELLER 1001 Müller GmbH"}));
    // The column names are not repeated when the existing master file is extended.
    EXPECT_EQ(inhalt(pfad("Debitoren.1")), stammKopf + stamm3 + "10001;1001\r\n");
}

// The fiscal year from April: the documents of 1 April 2009 to 31 March 2010 go; an older one
// is reported with its business year, a later one waits.
TEST_F(FibuExportTest, TheBusinessYearLimitsTheDocumentsAndOlderOnesAreReported) {
    // The default documents of 2025 would disturb the counts, so the test starts with empty
    // tables.
    vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
    mandant(1, 4);
    // The four dates lie on both sides of the two limits. With April as first month, 31 March 2009
    // still belongs to 2008, 1 April 2009 and 31 March 2010 belong to 2009, and 1 April 2010 to
    // 2010.
    beleg({4, 1, QDate(2009, 3, 31), kMwSt19, 0});
    beleg({4, 2, QDate(2009, 4, 1), kMwSt19, 0});
    beleg({4, 3, QDate(2010, 3, 31), kMwSt19, 0});
    beleg({4, 4, QDate(2010, 4, 1), kMwSt19, 0});
    fertig("D_2009_250131.1", 2);
    // This box comes in addition to the closing one and counts the document of 31 March 2009. The
    // later document of April 2010 is not mentioned.
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Es sind noch 1 ältere Belege zum Export bereit (2008)!"));
    lauf(2009);
    dialogs.verifyAllUsed();
    EXPECT_EQ(stand(), QStringList({"4/1 15 | 15 15", "4/2 17 | 17 17", "4/3 17 | 17 17",
                                    "4/4 15 | 15 15"}));
    // Number and date are checked together, so a digit elsewhere in the file cannot satisfy the
    // test by chance.
    const QByteArray datei = inhalt(pfad("D_2009_250131.1"));
    EXPECT_TRUE(datei.contains(";2;;01042009;") && datei.contains(";3;;31032010;"));
    EXPECT_FALSE(datei.contains(";1;;31032009;") || datei.contains(";4;;01042010;"));
}

// No document of the year: with a reversal file the booking file holds only its lines and the
// reversal file is deleted; with no waiting document and no reversal file the job says so and
// writes nothing.
TEST_F(FibuExportTest, AYearWithoutDocumentsPassesOnlyTheReversalLines) {
    schreibe(pfad("Storno20241.1"), QString::fromUtf8(kStorno1).toLatin1() + "\r\n");
    // Zero new bookings still count as a successful export, because the reversal line was passed
    // on. The waiting documents of 2025 are not older than 2024 and cause no further box.
    fertig("D_2024_250131.1", 0);
    lauf(2024);
    dialogs.verifyAllUsed();
    EXPECT_EQ(inhalt(pfad("D_2024_250131.1")), zeilen({kKopf, kStorno1}));
    EXPECT_FALSE(QFile::exists(pfad("Storno20241.1")));

    // Now nothing waits at all, which leads to the message instead of a file.
    vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Kein Beleg für 2023 zum Fibu-Export vorhanden!\r"
                                  "(Rechnungsausgangsbuch gedruckt?)"));
    lauf(2023);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    // Both files come from the run for 2024; the refused run for 2023 has added none.
    EXPECT_EQ(dateien(), QStringList({"D_2024_250131.1", "Debitoren.1"}));
}

// Up to 100 more exports a day take "_1" to "_101"; then the run is refused before anything
// is written or marked.
TEST_F(FibuExportTest, AfterTheHundredAndFirstExportOfTheDayTheRunIsRefused) {
    // The plain name and the suffixes 1 to 100 are 101 files, so the next free name is "_101", the
    // last one the job accepts.
    schreibe(pfad("D_2025_250131.1"), "alt");
    for (int n = 1; n <= 100; ++n)
        schreibe(pfad("D_2025_250131_") + QString::number(n) + QStringLiteral(".1"), "alt");
    fertig("D_2025_250131_101.1", 3);
    lauf(2025);
    dialogs.verifyAllUsed();
    // Puts the documents back to 15. Without that the second run would have nothing to export, and
    // the limit would not be what stops it.
    vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
    for (const Beleg& b : kBelege)
        beleg(b);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Maximal 100 Exporte pro Mandant und Tag erlaubt!"));
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(stand(), kVorher);
    // 101 prepared files, the one just exported and the master file created with it make 103.
    EXPECT_EQ(dateien().size(), 103);  // 102 booking files and the master file
}

// Payables, whatever their date: one line per VAT split with the expense accounts, a master
// record each, one without splits only that; they are exported (3) afterwards; a receivable
// released alike and a payable not yet released stay.
TEST_F(FibuExportTest, ReleasedPayablesGoWithALinePerSplit) {
    // The tuples hold the kind, the release status and the number of splits. The row numbers run
    // from 5 to 8: two released payables, one not released, one receivable.
    int lfd = 5;
    for (const auto& [art, status, splitts] : {std::tuple{"V", 2, 2}, std::tuple{"V", 2, 0},
                                               std::tuple{"V", 1, 1}, std::tuple{"O", 2, 1}})
        addPlain(*dm->TOffenePosten, {{"ID", lfd},
                                      {"OPArt", QString::fromLatin1(art)},
                                      {"Jahr", 2023},
                                      {"LfdNr", lfd},
                                      {"BelegNummer", "900"},
                                      {"BelegDatum", QDate(2023, 1, 10)},
                                      {"AdresseID", 1001},
                                      {"WaehrungIDa", "EUR"},
                                      {"DebKredKonto", 70000 + lfd++},
                                      {"Bemerkung", "Rechnung"},
                                      {"FiBuStatus", status},
                                      {"FiBuSplitt", splitts},
                                      {"Netto1", 100.0},
                                      {"MwSt1", 19.0},
                                      {"MwStSatzID1", kMwSt19},
                                      {"Netto2", 200.0},
                                      {"MwSt2", 14.0},
                                      {"MwStSatzID2", kMwSt7}});
    // Two payables are announced: the one with splits and the one without, which still gives a
    // master record.
    fertig("K_2025_250131.1", 2);
    // The year is 0 and the records date from 2023, yet they are exported on a day in 2025.
    lauf(0, x::kAktionFibuExportVerbindlichkeiten);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(runner->state().JobOk);
    // Both payables have amounts in two slots, but FiBuSplitt decides how many become lines. Row 5
    // gives 100 + 19 = 119,00 on 3400 and 200 + 14 = 214,00 on 3300; row 6 has 0 splits and gives
    // no line.
    EXPECT_EQ(inhalt(pfad("K_2025_250131.1")),
              zeilen({kKopf, "EUR;-;119,00;9;3400;900;;10012023;70005;;;;;5-Rechnung",
                      "EUR;-;214,00;8;3300;900;;10012023;70005;;;;;5-Rechnung"}));
    EXPECT_TRUE(inhalt(pfad("Kreditoren.1")).endsWith("\r\n70005;1001\r\n70006;1001\r\n"));
    // Rows 5 and 6 move from 2 to 3. Row 7 stays at 1 because it was not released, row 8 at 2
    // because it is a receivable.
    EXPECT_EQ(vx::test::tableRows(*dm, {{dm->TOffenePosten, {"ID", "FiBuStatus"}}}),
              QStringList({"OffenePosten 5 3", "OffenePosten 6 3", "OffenePosten 7 1",
                           "OffenePosten 8 2"}));
    EXPECT_EQ(stand(), kVorher);
}

// With collective debtor accounts a document booked on an account of the pool's range gets its
// booking lines but no master record; a pool that cannot be read stops the job first.
TEST_F(FibuExportTest, APoolAccountGetsNoMasterRecord) {
    // Switches collective accounts on; from here the job needs the account range.
    setSystemSwitches("KontoPool=1\n");
    const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
    ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {4, 4712}));
    b->edit();
    b->fieldByName(QStringLiteral("DebKredKonto")).setValue(30001);
    b->post();
    // poolBereich is still empty, so this run must fail before it writes or marks anything.
    lauf(2025);
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(stand(), kVorher);
    EXPECT_TRUE(dateien().isEmpty());

    // The account 30001 lies inside this range, the account 10001 of the other two documents
    // outside it.
    poolBereich = std::pair{30000, 30010};
    fertig("D_2025_250131.1", 3);
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(inhalt(pfad("D_2025_250131.1")).contains(";4712;;20012025;30001;"));
    EXPECT_TRUE(inhalt(pfad("Debitoren.1")).endsWith("\r\n10001;1001\r\n10001;1001\r\n"));
    // Three line ends: the column names and two records, none for account 30001.
    EXPECT_EQ(inhalt(pfad("Debitoren.1")).count("\r\n"), 3);
    EXPECT_EQ(stand(), kNachher);
}

// The IBM file by hand: its head, the reversal line unchanged, a line of 175 characters per VAT
// slot and its trailer ending with the end-of-file byte; no master file.
TEST_F(FibuExportTest, TheIbmFileByHand) {
    // The current user is a process-wide value. It is put back straight after the run so that
    // later tests do not inherit it.
    const int vorher = vx::core::toolsGlobals().CurrentUserID;
    vx::core::toolsGlobals().CurrentUserID = 1;
    vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
    mandant(2, 0);
    ibmBeleg(4711);
    // 18 characters of text and 157 spaces make 175, the width of a booking line.
    const QByteArray storno = QByteArray("3  BFIA 07R STORNO") + QByteArray(157, ' ');
    schreibe(pfad("Storno20252.1"), storno + "\r\n");
    fertig("D_2025_250131.1", 1);
    lauf(2025);
    dialogs.verifyAllUsed();
    vx::core::toolsGlobals().CurrentUserID = vorher;
    EXPECT_TRUE(runner->state().JobOk);
    // Put together by column. The three dates without separators are the run's day 310125 and
    // twice the document date 150125; the amount 1190,00 has its sign behind it.
    const QByteArray zeile = QString::fromUtf8("3  BFIA 07R Müller GmbH").toLatin1() +
                             QByteArray(7, ' ') + "1" + QByteArray(19, ' ') + "M19" +
                             QByteArray(21, ' ') + "310125150125150125" + QByteArray(13, ' ') +
                             "   4711   8400  10001   4711   4711     1190,00+" +
                             QByteArray(22, ' ');
    // Guards the hand-made line itself: a miscounted gap would otherwise look like an error of the
    // export.
    ASSERT_EQ(zeile.size(), 175);
    // Head and trailer are 153 characters wide, unlike the 175 of the lines between them. The
    // trailer has no line end; the end-of-file byte follows directly.
    EXPECT_EQ(inhalt(pfad("D_2025_250131.1")), QByteArray("I  $3") + QByteArray(148, ' ') + "\r\n" +
                                                   storno + "\r\n" + zeile + "\r\n" + "I  $" +
                                                   QByteArray(149, ' ') + "\x1a");
    EXPECT_EQ(dateien(), QStringList({"D_2025_250131.1"}));
    EXPECT_EQ(stand(), QStringList({"4/4711 17 | 17 17"}));
}

// The Varial file set of the documents: one main record per document, the two-rate invoice
// divided with its tax record in the split file, the master records of the address appended
// to the account and communication files; a second run is refused while the booking file has
// not been read.
TEST_F(FibuExportTest, TheVarialFileSet) {
    // The file set takes its account and communication data from the two records of the real
    // builder.
    echteStammsaetze = true;
    mandant(3, 0);
    // Content already in the account file, to show that the run appends instead of replacing.
    schreibe(pfad("XXSEQIPK"), "alt\r\n");
    fertig("XXSEQINP", 3);
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(runner->state().JobOk);
    // Shortens each record to its first 40 bytes and adds its length without the CR. The record
    // "alt" thus becomes "alt", CR and " 3", since the split at LF leaves the CR in place.
    const auto saetze = [this](const char* datei) {
        QStringList r;
        for (const QByteArray& z : inhalt(pfad(datei)).split('\n'))
            if (!z.isEmpty())
                r << QString::fromLatin1(z.size() > 40 ? z.left(40) : z) +
                         QStringLiteral(" %1").arg(z.size() - 1);
        return r;
    };
    // The invoice with two VAT rates is marked DIV, the other two documents BUC. All three records
    // are 632 bytes long.
    EXPECT_EQ(saetze("XXSEQINP").join(u'|').toStdString(),
              QStringList({"VX0072025012501310000010000100000DIV   1 632",
                           "VX0072025012501310000010000200000BUC   1 632",
                           "VX0072025012501310000010000300000BUC   1 632"})
                  .join(u'|')
                  .toStdString());
    // A single split record, belonging to the first main record; documents with one rate need
    // none.
    EXPECT_EQ(saetze("XXSEQISA").join(u'|').toStdString(),
              "VX00720250125013100000100001000001000100 389");
    // The old line and one account record per document.
    EXPECT_EQ(saetze("XXSEQIPK").size(), 4);
    EXPECT_EQ(saetze("XXSEQIPK").value(0), QStringLiteral("alt\r 3"));
    EXPECT_EQ(saetze("XXSEQIPK").value(1).toStdString(),
              "VX007100010001MUELLER        000   00000 338");
    EXPECT_EQ(saetze("XXSEQIKO").size(), 3);
    EXPECT_EQ(saetze("XXSEQIKO").value(0).right(5), QStringLiteral(" 1333"));
    EXPECT_EQ(stand(), kNachher);

    // Something must be waiting for the second run, so that the unread booking file is the reason
    // for the refusal and not a lack of documents.
    beleg({4, 4713, QDate(2025, 1, 30), kMwSt19, 0});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Im Export-Verzeichnis liegen noch unverarbeitete "
                                  "Buchungsdaten!\r") +
                       ordner);
    // Kept to prove that the refused run leaves the unread data untouched.
    const QByteArray vorher = inhalt(pfad("XXSEQINP"));
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_EQ(inhalt(pfad("XXSEQINP")), vorher);
    EXPECT_EQ(stand(), QStringList({"4/4711 17 | 17 17", "4/4712 17 | 17 17", "4/4713 15 | 15 15",
                                    "5/12 17 | 17 17"}));
}

// A Varial record that cannot be built leaves no booking or split file, the master files as
// they were and nothing marked.
TEST_F(FibuExportTest, AFailedVarialRecordLeavesEverythingAsItWas) {
    echteStammsaetze = true;
    mandant(3, 0);
    schreibe(pfad("XXSEQIPK"), "alt\r\n");
    const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
    ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {5, 12}));
    b->edit();
    // A code without a row. The credit note is the third document, so records for the two invoices
    // have been built by the time the failure occurs and must be thrown away.
    b->fieldByName(QStringLiteral("MwStSatzID1")).setValue(99);
    b->post();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fibu: Umsatzsteuer-Kennung 99 nicht gefunden!\nGutschrift 12"));
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    // None of the other files of the set may appear, neither finished nor pending.
    EXPECT_EQ(dateien(), QStringList({"XXSEQIPK"}));
    EXPECT_EQ(inhalt(pfad("XXSEQIPK")), "alt\r\n");
    EXPECT_EQ(stand(), kVorher);
}

// A failure scenario: vorher brings the failure about, nachher undoes it so that the next scenario
// starts from the same state. They work on the fixture from outside, which is why it makes its
// members public.
struct FehlerFall {
    const char* name;
    std::function<void(FibuExportTest&)> vorher, nachher;
    const char* box;  // the error box, a pattern; "" none
};

// All or nothing: a failed write of a document or of its positions' status, a builder failing
// at the third document, a document whose status changed while the file was written and a stop
// during the marking book nothing and leave no booking file; the master file and the reversal
// file stay byte for byte.
TEST_F(FibuExportTest, AFailureAnywhereLeavesNoFileAndNothingMarked) {
    const FehlerFall faelle[] = {
        {"Beleg-Schreibfehler",
         [](FibuExportTest& t) { vx::test::failWrites(*t.dm, *t.dm->TBelege, "UPDATE", true); },
         [](FibuExportTest& t) { vx::test::failWrites(*t.dm, *t.dm->TBelege, "UPDATE", false); },
         "."},
        {"Positionen-Schreibfehler",
         [](FibuExportTest& t) {
             // The document's status goes first and its positions fail afterwards, so the
             // document's change has to be taken back as well.
             vx::test::failWrites(*t.dm, *t.dm->TBelegPositionen, "UPDATE", true);
         },
         [](FibuExportTest& t) {
             vx::test::failWrites(*t.dm, *t.dm->TBelegPositionen, "UPDATE", false);
         },
         "."},
        {"Zeile des dritten Belegs",
         [](FibuExportTest& t) {
             const auto b = vx::test::cursorOn(*t.dm, *t.dm->TBelege);
             ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {5, 12}));
             b->edit();
             // The third document gets the code without accounts; two documents are already built
             // when the builder fails.
             b->fieldByName(QStringLiteral("MwStSatzID1")).setValue(kMwStOhneKonten);
             b->post();
             // The builder shows its own box before the run reports its error. The box of the
             // scenario covers just the second, so the first is scripted here.
             t.dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("^Fibu")));
         },
         [](FibuExportTest& t) {
             const auto b = vx::test::cursorOn(*t.dm, *t.dm->TBelege);
             ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {5, 12}));
             b->edit();
             b->fieldByName(QStringLiteral("MwStSatzID1")).setValue(kMwSt19);
             b->post();
         },
         "^GetFibuSatz2-1$"},
        {"Status geändert",
         [](FibuExportTest& t) {
             // Changes the status while the export is being put together. The job must notice at
             // the marking that the document is no longer at 15.
             t.stammsatzTun = [&t] {
                 const auto b = vx::test::cursorOn(*t.dm, *t.dm->TBelege);
                 if (b->locate(QStringLiteral("GruppeID;ID"), {5, 12})) {
                     b->edit();
                     b->fieldByName(QStringLiteral("Status")).setValue(16);
                     b->post();
                 }
             };
         },
         [](FibuExportTest& t) {
             // The hook is removed first, then the status restored, since stand() is compared with
             // the initial state after this step.
             t.stammsatzTun = nullptr;
             const auto b = vx::test::cursorOn(*t.dm, *t.dm->TBelege);
             ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {5, 12}));
             b->edit();
             b->fieldByName(QStringLiteral("Status")).setValue(15);
             b->post();
         },
         "^Falscher Status: 12 "},
        {"Abbruch beim Buchen", [](FibuExportTest& t) { t.abbruchNach = t.gesetzt + 2; },
         [](FibuExportTest& t) { t.abbruchNach = -1; }, ""},
    };
    const QByteArray stornoInhalt = QString::fromUtf8(kStorno1).toLatin1() + "\r\n";
    // Both files exist beforehand, so the checks can show that a failed run neither extends the
    // master file nor deletes the reversal file.
    schreibe(pfad("Storno20251.1"), stornoInhalt);
    schreibe(pfad("Debitoren.1"), "alt\r\n");
    for (const FehlerFall& c : faelle) {
        SCOPED_TRACE(c.name);
        c.vorher(*this);
        // An empty pattern means the run must end without a box, as it does when stopped during
        // the marking.
        if (*c.box)
            dialogs.expectMatch(MessageKind::Error, QRegularExpression(QString::fromUtf8(c.box)));
        lauf(2025);
        // Undone before the checks, because some scenarios changed a document themselves and the
        // state is compared with kVorher.
        if (c.nachher)
            c.nachher(*this);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(runner->state().JobOk);
        EXPECT_EQ(stand(), kVorher);
        // Exact list: a booking file under its final or its pending name would fail here.
        EXPECT_EQ(dateien(), QStringList({"Debitoren.1", "Storno20251.1"}));
        EXPECT_EQ(inhalt(pfad("Debitoren.1")), "alt\r\n");
        EXPECT_EQ(inhalt(pfad("Storno20251.1")), stornoInhalt);
    }
}

// Forwards every box to the script and notes whether a transaction was open while it showed.
class TransaktionsZeuge final : public vx::ui::DialogService {
public:
    // Installs itself and keeps the service that was active before, to which it forwards. The
    // destructor puts that one back, so the object has to live exactly as long as it should
    // observe.
    TransaktionsZeuge(vx::db::Database& db)
        : db_(db), vorher_(vx::ui::installDialogService(this)) {}
    ~TransaktionsZeuge() override { vx::ui::installDialogService(vorher_); }
    vx::ui::DialogResult message(const vx::ui::MessageRequest& r) override {
        // Noted before forwarding, so the value is the state at the moment the box appears.
        offen << db_.inTransaction();
        return vorher_->message(r);
    }
    std::optional<QString> input(const vx::ui::InputRequest& r) override {
        return vorher_->input(r);
    }
    QStringList chooseFiles(const vx::ui::FileRequest& r) override {
        return vorher_->chooseFiles(r);
    }
    // One entry per message box in the order shown; input and file dialogs are passed on without
    // an entry.
    QList<bool> offen;

private:
    vx::db::Database& db_;
    vx::ui::DialogService* vorher_;
};

// The documents are read in one transaction, but no box shows while it is open: the builder's
// box about the third document and the run's own box come after the reads, in their order, and
// nothing is booked.
TEST_F(FibuExportTest, TheBuildersBoxesShowAfterTheReadTransaction) {
    QList<bool> gelesen;
    // Gives the counterpart: during the reading a transaction must be open. Without it the test
    // would also pass if the job used no transaction at all.
    stammsatzTun = [this, &gelesen] { gelesen << dm->database()->inTransaction(); };
    {
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {5, 12}));
        b->edit();
        b->fieldByName(QStringLiteral("MwStSatzID1")).setValue(kMwStOhneKonten);
        b->post();
    }
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("^Fibu: ")));
    dialogs.expect(MessageKind::Error, QStringLiteral("GetFibuSatz2-1"));
    // Created after the boxes are scripted and before the run; it goes away at the end of the
    // test, ahead of the fixture.
    TransaktionsZeuge zeuge(*dm->database());
    lauf(2025);
    dialogs.verifyAllUsed();
    // Three requests for master records, one for each document, all inside the transaction; the
    // two boxes checked next came outside it.
    EXPECT_EQ(gelesen, QList<bool>({true, true, true}));
    EXPECT_EQ(zeuge.offen, QList<bool>({false, false}));
    EXPECT_EQ(stand(), kVorher);
    EXPECT_TRUE(dateien().isEmpty()) << dateien().join(u' ').toStdString();
}

// The IBM file goes onto the file the settings name for the floppy once the user has put one
// in: copied whole, an older one replaced only after Yes; Cancel copies nothing; a copy that
// fails is offered again while the user says Yes and leaves no part of a file behind.
TEST_F(FibuExportTest, TheIbmFileGoesOntoTheFloppyFileTheSettingsName) {
    const int vorher = vx::core::toolsGlobals().CurrentUserID;
    vx::core::toolsGlobals().CurrentUserID = 1;
    vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
    mandant(2, 0);
    ibmBeleg(4711);
    // A file in the test's folder plays the floppy, so no drive is needed.
    const QString diskette = program.path() + QStringLiteral("/FI.DF");
    ASSERT_TRUE(vx::core::IniFile::writeString(TDatenModulIni::IniFileName(),
                                               QStringLiteral("System"),
                                               QStringLiteral("FibuDiskette"), diskette));
    const QString einlegen = QStringLiteral(
        "Neue Buchungen : 1\rStorno : %1\rLegen Sie eine "
        "Diskette in Laufwerk A:!");
    const QString ueberschreiben =
        QStringLiteral("Auf der Diskette befindet sich bereits eine Fibu-Datei!\rÜberschreiben?");
    // Present for the first run, which uses it up. That is why the first question names 1 reversal
    // and the later ones 0.
    schreibe(pfad("Storno20252.1"),
             QByteArray("3  BFIA 07R STORNO") + QByteArray(157, ' ') + "\r\n");
    // The target does not exist yet, so the question about overwriting is not asked.
    dialogs.expect(MessageKind::Confirmation, einlegen.arg(1), vx::ui::DialogResult::Ok);
    dialogs.expect(MessageKind::Information, QStringLiteral("Fibu-Datei auf Diskette kopiert!"));
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(runner->state().JobOk);
    const QByteArray erste = inhalt(pfad("D_2025_250131.1"));
    ASSERT_TRUE(erste.endsWith('\x1a'));
    EXPECT_EQ(inhalt(diskette), erste);

    // A further run with the answers the user gives, the export file it writes, the copy target
    // and what the target must contain afterwards.
    struct Fall {
        const char* name;
        std::function<void()> antworten;
        const char* datei;
        QString ziel;
        QByteArray danach;  // empty: the run's file
    };
    // The folder in this path does not exist, so creating the copy fails each time.
    const QString fehlt = program.path() + QStringLiteral("/fehlt/FI.DF");
    const Fall faelle[] = {
        {"Ja ersetzt die alte",
         [&] {
             dialogs.expect(MessageKind::Confirmation, einlegen.arg(0), vx::ui::DialogResult::Ok);
             dialogs.expect(MessageKind::Confirmation, ueberschreiben, vx::ui::DialogResult::Yes);
             dialogs.expect(MessageKind::Information,
                            QStringLiteral("Fibu-Datei auf Diskette kopiert!"));
         },
         "D_2025_250131_1.1",
         diskette,
         {}},
        {"Nein behält sie",
         [&] {
             dialogs.expect(MessageKind::Confirmation, einlegen.arg(0), vx::ui::DialogResult::Ok);
             // After No the old content stays, while the export itself has taken place and used up
             // a suffix.
             dialogs.expect(MessageKind::Confirmation, ueberschreiben, vx::ui::DialogResult::No);
         },
         "D_2025_250131_2.1", diskette, "vorher"},
        {"Abbrechen kopiert nichts",
         [&] {
             // Cancel comes before the target is looked at, so there is no second question
             // although a file is there.
             dialogs.expect(MessageKind::Confirmation, einlegen.arg(0),
                            vx::ui::DialogResult::Cancel);
         },
         "D_2025_250131_3.1", diskette, "vorher"},
        {"Fehler erneut versucht",
         [&] {
             dialogs.expect(MessageKind::Confirmation, einlegen.arg(0), vx::ui::DialogResult::Ok);
             // Yes leads to a second attempt, which fails too and asks again; No ends it. Two
             // error boxes therefore appear.
             for (const auto antwort : {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No})
                 dialogs.expectMatch(
                     MessageKind::Error,
                     QRegularExpression(QStringLiteral("^IO-Error .+\rErneut versuchen\\?$")),
                     antwort);
         },
         "D_2025_250131_4.1", fehlt, "<fehlt>"},
    };
    // Each pass needs a new number: the document of the pass before is already booked and would
    // not be exported again.
    int id = 4800;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // Gives the target known content for the overwrite cases, whatever the previous case left
        // in it.
        if (c.ziel == diskette)
            schreibe(diskette, "vorher");
        ASSERT_TRUE(vx::core::IniFile::writeString(TDatenModulIni::IniFileName(),
                                                   QStringLiteral("System"),
                                                   QStringLiteral("FibuDiskette"), c.ziel));
        ibmBeleg(++id);
        c.antworten();
        lauf(2025);
        dialogs.verifyAllUsed();
        // The run counts as successful even when nothing was copied; the booking does not depend
        // on the copy.
        EXPECT_TRUE(runner->state().JobOk);
        const QByteArray datei = inhalt(pfad(c.datei));
        ASSERT_TRUE(datei.endsWith('\x1a'));
        EXPECT_EQ(inhalt(c.ziel), c.danach.isEmpty() ? datei : c.danach);
        // The copy is made under an auxiliary name next to the target, and that file must not
        // remain in any of the cases.
        EXPECT_FALSE(QFile::exists(c.ziel + QStringLiteral(".neu")));
    }
    vx::core::toolsGlobals().CurrentUserID = vorher;
}

// With the archive in use a booked run files its booking file and then its master file there,
// copies that stay in the export folder; a file the archive does not take ends the filing; a
// run that booked nothing files nothing.
TEST_F(FibuExportTest, TheBookedFilesGoIntoTheArchiveOneAfterTheOther) {
    archivBereit = true;
    fertig("D_2025_250131.1", 3);
    lauf(2025);
    dialogs.verifyAllUsed();
    // The middle part is empty because no separate archive name is given for these two files.
    EXPECT_EQ(abgelegt, QStringList({"D_2025_250131.1||Fibu-Export DATEV Buchungssätze",
                                     "Debitoren.1||Fibu-Export DATEV Debitoren&Kreditoren"}));

    abgelegt.clear();
    // The archive refuses the first file. The list below then ends with the booking file: the
    // master file is not offered any more.
    archivNimmt = 0;
    beleg({4, 4713, QDate(2025, 1, 30), kMwSt19, 0});
    fertig("D_2025_250131_1.1", 1);
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_EQ(abgelegt, QStringList({"D_2025_250131_1.1||Fibu-Export DATEV Buchungssätze"}));

    abgelegt.clear();
    archivNimmt = 100;
    // The code without accounts makes the run fail, so nothing may reach the archive although it
    // would accept files again.
    beleg({4, 4714, QDate(2025, 1, 30), kMwStOhneKonten, 0});
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("^Fibu")));
    dialogs.expect(MessageKind::Error, QStringLiteral("GetFibuSatz2-1"));
    lauf(2025);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(runner->state().JobOk);
    EXPECT_TRUE(abgelegt.isEmpty()) << qPrintable(abgelegt.join(u','));
}

// A Varial run with cent correction keeps a rounding log while the archive is in use: a
// corrected cent is logged and the log moves into the archive after the run's four files; a
// run without a correction leaves no log.
TEST_F(FibuExportTest, TheVarialRoundingLogGoesIntoTheArchiveWhenItHoldsALine) {
    TDatenModulIni* ini = DatenModulIni();
    ASSERT_TRUE(ini);
    // A setting shared with other tests, so it is switched off again after each run, before the
    // checks.
    ini->Fibu.CentKorrektur = true;
    archivBereit = true;
    echteStammsaetze = true;
    mandant(3, 0);
    {
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {4, 4711}));
        b->edit();
        // The net amount the positions are measured against when cents are corrected.
        b->fieldByName(QStringLiteral("BetragNetto")).setValue(100.0);
        b->post();
    }
    // Gives both positions quantity 1, the same account and the same VAT code; the first costs
    // 50.00 and the second the given price. The sum alone decides whether there is a cent to
    // correct.
    const auto preise = [this](double zweite) {
        const auto p = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
        for (const auto& [id, preis] : {std::pair{1, 50.0}, std::pair{2, zweite}}) {
            ASSERT_TRUE(p->locate(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, 4711, id}));
            p->edit();
            p->fieldByName(QStringLiteral("FiBuKontoEx")).setValue(8400);
            p->fieldByName(QStringLiteral("MwStSatzID")).setValue(kMwSt19);
            p->fieldByName(QStringLiteral("Menge")).setValue(1.0);
            p->fieldByName(QStringLiteral("EinzelPreis")).setValue(preis);
            p->post();
        }
    };
    // The log is created in the program folder, not in the export folder, so dateien() would not
    // find it. The wildcard allows for an addition to its name.
    const auto logs = [this] {
        return QDir(program.path()).entryList({QStringLiteral("FibuExport-Rundung*")}, QDir::Files);
    };
    // 50.00 + 49.99 = 99.99 is one cent short of the net amount of 100.00 and forces a correction.
    preise(49.99);
    fertig("XXSEQINP", 3);
    lauf(2025);
    dialogs.verifyAllUsed();
    ini->Fibu.CentKorrektur = false;
    EXPECT_TRUE(runner->state().JobOk);
    ASSERT_EQ(abgelegt.size(), 5) << qPrintable(abgelegt.join(u','));
    EXPECT_EQ(abgelegt.mid(0, 4), QStringList({"XXSEQINP||Fibu-Export Varial Buchungssätze",
                                               "XXSEQISA||Fibu-Export Varial Steueraufteilung",
                                               "XXSEQIPK||Fibu-Export Varial Debitoren&Kreditoren",
                                               "XXSEQIKO||Fibu-Export Varial Kommunikationdaten"}));
    // Just the end is compared, because the local name of the log may differ from the name it gets
    // in the archive.
    EXPECT_TRUE(abgelegt[4].endsWith("|FibuExport-Rundung.txt|FibuExport-Rundung|verschoben"))
        << qPrintable(abgelegt[4]);
    const QList<QByteArray> log = rundung.split('\n');
    ASSERT_GE(log.size(), 4) << rundung.data();
    // Searched for instead of expected at the start, since other text may precede the heading. The
    // corrected amount has to follow it.
    const qsizetype kopf = rundung.indexOf("Rundungen bei Varial-Einzelkontenexport\r\n\r\n");
    ASSERT_GE(kopf, 0) << rundung.data();
    EXPECT_TRUE(rundung.mid(kopf).contains("Betrag: ")) << rundung.data();
    EXPECT_TRUE(logs().isEmpty());

    // An unread booking file would make the job refuse the next run.
    QFile::remove(pfad("XXSEQINP"));
    abgelegt.clear();
    ini->Fibu.CentKorrektur = true;
    vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
    // Only the invoice 4711 this time; its positions are priced below.
    beleg(kBelege[0]);
    {
        const auto b = vx::test::cursorOn(*dm, *dm->TBelege);
        ASSERT_TRUE(b->locate(QStringLiteral("GruppeID;ID"), {4, 4711}));
        b->edit();
        b->fieldByName(QStringLiteral("BetragNetto")).setValue(100.0);
        b->post();
    }
    // 50.00 + 50.00 meets the net amount exactly, so there is nothing to log.
    preise(50.0);
    fertig("XXSEQINP", 1);
    lauf(2025);
    dialogs.verifyAllUsed();
    ini->Fibu.CentKorrektur = false;
    // Four files instead of five: without a correction no log is offered to the archive, and none
    // is left in the program folder.
    EXPECT_EQ(abgelegt.size(), 4) << qPrintable(abgelegt.join(u','));
    EXPECT_TRUE(logs().isEmpty()) << qPrintable(logs().join(u','));
}

// The job in a second process killed at each write and inside each commit: after the next start
// either no document is marked and no booking file is in place, or every document is marked and
// the whole booking file lies in place or, killed before it was put there, under its pending
// name.
TEST_F(FibuExportTest, AKilledRunMarksAllWithTheWholeFileOrNothing) {
    const QString ziel = pfad("D_2025_250131.1");
    // Where the booking file waits until it is moved to its final name.
    const QString wartend = x::PendingExportFile::pendingPathOf(ziel);
    // Makes the attempts independent: without the removal, a file from an earlier attempt could
    // pass for the result of the current one.
    const auto aufraeumen = [&] {
        QFile::remove(ziel);
        QFile::remove(wartend);
        vx::test::deleteAllRows(*dm, {dm->TBelege, dm->TBelegPositionen});
        for (const Beleg& b : kBelege)
            beleg(b);
    };
    // With 0 the probe is not killed. This complete run supplies the reference content and shows
    // that the probe works at all.
    ASSERT_TRUE(kinder.run({program.path(), QStringLiteral("0")})) << qPrintable(kinder.output());
    // The other process has changed the tables, so the client is opened again before they are
    // read. After a kill this is also the next start the test speaks of.
    openClient(1);
    ASSERT_EQ(stand(), kNachher);
    const QByteArray ganz = inhalt(ziel);
    ASSERT_TRUE(ganz.contains(";4711;") && ganz.contains(";12;"));
    // Repeats the run with changing kill points; durch tells the helper that the process got to
    // its end. A positive n counts writes, a negative one commits.
    const int kills = vx::test::eachWriteKilled(40, [&](int n, bool& durch) {
        aufraeumen();
        durch = kinder.run({program.path(), QString::number(n)});
        openClient(1);
        const QStringList jetzt = stand();
        // Nothing marked: the run must have been cut short and the final name must be free. A
        // pending file is allowed here, as the kill may have come after it was written.
        if (jetzt == kVorher) {
            EXPECT_FALSE(durch) << n;
            EXPECT_FALSE(QFile::exists(ziel)) << "killed at " << n;
            return;
        }
        // Otherwise all three documents must be marked; a mixed state is an error.
        EXPECT_EQ(jetzt, kNachher) << "killed at " << n << qPrintable(kinder.output());
        // A kill between the commit and the move leaves the file under its pending name. It must
        // be complete there, so it has to be fully written before the marking is committed.
        EXPECT_EQ(QFile::exists(ziel) ? inhalt(ziel) : inhalt(wartend), ganz) << "killed at " << n;
    });
    // Three documents with their positions at least.
    EXPECT_GE(kills, 3);
}

}  // namespace
}  // namespace fibu_export_test
