// The article export's pictures as the program wires them: taken from the file archive, copied
// into the pictures folder and listed beside the articles.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ExportPrinter.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "batch/jobs/CoreJobs.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "printforms/DefaultForms.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "shipping/webshop/TDatenModulWebShop.h"
#include "shipping/webshop/forms/TDlgWebShopExport.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A client whose archive lies in the program folder, with the shop switched on and the export
// printer installed.
class WebShopBilderImProgrammTest : public vx::test::ClientFixture {
protected:
    // Every test starts on a logged-in client whose file archive, export files and scripted
    // windows are already in place. The settings text goes to the base class because `dm` and
    // `ini` come from the fixture, and the rest of the body builds on them.
    WebShopBilderImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn,
                        "WebShop=1\nProtokoll=0\n[DateiAblage]\nStatisch=%Ablage") {
        vx::core::toolsGlobals().CurrentUserID = 1;
        // The settings text names "Ablage" as the archive folder. It is made before the client is
        // assembled, and no test here expects the message about a missing archive.
        QDir().mkpath(program.path() + "/Ablage");
        client = std::make_unique<vx::app::ClientAssembly>(*dm, vx::test::exportPrinterDevices());
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        vx::printforms::createDefaultForms(*dm->TFormulare);
        dm->TFormulare->refresh();
        // The path ends in a slash, so file and folder names are appended to it directly.
        shop = program.path() + QStringLiteral("/shop/");
        ini->WebShop.ExArtFile = shop + "artikel.csv";
        ini->WebShop.ExKatFile = shop + "kategorien.csv";
        ini->WebShop.ExArtKatFile = shop + "artikel-kategorien.csv";
        ini->WebShop.ExArtPicFile = shop + "artikel-bilder.csv";
        // The pictures folder lies one level below the other export files, so a stored name that
        // climbs with ".." would land beside them, where the tests look for strays.
        ini->WebShop.ExPicDir = shop + "bilder/";
        vx::test::runJobsToTheirEnd(windows);
        // The form choice is confirmed as proposed, so the exports run with their default forms.
        windows.onModal("TDlgEtiketten", [](vx::ui::Form& f) {
            static_cast<TDlgEtiketten&>(f).ButtonAktion->click();
            return f.modalResult();
        });
        // The check before an article export is skipped. That raises a confirmation of its own,
        // which each test running the article export has to expect first.
        windows.onModal("TDlgWebShopExport", [](vx::ui::Form& f) {
            f.findChild<QPushButton*>(QStringLiteral("ButtonJump"))->click();
            return f.modalResult();
        });
        vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel"));
        list = vx::articles::formArtikel();
    }
    // Members are destroyed in reverse order, which would leave `client` until after `windows`.
    // The explicit reset ends the client first, while the scripted windows still exist.
    ~WebShopBilderImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }

    // A picture filed for the record of `kind` with key `id` or `ida`, under the stored name
    // `name`.
    void bild(int kind, int key, const char* ida, int id, const char* name) {
        // The ASSERT macros return only from this helper, not from the test. Callers therefore
        // wrap it in ASSERT_NO_FATAL_FAILURE, or a test would run on without its picture.
        vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
        ASSERT_NE(archive, nullptr);
        vx::calendar::TDatenModulFileLink* m = archive->moduleInUse();
        ASSERT_NE(m, nullptr);
        // The link columns come from the program's own mapping, so the rows match what the export
        // searches for. An article passes number 0 and its text key, a category its number and
        // "X".
        const vx::core::RecordContext link =
            vx::calendar::recordLinks()->linkOf(kind, key, QString::fromLatin1(ida));
        // Name and extension are stored apart: "../x" with "jpg" is expected to leave the export
        // as "x.jpg".
        vx::test::add(m->TDateiAblage(), {{"ID", id},
                                          {"DateiName", name},
                                          {"DateiErweiterung", "jpg"},
                                          {"Verzeichnis", 0},
                                          {"Ablage", 1},
                                          {"BildWebShop", 1},
                                          {"DateiKlasse", 3}});
        // The link row takes the same ID as the archive row, and the position too. A second
        // picture in the same test needs another `id`.
        vx::test::add(m->TDateiLink(), {{"ID", id},
                                        {"MandantID", link.mandantId},
                                        {"LinkTable", link.kind},
                                        {"LinkID", link.linkId},
                                        {"LinkIDa", link.linkIda},
                                        {"LinkGruppeID", link.linkGruppeId},
                                        {"LinkBarcode", link.linkBarcode},
                                        {"Position", id},
                                        {"Anzeige", 0}});
        // The module is put on the new entry first, since the path below is worked out from its
        // table.
        ASSERT_TRUE(m->locateEntry(id));
        const QString stored = m->storedPathOf(m->TDateiAblage());
        // Opening a file for writing does not create missing folders, so the path is made first.
        QDir().mkpath(QFileInfo(stored).absolutePath());
        QFile f(stored);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The tests compare the copy with these bytes. The file is closed when `f` goes out of
        // scope, before the export reads it.
        f.write("Bild");
    }

    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
    TFormArtikel* list = nullptr;
    QString shop;
};

