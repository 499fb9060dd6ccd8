/*
 * Checks the dunning commands on open items: postponing, excluding an item for good, cancelling
 * letters from a date on, and matching items with their payment terms. A test creates items with
 * posten(), brings them into a starting state with setzen(), calls the command and reads the row
 * back with wert(). Both helpers use a cursor of their own, so the position of dm->TOffenePosten
 * is not disturbed. Postponing is given its reference day, so the results do not depend on today's
 * date.
 */
#include "accounting/dunning/MahnBefehle.h"
#include "accounting/dunning/MahnungRegeln.h"
#include "accounting/records/OPRegeln.h"

#include "core/tools/DateTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "testsupport/client/ClientFixture.h"

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace d = vx::accounting::dunning;

// Day first, then month, always in 2025: tg(2, 3) is 02.03.2025.
QDate tg(int t, int m) {
    return QDate(2025, m, t);
}

class MahnBefehleTest : public vx::test::ClientFixture {
protected:
    // Both sets of rules are installed before any item or letter is written. posten() never sets
    // NaechsteFaelligkeit itself, yet the tests rely on it.
    MahnBefehleTest() : regeln(*dm), briefe(*dm) {
        regeln.install();
        briefe.install();
        auto m = vx::printforms::ownCursor(*dm->TMandanten);
        EXPECT_TRUE(m->locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m->edit();
        // Puts the next dunning ten days after the due date: an item moved to 02.03. gets 12.03.
        m->fieldByName("MahnTage1").setValue(10);
        m->post();
        addPlain(*dm->TAdressen, {{"ID", 1001}});
        addPlain(*dm->TAdressen, {{"ID", 1002}});
    }
    // An open receivable due on `faellig`.
    int posten(const QDate& faellig, int adresse = 1001, const QString& bedingung = {}) {
        Table& op = *dm->TOffenePosten;
        op.append();
        op.fieldByName("AdresseID").setValue(adresse);
        op.fieldByName("BelegDatum").setValue(faellig);
        op.fieldByName("Valuta").setValue(faellig);
        // With no net days the item falls due on its value date, which is `faellig` itself.
        op.fieldByName("NettoTage").setValue(0);
        op.fieldByName("Betrag").setValue(100.0);
        // The discount that has to survive whenever a command is given none.
        op.fieldByName("SkontoProzent").setValue(2.0);
        // Without a condition the field stays untouched, so such items belong to no payment term.
        if (!bedingung.isEmpty())
            op.fieldByName("ZahlungsbedingungIDa").setValue(bedingung);
        op.post();
        // Read after post(), while the table still stands on the new row.
        return op.fieldByName("ID").asInteger();
    }
    // Reads the stored row through a new cursor. It uses EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    QVariant wert(int id, const char* feld) {
        auto t = vx::printforms::ownCursor(*dm->TOffenePosten);
        EXPECT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        return t->fieldByName(feld).value();
    }
    void setzen(int id, const char* feld, const QVariant& v) {
        auto t = vx::printforms::ownCursor(*dm->TOffenePosten);
        ASSERT_TRUE(t->locate(QStringLiteral("ID"), {id}));
        t->edit();
        t->fieldByName(feld).setValue(v);
        t->post();
    }

    vx::accounting::records::OPRegeln regeln;
    d::MahnungRegeln briefe;
};

