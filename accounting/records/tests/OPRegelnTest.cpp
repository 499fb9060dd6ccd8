/*
 * Checks the accounting record rules on table cursors: each test writes rows through the fixture's
 * tables and reads back what the rules made of them. The fixture installs the rules before a test
 * body runs and stores the client, currency and address rows they look up. Tests then steer the
 * rules through shared state: the current address, payment or item row, the switch between
 * receivables and payables, the state object and the payment-date port. Values go in between
 * append or edit and post, and a refused post is followed by a cancel.
 */
#include "accounting/records/OPRegeln.h"
#include "accounting/records/RegelCursor.h"

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <map>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::MessageKind;

// What every stored payment carries besides what a test looks at.
void zahlungVollstaendig(Table& z) {
    const std::pair<const char*, QVariant> vorgaben[] = {{"AdresseID", 1001},
                                                         {"Datum", QDate(2025, 1, 2)},
                                                         {"WaehrungIDa", QStringLiteral("EUR")},
                                                         {"ZahlungsArtIDa", QStringLiteral("BEZ")}};
    // Only null fields are filled, so a test sets its own values first and calls this before the
    // post: a payment given JPY keeps it and does not become EUR. A field that has to stay empty
    // must be cleared after the call.
    for (const auto& [name, wert] : vorgaben) {
        vx::db::Field& f = z.fieldByName(QString::fromLatin1(name));
        if (f.isNull())
            f.setValue(wert);
    }
}
namespace r = vx::accounting::records;

QVariant wert(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).value();
}

class OPRegelnTest : public vx::test::ClientFixture {
public:
    OPRegelnTest() : regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", QStringLiteral("JPY")}, {"NachkommaStellen", 0}});
        Table m(*dm->database());
        m.setFolder(dm->TMandanten->folder());
        m.setTableName(dm->TMandanten->tableName());
        m.open();
        EXPECT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m.edit();
        // Ten days lie between due date and reminder, and the expected dates rest on it: 14
        // February plus 10 gives 24 February.
        m.fieldByName(QStringLiteral("MahnTage1")).setValue(10);
        m.post();
        // Address 1001 has no creditor account, name or town; 1002 carries the dunning stop and
        // account 70002. Choosing between them reaches both outcomes of a rule.
        addPlain(*dm->TAdressen,
                 {{"ID", 1001}, {"MatchCode", QStringLiteral("MUSTER")}, {"Mahnstopp", false}});
        addPlain(*dm->TAdressen, {{"ID", 1002},
                                  {"MatchCode", QStringLiteral("STOPP")},
                                  {"Mahnstopp", true},
                                  {"KreditorenKonto", 70002}});
    }

    // A receivable as booking leaves it before its save.
    void forderung(Table& op, int adresse, double bezahlt) {
        // Type, status, dunning status and document number are not set here, so what a test reads
        // in them was derived during append or post. The cursor stays on the new row, and callers
        // rely on that to read its ID.
        op.append();
        op.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
        op.fieldByName(QStringLiteral("BelegID")).setValue(4711);
        op.fieldByName(QStringLiteral("BelegDatum")).setValue(QDate(2025, 1, 15));
        op.fieldByName(QStringLiteral("Valuta")).setValue(QDate(2025, 1, 15));
        op.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("EUR"));
        op.fieldByName(QStringLiteral("Betrag")).setValue(1404.004);
        // The longer net period decides the due date: 15 January plus 30 days is 14 February,
        // where the 14 discount days would give 29 January.
        op.fieldByName(QStringLiteral("NettoTage")).setValue(30);
        op.fieldByName(QStringLiteral("SkontoTage")).setValue(14);
        op.fieldByName(QStringLiteral("BisherBezahlt")).setValue(bezahlt);
        op.post();
    }

    r::OPRegeln regeln;
};

