#include "core/datamodule/DatenModulRows.h"

#include "core/datamodule/SubsystemTables.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheckList.h"
#include "core/datamodule/TablePlacement.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TerminalTables.h"
#include "core/records/TableRules.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>

using namespace vx::core;

namespace {

// Everything the opening and closing do, in order.
class Log : public OpenStatus {
public:
    void setStatusText(const QString& text) override { lines << text; }
    void startProgress(int maximum) override { max = maximum; }
    int progressPosition() const override { return pos; }
    int progressMaximum() const override { return max; }
    void stepProgress() override { ++pos; }
    void finishProgress(bool) override {}
    QStringList lines;
    int max = 0, pos = 0;
};

class FakeModule : public ClientModule {
public:
    FakeModule(QString name, Log& log) : name_(std::move(name)), log_(log) {}
    void setDatabaseNames(TDatenModul&) override { log_.lines << name_ + QStringLiteral(":names"); }
    void openTables(TDatenModul&) override { log_.lines << name_ + QStringLiteral(":open"); }
    void openTerminalTables(TDatenModul&) override {
        log_.lines << name_ + QStringLiteral(":terminal");
    }
    void closeTables() override { log_.lines << name_ + QStringLiteral(":close"); }
    int openSteps() const override { return 0; }

private:
    QString name_;
    Log& log_;
};

// A started module on client 1 whose tables exist, under the switches of `ini`.
class Rows : public ::testing::Test {
protected:
    void start(const QByteArray& system = {}, const QByteArray& sections = {}) {
        toolsGlobals().ReportDir = program.path();
        program.writeFile(QStringLiteral("Velmarix.ini"), "[System]\r\n" + system + sections);
        ini = std::make_unique<TDatenModulIni>();
        dm = std::make_unique<TDatenModul>(program.path());
        ASSERT_TRUE(dm->DatenModulCreate());
        ASSERT_TRUE(dm->TMandanten->findKey({1}));
        dm->NeuerMandant = true;
        dm->CheckTables(false);
        dm->Mandant.ID = 1;
    }
    void TearDown() override {
        dm.reset();
        ini.reset();
        InitSettingDefaults();
        toolsGlobals().ReportDir.clear();
    }
    // A module that logs what it is asked to do; it outlives the data module, which closes its
    // modules' tables when it ends.
    void installFake(ClientModuleSlot slot, const QString& name) {
        fakes.emplace_back(name, log);
        dm->installClientModule(slot, &fakes.back());
    }
    static const char* const kAllOn;

