/*
 * Checks how the four text module slots of a document are settled between the module it already
 * has and the one its employee prefers. The rule tests feed TextbausteinEntscheiden with plain
 * values and read back the chosen key and its flags. The fixture tests run the same decision on
 * stored records, either through a take-over, which reaches ApplyMitarbeiterTextbausteine by a
 * hook, or by a direct call. Clashes that need an answer go to a dialog callback that records what
 * it was asked and returns a prepared reply. The outcome is read from the document record still
 * being edited, which the tests cancel at the end.
 */
#include "document_editor/Textbausteine.h"

#include "core/tools/ToolsGlobals.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "documents/DocumentModule.h"
#include "documents/commands/BelegKennung.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <tuple>

namespace {

using vx::beleg::Textbaustein;
using vx::beleg::TextbausteinEntscheiden;
using vx::beleg::TextbausteinPlatz;
using vx::db::State;
using vx::ui::MessageKind;

// The order matters beyond the labels: slots() walks the same array, so its index 3 is Fuss-2.
TEST(TextbausteinRegelTest, SlotLabels) {
    QStringList labels;
    for (const char* slot : vx::beleg::kTextbausteinFelder)
        labels << vx::beleg::TextbausteinLabel(QString::fromLatin1(slot));
    EXPECT_EQ(labels, (QStringList{"Kopf-1", "Kopf-2", "Fuss-1", "Fuss-2"}));
}

// With setting 0 the module is dropped, with 1 it survives while the group stays the same, and
// with 2 it is kept. The value 5 behaves like 2. The employee's side is left empty, so no clash
// can arise and the flags must stay false.
TEST(TextbausteinRegelTest, TheDocumentsModuleByItsTakeOverSetting) {
    const struct {
        int uebernahme;
        bool gruppeGewechselt;
        const char* wert;
    } faelle[] = {{0, false, ""},    {0, true, ""},    {1, false, "DOC"}, {1, true, ""},
                  {2, false, "DOC"}, {2, true, "DOC"}, {5, true, "DOC"}};
    for (const auto& f : faelle) {
        TextbausteinPlatz p;
        p.beleg = QStringLiteral("DOC");
        p.belegBaustein = Textbaustein{f.uebernahme, 1, {}};
        const auto e = TextbausteinEntscheiden(p, f.gruppeGewechselt, false);
        EXPECT_EQ(e.wert, QString::fromLatin1(f.wert)) << f.uebernahme << f.gruppeGewechselt;
        EXPECT_FALSE(e.konflikt || e.belegFehlt || e.mitarbeiterFehlt);
    }
}

// The setting 2 keeps the document's module despite the group change, so two modules really
// compete. Priority 1 lets the document win and 2 the employee. Priority 0 asks: the document's
// key stands until the answer and the conflict flag is set, but without a question the employee's
// key is taken.
TEST(TextbausteinRegelTest, AClashByThePriorityOfTheDocumentsModule) {
    const struct {
        int vorrang;
        bool ohneRueckfrage;
        const char* wert;
        bool konflikt;
    } faelle[] = {{0, false, "DOC", true}, {0, true, "EMP", false},  {1, false, "DOC", false},
                  {1, true, "DOC", false}, {2, false, "EMP", false}, {2, true, "EMP", false}};
    for (const auto& f : faelle) {
        TextbausteinPlatz p{QStringLiteral("DOC"), Textbaustein{2, f.vorrang, {}},
                            QStringLiteral("EMP"), Textbaustein{}};
        const auto e = TextbausteinEntscheiden(p, true, f.ohneRueckfrage);
        EXPECT_EQ(e.wert, QString::fromLatin1(f.wert)) << f.vorrang << f.ohneRueckfrage;
        EXPECT_EQ(e.konflikt, f.konflikt) << f.vorrang << f.ohneRueckfrage;
    }
}

TEST(TextbausteinRegelTest, EmptiedOrMissingModules) {
    // An emptied slot takes the employee's module whatever the priority was.
    TextbausteinPlatz geleert{QStringLiteral("DOC"), Textbaustein{0, 1, {}}, QStringLiteral("EMP"),
                              Textbaustein{}};
    EXPECT_EQ(TextbausteinEntscheiden(geleert, false, false).wert, QStringLiteral("EMP"));
    // A key whose module is nullopt has no record behind it, unlike a default Textbaustein{},
    // which exists. The document's missing module is flagged and gives way to the employee's.
    TextbausteinPlatz weg{QStringLiteral("DOC"), std::nullopt, QStringLiteral("EMP"),
                          Textbaustein{}};
    auto e = TextbausteinEntscheiden(weg, false, false);
    EXPECT_TRUE(e.belegFehlt);
    EXPECT_EQ(e.wert, QStringLiteral("EMP"));
    // Priority 2 would favour the employee, but his module has no record, so the document keeps
    // its own.
    TextbausteinPlatz fehlt{QStringLiteral("DOC"), Textbaustein{2, 2, {}}, QStringLiteral("EMP"),
                            std::nullopt};
    e = TextbausteinEntscheiden(fehlt, false, false);
    EXPECT_TRUE(e.mitarbeiterFehlt);
    EXPECT_FALSE(e.belegFehlt);
    EXPECT_EQ(e.wert, QStringLiteral("DOC"));
}

// The employee's choice comes before the document's, with tabs between the parts and \001 between
// key and text. The three-digit octal escape ends by itself, whereas \x01 in front of "Alt" would
// swallow the A as a hex digit.
TEST(TextbausteinRegelTest, TheConflictLine) {
    const TextbausteinPlatz p{QStringLiteral("ALT"), Textbaustein{2, 0, QStringLiteral("Alt")},
                              QStringLiteral("NEU"), Textbaustein{2, 0, QStringLiteral("Neu")}};
    EXPECT_EQ(vx::beleg::TextbausteinKonfliktZeile(QStringLiteral("TBSFuss2IDa"), p),
              QStringLiteral("TBSFuss2IDa\tFuss-2\tNEU\001Neu\tALT\001Alt"));
}

// Modules: ALT and ZWEI of employee 2, who recorded the offers; GRUPPE kept within a group;
// BLEIBT kept and asked; NEU and FUSS of the logged-in employee 1 for orders.
class TextbausteineTest : public vx::test::UebernahmeFixture {
protected:
    // In the employee's fields the last digit is the document kind and the one before it the slot:
    // TBSKopf12 is Kopf-1 for kind 2, an order. "WEG" is deliberately given no module record, so
    // kind 4 leads to a missing module.
    TextbausteineTest() {
        for (const auto& [key, uebernahme, vorrang] :
             {std::tuple{"ALT", 2, 2}, std::tuple{"ZWEI", 2, 0}, std::tuple{"GRUPPE", 1, 0},
              std::tuple{"BLEIBT", 2, 0}, std::tuple{"NEU", 2, 0}, std::tuple{"FUSS", 2, 0}})
            vx::test::addPlain(*dm->TTextbausteine,
                               {{"IDa", key},
                                {"Bezeichnung", QStringLiteral("Text %1").arg(key)},
                                {"Uebernahme", uebernahme},
                                {"Vorrang", vorrang}});
        vx::test::addPlain(
            *dm->TBenutzer,
            {{"ID", 2}, {"Name", "Zwei"}, {"TBSKopf11", "ALT"}, {"TBSFuss11", "ZWEI"}});
        mitarbeiter(1, {{"Name", "Chefin"},
                        {"TBSKopf12", "NEU"},
                        {"TBSFuss12", "FUSS"},
                        {"TBSKopf14", "WEG"}});
        dm->TTextbausteine->refresh();
        takeOver.hooks.textbausteine = [this](const QString& art, bool copy, bool automatisch) {
            vx::beleg::Textbausteine(kontext).ApplyMitarbeiterTextbausteine(art, copy, automatisch);
        };
        // Answers in place of the dialog. The number of entries in modi is the number of times it
        // was opened.
        kontext.dialoge.abweichungenWaehlen = [this](int modus, const QString&,
                                                     const QStringList& eintraege) {
            modi << modus;
            zeilen << eintraege;
            return ticks;
        };
    }
    // Changes a stored record of `like`'s table past its rules.
    void aendern(vx::db::Table& like, int id, vx::test::FieldValues values) {
        vx::db::Table t(*dm->database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        ASSERT_TRUE(t.locate("ID", {id}));
        t.edit();
        for (const auto& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
        like.refresh();
    }
    void mitarbeiter(int id, vx::test::FieldValues values) {
        aendern(*dm->TBenutzerLink, id, values);
    }
    QStringList slots() {
        QStringList out;
        for (const char* s : vx::beleg::kTextbausteinFelder)
            out << f(s).asString();
        return out;
    }

    QList<int> modi;
    QStringList zeilen;
    // nullopt stands for a cancelled dialog; a list, even an empty one, is a confirmed answer.
    std::optional<QList<bool>> ticks = QList<bool>{};
};

// Kopf-1 loses ALT and gets NEU, Kopf-2 loses GRUPPE and stays empty because employee 1 has
// nothing there for orders. Fuss-1 is the one real clash, BLEIBT with priority 0 against FUSS. A
// tick picks the employee's module; an unticked line and a cancel both keep the document's, and a
// cancel does not stop the take-over.
TEST_F(TextbausteineTest, AnOfferIntoAnOrderSettlesEachSlot) {
    const struct {
        const char* name;
        std::optional<QList<bool>> ticks;
        QStringList slots;
    } faelle[] = {
        {"left unticked", QList<bool>{false}, {"NEU", "", "BLEIBT", ""}},
        {"ticked", QList<bool>{true}, {"NEU", "", "FUSS", ""}},
        {"cancelled", std::nullopt, {"NEU", "", "BLEIBT", ""}},
    };
    for (const auto& c : faelle) {
        modi.clear();
        zeilen.clear();
        ticks = c.ticks;
        // The recorder's ALT goes with the source, GRUPPE with the group change; ZWEI is
        // employee 2's in another slot.
        dokument(1, 13, {},
                 {{"ErfasstBenutzerID", 2},
                  {"TBSKopf1IDa", "ALT"},
                  {"TBSKopf2IDa", "GRUPPE"},
                  {"TBSFuss1IDa", "BLEIBT"},
                  {"TBSFuss2IDa", "ZWEI"}});
        zielArt = 2;
        takeOver.TakeOverBeleg(true, false);
        ASSERT_EQ(belege().state(), State::Insert) << c.name;
        // Fuss-2 is the same in all three cases and is compared on its own below, so the fourth
        // string of the table takes no part.
        EXPECT_EQ(slots().mid(0, 3), c.slots.mid(0, 3)) << c.name;
        EXPECT_EQ(slots()[3], QStringLiteral("ZWEI")) << c.name;
        EXPECT_EQ(modi, QList<int>{10}) << c.name;
        EXPECT_EQ(zeilen, QStringList{"TBSFuss1IDa\tFuss-1\tFUSS\001Text FUSS\tBLEIBT\001Text "
                                      "BLEIBT"})
            << c.name;
        // Leaves insert state so that the next case can start another take-over.
        belege().cancel();
    }
}

// The recorder, employee 2, has ZWEI in another slot and for offers, so his settings alone would
// not remove it. It goes because employee 1, named in MitarbeiterID, has it as Kopf-2 for orders,
// the kind of the source. He has no Kopf-2 for invoices, so the slot ends empty.
TEST_F(TextbausteineTest, TheDocumentsEmployeeLosesHisModulesToo) {
    mitarbeiter(1, {{"TBSKopf22", "ZWEI"}});
    dokument(2, 13, {}, {{"ErfasstBenutzerID", 2}, {"MitarbeiterID", 1}, {"TBSKopf2IDa", "ZWEI"}});
    zielArt = 4;
    // Employee 1 keeps ZWEI for orders, so it goes; his invoice module WEG is missing.
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Textbaustein \"WEG\"")));
    takeOver.TakeOverBeleg(true, false);
    ASSERT_EQ(belege().state(), State::Insert);
    dialogs.verifyAllUsed();
    EXPECT_EQ(f("TBSKopf2IDa").asString(), QString());
    belege().cancel();
}

