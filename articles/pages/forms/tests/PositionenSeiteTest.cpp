/*
 * Exercises the article list's pages for document positions, accessories and batches, and the
 * jumps from their rows to documents and addresses. The first fixture builds the positions page
 * alone with callbacks into its own members; the later ones register the pages in the shared
 * catalogue, create a TFormArtikel and drive it through tabs, actions and menu signals. Tests move
 * the data module's cursors directly, so the order is to store rows, create the form, find the
 * article, show the tab and then emit aboutToShow. Expected dialogs are queued before the action
 * that raises them. Registered commands and the jump target point back into the fixtures, which is
 * why the destructors undo them.
 */
#include "articles/ArticleFilters.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/pages/forms/PositionenSeiteRegistration.h"
#include "articles/pages/forms/TArtikelLosSeite.h"
#include "articles/pages/forms/TArtikelPositionenSeite.h"
#include "articles/pages/forms/TArtikelZubehoerSeite.h"
#include "articles/tests/ArticleFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>

namespace {

// Runs the positions page without the article form. The page reads and writes zustand through a
// pointer and reports the two remembered switches through merken, so a test can check both sides
// after each step.
class PositionenSeiteTest : public vx::test::ClientFixture {
protected:
    std::unique_ptr<vx::articles::TArtikelPositionenSeite> page(QSet<int> rechte) {
        vx::articles::TArtikelPositionenSeite::Umgebung u;
        u.dm = dm.get();
        u.zustand = [this] { return &zustand; };
        // The set of rights is copied into the callback because the page goes on asking after
        // page() has returned and its parameter is gone.
        u.darfLesen = [rechte](int g) { return rechte.contains(g); };
        u.merken = [this](bool alle, bool lager) {
            alleGruppen = alle;
            lagerkontrolle = lager;
        };
        auto p = std::make_unique<vx::articles::TArtikelPositionenSeite>(u);
        p->FillBelegGruppeFilter();
        return p;
    }
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Calls the change handler explicitly, so that the test does not depend on which signal of the
    // box the page listens to.
    static void choose(vx::articles::TArtikelPositionenSeite& p, const QString& text) {
        p.ComboBoxBelegGruppe->setCurrentText(text);
        p.ComboBoxBelegGruppeChange();
    }

