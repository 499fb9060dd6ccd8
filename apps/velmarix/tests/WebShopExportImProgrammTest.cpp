// The article list's shop exports as the program registers them: the articles waiting for
// export are checked, written by the default export form, booked and logged; the categories
// are written by theirs; the reset puts every article on export again.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/records/OwnCursor.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/Catalogue.h"
#include "printforms/DefaultForms.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "shipping/webshop/TDatenModulWebShop.h"
#include "shipping/webshop/forms/TDlgWebShopExport.h"
#include "testsupport/ForeignBookingLock.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using vx::db::Table;
using vx::shipping::webshop::TDatenModulWebShop;
using vx::shipping::webshop::TDlgWebShopExport;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class WebShopExportImProgrammTest : public vx::test::ClientFixture {
protected:
    WebShopExportImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "WebShop=1"), clock(QDate(2025, 3, 10)) {
        vx::core::toolsGlobals().CurrentUserID = 1;
        // The one installed queue is the export printer, whose metrics an export's lines take,
        // unless a test takes it away.
        client = std::make_unique<vx::app::ClientAssembly>(*dm, [this](TDatenModul& d) {
            vx::printforms::DeviceSources s = vx::printforms::programDeviceSources(d);
            s.installed = [] { return QStringList{QStringLiteral("Laser")}; };
            s.slots = [this, slots = s.slots] {
                vx::printforms::SlotSettings settings = slots();
                if (exportDrucker)
                    settings.altPrinter = QStringLiteral("Laser");
                return settings;
            };
            s.open = [](const QString& name) {
                return std::make_unique<vx::print::RecordingDevice>(name);
            };
            return s;
        });
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        vx::printforms::createDefaultForms(*dm->TFormulare);
        dm->TFormulare->refresh();
        artikelDatei = program.path() + QStringLiteral("/shop/artikel.csv");
        kategorienDatei = program.path() + QStringLiteral("/shop/kategorien.csv");
        ini->WebShop.ExArtFile = artikelDatei;
        ini->WebShop.ExKatFile = kategorienDatei;
        vx::test::runJobsToTheirEnd(windows);
        // The form choice proposes the default export form.
        windows.onModal("TDlgEtiketten", [this](vx::ui::Form& f) {
            auto& d = static_cast<TDlgEtiketten&>(f);
            gewaehlt << d.ComboBoxFormular->currentText().section(QLatin1Char(' '), 0, 0);
            d.ButtonAktion->click();
            return f.modalResult();
        });
        vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel"));
        list = vx::articles::formArtikel();
    }
    ~WebShopExportImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }

    TDatenModulWebShop& shop() { return *client->webShop(); }

    void artikel(const char* ida, const char* name, double preis, int shop = 1, int status = 5) {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                           {"Bezeichnung", name},
                                           {"SuchBegriff", name},
                                           {"MwStSatzID", 1},
                                           {"WaehrungIDa", "EUR"},
                                           {"SpracheIDa", "DE"},
                                           {"Shop", shop},
                                           {"ShopStatus", status},
                                           {"ShopStatusA", 0},
                                           {"VKBrutto", preis},
                                           {"InhaltMenge", 1},
                                           {"GrundpreisEinheit", 1}});
    }
    void kategorie(const char* ida) {
        vx::test::addPlain(*shop().TArtikelKategorien, {{"ArtikelIDa", ida}, {"KategorieID", 1}});
    }
    // The check dialog answered by `click` on the button of that name.
    void pruefDialog(const char* button) {
        windows.onModal("TDlgWebShopExport", [this, button](vx::ui::Form& f) {
            auto& d = static_cast<TDlgWebShopExport&>(f);
            pruefTitel = d.windowTitle();
            d.findChild<QPushButton*>(QLatin1String(button))->click();
            return f.modalResult();
        });
    }
    // Number:ShopStatus:ShopExportID of every article.
    QStringList stand() {
        QStringList rows;
        std::unique_ptr<Table> own;
        Table& a = vx::core::ownCursor(own, *dm->TArtikel);
        a.cancelRange();
        a.setIndexName({});
        for (a.first(); !a.eof(); a.next())
            rows << a.fieldByName("IDa").asString() + u':' +
                        a.fieldByName("ShopStatus").asString() + u':' +
                        a.fieldByName("ShopExportID").asString();
        return rows;
    }
    // ID:Status:ArtikelNew of the export log.
    QStringList protokoll() {
        Table e(*dm->database());
        e.setFolder(shop().TShopExport->folder());
        e.setTableName(QStringLiteral("ShopExport"));
        e.open();
        QStringList rows;
        for (e.first(); !e.eof(); e.next())
            rows << e.fieldByName("ID").asString() + u':' + e.fieldByName("Status").asString() +
                        u':' + e.fieldByName("ArtikelNew").asString();
        return rows;
    }
    QByteArray datei(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(keine Datei)");
    }
    void run(const char* command) {
        ASSERT_TRUE(vx::ui::catalogue().run(QString::fromLatin1(command), list));
    }

    vx::core::FixedClock clock;
    bool exportDrucker = true;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
    TFormArtikel* list = nullptr;
    QString artikelDatei, kategorienDatei, pruefTitel;
    QStringList gewaehlt;
};

