/*
 * Drives the article editor through its keys, buttons and handlers and checks the result in the
 * article table, the controls and the messages shown. The base fixture saves two articles and
 * builds the editor on the first `show`, so a test can prepare settings and data beforehand.
 * Expected messages and modal windows are scripted before the action that raises them, because
 * their handlers run inside that call. Derived fixtures add sub-article numbers, other editions
 * and the block editor, whose text column and restriction column must stay paired line by line.
 */
#include "addresses/forms/PickerBinding.h"
#include "articles/ArticleNumberRules.h"
#include "articles/forms/ArticleBlockText.h"
#include "articles/forms/ArticleEditorRegistration.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/BlockTextMemo.h"
#include "articles/forms/TDlgArtikelCode.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "articles/pricing/ArtikelPreis.h"
#include "articles/pricing/PreisfindungEinstellungen.h"
#include "articles/tests/ArticleFixture.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/PageControl.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/forms/TDlgCheckList.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;
using State = vx::db::State;

// Shared by the two expectations of the duplicate test and compared as a whole text, including the
// single \r between the sentences.
const QString kDoppelt = QStringLiteral(
    "Es existiert bereits ein Artikel mit der Nummer \"A1\"!\rWas möchten Sie weiter tun?");

// Two saved articles and the editor over the article table, known to the rules as their editor.
class TFormArtikelMaskeTest : public vx::test::ArticleFixture {
protected:
    // The hook is a callable because the form does not exist yet: it yields null until `show` has
    // built the editor. Type 2 and the search term of A1, and type 1 of B2, are starting values
    // that later expectations rely on.
    explicit TFormArtikelMaskeTest(const QByteArray& switches = {}) : ArticleFixture(switches) {
        saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 2}, {"SuchBegriff", "Schraube"}});
        saveArticle(QStringLiteral("B2"), {{"ArtikelTyp", 1}});
        rules->hooks().editor = [this]() -> vx::articles::ArticleEditor* { return form.get(); };
    }
    // The order matters: an edit left open by a failed assertion is cancelled while the form still
    // exists, then the hook that captures this fixture is removed, because the rules belong to the
    // base class and outlive it. The registry is a shared instance and is emptied for the next
    // test.
    ~TFormArtikelMaskeTest() override {
        if (artikel().state() != State::Browse)
            artikel().cancel();
        rules->hooks().editor = nullptr;
        form.reset();
        vx::shell::ModuleRegistry::instance().clear();
    }

    // Creates the editor on the first call only; later calls show the same object again, which
    // lets a test close and reopen it. Data and settings that the editor should read while opening
    // must be in place before this call.
    TFormArtikelMaske& show() {
        if (!form)
            form = std::make_unique<TFormArtikelMaske>([this] { return rules.get(); });
        form->show();
        return *form;
    }
    // Hands the key straight to the form's preview handler and returns whether it was consumed.
    // The form must exist, so `show` comes first. Focus still counts, since the handler may act on
    // the focused control.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return form->previewKeyDown(e);
    }
    // A failed assertion leaves only this helper, not the calling test, so the test carries on
    // with whatever record is current.
    void onArticle(const QString& ida) { ASSERT_TRUE(artikel().findKey({ida})); }

    std::unique_ptr<TFormArtikelMaske> form;
    vx::test::ScriptedWindows windows;
};

// Esc on a new record: unchanged it goes without a question; changed, the question is asked
// and Cancel keeps the record and the window.
TEST_F(TFormArtikelMaskeTest, EscOnNewRecordAsksOnlyWhenChanged) {
    show();
    ASSERT_TRUE(key(Qt::Key_F2));
    ASSERT_EQ(artikel().state(), State::Insert);
    EXPECT_FALSE(artikel().modified());
    // Bringing the bound controls up to date must not mark the new record as modified; otherwise
    // the Esc below would ask about a record nobody has touched.
    vx::ui::updateBoundControls(artikel());
    EXPECT_FALSE(artikel().modified());
    EXPECT_EQ(form->focusWidget(), form->EditNummer);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(artikel().state(), State::Browse);
    // The silent path: the record is given up and no message has been shown up to this point.
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());

    ASSERT_TRUE(key(Qt::Key_F2));
    f("Bezeichnung").setValue(QStringLiteral("Neu"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Artikel speichern?"),
                   DialogResult::Cancel);
    EXPECT_TRUE(key(Qt::Key_Escape));
    // Cancel leaves both the insert state and the window, so the same record can be declined with
    // No right afterwards.
    EXPECT_EQ(artikel().state(), State::Insert);
    EXPECT_TRUE(form->isVisible());

    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Artikel speichern?"),
                   DialogResult::No);
    EXPECT_TRUE(key(Qt::Key_Escape));
    EXPECT_EQ(artikel().state(), State::Browse);
}

TEST_F(TFormArtikelMaskeTest, ChangedArticleAsksForTheChange) {
    show();
    editArticle(QStringLiteral("A1"));
    f("SuchBegriff").setValue(QStringLiteral("Mutter"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::Yes);
    // `AskSaveArticle` returns true once the question is settled and the caller may go on. With
    // Yes the record has been posted by then, hence the browse state and the stored "Mutter".
    EXPECT_TRUE(form->AskSaveArticle());
    EXPECT_EQ(artikel().state(), State::Browse);
    onArticle(QStringLiteral("A1"));
    EXPECT_EQ(f("SuchBegriff").asString(), "Mutter");
}

// A blank and a dot never reach the number field; other keys do.
TEST_F(TFormArtikelMaskeTest, BlankAndDotRefusedInNumbers) {
    show();
    ASSERT_TRUE(key(Qt::Key_F2));
    // The keys are sent one by one because the refusal works on typed characters: "a b.c" loses
    // its blank and dot, and the rest is put into capitals, giving "ABC".
    QTest::keyClicks(form->EditNummer, QStringLiteral("a b.c"));
    EXPECT_EQ(form->EditNummer->text(), "ABC");
    // The replacement number is an article number too and must follow the same filter: "x.1 "
    // becomes "X1".
    auto* ersatz = qobject_cast<QLineEdit*>(form->control(QStringLiteral("ErsatzIDa")));
    ASSERT_NE(ersatz, nullptr);
    QTest::keyClicks(ersatz, QStringLiteral("x.1 "));
    EXPECT_EQ(ersatz->text(), "X1");
}

// A new article with a number in use: "&Nummer ändern" goes back to the number, "&Artikel
// anzeigen" gives the new record up and shows the existing article.
TEST_F(TFormArtikelMaskeTest, DuplicateNumberOffersShowOrChange) {
    show();
    ASSERT_TRUE(key(Qt::Key_F2));
    // The number is typed in small letters, so "a1" has to be recognised as the stored "A1" for
    // the question to appear.
    form->EditNummer->setFocus();
    QTest::keyClicks(form->EditNummer, QStringLiteral("a1"));
    // No belongs to the second button, "&Nummer ändern": the exit rule returns false, the record
    // stays in insert state and the focus stays in the number field.
    dialogs.expect(MessageKind::Confirmation, kDoppelt, DialogResult::No);
    EXPECT_FALSE(form->EditNummerExit());
    EXPECT_EQ(artikel().state(), State::Insert);
    EXPECT_EQ(form->focusWidget(), form->EditNummer);
    const auto& shown = dialogs.transcript();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().buttonTexts,
              QStringList({QStringLiteral("&Artikel anzeigen"), QStringLiteral("&Nummer ändern")}));

    // The save runs the exit rule first and does not post the duplicate.
    dialogs.expect(MessageKind::Confirmation, kDoppelt, DialogResult::Yes);
    // Yes belongs to "&Artikel anzeigen". The save still reports false because nothing was stored:
    // the new record is dropped and the cursor moves to the existing A1, of which there is still
    // exactly one row.
    EXPECT_FALSE(form->SaveRecord());
    EXPECT_EQ(artikel().state(), State::Browse);
    EXPECT_EQ(f("IDa").asString(), "A1");
    EXPECT_EQ(rowsOf(artikel(), "IDa", QStringLiteral("A1")), 1);
}

