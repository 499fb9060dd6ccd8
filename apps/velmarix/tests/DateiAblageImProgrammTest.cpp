// The file archive in the program: a record with archived files is not deleted.
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ArchiveWindowAnswer.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/GridRows.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "calendar/appointments/forms/TDlgKalender.h"
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/archive/QuickListen.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/archive/forms/TDlgFileLink.h"
#include "calendar/archive/forms/TDlgFileLinkQuick.h"
#include "calendar/archive/forms/TDlgFileLinkSelect.h"
#include "calendar/archive/forms/TFormFileLink.h"
#include "calendar/archive/forms/TFormFileLinkGruppen.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/os/UserRegistry.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shell/lists/forms/ModuleListForm.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <sys/file.h>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <functional>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The tests run the file archive through the program's own windows: the base fixture opens a
// client with archive settings and assembles the client rules, then a test files something, opens
// a list or archive window and compares what is shown with the tables and the disk. Modal windows
// are answered by handlers registered in ScriptedWindows; they run inside the call that opened the
// window, so results leave them through captured locals. Message boxes and file choices must be
// announced on `dialogs` before the step that raises them. Derived fixtures change the archive
// settings and the questions expected at opening.
constexpr int kAdresse = 1000;

// The program's client rules on a client whose archive lies in the program folder.
class DateiAblageImProgrammTest : public vx::test::ClientFixture {
protected:
    // The archive settings are plain ini text handed to the client before it exists, so a derived
    // fixture gets other storage folders or another level by its string alone. "Protokoll=0" has
    // to stand before that text: appended after it, the key would fall into the [DateiAblage]
    // section.
    explicit DateiAblageImProgrammTest(
        const QByteArray& archive = "[DateiAblage]\nStatisch=%Ablage",
        const std::function<void(vx::test::ScriptedDialogs&)>& expectAtOpen = {})
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Protokoll=0\n" + archive) {
        // "%Ablage" in the settings means this folder inside the program folder. It is made before
        // the client rules are assembled because a configured folder that is missing raises a
        // question, as the fixtures with a "Mobil" folder show; without this line each fixture
        // would have to expect that question.
        QDir().mkpath(program.path() + "/Ablage");
        // An empty std::function tests false, so the default argument means that nothing is
        // expected. Calling it unchecked would throw. The call stands before the assembly because
        // the questions about missing folders come while the client opens, when an expectation set
        // by the test body would be too late.
        if (expectAtOpen)
            expectAtOpen(dialogs);
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
        vx::test::registerProgramWindows();
        vx::test::addPlain(*dm->TAdressen, {{"ID", kAdresse}, {"Name1", QStringLiteral("Firma")}});
        // Both address tables are reread after the insert, so that the locate calls of the tests
        // start from rows that include the new address.
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink})
            t->refresh();
    }
    // The windows are ended while the client rules still stand, and the rules go before the base
    // fixture takes down the data module they were built on. Leaving the pointer to its member
    // destructor would keep the second order but hide that the first one matters.
    ~DateiAblageImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }

    // A file filed for the address the list stands on, as the archive does it.
    void fileForCurrentAddress() {
        // Files the current address's "angebot.pdf" without any window. The steps depend on each
        // other: PrepareLinkKontext readies the archive, SetLinkKontext fixes the record, and
        // ArchiveFile links the new entry to that record. The caller must have located the address
        // first, since the context is taken from the row the table stands on.
        vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
        ASSERT_NE(archive, nullptr);
        ASSERT_TRUE(archive->PrepareLinkKontext());
        // Kind 10 is the address, as the table of windows and kinds further down shows. With false
        // as second argument the context is the current record; the tests for the general archive
        // pass true there to file for the addresses as a whole.
        ASSERT_TRUE(archive->module()->SetLinkKontext(10, false, true));
        const QString path = program.path() + "/angebot.pdf";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Other tests rely on these seven bytes: the info panel is expected to show the size 7,
        // and the archived copy must read back as "Angebot". The file is closed before it is filed
        // so that the text is on disk by then.
        f.write("Angebot");
        f.close();
        ASSERT_TRUE(archive->module()->ArchiveFile(path, {}, {}, 0, false, true));
    }

    // The address list open on the first address, with the files `names` in its archive.
    void filesForFirstAddress(std::initializer_list<const char*> names) {
        // The assertions here end this helper and not the calling test, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The same holds for the other void helpers: without the wrapper
        // a test would go on with a list that was not opened or a file that was not filed.
        ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
        vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
        ASSERT_TRUE(archive->PrepareLinkKontext());
        ASSERT_TRUE(archive->module()->SetLinkKontext(10, false, true));
        // The context was set once before the loop, so the files all become entries of the same
        // address. An entry carries the file name without its extension: "alt.txt" is found later
        // under DateiName "alt".
        for (const char* name : names) {
            const QString path = program.path() + u'/' + QString::fromLatin1(name);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            ASSERT_TRUE(archive->module()->ArchiveFile(path, {}, {}, 0, false, true));
        }
    }

    // Links entry `id` to further addresses as well.
    void linkTo(vx::calendar::TDatenModulFileLink& m, int id,
                std::initializer_list<int> addresses) {
        // Writes the link rows straight into the module's table, past the windows and their
        // questions. It does not check that the addresses exist; the F7 test links to two numbers
        // that have no address row, which is enough for counting links.
        vx::db::Table& l = m.TDateiLink();
        for (const int address : addresses) {
            l.append();
            l.fieldByName(QStringLiteral("ID")).setValue(id);
            // WriteLinkFields fills the fields that name the linked record, while the entry's own
            // number is set separately above. For an address the client number, the kind 10 and
            // the address number tell records apart; the last three values stay at "X", -1 and -1
            // throughout these tests, and a different filling would name another record.
            vx::calendar::WriteLinkFields(
                l, {dm->Mandant.ID, 10, address, QStringLiteral("X"), -1, -1});
            l.post();
        }
    }

    // What an action shows of the archive window it opens: the windows shown, the headline and
    // the rows.
    struct ArchiveWindow {
        QStringList shown;
        QString headline;
        // Stays at -1 if the archive window's handler did not run. An empty archive gives 0, so a
        // test that expects 0 rows still notices a window that did not open.
        int rows = -1;
    };
    static ArchiveWindow archiveWindowOf(QAction& action) {
        // The scripted windows live just for this call, so the handler cannot answer a window
        // opened by a later step. Triggering the action runs the modal window to its end, which
        // means `seen` is filled by the time trigger returns.
        vx::test::ScriptedWindows windows;
        ArchiveWindow seen;
        windows.onModal(QStringLiteral("TFormFileLink"), [&seen](vx::ui::Form& f) {
            auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
            seen.headline = w.PanelHeadline->text();
            seen.rows = int(vx::test::gridRowTexts(*w.DBGrid).size());
            // The answer closes the window without a choice. What the test wants to know was
            // copied beforehand, as the window's widgets should not be touched once the call that
            // opened it has returned.
            return DialogResult::Cancel;
        });
        action.trigger();
        seen.shown = windows.shown();
        return seen;
    }
    // Each of a list's menu items opens the archive window with that headline and rows.
    struct ArchiveItem {
        // `item` is the name of the menu action, not its caption; `headline` is a part of the text
        // the window must show; `rows` is the exact number of entries.
        const char* item;
        const char* headline;
        int rows;
    };
    static void expectArchiveWindows(vx::shell::ModuleListForm& form,
                                     std::initializer_list<ArchiveItem> items) {
        // The items are run one after the other on the same list, each opening its own window. A
        // missing or disabled item ends the loop at once, because triggering it would open nothing
        // and the later messages would only hide the cause.
        for (const ArchiveItem& c : items) {
            QAction* item = form.item(QString::fromLatin1(c.item));
            ASSERT_TRUE(item) << c.item;
            ASSERT_TRUE(item->isEnabled()) << c.item;
            const ArchiveWindow seen = archiveWindowOf(*item);
            // Compared by part, since the headline carries more than the name: "Firma" has to
            // occur in it, whatever stands around it.
            EXPECT_TRUE(seen.headline.contains(QString::fromUtf8(c.headline)))
                << qPrintable(seen.headline);
            EXPECT_EQ(seen.rows, c.rows) << c.item;
        }
    }

    // Held by pointer because it can be built only after the storage folder and the expected
    // questions are in place, and because the destructor has to end it at a chosen moment.
    std::unique_ptr<vx::app::ClientAssembly> client;
    // Filled by openAddressList and null until then; the fixture does not delete it. Tests that
    // work on another list leave it null.
    TFormAdressen* list = nullptr;
};

// F7 in the address list on an address with a file: after both delete questions the archive's
// message says why, and the address stays.
TEST_F(DateiAblageImProgrammTest, AnAddressWithAFileIsNotDeletedFromTheList) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    // Events still waiting from opening the list and filing are worked off first, so that they do
    // not arrive in the middle of the questions.
    QCoreApplication::processEvents();
    // The two questions run in opposite directions: Yes confirms the deletion, and No to
    // "Vielleicht noch einmal anders überlegt?" keeps to it. Only with this pair does the deletion
    // get as far as the archive's objection; Yes to the second question would stop it earlier and
    // the error would stay unused.
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Wollen Sie diese Adresse wirklich löschen?"), DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Vielleicht noch einmal anders überlegt?"), DialogResult::No);
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Zu diesem Datensatz existieren Verknüpfungen in der Dateiablage!\n"
                       "Entfernen Sie diese, bevor Sie den Datensatz löschen.\n"
                       "Sie erreichen die Dateiablage über die Tastenkombination "
                       "[Strg]+[Shift]+[A],\nnachdem Sie diese Meldung bestätigt haben."));
    list->DBGridAdressen->setFocus();
    QTest::keyClick(list->DBGridAdressen, Qt::Key_F7);
    dialogs.verifyAllUsed();
    // The message alone would not prove the refusal, so the row itself is counted: one before, one
    // after.
    EXPECT_EQ(rowsOf(*dm->TAdressen, "ID", kAdresse), 1);
}

// The address list's archive button shows whether the current address has files: after the
// archive key filed one, and again while the list moves from address to address.
TEST_F(DateiAblageImProgrammTest, TheAddressListsArchiveButtonShowsTheAddresssFiles) {
    // The second address has no files and serves as the counterexample. With one address alone the
    // test could not tell a button that follows the list from one that simply stays ticked.
    vx::test::addPlain(*dm->TAdressen, {{"ID", kAdresse + 1}, {"Name1", QStringLiteral("Beta")}});
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    vx::db::Table& t = *dm->TAdressen;
    t.refresh();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {kAdresse}));
    // Reads the text anew on each call, as the list rewrites it when the current row or its files
    // change.
    const auto knopf = [this] { return list->ButtonDateiAblage->defaultAction()->text(); };
    QStringList gesehen{knopf()};
    {
        // The scripted answer exists for this one opening. It files "brief.pdf" in the archive
        // window, and that is what turns the tick on; after the block the button has to be right
        // without another window being opened.
        vx::test::ScriptedWindows windows;
        const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("brief.pdf"));
        vx::shell::OpenDateiAblage(*dm, list, false);
    }
    gesehen << knopf();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {kAdresse + 1}));
    gesehen << knopf();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {kAdresse}));
    gesehen << knopf();
    // The four samples are address 1000 without a file, the same after filing, address 1001
    // without one, and 1000 again. The last one shows that the tick is worked out from the record
    // and not merely remembered from the last filing.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ablage"), QStringLiteral("Ablage ✓"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓")}));
}

// The windows' record resolution and the record links name a record by the same six values.
TEST_F(DateiAblageImProgrammTest, WindowsAndRecordLinksAgreeOnARecord) {
    // One row for each table in the list below, so that first() has a record to stand on. The
    // address comes from the fixture's constructor, and the client table is used with the row it
    // already has.
    vx::test::addPlain(*dm->TArtikel, {{"IDa", QStringLiteral("AB1")}});
    vx::test::addPlain(*dm->TKostenstellen, {{"ID", 3}, {"Bezeichnung", QStringLiteral("Werk")}});
    vx::test::addPlain(*dm->TWarengruppen, {{"IDa", QStringLiteral("WG")}});
    vx::test::addPlain(*dm->TOffenePosten, {{"ID", 4}, {"AdresseID", kAdresse}, {"OPArt", "V"}});
    vx::test::addPlain(*dm->TZahlungen, {{"ID", 5}, {"AdresseID", kAdresse}});
    vx::test::addPlain(*dm->TProjekte, {{"ID", 6}, {"Bezeichnung", QStringLiteral("Umbau")}});
    vx::test::addPlain(*dm->TAufgaben, {{"ID", 7}, {"Beschreibung", QStringLiteral("Anrufen")}});
    // Pairs a window name with the table it shows and the number the record links use for it. Two
    // windows may share a table and a number: the open items and the incoming invoices both give
    // kind 40.
    const struct {
        const char* window;
        vx::db::Table* table;
        int kind;
    } cases[] = {{"TFormAdressen", dm->TAdressen, 10},
                 {"TFormArtikel", dm->TArtikel, 20},
                 {"TFormMandanten", dm->TMandanten, 2},
                 {"TFormKostenstellen", dm->TKostenstellen, 6},
                 {"TFormWarengruppen", dm->TWarengruppen, 55},
                 {"TFormOffenePosten", dm->TOffenePosten, 40},
                 {"TFormRechnungEingang", dm->TOffenePosten, 40},
                 {"TDlgZahlung", dm->TZahlungen, 41},
                 {"TFormProjekte", dm->TProjekte, 54},
                 {"TDlgWiedervorlage", dm->TAufgaben, 4}};
    vx::calendar::RecordLinks* links = vx::calendar::recordLinks();
    ASSERT_NE(links, nullptr);
    for (const auto& c : cases) {
        // The payments' list keeps them to one open item's address.
        c.table->cancelRange();
        c.table->refresh();
        c.table->first();
        // Both ways read the row the table stands on. The window side starts from the window's
        // name and the links side from the kind, so a changed number or a swapped table on either
        // side shows up here.
        const auto resolved = vx::shell::ResolveCurrentRecord(*dm, QLatin1String(c.window), false);
        ASSERT_TRUE(resolved) << c.window;
        ASSERT_TRUE(links->SetDatensatzKontext(c.kind, false)) << c.window;
        // The contexts are compared whole: client, kind, number, text and the last two values. A
        // difference in a single one would make files filed from a window invisible to a search
        // through the record links.
        EXPECT_EQ(resolved->context, links->kontext().link()) << c.window;
    }
}

