#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/forms/TFormBelegVerteilerPos.h"
#include "addresses/tests/AddressFixture.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <optional>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

const QString kWelche = QStringLiteral("Welche Lieferscheine möchten Sie drucken!");

// Document 4/77 distributed to "Erste" and "Zweite"; position 1 "Plakat" with a quantity row
// per address, shown in the quantities window.
class TFormBelegVerteilerPosTest : public vx::test::AddressFixture {
protected:
    TFormBelegVerteilerPosTest() {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 77}});
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 77}));
        dm->Mandant.NachKommaMenge = 2;
        m = std::make_unique<vx::addresses::TDatenModulBelegVerteiler>(
            *dm, *dm->dataSource(dm->TBelege));
        m->SetClientDatabase();
        m->OpenClientTables();
        for (const char* name : {"Erste", "Zweite"}) {
            v().append();
            v().fieldByName(QStringLiteral("AdresseID")).setValue(1042);
            v().fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromLatin1(name));
            v().post();
            ids.push_back(v().fieldByName(QStringLiteral("ID")).asInteger());
        }
        p().append();
        key(p());
        p().fieldByName(QStringLiteral("Barcode")).setValue(1);
        p().fieldByName(QStringLiteral("BelegPosID")).setValue(1);
        p().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Plakat groß"));
        p().post();
        for (int i = 0; i < 2; ++i) {
            q().append();
            key(q());
            q().fieldByName(QStringLiteral("Barcode")).setValue(1);
            q().fieldByName(QStringLiteral("VerteilerID")).setValue(ids[i]);
            q().fieldByName(QStringLiteral("Position")).setValue(i + 1);
            q().fieldByName(QStringLiteral("Adresse"))
                .setValue(i ? QStringLiteral("Zweite") : QStringLiteral("Erste"));
            q().post();
        }
        q().first();
        form = std::make_unique<vx::addresses::TFormBelegVerteilerPos>(*m);
        form->setLieferscheinDruck([this](bool alle) { gedruckt = alle; });
        form->show();
    }
    ~TFormBelegVerteilerPosTest() override {
        form.reset();
        m.reset();
    }
    void key(Table& t) {
        t.fieldByName(QStringLiteral("BelegGruppeID")).setValue(4);
        t.fieldByName(QStringLiteral("BelegID")).setValue(77);
    }
    Table& v() { return m->TBelegVerteiler(); }
    Table& p() { return m->TBelegVerteilerPos(); }
    Table& q() { return m->TBelegVerteilerPosM(); }
    double menge() { return q().fieldByName(QStringLiteral("Menge")).asFloat(); }
    void f6() {
        form->DBGridPos->setFocus();
        QKeyEvent e(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
        QApplication::sendEvent(form->DBGridPos, &e);
    }
    std::unique_ptr<vx::addresses::TDatenModulBelegVerteiler> m;
    std::unique_ptr<vx::addresses::TFormBelegVerteilerPos> form;
    std::vector<int> ids;
    std::optional<bool> gedruckt;
};

TEST_F(TFormBelegVerteilerPosTest, F6CopiesTheLastSavedQuantityWhileThePositionIsEdited) {
    EXPECT_THROW(q().append(), vx::db::Aborted);
    EXPECT_TRUE(q().fieldByName(QStringLiteral("Adresse")).readOnly());
    // Browsing the position: F6 does nothing.
    f6();
    EXPECT_EQ(q().fieldByName(QStringLiteral("Menge")).isNull(), true);
    p().edit();
    dialogs.expect(MessageKind::Error, QStringLiteral("Kein Menge gemerkt!"));
    f6();
    dialogs.verifyAllUsed();
    q().edit();
    q().fieldByName(QStringLiteral("Menge")).setValue(7.5);
    q().post();
    q().next();
    f6();
    q().last();
    EXPECT_DOUBLE_EQ(menge(), 7.5);
    // A pending quantity is saved with the position.
    q().first();
    q().edit();
    q().fieldByName(QStringLiteral("Menge")).setValue(3);
    p().post();
    EXPECT_EQ(q().state(), vx::db::State::Browse);
    q().refresh();
    q().first();
    EXPECT_DOUBLE_EQ(menge(), 3);
    // A new edit of the position forgets the last quantity.
    p().edit();
    EXPECT_EQ(m->LetzteMenge, 0);
    p().cancel();
    form->close();
    EXPECT_FALSE(m->MengenFensterOffen);
    EXPECT_FALSE(q().fieldByName(QStringLiteral("Adresse")).readOnly());
}

