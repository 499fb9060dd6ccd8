// The cash book as its window works it: recording in the current month, the checks of the
// amount and the text, the preset texts and booking a month after its print.
#include "accounting/records/KasseJob.h"
#include "accounting/records/Kassenbuch.h"
#include "accounting/records/tests/KasseFixture.h"

#include "batch/jobs/CoreJobs.h"
#include "batch/jobs/ListPrintJob.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "printforms/DefaultForms.h"
#include "printforms/forms/tests/RecordingPrinting.h"
#include "testsupport/SchreibFehler.h"

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace {

using vx::accounting::records::Kassenbuch;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// "Current" here is the month of the last recorded entry, not today's. Book asks when the month
// shown differs from it: with a last entry of 29.08.2025 and September shown, the box appears. No
// leaves the book unchanged, while Yes goes on to the confirmation of the amount.
const char* const kAndererMonat =
    "Sie befinden sich nicht im aktuellen Monat des Kassenbuches!\rDorthin wechseln?";
// Follows each print of a month. Yes books the month, No prints it again and asks once more,
// Cancel ends the click with nothing booked.
const char* const kDruckOk =
    "Ist der Druck des Kassenbuches in Ordnung?\rWählen Sie \"Nein\" um den Druck zu wiederholen.";

// One message box a test expects and the answer it gives. The text is UTF-8 because of the
// umlauts, so it has to go through QString::fromUtf8 before it is compared.
struct Box {
    MessageKind kind;
    const char* text;
    DialogResult answer;
};

// Puts a batch runner and a recording printer behind the cash book, so that a click on the book
// button runs through dialog, print, question and booking without a screen or a real printer.
class KassenbuchTest : public vx::test::KasseFixture {
protected:
    // The runner member is already constructed from registry and hooks when this body fills them.
    // The checks are EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    KassenbuchTest() {
        vx::batch::installRunnerHooks(*dm, hooks);
        printing = vx::test::recordingPrinting(*dm);
        EXPECT_TRUE(vx::batch::registerListPrintJob(registry, [this] { return printing.get(); }));
        EXPECT_TRUE(vx::accounting::records::registerKasseJob(registry, *dm));
    }

    // The callbacks capture the fixture itself, so they read wahl at the moment of the call: a
    // test may change it between two clicks on the same window. An empty wahl stands for a dialog
    // left without a choice.
    Kassenbuch::Ports ports() {
        Kassenbuch::Ports p;
        p.druckDialog = [this]() -> std::optional<Kassenbuch::DruckWahl> {
            ++dialogGezeigt;
            return wahl;
        };
        p.druckDialogFreigeben = [this] { ++dialogFrei; };
        p.engine = [this] { return &printing->engine(); };
        return p;
    }
    // Adds to the boxes already expected, so it can be called several times and mixed with
    // expectMatch. It has to come before the action, because the boxes are answered while the
    // action runs.
    void erwarten(std::initializer_list<Box> boxes) {
        for (const Box& b : boxes)
            dialogs.expect(b.kind, QString::fromUtf8(b.text), b.answer);
    }
    // Counts over the whole test, not per click. Without a recording device the count is 0.
    std::size_t gedruckt() {
        const vx::print::RecordingDevice* d = vx::test::recordingDevice(*printing);
        return d ? d->printed().size() : 0;
    }
    // The booked marks in recording order, one digit each.
    QString gebucht() {
        // Gebucht is the last column of each row, so the last character is the mark. This holds as
        // long as the mark has a single digit.
        QString s;
        for (const QString& e : eintraege())
            s += e.right(1);
        return s;
    }
    // The month booking over open entries of July and August, with the list form there.
    void zweiMonate() {
        // The client's first forms, the cash book's list among them.
        ASSERT_TRUE(vx::printforms::createDefaultForms(*dm->TFormulare));
        dm->TFormulare->refresh();
        // June is already booked, so the marks start as "10000". The numbers restart with each
        // month while the balance runs on across them.
        eintrag(QDate(2025, 6, 30), 1, 1, 10.0, 10.0, 1);
        eintrag(QDate(2025, 7, 2), 1, 1, 10.0, 20.0);
        eintrag(QDate(2025, 7, 9), 2, 1, 10.0, 30.0);
        eintrag(QDate(2025, 8, 1), 1, 1, 10.0, 40.0);
        // An outgoing amount is stored positive and the sign lies in BuchungsArt: 40.00 less 5.00
        // gives the balance of 35.00.
        eintrag(QDate(2025, 8, 2), 2, -1, 5.0, 35.0);
    }

    // registry and hooks stand before runner because members are built in the order of declaration
    // and destroyed in reverse; the runner is constructed from both.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
    std::unique_ptr<vx::printforms::DocumentPrinting> printing;
    // The form printed unless a test says otherwise. It needs the default forms that zweiMonate
    // creates.
    std::optional<Kassenbuch::DruckWahl> wahl = Kassenbuch::DruckWahl{QStringLiteral("LiKasse"), 1};
    // Compared with each other to show that a dialog which was shown is also released, whatever
    // became of the print.
    int dialogGezeigt = 0, dialogFrei = 0;
};