// The rules run on the list's cursor and on a writer's own cursor alike.
TEST_F(OPRegelnTest, JederCursorLeitetDenPostenAb) {
    // The second cursor has its own position and edit state on the same table. It must outlive the
    // loop, which holds only a raw pointer to it.
    std::unique_ptr<Table> eigener = r::regelCursor(*dm->TOffenePosten);
    for (Table* op : {dm->TOffenePosten, eigener.get()}) {
        SCOPED_TRACE(op == eigener.get() ? "eigener Cursor" : "Liste");
        forderung(*op, 1001, 0);
        EXPECT_EQ(wert(*op, "OPArt").toString(), u"O");
        EXPECT_EQ(wert(*op, "Status").toString(), u"O");
        EXPECT_EQ(wert(*op, "MahnStatus").toString(), u"O");
        EXPECT_EQ(wert(*op, "Betrag").toDouble(), 1404.0);
        EXPECT_EQ(wert(*op, "BelegNummer").toString(), u"4711");
        // The number is a day count of the document date with 30 December 1899 as day 0: 1 January
        // 2025 is 45658, and 14 days later is 45672.
        EXPECT_EQ(wert(*op, "LfdNr").toInt(), 45672);
        EXPECT_EQ(wert(*op, "Bankeinzug").toInt(), 0);
        EXPECT_EQ(wert(*op, "NaechsteFaelligkeit").toDate(), QDate(2025, 2, 14));
        EXPECT_EQ(wert(*op, "NaechsteMahnung").toDate(), QDate(2025, 2, 24));
        EXPECT_EQ(wert(*op, "NaechsteMahnungIndex").toDate(), QDate(2025, 2, 24));
        EXPECT_FALSE(wert(*op, "ErfasstDatum").isNull());
    }
    // Shown values come with every read of the list's and the dunning view's records.
    Table& liste = *dm->TOffenePosten;
    EXPECT_EQ(wert(liste, "ZahlungText").toString(), u"noch offen 1.404,00 EUR");
    // Address 1001 exists but has no name, postcode or town, so only the separators between the
    // empty parts remain. An address that is not stored gives a text with its number instead.
    EXPECT_EQ(wert(liste, "Adresse").toString(), u",   ");
    // The remaining amounts show in the amount's currency format, set after the fields were made.
    const QString format = QStringLiteral("#,###,##0.00");
    liste.fieldByName(QStringLiteral("Betrag")).setDisplayFormat(format);
    dm->TOPMahn->fieldByName(QStringLiteral("Betrag")).setDisplayFormat(format);
    const QVariant id = wert(liste, "ID");
    liste.refresh();
    ASSERT_TRUE(liste.locate(QStringLiteral("ID"), {id}));
    // As a list reads its rows: the values, then the texts.
    EXPECT_EQ(wert(liste, "NochOffen").toDouble(), 1404.0);
    EXPECT_EQ(liste.fieldByName(QStringLiteral("NochOffen")).displayText(), u"1.404,00");
    // This date lies after both the due date of 14 February and the reminder date of 24 February.
    // It is set before the refresh, so that the rows read afterwards are judged by it.
    regeln.zustand().Stichtag = QDate(2025, 3, 1);
    dm->TOPMahn->refresh();
    ASSERT_TRUE(dm->TOPMahn->locate(QStringLiteral("ID"), {wert(liste, "ID")}));
    EXPECT_EQ(wert(*dm->TOPMahn, "Info").toInt(), 2);
    EXPECT_EQ(wert(*dm->TOPMahn, "NochOffen").toDouble(), 1404.0);
    EXPECT_EQ(dm->TOPMahn->fieldByName(QStringLiteral("NochOffen")).displayText(), u"1.404,00");

    // The address's dunning stop, and a settled item through the dunning cursor.
    forderung(*dm->TOffenePosten, 1002, 0);
    EXPECT_EQ(wert(*dm->TOffenePosten, "MahnStatus").toString(), u"L");
    // Under a dunning stop the index date is the due date, 14 February, and not the reminder date
    // ten days later that the first item got.
    EXPECT_EQ(wert(*dm->TOffenePosten, "NaechsteMahnungIndex").toDate(), QDate(2025, 2, 14));
    Table& mahn = *dm->TOPMahn;
    mahn.refresh();
    ASSERT_TRUE(mahn.locate(QStringLiteral("AdresseID"), {1002}));
    // The edit goes through the dunning cursor and pays the full rounded amount, so status E here
    // means that this cursor runs the same save rules as the list.
    mahn.edit();
    mahn.fieldByName(QStringLiteral("BisherBezahlt")).setValue(1404.0);
    mahn.post();
    EXPECT_EQ(wert(mahn, "Status").toString(), u"E");
    EXPECT_EQ(wert(mahn, "MahnStatus").toString(), u"E");
    EXPECT_FALSE(wert(mahn, "GeaendertDatum").isNull());
}