// Ctrl+Enter and Ctrl+PgDn move on by area, Ctrl+PgUp back.
TEST_F(TFormArtikelMaskeTest, CtrlEnterRoutes) {
    show();
    // The areas form a ring: number and search code share the first, the reorder level is the
    // second and the pages are the third. Going forward from the pages leads to the search code,
    // and going back from the number leads to the pages. "Gewicht" stands for a control inside a
    // page.
    const struct {
        QWidget* from;
        int key;
        QWidget* to;
    } routes[] = {
        {form->EditNummer, Qt::Key_Return, form->EditMeldebestand},
        {form->EditMeldebestand, Qt::Key_Return, form->PageControl},
        {form->control(QStringLiteral("Gewicht")), Qt::Key_Return, form->EditSuchCode},
        {form->EditNummer, Qt::Key_PageDown, form->EditMeldebestand},
        {form->EditMeldebestand, Qt::Key_PageUp, form->EditSuchCode},
        {form->EditNummer, Qt::Key_PageUp, form->PageControl},
        {form->control(QStringLiteral("Gewicht")), Qt::Key_PageUp, form->EditMeldebestand},
    };
    for (const auto& r : routes) {
        // Each route sets its own starting focus and checks it first, so one failed jump does not
        // shift the routes after it.
        form->activateWindow();
        r.from->setFocus();
        ASSERT_EQ(form->focusWidget(), r.from) << r.from->objectName().toStdString();
        EXPECT_TRUE(key(r.key, Qt::ControlModifier));
        QWidget* now = form->focusWidget();
        // The target may be a container such as the page control, where the focus lands on a
        // child; being an ancestor of the focused widget therefore counts as reached.
        EXPECT_TRUE(now == r.to || r.to->isAncestorOf(now))
            << r.from->objectName().toStdString() << " " << r.key;
    }
}

// A set may not be an element of another set; other types are taken.
TEST_F(TFormArtikelMaskeTest, SetRefusedWhileUsedAsElement) {
    // A1 becomes an element of B2, which is what forbids making A1 a set.
    vx::test::addPlain(*dm->TBaugruppen, {{"ArtikelIDa", "B2"}, {"UnterArtikelIDa", "A1"}});
    show();
    editArticle(QStringLiteral("A1"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der Artikel wird als Element verwendet und darf daher selber "
                                  "kein Set-Artikel sein!"));
    // List index and stored type differ by one: index 4 would store type 5, the set. After the
    // refusal the field keeps 2 and the list must return to index 1; index 5 then passes and
    // stores 6.
    form->ComboBoxTypChange(4);
    EXPECT_EQ(f("ArtikelTyp").asInteger(), 2);
    EXPECT_EQ(form->ComboBoxTyp->currentIndex(), 1);
    form->ComboBoxTypChange(5);
    EXPECT_EQ(f("ArtikelTyp").asInteger(), 6);
}

TEST_F(TFormArtikelMaskeTest, TypeListShowsTheStoredTypeWhileBrowsing) {
    show();
    onArticle(QStringLiteral("A1"));
    // The list is moved before the handler is called, as a user's choice would do. Since the
    // record is only being browsed, the handler has to put the list back to index 1 for the stored
    // type 2 and leave the field alone.
    form->ComboBoxTyp->setCurrentIndex(6);
    form->ComboBoxTypChange(6);
    EXPECT_EQ(form->ComboBoxTyp->currentIndex(), 1);
    EXPECT_EQ(f("ArtikelTyp").asInteger(), 2);
}

// A copy keeps the description but not what belongs to the original's stock and shop.
TEST_F(TFormArtikelMaskeTest, CopyClearsTheOriginalsValues) {
    show();
    editArticle(QStringLiteral("A1"));
    // Stock, last purchase price and shop status are given values so that their clearing can be
    // seen. "Gewicht" is the counterexample that must survive the copy.
    f("Bestand").setValue(5.0);
    f("EKLetzter").setValue(1.5);
    f("ShopStatus").setValue(3);
    f("Gewicht").setValue(2.0);
    artikel().post();
    form->ToolButtonCopy->click();
    ASSERT_EQ(artikel().state(), State::Insert);
    // The copy still carries the number A1, which is in use. That is why the focus has to end in
    // the number field: the number must be changed before the copy can be saved.
    EXPECT_EQ(f("IDa").asString(), "A1");
    EXPECT_EQ(f("SuchBegriff").asString(), "Schraube");
    EXPECT_TRUE(f("Bestand").isNull());
    EXPECT_TRUE(f("EKLetzter").isNull());
    // The shop status goes back to 0 and not to null, unlike the stock and the last purchase
    // price.
    EXPECT_EQ(f("ShopStatus").asInteger(), 0);
    EXPECT_DOUBLE_EQ(f("Gewicht").asFloat(), 2.0);
    EXPECT_EQ(form->focusWidget(), form->EditNummer);
}

// Discount eligibility needs cash-discount eligibility.
TEST_F(TFormArtikelMaskeTest, EligibilityPair) {
    show();
    editArticle(QStringLiteral("A1"));
    // Both flags start off, so each click shows the dependency in one direction: switching the
    // discount on pulls the cash discount along, and switching the cash discount off takes the
    // discount with it.
    f("SkontoFaehig").setValue(false);
    f("RabattFaehig").setValue(false);
    form->CheckBoxRabattFaehig->click();
    EXPECT_TRUE(f("RabattFaehig").asBoolean());
    EXPECT_TRUE(f("SkontoFaehig").asBoolean());
    form->CheckBoxSkontoFaehig->click();
    EXPECT_FALSE(f("SkontoFaehig").asBoolean());
    EXPECT_FALSE(f("RabattFaehig").asBoolean());
}

