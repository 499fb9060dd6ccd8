/*
 * Checks the rules that run when inventory items and value definitions are saved or deleted:
 * numbering, shown values, maintenance notices, keyword rows and the refusal of writes. The tests
 * write through the module's tables, so the rules run as part of post and deleteRecord, and then
 * read back fields and rows. Rows that should bypass the rules, such as those of another
 * workstation or stale ones, are put in with addPlain. Several tests let chosen writes fail to
 * show that a save, a delete or an index rebuild takes effect as a whole or not at all.
 */
#include "stock/inventory/InventarRegeln.h"

#include "core/tools/Clock.h"
#include "stock/inventory/InventarIndexNeu.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/SuchIndex.h"
#include "stock/inventory/tests/InventarTestModul.h"
#include "stock/jobs/tests/AbbruchLauf.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/WriteFailure.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using vx::test::InventarTestModul;
using vx::ui::MessageKind;
using Inventar = InventarTestModul;

// The next number is one above the group's highest, so the plain row with 999 leads to 1000. Three
// digits are a minimum width and not a limit.
TEST_F(Inventar, ANewItemGetsItsDefaultsAndTheNextNumberOfItsGroup) {
    neu(QStringLiteral("WZ"));
    EXPECT_EQ(feld("ID").asInteger(), 1);
    EXPECT_EQ(feld("Nummer").asString(), QStringLiteral("WZ-001"));
    EXPECT_EQ(feld("Status").asInteger(), 1);
    for (const char* name : {"Werkzeug", "WartungZeit", "Zustand", "Einsatz", "EinheitNutzung",
                             "WartungNutzung", "NutzungMelden"})
        EXPECT_EQ(feld(name).value(), QVariant(0)) << name;
    EXPECT_EQ(feld("Verbleib").asString(), QStringLiteral("Lager"));
    // Another group counts on its own; the 1000th item is not cut.
    vx::test::addPlain(inv(), {{"IDa", QStringLiteral("WZ")}, {"ID", 999}});
    neu(QStringLiteral("MA"));
    EXPECT_EQ(feld("Nummer").asString(), QStringLiteral("MA-001"));
    neu(QStringLiteral("WZ"));
    EXPECT_EQ(feld("Nummer").asString(), QStringLiteral("WZ-1000"));
    // The width comes from the settings: with 4 digits, 7 becomes WZ-0007. An item without a
    // number yet gets an empty text instead of a bare group.
    ini->System.InventarNummer = 4;
    EXPECT_EQ(vx::stock::inventarNummer(QStringLiteral("WZ"), 7), QStringLiteral("WZ-0007"));
    EXPECT_EQ(vx::stock::inventarNummer(QStringLiteral("WZ"), QVariant()), QString());
}

// The other row takes number 1 after this item was appended but before it is posted. A number
// drawn at append would be 1 as well and collide; drawn at post it is 2.
TEST_F(Inventar, TheNumberIsDrawnWhenTheItemIsSaved) {
    inv().append();
    feld("IDa").setValue(QStringLiteral("WZ"));
    feld("Bezeichnung").setValue(QStringLiteral("Bohrer"));
    // Another workstation saves the group's first item meanwhile.
    vx::test::addPlain(inv(), {{"IDa", QStringLiteral("WZ")}, {"ID", 1}});
    inv().post();
    EXPECT_EQ(feld("ID").asInteger(), 2);
}