TEST_F(OPRegelnTest, NeueVerbindlichkeitAusAdresseUndVorgabe) {
    addPlain(*dm->TZahlungsbedingungen, {{"IDa", QStringLiteral("L30")},
                                         {"SkontoProzent", 3.0},
                                         {"SkontoTage", 20},
                                         {"NettoTage", 10}});
    // The new payable takes address, match code and creditor account from the row current in
    // TAdressen, so this locate has to come before the append.
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1002}));
    // Passing false turns to payables: the account column is relabelled, and rows appended from
    // here on get type V.
    regeln.KontoNrCaption(false);
    EXPECT_EQ(dm->TOffenePosten->fieldByName(QStringLiteral("DebKredKonto")).displayLabel(),
              u"KredKto-Nr.");
    r::VerbindlichkeitVorgabe& v = regeln.zustand().Vorgabe;
    v.ZahlungsbedingungIDa = QStringLiteral("L30");
    v.MwStSatzID1 = 2;
    v.FiBuKonto1 = 3400;
    v.FiBuKontoBU1 = 9;
    Table& op = *dm->TOffenePosten;
    op.append();
    EXPECT_EQ(wert(op, "OPArt").toString(), u"V");
    EXPECT_EQ(wert(op, "AdresseID").toInt(), 1002);
    EXPECT_EQ(wert(op, "MatchCode").toString(), u"STOPP");
    EXPECT_EQ(wert(op, "DebKredKonto").toInt(), 70002);
    EXPECT_EQ(wert(op, "Aktion").toInt(), 1);
    EXPECT_EQ(wert(op, "Freigabe").toInt(), 0);
    EXPECT_EQ(wert(op, "FiBuStatus").toInt(), 1);
    EXPECT_EQ(wert(op, "ZahlungsbedingungIDa").toString(), u"L30");
    // The terms give 20 discount days against 10 net days, so 20 is taken.
    EXPECT_EQ(wert(op, "NettoTage").toInt(), 20);  // never shorter than the discount period
    EXPECT_EQ(wert(op, "WaehrungIDa").toString(), u"EUR");
    EXPECT_EQ(wert(op, "MwStSatzID1").toInt(), 2);
    EXPECT_EQ(wert(op, "FiBuKontoBU1").toInt(), 9);
    op.cancel();

    // Without a creditor account an accounting interface refuses the insert.
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1001}));
    // With 0 the append above went through; with 1 an address lacking a creditor account stops it.
    // The message has to be announced before the append that raises it.
    dm->Mandant.FibuFormat = 1;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Adresse hat keine Kreditoren-Kontonummer!"));
    EXPECT_ANY_THROW(op.append());
    EXPECT_NE(op.state(), vx::db::State::Insert);
    dm->Mandant.FibuFormat = 0;
}

