/*
 * Runs the mail module against a test database and checks the print jobs it leaves behind. The
 * fixture hands the module a set of callbacks that answer from fixture members and record what
 * they were asked, so a test sets the members, fires an event and then reads the last job and the
 * recorded lists. Direct mails, mails by rule, refused forms and the editing of the rules
 * themselves are covered. Expected dialogs have to be announced before the call that raises them.
 */
#include "shipping/mail/TDatenModulKuvertix.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::shipping::mail::test {
namespace {

using ui::MessageKind;

// The module over the test client with stand-ins for the recipient lookup, the print engine and
// the companion program: its lock and its starts are recorded here.
class KuvertixTest : public vx::test::ClientFixture {
protected:
    // The callbacks capture this and read the members when they are called, so a test can change
    // an answer after the module was built. The three addresses stand for a good mail address
    // (10), a no-mail mark with blanks around it (11) and a domain without a dot (12).
    KuvertixTest() {
        KuvertixDienste d;
        d.empfaenger = [this](const EmpfaengerFrage& f, QString& formular) {
            fragen.push_back(f);
            // With nothing chosen the form passed in stays as it is, so the module's own proposal
            // is what gets printed.
            if (!gewaehlt.isEmpty())
                formular = gewaehlt;
            return std::optional<QString>(antwort);
        };
        // KB and KB2 are usable forms, BAD and SEMI carry unusable extensions, and a name not
        // listed here counts as a form without text.
        d.formularText = [](const QString& f) -> std::optional<QString> {
            if (f == u"KB" || f == u"KB2")
                return QStringLiteral("{V1}\n{WX txt}\n");
            if (f == u"BAD")
                return QStringLiteral("{WX ../x}\n");
            if (f == u"SEMI")
                return QStringLiteral("{WX txt;a.b}\n");
            return std::nullopt;
        };
        d.drucken = [this](const QString& f, int job, const QString& email, const MailAnlass&) {
            // The lookup may answer with blanks around the address; the print engine has to get it
            // trimmed.
            EXPECT_EQ(email, antwort.trimmed());
            gedruckt << QStringLiteral("%1:%2").arg(f).arg(job);
            return druckOk;
        };
        d.laufSichtbar = [this] { return imLauf; };
        // Runs the work at once and passes its result on, so a job is finished when
        // RunKuvertixEvent returns. The recorded title shows whether a progress display was opened
        // at all.
        d.laufZeigen = [this](const QString& titel, const std::function<bool()>& lauf) {
            titel_ << titel;
            return lauf();
        };
        d.auswahl = [this](const QString&, const QStringList&, const QStringList&) { return wahl; };
        d.stichwort = [this](int adresse, const QString& text) {
            stichworte << QStringLiteral("%1:%2").arg(adresse).arg(text);
        };
        d.kuvertixLaeuft = [this] { return gesperrt; };
        d.starten = [this](const QString& program, const QStringList& args, const QString&) {
            // Recorded before the result is returned, so a failed start counts as a start too.
            starts << program;
            EXPECT_TRUE(args.isEmpty());
            return startOk;
        };
        modul = std::make_unique<TDatenModulKuvertix>(*dm, std::move(d));
        vx::test::addPlain(*dm->TAdressen, {{"ID", 10}, {"Name1", "Kunde"}, {"EMail", "k@x.de"}});
        vx::test::addPlain(*dm->TAdressen, {{"ID", 11}, {"Name1", "Ohne"}, {"EMail", " nomail "}});
        vx::test::addPlain(*dm->TAdressen, {{"ID", 12}, {"Name1", "Falsch"}, {"EMail", "a@b"}});
    }
    // The module goes first by hand: it is declared before the lists and strings its callbacks
    // use, so the normal order of destruction would take those away while the module still lives.
    ~KuvertixTest() override { modul.reset(); }