// Runs two real processes against the same client folder, since the numbering has to hold between
// programs and not just within one.
TEST_F(Inventar, TwoWorkstationsSavingNewItemsAtOnceNeverShareANumber) {
    constexpr int kRunden = 10;
    vx::test::ChildProcesses kinder;
    std::vector<vx::test::ChildProcess*> plaetze;
    for (int i = 0; i < 2; ++i)
        plaetze.push_back(&kinder.start(QStringLiteral(VX_STOCK_INVENTORY_PROBE),
                                        {program.path(), QString::number(kRunden), "WZ"}));
    // Both must have opened the inventory before the first round, or the slower start of one would
    // let the other save alone.
    for (vx::test::ChildProcess* p : plaetze)
        ASSERT_EQ(p->nextLine(), QStringLiteral("ready"));
    // Each round both workstations save a new item of the same group at the same moment.
    std::multiset<qint64> gezogen;
    // Lines starting with "box " are dialogs a workstation reported. They are collected apart so
    // that they are not read as numbers, and none may have come up.
    QStringList fragen;
    for (int runde = 0; runde < kRunden; ++runde) {
        // Both are released before either answer is read. Waiting for the first answer in this
        // loop would make the saves run one after the other.
        for (vx::test::ChildProcess* p : plaetze)
            p->process().write("los\n");
        for (vx::test::ChildProcess* p : plaetze) {
            QString zeile = p->nextLine();
            for (; zeile.startsWith(u"box "); zeile = p->nextLine())
                fragen << zeile;
            bool zahl = false;
            gezogen.insert(zeile.toLongLong(&zahl));
            ASSERT_TRUE(zahl) << qPrintable(zeile);
        }
    }
    for (vx::test::ChildProcess* p : plaetze)
        p->finishLines();
    EXPECT_EQ(fragen, QStringList());
    // Numbers 1, 2, 3, ... each once: none drawn twice, none lost.
    ASSERT_EQ(gezogen.size(), size_t(2 * kRunden));
    qint64 erwartet = 1;
    // The set is sorted and keeps duplicates, so a number drawn twice or left out shows up here:
    // 1, 2, 2, 4 fails at the third entry.
    for (const qint64 id : gezogen)
        EXPECT_EQ(id, erwartet++);
    EXPECT_EQ(zeilen(inv()), 2 * kRunden);
    // With 20 rows in the table, the highest number, 20, must belong to exactly one of them.
    EXPECT_EQ(rowsOf(inv(), "ID", 2 * kRunden), 1);
}

TEST_F(Inventar, ShownValuesOfAnItem) {
    inv().append();
    feld("IDa").setValue(QStringLiteral("WZ"));
    feld("Bezeichnung").setValue(QStringLiteral("Bohrer"));
    feld("GehoertZuIDa").setValue(QStringLiteral("MA"));
    feld("GehoertZuID").setValue(3);
    feld("LagerOrtIDa").setValue(QStringLiteral("L1"));
    // Shelf, level and place are stored padded with blanks; the shown place drops them, which
    // gives L1-1-2-3.
    feld("LagerRegal").setValue(QStringLiteral("  1"));
    feld("LagerBoden").setValue(QStringLiteral("  2"));
    feld("LagerPlatz").setValue(QStringLiteral("  3"));
    // The grid shows an item on one line, so its copy of this text must hold no line feed.
    feld("WartungsArbeiten").setValue(QStringLiteral("Öl wechseln\r\nFilter prüfen"));
    feld("Einsatz").setValue(3);
    feld("Wert1").setValue(2.34567);
    inv().post();
    EXPECT_EQ(feld("GehoertZuNummer").asString(), QStringLiteral("MA-003"));
    EXPECT_EQ(feld("LagerOrt").asString(), QStringLiteral("L1-1-2-3"));
    EXPECT_EQ(feld("Verbleib").asString(), QStringLiteral("verliehen"));
    EXPECT_FALSE(feld("WartArbeitGrid").asString().contains(u'\n'));
    // Values are rounded to three decimals on saving, 2.34567 to 2.346. One that was not entered
    // stays null and does not become 0.
    EXPECT_DOUBLE_EQ(feld("Wert1").asFloat(), 2.346);
    EXPECT_TRUE(feld("Wert2").isNull());
}

