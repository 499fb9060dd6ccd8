// The document editor as the program registers it: what a booked invoice still takes, the
// position keys of the positions page, and a new document the address list asks for.
#include "addresses/dialling/forms/TDlgTelefonwahl.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/appointments/forms/TDlgKalender.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/PageControl.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/ListSettings.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Every test starts from a logged-in client with one customer, a fixed date and the program's
// windows registered. A test puts rows in with beleg, position or rechnungZu, opens the window
// with editor and presses keys through key. It reads the outcome with kopf and positionen, while
// dialogs and windows answer the message boxes and modal forms. Derived fixtures only add [System]
// lines, which have to reach ClientFixture's constructor because they count from the program's
// start.
class BelegEditorImProgrammTest : public vx::test::ClientFixture {
protected:
    // `schalter`: lines of the [System] section the program starts with.
    explicit BelegEditorImProgrammTest(const QByteArray& schalter = {})
        : ClientFixture(vx::test::ClientStage::LoggedIn, schalter),
          clock(QDate(2026, 4, 10)),
          client(*dm) {
        // Rights, user and currency are set before a window exists, so that what a test sees
        // blocked comes from the document's state and not from a missing right.
        vx::test::grantAllDocumentRights();
        vx::core::toolsGlobals().CurrentUserID = 1;
        vx::test::addEuroAsClientCurrency(*dm);
        // Address 1000 is the customer that the documents of beleg carry and that the new-document
        // tests expect to find again by ID and MatchCode.
        addPlain(*dm->TAdressen, {{"ID", 1000},
                                  {"MatchCode", "MUSTER"},
                                  {"Name1", "Muster GmbH"},
                                  {"GruppeIDa", "K"},
                                  {"DebitorenKonto", 10000}});
        dm->TAdressen->refresh();
        // The first new invoice takes its number from Nummer4: 4711, and the next one 4712.
        // AbDatum lies before the fixed clock's 10 April 2026, so the row already applies on the
        // tests' day.
        addPlain(*dm->TMandantNummern, {{"MandantID", dm->Mandant.ID},
                                        {"Code", 2},
                                        {"AbDatum", QDate(2026, 1, 1)},
                                        {"Nummer4", 4711}});
        // Registering comes last, when the client assembly and the basic rows are there. The
        // windows themselves are made later, by ModuleRegistry::create.
        vx::test::registerProgramWindows();
    }
    // The destructor's body runs before the members are destroyed, so the windows close while
    // client, clock and the scripted answers still exist.
    ~BelegEditorImProgrammTest() override { ende(); }

    // The windows' pending work runs while their tables are there, and they go with them.
    static void ende() {
        // Work the windows have posted to themselves runs first, because it may still read their
        // tables. Once the windows have ended it would come too late.
        QCoreApplication::processEvents();
        vx::test::endProgramWindows();
        // Qt does not deliver deferred deletes in a plain processEvents outside an event loop, so
        // they are sent explicitly. Without this, windows released with deleteLater would live on
        // into the next pass or test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The row stands for a document of kind `gruppe`, as ArtID takes the same value. Kinds whose
    // ArtID differs from the group need a row of their own, such as the invoice correction with
    // group 5 and ArtID 7. In these tests status 1 is an open document and 8 a booked invoice.
    void beleg(int gruppe, int id, int status) {
        addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                {"ID", id},
                                {"ArtID", gruppe},
                                {"Typ", 1},
                                {"AdresseID", 1000},
                                {"MatchCode", "MUSTER"},
                                {"Status", status},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"Positionen", 0}});
    }
    // The article key follows the position's number, so position 2 carries article "A2". Neither
    // the document's Positionen nor its LetzteID is raised here; a test that needs the next number
    // sets LetzteID itself.
    void position(int gruppe, int beleg, int id) {
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                         {"BelegID", beleg},
                                         {"ID", id},
                                         {"ArtikelIDa", QStringLiteral("A%1").arg(id)},
                                         {"Menge", 1.0},
                                         {"EinzelPreis", 10.0}});
    }
    // F8 on invoice `id`, which a booked invoice answers with the note that its numbers,
    // quantities and prices stay as they are.
    void mitF8Bearbeiten(TFormBeleg& ed, int id, bool gebucht) {
        // The group is fixed to 4, so this helper serves invoices only. ASSERT leaves just this
        // helper, therefore callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, id}));
        // The note has to be announced before the key is pressed, since it comes up while F8 is
        // still being handled. For an open invoice nothing is announced.
        if (gebucht)
            dialogs.expect(MessageKind::Information,
                           QStringLiteral("Dieser Beleg wurde bereits gebucht.\nArtikelnummern, "
                                          "Mengen und Preise nicht änderbar."));
        EXPECT_TRUE(key(ed, Qt::Key_F8));
        // This catches a booked invoice that opens without its note: the expected message would be
        // left over. The state check below then shows that the header is in edit in both cases.
        dialogs.verifyAllUsed();
        ASSERT_EQ(dm->TBelege->state(), State::Edit);
    }
    // An open invoice of `adresse` with one more head field `feld` := `wert`.
    void rechnungZu(int id, int adresse, const char* matchCode, const char* feld,
                    const QVariant& wert) {
        // No position is added, as the dial choice needs only the header. `wert` may be a null
        // QVariant, which leaves the field empty; that is how the tests make an invoice without
        // contact person or reception code.
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", id},
                                {"ArtID", 4},
                                {"Typ", 1},
                                {"AdresseID", adresse},
                                {"MatchCode", matchCode},
                                {feld, wert},
                                {"Status", 1},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"WaehrungIDa", "EUR"},
                                {"Positionen", 0}});
    }
    // The rows the dial choice offers, each "label:number", and the row it presets.
    void wahlMitschreiben(QStringList& zeilen, int& standard) {
        // The handler keeps references to both variables and runs at each later Alt+D, so they
        // must live as long as the test presses that key. Registering it once is enough for
        // several presses.
        windows.onModal(QStringLiteral("TDlgTelefonwahl"), [&zeilen, &standard](vx::ui::Form& f) {
            auto& d = static_cast<vx::addresses::TDlgTelefonwahl&>(f);
            // Each opening starts a fresh list, so the rows of two presses never mix. Cancel at
            // the end closes the choice without picking a number.
            zeilen.clear();
            for (int i = 0; i < d.Count; ++i)
                zeilen << d.Label[size_t(i)]->text() + u':' + d.Numbers[size_t(i)];
            standard = d.DefaultIndex;
            return DialogResult::Cancel;
        });
    }
    // Opens the window through the registry, as the program does, and shows it on the wanted
    // document. The checks are EXPECT because ASSERT can be used only in functions that return
    // void.
    TFormBeleg& editor(int gruppe, int id) {
        EXPECT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
        TFormBeleg* ed = vx::beleg::formBeleg();
        EXPECT_TRUE(ed);
        // The refresh brings in the rows the test added before this call. Finding the record
        // before show lets the window come up on that document at once.
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {gruppe, id}));
        ed->show();
        return *ed;
    }
    // The key goes straight to the window's preview handler, so it needs neither an active window
    // nor an event loop. What the handler does with the focused control still depends on the
    // focus, which is why some tests set it first. The result is the handler's own answer.
    bool key(TFormBeleg& ed, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return ed.previewKeyDown(e);
    }
    // Positions are put in through dm but read and changed through the table in the editor's
    // context, so that the tests see the record, state and filter the window works with.
    vx::db::Table& positionen(TFormBeleg& ed) { return ed.kontext().TBelegPositionen; }
    int positionId(TFormBeleg& ed) {
        return positionen(ed).fieldByName(QStringLiteral("ID")).asInteger();
    }
    // Reads the record TBelege stands on at the moment of the call. After a key that moves the
    // editor, the same call therefore answers for the new document.
    QVariant kopf(const char* feld) {
        return dm->TBelege->fieldByName(QString::fromLatin1(feld)).value();
    }

    // Members are built in this order and destroyed in reverse, so the date of 10 April 2026 is
    // fixed before the client is assembled and holds until after it is gone.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// A print job the editor appends for its document records the channel of the current output,
