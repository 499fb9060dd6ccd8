/*
 * Checks the booking of an item between its whereabouts, from the prepared dialog values over the
 * input check to the saved record. The tests set up an item through the fixture, let
 * buchungVorbereiten read it, test the input against that result with buchungPruefen, and book
 * with InventarBuchen. The last test makes the write fail and expects the item as it was before.
 */
#include "stock/inventory/InventarBuchung.h"

#include "core/tools/Clock.h"
#include "stock/inventory/tests/InventarTestModul.h"
#include "testsupport/client/WriteFailure.h"

#include <gtest/gtest.h>

namespace {

using vx::test::InventarTestModul;
using namespace vx::stock;
using InventarBuchung = InventarTestModul;

// One booking: the item's fields before it, the input, and the answer given should the reset
// question come up.
struct Fall {
    const char* was;
    int einsatz, melden, einheit;
    QVariant nutzWert;
    BuchungsEingabe eingabe;
    bool zuruecksetzen;
    // Expected: the usage, whether LetzteNutzung / LetzteWartung are today.
    QVariant nutzWertNachher;
    bool nutzung, wartung;
};

TEST_F(InventarBuchung, ABookingChangesWhereaboutsUsageAndDates) {
    const QDate heute(2026, 3, 10);
    // Pins today, so that the dates the booking writes can be compared exactly.
    vx::core::FixedClock uhr(heute);
    // The input holds the new whereabouts, the typed usage and the condition, with -1 for none
    // chosen. Hours are added (120 + 7.5 = 127.5), a unit of 0 counts one use (120 + 1 = 121), and
    // with NutzungMelden 2 the typed counter reading replaces the old value (500 becomes 15320).
    const Fall faelle[] = {
        {"store to use", 0, 1, 1, 120.0, {1, {}, -1}, false, 120.0, false, false},
        {"hours back", 1, 1, 1, 120.0, {0, QStringLiteral("7,5"), 2}, false, 127.5, true, false},
        {"uses back", 1, 1, 0, 120.0, {0, {}, 2}, false, 121.0, true, false},
        {"counter back",
         1,
         2,
         1,
         500.0,
         {0, QStringLiteral("15320"), 2},
         false,
         15320.0,
         true,
         false},
        {"from maintenance, reset", 2, 1, 1, 80.0, {0, {}, -1}, true, QVariant(), false, true},
        {"maintenance again", 2, 1, 1, 80.0, {2, {}, -1}, true, 80.0, false, false},
        {"lent out back", 3, 0, 0, QVariant(), {0, {}, 1}, false, QVariant(), false, false},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        neu(QStringLiteral("WZ"));
        inv().edit();
        feld("Einsatz").setValue(c.einsatz);
        feld("NutzungMelden").setValue(c.melden);
        feld("EinheitNutzung").setValue(c.einheit);
        feld("NutzWert").setValue(c.nutzWert);
        inv().post();
        const BuchungsVorlage v = buchungVorbereiten(inv());
        ASSERT_EQ(buchungPruefen(v, c.eingabe), BuchungsFehler::None);
        int gefragt = 0;
        ASSERT_TRUE(InventarBuchen(inv(), c.eingabe, [&] {
            ++gefragt;
            return c.zuruecksetzen;
        }));
        // The question comes once when an item leaves maintenance. Booked from maintenance to
        // maintenance it is not asked, so the prepared answer "true" must leave the 80 hours
        // alone.
        EXPECT_EQ(gefragt, c.wartung ? 1 : 0);
        EXPECT_EQ(feld("Einsatz").asInteger(), c.eingabe.verbleib);
        EXPECT_EQ(feld("NutzWert").value(), c.nutzWertNachher);
        EXPECT_EQ(feld("LetzteNutzung").isNull() ? QDate() : feld("LetzteNutzung").asDate(),
                  c.nutzung ? heute : QDate());
        EXPECT_EQ(feld("LetzteWartung").isNull() ? QDate() : feld("LetzteWartung").asDate(),
                  c.wartung ? heute : QDate());
        if (c.eingabe.zustand >= 0) {
            EXPECT_EQ(feld("Zustand").asInteger(), c.eingabe.zustand);
        }
    }
}

TEST_F(InventarBuchung, TheDialogPreparesAndChecksTheBooking) {
    neu(QStringLiteral("WZ"));
    inv().edit();
    feld("Bezeichnung").setValue(QStringLiteral("Bohr & Schraub"));
    feld("Einsatz").setValue(1);
    feld("NutzungMelden").setValue(1);
    feld("EinheitNutzung").setValue(1);
    feld("Zustand").setValue(2);
    inv().post();
    BuchungsVorlage v = buchungVorbereiten(inv());
    // The ampersand is doubled because a Qt label would otherwise take it for the mark of a
    // shortcut key.
    EXPECT_EQ(v.kopf, QStringLiteral("WZ-001 Bohr && Schraub"));
    EXPECT_TRUE(v.nutzung);
    EXPECT_EQ(v.nutzungName, QStringLiteral("Nutzung"));
    EXPECT_EQ(v.einheit, QStringLiteral("[Stunden]"));
    // The stored condition is 2, yet an item coming back from use gets no preset: the user has to
    // choose one.
    EXPECT_EQ(v.zustand, -1);
    struct Pruefung {
        BuchungsEingabe e;
        BuchungsFehler f;
    };
    // Each refused input has one wrong part, so the error names that part. A usage of 0 is refused
    // just like text that is no number.
    const Pruefung pruefungen[] = {
        {{-1, QStringLiteral("5"), 1}, BuchungsFehler::Verbleib},
        {{0, QStringLiteral("0"), 1}, BuchungsFehler::Nutzung},
        {{0, QStringLiteral("abc"), 1}, BuchungsFehler::Nutzung},
        {{0, QStringLiteral("5"), -1}, BuchungsFehler::Zustand},
        {{0, QStringLiteral("5"), 1}, BuchungsFehler::None},
    };
    for (const Pruefung& p : pruefungen)
        EXPECT_EQ(buchungPruefen(v, p.e), p.f) << p.e.nutzung.toStdString();
    EXPECT_EQ(buchungsFehlerText(BuchungsFehler::Nutzung),
              QStringLiteral("Geben Sie einen gültigen Wert für die Nutzung ein!"));
    EXPECT_EQ(buchungsFehlerText(BuchungsFehler::Zustand),
              QStringLiteral("Wählen Sie einen Zustand aus!"));
    // In store: the condition is preset, no usage row; a counter is read as such.
    inv().edit();
    feld("Einsatz").setValue(0);
    feld("NutzungMelden").setValue(2);
    inv().post();
    v = buchungVorbereiten(inv());
    EXPECT_EQ(v.zustand, 2);
    EXPECT_FALSE(v.nutzung);
    EXPECT_EQ(v.nutzungName, QStringLiteral("Zählerstand"));
}

TEST_F(InventarBuchung, AFailingSaveLeavesEveryField) {
    neu(QStringLiteral("WZ"));
    inv().edit();
    feld("Einsatz").setValue(1);
    feld("NutzungMelden").setValue(1);
    feld("EinheitNutzung").setValue(1);
    feld("NutzWert").setValue(10.0);
    inv().post();
    const QStringList vorher = bestand(inv());
    vx::test::failWrites(*dm, inv(), "UPDATE", true);
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
    // The item is in use and not in maintenance, so no reset question is due and the callback can
    // stay empty.
    EXPECT_FALSE(InventarBuchen(inv(), {0, QStringLiteral("5"), 1}, {}));
    vx::test::failWrites(*dm, inv(), "UPDATE", false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(inv().state(), vx::db::State::Browse);
    // Both are compared: the stored rows, and below them the fields of the record still shown.
    EXPECT_EQ(bestand(inv()), vorher);
    EXPECT_DOUBLE_EQ(feld("NutzWert").asFloat(), 10.0);
    EXPECT_EQ(feld("Einsatz").asInteger(), 1);
}

}  // namespace
