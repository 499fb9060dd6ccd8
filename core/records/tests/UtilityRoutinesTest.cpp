/*
 * Checks PlzBereinigen, DateiAblageKopieren and the reservation of BelegCopyView, the last two
 * against real files and tables in a temporary program folder. The fixture builds an archive table
 * and a set of path rules; a test puts a source file where those rules lead, adds the matching
 * record and then copies. The copy gets the table but no ID, so the record the table stands on
 * decides what is copied. Results are judged by the bytes found in the target folder, not by the
 * return value alone.
 */
#include "core/records/UtilityRoutines.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace vx::core;
using vx::db::FieldType;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// Separators are dropped before counting, so "D-12345" becomes D12345 and is then cut to D1234. An
// umlaut counts as a letter, and short input is not padded.
TEST(PlzBereinigen, KeepsTheFirstFiveLettersOrDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"D-12345", "D1234"}, {"12 345", "12345"}, {"1234", "1234"},         {"", ""},
        {"--1", "1"},         {"Ö-1234", "Ö1234"}, {"A 1 2 3 4 5", "A1234"}, {"1234567", "12345"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(PlzBereinigen(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// Each test gets a fresh instance, so files and records do not carry over from one test to the
// next.
class UtilityRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolsGlobals().ReportDir = program.path();
        db = std::make_unique<vx::db::Database>(program.path());
        vx::db::TableDef def;
        def.name = "DateiAblage";
        def.fields = {{"ID", FieldType::Integer},
                      {"DateiName", FieldType::String, 120},
                      {"DateiErweiterung", FieldType::String, 10},
                      {"Verzeichnis", FieldType::Smallint},
                      {"Ablage", FieldType::Smallint}};
        def.primaryKey = {"ID"};
        db->createTable(program.path(), def);
        archive = std::make_unique<Table>(*db);
        archive->setTableName("DateiAblage");
        archive->open();
        // Together the three rules give the source path: ID 105 in Ablage 1 leads to
        // Ablage1/1/F105, as 105 / 100 is 1 in integer division. Paths passed to stored() must
        // follow the same pattern.
        orte.root = [this](int ablage) { return root(QString("Ablage%1").arg(ablage)); };
        orte.subfolderName = [](int id) { return QString::number(id / 100); };
        orte.fileBaseName = [](int id) { return QString("F%1").arg(id); };
        target = root("Ziel");
        QDir().mkpath(target);
    }
    // ReportDir is global and outlives the fixture, so it must not keep pointing at this test's
    // temporary folder.
    void TearDown() override { toolsGlobals().ReportDir.clear(); }

    QString root(const QString& name) const { return QDir(program.root()).filePath(name); }
    // Ablage is fixed at 1 because stored() writes below Ablage1. A folder value of 1 marks an
    // entry that stands for a whole directory.
    void entry(int id, const QString& name, const QString& ext, int folder = 0) {
        archive->append();
        archive->fieldByName("ID").setValue(id);
        archive->fieldByName("DateiName").setValue(name);
        archive->fieldByName("DateiErweiterung").setValue(ext);
        archive->fieldByName("Verzeichnis").setValue(folder);
        archive->fieldByName("Ablage").setValue(1);
        archive->post();
    }
    // A failed ASSERT here leaves only this helper, and the calling test runs on. The file is
    // closed at the end of the scope, so the bytes are on disk before a copy reads them.
    void stored(const QString& relative, const QByteArray& bytes) {
        const QString path = QDir(root("Ablage1")).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker text keeps a missing file apart from an empty one in a failed comparison.
    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    vx::test::TempProgramFolder program;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<vx::db::Database> db;
    // Declared after db so that it is destroyed before the database it refers to.
    std::unique_ptr<Table> archive;
    AblageOrte orte;
    QString target;
};

TEST_F(UtilityRoutinesTest, AFileEntryIsCopiedByNumberOrByName) {
    stored("1/F105.pdf", "pdf");
    entry(105, "Angebot Müller", "pdf");
    // The first flag names the copy by ID instead of DateiName, the second allows an existing
    // target to be replaced.
    ASSERT_TRUE(DateiAblageKopieren(*archive, orte, target, true, false));
    EXPECT_EQ(read(QDir(target).filePath("105.pdf")), "pdf");
    ASSERT_TRUE(DateiAblageKopieren(*archive, orte, target, false, false));
    EXPECT_EQ(read(QDir(target).filePath("Angebot Müller.pdf")), "pdf");

    // New source bytes make a kept target ("pdf") distinguishable from a replaced one ("neu").
    stored("1/F105.pdf", "neu");
    EXPECT_TRUE(DateiAblageKopieren(*archive, orte, target, true, false));  // kept
    EXPECT_EQ(read(QDir(target).filePath("105.pdf")), "pdf");
    EXPECT_TRUE(DateiAblageKopieren(*archive, orte, target, true, true));
    EXPECT_EQ(read(QDir(target).filePath("105.pdf")), "neu");
}

// Separators and dots that would lead out of the folder are dropped from name and extension; a
// name with nothing left, such as "..", falls back to the ID.
TEST_F(UtilityRoutinesTest, NamesFromTheArchiveNeverLeaveTheTargetFolder) {
    stored("2/F201.txt", "x");
    struct Case {
        const char* name;
        const char* ext;
        const char* expected;  // the file in the target folder
    };
    const Case cases[] = {
        {"../boese", "txt", "boese.txt"}, {"..\\..\\boese2", "txt", "boese2.txt"},
        {"a/b", "txt", "ab.txt"},         {"/etc/passwd", "txt", "etcpasswd.txt"},
        {"..", "txt", "201.txt"},         {"gut", "/../txt", "gut.txt"},
    };
    for (const Case& c : cases) {
        // Every round reuses ID 201, the primary key, so the previous record has to go first. In
        // the first round there is none.
        archive->first();
        if (!archive->isEmpty())
            archive->deleteRecord();
        entry(201, QString::fromUtf8(c.name), QString::fromUtf8(c.ext));
        EXPECT_TRUE(DateiAblageKopieren(*archive, orte, target, false, true)) << c.name;
        // The expected names all differ, so a file from an earlier round cannot satisfy a later
        // one.
        EXPECT_EQ(read(QDir(target).filePath(c.expected)), "x") << c.name;
    }
    // The target lies directly below the root, so "../boese" would land in the root and a name
    // with two steps up in its parent.
    EXPECT_EQ(QDir(program.root()).entryList({"boese*"}), QStringList());
    EXPECT_EQ(QDir(QDir(program.root()).filePath("..")).entryList({"boese*"}), QStringList());
}

TEST_F(UtilityRoutinesTest, AFolderEntryIsCopiedWithItsContent) {
    stored("3/F300/a.txt", "a");
    stored("3/F300/sub/b.txt", "b");
    entry(300, "", "", 1);
    ASSERT_TRUE(DateiAblageKopieren(*archive, orte, target, false, false));
    EXPECT_EQ(read(QDir(target).filePath("Velmarix300/a.txt")), "a");
    EXPECT_EQ(read(QDir(target).filePath("Velmarix300/sub/b.txt")), "b");
    // A missing source gives false.
    archive->edit();
    // ID 399 leads to 3/F399, which was not stored.
    archive->fieldByName("ID").setValue(399);
    archive->post();
    EXPECT_FALSE(DateiAblageKopieren(*archive, orte, target, false, false));
}

TEST_F(UtilityRoutinesTest, TheCopyViewIsReservedOnce) {
    vx::db::TableDef def;
    def.name = "Belege";
    def.fields = {{"ID", FieldType::Integer}};
    def.primaryKey = {"ID"};
    db->createTable(program.path(), def);
    Table link(*db, "TBelegeLink");
    link.setTableName("Belege");
    BelegCopyView view(*db);
    {
        BelegCopyReservation first(view, link);
        ASSERT_TRUE(bool(first));
        EXPECT_TRUE(view.TBelegeCopy().isOpen());
        // Sets a range so that the check after the block can show that the release removes it.
        view.TBelegeCopy().setRange({1}, {5});
        // Must be announced before the second reservation, whose constructor raises the message.
        dialogs.expect(MessageKind::Error, "Datenquelle für Belegkopie bereits in Verwendung!");
        BelegCopyReservation second(view, link);
        EXPECT_FALSE(bool(second));
        // The refused reservation must leave the holder's table open.
        EXPECT_TRUE(view.TBelegeCopy().isOpen());
    }
    EXPECT_FALSE(view.TBelegeCopy().isOpen());
    EXPECT_FALSE(view.TBelegeCopy().hasRange());
    // Success here shows that the block gave the view back. Without a reservation object,
    // DoneBelegCopy() has to be called by hand.
    EXPECT_TRUE(view.InitBelegCopy(link));
    view.DoneBelegCopy();
}

}  // namespace
