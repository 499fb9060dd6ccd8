/*
 * Checks how a shop's semicolon-separated order file ends up as rows of ImportAuftraege and
 * ImportPositionen. The helpers build the bytes of a file, readAndStore takes them through read()
 * and then store() of an OrderFileReader, and stored() turns both tables back into text lines for
 * comparison. Database, import module and expected dialogs belong to the fixture, so a message has
 * to be queued before the call that raises it. Later tests make single writes fail or kill a child
 * process during the store, and the last one runs the whole import command.
 */
#include "shipping/webshop/OrderFileReader.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QFile>
#include <map>

namespace vx::shipping::webshop::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

// One line of the shop's file: the given columns (1-based), the others empty.
QString orderLine(const std::map<int, QString>& cols) {
    // Only the keys 1 to 61 are looked up, so an entry with another key does not reach the line.
    // An empty column keeps its separator, which holds the later columns in place. Values are
    // joined as they are, without quoting.
    QStringList fields;
    for (int c = 1; c <= 61; ++c) {
        const auto it = cols.find(c);
        fields << (it == cols.end() ? QString() : it->second);
    }
    return fields.join(QLatin1Char(';'));
}

// An order line with an order number, its article and quantity, the rest plain.
QString simpleLine(const QString& order, const QString& article = QStringLiteral("A-1"),
                   const QString& menge = QStringLiteral("1")) {
    // Country and currency are ones the import accepts, so a plain line raises no question and a
    // test queues dialogs only for what it changes. The name comes back from the tables as
    // "Kunde".
    return orderLine({{2, order},
                      {3, QStringLiteral("1")},
                      {9, QStringLiteral("kunde")},
                      {15, QStringLiteral("Deutschland")},
                      {25, QStringLiteral("EUR")},
                      {56, article},
                      {59, menge},
                      {60, QStringLiteral("1,00")}});
}

QByteArray file(const QStringList& lines) {
    return (QStringList{QStringLiteral("Kopf;Order")} + lines)
        .join(QStringLiteral("\r\n"))
        .toUtf8();
}

// The module pointer stays null when CheckDMImportAuftrag yields none. A fatal gtest assertion
// cannot stand in a constructor, so each test asserts the pointer first, before anything uses it.
class OrderFileReaderTest : public vx::test::ClientFixture {
protected:
    OrderFileReaderTest() : modules(*dm) {
        // The web-shop import is switched on by its tables.
        for (const char16_t* name : {u"ImportAuftraege", u"ImportPositionen"})
            dm->database()->createTable(
                dm->Verzeichnisse().clientFolder(),
                core::schema::Catalogue::instance().byTable(name)->definition(0));
        module = CheckDMImportAuftrag(modules);
        if (!module)
            return;
        db::Table& laender = *dm->TLaender;
        laender.setIndexName(QString());
        // The country is added only when the key D finds nothing, so a database that already holds
        // it does not get a second row.
        if (!laender.findKey({QStringLiteral("D")}))
            add(laender, {{"IDa", "D"}, {"Bezeichnung", "Deutschland"}});
        add(*dm->TZahlungsbedingungen,
            {{"IDa", "VK"}, {"Bezeichnung", "Vorkasse"}, {"WebShop", "Vorkasse"}});
    }

    // Gives nothing both when read() refuses the file and when store() fails. A batch without
    // orders is returned without calling store(), so a file with only a header counts as a
    // success.
    std::optional<OrderBatch> readAndStore(const QByteArray& bytes, int selector = 1) {
        OrderFileReader reader(*module, {selector, QStringLiteral("Kopf;Order")});
        std::optional<OrderBatch> batch = reader.read(bytes);
        if (batch && !batch->orders.empty() && !reader.store(*batch))
            return std::nullopt;
        return batch;
    }

