#include "accounting/records/EingangsRechnung.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/RegelCursor.h"

#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <sqlite3.h>
#include <functional>
#include <vector>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace r = vx::accounting::records;

const QDate kHeute(2025, 3, 10);

QVariant eingangWert(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).value();
}
void eingangSetzen(Table& t, const char* name, const QVariant& v) {
    t.fieldByName(QString::fromLatin1(name)).setValue(v);
}

// The incoming-invoice form as the save sees it: open or not, saving its own cursor's record,
// with its date edit's text, recording the controls it is asked to focus.
struct FormularAttrappe {
    bool offen = true;
    const Table* eigener = nullptr;
    std::optional<QString> datum;
    std::vector<QString> fokus;

    void anschliessen(r::OPPorts& p) {
        p.rechnungEingang.offen = [this] { return offen; };
        p.rechnungEingang.bearbeitet = [this](const Table& t) { return &t == eigener; };
        p.rechnungEingang.datumText = [this] { return datum; };
        p.rechnungEingang.fokus = [this](const QString& c) { fokus.push_back(c); };
    }
};

class EingangsRechnungTest : public vx::test::ClientFixture {
public:
    EingangsRechnungTest() : uhr(kHeute), regeln(*dm) {
        regeln.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(
            *dm->TAdressen,
            {{"ID", 2001}, {"MatchCode", QStringLiteral("LIEFERANT")}, {"KreditorenKonto", 70001}});
        addPlain(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                        {"Code", 3},
                                        {"AbDatum", QDate(2020, 1, 1)},
                                        {"Nummer1", 2025},
                                        {"Nummer2", 41}});
        dm->TAdressen->refresh();
        EXPECT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {2001}));
        regeln.KontoNrCaption(false);
        form.eigener = dm->TOffenePosten;
        form.anschliessen(regeln.ports());
        DatenModulIni()->Belege.ZahlBedE = true;
    }
    ~EingangsRechnungTest() override { DatenModulIni()->Belege.ZahlBedE = false; }

    // A payable typed in completely, not yet saved.
    void vollstaendig(Table& op, const QDate& datum) {
        op.append();
        eingangSetzen(op, "BelegDatum", datum);
        eingangSetzen(op, "BelegNummer", QStringLiteral("R-77"));
        eingangSetzen(op, "Betrag", 119.0);
        eingangSetzen(op, "MwStSatzID1", 1);
        eingangSetzen(op, "Netto1", 100.0);
        eingangSetzen(op, "MwSt1", 19.0);
        eingangSetzen(op, "ZahlungsbedingungIDa", QStringLiteral("30T"));
        eingangSetzen(op, "NettoTage", 30);
    }

    vx::core::FixedClock uhr;
    r::OPRegeln regeln;
    FormularAttrappe form;
};

// Each check fails while every later one would fail too: the first in order speaks, with its
// control; the record stays in insert with what was typed.
TEST_F(EingangsRechnungTest, DieZehnPruefungenInIhrerReihenfolge) {
    struct Fall {
        std::function<void(Table&)> eingabe;  // added to what the rows before typed
        const char* text;
        const char* control;
    };
    const std::vector<Fall> faelle{
        {[](Table&) {}, "Geben Sie ein Belegdatum ein!", "EditDatum"},
        {[](Table& t) { eingangSetzen(t, "BelegDatum", kHeute.addDays(1)); },
         "Das Beleg-Datum darf nicht in der Zukunft liegen!", "EditDatum"},
        {[](Table& t) { eingangSetzen(t, "BelegDatum", kHeute); }, "Geben Sie ein Belegnummer ein!",
         "EditBelegNummer"},
        {[](Table& t) { eingangSetzen(t, "BelegNummer", QStringLiteral("R-77")); },
         "Geben Sie einen Betrag ein!", "EditBetrag"},
        {[](Table& t) { eingangSetzen(t, "Betrag", 0.004); },
         "Der Betrag muß positiv sein, kennzeichen Sie Gutschriften mit entsprechendem Haken!",
         "EditBetrag"},
        {[this](Table& t) {
             regeln.zustand().GutschriftBestaetigt = true;
             eingangSetzen(t, "Gutschrift", true);
         },
         "Der Betrag muß positiv sein, auch bei Gutschriften!", "EditBetrag"},
        {[](Table& t) {
             eingangSetzen(t, "Gutschrift", false);
             eingangSetzen(t, "Betrag", 119.0);
             t.fieldByName(QStringLiteral("WaehrungIDa")).clear();
         },
         "Wählen Sie eine Währung aus!", "ComboBoxWaehrung"},
        {[](Table& t) { eingangSetzen(t, "WaehrungIDa", QStringLiteral("EUR")); },
         "Wählen Sie einen MwSt-Satz aus!", "ComboBoxMwStSatz1"},
        {[](Table& t) { eingangSetzen(t, "MwStSatzID1", 1); }, "Geben Sie den Netto-Betrag ein!",
         "EditNetto1"},
        {[](Table& t) {
             eingangSetzen(t, "Netto1", 100.0);
             eingangSetzen(t, "MwSt1", 19.0);
         },
         "Die Eingangsrechnung benötigt eine Zahlungsbedingung!", ""},
        {[](Table& t) { eingangSetzen(t, "ZahlungsbedingungIDa", QStringLiteral("30T")); },
         "Geben Sie zumindest die Netto-Tage der Fälligkeit ein!", "EditNettoTage"},
    };
    Table& op = *dm->TOffenePosten;
    op.append();
    for (const Fall& f : faelle) {
        form.fokus.clear();
        f.eingabe(op);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(f.text));
        EXPECT_THROW(op.post(), vx::db::Aborted) << f.text;
        dialogs.verifyAllUsed();
        EXPECT_EQ(op.state(), vx::db::State::Insert) << f.text;
        const std::vector<QString> fokus =
            *f.control ? std::vector{QString::fromLatin1(f.control)} : std::vector<QString>{};
        EXPECT_EQ(form.fokus, fokus) << f.text;
    }
    eingangSetzen(op, "NettoTage", 30);
    op.post();
    EXPECT_EQ(eingangWert(op, "LfdNr").toInt(), 41);
    EXPECT_EQ(eingangWert(op, "Jahr").toInt(), 2025);
    EXPECT_EQ(eingangWert(op, "Status").toString(), u"O");
    EXPECT_EQ(eingangWert(op, "MahnStatus").toString(), u"B");
    EXPECT_EQ(eingangWert(op, "FiBuSplitt").toInt(), 1);
    EXPECT_EQ(eingangWert(op, "NaechsteFaelligkeit").toDate(), kHeute);
}

