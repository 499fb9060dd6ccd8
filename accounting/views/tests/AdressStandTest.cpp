// An address's standing: the credit limit against open receivables and open orders, the
// statement's checks and what it leaves behind, and the totals against the database's own sums.
#include "accounting/views/AdressStand.h"

#include "accounting/records/OPRegeln.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/SqlInteger.h"
#include "testsupport/client/ClientFixture.h"

#include <QRandomGenerator>
#include <stdexcept>

namespace {

namespace v = vx::accounting::views;
using Kind = vx::ui::MessageKind;
using vx::db::Table;
using vx::test::addPlain;

// The customer that the helpers below use when no address is given.
constexpr int kKunde = 1001;

// Computes on real tables with a fixed date and takes the place of the dialog: what the standing
// would show lands in `gezeigt`.
class AdressStandTest : public vx::test::ClientFixture {
protected:
    AdressStandTest() : clock(QDate(2025, 6, 16)), regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        dm->Mandant.NachKommaWaehrung = 2;
        // The currency is added only where the client data lacks it, which avoids a second EUR
        // row.
        if (dm->TWaehrungen->lookup("IDa", {"EUR"}, "IDa").isEmpty())
            addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}});
        // The factor counts foreign units for one euro: 125 USD divided by 1.25 are 100 EUR.
        addPlain(*dm->TWaehrungen, {{"IDa", "USD"}, {"Umrechnung", 1.25}});
        // The rows are counted inside the callback, because the standing's filter on the cursor is
        // gone once the call returns.
        stand.ports().zeigen = [this](const v::ZahlungsmoralWerte& w) {
            gezeigt = w;
            opZeilen = 0;
            for (dm->TOPMahn->first(); !dm->TOPMahn->eof(); dm->TOPMahn->next())
                ++opZeilen;
        };
    }

    // A null limit means that the address has none of its own and the client's applies; 0.0 is a
    // limit of its own that says "none". Tests must keep the two apart.
    void adresse(int id, QVariant limit, const QString& name = QStringLiteral("Kunde")) {
        addPlain(*dm->TAdressen, {{"ID", id}, {"Name1", name}, {"Kreditlimit", limit}});
        refresh();
    }
    // Writes to the client table's current record; a null value removes the client's limit.
    void mandantLimit(QVariant limit) {
        Table& m = *dm->TMandanten;
        m.edit();
        m.fieldByName(QStringLiteral("Kreditlimit")).setValue(limit);
        m.post();
    }
    // The document date follows the id, so for ids below 150 a higher id is also a later document:
    // id 1 falls on 2 January, id 2 on 3 January. From 150 on the dates repeat.
    void posten(int id, double betrag, const QString& status = QStringLiteral("O"),
                const QString& waehrung = QStringLiteral("EUR"), int adresse = kKunde) {
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", "O"},
                                      {"Status", status},
                                      {"MahnStatus", "O"},
                                      {"AdresseID", adresse},
                                      {"BelegNummer", QString::number(id)},
                                      {"BelegDatum", QDate(2025, 1, 1).addDays(id % 150)},
                                      {"WaehrungIDa", waehrung},
                                      {"Betrag", betrag}});
    }
    // The group also serves as the kind. A nonzero `ausId` makes the row a follow-up of the order
    // with that id, since the source kind is fixed at 2; with 0 both source fields stay null.
    void beleg(int gruppe, int id, int status, double netto, int ausId = 0,
               const QString& waehrung = QStringLiteral("EUR"), int adresse = kKunde) {
        addPlain(*dm->TBelegeLink, {{"GruppeID", gruppe},
                                    {"ArtID", gruppe},
                                    {"ID", id},
                                    {"Status", status},
                                    {"AdresseID", adresse},
                                    {"WaehrungIDa", waehrung},
                                    {"BetragNetto", netto},
                                    {"UebernommenAusArtID", ausId ? QVariant(2) : QVariant()},
                                    {"UebernommenAusID", ausId ? QVariant(ausId) : QVariant()}});
    }
    // Rows go in through one cursor and are read through another on the same data, so the cursors
    // are reloaded before the standing reads them.
    void refresh() {
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TOffenePosten, dm->TOPMahn,
                         dm->TBelegeLink, dm->TMandanten})
            t->refresh();
    }
    // Computes without showing anything, and reloads first so that rows added since the last call
    // count.
    std::optional<v::ZahlungsmoralWerte> werte() {
        refresh();
        return stand.ZahlungsmoralBerechnen(kKunde);
    }

    vx::core::FixedClock clock;
    vx::accounting::records::OPRegeln regeln;
    // Built from `regeln`, so it has to be declared after it; members are initialised in the order
    // of their declaration.
    v::AdressStand stand{*dm, regeln.zustand()};
    std::optional<v::ZahlungsmoralWerte> gezeigt;
    // Starts at -1 to tell "not shown" from "shown without rows".
    int opZeilen = -1;
};

