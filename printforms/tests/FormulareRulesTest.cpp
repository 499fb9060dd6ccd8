/*
 * Exercises the rules of the form table through a real table: a test appends or edits a record,
 * posts it and reads back what the rules filled in, changed or refused. A refusal shows a message
 * and throws Aborted, so the expected message is registered before the call that triggers it. The
 * later tests cover the help text of a form and the change log, which needs a fixture of its own
 * with the log switched on. The employee's right to forms is shared state that both fixtures grant
 * and take back.
 */
#include "core/employees/EmployeeRights.h"
#include "core/protocol/FieldProtocol.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "printforms/DruckRules.h"
#include "printforms/FormulareRules.h"
#include "testsupport/client/ClientFixture.h"

using vx::db::State;
using vx::db::Table;
using vx::printforms::FormulareRules;
using vx::ui::MessageKind;

namespace {

// Installs the rules on the client's form table and grants the right that saving and deleting
// need. The destructor withdraws it so that it does not carry over into the next test.
class FormulareRulesTest : public vx::test::ClientFixture {
protected:
    FormulareRulesTest() : rules(*dm->TFormulare) {
        rules.install();
        if (!t().isOpen())
            t().open();
        vx::core::BenutzerRechte().ModulFormulare = true;
    }
    ~FormulareRulesTest() override { vx::core::BenutzerRechte().ModulFormulare = false; }
    Table& t() { return *dm->TFormulare; }
    vx::db::Field& f(const char* name) { return t().fieldByName(QString::fromLatin1(name)); }
    // A new form through the rules; the caller sets its fields, then it is saved.
    void insertForm(const char* key, const char* title = "Testformular") {
        // Appending already runs the new-record rule, so the defaults are in place before the key
        // and title are set, and a caller can overwrite them afterwards.
        t().append();
        f("IDa").setValue(QString::fromLatin1(key));
        f("Bezeichnung").setValue(QString::fromUtf8(title));
    }