    // Adds one rule that mails the recipient and not the client's side, then closes the table
    // again, so the module has to open the rules itself when an event comes. The parameter aktion
    // decides what becomes of the job: 1 prints and sends, 2 prepares, 3 asks the user.
    void regel(int ereignis, int id2, const char* ida, int aktion, const char* formular = "KB",
               int aktiv = 1) {
        modul->OpenKuvertixRules(false);
        vx::test::addPlain(modul->TKuvertix, {{"ID", ereignis},
                                              {"ID2", id2},
                                              {"IDa", ida},
                                              {"Aktiv", aktiv},
                                              {"Aktion", aktion},
                                              {"FormularIDa", formular},
                                              {"Bezeichnung", "Frage"},
                                              {"AnEmpfaenger", 1},
                                              {"AnAuftraggeber", 0}});
        modul->CloseKuvertixRules();
    }
    // Group 4 and document 500 are the defaults that the LinkID checks rely on. An occasion
    // without a document is built by hand in the tests instead.
    MailAnlass beleg(int adresse, int gruppe = 4, int id = 500) {
        MailAnlass a;
        a.AdresseID = adresse;
        a.BelegGruppeID = gruppe;
        a.BelegID = id;
        return a;
    }
    int jobs() { return int(dm->TDruckJob->recordCount()); }
    // The module writes its jobs on its own, so the table is read anew before the last record is
    // taken as the newest job.
    db::Table& letzterJob() {
        dm->TDruckJob->refresh();
        dm->TDruckJob->last();
        return *dm->TDruckJob;
    }
    int feld(const char* name) { return letzterJob().fieldByName(QLatin1String(name)).asInteger(); }