    vx::articles::PositionenSeite zustand;
    // The values last handed over by merken; until the first call they hold these starting values.
    bool alleGruppen = false;
    bool lagerkontrolle = true;
};

// The entry "Alle" appears only when there is more than one group to choose from: rights 4 and 5
// give three entries, right 4 alone gives just "R - Rechnung", and no rights leave the box empty.
TEST_F(PositionenSeiteTest, GroupBoxHoldsTheReadableGroups) {
    const struct {
        QSet<int> rechte;
        QStringList eintraege;
    } cases[] = {
        {{4, 5}, {"Alle", "R - Rechnung", "G - Gutschrift"}}, {{4}, {"R - Rechnung"}}, {{}, {}}};
    for (const auto& c : cases) {
        auto p = page(c.rechte);
        EXPECT_EQ(items(p->ComboBoxBelegGruppe), c.eintraege);
    }
}

// Covers both directions of the dependency: switching stock control on checks and locks the other
// two boxes, and choosing a single group takes stock control away again and unlocks them.
TEST_F(PositionenSeiteTest, StockControlForcesTheOtherBoxesAndGoesWithASingleGroup) {
    auto p = page({1, 3, 4, 5, 9});
    // Stock control is offered only for the choice of all groups, so the test depends on this
    // being the preselected entry.
    ASSERT_EQ(p->ComboBoxBelegGruppe->currentText(), u"Alle");
    EXPECT_FALSE(p->CheckBoxLagerkontrolle->isHidden());
    // Unchecked beforehand, so that the later check proves the handler set it.
    p->CheckBoxBaugruppen->setChecked(false);
    p->CheckBoxLagerkontrolle->setChecked(true);
    // QCheckBox::setChecked() emits toggled but not clicked, so the click handler is called by
    // hand.
    p->CheckBoxLagerkontrolleClick();
    EXPECT_TRUE(lagerkontrolle);
    EXPECT_TRUE(zustand.Lagerkontrolle);
    for (QCheckBox* b : {p->CheckBoxBaugruppen, p->CheckBoxBuchung}) {
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }

    // Leaving "Alle" has to hide the box and also uncheck it; a hidden box that stayed checked
    // would keep the other boxes locked.
    choose(*p, QStringLiteral("R - Rechnung"));
    EXPECT_TRUE(p->CheckBoxLagerkontrolle->isHidden());
    EXPECT_FALSE(p->CheckBoxLagerkontrolle->isChecked());
    EXPECT_FALSE(lagerkontrolle);
    EXPECT_FALSE(alleGruppen);
    EXPECT_TRUE(p->CheckBoxBaugruppen->isEnabled());
    EXPECT_EQ(zustand.gruppenWahl, u"R - Rechnung");
}

// Checks that the page sets a range only when it is active, and that the text colour of the status
// column follows the status of each row's document.
TEST_F(PositionenSeiteTest, RangedOnlyWhileShownAndColouredByStatus) {
    vx::db::Table& t = *dm->TArtikelBelegPositionen;
    // Three positions belong to A1 and one to B2, so a correct range on A1 leaves three records.
    // Each document number occurs once and can serve as a key later.
    const struct {
        int gruppe, beleg, art, status;
        const char* artikel;
    } rows[] = {{4, 1, 4, 3, "A1"}, {3, 2, 3, 4, "A1"}, {3, 3, 3, 8, "A1"}, {4, 4, 4, 3, "B2"}};
    for (const auto& r : rows)
        vx::test::addPlain(t, {{"BelegGruppeID", r.gruppe},
                               {"BelegID", r.beleg},
                               {"ID", 1},
                               {"ID2", 0},
                               {"BelegArtID", r.art},
                               {"BelegStatus", r.status},
                               {"ArtikelIDa", QString::fromLatin1(r.artikel)},
                               {"Belegdatum", QDate(2026, 1, r.beleg)}});
    auto p = page({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Passing the article while inactive must leave the shared table without a range; only the
    // second call, with true, may set it.
    p->setAktiv(false, QStringLiteral("A1"));
    EXPECT_FALSE(t.hasRange());
    p->setAktiv(true, QStringLiteral("A1"));
    ASSERT_TRUE(t.hasRange());
    ASSERT_EQ(t.recordCount(), 3);
    const int status = 5;  // the column of StatusText
    // Colours are collected by document number, so the checks below do not depend on the order in
    // which the index delivers the rows.
    QMap<int, QColor> colours;
    for (int row = 0; row < 3; ++row) {
        const int beleg =
            p->DBGridBelege->cursorModel()->value(row, QStringLiteral("BelegID")).toInt();
        colours[beleg] = p->statusStyle(row, status, false).foreground;
        // Column 0 stands for the columns without a status colour; an invalid QColor means that
        // the style leaves the foreground alone.
        EXPECT_FALSE(p->statusStyle(row, 0, false).foreground.isValid());
    }
    // Traced from the rows above: document 1 has status 3 and turns purple, document 2 has status
    // 4 and turns green, document 3 has status 8 and turns red.
    EXPECT_EQ(colours[1], QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(colours[2], QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(colours[3], QColor(Qt::red));
}

}  // namespace

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Runs the positions page inside the real article form. The registration happens in the
// constructor, before a test creates the form, so that the form finds the page in the catalogue.
// gemerkt is handed out by pointer, which lets form and test see the same remembered article.
class PositionenSeiteListTest : public vx::test::ArticleFixture {
protected:
    PositionenSeiteListTest() {
        vx::articles::PositionenSeiteDienste d;
        d.zustand = [this] { return &rules->positionen(); };
        d.gemerkterArtikel = [this] { return &gemerkt; };
        vx::articles::registerPositionenSeite(vx::ui::catalogue(), d);
    }
    ~PositionenSeiteListTest() override {
        // The form goes first: its page holds callbacks into this fixture, and members such as
        // gemerkt would otherwise be destroyed before it.
        form.reset();
        vx::ui::catalogue().removeCommand(QStringLiteral("TabSheetBelege"));
    }
    std::unique_ptr<TFormArtikel> form;
    QString gemerkt;
};

// The page exists as soon as the form does, but stays inactive until its tab is selected; leaving
// the tab makes it inactive again.
TEST_F(PositionenSeiteListTest, ListGetsThePageWhichRangesOnlyWhenShown) {
    saveArticle(QStringLiteral("A1"));
    for (int beleg : {1, 2})
        vx::test::addPlain(*dm->TArtikelBelegPositionen, {{"BelegGruppeID", 4},
                                                          {"BelegID", beleg},
                                                          {"ID", 1},
                                                          {"ID2", 0},
                                                          {"BelegStatus", 3},
                                                          {"ArtikelIDa", QStringLiteral("A1")}});
    form = std::make_unique<TFormArtikel>();
    form->show();
    auto* page = form->findChild<vx::articles::TArtikelPositionenSeite*>();
    ASSERT_NE(page, nullptr);
    // The page has to sit directly in the tab's own widget, not merely somewhere below the form.
    EXPECT_EQ(page->parentWidget(), form->PageControl->widget(TFormArtikel::TabSheetBelege));
    EXPECT_FALSE(page->ButtonBelPosExport->isEnabled());
    EXPECT_FALSE(page->aktiv());
    // The article is found while another tab is showing, so the range checked below comes from the
    // tab change and not from the cursor move.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetBelege);
    EXPECT_TRUE(page->aktiv());
    EXPECT_TRUE(dm->TArtikelBelegPositionen->hasRange());
    EXPECT_TRUE(rules->positionen().listeVorhanden);
    EXPECT_EQ(dm->TArtikelBelegPositionen->recordCount(), 2);
    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetData);
    EXPECT_FALSE(page->aktiv());
}

// The turnover dialog runs year by year, starting with the year of the clock and going back for as
// long as the answer is Yes. Here Yes to 2026 leads to 2025, and No ends it there.
TEST_F(PositionenSeiteListTest, TurnoverOfAYearWithoutPositions) {
    // Pins today's date for the whole test; without it the years in the expected texts would
    // change with the calendar.
    const vx::core::FixedClock clock(QDate(2026, 5, 1));
    saveArticle(QStringLiteral("A1"));
    form = std::make_unique<TFormArtikel>();
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    auto* item = form->findChild<QAction*>(QStringLiteral("UmsatzmitdiesemArtikel1"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // Both answers are queued before trigger(), because the dialogs are answered while the action
    // is still running.
    dialogs
        .expect(MessageKind::Information,
                QStringLiteral("Umsatz 2026: 0,00 \rRechnungspositionen: 0\r"
                               "Gutschriftpositionen: 0\rWeiter mit Vorjahr?"),
                DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("Umsatz 2025: 0,00 \rRechnungspositionen: 0\r"
                               "Gutschriftpositionen: 0\rWeiter mit Vorjahr?"),
                DialogResult::No);
    item->trigger();
}

}  // namespace

namespace {

// Follows one remembered article through everything that uses it: the switch back to it, the two
// menu items that link articles in either direction, and the accessories page that shows and edits
// those links.
TEST_F(PositionenSeiteListTest, RememberedArticleNamesTheSwitchAndIsReached) {
    saveArticle(QStringLiteral("A1"), {{"SuchCode", QStringLiteral("SCHR")}});
    saveArticle(QStringLiteral("B2"));
    form = std::make_unique<TFormArtikel>();
    auto* merken = form->findChild<QAction*>(QStringLiteral("MerkeArtikel"));
    auto* wechseln = form->findChild<QAction*>(QStringLiteral("ChangeArtikel"));
    ASSERT_TRUE(merken && wechseln);
    // With nothing remembered the caption ends after the colon and the item is disabled.
    EXPECT_EQ(wechseln->text(), u"Wechseln zu:");
    EXPECT_FALSE(wechseln->isEnabled());
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    merken->trigger();
    EXPECT_EQ(gemerkt, u"A1");
    // The caption is put together from IDa and SuchCode, here "A1" and "SCHR".
    EXPECT_EQ(wechseln->text(), u"Wechseln zu: \"A1 / SCHR\"");
    ASSERT_TRUE(artikel().findKey({QStringLiteral("B2")}));
    wechseln->trigger();
    EXPECT_EQ(f("IDa").asString(), u"A1");

    // Accessories: B2 belongs to A1, and A1 to B2, each asked for offers.
    auto* gehoertZu = form->findChild<QAction*>(QStringLiteral("MenuSetArtikel"));
    auto* gehoertZum = form->findChild<QAction*>(QStringLiteral("MenuSetArtikel2"));
    ASSERT_TRUE(gehoertZu && gehoertZum);
    EXPECT_EQ(gehoertZu->text(), u"Artikel gehört zu: \"A1 / SCHR\"");
    EXPECT_EQ(gehoertZum->text(), u"\"A1 / SCHR\" gehört zum aktuellen Artikel");
    ASSERT_TRUE(artikel().findKey({QStringLiteral("B2")}));
    const QString frage =
        QStringLiteral("Artikel für automatische Übernahme in Angebote kennzeichnen?");
    // The answers are used in order: No goes to the first link, B2 belonging to A1, and Yes to the
    // second, A1 belonging to B2. The differing flags show that each link keeps its own answer.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No)
        .expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    gehoertZu->trigger();
    gehoertZum->trigger();
    vx::db::Table& z = *dm->TArtikelGehoertZu;
    // The links were written by the form's actions, so the table is read anew before it is
    // searched.
    z.refresh();
    // Returns the looked-up values as a list, so a missing link (empty list) can be told from a
    // link whose flag is false (one value). The deletion checks at the end rely on that
    // difference.
    const auto auto_ = [&z](const char* a, const char* b) {
        return z.lookup(QStringLiteral("ArtikelIDa;GehoertZuIDa"),
                        {QString::fromLatin1(a), QString::fromLatin1(b)},
                        QStringLiteral("AutoAngebot"));
    };
    EXPECT_EQ(auto_("B2", "A1").value(0).toBool(), false);
    EXPECT_EQ(auto_("A1", "B2").value(0).toBool(), true);
    EXPECT_EQ(auto_("A1", "B2").size(), 1);

    // The accessories page of A1 shows B2; its pop-up switches the offer mark and deletes.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetGehoertZu);
    auto* page = form->findChild<vx::articles::TArtikelZubehoerSeite*>();
    ASSERT_NE(page, nullptr);
    // Two links exist, but the range on A1 admits only the one whose GehoertZuIDa is A1, which is
    // the row for B2.
    ASSERT_EQ(z.recordCount(), 1);
    EXPECT_EQ(z.fieldByName(QStringLiteral("ArtikelIDa")).asString(), u"B2");
    // Emitting the signal runs the page's menu preparation without opening a pop-up window, which
    // would wait for input.
    Q_EMIT page->PopupMenuGehoertZu->aboutToShow();
    EXPECT_EQ(page->AutoAngebot->text(), u"Auto-Übernahme aktivieren");
    page->AutoAngebot->trigger();
    EXPECT_EQ(auto_("B2", "A1").value(0).toBool(), true);
    Q_EMIT page->PopupMenuGehoertZu->aboutToShow();
    EXPECT_EQ(page->AutoAngebot->text(), u"Auto-Übernahme deaktivieren");
    // The same action is triggered twice: after No the link must still be there, and after Yes it
    // must be gone.
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Wollen Sie die Verknüpfung wirklich löschen?"), DialogResult::No)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Wollen Sie die Verknüpfung wirklich löschen?"), DialogResult::Yes);
    page->DeleteGehoertZu->trigger();
    EXPECT_EQ(auto_("B2", "A1").size(), 1);
    page->DeleteGehoertZu->trigger();
    EXPECT_TRUE(auto_("B2", "A1").isEmpty());
}

}  // namespace

namespace {

// The address editor of the catalogue, recording the address the address cursor stands on when
// it is opened; with the addresses that exist.
struct AdressEditor {
    // The command captures both this and the table by reference, so the object must stay where it
    // was created and must not outlive the data module. Each run of the command appends one number
    // to gezeigt; for the ids 10001 and 70001 the stored names are "Firma 10001" and "Firma
    // 70001".
    explicit AdressEditor(TDatenModul& dm, std::initializer_list<int> adressen) {
        vx::db::Table& a = *dm.TAdressen;
        if (!a.isOpen())
            a.open();
        for (int id : adressen)
            vx::test::addPlain(a, {{"ID", id}, {"Name1", QStringLiteral("Firma %1").arg(id)}});
        vx::ui::catalogue().addCommand(QStringLiteral("ButtonAdresse"), [this, &a](QWidget*) {
            gezeigt << a.fieldByName(QStringLiteral("ID")).asInteger();
        });
    }
    // The command has to leave the catalogue together with this object, since it would otherwise
    // write to a destroyed list.
    ~AdressEditor() { vx::ui::catalogue().removeCommand(QStringLiteral("ButtonAdresse")); }
    QList<int> gezeigt;
};

}  // namespace

namespace {

// Provides two positions of article A1: one for document 12, which exists and has an address, and
// one for document 13, which has neither a stored document nor an address. The callbacks record
// which group and document were shown and how often the list was switched to, while ziel receives
// the jump requests.
class PositionenSprungTest : public vx::test::ArticleFixture {
protected:
    PositionenSprungTest() {
        // The registry keeps only the pointer, so the destructor has to clear it before ziel goes
        // away.
        vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
        vx::articles::PositionenSeiteDienste d;
        d.zustand = [this] { return &rules->positionen(); };
        d.belegZugang.gruppeZeigen = [this](int g, bool) { gruppen << g; };
        d.belegZugang.imEditorZeigen = [this](QWidget*) {
            // Reads the number from the TBelege cursor, which proves that the page moved the
            // cursor to the document before asking for the editor.
            gezeigt << dm->TBelege->fieldByName(QStringLiteral("ID")).asInteger();
        };
        d.belegZugang.zurListeWechseln = [this] { ++gewechselt; };
        vx::articles::registerPositionenSeite(vx::ui::catalogue(), d);
        saveArticle(QStringLiteral("A1"));
        // Only document 12 gets a record here; document 13 exists just as the BelegID of a
        // position.
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 12}, {"Status", 3}});
        vx::test::addPlain(*dm->TArtikelBelegPositionen, {{"BelegGruppeID", 4},
                                                          {"BelegID", 13},
                                                          {"ID", 1},
                                                          {"ID2", 0},
                                                          {"BelegStatus", 3},
                                                          {"ArtikelIDa", QStringLiteral("A1")}});
        vx::test::addPlain(*dm->TArtikelBelegPositionen, {{"BelegGruppeID", 4},
                                                          {"BelegID", 12},
                                                          {"ID", 1},
                                                          {"ID2", 0},
                                                          {"Barcode", 7},
                                                          {"BelegStatus", 3},
                                                          {"AdresseID", 10001},
                                                          {"ArtikelIDa", QStringLiteral("A1")}});
    }
    ~PositionenSprungTest() override {
        form.reset();
        vx::ui::catalogue().removeCommand(QStringLiteral("TabSheetBelege"));
        vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    }
    // Builds a fresh form, shows the positions tab, selects the position of the given document and
    // prepares the menu. The steps depend on each other: the tab ranges the table, locate()
    // searches within that range, and aboutToShow judges the located row. A failing ASSERT leaves
    // only this helper, not the calling test.
    void open(bool global, int beleg = 12) {
        form = std::make_unique<TFormArtikel>();
        // Set before the tab and its menu are used, since the enabled state of the items depends
        // on it.
        form->setGlobalMode(global);
        ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
        form->PageControl->setCurrentIndex(TFormArtikel::TabSheetBelege);
        ASSERT_TRUE(dm->TArtikelBelegPositionen->locate(QStringLiteral("BelegID"), {beleg}));
        auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenuBelPos"));
        ASSERT_NE(menu, nullptr);
        Q_EMIT menu->aboutToShow();
    }
    // The action belongs to the form of the last open(), so a pointer kept across another open()
    // is dangling.
    QAction* item(const char* name) { return form->findChild<QAction*>(QString::fromLatin1(name)); }

