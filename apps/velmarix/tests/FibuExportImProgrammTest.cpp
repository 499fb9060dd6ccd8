// The document list's "&Fibu-Export" in the program: after the business year the runner's job
// writes the year's waiting invoice to the accounting file and hands it to accounting with its
// position; an invoice of the year before stays waiting and is reported.
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/InvoiceStatusLines.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "batch/jobs/CoreJobs.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/SpinEditPlus.h"
#include "printforms/OwnCursor.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using vx::test::addPlain;
using vx::ui::MessageKind;

// Chooses the accounting export from the document list and from the payables list, then checks the
// files it writes, the status it leaves behind and the entries it puts into the file archive. The
// constructor seeds two invoices waiting with status 15, fixes the day at 31.1.2025 and scripts
// the windows to choose 2025. A test therefore has to script only the message boxes, and must do
// so before the command runs. The derived fixtures differ only in the settings' lines they hand
// up, which reach the base class before the client's parts are built.
class FibuExportImProgrammTest : public vx::test::ClientFixture {
protected:
    // `schalter`: the settings' lines the client starts with.
    explicit FibuExportImProgrammTest(const QByteArray& schalter = {})
        : ClientFixture(vx::test::ClientStage::LoggedIn, schalter),
          uhr(QDate(2025, 1, 31)),
          client(*dm) {
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        vx::batch::installPeriodDialog(perioden);
        {
            // The check on locate is an EXPECT because gtest's ASSERT macros cannot be used in a
            // constructor. The value 1 makes the export write the DATEV files; the Varial test
            // overwrites it with 3.
            const auto m = vx::printforms::ownCursor(mandanten());
            EXPECT_TRUE(m->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
            m->edit();
            m->fieldByName(QStringLiteral("FiBuSchnittstelle")).setValue(1);
            m->post();
        }
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"InternationalIDa", "EUR"}});
        addPlain(
            *dm->TAdressen,
            {{"ID", 1001}, {"MatchCode", "MUELLER"}, {"LandIDa", "D"}, {"DebitorenKonto", 10001}});
        addPlain(*dm->TMwStSaetze, {{"ID", 72}, {"FiBuKontoVK", 8400}, {"FiBuKontoVKBU", 3}});
        // Both invoices wait alike and only the date tells them apart. 4711 lies in the chosen
        // year 2025, 4700 two days before it begins, so the export must report 4700 and leave it
        // at 15.
        for (const auto& [id, datum] :
             {std::pair{4711, QDate(2025, 1, 15)}, std::pair{4700, QDate(2024, 12, 30)}}) {
            addPlain(*dm->TBelege, {{"GruppeID", 4},
                                    {"ID", id},
                                    {"Typ", 1},
                                    {"ArtID", 4},
                                    {"AdresseID", 1001},
                                    {"Matchcode", "MUELLER"},
                                    {"DebKredKonto", 10001},
                                    {"WaehrungIDa", "EUR"},
                                    {"Belegdatum", datum},
                                    {"MwStPosSumme1", 100.0},
                                    {"MwStBetrag1", 19.0},
                                    {"MwStSatzID1", 72},
                                    {"Status", 15},
                                    {"StatusGruppe", 6}});
            addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                             {"BelegID", id},
                                             {"ID", 1},
                                             {"ID2", 0},
                                             {"BelegStatus", 15}});
        }
        vx::test::chooseYear(windows, 2025);
        vx::test::runJobsToTheirEnd(windows);
    }
    // Also runs for the derived fixtures. The period dialog goes while perioden is still alive,
    // since members are destroyed only after this body.
    ~FibuExportImProgrammTest() override {
        vx::test::endProgramWindows();
        vx::ui::setPeriodDialog(nullptr);
    }

    // Each invoice's status and its position's.
    QStringList stand() {
        QStringList zeilen = vx::test::invoiceStatusLines(
            *dm, [](vx::db::Field& status) { return status.asString(); });
        // 4711 is added before 4700, so sorting fixes the order the tests compare with.
        zeilen.sort();
        return zeilen;
    }

    // The document list's item: the year's invoice exported, the one of the year before
    // reported as waiting.
    void exportiertMitAelterem() {
        // The carriage return after the 1 ends the number, so a count of 10 would not match. The
        // rest of the text, with the file's name, is left open.
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("^Neue Buchungen : 1\r")));
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("^Es sind noch 1 ältere Belege")));
        // A failing ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("FibuExport1")));
        dialogs.verifyAllUsed();
    }

    // Opens the payables list as the main menu does and chooses `befehl` there once `vorher` has
    // scripted its boxes; whether the command ran.
    bool inDerVerbindlichkeitenListe(const QString& befehl, const std::function<void()>& vorher) {
        bool geklickt = false;
        // The handler holds this call's locals by reference, so the list has to open within this
        // call. If it never opens, geklickt stays false and the caller's check fails.
        windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& f) {
            auto& liste = static_cast<TFormOffenePosten&>(f);
            EXPECT_TRUE(liste.windowTitle().startsWith("Verbindlichkeiten - "));
            // Comes before the click because the command's boxes appear during klick and need
            // their scripted answers by then.
            vorher();
            geklickt = liste.klick(befehl);
            f.reject();
            return vx::ui::DialogResult::Cancel;
        });
        for (vx::db::Table* t : {dm->TOffenePosten, dm->TOPMahn})
            t->refresh();
        // The main window creates the module's window once.
        EXPECT_TRUE(
            vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
        // Handed over as the widget the item is chosen from, so it has to live until run returns.
        auto* ursprung = new QWidget;
        vx::ui::catalogue().run(QStringLiteral("bersichtEingangsRechnungen1"), ursprung);
        delete ursprung;
        return geklickt;
    }

    // Members are initialised in the order they are declared, not in that of the constructor's
    // list: the clock, then rechte and ablage, and only then client. rechte and ablage matter for
    // what their initialisers do, so moving client above them would build it before the right is
    // granted and the directory made.
    vx::core::FixedClock uhr;
    // The open-items module is the employee's before the client's parts are installed.
    bool rechte = [] { return vx::core::BenutzerRechte().ModulOffenePosten = true; }();
    // The archive's store, for a client that uses it.
    bool ablage = QDir().mkpath(program.path() + QStringLiteral("/Ablage"));
    vx::app::ClientAssembly client;
    vx::batch::PeriodFields perioden;
    vx::test::ScriptedWindows windows;
};