    std::unique_ptr<TDatenModulKuvertix> modul;
    std::vector<EmpfaengerFrage> fragen;
    QString antwort = QStringLiteral("k@x.de"), gewaehlt;
    std::optional<int> wahl;
    QStringList gedruckt, titel_, stichworte, starts;
    bool druckOk = true, imLauf = false, gesperrt = false, startOk = true;
};

// One direct mail of a document per row: what the lookup answers decides the job, its file and
// the start of the mail program.
TEST_F(KuvertixTest, ADirectMailLeavesAJobAndStartsTheMailProgramOnlyForAGoodAddress) {
    // Two failures are told apart by status: a bad address ends at status 10 with error 51, a
    // failed print stays at status 1 with error 50. Good rows reach status 4 whether or not the
    // mail program starts, so the starts are counted separately.
    struct Case {
        const char* name;
        int adresse;
        const char* antwort;
        bool autoStart, gesperrt, startOk;
        int status, fehler;
        bool druck;
        int starts;
        const char* stichwort;
    } cases[] = {
        {"nomail", 11, " nomail ", true, false, true, 10, 51, false, 0, nullptr},
        {"no dot in the domain", 12, "a@b", true, false, true, 10, 51, false, 0,
         "12:Kuvertix: Keine eMail-Adresse"},
        {"without QK", 10, "k@x.de", false, false, true, 4, 0, true, 0, nullptr},
        {"lock free", 10, "k@x.de", true, false, true, 4, 0, true, 1, nullptr},
        {"lock held", 10, "k@x.de", true, true, true, 4, 0, true, 0, nullptr},
        {"start fails", 10, "k@x.de", true, false, false, 4, 0, true, 1, nullptr},
        // The print failed: the job stays before its run, marked, and nothing is sent.
        {"print fails", 10, "k@x.de", true, false, true, 1, 50, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders live as long as the fixture, so each row clears what the previous one
        // left.
        gedruckt.clear();
        starts.clear();
        stichworte.clear();
        antwort = QString::fromLatin1(c.antwort);
        modul->autoStart = c.autoStart;
        gesperrt = c.gesperrt;
        startOk = c.startOk;
        // The expected error also drives the print callback: only the row that expects 50 lets
        // printing fail.
        druckOk = c.fehler != 50;
        // The form for a direct mail of group 4 is read from the user's settings under QK1_4. It
        // is written anew for each row, so every row starts with KB.
        vx::core::IniFile::writeString(
            vx::core::GetUserIniName(vx::core::toolsGlobals().CurrentUserID),
            QStringLiteral("Formular"), QStringLiteral("QK1_4"), QStringLiteral("KB"));
        // Only a start that was tried can fail with a message, and verifyAllUsed below makes sure
        // that it was shown.
        if (!c.startOk)
            dialogs.expect(MessageKind::Error, "Fehler beim Laden der \"Kuvertix.exe\"!");
        const int vorher = jobs();
        modul->RunKuvertixEvent(0, 1, QString(), beleg(c.adresse));
        dialogs.verifyAllUsed();
        // Even a refused address leaves exactly one job, so the failure can be seen in the job
        // list.
        ASSERT_EQ(jobs(), vorher + 1);
        EXPECT_EQ(feld("Status"), c.status);
        EXPECT_EQ(feld("ErrorCode"), c.fehler);
        EXPECT_EQ(feld("AdresseID"), c.adresse);
        EXPECT_EQ(feld("LinkTable"), 30);
        EXPECT_EQ(feld("LinkID"), 500);
        EXPECT_EQ(feld("DruckArt"), 3);
        EXPECT_EQ(gedruckt.isEmpty(), !c.druck);
        EXPECT_EQ(int(starts.size()), c.starts);
        // A note is made for the malformed address "a@b" but not for "nomail", which is a
        // deliberate entry.
        EXPECT_EQ(stichworte,
                  c.stichwort ? QStringList{QString::fromLatin1(c.stichwort)} : QStringList{});
        // A direct mail always shows the output dialog for the document's address.
        ASSERT_FALSE(fragen.empty());
        EXPECT_EQ(fragen.back().modus, 1);
        EXPECT_EQ(fragen.back().adresseId, c.adresse);
    }
}

// The lookup callback swaps the form for KB2. The choice has to reach both the print and the
// user's settings.
TEST_F(KuvertixTest, TheFormChosenForAnInvoiceIsRememberedPerUserAndGroup) {
    gewaehlt = QStringLiteral("KB2");
    modul->RunKuvertixEvent(0, 1, QString(), beleg(10, 4));
    // Loaded from the disk into a fresh object, so the check sees what was really saved.
    vx::core::IniFile ini;
    ASSERT_TRUE(ini.load(vx::core::GetUserIniName(vx::core::toolsGlobals().CurrentUserID)));
    EXPECT_EQ(ini.readString(QStringLiteral("Formular"), QStringLiteral("QK1_4")),
              QStringLiteral("KB2"));
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("KB2:%1").arg(feld("ID"))});
    EXPECT_EQ(titel_, QStringList{QStringLiteral("Kuvertix: Beleg mailen")});
}

