/*
 * Drives the dialog through its own widgets in modes 1, 2 and 3 and reads the answer from its
 * public fields and modal result once a button has closed it. The fixture first stores the
 * client's settings, then an invoice, then opens a stock table that the dialog receives through a
 * callback. Choices that would open further windows are replaced by lambdas, and expected error
 * messages are registered before the click that raises them. The last test reaches the dialog
 * through its callers, with scripted handlers working it while it runs modally.
 */
#include "document_editor/forms/TDlgBelegPosCopySV.h"

#include "articles/TDatenModulSorvanta.h"
#include "document_editor/PositionsText.h"
#include "document_editor/UebernahmeStufe2.h"
#include "document_editor/forms/BuchungsDialogeFenster.h"
#include "document_editor/forms/UebernahmeDialogeFenster.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An invoice with one position of the article A1, in the Sorvanta edition with production
// objects; the stock table holds the article's places.
class TDlgBelegPosCopySVTest : public vx::test::BelegFixture {
protected:
    // The order matters: the client record and the switches have to be in place before
    // SetEinstellungen loads them, and the invoice has to be posted before the position sums are
    // read.
    TDlgBelegPosCopySVTest() {
        // Location 5 gets an empty name on purpose; the mode 3 test uses it as the location that
        // must not be offered.
        mandant({{"Objekte4", "Lack"}, {"Objekte5", ""}, {"Objekte6", "Druck"}});
        setSystemSwitches("Modus=4\nObjekte=1\nLeistungen=0\nLager=1\nMultiLager=1");
        // The location names come with the client's settings.
        EXPECT_TRUE(dm->SetEinstellungen());
        beleg();
        position(1, {{"Menge", 10.0}, {"Bezeichnung", QStringLiteral("Flyer A5")}});
        belege().post();
        // The dialog takes its text from the current record of this table, so the table is read
        // again after the post and put on the first position.
        dm->TBelegPosSumme->refresh();
        dm->TBelegPosSumme->first();
        plaetze.setFolder(dm->TArtikel->folder());
        plaetze.setTableName(QStringLiteral("LagerArtikel"));
        plaetze.open();
    }
    // Writes through a table object of its own, so the data module's TMandanten keeps its old
    // values until the refresh at the end. The tests that change the address switches rely on that
    // refresh, because they do not load the settings again themselves. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void mandant(vx::test::FieldValues values) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TMandanten->folder());
        t.setTableName(dm->TMandanten->tableName());
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        t.edit();
        for (const vx::test::FieldValue& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
        dm->TMandanten->refresh();
    }
    // Regal, Boden and Platz are the same for each row, so a place differs only by its location
    // and shows as, for example, HL-R1-B2-P3. A keinBestand of 1 marks a place that the selection
    // must pass over. The table stays on the new row afterwards.
    void platz(int id, const char* artikel, const char* ort, int keinBestand) {
        plaetze.append();
        plaetze.fieldByName(QStringLiteral("ID")).setValue(id);
        plaetze.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QString::fromLatin1(artikel));
        plaetze.fieldByName(QStringLiteral("LagerOrtIDa")).setValue(QString::fromLatin1(ort));
        plaetze.fieldByName(QStringLiteral("Regal")).setValue(QStringLiteral("R1"));
        plaetze.fieldByName(QStringLiteral("Boden")).setValue(QStringLiteral("B2"));
        plaetze.fieldByName(QStringLiteral("Platz")).setValue(QStringLiteral("P3"));
        plaetze.fieldByName(QStringLiteral("KeinBestand")).setValue(keinBestand);
        plaetze.post();
    }
    // A dialog in mode 2 with the place and the produced quantity shown, as its caller shows
    // them.
    void mitPlatz(TDlgBelegPosCopySV& dlg) {
        // The dialog gets a pointer to the fixture's own table, not a copy, so whatever index,
        // filter or position it sets there can be seen by the test. The fixture keeps ownership
        // and outlives the dialogs, which are locals of the test bodies.
        dlg.lagerArtikel = [this] { return &plaetze; };
        for (QWidget* w : std::initializer_list<QWidget*>{dlg.LabelLagerOrt, dlg.EditLagerOrt,
                                                          dlg.ButtonLagerOrt, dlg.LabelProduziert,
                                                          dlg.EditProduziert})
            w->show();
    }

    // The initializer can use dm because the base class is constructed before this member; the
    // table is opened later, in the constructor body.
    vx::db::Table plaetze{*dm->database()};
};