// "+" and "-" move the date of new prices by a day; a typed date is taken on leaving.
TEST_F(TFormArtikelMaskeTest, NewPriceDate) {
    show();
    editArticle(QStringLiteral("A1"));
    form->EditNeuePreiseAb->setText(QStringLiteral("31.12.2026"));
    // Setting the text does not move the focus, so the exit handler that turns the text into a
    // date is called by hand.
    form->EditNeuePreiseAbExit();
    EXPECT_EQ(f("NeuePreiseAb").asDate(), QDate(2026, 12, 31));
    // The steps cross a year end in both directions: 31.12.2026 plus one day is 01.01.2027, and
    // two days back from there is 30.12.2026. The sign must work as a command and not end up in
    // the text.
    QTest::keyClick(form->EditNeuePreiseAb, Qt::Key_Plus);
    EXPECT_EQ(f("NeuePreiseAb").asDate(), QDate(2027, 1, 1));
    EXPECT_EQ(form->EditNeuePreiseAb->text(), "01.01.2027");
    QTest::keyClick(form->EditNeuePreiseAb, Qt::Key_Minus);
    QTest::keyClick(form->EditNeuePreiseAb, Qt::Key_Minus);
    EXPECT_EQ(f("NeuePreiseAb").asDate(), QDate(2026, 12, 30));
}

// A scheme with codes (1, 3, 0, 0, 0): its "Brutto" in row 1, "Menge" with its quantity in
// row 2, the article's own code lists in rows 3 to 5.
TEST_F(TFormArtikelMaskeTest, ScaleRowsFollowTheScheme) {
    // Codes not named here count as 0, meaning the scheme leaves those rows to the article. Field
    // names count from 1 and the control arrays from 0, so "Code2" and "Menge2" show up at index
    // 1.
    vx::test::addPlain(*dm->TPreisfindung,
                       {{"IDa", "PF"}, {"Code1", 1}, {"Code2", 3}, {"Menge2", 1000.0}});
    // Two decimals for quantities turn the stored 1000.0 into "1.000,00" in the scheme's quantity
    // field.
    dm->Mandant.NachKommaMenge = 2;
    editArticle(QStringLiteral("A1"));
    f("PreisFindungIDa").setValue(QStringLiteral("PF"));
    f("StaffelCode3").setValue(3);
    f("StaffelCode4").setValue(1);
    artikel().post();
    show();
    EXPECT_FALSE(form->SchemeCode[0]->isHidden());
    EXPECT_EQ(form->SchemeCode[0]->text(), "Brutto");
    EXPECT_TRUE(form->SchemeMenge[0]->isHidden());
    EXPECT_EQ(form->SchemeCode[1]->text(), "Menge");
    EXPECT_FALSE(form->SchemeMenge[1]->isHidden());
    EXPECT_EQ(form->SchemeMenge[1]->text(), "1.000,00");
    // Index 2 to 4 are rows 3 to 5: with no code from the scheme, its text is hidden and the
    // article's own drop-down takes the place.
    for (int n = 2; n < 5; ++n) {
        EXPECT_TRUE(form->SchemeCode[n]->isHidden()) << n;
        EXPECT_FALSE(form->StaffelCode[n]->isHidden()) << n;
    }
    // The article's code 3 in row 3 shows the quantity field instead of the label, while code 1 in
    // row 4 keeps the label. Quantity and label share a row, so they must not both be visible.
    EXPECT_FALSE(form->StaffelMenge[2]->isHidden());
    EXPECT_TRUE(form->LabelStaffel[2]->isHidden());
    EXPECT_FALSE(form->LabelStaffel[3]->isHidden());
}

TEST_F(TFormArtikelMaskeTest, MissingSchemeIsReportedAndShownAsNone) {
    editArticle(QStringLiteral("A1"));
    f("PreisFindungIDa").setValue(QStringLiteral("WEG"));
    // Expected before `show`, because the scheme is looked up while the editor opens. The edit is
    // left open so that the unknown scheme is never posted.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Preisfindungs-Formel \"WEG\" nicht gefunden!"));
    show();
    // With no scheme found, all five rows fall back to the article's own code lists, just as if
    // none had been chosen.
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(form->StaffelCode[n]->isHidden()) << n;
    artikel().cancel();
}

TEST_F(TFormArtikelMaskeTest, MassPriceButtonWaitsForItsDialog) {
    show();
    // Nothing in this test provides the mass price dialog, so the button must stay disabled
    // instead of leading nowhere.
    EXPECT_FALSE(form->ButtonMassenPreise->isEnabled());
}

// "Preise neu berechnen" is there with the mass price functions, for an article with a number.
TEST_F(TFormArtikelMaskeTest, PriceRecalculationRunsTheMassFunctionsCommand) {
    show();
    EXPECT_FALSE(form->ButtonKalk->isEnabled());
    QList<QWidget*> origins;
    vx::ui::catalogue().addCommand(QStringLiteral("ButtonKalk"),
                                   [&origins](QWidget* origin) { origins << origin; });
    // The command is added while the editor is open; closing and showing it again lets the button
    // find its command and become enabled.
    form->close();
    show();
    ASSERT_TRUE(form->ButtonKalk->isEnabled());
    onArticle(QStringLiteral("A1"));
    form->ButtonKalk->click();
    // An appended record has no number yet, so the second click must not run the command. The list
    // of origins therefore holds one entry, from the click on A1, and that entry is the form.
    artikel().append();
    form->ButtonKalk->click();
    artikel().cancel();
    EXPECT_EQ(origins, QList<QWidget*>({form.get()}));
    // The command refers to a local list and has to leave the shared catalogue before that list
    // goes out of scope.
    vx::ui::catalogue().removeCommand(QStringLiteral("ButtonKalk"));
}

// The purchase prices by the employee's display mode: plain, coded and hidden.
TEST_F(TFormArtikelMaskeTest, PurchasePricesFollowTheDisplayMode) {
    // One row per display mode. Mode 1 shows the calculated price through its coded field and
    // under another label, mode 2 hides the prices, and mode 0 shows everything including the
    // purchase page.
    const struct {
        int mode;
        bool durch, berechnet, einkauf;
        const char *label, *field;
    } cases[] = {{1, false, true, false, "Beschaffung", "EKNettoBerechnetCode"},
                 {2, false, false, false, "rech. Netto EK", "EKNettoBerechnet"},
                 {0, true, true, true, "rech. Netto EK", "EKNettoBerechnet"}};
    const int before = vx::shell::listenEinstellungen().EKPreisModus;
    show();
    for (const auto& c : cases) {
        // The setting is shared state, so `ApplyPreisAnzeige` has to be called after each change
        // to bring the open editor in line. The previous mode is put back after the loop, so it
        // does not carry over into other tests.
        vx::shell::listenEinstellungen().EKPreisModus = c.mode;
        form->ApplyPreisAnzeige();
        EXPECT_EQ(!form->EditEKDurch->isHidden(), c.durch) << c.mode;
        EXPECT_EQ(!form->LabelEKLetzter->isHidden(), c.durch) << c.mode;
        EXPECT_EQ(!form->EditEKNettoBerechnet->isHidden(), c.berechnet) << c.mode;
        EXPECT_EQ(form->LabelEKNettoBerechnet->text(), QString::fromUtf8(c.label)) << c.mode;
        EXPECT_EQ(form->EditEKNettoBerechnet->dataField(), QLatin1String(c.field)) << c.mode;
        EXPECT_EQ(form->PageControl->isPageVisible(TFormArtikelMaske::TabSheetEinkauf), c.einkauf)
            << c.mode;
    }
    vx::shell::listenEinstellungen().EKPreisModus = before;
}

