/*
 * Tests the import of parcel orders from a CSV file, from the reading of single lines up to a
 * process killed in the middle of it. The reader turns text into order lines, the dialog check
 * turns entries into defaults, and the import joins both into stored parcels with numbers drawn
 * from the sender's range. Its main rule is all or nothing: after a refusal or a failure there are
 * no new parcels, the sender's next number is unchanged and the file is still there. A result of 0
 * means a file without orders, while an empty result means the import was refused or failed.
 */
#include "shipping/dpd/DpdOrderImport.h"

#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "shipping/dpd/DpdNumberRange.h"
#include "shipping/dpd/tests/DpdFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vx::shipping::dpd::test {
namespace {

using ui::MessageKind;

// The fixture's fixed clock shows this day, so the message about a used-up range can be compared
// word for word.
const QDate kImportDay(2026, 5, 4);

// Blank lines give no order, quotes protect a separator inside a column, and a last line without a
// line break still counts.
TEST(DpdOrderFile, LinesBecomeOrdersAndOnlyTheirTakenColumnsCount) {
    const QString header = QStringLiteral("Name1;Name2;zH;Str;Land;Plz;Ort;Tel;R1;R2;kg;Abs\n");
    EXPECT_TRUE(ReadOrderFile(header).orders.empty());
    EXPECT_TRUE(ReadOrderFile(header + QStringLiteral("\n  \n")).orders.empty());
    const OrderFile f = ReadOrderFile(
        header +
        QStringLiteral(" Nord GmbH ;Lager;\"x;y\";Weg 1;AT;12345;Nordstadt;0815;a;b;2,5;0\n"
                       "Süd;;;Gasse 2;DE;54321;Südstadt;;;;abc;2\n"
                       "Ost;;;;;;;;;;1.25;1"));
    ASSERT_EQ(f.orders.size(), 3u);
    EXPECT_EQ(f.badLine, 0);
    const OrderLine& a = f.orders[0];
    EXPECT_EQ(a.line, 2);
    EXPECT_EQ(a.name1, QStringLiteral("Nord GmbH"));
    EXPECT_EQ(a.zuHaenden, QStringLiteral("x;y"));
    EXPECT_EQ(a.plz, QStringLiteral("12345"));
    EXPECT_EQ(a.ort, QStringLiteral("Nordstadt"));
    // Both 2,5 and 1.25 are read as weights. A text such as abc gives no value, which is something
    // other than 0.
    EXPECT_EQ(a.gewicht, 2.5);
    // Compared with an optional, `false` matches only a value that is present. The column takes 0
    // and 1; the 2 in the second order counts as not given.
    EXPECT_EQ(a.absender, false);
    EXPECT_EQ(f.orders[1].gewicht, std::nullopt);
    EXPECT_EQ(f.orders[1].absender, std::nullopt);
    EXPECT_EQ(f.orders[2].gewicht, 1.25);
    EXPECT_EQ(f.orders[2].absender, true);
    EXPECT_EQ(ReadOrderFile(header + "a\nb\nc\n\"d;e\n").badLine, 5);
}

// First the check asks whether each entry is there, then whether it is usable. The address x
// therefore passes until a weight is entered, and with x and abc together the number is reported
// before the weight.
TEST(DpdOrderFile, TheImportDialogChecksInItsOrder) {
    // The 0 is the position of the chosen service, which comes back as code 101 below; -1 means
    // that none is chosen.
    const OrderDialogEntries good{"12", "zH", "0815", "R1", "", 0, "1,5", true};
    const struct Case {
        const char* name;
        OrderDialogEntries e;
        const char* message;
    } cases[] = {
        {"nothing", {"", "", "", "", "", -1, "", true}, "Geben Sie eine Adressnummer ein!"},
        {"no reference", {"x", "", "", "", "", -1, "", true}, "Geben Sie eine Referenz1 ein!"},
        {"no service", {"x", "", "", "R", "", -1, "", true}, "Wählen Sie einen Service aus!"},
        {"no weight", {"x", "", "", "R", "", 0, "", true}, "Geben Sie eine Gewicht ein!"},
        {"no number",
         {"x", "", "", "R", "", 0, "abc", true},
         "Geben Sie eine gültige Adressnummer ein!"},
        {"number 0",
         {"0", "", "", "R", "", 0, "1", true},
         "Geben Sie eine gültige Adressnummer ein!"},
        {"weight text",
         {"1", "", "", "R", "", 0, "abc", true},
         "Geben Sie eine zulässiges Gewicht ein!"},
        {"weight too small",
         {"1", "", "", "R", "", 0, "0,009", true},
         "Geben Sie eine zulässiges Gewicht ein!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDefaults d;
        const auto r = CheckOrderDialog(c.e, d);
        // A result is an objection. An empty one means the entries are fine and `d` has been
        // filled.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->message, QString::fromUtf8(c.message));
    }
    OrderDefaults d;
    EXPECT_FALSE(CheckOrderDialog(good, d));
    EXPECT_EQ(d.adresseId, 12);
    EXPECT_EQ(d.serviceCode, QStringLiteral("101"));
    EXPECT_DOUBLE_EQ(d.gewicht, 1.5);
}

class DpdOrderImportTest : public DpdFixture {
protected:
    DpdOrderImportTest() : clock(kImportDay) {
        if (!dpd)
            return;
        // Ten numbers, few enough for a file of twelve orders to exceed them.
        addLabelSender(QStringLiteral("0001"), QStringLiteral("0010"));
        defaults = {7, "Versand", "0815", "Auftrag", "", "101", 1.5, true};
    }
    // Uses the same path each time and replaces what was there. The file is closed when `f` goes
    // out of scope, so the import finds it complete.
    QString writeFile(const QByteArray& lines) {
        const QString path = QDir(dm->programDir()).filePath(QStringLiteral("Auftraege.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name1;Name2;zH;Str;Land;Plz;Ort;Tel;R1;R2;kg;Abs\n" + lines);
        return path;
    }
    // Leaves reference, weight and sender flag empty, so these orders take them from the defaults.
    static QByteArray orders(int n) {
        QByteArray out;
        for (int i = 1; i <= n; ++i)
            out += "Kunde " + QByteArray::number(i) + ";;;Weg 1;AT;12345;Nordstadt;;;;;\n";
        return out;
    }
    // Reads the sender again first, so the result is the stored number and not one left in memory
    // by a failed import.
    QString next() {
        dpd->TDPDMandanten.refreshRecord();
        return dpd->TDPDMandanten.fieldByName("PaketNummerNext").asString();
    }
    QString imported(int n, const QString& path) {
        return QString::number(n) + QStringLiteral(" Aufträge importiert.\rDatei ") +
               QFileInfo(path).fileName();
    }

    core::FixedClock clock;
    OrderDefaults defaults;
};

TEST_F(DpdOrderImportTest, AllOrdersOfTheFileBecomeImportedParcelsOrNone) {
    ASSERT_TRUE(dpd);
    // Without the right to edit employees the import is refused.
    core::BenutzerRechte().DarfBenutzerBearbeiten = false;
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    EXPECT_EQ(ImportOrderFile(*dpd, defaults, writeFile(orders(1))), std::nullopt);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(storedParcels("ID").isEmpty());
    core::BenutzerRechte().DarfBenutzerBearbeiten = true;

    // Only a header: nothing, and nothing said.
    EXPECT_EQ(ImportOrderFile(*dpd, defaults, writeFile({})), 0);
    EXPECT_TRUE(storedParcels("ID").isEmpty());

    // Quotes that do not close in line 5: nothing kept, no delete offered.
    QString path = writeFile(orders(3) + "\"Kunde 4;;;Weg;;1;Ort;;;;;\n");
    dialogs.expect(MessageKind::Error, QStringLiteral("Fehler in Zeile 5\rFehler E168"));
    EXPECT_EQ(ImportOrderFile(*dpd, defaults, path), std::nullopt);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(storedParcels("ID").isEmpty());
    EXPECT_TRUE(QFile::exists(path));

    // 12 orders with 10 numbers left are refused before anything is written.
    path = writeFile(orders(12));
    // The sender's range has not begun, so it is the number of orders that exceeds it. That `next`
    // is still empty shows that not even the first number was drawn.
    dialogs.expect(MessageKind::Error, RangeUsedUpText(kImportDay));
    EXPECT_EQ(ImportOrderFile(*dpd, defaults, path), std::nullopt);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(storedParcels("ID").isEmpty());
    EXPECT_TRUE(next().isEmpty());

    path = writeFile(
        "Nord;;\"x;y\";Weg 1;AT;12345;Nordstadt;0999;R;R;2,5;0\n"
        "Süd;;;Gasse 2;DE;54321;Südstadt;;;;abc;2\n");
    // The dialog is answered with Ignore, and after that answer the file is gone.
    dialogs.expect(MessageKind::Information, imported(2, path), ui::DialogResult::Ignore);
    EXPECT_EQ(ImportOrderFile(*dpd, defaults, path), 2);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(storedParcels("PaketNummer"), QStringList({"0001", "0002"}));
    // Imported parcels carry -1, a status from which a label can still be printed.
    EXPECT_EQ(storedParcels("Status"), QStringList({"-1", "-1"}));
    // Not every column of the file counts. The country AT, the phone 0999 and the reference R are
    // passed over for DE and the defaults, while zH, weight and sender flag are taken where they
    // are usable. In the second order abc and 2 are not, so it gets 1,5 and 1.
    EXPECT_EQ(storedParcels("ISOAlpha2CountryCode"), QStringList({"DE", "DE"}));
    EXPECT_EQ(storedParcels("ZuHaenden"), QStringList({"x;y", "Versand"}));
    EXPECT_EQ(storedParcels("Telefon"), QStringList({"0815", "0815"}));
    EXPECT_EQ(storedParcels("Referenz1"), QStringList({"Auftrag", "Auftrag"}));
    EXPECT_EQ(storedParcels("Gewicht"), QStringList({"2,5", "1,5"}));
    EXPECT_EQ(storedParcels("Absender"), QStringList({"0", "1"}));
    EXPECT_EQ(storedParcels("AdresseID"), QStringList({"7", "7"}));
    EXPECT_EQ(next(), QStringLiteral("0003"));
}

// Breaks one kind of write at a time, after a good import, so that there is something to lose. The
// parcels 0001 and 0002 and the next number 0003 must come through both failures.
TEST_F(DpdOrderImportTest, AWriteThatFailsKeepsNoParcelAndTheSendersNumber) {
    ASSERT_TRUE(dpd);
    core::BenutzerRechte().DarfBenutzerBearbeiten = true;
    // The first import draws 0001 and 0002; the failing ones must leave 0003 next.
    const QString first = writeFile(orders(2));
    dialogs.expect(MessageKind::Information, imported(2, first));
    ASSERT_EQ(ImportOrderFile(*dpd, defaults, first), 2);
    ASSERT_EQ(next(), QStringLiteral("0003"));
    const struct Case {
        const char* name;
        db::Table* table;
        const char* op;
        // A sender that cannot be updated gives no number, which is reported before the message
        // about the line. A failed parcel insert brings the line's message alone.
        bool numberMessage;
    } cases[] = {
        {"parcel insert", &dpd->TDPDPakete, "INSERT", false},
        {"sender update", &dpd->TDPDMandanten, "UPDATE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(orders(3));
        vx::test::failWrites(*dm, *c.table, c.op, true);
        if (c.numberMessage)
            dialogs.expect(MessageKind::Error, NumberLoadFailedText());
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QStringLiteral("Fehler in Zeile 2\rFehler E168$")));
        EXPECT_EQ(ImportOrderFile(*dpd, defaults, path), std::nullopt);
        // Ends the failure before the stored state is read and before the next case sets up its
        // own.
        vx::test::failWrites(*dm, *c.table, c.op, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(storedParcels("PaketNummer"), QStringList({"0001", "0002"}));
        EXPECT_EQ(next(), QStringLiteral("0003"));
        EXPECT_TRUE(QFile::exists(path));
    }
}

// An import killed at any write or inside its commit leaves no parcel and the sender's number,
// or all parcels with their numbers.
TEST_F(DpdOrderImportTest, AKilledImportLeavesNoParcelOrAll) {
    ASSERT_TRUE(dpd);
    const QString path = writeFile(orders(3));
    // Brings the tables back to the same starting point after each run. `next` must be set by
    // hand, because a completed import leaves it at 0004 and deleting the parcels does not turn it
    // back.
    const auto reset = [this] {
        db::Table& p = dpd->TDPDPakete;
        for (p.first(); !p.eof();)
            p.deleteRecord();
        db::Table& s = dpd->TDPDMandanten;
        s.first();
        s.edit();
        s.fieldByName("PaketNummerNext").setValue(QStringLiteral("0001"));
        s.post();
    };
    // Has to run before `runs` is built, since the state taken there serves as the one before the
    // import.
    reset();
    // Puts parcels and next number into one list, so that a mixed result, such as two parcels with
    // next 0004, matches neither permitted state.
    const auto state = [this] {
        return storedParcels("PaketNummer") << QStringLiteral("next ") + next();
    };
    vx::test::ProbeRuns children(QStringLiteral(VX_ORDERIMPORT_PROBE));
    const vx::test::KilledRuns runs{
        [&](int n) {
            // The import runs in a child process, so that it can be killed without ending the
            // test. It gets the program directory, the number of this run and the order file.
            return children.run({program.path(), QString::number(n), path});
        },
        state,
        reset,
        state(),
        {"0001", "0002", "0003", "next 0004"}};
    // Three parcels and three numbers at least.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(40, runs, children), 6);
}

}  // namespace
}  // namespace vx::shipping::dpd::test