    vx::shell::GotoZiel ziel;
    std::unique_ptr<TFormArtikel> form;
    QList<int> gruppen, gezeigt;
    int gewechselt = 0;
};

// Separates showing from switching: showing opens the document and leaves nextModule() at 0, while
// switching sets the module to go to and, for an address, also fills the jump target.
TEST_F(PositionenSprungTest, ShowsOrSwitchesToTheDocumentAndToTheAddress) {
    open(false);
    ASSERT_TRUE(item("Beleganzeigen1")->isEnabled());
    item("Beleganzeigen1")->trigger();
    EXPECT_EQ(gruppen, QList<int>{4});
    EXPECT_EQ(gezeigt, QList<int>{12});
    EXPECT_EQ(form->nextModule(), 0);
    auto* grid = form->findChild<vx::ui::DbGrid*>(QStringLiteral("DBGridBelege"));
    // The Return key in the grid must do the same as the menu item, so document 12 is recorded a
    // second time.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &enter);
    EXPECT_EQ(gezeigt, (QList<int>{12, 12}));

    ASSERT_TRUE(item("ZumBelegwechseln1")->isEnabled());
    item("ZumBelegwechseln1")->trigger();
    EXPECT_EQ(gewechselt, 1);
    EXPECT_EQ(form->nextModule(), 3);

    // A new form starts with nextModule() at 0 again, so the result of the document switch cannot
    // pass for that of the address switch.
    open(false);
    ASSERT_TRUE(item("ZurAdresseWechselnBeleg")->isEnabled());
    item("ZurAdresseWechselnBeleg")->trigger();
    // The jump request carries the address number as text: AdresseID 10001 becomes the key
    // "10001".
    EXPECT_EQ(ziel.DatensatzArt, 10);
    EXPECT_EQ(ziel.Key, u"10001");
    EXPECT_EQ(form->nextModule(), 1);
}

