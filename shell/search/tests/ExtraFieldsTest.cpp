/*
 * Checks the rules behind the extra-fields window without opening it: which rows and buttons a
 * mode has, how captions are captured, and what saving and deleting do. One table holds
 * definitions, values, change entries and deletion headers side by side, told apart by ChangeCount
 * and the link key, so applyExtraFeldRange has to come before a test reads or deletes rows through
 * `extra`. Saving and deleting act on the current row of the cursor they get and report through
 * message boxes, whose scripts have to be registered beforehand.
 */
#include "shell/search/ExtraFields.h"

#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vx::shell;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

constexpr int kKind = 10;
constexpr int kClient = 1;
const ExtraFeldKey kDefKey{-10000, QStringLiteral("X"), -1, -1};
const ExtraFeldKey kRecord{5, QStringLiteral("X"), -1, -1};
const ExtraFeldKey kOther{6, QStringLiteral("X"), -1, -1};

// An ExtraFelder table with two definitions of addresses, values of two addresses, a field's
// change entries and deletion headers.
class ExtraFieldsTest : public ::testing::Test {
protected:
    ExtraFieldsTest() : db(dir.path()) {
        for (const char* name : {"ExtraFelder", "Benutzer"}) {
            const auto* e =
                vx::core::schema::Catalogue::instance().byTable(QString::fromLatin1(name));
            db.createTable(dir.path(), e->definition(0));
        }
        extra = open("ExtraFelder");
        // A second cursor on the same table, so that its range and position are independent of
        // `extra`.
        link = open("ExtraFelder");
        benutzer = open("Benutzer");
        benutzer->append();
        benutzer->fieldByName("ID").setValue(3);
        benutzer->fieldByName("Name").setValue("Erika Muster");
        benutzer->post();

        add(0, kDefKey, "FARBE", "Lieblingsfarbe");
        add(0, kDefKey, "HOBBY", "Hobby");
        // Inserted as HOBBY, FARBE, ALT, but read back by identifier as ALT, FARBE, HOBBY.
        add(0, kRecord, "HOBBY", "Segeln");
        add(0, kRecord, "FARBE", "blau");
        add(0, kRecord, "ALT", "ohne Definition");
        add(0, kOther, "FARBE", "rot");
        add(0, kOther, "FARBE", "x", kKind + 1);  // another kind's value
        add(1, kRecord, "Name1", "Meier", kKind, 3);
        add(2, kRecord, "Name1", "Mayer", kKind, 4);
        add(1, kRecord, "Ort", "Bonn", kKind, 3);
        // The last key part puts the headers in order: 1999999998 sorts before 1999999999, so
        // Adresse 2 is listed ahead of Adresse 1.
        add(1, {-10000, ").(", -10000, 1999999999}, "Delete", "Adresse 1", kKind, 3);
        add(1, {-10000, ").(", -10000, 1999999998}, "Delete", "Adresse 2", kKind, 99);

        ctx.mandantId = kClient;
        ctx.kind = kKind;
        ctx.record = kRecord;
        ctx.definitionKey = kDefKey;
        ctx.caption = "Adresse 5";
    }

    std::unique_ptr<Table> open(const char* name) {
        auto t = std::make_unique<Table>(db);
        t->setFolder(dir.path());
        t->setTableName(QString::fromLatin1(name));
        t->open();
        return t;
    }

    // User 0 leaves ErfasstBenutzerID unset. The row is written through `extra`, which also moves
    // that cursor, so a test has to position `extra` again before acting on a current row.
    void add(int count, const ExtraFeldKey& key, const QString& ida, const QString& inhalt,
             int kind = kKind, int user = 0) {
        extra->append();
        auto set = [&](const char* f, const QVariant& v) {
            extra->fieldByName(QString::fromLatin1(f)).setValue(v);
        };
        set("ChangeCount", count);
        set("MandantID", kClient);
        set("LinkTable", kind);
        set("LinkID", key.linkId);
        set("LinkIDa", key.linkIda);
        set("LinkGruppeID", key.linkGruppeId);
        set("LinkBarcode", key.linkBarcode);
        set("IDa", ida);
        set("Inhalt", inhalt);
        if (user)
            set("ErfasstBenutzerID", user);
        extra->post();
    }

    // Walks the rows in the cursor's present range and leaves it at the end, so a caller that
    // needs a current row has to move it afterwards.
    QStringList shown(Table& t, const char* field = "Inhalt") {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName(QString::fromLatin1(field)).asString();
        return out;
    }