TEST_F(FibuExportImProgrammTest, TheDocumentListsItemWritesTheYearsInvoiceAndMarksIt) {
    // The name is built from the chosen year and the fixed day: 2025, then 31.1.2025 as 250131,
    // with the client's ID as the extension.
    const QString datei =
        dm->Datenpfad + QStringLiteral("Fibu/D_2025_250131.") + QString::number(dm->Mandant.ID);
    dialogs.expect(
        MessageKind::Information,
        QStringLiteral("Neue Buchungen : 1\rExportiert nach \"") + datei + QStringLiteral("\"."));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Es sind noch 1 ältere Belege zum Export bereit (2024)!"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("FibuExport1")));
    dialogs.verifyAllUsed();
    ASSERT_FALSE(windows.shown().isEmpty());
    EXPECT_EQ(windows.shown().first(), QStringLiteral("TDlgJahrMonat"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    ASSERT_EQ(zeilen.size(), 3);  // header, the invoice's line, nothing after the last CR LF
    // Traced from the seeded invoice: net 100 plus tax 19 gives 119,00, then come 3 and 8400 from
    // rate 72, the invoice's ID 4711, its date 15.1.2025 as 15012025 and the debtor's account
    // 10001.
    EXPECT_TRUE(zeilen[1].startsWith("EUR;+;119,00;3;8400;4711;;15012025;10001;"))
        << zeilen[1].data();
    EXPECT_EQ(stand(), QStringList({"4700 15 15", "4711 17 17"}));
    EXPECT_FALSE(dm->bookingLock().held());
}

// The payables list's "Fibu-Export" in the program: the runner's job writes the released
// payable and marks it exported.
TEST_F(FibuExportImProgrammTest, ThePayablesListsItemWritesTheReleasedPayable) {
    {
        // The supplier's own account: its master record goes to the creditors' file.
        const auto a = vx::test::cursorOn(*dm, *dm->TAdressen);
        ASSERT_TRUE(a->locate(QStringLiteral("ID"), {1001}));
        a->edit();
        a->fieldByName(QStringLiteral("KreditorenKonto")).setValue(70005);
        a->post();
    }
    // The payable starts as released with FiBuStatus 2, which the export has to raise to 3. Its
    // address and account match the record prepared above.
    addPlain(*dm->TOffenePosten, {{"ID", 5},
                                  {"OPArt", "V"},
                                  {"Jahr", 2025},
                                  {"LfdNr", 5},
                                  {"BelegNummer", "900"},
                                  {"BelegDatum", QDate(2025, 1, 10)},
                                  {"AdresseID", 1001},
                                  {"WaehrungIDa", "EUR"},
                                  {"DebKredKonto", 70005},
                                  {"Status", "O"},
                                  {"FiBuStatus", 2},
                                  {"FiBuSplitt", 1},
                                  {"Netto1", 100.0},
                                  {"MwSt1", 19.0},
                                  {"MwStSatzID1", 72}});
    {
        // The constructor gave rate 72 only its VK pair, so the EK pair is added here, before the
        // payable is exported.
        const auto m = vx::test::cursorOn(*dm, *dm->TMwStSaetze);
        ASSERT_TRUE(m->locate(QStringLiteral("ID"), {72}));
        m->edit();
        m->fieldByName(QStringLiteral("FiBuKontoEK")).setValue(3400);
        m->fieldByName(QStringLiteral("FiBuKontoEKBU")).setValue(9);
        m->post();
    }
    const QString datei =
        dm->Datenpfad + QStringLiteral("Fibu/K_2025_250131.") + QString::number(dm->Mandant.ID);
    // The two seeded invoices do not count here: the box reports one new booking, and none about
    // older documents follows.
    EXPECT_TRUE(inDerVerbindlichkeitenListe(QStringLiteral("FibuExport1"), [&] {
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Neue Buchungen : 1\rExportiert nach \"") + datei +
                           QStringLiteral("\"."));
    }));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFile::exists(datei));
    QFile stamm(dm->Datenpfad + QStringLiteral("Fibu/Kreditoren.") +
                QString::number(dm->Mandant.ID));
    ASSERT_TRUE(stamm.open(QIODevice::ReadOnly));
    // The line break in front ties 70005 to the start of a line, so the same number in another
    // field would not satisfy the check. MUELLER is the address's MatchCode.
    EXPECT_TRUE(stamm.readAll().contains("\r\n70005;;;MUELLER;")) << "master record";
    const auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
    ASSERT_TRUE(op->locate(QStringLiteral("ID"), {5}));
    EXPECT_EQ(op->fieldByName(QStringLiteral("FiBuStatus")).asInteger(), 3);
}