// The settings name the warranty and identifier controls: a second identifier with its own list
// gets a picker, a third without one a plain field; a warranty text with "#" loses it, and with
// only it set the maker box goes.
TEST_F(TFormArtikelMaskeTest, SettingsNameTheWarrantyAndIdentifierControls) {
    vx::core::ArtikelIni& ini = DatenModulIni()->Artikel;
    // A full copy, not a reference: `ini` refers to the shared settings that are changed below,
    // and `before` is what restores them.
    const vx::core::ArtikelIni before = ini;
    ini.GarantieMonate = QStringLiteral("#Gewährleistung");
    ini.Kennung = QStringLiteral("Serie");
    ini.Kennung2 = QStringLiteral("Farbe");
    ini.Kennung2L = true;
    ini.Kennung3 = QStringLiteral("Größe");
    ini.Kennung3L = false;
    // The setting counts price columns from 1 and the labels count from 0, so entry 2 names the
    // label at index 1 and appears in the tooltip of "EditPreis2".
    ini.Staffel[2] = QStringLiteral("Händler");
    show();
    // Restored right after opening and before the checks, so no failure can leave the changed
    // settings behind. The checks then show that the controls took their names when the editor was
    // shown.
    ini = before;
    EXPECT_EQ(form->LabelGarantieMonate->text(), "Gewährleistung");
    EXPECT_TRUE(form->CheckBoxGarantieHersteller->isHidden());
    EXPECT_EQ(form->ButtonKennung->text(), "Serie");
    auto* pick2 = form->findChild<QPushButton*>(QStringLiteral("ButtonKennung2"));
    auto* pick3 = form->findChild<QPushButton*>(QStringLiteral("ButtonKennung3"));
    EXPECT_EQ(pick2->text(), "Farbe");
    // Picker and plain field exclude each other: with its own list the second identifier shows the
    // button and hides the edit field, and without one the third does the reverse.
    EXPECT_FALSE(pick2->isHidden());
    EXPECT_TRUE(form->EditKennung2->isHidden());
    EXPECT_TRUE(pick3->isHidden());
    EXPECT_EQ(form->LabelKennung3->text(), "Größe");
    EXPECT_FALSE(form->EditKennung3->isHidden());
    EXPECT_EQ(form->LabelStaffel[1]->text(), "Händler");
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("EditPreis2"))->toolTip(), "Händler - 2");
    // Without the shop the shop page is not offered.
    EXPECT_FALSE(form->PageControl->isPageVisible(TFormArtikelMaske::TabSheetWebShop));
}

// Leaving the text fills an empty search term from its first paragraph; a double click clears
// the reserved stock while editing only.
TEST_F(TFormArtikelMaskeTest, SearchTermFromTheTextAndReservedStockCleared) {
    show();
    editArticle(QStringLiteral("B2"));
    // The search term has to be empty, since only then is it filled. "Mutter M8" is the part
    // before the line break, and "verzinkt" must not come along.
    f("SuchBegriff").clear();
    f("Reserviert").setValue(4.0);
    form->MemoBezeichnung->setPlainText(QStringLiteral("Mutter M8\r\nverzinkt"));
    form->MemoBezeichnungExit();
    EXPECT_EQ(f("SuchBegriff").asString(), "Mutter M8");
    // The second exit finds a search term already there and must not overwrite it, although the
    // text has changed.
    form->MemoBezeichnung->setPlainText(QStringLiteral("Anders"));
    form->MemoBezeichnungExit();
    EXPECT_EQ(f("SuchBegriff").asString(), "Mutter M8");
    QTest::mouseDClick(form->EditReserviert, Qt::LeftButton);
    EXPECT_TRUE(f("Reserviert").isNull());
    artikel().cancel();
    onArticle(QStringLiteral("B2"));
    // The same double click while browsing must not open an edit on its own; the state shows that
    // nothing was started.
    QTest::mouseDClick(form->EditReserviert, Qt::LeftButton);
    EXPECT_EQ(artikel().state(), State::Browse);
}

// The text test shows the text as each of the four document kinds prints it.
TEST_F(TFormArtikelMaskeTest, TextTestShowsTheFourDocumentKinds) {
    show();
    onArticle(QStringLiteral("A1"));
    // One message per document kind, each made of its heading, a \r and the text. A text without
    // marker lines is the same for all four.
    for (const char* kopf : {"Angebot:\r", "Auftragstasche:\r", "Lieferschein:\r", "Rechnung:\r"})
        dialogs.expect(MessageKind::Information,
                       QString::fromUtf8(kopf) + f("Bezeichnung").asString());
    form->ButtonCheckText->click();
}

// Blocks marked for other kinds and internal ones stay out of each kind's preview.
TEST_F(TFormArtikelMaskeTest, TextTestLeavesOutTheBlocksOfOtherKindsAndInternalOnes) {
    show();
    onArticle(QStringLiteral("A1"));
    artikel().edit();
    // "Kopf" stands before the first marker and so belongs to every kind. A marker line applies to
    // the lines below it until the next marker, and the marker itself is not printed.
    f("Bezeichnung")
        .setValue(
            QStringLiteral("Kopf\r\n^A\r\nNur Angebot\r\n^L\r\nNur Lieferschein\r\n^I\r\nIntern"));
    const struct {
        const char* kopf;
        const char* text;
    } arten[] = {{"Angebot:\r", "Kopf\r\nNur Angebot"},
                 {"Auftragstasche:\r", "Kopf"},
                 {"Lieferschein:\r", "Kopf\r\nNur Lieferschein"},
                 {"Rechnung:\r", "Kopf"}};
    for (const auto& a : arten)
        dialogs.expect(MessageKind::Information,
                       QString::fromUtf8(a.kopf) + QString::fromUtf8(a.text));
    form->ButtonCheckText->click();
    // All four previews must have come up; a missing one would otherwise leave its expectation
    // unused without being noticed here.
    dialogs.verifyAllUsed();
    artikel().cancel();
}