// Writes a small file into the program folder and gives its path.
QString writeFile(const QString& folder, const QString& name, const QByteArray& text) {
    // The path is returned even if the file could not be opened. An ASSERT is not possible in a
    // function with a return value, so a failure shows up later, when the file is to be filed. The
    // folder must exist already.
    const QString path = folder + u'/' + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

// The archive opened on the address list's address shows its files; a file chosen with F2 is
// filed for the address and listed, and stays linked to it after the window closed.
TEST_F(DateiAblageImProgrammTest, TheAddressArchiveShowsAndFilesTheAddresssFiles) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    const QString neu = writeFile(program.path(), QStringLiteral("lieferschein.txt"), "LS");
    vx::test::ScriptedWindows windows;
    // Both handlers are in place before the archive opens, because the windows nest: F2 in the
    // archive window opens the entry dialog, and its handler has finished before keyClick returns.
    // The grid can therefore be read right after the key.
    windows.onModal(QStringLiteral("TDlgFileLink"), [](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        d.EditBeschreibung->setText(QStringLiteral("Lieferung März"));
        d.ButtonSpeichern->click();
        // Hands back the result the click on the save button left in the dialog. Returning a fixed
        // value would report success even if saving had been refused.
        return d.modalResult();
    });
    QStringList before, after;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        EXPECT_EQ(w.windowTitle(), QStringLiteral(" Datei-Ablage zu ..."));
        EXPECT_TRUE(w.PanelHeadline->text().contains(QStringLiteral("Firma")))
            << qPrintable(w.PanelHeadline->text());
        before = vx::test::gridRowTexts(*w.DBGrid);
        EXPECT_TRUE(w.ButtonRun->isEnabled());
        EXPECT_TRUE(w.ButtonExport->isEnabled());
        // The file choice is announced before the key is pressed; F2 asks for files at once and
        // takes this answer.
        dialogs.expectFiles({neu});
        QTest::keyClick(w.DBGrid, Qt::Key_F2);
        EXPECT_EQ(windows.shown().last(), QStringLiteral("TDlgFileLink"));
        after = vx::test::gridRowTexts(*w.DBGrid);
        return DialogResult::Cancel;
    });
    // What Ctrl+Shift+A runs in the list.
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormFileLink"), QStringLiteral("TDlgFileLink")}));
    // The sizes are asserted and not just expected, since first() on an empty list is not allowed.
    ASSERT_EQ(before.size(), 1);
    EXPECT_TRUE(before.first().contains(QStringLiteral("angebot")));
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after.join(u'\n').contains(QStringLiteral("lieferschein")));
    EXPECT_TRUE(after.join(u'\n').contains(QStringLiteral("Lieferung März")));
    const vx::core::RecordContext address{dm->Mandant.ID,      10, kAdresse,
                                          QStringLiteral("X"), -1, -1};
    vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
    vx::db::Table& links = m->TDateiLink();
    // The table is reread because the entry came in through the window, after this module's table
    // may have last been read.
    links.refresh();
    // The comparison yields true or false and so adds 1 or 0 for a row. The file filed before the
    // window and the one chosen in it give 2, which shows that closing the window did not take the
    // new link away.
    int linked = 0;
    for (links.first(); !links.eof(); links.next())
        linked += links.fieldByName(QStringLiteral("LinkID")).asInteger() == kAdresse &&
                  links.fieldByName(QStringLiteral("LinkTable")).asInteger() == 10;
    EXPECT_EQ(linked, 2);
}

// The main menu: the client's archive of a client without files offers nothing to run or
// export; the overview lists every entry of every record and takes no import.
TEST_F(DateiAblageImProgrammTest, TheMenusShowTheClientsArchiveAndTheOverview) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::test::ScriptedWindows windows;
    // One record of what the window showed, used for both openings. The second overwrites the
    // first, so the checks on the client's archive have to stand before the overview is opened.
    struct Seen {
        QString title, headline;
        int rows = -1;
        bool run = false, import = false;
    } seen;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        // The values follow the order of the members: title, headline, rows, run, import. The
        // count is cast because braces do not allow narrowing the list's size type to int. The
        // order is easy to upset, as two strings and two bools stand side by side.
        seen = {w.windowTitle(), w.PanelHeadline->text(),
                int(vx::test::gridRowTexts(*w.DBGrid).size()), w.ButtonRun->isEnabled(),
                w.ButtonImport->isEnabled()};
        return DialogResult::Cancel;
    });
    const auto* mandant = vx::ui::catalogue().command(QStringLiteral("DateiAblageMandant"));
    ASSERT_TRUE(mandant);
    mandant->action(nullptr);
    EXPECT_EQ(seen.title, QStringLiteral(" Datei-Ablage zu ..."));
    // The one file belongs to the address. The client's own archive must therefore be empty, with
    // nothing to run, while the import is offered because there is a record to link a new file to.
    EXPECT_EQ(seen.rows, 0);
    EXPECT_FALSE(seen.run);
    EXPECT_TRUE(seen.import);

    const auto* overview = vx::ui::catalogue().command(QStringLiteral("UebersichtDateiAblage"));
    ASSERT_TRUE(overview);
    overview->action(nullptr);
    EXPECT_EQ(seen.headline, QStringLiteral("   Übersicht aller verlinkten Dateien"));
    // The same file seen from the overview: one entry, whatever record it belongs to. The import
    // is off because the overview has no record that a new file could be linked to.
    EXPECT_EQ(seen.rows, 1);
    EXPECT_TRUE(seen.run);
    EXPECT_FALSE(seen.import);
    EXPECT_EQ(windows.shown().size(), 2);
}

// The address list's "Ablage" opens the archive of the address it stands on.
TEST_F(DateiAblageImProgrammTest, TheListsArchiveButtonOpensTheAddresssArchive) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    QAction* ablage = list->ButtonDateiAblage->defaultAction();
    EXPECT_TRUE(ablage->isEnabled());
    // The button's default action is triggered, which is what a click on the tool button runs.
    const ArchiveWindow seen = archiveWindowOf(*ablage);
    EXPECT_EQ(seen.shown, QStringList{QStringLiteral("TFormFileLink")});
    EXPECT_TRUE(seen.headline.contains(QStringLiteral("Firma"))) << qPrintable(seen.headline);
    EXPECT_EQ(seen.rows, 1);
}

// The address list's menu "Datei-Ablage": "allgemein" shows the files of the addresses as a
// whole, "adressspezifisch" those of the address the list stands on.
TEST_F(DateiAblageImProgrammTest, TheListsMenuOpensTheGeneralAndTheAddresssArchive) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    ASSERT_TRUE(archive->PrepareLinkKontext());
    // Switches the context from the one address to the addresses as a whole. fileForCurrentAddress
    // left it on the address; without this call the two templates would be counted there, giving 3
    // and 0 instead of 1 and 2.
    ASSERT_TRUE(archive->module()->SetLinkKontext(10, true, true));
    for (const char* name : {"vorlage.txt", "muster.txt"})
        ASSERT_TRUE(archive->module()->ArchiveFile(
            writeFile(program.path(), QString::fromLatin1(name), name), {}, {}, 0, false, true));
    // The two counts differ on purpose, 2 general and 1 for the address, so swapped menu items
    // would fail on the rows as well as on the headline.
    expectArchiveWindows(*list, {{"AllgemeineAblage", "Allgemeine Ablage", 2},
                                 {"AdressspezifischeAblage", "Firma", 1}});
}

// The article list's menu "Datei-Ablage": "allgemein" shows the files of the articles as a
// whole, "artikelspezifisch" those of the article the list stands on.
TEST_F(DateiAblageImProgrammTest, TheArticleListsMenuOpensTheGeneralAndTheArticlesArchive) {
    vx::test::addPlain(*dm->TArtikel, {{"IDa", QStringLiteral("AB1")},
                                       {"Bezeichnung", QStringLiteral("Schraube")}});
    // The article window comes from the module registry, as in the program. formArtikel then gives
    // the instance made, and is null if the registration did not lead to one.
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    TFormArtikel* articles = vx::articles::formArtikel();
    ASSERT_NE(articles, nullptr);
    articles->show();
    dm->TArtikel->refresh();
    ASSERT_TRUE(dm->TArtikel->locate(QStringLiteral("IDa"), {QStringLiteral("AB1")}));
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    ASSERT_TRUE(archive && archive->PrepareLinkKontext());
    // Kind 20 is the article. The list must already stand on AB1 here, because the file is linked
    // to the current article.
    ASSERT_TRUE(archive->module()->SetLinkKontext(20, false, true));
    ASSERT_TRUE(archive->module()->ArchiveFile(writeFile(program.path(), "plan.txt", "Plan"), {},
                                               {}, 0, false, true));
    // The general archive comes first and has to be empty: the article's plan must not show among
    // the files meant for all articles. The item after it has to find that one file.
    expectArchiveWindows(*articles, {{"AllgemeineAblage", "Allgemeine Ablage", 0},
                                     {"ArtikelspezifischeAblage", "AB1", 1}});
}

// The document list's "Datei-Ablage": "allgemein" shows the files of the documents as a whole,
// "belegspezifisch" those of the document the list stands on.
TEST_F(DateiAblageImProgrammTest, TheDocumentListsMenuOpensTheGeneralAndTheDocumentsArchive) {
    vx::test::grantAllDocumentRights();
    for (int id : {1, 2})
        vx::test::addPlain(*dm->TBelege,
                           {{"GruppeID", 4}, {"ID", id}, {"ArtID", 4}, {"AdresseID", kAdresse}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* belege = vx::documents::formBelege();
    ASSERT_NE(belege, nullptr);
    belege->show();
    // The list is switched to group 4 before the test locates a document in it, since both
    // documents carry that group number.
    belege->SwitchToBelegGruppe(4);
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    ASSERT_TRUE(archive && archive->PrepareLinkKontext());
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    // Kind 30 is the document. It is set after the locate above, so "lieferung.txt" belongs to
    // document 1; the call further down with true turns to the general archive for the two
    // templates.
    ASSERT_TRUE(archive->module()->SetLinkKontext(30, false, true));
    ASSERT_TRUE(archive->module()->ArchiveFile(writeFile(program.path(), "lieferung.txt", "L"), {},
                                               {}, 0, false, true));
    ASSERT_TRUE(archive->module()->SetLinkKontext(30, true, true));
    for (const char* name : {"agb.txt", "vorlage.txt"})
        ASSERT_TRUE(archive->module()->ArchiveFile(
            writeFile(program.path(), QString::fromLatin1(name), name), {}, {}, 0, false, true));
    expectArchiveWindows(*belege, {{"AllgemeineAblage", "Allgemeine Ablage", 2},
                                   {"BelegspezifischeAblage", "Nr. 1", 1}});
    // The other document has none of them.
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 2}));
    // Document 2 has no file of its own. A result of 1 would mean the window kept the document
    // from the opening before, and one of 2 that it fell back to the general files.
    expectArchiveWindows(*belege, {{"BelegspezifischeAblage", "Nr. 2", 0}});
}

