// The program's start on a client: positions an earlier version stored without a document
// number are removed and logged when the client's tables open.
#include "apps/velmarix/Subsystems.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>

namespace {

using vx::test::addPlain;

class PositionenOhneBelegTest : public vx::test::ClientFixture {
protected:
    PositionenOhneBelegTest() : rules(vx::app::installSubsystemRules(*dm)) {}
    ~PositionenOhneBelegTest() override { rules.reset(); }

    // "group/document/number" of the stored positions, "-" for a document without number.
    QStringList positionen() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            const vx::db::Field& beleg = t.fieldByName(QStringLiteral("BelegID"));
            out << QStringLiteral("%1/%2/%3")
                       .arg(t.fieldByName(QStringLiteral("BelegGruppeID")).asString(),
                            beleg.isNull() ? QStringLiteral("-") : beleg.asString(),
                            t.fieldByName(QStringLiteral("ID")).asString());
        }
        return out;
    }
    QString log() {
        QFile f(QDir(vx::core::toolsGlobals().ReportDir)
                    .filePath(vx::core::errorLogFileName(QDate::currentDate())));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    std::shared_ptr<void> rules;
};

TEST_F(PositionenOhneBelegTest, TheStartRemovesPositionsWithoutTheirDocumentAndLogsThem) {
    // Left by a failed save of a new offer, and a numbered invoice's position whose head is
    // still being entered at another workstation.
    addPlain(*dm->TBelegPositionen,
             {{"BelegGruppeID", 1}, {"ID", 1}, {"ID2", QVariant()}, {"ArtikelIDa", "SCHRAUBE"}});
    addPlain(*dm->TBelegPositionen,
             {{"BelegGruppeID", 4}, {"BelegID", 7}, {"ID", 1}, {"ArtikelIDa", "MUTTER"}});
    ASSERT_EQ(positionen(), (QStringList{"1/-/1", "4/7/1"}));

    openClient(1);

    EXPECT_EQ(positionen(), QStringList{"4/7/1"});
    EXPECT_TRUE(log().contains(
        QStringLiteral("Position ohne Beleg entfernt: Gruppe 1, Position 1, Artikel SCHRAUBE")))
        << log().toStdString();
}

}  // namespace
