/*
 * Brings up the settings module and the data module on a fresh program folder, as far as the
 * requested stage. The constructor sets the process-wide values and the settings file first,
 * because both modules start from them. It then lets the data module open stores copied from an
 * equal start or create its own, and opens the client and logs in last. Opening a client and
 * logging in move the data module's own cursors, while counting rows uses a separate one.
 */
#include "testsupport/client/ClientFixture.h"

#include "core/datamodule/ProgramVersion.h"
#include "core/employees/EmployeeRights.h"
#include "core/employees/PasswordHash.h"
#include "core/schema/CreateActions.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/client/ClientTemplate.h"

#include <QCoreApplication>

namespace vx::test {

ClientFixture::ClientFixture(ClientStage stage, const QByteArray& systemSwitches) {
    core::InitSettingDefaults();
    core::setFastPasswordHashing(true);
    // The start reads the program's version before anything compares the database with it.
    EXPECT_TRUE(core::GetProgrammVersion(core::programVersionTitle()));
    core::toolsGlobals().ReportDir = program.path();
    const QByteArray server = serverSettingsSection(program.path());
    if (!systemSwitches.isEmpty() || !server.isEmpty())
        program.writeFile(QStringLiteral("Velmarix.ini"),
                          "[System]\n" + systemSwitches + "\n" + server);
    // The stores of an earlier fixture's equal start, when there is one (not on the server,
    // whose stores are not files; VX_TEST_FRESH_CLIENTS=1 makes every fixture create its own).
    const bool templated = server.isEmpty() && !qEnvironmentVariableIsSet("VX_TEST_FRESH_CLIENTS");
    // ClientOpen and LoggedIn share one key, because the login comes only after the stores are
    // kept.
    const ClientTemplateKey key{stage != ClientStage::Started, systemSwitches,
                                core::Clock::today()};
    // Listed after the settings file is written and before stores are copied in: the settings file
    // then counts as there before the start and does not keep the key from being templated.
    const QStringList before = templated ? filesBelow(program.root()) : QStringList();
    const std::optional<CreatedTables> copied =
        templated ? copyClientTemplate(key, program.root()) : std::nullopt;
    ini = std::make_unique<TDatenModulIni>();
    dm = std::make_unique<TDatenModul>(program.path());
    EXPECT_TRUE(dm->DatenModulCreate());
    if (stage != ClientStage::Started)
        openClient();
    if (core::schema::CreateActions* actions = dm->createActions(); actions && templated) {
        if (copied) {
            // The copied stores' tables count as created here, as this start's own would.
            for (const auto& [folder, table] : *copied)
                actions->noteCreated(folder, table);
        } else if (!HasFailure()) {
            // Kept before the login and the test body, so nothing they write gets into the
            // template. A start with a failed expectation is not kept.
            keepClientTemplate(key, program.root(), before, actions->created());
        }
    }
    if (stage == ClientStage::LoggedIn)
        login(1);
}

ClientFixture::~ClientFixture() {
    // Windows released by the test go before the tables they show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The reverse of their creation: the data module goes while the settings module still exists,
    // and both go while the program folder and the dialogs are still there.
    dm.reset();
    ini.reset();
}

void ClientFixture::openClient(int id) {
    core::MandantOrdnerDaten m;
    m.ID = id;
    db::Table& t = *dm->TMandanten;
    // Without a record of this ID, m carries the ID and its defaults only, and the result of
    // MandantOeffnen decides whether the test fails.
    if (t.locate(QStringLiteral("ID"), {id})) {
        const auto flag = [&t](const char* f) {
            return t.fieldByName(QString::fromLatin1(f)).asBoolean();
        };
        m.DatenVerzeichnis = t.fieldByName(QStringLiteral("DatenVerzeichnis")).value();
        m.EigeneDatenbank = flag("EigeneDatenbank");
        m.EigeneAdressen = flag("EigeneAdressen");
        m.EigeneArtikel = flag("EigeneArtikel");
        m.EigeneMwStSaetze = flag("EigeneMwStSaetze");
    }
    dm->NeuerMandant = true;
    dm->CheckTables(false);
    EXPECT_TRUE(dm->MandantOeffnen(m));
}

void ClientFixture::login(int id, bool admin, bool readOnly) {
    // A missing employee ends the login before the current user or the rights change. The
    // assertion leaves only this method, so a caller that must stop has to check for the fatal
    // failure itself.
    ASSERT_TRUE(dm->TBenutzer->locate(QStringLiteral("ID"), {id}));
    core::toolsGlobals().CurrentUserID = id;
    core::LoadBelegRechte(*dm->TBenutzer);
    // Set after the rights are loaded, so that the argument has the last word.
    core::BenutzerRechte().DarfBenutzerBearbeiten = admin;
    ini->NurLesen = readOnly;
}

int ClientFixture::rowsOf(const db::Table& like, const char* field, const QVariant& value) {
    db::Table t(*dm->database());
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    int n = 0;
    for (t.first(); !t.eof(); t.next())
        n += t.fieldByName(QString::fromLatin1(field)).value() == value ? 1 : 0;
    return n;
}

void ClientFixture::setSystemSwitches(const QByteArray& lines) {
    // The server section is composed again because the file is written as a whole, not only its
    // [System] lines.
    program.writeFile(QStringLiteral("Velmarix.ini"),
                      "[System]\n" + lines + "\n" + serverSettingsSection(program.path()));
    ASSERT_TRUE(ini->ReadIniSettings());
    if (dm->TabellenOffen)
        openClient(dm->Mandant.ID);
}

}  // namespace vx::test