// The address's limit goes before the client's, even when it is zero: 0.0 against 3,000 gives
// "keines". An amount of 0.4 is treated like zero. Only with both null does the text read 0,00,
// with the value 0 instead of -1.
TEST(Kreditlimit, TextUndWert) {
    const struct {
        std::optional<double> adresse, mandant;
        const char* text;
        double wert;
        bool gilt;
    } faelle[] = {
        {std::nullopt, std::nullopt, "0,00 EUR ", 0, false},
        {0.0, std::nullopt, "keines ", -1, false},
        {0.4, std::nullopt, "keines ", -1, false},
        {0.0, 3000.0, "keines ", -1, false},
        {5000.0, std::nullopt, "5.000,00 EUR ", 5000, true},
        {std::nullopt, 3000.0, "3.000,00 EUR ", 3000, true},
    };
    for (const auto& f : faelle) {
        const v::Kreditlimit k = v::KreditlimitBestimmen(f.adresse, f.mandant, 2, "EUR");
        EXPECT_EQ(k.text, QString::fromUtf8(f.text)) << f.text;
        EXPECT_EQ(k.wert, f.wert) << f.text;
        // A limit applies only in the last two cases, where an amount above zero is found.
        EXPECT_EQ(v::KreditlimitGilt(f.adresse, f.mandant), f.gilt) << f.text;
    }
}

// Each address has 2,000 open and 1,500 in orders, 3,500 together. That exceeds 3,000 but neither
// 4,000 nor 5,000. Without a limit the value is -1, which any such sum exceeds, so "keines" is red
// too. With `nurMitLimit` the dialog stays away where no limit applies.
TEST_F(AdressStandTest, DerDialogNurWoEinLimitGiltUndRotWennEsUeberschrittenIst) {
    const struct {
        QVariant adresse, mandant;
        bool nurMitLimit, dialog;
        const char* text;
        bool rot;
    } faelle[] = {
        {QVariant(), QVariant(), true, false, "", false},
        {0.0, QVariant(), true, false, "", false},
        {0.0, QVariant(), false, true, "keines ", true},
        {0.4, QVariant(), false, true, "keines ", true},
        {5000.0, QVariant(), true, true, "5.000,00 EUR ", false},
        {QVariant(), 3000.0, true, true, "3.000,00 EUR ", true},
        {4000.0, QVariant(), true, true, "4.000,00 EUR ", false},
    };
    // Open 2,000 and orders 1,500.
    posten(1, 1200);
    // These rows belong to kKunde, while each case below has an address of its own; they must not
    // enter its totals.
    posten(2, 800);
    posten(3, 999, QStringLiteral("S"));
    beleg(2, 10, 3, 1500);
    int id = 2000;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        ++id;
        adresse(id, f.adresse);
        mandantLimit(f.mandant);
        // Ten times the address number keeps the item ids apart between cases: address 2001 gets
        // 20010 and 20011.
        posten(id * 10, 1200, QStringLiteral("O"), QStringLiteral("EUR"), id);
        posten(id * 10 + 1, 800, QStringLiteral("O"), QStringLiteral("EUR"), id);
        beleg(2, id, 3, 1500, 0, QStringLiteral("EUR"), id);
        refresh();
        // Otherwise the values of the case before could pass for those of a case that shows
        // nothing.
        gezeigt.reset();
        stand.ZahlungsmoralAnzeigen(id, f.nurMitLimit);
        ASSERT_EQ(gezeigt.has_value(), f.dialog);
        if (!gezeigt)
            continue;
        EXPECT_EQ(gezeigt->limit.text, QString::fromUtf8(f.text));
        EXPECT_EQ(gezeigt->opText, "2.000,00 EUR ");
        EXPECT_EQ(gezeigt->auftragText, "1.500,00 EUR ");
        EXPECT_EQ(gezeigt->limitRot, f.rot);
        // Just the address's own two items are visible, so the filter was in force while the
        // dialog was up.
        EXPECT_EQ(opZeilen, 2);
    }
    // The cursor is back on its own order.
    EXPECT_EQ(dm->TOPMahn->indexName(), "");
    EXPECT_FALSE(dm->TOPMahn->filtered());
}

