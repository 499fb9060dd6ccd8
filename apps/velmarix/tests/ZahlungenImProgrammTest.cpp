// The customer's payments page of the open-items window as the program connects it: a payment
// recorded with its proposed discounted amount and the address's questions, and a payment
// cancelled through the cancellation dialog.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/payments/forms/TDlgGebuehren.h"
#include "accounting/payments/forms/TDlgZahlung.h"
#include "accounting/payments/forms/ZahlungenAnbindung.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/forms/ListForm.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Drives the payments page from outside, the way a user would. Each test queues the answers to
// message boxes and the handlers of the dialogs, lets imModul show the open-items window, and
// triggers a command in it by name; the dialogs then run nested inside that call. What was stored
// is read back through separate table objects in zahlungen() and adresse(), not through the
// cursors the windows work with. The constructor supplies one customer and one invoice, which the
// tests share as their starting point.
class ZahlungenImProgrammTest : public vx::test::ClientFixture {
protected:
    // The clock stands on the last day of the discount: 15.01. plus 14 days is 29.01. The
    // proposals and the dates expected in the dialogs depend on this date, so moving it changes
    // the expected amounts too.
    ZahlungenImProgrammTest() : clock(QDate(2025, 1, 29)), client(*dm) {
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 1001},
                                  {"Name1", QStringLiteral("Muster GmbH")},
                                  {"Strasse", QStringLiteral("Hafenweg 3")},
                                  {"Plz", QStringLiteral("20095")},
                                  {"Ort", QStringLiteral("Hamburg")},
                                  {"DebitorenKonto", 10001},
                                  {"WaehrungIDa", QStringLiteral("EUR")},
                                  {"SpracheIDa", QStringLiteral("D")},
                                  {"Liefersperre", true},
                                  {"Mahnstopp", true}});
        // Invoice 4711: 1404.00 with 2 % discount within 14 days of 15.01.2025.
        addPlain(*dm->TOffenePosten, {{"ID", 7},
                                      {"OPArt", QStringLiteral("O")},
                                      {"Status", QStringLiteral("O")},
                                      {"MahnStatus", QStringLiteral("O")},
                                      {"AdresseID", 1001},
                                      {"DebKredKonto", 10001},
                                      {"BelegNummer", QStringLiteral("4711")},
                                      {"BelegDatum", QDate(2025, 1, 15)},
                                      {"Valuta", QDate(2025, 1, 15)},
                                      {"WaehrungIDa", QStringLiteral("EUR")},
                                      {"Gutschrift", false},
                                      {"SkontoProzent", 2.0},
                                      {"SkontoTage", 14},
                                      {"NettoTage", 30},
                                      {"Betrag", 1404.0}});
        dm->TOffenePosten->refresh();
        vx::test::registerProgramWindows();
    }
    ~ZahlungenImProgrammTest() override { vx::test::endProgramWindows(); }

    // The open-items module as the main window shows it; `look` works in it while it shows.
    void imModul(const std::function<void(TFormOffenePosten&)>& look) {
        // An ASSERT in here leaves only this helper, not the test that called it. The same holds
        // inside `look`: a failed ASSERT there ends `look`, and the window is still closed by the
        // reject() after it.
        vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
        ASSERT_TRUE(registry.create(QStringLiteral("TFormOffenePosten")));
        windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& f) {
            look(static_cast<TFormOffenePosten&>(f));
            f.reject();  // the window's close sequence
            return DialogResult::Cancel;
        });
        registry.showModule(vx::shell::Modul::OffenePosten);
    }
    // Reads the stored payments through a table object of its own, so neither the position nor an
    // unsaved edit of dm->TZahlungen is involved. Each row becomes its seven fields joined by
    // blanks. Trimming removes the blank that an empty FiBuStornoText leaves at the end, so a
    // fresh payment ends in "N 0".
    QStringList zahlungen() {
        Table t(*dm->database());
        t.setFolder(dm->TZahlungen->folder());
        t.setTableName(dm->TZahlungen->tableName());
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QString zeile;
            for (const char* f : {"AdresseID", "Datum", "Betrag", "BetragFrei", "Erledigt",
                                  "FiBuExport", "FiBuStornoText"})
                zeile += t.fieldByName(QString::fromLatin1(f)).asString() + QLatin1Char(' ');
            out << zeile.trimmed();
        }
        return out;
    }
    // Reads a yes/no field of customer 1001 from the stored table, again with its own table
    // object, so that a change still held in an edit does not count.
    bool adresse(const char* feld) {
        Table t(*dm->database());
        t.setFolder(dm->TAdressen->folder());
        t.setTableName(dm->TAdressen->tableName());
        t.open();
        EXPECT_TRUE(t.locate(QStringLiteral("ID"), {1001}));
        return t.fieldByName(QString::fromLatin1(feld)).asBoolean();
    }

    // The order matters: the clock is fixed before the client is assembled, and the client is
    // taken down before the clock.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// Ctrl+Z's command on the payments page: the dialog proposes the discounted amount, the saved