TEST_F(TFormBelegVerteilerPosTest, TheSumCountsEveryRowEmptyOnesAsZero) {
    q().edit();
    q().fieldByName(QStringLiteral("Menge")).setValue(1234.5);
    q().post();
    dialogs.expect(MessageKind::Information, QStringLiteral("Summe: 1.234,50"));
    form->ButtonSummeClick();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(q().eof());
}

TEST_F(TFormBelegVerteilerPosTest, ControlMarksWrapTheSelectionOnlyWhileEditing) {
    struct Case {
        QPushButton* button;
        const char* expected;
    } cases[] = {{form->ButtonFett, "Plakat {B}groß{b}"},
                 {form->ButtonKursiv, "Plakat {I}groß{i}"},
                 {form->ButtonUnterstrichen, "Plakat {U}groß{u}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto select = [this] {
            QTextCursor cursor = form->MemoBezeichnung->textCursor();
            cursor.setPosition(7);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            form->MemoBezeichnung->setTextCursor(cursor);
        };
        select();
        c.button->click();
        EXPECT_EQ(p().fieldByName(QStringLiteral("Bezeichnung")).asString(),
                  QStringLiteral("Plakat groß"));
        p().edit();
        select();
        c.button->click();
        p().post();
        EXPECT_EQ(p().fieldByName(QStringLiteral("Bezeichnung")).asString(),
                  QString::fromUtf8(c.expected));
        p().edit();
        p().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Plakat groß"));
        p().post();
    }
}

TEST_F(TFormBelegVerteilerPosTest, ADoubleClickTogglesThePrintMark) {
    EXPECT_EQ(p().fieldByName(QStringLiteral("Drucken")).asInteger(), 1);
    EXPECT_TRUE(form->CheckBoxDrucken->isChecked());
    form->DBGridDblClick();
    EXPECT_EQ(p().state(), vx::db::State::Browse);
    EXPECT_EQ(p().fieldByName(QStringLiteral("Drucken")).asInteger(), 0);
    EXPECT_FALSE(form->CheckBoxDrucken->isChecked());
    form->DBGridDblClick();
    EXPECT_EQ(p().fieldByName(QStringLiteral("Drucken")).asInteger(), 1);
    EXPECT_TRUE(form->CheckBoxDrucken->isChecked());
}

TEST_F(TFormBelegVerteilerPosTest, DeliveryNotesNeedTheRowAMarkedPositionAndAChoice) {
    struct Case {
        const char* name;
        bool unmark;
        bool dropAddress;
        QString error;
        DialogResult answer;
        std::optional<bool> printed;
    } cases[] = {
        {"all", false, false, {}, DialogResult::Yes, true},
        {"current only", false, false, {}, DialogResult::No, false},
        {"cancelled", false, false, {}, DialogResult::Cancel, std::nullopt},
        {"no marked position", true, false, QStringLiteral("Keine Position zum Druck markiert!"),
         DialogResult::None, std::nullopt},
        {"address gone", false, true,
         QStringLiteral("Fehler beim Lokalisieren der Verteiler-Position \"Zweite\"!"),
         DialogResult::None, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gedruckt.reset();
        if (c.unmark) {
            p().edit();
            p().fieldByName(QStringLiteral("Drucken")).setValue(0);
            p().post();
        }
        if (c.dropAddress) {
            ASSERT_TRUE(v().locate(QStringLiteral("ID"), {ids[1]}));
            v().edit();
            v().fieldByName(QStringLiteral("ID")).setValue(999);
            v().post();
        }
        q().last();
        if (c.error.isEmpty())
            dialogs.expect(MessageKind::Confirmation, kWelche, c.answer);
        else
            dialogs.expect(MessageKind::Error, c.error);
        form->Lieferscheine1Click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(gedruckt, c.printed);
        if (c.printed) {
            EXPECT_EQ(v().fieldByName(QStringLiteral("ID")).asInteger(), ids[1]);
        }
        if (c.unmark) {
            p().edit();
            p().fieldByName(QStringLiteral("Drucken")).setValue(1);
            p().post();
        }
    }
}

TEST_F(TFormBelegVerteilerPosTest, TheLabelItemRunsTheCallersLabelPrintOverTheQuantities) {
    EXPECT_FALSE(form->Etiketten1->isEnabled());
    q().edit();
    q().fieldByName(QStringLiteral("Menge")).setValue(12);
    q().post();
    QList<double> labels;
    int runs = 0;
    form->setEtikettenDruck([&](const vx::addresses::TFormBelegVerteilerPos::EtikettenLauf& lauf) {
        ++runs;
        EXPECT_EQ(lauf({10, 0, 0},
                       [&](double menge) {
                           labels.append(menge);
                           return true;
                       }),
                  2);
    });
    ASSERT_TRUE(form->Etiketten1->isEnabled());
    form->Etiketten1->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(labels, (QList<double>{10, 2}));
}

}  // namespace