// A place is demanded only when the two quantities differ by more than a small tolerance: 10
// against 12 needs one, 10 against 10,0005 does not. Text that is no number is refused, while
// blank fields are accepted as not given.
TEST_F(TDlgBelegPosCopySVTest, ModeTwoReadsTheQuantitiesAndWantsAPlaceForADifference) {
    platz(1, "A1", "HL", 0);
    // p, l and the two flags count only for rows that close the dialog. Rows with an error text
    // carry zeros there, which are never compared.
    const struct {
        const char* name;
        const char* produziert;
        const char* liefer;
        bool platzGewaehlt;
        const char* fehler;  // nullptr: closes with Yes
        double p, l;
        bool pGegeben, lGegeben;
    } faelle[] = {
        {"same quantity needs no place", "10", "10", false, nullptr, 10, 10, true, true},
        {"more than produced without a place", "10", "12", false,
         "Sie müssen einen Lagerort zuweisen [F5]!", 0, 0, false, false},
        {"more than produced with a place", "10", "12", true, nullptr, 10, 12, true, true},
        {"within the rounding", "10", "10,0005", false, nullptr, 10, 10.0005, true, true},
        {"thousands and decimals", "1.234,5", "1.234,5", false, nullptr, 1234.5, 1234.5, true,
         true},
        {"both empty", " ", "", false, nullptr, 0, 0, false, false},
        {"not a number", "10", "abc", false, "Ungültige Menge!", 0, 0, false, false},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.name);
        TDlgBelegPosCopySV dlg;
        dlg.SetMode(2);
        mitPlatz(dlg);
        dlg.show();
        // With a single stocked place for A1 the choice is made without a list, which is why no
        // platzWaehlen is set here. A second such place in this test would need one.
        if (c.platzGewaehlt)
            dlg.SelectLagerplatz(true);
        dlg.EditProduziert->setText(QString::fromLatin1(c.produziert));
        dlg.EditMenge->setText(QString::fromLatin1(c.liefer));
        // The message appears during the click, so it must be announced beforehand.
        if (c.fehler)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
        dlg.ButtonJa->click();
        // After an error the dialog has to stay open so that the entry can be corrected; there is
        // no result to compare yet.
        if (c.fehler) {
            EXPECT_TRUE(dlg.isVisible());
            continue;
        }
        EXPECT_EQ(dlg.modalResult(), DialogResult::Yes);
        EXPECT_DOUBLE_EQ(dlg.Produziert, c.p);
        // The tolerance decides only about the place. The quantity itself is handed on unrounded,
        // so 10,0005 arrives as 10.0005.
        EXPECT_DOUBLE_EQ(dlg.Liefer, c.l);
        // The flags tell a blank field from an entered zero: a single space gives 0 with the flag
        // false.
        EXPECT_EQ(dlg.ProduziertGegeben, c.pGegeben);
        EXPECT_EQ(dlg.LieferGegeben, c.lGegeben);
    }
}

// Mode 2 shows the order block and OK in place of Yes and All; the sorts box stands for the
// delivery.
TEST_F(TDlgBelegPosCopySVTest, ModeTwoLayoutAndSorts) {
    TDlgBelegPosCopySV dlg;
    dlg.SetMode(2);
    // With this hint the quantity field gives way to the sorts box, and the question text changes
    // to match.
    dlg.SetHint(2);
    dlg.show();
    EXPECT_EQ(dlg.ButtonJa->text(), QStringLiteral("OK"));
    EXPECT_FALSE(dlg.ButtonNein->isVisible());
    EXPECT_FALSE(dlg.ButtonAlle->isVisible());
    EXPECT_TRUE(dlg.MemoAuftrag->isVisible());
    EXPECT_FALSE(dlg.EditLagerOrt->isVisible());
    EXPECT_FALSE(dlg.EditFremdArtikelIDa->isVisible());
    EXPECT_TRUE(dlg.CheckBoxSorten->isVisible());
    EXPECT_FALSE(dlg.EditMenge->isVisible());
    EXPECT_EQ(dlg.LabelInfo->text(),
              QStringLiteral("Diese Position enthält mehrere Sorten. Sollen davon welche "
                             "übernommen werden?"));
    // focusWidget names the child that would hold the focus, so the check does not depend on the
    // window being active on the desktop.
    EXPECT_EQ(dlg.focusWidget(), dlg.CheckBoxSorten);
    dlg.CheckBoxSorten->setChecked(false);
    dlg.ButtonJa->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Yes);
    // No sorts means a delivery of zero that counts as given, unlike a blank quantity, which also
    // yields 0 but leaves LieferGegeben false.
    EXPECT_DOUBLE_EQ(dlg.Liefer, 0);
    EXPECT_TRUE(dlg.LieferGegeben);
}

