#include "stock/booking/ArtikelReservierung.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/DocumentModule.h"
#include "documents/FilterAus.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>
#include <memory>

namespace {

using vx::db::Table;
using vx::test::FieldValues;
using vx::ui::MessageKind;

// Delivery documents edited through the position rules, with the reservations the program
// installs: articles A and B keep stock, S is a set of E1 and E2, D is a service.
class ArtikelReservierungTest : public vx::test::ClientFixture {
protected:
    ArtikelReservierungTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn),
          module(*dm),
          reservierung(*dm, module.positionRegeln()) {
        module.install();
        reservierung.installieren();
        module.schalter().PositionsPruefung = false;
        ini->Belege.ArtikelReservierung = true;
        dm->Mandant.InventurDatum = QDate(2026, 1, 1);
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        const std::pair<const char*, int> artikel[] = {{"A", 2},  {"B", 2},  {"S", 5},
                                                       {"E1", 2}, {"E2", 4}, {"D", 6}};
        for (const auto& [ida, typ] : artikel)
            add(*dm->TArtikel,
                {{"IDa", QString::fromLatin1(ida)}, {"ArtikelTyp", typ}, {"Bestand", 100.0}});
    }

    Table& positionen() { return *dm->TBelegPositionen; }
    vx::db::Field& p(const char* name) { return positionen().fieldByName(name); }

    // A delivery document of `art` dated `datum`, current and in edit state.
    void beleg(int art = 3, QDate datum = QDate(2026, 4, 1)) {
        ++nr;
        const int gruppe = art == 3 ? 3 : 4;
        add(*dm->TBelege, {{"GruppeID", gruppe},
                           {"ID", nr},
                           {"ArtID", art},
                           {"Status", 1},
                           {"StatusGruppe", 1},
                           {"AdresseID", 1000},
                           {"Belegdatum", datum},
                           {"WaehrungIDa", "EUR"}});
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, nr}));
        dm->TBelege->edit();
    }
    // A saved position of the current document; `id2` makes it element `id2` of position `set`.
    void position(const char* artikel, double menge, int set = 0, int id2 = 0) {
        positionen().append();
        const int typ = artikelWert(artikel, "ArtikelTyp").toInt();
        if (id2 > 0) {
            p("ID").setValue(set);
            p("ID2").setValue(id2);
        }
        p("ArtikelIDa").setValue(QString::fromLatin1(artikel));
        p("ArtikelTyp").setValue(typ);
        p("MwStSatzID").setValue(1);
        p("Menge").setValue(menge);
        positionen().post();
    }
    // Puts the current document's position of `artikel` in edit.
    void bearbeiten(const char* artikel) {
        ASSERT_TRUE(positionen().locate("ArtikelIDa", {QString::fromLatin1(artikel)}));
        positionen().edit();
    }
    QVariant artikelWert(const char* ida, const char* field) {
        Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(QStringLiteral("Artikel"));
        t.open();
        if (!t.locate("IDa", {QString::fromLatin1(ida)}))
            return {};
        return t.fieldByName(QString::fromLatin1(field)).value();
    }
    double reserviert(const char* ida) { return artikelWert(ida, "Reserviert").toDouble(); }
    void setzen(const char* ida, double wert) {
        Table t(*dm->database());
        t.setFolder(dm->TArtikel->folder());
        t.setTableName(QStringLiteral("Artikel"));
        t.open();
        ASSERT_TRUE(t.locate("IDa", {QString::fromLatin1(ida)}));
        t.edit();
        t.fieldByName(QStringLiteral("Reserviert")).setValue(wert);
        t.post();
    }
    int gespeichert() {
        Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        return t.recordCount();
    }

    vx::documents::DocumentModule module;
    vx::stock::ArtikelReservierung reservierung;
    int nr = 0;
};

TEST_F(ArtikelReservierungTest, APositionsChangeMovesTheReservationOfItsArticles) {
    // 5 pieces, then 3.
    beleg();
    position("A", 5);
    EXPECT_DOUBLE_EQ(reserviert("A"), 5);
    bearbeiten("A");
    p("Menge").setValue(3.0);
    positionen().post();
    EXPECT_DOUBLE_EQ(reserviert("A"), 3);

    // Another article: all of the old one's goes, the new quantity comes on the new one.
    bearbeiten("A");
    p("ArtikelIDa").setValue(QStringLiteral("B"));
    p("Menge").setValue(3.0);
    positionen().post();
    EXPECT_TRUE(artikelWert("A", "Reserviert").isNull());
    EXPECT_DOUBLE_EQ(reserviert("B"), 3);

    // A set reserves its elements per set: 1 set of 3 and 4, then 2 sets.
    position("S", 1);
    position("E1", 3, 2, 1);
    position("E2", 4, 2, 2);
    EXPECT_DOUBLE_EQ(reserviert("E1"), 3);
    EXPECT_DOUBLE_EQ(reserviert("E2"), 4);
    EXPECT_TRUE(artikelWert("S", "Reserviert").isNull());
    bearbeiten("S");
    p("Menge").setValue(2.0);
    positionen().post();
    EXPECT_DOUBLE_EQ(reserviert("E1"), 6);
    EXPECT_DOUBLE_EQ(reserviert("E2"), 8);

    // Deleting an element releases what it reserves for both sets.
    {
        // The editor shows elements only with their set; its deletion takes them all the same.
        vx::documents::FilterAus alle(positionen());
        bearbeiten("E2");
        positionen().cancel();
        positionen().deleteRecord();
    }
    EXPECT_TRUE(artikelWert("E2", "Reserviert").isNull());
    EXPECT_DOUBLE_EQ(reserviert("E1"), 6);
}

