/*
 * Checks the rules for loading, changing and saving the configuration values without a form. The
 * KonfigSave tests take values from a file or the defaults, queue the expected questions, call
 * konfigSpeichern through save and then compare the result, the values and the file on disk. A
 * refused or cancelled save must leave the file as it was, or absent. The KonfigRules tests work
 * on values in memory, where one change can pull other options along.
 */
#include "shell/konfig/KonfigWerte.h"

#include "core/settings/IniFile.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

using vx::core::IniFile;
using vx::shell::KonfigSpeichernErgebnis;
using vx::shell::KonfigSpeichernKontext;
using vx::shell::KonfigWerte;
using vx::test::ScriptedDialogs;
using Kind = vx::ui::MessageKind;
using Result = vx::ui::DialogResult;

namespace {

// These texts are handed to expect in full, whereas expectMatch needs only a pattern. A change of
// wording or line break in the program has to be repeated here.
const QString kInventarFrage = QStringLiteral(
    "Sie haben die Inventarverwaltung ausgewählt.\nWenn Sie Lagerorte z.B. für Werkzeuge "
    "zuweisen möchten, müssen Sie die Verwaltung von Lagerorten auch aktivieren!\nJetzt "
    "aktivieren?");
const QString kModusFrage =
    QStringLiteral("Sind sie sicher, dass Sie den Modus von Velmarix ändern wollen?");
const QString kSorvantaFrage = QStringLiteral(
    "Für Sorvanta werden einige Optionen aktiviert und können nicht deaktiviert werden!\n"
    "Ausführen?");

// Section and key of every key line of a settings file, in file order.
QStringList keyLines(const QString& path) {
    QFile f(path);
    // An unreadable or missing file gives an empty list, which the callers' comparisons then
    // report.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    QString section;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        // Trimming also removes the carriage return left by the split, so files with either line
        // ending give the same list.
        const QString line = QString::fromUtf8(raw).trimmed();
        // Cuts the brackets off: "[System]" has 8 characters, and 6 from position 1 give "System".
        // A following "Modus=1" becomes "System.Modus", the form that id() has too. Only the text
        // before the first equals sign is the key, and a key written twice is listed twice.
        if (line.startsWith(u'['))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(u'='))
            out << section + u'.' + line.section(u'=', 0, 0).trimmed();
    }
    return out;
}

class KonfigSave : public ::testing::Test {
protected:
    QString ini() const { return folder.filePath("Velmarix.ini"); }
    // Does not look at the result of load, so without a file the values come from an empty
    // IniFile, which gives the dialog's defaults.
    KonfigWerte load() const {
        IniFile f;
        f.load(ini());
        return KonfigWerte::aus(f);
    }
    // Takes the values by reference because saving may change them, as when a question switches
    // storage places on. The context is a copy; a null day text is replaced by an empty one, so
    // tests that do not deal with the days behave like an empty field.
    KonfigSpeichernErgebnis save(KonfigWerte& w, KonfigSpeichernKontext k = {}) {
        if (k.zahlMoralTageText.isNull())
            k.zahlMoralTageText = QStringLiteral("");
        return vx::shell::konfigSpeichern(ini(), w, k);
    }
    int writtenModus() const {
        IniFile f;
        f.load(ini());
        // The fallback is a number that no test uses as an edition, so a missing key cannot pass
        // for 0 or -3.
        return f.readInt("System", "Modus", -99);
    }

    vx::test::TempProgramFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(KonfigSave, MissingFileGetsExactlyTheDialogKeysWithTheDialogDefaults) {
    KonfigWerte w = load();
    ASSERT_EQ(save(w), KonfigSpeichernErgebnis::Gespeichert);

    // The edition is not part of the key table and is added by hand.
    QStringList expected{QStringLiteral("System.Modus")};
    for (const auto& k : vx::shell::konfigSchluessel())
        expected << k.id();
    const QStringList written = keyLines(ini());
    // The keys of one section may be grouped by the writer; the set and the count must match.
    EXPECT_EQ(written.size(), expected.size());
    // Sorted copies are compared with their duplicates, so a missing, an additional or a repeated
    // key fails.
    QStringList a = written, b = expected;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);

