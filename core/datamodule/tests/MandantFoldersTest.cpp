/*
 * Checks on plain values how a client's folders are derived, without a database and without
 * creating a folder. One table of cases runs the data folder setting through
 * resolveDatenVerzeichnis; a second feeds the sharing flags into computeMandantVerzeichnisse and
 * compares the resulting folders. The last test carries such a result on through tableFolders and
 * folderPath, so that a table name from the catalogue ends in a concrete path.
 */
#include "core/datamodule/MandantFolders.h"

#include <gtest/gtest.h>

using namespace vx::core;

namespace {

const QString kProgram = QStringLiteral("/opt/vx");

struct DataFolderCase {
    // Becomes the suffix of the test's name through the generator below, so it has to be unique in
    // its table and hold only letters, digits and underscores.
    const char* name;
    QVariant datenVerzeichnis;
    const char* expected;
};

class DataFolder : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolder, ResolvesAgainstTheProgramFolder) {
    const DataFolderCase& c = GetParam();
    EXPECT_EQ(resolveDatenVerzeichnis(kProgram, c.datenVerzeichnis), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolder,
    ::testing::Values(
        DataFolderCase{"null", QVariant(), "/opt/vx/Daten/"},
        DataFolderCase{"empty", QVariant(QString()), "/opt/vx/Daten/"},
        DataFolderCase{"blank", QVariant(QStringLiteral("  ")), "/opt/vx/Daten/"},
        DataFolderCase{"relative", QVariant(QStringLiteral("Firma2")), "/opt/vx/Firma2/"},
        DataFolderCase{"relativeNested", QVariant(QStringLiteral("Firmen\\B\\")),
                       "/opt/vx/Firmen/B/"},
        DataFolderCase{"absolute", QVariant(QStringLiteral("/srv/daten/a")), "/srv/daten/a/"},
        DataFolderCase{"rootedBackslash", QVariant(QStringLiteral("\\Firma\\Daten")),
                       "/Firma/Daten/"},
        DataFolderCase{"withDrive", QVariant(QStringLiteral("D:\\Firma\\Daten\\")),
                       "/Firma/Daten/"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SharingCase {
    const char* name;
    // adresseInfo is no part of the client record; it is handed to the computation as a separate
    // argument and moves the address info folder alone.
    bool eigeneDatenbank, eigeneAdressen, eigeneArtikel, adresseInfo;
    // Expected folders below the data folder ("" = the data folder itself).
    const char* client;
    const char* address;
    const char* addressInfo;
    const char* article;
};

class Sharing : public ::testing::TestWithParam<SharingCase> {};

TEST_P(Sharing, PlacesEachFolderClass) {
    const SharingCase& c = GetParam();
    MandantOrdnerDaten m;
    m.ID = 7;
    m.DatenVerzeichnis = QStringLiteral("Firma");
    m.EigeneDatenbank = c.eigeneDatenbank;
    m.EigeneAdressen = c.eigeneAdressen;
    m.EigeneArtikel = c.eigeneArtikel;
    const MandantVerzeichnisse v = computeMandantVerzeichnisse(kProgram, m, c.adresseInfo);
    const QString data = QStringLiteral("/opt/vx/Firma");
    auto below = [&](const char* sub) {
        // An empty entry must not add a slash: it stays /opt/vx/Firma, while "7" gives
        // /opt/vx/Firma/7.
        return *sub ? data + QLatin1Char('/') + QString::fromUtf8(sub) : data;
    };
    EXPECT_EQ(v.Datenpfad, data + QLatin1Char('/'));
    EXPECT_EQ(v.dataFolder(), data);
    EXPECT_EQ(v.clientFolder(), below(c.client));
    EXPECT_EQ(v.addressFolder(), below(c.address));
    EXPECT_EQ(v.addressInfoFolder(), below(c.addressInfo));
    EXPECT_EQ(v.articleFolder(), below(c.article));
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, Sharing,
    ::testing::Values(
        SharingCase{"sharedAll", false, false, false, false, "7", "", "", ""},
        SharingCase{"ownAddresses", false, true, false, false, "7", "7", "7", ""},
        SharingCase{"ownArticlesOnly", false, false, true, false, "7", "", "", "7"},
        SharingCase{"addressInfoSwitch", false, false, false, true, "7", "", "7", ""},
        SharingCase{"ownAddressesAndArticles", false, true, true, true, "7", "7", "7", "7"},
        // An own database keeps every table in the data folder, whatever the other flags say.
        SharingCase{"ownDatabase", true, true, true, true, "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableFolders, MapsTheStringsToTheFolderClasses) {
    MandantOrdnerDaten m;
    m.ID = 3;
    // Only the articles are split off; with no DatenVerzeichnis set, the shared part lands in
    // Daten.
    m.EigeneArtikel = true;
    const MandantVerzeichnisse v = computeMandantVerzeichnisse(kProgram, m, false);
    const auto f = tableFolders(kProgram, v, true);
    const auto& catalogue = vx::core::schema::Catalogue::instance();
    auto folderOf = [&](const char* table) {
        // The table must be known to the catalogue, since the entry is dereferenced at once.
        return vx::core::schema::folderPath(catalogue.byTable(QString::fromUtf8(table))->folder, 0,
                                            f);
    };
    EXPECT_EQ(folderOf("Artikel"), QStringLiteral("/opt/vx/Daten/3"));
    EXPECT_EQ(folderOf("Adressen"), QStringLiteral("/opt/vx/Daten"));
    EXPECT_EQ(folderOf("Belege"), QStringLiteral("/opt/vx/Daten/3"));
    EXPECT_EQ(folderOf("MwStSaetze"), QStringLiteral("/opt/vx/Daten/3"));
    EXPECT_EQ(folderOf("Benutzer"), QStringLiteral("/opt/vx"));
}

}  // namespace