// "Adresse anzeigen" opens the position's address in the address editor, in the global way
// too; an address that is gone is reported and nothing opens.
TEST_F(PositionenSprungTest, ShowsThePositionsAddress) {
    QAction* zeigen = nullptr;
    {
        // The editor lives only within this block. Its destructor removes the command, which sets
        // up the last check, where the item has to be disabled.
        AdressEditor editor(*dm, {10001});
        for (bool global : {false, true}) {
            open(global);
            zeigen = item("AdresseAnzeigenBeleg");
            ASSERT_NE(zeigen, nullptr);
            EXPECT_EQ(zeigen->text(), u"&Adresse anzeigen");
            ASSERT_TRUE(zeigen->isEnabled());
            zeigen->trigger();
        }
        EXPECT_EQ(editor.gezeigt, (QList<int>{10001, 10001}));
        // Showing the address must neither ask for another module nor leave a jump request behind.
        EXPECT_EQ(form->nextModule(), 0);
        EXPECT_EQ(ziel.DatensatzArt, 0);

        // deleteRecord() works on the current row, so the address is located first. The menu was
        // prepared before the deletion and its item is still enabled, so the error must come from
        // the action itself.
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {10001}));
        dm->TAdressen->deleteRecord();
        dialogs.expect(MessageKind::Error, QStringLiteral("Adresse Nummer 10001 nicht gefunden!"));
        zeigen->trigger();
        // Still the two entries from the loop: the failed attempt has not reached the editor.
        EXPECT_EQ(editor.gezeigt.size(), 2);

        // A position without an address.
        open(false, 13);
        EXPECT_FALSE(item("AdresseAnzeigenBeleg")->isEnabled());
    }
    // No address editor in this program.
    open(false);
    EXPECT_FALSE(item("AdresseAnzeigenBeleg")->isEnabled());
}