// payment is all free, and the customer's delivery block and dunning stop are asked about, the
// block first. Recorded under "erledigte", the page switches back to "offene".
TEST_F(ZahlungenImProgrammTest, APaymentIsRecordedWithItsProposal) {
    imModul([this](TFormOffenePosten& f) {
        ASSERT_TRUE(f.ButtonGuthabenNew->isEnabled());
        // No payment dialog is open yet, so there is no typed date to hand over.
        EXPECT_EQ(vx::accounting::payments::ZahlungDialogDatum(&f, *dm->TZahlungen), std::nullopt);
        // Switches to "erledigte" first, so that the return to "offene" checked below is a real
        // change and not the initial state.
        f.zahlGruppe->button(1)->click();
        windows.onModal(QStringLiteral("TDlgZahlung"), [&](vx::ui::Form& w) {
            auto& d = static_cast<TDlgZahlung&>(w);
            EXPECT_EQ(d.windowTitle(), u" Zahlungseingang");
            EXPECT_EQ(d.EditDatum->text(), u"29.01.2025");
            // The date edit follows the payment's date.
            dm->TZahlungen->fieldByName(QStringLiteral("Datum")).setValue(QDate(2025, 1, 28));
            EXPECT_EQ(d.EditDatum->text(), u"28.01.2025");
            // The payment's save rule reads the date as typed, for this payment only.
            d.EditDatum->setText(QStringLiteral("29.1."));
            // The typed text comes back unchanged, not as a completed date, so the save rule
            // judges what the user entered.
            EXPECT_EQ(vx::accounting::payments::ZahlungDialogDatum(&f, *dm->TZahlungen), "29.1.");
            // The dialog is still open here, but it belongs to TZahlungen; asking for another
            // table must give nothing.
            EXPECT_EQ(vx::accounting::payments::ZahlungDialogDatum(&f, *dm->TZahlungenMahn),
                      std::nullopt);
            // setText() moves no focus, so the exit handler is called directly. Leaving the date
            // brings the proposal for that day: 29.01. is still within the 14 days, and 1404.00
            // less 2 % (28.08) is 1375.92.
            d.EditDatumExit();
            EXPECT_EQ(d.EditBetrag->text(), u"1375,92");
            // Without its type the payment stays in the dialog, and is saved once it has one.
            d.ButtonSpeichern->click();
            // The refused save must leave the dialog open and the record still being inserted;
            // otherwise the type could not be added to the same payment below.
            EXPECT_EQ(d.modalResult(), DialogResult::None);
            EXPECT_EQ(dm->TZahlungen->state(), vx::db::State::Insert);
            dm->TZahlungen->fieldByName(QStringLiteral("ZahlungsArtIDa"))
                .setValue(QStringLiteral("BEZ"));
            d.ButtonSpeichern->click();
            return d.modalResult();
        });
        // Queued before the click, in the order the boxes appear: the refused first save, then the
        // two questions after the successful one.
        dialogs.expect(MessageKind::Error, "Feld 'Zahl-Art' muss einen Wert haben.",
                       DialogResult::Ok);
        dialogs.expect(MessageKind::Confirmation,
                       "Der Kunde \"Muster GmbH\" hat eine Liefersperre!\nSoll diese aufgehoben "
                       "werden?",
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Confirmation,
                       "Der Kunde \"Muster GmbH\" hat Mahnstopp!\nSoll dieser aufgehoben werden?",
                       DialogResult::No);
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonGuthabenNew")));
        // Checked while the window is still open, so the prompts have to come from recording the
        // payment and not from closing the module.
        dialogs.verifyAllUsed();
        // Item 7 is the invoice the discount was proposed from.
        EXPECT_EQ(f.SkontoOPID, 7);
        EXPECT_EQ(f.zahlAnzeige(), 0);
        // Listed on the page.
        const QAbstractItemModel* m = f.DBGridZahlungseingaenge->model();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 0).data().toString(), u"BEZ");
        EXPECT_EQ(m->index(0, 2).data().toString(), u"1375,92");
        // The employee who recorded it.
        const QString mitarbeiter =
            dm->TBenutzerLink
                ->lookup(QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID},
                         QStringLiteral("Name"))
                .value(0)
                .toString();
        // Without this check the comparison below would also hold if the name were empty on both
        // sides.
        EXPECT_FALSE(mitarbeiter.isEmpty());
        EXPECT_EQ(m->index(0, m->columnCount() - 1).data().toString(), mitarbeiter);
    });
    // Amount and free amount are equal because nothing has been assigned to an invoice yet. N and
    // 0 are the fields Erledigt and FiBuExport of a payment neither settled nor exported.
    EXPECT_EQ(zahlungen().join('|').toStdString(), "1001 29.01.2025 1375,92 1375,92 N 0");
    // The two questions were answered differently on purpose: Yes lifts the delivery block, No
    // leaves the dunning stop, so mixing up the answers would show.
    EXPECT_FALSE(adresse("Liefersperre"));
    EXPECT_TRUE(adresse("Mahnstopp"));
}