// Items 1 and 2 appear, one open and one settled. Item 3 has the cancelled status "S" and item 4
// belongs to address 1002.
TEST_F(AdressStandTest, DieListeZeigtAlleNichtStorniertenPostenDieNeuestenZuletzt) {
    adresse(kKunde, 100.0);
    posten(1, 100);
    posten(2, 50, QStringLiteral("E"));
    posten(3, 70, QStringLiteral("S"));
    posten(4, 20, QStringLiteral("O"), QStringLiteral("EUR"), 1002);
    refresh();
    QList<int> ids;
    int aktuell = 0;
    stand.ports().zeigen = [&](const v::ZahlungsmoralWerte& w) {
        gezeigt = w;
        // The current record has to be read before the loop moves the cursor; the list opens on
        // its newest item.
        aktuell = dm->TOPMahn->fieldByName(QStringLiteral("ID")).asInteger();
        for (dm->TOPMahn->first(); !dm->TOPMahn->eof(); dm->TOPMahn->next())
            ids << dm->TOPMahn->fieldByName(QStringLiteral("ID")).asInteger();
    };
    stand.ZahlungsmoralAnzeigen(kKunde, false);
    EXPECT_EQ(ids, (QList<int>{1, 2}));
    EXPECT_EQ(aktuell, 2);
    // The settled 50 is listed but does not count as open.
    EXPECT_EQ(gezeigt->opText, "100,00 EUR ");
}

// An order counts with what is not billed yet, and a credit note gives part of the billed amount
// back: 1,000 - (600 - 100) = 500, or 50000 cents.
TEST_F(AdressStandTest, AuftragsvolumenOhneBerechnetes) {
    adresse(kKunde, QVariant());
    // 1,000 less an invoice of 600 and a credit note of 100; a cancelled invoice is ignored.
    beleg(2, 1, 3, 1000);
    beleg(4, 11, 8, 600, 1);
    beleg(5, 12, 19, 100, 1);
    // Status 20 keeps this invoice of 400 out; if it counted, only 100 would remain.
    beleg(4, 13, 20, 400, 1);
    ASSERT_TRUE(werte());
    EXPECT_EQ(werte()->auftragCent, 50000);
    // An order invoiced beyond its amount adds nothing, an order of status 5 nothing.
    beleg(2, 2, 4, 1000);
    // Billed 1,200 on an order of 1,000: the remainder stops at zero and does not take 200 from
    // the other orders.
    beleg(4, 14, 9, 1200, 2);
    beleg(2, 3, 5, 700);
    EXPECT_EQ(werte()->auftragCent, 50000);
    // Status 12 counts; a USD order and receivable by their factor.
    beleg(2, 4, 12, 125, 0, QStringLiteral("USD"));
    // 250 USD are 200 EUR; with 10.01 EUR that makes 21001 cents.
    posten(1, 250, QStringLiteral("O"), QStringLiteral("USD"));
    posten(2, 10.01);
    const std::optional<v::ZahlungsmoralWerte> w = werte();
    EXPECT_EQ(w->auftragCent, 60000);
    EXPECT_EQ(w->auftragText, "600,00 EUR ");
    EXPECT_EQ(w->offenCent, 21001);
}

