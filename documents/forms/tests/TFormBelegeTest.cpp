/*
 * Checks how the document list follows groups, filters, search order, scans, remembered positions
 * and rights, with a recording editor in place of the real one. The fixture stores documents in
 * groups 1, 4 and 10 and grants read rights to ten groups; a test adjusts rights, switches or
 * stored positions first and then calls show(), which creates the form if there is none. From
 * there it sends keys, clicks or calls handlers and compares the current record, the ids in range
 * and the editor's log. The registered scan request, the chosen record and the active-list flag
 * live outside the form and are reset so that tests stay independent.
 */
#include "core/datamodule/DatenModulFlags.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegEditorSeam.h"
#include "documents/BelegTexte.h"
#include "documents/forms/TFormBelege.h"
#include "documents/tests/BelegFixture.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/TDlgFeldAuswahl.h"
#include "shell/ModuleRegistry.h"
#include "shell/search/ScanResult.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// What the list asked of the editor.
struct FakeEditor : vx::documents::BelegEditorSeam {
    // Start keys in the order the list asked for them; F2 arrives as 113, F4 as 115 and F8 as 119.
    QList<int> shown;
    QList<int> setups;
    // The answer of CreateFolgeBeleg. True means a follow-up document was created, and the list
    // then has to leave the editor closed.
    bool folge = false;
    void zeigen(QWidget*, int startkey) override { shown << startkey; }
    bool CreateFolgeBeleg() override { return folge; }
    void GotoQuellBeleg() override {}
    void ShowFolgeBelege() override {}
    bool SearchNext() override { return false; }
    void SetupForBelegArt(int gruppe) override { setups << gruppe; }
};