// A new payment names its customer in the dialog, from the list of all customers and from the
// list opened for one of them; the second payment is entered in the dialog kept from the first.
TEST_F(ZahlungenImProgrammTest, ANewPaymentNamesItsCustomer) {
    // The first pass opens the module for all customers, the second the list for customer 1001.
    for (const bool einKunde : {false, true}) {
        SCOPED_TRACE(einKunde);
        const auto erfassen = [&](TFormOffenePosten& f) {
            // Filled by the dialog's handler and compared after the click. If the dialog did not
            // open, the address would stay empty and fail the comparison; `waehlbar` alone would
            // not tell in the second pass, where false is expected. The handler refers to these
            // locals, so it may run only while they exist.
            QString adresse;
            bool waehlbar = false;
            windows.onModal(QStringLiteral("TDlgZahlung"), [&](vx::ui::Form& w) {
                auto& d = static_cast<TDlgZahlung&>(w);
                adresse = d.EditAdresse->text();
                waehlbar = d.SpeedButtonAdresseID->isEnabled();
                d.ButtonAbbrechen->click();
                return d.modalResult();
            });
            EXPECT_TRUE(f.klick(QStringLiteral("ButtonGuthabenNew")));
            EXPECT_EQ(adresse, u"Muster GmbH,  Hafenweg 3,  20095 Hamburg");
            // With one customer given, the button for choosing another is disabled; from the list
            // of all customers it is enabled.
            EXPECT_EQ(waehlbar, !einKunde);
        };
        if (einKunde) {
            // This path does not go through the module registry, so the window's handler is set
            // here instead of by imModul, and it has to close the window itself.
            windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& w) {
                auto& f = static_cast<TFormOffenePosten&>(w);
                EXPECT_EQ(f.AdresseFilter, 1001);
                erfassen(f);
                w.reject();
                return DialogResult::Cancel;
            });
            vx::accounting::openitems::offenePostenKonto(nullptr, 1001);
        } else {
            imModul(erfassen);
        }
    }
    // Both dialogs were cancelled, so no payment may have been stored.
    EXPECT_TRUE(zahlungen().isEmpty());
}

