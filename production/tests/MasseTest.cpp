#include "production/measures/MasTabelle.h"
#include "production/measures/MassVergleich.h"
#include "production/measures/MasseDruckAnordnung.h"
#include "production/measures/MasseDruckDatei.h"
#include "production/measures/MasseUebernahme.h"
#include "production/tests/AuftragFixture.h"

#include "documents/booking/BelegBuchung.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ProbeRuns.h"

#include <QFile>
#include <map>

namespace vx::production {
namespace {

using documents::MasseUebernahme;
using ui::DialogResult;
using ui::MessageKind;

QString massFeld(int i) {
    return QStringLiteral("Mass") + QString::number(i);
}

// Measures of one record: number → value; an absent number is empty.
using Werte = std::map<int, int>;

// Answers every box with its first button ("&Überschreiben" for the question) while it lives.
struct MassBoxen final : ui::DialogService {
    ui::DialogService* vorher = ui::installDialogService(this);
    int fragen = 0;
    ~MassBoxen() override { ui::installDialogService(vorher); }
    DialogResult message(const ui::MessageRequest& r) override {
        fragen += r.text.startsWith(QStringLiteral("Zur Position"));
        return r.buttons.isEmpty() ? DialogResult::Ok : r.buttons.front();
    }
    std::optional<QString> input(const ui::InputRequest&) override { return QString(); }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }
};

class MasseTest : public AuftragFixture {
protected:
    std::unique_ptr<db::Table> cursor(const char* name) {
        auto t = std::make_unique<db::Table>(*dm->database());
        const QString n = QString::fromLatin1(name);
        t->setFolder(n == QLatin1String("Masse")             ? auftrag->TMasse->folder()
                     : n == QLatin1String("BelegPositionen") ? dm->TBelegPositionen->folder()
                                                             : auftrag->TAdresseMasse->folder());
        t->setTableName(QString::fromLatin1(name));
        t->open();
        return t;
    }
    void person(int code, int id, int pos, const Werte& werte,
                const QString& bemerkung = QString()) {
        const auto t = cursor("AdresseMasse");
        if (t->findKey({code, id, pos})) {
            t->edit();
        } else {
            t->append();
            t->fieldByName("Code").setValue(code);
            t->fieldByName("ID").setValue(id);
            t->fieldByName("PosID").setValue(pos);
        }
        for (int i = 1; i <= 55; ++i) {
            const auto w = werte.find(i);
            t->fieldByName(massFeld(i))
                .setValue(w == werte.end() ? QVariant() : QVariant(w->second));
        }
        if (!bemerkung.isNull())
            t->fieldByName("Bemerkung").setValue(bemerkung);
        t->post();
    }
    // The record's measures as "i=v" for the non-empty ones and its remark; "-" when missing.
    std::string gespeichert(int code, int id, int pos) {
        const auto t = cursor("AdresseMasse");
        if (!t->findKey({code, id, pos}))
            return "-";
        QStringList s;
        for (int i = 1; i <= 55; ++i)
            if (!t->fieldByName(massFeld(i)).isNull())
                s << QStringLiteral("%1=%2").arg(i).arg(t->fieldByName(massFeld(i)).asInteger());
        s << t->fieldByName("Bemerkung").asString();
        return s.join(QLatin1Char(' ')).toStdString();
    }
    void groesse(const QString& ida, const Werte& werte) {
        const auto t = cursor("Masse");
        t->append();
        t->fieldByName("IDa").setValue(ida);
        for (const auto& [i, v] : werte)
            t->fieldByName(massFeld(i)).setValue(v);
        t->post();
        auftrag->TMasse->refresh();
    }
};

TEST(MassGrBerechnen, TheStandardOrItsDifferenceToThePerson) {
    struct Case {
        QVariant standard, person;
        bool vergleichen;
        QVariant wert;
        QString format;
    };
    const QVariant leer;
    const QString zeichen = QStringLiteral("+#;-#;=");
    const Case cases[] = {
        {500, leer, false, 500, QString()}, {500, leer, true, 500, QString()},
        {500, 480, false, 500, QString()},  {500, 480, true, 20, zeichen},
        {500, 500, true, 0, zeichen},       {500, 520, true, -20, zeichen},
        {leer, 480, true, leer, QString()}, {leer, leer, false, leer, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person.toString().toStdString() + (c.vergleichen ? " vergleichen" : ""));
        const MassGrWert w = MassGrBerechnen(c.standard, c.person, c.vergleichen);
        EXPECT_EQ(w.wert, c.wert);
        EXPECT_EQ(w.format, c.format);
    }
}

// The person's record shows the standard of the owner's size, or the difference with the
// comparison on; no size, an unknown one or another index of the size tables show nothing.
TEST_F(MasseTest, TheCalculatedFieldsShowTheSizeOrTheDifference) {
    groesse(QStringLiteral("50"), {{1, 500}, {2, 500}, {3, 500}, {4, 500}});
    person(-1, 1000, 0, {{2, 480}, {3, 500}, {4, 520}});
    QString owner = QStringLiteral("50");
    auftrag->MasseGroesse = [&owner] { return owner; };
    auftrag->MasseBerechnen = true;
    db::Table& t = *auftrag->TAdresseMasse;
    const auto gezeigt = [&](bool vergleichen) {
        auftrag->MasseVergleichen = vergleichen;
        t.refresh();
        EXPECT_TRUE(t.findKey({-1, 1000, 0}));
        QStringList s;
        for (int i = 1; i <= 5; ++i)
            s << t.fieldByName(QStringLiteral("MassGr") + QString::number(i)).displayText();
        return s.join(QLatin1Char('|'));
    };
    EXPECT_EQ(gezeigt(false), QStringLiteral("500|500|500|500|"));
    EXPECT_EQ(gezeigt(true), QStringLiteral("500|+20|=|-20|"));
    for (const QString& ohne : {QString(), QStringLiteral("99")}) {
        SCOPED_TRACE(ohne.toStdString());
        owner = ohne;
        EXPECT_EQ(gezeigt(false), QStringLiteral("||||"));
        EXPECT_EQ(gezeigt(true), QStringLiteral("||||"));
    }
    // Outside the window nothing is computed.
    owner = QStringLiteral("50");
    auftrag->MasseBerechnen = false;
    EXPECT_EQ(gezeigt(false), QStringLiteral("||||"));
}

TEST(MasseZusammenfuehren, OverwriteEmptiesWhatThePositionLacksCompleteKeepsIt) {
    const QVariant leer;
    // The customer 10/20/empty, the position 0/empty/35.
    const QVariantList kunde{10, 20, leer};
    QVariantList pos{0, leer, 35};
    const QList<int> werte = MassWerte(pos);
    EXPECT_EQ(werte.mid(0, 3), (QList<int>{0, -1, 35}));
    EXPECT_EQ(werte.size(), 55);
    EXPECT_EQ(MasseZusammenfuehren(kunde, werte, MasseUebernahme::Ueberschreiben).mid(0, 3),
              (QVariantList{0, leer, 35}));
    EXPECT_EQ(MasseZusammenfuehren(kunde, werte, MasseUebernahme::Ergaenzen).mid(0, 3),
              (QVariantList{0, 20, 35}));
    // A negative value counts as none.
    EXPECT_EQ(MasseZusammenfuehren(kunde, MassWerte({-5, 3}), MasseUebernahme::Ergaenzen).mid(0, 2),
              (QVariantList{10, 3}));
}

// The booking of a done order asks for each position with measures before its step and writes
// the customer's record in it: overwrite, complete, ignore; the remark never travels.
TEST_F(MasseTest, BookingADoneOrderStoresThePositionsMeasuresAsAnswered) {
    struct Case {
        DialogResult antwort;
        std::string kunde;
    };
    const Case cases[] = {
        {DialogResult::Yes, "1=0 3=35 Kunde"},
        {DialogResult::No, "1=0 2=20 3=35 Kunde"},
        {DialogResult::Ignore, "1=10 2=20 Kunde"},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.antwort));
        beleg(id, 3, 3);
        {
            const auto pos = cursor("BelegPositionen");
            ASSERT_TRUE(pos->locate(QStringLiteral("BelegGruppeID;BelegID;Barcode"), {2, id, 13}));
            pos->edit();
            pos->fieldByName("Beschriftung").setValue(QStringLiteral("Sakko"));
            pos->post();
        }
        person(-1, 1000, 0, {{1, 10}, {2, 20}}, QStringLiteral("Kunde"));
        person(2, id, 13, {{1, 0}, {3, 35}}, QStringLiteral("Position"));
        test::BuchungsFakes fakes(*dm);
        fakes.wahlen = {0};
        documents::BuchungsDienste dienste = fakes.dienste();
        dienste.produktion = auftrag.get();
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Zur Position \"3 - Sakko\" sind Maße hinterlegt.\rWie "
                                      "sollen diese im Kundenstamm hinterlegt werden?"),
                       c.antwort);
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, id}));
        documents::BelegBuchung(*dm, dienste).BelegBuchen(true);
        EXPECT_EQ(gespeichert(-1, 1000, 0), c.kunde);
        EXPECT_EQ(gespeichert(2, id, 13), "1=0 3=35 Position");
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, id}));
        EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 19);
        ASSERT_FALSE(dialogs.transcript().empty());
        EXPECT_EQ(dialogs.transcript().back().buttonTexts,
                  (QStringList{QStringLiteral("&Überschreiben"), QStringLiteral("&Ergänzen"),
                               QStringLiteral("Abbrechen"), QStringLiteral("&Ignorieren")}));
        ++id;
    }
}

