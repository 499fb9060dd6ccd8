// The knowledge base in the program: the maintenance item rebuilds the keyword index through the
// program's runner after its question and tells how many entries it indexed; "Knowledge-Base"
// shows the entries and finds one by a keyword.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ArchiveWindowAnswer.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "calendar/knowledge/forms/TFormKnowledgeBase.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/forms/tests/RecordingPrinting.h"
#include "shell/Session.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/forms/Openers.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shell/tasks/TaskServices.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

using vx::calendar::knowledge::TFormKnowledgeBase;

class KnowledgeBaseImProgrammTest : public vx::test::ClientFixture {
protected:
    explicit KnowledgeBaseImProgrammTest(const QByteArray& settings = "KnowledgeBase=1")
        : ClientFixture(vx::test::ClientStage::LoggedIn, settings),
          client(*dm, [this](TDatenModul& d) { return vx::test::recordingLaser(d, device); }) {
        vx::test::registerProgramWindows();
    }
    // A table of the program folder, as the knowledge base keeps them.
    std::unique_ptr<vx::db::Table> table(const char* name) {
        auto t = std::make_unique<vx::db::Table>(*dm->database());
        t->setFolder(dm->TAufgaben->folder());
        t->setTableName(QString::fromLatin1(name));
        return t;
    }

    // The archive's folder, for the settings that name it, is there before the client opens.
    const bool ablage = QDir().mkpath(program.path() + "/Ablage");
    vx::print::RecordingDevice* device = nullptr;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(KnowledgeBaseImProgrammTest, TheIndexItemRebuildsTheKeywordRowsAfterAsking) {
    const auto entries = table("KnowledgeBase");
    const auto index = table("KnowledgeBaseIndex");
    vx::test::addPlain(*entries, {{"ID", 1}, {"SuchCode", "NETZ"}, {"Schlagworte", "Netz Router"}});
    vx::test::addPlain(*entries, {{"ID", 2}, {"SuchCode", "DRUCK"}, {"Schlagworte", "Drucker"}});
    vx::test::addPlain(*index, {{"ID", 9}, {"LfdNr", 1}, {"Suchtext", "alt"}});
    const QString question = QStringLiteral(
        "Diese Funktion aktualisiert den KnowledgeBase-Schlagwortindex und\nsollte nur "
        "durchgeführt werden, wenn der Index fehlerhaft ist.\nDazu müssen alle anderen Benutzer "
        "die KnowledgeBase verlassen!\nJetzt ausführen?");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBaseIndex")));
    EXPECT_EQ(vx::test::tableRows(*dm, {{index.get(), {"ID", "Suchtext"}}}).size(), 1);
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes)
        .expect(MessageKind::Information, QStringLiteral("2 KnowledgeBase-Einträge indexiert."));
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBaseIndex")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(vx::test::tableRows(*dm, {{index.get(), {"ID", "LfdNr", "Suchtext"}}}),
              (QStringList{"KnowledgeBaseIndex 1 1 Netz", "KnowledgeBaseIndex 1 2 Router",
                           "KnowledgeBaseIndex 2 1 Drucker"}));
}