    // Checks the values against literals instead of the table's own defaults, so an unintended
    // change in the table is noticed here.
    IniFile f;
    ASSERT_TRUE(f.load(ini()));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Where the dialog's default differs from the reader's, the dialog's is written.
    const Case cases[] = {{"System", "Modus", "1"},          {"System", "Inventar", "1"},
                          {"System", "TelefonIndex", "1"},   {"Belege", "Sachbearbeiter", "0"},
                          {"System", "Termine", "1"},        {"System", "KnowledgeBase", "1"},
                          {"System", "Leistungen", "1"},     {"System", "Geburtstag", "1"},
                          {"System", "Lager", "1"},          {"System", "Verteiler", "1"},
                          {"System", "Vorgaenge", "0"},      {"Drucker", "Name1", "Briefbogen"},
                          {"Drucker", "Name2", "Blanko"},    {"Drucker", "Name3", "Farbe"},
                          {"Drucker", "Name4", "Etiketten"}, {"Drucker", "Name5", ""},
                          {"Belege", "Ausgabe1", "1"},       {"Belege", "Ausgabe10", "1"},
                          {"Belege", "ZahlMoralTage", "-1"}, {"System", "InventarNummer", "3"},
                          {"Fibu", "ExportVerzeichnis", ""}};
    // The marker keeps an absent key apart from one that is present but empty, such as Name5.
    for (const Case& c : cases)
        EXPECT_EQ(f.value(c.section, c.key).value_or("<missing>"), QString::fromUtf8(c.value))
            << c.section << "." << c.key;
}

TEST_F(KonfigSave, SavingKeepsTheOtherLinesOfTheFile) {
    // Holds what the dialog does not know: a comment, a section of its own and the key AllIn
    // inside a section that the dialog does write to. The line endings are CRLF.
    folder.writeFile("Velmarix.ini",
                     "; Kommentar\r\n[Extern]\r\nExternName1=Rechner\r\n"
                     "[System]\r\nModus=1\r\nAllIn=1\r\n");
    KonfigWerte w = load();
    ASSERT_EQ(save(w), KonfigSpeichernErgebnis::Gespeichert);
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The lines before [System] must stay byte for byte at the start, so new keys and sections may
    // only follow them.
    EXPECT_TRUE(bytes.startsWith("; Kommentar\r\n[Extern]\r\nExternName1=Rechner\r\n"));
    EXPECT_TRUE(bytes.contains("AllIn=1\r\n"));
    // Two line feeds in a row would appear if an empty line were added without its carriage
    // return.
    EXPECT_FALSE(bytes.contains(QByteArray("\n\n")));
}

TEST_F(KonfigSave, AnEditionWithoutItsButtonIsWrittenAsItWasRead) {
    // Editions 0 and 2 set neither flag, so the number read is the only source for the number
    // written: 2 is read, both flags are false, 2 is written. For 4 the sorvanta flag leads to the
    // same number.
    for (int modus : {0, 2, 4}) {
        SCOPED_TRACE(modus);
        folder.writeFile("Velmarix.ini", "[System]\nModus=" + QByteArray::number(modus) + "\n");
        KonfigWerte w = load();
        EXPECT_EQ(w.velmarix, false);
        EXPECT_EQ(w.sorvanta, modus == 4);
        // No question: the edition does not change.
        ASSERT_EQ(save(w), KonfigSpeichernErgebnis::Gespeichert);
        EXPECT_EQ(writtenModus(), modus);
    }
}

TEST_F(KonfigSave, AnEditionBelowZeroIsConfiguredLikeAnUnconfiguredFile) {
    folder.writeFile("Velmarix.ini", "[System]\nModus=-3\n");
    KonfigWerte w = load();
    // A negative number is already turned into 0 on loading. Saving then sees an unconfigured
    // file, unlike a file with edition 2, where the change to 1 needs a confirmation.
    EXPECT_EQ(w.modusGelesen, 0);
    w.velmarix = true;
    // No question: nothing was configured before.
    ASSERT_EQ(save(w), KonfigSpeichernErgebnis::Gespeichert);
    EXPECT_EQ(writtenModus(), 1);
}