    vx::test::TempProgramFolder program;
    vx::test::ScriptedDialogs dialogs;
    Log log;
    std::list<FakeModule> fakes;
    std::unique_ptr<TDatenModulIni> ini;
    std::unique_ptr<TDatenModul> dm;
};

const char* const Rows::kAllOn =
    "Modus=2\r\nTelefonIndex=1\r\nSprachen=1\r\nArtikelLose=1\r\nMultiLieferant=1\r\n"
    "WebShop=1\r\nTermine=1\r\nZeiterfassung=1\r\nProdStufen=1\r\nRabatte=1\r\n"
    "Kassenbuch=1\r\nGeburtstag=1\r\nAnAbMelden=1\r\nArbVorgaenge=1\r\n";

TEST(DatenModulRows, EveryRowNamesACatalogueTableAndTheClosingPositionsCountUp) {
    std::set<QString> objects;
    std::vector<int> closing, ending;
    for (const DatenModulRow& row : datenModulRows()) {
        if (row.closePosition > 0)
            closing.push_back(row.closePosition);
        if (row.endPosition > 0)
            ending.push_back(row.endPosition);
        if (row.isModule()) {
            EXPECT_LT(int(row.module), int(ClientModuleSlot::Count));
            continue;
        }
        EXPECT_TRUE(objects.insert(QString::fromUtf8(row.objectName)).second) << row.objectName;
        EXPECT_NE(schema::Catalogue::instance().byTable(QString::fromUtf8(row.table)), nullptr)
            << row.table;
        // The end closes only the program folder's tables.
        EXPECT_TRUE(row.endPosition == 0 || row.programFolder) << row.objectName;
    }
    for (std::vector<int>* order : {&closing, &ending}) {
        std::sort(order->begin(), order->end());
        for (size_t i = 0; i < order->size(); ++i)
            EXPECT_EQ((*order)[i], int(i) + 1);
    }
}

// Every table the module opens for a client is one the table check makes sure exists, under
// the same switches.
TEST_F(Rows, EveryTableOpenedIsCheckedUnderTheSameSwitches) {
    for (const char* system : {"", kAllOn}) {
        SCOPED_TRACE(system);
        InitSettingDefaults();
        program.writeFile(QStringLiteral("Velmarix.ini"), QByteArray("[System]\r\n") + system);
        TDatenModulIni settings;
        std::set<QString> checked;
        for (const CheckItem& item : tablesToCheck(CheckConditions::current()))
            checked.insert(item.table);
        for (const DatenModulRow& row : datenModulRows()) {
            if (row.isModule() || row.programFolder || row.openAt != OpenAt::Client || !row.opens())
                continue;
            EXPECT_TRUE(checked.count(QString::fromUtf8(row.table))) << row.objectName;
        }
    }
}

// The opening follows the rows: the switches decide which tables and modules take part, and
// the closing closes every one of them again with the other modules' tables.
TEST_F(Rows, OpeningAndClosingFollowTheRows) {
    start(kAllOn);
    installFake(ClientModuleSlot::Listen, QStringLiteral("Listen"));
    installFake(ClientModuleSlot::Termin, QStringLiteral("Termin"));
    installFake(ClientModuleSlot::Auftrag, QStringLiteral("Auftrag"));
    installFake(ClientModuleSlot::Geburtstag, QStringLiteral("Geburtstag"));
    dm->setOpenStatus(&log);
    ASSERT_TRUE(dm->OpenTables());
    dm->setOpenStatus(nullptr);

    auto at = [&](const QString& line) { return log.lines.indexOf(line); };
    EXPECT_EQ(log.lines.mid(0, 4),
              QStringList({"Tabelle: EingabeListen.DB ", "Tabelle: EingabeListen.DB ",
                           "Tabelle: Listen-Quellen", "Listen:names"}));
    EXPECT_LT(at("Tabelle: TelefonIndex.DB "), at("Tabelle: Sprachen.DB "));
    EXPECT_LT(at("Tabelle: ArtikelIndex.DB "), at("Auftrag:names"));
    EXPECT_LT(at("Tabelle: BelegPositionen.DB (Termin)"), at("Termin:names"));
    EXPECT_LT(at("Termin:open"), at("Tabelle: ProduktionsStufen.DB "));
    EXPECT_EQ(log.lines.last(), QStringLiteral("Geburtstag:names"));
    EXPECT_TRUE(dm->TKasse->isOpen());
    EXPECT_TRUE(dm->TRabatteLookup->isOpen());
    EXPECT_FALSE(dm->TBankverbindungen->isOpen());
    EXPECT_EQ(log.pos, log.max);

    log.lines.clear();
    dm->ProgrammBeenden();
    EXPECT_EQ(log.lines, QStringList({"Listen:close", "Auftrag:close", "Termin:close"}));
    for (const DatenModulRow& row : datenModulRows()) {
        if (!row.isModule() && !row.programFolder) {
            EXPECT_FALSE((dm.get()->*row.object)->isOpen()) << row.objectName;
        }
    }
    EXPECT_FALSE(dm->TTelefonIndex->isOpen());
}

TEST_F(Rows, SwitchedOffTablesStayClosed) {
    start();
    ASSERT_TRUE(dm->OpenTables());
    for (vx::db::Table* t : {dm->TTelefonIndex, dm->TSprachen, dm->TKasse, dm->TRabatte,
                             dm->TZeiterfassung, dm->TPreiseinheiten})
        EXPECT_FALSE(t->isOpen()) << t->objectName().toStdString();
    EXPECT_TRUE(dm->TBaugruppen->isOpen());
}

// The terminal's table set: its modules' folders first, then the tables, then the modules'
// tables; the closing at the end in its own order.
TEST_F(Rows, TheTerminalSetOpensAndClosesWithItsModules) {
    start(kAllOn);
    installFake(ClientModuleSlot::Listen, QStringLiteral("Listen"));
    installFake(ClientModuleSlot::Auftrag, QStringLiteral("Auftrag"));
    installFake(ClientModuleSlot::Arbeitszeit, QStringLiteral("Arbeitszeit"));
    installFake(ClientModuleSlot::Arbeitsvorgang, QStringLiteral("Arbeitsvorgang"));
    installFake(ClientModuleSlot::Zeit, QStringLiteral("Zeit"));
    dm->setOpenStatus(&log);
    dm->OpenTablesZeit();
    dm->setOpenStatus(nullptr);
    EXPECT_EQ(log.lines,
              QStringList({"Auftrag:names", "Auftrag:terminal", "Listen:names", "Arbeitszeit:names",
                           "Arbeitsvorgang:names", "Tabelle: EingabeListen.DB ",
                           "Tabelle: EingabeListen.DB ", "Tabelle: Adressen.DB ",
                           "Tabelle: Ansprechpartner.DB ", "Tabelle: Kostenstellen.DB ",
                           "Tabelle: Zeiterfassung.DB ", "Tabelle: Laender.DB ", "Arbeitszeit:open",
                           "Arbeitsvorgang:open", "Tabelle: ProduktionsStufen.DB "}));
    EXPECT_TRUE(dm->TZeiterfassung->isOpen());

    log.lines.clear();
    dm->CloseZusatzTabellen();
    EXPECT_EQ(log.lines, QStringList({"Auftrag:close", "Arbeitsvorgang:close", "Arbeitszeit:close",
                                      "Zeit:close"}));
    for (vx::db::Table* t :
         {dm->TProduktionsStufen, dm->TLaender, dm->TZeiterfassung, dm->TKostenstellen,
          dm->TAnsLink, dm->TAdressenLink, dm->TELLink, dm->TELSelect})
        EXPECT_FALSE(t->isOpen()) << t->objectName().toStdString();
}

// The terminal and export modes' sets come from the rows' groups in the order of opening.
TEST_F(Rows, TerminalSetsComeFromTheGroups) {
    start();
    const TerminalTableSet three = terminalTableSet(*dm, 3);
    EXPECT_EQ(
        three.beforeAddresses,
        (std::vector<vx::db::Table*>{dm->TAnreden, dm->TLieferbedingungen, dm->TTextbausteine,
                                     dm->TBelegAdressen, dm->TMwStSaetze, dm->TZahlungsbedingungen,
                                     dm->TWaehrungen, dm->TBelege, dm->TBelegPositionen}));
    EXPECT_TRUE(three.addresses);
    EXPECT_EQ(three.afterAddresses,
              (std::vector<vx::db::Table*>{dm->TArtikel, dm->TArtikelLink, dm->TArtikelUmsatzBook,
                                           dm->TFormulare, dm->TDruck, dm->TDruckPositionen,
                                           dm->TAdresseInfos}));
    const TerminalTableSet two = terminalTableSet(*dm, 2);
    EXPECT_TRUE(two.beforeAddresses.empty());
    EXPECT_FALSE(two.addresses);
    EXPECT_EQ(two.afterAddresses,
              (std::vector<vx::db::Table*>{dm->TFormulare, dm->TDruck, dm->TDruckPositionen,
                                           dm->TAdresseInfos}));
    EXPECT_EQ(terminalTableSet(*dm, 0).progressMaximum(), 0);
}

// The settings file names some fields; the edition and the switches name others, and the
// labels come back whenever the tables open again.
TEST_F(Rows, TheFieldsGetTheirLabelsFromTheSettingsAndTheEdition) {
    start("Modus=4\r\nLeistungen=0\r\nMultiLager=1\r\nLager=1\r\nArtikelLose=1\r\nSprachen=1\r\n",
          "[Adressen]\r\nBeruf=T\xc3\xa4tigkeit\r\n[Artikel]\r\nGarantieMonate=#Garantie\r\n"
          "[Belege]\r\nAusfuehrung=Modell\r\n");
    ASSERT_TRUE(dm->OpenTables());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto label = [](vx::db::Table* t, const char* f) {
            return t->fieldByName(QString::fromLatin1(f)).displayLabel();
        };
        EXPECT_EQ(label(dm->TAdressen, "Beruf"), QStringLiteral("T\u00e4tigkeit"));
        EXPECT_EQ(label(dm->TAdressen, "Kennung1IDa"), QStringLiteral("Kennung1IDa"));
        EXPECT_EQ(label(dm->TArtikel, "GarantieMonate"), QStringLiteral("Garantie"));
        EXPECT_EQ(label(dm->TBelege, "Ausfuehrung"), QStringLiteral("Modell"));
        EXPECT_EQ(label(dm->TBelegPositionen, "Geliefert"), QStringLiteral("Produktion"));
        EXPECT_EQ(label(dm->TBelegPosSumme, "Geliefert"), QStringLiteral("Produktion"));
        EXPECT_EQ(label(dm->TArtikelSprachen, "MengenEinheitIDa"), QStringLiteral("PE"));
        dm->ProgrammBeenden();
        ASSERT_TRUE(dm->OpenTables());
    }
    // Couples are off: their salutation reads empty.
    vx::db::Field& paar = dm->TAdressen->fieldByName(QStringLiteral("AnredePaar"));
    EXPECT_TRUE(paar.isCalculated());
    EXPECT_TRUE(paar.isNull());
    EXPECT_EQ(dm->Tag(*dm->TArtikelLose), -24);
    EXPECT_EQ(dm->Tag(*dm->TArtikel), 0);
}