// The payables list's "Fibu-Export stornieren" in the program: after both questions the job
// sets the exported payable back to released.
TEST_F(FibuExportImProgrammTest, ThePayablesListsResetSetsTheExportedPayableBack) {
    addPlain(*dm->TOffenePosten, {{"ID", 5},
                                  {"OPArt", "V"},
                                  {"Jahr", 2025},
                                  {"LfdNr", 5},
                                  {"AdresseID", 1001},
                                  {"Status", "O"},
                                  {"FiBuStatus", 3}});
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = true;
    EXPECT_TRUE(inDerVerbindlichkeitenListe(QStringLiteral("FibuExportstornieren1"), [&] {
        // The answers differ because the questions do: Yes agrees to the reset, while No to the
        // second means there was no change of mind, so the job goes on.
        dialogs.expectMatch(MessageKind::Confirmation,
                            QRegularExpression(QStringLiteral(
                                "^Den gesamten Fibu-Export der Eingangsrechnungen des Mandanten\r"
                                ".*\rzurücksetzen\\?$")),
                            vx::ui::DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       vx::ui::DialogResult::No);
    }));
    dialogs.verifyAllUsed();
    const auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
    ASSERT_TRUE(op->locate(QStringLiteral("ID"), {5}));
    EXPECT_EQ(op->fieldByName(QStringLiteral("FiBuStatus")).asInteger(), 2);
}