TEST_F(KonfigSave, ChangingTheEditionAsksAndNoWritesNothing) {
    folder.writeFile("Velmarix.ini", "[System]\nModus=2\nTermine=0\n");
    KonfigWerte w = load();
    w.velmarix = true;
    // The file holds 2 and the standard edition is 1, so saving would change the edition.
    dialogs.expect(Kind::Confirmation, kModusFrage, Result::No);
    EXPECT_EQ(save(w), KonfigSpeichernErgebnis::Abgebrochen);
    EXPECT_EQ(writtenModus(), 2);
    // The file still has just Modus and Termine. A partial save would have added the dialog's
    // other keys.
    EXPECT_EQ(keyLines(ini()).size(), 2);

    dialogs.expect(Kind::Confirmation, kModusFrage, Result::Yes);
    // Uses the same values again: the refusal must not have altered them, or the second attempt
    // would no longer ask.
    EXPECT_EQ(save(w), KonfigSpeichernErgebnis::Gespeichert);
    EXPECT_EQ(writtenModus(), 1);
}

TEST_F(KonfigSave, InventoryWithoutStoragePlacesAsksFirst) {
    struct Case {
        Result answer;
        KonfigSpeichernErgebnis result;
        bool lager;
    };
    const Case cases[] = {{Result::Yes, KonfigSpeichernErgebnis::Gespeichert, true},
                          {Result::No, KonfigSpeichernErgebnis::Gespeichert, false},
                          {Result::Cancel, KonfigSpeichernErgebnis::Abgebrochen, false}};
    for (const Case& c : cases) {
        // Each round starts without a file, so its existence afterwards tells whether this round
        // has written.
        QFile::remove(ini());
        KonfigWerte w;
        // Inventory is on in the default values, so switching storage places off is enough to
        // raise the question.
        w.setFlag("System.Lager", false);
        dialogs.expect(Kind::Confirmation, kInventarFrage, c.answer);
        EXPECT_EQ(save(w), c.result);
        // Yes changes the caller's values and not only the file. No saves with storage places off;
        // Cancel leaves them off and writes nothing.
        EXPECT_EQ(w.flag("System.Lager"), c.lager);
        EXPECT_EQ(QFile::exists(ini()), c.result == KonfigSpeichernErgebnis::Gespeichert);
    }
}

