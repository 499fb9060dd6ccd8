/*
 * Checks the column catalogue of the client record and the typed view MandantDatensatz, which
 * joins the Mandanten table with the loaded settings. The view reads some values directly from the
 * table, where a posted change shows at once, and takes others from settings.Mandant, where they
 * stay as they were until the next load. Address settings of a client that shares addresses come
 * from its main client.
 */
#include "core/clientsettings/MandantDatensatz.h"

#include "core/clientsettings/DisplayFormats.h"
#include "core/clientsettings/tests/ClientFixture.h"

#include <QSet>

using namespace vx::core;

namespace {

using namespace vx::core::test;

TEST(MandantSpalten, EveryColumnOfTheCatalogueIsInTheClientLayoutOnce) {
    const auto* entry = schema::Catalogue::instance().byTable(QStringLiteral("Mandanten"));
    ASSERT_NE(entry, nullptr);
    const vx::db::TableDef def = entry->definition(0);
    QSet<QString> seen;
    for (const MandantSpalte& s : mandantSpalten()) {
        // An entry can stand for several columns, so the list is expanded before the names are
        // compared with the layout.
        for (const QString& column : expandFieldList(s.spalten)) {
            EXPECT_GE(def.fieldIndex(column), 0) << column.toStdString();
            EXPECT_FALSE(seen.contains(column)) << column.toStdString();
            seen.insert(column);
        }
    }
}

TEST_F(ClientSettingsTest, SavedChangesActAtOnceHeldOnesAfterTheNextLoad) {
    addClient(2, [](vx::db::Table& t) {
        set(t, "Formular4", QStringLiteral("RE1"));
        set(t, "NachKommaPreis", 2);
        set(t, "WaehrungIDa", QStringLiteral("EUR"));
        set(t, "BarcodeChar", QStringLiteral("$"));
    });
    load(2);
    // Created once and used to the end of the test; it holds no copies, so edits and the second
    // load show through the same object.
    const MandantDatensatz record(*mandanten, settings.Mandant);
    EXPECT_EQ(record.Formular(4), QLatin1String("RE1"));

    mandanten->edit();
    set(*mandanten, "Formular4", QStringLiteral("RE2"));
    set(*mandanten, "MahnTage2", 14);
    set(*mandanten, "Stundenlohn3", 48.5);
    set(*mandanten, "Objekte5Info", true);
    set(*mandanten, "NachKommaPreis", 4);
    set(*mandanten, "WaehrungIDa", QStringLiteral("KWD"));
    set(*mandanten, "BarcodeChar", QString());
    // Up to here the changes are only in the edit buffer; the checks below are about the posted
    // record.
    mandanten->post();

    EXPECT_EQ(record.Formular(4), QLatin1String("RE2"));
    EXPECT_EQ(record.MahnTage(2), 14);
    EXPECT_DOUBLE_EQ(record.Stundenlohn(3), 48.5);
    EXPECT_TRUE(record.ObjekteInfo(5));
    // Decimals, currency and scanner character still have the values of the load, so formats and
    // amounts do not change in the middle of work.
    EXPECT_EQ(record.NachKommaPreis(), 2);
    EXPECT_EQ(record.WaehrungIDa(), QLatin1String("EUR"));
    EXPECT_EQ(record.BarcodeChar(), QLatin1Char('$'));

    load(2);
    EXPECT_EQ(record.NachKommaPreis(), 4);
    EXPECT_EQ(record.WaehrungIDa(), QLatin1String("KWD"));
    // The cleared column turns into the default character, which shows that this value passes
    // through the derivation in the load.
    EXPECT_EQ(record.BarcodeChar(), QLatin1Char('#'));
}

TEST_F(ClientSettingsTest, ASharingClientWorksWithTheMainClientsAddressSettings) {
    addClient(1, [](vx::db::Table& t) {
        set(t, "DoppeltIndexHausNr", true);
        set(t, "VornameInMatchCode", true);
        set(t, "MultiBank", true);
    });
    // Client 8 has own articles but no own addresses, so the three address flags it does not set
    // must come from client 1, while articles stay with 8.
    addClient(8, [](vx::db::Table& t) {
        set(t, "HauptMandantID", 1);
        set(t, "EigeneArtikel", true);
        set(t, "TelefonKurzwahl", true);
    });
    ASSERT_TRUE(load(8));
    const MandantDatensatz record(*mandanten, settings.Mandant);
    EXPECT_TRUE(record.DoppeltIndexHausNr());
    EXPECT_TRUE(record.VornameInMatchCode());
    EXPECT_TRUE(record.MultiBank());
    EXPECT_EQ(record.AdressMandantID(), 1);
    EXPECT_EQ(record.ArtikelMandantID(), 8);
    EXPECT_EQ(record.HauptMandantID(), std::optional<int>(1));
    // Its own columns stay its own.
    EXPECT_TRUE(record.TelefonKurzwahl());
    EXPECT_EQ(record.Bezeichnung(), QString());
}

}  // namespace