// Offers 1-3 of group 1, invoices 1-4 of group 4 (2 finished), a quick letter 123 of group 10;
// invoice 3 has positions with barcodes 987654 and 1234567890.
class TFormBelegeTest : public vx::test::BelegFixture {
protected:
    TFormBelegeTest() {
        // The registry keeps a pointer to this member, so the destructor withdraws it before the
        // member ends.
        vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
        for (int i = 1; i <= 3; ++i)
            doc(1, i, 1000 + i, 1);
        for (int i = 1; i <= 4; ++i)
            doc(4, i, 1000 + i, i == 2 ? 4 : 1);
        doc(10, 123, 1001, 1);
        // Both barcodes fit an int (1234567890 is below 2147483647), so the two pairs have one
        // type, which the braced list needs for its deduction.
        for (const auto& [id, barcode] : {std::pair{1, 987654}, std::pair{2, 1234567890}})
            vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                       {"BelegID", 3},
                                                       {"ID", id},
                                                       {"Barcode", barcode},
                                                       {"ArtikelIDa", "X"},
                                                       {"MwStSatzID", 1}});
        belege().refresh();
        dm->TBelegPositionen->refresh();
        rechte(QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // A static member that survives the form, so a choice made in an earlier test is wiped
        // here.
        TFormBelege::Gewaehlt = {};
    }
    ~TFormBelegeTest() override {
        // The form is destroyed while the jump request is still registered, so it never outlives
        // the target it may read.
        form.reset();
        vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    }

    void doc(int gruppe, int id, int adresse, int statusGruppe) {
        // Only status group 4 gets status 8; the others get 1, so invoice 2 is the one finished
        // invoice. The day is id % 28 + 1, which stays within 1 to 28: invoice 2 is dated 3
        // January and letter 123 (123 % 28 = 11) 12 January.
        vx::test::addPlain(belege(), {{"GruppeID", gruppe},
                                      {"ID", id},
                                      {"ArtID", gruppe},
                                      {"AdresseID", adresse},
                                      {"MatchCode", "M"},
                                      {"Status", statusGruppe == 4 ? 8 : 1},
                                      {"Belegdatum", QDate(2026, 1, id % 28 + 1)},
                                      {"StatusGruppe", statusGruppe}});
    }
    // Replaces the rights completely: both arrays are cleared first, so a group not named loses
    // its right, and leaving out schreiben removes every write right. The read right is kept
    // twice, as a flag indexed by group number and as a character in a string, and the two must
    // agree.
    static void rechte(const QList<int>& lesen, const QList<int>& schreiben = {}) {
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(false);
        r.BelegSchreiben.fill(false);
        QString kennungen;
        for (int g : lesen) {
            r.BelegLesen[size_t(g)] = true;
            kennungen += vx::core::kBelegGruppenKennungen.at(g - 1);
        }
        for (int g : schreiben)
            r.BelegSchreiben[size_t(g)] = true;
        r.BelegLesenKennungen = kennungen;
    }
    // Creates the form without showing it, for tests that have to set something before the first
    // show. The editor is shared, so the test can read its log while the form uses it.
    TFormBelege& make() {
        form = std::make_unique<TFormBelege>();
        editor = std::make_shared<FakeEditor>();
        form->setEditor(editor);
        return *form;
    }
    void show(bool take = false) {
        if (!form)
            make();
        // The button's visibility is what puts the list into selection mode, so it is set before
        // show(), where the list decides whether to restore a position. A second call reuses the
        // existing form.
        form->ToolButtonTake->setVisible(take);
        form->show();
    }
    // Hands the key straight to the form's preview, so no focus or event loop is involved. The
    // result tells whether the form used the key.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return form->previewKeyDown(e);
    }
    QList<int> ids() {
        QList<int> out;
        // Walking the list moves the current record, so the place is remembered and restored;
        // otherwise a check of the ids would change what current() returns next.
        const vx::db::Bookmark here = belege().bookmark();
        for (belege().first(); !belege().eof(); belege().next())
            out << f("ID").asInteger();
        belege().gotoBookmark(here);
        return out;
    }
    int current() { return f("ID").asInteger(); }
    int gruppe() { return f("GruppeID").asInteger(); }
    // Writes the list position kept for employee 1 and refreshes the second view of the table, so
    // the form does not read old values. It has to run before the first show to have an effect.
    // The ASSERT leaves only this helper, not the calling test.
    void storePosition(int gruppe, int id, int index, int anzeige) {
        vx::db::Table& b = *dm->TBenutzer;
        ASSERT_TRUE(b.locate(QStringLiteral("ID"), {1}));
        b.edit();
        b.fieldByName(QStringLiteral("LinkBelegGruppeID")).setValue(gruppe);
        b.fieldByName(QStringLiteral("LinkBelegID")).setValue(id);
        b.fieldByName(QStringLiteral("LinkBelegIndex")).setValue(index);
        b.fieldByName(QStringLiteral("LinkBelegAnzeige")).setValue(anzeige);
        b.fieldByName(QStringLiteral("LinkBelegTab")).setValue(0);
        b.post();
        dm->TBenutzerLink->refresh();
    }

    vx::shell::GotoZiel ziel;
    std::unique_ptr<TFormBelege> form;
    std::shared_ptr<FakeEditor> editor;
};

TEST_F(TFormBelegeTest, RadiosFollowTheReadRightsAndTheFirstReadableGroupIsShown) {
    rechte({3, 4});
    show();
    // The array counts from 0 and the groups from 1, so group 3 is the button at index 2. The
    // number is added to the message because a failure inside the loop would not name the group.
    for (int g = 1; g <= 10; ++g)
        EXPECT_EQ(form->RadioButtons[size_t(g - 1)]->isEnabled(), g == 3 || g == 4) << g;
    EXPECT_EQ(form->GetCheckedGruppe(), 3);
    // No read right: ignored silently; outside 1-10: the error.
    form->SelectBelegGruppe(1);
    EXPECT_EQ(form->GetCheckedGruppe(), 3);
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültige Beleggruppe!"));
    form->SelectBelegGruppe(11);
}

TEST_F(TFormBelegeTest, SwitchingGroupsAppliesTheRangeAndSetsUpTheEditor) {
    show();
    form->SwitchToBelegGruppe(4);
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4}));
    // Only the last entry counts, since the first show may already have set up the editor for
    // another group.
    EXPECT_EQ(editor->setups.last(), 4);
    EXPECT_EQ(form->aktuelleTextDruckKlasse(), 5);
    EXPECT_EQ(form->fixDatumRichtung(), -1);
    EXPECT_EQ(form->ButtonAnzeigeRABuch->text(), QStringLiteral("Fertig für RA-Buch"));
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" - Belege Gruppe: Rechnung")));
    form->SwitchToBelegGruppe(1);
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3}));
    // The direction is checked in both groups because it differs: 1 for offers and -1 for
    // invoices.
    EXPECT_EQ(form->fixDatumRichtung(), 1);
}