// The position of document 13 can be selected although its document is missing. Showing it ends in
// an error message, and the editor callback is not reached.
TEST_F(PositionenSprungTest, MissingDocumentIsReported) {
    open(false, 13);
    EXPECT_FALSE(item("ZurAdresseWechselnBeleg")->isEnabled());
    dialogs.expect(MessageKind::Error, QStringLiteral("Zugehöriger Beleg nicht gefunden!"));
    item("Beleganzeigen1")->trigger();
    EXPECT_TRUE(gezeigt.isEmpty());
}

// In global mode showing a document stays possible, while both ways of switching to another module
// are closed.
TEST_F(PositionenSprungTest, GlobalWayNeverSwitches) {
    open(true);
    EXPECT_TRUE(item("Beleganzeigen1")->isEnabled());
    EXPECT_FALSE(item("ZumBelegwechseln1")->isEnabled());
    EXPECT_FALSE(item("ZurAdresseWechselnBeleg")->isEnabled());
    // The handlers refuse by themselves, whatever enabled the items.
    for (const char* name : {"ZumBelegwechseln1", "ZurAdresseWechselnBeleg"}) {
        // The pattern "." accepts any text of at least one character, so the test demands an error
        // message without fixing its words.
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
        // QAction::trigger() does nothing on a disabled action, so the item must be enabled for
        // its handler to run at all.
        item(name)->setEnabled(true);
        item(name)->trigger();
    }
    EXPECT_EQ(ziel.DatensatzArt, 0);
    EXPECT_EQ(gewechselt, 0);
    EXPECT_EQ(form->nextModule(), 0);
}

}  // namespace