// A client whose file archive is in use.
class FibuExportArchivImProgrammTest : public FibuExportImProgrammTest {
protected:
    // The directory named in these lines is the one the ablage member creates before client is
    // built.
    FibuExportArchivImProgrammTest()
        : FibuExportImProgrammTest("Protokoll=0\n[DateiAblage]\nStatisch=%Ablage") {}
};

// The export's booking file and master file go into the archive of the documents as the
// system's files; the files stay in the export folder.
TEST_F(FibuExportArchivImProgrammTest, TheExportsFilesGoIntoTheArchive) {
    // The directory is made in a member's initialiser, which does not report a failure, so the
    // result is checked here first.
    ASSERT_TRUE(ablage);
    const QString ordner = dm->Datenpfad + QStringLiteral("Fibu/");
    const QString mandant = QString::number(dm->Mandant.ID);
    ASSERT_NO_FATAL_FAILURE(exportiertMitAelterem());
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("D_2025_250131.") + mandant));
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("Debitoren.") + mandant));
    vx::calendar::FileArchive* archiv = vx::calendar::fileArchive();
    ASSERT_TRUE(archiv && archiv->module());
    const std::unique_ptr<vx::db::Table> eintraege =
        archiv->module()->cursorOn(QStringLiteral("DateiAblage"));
    // Entries are collected without a filter, so the comparison below also fails if the export
    // files anything else or the same file twice. Order counts: first the booking file, then the
    // master file.
    QStringList abgelegt;
    for (eintraege->first(); !eintraege->eof(); eintraege->next())
        abgelegt << eintraege->fieldByName(QStringLiteral("Beschreibung")).asString() + u' ' +
                        eintraege->fieldByName(QStringLiteral("GruppeIDa")).asString();
    EXPECT_EQ(abgelegt, QStringList({"Fibu-Export DATEV Buchungssätze VELMARIX",
                                     "Fibu-Export DATEV Debitoren&Kreditoren VELMARIX"}));
}

// A client whose booking lines carry the archive link of their document.
class FibuExportDateiLinkImProgrammTest : public FibuExportImProgrammTest {
protected:
    // DateiLink=1 adds a last column to the booking file, which the test finds in the header. The
    // archive is switched on as well, since the link points to a stored file.
    FibuExportDateiLinkImProgrammTest()
        : FibuExportImProgrammTest(
              "Protokoll=0\n[DateiAblage]\nStatisch=%Ablage\n[Fibu]\nDateiLink=1") {}
};