// The info panel follows the current document: its status in its level's colour, its amounts.
TEST_F(TFormBelegeTest, TheInfoPanelFollowsTheCurrentDocument) {
    show();
    form->SwitchToBelegGruppe(4);
    // Only the record moves here, with no call to the form, so the panel has to react to the table
    // by itself.
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 2}));
    const auto info = [this](const char* name) {
        return form->infoText(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(info("StaticTextStatus"), u' ' + vx::documents::BelegStatusText(4, 8));
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 1}));
    EXPECT_EQ(info("StaticTextStatus"), u' ' + vx::documents::BelegStatusText(4, 1));
    // The amount must appear while the record is still being edited, before any post. The cancel
    // below drops the value, so the table keeps its old amount.
    belege().edit();
    f("BetragNetto").setValue(12.5);
    EXPECT_EQ(info("StaticTextBetragNetto"), QStringLiteral("12,50  "));
    belege().cancel();
}

TEST_F(TFormBelegeTest, TheThreeFiltersRangeTheStatusGroupsAndDisableTheSearch) {
    show();
    form->SwitchToBelegGruppe(4);
    // The order of the cases matters: Ctrl+A comes last, so it also proves that the search box and
    // the index box are enabled again after the two filters disabled them.
    const struct {
        int key;
        QList<int> ids;
        bool search;
    } cases[] = {
        {Qt::Key_O, {1, 3, 4}, false}, {Qt::Key_R, {2}, false}, {Qt::Key_A, {1, 2, 3, 4}, true}};
    for (const auto& c : cases) {
        EXPECT_TRUE(key(c.key, Qt::ControlModifier));
        EXPECT_EQ(ids(), c.ids) << c.key;
        EXPECT_EQ(form->EditSuchtext->isEnabled(), c.search) << c.key;
        EXPECT_EQ(form->ComboBoxIndex->isEnabled(), c.search) << c.key;
    }
}

TEST_F(TFormBelegeTest, BackToAllWithTheNumberIndexShowsTheHighestDocument) {
    show();
    form->SwitchToBelegGruppe(4);
    form->ComboBoxIndex->setCurrentIndex(vx::documents::IndexNummer);
    form->ComboBoxIndexChange();
    key(Qt::Key_O, Qt::ControlModifier);
    // Stands on invoice 1 before the filter is lifted, so ending on 4 shows that the list jumped
    // and did not just keep its record.
    belege().first();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(current(), 4);
}

TEST_F(TFormBelegeTest, AnIndexChangeKeepsTheDocumentUnlessCodeClearedTheFlag) {
    show();
    form->SwitchToBelegGruppe(4);
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 3}));
    for (int i :
         {vx::documents::IndexDatum, vx::documents::IndexAdresse, vx::documents::IndexNummer}) {
        form->ComboBoxIndex->setCurrentIndex(i);
        // The handler is called directly because setCurrentIndex does not emit activated, the
        // signal of a choice by the user.
        form->ComboBoxIndexChange();
        EXPECT_EQ(current(), 3) << i;
        EXPECT_TRUE(form->IndexChangeKeepsRecord);
    }
    // The flag works for one change only: code clears it, the next index change may leave the
    // document, and the handler sets it to true again.
    form->IndexChangeKeepsRecord = false;
    form->ComboBoxIndex->setCurrentIndex(vx::documents::IndexDatum);
    form->ComboBoxIndexChange();
    EXPECT_TRUE(form->IndexChangeKeepsRecord);
}

struct ScanCase {
    const char* name;
    const char* code;
    int art;
    QList<int> lesen;
    // Checked for failed scans too: a missing document leaves the list in the group already
    // switched to, while a rejected code leaves it where it was.
    int gruppe;  // where the list stands afterwards
    int id;
    int positionId;  // 0: none looked for
    // Empty when the scan fails or succeeds without a message; the test then queues no dialog.
    const char* error;
    bool found;
};