// "Fibu-Konto" of the payment dialog chooses among the client's own accounts; the account taken
// becomes the payment's, closing the list without a take leaves the one chosen before.
TEST_F(ZahlungenImProgrammTest, TheOwnAccountIsTakenFromTheClientsAccounts) {
    for (const int id : {1200, 1210})
        addPlain(*dm->TMandantBanken, {{"MandantID", dm->Mandant.ID},
                                       {"ID", id},
                                       {"Bank", QStringLiteral("Bank %1").arg(id)}});
    // An account of another client. It must not show up in the list, which is why the count below
    // is 2 and not 3.
    addPlain(*dm->TMandantBanken, {{"MandantID", dm->Mandant.ID + 1}, {"ID", 1300}});
    dm->TMandantBanken->refresh();
    imModul([this](TFormOffenePosten& f) {
        windows.onModal(QStringLiteral("TDlgZahlung"), [&](vx::ui::Form& w) {
            auto& d = static_cast<TDlgZahlung&>(w);
            // The taking pass has to come first: it sets 1210, and the second pass shows that
            // closing the list keeps it.
            for (const bool nehmen : {true, false}) {
                SCOPED_TRACE(nehmen ? "taken" : "closed");
                windows.onModal(QStringLiteral("TFormMandantBanken"), [&](vx::ui::Form& l) {
                    auto& liste = static_cast<vx::shell::ListForm&>(l);
                    EXPECT_TRUE(liste.takeMode());
                    EXPECT_EQ(liste.table()->recordCount(), 2) << "the client's accounts only";
                    // In the closing pass the list stands on 1200, not on the account already
                    // chosen. If closing took the current row after all, the payment would change
                    // to 1200 and the check after the click would fail.
                    EXPECT_TRUE(
                        liste.table()->locate(QStringLiteral("ID"), {nehmen ? 1210 : 1200}));
                    if (nehmen)
                        liste.take();
                    else
                        liste.reject();
                    return liste.modalResult();
                });
                d.ButtonKonto->click();
                EXPECT_EQ(dm->TZahlungen->fieldByName(QStringLiteral("KontoID")).asInteger(), 1210);
            }
            d.ButtonAbbrechenClick();
            return d.modalResult();
        });
        f.zahlGruppe->button(1)->click();
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonGuthabenNew")));
    });
    // The second pass expects an unchanged account, which would also hold if the list had not
    // opened at all; the count shows that it opened both times.
    EXPECT_EQ(windows.shown().count(QStringLiteral("TFormMandantBanken")), 2);
    EXPECT_TRUE(zahlungen().isEmpty());
}

// "Löschen" of an exported payment: the comment for accounting is stored before the payment is
// cancelled, which then stays as reversed; without a comment nothing is stored.
TEST_F(ZahlungenImProgrammTest, AnExportedPaymentIsCancelledWithItsComment) {
    // Each pass adds its own payment, and the one from the first pass stays in the table. The
    // second pass has an empty comment.
    for (const QString& kommentar : {QStringLiteral("Rücklastschrift"), QString()}) {
        SCOPED_TRACE(kommentar.toStdString());
        addPlain(*dm->TZahlungen, {{"OPArt", QStringLiteral("O")},
                                   {"AdresseID", 1001},
                                   {"Datum", QDate(2025, 1, 20)},
                                   {"WaehrungIDa", QStringLiteral("EUR")},
                                   {"ZahlungsArtIDa", QStringLiteral("BEZ")},
                                   {"Betrag", 100.0},
                                   {"BetragFrei", 100.0},
                                   {"Erledigt", QStringLiteral("N")},
                                   {"FiBuExport", 1}});
        dm->TZahlungen->refresh();
        imModul([&](TFormOffenePosten& f) {
            ASSERT_TRUE(f.zahlungen());
            // Goes to the payment added in this pass, because the command works on the current
            // row.
            f.zahlungen()->last();
            windows.onModal(QStringLiteral("TDlgGebuehren"), [&](vx::ui::Form& w) {
                auto& g = static_cast<TDlgGebuehren&>(w);
                // isHidden() tells whether the box itself was hidden; isVisible() would also
                // depend on the dialog being on the screen.
                EXPECT_FALSE(g.CheckBoxBankeinzug->isHidden());
                // The proposed date is the fixed clock's day, not the payment's own 20.01.
                EXPECT_EQ(g.EditDatum->text(), u"29.01.2025");
                // The memo ends in a line break and a blank. In the second pass that is all it
                // holds, and the expected row then has no comment. zahlungen() trims each row, so
                // the ending plays no part in the comparison.
                g.MemoKommentar->setPlainText(kommentar + QStringLiteral("\n "));
                g.ButtonOK->click();
                return g.modalResult();
            });
            dialogs.expect(MessageKind::Confirmation,
                           "Dieser Zahlungseingang wurde bereits an die Fibu übergeben!\rWollen "
                           "Sie wirklich Stornieren?",
                           DialogResult::Yes);
            // The second box asks whether the user has changed their mind, so No is the answer
            // that goes on with the cancellation.
            dialogs.expect(MessageKind::Warning, "Nicht nochmal anders überlegt?",
                           DialogResult::No);
            EXPECT_TRUE(f.klick(QStringLiteral("ButtonGuthabenDel")));
            dialogs.verifyAllUsed();
        });
        // The row is kept with its amounts: Erledigt goes from N to J and FiBuExport from 1 to 2,
        // followed by the comment if there is one.
        EXPECT_EQ(zahlungen().last(),
                  QString("1001 20.01.2025 100 100 J 2 " + kommentar).trimmed());
    }
}