TEST_F(OPRegelnTest, ZahlungenUndZuordnungenRundenAufIhreWaehrung) {
    // Through either cursor 50.4 JPY rounds to 50, and the free amount of 60 is cut to the
    // payment's 50. As 50 is still free the payment is not settled, and the transfer flag falls
    // back to 0 because no bank is given.
    for (Table* z : {dm->TZahlungen, dm->TZahlungenMahn}) {
        z->append();
        z->fieldByName(QStringLiteral("OPArt")).setValue(QStringLiteral("O"));
        z->fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("JPY"));
        z->fieldByName(QStringLiteral("Betrag")).setValue(50.4);
        z->fieldByName(QStringLiteral("BetragFrei")).setValue(60.0);
        z->fieldByName(QStringLiteral("Ueberweisen")).setValue(1);
        zahlungVollstaendig(*z);
        z->post();
        EXPECT_EQ(wert(*z, "Betrag").toDouble(), 50.0);
        EXPECT_EQ(wert(*z, "BetragFrei").toDouble(), 50.0);
        EXPECT_EQ(wert(*z, "Erledigt").toString(), u"N");
        EXPECT_EQ(wert(*z, "Ueberweisen").toInt(), 0);
    }
    const int zahlung = wert(*dm->TZahlungenMahn, "ID").toInt();
    // The allocations of a payment show those of the current payment, an open item's those of
    // the current item.
    dm->TZahlungen->refresh();
    ASSERT_TRUE(dm->TZahlungen->locate(QStringLiteral("ID"), {zahlung}));
    forderung(*dm->TOffenePosten, 1001, 0);
    const int posten = wert(*dm->TOffenePosten, "ID").toInt();
    for (Table* b : {dm->TZahlungBuchungen, dm->TOffenePostenZahlungen}) {
        b->append();
        b->fieldByName(QStringLiteral("ZahlungID")).setValue(zahlung);
        // The first allocation names an item other than the current one, the second the current
        // item itself, so the two rows do not share one pair of payment and item.
        b->fieldByName(QStringLiteral("OffenePostenID"))
            .setValue(b == dm->TZahlungBuchungen ? posten + 1 : posten);
        // The payment is in JPY but the item in EUR. 20.6 becoming 21 and 0.4 becoming 0 shows
        // that an allocation rounds by its payment's currency; in EUR both would keep their
        // decimals.
        b->fieldByName(QStringLiteral("Betrag")).setValue(20.6);
        b->fieldByName(QStringLiteral("BetragSkonto")).setValue(0.4);
        b->post();
        EXPECT_EQ(wert(*b, "Betrag").toDouble(), 21.0);
        EXPECT_EQ(wert(*b, "BetragSkonto").toDouble(), 0.0);
    }
}

TEST_F(OPRegelnTest, ZuordnungenUndMahnungenFolgenDemPosten) {
    Table& op = *dm->TOffenePosten;
    forderung(op, 1001, 0);
    const int erster = wert(op, "ID").toInt();
    forderung(op, 1001, 0);
    const int zweiter = wert(op, "ID").toInt();
    // Payments 1 and 2 go to the second item alone, and payment 3 is split over both. Counted by
    // item that makes three allocations for the second and one for the first; counted by payment
    // it makes one, one and two.
    for (int zahlung : {1, 2, 3})
        addPlain(*dm->TZahlungen, {{"ID", zahlung}, {"OPArt", "O"}, {"Betrag", 30.0}});
    for (int zahlung : {1, 2})
        addPlain(*dm->TZahlungBuchungen,
                 {{"ZahlungID", zahlung}, {"OffenePostenID", zweiter}, {"Betrag", 10.0}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 3}, {"OffenePostenID", erster}, {"Betrag", 5.0}});
    addPlain(*dm->TZahlungBuchungen,
             {{"ZahlungID", 3}, {"OffenePostenID", zweiter}, {"Betrag", 5.0}});
    addPlain(*dm->TMahnungen, {{"OffenePostenID", erster}, {"Datum", QDate(2025, 3, 1)}});
    auto zeilen = [](Table& t) {
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    };
    ASSERT_TRUE(op.locate(QStringLiteral("ID"), {zweiter}));
    EXPECT_EQ(zeilen(*dm->TOffenePostenZahlungen), 3);
    EXPECT_EQ(zeilen(*dm->TMahnungen), 0);
    ASSERT_TRUE(op.locate(QStringLiteral("ID"), {erster}));
    EXPECT_EQ(zeilen(*dm->TOffenePostenZahlungen), 1);
    EXPECT_EQ(wert(*dm->TOffenePostenZahlungen, "ZahlungID").toInt(), 3);
    EXPECT_EQ(zeilen(*dm->TMahnungen), 1);
    // The allocations of a payment follow the payment, whatever item is current.
    Table& z = *dm->TZahlungen;
    z.refresh();
    // The payments are visited as 1, 3, 2, so the detail rows have to change on moves in both
    // directions.
    for (const auto& [zahlung, anzahl] : {std::pair{1, 1}, {3, 2}, {2, 1}}) {
        ASSERT_TRUE(z.locate(QStringLiteral("ID"), {zahlung}));
        EXPECT_EQ(zeilen(*dm->TZahlungBuchungen), anzahl) << zahlung;
        EXPECT_EQ(wert(*dm->TZahlungBuchungen, "ZahlungID").toInt(), zahlung);
    }
    // Moving through the payments leaves the item's own detail table alone: op still stands on the
    // first item with its one allocation.
    EXPECT_EQ(zeilen(*dm->TOffenePostenZahlungen), 1);
}