// A currency without a factor is told once for both totals and left out of them.
TEST_F(AdressStandTest, EineNichtUmrechenbareWaehrungEinmalGemeldet) {
    adresse(kKunde, QVariant());
    posten(1, 100);
    posten(2, 40, QStringLiteral("O"), QStringLiteral("XYZ"));
    posten(3, 60, QStringLiteral("O"), QStringLiteral("XYZ"));
    // The same unknown currency now stands in two receivables and one order, so both totals meet
    // it.
    beleg(2, 1, 3, 500, 0, QStringLiteral("XYZ"));
    beleg(2, 2, 3, 300);
    // One message is expected for three rows. The rows in euros still count: 100 open and 300 in
    // orders.
    dialogs.expect(Kind::Error, "Währung ist \"XYZ\" nicht gefunden!");
    const std::optional<v::ZahlungsmoralWerte> w = werte();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->offenCent, 10000);
    EXPECT_EQ(w->auftragCent, 30000);
}

TEST_F(AdressStandTest, FehlendeAdresseUndBelegteKopieWerdenGemeldet) {
    dialogs.expect(Kind::Error, "Adresse Nr. 4711 für Anzeige der Zahlungsmoral nicht gefunden!");
    stand.ZahlungsmoralAnzeigen(4711, false);
    EXPECT_FALSE(gezeigt);
    // Address 0 means that none was chosen: the call ends without a message, so none is queued
    // here.
    stand.ZahlungsmoralAnzeigen(0, false);

    adresse(kKunde, 100.0);
    posten(1, 40);
    beleg(2, 1, 3, 1000);
    refresh();
    // Holds the only copy view until the end of the test, so the standing cannot reserve it for
    // the orders.
    const vx::core::BelegCopyReservation anderswo(*dm->belegCopyView(), *dm->TBelegeLink);
    ASSERT_TRUE(anderswo);
    // Two messages come in this order: first from the reservation, then from the order total that
    // needed it.
    dialogs.expect(Kind::Error, "Datenquelle für Belegkopie bereits in Verwendung!");
    dialogs.expect(Kind::Error, "Datenquelle für Aufträge konnte nicht geöffnet werden");
    stand.ZahlungsmoralAnzeigen(kKunde, false);
    // A failed order total does not stop the dialog. Its text says so, and the open items are
    // still summed.
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(gezeigt->auftragText, " error ");
    EXPECT_EQ(gezeigt->opText, "40,00 EUR ");
}

// The statement's checks and its print.
class KontoauszugTest : public AdressStandTest {
protected:
    // Sets up a customer whose name holds an ampersand and replaces the print by a callback that
    // records the state it finds.
    KontoauszugTest() {
        adresse(kKunde, QVariant(), QStringLiteral("Müller & Söhne"));
        // KontoauszugDrucken takes the address from the table's current record, so the table is
        // placed on the customer first.
        dm->TAdressen->locate(QStringLiteral("ID"), {kKunde});
        stand.ports().kontoauszugModus = [this](bool an) { modus = an; };
        // Mode, index names and address are put back after the print, so they can only be observed
        // from inside this callback.
        stand.ports().drucken = [this](const v::KontoauszugDruck& d) {
            druck = d;
            werteImDruck = stand.kontoauszug();
            modusImDruck = modus;
            indexImDruck = dm->TOPMahn->indexName();
            zahlungenIndexImDruck = dm->TZahlungenMahn->indexName();
            adresseImDruck = dm->TAdressenLink->fieldByName(QStringLiteral("ID")).asInteger();
            // Thrown after everything is recorded, so a test can still check what the failed print
            // was given.
            if (werfen)
                throw std::runtime_error("Druck abgebrochen");
            return true;
        };
    }
    // Stores the form and print names in the client's record, where the statement looks them up.
    void einstellungen(const QString& formular, const QString& druckName) {
        Table& m = *dm->TMandanten;
        m.edit();
        m.fieldByName(QStringLiteral("FormularKontoauszug")).setValue(formular);
        m.fieldByName(QStringLiteral("DruckKontoauszug")).setValue(druckName);
        m.post();
    }

    bool modus = false, modusImDruck = false, werfen = false;
    std::optional<v::KontoauszugDruck> druck;
    v::KontoauszugWerte werteImDruck;
    QString indexImDruck, zahlungenIndexImDruck;
    int adresseImDruck = 0;
};