    // The stored orders, each with its positions: "Order-ID Name1 | IDa Menge; …".
    QStringList stored() {
        QStringList rows;
        db::Table& o = module->TImportAuftraege;
        o.setIndexName(QString());
        // The rows may have been written by another process, as in AKilledStoreLeavesAllOrNothing,
        // so the table is read afresh before the walk.
        o.refresh();
        for (o.first(); !o.eof(); o.next()) {
            QStringList pos;
            // No filter is set here. The positions table has to follow the current row of the
            // orders table; otherwise each order would list the positions of all of them.
            db::Table& p = module->TImportPositionen;
            for (p.first(); !p.eof(); p.next())
                pos << p.fieldByName("IDa").asString() + QLatin1Char(' ') +
                           p.fieldByName("Menge").asString();
            rows << o.fieldByName("Order-ID").asString() + QLatin1Char(' ') +
                        o.fieldByName("Name1").asString() + QStringLiteral(" | ") +
                        pos.join(QStringLiteral("; "));
        }
        return rows;
    }

    core::OptionalModules modules;
    TDatenModulImportAuftrag* module = nullptr;
};

TEST_F(OrderFileReaderTest, AnOrderLineFillsTheOrderAndItsPosition) {
    ASSERT_TRUE(module);
    // Set before the module sets up its tables again, because the display format expected of Menge
    // below, with three places, depends on it.
    dm->Mandant.NachKommaMenge = 3;
    module->SetDatabaseNames();
    module->OpenTables();
    // The "&amp;" in column 32 contains a semicolon itself. It has to become "&" before the line
    // is split; otherwise the remark would end at "klingeln &amp" and every later column would
    // move by one, with the article of column 56 read as column 57.
    const QString line = orderLine({{2, "1001"},
                                    {3, "1"},
                                    {6, "4711"},
                                    {7, "herr"},
                                    {8, "hans-peter"},
                                    {9, "müller"},
                                    {12, "hauptstraße 12a"},
                                    {14, "münchen"},
                                    {15, "Deutschland"},
                                    {23, "01.02.24"},
                                    {24, "Vorkasse"},
                                    {25, "EUR"},
                                    {32, "Bitte klingeln &amp; warten"},
                                    {56, "A-100"},
                                    {57, "Schraube"},
                                    {59, "2"},
                                    {60, "11,90"},
                                    {70, "ignoriert"}});
    ASSERT_TRUE(readAndStore(file({line})));
    db::Table& o = module->TImportAuftraege;
    o.first();
    ASSERT_FALSE(o.eof());
    EXPECT_EQ(o.fieldByName("Order-ID").asInteger(), 1001);
    EXPECT_TRUE(o.fieldByName("Kunde").asBoolean());
    EXPECT_EQ(o.fieldByName("KundenID").asInteger(), 4711);
    EXPECT_EQ(o.fieldByName("AnredeIDa").asString(), QStringLiteral("HERR"));
    EXPECT_EQ(o.fieldByName("Name1").asString(), QStringLiteral("Müller, Hans-Peter"));
    EXPECT_EQ(o.fieldByName("Strasse").asString(), QStringLiteral("Hauptstraße 12a"));
    EXPECT_EQ(o.fieldByName("Ort").asString(), QStringLiteral("München"));
    EXPECT_EQ(o.fieldByName("LandIDa").asString(), QStringLiteral("D"));
    EXPECT_EQ(o.fieldByName("ZahlBedIDa").asString(), QStringLiteral("VK"));
    // The date is read day first and its two-digit year as 2024: 01.02.24 is the first of
    // February.
    EXPECT_EQ(o.fieldByName("BestellDatum").asDate(), QDate(2024, 2, 1));
    EXPECT_EQ(o.fieldByName("Bemerkung").asString(), QStringLiteral("Bitte klingeln & warten"));
    EXPECT_TRUE(o.fieldByName("BelegGruppeID").isNull());
    db::Table& p = module->TImportPositionen;
    p.first();
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.fieldByName("AuftragID").asInteger(), o.fieldByName("ID").asInteger());
    EXPECT_EQ(p.fieldByName("PosID").asInteger(), 1);
    EXPECT_EQ(p.fieldByName("IDa").asString(), QStringLiteral("A-100"));
    EXPECT_DOUBLE_EQ(p.fieldByName("Menge").asFloat(), 2.0);
    EXPECT_DOUBLE_EQ(p.fieldByName("Einzelpreis").asFloat(), 11.90);
    // Two pieces at 11,90 make 23,80, a total that stands nowhere in the line.
    EXPECT_DOUBLE_EQ(p.fieldByName("Gesamtpreis").asFloat(), 23.80);
    EXPECT_EQ(p.fieldByName("Menge").displayFormat(), QStringLiteral("#,###,##0.000"));
    EXPECT_EQ(p.fieldByName("Gesamtpreis").displayFormat(), QStringLiteral("#,###,##0.00"));
    EXPECT_EQ(DecimalsFormat(0), QStringLiteral("#,###,##0"));
}

