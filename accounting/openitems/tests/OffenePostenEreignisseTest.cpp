#include "accounting/openitems/OffenePostenEreignisse.h"
#include "accounting/records/OPRegeln.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <QSignalSpy>

namespace {

using vx::db::Table;
using vx::test::addPlain;
namespace oi = vx::accounting::openitems;

QVariant feldWert(Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name)).value();
}

class OffenePostenEreignisseTest : public vx::test::ClientFixture {
public:
    OffenePostenEreignisseTest() : regeln(*dm), ereignisse(*dm, regeln.zustand()) {
        regeln.install();
        ereignisse.install();
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"NachkommaStellen", 2}});
        addPlain(*dm->TWaehrungen, {{"IDa", "JPY"}, {"NachkommaStellen", 0}});
        addPlain(*dm->TZahlungsbedingungen,
                 {{"IDa", "Z14"}, {"SkontoProzent", 2.0}, {"SkontoTage", 14}, {"NettoTage", 30}});
        addPlain(*dm->TZahlungsbedingungen,
                 {{"IDa", "Z60"}, {"SkontoProzent", 3.0}, {"SkontoTage", 10}, {"NettoTage", 60}});
        dm->TZahlungsbedingungen->refresh();
    }

    // A stored item, past every rule, open unless `werte` says otherwise.
    void posten(int id, const char* art, vx::test::FieldValues werte = {}) {
        addPlain(*dm->TOffenePosten, {{"ID", id}, {"OPArt", art}, {"Status", "O"}});
        vx::test::setPlain(*dm->TOffenePosten, id, werte);
    }

    Table& op() { return *dm->TOffenePosten; }

    vx::accounting::records::OPRegeln regeln;
    oi::OffenePostenEreignisse ereignisse;
};

// A new payable takes what the payable current before the insert has; a new receivable
// leaves that as it is.
TEST_F(OffenePostenEreignisseTest, EineNeueVerbindlichkeitUebernimmtDieVorherige) {
    posten(1, "V",
           {{"ZahlungsbedingungIDa", "Z14"},
            {"SkontoProzent", 2.0},
            {"SkontoTage", 14},
            {"NettoTage", 30},
            {"WaehrungIDa", "JPY"},
            {"MwStSatzID1", 2},
            {"FiBuKonto1", 3400},
            {"FiBuKontoBU1", 9}});
    // Without terms of its own, its days go on.
    posten(2, "V",
           {{"SkontoProzent", 1.5}, {"SkontoTage", 7}, {"NettoTage", 21}, {"FiBuKonto1", 4980}});
    posten(3, "O", {{"WaehrungIDa", "EUR"}, {"FiBuKonto1", 8400}});
    op().refresh();
    regeln.KontoNrCaption(false);

    struct Fall {
        int vorher;
        const char* bedingung;
        double skonto;
        int skontoTage, nettoTage;
        const char* waehrung;
        QVariant mwst;
        int konto;
        QVariant kontoBU;
    };
    const Fall faelle[] = {
        {1, "Z14", 2.0, 14, 30, "JPY", 2, 3400, 9},
        {2, "", 1.5, 7, 21, "EUR", QVariant(), 4980, QVariant()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher);
        // Another payable first: the one current before the insert counts.
        ASSERT_TRUE(op().locate(QStringLiteral("ID"), {f.vorher == 1 ? 2 : 1}));
        ASSERT_TRUE(op().locate(QStringLiteral("ID"), {f.vorher}));
        op().insert();
        EXPECT_EQ(feldWert(op(), "OPArt").toString(), u"V");
        EXPECT_EQ(feldWert(op(), "ZahlungsbedingungIDa").toString(), f.bedingung);
        EXPECT_DOUBLE_EQ(feldWert(op(), "SkontoProzent").toDouble(), f.skonto);
        EXPECT_EQ(feldWert(op(), "SkontoTage").toInt(), f.skontoTage);
        EXPECT_EQ(feldWert(op(), "NettoTage").toInt(), f.nettoTage);
        EXPECT_EQ(feldWert(op(), "WaehrungIDa").toString(), f.waehrung);
        EXPECT_EQ(feldWert(op(), "MwStSatzID1"), f.mwst);
        EXPECT_EQ(feldWert(op(), "FiBuKonto1").toInt(), f.konto);
        EXPECT_EQ(feldWert(op(), "FiBuKontoBU1"), f.kontoBU);
        op().cancel();
    }

    // A receivable inserted from the receivable leaves what the last payable gave.
    regeln.KontoNrCaption(true);
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {3}));
    op().insert();
    EXPECT_EQ(feldWert(op(), "OPArt").toString(), u"O");
    op().cancel();
    EXPECT_EQ(regeln.zustand().Vorgabe.FiBuKonto1, 4980);
    EXPECT_EQ(regeln.zustand().Vorgabe.SkontoTage, 7);
}

