#include "accounting/fibu/FibuVorbereitung.h"

#include "core/settings/IniValues.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>

namespace fibu_vorbereitung_test {
namespace {

using vx::accounting::fibu::FibuLauf;
using vx::accounting::fibu::PrepareFibuExport;
using vx::ui::MessageKind;

constexpr int kMandant = 3;

class FibuVorbereitungTest : public vx::test::ClientFixture {
protected:
    // Client 3 with the accounting format `format` and the general debtor account `debKto`
    // (0: none) is the active one.
    void mandant(int format, int debKto = 0) {
        const std::unique_ptr<vx::db::Table> c = vx::printforms::ownCursor(mandanten());
        vx::db::Table& m = *c;
        if (m.locate(QStringLiteral("ID"), {kMandant})) {
            m.edit();
        } else {
            m.append();
            m.fieldByName(QStringLiteral("ID")).setValue(kMandant);
        }
        m.fieldByName(QStringLiteral("FiBuSchnittstelle")).setValue(format);
        if (debKto)
            m.fieldByName(QStringLiteral("DebKtoAllgemein")).setValue(debKto);
        else
            m.fieldByName(QStringLiteral("DebKtoAllgemein")).clear();
        m.post();
        dm->Mandant.ID = kMandant;
    }
    QString datenpfad() const { return dm->Datenpfad; }
};

struct OrdnerFall {
    const char* name;
    int format;
    bool mandExtension;
    bool eigenerOrdner;  // ExportVerzeichnis set, without a trailing separator
    const char* ordner;  // below the data folder or the own folder
    const char* extension;
    int laufFormat;
    bool stammdaten;
};

// Folder, extension and the master-data flag over the file-name switch, an own export folder
// and the formats; the folder is there afterwards.
TEST_F(FibuVorbereitungTest, FolderAndExtensionFollowTheSwitchTheFolderAndTheFormat) {
    const OrdnerFall faelle[] = {
        {"DATEV", 1, true, false, "Fibu/", ".3", 1, true},
        {"DATEV ohne Mandant-Endung", 1, false, false, "Fibu/3/", ".blg", 1, true},
        {"Varial", 3, true, false, "Fibu/", "", 3, true},
        {"Varial ohne Mandant-Endung", 3, false, false, "Fibu/3/", "", 3, true},
        {"EinÜb", 4, true, false, "Fibu/", ".3", 0, false},
        {"IBM", 2, true, false, "Fibu/", ".3", 2, false},
        {"eigener Ordner", 1, true, true, "", ".3", 1, true},
        {"eigener Ordner ohne Mandant-Endung", 4, false, true, "3/", ".blg", 0, false},
    };
    const QString eigener = program.path() + QStringLiteral("/Export/Fibu");
    for (const OrdnerFall& f : faelle) {
        SCOPED_TRACE(f.name);
        mandant(f.format);
        vx::core::FibuIni fibu;
        fibu.MandExtension = f.mandExtension;
        if (f.eigenerOrdner)
            fibu.ExportVerzeichnis = eigener;
        const std::optional<FibuLauf> lauf = PrepareFibuExport(*dm, fibu, vx::core::CsvIni{}, true);
        ASSERT_TRUE(lauf.has_value());
        const QString basis = f.eigenerOrdner ? eigener + u'/' : datenpfad();
        EXPECT_EQ(lauf->FibuVerzeichnis, basis + QString::fromUtf8(f.ordner));
        EXPECT_TRUE(QDir(lauf->FibuVerzeichnis).exists());
        EXPECT_EQ(lauf->FibuExtension, QString::fromUtf8(f.extension));
        EXPECT_EQ(lauf->FibuFormat, f.laufFormat);
        EXPECT_EQ(lauf->FibuFormatZeichen, QString::number(f.format));
        EXPECT_EQ(lauf->FibuStammdaten, f.stammdaten);
        EXPECT_EQ(lauf->DebKtoAllgemein, -1);
        // The accounting CSV mode with the defaults: no mask, ';'.
        EXPECT_EQ(lauf->Csv.CsvModus, 2);
        EXPECT_EQ(lauf->FibuMaske(), QString());
        EXPECT_EQ(lauf->FibuFeldTrenner(), QStringLiteral(";"));
    }
    dialogs.verifyAllUsed();
}

// The general debtor account and a mask character of the settings reach the run.
TEST_F(FibuVorbereitungTest, DebtorAccountAndMaskReachTheRun) {
    mandant(1, 1600);
    vx::core::CsvIni csv;
    csv.MaskeFibu = u'"';
    csv.TrennerFibu = u',';
    const std::optional<FibuLauf> lauf = PrepareFibuExport(*dm, vx::core::FibuIni{}, csv, true);
    ASSERT_TRUE(lauf.has_value());
    EXPECT_EQ(lauf->DebKtoAllgemein, 1600);
    EXPECT_EQ(lauf->FibuMaske(), QStringLiteral("\""));
    EXPECT_EQ(lauf->FibuFeldTrenner(), QStringLiteral("\",\""));
    EXPECT_EQ(lauf->TrennerFibu, u',');
}

// Without a format nothing is prepared; the box only when asked for. A folder that cannot be
// made is told once and stops the run as well.
TEST_F(FibuVorbereitungTest, NoFormatOrNoFolderPreparesNothing) {
    mandant(0);
    EXPECT_FALSE(PrepareFibuExport(*dm, vx::core::FibuIni{}, vx::core::CsvIni{}, false));
    dialogs.verifyAllUsed();
    dialogs.expect(MessageKind::Error, QStringLiteral("In den Einstellungen ist kein Format für "
                                                      "die FiBu-Export definiert!"));
    EXPECT_FALSE(PrepareFibuExport(*dm, vx::core::FibuIni{}, vx::core::CsvIni{}, true));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QDir(datenpfad() + QStringLiteral("Fibu")).exists());

    mandant(1);
    QFile datei(program.path() + QStringLiteral("/belegt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    vx::core::FibuIni fibu;
    fibu.ExportVerzeichnis = datei.fileName() + QStringLiteral("/Fibu/");
    dialogs.expect(MessageKind::Error, u'"' + fibu.ExportVerzeichnis +
                                           QStringLiteral("\"\rFibu-Export-Verzeichnis konnte "
                                                          "nicht angelegt werden!"));
    EXPECT_FALSE(PrepareFibuExport(*dm, fibu, vx::core::CsvIni{}, false));
    dialogs.verifyAllUsed();
}

}  // namespace
}  // namespace fibu_vorbereitung_test