// "Abbrechen" at the second of three positions with measures writes no customer record and books
// nothing; a customer without a record gets one; positions without measures ask nothing.
TEST_F(MasseTest, CancellingAtAnyPositionWritesAndBooksNothing) {
    beleg(1, 3, 4);
    for (int barcode : {11, 12, 13})
        person(2, 1, barcode, {{barcode - 10, barcode}});
    test::BuchungsFakes fakes(*dm);
    documents::BuchungsDienste dienste = fakes.dienste();
    dienste.produktion = auftrag.get();
    const auto buchen = [&] {
        fakes.wahlen = {0};
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1}));
        documents::BelegBuchung(*dm, dienste).BelegBuchen(true);
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1}));
    };
    const QRegularExpression frage(QStringLiteral("Zur Position .*"));
    dialogs.expectMatch(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expectMatch(MessageKind::Confirmation, frage, DialogResult::Cancel);
    buchen();
    EXPECT_EQ(gespeichert(-1, 1000, 0), "-");
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 3);
    // At the first position as well.
    dialogs.expectMatch(MessageKind::Confirmation, frage, DialogResult::Cancel);
    buchen();
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 3);
    // Three questions, not four: the last position has none. Overwriting first, then
    // completing, keeps both.
    dialogs.expectMatch(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expectMatch(MessageKind::Confirmation, frage, DialogResult::Ignore)
        .expectMatch(MessageKind::Confirmation, frage, DialogResult::No);
    buchen();
    EXPECT_EQ(gespeichert(-1, 1000, 0), "1=11 3=13 ");
    EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 19);
}