TEST_F(ArtikelReservierungTest, AReleaseOfMoreThanIsReservedEmptiesItWithAReport) {
    beleg();
    position("A", 5);
    setzen("A", 2);
    bearbeiten("A");
    positionen().cancel();
    dialogs.expect(MessageKind::Error,
                   "Artikel-Reservierung (Edit) ins Negative!\nIst: 2, Freigabe: 5\nFühren Sie "
                   "eine Prüfung der Reservierung (Edit) durch.");
    positionen().deleteRecord();
    EXPECT_TRUE(artikelWert("A", "Reserviert").isNull());
    dialogs.verifyAllUsed();

    // Exactly what is reserved goes without a word.
    position("A", 5);
    bearbeiten("A");
    positionen().cancel();
    positionen().deleteRecord();
    EXPECT_TRUE(artikelWert("A", "Reserviert").isNull());
}

TEST_F(ArtikelReservierungTest, SomePositionsReserveNothing) {
    struct Case {
        const char* what;
        const char* artikel;
        int art;
        QDate datum;
        bool umwandlung;
    };
    const Case cases[] = {
        {"a service", "D", 3, QDate(2026, 4, 1), false},
        {"dated on the stock-taking", "A", 3, QDate(2026, 1, 1), false},
        {"while an order is converted", "A", 3, QDate(2026, 4, 1), true},
        {"an invoice of kind 4", "A", 4, QDate(2026, 4, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg(c.art, c.datum);
        module.positionRegeln().UmwandlungLaeuft = c.umwandlung;
        position(c.artikel, 5);
        EXPECT_TRUE(artikelWert(c.artikel, "Reserviert").isNull());
        module.positionRegeln().UmwandlungLaeuft = false;
        dm->TBelege->post();
    }
    // A cash sale reserves.
    beleg(6);
    position("A", 5);
    EXPECT_DOUBLE_EQ(reserviert("A"), 5);
}

// The reservation is written with the position's save or deletion, or not at all.
TEST_F(ArtikelReservierungTest, AFailedWriteOfThePositionMovesNoReservation) {
    beleg();
    position("A", 5);
    {
        vx::test::SchreibFehler fehler(*dm, {QStringLiteral("BelegPositionen")});
        fehler.arm(1);
        bearbeiten("A");
        positionen().cancel();
        EXPECT_ANY_THROW(positionen().deleteRecord());
        ASSERT_TRUE(fehler.fired());
        EXPECT_DOUBLE_EQ(reserviert("A"), 5) << "a delete that fails releases nothing";
        EXPECT_EQ(gespeichert(), 1);

        fehler.arm(1);
        positionen().append();
        p("ArtikelIDa").setValue(QStringLiteral("B"));
        p("ArtikelTyp").setValue(2);
        p("MwStSatzID").setValue(1);
        p("Menge").setValue(4.0);
        EXPECT_ANY_THROW(positionen().post());
        ASSERT_TRUE(fehler.fired());
        EXPECT_TRUE(artikelWert("B", "Reserviert").isNull())
            << "a save that fails reserves nothing";
        positionen().cancel();
    }
    // An article that cannot take the change keeps the position from being saved.
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Artikel")});
    fehler.arm(1);
    bearbeiten("A");
    p("Menge").setValue(3.0);
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression("BelPosEdit: Fehler beim Buchen der Reservierung!"));
    EXPECT_THROW(positionen().post(), vx::db::Aborted);
    positionen().cancel();
    EXPECT_DOUBLE_EQ(reserviert("A"), 5);
    Table t(*dm->database());
    t.setFolder(dm->TBelegPositionen->folder());
    t.setTableName(QStringLiteral("BelegPositionen"));
    t.open();
    ASSERT_TRUE(t.locate("ArtikelIDa", {QStringLiteral("A")}));
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Menge")).asFloat(), 5);
    dialogs.verifyAllUsed();
}

}  // namespace
