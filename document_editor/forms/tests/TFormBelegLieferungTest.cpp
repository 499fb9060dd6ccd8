#include "core/employees/EmployeeRights.h"
#include "document_editor/conversion/Auftrag.h"
#include "document_editor/forms/BuchungsDialogeFenster.h"
#include "document_editor/forms/TDlgText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// An active order 2/2001 of 4 × "SCHRAUBE" with 10 in stock, a document range from 2026 on,
// every group readable and writable; the editor over it.
class TFormBelegLieferungTest : public vx::test::BelegFixture {
protected:
    TFormBelegLieferungTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        vx::db::Table& nummern = *dm->TMandantNummern;
        nummern.append();
        nummern.fieldByName(QStringLiteral("MandantID")).setValue(dm->Mandant.ID);
        nummern.fieldByName(QStringLiteral("Code")).setValue(2);
        nummern.fieldByName(QStringLiteral("AbDatum")).setValue(QDate(2026, 1, 1));
        for (int g = 1; g <= 10; ++g)
            nummern.fieldByName(QStringLiteral("Nummer%1").arg(g)).setValue(1000 * g);
        nummern.post();
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "SCHRAUBE"},
                                 {"ArtikelTyp", 2},
                                 {"MwStSatzID", 1},
                                 {"Bestand", 10.0}});
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 2},
                                {"ID", 2001},
                                {"ArtID", 2},
                                {"Typ", 1},
                                {"Status", 4},
                                {"AdresseID", 1000},
                                {"Belegdatum", QDate(2026, 3, 2)},
                                {"WaehrungIDa", "EUR"},
                                {"MwStSatzID1", 1},
                                {"TeilLieferung", 0},
                                {"Positionen", 1}});
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                         {"BelegID", 2001},
                                         {"ID", 1},
                                         {"BelegArtID", 2},
                                         {"BelegStatus", 4},
                                         {"ArtikelIDa", "SCHRAUBE"},
                                         {"ArtikelTyp", 2},
                                         {"Menge", 4.0},
                                         {"EinzelPreis", 0.1},
                                         {"PreisEinheit", 1},
                                         {"MwStSatzID", 1}});
        for (vx::db::Table* t : {dm->TArtikel, dm->TBelege, dm->TBelegPositionen})
            t->refresh();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
    }
    ~TFormBelegLieferungTest() override { form.reset(); }

    TFormBeleg& show() {
        EXPECT_TRUE(belege().locate("GruppeID;ID", {2, 2001}));
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        return *form;
    }
    void key(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        if (!form->previewKeyDown(e))
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
    }

    std::unique_ptr<TFormBeleg> form;
    vx::test::ScriptedWindows windows;
};

TEST_F(TFormBelegLieferungTest, F4OnAnActiveOrderDeliversItAndTellsTheResult) {
    show();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie für den aktiven Auftrag eine Lieferung aller "
                                  "lieferbaren Artikel ausführen?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("1 Positionen übernommen."));
    dialogs.expect(MessageKind::Information, vx::beleg::UmwandelnErgebnisText(0));
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    EXPECT_EQ(belege().state(), State::Browse);
    // Everything was served: the order is done and the editor stands on it.
    EXPECT_EQ(f("GruppeID").asInteger(), 2);
    EXPECT_EQ(f("Status").asInteger(), 19);
    vx::db::Table t(*dm->database());
    t.setFolder(dm->TBelege->folder());
    t.setTableName(QStringLiteral("Belege"));
    t.open();
    ASSERT_TRUE(t.locate("GruppeID;UebernommenAusID", {4, 2001})) << "the delivery";
    EXPECT_EQ(t.fieldByName(QStringLiteral("Positionen")).asInteger(), 1);
}

TEST_F(TFormBelegLieferungTest, F4AnsweredNoLeavesTheKeyToTheTakeOver) {
    TFormBeleg& ed = show();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie für den aktiven Auftrag eine Lieferung aller "
                                  "lieferbaren Artikel ausführen?"),
                   DialogResult::No);
    EXPECT_FALSE(ed.CreateFolgeBeleg());
    dialogs.verifyAllUsed();
    EXPECT_EQ(f("Status").asInteger(), 4);
}

TEST_F(TFormBelegLieferungTest, ThePartialDeliveryBoxWritesOnlyWhileEditing) {
    TFormBeleg& ed = show();
    auto* box = qobject_cast<QComboBox*>(ed.control(QStringLiteral("ComboBoxTeilLieferung")));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentIndex(), 0);
    box->setCurrentIndex(2);
    ed.ComboBoxTeilLieferungChange();
    EXPECT_EQ(box->currentIndex(), 0) << "browsing puts the stored value back";
    belege().edit();
    box->setCurrentIndex(1);
    ed.ComboBoxTeilLieferungChange();
    EXPECT_EQ(f("TeilLieferung").asInteger(), 1);
    belege().cancel();
}

// The cancellation reason through the window dialogs.
class TDlgTextTest : public TFormBelegLieferungTest {
protected:
    std::optional<QString> grund(const QString& text, const char* knopf) {
        windows.onModal(QStringLiteral("TDlgText"), [&](vx::ui::Form& f) {
            auto& dlg = static_cast<TDlgText&>(f);
            EXPECT_TRUE(dlg.MemoText->toPlainText().isEmpty()) << "every opening starts empty";
            EXPECT_EQ(dlg.helpCode(), 92401);
            EXPECT_EQ(dlg.ButtonOK->text(), QStringLiteral("Stornieren"));
            dlg.MemoText->setPlainText(text);
            if (QByteArray(knopf) == "Esc")
                QTest::keyClick(dlg.MemoText, Qt::Key_Escape);
            else if (QByteArray(knopf) == "F2")
                QTest::keyClick(dlg.MemoText, Qt::Key_F2);
            else
                f.findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
            return dlg.modalResult();
        });
        return fenster.stornoGrund();
    }
    vx::beleg::BuchungsDialogeFenster fenster;
};

TEST_F(TDlgTextTest, TheReasonArrivesTrimmedAndEscStops) {
    EXPECT_EQ(grund(QString(), "ButtonOK"), QString()) << "an empty reason is allowed";
    EXPECT_EQ(grund(QStringLiteral("   "), "ButtonOK"), QString());
    EXPECT_EQ(grund(QStringLiteral(" falsch\n"), "F2"), QStringLiteral("falsch"));
    EXPECT_EQ(grund(QStringLiteral("x"), "ButtonAbbrechen"), std::nullopt);
    EXPECT_EQ(grund(QStringLiteral("x"), "Esc"), std::nullopt);
}

TEST_F(TDlgTextTest, EscAnswersThreeAndASecondModeCallEmptiesTheText) {
    TDlgText dlg;
    TDlgText::SetStornoMode(dlg, 1);
    dlg.MemoText->setPlainText(QStringLiteral("alt"));
    TDlgText::SetStornoMode(dlg, 1);
    EXPECT_TRUE(dlg.MemoText->toPlainText().isEmpty());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Bestätigung"));
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Stornierungsgrund (Optional)"));
    dlg.show();
    QTest::keyClick(dlg.MemoText, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), 3);
}

}  // namespace