class GotoScanTest : public TFormBelegeTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(GotoScanTest, CodesNameGroupDocumentAndPosition) {
    const ScanCase& c = GetParam();
    rechte(c.lesen);
    show();
    form->SwitchToBelegGruppe(1);
    // Offer 2 is the starting point, so a code that must not move the list is recognised by group
    // 1 and not by chance.
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {1, 2}));
    if (*c.error)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
    ziel.DatensatzArt = c.art;
    ziel.Key = QString::fromLatin1(c.code);
    EXPECT_EQ(form->GotoScan(), c.found);
    // The request is used up whatever the outcome; left standing, the same scan could be carried
    // out again later.
    EXPECT_EQ(ziel.DatensatzArt, 0);
    EXPECT_EQ(gruppe(), c.gruppe);
    if (c.found) {
        EXPECT_EQ(current(), c.id);
    }
    if (c.positionId) {
        EXPECT_EQ(dm->TBelegPositionen->fieldByName(QStringLiteral("ID")).asInteger(),
                  c.positionId);
    }
}

const QList<int> kAlle{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// A code is a group character, the number and, for positions, P with the barcode: "43P987654" is
// group 4, invoice 3, barcode 987654, and "A123" is group 10, number 123. The eleven-digit case
// guards against shortening: cut to ten digits, 12345678901 would become 1234567890 and wrongly
// hit position 2. The names become part of the test names, so they must be unique and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, GotoScanTest,
    ::testing::Values(ScanCase{"QuickLetter", "A123", 30, kAlle, 10, 123, 0, "", true},
                      ScanCase{"Invoice", "43", 30, kAlle, 4, 3, 0, "", true},
                      ScanCase{"InvoicePosition", "43P987654", 31, kAlle, 4, 3, 1, "", true},
                      ScanCase{"TenDigitBarcode", "43P1234567890", 31, kAlle, 4, 3, 2, "", true},
                      ScanCase{"LongBarcodeIsNotCut", "43P12345678901", 31, kAlle, 4, 0, 0,
                               "Position zu Rechnung Nummer 3 nicht gefunden!", false},
                      ScanCase{"MissingDocument", "499", 30, kAlle, 4, 0, 0,
                               "Rechnung Nummer 99 nicht gefunden!", false},
                      ScanCase{"NoJump", "-10000", 30, kAlle, 1, 2, 0, "", false},
                      ScanCase{"NoReadRight", "43", 30, QList<int>{1, 3}, 1, 2, 0, "", false},
                      ScanCase{"UnknownGroupCharacter", "X3", 30, kAlle, 1, 2, 0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RecallCase {
    const char* name;
    const char* code;
    // As the table shows, filter 2 presses the open button and 3 the finished one, while 0 and 1
    // press neither. Values outside the lists are allowed as input and have to be caught by the
    // form.
    int index, filter, page;  // the list state kept with the remembered document
    int shownIndex;
    bool offene, fertig;  // the filter button down afterwards
    int shownPage;
    const char* error;
    bool found;
};

class RecallTest : public TFormBelegeTest, public ::testing::WithParamInterface<RecallCase> {};

// A remembered document comes back in the index, filter and page it was remembered in; a filter
// that leaves it out tells it is not found; the recall is used up.
TEST_P(RecallTest, ARememberedDocumentComesBackInItsListState) {
    const RecallCase& c = GetParam();
    show();
    form->SwitchToBelegGruppe(1);
    vx::shell::rememberedRecord() = {1, 30, 0, {}, c.index, c.filter, c.page};
    // This mark makes the next scan a recall; without it the remembered index, filter and page
    // would be ignored. It must be cleared even when the document is not found.
    vx::shell::scanResult().ScanFromMemory = true;
    if (*c.error)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
    ziel.DatensatzArt = 30;
    ziel.Key = QString::fromLatin1(c.code);
    EXPECT_EQ(form->GotoScan(), c.found);
    EXPECT_FALSE(vx::shell::scanResult().ScanFromMemory);
    EXPECT_EQ(form->ComboBoxIndex->currentIndex(), c.shownIndex);
    EXPECT_EQ(form->ButtonAnzeigeOffene->isChecked(), c.offene);
    EXPECT_EQ(form->ButtonAnzeigeRABuch->isChecked(), c.fertig);
    EXPECT_EQ(form->PageControl->currentIndex(), c.shownPage);
    // Holds for the failing case too: the list changes to the invoices before the search, and
    // stays there when the filter hides the document.
    EXPECT_EQ(gruppe(), 4);
    if (c.found) {
        EXPECT_EQ(current(), 2);
    }
    // The next scan is no recall: all documents by number.
    ziel.DatensatzArt = 30;
    ziel.Key = QStringLiteral("43");
    // Invoice 3 is open and the previous state may have shown only finished ones, so this scan
    // succeeds only if the filter is reset to all first.
    EXPECT_TRUE(form->GotoScan());
    EXPECT_TRUE(form->ButtonAnzeigeAlle->isChecked());
    EXPECT_EQ(form->ComboBoxIndex->currentIndex(), vx::documents::IndexNummer);
    // The remembered record is global, so it is emptied for the tests that follow.
    vx::shell::rememberedRecord() = {};
}

// Invoice 2 is finished, so filter 3 shows it and filter 2 hides it, which gives the error. In the
// last case index 9 falls back to the match code index and page -1 to page 0, and the document is
// still found.
INSTANTIATE_TEST_SUITE_P(
    Table, RecallTest,
    ::testing::Values(RecallCase{"FinishedByDate", "42", vx::documents::IndexDatum, 3, 1,
                                 vx::documents::IndexDatum, false, true, 1, "", true},
                      RecallCase{"AllOnThePositions", "42", vx::documents::IndexAdresse, 1, 1,
                                 vx::documents::IndexAdresse, false, false, 1, "", true},
                      RecallCase{"OpenLeavesItOut", "42", vx::documents::IndexMatchCode, 2, 0,
                                 vx::documents::IndexMatchCode, true, false, 0,
                                 "Rechnung Nummer 2 nicht gefunden!", false},
                      RecallCase{"IndexBeyondTheListAndNoPage", "42", 9, 0, -1,
                                 vx::documents::IndexMatchCode, false, false, 0, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TFormBelegeTest, FirstShowRestoresTheEmployeesDocumentOnce) {
    storePosition(4, 2, vx::documents::IndexNummer, 1);
    show();
    EXPECT_EQ(gruppe(), 4);
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(form->ComboBoxIndex->currentIndex(), vx::documents::IndexNummer);
    EXPECT_TRUE(form->ListeBenutzt);
    // Setting a modal result closes the list, so the show() below is a second opening of the same
    // form. Invoice 4 must then stay current instead of the stored invoice 2.
    form->setModalResult(DialogResult::Cancel);
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 4}));
    form->show();
    EXPECT_EQ(current(), 4);
}

TEST_F(TFormBelegeTest, SelectionModeNeverRestoresAndTakesSixValues) {
    storePosition(4, 2, vx::documents::IndexNummer, 1);
    show(true);
    EXPECT_FALSE(form->ToolButtonAdressen->defaultAction()->isVisible());
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" auswählen")));
    // Joins group and number into one value: the stored invoice 2 of group 4 would be 402.
    // Comparing the parts separately would fail wrongly when only one of them happens to match.
    EXPECT_NE(gruppe() * 100 + current(), 402);
    form->SwitchToBelegGruppe(4);
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 3}));
    dm->TBelegPositionen->refresh();
    // Position 2 is chosen because it is not the first, so the values taken must come from the
    // current position.
    ASSERT_TRUE(dm->TBelegPositionen->locate(QStringLiteral("ID"), {2}));
    form->DBGridBelegeDblClick();
    EXPECT_FALSE(form->isVisible());
    const TFormBelege::Auswahl& a = TFormBelege::Gewaehlt;
    EXPECT_EQ(a.GruppeID, 4);
    EXPECT_EQ(a.ID, 3);
    EXPECT_EQ(a.PositionID, 2);
    EXPECT_EQ(a.Barcode, 1234567890);
    EXPECT_EQ(a.AdresseID, 1003);
    EXPECT_EQ(a.AnsprechpartnerID, 0);  // the documents keep no contact person
}