// The article list's archive button shows whether the current article has files: after the
// archive key filed one, and again while the list moves from article to article.
TEST_F(DateiAblageImProgrammTest, TheArticleListsArchiveButtonShowsTheArticlesFiles) {
    for (const char* ida : {"AB1", "AB2"})
        vx::test::addPlain(*dm->TArtikel, {{"IDa", QString::fromLatin1(ida)},
                                           {"Bezeichnung", QStringLiteral("Schraube")},
                                           {"WaehrungIDa", QStringLiteral("EUR")},
                                           {"SpracheIDa", QStringLiteral("DE")},
                                           {"MwStSatzID", 1}});
    // The articles are added before the window is created, and the table is reread after show(),
    // so that the first locate below finds both of them.
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    TFormArtikel* articles = vx::articles::formArtikel();
    ASSERT_NE(articles, nullptr);
    articles->show();
    vx::db::Table& t = *dm->TArtikel;
    t.refresh();
    ASSERT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("AB1")}));
    const auto knopf = [articles] { return articles->ButtonDateiAblage->defaultAction()->text(); };
    QStringList gesehen{knopf()};
    {
        vx::test::ScriptedWindows windows;
        const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("plan.pdf"));
        vx::shell::OpenDateiAblage(*dm, articles, false);
        // Checked while the scripted answer still exists: it holds the headline of the window it
        // answered, and it ends with this block.
        EXPECT_TRUE(ablage.headline.contains(QStringLiteral("AB1"))) << qPrintable(ablage.headline);
    }
    gesehen << knopf();
    ASSERT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("AB2")}));
    gesehen << knopf();
    ASSERT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("AB1")}));
    gesehen << knopf();
    // The sequence is AB1 before filing, AB1 after it, AB2, then AB1 again. The same change of
    // state as in the address list, here for records named by a text instead of a number.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ablage"), QStringLiteral("Ablage ✓"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓")}));

    // A new number takes the files along, and the button still shows them.
    t.edit();
    // Files are linked to an article through its number. When AB1 becomes AB9, the link has to be
    // rewritten with it, or the entry would point to an article that no longer exists.
    t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("AB9"));
    // The question is raised by post(), so it has to be announced before that call. Its text names
    // both numbers, and with Yes the new one is kept.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sie haben die Artikelnummer geändert.\nAlt: AB1   Neu: AB9\n"
                                  "Sind Sie sicher, daß Sie das wollen?"),
                   DialogResult::Yes);
    t.post();
    dialogs.verifyAllUsed();
    EXPECT_EQ(t.fieldByName(QStringLiteral("IDa")).asString(), QStringLiteral("AB9"));
    // The tick must hold without another locate. It would vanish if the links still named AB1,
    // because the button asks for the files of the article now called AB9.
    EXPECT_EQ(knopf(), QStringLiteral("Ablage ✓"));
}

// The document list's archive button shows whether the current document has files: after the
// archive key and after "belegspezifisch" filed one, and while the list moves between them.
TEST_F(DateiAblageImProgrammTest, TheDocumentListsArchiveButtonShowsTheDocumentsFiles) {
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    // The loop value serves as document number and as day of the month in Belegdatum. Further
    // documents therefore need numbers up to 31, as a larger one would give an invalid date.
    for (const int id : {11, 12, 13})
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 1},
                                          {"ID", id},
                                          {"ArtID", 1},
                                          {"AdresseID", kAdresse},
                                          {"Status", 0},
                                          {"StatusGruppe", 1},
                                          {"Belegdatum", QDate(2026, 3, id)},
                                          {"WaehrungIDa", "EUR"}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_NE(liste, nullptr);
    liste->show();
    liste->SwitchToBelegGruppe(1);
    vx::db::Table& t = *dm->TBelege;
    const auto gehe = [&t](int id) {
        EXPECT_TRUE(t.locate(QStringLiteral("GruppeID;ID"), {1, id})) << id;
    };
    const auto popupOpens = [liste] {
        // The right click is replaced by sending its signal by hand. The menu opens without
        // blocking, so its visibility can be read at once; it is hidden again so that the next
        // call starts from a closed menu.
        Q_EMIT liste->ButtonDateiAblage->customContextMenuRequested(QPoint(1, 1));
        const bool open = liste->PopupMenuDateiAblage->isVisible();
        liste->PopupMenuDateiAblage->hide();
        return open;
    };
    // The button's text, and whether its pop-up opened.
    const auto knopf = [liste, popupOpens] {
        // Joins both facts in one string: "Ablage ✓ +" means ticked and pop-up opened. Reading
        // them together makes one list of samples enough to catch a button whose text and pop-up
        // disagree.
        const QString text = liste->ButtonDateiAblage->defaultAction()->text();
        return popupOpens() ? text + QStringLiteral(" +") : text;
    };
    gehe(11);
    QStringList gesehen{knopf()};
    {
        vx::test::ScriptedWindows windows;
        // The first file comes in by way of the archive key, the second one further down through
        // the menu item. The button must catch up after either way.
        const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("auftrag.pdf"));
        vx::shell::OpenDateiAblage(*dm, liste, false);
        EXPECT_TRUE(ablage.headline.contains(QStringLiteral("11"))) << qPrintable(ablage.headline);
    }
    gesehen << knopf();
    gehe(12);
    gesehen << knopf();
    {
        vx::test::ScriptedWindows windows;
        const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("skizze.pdf"));
        QAction* item = liste->item(QStringLiteral("BelegspezifischeAblage"));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        EXPECT_TRUE(ablage.headline.contains(QStringLiteral("12"))) << qPrintable(ablage.headline);
    }
    gesehen << knopf();
    gehe(13);
    gesehen << knopf();
    gehe(11);
    gesehen << knopf();
    // The samples are document 11 before and after filing, 12 before and after, 13 without a file,
    // and 11 again. Document 13 makes sure that the button falls back after two ticked documents.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ablage"), QStringLiteral("Ablage ✓ +"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓ +"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓ +")}));
}

// The open-items list's archive button files for the current item and then shows it, follows
// the list from item to item, and offers its pop-up only while the item has files.
TEST_F(DateiAblageImProgrammTest, TheOpenItemsArchiveButtonShowsTheItemsFiles) {
    // Both settings are needed before the window is created: the right to the module and the
    // client's currency, which the items below carry too.
    vx::core::BenutzerRechte().ModulOffenePosten = true;
    dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
    // Two open items of the same address, numbered 4701 and 4702. Sharing the address matters: a
    // file looked up by address instead of by item would tick both.
    for (const int id : {1, 2})
        vx::test::addPlain(*dm->TOffenePosten, {{"ID", id},
                                                {"OPArt", "O"},
                                                {"Status", "O"},
                                                {"MahnStatus", "O"},
                                                {"AdresseID", kAdresse},
                                                {"BelegNummer", QString::number(4700 + id)},
                                                {"WaehrungIDa", "EUR"},
                                                {"Betrag", 119.0}});
    for (vx::db::Table* t : {dm->TOffenePosten, dm->TOPMahn})
        t->refresh();
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
    vx::test::ScriptedWindows windows;
    QStringList gesehen;
    QList<bool> popup;
    QString headline;
    bool bereit = false;
    // This list is itself shown as a modal window, so the whole course of the test runs inside its
    // handler. Expectations that would end the function are avoided there, because the handler has
    // to return an answer.
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& form) {
        auto& f = static_cast<TFormOffenePosten&>(form);
        vx::db::Table& t = *dm->TOffenePosten;
        QAction* knopf = f.ButtonDateiAblage->defaultAction();
        bereit = knopf->isEnabled() && f.item(QStringLiteral("AllgemeineAblage"))->isEnabled();
        // Without the calendar the appointments page stays away.
        EXPECT_FALSE(f.PageControl->isTabVisible(f.PageControl->indexOf(f.TabSheetTermine)));
        const auto popupOpens = [&] {
            Q_EMIT f.ButtonDateiAblage->customContextMenuRequested(QPoint(1, 1));
            const bool open = f.PopupMenuDateiAblage->isVisible();
            f.PopupMenuDateiAblage->hide();
            return open;
        };
        EXPECT_TRUE(t.locate(QStringLiteral("ID"), {1}));
        gesehen << knopf->text();
        popup << popupOpens();
        {
            // Adds an answer for the archive window to the same set that is just answering the
            // open-items window. The archive opens on top of it, so both must be known at the same
            // time.
            const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("mahnung.pdf"));
            knopf->trigger();
            // Copied out because the scripted answer ends with this block, while the check on the
            // headline comes after the windows have closed.
            headline = ablage.headline;
        }
        gesehen << knopf->text();
        popup << popupOpens();
        EXPECT_TRUE(t.locate(QStringLiteral("ID"), {2}));
        gesehen << knopf->text();
        EXPECT_TRUE(t.locate(QStringLiteral("ID"), {1}));
        gesehen << knopf->text();
        form.reject();
        return DialogResult::Cancel;
    });
    // Runs the handler above from start to end, so the lists are complete when it returns.
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(bereit);
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Ablage"), QStringLiteral("Ablage ✓"),
                                    QStringLiteral("Ablage"), QStringLiteral("Ablage ✓")}));
    // The pop-up is sampled twice, both times on item 1: before filing, when it must not open, and
    // after it, when it must.
    EXPECT_EQ(popup, (QList<bool>{false, true}));
    EXPECT_FALSE(headline.isEmpty());
}

// The archive button's pop-up of the address list opens only while the address has files; its
// item copies them into the employee's export folder and shows the folder.
class DateiAblageExportImProgrammTest : public DateiAblageImProgrammTest {
protected:
    // "%Export/%U" leads to a folder for each employee: exportFolder builds the same path from the
    // number of the current user. The base constructor makes only the storage folder, not this
    // one.
    DateiAblageExportImProgrammTest()
        : DateiAblageImProgrammTest("[DateiAblage]\nStatisch=%Ablage\nExport=%Export/%U") {
        // The list is static and outlives a test, so entries left by an earlier one in the same
        // run would spoil the counts.
        shown().clear();
        // Takes the place of the desktop: the folder is noted and true reported, so no file
        // manager opens during the tests.
        vx::os::setUrlSink([](const QUrl& url) {
            shown() << url.toLocalFile();
            return true;
        });
    }
    // The sink is global to the process. It is removed so that tests of other fixtures do not go
    // on writing into this list.
    ~DateiAblageExportImProgrammTest() override { vx::os::setUrlSink(nullptr); }

    // The employee's export folder.
    QString exportFolder() const {
        return program.path() + QStringLiteral("/Export/") +
               QString::number(vx::core::toolsGlobals().CurrentUserID);
    }
    // The folders the desktop was asked to show.
    static QStringList& shown() {
        // A static inside the function, so that the sink, which captures nothing, and the tests
        // reach the same list.
        static QStringList folders;
        return folders;
    }
};

TEST_F(DateiAblageExportImProgrammTest, TheArchiveButtonsPopupExportsTheAddresssFiles) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", kAdresse + 1}, {"Name1", QStringLiteral("Leer")}});
    dm->TAdressen->refresh();
    const QString folder = exportFolder();
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    // The pop-up is looked up by its object name in the list, and its visibility is what tells
    // whether the request was answered.
    auto* popup = list->findChild<QMenu*>(QStringLiteral("PopupMenuDateiAblage"));
    ASSERT_TRUE(popup);
    QToolButton* button = list->ButtonDateiAblage;
    const auto popupOpens = [&] {
        Q_EMIT button->customContextMenuRequested(QPoint(1, 1));
        const bool open = popup->isVisible();
        popup->hide();
        return open;
    };
    // Yes for the address with a file, no for the next one. The list has to reach this answer
    // again after each move; the locate between the two checks is the only thing that changes.
    EXPECT_TRUE(popupOpens());
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse + 1}));
    EXPECT_FALSE(popupOpens()) << "an address without files";

    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    QAction* item = list->item(QStringLiteral("AlleabgelegtenDateienexportieren1"));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    // The copy carries the original name with its extension, not the name the archive stores the
    // file under. The exact comparison also fails if anything else is written into the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("angebot.pdf")});
    EXPECT_EQ(shown().size(), 1);
}

// The document list's pop-up copies the current document's files, and only its own.
TEST_F(DateiAblageExportImProgrammTest, TheDocumentListsPopupExportsTheDocumentsFiles) {
    vx::test::grantAllDocumentRights();
    for (int id : {1, 2})
        vx::test::addPlain(*dm->TBelege,
                           {{"GruppeID", 4}, {"ID", id}, {"ArtID", 4}, {"AdresseID", kAdresse}});
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_NE(liste, nullptr);
    liste->show();
    liste->SwitchToBelegGruppe(4);
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    ASSERT_TRUE(archive && archive->PrepareLinkKontext());
    // Each document gets a file of its own. With a file for document 1 alone, an export that
    // ignored the current document would give the same result.
    const std::pair<int, const char*> files[] = {{1, "lieferung.txt"}, {2, "rechnung.txt"}};
    for (const auto& [id, name] : files) {
        // The locate has to come before the context in each round, as the context takes over the
        // document the table stands on. Setting it once before the loop would link both files to
        // the same document.
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, id}));
        ASSERT_TRUE(archive->module()->SetLinkKontext(30, false, true));
        ASSERT_TRUE(archive->module()->ArchiveFile(
            writeFile(program.path(), QString::fromLatin1(name), name), {}, {}, 0, false, true));
    }
    // The loop ended on document 2, so the list is put back. Only "lieferung.txt" may then be
    // exported, and the exact list of files rules out "rechnung.txt".
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
    QAction* item = liste->item(QStringLiteral("AlleabgelegtenDateienexportieren1"));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    EXPECT_EQ(QDir(exportFolder()).entryList(QDir::Files),
              QStringList{QStringLiteral("lieferung.txt")});
    EXPECT_EQ(shown().size(), 1);
}