// and the job-bag dialog is there for the order prints.
TEST_F(BelegEditorImProgrammTest, APrintJobOfTheEditorRecordsTheOutputsChannel) {
    beleg(2, 1, 1);
    TFormBeleg& ed = editor(2, 1);
    vx::db::Table& jobs = *dm->TDruckJob;
    // Two different channels on the same document show that the value is read anew for each job: a
    // channel remembered from the first job would fail in the second pass.
    for (int kanal : {0, 2}) {
        SCOPED_TRACE(kanal);
        ed.ausgabeKontext().AusgabeArt = kanal;
        ed.speichern().AppendDruckJob();
        // The job is written by the editor's own code, so the table is read again before the
        // newest row is looked at. Group 2 in LinkGruppeID ties the job to the order opened above.
        jobs.refresh();
        jobs.last();
        EXPECT_EQ(jobs.fieldByName(QStringLiteral("LinkGruppeID")).asInteger(), 2);
        EXPECT_EQ(jobs.fieldByName(QStringLiteral("DruckArt")).asInteger(), kanal);
    }
    EXPECT_TRUE(ed.speichern().PrepareDlgDruck(1));
    ed.close();
}

// A booked invoice opened with F8 keeps its header open but takes no new position: not the
// delivery notes' positions, not one Page Down appends, not one appended directly. An open
// invoice takes them all.
TEST_F(BelegEditorImProgrammTest, ABookedInvoiceTakesNoNewPositions) {
    // Invoice 1 is open and invoice 2 is booked by its status 8. Both have one position, so Page
    // Down starts from an existing row in both cases.
    beleg(4, 1, 1);
    beleg(4, 2, 8);
    for (int id : {1, 2})
        position(4, id, 1);
    beleg(3, 5, 6);  // a delivery note that may go into a collective invoice
    position(3, 5, 1);
    struct Fall {
        int id;
        bool nimmt;  // an open invoice, F8 without a note
    };
    TFormBeleg& ed = editor(4, 1);
    auto* lieferscheine =
        qobject_cast<QPushButton*>(ed.control(QStringLiteral("ButtonLieferscheine")));
    ASSERT_TRUE(lieferscheine);
    auto* satz =
        qobject_cast<vx::ui::DbLookupComboBox*>(ed.control(QStringLiteral("ComboBoxMwStSatzPos")));
    ASSERT_TRUE(satz);
    // The open invoice runs first and the booked one second in the same window, so the controls
    // must also switch from allowed to locked when the document changes.
    for (const Fall& fall : {Fall{1, true}, Fall{2, false}}) {
        SCOPED_TRACE(fall.id);
        ASSERT_NO_FATAL_FAILURE(mitF8Bearbeiten(ed, fall.id, !fall.nimmt));
        EXPECT_EQ(satz->isReadOnly(), !fall.nimmt) << "the position's VAT rate";
        EXPECT_EQ(lieferscheine->isEnabled(), fall.nimmt);
        EXPECT_EQ(ed.ButtonRNew->isEnabled(), fall.nimmt);
        if (!fall.nimmt) {
            // Qt ignores click on a disabled button, so this must have no effect. The delivery
            // note's status at the end of the test confirms that nothing was collected.
            lieferscheine->click();
            dialogs.verifyAllUsed();
            // The lock must hold in the table as well as in the buttons: a direct append throws,
            // and the table has to be back in Browse afterwards, not left in a half-started
            // insert.
            EXPECT_ANY_THROW(positionen(ed).append());
            EXPECT_EQ(positionen(ed).state(), State::Browse);
        }
        ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        // Only from the last position does Page Down ask for a new one. The key counts as handled
        // in both cases; the difference lies in the state, Insert for the open invoice and Browse
        // for the booked one.
        positionen(ed).last();
        EXPECT_TRUE(key(ed, Qt::Key_PageDown));
        EXPECT_EQ(positionen(ed).state(), fall.nimmt ? State::Insert : State::Browse);
        // The position is dropped before its header, and the page goes back to the header, so that
        // the next pass begins with F8 from the same starting point.
        positionen(ed).cancel();
        dm->TBelege->cancel();
        ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetKopfFuss));
    }
    // The status is looked up through the link table, which leaves the editor's current document
    // alone. It is still 6, the value the delivery note was created with.
    EXPECT_EQ(
        dm->TBelegeLink->lookup(QStringLiteral("GruppeID;ID"), {3, 5}, QStringLiteral("Status"))
            .value(0)
            .toInt(),
        6);
}