// Does `action` once when the box with `text` is about to be shown, then hands every prompt
// on to the scripted dialogs.
class VorDerFrage final : public vx::ui::DialogService {
public:
    VorDerFrage(QString text, std::function<void()> action)
        : text_(std::move(text)),
          action_(std::move(action)),
          next_(vx::ui::installDialogService(this)) {}
    ~VorDerFrage() override { vx::ui::installDialogService(next_); }
    DialogResult message(const vx::ui::MessageRequest& request) override {
        if (request.text == text_ && action_)
            std::exchange(action_, {})();
        return next_->message(request);
    }
    std::optional<QString> input(const vx::ui::InputRequest& request) override {
        return next_->input(request);
    }
    QStringList chooseFiles(const vx::ui::FileRequest& request) override {
        return next_->chooseFiles(request);
    }

private:
    QString text_;
    std::function<void()> action_;
    vx::ui::DialogService* next_;
};

const QString kKeineAblage = QStringLiteral("Die Dateiablage ist nicht vorhanden.");
const QString kPruefungHinweis = QStringLiteral(
    "Vor dem Export werden die Shop-Artikel, welche aktualisiert werden müssen, überprüft.\nDie "
    "Prüfung kann jederzeit mittels [Esc] unterbrochen werden.");

// The list's export menu carries the three commands while the shop is switched on.
TEST_F(WebShopExportImProgrammTest, TheListsExportMenuOffersTheShopCommands) {
    ASSERT_NE(list, nullptr);
    QAction* menu = list->findChild<QAction*>(QStringLiteral("WebShopExport1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->text(), "WebShop");
    for (auto [name, text] : {std::pair{"WebShopExportKategorien", "Kategorien"},
                              {"WebShopExportArtikel", "Artikel"},
                              {"ArtikelExportReset", "Artikel-Export zurücksetzen"}}) {
        QAction* item = list->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->text(), QString::fromUtf8(text));
        EXPECT_TRUE(item->isEnabled()) << name;
    }
}

// Three waiting articles pass the check, are written by "ExArtShop" and booked under the log
// record; an article not waiting stays out. The next export finds nothing and logs nothing.
TEST_F(WebShopExportImProgrammTest, WaitingArticlesAreCheckedExportedAndBookedOnce) {
    artikel("A1", "Spaten \"Profi\"", 29.9);
    artikel("A2", "Harke", 12.5);
    artikel("A3", "Rechen", 0, 2);
    artikel("B1", "Schaufel", 8, 1, 1);
    for (const char* ida : {"A1", "A2"})
        kategorie(ida);
    dm->TArtikel->refresh();
    pruefDialog("ButtonOK");
    dialogs.expect(MessageKind::Error, kKeineAblage);
    dialogs.expect(MessageKind::Information, kPruefungHinweis);
    dialogs.expect(MessageKind::Confirmation, "Soll der Export gebucht werden?", DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "WebShop-Export erfolgreich gebucht!");
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_EQ(pruefTitel, "Prüfung vor WebShop-Export");
    EXPECT_EQ(gewaehlt, QStringList{"ExArtShop"});
    EXPECT_EQ(datei(artikelDatei).toStdString(),
              "Artikel;Bezeichnung;Preis;Status\r\n"
              "\"A1\";\"Spaten \"\"Profi\"\"\";29,90;0\r\n"
              "\"A2\";\"Harke\";12,50;0\r\n"
              "\"A3\";\"Rechen\";0,00;0\r\n");
    ASSERT_EQ(protokoll(), QStringList{"1:5:0"});
    EXPECT_EQ(stand(), (QStringList{"A1:1:1", "A2:1:1", "A3:9:1", "B1:1:"}));

    // Nothing waits now: no form, no question, no log record.
    dialogs.expect(MessageKind::Information, "Kein Artikel seit dem letzten Export geändert!");
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(protokoll(), QStringList{"1:5:0"});
}

// A new program folder has no export printer: the file is written and booked all the same, and
// the categories' file too.
TEST_F(WebShopExportImProgrammTest, WithoutAnExportPrinterTheFilesAreWrittenAllTheSame) {
    exportDrucker = false;
    ASSERT_TRUE(ini->Belege.ExportPrinter.isEmpty());
    artikel("A1", "Spaten", 10);
    dm->TArtikel->refresh();
    pruefDialog("ButtonJump");
    dialogs.expect(MessageKind::Error, kKeineAblage);
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Soll der Export gebucht werden?", DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "WebShop-Export erfolgreich gebucht!");
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_EQ(datei(artikelDatei).toStdString(),
              "Artikel;Bezeichnung;Preis;Status\r\n\"A1\";\"Spaten\";10,00;0\r\n");
    EXPECT_EQ(stand(), QStringList{"A1:1:1"});

    shop().ApplyKategorienView(false);
    vx::test::add(*shop().TKategorien, {{"Bezeichnung", "Garten"}});
    run("WebShopExportKategorien");
    dialogs.verifyAllUsed();
    EXPECT_EQ(datei(kategorienDatei).toStdString(),
              "Kategorie;Oberkategorie;Position;Bezeichnung\r\n1;0;1;\"Garten\"\r\n");
}

// An article changed while the export ran waits for the next one; a booking that fails is
// offered again, and declined the log record stays unbooked, which the next export reports
// before it writes what is still waiting.
TEST_F(WebShopExportImProgrammTest, OnlyTheUnchangedAreBookedAndAFailedBookingIsReportedNextTime) {
    for (const char* ida : {"A1", "A2", "A3"})
        artikel(ida, "Spaten", 10);
    dm->TArtikel->refresh();
    // A2 is changed behind the export, when the booking is asked for.
    VorDerFrage aendern(QStringLiteral("Soll der Export gebucht werden?"), [this] {
        EXPECT_TRUE(vx::test::changePlain(*dm->TArtikel, "IDa", QStringLiteral("A2"),
                                          {{"Bezeichnung", "Spaten neu"}}));
    });
    pruefDialog("ButtonJump");
    vx::test::SchreibFehler fehler(*dm, {"Artikel"});
    const QString nochmal =
        QStringLiteral("Fehler bei Buchung des WebShop-Exports!\nErneut versuchen?");
    dialogs.expect(MessageKind::Error, kKeineAblage);
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Soll der Export gebucht werden?", DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    dialogs.expect(MessageKind::Error, nochmal, DialogResult::No);
    dialogs.expectMatch(MessageKind::Warning,
                        QRegularExpression("^Wenn Sie später erneut exportieren, wird der Export "
                                           "mit dem Artikel beginnen"));
    // The third write to the articles fails: after the change of A2 and the booking of A1.
    fehler.arm(3);
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_TRUE(fehler.fired());
    EXPECT_EQ(stand(), (QStringList{"A1:1:1", "A2:5:", "A3:5:"}));
    EXPECT_EQ(protokoll(), QStringList{"1:0:0"});

    fehler.arm(1000);
    dialogs.expect(MessageKind::Error, kKeineAblage);
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Error,
                   "Der letzte Export konnte nicht vollständig gebucht werden!\nNicht gebuchte "
                   "Artikel werden erneut exportiert.");
    dialogs.expect(MessageKind::Confirmation, "Soll der Export gebucht werden?", DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "WebShop-Export erfolgreich gebucht!");
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_EQ(protokoll(), (QStringList{"1:6:0", "2:5:0"}));
    EXPECT_EQ(stand(), (QStringList{"A1:1:1", "A2:1:2", "A3:1:2"}));
}

