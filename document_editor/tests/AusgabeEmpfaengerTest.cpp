/*
 * Tests how the recipient of an output is chosen, shown to the user, put on the clipboard and
 * written back. Three tests call the free functions for cleaning, help text and options directly.
 * The others go through laden, which runs LoadFaxEMailAdresse on the fixture's ctx: a test sets
 * the channel and distribution flags there, queues dialog answers and expected messages, calls
 * laden, then reads ctx, the fakes' logs and the stored records. Logs and saved values carry over
 * between calls of one test, so later steps depend on earlier ones.
 */
#include "document_editor/tests/AusgabeFixture.h"

#include "core/protocol/FieldProtocol.h"
#include "core/tools/ToolsGlobals.h"

using vx::test::AusgabeFixture;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

TEST(EmpfaengerBereinigen, KeepsARecipientOneLineAndWithinItsField) {
    // The length limit depends on the channel: on channel 1 the 31 digits are cut to 25, while
    // channel 2 allows 50. Line breaks and tabs vanish without a substitute, but a blank inside a
    // mail text stays, as after "Bcc:".
    const struct {
        const char* text;
        int kanal;
        QString erwartet;
    } rows[] = {
        {"a\r\nb", 2, "ab"},
        {" 0221\t12 ", 1, "022112"},
        {"info@x.de\nBcc: y@z.de", 2, "info@x.deBcc: y@z.de"},
        {"0123456789012345678901234567890", 1, "0123456789012345678901234"},
        {"", 3, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(vx::beleg::EmpfaengerBereinigen(QString::fromLatin1(r.text), r.kanal), r.erwartet)
            << r.text;
    EXPECT_EQ(vx::beleg::EmpfaengerBereinigen(QString(60, u'm'), 2).size(), 50);
}

// The output dialog's explanation by channel, recipient and where the value came from.
TEST(FaxPdfHilfeText, SaysWhereTheValueCameFromAndWhereAChangeMayBeSaved) {
    // With an empty field channel 3 demands an address while channel 2 leaves it optional. The
    // channel 3 texts do not mention the clipboard, matching the mail hand-off, which writes
    // nothing there. In the accounting row the contact is not named as a place to save, although
    // one was found.
    const struct {
        int kanal;
        bool adresse, kontakt, buchhaltung, vomKontakt, leer;
        const char* text;
    } rows[] = {
        {3, true, true, false, false, true,
         "Sie müssen in das Feld eine eMail-Adresse eintragen. Diese kann auf Wunsch bei der "
         "Adresse oder beim Ansprechpartner gespeichert werden."},
        {1, true, true, true, false, false,
         "Die Faxnummer der Buchhaltung wurde der Adresse entnommen und wird in die "
         "Zwischenablage kopiert. Wenn Sie diese hier ändern, kann sie auf Wunsch bei der "
         "Adresse gespeichert werden."},
        {3, true, true, false, true, false,
         "Die eMail-Adresse wurde dem Ansprechpartner entnommen. Wenn Sie diese hier ändern, "
         "kann sie auf Wunsch bei der Adresse oder beim Ansprechpartner gespeichert werden."},
        {2, true, false, false, false, true,
         "Wenn Sie in das Feld eine eMail-Adresse eintragen, wird diese in die Zwischenablage "
         "kopiert und kann auf Wunsch bei der Adresse gespeichert werden."},
        {1, false, false, false, false, true, "Bestätigen Sie die Faxnummer."},
    };
    for (const auto& r : rows) {
        // A new request for each row keeps the flags of one row out of the next.
        vx::beleg::FaxPdfAnfrage a;
        a.kanal = r.kanal;
        a.adresseGegeben = r.adresse;
        a.kontaktGefunden = r.kontakt;
        a.ausBuchhaltung = r.buchhaltung;
        a.kontaktMitWert = r.vomKontakt;
        // The expected texts contain umlauts, so they must be read as UTF-8; fromLatin1 would turn
        // each umlaut into two characters.
        EXPECT_EQ(vx::beleg::FaxPdfHilfeText(a, r.leer), QString::fromUtf8(r.text)) << r.text;
    }
}

// Each option's setting: -1 hides it, 0 shows it, 1 shows it ticked; the mail hand-off shows none.
TEST(FaxPdfOptionen, FollowTheSettingsOfTheChannel) {
    vx::beleg::FaxPdfEinstellungen e;
    e.agb = -1;
    // One entry for each state: ticked, shown but not ticked, hidden.
    e.auswahl = {1, 0, -1};
    e.auswahlText = {QStringLiteral("Katalog"), QStringLiteral("Muster"), QStringLiteral("Preise")};
    vx::beleg::FaxPdfOptionen o = vx::beleg::FaxPdfOptionenFuer(2, e);
    EXPECT_FALSE(o.agb.sichtbar);
    EXPECT_TRUE(o.auswahl[0].sichtbar && o.auswahl[0].angehakt);
    EXPECT_TRUE(o.auswahl[1].sichtbar && !o.auswahl[1].angehakt);
    EXPECT_FALSE(o.auswahl[2].sichtbar);
    e.agb = 1;
    // The setting of this entry stays 0, which would show it, so the empty caption alone is what
    // hides it.
    e.auswahlText[1].clear();
    o = vx::beleg::FaxPdfOptionenFuer(2, e);
    EXPECT_TRUE(o.agb.sichtbar && o.agb.angehakt);
    EXPECT_EQ(o.agb.text, QStringLiteral("AGBs mitschicken"));
    EXPECT_FALSE(o.auswahl[1].sichtbar) << "no caption, no option";
    o = vx::beleg::FaxPdfOptionenFuer(3, e);
    // The terms and the first choice are both set to 1 at this point, so it is the channel that
    // suppresses them. The joined condition fails as soon as one of the three is true.
    EXPECT_FALSE(o.agb.sichtbar || o.auswahl[0].sichtbar || o.dateiBeleg.angehakt);
}

class AusgabeEmpfaengerTest : public AusgabeFixture {
protected:
    // Runs the search with the arguments that no test here varies held fixed, and returns the
    // recipient left in ctx. Whether the output may go on is not returned; it has to be read from
    // ctx.Weiter afterwards.
    QString laden(int adresse, int kontakt, int modus, bool buchhaltung, QString form = "RE") {
        empfaenger.LoadFaxEMailAdresse(adresse, kontakt, form, modus, 0, false, buchhaltung);
        return ctx.AusgabeEmpfaenger;
    }
    // Meant for comparing a count taken before a save with one taken after it, so that rows
    // already in the table do not matter.
    int protokollZeilen() { return rowsOf(*dm->TExtraFelderLink, "LinkTable", 11); }
};

// Channel, contact, accounting, association, distribution and mode against what is found,
// whether the dialog opens, what goes on the clipboard and whether the output may go on.
TEST_F(AusgabeEmpfaengerTest, FindsTheRecipientOfEachCase) {
    // The linked address 2000 is the fixture's association, which is where the "association" row
    // gets 0800-2.
    dokument(4, 1, {}, {{"EKVBID", 2000}});
    const struct {
        const char* fall;
        int kanal, adresse, kontakt;
        bool buchhaltung, verband, verteiler, einzeln;
        int modus;
        const char* erwartet;
        bool dialog;
        const char* zwischenablage;
        bool weiter;
    } rows[] = {
        {"invoice fax from accounting", 1, 1000, 0, true, false, false, false, 1, "0221-9", true,
         "0221-9", true},
        {"delivery note fax", 1, 1000, 0, false, false, false, false, 1, "0221-1", true, "0221-1",
         true},
        {"contact fax", 1, 1000, 7, false, false, false, false, 1, "0221-7", true, "0221-7", true},
        {"contact without mail falls back", 2, 1000, 7, false, false, false, false, 1, "info@lk.de",
         true, "info@lk.de", true},
        {"association", 1, 1000, 0, false, true, false, false, 1, "0800-2", false, "0800-2", true},
        {"mode 2 with a number", 1, 1000, 0, false, false, false, false, 2, "0221-1", false,
         "0221-1", true},
        {"mode 2 without one", 2, 3000, 0, false, false, false, false, 2, "", true, "", true},
        {"mode 3", 1, 1000, 0, false, false, false, false, 3, "0221-1", false, "0221-1", true},
        {"printer", 0, 1000, 0, false, false, false, false, 1, "info@lk.de", false, "", true},
        {"whole list", 1, 1000, 7, false, false, true, false, 1, "0221-7", false, "0221-7", true},
        {"single entry", 1, 1000, 0, false, false, true, true, 1, "0221-1", true, "0221-1", true},
        {"mail hand-off", 3, 1000, 0, false, false, false, false, 1, "info@lk.de", true, "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fall);
        // The association flag belongs to the document, not to ctx, so it has to be posted before
        // the search runs.
        belege().edit();
        f("BelegAnEKVB").setValue(r.verband);
        belege().post();
        // Assigning a fresh value resets Weiter and the recipient of the previous row, while ctx
        // stays the same object that empfaenger was built with.
        ctx = {};
        ctx.AusgabeArt = r.kanal;
        ctx.VerteilerDruck = r.verteiler;
        ctx.VerteilerEinzeln = r.einzeln;
        // Both logs only grow, so without clearing them the counts below would include earlier
        // rows.
        faxPdf.anfragen.clear();
        ablage.texte.clear();
        EXPECT_EQ(laden(r.adresse, r.kontakt, r.modus, r.buchhaltung), r.erwartet);
        EXPECT_EQ(faxPdf.anfragen.size(), r.dialog ? 1u : 0u);
        // Joining also catches a repeated write: two writes of 0221-1 would give "0221-1,0221-1"
        // and fail.
        EXPECT_EQ(ablage.texte.join(u','), QString::fromLatin1(r.zwischenablage));
        EXPECT_EQ(ctx.Weiter, r.weiter);
    }
    dialogs.verifyAllUsed();
}

TEST_F(AusgabeEmpfaengerTest, TheDialogTellsWhereTheNumberComesFromAndACancelStops) {
    dokument(4, 1, {});
    ctx.AusgabeArt = 1;
    // No answer is queued, so the fake dialog confirms the proposed number and the call puts
    // 0221-9 on the clipboard.
    laden(1000, 0, 1, true);
    ASSERT_EQ(faxPdf.anfragen.size(), 1u);
    EXPECT_TRUE(faxPdf.anfragen[0].ausBuchhaltung);
    EXPECT_FALSE(faxPdf.anfragen[0].kontaktGefunden);
    EXPECT_TRUE(faxPdf.anfragen[0].adresseGegeben);

    // An empty optional stands for Cancel; an answer with an empty recipient would still count as
    // OK.
    faxPdf.antworten.push_back(std::nullopt);
    ablage.texte.clear();
    laden(1000, 7, 1, false);
    EXPECT_FALSE(ctx.Weiter);
    EXPECT_TRUE(ablage.texte.isEmpty()) << "a cancelled output puts nothing on the clipboard";
    // The request log was not cleared, so index 1 is the cancelled call and index 0 the accounting
    // call.
    EXPECT_TRUE(faxPdf.anfragen[1].kontaktGefunden);
    EXPECT_TRUE(faxPdf.anfragen[1].kontaktMitWert);
    EXPECT_EQ(faxPdf.anfragen[1].ansprechpartner, "Meier");
}

TEST_F(AusgabeEmpfaengerTest, FailuresAreToldAndOnlyAMissingFormStops) {
    dokument(4, 1, {});
    ctx.AusgabeArt = 1;
    // The fake still logs the text but reports failure, which is what triggers the message.
    ablage.ok = false;
    dialogs.expect(MessageKind::Error,
                   "Fehler beim Schreiben der Fax-Nummer in die Zwischenablage!");
    laden(1000, 0, 1, false);
    EXPECT_TRUE(ctx.Weiter) << "a clipboard failure does not stop the output";

    // A whole list is served without that box.
    ctx.VerteilerDruck = true;
    // The clipboard still fails here, yet no second message is expected, because a list would
    // otherwise raise the box again for its entries.
    laden(1000, 0, 1, false);
    ctx.VerteilerDruck = false;
    ablage.ok = true;

    dialogs.expect(MessageKind::Error, "Formular \"WEG\" nicht gefunden!");
    laden(1000, 0, 1, false, "WEG");
    EXPECT_FALSE(ctx.Weiter);
    // The one request comes from the first call; the list call and the missing form add none.
    EXPECT_EQ(faxPdf.anfragen.size(), 1u) << "no dialog for a missing form";

    ctx.VerteilerDruck = true;
    dialogs.expect(MessageKind::Error,
                   "Ansprechpartner zu Verteiler-Adresse Nummer 4711 nicht gefunden!");
    // Both records are absent, and each gets its own message, the contact's queued before the
    // address's.
    dialogs.expect(MessageKind::Error, "Adresse Nummer 4711 nicht gefunden!");
    laden(4711, 99, 1, false);
    EXPECT_FALSE(ctx.Weiter) << "an entry without its address is not printable";
    // The same missing records in mode 2, with no message queued: only Weiter shows the failure.
    laden(4711, 99, 2, false);
    EXPECT_FALSE(ctx.Weiter) << "mode 2 tells nothing";
    dialogs.verifyAllUsed();
}

TEST_F(AusgabeEmpfaengerTest, ADistributionEntryGetsItsLinesWithTheContactLine) {
    dokument(1, 1, {});
    // The contact line is built from this text, the salutation stored under the contact's key "H"
    // and the name: "z. Hd." + "Herrn" + "Meier".
    aendern(*dm->TMandanten, dm->Mandant.ID, {{"TextVorAnsprechpartner", "z. Hd."}});
    const struct {
        std::array<QString, 6> vorher;
        std::array<QString, 6> nachher;
    } rows[] = {
        {{"Lehmann KG", "", "", "Domstr. 1", "", "50667 Köln"},
         {"Lehmann KG", "", "z. Hd. Herrn Meier", "Domstr. 1", "", "50667 Köln"}},
        {{"Lehmann KG", "Abt. 2", "Halle 3", "Domstr. 1", "", "50667 Köln"},
         {"Lehmann KG", "Abt. 2", "Halle 3", "z. Hd. Herrn Meier", "Domstr. 1", "50667 Köln"}},
        {{"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d", "e", "f"}},
    };
    for (const auto& r : rows) {
        // Supplies the address lines in place of the stored ones, so each row controls which lines
        // are free.
        empfaenger.dienste().adressZeilen = [&r](int, QString&) { return r.vorher; };
        ctx.AusgabeArt = 1;
        ctx.VerteilerDruck = true;
        laden(1000, 7, 1, false);
        EXPECT_EQ(ctx.AdressZeilen, r.nachher);
        EXPECT_TRUE(ctx.Weiter);
    }
    // An invoice's entry gets no contact line.
    dokument(4, 1, {});
    // The other five entries are empty, so there is room for a contact line; only the document's
    // kind keeps it out.
    const std::array<QString, 6> leer{"Lehmann KG"};
    empfaenger.dienste().adressZeilen = [&leer](int, QString&) { return leer; };
    laden(1000, 7, 1, false);
    EXPECT_EQ(ctx.AdressZeilen, leer);
}

TEST_F(AusgabeEmpfaengerTest, AChangedNumberIsSavedWhereTheUserSays) {
    dokument(4, 1, {});
    ctx.AusgabeArt = 1;
    // Queues one OK answer with a changed number, used up by the next dialog. A value that differs
    // from the proposed one is what leads to the question about saving.
    const auto aendernIn = [this](const char* neu) { faxPdf.antworten.push_back(eingabe(neu)); };
    aendernIn("0221-55");
    // With a contact present the question names no place, because the answer picks it: Yes saves
    // at the address, No at the contact.
    dialogs.expect(MessageKind::Confirmation, "Fax-Nummer \"0221-55\" speichern?",
                   DialogResult::Yes);
    EXPECT_EQ(laden(1000, 7, 1, false), "0221-55");
    EXPECT_EQ(gespeichert(*dm->TAdressen, 1000, "Fax").toString(), "0221-55");

    aendernIn("0221-66");
    // For accounting, No stores the number in BuchhaltungFax. The ordinary Fax keeps 0221-55, as
    // the check further down confirms.
    dialogs.expect(MessageKind::Confirmation, "Fax-Nummer \"0221-66\" bei Adresse speichern?",
                   DialogResult::No);
    laden(1000, 0, 1, true);
    EXPECT_EQ(gespeichert(*dm->TAdressen, 1000, "BuchhaltungFax").toString(), "0221-66");

    // Without contact and accounting a plain question; No saves nothing.
    aendernIn("0221-77");
    dialogs.expect(MessageKind::Confirmation, "Fax-Nummer \"0221-77\" bei Adresse speichern?",
                   DialogResult::No);
    // Contact 99 does not exist, so the question names only the address.
    laden(1000, 99, 1, false);
    EXPECT_EQ(gespeichert(*dm->TAdressen, 1000, "Fax").toString(), "0221-55");

    // The recipient is stored and handed on as one clean line.
    ctx.AusgabeArt = 2;
    aendernIn("a\r\nb");
    // The cleaning comes before the question: the user already sees "ab", and the same text is
    // stored, returned and put on the clipboard.
    dialogs.expect(MessageKind::Confirmation, "eMail-Adresse \"ab\" bei Adresse speichern?",
                   DialogResult::Yes);
    ablage.texte.clear();
    EXPECT_EQ(laden(1000, 0, 1, false), "ab");
    EXPECT_EQ(gespeichert(*dm->TAdressen, 1000, "EMail").toString(), "ab");
    EXPECT_EQ(ablage.texte, QStringList{"ab"});
    dialogs.verifyAllUsed();
}

// Adds a working change log to the recipient tests. The log is switched on in the constructor,
// after the base fixture has built its data, and handed to empfaenger as a pointer.
class AusgabeEmpfaengerProtokollTest : public AusgabeEmpfaengerTest {
protected:
    AusgabeEmpfaengerProtokollTest() {
        setSystemSwitches("Modus=1\nExtraFelder=1\nProtokoll=1");
        dm->CheckGlobalTables();
        if (!dm->TExtraFelderLink->isOpen())
            dm->TExtraFelderLink->open();
        // Built only now because it takes the link table, which must be open first; the optional
        // allows this late start. The optional owns the log, so empfaenger must not use the
        // pointer once it is reset.
        protokoll.emplace(*dm->TExtraFelderLink);
        empfaenger.protokoll = &*protokoll;
    }
    std::optional<vx::core::FieldProtocol> protokoll;
};

TEST_F(AusgabeEmpfaengerProtokollTest, AContactSaveIsStampedAndLoggedInOneTransaction) {
    // Without the log switched on, the row counts below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(vx::core::FieldProtocol::switchedOn());
    dokument(4, 1, {});
    ctx.AusgabeArt = 1;
    // The save stamps this user into GeaendertBenutzerID, which is checked below.
    vx::core::toolsGlobals().CurrentUserID = 1;
    const int vorher = protokollZeilen();
    faxPdf.antworten.push_back(eingabe("0221-88"));
    dialogs.expect(MessageKind::Confirmation, "Fax-Nummer \"0221-88\" speichern?",
                   DialogResult::No);
    laden(1000, 7, 1, false);
    EXPECT_EQ(gespeichert(*dm->TAnsprechpartner, 7, "Fax").toString(), "0221-88");
    EXPECT_EQ(gespeichert(*dm->TAnsprechpartner, 7, "GeaendertBenutzerID").toInt(), 1);
    EXPECT_EQ(gespeichert(*dm->TAnsprechpartner, 7, "GeaendertDatum").toDate(),
              QDate::currentDate());
    EXPECT_GT(protokollZeilen(), vorher);

    // A save that fails leaves neither the number nor a log entry.
    const int danach = protokollZeilen();
    vx::db::Table& t = *dm->TAnsprechpartner;
    // Makes the post fail from inside, after the user has already answered the question. The
    // exception's text is what the error box must show.
    t.beforePost.add(QStringLiteral("test.voll"), vx::db::RulePhase::Check,
                     [](vx::db::Table&) { throw std::runtime_error("Datenträger voll"); });
    faxPdf.antworten.push_back(eingabe("0221-99"));
    dialogs.expect(MessageKind::Confirmation, "Fax-Nummer \"0221-99\" speichern?",
                   DialogResult::No);
    dialogs.expect(MessageKind::Error, "Datenträger voll");
    laden(1000, 7, 1, false);
    // The rule has to go again, or every later post through this table would throw as well.
    t.beforePost.remove(QStringLiteral("test.voll"));
    EXPECT_EQ(gespeichert(*dm->TAnsprechpartner, 7, "Fax").toString(), "0221-88");
    EXPECT_EQ(protokollZeilen(), danach);
    // Back in Browse, the table holds no half-finished edit that a later step could post by
    // accident.
    EXPECT_EQ(t.state(), vx::db::State::Browse);
    dialogs.verifyAllUsed();
}

TEST_F(AusgabeEmpfaengerTest, AnEmployeeWhoMayNotChangeAddressesIsNotOffered) {
    dokument(4, 1, {});
    login(1, false, true);
    ctx.AusgabeArt = 1;
    faxPdf.antworten.push_back(eingabe("0221-55"));
    // The typed number differs from the stored one, yet no question is queued as expected: the
    // right to change addresses limits saving, not the output itself.
    EXPECT_EQ(laden(1000, 7, 1, false), "0221-55") << "the output still uses it";
    EXPECT_EQ(gespeichert(*dm->TAdressen, 1000, "Fax").toString(), "0221-1");
    EXPECT_EQ(gespeichert(*dm->TAnsprechpartner, 7, "Fax").toString(), "0221-7");
    dialogs.verifyAllUsed();
}

}  // namespace