TEST_F(OPRegelnTest, UmsatzSummeBeiJedemSpeichern) {
    Table& u = *dm->TUmsatz;
    u.append();
    u.fieldByName(QStringLiteral("Code")).setValue(1);
    u.fieldByName(QStringLiteral("AdresseID")).setValue(1001);
    u.fieldByName(QStringLiteral("Jahr")).setValue(2025);
    u.fieldByName(QStringLiteral("Monat3")).setValue(100.0);
    u.fieldByName(QStringLiteral("Monat12")).setValue(50.0);
    // This entered total must be replaced by the sum of the months, 100 + 50 = 150, and neither
    // kept nor added to it.
    u.fieldByName(QStringLiteral("Summe")).setValue(7.0);
    u.post();
    EXPECT_EQ(wert(u, "Summe").toDouble(), 150.0);
}

}  // namespace

namespace {

// The payment dialog's date goes into the payment it saves: a date, an empty text, a text that
// is no date; a payment the dialog does not save keeps its date.
TEST_F(OPRegelnTest, ZahlungNimmtDasDatumDesDialogs) {
    // Pointer identity marks the one cursor the dialog saves; for TZahlungenMahn the port answers
    // nullopt, and that payment keeps the date it was given.
    const Table* eigene = dm->TZahlungen;
    std::optional<QString> text;
    // The function captures text by reference, so each case only has to assign it. nullopt leaves
    // the payment's date as it is, which differs from an empty text: that one removes the date.
    regeln.ports().zahlungDatum = [&](const Table& t) {
        return &t == eigene ? text : std::nullopt;
    };
    struct Fall {
        std::optional<QString> text;
        QDate datum;
        const char* fehler;
    };
    const QDate vorher(2025, 1, 2);
    for (const Fall& f :
         {Fall{QStringLiteral("05.03.2025"), QDate(2025, 3, 5), nullptr},
          Fall{QStringLiteral(""), QDate(), nullptr},
          Fall{QStringLiteral("31.02.2025"), QDate(), "\"31.02.2025\" ist kein gültiges Datum!"},
          Fall{std::nullopt, vorher, nullptr}}) {
        text = f.text;
        // One message is announced although two payments are saved, because the text reaches only
        // the dialog's own cursor.
        if (f.fehler)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(f.fehler));
        for (Table* z : {dm->TZahlungen, dm->TZahlungenMahn}) {
            z->append();
            z->fieldByName(QStringLiteral("OPArt")).setValue(QStringLiteral("O"));
            z->fieldByName(QStringLiteral("Datum")).setValue(vorher);
            z->fieldByName(QStringLiteral("Betrag")).setValue(10.0);
            zahlungVollstaendig(*z);
            // A payment left without its date is not stored.
            if (z == eigene && !f.datum.isValid()) {
                EXPECT_THROW(z->post(), vx::db::DbError);
                z->cancel();
                continue;
            }
            z->post();
            EXPECT_EQ(wert(*z, "Datum").toDate(), z == eigene ? f.datum : vorher)
                << f.text.value_or(QStringLiteral("-")).toStdString();
        }
        dialogs.verifyAllUsed();
    }
}

}  // namespace