// A unit price typed into the position's price edit is recorded as typed, for that position
// only; the discount re-run keeps it.
TEST_F(BelegEditorImProgrammTest, ATypedUnitPriceIsRecordedForItsPosition) {
    beleg(4, 1, 1);
    // Both positions have the same article, quantity and price, so the recorded key is the only
    // thing that can tell them apart.
    for (int id : {1, 2})
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                         {"BelegID", 1},
                                         {"ID", id},
                                         {"Barcode", id},
                                         {"ArtikelIDa", "A1"},
                                         {"MwStSatzID", 1},
                                         {"Menge", 1.0},
                                         {"EinzelPreis", 10.0}});
    TFormBeleg& ed = editor(4, 1);
    ASSERT_NO_FATAL_FAILURE(mitF8Bearbeiten(ed, 1, false));
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    // Held by reference, so each check below sees the set as the editor keeps it at that moment.
    // An entry reads group/document/position: "4/1/2" is position 2 of invoice 1 in group 4.
    const QSet<QString>& getippt = ed.kontext().auswahl.GetipptePreise;
    // Typed and saved on position 2, typed and cancelled on position 1.
    for (const auto& [id, speichern] : {std::pair{2, true}, std::pair{1, false}}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(positionen(ed).locate("ID", {id}));
        // The old price is selected first, so the typed text replaces it. The price is typed with
        // a decimal comma.
        ed.EditEinzelPreis->setFocus();
        ed.EditEinzelPreis->selectAll();
        QTest::keyClicks(ed.EditEinzelPreis, QStringLiteral("7,5"));
        // While position 2 is being typed the set must still be empty. In the second pass it
        // already holds position 2's entry, so the emptiness check does not apply to position 1.
        EXPECT_TRUE(getippt.isEmpty() || id == 1) << "counts once saved";
        if (speichern)
            positionen(ed).post();
        else
            positionen(ed).cancel();
        // The same result is expected after both passes: saving position 2 adds its key, and
        // cancelling position 1 adds nothing and takes nothing away.
        EXPECT_EQ(getippt, QSet<QString>{QStringLiteral("4/1/2")});
    }
    dm->TBelege->cancel();
}

// The position's further fields show its values, each where the document kind wants it: the
// booked-back quantity only in an invoice correction, the accounts only for a client that keeps
// its own, the extra postage only in an order.
TEST_F(BelegEditorImProgrammTest, ThePositionsFurtherFieldsShowWhereTheKindWantsThem) {
    beleg(4, 1, 1);
    // Written out in full because the correction has group 5 but ArtID 7, and beleg would set both
    // to the same value.
    addPlain(*dm->TBelege, {{"GruppeID", 5},
                            {"ID", 2},
                            {"ArtID", 7},
                            {"Typ", 1},
                            {"AdresseID", 1000},
                            {"MatchCode", "MUSTER"},
                            {"Status", 1},
                            {"Belegdatum", QDate(2026, 4, 1)},
                            {"WaehrungIDa", "EUR"},
                            {"Positionen", 0}});
    // Quantity 3 and delivered 2 differ on purpose: the text "2" expected in EditMengeBuchen can
    // then come only from Geliefert, not from Menge.
    for (int gruppe : {4, 5})
        addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                         {"BelegID", gruppe == 4 ? 1 : 2},
                                         {"ID", 1},
                                         {"Barcode", 1},
                                         {"ArtikelIDa", "A1"},
                                         {"FremdArtikelIDa", "LF-77"},
                                         {"Menge", 3.0},
                                         {"Geliefert", 2.0},
                                         {"EinzelPreis", 10.0}});
    TFormBeleg& ed = editor(4, 1);
    // Each line names the document to stand on, the control and what it should show.
    // EditMengeBuchen appears for both documents, hidden in the invoice and shown in the
    // correction, so the check covers the switch and not only one state.
    const struct {
        int gruppe, id;
        const char* control;
        bool sichtbar;
        const char* text;  // nullptr: not compared
    } faelle[] = {
        {4, 1, "EditFremdArtikelNr", true, "LF-77"},
        {4, 1, "ComboBoxPreiseinheit", true, nullptr},
        {4, 1, "ComboBoxMwStSatz", true, nullptr},
        {4, 1, "ButtonEK", true, nullptr},
        {4, 1, "ComboBoxFibuKonto", false, nullptr},
        {4, 1, "ButtonFibuKonto", false, nullptr},
        {4, 1, "EditMengeBuchen", false, nullptr},
        {4, 1, "EditAbLager", false, nullptr},
        {4, 1, "CheckBoxNachlieferVersand", false, nullptr},
        {4, 1, "LabelSTSummeEK", true, "Summe EK"},
        {4, 1, "StaticTextEK", true, nullptr},
        {4, 1, "LabelSTErloes", true, "Erlös"},
        {4, 1, "StaticTextErloes", true, nullptr},
        {5, 2, "EditMengeBuchen", true, "2"},
        {5, 2, "LabelMengeBuchen", true, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.control);
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {f.gruppe, f.id}));
        // Moving to another document lets the window update its controls by posted events. They
        // have to run before visibility and text are read.
        QCoreApplication::processEvents();
        QWidget* w = ed.findChild<QWidget*>(QString::fromLatin1(f.control));
        ASSERT_TRUE(w);
        // Controls of the status bar are visible on any page. The others count as visible only
        // while their page is in front, so the positions page is opened for them first.
        if (w->parentWidget() != ed.StatusBar) {
            ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        }
        EXPECT_EQ(w->isVisibleTo(&ed), f.sichtbar);
        if (!f.text)
            continue;
        // Only line edits and labels have a text to compare here; the texts are decoded as UTF-8
        // because "Erlös" has an umlaut.
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->text().trimmed(), QString::fromUtf8(f.text));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(l->text().trimmed(), QString::fromUtf8(f.text));
        }
    }
}

