/*
 * Checks the release reminder for incoming invoices and the material proposal taken from one of
 * them, both against rows the tests write themselves. The fixture installs the open-item rules and
 * names the client; posten writes payables, and melden runs the reminder and records how its list
 * was opened. Expected dialogs are queued with their answers before the call that raises them, so
 * the order of those statements matters. The material tests call EingangsRechnungMaterial on the
 * located payable, first with the plain fixture, then with one started under other switches.
 */
#include "accounting/payables/KatalogCursor.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/views/EingangsRechnungMaterial.h"
#include "accounting/views/EingangsRechnungenFreigabeMelden.h"

#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <QStringList>
#include <vector>

namespace er_melden_test {
namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::test::FieldValues;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
using namespace vx::accounting::views;

class EingangsRechnungenMeldenTest : public vx::test::ClientFixture {
public:
    explicit EingangsRechnungenMeldenTest(const QByteArray& schalter = {})
        : ClientFixture(vx::test::ClientStage::LoggedIn, schalter) {
        regeln.install();
        mandanten().edit();
        mandanten()
            .fieldByName(QStringLiteral("Bezeichnung"))
            .setValue(QStringLiteral("Mein Mandant"));
        mandanten().post();
    }
    // The defaults describe an open payable of 119.0 dated 1 March 2012; mehr is applied
    // afterwards, so it can add fields such as Freigabe or replace a default. The id also becomes
    // LfdNr and part of BelegNummer: id 20 gives 20 and R-20.
    void posten(int id, FieldValues mehr) {
        addPlain(*dm->TOffenePosten, {{"ID", id},
                                      {"OPArt", QStringLiteral("V")},
                                      {"AdresseID", 2001},
                                      {"Status", QStringLiteral("O")},
                                      {"Jahr", 2012},
                                      {"LfdNr", id},
                                      {"BelegNummer", QStringLiteral("R-%1").arg(id)},
                                      {"BelegDatum", QDate(2012, 3, 1)},
                                      {"Betrag", 119.0}});
        vx::test::setPlain(*dm->TOffenePosten, id, mehr);
        dm->TOffenePosten->refresh();
    }
    // Runs the reminder; the codes the list was opened with and the payables it stood on.
    QStringList melden(bool wiedervorlage, bool nachfragen) {
        QStringList geoeffnet;
        Table& op = *dm->TOffenePosten;
        // The callback reads the table while the reminder's selection is still in force, so
        // recordCount counts only the listed payables. An empty result means the list was never
        // opened.
        EingangsRechnungenFreigabeMelden(*dm, regeln, wiedervorlage, nachfragen, [&](int code) {
            geoeffnet << QStringLiteral("%1 %2 %3")
                             .arg(code)
                             .arg(op.recordCount())
                             .arg(op.fieldByName(QStringLiteral("ID")).asInteger());
        });
        // The open items are back on their view and kind.
        EXPECT_EQ(op.indexName(), QStringLiteral("AdresseIdx"));
        EXPECT_FALSE(op.hasRange());
        EXPECT_EQ(regeln.zustand().AktuelleOPArt, vx::accounting::records::OPArt::Forderung);
        return geoeffnet;
    }