namespace {

// Prepares two articles for moving batches: A1, which owns the batch, and B2 as the target. The
// setting given to the base class comes before the registration and the form, and the services
// also hand the rules to the page.
class LosSeiteTest : public vx::test::ArticleFixture {
protected:
    LosSeiteTest() : ArticleFixture("ArtikelLose=1") {
        vx::articles::PositionenSeiteDienste d;
        d.zustand = [this] { return &rules->positionen(); };
        d.gemerkterArtikel = [this] { return &gemerkt; };
        d.regeln = [this] { return rules.get(); };
        vx::articles::registerPositionenSeite(vx::ui::catalogue(), d);
        saveArticle(QStringLiteral("A1"));
        saveArticle(QStringLiteral("B2"), {{"SuchCode", QStringLiteral("ZIEL")}});
    }
    ~LosSeiteTest() override {
        form.reset();
        vx::ui::catalogue().removeCommand(QStringLiteral("TabSheetBelege"));
    }
    // Adds one open batch to A1 and returns its ID. A null argument leaves both document fields
    // null and gives a free batch; with 12 the batch belongs to group 9, document 12. The ID is
    // looked up by the fixed LosIDa "L-1", so a second call in the same test would make the result
    // ambiguous.
    int addBatch(QVariant beleg) {
        vx::test::addPlain(*dm->TArtikelLose, {{"ArtikelIDa", QStringLiteral("A1")},
                                               {"LosIDa", QStringLiteral("L-1")},
                                               {"BelegGruppeID", beleg.isNull() ? QVariant() : 9},
                                               {"BelegID", beleg},
                                               {"Erledigt", QStringLiteral("N")},
                                               {"Aktiv", 1}});
        return dm->TArtikelLose
            ->lookup(QStringLiteral("LosIDa"), {QStringLiteral("L-1")}, QStringLiteral("ID"))
            .value(0)
            .toInt();
    }
    // Uses EXPECT and a null result because ASSERT cannot be used in a function that returns a
    // value; callers check the page before using it.
    vx::articles::TArtikelLosSeite* openOn(const QString& ida) {
        form = std::make_unique<TFormArtikel>();
        EXPECT_TRUE(artikel().findKey({ida}));
        form->PageControl->setCurrentIndex(TFormArtikel::TabSheetLos);
        auto* page = form->findChild<vx::articles::TArtikelLosSeite*>();
        if (page) {
            // The menu judges the current batch, so the cursor is put on a row before the signal.
            dm->TArtikelLose->first();
            Q_EMIT page->PopupMenuLose->aboutToShow();
        }
        return page;
    }
    // Tells which article a batch belongs to now. The range is lifted for the lookup, because a
    // batch moved to another article lies outside the range of the article on the page and would
    // not be found.
    QString batchArticle(int id) {
        vx::db::Table& t = *dm->TArtikelLose;
        const vx::db::ViewGuard back(t);
        t.cancelRange();
        return t.lookup(QStringLiteral("ID"), {id}, QStringLiteral("ArtikelIDa"))
            .value(0)
            .toString();
    }