// The rules by event: who is mailed, and what the rule's action makes of the job.
TEST_F(KuvertixTest, RulesMailTheRecipientUnlessShippingIsNeutral) {
    // The arguments are event, carrier, sender key and action. Event 2 prepares for carrier 1 and
    // sends for carrier 2, which lets one test see both ways.
    regel(2, 1, "S1", 2);
    regel(3, 1, "S1", 1);
    regel(6, 2, "X", 1);
    regel(2, 2, "X", 1);
    modul->autoStart = true;

    // Both occasions below meet an active rule, yet neither may leave a job: the first is marked
    // as a neutral shipment, the second has its Absender set to 0.
    MailAnlass neutral = beleg(10, 3);
    neutral.NeutralerVersand = 1;
    modul->RunKuvertixEvent(2, 1, QStringLiteral("S1"), neutral);
    MailAnlass ohneAbsender;
    ohneAbsender.AdresseID = 10;
    ohneAbsender.Absender = 0;
    modul->RunKuvertixEvent(3, 1, QStringLiteral("S1"), ohneAbsender);
    EXPECT_EQ(jobs(), 0);
    EXPECT_TRUE(gedruckt.isEmpty());

    // Prepared for later: status 2, the mail program is left alone.
    modul->RunKuvertixEvent(2, 1, QStringLiteral("S1"), beleg(10, 3));
    // Action 2 stops at status 2. Although autoStart is on, no start is recorded, because there is
    // nothing to send yet.
    EXPECT_EQ(feld("Status"), 2);
    EXPECT_EQ(feld("MailEreignisID"), 2);
    EXPECT_EQ(feld("LinkID"), 500);
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_EQ(fragen.back().modus, 0);

    // An occasion with an address but no document: the job links to no table (-1) and the lookup
    // is asked for form kind 8. Its rule has action 1, so this is the first start of the mail
    // program in this test.
    MailAnlass paket;
    paket.AdresseID = 10;
    modul->RunKuvertixEvent(3, 1, QStringLiteral("S1"), paket);
    EXPECT_EQ(feld("Status"), 4);
    EXPECT_EQ(feld("LinkTable"), -1);
    EXPECT_EQ(fragen.back().formularArt, 8);
    EXPECT_EQ(starts.size(), 1);

    // Inside the posting job the form prints at once, to the booked document's address.
    imLauf = true;
    titel_.clear();
    modul->RunKuvertixEvent(6, 2, QStringLiteral("X"), beleg(10, 3, 501));
    EXPECT_EQ(feld("Status"), 4);
    EXPECT_EQ(feld("AdresseID"), 10);
    EXPECT_EQ(feld("LinkID"), 501);
    // With a run already on display no second one is opened, so no title is recorded although the
    // form was printed.
    EXPECT_TRUE(titel_.isEmpty());
    EXPECT_EQ(gedruckt.last(), QStringLiteral("KB:%1").arg(feld("ID")));

    // No address of its own: what an earlier output left is never mailed.
    const size_t gefragt = fragen.size();
    gedruckt.clear();
    modul->RunKuvertixEvent(2, 2, QStringLiteral("X"), MailAnlass{});
    EXPECT_EQ(fragen.size(), gefragt);
    EXPECT_EQ(feld("ErrorCode"), 51);
    EXPECT_EQ(feld("Status"), 10);
    EXPECT_TRUE(gedruckt.isEmpty());
}

// BAD names a path as its extension. SEMI has a good first part, "txt", but a dot in the second,
// so both parts have to be checked. The refusal comes before a job is made.
TEST_F(KuvertixTest, AFormWhoseFileNameIsNoPlainExtensionIsRefused) {
    regel(2, 1, "S1", 1, "BAD");
    regel(4, 1, "S1", 1, "SEMI");
    for (int ereignis : {2, 4}) {
        const QString form = ereignis == 2 ? QStringLiteral("BAD") : QStringLiteral("SEMI");
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Das Formular \"") + form +
                           QStringLiteral("\" ist nicht für Kuvertix geeignet!"));
        modul->RunKuvertixEvent(ereignis, 1, QStringLiteral("S1"), beleg(10, 3));
    }
    EXPECT_EQ(jobs(), 0);
    EXPECT_TRUE(gedruckt.isEmpty());
}

// An empty choice means the user cancelled and leaves no job. Choice 1 leaves a prepared one with
// status 2. The title shows the rule's Bezeichnung, here "Frage".
TEST_F(KuvertixTest, AnAskingRuleMailsOnlyWhatTheUserChose) {
    regel(2, 1, "S1", 3);
    wahl = std::nullopt;
    modul->RunKuvertixEvent(2, 1, QStringLiteral("S1"), beleg(10, 3));
    EXPECT_EQ(jobs(), 0);
    wahl = 1;
    modul->RunKuvertixEvent(2, 1, QStringLiteral("S1"), beleg(10, 3));
    EXPECT_EQ(feld("Status"), 2);
    EXPECT_EQ(fragen.back().modus, 2);
    EXPECT_EQ(titel_.last(), QStringLiteral("Kuvertix: Frage"));
}

