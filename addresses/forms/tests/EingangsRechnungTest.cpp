/*
 * Exercises the checks made before incoming invoices can be entered for the current address:
 * supplier group, payables account, bank details and the client's accounting setup. A test stores
 * an address in the wanted state, queues the dialogs it expects together with their answers, and
 * only then makes the call. It goes on to compare the result, the stored address or the counter.
 * Counter 3 supplies the payables account numbers and starts at 70000 in the fixture, so a changed
 * value shows that a number was drawn.
 */
#include "addresses/EingangsRechnungPruefung.h"
#include "addresses/forms/EingangsRechnungenBefehl.h"
#include "addresses/tests/AddressFixture.h"
#include "platform/db/DbError.h"
#include "platform/ui/Catalogue.h"

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

const QString kKeinLieferant = QStringLiteral("Die gewählte Adresse ist kein Lieferant!\rÄndern?");
const QString kKeinKonto = QStringLiteral(
    "Diese Adresse hat kein Kreditoren-Konto!\rSoll die nächste freie Nummer aus den "
    "Einstellungen zum Mandanten zugewiesen werden?");
const QString kBank = QStringLiteral("Bankverbindung nicht vorhanden oder unvollständig!");

class EingangsRechnungTest : public vx::test::AddressFixture {
protected:
    EingangsRechnungTest() { setCounter(3, 70000); }
    // An address of `gruppe` with bank details; `konto` its payables account (0 none).
    void adresse(const char* gruppe, int konto = 0) {
        // An IBAN is stored so that the kBank warning does not join the dialogs of tests about the
        // group or the account.
        const QString iban = QStringLiteral("DE02120300000000202051");
        // With konto 0 the field is left out of the record altogether instead of being stored as
        // 0.
        if (konto)
            saveAddress({{"GruppeIDa", QString::fromLatin1(gruppe)},
                         {"IBAN", iban},
                         {"KreditorenKonto", konto}});
        else
            saveAddress({{"GruppeIDa", QString::fromLatin1(gruppe)}, {"IBAN", iban}});
    }
    // Refreshes first, so the group is read from the stored record and not from values still held
    // by the cursor.
    QString gespeicherteGruppe() {
        adressen().refresh();
        return f("GruppeIDa").asString();
    }
};

// danach is the group expected in the stored record afterwards and weiter the expected return
// value.
struct LieferantFall {
    const char* name;
    const char* gruppe;
    DialogResult antwort;  // None: not asked
    const char* danach;
    bool weiter;
};

class LieferantTest : public EingangsRechnungTest,
                      public ::testing::WithParamInterface<LieferantFall> {};

// Suppliers and purchasing associations go straight on; a customer becomes a customer and
// supplier, any other group a supplier; No goes on unchanged, Cancel stops.
TEST_P(LieferantTest, GroupAndAnswer) {
    const LieferantFall& c = GetParam();
    // The account is set, so the only question that can come up here is the one about the group.
    adresse(c.gruppe, 4711);
    if (c.antwort != DialogResult::None)
        dialogs.expect(MessageKind::Confirmation, kKeinLieferant, c.antwort);
    EXPECT_EQ(vx::addresses::EingangsRechnungenVorbereiten(*dm), c.weiter);
    // Fails if a queued question was not asked, which the return value alone would not reveal.
    dialogs.verifyAllUsed();
    EXPECT_EQ(gespeicherteGruppe(), QString::fromLatin1(c.danach));
    // Holds after Cancel too: no answer may leave the address in edit state.
    EXPECT_EQ(adressen().state(), vx::db::State::Browse);
}

// Yes adds "L" to what is there, so "K" becomes "LK" and an empty group becomes "L". No and Cancel
// both leave "K" stored and differ only in the return value.
INSTANTIATE_TEST_SUITE_P(
    Table, LieferantTest,
    ::testing::Values(LieferantFall{"Supplier", "L", DialogResult::None, "L", true},
                      LieferantFall{"CustomerAndSupplier", "LK", DialogResult::None, "LK", true},
                      LieferantFall{"Association", "E", DialogResult::None, "E", true},
                      LieferantFall{"CustomerYes", "K", DialogResult::Yes, "LK", true},
                      LieferantFall{"EmptyYes", "", DialogResult::Yes, "L", true},
                      LieferantFall{"CustomerNo", "K", DialogResult::No, "K", true},
                      LieferantFall{"CustomerCancel", "K", DialogResult::Cancel, "K", false}),
    [](const auto& info) { return std::string(info.param.name); });

// konto is the account expected in the address and also decides the expected counter.
struct KontoFall {
    const char* name;
    bool automatisch;
    DialogResult antwort;  // None: not asked
    int konto;             // 0: none stored
    bool weiter;
};

class KreditorenKontoTest : public EingangsRechnungTest,
                            public ::testing::WithParamInterface<KontoFall> {};