// One recording in the window: the book before, the month shown, what is typed and answered,
// and the entry, balance and boxes that follow.
TEST_F(KassenbuchTest, RecordingTable) {
    // Stands in for the empty text of an Error box in the table below, which keeps the long
    // message out of the cases.
    const QString zuWenig = QStringLiteral(
        "Es befindet sich leider nicht genügend Geld in der Kasse,\rum Ihrem Buchungswunsch "
        "nachzukommen!");
    // Recorded as a single cash-in whose amount equals its balance, so a one-row book is
    // consistent in itself.
    struct Vorher {
        QDate datum;
        int lfdNr;
        double saldo;
    };
    struct Fall {
        const char* name;
        std::vector<Vorher> buch;
        // 0 means that SetMonth is not called at all.
        int blaettern;  // SetMonth mode before the recording
        const char* betrag;
        const char* text;
        // 1 puts money in, -1 takes it out.
        int richtung;
        std::vector<Box> boxen;
        const char* neu;  // the new entry, or nullptr when nothing is written
        // The balance the window reports afterwards, also when the recording was refused.
        double stand;
    };
    const QDate heute = KasseFixture::heute();
    // The amount is rounded to the cent before it is checked: "0,006" becomes 0,01 and is booked,
    // "0,004" becomes 0,00 and is refused. Taking out exactly the balance is allowed, 80 of 80.00
    // leaving 0, but 50,00 of 49.99 is not. The text is confirmed as typed and stored trimmed, as
    // " Porto " shows.
    const Fall faelle[] = {
        {"empty book, cash in",
         {},
         0,
         "100,00",
         "Wechselgeld",
         1,
         {{MessageKind::Confirmation, "100,00 EUR in die Kasse buchen?\rBuchungstext: Wechselgeld",
           DialogResult::Yes}},
         "Kasse 1 15.09.2025 1 Wechselgeld 100 100 0",
         100.0},
        {"empty book, cash out",
         {},
         0,
         "1,00",
         "Porto",
         -1,
         {{MessageKind::Error, "", DialogResult::Ok}},
         nullptr,
         0.0},
        {"out of exactly the balance",
         {{heute, 1, 80.0}},
         0,
         "80",
         "Bank",
         -1,
         {{MessageKind::Confirmation, "80,00 EUR aus der Kasse buchen?\rBuchungstext: Bank",
           DialogResult::Yes}},
         "Kasse 2 15.09.2025 -1 Bank 80 0 0",
         0.0},
        {"out above the balance",
         {{heute, 1, 49.99}},
         0,
         "50,00",
         "Bank",
         -1,
         {{MessageKind::Error, "", DialogResult::Ok}},
         nullptr,
         49.99},
        {"rounded up to a cent",
         {},
         0,
         "0,006",
         "Rest",
         1,
         {{MessageKind::Confirmation, "0,01 EUR in die Kasse buchen?\rBuchungstext: Rest",
           DialogResult::Yes}},
         "Kasse 1 15.09.2025 1 Rest 0,01 0,01 0",
         0.01},
        {"rounded down to nothing",
         {},
         0,
         "0,004",
         "Rest",
         1,
         {{MessageKind::Error, "Der Betrag muss mindestens 0,01 betragen!", DialogResult::Ok}},
         nullptr,
         0.0},
        {"no number",
         {},
         0,
         "12a",
         "Rest",
         1,
         {{MessageKind::Error, "Ungültiger Betrag!", DialogResult::Ok}},
         nullptr,
         0.0},
        {"no text",
         {},
         0,
         "12",
         "   ",
         1,
         {{MessageKind::Error, "Geben Sie einen Buchungstext ein!", DialogResult::Ok}},
         nullptr,
         0.0},
        {"cancelled",
         {},
         0,
         "12",
         "Rest",
         1,
         {{MessageKind::Confirmation, "12,00 EUR in die Kasse buchen?\rBuchungstext: Rest",
           DialogResult::Cancel}},
         nullptr,
         0.0},
        {"another month shown, stay",
         {{heute, 1, 30.0}},
         -1,
         "5",
         "Porto",
         1,
         {{MessageKind::Confirmation, kAndererMonat, DialogResult::No}},
         nullptr,
         30.0},
        {"first entry of September after August",
         {{QDate(2025, 8, 29), 7, 30.0}},
         0,
         "5",
         " Porto ",
         -1,
         {{MessageKind::Confirmation, kAndererMonat, DialogResult::Yes},
          {MessageKind::Confirmation, "5,00 EUR aus der Kasse buchen?\rBuchungstext:  Porto ",
           DialogResult::Yes}},
         "Kasse 1 15.09.2025 -1 Porto 5 25 0",
         25.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one table, so each starts by emptying it; otherwise the balance and the
        // numbering of the case before would carry over.
        vx::test::deleteAllRows(*dm, {dm->TKasse});
        dm->TKasse->refresh();
        for (const Vorher& v : f.buch)
            eintrag(v.datum, v.lfdNr, 1, v.saldo, v.saldo);
        const QStringList vorher = eintraege();
        // A new window for each case, so that no paged month or balance is left from the one
        // before.
        Kassenbuch buch(
            *dm, runner, [] { return 1; }, ports());
        buch.Anzeigen();
        if (f.blaettern)
            buch.SetMonth(f.blaettern);
        for (const Box& b : f.boxen) {
            // An Error box without text means the message about too little cash.
            if (b.kind == MessageKind::Error && !*b.text)
                dialogs.expect(b.kind, zuWenig);
            else
                dialogs.expect(b.kind, QString::fromUtf8(b.text), b.answer);
        }
        const Kassenbuch::Ergebnis e =
            buch.Book(f.richtung, QString::fromUtf8(f.betrag), QString::fromUtf8(f.text));
        // Fails the case when an expected box was never shown, which a check of the rows alone
        // would miss.
        dialogs.verifyAllUsed();
        // The rows from before must come back unchanged, with the new one last. For a refused
        // recording the two lists are equal.
        QStringList nachher = vorher;
        if (f.neu)
            nachher << QString::fromUtf8(f.neu);
        EXPECT_EQ(eintraege(), nachher);
        EXPECT_EQ(e == Kassenbuch::Ergebnis::Gebucht, f.neu != nullptr);
        // Compared with the tolerance for doubles, since amounts such as 49.99 have no exact
        // binary form.
        EXPECT_DOUBLE_EQ(buch.Kassenstand, f.stand);
        if (f.neu) {
            // The window shows the new entry's month and takes it as current.
            EXPECT_EQ(buch.monatJahrText(), "September 2025");
            EXPECT_EQ(buch.AktMonat, 9);
            EXPECT_EQ(buch.kassenstandText(),
                      vx::core::FormatAmount(f.stand, 2) + QStringLiteral("EUR"));
        }
    }
}

// The months shown: from today's on first showing, through the year's ends, to the months of
// the first and last entries recorded; an empty book stays in today's.
TEST_F(KassenbuchTest, TheMonthsArePagedAndRestrictTheTable) {
    // A window on an empty book: paging to the first entry has no target, so it stays in September
    // 2025, and a year of 0 tells that there is no last entry.
    Kassenbuch leer(
        *dm, runner, [] { return 1; }, ports());
    leer.Anzeigen();
    leer.SetMonth(-2);
    EXPECT_EQ(leer.monatJahrText(), "September 2025");
    EXPECT_EQ(leer.AktJahr, 0);
    EXPECT_EQ(leer.kassenstandText(), "0,00 EUR");
    // The entries lie on both sides of the turn of the year, so paging has to change the year
    // along with the month.
    eintrag(QDate(2024, 12, 31), 4, 1, 10.0, 10.0);
    eintrag(QDate(2025, 1, 1), 1, 1, 10.0, 20.0);
    eintrag(QDate(2025, 1, 20), 2, 1, 10.0, 30.0);
    eintrag(QDate(2025, 2, 3), 1, -1, 5.0, 25.0);
    Kassenbuch buch(
        *dm, runner, [] { return 1; }, ports());
    buch.Anzeigen();
    // Taken from the last entry, 03.02.2025, although the window still shows September, as the
    // first step below confirms.
    EXPECT_EQ(buch.AktMonat, 2);
    EXPECT_EQ(buch.AktJahr, 2025);
    EXPECT_DOUBLE_EQ(buch.Kassenstand, 25.0);
    EXPECT_EQ(buch.letzteBuchungText(), "03.02.2025");
    // As mode, -2 goes to the month of the first entry, -1 one month back, 0 keeps the month
    // shown, 1 goes one month on and 2 to the month of the last entry.
    struct Schritt {
        int mode;
        const char* monat;
        int zeilen;
    };
    // Each step starts from the month the previous one left, so the order counts. Single steps may
    // leave the range of the entries: from December 2024 one step back shows November with no
    // rows.
    const Schritt schritte[] = {{0, "September 2025", 0}, {-2, "Dezember 2024", 1},
                                {1, "Januar 2025", 2},    {-1, "Dezember 2024", 1},
                                {-1, "November 2024", 0}, {2, "Februar 2025", 1},
                                {0, "Februar 2025", 1}};
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.monat);
        buch.SetMonth(s.mode);
        EXPECT_EQ(buch.monatJahrText(), s.monat);
        // The count comes from the shared table itself, which paging narrows to the month shown.
        EXPECT_EQ(dm->TKasse->recordCount(), s.zeilen);
    }
    // Closing lifts the restriction, so other users of the table see the four rows again.
    buch.Schliessen();
    EXPECT_EQ(dm->TKasse->recordCount(), 4);
}