// Ctrl+F finds an entry by a keyword through the index search, which shows each keyword's
// headline and source without the page; the window opens again on the entry shown last, and a
// task's link opens it on its entry.
TEST_F(KnowledgeBaseImProgrammTest, TheWindowFindsAnEntryByAKeywordAndOpensOnTheLastOne) {
    const auto entries = table("KnowledgeBase");
    const auto index = table("KnowledgeBaseIndex");
    vx::test::addPlain(*entries, {{"ID", 1},
                                  {"SuchCode", "DRUCK"},
                                  {"Headline", "Drucker tauschen"},
                                  {"Schlagworte", "Drucker"}});
    vx::test::addPlain(*entries, {{"ID", 2},
                                  {"SuchCode", "NETZ"},
                                  {"Headline", "Router einrichten"},
                                  {"QuelleIDa", "CT"},
                                  {"Ausgabe", "12/05"},
                                  {"Seite", 112},
                                  {"Schlagworte", "Netz Router"}});
    for (const auto& [id, nr, wort] :
         {std::tuple{1, 1, "Drucker"}, {2, 1, "Netz"}, {2, 2, "Router"}})
        vx::test::addPlain(*index, {{"ID", id}, {"LfdNr", nr}, {"Suchtext", wort}});
    QString caption, quelle, bezeichnung, gridQuelle;
    int mode = 0, erst = -1, gefunden = -1, help = 0;
    windows.onModal(QStringLiteral("TDlgIndexSuche"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgIndexSuche&>(f);
        caption = d.windowTitle();
        mode = d.IndexMode;
        // Typed in small letters, as a user looks for it.
        d.EditSuchtext->setText(QStringLiteral("router"));
        vx::db::Table& x = *d.indexTable();
        quelle = x.fieldByName("Quelle").asString();
        bezeichnung = x.fieldByName("Bezeichnung").asString();
        d.TakeEntry();
        return d.modalResult();
    });
    windows.onModal(QStringLiteral("TFormKnowledgeBase"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::knowledge::TFormKnowledgeBase&>(f);
        help = w.helpCode();
        erst = w.aktuellerEintrag();
        auto* suche = w.findChild<QAction*>(QStringLiteral("IndexSuche1"));
        EXPECT_TRUE(suche && suche->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F));
        if (suche)
            suche->trigger();
        gefunden = w.aktuellerEintrag();
        gridQuelle = w.table()->fieldByName("Quelle").asString();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    EXPECT_EQ(windows.shown(), (QStringList{"TFormKnowledgeBase", "TDlgIndexSuche"}));
    EXPECT_EQ(help, 9740);
    EXPECT_EQ(erst, 1);  // the first by search code
    EXPECT_EQ(caption, QStringLiteral("Knowledge-Base Index-Suche"));
    EXPECT_EQ(mode, TDlgIndexSuche::KnowledgeBase);
    EXPECT_EQ(quelle, QStringLiteral("CT - 12/05"));
    EXPECT_EQ(bezeichnung, QStringLiteral("Router einrichten"));
    EXPECT_EQ(gefunden, 2);
    EXPECT_EQ(gridQuelle, QStringLiteral("CT - 12/05 S.112"));

    int wieder = -1;
    windows.onModal(QStringLiteral("TFormKnowledgeBase"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::knowledge::TFormKnowledgeBase&>(f);
        wieder = w.aktuellerEintrag();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    EXPECT_EQ(wieder, 2);
    ASSERT_TRUE(vx::shell::tasks::taskServices().openKnowledgeBase);
    vx::shell::tasks::taskServices().openKnowledgeBase(1);
    EXPECT_EQ(wieder, 1);
}

// The search-code picker lists the knowledge base's own codes below the entry's code; the code
// taken while an entry is edited becomes its search code, while browsing nothing changes.
TEST_F(KnowledgeBaseImProgrammTest, TheSearchCodePickerTakesACodeOfTheKnowledgeBase) {
    const auto entries = table("KnowledgeBase");
    const auto codes = table("KnowledgeBaseSuchCode");
    vx::test::addPlain(*entries, {{"ID", 1}, {"SuchCode", "NETZ"}, {"Headline", "Router"}});
    vx::test::addPlain(*codes,
                       {{"HauptCodeIDa", ""}, {"CodeIDa", "NETZ"}, {"Bezeichnung", "Netzwerk"}});
    vx::test::addPlain(
        *codes, {{"HauptCodeIDa", "NETZ-"}, {"CodeIDa", "ROUTER"}, {"Bezeichnung", "Router"}});
    QStringList gelistet;
    int listen = 0;
    windows.onModal(QStringLiteral("TFormSuchCode"), [&](vx::ui::Form& f) {
        ++listen;
        auto& list = static_cast<TFormSuchCode&>(f);
        vx::db::Table& t = *list.table();
        gelistet.clear();
        for (t.first(); !t.eof(); t.next())
            gelistet << t.fieldByName("CodeIDa").asString();
        EXPECT_TRUE(t.locate(QStringLiteral("CodeIDa"), {QStringLiteral("ROUTER")}));
        list.take();
        return list.modalResult();
    });
    QString imBrowse, nachWahl;
    windows.onModal(QStringLiteral("TFormKnowledgeBase"), [&](vx::ui::Form& f) {
        auto& w = static_cast<vx::calendar::knowledge::TFormKnowledgeBase&>(f);
        vx::db::Table& t = *w.table();
        w.ButtonSuchCode->click();
        imBrowse = t.fieldByName("SuchCode").asString();
        t.edit();
        w.ButtonSuchCode->click();
        t.post();
        nachWahl = t.fieldByName("SuchCode").asString();
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(listen, 2);
    EXPECT_EQ(gelistet, QStringList{"ROUTER"});
    EXPECT_EQ(imBrowse, QStringLiteral("NETZ"));
    EXPECT_EQ(nachWahl, QStringLiteral("NETZ-ROUTER"));
}

// A new entry begins with its search code: the navigator's insert and the key F2 open the picker
// at once and the code taken is the new entry's; the configuration menu opens the printer
// assignment.
TEST_F(KnowledgeBaseImProgrammTest, ANewEntryBeginsWithThePickerAndTheMenuAssignsPrinters) {
    const auto codes = table("KnowledgeBaseSuchCode");
    vx::test::addPlain(*codes,
                       {{"HauptCodeIDa", ""}, {"CodeIDa", "NETZ"}, {"Bezeichnung", "Netzwerk"}});
    int listen = 0, drucker = 0;
    windows.onModal(QStringLiteral("TFormSuchCode"), [&](vx::ui::Form& f) {
        ++listen;
        auto& list = static_cast<TFormSuchCode&>(f);
        EXPECT_TRUE(list.table()->locate(QStringLiteral("CodeIDa"), {QStringLiteral("NETZ")}));
        list.take();
        return list.modalResult();
    });
    windows.onModal(QStringLiteral("TFormBenutzerDrucker"), [&](vx::ui::Form&) {
        ++drucker;
        return DialogResult::Cancel;
    });
    vx::db::State zustand = vx::db::State::Browse;
    QString code, perTaste;
    bool druckerAn = false;
    windows.onModal(QStringLiteral("TFormKnowledgeBase"), [&](vx::ui::Form& f) {
        auto& w = static_cast<TFormKnowledgeBase&>(f);
        vx::db::Table& t = *w.table();
        w.DBNavigator->click(vx::ui::DbNavigator::Insert);
        zustand = t.state();
        code = t.fieldByName("SuchCode").asString();
        t.cancel();
        // The shared key for a new entry opens it as well.
        QTest::keyClick(w.DBGrid, Qt::Key_F2);
        perTaste =
            t.state() == vx::db::State::Insert ? t.fieldByName("SuchCode").asString() : QString();
        t.cancel();
        auto* item = w.findChild<QAction*>(QStringLiteral("Druckerzuweisung1"));
        EXPECT_TRUE(item);
        if (item) {
            druckerAn = item->isEnabled();
            item->trigger();
        }
        return DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(listen, 2);
    EXPECT_EQ(zustand, vx::db::State::Insert);
    EXPECT_EQ(code, QStringLiteral("NETZ"));
    EXPECT_EQ(perTaste, QStringLiteral("NETZ"));
    EXPECT_TRUE(druckerAn);
    EXPECT_EQ(drucker, 1);
}

}  // namespace

namespace {

// The window of the program with the main window of a logged-in employee, whose options keep
// the entry shown last.
class KnowledgeBaseFensterTest : public KnowledgeBaseImProgrammTest {
protected:
    explicit KnowledgeBaseFensterTest(const QByteArray& settings = "KnowledgeBase=1")
        : KnowledgeBaseImProgrammTest(settings) {
        main = std::make_unique<TVelmarixMainForm>();
        main->attachDataModule(dm.get(), true);
        main->EnableSessionControls(true);
        const auto entries = table("KnowledgeBase");
        vx::test::addPlain(*entries, {{"ID", 1},
                                      {"SuchCode", "DRUCK"},
                                      {"Headline", "Drucker tauschen"},
                                      {"QuelleIDa", "PC"}});
        vx::test::addPlain(*entries, {{"ID", 2}, {"SuchCode", "NETZ"}, {"Headline", "Router"}});
        vx::test::addPlain(*entries, {{"ID", 3}, {"SuchCode", "ARCHIV"}, {"Headline", "Band"}});
    }
    ~KnowledgeBaseFensterTest() override {
        main.reset();
        vx::test::endProgramWindows();
    }
    // Runs the window through its menu item with `inside`.
    void open(std::function<void(TFormKnowledgeBase&)> inside) {
        windows.onModal(QStringLiteral("TFormKnowledgeBase"), [inside](vx::ui::Form& f) {
            inside(static_cast<TFormKnowledgeBase&>(f));
            return DialogResult::Cancel;
        });
        ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("MenuKnowledgeBase")));
    }
    static QStringList items(const QComboBox& c) {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out << c.itemText(i);
        return out;
    }

    std::unique_ptr<TVelmarixMainForm> main;
};

// A new entry's headline proposes its keywords once; the quick search finds by search code or
// by number and sorts by what it searched; the source choice lists the options file's sources,
// takes a new one in after asking and refuses to remove one it does not hold.
TEST_F(KnowledgeBaseFensterTest, KeywordsQuickSearchAndSourceList) {
    const QString ini = program.path() + QStringLiteral("/KnowledgeBase.ini");
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Quellen/0"), QStringLiteral("PC"));
        s.setValue(QStringLiteral("Quellen/1"), QStringLiteral("-"));
        s.setValue(QStringLiteral("Quellen/2"), QStringLiteral("CT"));
    }
    struct Suche {
        int row;
        const char* text;
        int entry, sort;
    };
    const Suche suchen[] = {{1, "3", 3, 1}, {0, "NE", 2, 0}, {1, "2", 2, 1}, {0, "A", 3, 0}};
    QStringList geladen, danach;
    QString vorschlag, beimAendern, zweiter, behalten;
    QStringList ohnePC;
    std::vector<std::pair<int, int>> gefunden;
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Eintrag \"ZZ\" in Vorgabeliste aufnehmen?"), DialogResult::Yes)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Eintrag \"XY\" aus Vorgabeliste entfernen?"), DialogResult::Yes)
        .expect(MessageKind::Error, QStringLiteral("Der Eintrag befindet sich nicht in der Liste!"))
        .expect(MessageKind::Confirmation,
                QStringLiteral("Eintrag \"PC\" aus Vorgabeliste entfernen?"), DialogResult::Yes);
    open([&](TFormKnowledgeBase& w) {
        vx::db::Table& t = *w.table();
        geladen = items(*w.ComboQuelle);
        t.append();
        t.fieldByName("SuchCode").setValue(QStringLiteral("NETZ"));
        t.fieldByName("Headline").setValue(QStringLiteral("Router/Switch: Konfiguration, Teil-1"));
        w.EditHeadLineExit();
        vorschlag = t.fieldByName("Schlagworte").asString();
        // Keywords there already stay.
        t.fieldByName("Headline").setValue(QStringLiteral("Zugang"));
        w.EditHeadLineExit();
        zweiter = t.fieldByName("Schlagworte").asString();
        t.fieldByName("QuelleIDa").setValue(QStringLiteral("ZZ"));
        w.AddQuelle();
        t.fieldByName("QuelleIDa").setValue(QStringLiteral("XY"));
        w.RemoveQuelle();
        t.post();
        // An entry edited later keeps its keywords line empty.
        ASSERT_TRUE(w.zeigeEintrag(1));
        t.edit();
        w.EditHeadLineExit();
        beimAendern = t.fieldByName("Schlagworte").asString();
        t.cancel();
        danach = items(*w.ComboQuelle);
        // Taken out of the list while only browsing, the entry keeps its source.
        EXPECT_TRUE(w.zeigeEintrag(1));
        w.RemoveQuelle();
        ohnePC = items(*w.ComboQuelle);
        behalten = t.fieldByName("QuelleIDa").asString();
        for (const Suche& s : suchen) {
            windows.onModal(QStringLiteral("TDlgSchnellsuche"), [s](vx::ui::Form& f) {
                auto& d = static_cast<TDlgSchnellsuche&>(f);
                d.SearchRow = s.row;
                d.SearchText = QString::fromLatin1(s.text);
                return DialogResult::Ok;
            });
            w.QuickSearch();
            gefunden.emplace_back(w.aktuellerEintrag(), w.ComboSortieren->currentIndex());
        }
    });
    dialogs.verifyAllUsed();
    EXPECT_EQ(geladen, (QStringList{"CT", "PC"}));
    EXPECT_EQ(vorschlag, QStringLiteral("RouterSwitch Konfiguration Teil1"));
    EXPECT_EQ(zweiter, vorschlag);
    EXPECT_TRUE(beimAendern.isEmpty());
    EXPECT_EQ(danach, (QStringList{"CT", "PC", "ZZ"}));
    EXPECT_EQ(ohnePC, (QStringList{"CT", "ZZ"}));
    EXPECT_EQ(behalten, QStringLiteral("PC"));
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("Quellen/1")).toString(), QStringLiteral("ZZ"));
    EXPECT_FALSE(s.contains(QStringLiteral("Quellen/2")));
    ASSERT_EQ(gefunden.size(), std::size(suchen));
    for (size_t i = 0; i < gefunden.size(); ++i) {
        SCOPED_TRACE(suchen[i].text);
        EXPECT_EQ(gefunden[i].first, suchen[i].entry);
        EXPECT_EQ(gefunden[i].second, suchen[i].sort);
    }
}

