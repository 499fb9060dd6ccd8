/*
 * Resolves references such as "I.3,5" or "10.Name1" in the value layer and compares the text, the
 * error boxes and whether the engine still runs. Most tests ask value() for one reference. Those
 * about flowing text put lines into the form state, print area 1 and read what the recording
 * device drew. Where the text alone does not tell enough, last() shows what the latest resolution
 * left behind. Tests replace single entries of values.sources() to control what a reference meets.
 */
#include "printforms/values/tests/ValueFixture.h"

#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"

#include <QRegularExpression>

namespace vx::test {
namespace {

class ReferenceTest : public ValueFixture {
protected:
    // Matches the beginning of the box alone, so cases need not spell out what may follow. The
    // escape keeps the dot in "10.NichtDa" from standing for any character.
    void expectStart(const QString& text) {
        dialogs.expectMatch(ui::MessageKind::Error,
                            QRegularExpression(u'^' + QRegularExpression::escape(text)));
    }
};

struct ReferenceCase {
    const char* reference;
    const char* text;
    const char* report;  // the start of the stopping box, empty for none
};

TEST_F(ReferenceTest, AReferenceGivesItsTextOrItsReport) {
    // The fixture's form names Integer3 "zaehler", so name and number reach the same 42. A width
    // fills with zeros but does not cut: ",5" gives 00042, ",1" still 42.
    values.run().vars().integers[3] = 42;
    // Witness for "I.2=a=b": the refused calculation must leave this 5 alone.
    values.run().vars().integers[2] = 5;
    run.markUsed(21);
    const ReferenceCase cases[] = {
        {"I.zaehler", "42", ""},
        {"I.3", "42", ""},
        {"i.ZAEHLER", "42", ""},
        {"I.3,5", "00042", ""},
        {"I.3,1", "42", ""},
        {"I.2=a=b", "", "Fehler in der Berechnung!\n\"a=b\""},
        {"E.1", "", "Ungültige Tabelle \"E\"!"},
        {"99999999999.Name1", "", "Ungültige Tabelle \"99999999999\"!"},
        {"Name1", "", "Punkt bei Zuweisung der Variable fehlt!\n\"Name1\""},
        {"I.Unbekannt", "", "Unbekannte Sondervariable!\n\"UNBEKANNT\""},
        {"I.15", "", "Unbekannte Sondervariable!\n\"15\""},
        {"s.-1", "", "Unbekannte Sondervariable!\n\"-1\""},
        // An empty name matches no unnamed variable.
        {"I.", "", "Unbekannte Sondervariable!"},
        {"200.Name1", "", "Unbekannte Tabelle \"200\"!"},
        {"21.Name1", "", "Unbekannte Tabelle \"21\"!"},
        {"10.NichtDa", "", "Fehler beim Zuweisen der Variable \"10.NichtDa\"\r"},
        {"10.Name1", "Müller", ""},
        {"B10.Name1", "", ""},
        {"10.Plz", "", ""},
        {"30.Zeile2", "Hauptstraße 1", ""},
        {"31.ArtikelIDa", "A1", ""},
        {"S.50,abc", "", ""},
        {"s.1,40", "", ""},
        {"x.EMAIL,50", "", ""},
        {"e", "1", ""},
    };
    for (const ReferenceCase& c : cases) {
        // A stopping report leaves Running false, so without this reset one refused reference
        // would spoil the cases after it.
        engine.Running = true;
        const QString report = QString::fromUtf8(c.report);
        // The box must be announced before value() runs; pending() at 0 afterwards shows that it
        // came.
        if (!report.isEmpty())
            expectStart(report);
        EXPECT_EQ(value(QString::fromUtf8(c.reference)), QString::fromUtf8(c.text)) << c.reference;
        EXPECT_EQ(dialogs.pending(), 0) << c.reference;
        // Text and flag are separate results: "10.Plz" and "E.1" both give an empty text, but of
        // these two only "E.1" stops the engine.
        EXPECT_EQ(engine.Running, report.isEmpty()) << c.reference;
    }
    // Nothing was written by the refused references.
    EXPECT_EQ(values.run().vars().integers[2], 5);
}

// The "@" names of the working-time table are the working-time module's print values while the
// module is there; without it the reference reports the missing module.
TEST_F(ReferenceTest, WorkingTimeNamesReadTheModulesPrintValues) {
    run.markUsed(7);
    bool there = true;
    QStringList asked;
    // Holds `asked` and `there` by reference, so the test can take the module away later without
    // setting the source again. No value means there is no module, while an empty text is an
    // answer: "@GZSALDO" prints nothing and the run goes on.
    values.sources().arbeitszeitVariable = [&](const QString& name) -> std::optional<QString> {
        asked << name;
        if (!there)
            return std::nullopt;
        return name.mid(1).toUpper() == u"KOMMT" ? QStringLiteral("5:30:00") : QString();
    };
    EXPECT_EQ(value(QStringLiteral("7.@kommt")), u"5:30:00");
    EXPECT_EQ(value(QStringLiteral("7.@GZSALDO")), u"");
    EXPECT_EQ(asked, (QStringList{"@kommt", "@GZSALDO"}));
    EXPECT_TRUE(engine.Running);
    there = false;
    expectStart(QStringLiteral("Fehler beim Zuweisen der Variable \"7.@kommt\"\rKein Datenmodul!"));
    EXPECT_EQ(value(QStringLiteral("7.@kommt")), u"");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The order table's three text names print their part as flowing text and give no value of
// their own; any other name is the table's field.
TEST_F(ReferenceTest, TheOrderTextNamesPrintTheirPartAsFlowingText) {
    // The init-capture copies the old source before the assignment replaces it; calling
    // values.sources().table from inside would end in this lambda again, without end. The order
    // table is answered with the positions table, so the field read at the end gives "A1" from
    // position 1.
    values.sources().table = [tables = values.sources().table, this](const QString& c) {
        return c == u"TAuftraege" ? dm->TBelegPositionen : tables(c);
    };
    values.sources().present = [](const TableDescriptor&) { return true; };
    values.sources().orderText = [](int part) {
        return QStringList{QString(), QStringLiteral("Saum kürzen"), QStringLiteral("pauschal"),
                           QStringLiteral("Ärmel")}
            .value(part);
    };
    // The last two lines spell one name in two ways, and both must reach part 3, "Ärmel". The "x"
    // shows that ordinary text still prints after flowing text, as an item of its own.
    const QStringList lines{"{X20}{V33.PRODUKTIONSHINWEIS,60}", "{X20}{V33.Preisfindung,60}",
                            "{X20}{V33.AENDERUNG,60}", "{X20}{V33.ÄNDERUNG,60}x"};
    state.form.formText = lines.join(u'\n');
    state.formLines = lines;
    in.areas().ResetFormularRun(true);
    in.page().setUpGeometry();
    in.areas().SetBereiche();
    run.markUsed(33);
    in.areas().PrintBereich(1);
    EXPECT_TRUE(engine.Running);
    QStringList gedruckt;
    // An entry reads "page x,y text"; taking everything from the third part on drops the position
    // but keeps the blank inside "Saum kürzen".
    for (const QString& zeile : model())
        gedruckt << zeile.section(u' ', 2);
    EXPECT_EQ(gedruckt,
              (QStringList{QStringLiteral("Saum kürzen"), QStringLiteral("pauschal"),
                           QStringLiteral("Ärmel"), QStringLiteral("Ärmel"), QStringLiteral("x")}));
    EXPECT_EQ(value(QStringLiteral("33.ArtikelIDa")), QStringLiteral("A1"));
}

// "#" + name prints the extra field of the table's current record: its present value, never
// an older one of its history nor another record's.
TEST_F(ReferenceTest, AnExtraFieldNamePrintsTheCurrentRecordsValue) {
    db::Table& extra = *dm->TExtraFelderLink;
    if (!extra.isOpen()) {
        const auto* entry =
            core::schema::Catalogue::instance().byTable(QStringLiteral("ExtraFelder"));
        extra.database().createTable(extra.folder(), entry->definition(0));
        extra.open();
    }
    const int client = core::recordContextClient(10);
    const auto add = [&](int changeCount, int address, const char* name, const char* content) {
        addPlain(extra, {{"ChangeCount", changeCount},
                         {"MandantID", client},
                         {"LinkTable", 10},
                         {"LinkID", address},
                         {"LinkIDa", "X"},
                         {"LinkGruppeID", -1},
                         {"LinkBarcode", -1},
                         {"IDa", name},
                         {"Inhalt", content}});
    };
    // The fixture stands on address 7. "Segeln" with change count 0 is its present value, "Reiten"
    // with 1 an older one, and "Lotse" belongs to address 8, so "10.#Beruf" comes out empty.
    add(0, 7, "HOBBY", "Segeln");
    add(1, 7, "HOBBY", "Reiten");
    add(0, 8, "BERUF", "Lotse");
    extra.refresh();
    // "30.#Hobby" asks the document table for a name stored under table 10 and finds nothing. A
    // missing extra field is no error: the text is empty and the engine runs on.
    const ReferenceCase cases[] = {
        {"10.#Hobby", "Segeln", ""},
        {"10.#HOBBY", "Segeln", ""},
        {"10.#Beruf", "", ""},
        {"30.#Hobby", "", ""},
    };
    for (const ReferenceCase& c : cases) {
        EXPECT_EQ(value(QString::fromUtf8(c.reference)), QString::fromUtf8(c.text)) << c.reference;
        EXPECT_TRUE(engine.Running) << c.reference;
    }
}

// A store of one module whose own text is German only, with an English translation.
class GreetingModules final : public TextModuleStore {
public:
    bool open() override { return true; }
    std::optional<TextModule> module(const QString& name) override {
        if (name != u"Gruss")
            return std::nullopt;
        return TextModule{QStringLiteral("Hallo"), false};
    }
    // For "D", the store's own language, there is no translation, and the module's own "Hallo" is
    // expected.
    std::optional<QString> translation(const QString& name, const QString& language) override {
        if (name == u"Gruss" && language == u"E")
            return QStringLiteral("Hello");
        return std::nullopt;
    }
    QString ownLanguage() override { return QStringLiteral("D"); }
};

// A document form's text module prints in the document's language, read from the document.
TEST_F(ReferenceTest, ATextModulePrintsInTheDocumentsLanguage) {
    static GreetingModules modules;  // the fixture's state keeps its address
    state.ports.modules = &modules;
    db::Table& b = *dm->TBelege;
    for (const char* language : {"E", "D"}) {
        SCOPED_TRACE(language);
        b.edit();
        b.fieldByName("SpracheIDa").setValue(QString::fromLatin1(language));
        b.post();
        const QStringList lines{"{TGruss}"};
        state.form.formText = lines.join(u'\n');
        state.formLines = lines;
        device.start(QStringLiteral("Test"), false);
        in.areas().ResetFormularRun(true);
        in.page().setUpGeometry();
        in.areas().SetBereiche();
        run.markUsed(30);
        in.areas().PrintBereich(1);
        EXPECT_TRUE(engine.Running);
        // Takes the last text drawn. With nothing drawn the index is -1 and value() gives an empty
        // text, so the check fails instead of reading outside the list.
        EXPECT_EQ(pageTexts().value(pageTexts().size() - 1),
                  language == QLatin1String("E") ? "Hello" : "Hallo");
    }
}

// "GLN" of a document sent to an additional address is that address's GLN, looked up apart
// from the address the cursor of additional addresses follows; otherwise the address's own.
TEST_F(ReferenceTest, TheGlnOfADocumentToAnAdditionalAddressIsThatAddresssOwn) {
    db::Table& a = *dm->TAdressen;
    a.edit();
    a.fieldByName("GLN").setValue(QStringLiteral("4000000000017"));
    a.post();
    dm->TAdressenLink->refresh();
    // Hangs on address 9 while the cursor set up below follows address 7, so a search through that
    // cursor would miss this record.
    addPlain(*dm->TZusatzadressen,
             {{"ID", 3}, {"AdresseID", 9}, {"Name1", "Lager"}, {"GLN", "4012345000009"}});
    db::Table& z = *dm->TZusatzadressen;
    z.refresh();
    z.setIndexName(QStringLiteral("AdresseIdx"));
    z.setMasterSource(dm->dataSource(dm->TAdressen));
    z.setMasterFields(QStringLiteral("ID"));
    db::Table& b = *dm->TBelege;
    // Without an additional address the address's own GLN counts; 3 finds the added record; 4
    // exists nowhere and gives an empty text, not the address's GLN as a substitute.
    const struct {
        QVariant zusatz;
        const char* gln;
    } cases[] = {{QVariant(), "4000000000017"}, {3, "4012345000009"}, {4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zusatz.toString().toStdString());
        b.edit();
        b.fieldByName("ZusatzadressID").setValue(c.zusatz);
        b.post();
        EXPECT_EQ(value(QStringLiteral("30.GLN")), QString::fromLatin1(c.gln));
        EXPECT_EQ(z.indexName(), QStringLiteral("AdresseIdx"));
        EXPECT_EQ(z.masterSource(), dm->dataSource(dm->TAdressen));
    }
}

TEST_F(ReferenceTest, OnlyTheEqualsSeparatorMakesAnAssignment) {
    values.run().vars().integers[2] = 5;
    // With nothing behind the "=" the number is cleared, 5 becoming 0, and nothing prints.
    EXPECT_EQ(value("I.2="), "");
    EXPECT_EQ(values.run().vars().integers[2], 0);
    // ",=L 05" is a fixed width, not a write.
    EXPECT_EQ(value("10.Name1,=L 10"), "Müller");
    EXPECT_EQ(state.out.fixedWidth, 10);
    EXPECT_TRUE(state.out.fixedRightAlign);
    values.run().vars().integers[1] = 3;
    EXPECT_EQ(value("I.1,=R 5"), "3");
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(values.run().vars().integers[1], 3);
}

TEST_F(ReferenceTest, TheEndRuleGivesTheRestOnlyToUsedTablesAndUnconsumedOptions) {
    run.TableUsed[12] = false;
    EXPECT_EQ(values.run().last.ReferenceRest, "");
    // Built on the fixture's own state and run, so last() sees what these direct calls leave. For
    // a field the returned text is the rest behind the separator; the value is read from
    // CurrentField.
    FormText text(state, values.run());
    ValueReferences references(state, values.run(), text);
    // Table 12 is not marked used: the call returns nothing and sets no field, yet last() keeps
    // the "40".
    EXPECT_EQ(references.ResolveValueReference("12.Name1,40", false, false), "");
    EXPECT_EQ(last().ReferenceRest, "40");
    EXPECT_EQ(last().CurrentField, nullptr);
    EXPECT_EQ(references.ResolveValueReference("10.Name1,40", false, false), "40");
    ASSERT_NE(last().CurrentField, nullptr);
    EXPECT_EQ(last().CurrentField->asString(), "Müller");
    EXPECT_FALSE(last().SondVar);
    // No source is told by its code alone: a manual field and a special share 21-25.
    // A special without value gives its rest to an assignment, and prints nothing.
    EXPECT_EQ(references.ResolveValueReference("S.50,abc", false, false), "abc");
    EXPECT_EQ(references.ResolveValueReference("M.1", false, false), "0");
    EXPECT_TRUE(last().SondVar);
    EXPECT_EQ(last().BufferIndex, 21);
    // A date variable starts empty (-1), as its reset leaves it.
    EXPECT_EQ(references.ResolveValueReference("D.1", false, true), "29.12.1899");
    EXPECT_EQ(last().BufferIndex, 21);
    // Assigning nothing brings the date back to its empty value: with 30.12.1899 as day 0, -1
    // prints as 29.12.1899.
    EXPECT_EQ(references.ResolveValueReference("D.1=", false, false), "");
    EXPECT_EQ(references.ResolveValueReference("D.1", false, false), "29.12.1899");
    EXPECT_EQ(last().BufferIndex, -39);
}

class FakeSpecials final : public SpecialValues {
public:
    std::optional<SpecialValue> special(FormState&, const QString& name, const QString&, bool,
                                        bool) override {
        // Noted before the check, so that names without a value, such as "54", show up in the list
        // too.
        names << name;
        if (name.toUpper() != u"DATUM")
            return std::nullopt;
        SpecialValue v;
        v.text = QStringLiteral("16.12.2026");
        return v;
    }
    QStringList names;
};

class FakeEvaluators final : public VariableEvaluators {
public:
    bool assign(FormState&, FormVariables& vars, QChar family, int index,
                const QString& rest) override {
        calls << QStringLiteral("%1.%2=%3").arg(family).arg(index).arg(rest);
        // The rest comes without the "=": for "I.zaehler=+2" it is "+2", mid(1) cuts the sign and
        // 2 is added. Other families are recorded but change no variable.
        if (family == u'I')
            vars.integers[std::size_t(index)] += rest.mid(1).toInt();
        return true;
    }
    QStringList calls;
};

TEST_F(ReferenceTest, SpecialsAndAssignmentsGoThroughTheirPorts) {
    EXPECT_EQ(value("I.1=+1"), "");
    EXPECT_FALSE(last().AssignmentHandled);
    FakeSpecials specials;
    FakeEvaluators evaluators;
    values.sources().specials = &specials;
    values.sources().evaluators = &evaluators;
    EXPECT_EQ(value("0.DATUM"), "16.12.2026");
    EXPECT_EQ(value("S.DATUM"), "16.12.2026");
    EXPECT_EQ(value("S.54"), "");
    EXPECT_EQ(specials.names, (QStringList{"DATUM", "DATUM", "54"}));
    EXPECT_EQ(value("I.zaehler=+2"), "");
    EXPECT_TRUE(last().AssignmentHandled);
    // The last argument makes this a probe, which must not reach the evaluator: one call is
    // recorded and the variable stands at 2, not 4. That call carries index 3, into which
    // "zaehler" was already turned.
    EXPECT_EQ(value("I.3=+2", false, true), "");
    EXPECT_EQ(evaluators.calls, (QStringList{"I.3=+2"}));
    EXPECT_EQ(value("I.3"), "2");
    EXPECT_EQ(value("s.4='a'+V10.Name1"), "");
    EXPECT_EQ(evaluators.calls.last(), "s.4='a'+V10.Name1");
}

TEST_F(ReferenceTest, APositionTotalAddsOncePerReferenceInDocumentFormsOnly) {
    // Position 1 has quantity 2 at a price of 5, so each reference adds 10: twice gives 20, a
    // probe adds nothing, and with FormType 5 the value prints as "10,00" without being added.
    value("31.GESAMTPREIS,2");
    value("31.GesamtPreis,2");
    EXPECT_DOUBLE_EQ(run.RunTotal[1], 20.0);
    value("31.GESAMTPREIS", false, true);
    EXPECT_DOUBLE_EQ(run.RunTotal[1], 20.0);
    run.FormType = 5;
    EXPECT_EQ(value("31.GESAMTPREIS,2"), "10,00");
    EXPECT_DOUBLE_EQ(run.RunTotal[1], 20.0);
}

class TextModuleTest : public ValueFixture {
protected:
    // Gives module "K1" a translation for "EN" alone. The client's language is "D", so a document
    // in "D" takes the module's own text.
    TextModuleTest() {
        setSystemSwitches("Sprachen=1");
        addPlain(*dm->TTextbausteine, {{"IDa", "K1"}, {"DruckText", "Kopftext"}});
        addPlain(*dm->TSprachen, {{"MandantID", 0},
                                  {"Table", 250},
                                  {"IDa", "K1"},
                                  {"SpracheIDa", "EN"},
                                  {"Sprachtext", "Header text"}});
        dm->TTextbausteine->refresh();
        dm->TSprachen->refresh();
        dm->Mandant.SpracheIDa = QStringLiteral("D");
    }
    void documentLanguage(const char* language) {
        db::Table& b = *dm->TBelege;
        b.edit();
        b.fieldByName("TBSKopf1IDa").setValue(QStringLiteral("K1"));
        b.fieldByName("SpracheIDa").setValue(QString::fromLatin1(language));
        b.post();
    }
    // Reads the text from the field the reference ended on, not from the returned rest; no field
    // gives an empty text.
    QString module(bool probe = false) {
        FormText text(state, values.run());
        ValueReferences references(state, values.run(), text);
        references.ResolveValueReference("30.tbskopf1,80", probe, false);
        return last().CurrentField ? last().CurrentField->asString() : QString();
    }
};

TEST_F(TextModuleTest, AHeaderModulePrintsInTheDocumentsLanguage) {
    documentLanguage("D");
    EXPECT_EQ(module(), "Kopftext");
    documentLanguage("EN");
    EXPECT_EQ(module(), "Header text");
    // "FR" has no translation. The probe runs before the box is announced and must fall back to
    // the module's own text silently; the real call falls back too, but reports it.
    documentLanguage("FR");
    EXPECT_EQ(module(true), "Kopftext");
    dialogs.expect(ui::MessageKind::Error,
                   "Zu Textbaustein \"K1\" ist kein Text für Sprache \"FR\" hinterlegt!");
    EXPECT_EQ(module(), "Kopftext");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(TextModuleTest, TheModuleMemoFlowsAtItsWidth) {
    documentLanguage("D");
    device.newPage();
    state.layer = 1;
    // The value itself is empty because the text goes straight to the page.
    EXPECT_EQ(value("30.TBSKOPF1,80"), "");
    EXPECT_EQ(pageTexts(), (QStringList{"Kopftext"}));
}

TEST_F(ReferenceTest, AnImportAssignmentGoesToTheImportAndPrintsNothing) {
    QStringList calls;
    // The import gets the table number, the field name and the raw text behind the "=", with the
    // "#" or the quotes still in it.
    values.sources().importField = [&](int table, const QString& field, const QString& text) {
        calls << QStringLiteral("%1 %2 %3").arg(table).arg(field, text);
    };
    engine.ImportMode = true;
    EXPECT_EQ(value("10.Name1=#3"), "");
    EXPECT_EQ(value("10.Aktiv='Nein'"), "");
    EXPECT_EQ(calls, (QStringList{"10 Name1 #3", "10 Aktiv 'Nein'"}));
    // Outside an import the same text reads the field.
    engine.ImportMode = false;
    calls.clear();
    EXPECT_EQ(value("10.Name1"), "Müller");
    EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
}  // namespace vx::test