// The only place holding the article is taken without the list; with two the list opens over
// the places holding stock, and F5 opens it too. The stock table's view comes back.
TEST_F(TDlgBelegPosCopySVTest, ThePlaceIsChosenAutomaticallyOrFromTheList) {
    // Only row 1 qualifies: row 2 belongs to A1 but is marked as without stock, and row 3 belongs
    // to another article.
    platz(1, "A1", "HL", 0);
    platz(2, "A1", "AL", 1);
    platz(3, "A2", "NL", 0);
    // The index is set to a known value so that the test can tell whether the dialog puts it back
    // after its own search.
    plaetze.setIndexName(QStringLiteral("LagerOrtIdx"));
    plaetze.first();
    const qint64 alle = plaetze.recordCount();
    TDlgBelegPosCopySV dlg;
    dlg.SetMode(2);
    mitPlatz(dlg);
    QStringList listen;
    // Stands in for the list window. It notes the caption with the number of rows visible at that
    // moment, which shows the filter at work, then picks the first row and reports a choice.
    dlg.platzWaehlen = [&listen](vx::db::Table& t, bool, const QString& caption) {
        listen << caption + QStringLiteral(": ") + QString::number(t.recordCount());
        t.first();
        return true;
    };
    dlg.show();
    dlg.SelectLagerplatz(true);
    EXPECT_TRUE(listen.isEmpty());
    EXPECT_EQ(dlg.EditLagerOrt->text(), QStringLiteral("HL-R1-B2-P3"));
    // An ASSERT, because the next line dereferences Platz.
    ASSERT_TRUE(dlg.Platz);
    EXPECT_EQ(dlg.Platz->ID.toInt(), 1);
    EXPECT_EQ(plaetze.indexName(), QStringLiteral("LagerOrtIdx"));
    EXPECT_FALSE(plaetze.filtered());
    EXPECT_EQ(plaetze.recordCount(), alle);

    // Now rows 1 and 4 qualify, so the dialog can no longer decide alone and the list must show
    // exactly 2 rows.
    platz(4, "A1", "ZL", 0);
    // The focus is put on the quantity to show that F5 works outside the place field as well. The
    // key goes straight to previewKeyDown, whose true means it was handled.
    dlg.EditMenge->setFocus();
    QKeyEvent f5(QEvent::KeyPress, vx::ui::KeyLookup, Qt::NoModifier);
    EXPECT_TRUE(dlg.previewKeyDown(f5));
    // One entry in total also proves that the earlier automatic choice never opened the list.
    EXPECT_EQ(listen, QStringList{QStringLiteral("Artikel-Lagerplatz auswählen: 2")});
    // One more than before is the row just added; a filter left behind would give a smaller count.
    EXPECT_EQ(plaetze.recordCount(), alle + 1);
}

