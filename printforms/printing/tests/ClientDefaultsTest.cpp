// What a client whose tables were just created starts with, through the hook the program
// installs when a client's tables open.
#include "platform/db/Table.h"
#include "printforms/printing/DocumentPrinting.h"
#include "testsupport/client/ClientFixture.h"

using vx::db::Table;

namespace {

// Fixture whose client 1 has been opened with the default-forms hook installed, so each test
// starts from the tables as the hook left them. mandant() reads the current client's record,
// wert() a record of any other table.
class ClientDefaultsTest : public vx::test::ClientFixture {
protected:
    // The check is an EXPECT because ASSERT returns from the function, which a constructor does
    // not allow.
    ClientDefaultsTest() {
        // The currency the quick set-up wrote before the client's tables were made.
        EXPECT_TRUE(mandanten().locate("ID", {1}));
        mandanten().edit();
        mandanten().fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("€"));
        mandanten().post();
        // Has to come before openClient(), since the hook runs when the client's tables open.
        vx::printforms::installDefaultForms(*dm);
        openClient(1);
    }
    // A derived destructor runs before the base one, so the hook is gone by the time the client
    // fixture is torn down.
    ~ClientDefaultsTest() override { dm->hooks().clientTablesOpened = nullptr; }

    QVariant mandant(const QString& field) {
        // Without a matching record value(0) yields an invalid QVariant, which toString() turns
        // into an empty text.
        return dm->TMandanten->lookup("ID", {dm->Mandant.ID}, field).value(0);
    }
    // The value of `field` in the record of `table` whose `keys` are `values`; invalid when
    // there is none.
    QVariant wert(Table* table, const char* keys, const QVariantList& values, const char* field) {
        // A second table object on the same folder and name, opened anew for each call, so that
        // the search does not move the data module's cursor.
        Table t(*dm->database());
        t.setFolder(table->folder());
        t.setTableName(table->tableName());
        t.open();
        if (!t.locate(QString::fromLatin1(keys), values))
            return {};
        return t.fieldByName(QString::fromLatin1(field)).value();
    }
};

}  // namespace

TEST_F(ClientDefaultsTest, ANewClientHasWhatAnInvoiceNeeds) {
    // One expected field value: `key` holds the values for the fields named in `keys`, in the same
    // order, as "Kennung;IDa" goes with 3 and "D". A null `expected` stands for a field that must
    // be empty.
    struct Row {
        Table* table;
        const char* keys;
        QVariantList key;
        const char* field;
        QVariant expected;
    };
    const Row rows[] = {
        {dm->TMwStSaetze, "ID", {1}, "MwStSatzAlt", 19.0},
        {dm->TMwStSaetze, "ID", {1}, "FiBuKontoVK", QVariant()},
        {dm->TMwStSaetze, "ID", {2}, "MwStSatzAlt", 7.0},
        {dm->TMwStSaetze, "ID", {2}, "FiBuKontoEK", QVariant()},
        {dm->TWaehrungen, "IDa", {"€"}, "Umrechnung", 1.0},
        {dm->TWaehrungen, "IDa", {"€"}, "NachkommaStellen", 2},
        {dm->TLaender, "IDa", {"D"}, "WaehrungIDa", "€"},
        {dm->TELLink, "Kennung;IDa", {3, "D"}, "Bezeichnung", "Deutsch"},
        {dm->TELLink, "Kennung;IDa", {3, "D"}, "Permanent", false},
        {dm->TZahlungsbedingungen, "IDa", {"N14"}, "Bezeichnung", "14 Tage netto"},
        {dm->TZahlungsbedingungen, "IDa", {"N14"}, "NettoTage", 14},
        {dm->TDruck, "IDa", {"Rechnung"}, "Bezeichnung", "Rechnung (PDF)"},
        {dm->TDruckPositionen, "DruckIDa", {"Rechnung"}, "Drucker", 8},
        {dm->TDruckPositionen, "DruckIDa", {"Rechnung"}, "FormularIDa", QVariant()},
        {dm->TDruckPositionen, "DruckIDa", {"Lieferung"}, "Drucker", 8},
        {dm->TDruckPositionen, "DruckIDa", {"Gutschrift"}, "Inaktiv", false},
        // The dunning letter on the employee's first printer.
        {dm->TDruck, "IDa", {"Mahnung"}, "Bezeichnung", "Mahnung"},
        {dm->TDruckPositionen, "DruckIDa", {"Mahnung"}, "Drucker", 1},
        {dm->TFormulare, "IDa", {"Mahnung"}, "TypID", 2},
        // The account statement likewise, on the dunning body.
        {dm->TDruck, "IDa", {"KtoAuszug"}, "Bezeichnung", "Kontoauszug"},
        {dm->TDruckPositionen, "DruckIDa", {"KtoAuszug"}, "Drucker", 1},
        {dm->TFormulare, "IDa", {"KtoAuszug"}, "TypID", 2},
        {dm->TFormulare, "IDa", {"KtoAuszug"}, "TabellenNummer", 40},
    };
    for (const Row& r : rows) {
        const QVariant v = wert(r.table, r.keys, r.key, r.field);
        const std::string where = r.table->tableName().toStdString() + "." + r.field;
        // An invalid value is null as well, so this branch would also pass for a record that is
        // not there. That is why each null row has a neighbour that checks a filled field of the
        // same record.
        if (r.expected.isNull()) {
            EXPECT_TRUE(v.isNull()) << where;
        } else {
            // Stops the test at the first missing record; a wrong value below only marks it failed
            // and lets the other rows run.
            ASSERT_TRUE(v.isValid()) << where << " missing";
            // Compared as text, so the field's number type need not match that of the row: 19.0
            // and 19 both read "19".
            EXPECT_EQ(v.toString(), r.expected.toString()) << where;
        }
    }
    // The client names them for its new records and its printing.
    const std::pair<const char*, QVariant> felder[] = {
        {"SpracheIDa", "D"},
        {"LandIDa", "D"},
        {"MwStSatzID", 1},
        {"ZahlungsbedingungIDa", "N14"},
        {"Druck1", "Angebot"},
        {"Druck3", "Lieferung"},
        {"Druck4", "Rechnung"},
        {"Druck8", "Gutschrift"},
        {"Formular4", "Rechnung"},
        {"Druck9", ""},
        {"FormularMahn1", "Mahnung"},
        {"DruckMahn1", "Mahnung"},
        {"FormularMahn4", "Mahnung"},
        {"DruckMahn4", "Mahnung"},
        {"FormularKontoauszug", "KtoAuszug"},
        {"DruckKontoauszug", "KtoAuszug"},
    };
    for (const auto& [field, expected] : felder)
        EXPECT_EQ(mandant(QString::fromLatin1(field)).toString(), expected.toString()) << field;
}

