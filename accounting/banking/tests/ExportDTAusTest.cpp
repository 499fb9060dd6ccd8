// DTAUS runs over the client's open items and payments, their files compared byte for byte.
#include "accounting/banking/ExportDTAus.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/SchreibFehler.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using namespace vx::accounting::banking;
using vx::ui::MessageKind;

QByteArray blanks(int n) {
    return QByteArray(n, ' ');
}

// Works on a client database in a temporary folder. The helpers add rows with the fields a run
// reads; a test then calls DTAusLauf and inspects the returned BankLauf, the file on disk and,
// where bookings change, the tables.
class ExportDTAusTest : public vx::test::ClientFixture {
protected:
    // With MultiBank off the bank data come from the address record. Tests that need stored
    // connections switch it on themselves, before the run.
    ExportDTAusTest() { dm->Mandant.MultiBank = false; }

    // `art` decides the text key of a debit: 2 gives "04", 0 and 1 give "05". `sammel` joins the
    // items of an address in one record, and `liste` replaces their numbers by a fixed purpose.
    void adresse(int id, const char* name, const char* blz, const char* konto, int art = 1,
                 bool sammel = false, bool liste = false) {
        vx::test::addPlain(*dm->TAdressen, {{"ID", id},
                                            {"Name1", QString::fromUtf8(name)},
                                            {"KontoInhaber", QString::fromUtf8(name)},
                                            {"Blz", QString::fromUtf8(blz)},
                                            {"KontoNr", QString::fromUtf8(konto)},
                                            {"LastschriftArt", art},
                                            {"SammelAbbuchung", sammel},
                                            {"SammelAbbuchungListe", liste}});
    }
    // The item is marked for debit with what is still open, so a fully paid one is marked with an
    // amount of 0. The fixed document date shows up in the purpose of a single item. No connection
    // is set; tests that need one edit the row afterwards.
    void posten(int id, int adresseId, const QString& beleg, double betrag, const char* art = "O",
                double bezahlt = 0, double skonto = 0) {
        vx::test::addPlain(*dm->TOffenePosten, {{"ID", id},
                                                {"OPArt", QString::fromLatin1(art)},
                                                {"MahnStatus", QStringLiteral("B")},
                                                {"AdresseID", adresseId},
                                                {"BelegNummer", beleg},
                                                {"BelegDatum", QDate(2024, 1, 15)},
                                                {"Betrag", betrag},
                                                {"BisherBezahlt", bezahlt},
                                                {"BisherBezahltSkonto", 0.0},
                                                {"SkontoProzent", skonto},
                                                {"Abbuchen", true},
                                                {"AbbuchenBetrag", betrag - bezahlt}});
    }
    // Returns the new id for use in items and payments. The holder differs from the address's name
    // on purpose: the name in the C record then tells which of the two sources was used.
    int bank(int adresseId, const char* blz, const char* konto, int lastschrift = 1,
             int ueberweisung = 1) {
        vx::test::addPlain(*dm->TBankverbindungen, {{"ID", ++bankId},
                                                    {"AdresseID", adresseId},
                                                    {"BankArtIDa", QStringLiteral("GIRO")},
                                                    {"Empfaenger", QStringLiteral("Konto Müller")},
                                                    {"Blz", QString::fromUtf8(blz)},
                                                    {"KontoNr", QString::fromUtf8(konto)},
                                                    {"AktivLastschrift", lastschrift},
                                                    {"AktivUeberweisung", ueberweisung}});
        return bankId;
    }
    // `datum` has to match the run date of the order when a renewal is to find the payment. The
    // fields for a transfer are not set here.
    void zahlung(int id, int adresseId, const char* art, double betrag, const char* zahlungsArt,
                 const QDate& datum) {
        vx::test::addPlain(*dm->TZahlungen, {{"ID", id},
                                             {"OPArt", QString::fromLatin1(art)},
                                             {"AdresseID", adresseId},
                                             {"Datum", datum},
                                             {"Betrag", betrag},
                                             {"BetragFrei", 0.0},
                                             {"ZahlungsArtIDa", QString::fromLatin1(zahlungsArt)}});
    }
    // Allocates part of a payment to an item. The sum of the allocations is not checked against
    // the payment, so a test has to keep them consistent.
    void buchung(int zahlungId, int opId, double betrag, double skonto = 0) {
        vx::test::addPlain(*dm->TZahlungBuchungen, {{"ZahlungID", zahlungId},
                                                    {"OffenePostenID", opId},
                                                    {"Betrag", betrag},
                                                    {"BetragSkonto", skonto}});
    }
    // A text snapshot of the amounts a discount return touches. Two snapshots are compared as a
    // whole, which also reveals rows added or lost.
    QStringList stand() {
        return vx::test::tableRows(
            *dm, {{dm->TOffenePosten, {"ID", "BisherBezahlt", "BisherBezahltSkonto"}},
                  {dm->TZahlungen, {"ID", "Betrag"}},
                  {dm->TZahlungBuchungen, {"OffenePostenID", "Betrag", "BetragSkonto"}}});
    }
    // The run date, 20.01.2024, differs from the clock's 31.01.2024, so a mix-up of the two shows:
    // payments are looked up by the run date, while file name and A record carry the clock's day.
    DTAusAuftrag auftrag(char art = 'O') {
        DTAusAuftrag a;
        a.OPArt = QLatin1Char(art);
        a.firmenBank.Blz = QStringLiteral("37040044");
        a.firmenBank.KontoNr = QStringLiteral("532013000");
        a.firmenBank.Empfaenger = QStringLiteral("Muster GmbH");
        a.laufDatum = QDate(2024, 1, 20);
        return a;
    }
    // A file that cannot be opened gives an empty array; the size checks of the callers then fail.
    QByteArray datei(const BankLauf& l) {
        QFile f(l.ExportDatei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The C records of a file, each whole.
    static QList<QByteArray> cSaetze(const QByteArray& d) {
        QList<QByteArray> r;
        // Starts behind the A record of 128 bytes. The record type stands at offset 4, after the
        // four-digit length, and the walk ends at the E record.
        for (qsizetype pos = 128; pos < d.size() && d.at(pos + 4) == 'C';) {
            // Two extension parts fit the first 256 bytes, four each further section.
            const int teile = d.mid(pos + 185, 2).toInt();
            // The division rounds up to whole sections: 4 parts leave 2 for a further section and
            // give 384, 15 parts leave 13, which take four sections and give 768.
            const int ganz = 256 + (teile > 2 ? (teile - 2 + 3) / 4 * 128 : 0);
            r << d.mid(pos, ganz);
            pos += ganz;
        }
        return r;
    }
    QString dtausOrdner() { return dm->tableFolders().data + QStringLiteral("/DTAus"); }
    // The question has to match to the letter, path included. The default name is that of a plain
    // receivables run on the clock's day.
    QString ueberschreiben(const char* name = "O_20240131") {
        return QStringLiteral("Datei \"") + dtausOrdner() + QLatin1Char('/') +
               QString::fromLatin1(name) +
               QStringLiteral(".DTA\" bereits vorhanden!\rÜberschreiben?");
    }

    // Fixes the date in the A record, in the file name and in the name of the error log, so the
    // expected bytes do not depend on the day the tests run.
    vx::core::FixedClock uhr{QDate(2024, 1, 31)};
    // Not reset when a test empties the tables, so ids stay unique within a test.
    int bankId = 0;
};

TEST_F(ExportDTAusTest, OneReceivableGivesTheFileWrittenOutByHand) {
    adresse(1001, "Müller", "12345678", "1234567890");
    posten(7, 1001, QStringLiteral("4711"), 1375.92);
    const BankLauf l = DTAusLauf(*dm, auftrag());
    ASSERT_TRUE(l.JobAktiv);
    // "LK" marks a file of debits. The client's name fills a field of 27, followed by the clock's
    // date as day, month and two-digit year.
    const QByteArray a =
        "0128ALK37040044"
        "00000000"
        "Muster GmbH" +
        blanks(16) + "310124" + blanks(4) + "0532013000" + blanks(57) + "1";
    // The length says 187, as there are no extension parts, although blanks fill the record up to
    // 256. The address number 1001 is found in the second line between a leading and a trailing
    // zero. Umlauts are single Latin-1 bytes; a hex escape takes in all hex digits that follow it,
    // so the literal must be split if the next letter is one of a to f.
    const QByteArray c =
        "0187C00000000123456781234567890"
        "0000000010010"
        "05000 00000000000"
        "370400440532013000"
        "00000137592" +
        blanks(3) + "M\xfcller" + blanks(29) + "Muster GmbH" + blanks(16) + "RE 4711, 15.01.2024" +
        blanks(8) + "1  00" + blanks(69);
    // After the record count and a zero field come three check sums: account numbers, bank codes
    // and cents. With one record they repeat its own values.
    const QByteArray e = "0128E" + blanks(5) + "0000001" + QByteArray(13, '0') +
                         "00000001234567890"
                         "00000000012345678"
                         "0000000137592" +
                         blanks(51);
    // Guards the literals above: 128 + 256 + 128. A miscounted blank is reported here rather than
    // as a difference in the file.
    ASSERT_EQ(a.size() + c.size() + e.size(), 512);
    EXPECT_EQ(datei(l), a + c + e);
    EXPECT_EQ(l.ExportDatei, dtausOrdner() + QStringLiteral("/O_20240131.DTA"));
    EXPECT_EQ(l.FibuDatei, QStringLiteral("O_20240131"));
    EXPECT_EQ(l.SatzAnzahl, 1);
    EXPECT_EQ(l.SummeCent, 137592);
    EXPECT_EQ(l.PostenAnzahl, 1);
    // The run also reports which items it collected and with how much, which a caller needs after
    // the file is written.
    ASSERT_EQ(l.posten.size(), 1u);
    EXPECT_EQ(l.posten[0].id, 7);
    EXPECT_EQ(l.posten[0].cents, 137592);
    // A finished run has moved its file out of the pending folder and left nothing behind.
    EXPECT_TRUE(QDir(dtausOrdner() + "/.vx-pending").isEmpty());
}

TEST_F(ExportDTAusTest, ACharacterWithoutACodeBecomesAQuestionMarkAndIsLogged) {
    adresse(1001, "Łukasz Öztürk", "12345678", "1234567890");
    posten(7, 1001, QStringLiteral("4711"), 10.0);
    const BankLauf l = DTAusLauf(*dm, auftrag());
    ASSERT_TRUE(l.JobAktiv);
    // The replacement keeps the field's width: 13 characters plus 14 blanks make 27, so the fields
    // after it do not shift.
    EXPECT_EQ(cSaetze(datei(l))[0].mid(93, 27), "?ukasz \xd6zt\xfcrk" + blanks(14));
    // The log is named after the day, here that of the fixed clock.
    QFile log(program.path() + QLatin1Char('/') + vx::core::errorLogFileName(QDate(2024, 1, 31)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("ExportDTAus (C-Satz Adresse 1001)"));
}

TEST_F(ExportDTAusTest, CollectiveDebitsAndTheirPurposes) {
    const struct {
        bool sammel, liste;
        // The number of entries is also the number of records expected: one for a collective
        // debit, three when the items go out singly.
        QStringList zwecke;  // position 156 of each C record
    } cases[] = {
        {true, false, {QStringLiteral("RE 1001, 1002, 1003")}},
        {true, true, {QStringLiteral("ABBUCHUNG NACH AUFSTELLUNG")}},
        {false,
         false,
         {QStringLiteral("RE 1001, 15.01.2024"), QStringLiteral("RE 1002, 15.01.2024"),
          QStringLiteral("RE 1003, 15.01.2024")}},
    };
    for (const auto& c : cases) {
        // The ids are used again in the next case, so the rows of the previous one have to go
        // first. The file stays, which is why later cases meet the overwrite question.
        vx::test::deleteAllRows(*dm, {dm->TAdressen, dm->TOffenePosten});
        adresse(1001, "Müller", "12345678", "1234567890", 1, c.sammel, c.liste);
        for (int i = 1; i <= 3; ++i)
            posten(i, 1001, QString::number(1000 + i), 10.0);
        // The second run of the day replaces the first's file when the user allows it.
        if (&c != &cases[0])
            dialogs.expect(MessageKind::Confirmation, ueberschreiben(), vx::ui::DialogResult::Yes);
        const BankLauf l = DTAusLauf(*dm, auftrag());
        ASSERT_TRUE(l.JobAktiv) << c.sammel << c.liste;
        const QList<QByteArray> saetze = cSaetze(datei(l));
        // Stops before the loop would index past the end of c.zwecke.
        ASSERT_EQ(saetze.size(), c.zwecke.size()) << c.sammel << c.liste;
        for (int i = 0; i < saetze.size(); ++i) {
            EXPECT_EQ(saetze[i].size(), 256);
            EXPECT_EQ(QString::fromLatin1(saetze[i].mid(155, 27)).trimmed(), c.zwecke[i]);
            EXPECT_EQ(saetze[i].mid(13, 8), "12345678");
        }
        const QByteArray e = datei(l).right(128);
        // The bank codes are added per record and not per item: 12345678 for the collective debit,
        // 37037034 for three single ones.
        EXPECT_EQ(e.mid(47, 17).toLongLong(), 12345678LL * saetze.size());
        // Three items of 10.00, the same sum however they are grouped.
        EXPECT_EQ(l.SummeCent, 3000);
    }
}

TEST_F(ExportDTAusTest, SixteenPurposeLinesEndARecordAndBankDataComeAsTheConnectionHoldsThem) {
    dm->Mandant.MultiBank = true;
    // The address carries no bank data of its own, so whatever appears in the records must come
    // from the connection. `sammel` is on to join all items.
    adresse(1001, "Müller", "", "", 1, true);
    // The blanks in the bank code must be gone in the record, where the field has eight digits.
    const int konto = bank(1001, "123 456 78", "1234567890");
    // Ten-digit numbers: two to a line; the 31st item opens the 16th line, the 32nd begins anew.
    for (int i = 1; i <= 33; ++i) {
        posten(i, 1001, QString::number(1000000000 + i), 1.0);
        // posten() leaves the connection empty, so it is entered here on the stored row.
        auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
        ASSERT_TRUE(op->locate("ID", {i}));
        op->edit();
        op->fieldByName("BankverbindungID").setValue(konto);
        op->post();
    }
    const BankLauf l = DTAusLauf(*dm, auftrag());
    ASSERT_TRUE(l.JobAktiv);
    const QList<QByteArray> saetze = cSaetze(datei(l));
    ASSERT_EQ(saetze.size(), 2);
    EXPECT_EQ(saetze[0].size(), 768);
    // 187 + 15 * 29 = 622, the most a record can name.
    EXPECT_EQ(saetze[0].left(4), "0622");
    EXPECT_EQ(saetze[0].mid(185, 2), "15");
    // "RE " and two numbers with their separator take 25 of the 27 places; a third number would
    // not fit.
    EXPECT_EQ(saetze[0].mid(155, 27), "RE 1000000001, 1000000002  ");
    // The fifteenth extension part: its marker "02", then item 31 alone on the sixteenth line.
    EXPECT_EQ(saetze[0].mid(640, 29), "021000000031" + blanks(17));
    EXPECT_EQ(saetze[0].mid(669), blanks(99));
    // Thirty-one items of 1.00. The amount must cover just the items named in this record, with
    // the other two in the next.
    EXPECT_EQ(saetze[0].mid(79, 11), "00000003100");
    EXPECT_EQ(saetze[1].size(), 256);
    EXPECT_EQ(saetze[1].mid(155, 27), "RE 1000000032, 1000000033  ");
    EXPECT_EQ(saetze[1].mid(79, 11), "00000000200");
    for (const QByteArray& c : saetze) {
        EXPECT_EQ(c.mid(13, 8), "12345678");
        EXPECT_EQ(c.mid(93, 27), "Konto M\xfcller" + blanks(15));
    }
    // Two records of the same bank: 2 * 12345678 = 24691356.
    EXPECT_EQ(datei(l).right(128).mid(47, 17), "00000000024691356");
    // Items are counted here, not records.
    EXPECT_EQ(l.PostenAnzahl, 33);
}

TEST_F(ExportDTAusTest, KindAndTextKeyFollowTheRunTheItemsAndTheDebitProcedure) {
    const struct {
        // For debits ('O') the key follows the address's procedure. Transfers ('V'), credits and
        // reversals give "GK" and "51" even where lastschriftArt is 2 and a debit would get "04".
        char art;
        bool gutschriften, umkehr;
        int lastschriftArt;
        // The name follows the run as well: credits take the prefix G in place of the item kind,
        // and a renewal adds "_Neu".
        const char *kind, *schluessel, *name;
    } cases[] = {
        {'O', false, false, 1, "LK", "05", "O_20240131"},
        {'O', false, false, 2, "LK", "04", "O_20240131"},
        {'O', false, false, 0, "LK", "05", "O_20240131"},
        {'V', false, false, 2, "GK", "51", "V_20240131"},
        {'O', true, false, 2, "GK", "51", "G_20240131"},
        {'V', true, false, 1, "GK", "51", "G_20240131"},
        {'O', false, true, 2, "GK", "51", "O_20240131_Neu"},
    };
    dm->Mandant.MultiBank = true;
    for (const auto& c : cases) {
        vx::test::deleteAllRows(*dm, {dm->TAdressen, dm->TOffenePosten, dm->TZahlungen,
                                      dm->TZahlungBuchungen, dm->TBankverbindungen});
        // Several cases share a file name. Without the folder removed, the second would ask to
        // overwrite, and no such question is scripted.
        QDir(dtausOrdner()).removeRecursively();
        adresse(1001, "Müller", "12345678", "1234567890", c.lastschriftArt);
        const int konto = bank(1001, "12345678", "1234567890");
        DTAusAuftrag a = auftrag(c.art);
        const QString art = QString(QLatin1Char(c.art));
        // toLatin1() makes a temporary that lives until the end of this statement, long enough for
        // the pointer given to posten(). A reversal needs the item already paid.
        posten(7, 1001, QStringLiteral("4711"), 10.0, art.toLatin1().constData(),
               c.umkehr ? 10.0 : 0);
        if (c.gutschriften) {
            a.Gutschriften = true;
            zahlung(3, 1001, art.toLatin1().constData(), 10.0, "BAR", QDate(2024, 1, 20));
            auto z = vx::test::cursorOn(*dm, *dm->TZahlungen);
            ASSERT_TRUE(z->locate("ID", {3}));
            // zahlung() does not set the transfer fields, and a credit run looks for a payment
            // marked with them.
            z->edit();
            z->fieldByName("Ueberweisen").setValue(1);
            z->fieldByName("UWBetrag").setValue(10.0);
            z->fieldByName("UWBankverbindungID").setValue(konto);
            z->post();
        } else if (c.umkehr) {
            // A reversal works on an earlier run, so it needs a payment of the run date, its
            // connection and an allocation to the item.
            a.Erneuern = a.Umkehrbuchung = true;
            zahlung(3, 1001, "O", 10.0, "BEZ", a.laufDatum);
            auto z = vx::test::cursorOn(*dm, *dm->TZahlungen);
            ASSERT_TRUE(z->locate("ID", {3}));
            z->edit();
            // The renewal takes the bank data from the connection stored with the payment.
            z->fieldByName("BankverbindungID").setValue(konto);
            z->post();
            buchung(3, 7, 10.0);
        }
        const BankLauf l = DTAusLauf(*dm, a);
        ASSERT_TRUE(l.JobAktiv) << c.art << c.gutschriften << c.umkehr;
        const QByteArray d = datei(l);
        EXPECT_EQ(l.FibuDatei, QString::fromLatin1(c.name));
        EXPECT_EQ(d.mid(5, 2), c.kind) << c.art << c.gutschriften << c.umkehr << c.lastschriftArt;
        // In the credit cases an open, marked item of the same amount exists too. The sum alone
        // could not show which was taken; a single record shows that not both were.
        ASSERT_EQ(cSaetze(d).size(), 1) << c.art << c.gutschriften << c.umkehr;
        EXPECT_EQ(cSaetze(d)[0].mid(44, 2), c.schluessel)
            << c.art << c.gutschriften << c.umkehr << c.lastschriftArt;
        EXPECT_EQ(l.SummeCent, 1000);
    }
}

// Covers three outcomes: a run without items, which still writes a file, a refused item, which
// ends the run, and a paid item, which is passed over.
TEST_F(ExportDTAusTest, NothingToDebitAndRefusedItemsLeaveNoFile) {
    // No marked item: the A and the E record only.
    adresse(1001, "Müller", "12345678", "1234567890");
    // A run with nothing to debit still counts as successful.
    const BankLauf leer = DTAusLauf(*dm, auftrag());
    ASSERT_TRUE(leer.JobAktiv);
    const QByteArray d = datei(leer);
    ASSERT_EQ(d.size(), 256);
    EXPECT_EQ(d.mid(128, 5), "0128E");
    EXPECT_EQ(d.mid(138, 7), "0000000");
    // Kept to show that the refused runs below do not touch the file of the same name.
    const QByteArray vorher = d;

    const struct {
        // Amounts above zero but below one cent are refused, even 0.009, which rounding to the
        // nearest cent would turn into 0.01.
        double betrag, bezahlt;
        const char* konto;
        const char* box;
    } cases[] = {
        {0.009, 0, "1234567890", "Kein abzubuchender Betrag vorhanden!\rOP-Nummer: 7"},
        {0.005, 0, "1234567890", "Kein abzubuchender Betrag vorhanden!\rOP-Nummer: 7"},
        {10.0, 0, "12a4", "Ungültige Kontonummer (12a4)!"},
        {10.0, 0, "", "Kontonummer fehlt!"},
    };
    for (const auto& c : cases) {
        vx::test::deleteAllRows(*dm, {dm->TAdressen, dm->TOffenePosten});
        adresse(1001, "Müller", "12345678", c.konto);
        posten(7, 1001, QStringLiteral("4711"), c.betrag, "O", c.bezahlt);
        // The overwrite question is answered yes before the refusal appears, so permission to
        // replace the file has been given when the run fails.
        dialogs.expect(MessageKind::Confirmation, ueberschreiben(), vx::ui::DialogResult::Yes)
            .expect(MessageKind::Error, QString::fromUtf8(c.box));
        const BankLauf l = DTAusLauf(*dm, auftrag());
        EXPECT_FALSE(l.JobAktiv) << c.box;
        // The older file of the name stays as it was.
        QFile f(dtausOrdner() + "/O_20240131.DTA");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The yes alone must not cost the old file: its content has to survive until a new one is
        // complete.
        EXPECT_EQ(f.readAll(), vorher) << c.box;
        EXPECT_TRUE(QDir(dtausOrdner() + "/.vx-pending").isEmpty());
    }

    // An item with nothing left open is left out silently; declining the question stops the run.
    vx::test::deleteAllRows(*dm, {dm->TAdressen, dm->TOffenePosten});
    adresse(1001, "Müller", "12345678", "1234567890");
    posten(7, 1001, QStringLiteral("4711"), 10.0, "O", 10.0);
    auto op = vx::test::cursorOn(*dm, *dm->TOffenePosten);
    ASSERT_TRUE(op->locate("ID", {7}));
    op->edit();
    // posten() gave the paid item a debit amount of 0. Setting it to 10.00 leaves an item that
    // asks for money although nothing is open.
    op->fieldByName("AbbuchenBetrag").setValue(10.0);
    op->post();
    // The run is started twice on the same data, as declining has to end it and agreeing has to
    // let it through.
    dialogs.expect(MessageKind::Confirmation, ueberschreiben(), vx::ui::DialogResult::No);
    EXPECT_FALSE(DTAusLauf(*dm, auftrag()).JobAktiv);
    dialogs.expect(MessageKind::Confirmation, ueberschreiben(), vx::ui::DialogResult::Yes);
    const BankLauf l = DTAusLauf(*dm, auftrag());
    EXPECT_TRUE(l.JobAktiv);
    // The item is left out without a box, and the file again holds just its A and E records.
    EXPECT_EQ(l.PostenAnzahl, 0);
    EXPECT_EQ(datei(l).size(), 256);
}

TEST_F(ExportDTAusTest, ADiscountReturnCorrectsItsBookingsInTheRunsTransaction) {
    adresse(1001, "Müller", "12345678", "1234567890");
    // Two percent of 100.00 is the discount of 2.00 to be given back. Item 8 has none and must
    // stay untouched.
    posten(7, 1001, QStringLiteral("4711"), 100.0, "O", 100.0, 2.0);
    posten(8, 1001, QStringLiteral("4712"), 50.0, "O", 50.0, 0);
    // One payment over both items, 100.00 + 50.00, so a correction of item 7 also has to lower the
    // payment.
    zahlung(3, 1001, "O", 150.0, "BEZ", QDate(2024, 1, 20));
    buchung(3, 7, 100.0);
    buchung(3, 8, 50.0);
    DTAusAuftrag a = auftrag();
    // The return is an addition to a reversal, which in turn renews an earlier run; all three
    // flags are set together.
    a.Erneuern = a.Umkehrbuchung = a.SkontoRetournieren = true;
    const QStringList vorher = stand();

    // A failure at each write of the corrections books none of them and leaves no file.
    {
        vx::test::SchreibFehler fehler(
            *dm, {QStringLiteral("OffenePosten"), QStringLiteral("ZahlungBuchungen"),
                  QStringLiteral("Zahlungen")});
        // One failure for each row to be corrected: the item, its allocation and the payment.
        for (int n = 1; n <= 3; ++n) {
            dialogs.expectMatch(MessageKind::Error,
                                QRegularExpression(QStringLiteral(
                                    "^Fehler bei Korrektur des Offenen Posten und der Buchung!")));
            fehler.arm(n);
            EXPECT_FALSE(DTAusLauf(*dm, a).JobAktiv) << n;
            // Proves that the failure was really reached; a run stopped for another reason would
            // otherwise pass as well.
            EXPECT_TRUE(fehler.fired()) << n;
            // Earlier writes of the same run must be undone too, so the whole snapshot has to be
            // the old one.
            EXPECT_EQ(stand(), vorher) << n;
            EXPECT_FALSE(QFile::exists(dtausOrdner() + "/O_20240131_Neu.DTA")) << n;
        }
    }
    // The failure object has gone out of scope, so the same order now goes through on data the
    // failed runs left unchanged.
    const BankLauf l = DTAusLauf(*dm, a);
    ASSERT_TRUE(l.JobAktiv);
    const QList<QByteArray> saetze = cSaetze(datei(l));
    ASSERT_EQ(saetze.size(), 1);
    // The file pays back the discount of 2.00 and not the 100.00 collected, and as a transfer with
    // key "51".
    EXPECT_EQ(saetze[0].mid(79, 11), "00000000200");
    EXPECT_EQ(saetze[0].mid(44, 2), "51");
    EXPECT_EQ(l.PostenAnzahl, 1);
    // Item 7 moves 2.00 from paid to discount, 100 becoming 98 and 2, and so does its allocation.
    // The payment falls from 150 to 148.
    EXPECT_EQ(stand(), (QStringList{"OffenePosten 7 98 2", "OffenePosten 8 50 0", "Zahlungen 3 148",
                                    "ZahlungBuchungen 7 98 2", "ZahlungBuchungen 8 50 0"}));
}

// The renewal in a second process killed at each write and once inside each commit: after the
// next start the corrections are all booked or none, and without them no file is in place.
TEST_F(ExportDTAusTest, AKilledRunLeavesNothingBookedAndNoFileOrAllOfIt) {
    // Both items carry a discount here, so a kill can fall between the corrections of the first
    // and the second.
    const auto anlegen = [this] {
        adresse(1001, "Müller", "12345678", "1234567890");
        posten(7, 1001, QStringLiteral("4711"), 100.0, "O", 100.0, 2.0);
        posten(8, 1001, QStringLiteral("4712"), 50.0, "O", 50.0, 3.0);
        zahlung(3, 1001, "O", 150.0, "BEZ", QDate(2024, 1, 20));
        buchung(3, 7, 100.0);
        buchung(3, 8, 50.0);
    };
    const auto dateien = [this] {
        return QDir(dtausOrdner()).entryList({QStringLiteral("*.DTA")}, QDir::Files);
    };
    // Brings tables and folder back to the start. The file has to go as well, since a leftover
    // would be mistaken for one written by the next killed run.
    const auto zurueck = [&] {
        vx::test::deleteAllRows(
            *dm, {dm->TAdressen, dm->TOffenePosten, dm->TZahlungen, dm->TZahlungBuchungen});
        QDir(dtausOrdner()).removeRecursively();
        anlegen();
    };
    anlegen();
    vx::test::ProbeRuns kinder(QStringLiteral(VX_DTAUS_PROBE));
    // The arguments are those of the second program: the folder of the data and n, where 0 lets it
    // run to its end, a positive n kills at a write and a negative one inside a commit.
    const auto lauf = [&](int n) { return kinder.run({program.path(), QString::number(n)}); };
    const QStringList vorher = stand();
    // The undisturbed run comes first and supplies the state that a completed renewal must leave.
    ASSERT_TRUE(lauf(0)) << qPrintable(kinder.output());
    // The other process has written to the data, so the client is opened again before its tables
    // are read. This is also the next start, at which an interrupted run is cleared up.
    openClient(1);
    const QStringList nachher = stand();
    // Three percent of 50.00 is 1.50, leaving 48.50; the payment becomes 150 - 2 - 1.5 = 146.50.
    // The exact text guards against comparing the killed runs with a wrong result.
    ASSERT_EQ(nachher.join('\n').toStdString(),
              "OffenePosten 7 98 2\nOffenePosten 8 48,5 1,5\nZahlungen 3 146,5\n"
              "ZahlungBuchungen 7 98 2\nZahlungBuchungen 8 48,5 1,5");
    ASSERT_EQ(dateien().size(), 1);
    // The full run has changed everything, so the first kill needs the starting state restored.
    zurueck();
    const vx::test::KilledRuns runs{lauf,
                                    [&] {
                                        openClient(1);
                                        const QStringList s = stand();
                                        // Corrections that were not booked must not be accompanied
                                        // by a file, or money would be paid back that the tables
                                        // know nothing of.
                                        if (s == vorher) {
                                            EXPECT_TRUE(dateien().isEmpty());
                                        }
                                        return s;
                                    },
                                    zurueck, vorher, nachher};
    const int kills = vx::test::eachKillLeavesBeforeOrAfter(30, runs, kinder);
    // Two items, two allocations and the payment at least.
    EXPECT_GE(kills, 5);
}

TEST_F(ExportDTAusTest, ARenewalOfTwentyPurposeLinesGoesOnInASecondRecord) {
    // Forty allocations of one payment would need twenty lines: the sixteenth line closes the
    // first record as in the first run, the rest follow in a second of the same payment.
    adresse(1001, "Müller", "12345678", "1234567890");
    zahlung(3, 1001, "O", 40.0, "BEZ", QDate(2024, 1, 20));
    // A second payment of the same day, paid in cash and without allocations; its 5.00 must not
    // turn up in the sum.
    zahlung(4, 1001, "O", 5.0, "BAR", QDate(2024, 1, 20));
    for (int i = 1; i <= 40; ++i) {
        posten(i, 1001, QString::number(1000000000 + i), 1.0, "O", 1.0);
        buchung(3, i, 1.0);
    }
    DTAusAuftrag a = auftrag();
    // Set without Umkehrbuchung: the debits are issued again as debits, which the key "05" below
    // confirms.
    a.Erneuern = true;
    const BankLauf l = DTAusLauf(*dm, a);
    ASSERT_TRUE(l.JobAktiv);
    const QList<QByteArray> saetze = cSaetze(datei(l));
    ASSERT_EQ(saetze.size(), 2);
    EXPECT_EQ(saetze[0].size(), 768);
    // Items 1 to 31, split at the same place as in a first run.
    EXPECT_EQ(saetze[0].mid(79, 11), "00000003100");
    // Nine items remain. Two to a line they need five lines, so four extension parts: 187 + 4 * 29
    // = 303, which takes one section beyond 256.
    EXPECT_EQ(saetze[1].left(4), "0303");
    EXPECT_EQ(saetze[1].size(), 384);
    EXPECT_EQ(saetze[1].mid(79, 11), "00000000900");
    EXPECT_EQ(saetze[1].mid(155, 27), "RE 1000000032, 1000000033  ");
    EXPECT_EQ(saetze[1].mid(44, 2), "05");
    // The forty allocations of 1.00 over both records, so the split neither loses nor repeats one.
    EXPECT_EQ(l.SummeCent, 4000);
}

TEST_F(ExportDTAusTest, ACreditTransferNamesThePaymentsOwnPurpose) {
    dm->Mandant.MultiBank = true;
    adresse(1001, "Müller", "", "");
    // Released for transfers and not for debits, so the test fails if a credit checks the wrong
    // release.
    const int konto = bank(1001, "12345678", "1234567890", 0, 1);
    const struct {
        // With no remark the purpose is made from the payment's date; a remark takes its place.
        const char* bemerkung;
        // The field has 27 places. The remark is cut right after "vom", where its first 27
        // characters end.
        const char* zweck;
    } cases[] = {{"", "Guthaben vom 20.01.2024"},
                 {"Erstattung Retoure 4711 vom Januar", "Erstattung Retoure 4711 vom"}};
    int id = 0;
    for (const auto& c : cases) {
        // Both payments stay in the table, and one run after the loop takes them together.
        zahlung(++id, 1001, "O", 10.0, "BAR", QDate(2024, 1, 20));
        auto z = vx::test::cursorOn(*dm, *dm->TZahlungen);
        ASSERT_TRUE(z->locate("ID", {id}));
        z->edit();
        z->fieldByName("Bemerkung").setValue(QString::fromUtf8(c.bemerkung));
        z->fieldByName("Ueberweisen").setValue(1);
        z->fieldByName("UWBetrag").setValue(10.0);
        // The shipping amount is added to the transfer: 10.00 + 2.50 gives the 1250 cents expected
        // below.
        z->fieldByName("UWVersand").setValue(2.5);
        z->fieldByName("UWBankverbindungID").setValue(konto);
        z->post();
    }
    DTAusAuftrag a = auftrag();
    a.Gutschriften = true;
    const BankLauf l = DTAusLauf(*dm, a);
    ASSERT_TRUE(l.JobAktiv);
    const QList<QByteArray> saetze = cSaetze(datei(l));
    // Same address and same connection, yet two records: credits are not joined, as each names its
    // own purpose.
    ASSERT_EQ(saetze.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(QString::fromLatin1(saetze[i].mid(155, 27)).trimmed(),
                  QString::fromLatin1(cases[i].zweck));
        EXPECT_EQ(saetze[i].mid(79, 11), "00000001250");
    }
    // The result lists the credits one by one, as it does the items of a debit run.
    EXPECT_EQ(l.posten.size(), 2u);
}

}  // namespace