// A new rule comes from the new-rule dialog, gets its defaults and is checked before it is saved.
TEST_F(KuvertixTest, RulesAreCheckedBeforeTheyAreSaved) {
    // An inactive rule for event 2 and carrier 1. The new rule below has another sender, "S1"
    // instead of "ALT", and still counts as the same one.
    regel(2, 1, "ALT", 1, "KB", 0);
    ASSERT_TRUE(modul->OpenKuvertixRules(false));
    db::Table& t = modul->TKuvertix;
    std::optional<NeueKuvertixRegel> neu = NeueKuvertixRegel{2, 1, QStringLiteral("S1")};
    // Captures neu by reference, so assigning it again later changes what the dialog returns next.
    modul->neueRegelWaehlen = [&] { return neu; };

    dialogs.expect(MessageKind::Confirmation,
                   "Der Kuvertixer für dieses Ereignis ist bereits eingetragen aber "
                   "inaktiv!\rMöchten Sie diesen jetzt aktivieren?",
                   ui::DialogResult::Yes);
    // The append is aborted even though the answer is Yes: the old rule is switched on in place of
    // a new record. That is why the count stays at 1 and the text still begins with ALT.
    EXPECT_THROW(t.append(), db::Aborted);
    dialogs.verifyAllUsed();
    t.refresh();
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldByName("Aktiv").asInteger(), 1);
    EXPECT_EQ(t.fieldByName("A").asString(), QStringLiteral("X"));
    EXPECT_EQ(t.fieldByName("Ereignis").asString(),
              QStringLiteral("ALT DPD - Versand-Auftrag mit Beleg gebucht/exportiert"));

    // No rule exists for event 4, so this append goes through and the defaults can be read before
    // anything is posted.
    neu = NeueKuvertixRegel{4, 2, QStringLiteral("X")};
    t.append();
    EXPECT_EQ(t.fieldByName("ID").asInteger(), 4);
    EXPECT_EQ(t.fieldByName("Aktion").asInteger(), 1);
    EXPECT_EQ(t.fieldByName("AnEmpfaenger").asInteger(), 1);
    const struct {
        const char* formular;
        int aktion;
        const char* bezeichnung;
        int anEmpfaenger;
        const char* fehler;
    } refusals[] = {
        {"", 1, "", 1, "Sie müssen ein Formular auswählen!"},
        {"KB", 3, " ", 1, "Geben Sie eine Bezeichnung für den Frage-Dialog ein!"},
        {"KB", 1, "", 0, "Wählen Sie von Empfänger und Auftraggeber zumindest einen aus!"},
    };
    // Each row breaks one condition and keeps the others. A refused post leaves the record open
    // for editing, so the next row can set its fields without a new append.
    for (const auto& r : refusals) {
        t.fieldByName("FormularIDa").setValue(QString::fromLatin1(r.formular));
        t.fieldByName("Aktion").setValue(r.aktion);
        t.fieldByName("Bezeichnung").setValue(QString::fromLatin1(r.bezeichnung));
        t.fieldByName("AnEmpfaenger").setValue(r.anEmpfaenger);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(r.fehler));
        EXPECT_THROW(t.post(), db::Aborted);
    }
    // The last row left form KB and action 1 in the record, so only the missing recipient has to
    // be put back before the post succeeds.
    t.fieldByName("AnEmpfaenger").setValue(1);
    t.post();
    EXPECT_EQ(t.recordCount(), 2);
    modul->CloseKuvertixRules();
    EXPECT_FALSE(modul->regelnVorhanden());
}

// The first event creates the rules table if need be and closes it again, so nothing stays open
// when there is no rule to follow.
TEST_F(KuvertixTest, WithoutRulesTheTableIsMadeButNothingRuns) {
    modul->RunKuvertixEvent(2, 1, QStringLiteral("S1"), beleg(10, 3));
    EXPECT_EQ(jobs(), 0);
    EXPECT_TRUE(dm->database()->tableExists(modul->TKuvertix.folder(), QStringLiteral("Kuvertix")));
    EXPECT_FALSE(modul->TKuvertix.isOpen());
}

}  // namespace
}  // namespace vx::shipping::mail::test
