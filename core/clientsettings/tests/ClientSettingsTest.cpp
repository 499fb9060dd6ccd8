/*
 * Writes Mandanten records with addClient, sets switches in env, runs load and compares the result
 * in settings.Mandant, in the view data from Ansicht and in the state of neighbouring tables. All
 * tests but one use the ClientSettingsTest fixture; the exception calls the derivation functions
 * directly, without a table. Records and env switches have to be in place before load, because the
 * derived values are worked out during the load and a later change shows after the next one. A
 * load also writes process-wide state, namely toolsGlobals and the dialog placement, so some tests
 * look there as well.
 */
#include "core/clientsettings/ClientSettings.h"
#include "core/clientsettings/MandantAbleitungen.h"

#include "core/clientsettings/tests/ClientFixture.h"
#include "platform/ui/Placement.h"
#include "testsupport/ScriptedDialogs.h"

#include <QSignalSpy>

using namespace vx::core;
using vx::ui::MessageKind;

namespace {

using namespace vx::core::test;

// The main client 1 carries distinct address and article settings; the active client 5 has
// none of them.
TEST_F(ClientSettingsTest, SharingMatrixGivesTheOwningClientsAndTheMainClientsSettings) {
    const QDate mainInventur(2020, 1, 31), ownInventur(2024, 6, 30);
    // Client 1 holds values that client 5 does not set, so a true flag or a 2 after load(5) can
    // only have come from the main client.
    addClient(1, [&](vx::db::Table& t) {
        for (const char* f : {"DoppeltIndexHausNr", "TermineLoeschen", "AutoDebKredNr", "MultiBank",
                              "VornameInMatchCode", "EigeneAdressen", "EigeneArtikel"})
            set(t, f, true);
        set(t, "SammelDebKto", 2);
        set(t, "InventurDatum", mainInventur);
    });
    // The collective debtor account is taken over only with the account pool switched on; without
    // this the sharing rows would read 0 instead of 2.
    env.kontoPool = true;

    // The first four values after the name are the columns of client 5, the rest is what the load
    // must make of them. The two result flags at the end say whether address settings and
    // inventory date come from client 1.
    struct Case {
        const char* name;
        bool eigeneDatenbank, eigeneAdressen, eigeneArtikel;
        QVariant haupt;
        int adressMandant, artikelMandant;
        bool eigeneArtikelDaten, ok, mainAddressSettings, mainInventur;
    };
    // A null main client, an existing one and a number for which no record is added are three
    // different inputs: null means the client stands alone, 9 is an error once something is to be
    // shared.
    const QVariant none, valid(1), missing(9);
    // The main client matters only for what is shared. With own addresses and main client 1,
    // addresses stay with 5 while articles go to 1, and the inventory date follows the articles.
    // Missing client 9 does no harm in the first two rows, where nothing is shared, but fails the
    // last. Without a main client both owners are 5, yet EigeneArtikelDaten stays false.
    const Case cases[] = {
        {"own database, missing main", true, false, false, missing, 5, 5, true, true, false, false},
        {"own addresses and articles", false, true, true, missing, 5, 5, true, true, false, false},
        {"own addresses", false, true, false, valid, 5, 1, false, true, false, true},
        {"own articles", false, false, true, valid, 1, 5, true, true, true, false},
        {"shares both", false, false, false, valid, 1, 1, false, true, true, true},
        {"no main client", false, false, false, none, 5, 5, false, true, false, false},
        {"missing main client", false, false, false, missing, 9, 9, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A range left on the table could hide client 5 from findKey; the old record would then
        // survive and collide with the new one.
        mandanten->cancelRange();
        if (mandanten->findKey({5}))
            mandanten->deleteRecord();
        addClient(5, [&](vx::db::Table& t) {
            set(t, "EigeneDatenbank", c.eigeneDatenbank);
            set(t, "EigeneAdressen", c.eigeneAdressen);
            set(t, "EigeneArtikel", c.eigeneArtikel);
            set(t, "HauptMandantID", c.haupt);
            set(t, "InventurDatum", ownInventur);
        });
        // Created anew in the loop, so the expected error belongs to one row and cannot satisfy
        // another.
        vx::test::ScriptedDialogs dialogs;
        if (!c.ok)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Schwerer Fehler!\nUngültiger Hauptmandant 9.\nWichtige "
                                          "Einstellungen konnten nicht vorgenommen werden.\nDas "
                                          "Programm wird beendet."));
        // The members are checked after a failed load too: the owner numbers are already 9 by
        // then, while the address settings stay off and the inventory date is the client's own.
        EXPECT_EQ(load(5), c.ok);
        const MandantEinstellungen& m = settings.Mandant;
        EXPECT_EQ(m.AdressMandantID, c.adressMandant);
        EXPECT_EQ(m.ArtikelMandantID, c.artikelMandant);
        EXPECT_EQ(m.EigeneArtikelDaten, c.eigeneArtikelDaten);
        const bool a = c.mainAddressSettings;
        EXPECT_EQ(m.DoppeltIndexHausNr, a);
        EXPECT_EQ(m.TermineLoeschen, a);
        EXPECT_EQ(m.AutoDebKredNr, a);
        EXPECT_EQ(m.MultiBank, a);
        EXPECT_EQ(m.SammelDebKto, a ? 2 : 0);
        // This one setting is checked in the global tools state and not in settings.Mandant.
        EXPECT_EQ(toolsGlobals().VornameInMatchCode, a);
        EXPECT_EQ(m.InventurDatum, c.mainInventur ? mainInventur : ownInventur);
        // Reading the main client's record must not leave the table there; the cursor has to stand
        // on the loaded client again.
        EXPECT_EQ(mandanten->fieldByName(QStringLiteral("ID")).asInteger(), 5);
        // Several bank accounts per address open the bank-account table.
        EXPECT_EQ(bank->isOpen(), a);
    }
}