// While the list shows, the documents are the active list; closing puts the previous one back.
TEST_F(TFormBelegeTest, TheDocumentsAreTheActiveListWhileShown) {
    vx::core::datenModulFlags().ActiveListKind = 10;
    show();
    EXPECT_EQ(vx::core::datenModulFlags().ActiveListKind, 30);
    form->setModalResult(DialogResult::Cancel);
    EXPECT_EQ(vx::core::datenModulFlags().ActiveListKind, 10);
    // The same form is opened again in selection mode, to show that the previous list is
    // remembered at each opening and not just at the first.
    show(true);
    EXPECT_EQ(vx::core::datenModulFlags().ActiveListKind, 30);
    form->setModalResult(DialogResult::Cancel);
    EXPECT_EQ(vx::core::datenModulFlags().ActiveListKind, 10);
    vx::core::datenModulFlags().ActiveListKind = 0;
}

TEST_F(TFormBelegeTest, AnotherWindowPlacingTheListPreventsTheRestore) {
    storePosition(4, 2, vx::documents::IndexNummer, 1);
    // The form is made without being shown, because the flag has to be set before the first show
    // decides about the restore.
    make();
    form->ListeBenutzt = true;
    show();
    EXPECT_NE(gruppe() * 100 + current(), 402);
}