// Del empties the position's lookups and the editable currency box while the document is
// edited; Alt+Insert outside the grid inserts a position.
TEST_F(BelegEditorImProgrammTest, DelEmptiesTheLookupsAndAltInsertInsertsAPosition) {
    beleg(4, 1, 1);
    // All the fields that the boxes below stand for are filled, since Del on an empty field would
    // prove nothing.
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                     {"BelegID", 1},
                                     {"ID", 1},
                                     {"Barcode", 1},
                                     {"ArtikelIDa", "A1"},
                                     {"MengeneinheitIDa", "Stk"},
                                     {"MwStSatzID", 1},
                                     {"FiBuKonto", 8400},
                                     {"Menge", 1.0},
                                     {"EinzelPreis", 10.0}});
    TFormBeleg& ed = editor(4, 1);
    ASSERT_NO_FATAL_FAILURE(mitF8Bearbeiten(ed, 1, false));
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    // The quantity unit and the price unit boxes both work on MengeneinheitIDa. The second case
    // therefore relies on the cancel at the start of the loop to bring "Stk" back.
    const struct {
        const char* control;
        const char* feld;
    } faelle[] = {{"ComboBoxMengeneinheit", "MengeneinheitIDa"},
                  {"ComboBoxPreiseinheit", "MengeneinheitIDa"},
                  {"ComboBoxMwStSatz", "MwStSatzID"},
                  {"ComboBoxFibuKonto", "FiBuKonto"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.control);
        vx::db::Table& p = positionen(ed);
        // Emptying a field puts the position into edit. Cancelling restores the stored values, so
        // each case starts from the full row, as the check for a non-null field confirms.
        if (p.state() != State::Browse)
            p.cancel();
        ASSERT_TRUE(p.locate("ID", {1}));
        ASSERT_FALSE(p.fieldByName(QString::fromLatin1(f.feld)).isNull());
        auto* c = ed.findChild<QComboBox*>(QString::fromLatin1(f.control));
        ASSERT_TRUE(c);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers the key at once to the box itself, through its event filters, and the
        // field can be checked straight afterwards without running the event loop.
        QCoreApplication::sendEvent(c, &del);
        EXPECT_TRUE(p.fieldByName(QString::fromLatin1(f.feld)).isNull());
    }
    positionen(ed).cancel();

    auto* waehrung = ed.findChild<QComboBox*>(QStringLiteral("ComboBoxWaehrung"));
    // The currency box is editable, so in real use its inner line edit has the focus and receives
    // the key. The test sends Del there and not to the box.
    ASSERT_TRUE(waehrung && waehrung->lineEdit());
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(waehrung->lineEdit(), &del);
    EXPECT_TRUE(kopf("WaehrungIDa").toString().isEmpty());

    // The row passes the key on after inserting, as the menu item's own key does nothing more.
    ed.EditArtikelIDa->setFocus();
    key(ed, Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(positionen(ed).recordCount(), 2);
    // Whether the inserted position is still open or already closed does not matter here; what
    // counts is the second record. An open one is cancelled before the header is.
    if (positionen(ed).state() != State::Browse)
        positionen(ed).cancel();
    dm->TBelege->cancel();
}

// On the positions page Page Down and Page Up go from position to position and stay on the
// document; while editing, Page Down past the last appends a position, which Page Up takes
// back with its number.
TEST_F(BelegEditorImProgrammTest, PageUpAndDownMoveThePositionOnThePositionsPage) {
    // The second invoice is there so that a Page Down that moved the document instead of the
    // position would be noticed: the header's ID would become 2.
    beleg(4, 1, 1);
    beleg(4, 2, 1);
    for (int id : {1, 2, 3})
        position(4, 1, id);
    position(4, 2, 1);
    TFormBeleg& ed = editor(4, 1);
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    // Two steps down lead from position 1 to 3 and one step up to 2, with the header on invoice 1
    // throughout.
    positionen(ed).first();
    EXPECT_TRUE(key(ed, Qt::Key_PageDown));
    EXPECT_TRUE(key(ed, Qt::Key_PageDown));
    EXPECT_EQ(kopf("ID").toInt(), 1);
    EXPECT_EQ(positionId(ed), 3);
    EXPECT_TRUE(key(ed, Qt::Key_PageUp));
    EXPECT_EQ(positionId(ed), 2);
    EXPECT_EQ(kopf("ID").toInt(), 1);

    dm->TBelege->edit();
    // The helper's rows did not count up LetzteID, so it is set to their highest number, 3. The
    // next appended position then gets 3 + 1 = 4.
    dm->TBelege->fieldByName(QStringLiteral("LetzteID")).setValue(3);
    positionen(ed).last();
    EXPECT_TRUE(key(ed, Qt::Key_PageDown));
    ASSERT_EQ(positionen(ed).state(), State::Insert);
    EXPECT_EQ(positionId(ed), 4);
    // Page Up on the untouched new position withdraws it. LetzteID falls from 4 back to 3, so the
    // number is not lost, and the cursor returns to position 3.
    EXPECT_TRUE(key(ed, Qt::Key_PageUp));
    EXPECT_EQ(positionen(ed).state(), State::Browse);
    EXPECT_EQ(kopf("LetzteID").toInt(), 3);
    EXPECT_EQ(positionId(ed), 3);
    dm->TBelege->cancel();
}

// A new contract is made for the address the address list stands on.
TEST_F(BelegEditorImProgrammTest, ANewContractGetsTheAddressOfTheList) {
    beleg(4, 1, 1);
    TFormBeleg& ed = editor(4, 1);
    // Clicking the button sets the dialog's result, which is handed back as if the user had
    // chosen. The handler must be registered before F2, as the dialog opens while the key is
    // handled.
    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt4"))->click();
        return dlg.modalResult();
    });
    // Mode 2 turns new documents into contracts. The mode belongs to the program and not to the
    // window, so the test puts it back to 1 at its end for those that follow.
    vx::beleg::belegModusSetzen(2);
    ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1000}));
    EXPECT_TRUE(key(ed, Qt::Key_F2));
    ASSERT_EQ(dm->TBelege->state(), State::Insert);
    // A contract carries the group of its kind with a minus sign: ButtonArt4 gives -4 here, while
    // the same button in the address list test below gives invoice group 4.
    EXPECT_EQ(kopf("GruppeID").toInt(), -4);
    EXPECT_EQ(kopf("AdresseID").toInt(), 1000);
    EXPECT_EQ(kopf("MatchCode").toString(), QStringLiteral("MUSTER"));
    dm->TBelege->cancel();
    vx::beleg::belegModusSetzen(1);
}