// A failed check stops before any export and leaves the list on the article to correct; the
// next export checks from the last article passed, so the failing one comes first again.
TEST_F(WebShopExportImProgrammTest, AStoppedCheckExportsNothingAndResumesAtTheFailingArticle) {
    artikel("A1", "Spaten", 10);
    artikel("A2", "Harke", 10);
    kategorie("A1");
    dm->TArtikel->refresh();
    pruefDialog("ButtonOK");
    dialogs.expect(MessageKind::Error, kKeineAblage);
    dialogs.expect(MessageKind::Information, kPruefungHinweis);
    dialogs.expect(MessageKind::Error, "Keine Kategorie zugewiesen!");
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_EQ(dm->TArtikel->fieldByName("IDa").asString(), "A2");
    EXPECT_TRUE(gewaehlt.isEmpty());
    EXPECT_FALSE(QFile::exists(artikelDatei));
    EXPECT_TRUE(protokoll().isEmpty());

    // Resumed at A1 (no notice this time): A2 fails again first of the unchecked.
    dialogs.expect(MessageKind::Error, "Keine Kategorie zugewiesen!");
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();

    // Skipped after its question: exported, and declining the booking leaves both waiting.
    pruefDialog("ButtonJump");
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Soll der Export gebucht werden?", DialogResult::No);
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_EQ(gewaehlt, QStringList{"ExArtShop"});
    EXPECT_TRUE(QFile::exists(artikelDatei));
    EXPECT_EQ(stand(), (QStringList{"A1:5:", "A2:5:"}));
    EXPECT_TRUE(protokoll().isEmpty());
}