// The steps run in order on one item, each starting from what the one before it saved. Changing or
// moving a step therefore changes what the later ones expect.
TEST_F(Inventar, TheMaintenanceNoticeFollowsTheDueDate) {
    const QDate heute(2026, 3, 10);
    vx::core::FixedClock uhr(heute);
    // Makes condition 3 call for maintenance, which the last step relies on.
    m->WartungBeiZustand[3] = true;
    neu(QStringLiteral("WZ"));
    struct Schritt {
        const char* was;
        std::function<void()> aendern;
        int meldung;
        QDate meldeDatum;
        bool melderBleibt;
    };
    // Name and value are captured by copy because the returned function runs later, in the loop.
    const auto setze = [this](const char* name, const QVariant& v) {
        return [this, name, v] { feld(name).setValue(v); };
    };
    const Schritt schritte[] = {
        {"due in three weeks", setze("NaechsteWartung", QDate(2026, 3, 31)), 1, QDate(2026, 3, 31),
         false},
        {"acknowledged, saved unchanged",
         [this] {
             // Marks the notice as acknowledged by user 1. Saving with the due date unchanged must
             // keep this; the next step moves the date forward, which raises the notice again and
             // clears the user.
             feld("Meldung").setValue(2);
             feld("MeldeBenutzerID").setValue(1);
         },
         2, QDate(2026, 3, 31), true},
        {"a week earlier", setze("NaechsteWartung", QDate(2026, 3, 24)), 1, QDate(2026, 3, 24),
         false},
        {"later", setze("NaechsteWartung", QDate(2026, 4, 7)), 1, QDate(2026, 3, 24), false},
        {"usage reached",
         [this] {
             // The date is far off, so only the usage can cause the notice. Reaching the limit
             // exactly, 500 of 500, is enough, and the notice is dated today.
             feld("NaechsteWartung").setValue(QDate(2027, 1, 1));
             feld("Meldung").setValue(0);
             feld("WartungNutzung").setValue(1);
             feld("GrenzWert").setValue(500.0);
             feld("NutzWert").setValue(500.0);
         },
         1, heute, false},
        {"cleared, no rule",
         [this] {
             // With neither a date nor a usage rule left, the notice and its date go away.
             feld("NaechsteWartung").clear();
             feld("WartungNutzung").setValue(0);
         },
         0, QDate(), false},
        {"condition due at once", setze("Zustand", 3), 1, heute, false},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        inv().edit();
        s.aendern();
        inv().post();
        EXPECT_EQ(feld("Meldung").asInteger(), s.meldung);
        EXPECT_EQ(feld("MeldeDatum").isNull() ? QDate() : feld("MeldeDatum").asDate(),
                  s.meldeDatum);
        EXPECT_EQ(feld("MeldeBenutzerID").isNull(), !s.melderBleibt);
    }
}

// Covers the tidying function by itself first, then its effect when a value definition is saved.
TEST_F(Inventar, ChoiceListsAreKeptTidy) {
    using vx::stock::auswahlBereinigt;
    // Empty lines go and each text is cut to 12 characters: "dunkelblau-metallic" becomes
    // "dunkelblau-m".
    EXPECT_EQ(auswahlBereinigt(QStringLiteral("rot\r\n\r\ndunkelblau-metallic")),
              QStringLiteral("rot\r\ndunkelblau-m\r\n"));
    // No result means there is nothing to change. A missing line end after the last text counts as
    // a change, an empty list does not.
    EXPECT_EQ(auswahlBereinigt(QStringLiteral("rot\r\nblau\r\n")), std::nullopt);
    EXPECT_EQ(auswahlBereinigt(QStringLiteral("rot\r\nblau")), QStringLiteral("rot\r\nblau\r\n"));
    EXPECT_EQ(auswahlBereinigt(QString()), std::nullopt);
    vx::db::Table& w = m->TInventarWerte;
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Texte für die Auswahl überarbeitet!\r(Auf 12 Zeichen "
                                  "begrenzen und Leerzeilen entfernen)"));
    // The second line holds blanks only and is dropped like an empty one.
    add(w, {{"SuchCode", QStringLiteral("LACK")},
            {"Bezeichnung", QStringLiteral("Lack")},
            {"Auswahl", QStringLiteral("rot\r\n  \r\ndunkelblau-metallic")}});
    EXPECT_EQ(w.fieldByName("Auswahl").asString(), QStringLiteral("rot\r\ndunkelblau-m\r\n"));
    EXPECT_FALSE(w.fieldByName("ErfasstBenutzerID").isNull());
    // Saved again unchanged: no warning.
    w.edit();
    w.post();
    dialogs.verifyAllUsed();
}