// The remembered article of the list becomes the replacement, which locks this one, or the
// option; without one the editor says so.
TEST_F(TFormArtikelMaskeTest, ReplacementAndOptionTakeTheRememberedArticle) {
    QString gemerkt;
    // The callback reads `gemerkt` by reference, so one hook serves both cases: first an empty
    // number, later "B2".
    rules->hooks().gemerkterArtikel = [&gemerkt] { return gemerkt; };
    show();
    editArticle(QStringLiteral("A1"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Sie haben derzeit keinen Artikel gemerkt."));
    form->ButtonErsatzIDa->click();
    // With nothing remembered the message is all that happens, and the replacement stays null.
    EXPECT_TRUE(f("ErsatzIDa").isNull());
    gemerkt = QStringLiteral("B2");
    form->ButtonErsatzIDa->click();
    EXPECT_EQ(f("ErsatzIDa").asString(), "B2");
    // Naming a replacement also locks the article being edited. The option taken from the second
    // button is stored in a field of its own.
    EXPECT_TRUE(f("Gesperrt").asBoolean());
    form->SpeedButton1->click();
    EXPECT_EQ(f("OptionsArtikelIDa").asString(), "B2");
    artikel().cancel();
    // The hook refers to a local string, while the rules live on until the fixture is torn down,
    // so it is removed before the string goes.
    rules->hooks().gemerkterArtikel = nullptr;
}

// The number fields take scans of article numbers, the EAN code field takes none; the
// filters go with the window.
TEST_F(TFormArtikelMaskeTest, NumberFieldsGoThroughTheScannerFilter) {
    QHash<QObject*, QChar> watched;
    QList<QPointer<QObject>> filters;
    // The hook stands in for the scanner: it records the expected character for each control and
    // returns a filter object. The filter is a child of its control, and the guarded pointers
    // notice when it is deleted.
    rules->hooks().scannerPruefen = [&](QObject* control, QChar expected) {
        watched.insert(control, expected);
        filters << new QObject(control);
        return filters.back().data();
    };
    show();
    EXPECT_EQ(watched.size(), 4);
    EXPECT_EQ(watched.value(form->EditNummer), QLatin1Char('2'));
    EXPECT_EQ(watched.value(form->EditErsatzIDa), QLatin1Char('2'));
    EXPECT_EQ(watched.value(form->EditOptionsArtikelIDa), QLatin1Char('2'));
    // Looking up a missing key would give a null character as well, so the entry must be shown to
    // exist before its null value says anything.
    ASSERT_TRUE(watched.contains(form->EditEANCode));
    EXPECT_TRUE(watched.value(form->EditEANCode).isNull());
    form->close();
    // The form object and its controls still exist after `close`, so a cleared pointer proves that
    // closing removed the filter and not the destruction of its parent.
    for (const QPointer<QObject>& filter : filters)
        EXPECT_TRUE(filter.isNull());
    rules->hooks().scannerPruefen = nullptr;
}

// The sub-article number parts of an article: refusals before the dialog, a part and a value
// saved through it, the full number, and a part deleted with its values.
class SubArticleTest : public TFormArtikelMaskeTest {
protected:
    // The editor is handed its number rules through a callable after it has been shown, and A1 is
    // made the current article so that new parts belong to it.
    SubArticleTest() {
        numbers.install();
        show();
        form->setNumberRules([this] { return &numbers; });
        onArticle(QStringLiteral("A1"));
    }
    // Runs before the base destructor and drops a part or value left half entered by a failed
    // test, just as the base does for the article.
    ~SubArticleTest() override {
        for (vx::db::Table* t : {dm->TArtikelCode, dm->TArtikelCodeWerte})
            if (t->state() != State::Browse)
                t->cancel();
    }
    vx::db::Table& code() { return *dm->TArtikelCode; }
    vx::db::Table& werte() { return *dm->TArtikelCodeWerte; }
    // Adds a part of `laenge` characters through the dialog; false when it was not saved.
    bool addPart(int laenge, const QString& name = QStringLiteral("Farbe")) {
        // Filled by the handler, which runs during the click below. If the dialog never opens, it
        // stays false and the part counts as not saved.
        bool saved = false;
        windows.onModal("TDlgArtikelCode", [&](vx::ui::Form& f) {
            auto& dlg = static_cast<TDlgArtikelCode&>(f);
            EXPECT_EQ(dlg.windowTitle(), " Teilartikelnummer definieren");
            EXPECT_EQ(dlg.helpCode(), 81000);
            QTest::keyClicks(dlg.EditNummer, QString::number(laenge));
            QTest::keyClicks(dlg.EditBezeichnung, name);
            saved = dlg.Speichern();
            // A refused part is still pending in the table, so it is given up explicitly before
            // the dialog closes.
            if (!saved)
                dlg.Abbrechen();
            return saved ? DialogResult::Ok : DialogResult::Cancel;
        });
        form->ButtonRNew->click();
        return saved;
    }
    vx::articles::ArticleNumberRules numbers{*dm};
};

TEST_F(SubArticleTest, RefusalsBeforeTheDialog) {
    dialogs.expect(MessageKind::Information, QStringLiteral("Legen Sie zuerst eine Kennung an!"));
    // Values hang on a part, so without any part the button for values is refused first.
    form->ButtonWNew->click();
    editArticle(QStringLiteral("A1"));
    dialogs.expect(MessageKind::Information, QStringLiteral("Speichern Sie zuerst den Artikel!"));
    // The same button refuses for two reasons: an article with an open edit must be saved first,
    // and an appended one without a number must be created first.
    form->ButtonRNew->click();
    artikel().cancel();
    artikel().append();
    dialogs.expect(MessageKind::Information, QStringLiteral("Legen Sie zuerst einen Artikel an!"));
    form->ButtonRNew->click();
    artikel().cancel();
    // The refusals must come before any window; a dialog that opened and closed again would appear
    // in this list.
    EXPECT_TRUE(windows.shown().isEmpty());
}

TEST_F(SubArticleTest, PartsAndValuesThroughTheDialog) {
    ASSERT_TRUE(addPart(3));
    ASSERT_EQ(code().recordCount(), 1);
    EXPECT_EQ(code().fieldByName(QStringLiteral("ArtikelIDa")).asString(), "A1");
    // The helper never touches the exact-length box, so this is the dialog's default. It is the
    // reason why a value for this part must have exactly three characters.
    EXPECT_TRUE(code().fieldByName(QStringLiteral("LaengeGenau")).asBoolean());
    // A new part takes its own ID as its position, which places later parts behind earlier ones as
    // long as the IDs grow.
    EXPECT_EQ(code().fieldByName(QStringLiteral("Position")).asInteger(),
              code().fieldByName(QStringLiteral("ID")).asInteger());
    // A value of the exact part must have its length; the dot never reaches the number.
    windows.onModal("TDlgArtikelCode", [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgArtikelCode&>(f);
        EXPECT_EQ(dlg.windowTitle(), " Möglichen Wert eingeben");
        EXPECT_TRUE(dlg.CheckBoxGenau->isHidden());
        QTest::keyClicks(dlg.EditNummer, QStringLiteral("r.t"));
        EXPECT_EQ(dlg.EditNummer->text(), "RT");
        QTest::keyClicks(dlg.EditBezeichnung, QStringLiteral("Rot"));
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Die Teil-Nummer muß genau 3 Zeichen lang sein!"));
        // "RT" has two characters and the part demands three, so the save is refused and the
        // dialog stays usable. Selecting all first lets "rot" replace the old text instead of
        // being appended to it.
        EXPECT_FALSE(dlg.Speichern());
        dlg.EditNummer->selectAll();
        QTest::keyClicks(dlg.EditNummer, QStringLiteral("rot"));
        EXPECT_TRUE(dlg.Speichern());
        return DialogResult::Ok;
    });
    form->ButtonWNew->click();
    EXPECT_EQ(werte().recordCount(), 1);
    EXPECT_FALSE(werte().fieldByName(QStringLiteral("EigeneZeile")).asBoolean());
    // The part goes with its values.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Unterartikelkennung löschen?"),
                   DialogResult::Yes);
    form->ButtonRDelete->click();
    EXPECT_EQ(code().recordCount(), 0);
    // The range is lifted before counting. With it still set, a count of zero could merely mean
    // that the values of another part are being looked at.
    werte().cancelRange();
    EXPECT_EQ(werte().recordCount(), 0);
}

// Number "A1" (2) with parts of 2 + 1 each: 2 + 3 · 3 = 11 leaves room, a part of 8 would
// reach 17 and is refused with the room left, and at 14 + 1 the number is full.
TEST_F(SubArticleTest, TheNumberFillsUp) {
    // Each part costs its length plus one: 2 for "A1" and three times 2 + 1 make 11.
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(addPart(2)) << n;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("In der Artikelnummer ist nur noch Platz für 4 Zeichen!"));
    // Five characters would give 11 + 5 + 1 = 17. The message offers 4, since 11 + 4 + 1 = 16
    // still fits. Three characters then bring the number to 15, and one more part with its extra
    // character would exceed 16.
    EXPECT_FALSE(addPart(5));
    ASSERT_TRUE(addPart(3));
    EXPECT_EQ(code().recordCount(), 4);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Die Artikelnummer ist voll, kein Platz für weitere "
                                  "Unternummern!"));
    // Clicked directly instead of through `addPart`, because a full number is refused before the
    // dialog opens and a prepared window handler would never be used.
    form->ButtonRNew->click();
    EXPECT_EQ(code().recordCount(), 4);
}

