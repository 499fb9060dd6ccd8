// The DPD label and day list in the program: the default forms print through the program's
// engine, the label's barcode scans from the rendered page and the plain texts carry the check
// characters.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/dpd/DpdParcelCodes.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "shipping/dpd/tests/DpdFixture.h"
#include "testsupport/PdfText.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using vx::shipping::dpd::TDatenModulDPD;

// Sets up a logged-in client with the DPD module open, the test routing loaded and one sender, D1,
// whose printer number 8 ends in a PDF file. A gtest constructor cannot stop a test with a fatal
// assertion, so each test asks `ready` first: it stays false when the module or the routing is not
// there.
class DpdEtikettImProgrammTest : public vx::test::ClientFixture {
protected:
    DpdEtikettImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandDPD=1\n"), modules(*dm) {
        vx::core::toolsGlobals().CurrentUserID = 1;
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
        vx::test::registerProgramWindows();
        dpd = vx::shipping::dpd::CheckDMDPD(modules);
        if (!dpd || !vx::shipping::dpd::test::loadTestRouting(*dpd))
            return;
        add(dpd->TDPDMandanten, {{"IDa", "D1"},
                                 {"Bezeichnung", "Versand Nord"},
                                 {"GeoPostDepotNumber", "0168"},
                                 {"Drucker", 8},
                                 {"FormularDruck", "DPDEtikett"},
                                 {"FormularListe", "DPDListe"}});
        ready = true;
    }
    // The windows go first, then the module, after which `dpd` must not be used, and the assembly
    // last. The client's data module belongs to the base class and so outlives all three.
    ~DpdEtikettImProgrammTest() override {
        vx::test::endProgramWindows();
        modules.FreeDM(vx::core::OptionalModule::DPD);
        client.reset();
    }
    QString pdf(const char* name) { return QDir(dm->programDir()).filePath(QLatin1String(name)); }

    vx::core::OptionalModules modules;
    std::unique_ptr<vx::app::ClientAssembly> client;
    TDatenModulDPD* dpd = nullptr;
    bool ready = false;
};

// Trace of the printed code: postcode 1234 filled up to 0001234, depot 0168, parcel number
// 0123456789, service 101 and country 276 give 000123401680123456789101276, and the plain text
// adds the check character H. The parcel line has depot and number alone, with a check character
// of its own, R.
TEST_F(DpdEtikettImProgrammTest, TheDefaultLabelScansWithTheParcelsCodeAndCheckCharacters) {
    ASSERT_TRUE(ready);
    vx::shipping::dpd::test::addTestPaket(*dpd, QStringLiteral("D1"), QStringLiteral("1234"),
                                          QStringLiteral("101"), 0);
    QString file = pdf("Etikett.pdf");
    if (qEnvironmentVariableIsSet("VX_KEEP_DPD_LABEL"))
        file = qEnvironmentVariable("VX_KEEP_DPD_LABEL");
    // A file left at this path by an earlier run would let the exists check below pass without a
    // print.
    QFile::remove(file);
    dialogs.expectFiles({file});
    EXPECT_TRUE(dpd->PrintEtikett());
    dialogs.verifyAllUsed();
    ASSERT_TRUE(QFile::exists(file));
    dpd->TDPDPakete.refreshRecord();
    EXPECT_EQ(dpd->TDPDPakete.fieldByName("Status").asInteger(), 1);
#ifdef VX_PDFTOTEXT
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), file);
    EXPECT_TRUE(text.contains(QStringLiteral("000123401680123456789101276H"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Paket 01680123456789R"))) << qPrintable(text);
#endif
#if defined(VX_PDFTOPPM) && defined(VX_ZBARIMG)
    // The stem has no ending because pdftoppm adds .png itself; zbarimg then reads that file.
    const QString stem = pdf("seite");
    QProcess render;
    render.start(QStringLiteral(VX_PDFTOPPM),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), file, stem});
    ASSERT_TRUE(render.waitForFinished(-1));
    ASSERT_EQ(render.exitCode(), 0);
    QProcess scan;
    scan.start(QStringLiteral(VX_ZBARIMG), {QStringLiteral("-q"), stem + QStringLiteral(".png")});
    ASSERT_TRUE(scan.waitForFinished(-1));
    const QString scanned = QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
    EXPECT_EQ(scanned, QStringLiteral("CODE-128:%000123401680123456789101276"));
    // The digits after the leading % are what was scanned. Their check character, computed again
    // here, must be the H found in the plain text above.
    EXPECT_EQ(QString(vx::shipping::dpd::CheckCharacter(scanned.section(u'%', 1))),
              QStringLiteral("H"));
#endif
    // A second print is a reprint.
    dialogs.expectFiles({pdf("Nochmal.pdf")});
    // Status is already 1, so the call returns false, yet the file is asked for again, which
    // verifyAllUsed confirms.
    EXPECT_FALSE(dpd->PrintEtikett());
    dialogs.verifyAllUsed();
}

// Two express parcels, services 155 and 350, and one normal parcel, 101, are stored. The list
// printed with false must count 2 and must not show the 101.
TEST_F(DpdEtikettImProgrammTest, TheDayListCountsTheExpressParcelsOnItsOwnList) {
    ASSERT_TRUE(ready);
    for (const char* service : {"155", "350"})
        vx::shipping::dpd::test::addTestPaket(*dpd, QStringLiteral("D1"), QStringLiteral("12345"),
                                              QString::fromLatin1(service), 1);
    vx::shipping::dpd::test::addTestPaket(*dpd, QStringLiteral("D1"), QStringLiteral("12345"),
                                          QStringLiteral("101"), 0);
    ASSERT_TRUE(dm->TMandanten->locate("ID", {dm->Mandant.ID}));
    dm->TMandanten->edit();
    // Number 8 sends the list to a PDF file, as it does for the sender's labels.
    dm->TMandanten->fieldByName("ListenDrucker").setValue(8);
    dm->TMandanten->post();
    QString file = pdf("Tagesliste.pdf");
    if (qEnvironmentVariableIsSet("VX_KEEP_DPD_LIST"))
        file = qEnvironmentVariable("VX_KEEP_DPD_LIST");
    QFile::remove(file);
    dialogs.expectFiles({file});
    dpd->PrintTagesliste(false);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(QFile::exists(file));
#ifdef VX_PDFTOTEXT
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), file);
    EXPECT_TRUE(text.contains(QStringLiteral("DPD-Tagesliste D1 - Versand Nord")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl Pakete: 2"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Depot 0168 Depot Nord"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("01680123456789R 155 Erika Muster 12345 Nordstadt")))
        << qPrintable(text);
    // The blanks around 101 tie the match to a service standing alone, not to digits inside a
    // longer number.
    EXPECT_FALSE(text.contains(QStringLiteral(" 101 "))) << qPrintable(text);
#endif
}

}  // namespace
