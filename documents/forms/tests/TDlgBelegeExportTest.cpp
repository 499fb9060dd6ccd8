#include "documents/forms/TDlgBelegeExport.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using vx::ui::MessageKind;

QDate d(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

class TDlgBelegeExportTest : public vx::test::ClientFixture {
protected:
    TDlgBelegeExportTest() {
        dlg.setAdresseText([](int id) { return QStringLiteral("Kunde %1").arg(id); });
        dlg.setBelegAdresse([] { return 4711; });
    }
    void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->setText(text);
    }
    void key(QLineEdit* e, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(e, &press);
    }
    void leave(QLineEdit* e) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &out);
    }

    QDate heute = d("15.01.2024");
    TDlgBelegeExport dlg{nullptr, [this] { return heute; }};
};

TEST_F(TDlgBelegeExportTest, ModesShowTheirControlsAndHeadlines) {
    dlg.SetMode(2, 3);
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Gruppe von Lieferscheinen drucken"));
    EXPECT_FALSE(dlg.GroupBoxOptionen->isHidden());
    EXPECT_FALSE(dlg.GroupBoxDruck->isHidden());
    EXPECT_TRUE(dlg.EditUmsatz->isHidden());
    dlg.SetMode(3, 0, QStringLiteral("UMS"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Stichwort: UMS"));
    EXPECT_EQ(dlg.LabelStatus->text(), QStringLiteral("Mindestumsatz"));
    EXPECT_FALSE(dlg.EditUmsatz->isHidden());
    EXPECT_TRUE(dlg.CheckBoxen[0]->isHidden());
    EXPECT_TRUE(dlg.GroupBoxOptionen->isHidden());
    dlg.SetMode(4);
    EXPECT_EQ(dlg.PanelHeadline->text(), QStringLiteral("Umsatz- und Erlösstatistik"));
    EXPECT_TRUE(dlg.LabelStatus->isHidden());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Auswahl"));
    // Both dates start as today.
    EXPECT_EQ(dlg.DatumVon, heute);
    EXPECT_EQ(dlg.DatumBis, heute);
}

TEST_F(TDlgBelegeExportTest, DatesFollowEachOtherAndPlusMinusStepADay) {
    dlg.SetMode(1);
    type(dlg.EditDatumBis, QStringLiteral("10.01.2024"));
    leave(dlg.EditDatumBis);
    type(dlg.EditDatumVon, QStringLiteral("20.01.2024"));
    leave(dlg.EditDatumVon);
    EXPECT_EQ(dlg.DatumBis, d("20.01.2024"));
    EXPECT_EQ(dlg.EditDatumBis->text(), QStringLiteral("20.01.2024"));
    type(dlg.EditDatumBis, QStringLiteral("05.01.2024"));
    leave(dlg.EditDatumBis);
    EXPECT_EQ(dlg.DatumVon, d("05.01.2024"));
    type(dlg.EditDatumVon, QStringLiteral("31.01.2024"));
    key(dlg.EditDatumVon, QStringLiteral("+"));
    EXPECT_EQ(dlg.EditDatumVon->text(), QStringLiteral("01.02.2024"));
    key(dlg.EditDatumVon, QStringLiteral("-"));
    EXPECT_EQ(dlg.EditDatumVon->text(), QStringLiteral("31.01.2024"));
    // An empty field stays empty: no date plus one day is still no date.
    type(dlg.EditDatumVon, QString());
    key(dlg.EditDatumVon, QStringLiteral("+"));
    EXPECT_EQ(dlg.EditDatumVon->text(), QString());
    EXPECT_FALSE(dlg.DatumVon.isValid());
}

TEST_F(TDlgBelegeExportTest, PresetsAndShiftsFillBothFieldsOrSayWhyNot) {
    dlg.SetMode(1);
    dlg.bereichWaehlen(QStringLiteral("letztenMonat1"));
    EXPECT_EQ(dlg.EditDatumVon->text(), QStringLiteral("01.12.2023"));
    EXPECT_EQ(dlg.EditDatumBis->text(), QStringLiteral("31.12.2023"));
    dlg.bereichWaehlen(QStringLiteral("IntervallVor1"));
    EXPECT_EQ(dlg.EditDatumVon->text(), QStringLiteral("01.01.2024"));
    EXPECT_EQ(dlg.EditDatumBis->text(), QStringLiteral("31.01.2024"));
    // The to-date being typed is read before the shift.
    dlg.EditDatumBis->setText(QStringLiteral("31.07.2024"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Funktion mit diesen Daten nicht möglich!"));
    dlg.bereichWaehlen(QStringLiteral("IntervallZurueck1"));
    EXPECT_EQ(dlg.DatumVon, d("01.01.2024"));
    dlg.EditDatumBis->setText(QStringLiteral("31.01.2025"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die beiden Daten müssen im selben Jahr liegen!"));
    dlg.bereichWaehlen(QStringLiteral("IntervallVor1"));
    // The "bis" items need a from-date.
    dlg.EditDatumVon->clear();
    leave(dlg.EditDatumVon);
    Q_EMIT dlg.PopupMenuBereich->aboutToShow();
    EXPECT_FALSE(
        dlg.PopupMenuBereich->findChild<QAction*>(QStringLiteral("bisJahresende1"))->isEnabled());
    EXPECT_TRUE(
        dlg.PopupMenuBereich->findChild<QAction*>(QStringLiteral("diesesJahr1"))->isEnabled());
}

TEST_F(TDlgBelegeExportTest, TheCustomerRestrictsOnlyInModeTwoWhileTicked) {
    dlg.SetMode(2, 4);
    dlg.CheckBoxen[1]->setChecked(true);
    dlg.CheckBoxAdresse->setChecked(true);  // takes the current document's address
    EXPECT_EQ(dlg.AdresseID, 4711);
    EXPECT_EQ(dlg.EditAdresse->text(), QStringLiteral("Kunde 4711"));
    EXPECT_EQ(dlg.StatusFilter(), QStringLiteral("(Status=2) AND AdresseID=4711"));
    dlg.CheckBoxAdresse->setChecked(false);
    EXPECT_EQ(dlg.StatusFilter(), QStringLiteral("Status=2"));
    dlg.CheckBoxAdresse->setChecked(true);
    dlg.SetMode(1);
    EXPECT_EQ(dlg.StatusFilter(), QStringLiteral("Status=2"));
}

TEST_F(TDlgBelegeExportTest, WeiterReadsTheTurnoverAndThePrintDefinition) {
    dlg.SetMode(3);
    dlg.EditUmsatz->setText(QStringLiteral("abc"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Ungültiger Wert für Mindestumsatz!"));
    dlg.ButtonWeiterClick();
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::None);
    dlg.EditUmsatz->setText(QStringLiteral("  "));
    dlg.ButtonWeiterClick();
    EXPECT_EQ(dlg.Mindestumsatz, -1);
    dlg.EditUmsatz->setText(QStringLiteral("1.250,50"));
    dlg.ButtonWeiterClick();
    EXPECT_DOUBLE_EQ(dlg.Mindestumsatz, 1250.5);

    dlg.SetMode(2, 4);
    dlg.setDrucke({{QStringLiteral("R1"), QStringLiteral("Rechnung")},
                   {QStringLiteral("R2"), QStringLiteral("Rechnung kurz")}});
    dlg.ComboBoxDruck->setCurrentIndex(1);
    Q_EMIT dlg.ComboBoxDruck->activated(1);
    EXPECT_EQ(dlg.EditDruck->text(), QStringLiteral("R2 - Rechnung kurz"));
    dlg.ButtonWeiterClick();
    EXPECT_EQ(dlg.AlternativDruckIDa, QString());
    dlg.CheckBoxDruck->setChecked(true);
    dlg.ButtonWeiterClick();
    EXPECT_EQ(dlg.AlternativDruckIDa, QStringLiteral("R2"));
    if (const QByteArray dir = qgetenv("VX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        dlg.show();
        dlg.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/TDlgBelegeExport.png"));
    }
}

}  // namespace
