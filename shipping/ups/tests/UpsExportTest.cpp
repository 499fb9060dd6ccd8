/*
 * Follows a shipment from the input checks through the building of its line to the bytes in the
 * exchange file. The tests of the file drive UpsParcelLoop::confirm and read the result back from
 * a temporary folder, so checks, weight format, parcel suffix and daily rollover are seen working
 * together; the others call the check, line and scan functions directly. Two sample records serve
 * as the valid starting point, and a client fixture at the end supplies a real table for the
 * sender.
 */
#include "core/tools/Clock.h"
#include "shipping/ups/UpsExportFile.h"
#include "shipping/ups/UpsExportLine.h"
#include "shipping/ups/UpsFirmData.h"
#include "shipping/ups/UpsParcelLoop.h"
#include "shipping/ups/UpsShipmentChecks.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vx::shipping::ups::test {
namespace {

using ui::MessageKind;

// The country DE makes the Vienna shipment a foreign one, and the umlaut in the town shows which
// encoding reaches the file.
UpsSender musterSender() {
    UpsSender s;
    s.mandant = 1;
    s.name1 = QStringLiteral("Muster GmbH");
    s.strasse = QStringLiteral("Hauptstr. 1");
    s.plz = QStringLiteral("80331");
    s.ort = QStringLiteral("München");
    s.land = QStringLiteral("DE");
    return s;
}

// Complete enough to pass the checks when a whole weight is given. Contact and phone matter
// because the destination is abroad; Adresse 3 stays empty, which the street case below relies on.
UpsShipment wienShipment() {
    UpsShipment s;
    s.kundenNr = QStringLiteral("10001");
    s.name = QStringLiteral("Beispiel AG");
    s.zHd = QStringLiteral("Frau Maier");
    s.adresse1 = QStringLiteral("Ring 5");
    s.land = QStringLiteral("AT");
    s.plz = QStringLiteral("1010");
    s.stadt = QStringLiteral("Wien");
    s.telefon = QStringLiteral("+43 1 234");
    s.versender = QStringLiteral("A1B2C3");
    s.referenz1 = QStringLiteral("L4711");
    s.ware = QStringLiteral("Kosmetik / Vitamine");
    return s;
}

// A file that cannot be opened reads like an empty one, so comparisons against expected content
// fail instead of crashing.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UpsExportTest : public ::testing::Test {
protected:
    // The folder is derived from dir and the file from the folder, so the three members must stay
    // declared in that order. The trailing slash lets tests append a file name directly.
    UpsExportTest() : folder(dir.path() + QStringLiteral("/")), file(folder) {
        // Counts the waits between write attempts instead of sleeping, which keeps the failing
        // case fast and its number of retries checkable.
        file.pause = [this] { ++pauses; };
    }
    // Splitting at the line feed leaves a carriage return on each line and an empty piece after
    // the last one: "a\r\nb\r\n" gives three pieces, of which two are kept.
    QList<QByteArray> lines() {
        QList<QByteArray> out = readAll(file.path()).split('\n');
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    QTemporaryDir dir;
    QString folder;
    UpsExportFile file;
    int pauses = 0;
    vx::test::ScriptedDialogs dialogs;
};

TEST_F(UpsExportTest, ANewFileHoldsTheHeaderAndTheLineInTheCarriersCodePage) {
    UpsParcelLoop loop(file, musterSender(), UpsCsv{}, false);
    EXPECT_EQ(loop.confirm(wienShipment(), QStringLiteral("12"), QStringLiteral("1"), {}),
              UpsStep::Close);
    EXPECT_TRUE(loop.exported());
    // Spelled out in full so that a moved column, another line end or another encoding is noticed.
    // Referenz1 gains the client number, "L4711" becoming "1-L4711"; weight "12" becomes "12,0";
    // the ü is the single byte FC rather than UTF-8's two. The data line closes with one more
    // empty field after Retour.
    const QByteArray expected =
        QByteArray(
            "\"ImportID\";\"Referenz1\";\"Referenz2\";\"KundenNr\";\"Name\";"
            "\"Kontaktperson\";\"Adresse1\";\"Adresse2\";\"Adresse3\";\"Land\";\"Plz\";"
            "\"Stadt\";\"StaatProvinz\";\"Telefon\";\"EMail\";\"SteuerID\";\"Versender\";"
            "\"VMandant\";\"VName\";\"VKontaktperson\";\"VAdresse1\";\"VAdresse2\";"
            "\"VAdresse3\";\"VLand\";\"VPlz\";\"VStadt\";\"VStaatProvinz\";\"VEMail\";"
            "\"VSteuerID\";\"TatGewicht\";\"AnzahlPakete\";\"WarenBeschreibung\";"
            "\"ServiceArt\";\"PaketTyp\";\"Frankatur\";\"Samstag\";\"Dokumente\";"
            "\"Retour\"\r\n") +
        "\"\";\"1-L4711\";\"\";\"10001\";\"Beispiel AG\";\"Frau Maier\";\"Ring 5\";\"\";\"\";"
        "\"AT\";\"1010\";\"Wien\";\"\";\"+43 1 234\";\"\";\"\";\"A1B2C3\";\"1\";\"Muster GmbH\";"
        "\"\";\"Hauptstr. 1\";\"\";\"\";\"DE\";\"80331\";\"M\xfcnchen\";\"\";\"\";\"\";\"12,0\";"
        "\"1\";\"Kosmetik / Vitamine\";\"ST\";\"CP\";\"PP\";\"0\";\"0\";\"0\";\"\"\r\n";
    EXPECT_EQ(readAll(file.path()), expected);
}

TEST_F(UpsExportTest, ValuesAreCleanedOfWhatWouldSplitTheCarriersField) {
    struct Case {
        const char* name;
        UpsCsv csv;
        const char* expectedStart;
    };
    // What is removed depends on the quoting. With a quote character set, quotes and tabs inside a
    // value go; with a blank as quote character the fields are written bare, so the separator must
    // go while a quotation mark may stay.
    const Case cases[] = {
        {"Bei\"spiel A\tG", UpsCsv{}, "\"\";\"1-L4711\";\"\";\"10001\";\"Beispiel AG\";"},
        {"Bei;spiel AG", UpsCsv{u' ', u';', true}, ";1-L4711;;10001;Beispiel AG;"},
        {"Bei\"spiel AG", UpsCsv{u' ', u';', true}, ";1-L4711;;10001;Bei\"spiel AG;"},
    };
    for (const Case& c : cases) {
        UpsShipment s = wienShipment();
        s.name = QString::fromUtf8(c.name);
        const QString line = UpsExportLine(s, musterSender(), {}, QStringLiteral("12"), c.csv);
        EXPECT_TRUE(line.startsWith(QLatin1String(c.expectedStart))) << qPrintable(line);
    }
    const UpsCsv blank{u' ', u';', true};
    EXPECT_TRUE(UpsExportLine(wienShipment(), musterSender(), {}, QStringLiteral("12"), blank)
                    .endsWith(QStringLiteral(";0;0;0;")));
    EXPECT_TRUE(UpsExportHeader(blank).startsWith(QStringLiteral("ImportID;Referenz1;")));
    // A weight that already has a decimal is left as it is, whereas "12" gains ",0" in the lines
    // above.
    EXPECT_EQ(UpsWeightText(QStringLiteral("2,5")), QStringLiteral("2,5"));
    // Three two-letter codes are joined so that one comparison covers the service, the parcel type
    // and the payment.
    EXPECT_EQ(UpsServiceCode(0) + UpsPakettypCode(4) + UpsFrankaturCode(1),
              QStringLiteral("SVTBTP"));
}

TEST_F(UpsExportTest, ChecksRefuseInTheOrderTheUserMeetsThem) {
    struct Case {
        const char* what;
        std::function<void(UpsShipment&)> change;
        QString gewicht;
        bool strasseVersand;
        const char* control;  // nullptr: passes
    };
    // The first weight must be whole, so "2,5" is refused here although a follow-up parcel may
    // weigh that much. With strasseVersand set, Adresse 3 is the required street and Adresse 1 may
    // be empty. Contact and phone are demanded only when the country differs from the home country
    // passed to the check.
    const Case cases[] = {
        {"whole kilograms", [](UpsShipment&) {}, QStringLiteral("12"), false, nullptr},
        {"first weight with a comma", [](UpsShipment&) {}, QStringLiteral("2,5"), false,
         "EditGewicht"},
        {"no name", [](UpsShipment& s) { s.name = QStringLiteral("  "); }, QStringLiteral("12"),
         false, "EditName"},
        {"street in Adresse 3, Adresse 1 empty",
         [](UpsShipment& s) {
             s.adresse1.clear();
             s.adresse3 = QStringLiteral("Ring 5");
         },
         QStringLiteral("12"), true, nullptr},
        {"street in Adresse 3, Adresse 3 empty", [](UpsShipment&) {}, QStringLiteral("12"), true,
         "EditAdresse3"},
        {"foreign without contact", [](UpsShipment& s) { s.zHd.clear(); }, QStringLiteral("12"),
         false, "EditZHd"},
        {"foreign without phone", [](UpsShipment& s) { s.telefon.clear(); }, QStringLiteral("12"),
         false, "EditTelefon"},
        {"domestic without contact and phone",
         [](UpsShipment& s) {
             s.land = QStringLiteral("DE");
             s.zHd.clear();
             s.telefon.clear();
         },
         QStringLiteral("12"), false, nullptr},
        {"no shipper", [](UpsShipment& s) { s.versender.clear(); }, QStringLiteral("12"), false,
         "EditVersender"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so a field cleared by one does not make the next
        // fail.
        UpsShipment s = wienShipment();
        c.change(s);
        const auto failed = CheckUpsShipment(s, c.gewicht, QStringLiteral("1"),
                                             QStringLiteral("DE"), c.strasseVersand);
        if (!c.control)
            EXPECT_FALSE(failed) << c.what;
        else
            EXPECT_EQ(failed ? failed->control : QString(), QLatin1String(c.control)) << c.what;
    }
    // A result that tests true is a refusal. Separator, quotation mark, zero, empty text and a
    // decimal point are turned down; the decimal comma in "2,5" passes.
    for (const char* bad : {"2;5", "UG2\"", "2\"", "0", "", "2.5"})
        EXPECT_TRUE(CheckUpsFollowUpWeight(QString::fromUtf8(bad))) << bad;
    EXPECT_FALSE(CheckUpsFollowUpWeight(QStringLiteral("2,5")));
}

TEST_F(UpsExportTest, EachParcelOfAShipmentGetsItsOwnLineAndSuffix) {
    UpsParcelLoop loop(file, musterSender(), UpsCsv{}, false);
    const UpsShipment s = wienShipment();
    // The count of 3 is given once, with the first parcel. Its line is written at this point, and
    // the loop moves on to parcel 2 instead of closing.
    EXPECT_EQ(loop.confirm(s, QStringLiteral("12"), QStringLiteral("3"), {}), UpsStep::NextParcel);
    EXPECT_EQ(loop.paketNr(), 2);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Feld \"Gewicht Folgepakete\" muß das Gewicht enthalten!"));
    // Follow-up calls leave first weight and count empty because only the last argument matters
    // now. The refused "2;5" keeps the loop on parcel 2 and writes no line, so the next call
    // repeats that parcel.
    EXPECT_EQ(loop.confirm(s, {}, {}, QStringLiteral("2;5")), UpsStep::Stay);
    dialogs.verifyAllUsed();
    EXPECT_EQ(loop.confirm(s, {}, {}, QStringLiteral("2,5")), UpsStep::NextParcel);
    EXPECT_EQ(loop.confirm(s, {}, {}, QStringLiteral("3")), UpsStep::Close);
    const QList<QByteArray> written = lines();
    // One header and three parcels; the refused attempt has left no trace.
    ASSERT_EQ(written.size(), 4);
    const char* expected[][2] = {{"1-L4711-1", "12,0"}, {"1-L4711-2", "2,5"}, {"1-L4711-3", "3,0"}};
    for (int i = 0; i < 3; ++i) {
        // Index i + 1 skips the header. Column 1 is Referenz1 and column 29 TatGewicht, counted
        // from zero; the plain split works because no sample value contains a semicolon.
        const QList<QByteArray> cols = written[i + 1].split(';');
        EXPECT_EQ(cols.value(1), QByteArray("\"") + expected[i][0] + "\"");
        EXPECT_EQ(cols.value(29), QByteArray("\"") + expected[i][1] + "\"");
    }