// Unspecific money is kept by the window, not stored; closing the window asks about it, and
// taken up again the dialog offers it for deletion.
TEST_F(ZahlungenImProgrammTest, UnspecificMoneyStaysWithTheWindow) {
    // Works in two rounds: the first enters 250 and closes the window without discarding it, the
    // second opens the window again and must find the amount there.
    imModul([this](TFormOffenePosten& f) {
        windows.onModal(QStringLiteral("TDlgZahlung"), [](vx::ui::Form& w) {
            auto& d = static_cast<TDlgZahlung&>(w);
            EXPECT_EQ(d.windowTitle(), u" Unspezifischer Zahlungseingang");
            // There is nothing to delete yet; the second round expects the button to be there.
            EXPECT_TRUE(d.ButtonDelete->isHidden());
            d.EditDatumExit();
            vx::test::type(d.EditBetrag, QStringLiteral("250"));
            d.ButtonSpeichern->click();
            return d.modalResult();
        });
        EXPECT_TRUE(f.klick(QStringLiteral("UnspezifischerZahlungseingang1")));
        EXPECT_DOUBLE_EQ(f.UnspezBetragFrei, 250.0);
        EXPECT_EQ(f.UnspezWaehrungIDa, u"EUR");
        // Queued after the command because the question comes only when imModul closes the window.
        // No keeps the amount for the second round.
        dialogs.expect(MessageKind::Warning,
                       "Es ist noch ein unspezifischer Zahlungseingang in Höhe von 250,00 EUR "
                       "vorhanden!\nSoll dieser verworfen werden?",
                       DialogResult::No);
    });
    // Placed after imModul has returned: the question belongs to closing, so inside the callback
    // it would not have been used yet.
    dialogs.verifyAllUsed();
    EXPECT_TRUE(zahlungen().isEmpty());
    imModul([this](TFormOffenePosten& f) {
        windows.onModal(QStringLiteral("TDlgZahlung"), [](vx::ui::Form& w) {
            auto& d = static_cast<TDlgZahlung&>(w);
            EXPECT_FALSE(d.ButtonDelete->isHidden());
            EXPECT_EQ(d.EditBetragFrei->text(), u"250");
            d.ButtonDelete->click();
            return d.modalResult();
        });
        // Must be queued before the command, since the delete button asks while the dialog is
        // still running inside it.
        dialogs.expect(MessageKind::Confirmation, "Unspezifischen Zahlungseingang löschen?",
                       DialogResult::Yes);
        EXPECT_TRUE(f.klick(QStringLiteral("UnspezifischerZahlungseingang1")));
        // Compares against less than a cent instead of exactly zero, as the amount is a
        // floating-point number.
        EXPECT_FALSE(f.UnspezBetragFrei > 0.009);
    });
    // The amount is gone, so no question about discarding it is queued for this closing.
    dialogs.verifyAllUsed();
    EXPECT_TRUE(zahlungen().isEmpty());
}