// Under the read-only state nothing is recorded and no month is booked.
TEST_F(KassenbuchTest, ReadOnlyIsRefused) {
    // The entries are put in before the login brings the read-only state.
    zweiMonate();
    login(1, true, true);
    Kassenbuch buch(
        *dm, runner, [] { return 1; }, ports());
    buch.Anzeigen();
    // August is the month of the last entry, so Book does not ask about changing the month and the
    // boxes below begin with the amount.
    buch.SetMonth(2);
    const QStringList vorher = eintraege();
    // Recording is refused only after the amount was confirmed. The second refusal belongs to the
    // month booking, which stops before its print dialog.
    erwarten({{MessageKind::Confirmation, "1,00 EUR in die Kasse buchen?\rBuchungstext: X",
               DialogResult::Yes},
              {MessageKind::Error, "Kein Zugriff!", DialogResult::Ok},
              {MessageKind::Error, "Kein Zugriff!", DialogResult::Ok}});
    buch.Book(1, "1", "X");
    buch.ButtonBookClick();
    EXPECT_EQ(eintraege(), vorher);
    EXPECT_EQ(dialogGezeigt, 0);
}

// The first click prints and books the older month only; "Nein" prints again; Cancel books
// nothing; the lock is free after every way.
TEST_F(KassenbuchTest, AMonthIsBookedAfterItsPrint) {
    zweiMonate();
    Kassenbuch buch(
        *dm, runner, [] { return 1; }, ports());
    buch.Anzeigen();

    // Cancel comes after the print, so one print is counted although no mark changes.
    erwarten({{MessageKind::Confirmation, kDruckOk, DialogResult::Cancel}});
    buch.ButtonBookClick();
    EXPECT_EQ(gebucht(), "10000");
    EXPECT_EQ(gedruckt(), 1u);
    EXPECT_FALSE(dm->bookingLock().held());

    // No leads to a second print within the same click and without a second dialog: one print from
    // before and two from here make three.
    erwarten({{MessageKind::Confirmation, kDruckOk, DialogResult::No},
              {MessageKind::Confirmation, kDruckOk, DialogResult::Yes},
              {MessageKind::Information, "Kassenbuch erfolgreich gebucht!", DialogResult::Ok}});
    buch.ButtonBookClick();
    dialogs.verifyAllUsed();
    // The June mark was there before, the two July entries are new, and August stays open for the
    // next click.
    EXPECT_EQ(gebucht(), "11100");
    EXPECT_EQ(gedruckt(), 3u);
    EXPECT_EQ(buch.monatJahrText(), "Juli 2025");
    EXPECT_FALSE(dm->bookingLock().held());
    // The print showed the open entries of July only.
    const QString texte = vx::test::recordingDevice(*printing)->texts(1, 0).join('|');
    EXPECT_TRUE(texte.contains("02.07.2025")) << qPrintable(texte);
    EXPECT_TRUE(texte.contains("09.07.2025")) << qPrintable(texte);
    // The June entry is missing because it is already booked, the August ones because they belong
    // to a later month.
    EXPECT_FALSE(texte.contains("30.06.2025")) << qPrintable(texte);
    EXPECT_FALSE(texte.contains("08.2025")) << qPrintable(texte);

    // Covers two clicks: the first books August, the second finds nothing open and stops before
    // the dialog, which is why the dialog count ends at 3 after four clicks.
    erwarten({{MessageKind::Confirmation, kDruckOk, DialogResult::Yes},
              {MessageKind::Information, "Kassenbuch erfolgreich gebucht!", DialogResult::Ok},
              {MessageKind::Information,
               "Es befinden sich keine ungebuchten Einträge im Kassenbuch.", DialogResult::Ok}});
    buch.ButtonBookClick();
    buch.ButtonBookClick();
    EXPECT_EQ(gebucht(), "11111");
    EXPECT_EQ(buch.monatJahrText(), "August 2025");
    EXPECT_EQ(dialogGezeigt, 3);
    EXPECT_EQ(dialogFrei, 3);
    // The restriction to the month being booked must not stay on the shared table.
    EXPECT_FALSE(dm->TKasse->filtered());
}