TEST_F(TFormBelegeTest, EditorKeysNeedADocumentTheRightsAndTheEditor) {
    // Read rights for every group but the write right for offers only, so F8 is refused in group 4
    // and accepted in group 1, while F2 works without the write right.
    rechte(kAlle, {1});
    show();
    form->SwitchToBelegGruppe(4);
    key(Qt::Key_F2);
    key(Qt::Key_F8);  // no write right for invoices
    form->SwitchToBelegGruppe(1);
    key(Qt::Key_F8);
    form->ButtonF4->defaultAction()->trigger();
    EXPECT_EQ(editor->shown, (QList<int>{113, 119, 115}));
    // With a follow-up document created, neither the button nor the key may open the editor, so
    // the log stays at three entries.
    editor->folge = true;
    form->ButtonF4->defaultAction()->trigger();
    key(Qt::Key_F4);
    EXPECT_EQ(editor->shown.size(), 3) << "the follow-up document used the key up";
    editor->folge = false;
    key(Qt::Key_F4);
    EXPECT_EQ(editor->shown, (QList<int>{113, 119, 115, 115}));
    // Takes the extra 115 off again, so the log is back at three entries and the last check can
    // tell whether F8 added one.
    editor->shown.removeLast();
    // An empty list: every key but 113 asks for a document first.
    form->SwitchToBelegGruppe(7);
    // Group 7 has no documents and no write right either. The message about the missing document
    // shows that this check comes before the one for the right, which is silent.
    dialogs.expect(MessageKind::Error, QStringLiteral("Legen Sie zuerst einen Datensatz an!"));
    key(Qt::Key_F8);
    EXPECT_EQ(editor->shown.size(), 3);
}

TEST_F(TFormBelegeTest, StatusColoursFollowTheStatusLevel) {
    show();
    form->SwitchToBelegGruppe(4);
    // The column is looked up by field name because its place depends on the layout; -1 stops the
    // test before a wrong cell is examined.
    const int column = [&] {
        const vx::ui::GridLayout l = form->DBGridBelege->gridLayout();
        for (int i = 0; i < l.size(); ++i)
            if (l[i].fieldName == QLatin1String("StatusText"))
                return i;
        return -1;
    }();
    ASSERT_GE(column, 0);
    // Row 0 is invoice 1 (status 1: level 1), row 1 invoice 2 (status 8: level 3).
    EXPECT_EQ(form->DBGridBelege->cellStyle(0, column, false, true).foreground, QColor(Qt::red));
    EXPECT_EQ(form->DBGridBelege->cellStyle(1, column, false, true).foreground, QColor(0, 128, 0));
    // With the third argument true the colouring changes: level 3 moves to a brighter green in the
    // background, and the text of level 1 turns from red to black.
    EXPECT_EQ(form->DBGridBelege->cellStyle(1, column, true, true).background, QColor(0, 255, 0));
    EXPECT_EQ(form->DBGridBelege->cellStyle(0, column, true, true).foreground, QColor(Qt::black));
}