// Each row passes the checks of the rows before it and fails the next one. The first row would
// fail several, yet only the missing user is reported, which proves the order.
TEST_F(KontoauszugTest, DieSechsPruefungenInIhrerFolge) {
    // Only the name KAZ exists in both tables, so "KA" is set but not found.
    addPlain(*dm->TFormulare, {{"IDa", "KAZ"}, {"TypID", 2}});
    addPlain(*dm->TDruck, {{"IDa", "KAZ"}});
    // User and client are shared state that the cases overwrite, so the valid values are kept for
    // later.
    const int benutzer = vx::core::toolsGlobals().CurrentUserID;
    const int mandant = dm->Mandant.ID;
    const struct {
        int benutzer, mandant;
        const char *formular, *druck, *meldung;
    } faelle[] = {
        {4711, 99, "", "", "Aktueller Benutzer nicht gefunden!"},
        {benutzer, 99, "", "", "Aktueller Mandant nicht gefunden!"},
        {benutzer, mandant, "", "",
         "In den Einstellungen ist kein Formular für den Kontoauszug definiert!"},
        {benutzer, mandant, "KA", "", "Formular  \"KA\" nicht gefunden!"},
        {benutzer, mandant, "KAZ", "",
         "In den Einstellungen ist kein Druck für den Kontoauszug definiert!"},
        {benutzer, mandant, "KAZ", "KA", "Druckdefinition  \"KA\" nicht gefunden!"},
    };
    for (const auto& f : faelle) {
        // The valid ids are back while the settings are written; the case's own follow just before
        // the print.
        vx::core::toolsGlobals().CurrentUserID = benutzer;
        dm->Mandant.ID = mandant;
        einstellungen(QString::fromUtf8(f.formular), QString::fromUtf8(f.druck));
        vx::core::toolsGlobals().CurrentUserID = f.benutzer;
        dm->Mandant.ID = f.mandant;
        dialogs.expect(Kind::Error, QString::fromUtf8(f.meldung));
        stand.KontoauszugDrucken();
        // A failed check must stop before the print callback is reached.
        EXPECT_FALSE(druck) << f.meldung;
    }
    vx::core::toolsGlobals().CurrentUserID = benutzer;
    dm->Mandant.ID = mandant;
    EXPECT_FALSE(druck);
    EXPECT_FALSE(modus);
}