    FormulareRules rules;
};

TEST_F(FormulareRulesTest, NewRecordDefaults) {
    // The selection gives type, table and file output, and the new record takes over all three.
    rules.auswahl() = {3, 10, 0};
    insertForm("L10");
    EXPECT_EQ(f("TypID").asInteger(), 3);
    EXPECT_EQ(f("TabellenNummer").asInteger(), 10);
    EXPECT_EQ(f("DateiAusgabe").asInteger(), 0);
    EXPECT_EQ(f("Aktiv").asInteger(), 1);
    EXPECT_EQ(f("Ausrichtung").asInteger(), 0);
    // The first ten tab texts are preset with their own number; the eleventh stays null.
    EXPECT_EQ(f("TabText1").asString(), "1");
    EXPECT_EQ(f("TabText10").asString(), "10");
    EXPECT_TRUE(f("TabText11").isNull());
    EXPECT_FALSE(f("ErfasstDatum").isNull()) << "a new record is stamped";
    t().post();

    // With the selection cleared, the next new record has to take its type from the record the
    // table stands on, which is therefore changed to type 20 with file output first.
    rules.ResetFormulareFilter();
    t().edit();
    f("TypID").setAsInteger(20);
    f("DateiAusgabe").setAsInteger(1);
    t().post();
    insertForm("R2");
    EXPECT_EQ(f("TypID").asInteger(), 20) << "the type of the record the table stood on";
    EXPECT_EQ(f("DateiAusgabe").asInteger(), 1);
    // The table number is not carried over from the previous record, unlike type and output.
    EXPECT_TRUE(f("TabellenNummer").isNull());
    t().cancel();
}

TEST_F(FormulareRulesTest, WithoutTheFormRightNothingIsSavedOrDeleted) {
    // This form is saved while the right still holds, so that there is something to edit and
    // delete without it.
    insertForm("F1", "alt");
    t().post();
    // The right is withdrawn after the rules were installed, which shows that they ask for it at
    // each save or delete.
    vx::core::BenutzerRechte().ModulFormulare = false;
    t().edit();
    f("Bezeichnung").setValue(QStringLiteral("neu"));
    dialogs.expect(MessageKind::Error, "Kein Zugriff!");
    EXPECT_THROW(t().post(), vx::db::Aborted);
    // A refused post leaves the record in editing, so the change is dropped before the deletion is
    // tried.
    t().cancel();
    dialogs.expect(MessageKind::Error, "Kein Zugriff!");
    EXPECT_THROW(t().deleteRecord(), vx::db::Aborted);
    insertForm("F2");
    dialogs.expect(MessageKind::Error, "Kein Zugriff!");
    EXPECT_THROW(t().post(), vx::db::Aborted);
    t().cancel();
    // Reading the table again compares what was stored, not what is left in the edit buffer: F1
    // must still exist with its old title.
    t().refresh();
    t().first();
    EXPECT_EQ(f("IDa").asString(), "F1");
    EXPECT_EQ(f("Bezeichnung").asString(), "alt");
    t().next();
    EXPECT_TRUE(t().eof()) << "F2 was not saved";
}

TEST_F(FormulareRulesTest, ALineSpacingBelowATenthIsRefused) {
    struct Case {
        QVariant abstand;
        bool saved;
    };
    // The limit itself is allowed: 0.09 is refused and 0.1 is saved. An empty spacing is allowed
    // too, so the check must not treat null as zero.
    const Case cases[] = {{0.09, false}, {QVariant(), true}, {0.1, true}, {1.5, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.abstand.toString().toStdString());
        // A key per case, Z1 to Z4, keeps the saved records apart. The temporary byte array lives
        // until the call ends, and insertForm has made its own string from it by then.
        insertForm(QStringLiteral("Z%1").arg(++n).toLatin1().constData());
        f("ZeilenAbstand").setValue(c.abstand);
        if (c.saved) {
            EXPECT_NO_THROW(t().post());
            EXPECT_EQ(t().state(), State::Browse);
        } else {
            dialogs.expect(MessageKind::Error, "Der Faktor für den Zeilenabstand ist zu klein!");
            EXPECT_THROW(t().post(), vx::db::Aborted);
            EXPECT_EQ(t().state(), State::Insert) << "the record stays in editing";
            // Without this the refused record would still be in insertion when the next case
            // appends.
            t().cancel();
        }
    }
}

TEST_F(FormulareRulesTest, SavingNormalisesExportAndWebShopForms) {
    struct Case {
        const char* what;
        int typ, datei;
        double bis;
        int zusammen;
        const char* tab1;
        double bisStored;
        int zusammenStored;
        const char* tab1Stored;
    };
    // For exports, a value out of range falls back to 1, not to the nearest limit: 5 becomes 1
    // although 4 is accepted. The first tab text is cut to one character, "ab" to "a". The same
    // values in a print form are kept, so the rule depends on the file output.
    const Case cases[] = {
        {"export out of range", 3, 1, 7, 5, "ab", 1, 1, "a"},
        {"export below range", 3, 1, -1, -2, ";", 1, 1, ";"},
        {"export in range", 3, 1, 4, 4, "", 4, 4, ""},
        {"print form untouched", 3, 0, 7, 5, "ab", 7, 5, "ab"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        insertForm(QStringLiteral("E%1").arg(++n).toLatin1().constData());
        // The type and output are set before the post, because the normalising happens on saving
        // and reads them there.
        f("TypID").setAsInteger(c.typ);
        f("DateiAusgabe").setAsInteger(c.datei);
        f("PosDruckenBis").setAsFloat(c.bis);
        f("PosZusammenhalten").setAsInteger(c.zusammen);
        f("TabText1").setValue(QString::fromLatin1(c.tab1));
        t().post();
        EXPECT_DOUBLE_EQ(f("PosDruckenBis").asFloat(), c.bisStored);
        EXPECT_EQ(f("PosZusammenhalten").asInteger(), c.zusammenStored);
        EXPECT_EQ(f("TabText1").asString(), QString::fromLatin1(c.tab1Stored));
    }
    // A form of type 24 loses its table number on saving, even one set by hand.
    insertForm("W24");
    f("TypID").setAsInteger(24);
    f("TabellenNummer").setAsInteger(5);
    t().post();
    EXPECT_TRUE(f("TabellenNummer").isNull());
}

TEST_F(FormulareRulesTest, CalculatedColumns) {
    // The hook answers "?" unless it is asked for kind 10 in the plural, so a wrong number or a
    // singular request would show up in the Tabelle column.
    rules.hooks().datensatzArtName = [](int kind, bool plural) {
        return kind == 10 && plural ? QStringLiteral("Artikel") : QStringLiteral("?");
    };
    insertForm("L1", "Preisliste");
    f("TypID").setAsInteger(3);
    f("TabellenNummer").setAsInteger(10);
    t().post();
    EXPECT_EQ(f("Typ").asString(), "Liste");
    EXPECT_EQ(f("Tabelle").asString(), "Artikel");
    EXPECT_EQ(f("BezeichnungGrid").asString(), "L1 - Preisliste");
    EXPECT_EQ(f("AktivGrid").asString(), "X");
    t().edit();
    f("Aktiv").setAsInteger(0);
    // Clearing the number must leave the column empty; the question mark of the hook would appear
    // if its answer were still used.
    f("TabellenNummer").clear();
    t().post();
    EXPECT_EQ(f("AktivGrid").asString(), "");
    EXPECT_EQ(f("Tabelle").asString(), "");
    t().edit();
    f("TypID").setAsInteger(28);
    t().post();
    EXPECT_EQ(f("Typ").asString(), "Lieferanten-Verbindlichkeiten") << "the whole name";
}

TEST_F(FormulareRulesTest, FilterFollowsTheDesignerOrTheSelection) {
    // One active print form, one active export and one inactive print form, so that each filter
    // below has something to hide.
    for (const auto& [key, typ, datei, aktiv] :
         {std::tuple{"D1", 1, 0, 1}, {"X1", 3, 1, 1}, {"D2", 1, 0, 0}}) {
        insertForm(key);
        f("TypID").setAsInteger(typ);
        f("DateiAusgabe").setAsInteger(datei);
        f("Aktiv").setAsInteger(aktiv);
        t().post();
    }
    // Walks the table under its current filter and leaves it at the end, so callers must not rely
    // on the current record afterwards.
    auto keys = [&] {
        QStringList out;
        for (t().first(); !t().eof(); t().next())
            out << f("IDa").asString();
        return out;
    };
    // Type 1 without file output keeps D1; X1 has another type and D2 is inactive.
    rules.auswahl() = {1, 0, 0};
    t().setFiltered(true);
    EXPECT_EQ(keys(), QStringList{"D1"});

    bool designer = true;
    // While this hook returns true, the designer's criteria decide and the selection, still set to
    // type 1, is ignored. The refresh makes the table apply the filter anew.
    rules.hooks().designerVisible = [&] { return designer; };
    rules.designerFilter().druckExport = 0;
    t().refresh();
    EXPECT_EQ(keys(), QStringList{"X1"}) << "nur Export";

    // The reset clears the selection and also switches the filter off, so all three forms appear,
    // including the inactive one.
    rules.ResetFormulareFilter();
    EXPECT_FALSE(t().filtered());
    EXPECT_EQ(rules.auswahl().typ, 0);
    EXPECT_EQ(keys().size(), 3);
}

}  // namespace

// The help of a print dialog: a hint by the employee's right while there is no form, the
// form's help text, or the message that the key names no form.
TEST_F(FormulareRulesTest, TheHelpOfAFormShowsItsTextOrSaysWhatIsMissing) {
    // Collects the texts handed to the callback, which separates a help text that was shown from a
    // message dialog.
    QStringList shown;
    const auto show = [&shown](const QString& text) { shown << text; };
    // A filter that matches no record stands for a table without forms.
    t().setFilter(QStringLiteral("IDa = 'keins'"));
    t().setFiltered(true);
    dialogs.expect(MessageKind::Information,
                   "Drücken Sie [F5], um das erste Formular für diese Funktion zu definieren.");
    vx::printforms::FormularHilfe(t(), QStringLiteral("H1"), show);
    // The hint to press F5 is of no use to an employee who may not define forms, so the message
    // changes with the right.
    vx::core::BenutzerRechte().ModulFormulare = false;
    dialogs.expect(MessageKind::Information, "Für diese Funktion ist kein Formular vorhanden!");
    vx::printforms::FormularHilfe(t(), QStringLiteral("H1"), show);
    // The filter would hide the new form, and saving it needs the right, so both are put back
    // first.
    t().setFiltered(false);
    vx::core::BenutzerRechte().ModulFormulare = true;

    insertForm("H1");
    f("Hilfe").setValue(QStringLiteral("Druckt die offenen Posten."));
    t().post();
    vx::printforms::FormularHilfe(t(), QStringLiteral("H1"), show);
    EXPECT_EQ(shown, QStringList{"Druckt die offenen Posten."});
    for (const char* key : {"H2", ""}) {
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral("Formular \"%1\" nicht gefunden!").arg(QString::fromLatin1(key)));
        vx::printforms::FormularHilfe(t(), QString::fromLatin1(key), show);
    }
    // The two unknown keys led to error messages and did not reach the callback, so the count
    // stays at one.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

namespace {

// Forms and print definitions with the field change log on.
class PrintFormProtocolTest : public vx::test::ClientFixture {
protected:
    // The log is switched on and its table created and opened before the protocol is built on it.
    // The rules are given the protocol before they are installed, and the tables they watch are
    // opened last.
    PrintFormProtocolTest() {
        ini->System.Protokoll = true;
        vx::db::Database& db = *dm->database();
        if (!db.tableExists(dm->programDir(), QStringLiteral("ExtraFelder")))
            db.createTable(
                dm->programDir(),
                vx::core::schema::Catalogue::instance().byTable(u"ExtraFelder")->definition(0));
        if (!dm->TExtraFelderLink->isOpen())
            dm->TExtraFelderLink->open();
        protocol = std::make_unique<vx::core::FieldProtocol>(*dm->TExtraFelderLink);
        formulare = std::make_unique<FormulareRules>(*dm->TFormulare);
        formulare->setChangeProtocol(protocol.get());
        formulare->install();
        druck = std::make_unique<vx::printforms::DruckRules>(*dm->TDruck, *dm->TDruckPositionen);
        druck->setChangeProtocol(protocol.get());
        druck->install();
        for (Table* t : {dm->TFormulare, dm->TDruck, dm->TDruckPositionen})
            if (!t->isOpen())
                t->open();
        vx::core::BenutzerRechte().ModulFormulare = true;
    }
    ~PrintFormProtocolTest() override {
        // The rules hold a bare pointer to the protocol and work on the fixture's tables, so they
        // go while both still exist.
        druck.reset();
        formulare.reset();
        vx::core::BenutzerRechte().ModulFormulare = false;
    }
    // The record kinds of the log's rows, in the order written.
    QList<int> loggedKinds() {
        Table& log = *dm->TExtraFelderLink;
        // The protocol writes through the same table, so it is read afresh before the rows are
        // counted off.
        log.refresh();
        QList<int> kinds;
        for (log.first(); !log.eof(); log.next())
            kinds << log.fieldByName(QStringLiteral("LinkTable")).asInteger();
        return kinds;
    }