// Other terms copy their days into the item at once, from the terms the key names wherever
// the terms table stands; an emptied or unknown key changes no day.
TEST_F(OffenePostenEreignisseTest, AndereZahlungsbedingungKopiertIhreTage) {
    posten(1, "O",
           {{"ZahlungsbedingungIDa", "Z14"},
            {"SkontoProzent", 2.0},
            {"SkontoTage", 14},
            {"NettoTage", 30}});
    op().refresh();
    struct Fall {
        QVariant key;
        double skonto;
        int skontoTage, nettoTage;
    };
    const Fall faelle[] = {
        {QStringLiteral("Z60"), 3.0, 10, 60},
        {QVariant(), 2.0, 14, 30},
        {QStringLiteral("FEHLT"), 2.0, 14, 30},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key.toString().toStdString());
        ASSERT_TRUE(dm->TZahlungsbedingungen->locate(QStringLiteral("IDa"), {"Z14"}));
        op().edit();
        op().fieldByName(QStringLiteral("ZahlungsbedingungIDa")).setValue(f.key);
        EXPECT_DOUBLE_EQ(feldWert(op(), "SkontoProzent").toDouble(), f.skonto);
        EXPECT_EQ(feldWert(op(), "SkontoTage").toInt(), f.skontoTage);
        EXPECT_EQ(feldWert(op(), "NettoTage").toInt(), f.nettoTage);
        op().cancel();
    }
}

// The credit question's answer: an edit starts with the record's credit mark (also through the
// dunning view), an insert without; a confirmed save goes to the credit booking.
TEST_F(OffenePostenEreignisseTest, DieGutschriftFolgtDemBearbeitetenPosten) {
    posten(1, "V", {{"Gutschrift", true}, {"Betrag", 50.0}});
    posten(2, "V", {{"Gutschrift", false}, {"Betrag", 70.0}});
    op().refresh();
    regeln.KontoNrCaption(false);
    QList<int> gebucht;
    ereignisse.hooks().gutschriftBuchen = [&gebucht](Table& t) {
        gebucht << t.fieldByName(QStringLiteral("ID")).asInteger();
    };
    auto& bestaetigt = regeln.zustand().GutschriftBestaetigt;

    for (int id : {1, 2}) {
        ASSERT_TRUE(op().locate(QStringLiteral("ID"), {id}));
        op().edit();
        EXPECT_EQ(bestaetigt, id == 1);
        op().fieldByName(QStringLiteral("Bemerkung")).setValue(QStringLiteral("geändert"));
        op().post();
    }
    EXPECT_EQ(gebucht, QList<int>{1});

    op().insert();
    EXPECT_FALSE(bestaetigt);
    op().cancel();

    Table& mahn = *dm->TOPMahn;
    mahn.refresh();
    ASSERT_TRUE(mahn.locate(QStringLiteral("ID"), {1}));
    mahn.edit();
    EXPECT_TRUE(bestaetigt);
    mahn.cancel();
}

// An item the file archive links files to is not deleted, without a word of its own.
TEST_F(OffenePostenEreignisseTest, VerknuepfteDateienVerhindernDasLoeschen) {
    posten(1, "O");
    posten(2, "O");
    op().refresh();
    QList<std::pair<int, int>> gefragt;
    dm->hooks().checkLinks = [&gefragt](int art, int id) {
        gefragt.push_back({art, id});
        return id == 1;
    };
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {1}));
    EXPECT_THROW(op().deleteRecord(), vx::db::Aborted);
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {2}));
    op().deleteRecord();
    dm->hooks().checkLinks = nullptr;
    EXPECT_EQ(gefragt, (QList<std::pair<int, int>>{{40, 1}, {40, 2}}));
    EXPECT_EQ(rowsOf(op(), "ID", 1), 1);
    EXPECT_EQ(rowsOf(op(), "ID", 2), 0);
}

// The windows learn each change of the current item field by field, a move as the whole
// record, and the editing state; the amounts follow the currency, the payments the opening.
TEST_F(OffenePostenEreignisseTest, AenderungenGehenAnDieFenster) {
    posten(1, "O", {{"AdresseID", 1001}, {"WaehrungIDa", "EUR"}});
    posten(2, "O", {{"AdresseID", 1002}, {"WaehrungIDa", "JPY"}});
    op().refresh();
    int eingeschraenkt = 0;
    ereignisse.hooks().setZahlungenRange = [&eingeschraenkt] { ++eingeschraenkt; };
    QStringList felder;
    QList<bool> zustaende;
    QObject::connect(&ereignisse, &oi::OffenePostenEreignisse::DSOffenePostenDataChange,
                     [&felder](const vx::db::Field* f) {
                         felder << (f ? f->fieldName() : QStringLiteral("*"));
                     });
    QObject::connect(&ereignisse, &oi::OffenePostenEreignisse::DSOffenePostenStateChange,
                     [&zustaende](bool editing) { zustaende << editing; });

    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {2}));
    EXPECT_EQ(op().fieldByName(QStringLiteral("Betrag")).displayFormat(),
              vx::beleg::WaehrungFormate::zahlenFormat(0));
    ASSERT_TRUE(op().locate(QStringLiteral("ID"), {1}));
    EXPECT_EQ(op().fieldByName(QStringLiteral("Betrag")).displayFormat(),
              vx::beleg::WaehrungFormate::zahlenFormat(2));
    EXPECT_TRUE(felder.contains(u"*"));
    EXPECT_EQ(eingeschraenkt, 0);
    op().close();
    op().open();
    EXPECT_EQ(eingeschraenkt, 1);

    felder.clear();
    zustaende.clear();
    op().edit();
    op().fieldByName(QStringLiteral("Status")).setValue(QStringLiteral("E"));
    op().fieldByName(QStringLiteral("AdresseID")).setValue(1003);
    op().cancel();
    EXPECT_TRUE(felder.contains(u"Status"));
    EXPECT_TRUE(felder.contains(u"AdresseID"));
    ASSERT_FALSE(zustaende.isEmpty());
    EXPECT_TRUE(zustaende.front());
    EXPECT_FALSE(zustaende.back());
}

}  // namespace