    // Counts through a fresh cursor without a range. The count of `extra` would cover just its
    // range and miss rows deleted elsewhere, such as the values that go with a definition.
    qint64 total() {
        Table t(db);
        t.setFolder(dir.path());
        t.setTableName("ExtraFelder");
        t.open();
        return t.recordCount();
    }

    vx::test::TempProgramFolder dir;
    vx::db::Database db;
    std::unique_ptr<Table> extra, link, benutzer;
    ExtraFeldKontext ctx;
};

TEST(KeepsChangeHistory, TheHistoryKinds) {
    // The kinds have gaps: 53 and 55 keep a history while 54 does not, and 110 is in while 111 is
    // out, so a plain range check on the kind would fail.
    for (int kind : {1, 2, 10, 11, 12, 13, 20, 50, 51, 52, 53, 55, 60, 67, 75, 76, 77, 110})
        EXPECT_TRUE(KeepsChangeHistory(kind)) << kind;
    for (int kind : {0, 3, 30, 40, 49, 54, 111, 112, 200})
        EXPECT_FALSE(KeepsChangeHistory(kind)) << kind;
}

TEST(CaptureExtraFieldContext, PrefixesDefinitionCaptionsAndKeepsTheDefinitionKey) {
    // Set beforehand because the capture is given no definition key and must leave the present one
    // alone.
    extraFieldContext().definitionKey = kDefKey;
    vx::core::RecordContext rc{kClient, kKind, 5, "X", -1, -1};
    CaptureExtraFieldContext(rc, true, "ADRESSEN");
    EXPECT_EQ(extraFieldContext().caption, "Felddefinition ADRESSEN");
    EXPECT_EQ(extraFieldContext().definitionKey.linkId, -10000);
    // An empty caption stays empty rather than becoming the bare prefix.
    CaptureExtraFieldContext(rc, true, "");
    EXPECT_EQ(extraFieldContext().caption, "");
    // Captured with false, the same record gives the caption without the prefix and clears the
    // flag that the earlier calls set.
    CaptureExtraFieldContext(rc, false, "Adresse 5");
    EXPECT_EQ(extraFieldContext().caption, "Adresse 5");
    EXPECT_FALSE(extraFieldContext().definition);
    EXPECT_EQ(extraFieldContext().record.linkId, 5);
}