// The export button's menu shows the employee's export folder.
TEST_F(DateiAblageExportImProgrammTest, TheExportMenuShowsTheExportFolder) {
    const QString folder = exportFolder();
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::test::ScriptedWindows windows;
    QStringList items;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        // exportMenu builds a menu that belongs to the caller, so it is deleted here. Its action
        // has to be triggered before that, because the actions end with the menu.
        QMenu* menu = w.exportMenu();
        for (QAction* a : menu->actions())
            items << a->text();
        menu->actions().first()->trigger();
        delete menu;
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    EXPECT_EQ(items, QStringList{QStringLiteral("Export-Ordner öffnen")});
    ASSERT_EQ(shown().size(), 1);
    // Both paths are resolved before they are compared, so that a trailing slash or a symbolic
    // link on the way to the temporary folder makes no difference.
    EXPECT_EQ(QFileInfo(shown().first()).canonicalFilePath(),
              QFileInfo(folder).canonicalFilePath());
}

// A read-only employee sees the files but files none, also when the import is called directly.
TEST_F(DateiAblageImProgrammTest, AReadOnlyEmployeeFilesNothing) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    // Switched on after the file was filed, so that the window has one entry to show and the
    // filing itself is not affected. It is reset once the window has closed.
    ini->NurLesen = true;
    vx::test::ScriptedWindows windows;
    QStringList rows;
    // Starts with the value the test does not want, so that the final check also fails if the
    // handler did not run.
    bool import = true;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        import = w.ButtonImport->isEnabled();
        // Calls the slot behind the disabled button. A click would stop at the button; the direct
        // call shows that the refusal is built into the import as well. No file choice is
        // announced for it, and the grid keeps its one row.
        w.ButtonImportClick();
        rows = vx::test::gridRowTexts(*w.DBGrid);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    ini->NurLesen = false;
    dialogs.verifyAllUsed();
    EXPECT_FALSE(import);
    EXPECT_EQ(rows.size(), 1);
}

// The installation's level 23: administrators work on level 2 without the export, the others
// on level 3 with it.
class DateiAblageStufeImProgrammTest : public DateiAblageImProgrammTest {
protected:
    DateiAblageStufeImProgrammTest()
        : DateiAblageImProgrammTest("[DateiAblage]\nStatisch=%Ablage\nArchiv=%Alt\nArchivForm=23",
                                    [](vx::test::ScriptedDialogs& d) {
                                        // The archive store "%Alt" is not there at first, so
                                        // opening asks about it. Yes is the answer the tests need,
                                        // as they look for archived files in that folder. A
                                        // pattern is enough here; the full text with the path is
                                        // checked by the fixture for a missing folder further
                                        // down.
                                        d.expectMatch(MessageKind::Confirmation,
                                                      QRegularExpression("\"Archiv\""),
                                                      DialogResult::Yes);
                                    }) {}
};

TEST_F(DateiAblageStufeImProgrammTest, TheExportFollowsTheEmployeesLevel) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::test::ScriptedWindows windows;
    bool exportShown = false;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        exportShown = static_cast<vx::calendar::TFormFileLink&>(f).ButtonExport->isVisible();
        return DialogResult::Cancel;
    });
    // The right belongs to the whole program, so the former value is kept and put back at the end.
    const bool admin = vx::core::BenutzerRechte().DarfBenutzerBearbeiten;
    for (const bool administrator : {true, false}) {
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = administrator;
        vx::shell::OpenDateiAblage(*dm, list, false);
        // One installation, two outcomes: with the right to edit employees the export is hidden,
        // without it it is shown. As the flag starts as false, the count of two opened windows at
        // the end proves that the first round looked at a window at all.
        EXPECT_EQ(exportShown, !administrator) << administrator;
    }
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = admin;
    EXPECT_EQ(windows.shown().size(), 2);
}

// On level 2 "Archivieren" moves the entry's file into the archive store beside its side text
// after both questions; on level 3 F7 archives instead of deleting.
TEST_F(DateiAblageStufeImProgrammTest, EntriesAreArchivedWithTheirSideText) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const bool admin = vx::core::BenutzerRechte().DarfBenutzerBearbeiten;
    for (const bool administrator : {true, false}) {
        // A new entry for each round, because the round before took its own out of the archive.
        ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
        vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
        const int id = m->LetzteAblageID();
        ASSERT_TRUE(m->locateEntry(id));
        // The path is worked out while the entry exists. storedPathOf reads the row the table
        // stands on, hence the locate before it; after the archiving there would be no row to ask.
        const QString stored = m->storedPathOf(m->TDateiAblage());
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = administrator;
        vx::test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
            auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
            EXPECT_EQ(w.ButtonArchiv->isVisible(), administrator);
            // The wording follows the role although both ways end in the archive store: with the
            // right the button asks "archivieren?", without it F7 asks "löschen?". Yes and then No
            // go ahead, since the second question asks whether one has changed one's mind.
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Diesen Eintrag und die hinterlegte Datei wirklich ") +
                               (administrator ? "archivieren?" : "löschen?"),
                           DialogResult::Yes);
            dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                           DialogResult::No);
            if (administrator)
                w.ButtonArchiv->click();
            else
                QTest::keyClick(w.DBGrid, Qt::Key_F7);
            return DialogResult::Cancel;
        });
        vx::shell::OpenDateiAblage(*dm, list, false);
        dialogs.verifyAllUsed();
        // Row and stored file must both be gone. If either stayed, the entry would show a file
        // that is no longer there, or a file would lie in the store that no entry names.
        EXPECT_FALSE(m->locateEntry(id)) << administrator;
        EXPECT_FALSE(QFileInfo::exists(stored)) << administrator;
        // The place in the archive store is worked out from the entry's number with the same
        // function that names stored files, here on the root "/Alt/". The side text lies in the
        // same subfolder under the number's base name with ".txt".
        const vx::calendar::StoredPath alt =
            vx::calendar::storedPath(program.path() + "/Alt/", id, false, "pdf");
        QFile file(alt.path),
            side(alt.subfolder + "/" + vx::calendar::GetFileBaseName(id) + ".txt");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << administrator;
        EXPECT_EQ(file.readAll(), "Angebot");
        ASSERT_TRUE(side.open(QIODevice::ReadOnly)) << administrator;
        // The stored name no longer tells what the file was called, so the side text opens with
        // the original name, ended by carriage return and line feed.
        EXPECT_TRUE(side.readAll().startsWith("angebot.pdf\r\n"));
    }
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = admin;
}

// The entry dialog refuses an empty name on saving and from the close question, and stays open;
// with a name the file is filed under it.
TEST_F(DateiAblageImProgrammTest, TheEntryDialogRefusesAnEmptyNameAlsoWhenClosed) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const QString neu = writeFile(program.path(), QStringLiteral("plan.txt"), "Plan");
    vx::test::ScriptedWindows windows;
    // Both flags start as false and are set right after each refusal. Reading the dialog's state
    // at the end would not do, as by then it has been saved properly and closed.
    bool offenNachSpeichern = false, offenNachFrage = false;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        // A lone slash is not an empty field, yet it is refused as if no name had been given. That
        // covers a name in which nothing usable is left.
        d.EditDateiName->setText(QStringLiteral("/"));
        dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie einen Dateinamen ein!"));
        d.ButtonSpeichern->click();
        offenNachSpeichern = d.isVisible();
        // Closing asks whether to finish the entry. Yes leads back into saving, which meets the
        // same missing name, so a second error follows and the dialog has to stay open instead of
        // closing with nothing filed.
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Verlinkung fertigstellen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie einen Dateinamen ein!"));
        d.reject();
        offenNachFrage = d.isVisible();
        // With a real name the same dialog can still be saved, which shows that two refusals leave
        // it usable.
        d.EditDateiName->setText(QStringLiteral("Bauplan"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QStringList rows;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        dialogs.expectFiles({neu});
        w.ButtonImportClick();
        rows = vx::test::gridRowTexts(*w.DBGrid);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(offenNachSpeichern);
    EXPECT_TRUE(offenNachFrage);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().contains(QStringLiteral("Bauplan"))) << qPrintable(rows.first());
}

// A named mobile folder that is missing: its kind reads "n/a  (mobil)" and an entry on it is
// refused, nothing filed; "Abbrechen" files nothing either.
class DateiAblageMobilImProgrammTest : public DateiAblageImProgrammTest {
protected:
    DateiAblageMobilImProgrammTest()
        : DateiAblageImProgrammTest(
              "[DateiAblage]\nStatisch=%Ablage\nMobil=%Mobil", [](vx::test::ScriptedDialogs& d) {
                  // No leaves the folder missing, and the warning that follows names the kinds
                  // that cannot be used. The order of the two expectations is that in which they
                  // appear.
                  d.expectMatch(MessageKind::Confirmation, QRegularExpression("\"Mobil\""),
                                DialogResult::No);
                  d.expect(MessageKind::Warning,
                           "Folgende Verzeichnisse für die Datei-Ablage\n"
                           "stehen nicht zur Verfügung: mobil");
              }) {}
};

TEST_F(DateiAblageMobilImProgrammTest, AKindWithoutItsFolderIsRefused) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const QString neu = writeFile(program.path(), QStringLiteral("plan.txt"), "Plan");
    vx::test::ScriptedWindows windows;
    QString titel;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        // Entry 2 of the group is the mobile kind. Its caption is read before anything is chosen,
        // since it is the sign by which the employee sees that the folder is missing.
        titel = d.RadioGroupAblage[2]->text();
        // The kind can be selected in spite of its caption, so the check has to come on saving.
        // The dialog stays open after the error, and the second button leaves it.
        d.RadioGroupAblage[2]->setChecked(true);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Das Verzeichniss für die gewählte Ablage existieren "
                                      "nicht!\nWählen Sie eine andere."));
        d.ButtonSpeichern->click();
        d.ButtonAbbrechen->click();
        return d.modalResult();
    });
    int rows = -1;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        dialogs.expectFiles({neu});
        w.ButtonImportClick();
        rows = int(vx::test::gridRowTexts(*w.DBGrid).size());
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(titel, QStringLiteral("n/a  (mobil)"));
    EXPECT_EQ(rows, 0);
    // After the refusal the original must still be in its place: a file taken away before the
    // check would be lost to the employee.
    EXPECT_TRUE(QFileInfo::exists(neu));
}

// When employee 1's client opens, he is asked to create a missing storage folder.
class DateiAblageOrdnerImProgrammTest : public DateiAblageImProgrammTest {
protected:
    // The lambda captures `this` before the object is complete. That holds because it runs in the
    // body of the base constructor, and by then the part of the fixture that owns `program` has
    // been built.
    DateiAblageOrdnerImProgrammTest()
        : DateiAblageImProgrammTest("[DateiAblage]\nStatisch=%Ablage\nMobil=%Mobil",
                                    [this](vx::test::ScriptedDialogs& d) {
                                        // Compared in full, including the resolved path with its
                                        // closing slash, so that the question names the folder
                                        // that will be made.
                                        d.expect(MessageKind::Confirmation,
                                                 "Das Datei-Ablage Verzeichnis \"Mobil\" "
                                                 "existiert nicht!\n" +
                                                     program.path() +
                                                     "/Mobil/\nSoll dieses angelegt werden?",
                                                 DialogResult::Yes);
                                    }) {}
};

TEST_F(DateiAblageOrdnerImProgrammTest, TheAdministratorCreatesAMissingFolder) {
    // The question came while the fixture was built, so it must already be answered here, before
    // the test has done anything.
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QDir(program.path() + "/Mobil").exists());
}

// "alle Einträge merken" in one address's archive, then "Einträge übernehmen" in another's:
// The overview's "Gehe zu ..." on an entry of three addresses lists the three; "Abbrechen" keeps
// the overview, a chosen one closes it on that address. Without links the error says so.
TEST_F(DateiAblageImProgrammTest, TheOverviewGoesToTheChosenLinksRecord) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", kAdresse + 1}, {"Name1", QStringLiteral("Beta")}});
    vx::test::addPlain(*dm->TAdressen, {{"ID", kAdresse + 2}, {"Name1", QStringLiteral("Gamma")}});
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    vx::calendar::TDatenModulFileLink* m = archive->module();
    const int id = m->LetzteAblageID();
    // With the link from filing this makes three, for the addresses 1000, 1001 and 1002. The
    // address rows added above give each link a record to go to.
    linkTo(*m, id, {kAdresse + 1, kAdresse + 2});
    vx::test::ScriptedWindows windows;
    QStringList choices;
    bool shown = false;
    // Steers the selection dialog from the archive window's handler: the variable is set before
    // the button is clicked, and the dialog reads it while that click is still running.
    int answer = 0;  // 0 "Abbrechen", else the row chosen
    windows.onModal(QStringLiteral("TDlgFileLinkSelect"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLinkSelect&>(f);
        EXPECT_EQ(d.PanelHeadline->text(), QStringLiteral("Wählen Sie eine Verknüpfung aus!"));
        choices.clear();
        for (int r = 0; r < d.DBGrid->rowCount(); ++r)
            choices << d.DBGrid->item(r, 0)->text();
        if (answer == 0) {
            d.ButtonAbbrechen->click();
        } else {
            // Rows count from 0, so answer 2 is the third link, address 1002. The first would be a
            // poor choice, because the list already stands on that address and a jump to it would
            // prove nothing.
            d.DBGrid->setCurrentCell(answer, 0);
            d.ButtonGeheZu->click();
        }
        return d.modalResult();
    });
    vx::ui::DialogResult closed{};
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        // isVisibleTo asks whether the button would be seen within its window, without depending
        // on whether the window itself is on the screen.
        shown = w.ButtonGeheZu->isVisibleTo(&w) && w.ButtonGeheZu->isEnabled();
        w.ButtonGeheZu->click();
        // Zero means that the window has not been closed. After "Abbrechen" the overview must
        // remain, so that the same window can be used for the second click.
        EXPECT_EQ(w.modalResult(), vx::ui::DialogResult(0));
        answer = 2;
        w.ButtonGeheZu->click();
        closed = w.modalResult();
        return closed;
    });
    const auto* overview = vx::ui::catalogue().command(QStringLiteral("UebersichtDateiAblage"));
    ASSERT_TRUE(overview);
    overview->action(nullptr);
    EXPECT_TRUE(shown);
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices,
              (QStringList{QStringLiteral("Adresse Nr. 1000"), QStringLiteral("Adresse Nr. 1001"),
                           QStringLiteral("Adresse Nr. 1002")}));
    EXPECT_EQ(closed, DialogResult::Yes);
    // The chosen record is left in the module's context, and the caller takes the target of the
    // jump from there: the third address with kind 10.
    EXPECT_EQ(m->kontext().link.linkId, kAdresse + 2);
    EXPECT_EQ(m->kontext().link.kind, 10);

    // An entry without links.
    vx::test::deleteAllRows(*dm, {&m->TDateiLink()});
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        dialogs.expect(MessageKind::Error, QStringLiteral("Keine Verknüpfung vorhanden"));
        w.ButtonGeheZu->click();
        EXPECT_EQ(w.modalResult(), vx::ui::DialogResult(0));
        return DialogResult::Cancel;
    });
    overview->action(nullptr);
    dialogs.verifyAllUsed();
    // Two openings came from the two clicks of the first round. The entry without links must go
    // straight to the error and not show an empty selection.
    EXPECT_EQ(windows.shown().count(QStringLiteral("TDlgFileLinkSelect")), 2);
}

