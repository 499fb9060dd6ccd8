// Protocolled saves of two workstations at once: each save and its protocol entries are written
// in one transaction, and the record's lock must last until that transaction ends.
#include "core/datamodule/TDatenModul.h"

#include "core/protocol/RecordKind.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <map>

using namespace vx::core;
using vx::test::ChildProcess;

namespace {

class ProtocolledSaves : public ::testing::Test {
protected:
    void SetUp() override {
        toolsGlobals().ReportDir = program.path();
        vx::test::ScriptedDialogs quiet;
        TDatenModul first(program.path());
        ASSERT_TRUE(first.DatenModulCreate());
    }
    void TearDown() override { toolsGlobals().ReportDir.clear(); }

    // A probe on the program folder, started and ready for the test's first line.
    ChildProcess& probe(const char* mode, int count = 0) {
        ChildProcess& p = probes.start(QStringLiteral(VX_RECORDS_PROBE),
                                       {mode, program.path(), QString::number(count)});
        EXPECT_EQ(answerOf(p).toStdString(), "ready");
        return p;
    }
    // The next line that is not a message box the probe answered.
    static QString answerOf(ChildProcess& p) {
        QString line = p.nextLine();
        while (line.startsWith(QLatin1String("box ")))
            line = p.nextLine();
        return line;
    }
    static void go(ChildProcess& p) { p.process().write("go\n"); }

    // Client 1's GLN as stored, and its protocol entries for GLN by change count: the value
    // each save replaced.
    void readResult(QString& gln, std::map<int, QString>& replaced, int& entries) {
        vx::test::ScriptedDialogs quiet;
        InitSettingDefaults();
        TDatenModulIni ini;
        TDatenModul dm(program.path());
        ASSERT_TRUE(dm.DatenModulCreate());
        ASSERT_TRUE(dm.TMandanten->findKey({1}));
        gln = dm.TMandanten->fieldByName(QStringLiteral("GLN")).asString();
        vx::db::Table extra(*dm.database());
        extra.setTableName(QStringLiteral("ExtraFelder"));
        extra.open();
        entries = 0;
        for (extra.first(); !extra.eof(); extra.next()) {
            if (extra.fieldByName(QStringLiteral("LinkTable")).asInteger() !=
                    recordKindCode(RecordKind::Mandant) ||
                extra.fieldByName(QStringLiteral("IDa")).asString() != QLatin1String("GLN"))
                continue;
            ++entries;
            replaced[extra.fieldByName(QStringLiteral("ChangeCount")).asInteger()] =
                extra.fieldByName(QStringLiteral("Inhalt")).asString();
        }
    }

    vx::test::TempProgramFolder program;
    vx::test::ChildProcesses probes;
};

}  // namespace

TEST_F(ProtocolledSaves, ASaveNotYetCommittedKeepsTheRecordFromASecondEditor) {
    ChildProcess& saver = probe("holdsave");
    ChildProcess& other = probe("tryedit");
    go(saver);
    ASSERT_EQ(answerOf(saver).toStdString(), "saving");
    go(other);
    // Editing now would read the value the save is about to replace and overwrite it.
    EXPECT_EQ(answerOf(other).toStdString(), "locked");
    go(other);  // ends an edit that should not have been
    other.finish();
    go(saver);
    EXPECT_EQ(answerOf(saver).toStdString(), "done");
    saver.finish();

    QString gln;
    std::map<int, QString> replaced;
    int entries = 0;
    readResult(gln, replaced, entries);
    EXPECT_EQ(gln, "1");
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(replaced, (std::map<int, QString>{{1, QString()}}));
}

TEST_F(ProtocolledSaves, TwoProcessesRaisingOneFieldLoseNoSaveAndLeaveOneEntryEach) {
    constexpr int kEach = 40;
    ChildProcess& a = probe("increment", kEach);
    ChildProcess& b = probe("increment", kEach);
    go(a);
    go(b);
    for (ChildProcess* p : {&a, &b}) {
        EXPECT_EQ(answerOf(*p).toStdString(), "done");
        p->finish();
        EXPECT_EQ(p->exitCode(), 0);
    }

    QString gln;
    std::map<int, QString> replaced;
    int entries = 0;
    readResult(gln, replaced, entries);
    EXPECT_EQ(gln, QString::number(2 * kEach));
    // Counted 1, 2, ... each entry holds the value before its save: empty, 1, 2, ...
    EXPECT_EQ(entries, 2 * kEach);
    ASSERT_EQ(replaced.size(), size_t(2 * kEach));
    for (const auto& [count, before] : replaced)
        EXPECT_EQ(before, count == 1 ? QString() : QString::number(count - 1)) << count;
}