    QString gemerkt;
    std::unique_ptr<TFormArtikel> form;
};

// A batch with a document may go only to the remembered article. The two-step move is disabled for
// it, while the direct move to B2 works and needs no dialog.
TEST_F(LosSeiteTest, GoodsInBatchMovesOnlyToTheRememberedArticle) {
    const int id = addBatch(12);
    gemerkt = QStringLiteral("B2");
    auto* page = openOn(QStringLiteral("A1"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(dm->TArtikelLose->recordCount(), 1);
    EXPECT_FALSE(page->AufanderenArtikelbuchen1->isEnabled());
    // Called directly, past the disabled action, to show that the handler refuses too: the item
    // for taking a batch must stay hidden afterwards.
    page->AufanderenArtikelbuchen1Click();
    EXPECT_FALSE(
        form->findChild<QAction*>(QStringLiteral("LosaufdiesenArtikelbuchen1"))->isVisible());
    ASSERT_TRUE(page->ChangeLos->isEnabled());
    EXPECT_EQ(page->ChangeLos->text(), u"Auf Artikel \"B2 / ZIEL\" umbuchen");
    page->ChangeLos->trigger();
    EXPECT_EQ(batchArticle(id), u"B2");
}

// Moves a batch in two steps: it is marked on A1, then taken over by the article that is current
// when the second item is triggered. Nothing is remembered here, so the direct move is disabled.
TEST_F(LosSeiteTest, FreeBatchIsTakenToTheArticleChosenNext) {
    const int id = addBatch(QVariant());
    auto* page = openOn(QStringLiteral("A1"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ChangeLos->isEnabled());
    ASSERT_TRUE(page->AufanderenArtikelbuchen1->isEnabled());
    page->AufanderenArtikelbuchen1->trigger();
    auto* take = form->findChild<QAction*>(QStringLiteral("LosaufdiesenArtikelbuchen1"));
    ASSERT_TRUE(take && take->isVisible());
    // The mark has to survive the change of article, since the target is chosen only after the
    // batch has been marked.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("B2")}));
    dialogs.expect(MessageKind::Information, QStringLiteral("Los umgebucht."));
    take->trigger();
    EXPECT_EQ(batchArticle(id), u"B2");
    // The mark is used up by the move, so the same batch cannot be taken twice.
    EXPECT_FALSE(take->isVisible());
    // The batch cursor follows the current article again, where the batch now is.
    EXPECT_EQ(dm->TArtikelLose->recordCount(), 1);
}

}  // namespace

namespace {

// Adds a search for batch numbers to the batch fixture. The base constructor has already
// registered its services and stored the articles; this one registers again with a callback that
// supplies antwort in place of an input dialog.
class LosSuchenTest : public LosSeiteTest {
protected:
    LosSuchenTest() {
        vx::articles::PositionenSeiteDienste d;
        d.regeln = [this] { return rules.get(); };
        d.losNummerFragen = [this](QWidget*) { return antwort; };
        vx::articles::registerPositionenSeite(vx::ui::catalogue(), d);
    }
    ~LosSuchenTest() override {
        // Runs before the base destructor, so the form still exists here and is destroyed right
        // afterwards.
        vx::ui::catalogue().removeCommand(QStringLiteral("ArtikelLosnummersuchen1"));
    }
    // Read anew at each search through this, so a test can change the answer between two triggers;
    // an empty value stands for no number given.
    std::optional<int> antwort;
};

// A search started on B2 must lead to the batch of A1: to its article, its tab, its state and its
// row. An unknown number must leave the current article alone.
TEST_F(LosSuchenTest, FindsTheBatchItsArticleAndItsState) {
    const int id = addBatch(QVariant());
    vx::db::Table& lose = *dm->TArtikelLose;
    ASSERT_TRUE(lose.locate(QStringLiteral("ID"), {id}));
    lose.edit();
    // The batch is marked as done, so that the page can show it only after switching its filter
    // from open to done batches.
    lose.fieldByName(QStringLiteral("Erledigt")).setValue(QStringLiteral("J"));
    lose.post();
    form = std::make_unique<TFormArtikel>();
    ASSERT_TRUE(artikel().findKey({QStringLiteral("B2")}));
    auto* item = form->findChild<QAction*>(QStringLiteral("ArtikelLosnummersuchen1"));
    ASSERT_TRUE(item && item->isEnabled());

    // Only one batch has been added, so its ID plus 5 belongs to none.
    antwort = id + 5;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Artikel-Los \"%1\" nicht gefunden!").arg(id + 5));
    item->trigger();
    EXPECT_EQ(f("IDa").asString(), u"B2");

    antwort = id;
    item->trigger();
    EXPECT_EQ(f("IDa").asString(), u"A1");
    EXPECT_EQ(form->PageControl->currentIndex(), TFormArtikel::TabSheetLos);
    auto* page = form->findChild<vx::articles::TArtikelLosSeite*>();
    // The radio button and the rule value have to change together, as the batch would otherwise be
    // filtered out of the list.
    EXPECT_TRUE(page->RadioErledigt->isChecked());
    EXPECT_EQ(rules->LoseErledigt, u"J");
    EXPECT_EQ(lose.fieldByName(QStringLiteral("ID")).asInteger(), id);
}

// A jump to a batch number finds the batch through the batch page; a number that is not one
// is dropped.
TEST_F(LosSuchenTest, JumpToABatchNumber) {
    const int id = addBatch(QVariant());
    vx::shell::GotoZiel ziel;
    vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
    // ziel is local, so the registry must forget it on each way out, a failing ASSERT included.
    // The guard is declared after ziel and therefore runs before ziel is destroyed.
    const auto back =
        qScopeGuard([] { vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr); });
    form = std::make_unique<TFormArtikel>();
    // Three outcomes: "x1" is no number and is dropped without a message, an unknown number
    // reports an error, and neither leaves B2; only the existing number changes article and tab.
    const struct {
        QString code;
        const char* error;  // nullptr: none
        const char* at;     // the article afterwards
        int page;
    } cases[] = {
        {QStringLiteral("x1"), nullptr, "B2", TFormArtikel::TabSheetData},
        {QString::number(id + 9), "Artikel-Los \"%1\" nicht gefunden!", "B2",
         TFormArtikel::TabSheetData},
        {QString::number(id), nullptr, "A1", TFormArtikel::TabSheetLos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Each case starts from the same tab and article, so a move made by one cannot pass for
        // the result of the next.
        form->PageControl->setCurrentIndex(TFormArtikel::TabSheetData);
        ASSERT_TRUE(artikel().findKey({QStringLiteral("B2")}));
        if (c.error)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error).arg(c.code));
        // The request has to be filled again for each case, since GotoJumpTarget() resets
        // DatensatzArt to 0 even when nothing was found.
        ziel.DatensatzArt = 8;
        ziel.Key = c.code;
        form->GotoJumpTarget();
        // Checked within the loop, so a dialog that failed to appear is reported under the trace
        // of its own case.
        dialogs.verifyAllUsed();
        EXPECT_EQ(ziel.DatensatzArt, 0);
        EXPECT_EQ(f("IDa").asString(), QString::fromLatin1(c.at));
        EXPECT_EQ(form->PageControl->currentIndex(), c.page);
    }
    EXPECT_EQ(dm->TArtikelLose->fieldByName(QStringLiteral("ID")).asInteger(), id);
}

}  // namespace