// F3 shows the entry dialog on the address's file without a save button; F8 edits it, and the
// new description is saved and listed.
TEST_F(DateiAblageImProgrammTest, F8EditsAndF3ShowsTheEntry) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::test::ScriptedWindows windows;
    QStringList names;
    QList<bool> saveShown;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        names << d.EditDateiName->text();
        saveShown << d.ButtonSpeichern->isVisibleTo(&d);
        // The missing save button is how the handler recognises viewing. It leaves at once there,
        // as no description may be entered; the call made by F8 goes on to change and save.
        if (!d.ButtonSpeichern->isVisibleTo(&d))
            return DialogResult::Cancel;
        d.EditBeschreibung->setText(QStringLiteral("Angebot Mai"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QStringList rows;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        EXPECT_TRUE(w.ButtonEdit->isEnabled());
        // Link texts know the window is on screen.
        EXPECT_TRUE(vx::calendar::recordLinks()->ports().archiveWindowShown());
        // Viewing comes before editing, so `names` and `saveShown` fill in that order. Both times
        // the name is "angebot", without its extension.
        QTest::keyClick(w.DBGrid, Qt::Key_F3);
        QTest::keyClick(w.DBGrid, Qt::Key_F8);
        rows = vx::test::gridRowTexts(*w.DBGrid);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    // The sign that the archive is on screen must go when it closes, or texts made later would
    // still treat the window as shown.
    EXPECT_FALSE(vx::calendar::recordLinks()->ports().archiveWindowShown());
    EXPECT_EQ(names, (QStringList{QStringLiteral("angebot"), QStringLiteral("angebot")}));
    EXPECT_EQ(saveShown, (QList<bool>{false, true}));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().contains(QStringLiteral("Angebot Mai"))) << qPrintable(rows.first());
}

// "Info" shows the panel of the address's file in place of the list's later columns, and hides
// it again; a file removed outside the program shows its path and that it is missing.
TEST_F(DateiAblageImProgrammTest, TheInfoPanelDescribesTheCurrentFile) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::test::ScriptedWindows windows;
    QStringList shown, missing;
    QStringList captions;
    // The starting values are the opposite of what is expected, so that a handler that did not run
    // cannot pass.
    bool columnHidden = false, columnBack = true;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        w.ButtonInfo->click();
        captions << w.ButtonInfo->text();
        columnHidden = w.DBGrid->isColumnHidden(2);
        for (int i = 0; i < w.ListBoxFvI->count(); ++i)
            shown << w.ListBoxFvI->item(i)->text();
        vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
        // Puts the module's table on the entry the grid stands on. Without it the next line might
        // work out, and delete, the stored file of another entry.
        EXPECT_TRUE(w.locateCurrent());
        QFile::remove(m->storedPathOf(m->TDateiAblage()));
        // The file was removed past the program, which therefore has no reason to look again. The
        // panel is rebuilt by hand to make it notice.
        w.ShowInfo();
        for (int i = 0; i < w.ListBoxFvI->count(); ++i)
            missing << w.ListBoxFvI->item(i)->text();
        w.ButtonInfo->click();
        captions << w.ButtonInfo->text();
        // Holds the hidden state and not its opposite: false means that the column is back.
        columnBack = w.DBGrid->isColumnHidden(2);
        EXPECT_FALSE(w.ListBoxFvI->isVisibleTo(&w));
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    // The caption shows the state after the click: ">>>" while the panel is open, "<<<" once it is
    // closed.
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("In&fo   >>>"), QStringLiteral("In&fo   <<<")}));
    EXPECT_TRUE(columnHidden);
    EXPECT_FALSE(columnBack);
    EXPECT_TRUE(shown.contains(QStringLiteral("Name\tangebot.pdf")))
        << qPrintable(shown.join('\n'));
    // The size is the length of the text "Angebot" that the fixture wrote, 7 bytes. Name and value
    // stand in one line, parted by a tab.
    EXPECT_TRUE(shown.contains(QStringLiteral("Größe\t7"))) << qPrintable(shown.join('\n'));
    // For a missing file the panel opens with the stored path and the message, and ends with the
    // link. The size is asserted first because two lines are read by position.
    ASSERT_GE(missing.size(), 2);
    EXPECT_TRUE(missing[0].endsWith(QStringLiteral(".pdf"))) << qPrintable(missing[0]);
    EXPECT_EQ(missing[1], QStringLiteral("Datei nicht gefunden!"));
    EXPECT_TRUE(missing.last().startsWith(QStringLiteral("Verknüpfung\t")))
        << qPrintable(missing.last());
}

// The entry dialog's expiry menu: "2 Jahre" on 29 February 2024 saves 28 February 2026, and
// "nicht automatisch löschen" empties it again; viewing offers the items disabled.
TEST_F(DateiAblageImProgrammTest, TheExpiryMenuSetsTheEntrysExpiry) {
    // Fixed on a leap day, as adding years is hardest there: two years on there is no 29 February,
    // and the date has to fall back to the 28th. The clock is made before the dialogs and lives to
    // the end of the test.
    const vx::core::FixedClock clock(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    // Walks a path of captions through nested menus. For "mehrere Jahre .../2 Jahre" the first
    // part matches an action with a submenu and is not the last part, so the search goes on in
    // that submenu; "2 Jahre" then matches and is returned. If the last part is not found, the
    // result is null.
    const auto itemOf = [](QMenu* menu, const QString& path) -> QAction* {
        for (const QString& part : path.split(u'/'))
            for (QAction* a : menu->actions())
                if (a->text() == part) {
                    if (a->menu() && part != path.section(u'/', -1)) {
                        menu = a->menu();
                        break;
                    }
                    return a;
                }
        return nullptr;
    };
    vx::test::ScriptedWindows windows;
    QStringList seen;
    bool viewEnabled = true;
    int round = 0;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        QMenu* menu = d.ablaufMenu();
        // The counter is raised inside the condition. The first call compares 0 and takes this
        // branch; the second compares 1, leaves the counter at 2 and takes the next one; the third
        // finds 3 and is the viewing call.
        if (round++ == 0) {
            QAction* a = itemOf(menu, QStringLiteral("mehrere Jahre .../2 Jahre"));
            EXPECT_TRUE(a);
            if (a)
                a->trigger();
        } else if (round == 2) {
            QAction* a = itemOf(menu, QStringLiteral("nicht automatisch löschen"));
            EXPECT_TRUE(a);
            if (a)
                a->trigger();
        } else {
            QAction* a = itemOf(menu, QStringLiteral("30 Tage ab heute"));
            // An item that is missing and one that is disabled both give false here. Viewing
            // returns early, so the menu is deleted in this branch as well.
            viewEnabled = a && a->isEnabled();
            delete menu;
            return DialogResult::Cancel;
        }
        delete menu;
        // Taken from the field before saving, so it shows what the menu entered and not what the
        // table made of it.
        seen << d.EditAblaufDatum->text();
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QStringList stored;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
        // Two edits of the same entry, first setting the date and then clearing it. The stored
        // value is read after each, since the second one overwrites the first.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(w.DBGrid, Qt::Key_F8);
            EXPECT_TRUE(w.locateCurrent());
            stored << m->TDateiAblage().fieldByName(QStringLiteral("AblaufDatum")).asString();
        }
        QTest::keyClick(w.DBGrid, Qt::Key_F3);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    // The first sample is the shifted leap day, the second the cleared field. The stored text is
    // checked only for being filled or empty, so its format is left open.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("28.02.2026"), QString()}));
    EXPECT_EQ(stored.size(), 2);
    EXPECT_FALSE(stored.value(0).isEmpty());
    EXPECT_TRUE(stored.value(1).isEmpty()) << qPrintable(stored.value(1));
    EXPECT_FALSE(viewEnabled);
}

// "Wartung" closes the archive, deletes the expired entries and shows the record's archive
// again, with only what is left.
TEST_F(DateiAblageImProgrammTest, MaintenanceDeletesTheExpiredAndShowsTheArchiveAgain) {
    ASSERT_NO_FATAL_FAILURE(filesForFirstAddress({"alt.txt", "neu.txt"}));
    vx::calendar::TDatenModulFileLink& m = *vx::calendar::fileArchive()->module();
    vx::db::Table& a = m.TDateiAblage();
    ASSERT_TRUE(a.locate(QStringLiteral("DateiName"), {QStringLiteral("alt")}));
    a.edit();
    // Yesterday, so the entry has expired by a full day. The other file has no expiry date and has
    // to be left alone.
    a.fieldByName(QStringLiteral("AblaufDatum")).setValue(vx::core::Clock::today().addDays(-1));
    a.post();
    vx::test::ScriptedWindows windows;
    std::vector<QStringList> shown;
    QStringList headlines;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        QStringList names;
        // Reads the rows through the grid's own data set, which holds what this window shows,
        // rather than through the module's table with all entries.
        vx::db::Table& t = *w.DBGrid->dataSource()->dataSet();
        for (t.first(); !t.eof(); t.next())
            names << t.fieldByName(QStringLiteral("DateiName")).asString();
        shown.push_back(names);
        headlines << w.PanelHeadline->text();
        // The handler answers two openings. In the first it goes on to the button, in the second
        // it leaves, or the maintenance would start over without end. A disabled button also
        // leaves, and the comparison of the rows then fails.
        if (shown.size() > 1 || !w.ButtonWartung->isEnabled())
            return DialogResult::Cancel;
        dialogs.expectMatch(MessageKind::Information, QRegularExpression("1 Element"));
        // The click ends this window with a result that makes the caller run the maintenance and
        // open the archive anew. The result is passed on unchanged for that reason.
        w.ButtonWartung->click();
        return w.modalResult();
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(shown, (std::vector<QStringList>{{QStringLiteral("alt"), QStringLiteral("neu")},
                                               {QStringLiteral("neu")}}));
    ASSERT_EQ(headlines.size(), 2);
    // The second window must belong to the same address. Equal headlines show that the record was
    // kept while the archive was closed.
    EXPECT_EQ(headlines[0], headlines[1]);
}