    // Refused before anything is written: the file stays as it was.
    UpsParcelLoop refused(file, musterSender(), UpsCsv{}, false);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Feld \"Sendung\" muß das Gewicht enthalten!"));
    // The same "2,5" that a follow-up parcel was allowed is refused as the first weight, and
    // focus() names the field to correct.
    EXPECT_EQ(refused.confirm(s, QStringLiteral("2,5"), QStringLiteral("1"), {}), UpsStep::Stay);
    EXPECT_EQ(refused.focus(), QStringLiteral("EditGewicht"));
    EXPECT_FALSE(refused.exported());
    EXPECT_EQ(lines().size(), 4);
}

TEST_F(UpsExportTest, TheFirstExportOfADayMovesYesterdaysFileAside) {
    const QDate today(2026, 3, 5);
    core::FixedClock clock(today);
    {
        QFile old(file.path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
        old.close();
        // QFile can set a time only on an open file, and it is reopened so that the earlier write
        // cannot replace the time afterwards. The enclosing block closes it before the export has
        // to move it.
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime(today.addDays(-1), QTime(18, 0)),
                                    QFileDevice::FileModificationTime));
    }
    UpsParcelLoop loop(file, musterSender(), UpsCsv{}, false);
    ASSERT_EQ(loop.confirm(wienShipment(), QStringLiteral("12"), QStringLiteral("1"), {}),
              UpsStep::Close);
    // The archive is named after the old file's own day: modified on 4 March, moved on 5 March,
    // hence 20260304.
    EXPECT_EQ(readAll(folder + QStringLiteral("20260304.csv")), QByteArray("old\r\n"));
    // Moving the old file away leaves none behind, so the export starts a new one with a header
    // and one line.
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines().first().startsWith("\"ImportID\""));

    // Later the same day the file is only appended to.
    ASSERT_EQ(loop.confirm(wienShipment(), QStringLiteral("12"), QStringLiteral("1"), {}),
              UpsStep::Close);
    EXPECT_EQ(lines().size(), 3);
    EXPECT_EQ(pauses, 0);
}