// The position in the list is the condition's number, 0 to 6. Zustand3 is not set, so its place
// shows "- frei -" instead of moving the later names up; position 0 shows "neu" without an entry.
TEST_F(Inventar, TheConditionNamesAndMaintenanceFlagsComeFromTheSettings) {
    program.writeFile(QStringLiteral("Velmarix.ini"),
                      "[System]\nInventar=1\n[Inventar]\nZustand1=gut\nZustand2=gebraucht\n"
                      "Zustand4=alt\nZustand5=sehr alt\nZustand6=Schrott\nWartung3=1\n");
    QStringList gezeigt;
    // Set before the settings are read, because LoadIniSettings hands the new list over through
    // it.
    m->zustandAuswahlFuellen = [&gezeigt](const QStringList& a) { gezeigt = a; };
    m->LoadIniSettings();
    EXPECT_EQ(gezeigt,
              (QStringList{"neu", "gut", "gebraucht", "- frei -", "alt", "sehr alt", "Schrott"}));
    // Wartung3 sets the flag at index 3 alone, even though that condition has no name.
    EXPECT_EQ(m->WartungBeiZustand,
              (std::array<bool, 7>{false, false, false, true, false, false, false}));
}

// The item of group LNK stands for one with archived files: its delete is aborted, and the item
// and its keyword row stay.
TEST_F(Inventar, DeletingRemovesTheKeywordRowsAndStopsAtArchivedFiles) {
    neu(QStringLiteral("LNK"), QStringLiteral("Akte"));
    neu(QStringLiteral("WZ"), QStringLiteral("Bohrer HSS"));
    EXPECT_EQ(woerter(QStringLiteral("WZ"), 1).size(), 2);
    inv().deleteRecord();
    EXPECT_TRUE(woerter(QStringLiteral("WZ"), 1).isEmpty());
    EXPECT_FALSE(inv().findKey({QStringLiteral("WZ"), 1}));
    ASSERT_TRUE(inv().findKey({QStringLiteral("LNK"), 1}));
    EXPECT_THROW(inv().deleteRecord(), vx::db::Aborted);
    EXPECT_TRUE(inv().findKey({QStringLiteral("LNK"), 1}));
    EXPECT_EQ(woerter(QStringLiteral("LNK"), 1), QStringList{"1:Akte"});
    // The archive was asked with 110, the record kind of the items.
    EXPECT_EQ(linkArten.back(), 110);
}

// Lets the first write of an operation fail, then the second, and so on, until the operation has
// fewer writes than the one armed and goes through. After each failure the items, the index and
// the log must be as before.
TEST_F(Inventar, AFailedWriteOfASaveOrDeleteLeavesNothing) {
    neu(QStringLiteral("WZ"), QStringLiteral("alt"));
    vx::test::SchreibFehler fehler(*dm, {&inv(), &m->TInventarIndex, dm->TExtraFelderLink});
    struct Art {
        const char* was;
        std::function<void()> schreiben;
    };
    const Art arten[] = {
        {"edit",
         [this] {
             // The item is sought again in each round, as a failed attempt need not leave the
             // table standing on it.
             ASSERT_TRUE(inv().findKey({QStringLiteral("WZ"), 1}));
             inv().edit();
             // Two keywords replace one, so the save has to write to the index as well.
             feld("SuchBegriffe").setValue(QStringLiteral("neu zwei"));
             feld("Bezeichnung").setValue(QStringLiteral("geändert"));
             inv().post();
         }},
        {"delete",
         [this] {
             ASSERT_TRUE(inv().findKey({QStringLiteral("WZ"), 1}));
             inv().deleteRecord();
         }},
    };
    for (const Art& a : arten) {
        // Taken anew for each operation, because the edit has changed the item by the time the
        // delete starts.
        const QStringList vorherInventar = bestand(inv());
        const QStringList vorherIndex = bestand(m->TInventarIndex);
        const qint64 vorherLog = zeilen(*dm->TExtraFelderLink);
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(std::string(a.was) + ", write " + std::to_string(n));
            fehler.arm(n);
            bool gescheitert = false;
            try {
                a.schreiben();
            } catch (const std::exception&) {
                gescheitert = true;
            }
            // The armed write was not reached, so this round ran undisturbed and must have
            // succeeded.
            if (!fehler.fired()) {
                EXPECT_FALSE(gescheitert);
                break;
            }
            EXPECT_TRUE(gescheitert);
            // A failed post leaves the record being edited; it is cancelled so that the comparison
            // and the next round start from the stored row.
            if (inv().state() != vx::db::State::Browse)
                inv().cancel();
            EXPECT_EQ(bestand(inv()), vorherInventar);
            EXPECT_EQ(bestand(m->TInventarIndex), vorherIndex);
            EXPECT_EQ(zeilen(*dm->TExtraFelderLink), vorherLog);
        }
        fehler.arm(0);
        // The item, its keyword rows and (for an edit or a delete) its log rows.
        EXPECT_GT(n, 3) << a.was;
    }
    EXPECT_TRUE(dialogs.transcript().empty());
}