// The workstation's price display decides how the editor shows a position's purchase price
// and the document's revenue: in clear, by its code only, or not at all.
TEST_F(BelegEditorImProgrammTest, ThePurchasePriceShowsAsTheWorkstationSays) {
    beleg(4, 1, 1);
    position(4, 1, 1);
    struct Fall {
        int anzeige;
        bool sichtbar;
        const char* feld;
        bool nurLesen;
        const char* erloesFeld;  // "" hidden
        const char* erloesText;
        bool summeEK;  // the position's purchase sum is shown
    };
    // This is the program-wide setting itself, held by reference, so an assignment changes it for
    // all lists. The old value is kept and put back at the end.
    int& modus = vx::shell::listenEinstellungen().EKPreisModus;
    const int vorher = modus;
    TFormBeleg& ed = editor(4, 1);
    for (const Fall& fall :
         {Fall{2, false, "", true, "", "", false},
          Fall{1, true, "EKNettoCode", true, "ErloesBetragCode", "Intern", false},
          Fall{0, true, "Einkaufspreis", false, "ErloesBetrag", "Erlös o. Skonto", true}}) {
        SCOPED_TRACE(fall.anzeige);
        modus = fall.anzeige;
        // The window is shown anew after each change so that it sets up its fields for the new
        // display mode. The passes go from hidden to clear, so the fields must also come back
        // after having been hidden.
        ed.hide();
        ed.show();
        ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        EXPECT_EQ(ed.isShown(ed.EditEKNetto), fall.sichtbar);
        // The bound field is compared only where the edit is shown. By code it reads EKNettoCode
        // and is locked; in clear it reads Einkaufspreis and can be changed.
        if (fall.sichtbar) {
            EXPECT_EQ(ed.EditEKNetto->dataField(), QString::fromLatin1(fall.feld));
            EXPECT_EQ(ed.EditEKNetto->isReadOnly(), fall.nurLesen);
        }
        auto* summe = qobject_cast<vx::ui::DbEdit*>(ed.control(QStringLiteral("EditSummeEK")));
        ASSERT_TRUE(summe);
        EXPECT_EQ(ed.isShown(summe), fall.summeEK);
        EXPECT_EQ(ed.isShown(ed.control(QStringLiteral("LabelSummeEK"))), fall.summeEK);
        if (fall.summeEK) {
            EXPECT_EQ(summe->dataField(), QStringLiteral("SummeEK"));
            EXPECT_TRUE(summe->isReadOnly());
        }
        // The revenue edit and its label sit on the header page, so that page must be in front
        // before their visibility can be checked.
        ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetKopfFuss));
        auto* erloes =
            qobject_cast<vx::ui::DbEdit*>(ed.control(QStringLiteral("EditErloesBetrag")));
        auto* label = qobject_cast<QLabel*>(ed.control(QStringLiteral("LabelErloes")));
        ASSERT_TRUE(erloes && label);
        EXPECT_EQ(ed.isShown(erloes), *fall.erloesFeld != 0);
        EXPECT_EQ(ed.isShown(label), *fall.erloesFeld != 0);
        if (*fall.erloesFeld) {
            EXPECT_EQ(erloes->dataField(), QString::fromLatin1(fall.erloesFeld));
            EXPECT_EQ(label->text(), QString::fromUtf8(fall.erloesText));
        }
        // The status bar's revenue and purchase sum follow the same display.
        for (const char* name :
             {"LabelSTErloes", "StaticTextErloes", "LabelSTSummeEK", "StaticTextEK"})
            EXPECT_EQ(ed.isShown(ed.control(QString::fromLatin1(name))), fall.anzeige < 2) << name;
        auto* summeStatus = qobject_cast<QLabel*>(ed.control(QStringLiteral("LabelSTSummeEK")));
        ASSERT_TRUE(summeStatus);
        // The status bar is more generous than the positions page: mode 1 still shows the purchase
        // sum there, under the label "Beschaffung", while the position's own purchase sum appears
        // only in mode 0.
        if (fall.anzeige < 2) {
            EXPECT_EQ(summeStatus->text(), fall.anzeige == 1 ? QStringLiteral("Beschaffung")
                                                             : QStringLiteral("Summe EK"));
        }
    }
    modus = vorher;
}

// "Beleg zur Adresse anlegen" in the address list: the document list starts a new invoice
// that carries the address, and the invoice reaches its positions page numbered, whether its
// date was left or the page was changed at once.
TEST_F(BelegEditorImProgrammTest, ANewDocumentFromTheAddressListCarriesItsAddress) {
    // Both dialogs come up inside the document's run, the choice of kind on creating it and the
    // save question on ButtonSpeichern. They are registered once and serve both passes.
    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt4"))->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave1"))->click();
        return dlg.modalResult();
    });
    // The first pass leaves the date edit before changing the page, the second changes the page at
    // once. The number must be there by either way.
    for (const bool datumVerlassen : {true, false}) {
        SCOPED_TRACE(datumVerlassen);
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        // The windows are created again in each pass because ende() at the bottom of the loop
        // takes them away.
        ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
        ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
        ASSERT_TRUE(registry.create(QStringLiteral("TFormAdressen")));
        TFormAdressen* adressen = vx::addresses::formAdressen();
        ASSERT_TRUE(adressen);
        adressen->show();
        ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {1000}));
        ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("BelegZuAdresseAnlegen"), adressen));
        // These variables carry what the handler saw out to the checks below. They are declared
        // before it because it captures them by reference, and inside the loop so that each pass
        // starts from empty values.
        State zustand = State::Inactive;
        QVariantList nachDatum, aufPositionen;
        bool seiteGewechselt = false;
        // The editor runs modally here, so everything done with it has to happen inside the
        // handler, before it returns and the window closes.
        windows.onModal(QStringLiteral("TFormBeleg"), [&](vx::ui::Form& form) {
            auto& ed = static_cast<TFormBeleg&>(form);
            zustand = dm->TBelege->state();
            // The document's handling of the date hangs on focus leaving the edit, and Qt moves
            // the focus properly only in an active window.
            ed.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&ed));
            if (datumVerlassen) {
                ed.EditBelegeBelegDatum->setFocus();
                ed.EditBelegeBelegDatum->selectAll();
                vx::test::type(ed.EditBelegeBelegDatum, QStringLiteral("10.04.2026"));
                // Moving the focus away is what completes the date. The events are then processed
                // before the header is read, so that posted follow-up work is included.
                ed.EditMatchCode->setFocus();
                QApplication::processEvents();
                nachDatum = {kopf("ID"), kopf("AdresseID")};
            }
            // The result tells whether the page change was allowed. The header is read directly
            // afterwards, before the position is cancelled and the document saved.
            seiteGewechselt = ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen);
            aufPositionen = {kopf("GruppeID"), kopf("ID"), kopf("AdresseID"), kopf("MatchCode")};
            // A position opened by the page change is dropped, so that only the header goes into
            // the save.
            ed.kontext().TBelegPositionen.cancel();
            ed.ButtonSpeichern->click();
            return DialogResult::Cancel;
        });
        // The main window follows the address list's switch to the documents.
        TFormBelege* liste = vx::documents::formBelege();
        ASSERT_TRUE(liste);
        // Showing the list picks up the waiting request and runs the editor's handler before show
        // returns. That is why its results can be checked on the next lines.
        liste->show();
        EXPECT_EQ(zustand, State::Insert);
        // Nummer4 starts at 4711 and the first pass saves its invoice, so the second pass gets
        // 4712. The first pass also checks that the number was already given on leaving the date.
        const int nummer = datumVerlassen ? 4711 : 4712;
        if (datumVerlassen) {
            EXPECT_EQ(nachDatum, (QVariantList{nummer, 1000}));
        }
        EXPECT_TRUE(seiteGewechselt);
        EXPECT_EQ(aufPositionen, (QVariantList{4, nummer, 1000, QStringLiteral("MUSTER")}));
        // The lookup asks for the stored record by its key. It shows that the invoice was really
        // saved with address 1000 and not only held in the editor.
        EXPECT_EQ(
            dm->TBelegeLink
                ->lookup(QStringLiteral("GruppeID;ID"), {4, nummer}, QStringLiteral("AdresseID"))
                .value(0)
                .toInt(),
            1000);
        EXPECT_EQ(liste->NeuBelegAdresseID, 0) << "the saved document used it up";
        // Ending the windows here gives the second pass fresh ones. The destructor calls the same
        // function again after the loop, so it has to bear running twice.
        ende();
    }
}