// Mode 3: the location names of the client, the variants with address by its switches, and the
// address a variant needs.
TEST_F(TDlgBelegPosCopySVTest, ModeThreeCaptionsFollowTheClient) {
    // The switches separate the two conditions: location 5 has the switch but no name, location 6
    // a name but no switch. Neither may show its variant with address.
    mandant({{"Objekte4Adresse", true}, {"Objekte5Adresse", true}, {"Objekte6Adresse", false}});
    TDlgBelegPosCopySV dlg;
    dlg.SetMode(3);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Objekt-Ort zuweisen"));
    EXPECT_TRUE(dlg.GroupBoxObjektOrt->isVisible());
    EXPECT_FALSE(dlg.ButtonNein->isVisible());
    EXPECT_TRUE(dlg.ButtonAlle->isVisible());
    // The preset choice and the focus differ: location 2 is checked, while the keyboard starts on
    // button 1.
    EXPECT_TRUE(dlg.RadioButton[2]->isChecked());
    EXPECT_EQ(dlg.focusWidget(), dlg.RadioButton[1]);
    const struct {
        int ort;
        const char* text;
        bool sichtbar;
        const char* mitAdresse;
        bool mitAdresseSichtbar;
    } faelle[] = {
        {3, "Extern", true, "Extern mit Adresse", true},
        {4, "Lack", true, "Lack mit Adresse", true},
        {5, "", false, " mit Adresse", false},  // no name: neither, despite the switch
        {6, "Druck", true, "Druck mit Adresse", false},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.ort);
        // Both button arrays are indexed by the location number itself. Captions are compared for
        // hidden buttons too, so the empty name of location 5 still yields " mit Adresse".
        EXPECT_EQ(dlg.RadioButton[size_t(c.ort)]->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(dlg.RadioButton[size_t(c.ort)]->isVisible(), c.sichtbar);
        EXPECT_EQ(dlg.RadioButtonA[size_t(c.ort)]->text(), QString::fromUtf8(c.mitAdresse));
        EXPECT_EQ(dlg.RadioButtonA[size_t(c.ort)]->isVisible(), c.mitAdresseSichtbar);
    }
    EXPECT_EQ(dlg.RadioButton[1]->text(), QStringLiteral("Werkstatt"));

    EXPECT_FALSE(dlg.EditExtern->isVisible());
    dlg.RadioButtonA[4]->setChecked(true);
    EXPECT_TRUE(dlg.EditExtern->isVisible());
    EXPECT_TRUE(dlg.ButtonExtern->isVisible());
    {
        // One expectation for each of the two clicks below: Yes and All both refuse to close while
        // the address is absent.
        dialogs.expect(MessageKind::Error, QStringLiteral("Keine Adresse ausgewählt!"));
        dialogs.expect(MessageKind::Error, QStringLiteral("Keine Adresse ausgewählt!"));
        dlg.ButtonJa->click();
        dlg.ButtonAlle->click();
        EXPECT_TRUE(dlg.isVisible());
    }
    dlg.adresseWaehlen = [] { return 1000; };
    dlg.ButtonExtern->click();
    // The expected name is looked up with the same ID instead of being written out, so the test
    // does not depend on the address data.
    EXPECT_EQ(dlg.EditExtern->text(),
              dm->TAdressen->lookup(QStringLiteral("ID"), {1000}, QStringLiteral("Name1"))
                  .value(0)
                  .toString());
    dlg.CheckBoxMarkieren->setChecked(true);
    dlg.ButtonAlle->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::All);
    // The variant with address reports the same number as the plain button, 4; what sets it apart
    // is the AdresseID.
    EXPECT_EQ(dlg.ObjektOrt, 4);
    EXPECT_EQ(dlg.AdresseID, 1000);
    EXPECT_TRUE(dlg.Markieren);
    dlg.RadioButton[1]->setChecked(true);
    EXPECT_FALSE(dlg.EditExtern->isVisible());
}