// The employee's options keep the entry shown last for the next opening, the height of the
// last closing comes back once in the run, and the grid's menu remembers the entry for a link.
TEST_F(KnowledgeBaseFensterTest, RemembersEntryHeightAndTheEntryForALink) {
    int hoehe = 0, wieder = 0, wiederHoehe = 0;
    bool merkenAn = false;
    QString gemerkt;
    open([&](TFormKnowledgeBase& w) {
        ASSERT_TRUE(w.zeigeEintrag(3));
        w.resize(w.width(), w.height() + 40);
        hoehe = w.height();
        // The grid's menu, as its right click builds it.
        w.DBGrid->customContextMenuRequested({1, 1});
        for (QMenu* m : w.findChildren<QMenu*>())
            if (QAction* a = m->findChild<QAction*>(QStringLiteral("EintragMerken"))) {
                merkenAn = a->isEnabled();
                a->trigger();
                m->close();
            }
        const vx::shell::tasks::TaskServices& s = vx::shell::tasks::taskServices();
        gemerkt = s.rememberedText ? s.rememberedText() : QString();
    });
    EXPECT_EQ(main->session()->optionen().KnowledgeBaseArtikel, 3);
    open([&](TFormKnowledgeBase& w) {
        wieder = w.aktuellerEintrag();
        wiederHoehe = w.height();
    });
    EXPECT_EQ(wieder, 3);
    EXPECT_EQ(wiederHoehe, hoehe);
    EXPECT_TRUE(merkenAn);
    EXPECT_TRUE(gemerkt.contains(QStringLiteral("KNOWLEDGEBASE-EINTRAG Nr. 3")))
        << qPrintable(gemerkt);
}