// A write refused anywhere in the step leaves every customer record and the status as they were.
TEST_F(MasseTest, AFailedWriteInTheStepStoresNoMeasures) {
    beleg(1, 3, 2);
    person(-1, 1000, 0, {{1, 10}, {2, 20}});
    person(2, 1, 11, {{1, 1}});
    person(2, 1, 12, {{2, 2}});
    test::BuchungsFakes fakes(*dm);
    documents::BuchungsDienste dienste = fakes.dienste();
    dienste.produktion = auftrag.get();
    test::SchreibFehler fehler(
        *dm, QStringList{QStringLiteral("AdresseMasse"), QStringLiteral("Belege")});
    const std::string vorher = gespeichert(-1, 1000, 0);
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(n);
        MassBoxen boxen;
        fakes.wahlen = {0};
        fehler.arm(n);
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1}));
        documents::BelegBuchung(*dm, dienste).BelegBuchen(true);
        EXPECT_EQ(boxen.fragen, 2);
        if (!fehler.fired())
            break;
        EXPECT_EQ(gespeichert(-1, 1000, 0), vorher);
        dm->TBelege->refresh();
        ASSERT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {2, 1}));
        EXPECT_EQ(dm->TBelege->fieldByName("Status").asInteger(), 3);
        if (HasFailure() || n > 20)
            break;
    }
    fehler.arm(0);
    EXPECT_GT(n, 2);
    // Overwritten twice: the second position's measures alone.
    EXPECT_EQ(gespeichert(-1, 1000, 0), "2=2 ");
}