// The block text of a print article is split into its sections and its lines, and the text
// follows the source position when it moves.
TEST_F(TDlgBelegPosCopySVTest, ThePositionsTextFollowsTheSource) {
    belege().edit();
    const QString abschnitt = vx::beleg::PositionsText::eintrag(1 | 2, QStringLiteral("Textil"));
    // JoinArtikelText packs the section list and the text lines into the one Bezeichnung field,
    // and the dialog has to take them apart again: two lines for the memo, the sections for the
    // list.
    position(2, {{"ArtikelTyp", 4},
                 {"Bezeichnung", vx::articles::TDatenModulSorvanta(*dm).JoinArtikelText(
                                     {abschnitt, QString()},
                                     {QStringLiteral("T-Shirt"), QStringLiteral("weiß")})}});
    belege().post();
    vx::db::Table& summe = *dm->TBelegPosSumme;
    summe.refresh();
    summe.first();
    TDlgBelegPosCopySV dlg;
    dlg.show();
    EXPECT_EQ(dlg.MemoText->toPlainText(), QStringLiteral("Flyer A5"));
    EXPECT_EQ(dlg.ListBoxText->count(), 1);
    // Only the table moves here; no method of the open dialog is called, so it must react to the
    // record change by itself.
    ASSERT_TRUE(summe.locate(QStringLiteral("ID"), {2}));
    EXPECT_EQ(dlg.MemoText->toPlainText(), QStringLiteral("T-Shirt\nweiß"));
    EXPECT_EQ(dlg.MemoText->lineWrapMode(), QPlainTextEdit::NoWrap);
    ASSERT_GE(dlg.ListBoxText->count(), 1);
    // The first character of the entry is not part of the shown text, hence mid(1).
    EXPECT_EQ(dlg.ListBoxText->item(0)->text(), abschnitt.mid(1));
    EXPECT_EQ(dlg.ListBoxText->item(0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

// The location number when the dialog closes, from the checked button.
TEST_F(TDlgBelegPosCopySVTest, TheLocationNumberComesFromTheCheckedButton) {
    // Location 5 is absent because it has no name and so no visible button. Pairs such as {4,
    // false, 4} and {4, true, 4} show that both variants lead to one number.
    const struct {
        int knopf;
        bool mitAdresse;
        int ort;
    } faelle[] = {{1, false, 1}, {2, false, 2}, {3, false, 3}, {3, true, 3},  {4, false, 4},
                  {4, true, 4},  {6, false, 6}, {6, true, 6},  {7, false, 7}, {8, false, 8}};
    mandant({{"Objekte4Adresse", true}, {"Objekte6Adresse", true}});
    for (const auto& c : faelle) {
        SCOPED_TRACE(
            QStringLiteral("%1%2").arg(c.knopf).arg(c.mitAdresse ? "A" : "").toStdString());
        TDlgBelegPosCopySV dlg;
        dlg.SetMode(3);
        dlg.adresseWaehlen = [] { return 1000; };
        dlg.show();
        (c.mitAdresse ? dlg.RadioButtonA[size_t(c.knopf)] : dlg.RadioButton[size_t(c.knopf)])
            ->setChecked(true);
        // Without this click no address would be set, and Yes would be refused with an error.
        if (c.mitAdresse)
            dlg.ButtonExtern->click();
        dlg.ButtonJa->click();
        EXPECT_EQ(dlg.modalResult(), DialogResult::Yes);
        EXPECT_EQ(dlg.ObjektOrt, c.ort);
        // The address callback is set for each case but answers only when the address button is
        // pressed, so the plain buttons must leave 0.
        EXPECT_EQ(dlg.AdresseID, c.mitAdresse ? 1000 : 0);
    }
    TDlgBelegPosCopySV dlg;
    dlg.SetMode(1);
    dlg.show();
    dlg.ButtonJa->click();
    EXPECT_EQ(dlg.ObjektOrt, 0) << "only mode 3 takes a location";
}

// Mode 1 answers with the four buttons; the booking's object location is this dialog in mode 3,
// preset with the action and answered with its choice.
TEST_F(TDlgBelegPosCopySVTest, TheCallersGetTheAnswers) {
    const struct {
        const char* knopf;
        DialogResult ergebnis;
    } faelle[] = {{"ButtonJa", DialogResult::Yes},
                  {"ButtonNein", DialogResult::No},
                  {"ButtonAlle", DialogResult::All},
                  {"ButtonAbbrechen", DialogResult::Cancel}};
    for (const auto& c : faelle) {
        // No SetMode call: the dialog must offer the four answers as it is created.
        TDlgBelegPosCopySV dlg;
        dlg.show();
        EXPECT_TRUE(dlg.EditFremdArtikelIDa->isVisible());
        EXPECT_EQ(dlg.MemoText->toPlainText(), QStringLiteral("Flyer A5"));
        dlg.findChild<QPushButton*>(QString::fromLatin1(c.knopf))->click();
        EXPECT_EQ(dlg.modalResult(), c.ergebnis) << c.knopf;
    }

    // With block texts the take-over asks this dialog, and its All takes the rest.
    vx::test::ScriptedWindows windows;
    // The handler runs in place of the user while the caller waits for the modal window, and its
    // return value becomes the caller's result. The cast relies on the handler being registered
    // under this class name.
    windows.onModal(QStringLiteral("TDlgBelegPosCopySV"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgBelegPosCopySV&>(f);
        EXPECT_EQ(dlg.Modus(), 1);
        dlg.ButtonAlle->click();
        return dlg.modalResult();
    });
    const vx::beleg::PositionAntwort a =
        vx::beleg::uebernahmeDialogeFenster().positionBestaetigen(1, 0);
    EXPECT_EQ(a.Ergebnis, DialogResult::All);
    EXPECT_EQ(vx::beleg::positionWahl(a.Ergebnis), vx::beleg::PositionWahl::Alle);

    vx::beleg::BuchungsDialogeFenster fenster;
    // Registered only after the first call has been answered, so that objektOrt meets the steps
    // for mode 3.
    windows.onModal(QStringLiteral("TDlgBelegPosCopySV"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgBelegPosCopySV&>(f);
        EXPECT_EQ(dlg.Modus(), 3);
        EXPECT_TRUE(dlg.RadioButton[7]->isChecked());
        dlg.RadioButton[8]->setChecked(true);
        dlg.CheckBoxMarkieren->setChecked(true);
        dlg.ButtonJa->click();
        return dlg.modalResult();
    });
    // The 7 is the preset action and must arrive as checked button 7; the handler then switches to
    // 8, which comes back as Aktion.
    const std::optional<vx::documents::ObjektOrtWahl> w = fenster.objektOrt(7, 4, nr, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Aktion, 8);
    EXPECT_TRUE(w->Markieren);
    EXPECT_EQ(w->AdresseID, 0);
    windows.onModal(QStringLiteral("TDlgBelegPosCopySV"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    // Cancel has to come back as an empty optional, not as the preset 2.
    EXPECT_FALSE(fenster.objektOrt(2, 4, nr, 1));
}

}  // namespace