// The record holds 3 throughout and only the environment switch changes between the loads, so the
// 0 comes from the switch and the second load must evaluate it afresh.
TEST_F(ClientSettingsTest, CollectiveDebtorAccountsNeedTheAccountPool) {
    addClient(2, [](vx::db::Table& t) { set(t, "SammelDebKto", 3); });
    env.kontoPool = false;
    load(2);
    EXPECT_EQ(settings.Mandant.SammelDebKto, 0);
    env.kontoPool = true;
    load(2);
    EXPECT_EQ(settings.Mandant.SammelDebKto, 3);
}

TEST_F(ClientSettingsTest, CurrencyDecimalsComeFromTheClientCurrency) {
    struct Case {
        const char* key;
        bool terminal;
        int decimals;
    };
    // JPY has no decimals and KWD has three, EUR and USD have two. In terminal mode KWD gives two
    // as well, so the mode overrides the currency.
    const Case cases[] = {{"JPY", false, 0}, {"KWD", false, 3}, {"EUR", false, 2},
                          {"USD", false, 2}, {"", false, 2},    {"KWD", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        mandanten->cancelRange();
        if (mandanten->findKey({3}))
            mandanten->deleteRecord();
        // The price decimals are fixed at 3, so a load that mixed them up with the currency
        // decimals would fail for JPY, EUR and USD.
        addClient(3, [&](vx::db::Table& t) {
            set(t, "WaehrungIDa", QString::fromLatin1(c.key));
            set(t, "NachKommaPreis", 3);
        });
        env.terminalModus = c.terminal;
        load(3);
        EXPECT_EQ(settings.Mandant.NachKommaWaehrung, c.decimals);
    }
}

TEST_F(ClientSettingsTest, AFailingCurrencyLookupIsReportedAndGivesTwoDecimals) {
    addClient(3, [](vx::db::Table& t) { set(t, "WaehrungIDa", QStringLiteral("JPY")); });
    // Closing the currency table makes the lookup for JPY fail. JPY is a good choice because its
    // proper result is 0, so the 2 expected below can only be the fallback.
    waehrungen->close();
    vx::test::ScriptedDialogs dialogs;
    // The pattern is anchored at its end only; whatever text stands before the last line of the
    // message is left open.
    dialogs.expectMatch(
        MessageKind::Error,
        QRegularExpression(QStringLiteral("\nFehler beim Laden der Mandantenwährung \"JPY\"!$")));
    // The failed lookup is reported but does not fail the load, and the currency code itself is
    // still taken over.
    EXPECT_TRUE(load(3));
    EXPECT_EQ(settings.Mandant.NachKommaWaehrung, 2);
    EXPECT_EQ(settings.Mandant.WaehrungIDa, QLatin1String("JPY"));
}

TEST_F(ClientSettingsTest, CopiesAndDerivationsOfTheRecord) {
    addClient(4, [](vx::db::Table& t) {
        set(t, "FiBuSchnittstelle", 3);
        set(t, "FibuKontenIndividuell", true);
        set(t, "FibuVarialKontoInkl", true);
        set(t, "PreisCode", QStringLiteral("ABC"));
        set(t, "BarcodeHeader", QStringLiteral("~"));
        set(t, "BarcodeTerminator", QStringLiteral("#13"));
        set(t, "NachKommaMenge", 0);
        set(t, "NachKommaRabatt", 1);
        set(t, "NeuePreiseAb", QDate(2025, 3, 1));
        set(t, "Rabattdruck", true);
        set(t, "CenterForm", false);
        set(t, "UmsatzsteuerSystem", 2);
    });
    // Set to the opposite of the expected result beforehand, so the check after the load proves
    // that the load itself switched it off.
    vx::ui::setPlaceNearControl(true);
    env.editionSorvanta = true;
    EXPECT_TRUE(load(4));
    const MandantEinstellungen& m = settings.Mandant;
    EXPECT_EQ(m.FibuFormat, 3);
    EXPECT_TRUE(m.FibuKontenIndividuell);
    EXPECT_TRUE(m.FibuVarialKontoInkl);
    // The code word is filled up with asterisks to ten characters: ABC gets seven of them.
    EXPECT_EQ(m.PreisCode, QLatin1String("ABC*******"));
    EXPECT_TRUE(m.BarcodeAktiv);
    // The terminator is kept as the set of its single characters, so #13 gives three entries and
    // is not turned into one control character.
    EXPECT_EQ(m.BarcodeEndeZeichen,
              (QSet<QChar>{QLatin1Char('#'), QLatin1Char('1'), QLatin1Char('3')}));
    // The record sets no BarcodeChar, which gives the default character.
    EXPECT_EQ(m.BarcodeChar, QLatin1Char('#'));
    EXPECT_EQ(m.NachKommaMenge, 0);
    EXPECT_EQ(m.NachKommaMengeRunden, 0);
    EXPECT_EQ(m.NachKommaRabatt, 1);
    EXPECT_EQ(m.NeuePreiseAb, QDate(2025, 3, 1));
    EXPECT_EQ(m.UmsatzsteuerSystem, 2);
    EXPECT_FALSE(m.NameUmstellen);
    EXPECT_FALSE(vx::ui::placeNearControl());
    // The client default of the discount print stays in force for the documents.
    EXPECT_EQ(m.Rabattdruck, 1);
    EXPECT_EQ(settings.Ansicht().rabattdruck, 1);
    EXPECT_EQ(settings.Ansicht().neuePreiseAbText,
              QStringLiteral("gültig ab 01.03.2025 (Einstellungen)"));
    // The display formats follow the loaded decimals.
    EXPECT_EQ(artikel->fieldByName(QStringLiteral("Bestand")).displayFormat(),
              QLatin1String("#,###,##0"));
    EXPECT_EQ(artikel->fieldByName(QStringLiteral("Multiplikator")).displayFormat(),
              QLatin1String("#,###,##0"));
    // The one discount decimal in the record gives one zero after the point.
    EXPECT_EQ(artikel->fieldByName(QStringLiteral("EKRabatt1")).displayFormat(),
              QLatin1String("##0.0 %"));
}

// These functions need no record, so their edge values are checked without the fixture.
TEST(MandantDerivations, AccountingFormatCodeWordAndScannerCharacter) {
    struct Fibu {
        QVariant column;
        int format;
        bool menus;
    };
    // Null, -1 and the unknown value 5 all become format 0. Format 4 is kept but shows no menus,
    // so a format other than 0 does not imply visible menus.
    for (const Fibu& f : {Fibu{-1, 0, false}, Fibu{QVariant(), 0, false}, Fibu{1, 1, true},
                          Fibu{3, 3, true}, Fibu{4, 4, false}, Fibu{5, 0, false}}) {
        EXPECT_EQ(fibuFormatOf(f.column), f.format) << f.column.toInt();
        EXPECT_EQ(fibuMenuesSichtbar(fibuFormatOf(f.column)), f.menus) << f.column.toInt();
    }
    // Twelve characters are cut to ten and a missing code word becomes ten asterisks, so the
    // result has ten characters in both cases.
    EXPECT_EQ(preisCodeOf(QStringLiteral("ABCDEFGHIJKL")), QLatin1String("ABCDEFGHIJ"));
    EXPECT_EQ(preisCodeOf(QString()), QLatin1String("**********"));
    EXPECT_EQ(barcodeCharOf(QString()), QLatin1Char('#'));
    // Only the first character of the column counts.
    EXPECT_EQ(barcodeCharOf(QStringLiteral("$x")), QLatin1Char('$'));
    // Null stays distinct from false: -1 stands for no choice made, 0 and 1 for a choice.
    EXPECT_EQ(rabattdruckOf(QVariant()), -1);
    EXPECT_EQ(rabattdruckOf(false), 0);
    EXPECT_EQ(rabattdruckOf(true), 1);
    // The result is the length of the number written as text: -1 has two characters, 10001 has
    // five. With false as first argument the result is -1 and the number is not counted.
    EXPECT_EQ(nummerStellen(true, -1), 2);
    EXPECT_EQ(nummerStellen(true, 10001), 5);
    EXPECT_EQ(nummerStellen(false, 10001), -1);
}

// Both account flags are stored as true but must read false under format 1, whereas the same
// columns with format 3 stay true in CopiesAndDerivationsOfTheRecord.
TEST_F(ClientSettingsTest, AccountingOnlyVarialKeepsItsFlags) {
    addClient(4, [](vx::db::Table& t) {
        set(t, "FiBuSchnittstelle", 1);
        set(t, "FibuKontenIndividuell", true);
        set(t, "FibuVarialKontoInkl", true);
        set(t, "BarcodeTerminator", QStringLiteral("#"));
    });
    load(4);
    EXPECT_EQ(settings.Mandant.FibuFormat, 1);
    EXPECT_FALSE(settings.Mandant.FibuKontenIndividuell);
    EXPECT_FALSE(settings.Mandant.FibuVarialKontoInkl);
    EXPECT_FALSE(settings.Mandant.BarcodeAktiv);
}

TEST_F(ClientSettingsTest, NumberRangesDecideRequiredKeysAndDigitCounts) {
    // Client 6 names main client 1 and has no own addresses, so its address numbers have to be
    // asked for under client 1.
    addClient(6, [](vx::db::Table& t) {
        set(t, "FiBuSchnittstelle", 2);
        set(t, "HauptMandantID", 1);
    });
    addClient(1, [](vx::db::Table& t) {
        set(t, "EigeneAdressen", true);
        set(t, "EigeneArtikel", true);
    });
    auto adressen = open("TAdressen", "Adressen");
    ClientSettingsTables t = tables();
    t.benutzer = benutzer.get();
    t.adressen = adressen.get();
    env.adresseDebKred = true;

    FixedNumbers numbers;
    // A 0 for employees means no number can be drawn, so the ID becomes a required entry; 17 for
    // addresses leaves it optional. Kreditor is left out on purpose of the check below.
    numbers.next = {{Nummernkreis::Benutzer, 0},
                    {Nummernkreis::Adresse, 17},
                    {Nummernkreis::Debitor, 10001},
                    {Nummernkreis::Verbindlichkeit, 3}};
    // SetEinstellungen is called directly here in order to pass a number service, so the test
    // itself positions the table and sets the client number first.
    ASSERT_TRUE(mandanten->findKey({6}));
    settings.Mandant.ID = 6;
    ASSERT_TRUE(settings.SetEinstellungen(t, env, &numbers));
    EXPECT_TRUE(benutzer->fieldByName(QStringLiteral("ID")).required());
    EXPECT_FALSE(adressen->fieldByName(QStringLiteral("ID")).required());
    EXPECT_EQ(settings.Mandant.DebitorStellen, 5);
    EXPECT_EQ(settings.Mandant.KreditorStellen, 2);  // no range: "-1"
    EXPECT_TRUE(settings.Mandant.FibuNummernkreis);
    // The optional separates a service that was told true from one that was not told anything.
    EXPECT_EQ(numbers.fibuKonten, std::optional<bool>(true));
    // Address numbers and debtor numbers belong to the client that owns the addresses.
    for (const auto& [kreis, mandant] : numbers.asked) {
        if (kreis == Nummernkreis::Adresse || kreis == Nummernkreis::Debitor ||
            kreis == Nummernkreis::Kreditor)
            EXPECT_EQ(mandant, 1);
        else
            EXPECT_EQ(mandant, 6);
    }

    // Without a number service nothing can be drawn; the keys are typed.
    env.adresseDebKred = false;
    // The same record gives other results without the service: the address ID becomes required and
    // the debtor digit count falls from 5 to -1.
    ASSERT_TRUE(settings.SetEinstellungen(t, env));
    EXPECT_TRUE(adressen->fieldByName(QStringLiteral("ID")).required());
    EXPECT_EQ(settings.Mandant.DebitorStellen, -1);
    EXPECT_FALSE(settings.Mandant.FibuNummernkreis);
}

TEST_F(ClientSettingsTest, WindowsLearnOfTheLoadThroughTheSignal) {
    addClient(7, [](vx::db::Table& t) {
        set(t, "AutoJumpLastAdressen", true);
        set(t, "AutoJumpLastBelege", true);
        set(t, "TelefonKurzwahl", true);
        set(t, "Volumenpunkte", true);
        set(t, "RechnungsKopie", true);
        set(t, "KeineEinkaufspreise", true);
        set(t, "FiBuSchnittstelle", 4);
        set(t, "Objekte4", QStringLiteral("Druckerei"));
        set(t, "Objekte6", QStringLiteral("Versand"));
        set(t, "MultiBank", true);
    });
    env.objekte = true;
    // The spy has to be connected before the load, since the signal is sent during it.
    QSignalSpy spy(&settings, &ClientSettings::einstellungenGeladen);
    load(7);
    // An assertion rather than an expectation, because the next line reads the first recorded
    // signal.
    ASSERT_EQ(spy.count(), 1);
    const auto a = spy.at(0).at(0).value<MandantAnsicht>();
    EXPECT_EQ(a.listePositioniert, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_TRUE(a.telefonKurzwahl);
    EXPECT_TRUE(a.volumenpunkte);
    EXPECT_TRUE(a.rechnungsKopie);
    // The column is negative and the view flag positive, so a true column hides the average
    // purchase price.
    EXPECT_FALSE(a.durchschnittEKSichtbar);
    EXPECT_EQ(a.fibuFormat, 4);
    EXPECT_FALSE(a.fibuMenues);
    EXPECT_EQ(a.rabattdruck, -1);
    // Without a date the text keeps its frame, which leaves two blanks in a row.
    EXPECT_EQ(a.neuePreiseAbText, QStringLiteral("gültig ab  (Einstellungen)"));
    // The unset Objekte5 stays as an empty entry in the middle, so the later name does not move
    // up.
    EXPECT_EQ(a.objekteNamen,
              (QStringList{QStringLiteral("Druckerei"), QString(), QStringLiteral("Versand")}));
    // Number 4 takes its text from the client's Objekte4 column; 1 and 9 give fixed words.
    EXPECT_EQ(settings.AktionText(4), QLatin1String("Druckerei"));
    EXPECT_EQ(settings.AktionText(1), QLatin1String("Werkstatt"));
    EXPECT_EQ(settings.AktionText(9), QLatin1String("erledigt"));
    EXPECT_EQ(rechnungsKopieText(a.rechnungsKopie),
              QStringLiteral("benötigt keine Rechnungskopie"));
    EXPECT_EQ(rabattdruckText(a.rabattdruck),
              QLatin1String("Artikel-Rabatte von Pos.-Summe abziehen"));

    EXPECT_TRUE(bank->isOpen());

    // In the terminal mode the lists keep their start positions and the bank accounts close.
    env.terminalModus = true;
    // The record is unchanged, so the cleared list flags and the closed bank table come from the
    // terminal mode alone. MultiBank is still true in it.
    load(7);
    EXPECT_EQ(settings.Ansicht().listePositioniert, (std::array<bool, 4>{}));
    EXPECT_FALSE(bank->isOpen());
}

TEST_F(ClientSettingsTest, PanelColourFollowsTheEmployeesChoice) {
    addClient(2);
    struct Case {
        int mandantFarbe;
        int ownClient;
        bool coloured;
    };
    // Client 2 is loaded in every row. Choice 2 colours the panel even in the employee's own
    // client, choice 1 colours it for own client 3 but not for own client 2, and choice 0 leaves
    // it plain even in a foreign client.
    const Case cases[] = {{2, 2, true}, {1, 3, true}, {1, 2, false}, {0, 3, false}};
    for (const Case& c : cases) {
        benutzer->cancelRange();
        if (benutzer->findKey({1}))
            benutzer->deleteRecord();
        addEmployee(1, c.mandantFarbe, c.ownClient);
        load(2);
        EXPECT_EQ(settings.Ansicht().mandantFarbe, c.coloured)
            << c.mandantFarbe << " " << c.ownClient;
    }
    toolsGlobals().CurrentUserID = 42;  // not found
    load(2);
    EXPECT_FALSE(settings.Ansicht().mandantFarbe);
}

TEST_F(ClientSettingsTest, BirthdaysAreFiledUnderTheClientOnlyWithOwnAddresses) {
    addClient(2, [](vx::db::Table& t) { set(t, "EigeneAdressen", true); });
    addClient(3);
    // The switch is on for both loads, so the 0 for client 3 comes from its missing own addresses
    // and shows that the 2 of the earlier load is not kept.
    env.geburtstag = true;
    load(2);
    EXPECT_EQ(settings.GeburtstagMandantID(), 2);
    load(3);
    EXPECT_EQ(settings.GeburtstagMandantID(), 0);
}

}  // namespace