TEST_F(KonfigSave, PaymentCheckDays) {
    struct Case {
        const char* text;
        bool visible;
        KonfigSpeichernErgebnis result;
        int written;
    };
    // The visible flag decides about invalid text: "abc" stops the save if the user can see the
    // field, but is stored as -1 if not. Blank text also gives -1, and "1,5" is refused because
    // only whole numbers count. The number in the refused rows is not compared.
    const Case cases[] = {
        {" 14 ", true, KonfigSpeichernErgebnis::Gespeichert, 14},
        {"", true, KonfigSpeichernErgebnis::Gespeichert, -1},
        {"   ", true, KonfigSpeichernErgebnis::Gespeichert, -1},
        {"abc", false, KonfigSpeichernErgebnis::Gespeichert, -1},
        {"abc", true, KonfigSpeichernErgebnis::TageUngueltig, 0},
        {"1,5", true, KonfigSpeichernErgebnis::TageUngueltig, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QFile::remove(ini());
        KonfigWerte w;
        if (c.result == KonfigSpeichernErgebnis::TageUngueltig)
            dialogs.expect(Kind::Error,
                           "Die Angabe an Tagen zur Prüfung der Zahlungsmoral ist ungültig!");
        KonfigSpeichernKontext k;
        k.zahlMoralTageText = QString::fromUtf8(c.text);
        k.zahlMoralSichtbar = c.visible;
        EXPECT_EQ(save(w, k), c.result);
        if (c.result == KonfigSpeichernErgebnis::Gespeichert) {
            IniFile f;
            f.load(ini());
            // The fallback 0 occurs in none of the saved rows, so a missing key fails for 14 as
            // well as for -1.
            EXPECT_EQ(f.readInt("Belege", "ZahlMoralTage", 0), c.written);
        } else {
            EXPECT_FALSE(QFile::exists(ini()));
        }
    }
}

TEST_F(KonfigSave, LaterConfigurationAnnouncesTheEnd) {
    KonfigWerte w;
    KonfigSpeichernKontext k;
    // The tests above leave the mode at its default and meet no such question; with 2 it comes
    // before writing, and only Ok lets the save go on.
    k.prepareMode = 2;
    dialogs.expectMatch(Kind::Confirmation, QRegularExpression("^Die Änderungen der Konfiguration"),
                        Result::Cancel);
    EXPECT_EQ(save(w, k), KonfigSpeichernErgebnis::Abgebrochen);
    EXPECT_FALSE(QFile::exists(ini()));
    dialogs.expectMatch(Kind::Confirmation, QRegularExpression("^Die Änderungen der Konfiguration"),
                        Result::Ok);
    EXPECT_EQ(save(w, k), KonfigSpeichernErgebnis::Gespeichert);
}

TEST(KonfigRules, StoragePlacesAndMultiStoreFollowEachOther) {
    KonfigWerte w;
    // Loading a multi-store without storage places shows both on.
    w = KonfigWerte::aus(IniFile::fromBytes("[System]\nLager=0\nMultiLager=1\n"));
    EXPECT_TRUE(w.flag("System.Lager"));
    EXPECT_TRUE(w.flag("System.MultiLager"));

    w.setFlag("System.Lager", false);
    // The order is to set the flag first and then apply the rule for the id that changed. setFlag
    // touches that one flag only; the rule adjusts the dependent one and returns the ids it
    // changed, so that a form can update just those boxes.
    EXPECT_EQ(vx::shell::konfigKlickRegel(w, "System.Lager"), QStringList{"System.MultiLager"});
    EXPECT_FALSE(w.flag("System.MultiLager"));

    w.setFlag("System.MultiLager", true);
    EXPECT_EQ(vx::shell::konfigKlickRegel(w, "System.MultiLager"), QStringList{"System.Lager"});
    EXPECT_TRUE(w.flag("System.Lager"));
    // An option without dependents returns an empty list.
    EXPECT_TRUE(vx::shell::konfigKlickRegel(w, "System.Termine").isEmpty());
}

TEST(KonfigRules, SorvantaAsksOnlyWhenTheFileHeldTheStandardEdition) {
    // There is no fixture here, so the test holds the scripted answers itself; they must exist
    // before sorvantaGewaehlt asks.
    ScriptedDialogs dialogs;
    // Standard edition read: Yes switches the edition's options on and locks them.
    KonfigWerte w;
    dialogs.expect(Kind::Confirmation, kSorvantaFrage, Result::Yes);
    // Returns only the ids that really changed: ZeitScan went from off to on and is listed,
    // Verteiler was on before and is not.
    const QStringList changed = vx::shell::sorvantaGewaehlt(w);
    EXPECT_TRUE(w.sorvanta);
    EXPECT_FALSE(vx::shell::sorvantaOptionenFrei(w));
    for (const QString& id : vx::shell::sorvantaOptionen())
        EXPECT_TRUE(w.flag(id)) << id.toStdString();
    EXPECT_FALSE(changed.contains("System.Verteiler"));  // it was on already
    EXPECT_TRUE(changed.contains("System.ZeitScan"));
    // Back to the standard edition: the options stay on, only the locks go.
    w.velmarix = true;
    w.sorvanta = false;
    // The lock follows from the edition flags and is not stored with the options, so changing the
    // two flags is enough to release it.
    EXPECT_TRUE(vx::shell::sorvantaOptionenFrei(w));
    EXPECT_TRUE(w.flag("System.ZeitScan"));

    // No goes back to the standard edition and changes nothing.
    KonfigWerte n;
    dialogs.expect(Kind::Confirmation, kSorvantaFrage, Result::No);
    EXPECT_TRUE(vx::shell::sorvantaGewaehlt(n).isEmpty());
    EXPECT_TRUE(n.velmarix);
    EXPECT_FALSE(n.sorvanta);
    EXPECT_FALSE(n.flag("System.ZeitScan"));

    // Edition 0 read: no question and no option switched on, only the locks.
    KonfigWerte z = KonfigWerte::aus(IniFile::fromBytes("[System]\nModus=0\n"));
    EXPECT_TRUE(vx::shell::sorvantaGewaehlt(z).isEmpty());
    EXPECT_TRUE(z.sorvanta);
    EXPECT_FALSE(z.flag("System.ZeitScan"));
    // The file held 0, but the choice made now takes precedence over the number read and 4 is
    // written.
    EXPECT_EQ(z.modusZumSchreiben(), 4);
}

}  // namespace