// F5 while browsing runs the document list's quick search: a number found moves the editor to
// that document and leaves it open; a record's key jumps there and closes the editor.
TEST_F(BelegEditorImProgrammTest, F5WhileBrowsingRunsTheDocumentListsQuickSearch) {
    beleg(4, 1, 1);
    beleg(4, 2, 1);
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    liste->show();
    // The list is set to the invoices first, so that number "2" is searched for in group 4.
    liste->SwitchToBelegGruppe(4);
    TFormBeleg& ed = editor(4, 1);
    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgSchnellsuche&>(f);
        dlg.SearchRow = 0;
        dlg.SearchText = QStringLiteral("2");
        return DialogResult::Ok;
    });
    key(ed, Qt::Key_F5);
    // Exactly one modal window may have opened: the quick search and no further question.
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TDlgSchnellsuche")});
    EXPECT_EQ(kopf("ID").toInt(), 2);
    EXPECT_TRUE(ed.isVisible());

    // A second answer for the same dialog takes the place of the first. It leaves kind 10 and key
    // 1000 in the shared scan result and closes with kRecordKey, which asks for a jump to a record
    // instead of a search for a number.
    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [](vx::ui::Form&) {
        vx::shell::scanResult().ScanKind = 10;
        vx::shell::scanResult().ScanText = QStringLiteral("1000");
        return TDlgSchnellsuche::kRecordKey;
    });
    vx::shell::GotoZiel ziel;
    // The registry holds only a pointer to this local target. It is withdrawn right after the key,
    // so that no later jump writes to a variable that is gone.
    registry.setJumpRequest(&ziel);
    key(ed, Qt::Key_F5);
    registry.setJumpRequest(nullptr);
    EXPECT_EQ(ziel.DatensatzArt, 10);
    EXPECT_FALSE(ed.isVisible());
}

// Alt+D offers the numbers of the document's address, with its contact person's beside them.
TEST_F(BelegEditorImProgrammTest, AltDOffersTheNumbersOfTheDocumentsAddress) {
    // Each number is different, so every offered row shows by its digits which field and which
    // record it came from.
    addPlain(*dm->TAdressen, {{"ID", 1001},
                              {"MatchCode", "TELEFON"},
                              {"Name1", "Telefon GmbH"},
                              {"GruppeIDa", "K"},
                              {"Telefon1", "111"},
                              {"TelefonMobil", "222"}});
    addPlain(*dm->TAnsprechpartner, {{"ID", 7},
                                     {"AdresseID", 1001},
                                     {"Name", "Eva Muster"},
                                     {"Telefon", "666"},
                                     {"TelefonPrivat", "444"}});
    // Two invoices of the same address, one without and one with contact person 7, so that the
    // difference between the two lists comes from the contact alone.
    rechnungZu(1, 1001, "TELEFON", "AnprechpartnerID", QVariant());
    rechnungZu(2, 1001, "TELEFON", "AnprechpartnerID", 7);
    for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TAnsLink})
        t->refresh();
    TFormBeleg& ed = editor(4, 1);
    QStringList zeilen;
    int standard = -1;
    wahlMitschreiben(zeilen, standard);
    key(ed, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(zeilen, (QStringList{"Telefon:111", "Mobil:222"}));
    // The preset is a zero-based row index: 0 is "Telefon:111" here, and with the contact person 3
    // is the fourth row, "Privat:444".
    EXPECT_EQ(standard, 0);
    // The second invoice is looked up after a fresh read, and the same open window must then offer
    // the numbers of the new record.
    dm->TBelege->refresh();
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 2}));
    key(ed, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(zeilen, (QStringList{"Telefon:111", "Mobil:222", "Durchwahl:666", "Privat:444"}));
    EXPECT_EQ(standard, 3);
}