// The entry dialog's dates come from the program's calendar: "Kalender" beside the date, beside
// the expiry date and in the expiry menu open it on the field's date, a cancelled choice writes
// nothing, and a viewed entry takes no date. Its descriptions come from the employee's list.
TEST_F(DateiAblageImProgrammTest, TheEntryDialogsDatesAndDescriptionsComeFromCalendarAndList) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::test::ScriptedWindows windows;
    std::vector<QDate> openedOn;
    std::vector<QDate> answers;
    windows.onModal(QStringLiteral("TDlgKalender"), [&](vx::ui::Form& f) {
        auto& k = static_cast<vx::calendar::TDlgKalender&>(f);
        // Records the date the calendar stands on before a choice is made; this is how the test
        // learns which field it was opened for.
        openedOn.push_back(k.Calendar->selectedDate());
        // Takes the next prepared answer. An invalid date, or no answer left, stands for a
        // cancelled choice; a valid one is handed over and confirmed.
        const QDate answer = answers.empty() ? QDate() : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        k.KalenderWahlDatum = answer;
        return answer.isValid() ? DialogResult::Ok : DialogResult::Cancel;
    });
    QStringList seen, items;
    QDate entryDate;
    bool viewed = false;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        if (viewed) {
            // A date is offered here although the entry is only being viewed. The field must stay
            // as it is, which shows that the answer was turned down and not that none was given.
            answers = {QDate(2031, 1, 1)};
            d.ButtonDatumClick();
            seen << d.EditDatum->text();
            return DialogResult::Cancel;
        }
        entryDate = QDate::fromString(d.EditDatum->text(), QStringLiteral("dd.MM.yyyy"));
        // Three openings follow: a date for the entry, a cancelled choice from the expiry menu,
        // and a date for the expiry button. The cancelled one in the middle shows that the empty
        // expiry stays empty.
        answers = {QDate(2024, 3, 15), QDate(), QDate(2030, 4, 1)};
        d.ButtonDatum->click();
        seen << d.EditDatum->text();
        QMenu* menu = d.ablaufMenu();
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Kalender"))
                a->trigger();
        delete menu;
        seen << d.EditAblaufDatum->text();
        d.ButtonAblaufDatum->click();
        seen << d.EditAblaufDatum->text();
        d.EditBeschreibung->setText(QStringLiteral("Vertrag"));
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Eintrag \"Vertrag\" in Vorgabeliste aufnehmen?"),
                       DialogResult::Yes);
        d.ButtonAdd->click();
        d.EditBeschreibung->setText(QStringLiteral("Mahnung"));
        // "Mahnung" was not added before, so the question is answered with Yes and the error still
        // follows. The list has to keep its one entry "Vertrag".
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Eintrag \"Mahnung\" aus Vorgabeliste entfernen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Der Eintrag befindet sich nicht in der Liste!"));
        d.ButtonDelete->click();
        for (int i = 0; i < d.ComboBoxBeschreibung->count(); ++i)
            items << d.ComboBoxBeschreibung->itemText(i);
        // The field still holds the text of the failed removal, so the description is set again
        // before saving.
        d.EditBeschreibung->setText(QStringLiteral("Vertrag"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QString storedDate, storedExpiry, storedText;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
        QTest::keyClick(w.DBGrid, Qt::Key_F8);
        EXPECT_TRUE(w.locateCurrent());
        vx::db::Table& a = m->TDateiAblage();
        storedDate = a.fieldByName(QStringLiteral("Datum")).asDate().toString(Qt::ISODate);
        storedExpiry = a.fieldByName(QStringLiteral("AblaufDatum")).asDate().toString(Qt::ISODate);
        storedText = a.fieldByName(QStringLiteral("Beschreibung")).asString();
        viewed = true;
        QTest::keyClick(w.DBGrid, Qt::Key_F3);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    // Three openings while editing and one while viewing. The count is asserted first so that a
    // missing calendar is reported as such and not as a wrong date.
    ASSERT_EQ(openedOn.size(), 4u);
    // An empty expiry opens on the date chosen last.
    EXPECT_EQ(openedOn, (std::vector<QDate>{entryDate, QDate(2024, 3, 15), QDate(2024, 3, 15),
                                            QDate(2024, 3, 15)}));
    // After the entry's date, the cancelled expiry, the chosen expiry, and last the entry's date
    // while viewing, unchanged by the date offered there.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("15.03.2024"), QString(),
                                 QStringLiteral("01.04.2030"), QStringLiteral("15.03.2024")}));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Vertrag")}));
    EXPECT_EQ(storedDate, QStringLiteral("2024-03-15"));
    EXPECT_EQ(storedExpiry, QStringLiteral("2030-04-01"));
    EXPECT_EQ(storedText, QStringLiteral("Vertrag"));
}

// "Gruppe" in the entry dialog chooses from the groups list ("Datei-Ablage Gruppe auswählen"):
// group "RE" with "Rechnung *" puts its text before the description once, choosing it again
// changes nothing, and the group is saved with the entry.
TEST_F(DateiAblageImProgrammTest, TheEntrysGroupIsChosenFromTheGroupsList) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
    // The star marks the place of the existing description: "Rechnung *" turns "Müller" into
    // "Rechnung Müller".
    vx::test::addPlain(m->TDateiGruppen(), {{"IDa", QStringLiteral("RE")},
                                            {"Bezeichnung", QStringLiteral("Rechnungen")},
                                            {"Beschreibung", QStringLiteral("Rechnung *")}});
    vx::test::ScriptedWindows windows;
    QStringList titles;
    int groups = 0;
    windows.onModal(QStringLiteral("TFormFileLinkGruppen"), [&](vx::ui::Form& f) {
        auto& g = static_cast<vx::calendar::TFormFileLinkGruppen&>(f);
        titles << g.windowTitle();
        groups = int(vx::test::gridRowTexts(*g.findChild<vx::ui::DbGrid*>()).size());
        // The list also holds a built-in group, so the test goes to "RE" by its key instead of
        // relying on which row is current.
        EXPECT_TRUE(g.table()->findKey({QStringLiteral("RE")}));
        g.ToolButtonTake->click();
        return g.modalResult();
    });
    QStringList descriptions;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        d.EditBeschreibung->setText(QStringLiteral("Müller"));
        // Chosen twice in a row. The second time the description already begins with the group's
        // text, and adding it again would give "Rechnung Rechnung Müller".
        for (int i = 0; i < 2; ++i) {
            d.ButtonSuchCode->click();
            descriptions << d.EditGruppe->text() + u'|' + d.EditBeschreibung->text();
        }
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        QTest::keyClick(static_cast<vx::calendar::TFormFileLink&>(f).DBGrid, Qt::Key_F8);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    EXPECT_EQ(titles, (QStringList(2, QStringLiteral("Datei-Ablage Gruppe auswählen"))));
    EXPECT_EQ(groups, 2);  // the built-in group and "RE"
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("RE|Rechnung Müller"),
                                         QStringLiteral("RE|Rechnung Müller")}));
    // The entry was saved through the dialog, so the table is reread before the group is checked
    // on the stored row.
    m->TDateiAblage().refresh();
    ASSERT_TRUE(m->locateEntry(m->LetzteAblageID()));
    EXPECT_EQ(m->TDateiAblage().fieldByName(QStringLiteral("GruppeIDa")).asString(),
              QStringLiteral("RE"));
}

// The overview sorts by number, file name or expiry date and goes to the nearest entry of the
// text searched; a text that is no date is emptied. The record's archive has no search bar.
TEST_F(DateiAblageImProgrammTest, TheOverviewSortsAndSearches) {
    ASSERT_NO_FATAL_FAILURE(filesForFirstAddress({"zeta.txt", "alpha.txt", "mitte.txt"}));
    vx::test::ScriptedWindows windows;
    QStringList found;
    QString dateText;
    bool barInRecord = true;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        // The same handler serves both openings. Mode 1 is the archive of a record, where only the
        // search bar is looked at; the overview goes on to sorting and searching.
        if (w.mode() == 1) {
            barInRecord = w.PanelNavigation->isVisibleTo(&w);
            return DialogResult::Cancel;
        }
        vx::db::Table& t = *w.DBGrid->dataSource()->dataSet();
        const auto current = [&t] { return t.fieldByName(QStringLiteral("DateiName")).asString(); };
        w.ComboBoxIndex->setCurrentIndex(1);
        // Setting the index by code is not a choice made by the user, so the slot for that choice
        // is called as well.
        w.ComboBoxIndexChange(1);
        found << current();
        // Sorted by name the entries run alpha, mitte, zeta, and the list stands on "alpha" after
        // the change. The text "m" is no full name; the nearest entry from there is "mitte".
        w.EditSuchtext->setText(QStringLiteral("m"));
        w.SpeedButtonTake1->click();
        found << current();
        w.ComboBoxIndex->setCurrentIndex(2);
        w.ComboBoxIndexChange(2);
        // Sorted by expiry date the text has to be a date. One that is not is cleared rather than
        // searched, and the empty field afterwards is the sign of it.
        w.EditSuchtext->setText(QStringLiteral("kein Datum"));
        w.SpeedButtonTake1->click();
        dateText = w.EditSuchtext->text();
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    vx::ui::catalogue().command(QStringLiteral("UebersichtDateiAblage"))->action(nullptr);
    EXPECT_FALSE(barInRecord);
    EXPECT_EQ(found, (QStringList{QStringLiteral("alpha"), QStringLiteral("mitte")}));
    EXPECT_TRUE(dateText.isEmpty()) << qPrintable(dateText);
}

// Esc in the overview asks the quick search: a chosen order and text search in that order, a
// cancelled one keeps all, a record key closes; Esc in a record's archive closes it.
TEST_F(DateiAblageImProgrammTest, EscInTheOverviewRunsTheQuickSearch) {
    ASSERT_NO_FATAL_FAILURE(filesForFirstAddress({"zeta.txt", "alpha.txt", "mitte.txt"}));
    // One press of Esc: the first three members are what the quick search answers, the others what
    // the overview must show afterwards.
    struct Fall {
        DialogResult antwort;
        int reihe;
        const char* text;
        int ordnung;  // the sort box afterwards
        const char* aktuell;
        const char* suchtext;
        bool schliesst;
    };
    // The cases run in this order on one window and build on each other. "m" leads to "mitte" and
    // "z" to "zeta"; the cancelled search and the record key then have to leave order, entry and
    // text at "zeta" and "z". Moving a case changes what the next ones must expect.
    const Fall faelle[] = {
        {DialogResult::Ok, 1, "m", 1, "mitte", "m", false},
        {DialogResult::Ok, 1, "z", 1, "zeta", "z", false},
        {DialogResult::Cancel, 0, "", 1, "zeta", "z", false},
        {TDlgSchnellsuche::kRecordKey, 0, "", 1, "zeta", "z", true},
    };
    vx::test::ScriptedWindows windows;
    // Points to the case in progress. It is set before the key is pressed, because the quick
    // search reads its answer while the key is being handled.
    const Fall* fall = nullptr;
    std::vector<int> arten;
    QStringList ordnungen;
    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgSchnellsuche&>(f);
        arten.push_back(dlg.searchKind());
        dlg.SearchRow = fall->reihe;
        dlg.SearchText = QString::fromUtf8(fall->text);
        return fall->antwort;
    });
    bool recordClosed = false;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        if (w.mode() == 1) {
            // In a record's archive Esc closes at once. No quick search may open here, which the
            // number of recorded searches confirms.
            QTest::keyClick(w.DBGrid, Qt::Key_Escape);
            recordClosed = w.modalResult() == DialogResult::Cancel;
            return DialogResult::Cancel;
        }
        for (int i = 0; i < w.ComboBoxIndex->count(); ++i)
            ordnungen << w.ComboBoxIndex->itemText(i);
        vx::db::Table& t = *w.DBGrid->dataSource()->dataSet();
        for (const Fall& c : faelle) {
            SCOPED_TRACE(c.text);
            fall = &c;
            QTest::keyClick(w.DBGrid, Qt::Key_Escape);
            EXPECT_EQ(w.ComboBoxIndex->currentIndex(), c.ordnung);
            EXPECT_EQ(t.fieldByName(QStringLiteral("DateiName")).asString(),
                      QString::fromUtf8(c.aktuell));
            EXPECT_EQ(w.EditSuchtext->text(), QString::fromUtf8(c.suchtext));
            // Only the record key may close the overview. The check runs for each case, so a
            // window closed too early is caught at the case that did it.
            EXPECT_EQ(w.modalResult() == DialogResult::Cancel, c.schliesst);
        }
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    EXPECT_TRUE(recordClosed);
    vx::ui::catalogue().command(QStringLiteral("UebersichtDateiAblage"))->action(nullptr);
    // Four searches for four cases, each with kind 21. A fifth would mean that Esc in the record's
    // archive had asked as well.
    EXPECT_EQ(arten, (std::vector<int>{21, 21, 21, 21}));
    EXPECT_EQ(ordnungen, (QStringList{QStringLiteral("Ablagenummer (ID)"),
                                      QStringLiteral("Dateiname"), QStringLiteral("Ablaufdatum")}));
}

// after the question the second address has the file too, and its archive lists it.
TEST_F(DateiAblageImProgrammTest, RememberedEntriesAreTakenOverIntoAnotherAddress) {
    vx::test::addPlain(*dm->TAdressen, {{"ID", kAdresse + 1}, {"Name1", QStringLiteral("Beta")}});
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    vx::db::Table& t = *dm->TAdressen;
    t.refresh();
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::test::ScriptedWindows windows;
    QStringList menu;
    bool linkBefore = true;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        // Nothing has been remembered yet, so the button for taking entries over must be hidden.
        // The variable starts as true to make a handler that did not run fail.
        linkBefore = w.ButtonLink->isVisible();
        // The menu may be null, and it belongs to the caller, who deletes it after use. Its items
        // are noted first, without the separators, and the wanted one is triggered after that.
        QMenu* m = w.gridMenu();
        EXPECT_TRUE(m);
        if (!m)
            return DialogResult::Cancel;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                menu << a->text();
        for (QAction* a : m->actions())
            if (a->text() == QStringLiteral("alle Einträge merken"))
                a->trigger();
        delete m;
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    EXPECT_FALSE(linkBefore);
    EXPECT_EQ(menu,
              (QStringList{QStringLiteral("Eintrag merken"), QStringLiteral("alle Einträge merken"),
                           QStringLiteral("Dateiname mit Verzeichnis in Zwischenablage")}));

    // The list moves on to the second address while the remembered entries are kept in the
    // program. The next opening of the archive is then for a record that does not have them yet.
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {kAdresse + 1}));
    QString caption, hint;
    int rows = -1;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        EXPECT_TRUE(w.ButtonLink->isVisibleTo(&w));
        caption = w.ButtonLink->text();
        hint = w.ButtonLink->toolTip();
        // The question is the button's hint with a question mark, so it is put together from the
        // window and not written out. The hint itself is checked below for its count and the
        // address it names.
        dialogs.expect(MessageKind::Confirmation, hint + u'?', DialogResult::Yes);
        w.ButtonLink->click();
        // One row: the second address had none, and one entry was remembered. The button
        // disappears again, as there is nothing left to take over for this address.
        rows = int(vx::test::gridRowTexts(*w.DBGrid).size());
        EXPECT_FALSE(w.ButtonLink->isVisibleTo(&w));
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(caption, QStringLiteral("Einträge übernehmen"));
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Alle 1 Einträge von \""))) << qPrintable(hint);
    EXPECT_TRUE(hint.contains(QStringLiteral("Firma"))) << qPrintable(hint);
    EXPECT_EQ(rows, 1);
    // Asks the archive directly for the second address, so the result does not rest on what the
    // window showed.
    EXPECT_TRUE(vx::calendar::fileArchive()->HasLinks(
        {dm->Mandant.ID, 10, kAdresse + 1, QStringLiteral("X"), -1, -1}));
}

}  // namespace