TEST_F(UpsExportTest, AFolderThatCannotBeWrittenWritesNothingAndSaysSo) {
    UpsExportFile missing(folder + QStringLiteral("fehlt/"));
    // This is a separate file object, so the counting pause of the fixture's own file does not
    // apply to it.
    missing.pause = [this] { ++pauses; };
    UpsParcelLoop loop(missing, musterSender(), UpsCsv{}, false);
    // Matched by pattern because the error number and the temporary path vary from one machine or
    // run to the next.
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^\\d+: Zugriff auf \".*fehlt/"
                                                          "Velmarix.csv\" verweigert!$")));
    EXPECT_EQ(loop.confirm(wienShipment(), QStringLiteral("12"), QStringLiteral("1"), {}),
              UpsStep::Stay);
    EXPECT_FALSE(loop.exported());
    // Ten waits pass before the loop gives up, shows the error and stays open for another try.
    EXPECT_EQ(pauses, 10);
}

TEST(UpsScanTest, FramedCodesBecomeCountWeightAndButtons) {
    // The code counts only behind the frame character passed in, so "UA3" without it yields
    // Keiner, as do an unknown letter and the incomplete "#U". "#UG2,5" keeps its comma in the
    // value; the two button codes carry no value.
    const struct {
        const char* code;
        UpsScanCommand::Kind kind;
        const char* value;
    } cases[] = {{"#UA3", UpsScanCommand::Anzahl, "3"}, {"#UG2,5", UpsScanCommand::Gewicht, "2,5"},
                 {"#X3", UpsScanCommand::Ok, ""},       {"#X4", UpsScanCommand::Abbrechen, ""},
                 {"#Q12", UpsScanCommand::Keiner, ""},  {"UA3", UpsScanCommand::Keiner, ""},
                 {"#U", UpsScanCommand::Keiner, ""}};
    for (const auto& c : cases) {
        const UpsScanCommand got = DecodeUpsScan(QString::fromUtf8(c.code), u'#');
        EXPECT_EQ(got.kind, c.kind) << c.code;
        EXPECT_EQ(got.value, QString::fromUtf8(c.value)) << c.code;
    }
}