// The header shows the payment and delivery terms, the representative and the clerk by their
// names; Del empties the payment terms and the language only while the prices may change, the
// delivery terms also on a booked document.
TEST_F(BelegEditorImProgrammTest, TheHeaderShowsTheTermsAndEmployeesByName) {
    addPlain(*dm->TZahlungsbedingungen, {{"IDa", "14T"}, {"Bezeichnung", "14 Tage netto"}});
    addPlain(*dm->TLieferbedingungen, {{"IDa", "FH"}, {"Bezeichnung", "frei Haus"}});
    addPlain(*dm->TBenutzer, {{"ID", 7}, {"Name", "Vera Vertrieb"}});
    // The editor shows names found through these tables, so they are read again after the rows are
    // added and before the window opens.
    for (vx::db::Table* t : {dm->TZahlungsbedingungen, dm->TLieferbedingungen, dm->TBenutzer})
        t->refresh();
    beleg(4, 1, 1);
    beleg(4, 2, 8);
    for (int id : {1, 2}) {
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, id}));
        dm->TBelege->edit();
        // Both invoices get the same terms, language and employees directly through the table. The
        // booked one can still be filled here, as no editor is open yet.
        for (auto [name, wert] : {std::pair<const char*, QVariant>{"ZahlungsbedingungIDa", "14T"},
                                  {"LieferbedingungIDa", "FH"},
                                  {"SpracheIDa", "EN"},
                                  {"MitarbeiterID", 7},
                                  {"Mitarbeiter2ID", 7}})
            dm->TBelege->fieldByName(QString::fromLatin1(name)).setValue(wert);
        dm->TBelege->post();
    }
    TFormBeleg& ed = editor(4, 1);
    // Gives null for a missing control or one of another type, so the loop below checks it before
    // reading the text.
    const auto box = [&ed](const char* name) {
        return qobject_cast<vx::ui::DbLookupComboBox*>(ed.control(QString::fromLatin1(name)));
    };
    // The two employee boxes both show "Vera Vertrieb" because MitarbeiterID and Mitarbeiter2ID
    // point to the same user 7.
    for (auto [name, text] : {std::pair{"ComboBoxKZahlBed", "14 Tage netto"},
                              std::pair{"ComboBoxKLieferBed", "frei Haus"},
                              std::pair{"ComboBoxMitarbeiterID", "Vera Vertrieb"},
                              std::pair{"ComboBoxSachbearbeiter", "Vera Vertrieb"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(box(name));
        EXPECT_EQ(box(name)->currentText(), QString::fromUtf8(text));
    }
    // QApplication::focusWidget answers only for an active window, so the test waits for that
    // before checking where Alt+Z puts the focus.
    ed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    key(ed, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), box("ComboBoxKZahlBed"));

    // The booked invoice comes first. There zahlungLeer is false, so F8 must bring the note, and
    // Del may empty the delivery terms only. On the open invoice all three fields become null.
    for (auto [id, zahlungLeer] : {std::pair{2, false}, std::pair{1, true}}) {
        SCOPED_TRACE(id);
        ASSERT_NO_FATAL_FAILURE(mitF8Bearbeiten(ed, id, !zahlungLeer));
        QTest::keyClick(box("ComboBoxKZahlBed"), Qt::Key_Delete);
        QTest::keyClick(box("ComboBoxKLieferBed"), Qt::Key_Delete);
        QTest::keyClick(box("ComboBoxSprache"), Qt::Key_Delete);
        EXPECT_EQ(kopf("ZahlungsbedingungIDa").isNull(), zahlungLeer);
        EXPECT_EQ(kopf("SpracheIDa").isNull(), zahlungLeer);
        EXPECT_TRUE(kopf("LieferbedingungIDa").isNull());
        // Cancelling returns the emptied fields to their stored values and leaves the table in
        // Browse, from which the next F8 starts.
        dm->TBelege->cancel();
    }
}

// Starts the program with couple salutations switched on; everything else comes from the base
// fixture.
class PaarAnredeImProgrammTest : public BelegEditorImProgrammTest {
protected:
    PaarAnredeImProgrammTest() : BelegEditorImProgrammTest("PaarAnrede=1") {}
};

// For a couple the document's reception code names whose numbers Alt+D offers: both persons',
// the first person's or the second person's; without a code the address's own.
TEST_F(PaarAnredeImProgrammTest, AltDOffersTheNumbersOfThePersonTheReceptionCodeNames) {
    addPlain(*dm->TAnreden, {{"IDa", "EHE"}, {"PaarAnrede", true}});
    // The salutation flagged PaarAnrede makes this address a couple. Telefon1 and TelefonMobil
    // belong to the first person, Telefon2 and TelefonMobil2 to the second, each with its own
    // digits.
    addPlain(*dm->TAdressen, {{"ID", 1002},
                              {"MatchCode", "PAAR"},
                              {"AnredeIDa", "EHE"},
                              {"Name1", "Eva"},
                              {"Name2", "Hans"},
                              {"GruppeIDa", "K"},
                              {"Telefon1", "111"},
                              {"Telefon2", "333"},
                              {"TelefonMobil", "222"},
                              {"TelefonMobil2", "444"}});
    // Code 0 and no code are different cases: 0 lists both persons with 111, 222, 333 and 444,
    // while null gives 111, 333 and 222 as code 1 does. Except for code 0, Telefon2 is labelled
    // "Zusatz"; code 2 differs from code 1 only in the mobile number, 444 instead of 222.
    const struct Fall {
        QVariant code;
        QStringList zeilen;
    } faelle[] = {
        {0, {"Telefon:111", "Mobil:222", "Telefon:333", "Mobil:444"}},
        {1, {"Telefon:111", "Zusatz:333", "Mobil:222"}},
        {2, {"Telefon:111", "Zusatz:333", "Mobil:444"}},
        {QVariant(), {"Telefon:111", "Zusatz:333", "Mobil:222"}},
    };
    int id = 0;
    // The invoices get the numbers 1 to 4 in the order of the table, which the second loop relies
    // on to match each document with its expected rows.
    for (const Fall& fall : faelle)
        rechnungZu(++id, 1002, "PAAR", "EmpfangsCode", fall.code);
    for (vx::db::Table* t : {dm->TAnreden, dm->TAdressen, dm->TAdressenLink})
        t->refresh();
    TFormBeleg& ed = editor(4, 1);
    QStringList zeilen;
    int standard = -1;
    wahlMitschreiben(zeilen, standard);
    id = 0;
    for (const Fall& fall : faelle) {
        // The counter is raised inside the trace, and the locate below needs the new value.
        // Removing the trace would also stop the walk through the invoices.
        SCOPED_TRACE(++id);
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, id}));
        // Emptied before each press, so that a choice that does not open shows up as an empty list
        // instead of passing with the rows of the previous case.
        zeilen.clear();
        key(ed, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(zeilen, fall.zeilen);
    }
}

// Starts the program with article lots switched on, without which the lot field has no case to
// appear.
class LosFeldImProgrammTest : public BelegEditorImProgrammTest {
protected:
    LosFeldImProgrammTest() : BelegEditorImProgrammTest("ArtikelLose=1") {}
};

// With article lots on, a lot article typed into a delivery note's new position shows the lot
// field and leaves the focus there; another article leaves it hidden.
TEST_F(LosFeldImProgrammTest, ALotArticleTakesTheFocusToTheLotField) {
    // The two articles differ in their type: 9 is the lot article, 2 an ordinary one. Both have a
    // price, VAT rate and currency, so that they can be taken into a position.
    for (auto [ida, typ] : {std::pair{"LOS", 9}, std::pair{"STUECK", 2}})
        addPlain(*dm->TArtikel, {{"IDa", ida},
                                 {"Bezeichnung", ida},
                                 {"ArtikelTyp", typ},
                                 {"MwStSatzID", 1},
                                 {"WaehrungIDa", "EUR"},
                                 {"VKNetto", 1.0}});
    beleg(3, 1, 1);
    TFormBeleg& ed = editor(3, 1);
    ed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    // The header must be in edit before ButtonRNew can add a position to the delivery note.
    dm->TBelege->edit();
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    auto* los = ed.findChild<vx::ui::DbEdit*>(QStringLiteral("EditLosID"));
    ASSERT_TRUE(los);
    const struct {
        const char* artikel;
        bool losFeld;
    } faelle[] = {{"LOS", true}, {"STUECK", false}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.artikel);
        ed.ButtonRNew->click();
        ASSERT_EQ(QApplication::focusWidget(), ed.EditArtikelIDa);
        vx::test::type(ed.EditArtikelIDa, QString::fromLatin1(c.artikel));
        // Leaving the article edit is what takes the article over. The editor may then move the
        // focus on to the lot field, so events are processed before the focus is read.
        ed.EditMenge->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(positionen(ed).fieldByName(QStringLiteral("ArtikelIDa")).asString(),
                  QString::fromLatin1(c.artikel));
        EXPECT_EQ(los->isVisible(), c.losFeld);
        // For "LOS" the focus must end in the lot field although the test itself had put it into
        // the quantity. For "STUECK" it must not be there, and the field is hidden again after the
        // first pass had shown it.
        EXPECT_EQ(QApplication::focusWidget() == los, c.losFeld);
    }
    positionen(ed).cancel();
    dm->TBelege->cancel();
}