// "Druck" -> "Liste" prints the list form chosen over the entries in the window's order;
// "Formular" offers the single forms of the entries.
TEST_F(KnowledgeBaseFensterTest, TheEntriesArePrintedThroughThePrintForms) {
    vx::core::BenutzerRechte().ModulDruck = true;
    const auto rechte = qScopeGuard([] { vx::core::BenutzerRechte().ModulDruck = false; });
    vx::test::firstPrinterOnLaser(*dm);
    vx::test::addPrintForm(*dm, "LiKB", 3, 74, "Wissen\n{W\n{W\n{V74.Headline}\n{W\n{W");
    vx::test::addPrintForm(*dm, "KBBlatt", 8, 74, "{V74.Headline}");
    std::vector<int> tabellen;
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        tabellen.push_back(d.tableNumber());
        if (tabellen.size() > 1)
            return DialogResult::Cancel;
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(QStringLiteral("LiKB")));
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        d.ComboBoxDrucker->setCurrentIndex(0);
        d.ButtonAktion->click();
        return DialogResult::Ok;
    });
    QStringList gedruckt;
    bool listeAn = false, formularAn = false;
    open([&](TFormKnowledgeBase& w) {
        QAction* liste = w.findChild<QAction*>(QStringLiteral("DruckListe"));
        QAction* formular = w.findChild<QAction*>(QStringLiteral("DruckFormular"));
        listeAn = liste && liste->isEnabled();
        formularAn = formular && formular->isEnabled();
        if (!liste || !formular)
            return;
        liste->trigger();
        if (device && device->printed().size() == 1u)
            gedruckt = device->texts(0, 0);
        formular->trigger();
    });
    EXPECT_TRUE(listeAn);
    EXPECT_TRUE(formularAn);
    EXPECT_EQ(tabellen, (std::vector<int>{74, 74}));
    EXPECT_EQ(gedruckt, (QStringList{"Wissen", "Band", "Drucker tauschen", "Router"}));
}