// Lines 1 and 3 typed, line 2 holding only a net amount below a tenth of a cent: line 2 is
// emptied, line 3 moves up with its rate and accounts, and two lines count.
TEST_F(EingangsRechnungTest, SplittzeilenRueckenAuf) {
    Table& op = *dm->TOffenePosten;
    vollstaendig(op, kHeute);
    eingangSetzen(op, "Betrag", 226.0);
    eingangSetzen(op, "Netto2", 0.0004);
    eingangSetzen(op, "FiBuKonto2", 4000);
    eingangSetzen(op, "Netto3", 100.0);
    eingangSetzen(op, "MwSt3", 7.0);
    eingangSetzen(op, "MwStSatzID3", 2);
    eingangSetzen(op, "FiBuKonto3", 3300);
    eingangSetzen(op, "FiBuKontoBU3", 8);
    op.post();
    EXPECT_EQ(eingangWert(op, "FiBuSplitt").toInt(), 2);
    EXPECT_EQ(eingangWert(op, "Netto2").toDouble(), 100.0);
    EXPECT_EQ(eingangWert(op, "MwSt2").toDouble(), 7.0);
    EXPECT_EQ(eingangWert(op, "MwStSatzID2").toInt(), 2);
    EXPECT_EQ(eingangWert(op, "FiBuKonto2").toInt(), 3300);
    EXPECT_EQ(eingangWert(op, "FiBuKontoBU2").toInt(), 8);
    for (const char* leer : {"Netto3", "MwSt3", "MwStSatzID3", "FiBuKonto3", "FiBuKontoBU3"})
        EXPECT_TRUE(op.fieldByName(QString::fromLatin1(leer)).isNull()) << leer;
    EXPECT_EQ(eingangWert(op, "Netto1").toDouble(), 100.0);
}

// A new payable may not be dated ahead; an edited one may, and the date comes from the form's
// date edit into the record being saved.
TEST_F(EingangsRechnungTest, MorgenNurBeimBearbeiten) {
    Table& op = *dm->TOffenePosten;
    vollstaendig(op, kHeute);
    form.datum = kHeute.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Das Beleg-Datum darf nicht in der Zukunft liegen!"));
    EXPECT_THROW(op.post(), vx::db::Aborted);
    dialogs.verifyAllUsed();
    form.datum = kHeute.toString(QStringLiteral("dd.MM.yyyy"));
    op.post();
    op.edit();
    form.datum = kHeute.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    op.post();
    EXPECT_EQ(eingangWert(op, "BelegDatum").toDate(), kHeute.addDays(1));
    EXPECT_EQ(eingangWert(op, "Valuta").toDate(), kHeute.addDays(1));
    EXPECT_EQ(eingangWert(op, "LfdNr").toInt(), 41);  // numbered once
}