// A booking that fails leaves the month open and is offered again; declined, the employee is
// told to keep the first print.
TEST_F(KassenbuchTest, AFailedBookingIsOfferedAgain) {
    zweiMonate();
    Kassenbuch buch(
        *dm, runner, [] { return 1; }, ports());
    buch.Anzeigen();
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Kasse")});
    // Only the start of the database message is fixed; the dots accept whichever quotation marks
    // enclose the table name.
    const QRegularExpression schreibfehler("^Tabelle .Kasse.");
    const char* const nochmal = "Fehler bei Buchung des Kassenbuches!\rErneut versuchen?";
    fehler.arm(2);
    // The boxes are queued in three parts because the one in the middle is matched by pattern
    // instead of by its full text.
    erwarten({{MessageKind::Confirmation, kDruckOk, DialogResult::Yes}});
    dialogs.expectMatch(MessageKind::Error, schreibfehler);
    erwarten({{MessageKind::Error, nochmal, DialogResult::No},
              {MessageKind::Information,
               "Wenn Sie es später erneut versuchen, wird der Ausdruck mit dem Kassenbucheintrag "
               "beginnen, der nicht gebucht werden konnte. Verwenden sie in jedem Fall den ersten "
               "Ausdruck!",
               DialogResult::Ok}});
    buch.ButtonBookClick();
    dialogs.verifyAllUsed();
    // Neither of the two July entries is left marked, so a failed booking does not leave the month
    // half booked.
    EXPECT_EQ(gebucht(), "10000");
    EXPECT_FALSE(dm->bookingLock().held());

    // This time the failure is answered with Yes, and the repeated booking goes through.
    fehler.arm(1);
    erwarten({{MessageKind::Confirmation, kDruckOk, DialogResult::Yes}});
    dialogs.expectMatch(MessageKind::Error, schreibfehler);
    erwarten({{MessageKind::Error, nochmal, DialogResult::Yes},
              {MessageKind::Information, "Kassenbuch erfolgreich gebucht!", DialogResult::Ok}});
    buch.ButtonBookClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(gebucht(), "11100");
    // One print for each click: trying again repeats the booking, not the print.
    EXPECT_EQ(gedruckt(), 2u);
    EXPECT_FALSE(dm->bookingLock().held());
}