TEST_F(TFormBelegeTest, SearchBoxDateIsCompletedAndWrittenBack) {
    show();
    form->SwitchToBelegGruppe(4);
    form->ComboBoxIndex->setCurrentIndex(vx::documents::IndexDatum);
    form->ComboBoxIndexChange();
    form->EditSuchtext->setText(QStringLiteral("3.1.2026"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once and does not take the event over, so an event on the stack is
    // fine and the results can be read on the next line.
    QCoreApplication::sendEvent(form->EditSuchtext, &enter);
    EXPECT_EQ(form->EditSuchtext->text(), QStringLiteral("03.01.2026"));
    // Dates run one day ahead of the numbers, so 3 January belongs to invoice 2.
    EXPECT_EQ(current(), 2);
}

class ColumnFilesTest : public TFormBelegeTest {
protected:
    void write(const char* name, const char* field) {
        vx::ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(field);
        // Deliberately far too wide: loading must limit it to 2000, which a test checks after
        // reading the file back.
        c.width = 99999;
        ASSERT_TRUE(vx::ui::saveGridLayout(program.filePath(QString::fromLatin1(name)), {c}));
    }
    QStringList fields() {
        QStringList out;
        for (const vx::ui::ColumnLayout& c : form->DBGridBelege->gridLayout())
            out << c.fieldName;
        return out;
    }
};

TEST_F(ColumnFilesTest, TheScreenClassChoosesTheFileAndUnknownFieldsAreLeftOut) {
    write("BelCols0.conf", "Zeile2");
    write("BelCols1.conf", "MatchCode");
    make();
    form->LoadColumnLayout(0);
    EXPECT_EQ(fields(), QStringList{QStringLiteral("Zeile2")});
    EXPECT_EQ(form->DBGridBelege->gridLayout().first().width, 2000);
    form->LoadColumnLayout(1);
    EXPECT_EQ(fields(), QStringList{QStringLiteral("MatchCode")});
    // Without its own file, class 1 falls back to the file of class 0. The grid showed MatchCode
    // just before, so Zeile2 proves a fresh load and not a layout left standing.
    QFile::remove(program.filePath(QStringLiteral("BelCols1.conf")));
    form->LoadColumnLayout(1);
    EXPECT_EQ(fields(), QStringList{QStringLiteral("Zeile2")});
    // A file naming no field of the documents keeps the design columns.
    write("BelCols0.conf", "KeinFeld");
    // The grid had Zeile2 alone before this call, so finding StatusText means the design columns
    // were put back and the previous layout was not merely kept.
    form->LoadColumnLayout(0);
    EXPECT_TRUE(fields().contains(QStringLiteral("StatusText")));
    EXPECT_FALSE(fields().contains(QStringLiteral("KeinFeld")));
}

TEST_F(ColumnFilesTest, SavingOnA120DpiScreenWritesTheOneFile) {
    make();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Soll die derzeitige Darstellung der Belege für alle "
                                  "Arbeitsplätze gespeichert werden?"),
                   DialogResult::Yes);
    // The argument is the screen class and picks the file number, so class 1 must write
    // BelCols1.conf and leave BelCols0.conf absent.
    form->GridSaveClick(1);
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("BelCols1.conf"))));
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("BelCols0.conf"))));
    // Only employee 1 decides the layout of every workstation.
    vx::core::toolsGlobals().CurrentUserID = 2;
    form->GridSaveClick(0);
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("BelCols0.conf"))));
}