// A table object another subsystem adds is made, checked, opened and closed with the client's
// tables and gets the rules it asks for.
TEST_F(Rows, ASubsystemAddsATableObjectWithTheSharedRules) {
    SubsystemTables tables;
    bool shipping = true;
    tables.add({.objectName = QStringLiteral("TVersand"),
                .table = QStringLiteral("Versand"),
                .openWhen = [&shipping] { return shipping; },
                .openText = {},
                .duplicateKeyMessage = true,
                .rules = [](TDatenModul&, vx::db::Table& t) { TableRules(t).auditStamps(); }});
    toolsGlobals().ReportDir = program.path();
    ini = std::make_unique<TDatenModulIni>();
    dm = std::make_unique<TDatenModul>(program.path());
    dm->addSubsystemTables(tables);
    ASSERT_TRUE(dm->DatenModulCreate());
    ASSERT_TRUE(dm->TMandanten->findKey({1}));
    dm->NeuerMandant = true;
    dm->CheckTables(false);
    vx::db::Table* versand = dm->table(QStringLiteral("TVersand"));
    ASSERT_NE(versand, nullptr);
    const QString folder =
        catalogueFolder(QStringLiteral("Versand"), schemaSwitches(), dm->tableFolders());
    EXPECT_TRUE(dm->database()->tableExists(folder, QStringLiteral("Versand")));
    EXPECT_TRUE(versand->onNewRecord.has(QStringLiteral("audit")));
    EXPECT_TRUE(versand->onPostError.has(QStringLiteral("postError")));

    dm->Mandant.ID = 1;
    ASSERT_TRUE(dm->OpenTables());
    EXPECT_EQ(versand->folder(), folder);
    EXPECT_TRUE(versand->isOpen());
    dm->ProgrammBeenden();
    EXPECT_FALSE(versand->isOpen());

    // Under its switch only.
    shipping = false;
    ASSERT_TRUE(dm->OpenTables());
    EXPECT_FALSE(versand->isOpen());
    dm.reset();
}

TEST_F(Rows, WithoutLotsTheLotTableHasNoTag) {
    start();
    EXPECT_EQ(dm->Tag(*dm->TArtikelLose), 0);
}

}  // namespace