// The number drawn for the failed insert must be given back. If it stayed on the record or counted
// as used, the second save would not yield 1.
TEST_F(Inventar, ANewItemWhoseWriteFailsKeepsNoNumberAndNoRows) {
    vx::test::failWrites(*dm, inv(), "INSERT", true);
    inv().append();
    feld("IDa").setValue(QStringLiteral("WZ"));
    feld("Bezeichnung").setValue(QStringLiteral("Bohrer"));
    feld("SuchBegriffe").setValue(QStringLiteral("Bohrer HSS"));
    EXPECT_ANY_THROW(inv().post());
    vx::test::failWrites(*dm, inv(), "INSERT", false);
    // The input is kept: the record is still being inserted, so the user can save it again without
    // retyping.
    EXPECT_EQ(inv().state(), vx::db::State::Insert);
    EXPECT_TRUE(feld("ID").isNull());
    EXPECT_EQ(zeilen(m->TInventarIndex), 0);
    // Saved again, it is the group's first item with its rows.
    inv().post();
    EXPECT_EQ(feld("ID").asInteger(), 1);
    EXPECT_EQ(woerter(QStringLiteral("WZ"), 1).size(), 2);
}

}  // namespace

namespace {

using vx::test::InventarTestModul;
using InventarNurLesen = InventarTestModul;
using InventarIndexLauf = InventarTestModul;

TEST_F(InventarNurLesen, AReadOnlyEmployeeWritesNothing) {
    neu(QStringLiteral("WZ"), QStringLiteral("Bohrer"));
    login(1, true, true);
    // Announces one expected refusal, so it is called before each of the three attempts.
    const auto kein = [this] {
        dialogs.expect(vx::ui::MessageKind::Error, QStringLiteral("Kein Zugriff!"));
    };
    kein();
    inv().edit();
    feld("Bezeichnung").setValue(QStringLiteral("anders"));
    // Editing itself is let through; the refusal comes when the record is saved.
    EXPECT_THROW(inv().post(), vx::db::Aborted);
    // Leaves the refused edit, so that the delete below is tried on the stored record.
    inv().cancel();
    kein();
    EXPECT_THROW(inv().deleteRecord(), vx::db::Aborted);
    kein();
    EXPECT_THROW(add(m->TInventarWerte,
                     {{"SuchCode", QStringLiteral("X")}, {"Bezeichnung", QStringLiteral("X")}}),
                 vx::db::Aborted);
    dialogs.verifyAllUsed();
    EXPECT_EQ(bestand(inv()).size(), 1);
    EXPECT_TRUE(bestand(inv()).front().contains(QStringLiteral("Teil WZ")));
    EXPECT_EQ(zeilen(m->TInventarWerte), 0);
}

// The rebuild runs three times on the same faulty index: aborted, with a failing write, and to its
// end. The first two must leave even the stale row in place, since a half-built index would lose
// keywords.
TEST_F(InventarIndexLauf, TheRebuildReplacesTheIndexOrLeavesTheOldOne) {
    neu(QStringLiteral("WZ"), QStringLiteral("Bohrer HSS"));
    neu(QStringLiteral("WZ"), QStringLiteral("Säge"));
    // A stale row of an item that is gone, and an item whose rows were lost.
    vx::test::addPlain(m->TInventarIndex, {{"IDa", QStringLiteral("XX")},
                                           {"ID", 9},
                                           {"LfdNr", 1},
                                           {"Suchtext", QStringLiteral("alt")}});
    vx::test::addPlain(
        inv(),
        {{"IDa", QStringLiteral("WZ")}, {"ID", 3}, {"SuchBegriffe", QStringLiteral("Fräse")}});
    const QStringList vorher = bestand(m->TInventarIndex);
    m->TInventarIndex.close();
    {
        // Aborted after the first item: the old index stays.
        vx::test::AbbruchLauf lauf;
        lauf.abbruchNach = 1;
        vx::stock::InventarIndexNeu(*dm, lauf);
        EXPECT_EQ(bestand(m->TInventarIndex), vorher);
    }
    {
        // A failing write: the same.
        vx::test::SchreibFehler fehler(*dm, {&m->TInventarIndex});
        // The second write fails, at a point where the rebuild has already changed something that
        // must be undone.
        fehler.arm(2);
        vx::test::AbbruchLauf lauf;
        EXPECT_ANY_THROW(vx::stock::InventarIndexNeu(*dm, lauf));
        EXPECT_EQ(bestand(m->TInventarIndex), vorher);
    }
    vx::test::AbbruchLauf lauf;
    vx::stock::InventarIndexNeu(*dm, lauf);
    EXPECT_EQ(lauf.state().Counter1, 3);
    // Two rows for "Bohrer HSS" and one each for "Säge" and "Fräse"; the stale row is gone.
    EXPECT_EQ(zeilen(m->TInventarIndex), 4);
    EXPECT_EQ(woerter(QStringLiteral("WZ"), 3), QStringList{"1:Fräse"});
    EXPECT_TRUE(woerter(QStringLiteral("XX"), 9).isEmpty());
    m->TInventarIndex.open();
}

}  // namespace