// F7 in an address's archive on an entry with three links: "nur &Verknüpfung" takes only the
// address's link. F7 in the overview, with two links left: the question names both records, and
// after it and the second question the entry goes with its links, its file to the trash.
TEST_F(DateiAblageImProgrammTest, F7DeletesTheRecordsLinkOrTheWholeEntry) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
    const int id = m->LetzteAblageID();
    // Together with the link from filing the entry now has three, the number the selection's
    // headline has to name.
    linkTo(*m, id, {kAdresse + 1, kAdresse + 2});
    ASSERT_TRUE(m->locateEntry(id));
    const QString stored = m->storedPathOf(m->TDateiAblage());
    ASSERT_TRUE(QFileInfo::exists(stored));

    vx::test::ScriptedWindows windows;
    QString headline;
    // Yes is the choice that removes just the address's link. The result shows it: two links stay,
    // and so does the stored file.
    windows.onModal(QStringLiteral("TDlgSelect"), [&](vx::ui::Form& f) {
        headline = static_cast<vx::ui::TDlgSelect&>(f).PanelHeadline->text();
        EXPECT_EQ(f.helpCode(), 50012);
        return DialogResult::Yes;
    });
    int rowsAfter = -1;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        EXPECT_TRUE(w.ButtonDelete->isEnabled());
        QTest::keyClick(w.DBGrid, Qt::Key_F7);
        rowsAfter = int(vx::test::gridRowTexts(*w.DBGrid).size());
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(headline,
              QStringLiteral("Dieser Eintrag hat 3 Verknüpfungen! Was möchten Sie löschen?"));
    EXPECT_EQ(rowsAfter, 0);
    // The address's archive is empty now, yet the entry lives on with the two other links. The
    // file may go only with the entry itself.
    EXPECT_EQ(m->LinkCount(id), 2);
    EXPECT_TRUE(QFileInfo::exists(stored));

    // With two links left the overview asks once for the entry and all its links, naming their
    // number, instead of offering the selection. Yes and then No carry the deletion out.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Dieser Eintrag ist mit 2 Datensätzen verknüpft!\n"
                                  "Diesen und die hinterlegte Datei wirklich löschen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                   DialogResult::No);
    const auto* overview = vx::ui::catalogue().command(QStringLiteral("UebersichtDateiAblage"));
    ASSERT_TRUE(overview);
    overview->action(nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(rowsAfter, 0);
    EXPECT_EQ(m->LinkCount(id), 0);
    EXPECT_FALSE(m->locateEntry(id));
    EXPECT_FALSE(QFileInfo::exists(stored));
    // The desktop's trash of the test's own home holds it now.
    QStringList trashed;
    // The file may end up in the trash of the home folder or in one beside the archive, depending
    // on where it can be moved to. Counting both together must give exactly one file: deleted for
    // good would give none.
    for (const QString& folder : QStringList{QDir::homePath() + "/.local/share/Trash/files",
                                             program.path() + "/Ablage/.papierkorb"})
        trashed += QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(trashed.size(), 1) << trashed.join(u',').toStdString();
}

// F2 on an address with two files chosen: two entry dialogs, the first set to copy, and both
// files listed with their originals kept. Three files dropped and filed together: one folder
// entry holding them, the originals moved. A drop on the overview is refused.
TEST_F(DateiAblageImProgrammTest, ChosenAndDroppedFilesComeIntoTheAddresssArchive) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    QDir().mkpath(program.path() + "/quelle");
    const QString quelle = program.path() + "/quelle";
    const QStringList gewaehlt{writeFile(quelle, QStringLiteral("eins.txt"), "1"),
                               writeFile(quelle, QStringLiteral("zwei.txt"), "2")};
    const QStringList gezogen{writeFile(quelle, QStringLiteral("a.pdf"), "a"),
                              writeFile(quelle, QStringLiteral("b.pdf"), "b"),
                              writeFile(quelle, QStringLiteral("c.pdf"), "c")};
    // What the window's drop handler gets from a drop of `paths` and a web address.
    const auto drop = [](vx::ui::Form& target, const QStringList& paths) {
        // A web address is added to the dropped files. It has no local path and has to be passed
        // over; the folder entry below holds just the three files.
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        urls << QUrl(QStringLiteral("https://example.invalid/x.pdf"));
        static_cast<vx::calendar::TFormFileLink&>(target).FilesDropped(urls);
    };

    vx::test::ScriptedWindows windows;
    QList<int> modes;
    int dialogs_ = 0;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        ++dialogs_;
        // The choice to file everything together appears only when several files are waiting, and
        // is noted here as 2, otherwise as 1.
        modes << (d.CheckBoxTogether->isVisible() ? 2 : 1);
        // Copying is chosen in the first dialog alone. Both originals must survive, so the second
        // file has to follow that choice without being asked. The drop comes later as a run of its
        // own and moves its files again.
        if (dialogs_ == 1)
            d.RadioButtonCopy->setChecked(true);
        // The third dialog belongs to the drop. Filing together makes it the only one for three
        // files, and they become one entry.
        if (dialogs_ == 3)
            d.CheckBoxTogether->setChecked(true);
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QStringList nachF2, nachDrop;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        dialogs.expectFiles(gewaehlt);
        QTest::keyClick(w.DBGrid, Qt::Key_F2);
        nachF2 = vx::test::gridRowTexts(*w.DBGrid);
        drop(w, gezogen);
        nachDrop = vx::test::gridRowTexts(*w.DBGrid);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(dialogs_, 3);
    // Two files chosen give 2 for the first and 1 for the last one; the three dropped ones give 2
    // again.
    EXPECT_EQ(modes, (QList<int>{2, 1, 2}));
    ASSERT_EQ(nachF2.size(), 2);
    EXPECT_TRUE(nachF2.join(u'\n').contains(QStringLiteral("eins")));
    EXPECT_TRUE(nachF2.join(u'\n').contains(QStringLiteral("zwei")));
    for (const QString& p : gewaehlt)
        EXPECT_TRUE(QFileInfo::exists(p)) << qPrintable(p);
    // Two single files and one folder entry make three rows, not five.
    EXPECT_EQ(nachDrop.size(), 3);
    vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
    // The entry filed last is the folder. It is marked as a directory, and its stored path leads
    // to a folder with the three files under their own names.
    const int folder = m->LetzteAblageID();
    ASSERT_TRUE(m->locateEntry(folder));
    EXPECT_EQ(m->TDateiAblage().fieldByName(QStringLiteral("Verzeichnis")).asInteger(), 1);
    EXPECT_EQ(
        QDir(m->storedPathOf(m->TDateiAblage())).entryList(QDir::Files),
        (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}));
    for (const QString& p : gezogen)
        EXPECT_FALSE(QFileInfo::exists(p)) << qPrintable(p);

    // The overview takes no drop.
    const QString spaet = writeFile(quelle, QStringLiteral("spaet.txt"), "s");
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("In der Übersicht können keine Dateien hinzugefügt "
                                      "werden!\nÖffnen Sie die Datei-Ablage eines Datensatzes "
                                      "(Adresse, Artikel, Beleg, ...)."));
        // The overview has no record to link to. The error must come before anything is touched,
        // so the file still has to be in its folder afterwards.
        drop(f, {spaet});
        return DialogResult::Cancel;
    });
    vx::ui::catalogue().command(QStringLiteral("UebersichtDateiAblage"))->action(nullptr);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFileInfo::exists(spaet));
}

// F10 with a quick import on a folder of five files, one of them blacklisted: the count is
// shown, four entry dialogs follow ("&Nächste" on all but the last), a skipped file stays in
// the folder and each saved one is moved into the archive.
TEST_F(DateiAblageImProgrammTest, F10ImportsTheScanFolderFileByFile) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const QString scan = program.path() + "/scan";
    QDir().mkpath(scan);
    for (const char* name : {"s1.pdf", "s2.pdf", "s3.pdf", "s4.pdf", "Thumbs.db"})
        writeFile(scan, QString::fromLatin1(name), name);
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    // The module has to be there before its lists can be reached; the window that would otherwise
    // see to that opens later.
    ASSERT_TRUE(archive->CheckDMFileLink());
    vx::calendar::QuickListen& q = archive->module()->quickListen();
    // An entry is one string: a digit for the icon, the caption, a tab, and the folder with a
    // closing slash. The test for adding quick imports reads the same form back as "3Post" with
    // its folder.
    q.quick = QStringList{"0Scan\t" + scan + "/"};
    q.index = 0;
    // Names on the list are kept in capitals, and "Thumbs.db" in the folder is still recognised.
    // The comparison therefore does not depend on the case of the file's name.
    q.ignore = QStringList{QStringLiteral("THUMBS.DB")};

    vx::test::ScriptedWindows windows;
    QList<bool> skipShown;
    QStringList skipped;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        skipShown << d.ButtonSkip->isVisible();
        // A scan is taken out of its folder, so copying is not on offer while scans are filed.
        EXPECT_FALSE(d.RadioButtonCopy->isEnabled());
        // The list has just grown, so 2 means the second dialog. The name is noted from the
        // dialog, because the order in which the folder gives its files is not assumed.
        if (skipShown.size() == 2) {
            skipped << d.EditDateiName->text();
            d.ButtonSkip->click();
        } else {
            d.EditBeschreibung->setText(QStringLiteral("Scan"));
            d.ButtonSpeichern->click();
        }
        return d.modalResult();
    });
    QString caption;
    int rows = -1;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        caption = w.ButtonScanImport->text();
        // Five files lie in the folder and one is on the list to be ignored, which leaves four.
        // The message comes before the first dialog.
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("4 Dateien im Scan-Import-Verzeichnis gefunden!"));
        QTest::keyClick(w.DBGrid, Qt::Key_F10);
        rows = int(vx::test::gridRowTexts(*w.DBGrid).size());
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(caption, QStringLiteral("Scan"));
    EXPECT_EQ(skipShown, (QList<bool>{true, true, true, false}));
    EXPECT_EQ(rows, 3);
    ASSERT_EQ(skipped.size(), 1);
    QStringList left = QDir(scan).entryList(QDir::Files);
    // Four files less the skipped one give three rows. What remains in the folder is the skipped
    // file and the ignored one; both lists are sorted, so the order of the directory does not
    // matter.
    QStringList expected{skipped.first() + ".pdf", QStringLiteral("Thumbs.db")};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// The quick imports of an address's archive: F10 without one asks for a file, whose folder
