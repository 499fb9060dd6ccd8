/*
 * Drives the two dispatch dialogs as a user would, through keys given to the form's key preview
 * and text set in the fields. After the steps the tests compare what the dialog shows, the phase
 * of the shared Versand and the stored document header. A message box is answered ahead: its
 * expectation is queued before the key that raises it, because the box runs inside that key press.
 */
#include "core/tools/Clock.h"
#include "document_editor/dispatch/Versand.h"
#include "document_editor/dispatch/forms/TDlgBelegAusMan.h"
#include "document_editor/dispatch/forms/TDlgBelegAusfuehrung.h"
#include "document_editor/tests/UebernahmeFixture.h"
#include "documents/booking/tests/BuchungsFakes.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The dispatch registration over the take-over fixture, with a scanner framing of "<" and ">"
// and "#" as the document marker.
class VersandDialogeTest : public vx::test::UebernahmeFixture {
protected:
    VersandDialogeTest()
        : uhr(QDateTime(QDate(2026, 3, 12), QTime(10, 0))),
          fakes(*dm),
          versand(kontext, nummerierung, copier, fakes.dienste()) {}
    // The dialog gets this function itself, not its result, so the framing is a matter of calling
    // it.
    static vx::shell::ScanSettings rahmen() {
        vx::shell::ScanSettings s;
        s.header = QStringLiteral("<");
        s.terminator = QStringLiteral(">");
        s.marker = QLatin1Char('#');
        return s;
    }
    // The keys as a scanner types them, each through the form's key preview.
    static void tippen(vx::ui::Form& form, const QString& keys) {
        for (QChar c : keys) {
            QChar key = c;
            form.previewKeyPress(key);
        }
    }

    // Members are built in this order whatever the constructor's list says. The fakes must stand
    // before versand, which takes their services in its constructor.
    vx::core::FixedClock uhr;
    vx::test::BuchungsFakes fakes;
    vx::beleg::Versand versand;
    vx::documents::ScannerEingabe scanner;
};

// The document's barcode, then the shipment number, typed as keys: the texts follow the phase
// and the invoice is stored and booked.
TEST_F(VersandDialogeTest, TwoScansStoreAndBook) {
    // Group 4 with status 2 is an open invoice. The gross amount is there because booking requires
    // one.
    const int id = dokument(4, 2, {{"A1", 1, 10.0}}, {{"BetragBrutto", 11.9}});
    TDlgBelegAusfuehrung dlg(versand, scanner, rahmen);
    dlg.show();
    EXPECT_TRUE(dlg.LabelText->isVisible());
    EXPECT_FALSE(dlg.StaticTextBeleg->isVisible());
    // For document 401 the keys are "<#34401>": the header, the marker, the leading 3, group 4,
    // the number and the terminator.
    tippen(dlg, QStringLiteral("<#34%1>").arg(id));
    EXPECT_EQ(versand.phase(), 2);
    EXPECT_FALSE(dlg.LabelText->isVisible());
    EXPECT_TRUE(dlg.LabelWert->isVisible());
    EXPECT_EQ(dlg.StaticTextBeleg->text(), QStringLiteral("Rechnung %1").arg(id));
    // Queued before the second scan, since its last key already stores the number and asks.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wurde die Bestellung komplett ausgeliefert?"),
                   DialogResult::Yes);
    // No "#" follows the header, so this scan counts as a shipment number and not as a document.
    tippen(dlg, QStringLiteral("<00340331>"));
    EXPECT_EQ(versand.phase(), 1);
    EXPECT_TRUE(dlg.LabelText->isVisible());
    EXPECT_EQ(kopf(4, id, "Ausfuehrung").toString(), QStringLiteral("00340331"));
    EXPECT_EQ(kopf(4, id, "Status").toInt(), 8);
    // Keys outside a scan reach nothing.
    tippen(dlg, QStringLiteral("abc"));
    EXPECT_EQ(versand.phase(), 1);
}

// Enter in the invoice field moves on and Enter in the shipment field tries to book. A refusal
// leads back to the invoice field, and a success empties both fields for the next pair.
TEST_F(VersandDialogeTest, ManualDialogWalksItsFieldsAndStartsOver) {
    const int storniert = dokument(4, 20, {{"A1", 1, 10.0}});
    const int offen = dokument(4, 2, {{"A1", 1, 10.0}}, {{"BetragBrutto", 11.9}});
    TDlgBelegAusMan dlg(versand);
    dlg.show();
    dlg.EditRechnung->setText(QString::number(storniert));
    // Character 13 is the carriage return, the form in which Enter reaches a key preview.
    QChar enter(13);
    dlg.previewKeyPress(enter);
    EXPECT_EQ(dlg.focusWidget(), dlg.EditVersand);
    dlg.EditVersand->setText(QStringLiteral("P1"));
    dialogs.expect(MessageKind::Error, QStringLiteral("Die Rechnung wurde storniert!"));
    dlg.previewKeyPress(enter);
    EXPECT_EQ(dlg.focusWidget(), dlg.EditRechnung);
    // Still 20: the refused invoice was not booked.
    EXPECT_EQ(kopf(4, storniert, "Status").toInt(), 20);

    // The shipment field still holds "P1" from the refused attempt. One Enter is therefore enough
    // to book, although the focus stands in the invoice field.
    dlg.EditRechnung->setText(QString::number(offen));
    dlg.previewKeyPress(enter);
    EXPECT_EQ(kopf(4, offen, "Ausfuehrung").toString(), QStringLiteral("P1"));
    EXPECT_EQ(kopf(4, offen, "Status").toInt(), 8);
    EXPECT_TRUE(dlg.EditRechnung->text().isEmpty());
    EXPECT_TRUE(dlg.EditVersand->text().isEmpty());
    EXPECT_EQ(dlg.focusWidget(), dlg.EditRechnung);
}

}  // namespace