namespace {

// Switches the item articles on and the warehouse off through the settings the fixture starts
// with.
class InventarMitArtikeln : public vx::test::InventarTestModul {
protected:
    InventarMitArtikeln() : InventarTestModul("Inventar=1\nInventarArtikel=1\nLager=0") {}
};

TEST_F(InventarMitArtikeln, TheModuleOpensItsViewsInTheClientsFolders) {
    // Stops the test here when the table is missing, as the next lines dereference it.
    ASSERT_NE(m->TInventarArtikel(), nullptr);
    EXPECT_TRUE(m->TInventarArtikel()->isOpen());
    EXPECT_EQ(m->TInventarArtikel()->folder(), dm->TArtikel->folder());
    for (vx::db::Table* t : {&m->TInventar, &m->TInventarLink, &m->TInventarIndex,
                             &m->TInventarWerte, &m->TInventarGruppen, &m->TInventarAufgaben})
        EXPECT_TRUE(t->isOpen()) << qPrintable(t->objectName());
    // The group list shows the inventory groups alone.
    vx::test::addPlain(
        m->TInventarGruppen,
        {{"Kennung", 41}, {"IDa", QStringLiteral("WZ")}, {"Bezeichnung", "Werkzeug"}});
    // A group with another Kennung than 41 must not appear, which leaves one record in the list.
    vx::test::addPlain(m->TInventarGruppen,
                       {{"Kennung", 40}, {"IDa", QStringLiteral("XY")}, {"Bezeichnung", "fremd"}});
    m->TInventarGruppen.refresh();
    EXPECT_EQ(m->TInventarGruppen.recordCount(), 1);
    // Without the warehouse switch the place is not shown.
    neu(QStringLiteral("WZ"));
    inv().edit();
    // With the warehouse on, such an entry would show up in LagerOrt; here it is saved but the
    // shown field stays empty.
    feld("LagerOrtIDa").setValue(QStringLiteral("L1"));
    inv().post();
    EXPECT_TRUE(feld("LagerOrt").asString().isEmpty());
}

}  // namespace
