// A program folder of version 2.05.03 raised by the updater to its last version under every
// switch, then started as main() starts it: the administrator signs on and every client the
// road converted opens, without the program creating or changing a table in any store.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/PasswordHash.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/Catalogue.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "testsupport/ProcessGuard.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TempProgramFolder.h"
#include "updater/StepDriver.h"
#include "updater/UpdaterContext.h"
#include "updater/tests/LegacyDb.h"
#include "updater/tests/ScriptedUpdateUi.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Every store below `folder` by its path, with its tables and indexes as the store holds them
// and the layouts the program stored for them.
std::map<QString, QString> layouts(const QString& folder) {
    std::map<QString, QString> out;
    // The name filter matches at every depth, so the store in the program folder itself and those
    // in the folders below it all land in one map.
    QDirIterator it(folder, {QStringLiteral("Tabellen.sqlite")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        sqlite3* h = nullptr;
        // Opening read-only keeps the snapshot from creating or altering a store, which would
        // spoil the comparison it is taken for.
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        QStringList lines;
        // Both queries are sorted, so two snapshots of an unchanged store give the same lines in
        // the same order and can be compared line by line.
        for (const char* sql : {"SELECT type, name, sql FROM sqlite_schema ORDER BY type, name",
                                "SELECT * FROM _vx_catalogue ORDER BY 1"}) {
            sqlite3_stmt* s = nullptr;
            // A store without the catalogue table fails here and gets a marker line instead. If
            // the table turned up later, its rows would replace the marker and show as a
            // difference. SQLite leaves the statement null on failure, so there is nothing to
            // finalize before moving on.
            if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) {
                lines << QStringLiteral("(nicht lesbar) ") + QString::fromLatin1(sql);
                continue;
            }
            while (sqlite3_step(s) == SQLITE_ROW) {
                QStringList cols;
                // A NULL column comes back as a null pointer, which QString turns into an empty
                // text. An automatic index, which has no SQL of its own, therefore reads
                // "index|name|" with nothing behind the last bar.
                for (int i = 0; i < sqlite3_column_count(s); ++i)
                    cols << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
                lines << cols.join(u'|');
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(h);
        // The key is relative to the folder, so the store at the top is simply "Tabellen.sqlite".
        out[QDir(folder).relativeFilePath(file)] = lines.join(u'\n');
    }
    return out;
}

// The first line where the two differ, for the failure message; empty when equal.
QString firstDifference(const std::map<QString, QString>& a, const std::map<QString, QString>& b) {
    // Walking b finds stores that are new or changed. A store that exists in a alone is never
    // visited here and is caught by the size comparison at the end.
    for (const auto& [store, text] : b) {
        const auto was = a.find(store);
        if (was == a.end())
            return store + QStringLiteral(" new");
        const QStringList x = was->second.split(u'\n'), y = text.split(u'\n');
        // The loop runs to the longer of the two lists, and value() gives an empty text past the
        // end of the shorter one. With 3 lines before and 4 after, i = 3 compares an empty text
        // with the added line and reports it.
        for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
            if (x.value(i) != y.value(i))
                return store + QStringLiteral(":\n  ") + x.value(i) + QStringLiteral("\n  ") +
                       y.value(i);
        }
    }
    // By now every store in b is also in a with equal text, so equal sizes mean the same set of
    // stores.
    return a.size() == b.size() ? QString() : QStringLiteral("a store is gone");
}

class KonvertierungImProgrammTest : public ::testing::Test {
protected:
    KonvertierungImProgrammTest() { vx::core::setFastPasswordHashing(true); }
    ~KonvertierungImProgrammTest() override {
        // The program has to be gone before the catalogue is registered afresh and the globals are
        // reset. Left to the member destructors, it would be torn down after those two lines
        // instead.
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    }

    vx::test::ProcessGuard guard;
    vx::test::TempProgramFolder folder;
    std::unique_ptr<vx::app::ProgramAssembly> program;
};

// The snapshot is taken between the update and the first start, so whatever the updater does to
// the tables is allowed and whatever the program does to them is not.
TEST_F(KonvertierungImProgrammTest, TheRaisedFolderOpensEveryClientWithoutATableMadeOrChanged) {
    using vx::updater::test::LegacyDb;
    LegacyDb::build(folder.path(), 20503, LegacyDb::threeClients(),
                    QStringLiteral("[System]\nModus=4\nEKVerband=1\nAufTypen=1\nLager=1\n"
                                   "MultiLager=1\nZeitGlobal=1\nSprachen=1\nLeistungen=0\n"),
                    true);
    {
        // The inner block destroys the updater's context, its window and its scripted dialogs
        // before the stores are read and the program starts.
        vx::updater::UpdaterContext ctx(folder.path());
        ctx.ReadUpdaterIni();
        ASSERT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
        vx::test::ScriptedDialogs dialogs;
        // The question is matched by its ending and the notice by its beginning, so the remaining
        // text of either box may vary.
        dialogs.expectMatch(MessageKind::Warning,
                            QRegularExpression("Update jetzt durchführen\\?$"), DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression("^Die Tabellen für den Artikel-Umsatz"));
        vx::updater::test::ScriptedUpdateUi ui;
        vx::updater::StepDriver driver(ctx, ui);
        ASSERT_EQ(driver.ButtonRunClick(12), vx::updater::StepDriver::Outcome::Succeeded);
        ASSERT_EQ(ui.versions.back(), 20538);
    }
    const std::map<QString, QString> raised = layouts(folder.path());
    // Without this check, a folder in which no store was found would give two empty maps and the
    // final comparison would pass without having compared anything.
    ASSERT_GT(raised.size(), 4u);

    // Each client opens as the start opens it: first the administrator's sign-on with the
    // password he must set, then as his own client on the next start.
    struct Start {
        int client;
        const char* belege;  // where its documents lie
    };
    for (const Start& start : {Start{1, "/Daten"}, Start{2, "/Gemeinsam/2"}}) {
        SCOPED_TRACE(start.client);
        const bool first = start.client == 1;
        if (!first) {
            // The user's client is changed directly in the store, which is possible here because
            // the previous pass has already ended the program. It changes a row and no table
            // definition, so the final comparison does not notice it.
            sqlite3* h = nullptr;
            sqlite3_open(folder.filePath(QStringLiteral("Tabellen.sqlite")).toUtf8().constData(),
                         &h);
            const QByteArray own = QByteArray("UPDATE Benutzer SET MandantID = ") +
                                   QByteArray::number(start.client) + " WHERE ID = 1";
            ASSERT_EQ(sqlite3_exec(h, own.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(h);
        }
        vx::test::ScriptedWindows windows;
        // The data module is fetched through a lambda because program is still null while the
        // windows are being scripted; it is filled during the start below.
        vx::test::answerFirstStartWindows(windows, [this] { return program->dataModule(); });
        // On the first start the password field stays untouched, since the administrator has none
        // yet. The second start has to sign on with the password that the first one set.
        windows.onModal("TDlgLogin", [first](vx::ui::Form& f) {
            f.findChild<QLineEdit*>(QStringLiteral("EditKennung"))->setText(QStringLiteral("ADM"));
            if (!first)
                f.findChild<QLineEdit*>(QStringLiteral("EditPasswort"))
                    ->setText(QStringLiteral("geheim"));
            f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
            return f.modalResult();
        });
        vx::test::ScriptedDialogs dialogs;
        if (first) {
            dialogs.expect(MessageKind::Information,
                           QStringLiteral("Administrator\nSie müssen ein Paßwort vergeben!"));
            dialogs.expect(MessageKind::Information, QStringLiteral("Paßwort geändert."));
        }
        // A fatal failure inside the helper ends the helper alone. The macro ends the test as
        // well, so the lines below never use a program that did not start.
        ASSERT_NO_FATAL_FAILURE(vx::test::startToMainWindow(program));
        dialogs.verifyAllUsed();
        EXPECT_EQ(windows.shown().join(u',').toStdString(),
                  first ? "TDlgLogin,TDlgPasswort,TDlgPasswort" : "TDlgLogin");
        TDatenModul& dm = *program->dataModule();
        EXPECT_TRUE(dm.TabellenOffen);
        // This also proves the direct update above, because SQLite reports success for an UPDATE
        // that matches no row.
        EXPECT_EQ(dm.Mandant.ID, start.client);
        EXPECT_EQ(program->client()->installations(), 1);
        EXPECT_TRUE(dm.TBelege->folder().contains(QString::fromLatin1(start.belege)))
            << dm.TBelege->folder().toStdString();
        for (const auto& shown : dialogs.transcript())
            EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
        // The dm reference is dead from here on. The next pass writes to the store and builds a
        // new program, so the old one must be gone and the catalogue registered again.
        program.reset();
        vx::app::registerSubsystems(vx::ui::catalogue());
    }
    EXPECT_EQ(firstDifference(raised, layouts(folder.path())), QString());
}

}  // namespace