// Seven months back asks before a number is drawn: No keeps the record unsaved and the counter
// where it was; Yes numbers it. A date no number range covers is refused.
TEST_F(EingangsRechnungTest, SiebenMonateZurueckFragt) {
    const QString frage =
        QStringLiteral("Das Beleg-Datum liegt über ein halbes Jahr zurück!\nIst dies korrekt?");
    Table& op = *dm->TOffenePosten;
    vollstaendig(op, kHeute.addMonths(-7));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    EXPECT_THROW(op.post(), vx::db::Aborted);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(op.fieldByName(QStringLiteral("LfdNr")).isNull());
    EXPECT_EQ(rowsOf(*dm->TMandantNummern, "Nummer2", 41), 1);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    op.post();
    EXPECT_EQ(eingangWert(op, "LfdNr").toInt(), 41);
    // Five months back asks nothing.
    vollstaendig(op, kHeute.addMonths(-5));
    op.post();
    EXPECT_EQ(eingangWert(op, "LfdNr").toInt(), 42);
    // Before every number range: refused after the question, nothing drawn.
    vollstaendig(op, QDate(2019, 6, 3));
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Error,
                QStringLiteral("Für das Beleg-Datum 03.06.2019 ist kein Nummernkreis definiert!"))
        .expect(MessageKind::Error,
                QStringLiteral("Die Verbindlichkeit kann nicht gespeichert werden."));
    EXPECT_THROW(op.post(), vx::db::Aborted);
    dialogs.verifyAllUsed();
    EXPECT_EQ(op.state(), vx::db::State::Insert);
    EXPECT_TRUE(op.fieldByName(QStringLiteral("LfdNr")).isNull());
    EXPECT_EQ(rowsOf(*dm->TMandantNummern, "Nummer2", 43), 1);
    op.cancel();
}

// A payable whose write fails after it drew its number gives the number back, and draws again
// when it is saved again.
TEST_F(EingangsRechnungTest, EinMisslungenesSpeichernGibtDieNummerZurueck) {
    Table& op = *dm->TOffenePosten;
    const auto ausloeser = [this, &op](bool an) {
        const QString sql =
            an ? QStringLiteral(
                     "CREATE TEMP TRIGGER vx_eingang_fehler BEFORE INSERT ON "
                     "\"%1\".\"%2\" BEGIN SELECT RAISE(ABORT, 'Schreibfehler'); END")
                     .arg(dm->database()->storeOf(op.folder()), op.tableName())
               : QStringLiteral("DROP TRIGGER IF EXISTS temp.vx_eingang_fehler");
        ASSERT_EQ(sqlite3_exec(dm->database()->handle(), sql.toUtf8().constData(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    };
    vollstaendig(op, kHeute);
    ausloeser(true);
    EXPECT_THROW(op.post(), vx::db::DbError);
    ausloeser(false);
    EXPECT_EQ(op.state(), vx::db::State::Insert);
    EXPECT_TRUE(op.fieldByName(QStringLiteral("LfdNr")).isNull());
    EXPECT_EQ(rowsOf(*dm->TMandantNummern, "Nummer2", 41), 1);
    op.post();
    EXPECT_EQ(eingangWert(op, "LfdNr").toInt(), 41);
    EXPECT_EQ(rowsOf(*dm->TMandantNummern, "Nummer2", 42), 1);
}

// With the form closed, or saving another record, a payable is saved as a routine writes it:
// no question, check, number or compaction.
TEST_F(EingangsRechnungTest, OhneFormularLaeuftNichtsDavon) {
    std::unique_ptr<Table> anderer = r::regelCursor(*dm->TOffenePosten);
    struct Fall {
        bool offen;
        Table* cursor;
    };
    for (const Fall& f : {Fall{false, dm->TOffenePosten}, Fall{true, anderer.get()}}) {
        form.offen = f.offen;
        Table& op = *f.cursor;
        op.append();
        eingangSetzen(op, "OPArt", QStringLiteral("V"));
        eingangSetzen(op, "BelegDatum", kHeute.addYears(-1));
        eingangSetzen(op, "Gutschrift", true);
        eingangSetzen(op, "Netto3", 10.0);
        op.post();
        EXPECT_TRUE(op.fieldByName(QStringLiteral("LfdNr")).isNull());
        EXPECT_EQ(eingangWert(op, "Netto3").toDouble(), 10.0);
        EXPECT_EQ(eingangWert(op, "Status").toString(), u"G");
        EXPECT_TRUE(eingangWert(op, "Gutschrift").toBool());
    }
    EXPECT_EQ(rowsOf(*dm->TMandantNummern, "Nummer2", 41), 1);
}

// The credit-note question of the form's save: Cancel keeps it unsaved, No saves a plain
// invoice, Yes a credit note and remembers the answer.
TEST_F(EingangsRechnungTest, GutschriftFrage) {
    const QString frage =
        QStringLiteral("Bei diesem Eingangsbeleg handelt es sich um eine Gutschrift?");
    Table& op = *dm->TOffenePosten;
    struct Fall {
        DialogResult antwort;
        const char* status;
    };
    for (const Fall& f : {Fall{DialogResult::No, "O"}, Fall{DialogResult::Yes, "G"}}) {
        regeln.zustand().GutschriftBestaetigt = false;
        vollstaendig(op, kHeute);
        eingangSetzen(op, "Gutschrift", true);
        dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Cancel);
        EXPECT_THROW(op.post(), vx::db::Aborted);
        dialogs.expect(MessageKind::Confirmation, frage, f.antwort);
        op.post();
        dialogs.verifyAllUsed();
        EXPECT_EQ(eingangWert(op, "Status").toString(), QLatin1String(f.status));
        EXPECT_EQ(regeln.zustand().GutschriftBestaetigt, f.antwort == DialogResult::Yes);
    }
}

}  // namespace