// Starts the program with stock keeping and several stores, the setting under which the from and
// to places exist.
class BelegLagerorteImProgrammTest : public BelegEditorImProgrammTest {
protected:
    BelegLagerorteImProgrammTest() : BelegEditorImProgrammTest("Lager=1\nMultiLager=1") {}
};

// With several stores the from and to places show as the document kind moves goods: a delivery
// note both, an invoice neither; the place reads store-shelf-level-place.
TEST_F(BelegLagerorteImProgrammTest, ThePlacesShowAsTheKindMovesGoods) {
    beleg(3, 1, 1);
    beleg(4, 2, 1);
    // The four parts are given singly, and the edit joins them with hyphens: HL, A, 1 and 2 read
    // "HL-A-1-2". The invoice gets no position.
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 3},
                                     {"BelegID", 1},
                                     {"ID", 1},
                                     {"ArtikelIDa", "A1"},
                                     {"AbLagerOrtIDa", "HL"},
                                     {"AbLagerRegal", "A"},
                                     {"AbLagerBoden", "1"},
                                     {"AbLagerPlatz", "2"},
                                     {"Menge", 1.0}});
    TFormBeleg& ed = editor(3, 1);
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    // The delivery note comes first, so the invoice also has to clear the text and hide the fields
    // the previous document had filled.
    const struct {
        int gruppe, id;
        bool sichtbar;
        const char* ab;
    } faelle[] = {{3, 1, true, "HL-A-1-2"}, {4, 2, false, ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gruppe);
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {f.gruppe, f.id}));
        QCoreApplication::processEvents();
        for (const char* name : {"EditAbLager", "ButtonAbLager", "EditZuLager", "ButtonZuLager"}) {
            QWidget* w = ed.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(w) << name;
            EXPECT_EQ(w->isVisible(), f.sichtbar) << name;
        }
        EXPECT_EQ(ed.findChild<QLineEdit*>(QStringLiteral("EditAbLager"))->text(),
                  QString::fromLatin1(f.ab));
    }
}

// Starts the program in mode 4 with services off, the setup in which an order position has its
// delivery date edit.
class SiebdruckImProgrammTest : public BelegEditorImProgrammTest {
protected:
    SiebdruckImProgrammTest() : BelegEditorImProgrammTest("Modus=4\nLeistungen=0") {}
};

// F5 in an order position's delivery date opens the date chooser on that date and takes the
// chosen day; while the document is only browsed nothing opens.
TEST_F(SiebdruckImProgrammTest, F5InTheDeliveryDateChoosesTheDay) {
    beleg(2, 1, 1);
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                     {"BelegID", 1},
                                     {"ID", 1},
                                     {"Barcode", 1},
                                     {"ArtikelIDa", "A1"},
                                     {"FixDatum", QDate(2026, 5, 4)},
                                     {"Menge", 1.0}});
    TFormBeleg& ed = editor(2, 1);
    ed.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
    ASSERT_TRUE(ed.PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    auto* fix = ed.findChild<QWidget*>(QStringLiteral("EditFixDatum"));
    ASSERT_TRUE(fix && ed.findChild<QPushButton*>(QStringLiteral("ButtonFixDatum")));
    // F5 has more than one use in this window, and the focus in the date edit selects this one. It
    // is set again after the header goes into edit.
    fix->setFocus();
    // No answer for the calendar is registered yet, and the key must come back unhandled, as the
    // header is only being browsed.
    EXPECT_FALSE(key(ed, Qt::Key_F5)) << "browsing: nothing opens";
    QDate gezeigt;
    // The handler notes the date the calendar opened on, then chooses another. The two dates, 4
    // May and 1 June, differ so that the preset and the taken value are checked separately.
    windows.onModal(QStringLiteral("TDlgKalender"), [&gezeigt](vx::ui::Form& f) {
        auto& d = static_cast<vx::calendar::TDlgKalender&>(f);
        gezeigt = d.Calendar->selectedDate();
        d.KalenderWahlDatum = QDate(2026, 6, 1);
        return DialogResult::Ok;
    });
    dm->TBelege->edit();
    fix->setFocus();
    key(ed, Qt::Key_F5);
    EXPECT_EQ(gezeigt, QDate(2026, 5, 4));
    // The chosen day is in the position's open record and is then cancelled, position before
    // header, so nothing of it is stored.
    EXPECT_EQ(positionen(ed).fieldByName(QStringLiteral("FixDatum")).asDate(), QDate(2026, 6, 1));
    positionen(ed).cancel();
    dm->TBelege->cancel();
}

// The extra postage of an order is a switch of its header, stored as 1 or 0.
TEST_F(BelegEditorImProgrammTest, TheExtraPostageOfAnOrderIsStoredAsOneOrZero) {
    beleg(2, 1, 1);
    TFormBeleg& ed = editor(2, 1);
    auto* porto = ed.findChild<QCheckBox*>(QStringLiteral("CheckBoxNachlieferVersand"));
    ASSERT_TRUE(porto);
    // An order shows this switch, while the table of further fields above expects it hidden in an
    // invoice.
    EXPECT_TRUE(porto->isVisibleTo(&ed));
    dm->TBelege->edit();
    // The new order has the switch off, so the first click must store 1 and the second 0. The
    // value is read from the open header record, before any save.
    for (int wert : {1, 0}) {
        porto->click();
        EXPECT_EQ(kopf("NachlieferVersand").toInt(), wert);
    }
    dm->TBelege->cancel();
}

}  // namespace