// The Sorvanta edition: crossing into the production type asks and, answered Yes, encodes the
// typed text; answered No, type and text stay.
class TFormArtikelMaskeBlockTest : public TFormArtikelMaskeTest {
protected:
    TFormArtikelMaskeBlockTest() : TFormArtikelMaskeTest("Modus=4\nLeistungen=0") {}
};

// The order-processing edition insures instead of counting volume points.
class TFormArtikelMaskeAuftragTest : public TFormArtikelMaskeTest {
protected:
    TFormArtikelMaskeAuftragTest() : TFormArtikelMaskeTest("Modus=2") {}
};

TEST_F(TFormArtikelMaskeAuftragTest, VolumePointsBecomeTheInsuredValue) {
    show();
    EXPECT_EQ(form->LabelVolumenPunkte->text(), "Versicherungswert");
}

TEST_F(TFormArtikelMaskeBlockTest, EditionHidesTheLabellingAndListsPriceUnits) {
    show();
    // In this edition the labelling field disappears and the unit button changes both its caption
    // and the picker routine behind it, so that caption and list stay in step.
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("EditBeschriftung"))->isHidden());
    EXPECT_EQ(form->findChild<QPushButton*>(QStringLiteral("ButtonMengenEinheit"))->text(),
              "Preiseinheit");
    EXPECT_EQ(form->pickers().entry(QStringLiteral("MengenEinheitIDa"))->routine,
              "PreiseinheitWaehlen");
    EXPECT_EQ(form->LabelVolumenPunkte->text(), "Volumenpunkte");
}

TEST_F(TFormArtikelMaskeBlockTest, DecliningTheProductionQuestionKeepsTypeAndText) {
    show();
    // Index 3 carries the type number 4 in its text, which shows the offset of one between list
    // index and stored type.
    EXPECT_EQ(form->ComboBoxTyp->itemText(3), "4 - Produktions-Artikel");
    editArticle(QStringLiteral("A1"));
    f("Bezeichnung").setValue(QStringLiteral("T:Druck rot"));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Artikel in einen Produktion-Artikel umwandeln?"),
                   DialogResult::No);
    // The question comes before anything is written. After No the field still holds 2, and the
    // list must jump back to index 1 to match it.
    form->ComboBoxTypChange(3);
    EXPECT_EQ(f("ArtikelTyp").asInteger(), 2);
    EXPECT_EQ(form->ComboBoxTyp->currentIndex(), 1);
    EXPECT_EQ(f("Bezeichnung").asString(), "T:Druck rot");

    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Artikel in einen Produktion-Artikel umwandeln?"),
                   DialogResult::Yes);
    form->ComboBoxTypChange(3);
    EXPECT_EQ(f("ArtikelTyp").asInteger(), 4);
    // After Yes the typed "T:" prefix is replaced by a marker byte and the separator character 2,
    // and "Druck rot" follows unchanged.
    EXPECT_EQ(f("Bezeichnung").asString(),
              QString(QChar(0x84)) + QChar(2) + QStringLiteral("Druck rot"));

    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sind sie sicher, dass Sie aus dem Produktions-Artikel einen "
                                  "normalen Artikel machen wollen?"),
                   DialogResult::Yes);
    // The way back asks as well, because it costs the text: the type becomes 2 again and the
    // description is empty afterwards.
    form->ComboBoxTypChange(1);
    EXPECT_EQ(f("ArtikelTyp").asInteger(), 2);
    EXPECT_TRUE(f("Bezeichnung").asString().isEmpty());
}