TEST_F(ExtraFieldsTest, ModesShowTheirCaptionsButtonsAndRows) {
    // Installs a name source that outlives this call. Its answer ? would show up in the headline
    // if the wrong kind or the singular were asked for.
    setDatensatzArtName([](int kind, bool plural) {
        return kind == kKind && plural ? QStringLiteral("Adressen & Co") : QStringLiteral("?");
    });
    ExtraFeldKontext defs = ctx;
    defs.definition = true;
    defs.record = kDefKey;
    defs.caption = "Felddefinition ADRESSEN";

    struct Case {
        ExtraFeldMode mode;
        const ExtraFeldKontext* context;
        bool take, mayDelete;
        QString caption, headline;
        bool purple, centred;
        QString buttons;  // N E D T
        int help;
        QStringList rows;
    };
    // Values are listed by identifier. The change log puts ChangeCount 2 (Mayer) before 1 (Meier)
    // and leaves out the entry for Ort. The Deleted case has the right to delete and still shows
    // no button. Its ampersand is doubled because Qt can read a single one as a shortcut mark.
    const std::vector<Case> cases = {
        {ExtraFeldMode::Values,
         &ctx,
         false,
         false,
         "Extra-Felder",
         "  Adresse 5",
         false,
         false,
         "NED.",
         600,
         {"ohne Definition", "blau", "Segeln"}},
        {ExtraFeldMode::Definitions,
         &defs,
         false,
         false,
         "Extra-Felder",
         "Felddefinition ADRESSEN",
         true,
         true,
         "NED.",
         601,
         {"Lieblingsfarbe", "Hobby"}},
        {ExtraFeldMode::Definitions,
         &defs,
         true,
         false,
         "Extra-Felder",
         "Felddefinition ADRESSEN",
         true,
         true,
         "NEDT",
         601,
         {"Lieblingsfarbe", "Hobby"}},
        {ExtraFeldMode::ChangeLog,
         &ctx,
         false,
         false,
         "Feld-Änderungsprotokoll",
         "  Name1 (Adresse 5)",
         true,
         false,
         "....",
         602,
         {"Mayer", "Meier"}},
        {ExtraFeldMode::ChangeLog,
         &ctx,
         false,
         true,
         "Feld-Änderungsprotokoll",
         "  Name1 (Adresse 5)",
         true,
         false,
         "..D.",
         602,
         {"Mayer", "Meier"}},
        {ExtraFeldMode::Deleted,
         &ctx,
         false,
         true,
         "Gelöschte Datensätze",
         "Adressen && Co",
         true,
         true,
         "....",
         603,
         {"Adresse 2", "Adresse 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.help);
        // Name1 is passed in all modes, yet it may affect just the change log: the other headlines
        // and row lists are expected without it.
        const ExtraFeldView v = extraFeldView(c.mode, c.take, *c.context, "Name1", c.mayDelete);
        EXPECT_EQ(v.windowCaption, c.caption);
        EXPECT_EQ(v.headline, c.headline);
        EXPECT_EQ(v.headlinePurple, c.purple);
        EXPECT_EQ(v.headlineCentred, c.centred);
        const QString buttons = QString(v.newShown ? "N" : ".") + (v.editShown ? "E" : ".") +
                                (v.deleteShown ? "D" : ".") + (v.takeShown ? "T" : ".");
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(v.helpCode, c.help);
        applyExtraFeldRange(*extra, c.mode, *c.context, "Name1");
        EXPECT_EQ(shown(*extra), c.rows);
    }
    // Removing the name source brings back the fallback with the number and keeps the lambda from
    // reaching later tests.
    setDatensatzArtName({});
    EXPECT_EQ(DatensatzArtName(77, true), "- unbekannt - (77)");
}

TEST_F(ExtraFieldsTest, FieldLabelsAndEmployeeNames) {
    // FARBE also occurs as a value (blau, rot), so the lookup has to go by the definition key and
    // not by the identifier alone.
    EXPECT_EQ(extraFeldLabel(*link, ctx, "FARBE"), "Lieblingsfarbe");
    EXPECT_EQ(extraFeldLabel(*link, ctx, "ALT"), "ALT");  // its definition is gone
    EXPECT_EQ(EmployeeNameOf(*benutzer, 3), "Erika Muster");
    EXPECT_EQ(EmployeeNameOf(*benutzer, 99), "unbekannt (99)");
}

TEST_F(ExtraFieldsTest, NewValueRefusedWhenEveryDefinitionIsFilled) {
    EXPECT_TRUE(mayAddExtraFeldValue(1, 2));
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Information,
                   "Diesem Datensatz wurden bereits alle definierten Extra-Felder zugewiesen!");
    EXPECT_FALSE(mayAddExtraFeldValue(2, 2));
}

TEST_F(ExtraFieldsTest, SavingChecksAndKeyViolations) {
    applyExtraFeldRange(*extra, ExtraFeldMode::Values, ctx, {});
    struct Case {
        QString ida, inhalt;
        bool definition;
        ExtraFeldSave want;
        QString message;
    };
    // NEU has no definition and is saved all the same, so saving a value does not look for one.
    // FARBE passes the checks for missing input and fails on posting, as address 5 already has
    // blau under that identifier.
    const std::vector<Case> cases = {
        {"", "x", false, ExtraFeldSave::MissingIdentifier, "Geben Sie eine Kennung ein!"},
        {"NEU", "", false, ExtraFeldSave::MissingText, "Inhalt fehlt!"},
        {"FARBE", "grün", false, ExtraFeldSave::Failed,
         "Fehler beim Speichern des Eintrages!\nDieses Feld ist wahrscheinlich bereits "
         "zugewiesen."},
        {"NEU", "gelb", false, ExtraFeldSave::Saved, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ida.toStdString());
        vx::test::ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.expect(MessageKind::Error, c.message);
        extra->append();
        // Needs the freshly appended row; it fills the key fields from the context, so the test
        // sets just IDa and Inhalt.
        initExtraFeldRecord(*extra, ctx);
        extra->fieldByName("IDa").setValue(c.ida);
        extra->fieldByName("Inhalt").setValue(c.inhalt);
        EXPECT_EQ(saveExtraFeld(*extra, c.definition, "Inhalt"), c.want);
        if (c.want != ExtraFeldSave::Saved) {
            EXPECT_EQ(extra->state(), vx::db::State::Insert);  // stays for correction
            // The refused row is still pending and has to be dropped before the next append.
            extra->cancel();
        }
    }
    EXPECT_EQ(shown(*extra).size(), 4);

    ExtraFeldKontext defs = ctx;
    // The record key decides where the new row goes, while the `true` passed to saveExtraFeld
    // selects the treatment as a definition, including the wording of the message.
    defs.record = kDefKey;
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error,
                   "Fehler beim Speichern des Eintrages!\nDiese Kennung ist wahrscheinlich "
                   "bereits vergeben.");
    applyExtraFeldRange(*extra, ExtraFeldMode::Definitions, defs, {});
    extra->append();
    initExtraFeldRecord(*extra, defs);
    extra->fieldByName("IDa").setValue("hobby");  // upper-cased, then a duplicate
    extra->fieldByName("Inhalt").setValue("Freizeit");
    EXPECT_EQ(saveExtraFeld(*extra, true, "Bezeichnung"), ExtraFeldSave::Failed);
    extra->cancel();
}