// Removed is removed: opening the client again brings nothing back, and a slot the user
// emptied stays empty.
TEST_F(ClientDefaultsTest, RemovedDefaultsDoNotComeBack) {
    // ASSERT_TRUE leaves only this lambda: when the record is not found nothing is deleted, but
    // the test itself runs on.
    const auto loeschen = [this](Table* t, const char* keys, const QVariantList& values) {
        t->refresh();
        ASSERT_TRUE(t->locate(QString::fromLatin1(keys), values)) << t->tableName().toStdString();
        t->deleteRecord();
    };
    loeschen(dm->TMwStSaetze, "ID", {2});
    loeschen(dm->TLaender, "IDa", {"D"});
    loeschen(dm->TZahlungsbedingungen, "IDa", {"N14"});
    loeschen(dm->TDruck, "IDa", {"Rechnung"});
    ASSERT_TRUE(dm->TMandanten->locate("ID", {1}));
    dm->TMandanten->edit();
    // Druck4 held the key "Rechnung", whose print definition was deleted above; Druck1 is left
    // alone for comparison.
    dm->TMandanten->fieldByName(QStringLiteral("Druck4")).clear();
    dm->TMandanten->fieldByName(QStringLiteral("SpracheIDa")).clear();
    dm->TMandanten->post();

    // The hook is still installed, so it meets tables that already exist.
    openClient(1);
    EXPECT_FALSE(wert(dm->TMwStSaetze, "ID", {2}, "ID").isValid());
    // Rate 1 was not deleted. Finding it shows that wert() still reads the table and that the
    // missing rate 2 is no accident.
    EXPECT_TRUE(wert(dm->TMwStSaetze, "ID", {1}, "ID").isValid());
    EXPECT_FALSE(wert(dm->TLaender, "IDa", {"D"}, "IDa").isValid());
    EXPECT_FALSE(wert(dm->TZahlungsbedingungen, "IDa", {"N14"}, "IDa").isValid());
    EXPECT_FALSE(wert(dm->TDruck, "IDa", {"Rechnung"}, "IDa").isValid());
    EXPECT_EQ(mandant("Druck4").toString(), "");
    EXPECT_EQ(mandant("SpracheIDa").toString(), "");
    EXPECT_EQ(mandant("Druck1").toString(), "Angebot");
}