// The user's way: F2 on the article list opens the editor on a new article, which is typed,
// saved with F2 and then found by price finding as a document position would ask for it.
TEST_F(TFormArtikelMaskeTest, NewArticleFromTheListIsSavedAndPriced) {
    // VAT rate and currency must exist before the article is priced. With a conversion factor of
    // 1.0 the entered price comes out unchanged.
    vx::test::addPlain(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
    vx::test::addPlain(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}});
    vx::articles::registerArticleEditor(vx::ui::catalogue(), [this] { return rules.get(); });
    vx::articles::registerArticleList(vx::ui::catalogue());
    // Here the registered editor is used, not the fixture's own form, which stays null. The `key`
    // helper would dereference it, so the key events are built by hand.
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    TFormArtikel* list = vx::articles::formArtikel();
    ASSERT_TRUE(list->ButtonArtikelMaske->isEnabled());
    list->show();
    int opened = 0;
    windows.onModal(QStringLiteral("TFormArtikelMaske"), [&](vx::ui::Form& w) {
        auto& editor = static_cast<TFormArtikelMaske&>(w);
        // Counts the openings, so that a handler that never ran is noticed after the key press;
        // its own checks would otherwise be skipped without a trace.
        ++opened;
        EXPECT_EQ(artikel().state(), State::Insert);
        EXPECT_EQ(editor.focusWidget(), editor.EditNummer);
        QTest::keyClicks(editor.EditNummer, QStringLiteral("neu-1"));
        editor.MemoBezeichnung->setFocus();
        QTest::keyClicks(editor.MemoBezeichnung, QStringLiteral("Winkel"));
        f("WaehrungIDa").setValue(QStringLiteral("EUR"));
        f("SpracheIDa").setValue(QStringLiteral("DE"));
        f("MwStSatzID").setValue(1);
        editor.EditVKNetto->setFocus();
        // The price is typed with a decimal comma and the focus stays in the field, so the save
        // has to take over text that has not been left yet.
        QTest::keyClicks(editor.EditVKNetto, QStringLiteral("2,50"));
        // F2 depends on the state: on the list and on a browsed record it starts a new article,
        // while in insert state it posts the record, which is why the state is browse afterwards.
        QKeyEvent save(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        EXPECT_TRUE(editor.previewKeyDown(save));
        EXPECT_EQ(artikel().state(), State::Browse);
        return DialogResult::Cancel;
    });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    list->previewKeyDown(f2);
    EXPECT_EQ(opened, 1);
    // Found under "NEU-1" although "neu-1" was typed, because the number field writes capitals.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("NEU-1")}));
    EXPECT_EQ(f("Bezeichnung").asString(), "Winkel");

    vx::articles::PreisfindungEinstellungen einstellungen;
    vx::articles::ArtikelPreisfindung pf({*dm->TArtikelLink, *dm->TPreisfindung, *dm->TWarengruppen,
                                          *dm->TWaehrungen, *dm->TMwStSaetze},
                                         einstellungen);
    vx::articles::PreisErgebnis out;
    // The price is worked out from the tables and not from the editor, so 2.5 shows that number,
    // currency, VAT rate and price were all stored.
    ASSERT_TRUE(pf.GetArtikelPreis(
        {QStringLiteral("NEU-1"), QStringLiteral("EUR"), 1, false, false, 0, 1, QDate(2026, 6, 1)},
        out));
    EXPECT_DOUBLE_EQ(out.preis, 2.5);

    // F3 shows the editor on the list's current article.
    windows.onModal(QStringLiteral("TFormArtikelMaske"), [&](vx::ui::Form& w) {
        ++opened;
        EXPECT_EQ(static_cast<TFormArtikelMaske&>(w).EditNummer->text(), "NEU-1");
        return DialogResult::Cancel;
    });
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    list->previewKeyDown(f3);
    EXPECT_EQ(opened, 2);
    vx::shell::ModuleRegistry::instance().runShutdown();
    // The shutdown has to release the editor of this run, so nobody can reach a destroyed window
    // through this function later.
    EXPECT_EQ(vx::articles::articleEditorOfRun(), nullptr);
}