namespace {

// The list shows the address's instalment and blocking flags, empty ones for an unknown
// address; the rates of a payable's split lines while payables are worked on; a payment its
// address with street, its allocated part and its payout.
TEST_F(OPRegelnTest, AdresseUndSaetzeInDenRechenfeldern) {
    addPlain(*dm->TAdressen, {{"ID", 1003},
                              {"Name1", QStringLiteral("Rate AG")},
                              {"Strasse", QStringLiteral("Weg 2")},
                              {"Plz", QStringLiteral("10115")},
                              {"Ort", QStringLiteral("Berlin")},
                              {"WaehrungIDa", QStringLiteral("EUR")},
                              {"Ratenzahler", true},
                              {"Rate", 50.0},
                              {"RateTage", 14},
                              {"LieferSperre", true},
                              {"LastschriftArt", 2}});
    // One row holds both rates and the day the new one starts: 19 % from 1 January 2025 on, 16 %
    // before it.
    addPlain(
        *dm->TMwStSaetze,
        {{"ID", 91}, {"AbDatum", QDate(2025, 1, 1)}, {"MwStSatzAlt", 16.0}, {"MwStSatzNeu", 19.0}});
    Table& op = *dm->TOffenePosten;
    forderung(op, 1003, 0);
    EXPECT_EQ(wert(op, "Adresse").toString(), u"Rate AG,  10115 Berlin");
    EXPECT_EQ(wert(op, "RatenzahlerText").toString(), u"50,00 EUR alle 14 Tage");
    EXPECT_TRUE(wert(op, "LieferSperre").toBool());
    EXPECT_FALSE(wert(op, "LastschriftSperre").toBool());
    EXPECT_EQ(wert(op, "LastschriftArt").toInt(), 2);
    EXPECT_EQ(wert(op, "RateTage").toInt(), 14);
    EXPECT_TRUE(wert(op, "MwStSatz1").isNull());  // receivables are shown
    const QVariant mitRaten = wert(op, "ID");

    // Address 4711 is not stored, so the look-up of its dunning stop fails with this message. The
    // item is saved all the same, as the checks after it show.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler beim Laden der Adresse Nr. 4711 zur Prüfung auf "
                                  "Mahnstopp!"));
    forderung(op, 4711, 0);
    EXPECT_EQ(wert(op, "Adresse").toString(), u"Adresse-Nr. 4711");
    for (const char* leer : {"Ratenzahler", "RatenzahlerText", "LieferSperre", "RateTage"})
        EXPECT_TRUE(wert(op, leer).isNull()) << leer;

    // The rate valid at the document date: before the new rate's start the old one.
    ASSERT_TRUE(op.locate(QStringLiteral("ID"), {mitRaten}));
    regeln.KontoNrCaption(false);
    for (const auto& [datum, text] :
         {std::pair{QDate(2025, 1, 15), "19%"}, std::pair{QDate(2024, 12, 31), "16%"}}) {
        // The same item is saved on either side of the start date: 15 January 2025 gives 19 %, 31
        // December 2024 gives 16 %. The second pass decides what the dunning cursor shows below.
        op.edit();
        op.fieldByName(QStringLiteral("MwStSatzID1")).setValue(91);
        op.fieldByName(QStringLiteral("BelegDatum")).setValue(datum);
        op.post();
        EXPECT_EQ(wert(op, "MwStSatz1").toString(), QString::fromLatin1(text));
        EXPECT_TRUE(wert(op, "MwStSatz2").isNull());
    }
    dm->TOPMahn->refresh();
    ASSERT_TRUE(dm->TOPMahn->locate(QStringLiteral("ID"), {wert(op, "ID")}));
    EXPECT_EQ(wert(*dm->TOPMahn, "MwStSatz1").toString(), u"16%");
    regeln.KontoNrCaption(true);

    Table& z = *dm->TZahlungen;
    z.append();
    z.fieldByName(QStringLiteral("OPArt")).setValue(QStringLiteral("O"));
    z.fieldByName(QStringLiteral("AdresseID")).setValue(1003);
    // Of 100 paid 30 are still free, which leaves 70 as BereitsVerbucht. UWSumme adds UWBetrag and
    // UWVersand, 80 + 1.5 = 81.5.
    z.fieldByName(QStringLiteral("Betrag")).setValue(100.0);
    z.fieldByName(QStringLiteral("BetragFrei")).setValue(30.0);
    z.fieldByName(QStringLiteral("UWBetrag")).setValue(80.0);
    z.fieldByName(QStringLiteral("UWVersand")).setValue(1.5);
    zahlungVollstaendig(z);
    z.post();
    EXPECT_EQ(wert(z, "Adresse").toString(), u"Rate AG,  Weg 2,  10115 Berlin");
    EXPECT_EQ(wert(z, "BereitsVerbucht").toDouble(), 70.0);
    EXPECT_EQ(wert(z, "UWSumme").toDouble(), 81.5);
}

}  // namespace