TEST_F(ExtraFieldsTest, DeletingADefinitionWithValuesNeedsTheRight) {
    ExtraFeldKontext defs = ctx;
    defs.record = kDefKey;
    const qint64 before = total();
    // The two are blau and rot of addresses 5 and 6; the FARBE value of kind 11 is not counted.
    const QString head = "Zu dieser Kennung existieren 2 Einträge!\n";
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Error,
                       head + "Ihnen fehlen die nötige Rechte, diese zu löschen!");
        applyExtraFeldRange(*extra, ExtraFeldMode::Definitions, defs, {});
        // Deleting acts on the current row, which after setting the range is the first one.
        ASSERT_EQ(extra->fieldByName("IDa").asString(), "FARBE");
        EXPECT_EQ(deleteExtraFeldEntry(*extra, *link, defs, true, false), 0);
        EXPECT_EQ(total(), before);
    }
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Confirmation, head + "Wollen Sie diese wirklich löschen?",
                       DialogResult::Yes);
        // The second question is turned round: Yes means having changed one's mind and stops the
        // deletion.
        dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::Yes);
        EXPECT_EQ(deleteExtraFeldEntry(*extra, *link, defs, true, true), 0);
        EXPECT_EQ(total(), before);
    }
    {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Confirmation, head + "Wollen Sie diese wirklich löschen?",
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", DialogResult::No);
        // The three rows are the definition and its two values. The refused and the stopped
        // attempt left the cursor on FARBE, so no new range or position is needed.
        EXPECT_EQ(deleteExtraFeldEntry(*extra, *link, defs, true, true), 3);
        EXPECT_EQ(total(), before - 3);  // the other kind's FARBE stays
        EXPECT_EQ(shown(*extra), QStringList{"Hobby"});
    }
}

TEST_F(ExtraFieldsTest, DeletingASingleRowAsksTwice) {
    ExtraFeldKontext defs = ctx;
    defs.record = kDefKey;
    add(0, kDefKey, "LEER", "ohne Werte");
    struct Case {
        ExtraFeldMode mode;
        const ExtraFeldKontext* context;
        bool definition;
        DialogResult first, second;
        int deleted;
    };
    // None marks a second question that must not come, because a first No ends the matter. The
    // cases share one table: the third removes ALT, the first value in order, and the fourth
    // removes Mayer, the log entry with the highest ChangeCount.
    const std::vector<Case> cases = {
        {ExtraFeldMode::Values, &ctx, false, DialogResult::No, DialogResult::None, 0},
        {ExtraFeldMode::Values, &ctx, false, DialogResult::Yes, DialogResult::Yes, 0},
        {ExtraFeldMode::Values, &ctx, false, DialogResult::Yes, DialogResult::No, 1},
        {ExtraFeldMode::ChangeLog, &ctx, false, DialogResult::Yes, DialogResult::No, 1},
        {ExtraFeldMode::Definitions, &defs, true, DialogResult::Yes, DialogResult::No, 1},
    };
    for (const Case& c : cases) {
        vx::test::ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Confirmation, "Eintrag löschen?", c.first);
        if (c.second != DialogResult::None)
            dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?", c.second);
        applyExtraFeldRange(*extra, c.mode, *c.context, "Name1");
        if (c.definition) {
            // The range starts on FARBE, which has values and would lead to the question about
            // those instead.
            ASSERT_TRUE(extra->locate("IDa", {"LEER"}));
        }
        const qint64 before = total();
        // A definition without values goes without the right, like a single value.
        EXPECT_EQ(deleteExtraFeldEntry(*extra, *link, *c.context, c.definition, false), c.deleted);
        EXPECT_EQ(total(), before - c.deleted);
    }
}

}  // namespace