// becomes the quick import "Scan" through the quick-import dialog, and imports that file; a
// second one on the same folder is refused and the file still imported; the same caption is
// refused by the dialog; a 21st is refused. The other quick import is chosen from the menu and
// the current one deleted after both questions.
TEST_F(DateiAblageImProgrammTest, QuickImportsAreAddedChosenAndDeleted) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const QString scan = program.path() + "/scan", post = program.path() + "/post";
    QDir().mkpath(scan);
    QDir().mkpath(post);
    const QString erste = writeFile(scan, QStringLiteral("erste.pdf"), "1");
    const QString zweite = writeFile(scan, QStringLiteral("zweite.pdf"), "2");
    const QString brief = writeFile(post, QStringLiteral("brief.pdf"), "3");
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    ASSERT_TRUE(archive->CheckDMFileLink());
    // A reference into the module, so the handlers below see at once what the window adds or
    // deletes.
    vx::calendar::QuickListen& q = archive->module()->quickListen();
    q = {};

    vx::test::ScriptedWindows windows;
    QList<int> helpCodes;
    QStringList vorschlaege;
    // The first dialog uses one caption. The second tries "Scan" again, is refused, and takes the
    // third, whose spaces must be gone in the stored entry.
    QStringList beschriftungen{QStringLiteral("Scan"), QStringLiteral("Scan"),
                               QStringLiteral("  Post ")};
    windows.onModal(QStringLiteral("TDlgFileLinkQuick"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLinkQuick&>(f);
        helpCodes << d.helpCode();
        vorschlaege << d.EditBeschriftung->text();
        d.EditBeschriftung->setText(beschriftungen.takeFirst());
        // At the first opening the list is still empty and "Scan" is free. From the second on it
        // is taken, so the error is expected and a new caption entered in the same dialog, which
        // stays open.
        if (d.EditBeschriftung->text() == QStringLiteral("Scan") && !q.quick.isEmpty()) {
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Es existiert bereits ein Eintrag mit der Bezeichnung "
                                          "\"Scan\"!"));
            d.ButtonSpeichern->click();
            d.EditBeschriftung->setText(beschriftungen.takeFirst());
        }
        d.ButtonsIcon[3]->setChecked(true);
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QStringList importiert;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        importiert << d.EditDateiName->text();
        EXPECT_FALSE(d.ButtonSkip->isVisible());
        d.EditBeschreibung->setText(QStringLiteral("Scan"));
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QString nachNeu, nachWahl, nachLoeschen;
    QStringList andere;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        // Without a quick import there is nothing to set, and no menu is made. The later call has
        // to return one, which is deleted by the caller.
        EXPECT_EQ(w.scanImportMenu(), nullptr);
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Sie haben noch kein Verzeichnis für den Scan-Import "
                                      "ausgewählt!\nWählen Sie eine Datei aus, so wird das "
                                      "Verzeichnis, in dem sich die Datei befindet, als "
                                      "Import-Verzeichnis gespeichert."));
        dialogs.expectFiles({erste});
        QTest::keyClick(w.DBGrid, Qt::Key_F10);
        nachNeu = w.ButtonScanImport->text();
        // Announced before the call, because asking for the menu is what raises the message. With
        // a single quick import there is no other to choose, and the result is null.
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Kein weiterer Schnell-Import definiert!"));
        EXPECT_EQ(w.scanSelectMenu(), nullptr);

        // The folder of "zweite.pdf" already belongs to "Scan". The error refuses a second quick
        // import but not the file: it is still filed, while the quick-import dialog stays closed.
        dialogs.expectFiles({zweite});
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Der Eintrag \"Scan\" verweist bereits auf das "
                                      "Verzeichnis\n") +
                           scan + "/");
        w.ButtonScanNew->click();
        dialogs.expectFiles({brief});
        w.ButtonScanNew->click();

        QMenu* menu = w.scanSelectMenu();
        EXPECT_NE(menu, nullptr);
        if (menu) {
            for (QAction* a : menu->actions())
                andere << a->text();
            // The menu lists the others and not the current one. After adding, "Post" is current,
            // so "Scan" is its only item, and choosing it makes it current again.
            menu->actions().first()->trigger();
            delete menu;
        }
        nachWahl = w.ButtonScanImport->text();

        QMenu* optionen = w.scanImportMenu();
        EXPECT_NE(optionen, nullptr);
        delete optionen;
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Sind Sie sicher, dass Sie die Option für das "
                                      "Verzeichnis\n\"") +
                           scan + QStringLiteral("/\"\nlöschen wollen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       DialogResult::No);
        // Deletes the current quick import, "Scan", after both questions. "Post" is the one left
        // and has to move up on the button.
        w.ScanOptionLoeschenClick();
        nachLoeschen = w.ButtonScanImport->text();

        // Fills the list from the one entry left up to the limit. The size at that moment gives
        // the number, so the names run from "Ordner1" to "Ordner19" and none occurs twice.
        while (q.quick.size() < 20)
            q.quick << QStringLiteral("0Ordner%1\t/tmp/%1/").arg(q.quick.size());
        // The limit is checked before a file is asked for, so no file choice is announced for this
        // click.
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Maximal 20 Import-Verzeichnisse zulässig!"));
        w.ButtonScanNew->click();
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    // Two openings for three files: the repeated folder did not get as far as the dialog.
    EXPECT_EQ(helpCodes, (QList<int>{85100, 85100}));
    EXPECT_EQ(vorschlaege, (QStringList{QStringLiteral("scan"), QStringLiteral("post")}));
    EXPECT_EQ(nachNeu, QStringLiteral("Scan"));
    EXPECT_EQ(importiert, (QStringList{QStringLiteral("erste"), QStringLiteral("zweite"),
                                       QStringLiteral("brief")}));
    for (const QString& p : {erste, zweite, brief})
        EXPECT_FALSE(QFileInfo::exists(p)) << qPrintable(p);
    EXPECT_EQ(andere, QStringList{QStringLiteral("Scan")});
    EXPECT_EQ(nachWahl, QStringLiteral("Scan"));
    EXPECT_EQ(nachLoeschen, QStringLiteral("Post"));
    ASSERT_GE(q.quick.size(), 1);
    // "Post" without the spaces typed around it, and the digit 3 from the icon chosen in the
    // dialog.
    EXPECT_EQ(q.quick.first(), QStringLiteral("3Post\t") + post + "/");
    EXPECT_TRUE(q.quickChanged);
}

// The payables' archive takes its scans from the scan-check folder: without one, F10 asks for a
// file and keeps its folder for later runs; the quick imports are not offered there.
TEST_F(DateiAblageImProgrammTest, TheScanCheckFolderIsChosenOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const QString eingang = program.path() + "/eingang";
    QDir().mkpath(eingang);
    const QString rechnung = writeFile(eingang, QStringLiteral("rechnung.pdf"), "R");
    vx::calendar::FileArchive* archive = vx::calendar::fileArchive();
    ASSERT_TRUE(archive->PrepareLinkKontext());
    // The window is opened directly and not from the list, so the record it files for has to be
    // set here beforehand.
    ASSERT_TRUE(archive->module()->SetLinkKontext(10, false, true));
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    QString check;
    bool neuSichtbar = true, checkAn = false;
    int rows = -1;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        check = w.ButtonScanCheck->text();
        // isHidden tells whether the button was hidden on its own account, independent of whether
        // the window is on screen.
        neuSichtbar = !w.ButtonScanNew->isHidden();
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression("^Sie haben noch kein Verzeichnis"));
        // The answer to the first F10. Its folder is kept as the scan-check folder, and the chosen
        // file is filed in the same run.
        dialogs.expectFiles({rechnung});
        QTest::keyClick(w.DBGrid, Qt::Key_F10);
        checkAn = w.ButtonScanCheck->isEnabled();
        rows = int(vx::test::gridRowTexts(*w.DBGrid).size());
        return DialogResult::Cancel;
    });
    vx::calendar::ShowFormFileLink(3, nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(check, QStringLiteral("Scan-&Check"));
    EXPECT_FALSE(neuSichtbar);
    EXPECT_TRUE(checkAn);
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(QFileInfo::exists(rechnung));
    // The folder is checked in two places: in the module for the rest of this session, and in the
    // user's settings for later ones. Both hold it with a closing slash.
    EXPECT_EQ(archive->module()->scanCheckOrdner(), eingang + "/");
    EXPECT_EQ(vx::os::userRegistry()->value(QStringLiteral("DateiAblageScan")).toString(),
              eingang + "/");
}

// Moving a file another program holds locked is refused with the question's text and nothing is
// filed; copying it is not. During a scan the blacklist item skips the file and keeps its name.
TEST_F(DateiAblageImProgrammTest, ALockedFileIsNotMovedAndABlacklistedOneSkipped) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const QString offen = writeFile(program.path(), QStringLiteral("offen.odt"), "O");
    QFile halter(offen);
    ASSERT_TRUE(halter.open(QIODevice::ReadWrite));
    // The lock belongs to this open file, so the program meets it when it opens the file anew,
    // although it runs in the same process. LOCK_NB makes the call fail at once instead of
    // waiting. The file has to stay open until the window has closed, because closing it gives up
    // the lock.
    ASSERT_EQ(::flock(halter.handle(), LOCK_EX | LOCK_NB), 0);
    vx::test::ScriptedWindows windows;
    int versuche = 0;
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        ++versuche;
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Der Dateizugriff wurde verweigert!\nVielleicht haben Sie "
                                      "diese noch geöffnet."));
        d.ButtonSpeichern->click();
        // Moving would take the file away from the program that holds it, so saving is refused and
        // the dialog stays open. Copying leaves the original alone and goes through with the lock
        // still held.
        EXPECT_FALSE(d.gespeichert());
        d.RadioButtonCopy->setChecked(true);
        d.ButtonSpeichern->click();
        return d.modalResult();
    });
    int rows = -1;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        dialogs.expectFiles({offen});
        w.ButtonImportClick();
        rows = int(vx::test::gridRowTexts(*w.DBGrid).size());
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    // Both attempts took place in one dialog. A second opening would mean the refusal had closed
    // the first.
    EXPECT_EQ(versuche, 1);
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(QFileInfo::exists(offen));
    halter.close();

    const QString scan = program.path() + "/scan";
    QDir().mkpath(scan);
    const QString thumbs = writeFile(scan, QStringLiteral("Thumbs.db"), "T");
    vx::calendar::QuickListen& q = vx::calendar::fileArchive()->module()->quickListen();
    q.quick = QStringList{"0Scan\t" + scan + "/"};
    q.index = 0;
    // Emptied so that "Thumbs.db" is offered in a dialog at all; with its name on the list it
    // would be passed over before the item could be tried.
    q.ignore.clear();
    windows.onModal(QStringLiteral("TDlgFileLink"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgFileLink&>(f);
        // Ends the dialog by itself, and its result is passed on. The name is then on the list in
        // capitals, the list is marked as changed, and the file stays in the folder.
        d.BlacklistClick();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        QTest::keyClick(static_cast<vx::calendar::TFormFileLink&>(f).DBGrid, Qt::Key_F10);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(q.ignore, QStringList{QStringLiteral("THUMBS.DB")});
    EXPECT_TRUE(q.ignoreChanged);
    EXPECT_TRUE(QFileInfo::exists(thumbs));
}

// Level 5: an employee who linked another's entry to the address deletes only his link, after
// the link question and the second question; the entry and its other link stay.
class DateiAblageFuenfImProgrammTest : public DateiAblageImProgrammTest {
protected:
    DateiAblageFuenfImProgrammTest()
        : DateiAblageImProgrammTest("[DateiAblage]\nStatisch=%Ablage\nArchivForm=5") {}
};

TEST_F(DateiAblageFuenfImProgrammTest, FromLevelFiveOnlyTheOwnLinkOfAnothersEntryGoes) {
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kAdresse}));
    const int ich = vx::core::toolsGlobals().CurrentUserID;
    // The entry is filed in the name of another employee by lending his number for this one call.
    // It is given back at once, so that the window later opens for the employee himself.
    vx::core::toolsGlobals().CurrentUserID = ich + 1;
    ASSERT_NO_FATAL_FAILURE(fileForCurrentAddress());
    vx::core::toolsGlobals().CurrentUserID = ich;
    vx::calendar::TDatenModulFileLink* m = vx::calendar::fileArchive()->module();
    const int id = m->LetzteAblageID();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(m->locateEntry(id));
    ASSERT_EQ(m->TDateiAblage().fieldByName(QStringLiteral("ErfasstBenutzerID")).asInteger(),
              ich + 1);
    // The address's link is his own; the other address's link the other employee's.
    vx::db::Table& l = m->TDateiLink();
    l.setIndexName({});
    // The key is the entry's number followed by the six values that name the linked record. It
    // finds the one link made by filing, which is then put in the employee's own name.
    ASSERT_TRUE(l.findKey({id, dm->Mandant.ID, 10, kAdresse, QStringLiteral("X"), -1, -1}));
    l.edit();
    l.fieldByName(QStringLiteral("ErfasstBenutzerID")).setValue(ich);
    l.post();
    l.append();
    l.fieldByName(QStringLiteral("ID")).setValue(id);
    vx::calendar::WriteLinkFields(l,
                                  {dm->Mandant.ID, 10, kAdresse + 1, QStringLiteral("X"), -1, -1});
    // The second link stays with the other employee. Entry and second link are his, the address's
    // link is not, and that difference decides what may be deleted.
    l.fieldByName(QStringLiteral("ErfasstBenutzerID")).setValue(ich + 1);
    l.post();
    const bool admin = vx::core::BenutzerRechte().DarfBenutzerBearbeiten;
    // With the right to edit employees the window would follow another level or rule, so it is
    // taken away for this opening and restored afterwards.
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = false;
    vx::test::ScriptedWindows windows;
    bool loeschenAn = false;
    windows.onModal(QStringLiteral("TFormFileLink"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::TFormFileLink&>(f);
        loeschenAn = w.ButtonDelete->isEnabled();
        // The question speaks of the link alone. It must come although the entry has two links,
        // without the selection between link and entry, as the entry is not his to delete.
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Möchten Sie diese Verknüpfung wirklich löschen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       DialogResult::No);
        QTest::keyClick(w.DBGrid, Qt::Key_F7);
        return DialogResult::Cancel;
    });
    vx::shell::OpenDateiAblage(*dm, list, false);
    vx::core::BenutzerRechte().DarfBenutzerBearbeiten = admin;
    dialogs.verifyAllUsed();
    EXPECT_TRUE(loeschenAn);
    EXPECT_FALSE(windows.shown().contains(QStringLiteral("TDlgSelect")));
    EXPECT_TRUE(m->locateEntry(id));
    // Two links less his own leave one. Entry and stored file must both be untouched.
    EXPECT_EQ(m->LinkCount(id), 1);
    EXPECT_TRUE(QFileInfo::exists(m->storedPathOf(m->TDateiAblage())));
}
