/*
 * Feeds routing files as raw bytes to ReadRoutingFile and compares fields, rows, notices and
 * errors, then tests how the expiry date of the tables is judged day by day. The reader works line
 * by line: header lines first, then data rows matched to the column list. The first fault ends the
 * read with its line number and no rows. The validity check keeps a state between calls, so that a
 * passed check is not announced twice on one day.
 */
#include "shipping/dpd/RoutingReader.h"
#include "shipping/dpd/RoutingValidity.h"

#include <gtest/gtest.h>

namespace vx::shipping::dpd::test {
namespace {

// The number beside a name limits the length of its text: a postcode of nine characters does not
// fit 7. SC does not come from these files; the reader works it out from the service codes.
const std::vector<RoutingColumn> kRouteColumns = {{"DestinationCountry", 2},
                                                  {"BeginPostCode", 7},
                                                  {"EndPostCode", 7},
                                                  {"ServiceCodes", 100},
                                                  {"RoutingPlaces", 100},
                                                  {"OSort", 4},
                                                  {"DDepot", 4},
                                                  {"DSort", 4},
                                                  {"SC", 0}};
const std::vector<RoutingColumn> kServiceColumns = {
    {"ServiceCode", 3}, {"ServiceText", 20}, {"ServiceFieldInfo", 50}};

const QByteArray kRoutesHead =
    "#FILENAME: ROUTES\n#VERSION: 20260301\n#EXPIRATION 20260601\n"
    "#HASH: whatever\n";

RoutingRead routes(const QByteArray& bytes, bool headerOnly = false) {
    return ReadRoutingFile(bytes, RoutingKind::Routes, kRouteColumns, QStringLiteral("DPD/ROUTES"),
                           headerOnly);
}

// Fields joined by commas, a slash, then the rows; a file without kept fields begins with the
// slash.
QString rowText(const RoutingRead& r) {
    QStringList out;
    for (const QStringList& row : r.file.rows)
        out << row.join(QLatin1Char('|'));
    return r.file.fields.join(QLatin1Char(',')) + QLatin1Char('/') + out.join(QLatin1Char(';'));
}

// The hyphen in "Destination-Country" is dropped to find the column. The empty line after the
// fields is skipped as data but still counted.
TEST(RoutingReaderTest, LineEndsAndRouteRows) {
    const QByteArray lf = kRoutesHead +
                          "#FIELDS: Destination-Country|BeginPostCode|EndPostCode|ServiceCodes|"
                          "DDepot|DSort|\n\nDE|10000|19999||0100|11\nDE|20000||S101179|0201|22\n";
    QByteArray cr = lf, crlf = lf;
    // A lone carriage return has to end a line just as a line feed does.
    cr.replace('\n', '\r');
    crlf.replace("\n", "\r\n");
    // Row 2 has no end postcode and takes its begin, 20000. SC is added at the end: 0 for the row
    // without service codes, 1 for the row with S101179.
    const QString expected = QStringLiteral(
        "DestinationCountry,BeginPostCode,EndPostCode,ServiceCodes,DDepot,DSort,SC/"
        "DE|10000|19999||0100|11|0;DE|20000|20000|S101179|0201|22|1");
    for (const QByteArray& bytes : {lf, cr, crlf}) {
        const RoutingRead r = routes(bytes);
        ASSERT_TRUE(r.ok) << qPrintable(r.error);
        EXPECT_EQ(rowText(r), expected);
        EXPECT_EQ(r.file.version, QStringLiteral("20260301"));
        EXPECT_EQ(r.file.expiration, QStringLiteral("20260601"));
        // Four header lines, the fields line, the empty line and two rows, the same for each kind
        // of line end.
        EXPECT_EQ(r.lines, 8);
    }
}

TEST(RoutingReaderTest, FieldsLineAndUnknownColumns) {
    // Text after the last "|" is no name; a name the table lacks is dropped with a notice.
    const RoutingRead r = routes(kRoutesHead +
                                 "#FIELDS: DestinationCountry|BeginPostCode|Extra|DDepot|OSort\n"
                                 "DE|10000|x|0100|S1\n");
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    // OSort has no closing "|", so its value S1 is left out. EndPostCode was not delivered at all
    // and is added with the begin postcode.
    EXPECT_EQ(rowText(r), QStringLiteral("DestinationCountry,BeginPostCode,DDepot,EndPostCode,SC/"
                                         "DE|10000|0100|10000|0"));
    // Only Extra is reported; the unclosed OSort goes without a notice.
    EXPECT_EQ(r.notices, QStringList{QStringLiteral("Unbekanntes Feld: Extra")});

    const RoutingRead ab = ReadRoutingFile(
        "#FILENAME: SERVICE\n#VERSION: 20260301\n"
        "#EXPIRATION: 20260601\n#FIELDS: Service-Code|C\n"
        "101|Normal\n",
        RoutingKind::Service, kServiceColumns, "SERVICE");
    ASSERT_TRUE(ab.ok) << qPrintable(ab.error);
    // "C" stands after the last "|", so the second value, "Normal", has no column and is dropped.
    EXPECT_EQ(rowText(ab), QStringLiteral("ServiceCode/101"));

    // The service texts take the first two values of a line, whatever the names say.
    const RoutingRead info = ReadRoutingFile(
        "#FILENAME: SERVICEINFO.DE\n#VERSION: 20260301\n"
        "#EXPIRATION: 20260601\n#FIELDS: Text|Code|\n"
        "101|Paket Deutschland|x\n",
        RoutingKind::ServiceInfo, kServiceColumns, "INFO");
    ASSERT_TRUE(info.ok) << qPrintable(info.error);
    // No field names are kept, the order Text, Code has no effect, and the third value, "x", is
    // ignored.
    EXPECT_EQ(rowText(info), QStringLiteral("/101|Paket Deutschland"));
}

TEST(RoutingReaderTest, RefusedFilesGiveTheirLineError) {
    // F0 to F16, one name more than the 16 a file may have.
    QByteArray seventeen = "#FIELDS: ";
    for (int i = 0; i < 17; ++i)
        seventeen += "F" + QByteArray::number(i) + "|";
    const QByteArray fields = "#FIELDS: DestinationCountry|BeginPostCode|DDepot|\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"17 names", kRoutesHead + seventeen + "\n",
         "Fehler in Zeile: 5\rMehr als 16 Felder in der Datei \"DPD/ROUTES\"!"},
        {"other kind", "#FILENAME: depots \n",
         "Fehler in Zeile: 1\rDateinamenkonflikt: ROUTES / DEPOTS!"},
        {"# alone", "#\n", "Fehler in Zeile: 1\rKeine gültige Definitionsbezeichnung gefunden!"},
        {"no version", "#EXPIRATION: 20260601\n" + fields + "DE|1|0100\n",
         "Fehler in Zeile: 3\rVersions-Info fehlt!"},
        {"no expiry", "#VERSION: 20260301\n" + fields + "DE|1|0100\n",
         "Fehler in Zeile: 3\rAblauf-Info fehlt!"},
        {"no fields", kRoutesHead + "DE|1|0100\n", "Fehler in Zeile: 5\rFeldinformationen fehlen!"},
        {"no data", kRoutesHead + fields, "Fehler in Zeile: 5\rDatei unvollständig!"},
        {"no header at all", QByteArray(), "Fehler in Zeile: 1\rVersions-Info fehlt!"},
        {"cut last line", kRoutesHead + fields + "DE|10000|0100\nDE|2000",
         "Fehler in Zeile: 7\rDatei unvollständig!"},
        {"NUL", kRoutesHead + fields + "DE|10000|0100\nDE|20" + QByteArray(1, '\0') + "00|0100\n",
         "Fehler in Zeile: 7\rUngültiges Zeichen!"},
        {"undefined byte",
         kRoutesHead + fields +
             "DE|10000|01\x81"
             "0\n",
         "Fehler in Zeile: 6\rUngültiges Zeichen!"},
        {"UTF-16 mark", QByteArray("\xFF\xFE#\0F\0\n\0", 8),
         "Fehler in Zeile: 1\rUngültiges Zeichen!"},
        {"no real day", "#VERSION: 20241301\n", "Fehler in Zeile: 1\rUngültiges Datum!"},
        {"short day", "#EXPIRATION: 2024121\n", "Fehler in Zeile: 1\rUngültiges Datum!"},
        {"long postcode", kRoutesHead + fields + "DE|123456789|0100\n",
         "Fehler in Zeile: 6\rFehler in Feld \"BeginPostCode\" (123456789)!"},
        {"no depot", kRoutesHead + fields + "DE|10000|\n",
         "Fehler in Zeile: 6\rFehler in Feld \"DDepot\" ()!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RoutingRead r = routes(c.bytes);
        EXPECT_FALSE(r.ok);
        // The \r parts the line number from the reason; both belong to one error text.
        EXPECT_EQ(r.error, QString::fromUtf8(c.error));
        EXPECT_TRUE(r.file.rows.empty());
    }
    // The same bytes pass as Windows-1252 text where the byte is defined.
    const RoutingRead latin = routes(kRoutesHead + fields +
                                     "DE|M\xFC"
                                     "n|0100\n");
    ASSERT_TRUE(latin.ok) << qPrintable(latin.error);
    // 0xFC is "ü" in Windows-1252, whereas 0x81 above stands for no character there.
    EXPECT_EQ(latin.file.rows.at(0).at(1), QStringLiteral("Mün"));
}

TEST(RoutingReaderTest, HeaderOnlyStopsAtTheFirstDataLine) {
    // Either data line would be refused in a full read: the first has no valid country, the second
    // also lacks its line end.
    const RoutingRead r =
        routes(kRoutesHead + "#FIELDS: DestinationCountry|\nDE|this line is not read\nDE|2", true);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_TRUE(r.file.rows.empty());
    EXPECT_EQ(r.file.version, QStringLiteral("20260301"));
    // The header must be complete even so: here the expiry is missing when the data line "x" is
    // reached.
    EXPECT_FALSE(routes("#VERSION: 20260301\n#FIELDS: A|\nx\n", true).ok);
}

TEST(RoutingValidityTest, ExpiryDays) {
    using Kind = ValidityOutcome::Kind;
    // The days below count from this date, negative before it. Up to seven days ahead nothing is
    // said, from six days ahead to the day itself an info, for seven days after it a warning, and
    // from the eighth an error.
    const QDate e(2026, 6, 1);
    const struct {
        int day;
        bool ok;
        Kind kind;
        const char* start;
    } cases[] = {
        {-7, true, Kind::None, ""},
        {-6, true, Kind::Info, "INFO: Die Gültigkeit der Routing-Tabellen läuft am 01.06.2026 ab."},
        {0, true, Kind::Info, "INFO:"},
        {1, true, Kind::Warning, "WARNUNG: Die Gültigkeit der Routing-Tabellen ist seit dem 01.06"},
        {7, true, Kind::Warning, "WARNUNG:"},
        {8, false, Kind::Error, "FEHLER: Die Gültigkeit der Routing-Tabellen ist seit dem 01.06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // Fresh for each case, so that one day's result cannot silence the next.
        RoutingCheckState state;
        const ValidityOutcome v = CheckRoutingValidity("20260601", state, e.addDays(c.day));
        EXPECT_EQ(v.ok, c.ok);
        EXPECT_EQ(v.kind, c.kind);
        if (*c.start)
            EXPECT_TRUE(v.text.startsWith(QString::fromUtf8(c.start))) << qPrintable(v.text);
        else
            EXPECT_TRUE(v.text.isEmpty()) << qPrintable(v.text);
        // A warning comes at every check; a passed check is not repeated.
        const ValidityOutcome again = CheckRoutingValidity("20260601", state, e.addDays(c.day));
        // The second call uses the same state: info turns into silence, while warning and error
        // come back.
        EXPECT_EQ(again.kind,
                  c.kind == Kind::Warning || c.kind == Kind::Error ? c.kind : Kind::None);
        // Only a check on or before the expiry day marks the day as done, and the mark holds for
        // that day alone, as the next line shows.
        EXPECT_EQ(CheckedToday(state, e.addDays(c.day)), c.day <= 0);
        EXPECT_FALSE(CheckedToday(state, e.addDays(c.day + 1)));
    }
    RoutingCheckState state;
    EXPECT_EQ(CheckRoutingValidity("", state, e).text,
              QStringLiteral("FEHLER: Es wurden noch keine Routing-Tabellen eingelesen!"));
    EXPECT_EQ(CheckRoutingValidity("20261301", state, e).text,
              QStringLiteral("FEHLER: \"20261301\" ist ein ungültiges Datumsformat!"));
    // Neither a missing nor an unreadable date may count as a passed check.
    EXPECT_FALSE(state.checked);
}

}  // namespace
}  // namespace vx::shipping::dpd::test