// A workstation killed at any write of the booking with "&Überschreiben", or inside its commit,
// leaves the customer's record and the status both as they were or both done.
TEST_F(MasseTest, AKilledOverwritingBookingStoresEveryRecordAndTheStatusOrNone) {
    beleg(1, 3, 2);
    person(-1, 1000, 0, {{1, 10}, {2, 20}}, QStringLiteral("Kunde"));
    person(2, 1, 11, {{1, 1}});
    person(2, 1, 12, {{2, 2}});
    const auto stand = [&] {
        dm->TBelege->refresh();
        const int status = dm->TBelege->lookup("GruppeID;ID", {2, 1}, "Status").value(0).toInt();
        return QStringList{QString::fromStdString(gespeichert(-1, 1000, 0)),
                           QStringLiteral("Status %1").arg(status)};
    };
    const QStringList vorher = stand();
    test::ProbeRuns kind{QStringLiteral(VX_PRODUCTION_PROBE)};
    const test::KilledRuns runs{
        [&](int n) {
            return kind.run({program.path(), QString::number(n), QStringLiteral("booking")});
        },
        stand,
        [&] {
            person(-1, 1000, 0, {{1, 10}, {2, 20}}, QStringLiteral("Kunde"));
            ASSERT_TRUE(test::changePlain(*dm->TBelege, "ID", 1, {{"Status", 3}}));
        },
        vorher, QStringList{QStringLiteral("2=2 Kunde"), QStringLiteral("Status 19")}};
    EXPECT_GE(test::eachKillLeavesBeforeOrAfter(20, runs, kind), 3);
}