// The same clash of BLEIBT and FUSS as in the offer test, but the automatic run settles it for the
// employee, and the empty modi proves that the dialog stayed shut.
TEST_F(TextbausteineTest, AnAutomaticRunTakesTheEmployeesModuleWithoutAsking) {
    dokument(1, 13, {}, {{"TBSFuss1IDa", "BLEIBT"}});
    zielArt = 2;
    takeOver.GewaehlteArt = 2;
    takeOver.TakeOverBeleg(true, true);
    ASSERT_EQ(belege().state(), State::Insert);
    EXPECT_EQ(slots(), (QStringList{"NEU", "", "FUSS", ""}));
    EXPECT_TRUE(modi.isEmpty());
    belege().cancel();
}

// For kind 4 the employee's Kopf-1 is WEG, which has no record: BLEIBT stays, and its priority 0
// raises no question as there is nothing to choose. GELOESCHT is the document's own missing module
// and is cleared from the slot.
TEST_F(TextbausteineTest, EachMissingModuleIsReportedOnce) {
    beleg({{"TBSKopf1IDa", "BLEIBT"}, {"TBSKopf2IDa", "GELOESCHT"}});
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Textbaustein \"WEG\" der Mitarbeiters \"Chefin\"\rfür "
                                  "Rechnung / Kopf-1 nicht gefunden!"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der Kopf-2-Textbaustein \"GELOESCHT\" existiert nicht mehr "
                                  "und wird entfernt!"));
    vx::beleg::Textbausteine(kontext).ApplyMitarbeiterTextbausteine(QStringLiteral("4"), false,
                                                                    false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(slots(), (QStringList{"BLEIBT", "", "", ""}));
    EXPECT_TRUE(modi.isEmpty());
    belege().cancel();
}

