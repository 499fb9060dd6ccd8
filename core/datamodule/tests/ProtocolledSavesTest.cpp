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

// The first line that is not a message box the probe answered.
QString answerOf(ChildProcess& probe) {
    QString line = probe.nextLine();
    while (line.startsWith(QLatin1String("box ")))
        line = probe.nextLine();
    return line;
}

}  // namespace

TEST(ProtocolledSaves, TwoProcessesRaisingOneFieldLoseNoSaveAndLeaveOneEntryEach) {
    constexpr int kEach = 40;
    vx::test::TempProgramFolder program;
    toolsGlobals().ReportDir = program.path();
    {
        vx::test::ScriptedDialogs quiet;
        TDatenModul first(program.path());
        ASSERT_TRUE(first.DatenModulCreate());
    }

    vx::test::ChildProcesses probes;
    std::vector<ChildProcess*> both;
    for (int i = 0; i < 2; ++i)
        both.push_back(&probes.start(QStringLiteral(VX_RECORDS_PROBE),
                                     {"increment", program.path(), QString::number(kEach)}));
    for (ChildProcess* p : both)
        ASSERT_EQ(answerOf(*p), "ready");
    for (ChildProcess* p : both)
        p->process().write("go\n");
    for (ChildProcess* p : both) {
        EXPECT_EQ(answerOf(*p), "done");
        p->finish();
        EXPECT_EQ(p->exitCode(), 0);
    }

    vx::test::ScriptedDialogs quiet;
    InitSettingDefaults();
    TDatenModulIni ini;
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    ASSERT_TRUE(dm.TMandanten->findKey({1}));
    EXPECT_EQ(dm.TMandanten->fieldByName(QStringLiteral("GLN")).asString(),
              QString::number(2 * kEach));

    // Each save's entry holds the value it replaced: counted 1, 2, ... with 0 (empty), 1, ...
    std::map<int, QString> replaced;
    int entries = 0;
    vx::db::Table extra(*dm.database());
    extra.setTableName(QStringLiteral("ExtraFelder"));
    extra.open();
    for (extra.first(); !extra.eof(); extra.next()) {
        if (extra.fieldByName(QStringLiteral("LinkTable")).asInteger() !=
                recordKindCode(RecordKind::Mandant) ||
            extra.fieldByName(QStringLiteral("IDa")).asString() != QLatin1String("GLN"))
            continue;
        ++entries;
        replaced[extra.fieldByName(QStringLiteral("ChangeCount")).asInteger()] =
            extra.fieldByName(QStringLiteral("Inhalt")).asString();
    }
    EXPECT_EQ(entries, 2 * kEach);
    ASSERT_EQ(replaced.size(), size_t(2 * kEach));
    for (const auto& [count, before] : replaced)
        EXPECT_EQ(before, count == 1 ? QString() : QString::number(count - 1)) << count;
    toolsGlobals().ReportDir.clear();
}