// Ctrl+B on "rot" wraps it and leaves the nine characters selected; Ctrl+I types a marker.
TEST_F(TFormArtikelMaskeTest, PlainTextKeys) {
    show();
    editArticle(QStringLiteral("A1"));
    form->MemoBezeichnung->setPlainText(QStringLiteral("Farbe rot"));
    form->activateWindow();
    form->MemoBezeichnung->setFocus();
    QTextCursor c = form->MemoBezeichnung->textCursor();
    // Positions 6 to 9 cover "rot" behind the six characters of "Farbe " and its blank.
    c.setPosition(6);
    c.setPosition(9, QTextCursor::KeepAnchor);
    form->MemoBezeichnung->setTextCursor(c);
    EXPECT_TRUE(key(Qt::Key_B, Qt::ControlModifier));
    EXPECT_EQ(form->MemoBezeichnung->toPlainText(), "Farbe {B}rot{b}");
    EXPECT_EQ(form->MemoBezeichnung->textCursor().selectedText(), "{B}rot{b}");
    // Moving to the end drops the selection, so the next two markers are appended behind "{b}" and
    // the wrapped word stays as it is.
    form->MemoBezeichnung->moveCursor(QTextCursor::End);
    EXPECT_TRUE(key(Qt::Key_I, Qt::ControlModifier));
    EXPECT_TRUE(key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_EQ(form->MemoBezeichnung->toPlainText(), "Farbe {B}rot{b}^I{+}");
}

// "Bezeichnung" while browsing shows the check list read-only and changes nothing; while
// editing the chosen letters become marker lines.
TEST_F(TFormArtikelMaskeTest, IdentifierLettersFromTheCheckList) {
    show();
    onArticle(QStringLiteral("A1"));
    bool okShown = true;
    windows.onModal(QStringLiteral("TDlgCheckList"), [&](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgCheckList&>(w);
        // While browsing the list has no OK button, so nothing can be chosen for a record that is
        // not being edited.
        okShown = !dlg.ButtonOK->isHidden();
        return DialogResult::Cancel;
    });
    form->ButtonBezeichnung->click();
    EXPECT_FALSE(okShown);
    EXPECT_EQ(f("Bezeichnung").asString(), "Schraube");

    editArticle(QStringLiteral("A1"));
    windows.onModal(QStringLiteral("TDlgCheckList"), [&](vx::ui::Form& w) {
        auto& dlg = static_cast<TDlgCheckList&>(w);
        // Entries 1 and 4 yield the letters T and I. They are appended in list order, each on a
        // line of its own, with no break after the last.
        dlg.CheckListBox->item(1)->setCheckState(Qt::Checked);
        dlg.CheckListBox->item(4)->setCheckState(Qt::Checked);
        dlg.ButtonOKClick();
        // The result comes from the dialog's own OK handler, so the editor sees the same answer as
        // after a real click.
        return dlg.modalResult();
    });
    form->ButtonBezeichnung->click();
    EXPECT_EQ(f("Bezeichnung").asString(), "Schraube\r\n^T\r\n^I");
}

// A production article of three lines in two blocks, its text in the two columns.
class BlockEditorTest : public TFormArtikelMaskeBlockTest {
protected:
    BlockEditorTest() {
        // The production text is posted first, so the editor loads it from a saved record when
        // shown. Posting ends the edit, which is why a second one is opened for the tests. Waiting
        // for the active window matters because the key handling depends on focus.
        editArticle(QStringLiteral("A1"));
        f("ArtikelTyp").setValue(4);
        f("Bezeichnung").setValue(stored());
        artikel().post();
        show();
        editArticle(QStringLiteral("A1"));
        memo = form->blockText().MemoText;
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        memo->setFocus();
    }
    // A block starts with a marker byte and the separator, and its lines each end in \r\n. This
    // text has one block of two lines and one of a single line.
    static QString stored() {
        const QChar sep(2);
        return QChar(0xFF) + sep + QStringLiteral("Kopf\r\nZeile\r\n") + QChar(0x84) + sep +
               QStringLiteral("Tasche\r\n");
    }
    // Places the caret in a line counted from 0, at its end by default and at its start when `end`
    // is false. Moving it this way also triggers the change of block.
    void caret(int line, bool end = true) {
        QTextCursor c(memo->document()->findBlockByNumber(line));
        if (end)
            c.movePosition(QTextCursor::EndOfBlock);
        memo->setTextCursor(c);
    }
    QStringList lines() const { return form->blockText().textLines(); }
    QStringList restrictions() const { return form->blockText().restrictions(); }
    QStringList checked() const {
        QStringList out;
        for (QCheckBox* b : form->blockText().CheckBoxDruck)
            if (b->isChecked())
                out << b->objectName();
        return out;
    }

    BlockTextMemo* memo = nullptr;
};

TEST_F(BlockEditorTest, ColumnsComeFromTheStoredText) {
    EXPECT_TRUE(form->TextModeBlock);
    EXPECT_FALSE(form->MemoBezeichnung->isVisibleTo(form.get()));
    EXPECT_TRUE(memo->isVisibleTo(form.get()));
    EXPECT_EQ(lines(), QStringList({"Kopf", "Zeile", "Tasche"}));
    // Both columns have the same number of entries. The marker stands at a block's first line, and
    // an empty entry says that the line continues the block above.
    EXPECT_EQ(restrictions(), QStringList({QString(QChar(0xFF)), QString(), QString(QChar(0x84))}));
    EXPECT_EQ(form->blockText().ListBoxText->count(), 3);
    EXPECT_TRUE(form->blockText().GroupBoxDruck->isVisibleTo(form.get()));
    // 0xFF checks all seven boxes, so the highest of its eight bits has no box of its own.
    EXPECT_EQ(checked().size(), 7);
}

// Delete at the end of the line before a block head keeps both lines.
TEST_F(BlockEditorTest, DeleteBeforeABlockHeadTypesTheBreakBack) {
    // The caret stands behind "Zeile", and the next line carries the marker 0x84. Joining the two
    // would leave that marker without a line.
    caret(1);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(lines(), QStringList({"Kopf", "Zeile", "Tasche"}));
    EXPECT_EQ(restrictions().size(), 3);
    EXPECT_EQ(memo->textCursor().blockNumber(), 1);
    // Backspace at the start of the head line: the same.
    caret(2, false);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(lines(), QStringList({"Kopf", "Zeile", "Tasche"}));
    // Delete before a line that continues its block joins the two.
    caret(0);
    QTest::keyClick(memo, Qt::Key_Delete);
    // "Zeile" has an empty restriction, so its entry can go together with the line break: three
    // lines become two in both columns.
    EXPECT_EQ(lines(), QStringList({"KopfZeile", "Tasche"}));
    EXPECT_EQ(restrictions(), QStringList({QString(QChar(0xFF)), QString(QChar(0x84))}));
}

// Ctrl+Enter adds a line that continues the block of the caret; Enter alone only moves on.
TEST_F(BlockEditorTest, CtrlEnterAddsAPairedLine) {
    caret(0);
    EXPECT_TRUE(key(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_EQ(memo->hasFocus(), true);
    QTest::keyClicks(memo, QStringLiteral("neu"));
    EXPECT_EQ(lines(), QStringList({"Kopf", "neu", "Zeile", "Tasche"}));
    // The new line gets an empty entry at the same index, so it belongs to the first block and the
    // marker 0x84 moves down together with "Tasche".
    EXPECT_EQ(restrictions(),
              QStringList({QString(QChar(0xFF)), QString(), QString(), QString(QChar(0x84))}));
    EXPECT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(lines().size(), 4);
    EXPECT_EQ(memo->textCursor().blockNumber(), 2);
    // The save writes the columns back.
    ASSERT_TRUE(form->SaveRecord());
    const QChar sep(2);
    EXPECT_EQ(f("Bezeichnung").asString(), QChar(0xFF) + sep +
                                               QStringLiteral("Kopf\r\nneu\r\nZeile\r\n") +
                                               QChar(0x84) + sep + QStringLiteral("Tasche\r\n"));
}

// With "Druck" down, leaving a block stores its boxes and the next block's are loaded.
TEST_F(BlockEditorTest, MovingAcrossBlocksStoresAndLoadsTheBoxes) {
    caret(0);
    form->blockText().ButtonDruck->click();
    ASSERT_TRUE(form->blockText().ButtonDruck->isChecked());
    // Box 2 stands for the bit of value 4: 0xFF without it is 0xFB. The marker changes only when
    // the caret enters another block.
    form->blockText().CheckBoxDruck[2]->setChecked(false);
    caret(2);
    EXPECT_EQ(restrictions().first(), QString(QChar(0xFB)));
    // 0x84 contains the bit of value 4 and the highest bit, which has no box, so a single box is
    // checked, the one named "CheckBox3".
    EXPECT_EQ(checked(), QStringList({"CheckBox3"}));
    form->blockText().CheckBoxDruck[0]->setChecked(true);
    caret(1);
    EXPECT_EQ(restrictions().last(), QString(QChar(0x85)));
    EXPECT_EQ(checked().size(), 6);
    ASSERT_TRUE(form->SaveRecord());
    const QChar sep(2);
    EXPECT_EQ(f("Bezeichnung").asString(), QChar(0xFB) + sep + QStringLiteral("Kopf\r\nZeile\r\n") +
                                               QChar(0x85) + sep + QStringLiteral("Tasche\r\n"));
}

// A first block without restriction shows no box; a box checked gives it a one-byte marker.
TEST_F(BlockEditorTest, UnmarkedFirstBlockGetsAMarker) {
    // The edit opened by the fixture is discarded first, and the columns are reloaded by hand
    // because the description is set behind the editor's back.
    artikel().cancel();
    editArticle(QStringLiteral("A1"));
    f("Bezeichnung").setValue(QStringLiteral("frei\r\n"));
    form->LoadArtikelTextColumns();
    memo->setFocus();
    caret(0);
    EXPECT_TRUE(checked().isEmpty());
    form->blockText().ButtonDruck->click();
    form->blockText().CheckBoxDruck[3]->setChecked(true);
    // The caret does not leave the only block, so the storing step is called directly. Box 3 has
    // the value 8, and with the highest bit set the marker is 0x88.
    form->blockText().ApplyPrintCheckBoxes();
    EXPECT_EQ(restrictions(), QStringList({QString(QChar(0x88))}));
}

// Paste, cut, undo, typing over lines and a drop leave the text and its column as they were.
TEST_F(BlockEditorTest, MultiLineEditsAreRefused) {
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    caret(0);
    // Both keyboard ways of pasting are tried with a text containing a line break, which would add
    // a line without an entry in the restriction column.
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    QTextCursor c = memo->textCursor();
    // Positions 2 to 8 run from inside "Kopf" across the break into "Zeile". Cutting, typing or
    // deleting over this selection would merge two lines.
    c.setPosition(2);
    c.setPosition(8, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Q);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QMimeData data;
    data.setText(QStringLiteral("a\nb"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, because that is where a scrolling text widget receives its drops.
    QCoreApplication::sendEvent(memo->viewport(), &drop);
    EXPECT_EQ(lines(), QStringList({"Kopf", "Zeile", "Tasche"}));
    EXPECT_EQ(restrictions().size(), 3);
    // With no context menu, its own cut, paste and undo entries cannot get round the refused keys.
    EXPECT_EQ(memo->contextMenuPolicy(), Qt::NoContextMenu);
}

}  // namespace