// A form that stops on its way leaves the previous file as it was, asks nothing about a booking
// and books nothing: the articles wait for the next export.
TEST_F(WebShopExportImProgrammTest, AStoppedExportKeepsThePreviousFileAndBooksNothing) {
    artikel("A1", "Spaten", 10);
    artikel("A2", "Harke", 10);
    dm->TArtikel->refresh();
    {
        QFile alt(artikelDatei);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(artikelDatei).path()));
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    Table& f = *dm->TFormulare;
    ASSERT_TRUE(f.locate("IDa", {QStringLiteral("ExArtShop")}));
    f.edit();
    f.fieldByName("Formular")
        .setValue(f.fieldByName("Formular")
                      .asString()
                      .replace(QStringLiteral("{V20.ShopStatusA}"),
                               QStringLiteral("{V20.ShopStatusA}{Vs.99}")));
    f.post();
    pruefDialog("ButtonJump");
    dialogs.expect(MessageKind::Error, kKeineAblage);
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression("^Daten-Export abgebrochen \\(\\d+\\)!$"));
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_EQ(gewaehlt, QStringList{"ExArtShop"});
    EXPECT_EQ(datei(artikelDatei), "alt");
    EXPECT_EQ(stand(), (QStringList{"A1:5:", "A2:5:"}));
    EXPECT_TRUE(protokoll().isEmpty());
}

