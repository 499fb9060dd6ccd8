/*
 * Puts the debit or transfer run on top of the open-items list window. One controller object
 * connects the window's buttons, menu items, date field and grid keys to its own handlers, and
 * switches the view through f_.Einzugsansicht followed by ApplyDebitView(). Marking goes through
 * an EinzugAnsicht and the booked runs through an EinzugStart, both built afresh for a command
 * from the window, the data module and the ports. The run date, the sort order to restore and the
 * position where a stopped run resumes are kept here between commands. Handlers that write check
 * bereit() first, because the later steps dereference the data module and the table without asking
 * again.
 */
#include "accounting/openitems/forms/EinzugAnbindung.h"

#include "accounting/banking/BankJobs.h"
#include "accounting/openitems/Bankeinzug.h"
#include "accounting/openitems/EinzugStart.h"
#include "accounting/openitems/OPListenAnsicht.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace vx::accounting::openitems {

namespace {

using records::OPArt;

// The debit view of one list window and what it keeps between runs.
class EinzugSteuerung : public QObject {
public:
    // Commands whose port is empty are not connected at all, and freigeben() and zeigen() later
    // treat them as absent. The closing zeigen(false) hides the controls of the view, so the
    // window starts as the plain list.
    EinzugSteuerung(TFormOffenePosten& f, EinzugPorts ports)
        : QObject(&f), f_(f), ports_(std::move(ports)) {
        setObjectName(QStringLiteral("EinzugSteuerung"));
        f.anbinden(QStringLiteral("ButtonBankeinzug"), [this] { ButtonBankeinzugClick(); });
        f.anbinden(QStringLiteral("Lastschrift1"), [this] { einzugWaehlen(u'B'); });
        f.anbinden(QStringLiteral("Kreditkarte1"), [this] { einzugWaehlen(u'K'); });
        f.anbinden(QStringLiteral("ButtonAnzeigeAlle"), [this] { ButtonAnzeigeAlleClick(); });
        f.anbinden(QStringLiteral("ButtonFaellige"), [this] { ButtonFaelligeClick(); });
        f.anbinden(QStringLiteral("ButtonKeine"), [this] { ButtonKeineClick(); });
        f.anbinden(QStringLiteral("ButtonRatenzahler"), [this] { ButtonRatenzahlerClick(); });
        if (ports_.teilbetrag)
            f.anbinden(QStringLiteral("Teilbetragabbuchen1"),
                       [this] { Teilbetragabbuchen1Click(); });
        f.anbinden(QStringLiteral("ButtonDTAus"), [this] { ButtonDTAusClick(); });
        if (ports_.datumWaehlen) {
            f.anbinden(QStringLiteral("Bankeinzugerneuern1"), [this] { erneuern(false); });
            f.anbinden(QStringLiteral("BankeinzugSkontoretournieren1"), [this] { erneuern(true); });
            f.anbinden(QStringLiteral("Bankeinzugstornieren1"),
                       [this] { Bankeinzugstornieren1Click(); });
        }
        if (ports_.scheckdruck)
            f.anbinden(QStringLiteral("Scheckdruck1"), [this] { ScheckdruckLaufClick(); });
        if (f.EditDatum) {
            f.EditDatum->installEventFilter(this);
            connect(f.EditDatum, &QLineEdit::editingFinished, this, [this] { EditDatumExit(); });
        }
        // Both filters are needed: Qt delivers key presses to the grid itself, but mouse events of
        // a scroll area to its viewport.
        f.DBGrid->installEventFilter(this);
        f.DBGrid->viewport()->installEventFilter(this);
        zeigen(false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only keys and double clicks matter; the rest also comes while the window is destroyed.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        // The date field is handled before the check for the view, so its keys work whether or not
        // the view is on. Grid keys and double clicks below are taken over only inside the view
        // and otherwise reach the grid as usual.
        if (watched == f_.EditDatum && event->type() == QEvent::KeyPress)
            return EditDatumKeyPress(static_cast<QKeyEvent&>(*event));
        if (!f_.Einzugsansicht)
            return false;
        if (watched == f_.DBGrid && event->type() == QEvent::KeyPress) {
            // Modifiers must be empty, so Shift+Space or Ctrl+Enter still go to the grid.
            // Returning true afterwards keeps the grid from handling the same key a second time.
            // Enter on the number pad normally carries the keypad modifier and therefore passes
            // through as well.
            const auto& k = static_cast<QKeyEvent&>(*event);
            if (k.modifiers() == Qt::NoModifier &&
                (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter ||
                 k.key() == Qt::Key_Space)) {
                markieren();
                return true;
            }
        }
        if (watched == f_.DBGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            markieren();
            return true;
        }
        return false;
    }

private:
    TDatenModul* dm() const { return DatenModul(); }

    // Bundles the current state for one marking command. It dereferences the data module and the
    // table, so bereit() must have held before. The callbacks hold this object and let the marking
    // code reread the list or drop the kept resume position.
    EinzugAnsicht ansicht() {
        EinzugAnsicht v{*dm(), *f_.offenePosten(), f_.art(), f_.EinzugArt, lauf_, {}, {}, {}};
        v.adressInfo = ports_.adressInfoPruefen;
        v.neuLesen = [this] { f_.offenePosten()->refresh(); };
        v.positionFreigeben = [this] { ReleaseBookmark(); };
        return v;
    }
    // Precondition of the writing commands: a data module, an open-items table and write access.
    // The order matters little for the result, but the pointer tests come first, so write access
    // is asked for only when there is data to write.
    bool bereit() { return dm() && f_.offenePosten() && f_.SchreibZugriff(); }
    void neuZeichnen() { f_.DBGrid->viewport()->update(); }

    // Forgets where a stopped run would go on; the next ButtonDTAusClick() then passes 0.
    void ReleaseBookmark() { fortsetzPosition_ = 0; }

    // What is shown only in the view.
    void zeigen(bool an) {
        const bool forderung = f_.art() == OPArt::Forderung;
        if (f_.PanelEinzug)
            f_.PanelEinzug->setVisible(an);
        if (f_.ButtonRatenzahler)
            f_.ButtonRatenzahler->setVisible(an && forderung);
        if (f_.ButtonDTAus && f_.ButtonDTAus->defaultAction())
            f_.ButtonDTAus->defaultAction()->setVisible(an);
        if (QWidget* w = f_.control(QStringLiteral("StaticTextAbbuchung")))
            w->setVisible(an);
        if (QAction* teilbetrag = f_.item(QStringLiteral("Teilbetragabbuchen1")))
            teilbetrag->setVisible(an);
        // Cheques pay suppliers: only the transfer view offers them.
        if (QAction* scheck = f_.item(QStringLiteral("Scheckdruck1")))
            scheck->setVisible(an && !forderung && ports_.scheckdruck);
    }
    // What is usable only outside it; a command nobody connected stays disabled.
    void freigeben(bool an) {
        f_.ComboBoxIndex->setEnabled(!an);
        for (QToolButton* b : {f_.ButtonKontoauszug, f_.ButtonOPListe})
            if (b && b->defaultAction())
                b->defaultAction()->setEnabled(!an && f_.angebunden(b->objectName()));
        if (f_.ButtonDelOP)
            f_.ButtonDelOP->setEnabled(!an && f_.angebunden(f_.ButtonDelOP->objectName()));
        if (an)
            f_.RadioGroupAnzeige->setEnabled(false);
    }

    // Brings the window in line with f_.Einzugsansicht, which the caller sets beforehand. It also
    // runs again while the view is already on, for example when the kind changes from 'B' to 'K',
    // so it must be repeatable. Each call drops the resume position, even when there is no table.
    void ApplyDebitView() {
        ReleaseBookmark();
        const bool an = f_.Einzugsansicht;
        zeigen(an);
        db::Table* op = f_.offenePosten();
        if (!op)
            return;
        const QString art(QLatin1Char(char(f_.art())));
        if (an) {
            // The address is read before the sort order and range change, since these can move the
            // cursor. The search below uses it to land near the same address within the chosen
            // kind; an empty list searches with 0.
            const int adresse = op->isEmpty() ? 0 : op->fieldByName("AdresseID").asInteger();
            // The user's order is kept only on the first entry. With order 2, entering stores 2
            // and switches to Adresse; choosing another kind leaves the 2 alone, and leaving the
            // view restores it and sets -1. Without the test the second call would store Adresse
            // instead.
            if (gehalteneSortierung_ < 0)
                gehalteneSortierung_ = f_.sortierung();
            f_.ComboBoxIndex->setCurrentIndex(int(Sortierung::Adresse));
            f_.ApplyRange();
            op->findNearest({art, QString(f_.EinzugArt), adresse});
            f_.EditDatum->setText(lauf_.text());
            f_.EditDatum->setFocus();
        } else {
            // The current item is remembered before index and filter are applied again, so that
            // the cursor can return to it afterwards. An ID of 0 or less means there is nothing to
            // return to.
            const int id = f_.aktuelleOPID();
            if (gehalteneSortierung_ >= 0)
                f_.ComboBoxIndex->setCurrentIndex(gehalteneSortierung_);
            gehalteneSortierung_ = -1;
            f_.ButtonBankeinzug->setText(f_.art() == OPArt::Forderung
                                             ? QStringLiteral("Einzug")
                                             : QStringLiteral("Überweisung"));
            f_.ApplyIndex();
            f_.ApplyStatusFilter();
            if (id > 0)
                f_.GotoOPByID(id, false);
        }
        freigeben(an);
        neuZeichnen();
    }

    // Payables know only the kind 'B' here, so they enter the view at once; receivables pick
    // between 'B' and 'K' in the menu, whose items call einzugWaehlen().
    void ButtonBankeinzugClick() {
        if (f_.art() == OPArt::Verbindlichkeit) {
            einzugWaehlen(u'B');
            return;
        }
        // The menu chooses the kind; it does not wait, so the list stays as it is until then.
        f_.PopupMenuEinzug->popup(QCursor::pos());
    }
    // The kind must be stored before ApplyDebitView(), which uses it as part of the search key.
    // The button caption names the kind only for receivables; leaving the view sets the neutral
    // caption again.
    void einzugWaehlen(char16_t art) {
        f_.EinzugArt = QChar(art);
        if (f_.art() == OPArt::Forderung)
            f_.ButtonBankeinzug->setText(art == u'K' ? QStringLiteral("Kreditkarte")
                                                     : QStringLiteral("Lastschrift"));
        f_.Einzugsansicht = true;
        ApplyDebitView();
    }
    void ButtonAnzeigeAlleClick() {
        if (!f_.Einzugsansicht)
            return;
        f_.Einzugsansicht = false;
        ApplyDebitView();
    }

    // Parses what was typed and writes the resulting text back, so field and lauf_ agree. Setting
    // the text from code does not emit editingFinished, hence no recursion.
    void EditDatumExit() {
        lauf_ = Laufdatum::verlassen(f_.EditDatum->text());
        f_.EditDatum->setText(lauf_.text());
        neuZeichnen();
    }
    bool EditDatumKeyPress(const QKeyEvent& k) {
        // Enter only moves the focus to the grid; losing the focus makes the field emit
        // editingFinished, and EditDatumExit() then takes over the date.
        if (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) {
            f_.DBGrid->setFocus();
            return true;
        }
        // Plus and minus step the date by 1 or -1 from the text now in the field, not from lauf_,
        // so an entry not yet taken over counts. The key is consumed and the sign never appears in
        // the text.
        if (k.text() != u"+" && k.text() != u"-")
            return false;
        lauf_ = Laufdatum::schritt(f_.EditDatum->text(), k.text() == u"+" ? 1 : -1);
        f_.EditDatum->setText(lauf_.text());
        neuZeichnen();
        return true;
    }

    void markieren() {
        if (!bereit() || f_.offenePosten()->isEmpty())
            return;
        if (ToggleAbbuchen(ansicht()))
            neuZeichnen();
    }
    void ButtonFaelligeClick() {
        if (!bereit())
            return;
        FaelligeMarkieren(ansicht());
        f_.DBGrid->setFocus();
        neuZeichnen();
    }
    void ButtonKeineClick() {
        if (!bereit())
            return;
        MarkierungenEntfernen(ansicht());
        f_.DBGrid->setFocus();
        neuZeichnen();
    }

    void Teilbetragabbuchen1Click() {
        if (!f_.Einzugsansicht || !bereit() || f_.offenePosten()->isEmpty())
            return;
        db::Table& op = *f_.offenePosten();
        // The item is put into edit state before the dialog, which works on that open record. If
        // the dialog did not save, the edit is cancelled, but only when the dialog has not already
        // returned the table to browsing. A saved mark changes the run, so the resume position is
        // dropped.
        op.edit();
        if (ports_.teilbetrag(op, f_.art() == OPArt::Forderung))
            ReleaseBookmark();
        else if (op.state() != db::State::Browse)
            op.cancel();
        neuZeichnen();
    }

    // The date of a booked run; the run date of the view from then on.
    std::optional<bool> laufTagWaehlen(int mode, bool option) {
        // The result has two layers: no value means cancelled or an invalid date, while a
        // contained false only means that the option box was not ticked. Callers therefore test
        // for presence first. An invalid run date opens the dialog on a null date.
        const std::optional<std::pair<QDate, bool>> wahl =
            ports_.datumWaehlen(mode, lauf_.datum().isValid() ? lauf_.datum() : QDate(), option);
        if (!wahl || !wahl->first.isValid())
            return std::nullopt;
        lauf_ = Laufdatum::aus(wahl->first);
        if (f_.EditDatum)
            f_.EditDatum->setText(lauf_.text());
        return wahl->second;
    }
    // Start data for commands on a run already booked: always kind 'B' and position 0, whatever
    // the view has chosen. Callers also use it as a plain check, before any dialog opens, that
    // data, write access and bank jobs are there.
    std::optional<EinzugStart> nachlaufStart() {
        banking::BankJobs* jobs = ports_.bankJobs ? ports_.bankJobs() : nullptr;
        if (!bereit() || !jobs)
            return std::nullopt;
        EinzugStart s{*dm(), batch::runner(), *jobs, f_.art(), QLatin1Char('B'), lauf_, 0, {}};
        s.firmenBankWaehlen = ports_.firmenBankWaehlen;
        return s;
    }
    // The list shows its view again, whatever the command did.
    void nachlaufEnde() {
        // Relies on the caller having passed nachlaufStart(), since the table is used unchecked.
        // Inside the view the whole view is applied again, outside it only index and status
        // filter.
        f_.offenePosten()->refresh();
        if (f_.Einzugsansicht) {
            ApplyDebitView();
        } else {
            f_.ApplyIndex();
            f_.ApplyStatusFilter();
        }
        neuZeichnen();
    }
    void erneuern(bool skonto) {
        if (!nachlaufStart())
            return;
        const bool forderung = f_.art() == OPArt::Forderung;
        if (skonto && !forderung)
            return;
        ui::showInformation(
            skonto ? QStringLiteral("Dieser Menüpunkt erzeugt eine DTAus-Datei zum Retournieren "
                                    "zuviel eingezogener Skontobeträge.")
                   : QStringLiteral(
                         "Dieser Menüpunkt erzeugt aus den gebuchten Zahlungen eine DTAus-Datei."));
        // With skonto the dialog runs in mode 8 without the option box; otherwise in mode 4, with
        // the box for receivables only. The chosen date stays as run date even if the question
        // that follows is answered with no.
        const std::optional<bool> umkehr = laufTagWaehlen(skonto ? 8 : 4, !skonto && forderung);
        if (!umkehr)
            return;
        if (skonto &&
            !ui::askYesNo(QStringLiteral("Sind Sie sicher, dass Sie für den Bankeinzug vom ") +
                          lauf_.text() + QStringLiteral(" Skontobeträge retournieren wollen?")))
            return;
        // The run date may have changed the start.
        if (const std::optional<EinzugStart> s = nachlaufStart())
            BankeinzugErneuern(*s, *umkehr, skonto);
        nachlaufEnde();
    }
    void Bankeinzugstornieren1Click() {
        if (!nachlaufStart())
            return;
        ui::showInformation(f_.art() == OPArt::Forderung
                                ? QStringLiteral("Dieser Menüpunkt storniert alle Buchungen eines "
                                                 "Bankeinzuges.")
                                : QStringLiteral("Dieser Menüpunkt storniert alle Buchungen einer "
                                                 "Überweisung."));
        // Only the presence of a result counts here; the dialog has no option box in this call, so
        // the contained value is ignored.
        if (!laufTagWaehlen(5, false))
            return;
        if (!ui::askYesNo(QStringLiteral("Sind Sie sicher, dass Sie die Buchung des Bankeinzuges "
                                         "vom ") +
                          lauf_.text() + QStringLiteral(" stornieren wollen?")))
            return;
        if (const std::optional<EinzugStart> s = nachlaufStart())
            BankeinzugStornieren(*s);
        nachlaufEnde();
    }

    void ScheckdruckLaufClick() {
        if (!f_.Einzugsansicht || f_.art() != OPArt::Verbindlichkeit || !bereit())
            return;
        // The ports are made anew for each run, and no value means the run may not start, so the
        // list is left untouched.
        const std::optional<ScheckdruckPorts> ports = ports_.scheckdruck();
        if (!ports)
            return;
        ScheckdruckLauf(*dm(), f_.EinzugArt, *ports);
        f_.offenePosten()->refresh();
        neuZeichnen();
    }

    void ButtonRatenzahlerClick() {
        banking::BankJobs* jobs = ports_.bankJobs ? ports_.bankJobs() : nullptr;
        if (!bereit() || !jobs || f_.art() != OPArt::Forderung)
            return;
        EinzugStart s{*dm(), batch::runner(), *jobs, f_.art(), f_.EinzugArt, lauf_, 0, {}};
        // The namespace is spelled out because the member of the same name would otherwise be
        // found first; ButtonDTAusClick() below needs it for the same reason.
        openitems::ButtonRatenzahlerClick(s);
        f_.offenePosten()->refresh();
        f_.offenePosten()->first();
        f_.DBGrid->setFocus();
        neuZeichnen();
    }

    void ButtonDTAusClick() {
        banking::BankJobs* jobs = ports_.bankJobs ? ports_.bankJobs() : nullptr;
        if (!bereit() || !jobs)
            return;
        EinzugStart s{*dm(),
                      batch::runner(),
                      *jobs,
                      f_.art(),
                      f_.EinzugArt,
                      lauf_,
                      fortsetzPosition_,
                      ports_.firmenBankWaehlen};
        const EinzugErgebnis r = openitems::ButtonDTAusClick(s);
        // A target of 0 or more reports a failed check. The failing item is made current before
        // zumFehler(), because target 0 leaves the view and that path returns to whichever item is
        // current.
        if (r.fehlerZiel >= 0) {
            f_.GotoOPByID(r.fehlerOPID, false);
            zumFehler(r.fehlerZiel, r.fehlerAdresseID);
            // Kept after the view is applied for the way to the failing item.
            fortsetzPosition_ = r.fortsetzPosition;
            return;
        }
        if (r.gesperrt) {
            f_.setZahlAnzeige(0);
            f_.offenePosten()->refresh();
            ApplyDebitView();
        }
    }
    // Takes the user where a failed check can be mended.
    void zumFehler(int ziel, int adresseId) {
        // Targets without a case of their own, such as 2, leave the user where he is; the same
        // holds for 3 and 4 when their port is empty.
        switch (ziel) {
            case 0:
                ButtonAnzeigeAlleClick();
                break;
            case 1:
                f_.PageControl->setCurrentWidget(f_.TabSheetZahlungen);
                f_.setZahlAnzeige(0);
                f_.DBGridZahlungseingaenge->setFocus();
                break;
            case 3:
                if (ports_.bankverbindungenZeigen)
                    ports_.bankverbindungenZeigen(adresseId);
                break;
            case 4:
                if (ports_.lastschriftZeigen)
                    ports_.lastschriftZeigen(adresseId);
                break;
            case 10:
                f_.klick(QStringLiteral("ButtonMaske"));
                break;
            default:
                break;
        }
    }

    TFormOffenePosten& f_;
    EinzugPorts ports_;
    Laufdatum lauf_ = Laufdatum::heute();
    // The sort index to restore on leaving the view; -1 means none is held.
    int gehalteneSortierung_ = -1;
    // Set from a run that stopped at a failed check and handed to the next one: after a stop at 7,
    // the next run starts with 7, unless ReleaseBookmark() has set it to 0 in between.
    int fortsetzPosition_ = 0;
};

}  // namespace

void einzugAnbinden(TFormOffenePosten& f, EinzugPorts ports) {
    // The constructor makes the window the parent, so Qt deletes the controller with it and no
    // pointer is kept here.
    new EinzugSteuerung(f, std::move(ports));
}

}  // namespace vx::accounting::openitems