// Postponing by 45 days from 15.01.2025: a month and 15 days; a due date never moves back.
TEST_F(MahnBefehleTest, AufschiebenSetztDasZahlungszielNurVor) {
    // A month counts for 30 of the 45 days: 15.01. becomes 15.02., and 15 days more give 02.03.
    // Adding 45 calendar days would give 01.03. All the cases below build on this date, hence the
    // ASSERT.
    const QDate neu = vx::core::AddDaysAsMonths(45, tg(15, 1));
    ASSERT_EQ(neu, tg(2, 3));
    struct Fall {
        QDate faellig;
        std::optional<double> skonto;
        int code;
        QDate faelligDanach;
        QString meldung;
    };
    // The date and the discount are decided separately. 29.01. lies before 02.03. and moves,
    // 10.03. lies after it and stays; a given discount is set in either case. The code tells which
    // of the two changed, and the message follows from it.
    const Fall faelle[] = {
        {tg(29, 1), std::nullopt, d::ValutaNurDatum, tg(2, 3),
         "Zahlungsziel des Offenen Posten auf 02.03.2025 gesetzt."},
        {tg(10, 3), std::nullopt, d::ValutaUnveraendert, tg(10, 3),
         "Das Zahlungsziel des Offenen Posten ist bereits der 10.03.2025."},
        {tg(10, 3), 3.0, d::ValutaNurSkonto, tg(10, 3),
         "Das Zahlungsziel des Offenen Posten ist bereits der 10.03.2025,\nSkonto auf 3 % "
         "gesetzt."},
        {tg(29, 1), 2.5, d::ValutaDatumUndSkonto, tg(2, 3),
         "Zahlungsziel des Offenen Posten auf 02.03.2025,\nSkonto auf 2,5 % gesetzt."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        const int id = posten(f.faellig);
        const int code = d::ValutaAendern(*dm, id, neu, f.skonto);
        EXPECT_EQ(code, f.code);
        EXPECT_EQ(wert(id, "NaechsteFaelligkeit").toDate(), f.faelligDanach);
        // Relies on the order of the codes: those that move the date must not be below
        // ValutaNurDatum. Only then is the next dunning recalculated, 02.03. plus ten days.
        if (f.code >= d::ValutaNurDatum) {
            EXPECT_EQ(wert(id, "NaechsteMahnung").toDate(), tg(12, 3));
        }
        EXPECT_EQ(wert(id, "SkontoProzent").toDouble(), f.skonto.value_or(2.0));
        EXPECT_EQ(d::ValutaMeldung(code, neu, wert(id, "NaechsteFaelligkeit").toDate(),
                                   wert(id, "SkontoProzent").toDouble()),
                  f.meldung);
        setzen(id, "Betrag", 0.0);
    }
    // All of a customer: only the items due earlier count.
    const int frueh = posten(tg(20, 1), 1002), spaet = posten(tg(10, 3), 1002);
    // Of the two items only the one due on 20.01. is earlier than 02.03., so one is moved.
    EXPECT_EQ(d::KundeAufschieben(*dm, 'O', 1002, neu), 1);
    EXPECT_EQ(wert(frueh, "NaechsteFaelligkeit").toDate(), tg(2, 3));
    EXPECT_EQ(wert(spaet, "NaechsteFaelligkeit").toDate(), tg(10, 3));
    // The moved item is now due exactly on 02.03.; an equal date does not count as earlier, so
    // repeating the command changes nothing.
    EXPECT_EQ(d::KundeAufschieben(*dm, 'O', 1002, neu), 0);
}

// The postponement's messages for one item and for all items of the customer.
TEST_F(MahnBefehleTest, AufschiebenMeldetDasNeueZahlungsziel) {
    const int frueh = posten(tg(20, 1), 1002), spaet = posten(tg(10, 3), 1002);
    struct Fall {
        int id;
        bool alle;
        std::optional<double> skonto;
        QString meldung;
    };
    // The order matters, since the cases share two items. The second moves `frueh` to 02.03., so
    // the third, for all items of the customer, finds none left to move and reports 0.
    const Fall faelle[] = {
        {spaet, false, std::nullopt,
         "Das Zahlungsziel des Offenen Posten ist bereits der 10.03.2025."},
        {frueh, false, std::nullopt, "Zahlungsziel des Offenen Posten auf 02.03.2025 gesetzt."},
        {frueh, true, std::nullopt, "Zahlungsziel von 0 Offenen Posten auf 02.03.2025 gesetzt."},
        {spaet, false, 3.0,
         "Das Zahlungsziel des Offenen Posten ist bereits der 10.03.2025,\nSkonto auf 3 % "
         "gesetzt."},
    };
    for (const Fall& f : faelle) {
        // Given the number of days and the reference day 15.01., the command works out 02.03.
        // itself.
        const d::ValutaErgebnis e = d::Aufschieben(*dm, f.id, 45, f.alle, f.skonto, tg(15, 1));
        EXPECT_FALSE(e.fehler);
        EXPECT_EQ(e.meldung, f.meldung);
    }
    // There is no item 999; this comes back as an error in the result.
    EXPECT_TRUE(d::Aufschieben(*dm, 999, 45, false, std::nullopt, tg(15, 1)).fehler);
}

TEST_F(MahnBefehleTest, OPNieAnmahnen) {
    const int id = posten(tg(29, 1));
    struct Fall {
        QVariant vorher;
        MessageKind kind;
        QString frage;
        QVariant nachher;
    };
    const QString nicht = QStringLiteral("Soll dieser Offene Posten nicht angemahnt werden?");
    // The command switches back and forth. Null and 3 both become 0, which means never dunned; 0
    // asks with a warning and becomes null. An earlier limit such as 3 is therefore not
    // remembered.
    const Fall faelle[] = {
        {QVariant(), MessageKind::Confirmation, nicht, 0},
        {0, MessageKind::Warning,
         "Dieser Offene Posten wird bereits nicht mehr angemahnt!\nSoll er wieder angemahnt "
         "werden?",
         QVariant()},
        {3, MessageKind::Confirmation, nicht, 0},
    };
    for (const Fall& f : faelle) {
        setzen(id, "MaxAnzahlMahnungen", f.vorher);
        dialogs.expect(f.kind, f.frage, DialogResult::Yes);
        d::KeineMahnung(*dm, id);
        EXPECT_EQ(wert(id, "MaxAnzahlMahnungen"), f.nachher) << f.vorher.toString().toStdString();
    }
    // Answering No must leave the field null and not write a 0.
    dialogs.expect(MessageKind::Confirmation, nicht, DialogResult::No);
    setzen(id, "MaxAnzahlMahnungen", QVariant());
    d::KeineMahnung(*dm, id);
    EXPECT_TRUE(wert(id, "MaxAnzahlMahnungen").isNull());
}

// Per item only the trailing letters from the date on go; an item's last letter is known.
TEST_F(MahnBefehleTest, MahnungenAbEinemDatumStornieren) {
    const int a = posten(tg(1, 2)), b = posten(tg(1, 2));
    for (const auto& [id, datum] : std::initializer_list<std::pair<int, QDate>>{
             {a, tg(1, 3)}, {a, tg(15, 3)}, {a, tg(29, 3)}, {b, tg(1, 3)}, {b, tg(5, 3)}})
        addPlain(*dm->TMahnungen, {{"OffenePostenID", id}, {"Datum", datum}, {"MahnStufe", 0}});
    Table& liste = *dm->TOffenePosten;
    // The cancellation takes both the item list and the letters, so the list is first placed on
    // item `a`.
    ASSERT_TRUE(liste.locate(QStringLiteral("ID"), {a}));
    Table& m = *dm->TMahnungen;
    // The first letter has later ones after it, so it is not the last one; the letter at the end
    // is.
    m.first();
    EXPECT_FALSE(d::IstLetzteMahnung(m));
    m.last();
    EXPECT_TRUE(d::IstLetzteMahnung(m));
    // Of the letters of `a`, 15.03. and 29.03. lie after 10.03. and go, while 01.03. stays. Both
    // letters of `b` are older than the date and remain.
    EXPECT_EQ(d::MahnungenStornieren(liste, m, tg(10, 3)), 2);
    EXPECT_EQ(rowsOf(m, "OffenePostenID", a), 1);
    EXPECT_EQ(rowsOf(m, "OffenePostenID", b), 2);
}

TEST_F(MahnBefehleTest, AbgleichMitDenZahlungsbedingungen) {
    // VK limits an item to two dunnings, while LS names no limit, so matching an item with LS
    // means clearing its field.
    addPlain(*dm->TZahlungsbedingungen,
             {{"IDa", QStringLiteral("VK")}, {"MaxAnzahlMahnungen", 2}, {"Bankeinzug", 0}});
    addPlain(*dm->TZahlungsbedingungen, {{"IDa", QStringLiteral("LS")}, {"Bankeinzug", 0}});
    const int leer = posten(tg(1, 2), 1001, "VK");
    const int gleich = posten(tg(1, 2), 1001, "VK");
    setzen(gleich, "MaxAnzahlMahnungen", 2);
    const int erledigt = posten(tg(1, 2), 1001, "VK");
    // Its empty limit differs from the 2 of VK, so only the settled status keeps this item from
    // being changed.
    setzen(erledigt, "Status", QStringLiteral("E"));
    const int anders = posten(tg(1, 2), 1001, "LS");
    setzen(anders, "MaxAnzahlMahnungen", 5);
    // One change: `leer` gets the 2. `gleich` already has it and is not counted, `erledigt` is
    // settled, and `anders` belongs to LS.
    EXPECT_EQ(d::AbgleichZahlungsbedingungen(*dm, *dm->TOffenePosten, QStringLiteral("VK")), 1);
    EXPECT_EQ(wert(leer, "MaxAnzahlMahnungen").toInt(), 2);
    EXPECT_TRUE(wert(erledigt, "MaxAnzahlMahnungen").isNull());
    EXPECT_EQ(wert(anders, "MaxAnzahlMahnungen").toInt(), 5);
    // Without a condition all payment terms are matched. `leer` now agrees with VK, so only
    // `anders` counts, losing its 5 because LS has no limit.
    EXPECT_EQ(d::AbgleichZahlungsbedingungen(*dm, *dm->TOffenePosten, std::nullopt), 1);
    EXPECT_TRUE(wert(anders, "MaxAnzahlMahnungen").isNull());
}

}  // namespace
