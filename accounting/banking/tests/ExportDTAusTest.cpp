// DTAUS runs over the client's open items and payments, their files compared byte for byte.
#include "accounting/banking/ExportDTAus.h"
#include "core/tools/Clock.h"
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

class ExportDTAusTest : public vx::test::ClientFixture {
protected:
    ExportDTAusTest() { dm->Mandant.MultiBank = false; }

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
    void posten(int id, int adresseId, const QString& beleg, double betrag,
                const char* art = "O", double bezahlt = 0, double skonto = 0) {
        vx::test::addPlain(*dm->TOffenePosten, {{"ID", id},
                                                {"OPArt", QString::fromLatin1(art)},
                                                {"AdresseID", adresseId},
                                                {"BelegNummer", beleg},
                                                {"BelegDatum", QDate(2024, 1, 15)},
                                                {"Betrag", betrag},
                                                {"BisherBezahlt", bezahlt},
                                                {"SkontoProzent", skonto},
                                                {"Abbuchen", true},
                                                {"AbbuchenBetrag", betrag - bezahlt}});
    }
    DTAusAuftrag auftrag(char art = 'O') {
        DTAusAuftrag a;
        a.OPArt = QLatin1Char(art);
        a.firmenBank.Blz = QStringLiteral("37040044");
        a.firmenBank.KontoNr = QStringLiteral("532013000");
        a.firmenBank.Empfaenger = QStringLiteral("Muster GmbH");
        a.laufDatum = QDate(2024, 1, 20);
        return a;
    }
    QByteArray datei(const BankLauf& l) {
        QFile f(l.ExportDatei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The C records of a file, each whole.
    static QList<QByteArray> cSaetze(const QByteArray& d) {
        QList<QByteArray> r;
        for (qsizetype pos = 128; pos < d.size() && d.at(pos + 4) == 'C';) {
            const int laenge = d.mid(pos, 4).toInt();
            const int ganz = (laenge + 127) / 128 * 128;
            r << d.mid(pos, ganz);
            pos += ganz;
        }
        return r;
    }
    QString dtausOrdner() { return dm->tableFolders().data + QStringLiteral("/DTAus"); }
    QString ueberschreiben(const char* name = "O_20240131") {
        return QStringLiteral("Datei \"") + dtausOrdner() + QLatin1Char('/') +
               QString::fromLatin1(name) + QStringLiteral(".DTA\" bereits vorhanden!\rÜberschreiben?");
    }

    vx::core::FixedClock uhr{QDate(2024, 1, 31)};
};

TEST_F(ExportDTAusTest, OneReceivableGivesTheFileWrittenOutByHand) {
    adresse(1001, "Müller", "12345678", "1234567890");
    posten(7, 1001, QStringLiteral("4711"), 1375.92);
    const BankLauf l = DTAusLauf(*dm, auftrag());
    ASSERT_TRUE(l.JobAktiv);
    const QByteArray a = "0128ALK37040044" "00000000" "Muster GmbH" + blanks(16) + "310124" +
                         blanks(4) + "0532013000" + blanks(57) + "1";
    const QByteArray c = "0187C00000000123456781234567890" "0000000010010"
                         "05000 00000000000" "370400440532013000" "00000137592" +
                         blanks(3) + "M\xfcller" + blanks(29) + "Muster GmbH" + blanks(16) +
                         "RE 4711, 15.01.2024" + blanks(8) + "1  00" + blanks(69);
    const QByteArray e = "0128E" + blanks(5) + "0000001" + QByteArray(13, '0') +
                         "00000001234567890" "00000000012345678" "0000000137592" + blanks(51);
    ASSERT_EQ(a.size() + c.size() + e.size(), 512);
    EXPECT_EQ(datei(l), a + c + e);
    EXPECT_EQ(l.ExportDatei, dtausOrdner() + QStringLiteral("/O_20240131.DTA"));
    EXPECT_EQ(l.FibuDatei, QStringLiteral("O_20240131"));
    EXPECT_EQ(l.SatzAnzahl, 1);
    EXPECT_EQ(l.SummeCent, 137592);
    EXPECT_EQ(l.PostenAnzahl, 1);
    ASSERT_EQ(l.posten.size(), 1u);
    EXPECT_EQ(l.posten[0].id, 7);
    EXPECT_EQ(l.posten[0].cents, 137592);
    EXPECT_TRUE(QDir(dtausOrdner() + "/.vx-pending").isEmpty());
}

TEST_F(ExportDTAusTest, CollectiveDebitsAndTheirPurposes) {
    const struct {
        bool sammel, liste;
        QStringList zwecke;  // position 156 of each C record
    } cases[] = {
        {true, false, {QStringLiteral("RE 1001, 1002, 1003")}},
        {true, true, {QStringLiteral("ABBUCHUNG NACH AUFSTELLUNG")}},
        {false, false,
         {QStringLiteral("RE 1001, 15.01.2024"), QStringLiteral("RE 1002, 15.01.2024"),
          QStringLiteral("RE 1003, 15.01.2024")}},
    };
    for (const auto& c : cases) {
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
        ASSERT_EQ(saetze.size(), c.zwecke.size()) << c.sammel << c.liste;
        for (int i = 0; i < saetze.size(); ++i) {
            EXPECT_EQ(saetze[i].size(), 256);
            EXPECT_EQ(QString::fromLatin1(saetze[i].mid(155, 27)).trimmed(), c.zwecke[i]);
            EXPECT_EQ(saetze[i].mid(13, 8), "12345678");
        }
        const QByteArray e = datei(l).right(128);
        EXPECT_EQ(e.mid(47, 17).toLongLong(), 12345678LL * saetze.size());
        EXPECT_EQ(l.SummeCent, 3000);
    }
}

}  // namespace