// An article's archived picture named "../x" lands in the pictures folder as "x.jpg" and
// nowhere beside it; the side files are written with the articles.
TEST_F(WebShopBilderImProgrammTest, AnArticlesPictureIsCopiedIntoThePicturesFolderOnly) {
    // The article is in the shop and has status 5, so it waits for export.
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "A1"},
                                       {"Bezeichnung", "Spaten"},
                                       {"SuchBegriff", "Spaten"},
                                       {"MwStSatzID", 1},
                                       {"WaehrungIDa", "EUR"},
                                       {"SpracheIDa", "DE"},
                                       {"Shop", 1},
                                       {"ShopStatus", 5},
                                       {"ShopStatusA", 0},
                                       {"VKBrutto", 10},
                                       {"InhaltMenge", 1},
                                       {"GrundpreisEinheit", 1}});
    dm->TArtikel->refresh();
    ASSERT_NO_FATAL_FAILURE(bild(20, 0, "A1", 12, "../x"));
    // The prompts in the order they appear: the skipped check, the booking question, then its
    // success.
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Soll der Export gebucht werden?", DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "WebShop-Export erfolgreich gebucht!");
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("WebShopExportArtikel"), list));
    dialogs.verifyAllUsed();
    QFile copy(shop + "bilder/x.jpg");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "Bild");
    // "bilder/" joined with "../x.jpg" would give this path, and the next line covers one level
    // higher.
    EXPECT_FALSE(QFileInfo::exists(shop + "x.jpg"));
    EXPECT_FALSE(QFileInfo::exists(program.path() + "/x.jpg"));
    for (const char* side : {"artikel.csv", "artikel-kategorien.csv", "artikel-bilder.csv"})
        EXPECT_TRUE(QFileInfo::exists(shop + side)) << side;
}

// A category's archived picture goes into the pictures folder under the last part of its name
// when the categories are exported.
TEST_F(WebShopBilderImProgrammTest, ACategorysPictureIsCopiedIntoThePicturesFolder) {
    vx::shipping::webshop::TDatenModulWebShop& s = *client->webShop();
    s.ApplyKategorienView(false);
    vx::test::add(*s.TKategorien, {{"Bezeichnung", "Garten"}});
    // The test sets no ID, so the number the new row was given is read back for the link.
    const int kategorie = s.TKategorien->fieldByName("ID").asInteger();
    // The stored name is `..\..\garten`. Backslashes must count as separators too, even where the
    // platform does not treat them so.
    ASSERT_NO_FATAL_FAILURE(bild(115, kategorie, "X", 21, "..\\..\\garten"));
    QDir().mkpath(shop + "bilder");
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("WebShopExportKategorien"), list));
    dialogs.verifyAllUsed();
    QFile copy(shop + "bilder/garten.jpg");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "Bild");
    // The listing takes files only, so the "bilder" folder is not counted, while a picture copied
    // beside it would break the exact match.
    EXPECT_EQ(QDir(shop).entryList(QDir::Files), QStringList{"kategorien.csv"});
}

// The first export gives a category with a picture of the picture class that picture as its
// placeholder, copied into the pictures folder under its number.
TEST_F(WebShopBilderImProgrammTest, TheFirstExportGivesACategoryItsPlaceholderFromTheArchive) {
    vx::shipping::webshop::TDatenModulWebShop& s = *client->webShop();
    s.ApplyKategorienView(false);
    vx::test::add(*s.TKategorien, {{"Bezeichnung", "Garten"}});
    const int kategorie = s.TKategorien->fieldByName("ID").asInteger();
    ASSERT_NO_FATAL_FAILURE(bild(115, kategorie, "X", 31, "../platzhalter"));
    QDir().mkpath(shop + "bilder");
    // No article waits, so no booking question follows, yet the category must still get its
    // placeholder in this run.
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "Kein Artikel seit dem letzten Export geändert!");
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("WebShopExportArtikel"), list));
    dialogs.verifyAllUsed();
    // The table is read again and the row looked up by its ID, so the check sees what the export
    // wrote.
    s.TKategorien->refresh();
    ASSERT_TRUE(s.TKategorien->locate("ID", {kategorie}));
    EXPECT_EQ(s.TKategorien->fieldByName("LeerBildID").asInteger(), 31);
    // The copy is named after the archive ID 31, not after the stored name "../platzhalter".
    EXPECT_TRUE(QFileInfo::exists(shop + "bilder/31.jpg"));
}

}  // namespace