// No print chosen or the form missing: nothing is booked, the dialog still goes.
TEST_F(KassenbuchTest, WithoutAPrintNothingIsBooked) {
    zweiMonate();
    Kassenbuch buch(
        *dm, runner, [] { return 1; }, ports());
    buch.Anzeigen();
    // With no choice made, the click ends without any message box.
    wahl.reset();
    buch.ButtonBookClick();
    // A form name that does not exist is reported before anything is printed.
    wahl = Kassenbuch::DruckWahl{QStringLiteral("Fehlt"), 1};
    erwarten({{MessageKind::Error, "Formular Fehlt nicht gefunden!", DialogResult::Ok}});
    buch.ButtonBookClick();
    EXPECT_EQ(gebucht(), "10000");
    EXPECT_EQ(gedruckt(), 0u);
    // Both clicks release their dialog, the one without a choice as well as the one with the
    // missing form.
    EXPECT_EQ(dialogFrei, 2);
    EXPECT_FALSE(dm->bookingLock().held());
}

// The presets: keys from "0" on up to a gap, "-" passed over, sorted; adding and removing
// rewrite the keys in order.
TEST_F(KassenbuchTest, PresetTextsComeFromTheUserFile) {
    // The presets belong to the logged-in user, so the file has to be filled before
    // LoadTextPresets reads it. Key 3 is left out on purpose, which ends the reading before key 4.
    const QString datei = vx::core::GetUserIniName(vx::core::toolsGlobals().CurrentUserID);
    ASSERT_TRUE(vx::core::IniFile::update(datei, {{"Kasse", "0", "Porto"},
                                                  {"Kasse", "1", "-"},
                                                  {"Kasse", "2", "Tanken"},
                                                  {"Kasse", "4", "Nach der Lücke"}}));
    Kassenbuch buch(
        *dm, runner, [] { return 1; }, ports());
    buch.LoadTextPresets();
    EXPECT_EQ(buch.vorgaben(), (QStringList{"Porto", "Tanken"}));

    // Removal is confirmed first and the list searched afterwards, so "Kaffee" brings a question
    // and then the error.
    erwarten(
        {{MessageKind::Confirmation, "Eintrag \"Bank\" in Vorgabeliste aufnehmen?",
          DialogResult::Yes},
         {MessageKind::Confirmation, "Eintrag \"Porto\" aus Vorgabeliste entfernen?",
          DialogResult::Yes},
         {MessageKind::Confirmation, "Eintrag \"Kaffee\" aus Vorgabeliste entfernen?",
          DialogResult::Yes},
         {MessageKind::Error, "Der Eintrag befindet sich nicht in der Liste!", DialogResult::Ok}});
    // The blanks around the text are dropped before the question is asked and the list is sorted.
    buch.AddTextPreset(" Bank ");
    EXPECT_EQ(buch.vorgaben(), (QStringList{"Bank", "Porto", "Tanken"}));
    buch.RemoveTextPreset("Porto");
    buch.RemoveTextPreset("Kaffee");
    EXPECT_EQ(buch.vorgaben(), (QStringList{"Bank", "Tanken"}));
    // Reads the file anew, to see what was saved and not only what the window holds.
    vx::core::IniFile f;
    ASSERT_TRUE(f.load(datei));
    EXPECT_EQ(f.readString("Kasse", "0"), "Bank");
    EXPECT_EQ(f.readString("Kasse", "1"), "Tanken");
    // The file held "Tanken" under key 2 at first. With two presets left that key has to go, or
    // the next load would read on past key 1.
    EXPECT_FALSE(f.value("Kasse", "2").has_value());
}

}  // namespace