namespace {

// While the old-turnover editor is open new rows belong to its code and to no address; the
// statistics' order names the rows' addresses, every other order leaves the name empty.
TEST_F(OPRegelnTest, AltUmsaetze) {
    addPlain(*dm->TAdressen, {{"ID", 1004},
                              {"Name1", QStringLiteral("Kunde KG")},
                              {"Plz", QStringLiteral("20095")},
                              {"Ort", QStringLiteral("Hamburg")}});
    Table& u = *dm->TUmsatz;
    struct Fall {
        int altCode;
        QVariant code, adresse;
    };
    // Code 1 gives a new row that code and address -1; with code 0 the editor counts as closed and
    // both fields stay empty.
    for (const Fall& f : {Fall{1, 1, -1}, Fall{0, {}, {}}}) {
        regeln.zustand().AltUmsatzCode = f.altCode;
        u.append();
        EXPECT_EQ(wert(u, "Code"), f.code) << f.altCode;
        EXPECT_EQ(wert(u, "AdresseID"), f.adresse) << f.altCode;
        u.cancel();
    }
    regeln.zustand().AltUmsatzCode = 2;
    // The row for -1 relies on the values append sets, so AltUmsatzCode must already be 2. The
    // other two rows replace the address with a stored and an unknown one.
    for (const int adresse : {-1, 1004, 4711}) {
        u.append();
        if (adresse != -1) {
            u.fieldByName(QStringLiteral("Code")).setValue(2);
            u.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
        }
        u.fieldByName(QStringLiteral("Jahr")).setValue(2025);
        u.fieldByName(QStringLiteral("Monat1")).setValue(double(adresse));
        u.post();
    }
    regeln.zustand().AltUmsatzCode = 0;
    const std::map<int, QString> namen{{-1, QStringLiteral("Alt-Umsätze")},
                                       {1004, QStringLiteral("Kunde KG,  20095 Hamburg")},
                                       {4711, QStringLiteral("Adresse-Nr. 4711")}};
    for (const char* index : {"UmsatzIdx", "AdresseIdx"}) {
        u.setIndexName(QString::fromLatin1(index));
        int n = 0;
        for (u.first(); !u.eof(); u.next(), ++n) {
            const int adresse = wert(u, "AdresseID").toInt();
            EXPECT_EQ(wert(u, "Adresse").toString(),
                      QLatin1String(index) == u"UmsatzIdx" ? namen.at(adresse) : QString())
                << index << ' ' << adresse;
        }
        // Without this count the test would pass on an empty table, since none of the comparisons
        // in the loop would run.
        EXPECT_EQ(n, 3);
    }
}

}  // namespace

namespace {

// A payment is stored only with its address, date, currency, amount and type, through the
// module's tables and after they open anew; the refusal names the field as the lists do.
TEST_F(OPRegelnTest, EineZahlungBrauchtIhrePflichtfelder) {
    // leer names the field to be emptied and meldung the text expected. The entry with null
    // pointers empties nothing and shows that the same payment is stored when complete.
    const struct {
        const char* leer;
        const char* meldung;
    } faelle[] = {
        {"AdresseID", "Feld 'Adresse' muss einen Wert haben."},
        {"Datum", "Feld 'Datum' muss einen Wert haben."},
        {"WaehrungIDa", "Feld 'Währung' muss einen Wert haben."},
        {"Betrag", "Feld 'Betrag' muss einen Wert haben."},
        {"ZahlungsArtIDa", "Feld 'Zahl-Art' muss einen Wert haben."},
        {nullptr, nullptr},
    };
    dm->TZahlungen->close();
    dm->TZahlungen->open();
    for (Table* z : {dm->TZahlungen, dm->TZahlungenMahn}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.leer ? f.leer : "alle");
            z->append();
            z->fieldByName(QStringLiteral("OPArt")).setValue(QStringLiteral("O"));
            z->fieldByName(QStringLiteral("Betrag")).setValue(10.0);
            zahlungVollstaendig(*z);
            if (!f.leer) {
                EXPECT_NO_THROW(z->post());
                continue;
            }
            // This has to follow the fill, because zahlungVollstaendig would put a default back
            // into an empty field.
            z->fieldByName(QString::fromLatin1(f.leer)).clear();
            try {
                z->post();
                // Reached only if the post was accepted. The failure is recorded without leaving
                // the loop, so the remaining fields are still checked.
                ADD_FAILURE() << "stored";
            } catch (const vx::db::DbError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(f.meldung));
            }
            z->cancel();
        }
    }
}

}  // namespace