// Size-table files: the name and 45 measures; a short file or a letter stops with what came
// before.
TEST(MasTabelle, ReadsTheNameAndTheMeasuresAtTheirColumns) {
    QTemporaryDir dir;
    const auto datei = [&](int zeilen, int fehlerZeile) {
        QByteArray text = QByteArray(36, 'x') + "Damen Gr. 38" + QByteArray(28, ' ') + "rest\r\n";
        text += "zwei\r\ndrei\r\nvier\r\n";
        for (int i = 1; i <= zeilen; ++i) {
            QByteArray wert = QByteArray::number(100 + i).rightJustified(4, ' ');
            if (i == fehlerZeile)
                wert = " 1a2";
            text += QByteArray(44, '.') + wert + " mm\r\n";
        }
        const QString path = dir.filePath(QStringLiteral("t.mas"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    };
    MasTabelle t = LeseMasTabelle(datei(45, 0));
    EXPECT_TRUE(t.vollstaendig);
    EXPECT_EQ(t.bezeichnung, QStringLiteral("Damen Gr. 38"));
    ASSERT_EQ(t.masse.size(), 45);
    EXPECT_EQ(t.masse.front(), QStringLiteral("101"));
    EXPECT_EQ(t.masse.back(), QStringLiteral("145"));
    t = LeseMasTabelle(datei(30, 0));
    EXPECT_FALSE(t.vollstaendig);
    EXPECT_EQ(t.masse.size(), 30);
    t = LeseMasTabelle(datei(45, 7));
    EXPECT_FALSE(t.vollstaendig);
    EXPECT_EQ(t.masse.size(), 6);
    t = LeseMasTabelle(dir.filePath(QStringLiteral("fehlt.mas")));
    EXPECT_FALSE(t.vollstaendig);
    EXPECT_TRUE(t.bezeichnung.isEmpty());
}

// A writer of the print layout killed after any step leaves the old file whole or the new one.
TEST_F(MasseTest, AKilledLayoutSaveLeavesTheOldOrTheNewFile) {
    const QString pfad = program.path() + QStringLiteral("/MasseDruck.pck");
    QByteArray alt(kMasseDruckZellen, ' ');
    alt[5] = '#';
    QByteArray neu(kMasseDruckZellen, ' ');
    neu[0] = '!';
    neu[9] = '"';
    const auto jetzt = [&] {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(keine)");
    };
    test::ProbeRuns kind{QStringLiteral(VX_PRODUCTION_PROBE)};
    int getoetet = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LE(n, 5) << "the write never got through";
        program.writeFile(QStringLiteral("MasseDruck.pck"), alt);
        const bool durch = kind.run({QStringLiteral("massdruck"), pfad, QString::number(n)});
        // Until the rename the old file stays as it was.
        EXPECT_EQ(jetzt(), durch || n >= 2 ? neu : alt);
        if (durch)
            break;
        ++getoetet;
    }
    EXPECT_EQ(getoetet, 2);  // written, renamed
}

// The print layout: an empty one is 128 blanks; a cell of an unnamed measure or a byte below
// "!" or beyond the names loads empty; a short file loads as far as it goes.
TEST_F(MasseTest, ThePrintLayoutFileLoadsOnlyNamedMeasures) {
    const QString path = program.path() + QStringLiteral("/MasseDruck.pck");
    EXPECT_EQ(MasseDruckPfad(), path);
    ASSERT_TRUE(SchreibeMasseDruck(path, QByteArray()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(128, ' '));
    f.close();
    // Measure 1, 46 (named), 48 (unnamed entry), 50 (beyond the names), a control byte.
    QByteArray zellen(128, ' ');
    zellen[0] = char(32 + 1);
    zellen[9] = char(32 + 46);
    zellen[10] = char(32 + 48);
    zellen[11] = char(32 + 50);
    zellen[12] = char(7);
    ASSERT_TRUE(SchreibeMasseDruck(path, zellen));
    QByteArray erwartet(128, ' ');
    erwartet[0] = '!';
    erwartet[9] = char(32 + 46);
    EXPECT_EQ(LeseMasseDruck(path, auftrag->MassNamen), erwartet);
    EXPECT_TRUE(MassBenannt(auftrag->MassNamen, 46));
    EXPECT_TRUE(MassBenannt(auftrag->MassNamen, 47));
    EXPECT_FALSE(MassBenannt(auftrag->MassNamen, 48));
    EXPECT_FALSE(MassBenannt(auftrag->MassNamen, 50));
    program.writeFile(QStringLiteral("MasseDruck.pck"), "!\"#");
    EXPECT_EQ(LeseMasseDruck(path, auftrag->MassNamen).left(4), QByteArray("!\"# "));
    EXPECT_EQ(LeseMasseDruck(program.path() + QStringLiteral("/fehlt"), auftrag->MassNamen),
              QByteArray(128, ' '));
    // A file that cannot be written says so and leaves nothing behind.
    const QString ohneOrdner = program.path() + QStringLiteral("/fehlt/MasseDruck.pck");
    EXPECT_FALSE(SchreibeMasseDruck(ohneOrdner, zellen));
    EXPECT_FALSE(QFile::exists(ohneOrdner));
}

// Every move places or removes exactly one measure; a cell that holds one takes no other.
TEST_F(MasseTest, ThePrintLayoutMovesOneMeasureAtATime) {
    QByteArray zellen(128, ' ');
    zellen[5] = char(32 + 2);
    MasseDruckAnordnung a(auftrag->MassNamen, zellen);
    // 45 named measures and two deviations, measure 2 placed.
    EXPECT_EQ(a.frei().size(), 46);
    EXPECT_FALSE(a.frei().contains(2));
    const auto belegt = [&] { return 128 - int(a.zellen().count(' ')); };
    EXPECT_TRUE(a.vonListe(1, 0));
    EXPECT_EQ(belegt(), 2);
    EXPECT_EQ(a.frei().size(), 45);
    EXPECT_FALSE(a.vonListe(3, 5));   // occupied
    EXPECT_FALSE(a.vonListe(1, 7));   // not in the list any more
    EXPECT_FALSE(a.vonListe(48, 7));  // not named
    EXPECT_FALSE(a.verschieben(0, 5));
    EXPECT_FALSE(a.verschieben(9, 10));  // an empty source
    EXPECT_TRUE(a.verschieben(0, 127));
    EXPECT_EQ(a.mass(0), 0);
    EXPECT_EQ(a.mass(127), 1);
    EXPECT_EQ(belegt(), 2);
    EXPECT_TRUE(a.zurListe(5));
    EXPECT_FALSE(a.zurListe(5));
    EXPECT_EQ(belegt(), 1);
    EXPECT_EQ(a.frei().mid(0, 2), (QList<int>{2, 3}));
    EXPECT_TRUE(std::is_sorted(a.frei().begin(), a.frei().end()));
}

}  // namespace
}  // namespace vx::production