// The administrator adds a column from the field choice and removes the right one; another
// employee's handlers do nothing.
TEST_F(TFormBelegeTest, TheAdministratorAddsAndRemovesColumns) {
    show();
    vx::test::ScriptedWindows windows;
    int opened = 0;
    // The handler stands in for the user's input and counts the openings, so a refused click can
    // be recognised by opened staying at 0.
    windows.onModal(QStringLiteral("TDlgFeldAuswahl"), [&](vx::ui::Form& f) {
        auto& d = static_cast<vx::ui::TDlgFeldAuswahl&>(f);
        ++opened;
        d.ComboBoxFeld->setCurrentIndex(d.ComboBoxFeld->findText(QStringLiteral("Betreff")));
        // The spaces around the caption are intended: the new column's title must come out
        // trimmed, as "Betreff".
        d.EditBeschriftung->setText(QStringLiteral(" Betreff "));
        d.RadioButtonRight->setChecked(true);
        return DialogResult::Ok;
    });
    const vx::ui::GridLayout before = form->DBGridBelege->gridLayout();
    vx::core::toolsGlobals().CurrentUserID = 2;
    form->item(QStringLiteral("GridNew"))->trigger();
    form->item(QStringLiteral("GridDelete"))->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(form->DBGridBelege->gridLayout(), before);
    vx::core::toolsGlobals().CurrentUserID = 1;
    form->item(QStringLiteral("GridNew"))->trigger();
    ASSERT_EQ(opened, 1);
    vx::ui::GridLayout after = form->DBGridBelege->gridLayout();
    // Stops here if nothing was added, since the checks of last() below would otherwise examine an
    // old column.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.last().fieldName, QStringLiteral("Betreff"));
    EXPECT_EQ(after.last().title, QStringLiteral("Betreff"));
    EXPECT_EQ(after.last().alignment, vx::ui::ColumnAlignment::Right);
    const QString frage = QStringLiteral("Soll die Spalte \"Betreff\" wirklich entfernt werden?");
    // The two answers are used in order: No must leave the added column in place, and Yes must
    // then bring back exactly the layout from before.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No)
        .expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    form->item(QStringLiteral("GridDelete"))->trigger();
    EXPECT_EQ(form->DBGridBelege->gridLayout().size(), before.size() + 1);
    form->item(QStringLiteral("GridDelete"))->trigger();
    EXPECT_EQ(form->DBGridBelege->gridLayout(), before);
}

struct PositionColumnsCase {
    const char* name;
    const char* switches;
    int gruppe;
    // Field names separated by one space, in grid order, so a single comparison covers both the
    // choice of columns and their sequence.
    const char* shown;  // the fields of the shown position columns
};

class PositionColumnsTest : public TFormBelegeTest,
                            public ::testing::WithParamInterface<PositionColumnsCase> {};

// The edition decides the position columns and, in the special edition, the group which of
// them show.
TEST_P(PositionColumnsTest, TheEditionAndTheGroupChooseThePositionColumns) {
    const PositionColumnsCase& c = GetParam();
    // The switches are set before show() creates the form, so its columns are built for the
    // edition under test.
    setSystemSwitches(c.switches);
    show();
    form->SwitchToBelegGruppe(c.gruppe);
    QStringList shown;
    for (const vx::ui::ColumnLayout& col : form->DBGridBelegPositionen->gridLayout())
        if (col.visible)
            shown << col.fieldName;
    EXPECT_EQ(shown.join(u' ').toStdString(), c.shown);
}

// The three special cases differ by group: offers show Auflage1 where orders and invoices show
// Menge, and orders alone add ProduktionsStufe and AktionText. The standard case has its own price
// columns and no Vorkalkulation.
INSTANTIATE_TEST_SUITE_P(
    Table, PositionColumnsTest,
    ::testing::Values(
        PositionColumnsCase{"Standard", "Leistungen=0", 2,
                            "Pos Menge ArtikelIDa Multiplikator BezeichnungGrid EinzelPreis Rabatt "
                            "GesamtPreis"},
        PositionColumnsCase{"SpecialOffer", "Modus=4\nLeistungen=0\nObjekte=1", 1,
                            "Vorkalkulation Pos Auflage1 ArtikelIDa BezeichnungGrid Preis1 "
                            "PreiseinheitMenge PreisNetto"},
        PositionColumnsCase{"SpecialOrder", "Modus=4\nLeistungen=0\nObjekte=1", 2,
                            "Vorkalkulation Pos Menge ArtikelIDa BezeichnungGrid Preis1 "
                            "PreiseinheitMenge PreisNetto ProduktionsStufe AktionText"},
        PositionColumnsCase{"SpecialInvoice", "Modus=4\nLeistungen=0", 4,
                            "Vorkalkulation Pos Menge ArtikelIDa BezeichnungGrid Preis1 "
                            "PreiseinheitMenge PreisNetto"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