    // Declared before the rules, so it is destroyed after them.
    std::unique_ptr<vx::core::FieldProtocol> protocol;
    std::unique_ptr<FormulareRules> formulare;
    std::unique_ptr<vx::printforms::DruckRules> druck;
};

}  // namespace

// An edited form, print definition or entry leaves its change in the log under its own kind.
TEST_F(PrintFormProtocolTest, EditsOfFormsAndPrintDefinitionsAreLogged) {
    struct Case {
        Table* table;
        int kind;
        QList<std::pair<const char*, QVariant>> fields;
    };
    // Forms log as kind 75, print definitions as 76 and their entries as 77. The entry comes last
    // because it names the definition LOG that the second case saved.
    const Case cases[] = {
        {dm->TFormulare, 75, {{"IDa", "LOG"}, {"Bezeichnung", "Vorher"}, {"ZeilenAbstand", 1.0}}},
        {dm->TDruck, 76, {{"IDa", "LOG"}, {"Bezeichnung", "Vorher"}}},
        {dm->TDruckPositionen,
         77,
         {{"DruckIDa", "LOG"}, {"Position", 1}, {"Bezeichnung", "Vorher"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Table& t = *c.table;
        t.append();
        for (const auto& [name, value] : c.fields)
            t.fieldByName(QString::fromLatin1(name)).setValue(value);
        t.post();
        // Looks for the case's own kind, since rows logged by earlier cases are still in the
        // table.
        EXPECT_FALSE(loggedKinds().contains(c.kind)) << "a new record is no change";
        t.edit();
        t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Nachher"));
        t.post();
        EXPECT_TRUE(loggedKinds().contains(c.kind));
    }
}