    // Built from dm, which the base class provides, and ready before the constructor body calls
    // install on it.
    vx::accounting::records::OPRegeln regeln{*dm};
};

// After login the employee is asked about the payables waiting for release when some are his or
// unassigned; the menu opens the list at once, or says there is nothing for the client.
TEST_F(EingangsRechnungenMeldenTest, TheReleaseReminderAsksOnlyAboutOwnAndUnassignedPayables) {
    // melden expects to find this index again after each run, so it has to be set before the first
    // call.
    dm->TOffenePosten->setIndexName(QStringLiteral("AdresseIdx"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Es liegen keine Eingangs-Rechnungen für Mandant \"Mein "
                                  "Mandant\" vor, die auf Freigabe warten."));
    EXPECT_TRUE(melden(false, false).isEmpty());
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Es liegen keine freigegebene Eingangs-Rechnungen für Mandant "
                                  "\"Mein Mandant\" zur Wiedervorlage vor."));
    EXPECT_TRUE(melden(true, false).isEmpty());
    // With nachfragen set, an empty selection stays silent, so no dialog is queued here, unlike
    // the two menu calls above.
    EXPECT_TRUE(melden(false, true).isEmpty());
    dialogs.verifyAllUsed();

    posten(10, {{"Freigabe", 1}, {"FreigabeBenutzerID", 7}});
    posten(11, {{"Freigabe", 1}, {"FreigabeBenutzerID", 8}});
    // Freigabe 3 puts this payable in the Wiedervorlage list and keeps it out of the waiting ones,
    // which carry Freigabe 1.
    posten(12, {{"Freigabe", 3}});
    // Only others' payables: nothing asked; the menu opens the list on the first.
    EXPECT_TRUE(melden(false, true).isEmpty());
    // Code 1, two rows (10 and 11), standing on 10; payable 12 is not counted.
    EXPECT_EQ(melden(false, false), QStringList{QStringLiteral("1 2 10")});

    // Employee 1 counts as the logged-in one, so 13 and 14 are his own; 15 below names nobody and
    // counts as unassigned.
    posten(13, {{"Freigabe", 1}, {"FreigabeBenutzerID", 1}});
    posten(14, {{"Freigabe", 1}, {"FreigabeBenutzerID", 1}});
    posten(15, {{"Freigabe", 1}});
    // Five are waiting: 10, 11, 13, 14 and 15. Those of employees 7 and 8 enter the total but
    // neither of the partial counts.
    const QString frage = QStringLiteral(
        "Es liegen noch 5 Eingangs-Rechnungen zur Freigabe an,\rdavon 2 eigene und "
        "1 ohne Mitarbeiterzuordnung.");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    EXPECT_TRUE(melden(false, true).isEmpty());
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    // Own and unassigned payables only decide whether to ask. After Yes the list holds all five
    // waiting ones, including those of others, and starts at 10.
    EXPECT_EQ(melden(false, true), QStringList{QStringLiteral("1 5 10")});
    // back() is the most recent dialog, so this check has to come before the next reminder is run.
    EXPECT_EQ(dialogs.transcript().back().buttonTexts,
              (QStringList{QStringLiteral("&Anzeigen"), QStringLiteral("&Später")}));

    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Es liegen 1 freigegebene Eingangs-Rechnungen zur "
                                  "Wiedervorlage an."),
                   DialogResult::Yes);
    // The Wiedervorlage question gives only a total, and it is asked although payable 12 names no
    // employee. The list opens with code 3 on that single row.
    EXPECT_EQ(melden(true, true), QStringList{QStringLiteral("3 1 12")});

    // Own only, and unassigned only.
    for (int id : {10, 11, 15})
        dm->TOffenePosten->locate(QStringLiteral("ID"), {id}), dm->TOffenePosten->deleteRecord();
    // Only 13 and 14 are still waiting, so the part about unassigned payables drops out of the
    // sentence.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Es liegen noch 2 Eingangs-Rechnungen zur Freigabe an,\rdavon "
                                  "2 eigene."),
                   DialogResult::No);
    EXPECT_TRUE(melden(false, true).isEmpty());
    posten(16, {{"Freigabe", 1}});
    for (int id : {13, 14})
        dm->TOffenePosten->locate(QStringLiteral("ID"), {id}), dm->TOffenePosten->deleteRecord();
    // With 13 and 14 deleted only 16 waits, and now the part about own payables drops out. The
    // plural wording stays even for a count of 1.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Es liegen noch 1 Eingangs-Rechnungen zur Freigabe an,\rdavon "
                                  "1 ohne Mitarbeiterzuordnung."),
                   DialogResult::No);
    EXPECT_TRUE(melden(false, true).isEmpty());
}

// Outside the screen-printing edition the gross amount is proposed and nothing is asked.
TEST_F(EingangsRechnungenMeldenTest, OutsideTheEditionTheGrossAmountIsProposed) {
    addPlain(*dm->TMwStSaetze, {{"ID", 77}, {"MwStSatzAlt", 19.0}, {"MwStSatzNeu", 19.0}});
    posten(20, {{"MwStSatzID1", 77}});
    // The proposal is made for the record the table stands on, so the payable must be located
    // first.
    ASSERT_TRUE(dm->TOffenePosten->locate(QStringLiteral("ID"), {20}));
    const std::optional<MaterialVorschlag> v = EingangsRechnungMaterial(*dm, *dm->TOffenePosten);
    ASSERT_TRUE(v);
    // The stored gross of 119.0 comes back as text with a decimal comma; the net at 19 percent
    // would have been 100,00.
    EXPECT_EQ(v->betrag, QStringLiteral("119,00"));
    // Built from Jahr, LfdNr and BelegNummer: 2012, 20 and R-20.
    EXPECT_EQ(v->belegText, QStringLiteral("2012-20 R-20"));
}

