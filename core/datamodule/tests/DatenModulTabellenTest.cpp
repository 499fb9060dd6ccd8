/*
 * Checks that loading a client's settings puts the right display formats on the fields of a live
 * data module. The number of decimals is written into the client record, the tables are created
 * and opened, and SetEinstellungen then works on the module's own table objects. The formats are
 * read back from the fields.
 */
#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/DatenModulTabellen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::core;

namespace {

QString formatOf(vx::db::Table* t, const char* field) {
    return t->fieldByName(QString::fromLatin1(field)).displayFormat();
}

// The load on the data module's own table objects: every stored field the formats name is
// there, and the client currency comes from the client's currency table.
TEST(DatenModulTabellen, LoadFormatsTheDataModulesTables) {
    vx::test::TempProgramFolder program;
    toolsGlobals().ReportDir = program.path();
    vx::test::ScriptedDialogs dialogs;
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    ASSERT_TRUE(dm.TMandanten->findKey({1}));
    dm.TMandanten->edit();
    // The decimals show up directly in the formats below: 0 for quantities gives "#,###,##0", 2
    // for the discount gives "##0.00 %", 4 for prices gives "#,###,##0.0000".
    dm.TMandanten->fieldByName(QStringLiteral("NachKommaMenge")).setValue(0);
    dm.TMandanten->fieldByName(QStringLiteral("NachKommaRabatt")).setValue(2);
    dm.TMandanten->fieldByName(QStringLiteral("NachKommaPreis")).setValue(4);
    dm.TMandanten->fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("JPY"));
    dm.TMandanten->post();
    dm.NeuerMandant = true;
    dm.CheckTables(true);
    dm.Mandant.ID = 1;
    ASSERT_TRUE(dm.OpenTables());
    // The currency record follows only now because its table belongs to the client and is not open
    // before OpenTables. The client record already names JPY.
    dm.TWaehrungen->append();
    dm.TWaehrungen->fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("JPY"));
    dm.TWaehrungen->fieldByName(QStringLiteral("NachkommaStellen")).setValue(0);
    dm.TWaehrungen->post();
    ASSERT_TRUE(dm.TMandanten->findKey({1}));

    ClientSettings settings;
    settings.Mandant.ID = 1;
    ASSERT_TRUE(settings.SetEinstellungen(clientSettingsTables(dm), ClientSettingsEnvironment{}));
    // Taken from the JPY record's 0 decimals; the turnover months get their format "#,###,##0."
    // without decimals.
    EXPECT_EQ(settings.Mandant.NachKommaWaehrung, 0);
    EXPECT_EQ(formatOf(dm.TBelegPositionen, "Menge"), QLatin1String("#,###,##0"));
    EXPECT_EQ(formatOf(dm.TArtikel, "Bestand"), QLatin1String("#,###,##0"));
    EXPECT_EQ(formatOf(dm.TArtikel, "VKNetto"), QLatin1String("#,###,##0.0000"));
    EXPECT_EQ(formatOf(dm.TAdressen, "EKRabatt"), QLatin1String("##0.00 %"));
    EXPECT_EQ(formatOf(dm.TArtikelBelegPositionen, "Rabatt"), QLatin1String("##0.## %"));
    // The cash book is off: its table was never opened and waits for the next load.
    EXPECT_FALSE(dm.TKasse->isOpen());
    EXPECT_EQ(formatOf(dm.TUmsatz, "Monat12"), QLatin1String("#,###,##0."));
    // The load must leave the module's client table on the record it stood on.
    EXPECT_EQ(dm.TMandanten->fieldByName(QStringLiteral("ID")).asInteger(), 1);
    toolsGlobals().ReportDir.clear();
}

}  // namespace