// With the booking lock held by another workstation nothing is exported or booked.
TEST_F(WebShopExportImProgrammTest, ALockHeldElsewhereExportsNothing) {
    artikel("A1", "Spaten", 10);
    dm->TArtikel->refresh();
    pruefDialog("ButtonJump");
    vx::test::ForeignBookingLock fremd(*dm->database());
    dialogs.expect(MessageKind::Error, kKeineAblage);
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Error, vx::test::ForeignBookingLock::refusal());
    run("WebShopExportArtikel");
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFile::exists(artikelDatei));
    EXPECT_EQ(stand(), QStringList{"A1:5:"});
    EXPECT_TRUE(protokoll().isEmpty());
}

// The categories go out in their tree's order by "ExKatShop"; without any there is nothing to
// write.
TEST_F(WebShopExportImProgrammTest, TheCategoriesAreWrittenByTheirDefaultForm) {
    dialogs.expect(MessageKind::Information, "Kein Kategorie vorhanden!");
    run("WebShopExportKategorien");
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFile::exists(kategorienDatei));

    TDatenModulWebShop& s = shop();
    s.ApplyKategorienView(false);
    vx::test::add(*s.TKategorien, {{"Bezeichnung", "Garten"}});
    vx::test::add(*s.TKategorien, {{"Bezeichnung", "Haus"}});
    s.ApplyKategorienView(false);
    s.TKategorien->first();
    ASSERT_EQ(s.OpenKategorie(false), vx::shipping::webshop::KategorieOeffnen::Geoeffnet);
    vx::test::add(*s.TKategorien, {{"Bezeichnung", "Beete"}});
    run("WebShopExportKategorien");
    dialogs.verifyAllUsed();
    EXPECT_EQ(gewaehlt, QStringList{"ExKatShop"});
    EXPECT_EQ(datei(kategorienDatei).toStdString(),
              "Kategorie;Oberkategorie;Position;Bezeichnung\r\n"
              "1;0;1;\"Garten\"\r\n"
              "2;0;2;\"Haus\"\r\n"
              "3;1;3;\"Beete\"\r\n");
}

// The reset asks twice, then logs itself and puts every shop article on export again.
TEST_F(WebShopExportImProgrammTest, TheResetAsksTwiceThenPutsEveryArticleOnExport) {
    artikel("A1", "Spaten", 10, 1, 1);
    artikel("A2", "Harke", 10, 0, 9);
    dm->TArtikel->refresh();
    const QString frage = QStringLiteral(
        "Der gesamte Artikel-Export wird zurückgesetzt und alle Artikel können neu exportiert "
        "werden.\nJetzt ausführen?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    run("ArtikelExportReset");
    dialogs.verifyAllUsed();
    EXPECT_TRUE(protokoll().isEmpty());

    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
    run("ArtikelExportReset");
    dialogs.verifyAllUsed();
    ASSERT_EQ(protokoll(), QStringList{"1:0:-1"});
    EXPECT_EQ(stand(), (QStringList{"A1:5:1", "A2:0:1"}));
}

// "Prüfen" with no check ticked is a skip, after its question; "Abbrechen" aborts.
TEST_F(WebShopExportImProgrammTest, TheCheckDialogSkipsWhenNothingIsTicked) {
    TDlgWebShopExport d;
    EXPECT_EQ(d.helpCode(), 91000);
    d.setPruefungen({false, false, false});
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::No);
    d.ButtonOK->click();
    EXPECT_EQ(d.modalResult(), DialogResult::None);
    dialogs.expect(MessageKind::Confirmation,
                   "Wollen Sie die Prüfung der Artikel wirklich überspringen?", DialogResult::Yes);
    d.ButtonOK->click();
    EXPECT_EQ(d.modalResult(), DialogResult::Yes);
    d.CheckBoxGrundpreis->setChecked(true);
    d.ButtonOK->click();
    EXPECT_EQ(d.modalResult(), DialogResult::Ok);
    d.ButtonAbbrechen->click();
    EXPECT_EQ(d.modalResult(), DialogResult::Abort);
    dialogs.verifyAllUsed();
}

}  // namespace