TEST_F(TextbausteineTest, WithoutTheLoggedInEmployeeOnlyTheSourcesModulesGo) {
    // The user ID is global and outlives the test, so it is put back before the results are
    // checked.
    const int angemeldet = vx::core::toolsGlobals().CurrentUserID;
    vx::core::toolsGlobals().CurrentUserID = 99;
    beleg({{"TBSKopf1IDa", "ALT"}, {"TBSKopf2IDa", "GELOESCHT"}});
    // Sets by hand what describes the source: recorded by employee 2, kind 1. His Kopf-1 for that
    // kind is ALT, so ALT is cleared. GELOESCHT stays although it has no record, because without
    // an employee record the slots are not settled any further.
    kontext.uebernahme.QuelleErfasstBenutzerID = 2;
    module.zustand().Bezug.ArtID = 1;
    vx::beleg::Textbausteine(kontext).ApplyMitarbeiterTextbausteine(QStringLiteral("4"), true,
                                                                    false);
    vx::core::toolsGlobals().CurrentUserID = angemeldet;
    EXPECT_EQ(slots(), (QStringList{"", "GELOESCHT", "", ""}));
    belege().cancel();
}

// The address holds one marker character per kind, counted from 1: in "AB" kind 1 gets A and kind
// 2 gets B, while kind 4 lies past the end and gets none. No marker is QChar(0) in the state but
// an empty string in the field.
TEST_F(TextbausteineTest, TheMarkerOfTheDocumentsKind) {
    aendern(*dm->TAdressenLink, 1000, {{"BelegKennungIDa", "AB"}});
    const struct {
        int art;
        const char* kennung;
    } faelle[] = {{4, ""}, {2, "B"}, {1, "A"}};
    for (const auto& c : faelle) {
        EXPECT_EQ(vx::documents::BelegKennungDerArt(QStringLiteral("AB"), c.art),
                  c.kennung[0] ? QChar(QLatin1Char(c.kennung[0])) : QChar(0));
        // The X put in beforehand shows that an old marker is overwritten, and for kind 4 cleared.
        beleg({{"ArtID", c.art}, {"KennungIDa", "X"}});
        vx::beleg::Textbausteine(kontext).BelegKennungDerAdresse();
        EXPECT_EQ(f("KennungIDa").asString(), QString::fromLatin1(c.kennung)) << c.art;
        EXPECT_EQ(module.zustand().BelegKennungZeichen,
                  c.kennung[0] ? QChar(QLatin1Char(c.kennung[0])) : QChar(0));
        belege().cancel();
    }
}

}  // namespace