// Files read to their end: what they store, and the questions they ask on the way.
TEST_F(OrderFileReaderTest, CompleteFilesStoreEveryOrder) {
    ASSERT_TRUE(module);
    struct Case {
        const char* name;
        QStringList lines;
        std::vector<std::pair<QString, DialogResult>> questions;
        QStringList expected;
    };
    const QString unknownLand = orderLine({{2, "7"}, {9, "x"}, {15, "Atlantis"}, {25, "EUR"}});
    // Column 15 is empty here and no question is expected: a missing country is accepted silently,
    // while an unknown one is asked about.
    const QString date10 = orderLine({{2, "8"}, {23, "03.04.2025"}, {25, "EUR"}});
    // Lines join one order only while the same number follows itself: 5, 5, 6, 5 gives three
    // orders, the last 5 starting a new one. In "7 X |  " the first space after the bar belongs to
    // the separator, the second stands between an empty article and an empty quantity. A line
    // without an article therefore still gets its position row.
    const Case cases[] = {
        {"header only", {}, {}, {}},
        {"order numbers A, B, A",
         {simpleLine("5"), simpleLine("5", "A-2"), simpleLine("6"), simpleLine("5", "A-3")},
         {},
         {"5 Kunde | A-1 1; A-2 1", "6 Kunde | A-1 1", "5 Kunde | A-3 1"}},
        {"blank lines at the end", {simpleLine("9"), "", "  "}, {}, {"9 Kunde | A-1 1"}},
        {"unknown country, No",
         {unknownLand},
         {{"Order-ID 7\rUnbekanntes Land: >Atlantis<\rImport abbrechen?", DialogResult::No}},
         {"7 X |  "}},
        {"a ten-character date", {date10}, {}, {"8  |  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A store adds to what is there, so each case needs empty tables for its expected list to
        // hold.
        vx::test::deleteAllRows(*dm, {&module->TImportAuftraege, &module->TImportPositionen});
        for (const auto& [text, answer] : c.questions)
            dialogs.expect(MessageKind::Error, text, answer);
        ASSERT_TRUE(readAndStore(file(c.lines)));
        dialogs.verifyAllUsed();
        EXPECT_EQ(stored(), c.expected);
    }
    // The tables still hold the row of the last case, so the ten-character date has to stay at the
    // end of the list. 03.04.2025 is the third of April.
    db::Table& o = module->TImportAuftraege;
    o.first();
    EXPECT_EQ(o.fieldByName("BestellDatum").asDate(), QDate(2025, 4, 3));
    // A country is found by its name in any letter case.
    vx::test::deleteAllRows(*dm, {&module->TImportAuftraege, &module->TImportPositionen});
    ASSERT_TRUE(readAndStore(file({orderLine({{2, "11"}, {15, "DEUTSCHLAND"}, {25, "EUR"}})})));
    o.refresh();
    o.first();
    EXPECT_EQ(o.fieldByName("LandIDa").asString(), QStringLiteral("D"));
}

// Files refused on the way: nothing of them is stored, whatever was read before the stop.
TEST_F(OrderFileReaderTest, ARefusedFileStoresNothing) {
    ASSERT_TRUE(module);
    struct Case {
        const char* name;
        QByteArray bytes;
        int selector;
        MessageKind kind;
        QString text;
        DialogResult answer;
    };
    // The header and three lines: the fifth line of the file is the bad one.
    const QStringList three{simpleLine("1"), simpleLine("1", "A-2"), simpleLine("2")};
    // Header and currency are compared with their letter case, so "kopf" and "eur" are refused. A
    // blank line is an error once an order follows it, although blank lines at the end are
    // accepted. The message for the bad date shows 31.02.2024, so the year is completed before the
    // day is checked. Selectors 1 and 2 report the same bad quantity under different error
    // numbers.
    const Case cases[] = {
        {"header in other letter case", QByteArray("kopf;Order\r\n") + simpleLine("1").toUtf8(), 1,
         MessageKind::Error, "Dies ist keine gültige Datei für den Import!", DialogResult::Ok},
        {"currency in small letters, Yes",
         file({simpleLine("1"), orderLine({{2, "2"}, {25, "eur"}})}), 1, MessageKind::Error,
         "Order-ID 2\rNicht unterstützte Währung: eur\rImport abbrechen?", DialogResult::Yes},
        {"quantity x in line 5", file(three + QStringList{simpleLine("3", "A-9", "x")}), 1,
         MessageKind::Error, "Zeile 5: 'x' ist kein gültiger Wert für Feld 'Menge'\rFehler E177",
         DialogResult::Ok},
        {"the same with layout 2", file(three + QStringList{simpleLine("3", "A-9", "x")}), 2,
         MessageKind::Error, "Zeile 5: 'x' ist kein gültiger Wert für Feld 'Menge'\rFehler E180",
         DialogResult::Ok},
        {"a blank line inside", file({simpleLine("1"), "", simpleLine("2")}), 1, MessageKind::Error,
         "Zeile 3: '' ist kein gültiger Wert für Feld 'Order-ID'\rFehler E178", DialogResult::Ok},
        {"a bad order date", file({orderLine({{2, "4"}, {23, "31.02.24"}, {25, "EUR"}})}), 1,
         MessageKind::Error,
         "Zeile 2: '31.02.2024' ist kein gültiger Wert für Feld 'BestellDatum'\rFehler E176",
         DialogResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.expect(c.kind, c.text, c.answer);
        OrderFileReader reader(*module, {c.selector, QStringLiteral("Kopf;Order")});
        // The refusal has to come from read() itself, as store() is not called here. The tables
        // are not cleared between the cases, so a row left by one would also show in the next.
        EXPECT_FALSE(reader.read(c.bytes));
        dialogs.verifyAllUsed();
        EXPECT_EQ(stored(), QStringList());
    }
    // A selector other than 1 or 2 reads nothing and says nothing.
    OrderFileReader off(*module, {0, QString()});
    const std::optional<OrderBatch> none = off.read(file({simpleLine("1")}));
    // The result is a batch without orders, not the missing batch of a refusal, so a caller has to
    // look at both to tell the two apart.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->orders.empty());
}

TEST_F(OrderFileReaderTest, TheSameFileAgainIsStoredAgain) {
    ASSERT_TRUE(module);
    // An order number is no key for the store: the second run finds 1 and 2 already there and
    // still appends them.
    const QByteArray bytes = file({simpleLine("1"), simpleLine("2")});
    ASSERT_TRUE(readAndStore(bytes));
    ASSERT_TRUE(readAndStore(bytes));
    EXPECT_EQ(stored(), QStringList({"1 Kunde | A-1 1", "2 Kunde | A-1 1", "1 Kunde | A-1 1",
                                     "2 Kunde | A-1 1"}));
}

// The file is stored whole or not at all, wherever in the writes the store fails.
TEST_F(OrderFileReaderTest, AFailedWriteStoresNothing) {
    ASSERT_TRUE(module);
    const QByteArray bytes = file({simpleLine("1"), simpleLine("1", "A-2"), simpleLine("2")});
    vx::test::SchreibFehler fehler(*dm, {&module->TImportAuftraege, &module->TImportPositionen});
    // False stands for a refused read or a failed store. The same bytes pass once before the loop,
    // so a false inside it comes from the store.
    const auto run = [&] {
        OrderFileReader reader(*module, {1, QString()});
        const std::optional<OrderBatch> batch = reader.read(bytes);
        return batch && reader.store(*batch);
    };
    // With 0 no write fails and they are only counted; with n the n-th write fails. The count from
    // this run sets the bounds of the loop below.
    fehler.arm(0);
    ASSERT_TRUE(run());
    // Kept now, because the loop empties the tables before the comparison at the end.
    const QStringList all = stored();
    const int writes = fehler.writes();
    // Two orders and three positions.
    ASSERT_EQ(writes, 5);
    // At n = 5 four rows have been written before the failure, so the empty tables afterwards show
    // that these were taken back too.
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        vx::test::deleteAllRows(*dm, {&module->TImportAuftraege, &module->TImportPositionen});
        fehler.arm(n);
        // Which table the message names depends on the write that fails, so a pattern takes the
        // place of a fixed text.
        dialogs.expectMatch(
            MessageKind::Error,
            QRegularExpression("^Tabelle .Import(Auftraege|Positionen).: .*\rFehler E178$"));
        EXPECT_FALSE(run());
        dialogs.verifyAllUsed();
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(stored(), QStringList());
    }
    EXPECT_EQ(all, QStringList({"1 Kunde | A-1 1; A-2 1", "2 Kunde | A-1 1"}));
}

// A process killed at any write of the store, or inside its commit, leaves all or nothing.
TEST_F(OrderFileReaderTest, AKilledStoreLeavesAllOrNothing) {
    ASSERT_TRUE(module);
    const QString path = QDir(program.path()).filePath(QStringLiteral("orders.csv"));
    {
        // The inner block closes the file and so flushes it before a child process opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file({simpleLine("1"), simpleLine("1", "A-2"), simpleLine("2")}));
    }
    vx::test::ProbeRuns children(QStringLiteral(VX_WEBSHOP_PROBE));
    const auto run = [&](int n) {
        // The child works on the same program folder, so stored() sees its rows here. With n = 0
        // it runs to its end.
        return children.run({program.path(), QString::number(n), QStringLiteral("read"), path});
    };
    const auto reset = [this] {
        // Without this the rows of a completed run would stay and the next run would add to them,
        // matching neither the state before nor the one after.
        vx::test::deleteAllRows(*dm, {&module->TImportAuftraege, &module->TImportPositionen});
    };
    const QStringList before = stored();
    ASSERT_TRUE(run(0)) << qPrintable(children.output());
    const QStringList after = stored();
    ASSERT_EQ(after, QStringList({"1 Kunde | A-1 1; A-2 1", "2 Kunde | A-1 1"}));
    reset();
    const vx::test::KilledRuns runs{run, [this] { return stored(); }, reset, before, after};
    // Five rows and the commit.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, children), 6);
}

// The whole command: the file chosen, confirmed, stored, and deleted on Yes.
TEST_F(OrderFileReaderTest, TheCommandOffersToDeleteAFileReadWhole) {
    ASSERT_TRUE(module);
    const QString path = QDir(program.path()).filePath(QStringLiteral("orders.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file({simpleLine("1"), simpleLine("1", "A-2")}));
    }
    // Queued in the order the command asks: the file, the import, the deletion. The second
    // question already carries the counts of the finished import.
    dialogs.expectFiles({path})
        .expect(MessageKind::Confirmation,
                "Möchten Sie alle Aufträge aus der Datei\r" + path + "\rimportieren?",
                DialogResult::Yes)
        .expect(MessageKind::Confirmation,
                "1 Aufträge mit insgesamt 2 Positionen importiert.\rDatei " + path + " löschen?",
                DialogResult::Yes);
    // The header setting "Kopf" is shorter than the file's first line "Kopf;Order", and the file
    // is still accepted.
    EXPECT_TRUE(ImportOrderFile(*module, {1, QStringLiteral("Kopf")}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(stored(), QStringList({"1 Kunde | A-1 1; A-2 1"}));
    // Cancelling the choice does nothing.
    dialogs.expectFiles({});
    EXPECT_FALSE(ImportOrderFile(*module, {1, QString()}));
}

}  // namespace
}  // namespace vx::shipping::webshop::test