// The type box lists the payment types only, also while its drop-down is open (opened as a user
// opens it, its list has the focus) and keeps the entry clicked there; left, it names any entry
// again.
TEST_F(ZahlungenImProgrammTest, TheTypeBoxListsThePaymentTypes) {
    imModul([this](TFormOffenePosten& f) {
        windows.onModal(QStringLiteral("TDlgZahlung"), [this](vx::ui::Form& w) {
            auto& d = static_cast<TDlgZahlung&>(w);
            vx::ui::DbLookupComboBox* art = d.ComboBoxZahlungsArt;
            // Collects the keys of the entries the box offers at the moment, so it has to be
            // called again after each focus change.
            const auto keys = [art] {
                QStringList k;
                for (int i = 0; i < art->count(); ++i)
                    k << art->itemData(i, Qt::UserRole).toString();
                return k;
            };
            // Keys are three characters wide, so the shorter ones carry a blank. They stand in
            // sorted order, because the keys read from the box are sorted before the comparison.
            const QStringList arten{"BEZ", "KK ", "VK "};
            // The steps build on each other: entering the box narrows it, losing the focus to its
            // own drop-down and getting it back must not widen it, and only leaving by Tab brings
            // the other entries back. What separates the second step from the fourth is the focus
            // reason alone.
            const struct {
                QEvent::Type type;
                Qt::FocusReason reason;
                bool nurArten;
            } schritte[] = {{QEvent::FocusIn, Qt::MouseFocusReason, true},
                            {QEvent::FocusOut, Qt::PopupFocusReason, true},
                            {QEvent::FocusIn, Qt::PopupFocusReason, true},
                            {QEvent::FocusOut, Qt::TabFocusReason, false}};
            for (const auto& s : schritte) {
                // The events are sent straight to the box, which gives control over the reason
                // without moving the real focus.
                QFocusEvent e(s.type, s.reason);
                QCoreApplication::sendEvent(art, &e);
                QStringList k = keys();
                k.sort();
                if (s.nurArten)
                    EXPECT_EQ(k, arten) << int(s.reason);
                else
                    EXPECT_GT(k.size(), arten.size());
            }
            // The drop-down opened as a user opens it: its list takes the focus.
            d.show();
            d.activateWindow();
            // Qt gives a widget the focus only in the active window, so the steps below would have
            // no effect before the activation has arrived.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            art->setFocus(Qt::MouseFocusReason);
            // showPopup() is virtual in QComboBox, so the call through the base class still
            // reaches an override in the box.
            static_cast<QComboBox*>(art)->showPopup();
            // Confirms that opening the list really took the focus away from the box; otherwise
            // the check of the open list would not cover this case.
            EXPECT_NE(QApplication::focusWidget(), art);
            QStringList offen = keys();
            offen.sort();
            EXPECT_EQ(offen, arten);
            // An entry clicked there is the payment's type.
            const int bez = art->findData(QStringLiteral("BEZ"), Qt::UserRole);
            EXPECT_GE(bez, 0);
            QAbstractItemView* liste = art->view();
            // The position in the box is also the row in the list, and the column is the one the
            // box displays.
            const QModelIndex zeile = liste->model()->index(bez, art->modelColumn());
            // The row is made current first, as moving the mouse over it would do. The click then
            // goes to the viewport, where an item view receives its mouse events and whose
            // coordinates visualRect() uses.
            liste->setCurrentIndex(zeile);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualRect(zeile).center());
            EXPECT_FALSE(liste->isVisible());
            // The choice reaches the payment's field at once, before the dialog is saved or left.
            EXPECT_EQ(dm->TZahlungen->fieldByName(QStringLiteral("ZahlungsArtIDa")).asString(),
                      u"BEZ");
            d.ButtonAbbrechen->click();
            return d.modalResult();
        });
        EXPECT_TRUE(f.klick(QStringLiteral("ButtonGuthabenNew")));
    });
}

}  // namespace