class KnowledgeBaseAblageTest : public KnowledgeBaseFensterTest {
protected:
    KnowledgeBaseAblageTest()
        : KnowledgeBaseFensterTest("KnowledgeBase=1\n[DateiAblage]\nStatisch=%Ablage") {}
};

// With the archive in use the window's button files for the current entry and then shows that
// it has files; the entry with files is not deleted.
TEST_F(KnowledgeBaseAblageTest, TheArchiveButtonFilesForTheEntry) {
    const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("router.pdf"));
    QString vorher, nachher;
    bool sichtbar = false;
    open([&](TFormKnowledgeBase& w) {
        ASSERT_TRUE(w.zeigeEintrag(2));
        sichtbar = !w.ButtonDateiAblage->isHidden();
        vorher = w.ButtonDateiAblage->text();
        w.ButtonDateiAblage->click();
        nachher = w.ButtonDateiAblage->text();
    });
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(vorher, QStringLiteral("Ablage"));
    EXPECT_EQ(nachher, QStringLiteral("Ablage ✓"));
    EXPECT_TRUE(ablage.headline.contains(QStringLiteral("KNOWLEDGEBASE-EINTRAG Nr. 2")))
        << qPrintable(ablage.headline);
}

// The global archive key in the window files for the entry shown, as the record links name it,
// and the button then shows the entry's files; a new entry is refused until it is saved.
TEST_F(KnowledgeBaseAblageTest, TheArchiveKeyResolvesTheEntryShown) {
    const vx::test::ArchiveWindowAnswer ablage(windows, QStringLiteral("band.pdf"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Datei-Ablage: Speichern Sie zuerst den KnowledgeBase-Eintrag!"));
    int art = 0;
    QString knopf;
    open([&](TFormKnowledgeBase& w) {
        ASSERT_TRUE(w.zeigeEintrag(3));
        art = vx::shell::recordKindOfWindow(w.objectName());
        vx::shell::OpenDateiAblage(*dm, &w, false);
        knopf = w.ButtonDateiAblage->text();
        w.table()->append();
        vx::shell::OpenDateiAblage(*dm, &w, false);
        w.table()->cancel();
    });
    dialogs.verifyAllUsed();
    EXPECT_EQ(art, 74);
    EXPECT_EQ(knopf, QStringLiteral("Ablage ✓"));
    EXPECT_TRUE(ablage.headline.contains(QStringLiteral("KnowledgeBase Nr. 3")))
        << qPrintable(ablage.headline);
}

}  // namespace