// Same data and helpers as the base fixture; only the switches passed at start differ, and they
// turn the proposal from gross to net.
class MaterialSorvantaTest : public EingangsRechnungenMeldenTest {
public:
    MaterialSorvantaTest() : EingangsRechnungenMeldenTest("Modus=4\nLeistungen=0") {}
};

// In the screen-printing edition the net of line 1 is proposed; each material record charged
// from the payable already is asked about, No at the first opens nothing; an unknown VAT key
// is named.
TEST_F(MaterialSorvantaTest, ChargedMaterialIsAskedAboutAndTheNetAmountProposed) {
    // The document date, 1 March 2012, lies after AbDatum, so the new rate applies: 119 / 1.19 =
    // 100,00. The old rate of 16 would give 102,59.
    addPlain(
        *dm->TMwStSaetze,
        {{"ID", 77}, {"MwStSatzAlt", 16.0}, {"MwStSatzNeu", 19.0}, {"AbDatum", QDate(2012, 1, 1)}});
    posten(20, {{"MwStSatzID1", 77}});
    // No VAT row has the ID 99; this payable is kept for the error case at the end.
    posten(21, {{"MwStSatzID1", 99}});
    Table& op = *dm->TOffenePosten;
    ASSERT_TRUE(op.locate(QStringLiteral("ID"), {20}));
    std::optional<MaterialVorschlag> v = EingangsRechnungMaterial(*dm, op);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->betrag, QStringLiteral("100,00"));

    std::unique_ptr<Table> material =
        vx::accounting::payables::katalogCursor(*dm, QStringLiteral("ZeitMaterial"));
    ASSERT_TRUE(material);
    // OPID 20 ties both records to the first payable. EinzelPreis supplies the amount in the
    // question, BelegID the order number and BelegPosID the position.
    for (const auto& [preis, gruppe, beleg, pos] :
         {std::tuple{30.0, 2, 300, 1}, std::tuple{1234.5, 2, 301, 2}})
        addPlain(*material, {{"MandantID", vx::core::toolsGlobals().CurrentMandantID},
                             {"OPID", 20},
                             {"EinzelPreis", preis},
                             {"BelegGruppeID", gruppe},
                             {"BelegID", beleg},
                             {"BelegPosID", pos}});
    const QString erste = QStringLiteral(
        "Sie haben bereits einen Betrag von 30,00 dieser Rechnung als Material verbucht!\r"
        "Auftrag Nr. 300 Pos. 1\rWeiteren Beleg zuweisen?");
    // Only the first question is queued, because No ends the call with an empty result before the
    // second record is reached.
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::No);
    EXPECT_FALSE(EingangsRechnungMaterial(*dm, op));
    dialogs.verifyAllUsed();
    dialogs.expect(MessageKind::Confirmation, erste, DialogResult::Yes);
    // Both questions must be answered with Yes to get a proposal. 1234.5 appears with a thousands
    // point and two decimals.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sie haben bereits einen Betrag von 1.234,50 dieser Rechnung "
                                  "als Material verbucht!\rAuftrag Nr. 301 Pos. 2\rWeiteren "
                                  "Beleg zuweisen?"),
                   DialogResult::Yes);
    EXPECT_TRUE(EingangsRechnungMaterial(*dm, op));
    dialogs.verifyAllUsed();

    ASSERT_TRUE(op.locate(QStringLiteral("ID"), {21}));
    // Payable 21 has no material charged to it, so the missing rate is the only dialog, and no
    // proposal results.
    dialogs.expect(MessageKind::Error, QStringLiteral("Umsatzsteuersatz-ID 99 nicht gefunden!"));
    EXPECT_FALSE(EingangsRechnungMaterial(*dm, op));
}

}  // namespace
}  // namespace er_melden_test