// The invoice's line ends with the stored path of the invoice's own first file, not with one of
// the general store's files the export files there.
TEST_F(FibuExportDateiLinkImProgrammTest, TheInvoicesLineLinksTheInvoicesOwnFile) {
    vx::calendar::FileArchive* archiv = vx::calendar::fileArchive();
    ASSERT_TRUE(archiv && archiv->PrepareLinkKontext());
    vx::calendar::TDatenModulFileLink* m = archiv->module();
    {
        // The link taken from the invoice's row becomes the module's context, so the file archived
        // next belongs to 4711. This must come before ArchiveFile, whose arguments do not name the
        // invoice.
        const auto beleg = vx::printforms::ownCursor(*dm->TBelege);
        ASSERT_TRUE(beleg->locate(QStringLiteral("GruppeID;ID"), {4, 4711}));
        const std::optional<vx::core::RecordContext> link =
            vx::calendar::recordLinks()->linkOf(30, *beleg);
        ASSERT_TRUE(link);
        m->setKontext({false, *link, {}});
    }
    const QString datei = QDir(program.path()).filePath(QStringLiteral("rechnung-4711.txt"));
    {
        // The end of this block destroys the QFile and so closes the file, which puts the text on
        // disk before it is archived.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Rechnung");
    }
    ASSERT_TRUE(m->ArchiveFile(datei, {}, {}, 0, false, true));
    // Read directly after archiving, while the table stands on the new entry: the export below
    // adds entries of its own to the same archive.
    const QString gespeichert = m->storedPathOf(m->TDateiAblage());
    ASSERT_FALSE(gespeichert.isEmpty());
    ASSERT_NO_FATAL_FAILURE(exportiertMitAelterem());
    QFile f(dm->Datenpfad + QStringLiteral("Fibu/D_2025_250131.") +
            QString::number(dm->Mandant.ID));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    ASSERT_GE(zeilen.size(), 2);
    // Splitting at the line feed leaves a carriage return at the end of the line, so it is trimmed
    // before endsWith.
    EXPECT_TRUE(zeilen[0].trimmed().endsWith(";DateiLink")) << zeilen[0].data();
    EXPECT_TRUE(zeilen[1].trimmed().endsWith(QByteArray(QByteArray(";") + gespeichert.toLatin1())))
        << zeilen[1].data();
}

// A Varial client: the same item writes the invoice's main record into the booking file of
// the Varial set and the address's account and address records into its master files.
TEST_F(FibuExportImProgrammTest, AVarialClientGetsTheVarialFileSet) {
    {
        // Overwrites the 1 that the constructor posted, so the same menu item writes the Varial
        // files instead. FibuFirma 7 comes back as 007 in the booking record.
        const auto m = vx::printforms::ownCursor(mandanten());
        ASSERT_TRUE(m->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m->edit();
        m->fieldByName(QStringLiteral("FiBuSchnittstelle")).setValue(3);
        m->fieldByName(QStringLiteral("FibuFirma")).setValue(7);
        m->post();
    }
    const QString ordner = dm->Datenpfad + QStringLiteral("Fibu/");
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Neue Buchungen : 1\rExportiert nach \"") + ordner +
                       QStringLiteral("XXSEQINP\"."));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Es sind noch 1 ältere Belege zum Export bereit (2024)!"));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("FibuExport1")));
    dialogs.verifyAllUsed();
    // A file that cannot be opened gives an empty list and an empty file one element. The checks
    // for size 2, one record and the nothing after its line end, catch both before index 0 is
    // used.
    const auto saetze = [&ordner](const char* name) {
        QFile f(ordner + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
    };
    const QList<QByteArray> buchungen = saetze("XXSEQINP");
    ASSERT_EQ(buchungen.size(), 2);
    // After the leading VX, 007 is FibuFirma, 2025 the chosen year and 250131 the fixed day.
    // Further on, 10001 is the debtor's account and the closing 8400 the account from rate 72.
    EXPECT_TRUE(
        buchungen[0].startsWith("VX007202501250131000001000010000"
                                "0BUC   100010001000008400"))
        << buchungen[0].data();
    // The length counts all bytes up to the line feed, so it also covers the fields behind the
    // compared beginning.
    EXPECT_EQ(buchungen[0].size(), 633);
    ASSERT_EQ(saetze("XXSEQIPK").size(), 2);
    EXPECT_EQ(saetze("XXSEQIPK")[0].size(), 339);
    ASSERT_EQ(saetze("XXSEQIKO").size(), 2);
    EXPECT_EQ(saetze("XXSEQIKO")[0].size(), 1334);
    EXPECT_EQ(stand(), QStringList({"4700 15 15", "4711 17 17"}));
}

}  // namespace