namespace {

// Covers the supplier list of the form, whose rows lead to addresses as the positions do. The page
// is registered with empty services, as these tests need none of its callbacks.
class LieferantSprungTest : public vx::test::ArticleFixture {
protected:
    LieferantSprungTest() : ArticleFixture("MultiLieferant=1") {
        vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
        vx::articles::registerPositionenSeite(vx::ui::catalogue(), {});
    }
    ~LieferantSprungTest() override {
        form.reset();
        vx::ui::catalogue().removeCommand(QStringLiteral("TabSheetBelege"));
        vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    }
    vx::shell::GotoZiel ziel;
    std::unique_ptr<TFormArtikel> form;
};

// Switching from a supplier row uses the supplier's number as the address key: LieferantID 70001
// becomes the request with key "70001" and module 1.
TEST_F(LieferantSprungTest, SupplierRowSwitchesToItsAddress) {
    saveArticle(QStringLiteral("A1"));
    vx::test::addPlain(*dm->TArtikelLieferanten,
                       {{"ArtikelIDa", QStringLiteral("A1")}, {"LieferantID", 70001}});
    form = std::make_unique<TFormArtikel>();
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    vx::db::Table& l = *dm->TArtikelLieferanten;
    // The table may already be open through the form, so it is opened only if needed; the refresh
    // then makes sure that the stored row is seen.
    if (!l.isOpen())
        l.open();
    l.refresh();
    ASSERT_FALSE(l.isEmpty());
    auto* item = form->findChild<QAction*>(QStringLiteral("ZurAdresseWechselnLieferant"));
    ASSERT_NE(item, nullptr);
    Q_EMIT form->PopupMenuLieferanten->aboutToShow();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(ziel.DatensatzArt, 10);
    EXPECT_EQ(ziel.Key, u"70001");
    EXPECT_EQ(form->nextModule(), 1);
}

// Of the two suppliers only 70001 has an address record. Its address opens in the editor even in
// global mode, while 70002 ends in an error message.
TEST_F(LieferantSprungTest, SupplierRowShowsItsAddress) {
    AdressEditor editor(*dm, {70001});
    saveArticle(QStringLiteral("A1"));
    vx::test::addPlain(*dm->TArtikelLieferanten,
                       {{"ArtikelIDa", QStringLiteral("A1")}, {"LieferantID", 70001}});
    vx::test::addPlain(*dm->TArtikelLieferanten,
                       {{"ArtikelIDa", QStringLiteral("A1")}, {"LieferantID", 70002}});
    form = std::make_unique<TFormArtikel>();
    form->setGlobalMode(true);
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    vx::db::Table& l = *dm->TArtikelLieferanten;
    if (!l.isOpen())
        l.open();
    l.refresh();
    auto* zeigen = form->findChild<QAction*>(QStringLiteral("AdresseAnzeigenLieferant"));
    ASSERT_NE(zeigen, nullptr);
    for (int id : {70001, 70002}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(l.locate(QStringLiteral("LieferantID"), {id}));
        // Emitted again after each move, because the menu state belongs to the row that was
        // current when the signal came.
        Q_EMIT form->PopupMenuLieferanten->aboutToShow();
        // The item is enabled for 70002 as well; that the address is missing shows only when the
        // action runs.
        ASSERT_TRUE(zeigen->isEnabled());
        if (id == 70002)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Adresse Nummer 70002 nicht gefunden!"));
        zeigen->trigger();
        dialogs.verifyAllUsed();
    }
    // Only the existing address reached the editor, and showing it asked for no other module.
    EXPECT_EQ(editor.gezeigt, QList<int>{70001});
    EXPECT_EQ(form->nextModule(), 0);
}

}  // namespace