class UpsFirmDataTest : public vx::test::ClientFixture {};

TEST_F(UpsFirmDataTest, TheSenderIsTheActiveClientsRecord) {
    ASSERT_TRUE(vx::test::changePlain(mandanten(), "ID", 1,
                                      {{"Name1", QStringLiteral("Muster GmbH")},
                                       {"Strasse", QStringLiteral("Hauptstr. 1")},
                                       {"Plz", QStringLiteral("80331")},
                                       {"Ort", QStringLiteral("München")},
                                       {"UStID", QStringLiteral("DE123")}}));
    mandanten().refresh();
    // The sender is built from the table's current record, so the table has to stand on the client
    // first, as installUpsVersandDialog also ensures.
    ASSERT_TRUE(mandanten().locate(QStringLiteral("ID"), {1}));
    const UpsSender s = UpsSenderDesMandanten(mandanten(), QStringLiteral("DE"));
    const QString line = UpsExportLine(wienShipment(), s, {}, QStringLiteral("12"), UpsCsv{});
    // The fragment runs from VMandant to TatGewicht, which ties each value to its column: UStID
    // lands in VSteuerID, directly before the weight.
    EXPECT_TRUE(
        line.contains(QStringLiteral("\"1\";\"Muster GmbH\";\"\";\"Hauptstr. "
                                     "1\";\"\";\"\";\"DE\";\"80331\";\"München\";\"\";\"\";"
                                     "\"DE123\";\"12,0\"")))
        << qPrintable(line);
}

}  // namespace
}  // namespace vx::shipping::ups::test