// Goes through three runs: a choice made in the print dialog, a cancelled dialog, and a print
// without the dialog that throws. After the first and the last it checks that the cursors are back
// in place.
TEST_F(KontoauszugTest, DruckMitOderOhneDruckdialog) {
    addPlain(*dm->TFormulare, {{"IDa", "KAZ"}, {"TypID", 2}});
    addPlain(*dm->TFormulare, {{"IDa", "KAZ2"}, {"TypID", 2}});
    addPlain(*dm->TDruck, {{"IDa", "KAZ"}});
    einstellungen(QStringLiteral("KAZ"), QStringLiteral("KAZ"));
    posten(1, 100);
    posten(2, 50, QStringLiteral("E"));
    // An unsettled payment, so the payment cursor has a row as well.
    addPlain(*dm->TZahlungenMahn, {{"ID", 1},
                                   {"OPArt", "O"},
                                   {"AdresseID", kKunde},
                                   {"Erledigt", "N"},
                                   {"Datum", QDate(2025, 6, 1)},
                                   {"Betrag", 5.0},
                                   {"WaehrungIDa", "EUR"}});
    refresh();
    QString ueberschrift;
    // The dialog is offered the names from the settings, and its choice of KAZ2 replaces the form
    // while the print stays KAZ.
    stand.ports().druckDialog =
        [&](const QString& u, const QString& f, const QString& d,
            const std::function<bool(Table&)>&) -> std::optional<vx::printforms::DruckDialogWahl> {
        ueberschrift = u;
        EXPECT_EQ(f, "KAZ");
        EXPECT_EQ(d, "KAZ");
        return vx::printforms::DruckDialogWahl{QStringLiteral("KAZ2"), QString(), {}};
    };
    // This right decides whether the dialog is asked at all.
    vx::core::BenutzerRechte().DruckdatenBearbeiten = true;
    // The print addresses the statement from the address link table, which comes back.
    adresse(1002, QVariant());
    // The two address tables stand on different records on purpose: the print must move the link
    // table to the customer and afterwards put it back on 1002.
    ASSERT_TRUE(dm->TAdressenLink->locate(QStringLiteral("ID"), {1002}));
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {kKunde}));
    stand.KontoauszugDrucken();
    EXPECT_EQ(adresseImDruck, kKunde);
    EXPECT_EQ(dm->TAdressenLink->fieldByName(QStringLiteral("ID")).asInteger(), 1002);
    EXPECT_EQ(ueberschrift, "Kontoauszug drucken");
    ASSERT_TRUE(druck);
    // The ampersand is doubled because Qt reads a single one in captions as the mark of a shortcut
    // key.
    EXPECT_EQ(druck->headline, "Kontoauszug: Müller && Söhne");
    EXPECT_EQ(druck->formular, "KAZ2");
    EXPECT_EQ(druck->druck, "KAZ");
    // During the print the mode is on and both cursors are sorted by address, each with its own
    // index.
    EXPECT_TRUE(modusImDruck);
    EXPECT_EQ(indexImDruck, "AdresseIdx");
    EXPECT_EQ(zahlungenIndexImDruck, "AdresseOffenIdx");
    EXPECT_EQ(werteImDruck.Stichtag, QDate(2025, 6, 16));
    // The payment target lies seven days after the key date: 16 June gives 23 June. The next
    // reminder starts on the same day.
    EXPECT_EQ(werteImDruck.Zahlungsziel, QDate(2025, 6, 23));
    EXPECT_EQ(werteImDruck.NaechsteMahnungAb, QDate(2025, 6, 23));
    EXPECT_EQ(regeln.zustand().Stichtag, QDate(2025, 6, 16));

    // Cancelled: nothing prints. Without the right it prints at once, and a print that throws
    // leaves the cursors and the switch as they were.
    druck.reset();
    // An empty result is how the dialog reports that it was cancelled.
    stand.ports().druckDialog = [&](const QString&, const QString&, const QString&,
                                    const std::function<bool(Table&)>&) {
        return std::optional<vx::printforms::DruckDialogWahl>();
    };
    stand.KontoauszugDrucken();
    EXPECT_FALSE(druck);
    // The dialog callback still answers "cancelled". That a print comes through nevertheless shows
    // that it was not asked.
    vx::core::BenutzerRechte().DruckdatenBearbeiten = false;
    // An index other than the default makes it visible that the earlier order is restored and not
    // merely cleared.
    dm->TOPMahn->setIndexName(QStringLiteral("BelegIdx"));
    werfen = true;
    // The exception must reach the caller, and the clean-up must happen on the way out.
    EXPECT_THROW(stand.KontoauszugDrucken(), std::runtime_error);
    ASSERT_TRUE(druck);
    // With the dialog skipped, the form from the settings is used.
    EXPECT_EQ(druck->formular, "KAZ");
    EXPECT_FALSE(modus);
    EXPECT_FALSE(stand.kontoauszug().laeuft);
    EXPECT_EQ(dm->TOPMahn->indexName(), "BelegIdx");
    EXPECT_EQ(dm->TZahlungenMahn->indexName(), "");
}