// A missing payables account is drawn from the counter: without a question when the client
// assigns it automatically, else only on Yes.
TEST_P(KreditorenKontoTest, DrawnOnlyWhenAllowed) {
    const KontoFall& c = GetParam();
    dm->Mandant.AutoDebKredNr = c.automatisch;
    adresse("L");
    if (c.antwort != DialogResult::None)
        dialogs.expect(MessageKind::Confirmation, kKeinKonto, c.antwort);
    EXPECT_EQ(vx::addresses::EingangsRechnungenVorbereiten(*dm), c.weiter);
    dialogs.verifyAllUsed();
    adressen().refresh();
    EXPECT_EQ(f("KreditorenKonto").asInteger(), c.konto);
    // Drawing 70000 moves the counter on to 70001; with No nothing is drawn and it stays at 70000.
    EXPECT_EQ(counter(3), c.konto ? 70001 : 70000);
}

// The first two cases end with the same account and differ only in whether the user was asked.
INSTANTIATE_TEST_SUITE_P(
    Table, KreditorenKontoTest,
    ::testing::Values(KontoFall{"AutomaticWithoutQuestion", true, DialogResult::None, 70000, true},
                      KontoFall{"AskedYes", false, DialogResult::Yes, 70000, true},
                      KontoFall{"AskedNo", false, DialogResult::No, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EingangsRechnungTest, NoNextPayablesNumberStops) {
    // A counter of 0 counts as no number on file, so an error appears instead of the question
    // about assigning one.
    setCounter(3, 0);
    adresse("L");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Diese Adresse hat kein Kreditoren-Konto und in den "
                                  "Einstellungen zum Mandanten ist keine nächste Nummer "
                                  "hinterlegt!"));
    EXPECT_FALSE(vx::addresses::EingangsRechnungenVorbereiten(*dm));
}

// The drawn number goes back to the counter when the address cannot keep it.
TEST_F(EingangsRechnungTest, AFailedSaveGivesTheNumberBack) {
    dm->Mandant.AutoDebKredNr = true;
    adresse("L");
    // Makes storing the drawn number fail as if the record were locked. Null is let through, so
    // the field can still be emptied while the change is undone.
    f("KreditorenKonto").onValidate = [](vx::db::Field&, const QVariant& v) {
        if (!v.isNull())
            throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("gesperrt"));
    };
    EXPECT_FALSE(vx::addresses::EingangsRechnungenVorbereiten(*dm));
    // Taken off again so that the handler does not interfere with the checks below.
    f("KreditorenKonto").onValidate = nullptr;
    EXPECT_EQ(adressen().state(), vx::db::State::Browse);
    adressen().refresh();
    EXPECT_TRUE(f("KreditorenKonto").isNull());
    // The draw had taken 70000, so without the return the counter would stand at 70001 and the
    // number would be lost.
    EXPECT_EQ(counter(3), 70000);
}

// Missing bank details are only a warning; with several accounts per address the bank
// table counts.
TEST_F(EingangsRechnungTest, MissingBankDetailsWarnAndGoOn) {
    saveAddress({{"GruppeIDa", QStringLiteral("L")}, {"KreditorenKonto", 4711}});
    dialogs.expect(MessageKind::Warning, kBank);
    // The result is true although the warning appeared; compare the missing account number, which
    // stops.
    EXPECT_TRUE(vx::addresses::EingangsRechnungenVorbereiten(*dm));
    dialogs.verifyAllUsed();
    // From here on the IBAN stored by adresse() no longer satisfies the check, so the same warning
    // is expected for a complete address.
    dm->Mandant.MultiBank = true;
    adresse("L", 4712);  // its own IBAN does not count then
    dialogs.expect(MessageKind::Warning, kBank);
    EXPECT_TRUE(vx::addresses::EingangsRechnungenVorbereiten(*dm));
}

// Without an accounting export format the window does not open.
TEST_F(EingangsRechnungTest, TheCommandNeedsTheClientsAccountingSetUp) {
    adresse("L", 4711);
    vx::ui::Catalogue catalogue;
    // The opener would overwrite this with the address ID, so a remaining 0 proves that it was not
    // called.
    int geoeffnet = 0;
    vx::addresses::registerEingangsRechnungen(catalogue, [&](QWidget*, int id) { geoeffnet = id; });
    dm->Mandant.FibuFormat = 0;
    // Only the beginning of the message is matched; the rest of its wording is left open.
    dialogs.expectMatch(MessageKind::Information,
                        QRegularExpression(QStringLiteral("^Für die Erfassung von Eingangs")));
    // run reports true although no window opens, so its result cannot be used to tell whether the
    // account setup was sufficient.
    EXPECT_TRUE(catalogue.run(QStringLiteral("EingangsRechnungen1")));
    EXPECT_EQ(geoeffnet, 0);
}

}  // namespace
