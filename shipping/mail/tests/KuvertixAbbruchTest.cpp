// The mail file of a job in a second process: complete when the run got through, absent when the
// process died while printing it, the job then still before its run.
#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Prepares a client folder that the probe program then opens in its own process, and looks at the
// results from here.
class KuvertixAbbruchTest : public vx::test::ClientFixture {
protected:
    KuvertixAbbruchTest() {
        // The printer name must match the one the probe reports as installed.
        EXPECT_TRUE(vx::test::changePlain(*dm->TBenutzer, "ID", 1, {{"Drucker1", "Laser"}}));
        // Three addresses make a list of three records, so a kill at the second one falls in the
        // middle of the print.
        for (int i = 1; i <= 3; ++i)
            vx::test::addPlain(*dm->TAdressen,
                               {{"ID", i}, {"Name1", QStringLiteral("Kunde %1").arg(i)}});
        // A list form over table 10, the number the probe passes to PrintListe. It prints one name
        // per record and ends with the recipient's mail address through {VS.38}.
        vx::test::addPlain(*dm->TFormulare,
                           {{"IDa", "ML"},
                            {"Bezeichnung", "Mail-Liste"},
                            {"TypID", 3},
                            {"TabellenNummer", 10},
                            {"Aktiv", 1},
                            {"MandantID", 0},
                            {"RandOben", 10.0},
                            {"RandUnten", 10.0},
                            {"RandLinks", 10.0},
                            {"RandRechts", 10.0},
                            {"Formular",
                             "{W  Kopf Folgeseite ==}\n{W  Adresse ==}\n{V10.Name1}\n"
                             "{W  Fuss Uebertrag ==}\n{W  Fuss letzte Seite ==}\n{WX txt}\n"
                             "An {VS.38}"}});
        // Keeps "ML" as user 1's form for direct mails of kind 3, the kind the probe sends, so the
        // run finds its form without asking.
        vx::core::IniFile::writeString(vx::core::GetUserIniName(1), QStringLiteral("Formular"),
                                       QStringLiteral("QK3"), QStringLiteral("ML"));
    }
    // The last job's ID and status.
    std::pair<int, int> letzterJob() {
        // A table opened afresh for each call reads what the other process has written,
        // independent of the position of dm->TDruckJob.
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TDruckJob->folder());
        t.setTableName(dm->TDruckJob->tableName());
        t.open();
        t.last();
        return {t.fieldByName("ID").asInteger(), t.fieldByName("Status").asInteger()};
    }

    QTemporaryDir mail;
    vx::test::ProbeRuns kinder{QStringLiteral(VX_KUVERTIX_PROBE)};
};

TEST_F(KuvertixAbbruchTest, AKilledPrintLeavesNoMailFileAndTheJobBeforeItsRun) {
    // The process dies at record 2 of 3, after one record has already been stepped, so a file
    // written piece by piece under its final name would show up below.
    EXPECT_FALSE(kinder.run({program.path(), mail.path(), QStringLiteral("2")}))
        << qPrintable(kinder.output());
    const auto [abgebrochen, status] = letzterJob();
    EXPECT_GT(abgebrochen, 0);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(QDir(mail.path()).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());

    ASSERT_TRUE(kinder.run({program.path(), mail.path(), QStringLiteral("0")}))
        << qPrintable(kinder.output());
    const auto [id, gesendet] = letzterJob();
    // The second run takes a new job rather than resuming the dead one: if job 1 was cut off, this
    // is job 2 and its file is 2.txt.
    EXPECT_EQ(id, abgebrochen + 1);
    // Status 4 is what a job that got through ends with, against 1 for the one cut off.
    EXPECT_EQ(gesendet, 4);
    EXPECT_EQ(QDir(mail.path()).entryList({QStringLiteral("*.txt")}, QDir::Files),
              QStringList{QStringLiteral("%1.txt").arg(id)});
    QFile f(QDir(mail.path()).filePath(QStringLiteral("%1.txt").arg(id)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: one line per address, an empty line, then the closing line with the
    // address the probe supplies. Lines end in CR LF.
    EXPECT_EQ(f.readAll().toStdString(), "Kunde 1\r\nKunde 2\r\nKunde 3\r\n\r\nAn k@x.de\r\n");
}

}  // namespace