// 300 receivables in two currencies and 60 orders with their billed documents: the totals equal
// what the database adds up, rounded amount by amount.
TEST_F(AdressStandTest, SummenWieDieDatenbankSieZaehlt) {
    adresse(kKunde, 1000.0);
    // The fixed seed gives the same amounts in each run, so a difference can be reproduced.
    QRandomGenerator zufall(218);
    for (int i = 1; i <= 300; ++i) {
        // Amounts run from 0.01 to 5,000.00. Every third item is in USD, and every seventh is
        // settled and must not count.
        const double betrag = double(1 + zufall.bounded(500000)) / 100;
        const QString waehrung = i % 3 ? QStringLiteral("EUR") : QStringLiteral("USD");
        const QString status = i % 7 ? QStringLiteral("O") : QStringLiteral("E");
        addPlain(*dm->TOffenePosten,
                 {{"ID", i},
                  {"OPArt", "O"},
                  {"Status", status},
                  {"AdresseID", kKunde},
                  {"BelegNummer", QString::number(i)},
                  {"BelegDatum", QDate(2025, 1, 1).addDays(i % 150)},
                  {"WaehrungIDa", waehrung},
                  {"Betrag", betrag},
                  {"Gebuehren", i % 5 ? 0.0 : 2.5},
                  {"BisherBezahlt", i % 4 ? 0.0 : double(zufall.bounded(200000)) / 100}});
    }
    // Picked by i % 4: the remainders 0, 1 and 2 give the counted statuses 3, 4 and 12, while 3
    // gives status 5, which is left out. The USD orders, with remainder 0, thus all have status 3.
    const int stati[] = {3, 4, 12, 5};
    // Follow-up documents start at 1001, clear of the order ids 1 to 60.
    int belegId = 1000;
    for (int i = 1; i <= 60; ++i) {
        const QString waehrung = i % 4 ? QStringLiteral("EUR") : QStringLiteral("USD");
        beleg(2, i, stati[i % 4], double(1 + zufall.bounded(300000)) / 100, 0, waehrung);
        // An order gets none, one or two follow-ups, first an invoice, then a credit note. Their
        // statuses run from 8 to 21, so 20 and 21 test the upper end of the counted range.
        for (int k = 0; k < i % 3; ++k)
            beleg(k % 2 ? 5 : 4, ++belegId, 8 + zufall.bounded(14),
                  double(1 + zufall.bounded(150000)) / 100, i, waehrung);
    }
    const std::optional<v::ZahlungsmoralWerte> w = werte();
    ASSERT_TRUE(w);

    const auto sql = [this](const QString& text) {
        return vx::test::sqlInteger(*dm->database(), text);
    };
    // Names the table behind a cursor together with its store, so the query reads the same rows
    // without the cursor's filter or index.
    const auto tabelle = [this](const Table& t) {
        return QStringLiteral("\"%1\".\"%2\"")
            .arg(dm->database()->storeOf(t.folder()), t.tableName());
    };
    // 0.8 is 1 divided by the factor 1.25; the placeholder takes the alias of the table in
    // question.
    const QString faktor = QStringLiteral("(CASE WHEN %1.WaehrungIDa = 'USD' THEN 0.8 ELSE 1 END)");
    // Each item is rounded to cents before the sum: 10.01 USD are 800.8 and count as 801. Rounding
    // the sum instead could differ by some cents. An overpaid item counts as zero, and missing
    // fees or payments as nothing.
    const qint64 offen =
        sql(QStringLiteral(
                "SELECT SUM(ROUND(MAX(0, Betrag + COALESCE(Gebuehren, 0) - "
                "COALESCE(BisherBezahlt, 0) - COALESCE(BisherBezahltSkonto, 0)) * 100 * %1)) "
                "FROM %2 o WHERE OPArt = 'O' AND Status = 'O' AND AdresseID = %3")
                .arg(faktor.arg("o"), tabelle(*dm->TOPMahn))
                .arg(kKunde));
    const QString b = tabelle(*dm->TBelegeLink);
    // `n` is what was billed of an order, invoices less credit notes. Null means nothing was
    // billed and the whole amount counts; if `n` reaches the order's amount, the order adds zero.
    // With a credit note alone `n` is negative and the order counts for more than its amount.
    const qint64 auftraege = sql(
        QStringLiteral(
            "SELECT SUM(CASE WHEN n IS NULL OR netto > n THEN netto - COALESCE(n, 0) ELSE 0 END) "
            "FROM (SELECT ROUND(a.BetragNetto * 100 * %1) AS netto, (SELECT "
            "SUM(ROUND(r.BetragNetto "
            "* 100 * %2) * CASE WHEN r.GruppeID = 4 THEN 1 ELSE -1 END) FROM %3 r WHERE "
            "r.UebernommenAusArtID = a.ArtID AND r.UebernommenAusID = a.ID AND r.GruppeID IN "
            "(4, 5) AND r.Status BETWEEN 8 AND 19) AS n FROM %3 a WHERE a.GruppeID = 2 AND "
            "a.Status IN (3, 4, 12) AND a.AdresseID = %4)")
            .arg(faktor.arg("a"), faktor.arg("r"), b)
            .arg(kKunde));
    // Guards against a comparison that holds only because both sides are zero.
    EXPECT_GT(offen, 0);
    EXPECT_GT(auftraege, 0);
    EXPECT_EQ(w->offenCent, offen);
    EXPECT_EQ(w->auftragCent, auftraege);
    // The limit of 1,000 EUR is 100000 cents. It turns red only when the sum is greater; an equal
    // sum still keeps within it.
    EXPECT_EQ(w->limitRot, 100000 < offen + auftraege);
}

}  // namespace
