/*
 * Runs the appointments page of the open-items list, which shows the appointments and contacts for
 * the address of the current item. termineAnbinden creates one TermineSeite, which watches the
 * window, the page control and two data sources. Showing the window or choosing the page binds the
 * view through the ports and keeps the binding in hold_; hiding the window or leaving the page
 * releases it. While it is held, a change of item runs FilterTermine, which narrows the view to
 * the address, and zeigen then sets the buttons and the notes.
 */
#include "accounting/openitems/forms/TermineAnbindung.h"

#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace vx::accounting::openitems {

namespace {

// Lives as the list window's child.
class TermineSeite : public QObject {
public:
    // Relies on the checks in termineAnbinden: ports_.ansicht is called below without a test.
    // After the move only ports_ may be used, not the parameter. No data is bound yet; that
    // happens on the first show or page change.
    TermineSeite(TFormOffenePosten& f, TerminePorts ports)
        : QObject(&f), f_(f), ports_(std::move(ports)) {
        setObjectName(QStringLiteral("TermineSeite"));
        f.installEventFilter(this);
        const int seite = f.PageControl->indexOf(f.TabSheetTermine);
        f.PageControl->setTabText(seite, QStringLiteral("Termine/Kontakte"));
        f.PageControl->setTabVisible(seite, true);
        f.GridTermine->setReadOnly(true);
        f.GridTermine->setDataSource(ports_.ansicht());
        f.GridTermine->setGridLayout(ui::designLayout({{"TerminKontakt", 20, "T"},
                                                       {"DatumGrid", 100, "Datum"},
                                                       {"Zeit", 50, "Zeit"},
                                                       {"ArtIDa", 40, "Art"},
                                                       {"Ansprechpartner", 120, "Ansprechpartner"},
                                                       {"BenutzerName", 120, "Mitarbeiter"}}));
        f.GridTermine->setCellStyler([this](int row, int column, bool selected, bool focused) {
            return stil(row, column, selected, focused);
        });
        connect(f.PageControl, &QTabWidget::currentChanged, this,
                [this] { ui::guarded([this] { PageControlChange(); }); });
        if (db::DataSource* s = ports_.ansicht())
            connect(s, &db::DataSource::dataChanged, this,
                    [this] { ui::guarded([this] { zeigen(); }); });
        // The member pointer is copied into the lambda because this table is local and gone by the
        // time a button is clicked.
        const struct {
            QPushButton* button;
            void (TermineSeite::*aktion)();
        } knoepfe[] = {{f.ButtonTNew, &TermineSeite::neuerTermin},
                       {f.ButtonKNew, &TermineSeite::neuerKontakt},
                       {f.ButtonTEdit, &TermineSeite::aendern},
                       {f.ButtonTOK, &TermineSeite::erledigen},
                       {f.ButtonTDel, &TermineSeite::loeschen}};
        for (const auto& k : knoepfe)
            ui::connectGuarded(k.button, &QPushButton::clicked, this,
                               [this, a = k.aktion] { (this->*a)(); });
    }

    // The list's item moved: the page follows its address.
    void FilterTermine() {
        // Without a binding the view is left alone; PageControlChange filters once it has one.
        db::Table* show = ansicht();
        if (!hold_ || !show)
            return;
        const int adresse = adresseId();
        // Equal lower and upper limits keep a single address: for address 4711 the range runs from
        // 4711 to 4711. Without a current item it is set to 0, so the rows of the previous address
        // do not stay.
        show->setRange({adresse}, {adresse});
        zeigen();
    }

protected:
    // Qt marks a window visible before it sends Show, which the isVisible test in
    // PageControlChange depends on. The event is passed on in both cases, so the window still
    // handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &f_ && event->type() == QEvent::Hide)
            hold_.reset();
        if (watched == &f_ && event->type() == QEvent::Show) {
            verbinden();
            PageControlChange();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Null stands for a missing port, a source without a table and a closed table alike, so
    // callers need one test only.
    db::Table* ansicht() const {
        db::DataSource* s = ports_.ansicht ? ports_.ansicht() : nullptr;
        db::Table* t = s ? s->dataSet() : nullptr;
        return t && t->isOpen() ? t : nullptr;
    }
    // 0 means that there is no current item to take an address from; callers that need a real
    // address test for a value above 0.
    int adresseId() const {
        TDatenModul* dm = DatenModul();
        db::Table* op = dm ? dm->TOffenePosten : nullptr;
        if (!op || !op->isOpen() || op->isEmpty() || op->eof())
            return 0;
        return op->fieldByName(QStringLiteral("AdresseID")).asInteger();
    }
    bool hatZeile() const {
        db::Table* show = ansicht();
        return hold_ && show && !show->isEmpty() &&
               !show->fieldByName(QStringLiteral("AdresseID")).isNull();
    }
    void verbinden() {
        TDatenModul* dm = DatenModul();
        db::DataSource* s = dm && dm->TOffenePosten ? dm->dataSource(dm->TOffenePosten) : nullptr;
        // Called on each show, as the data module may offer another source by then. Returning for
        // the same source prevents a second connection, which would filter twice for each change.
        if (s == posten_)
            return;
        if (posten_)
            disconnect(posten_, nullptr, this, nullptr);
        posten_ = s;
        if (s)
            connect(s, &db::DataSource::dataChanged, this, [this](db::Field* field) {
                // A signal without a field counts as a change of the whole record. Editing an
                // amount, for example, does not filter again.
                if (!field || field->fieldName() == u"AdresseID")
                    ui::guarded([this] { FilterTermine(); });
            });
    }

    void PageControlChange() {
        if (!f_.isVisible() || f_.PageControl->currentWidget() != f_.TabSheetTermine) {
            hold_.reset();
            zeigen();
            return;
        }
        TDatenModul* dm = DatenModul();
        f_.ButtonTDel->setVisible(dm && dm->Mandant.TermineLoeschen);
        if (!hold_) {
            // Bound once and kept until the page is left. If binding fails, the switch to the data
            // page raises currentChanged and re-enters this method, whose first branch updates the
            // buttons, so nothing is left to do here.
            hold_ = ports_.binden ? ports_.binden() : nullptr;
            if (!hold_) {
                f_.PageControl->setCurrentWidget(f_.TabSheetData);
                return;
            }
        }
        FilterTermine();
    }

    // The enabled states set here are preconditions elsewhere: aendern and erledigen call their
    // port without testing it, because their buttons are enabled only when the port exists.
    void zeigen() {
        const bool zeile = hatZeile();
        f_.ButtonTNew->setEnabled(hold_ != nullptr);
        f_.ButtonKNew->setEnabled(hold_ && adresseId() > 0);
        f_.ButtonTEdit->setEnabled(zeile && bool(ports_.aendern));
        f_.ButtonTOK->setEnabled(zeile && bool(ports_.erledigen));
        f_.ButtonTDel->setEnabled(zeile);
        db::Table* show = ansicht();
        f_.MemoTerminNotizen->setPlainText(
            zeile && show->findField(QStringLiteral("Notizen"))
                ? show->fieldByName(QStringLiteral("Notizen")).asString()
                : QString());
    }

    // The appointment's column: open ones by their date, completed ones with a reminder.
    ui::CellStyle stil(int row, int column, bool selected, bool focused) const {
        ui::CellStyle s;
        const ui::CursorModel* m = f_.GridTermine->cursorModel();
        if (!m)
            return s;
        if (m->fieldOf(column) == u"TerminKontakt") {
            if (m->value(row, QStringLiteral("TerminKontakt")).toString() == u"T") {
                const QDate datum = m->value(row, QStringLiteral("Datum")).toDate();
                const QDate heute = core::Clock::today();
                // With today the 10th, an open appointment of the 9th turns red, one of the 10th
                // yellow and one of the 11th green. An empty date compares as earlier than a valid
                // one and so turns red.
                if (m->value(row, QStringLiteral("Status")).toString() == u"O")
                    s.background = datum < heute    ? QColor(255, 0, 0)
                                   : datum == heute ? QColor(255, 255, 0)
                                                    : QColor(0, 255, 0);
                else if (m->value(row, QStringLiteral("Erinnern")).toInt() == 1)
                    s.background = QColor(255, 0, 255);
            }
            // Uncoloured and yellow cells get the normal text colour even in a selected row; on
            // the other colours the grid's own choice stays.
            if (!s.background.isValid() || s.background == QColor(255, 255, 0))
                s.foreground = QApplication::palette().color(QPalette::WindowText);
        } else if (selected && !focused) {
            // The list's own unfocused selection.
            const QPalette& p = f_.GridTermine->palette();
            s.foreground = p.color(QPalette::WindowText);
            s.background = p.color(QPalette::Window);
        }
        return s;
    }

    void neuerTermin() { f_.klick(QStringLiteral("ButtonKalender")); }
    void neuerKontakt() {
        const int adresse = adresseId();
        // CheckRecord comes after the two plain tests, so it is not run when the button is
        // disabled or appointments are switched off.
        if (!f_.ButtonKNew->isEnabled() || !core::switches().System.Termine || !f_.CheckRecord() ||
            adresse <= 0 || !ports_.neuerKontakt)
            return;
        // 0 is passed on as the person when no port for the choice exists.
        const int person =
            ports_.ansprechpartnerWaehlen ? ports_.ansprechpartnerWaehlen(adresse) : 0;
        if (ports_.neuerKontakt(adresse, person) &&
            f_.PageControl->currentWidget() != f_.TabSheetTermine)
            f_.PageControl->setCurrentWidget(f_.TabSheetTermine);
        FilterTermine();
    }
    void aendern() {
        // Calling an empty std::function would throw; the enabled button shows that the port is
        // set.
        if (f_.ButtonTEdit->isEnabled())
            ports_.aendern();
        zeigen();
    }
    void erledigen() {
        if (f_.ButtonTOK->isEnabled())
            ports_.erledigen();
        FilterTermine();
    }
    void loeschen() {
        db::Table* show = ansicht();
        // Visibility is tested too, since the client's setting hides the button without disabling
        // it.
        if (!f_.ButtonTDel->isVisible() || !f_.ButtonTDel->isEnabled() || !hatZeile())
            return;
        // A No to the first question skips the second.
        if (!ui::askYesNo(QStringLiteral("Diesen Termin/Kontakt wirklich löschen?")) ||
            !ui::askYesNo(QStringLiteral("Sicher?")))
            return;
        // Only an aborted deletion ends quietly, with the record still there; other errors leave
        // this method. The buttons and notes are updated after either quiet outcome.
        try {
            show->deleteRecord();
        } catch (const db::Aborted&) {
            // Files are linked to it; the check said so.
        }
        zeigen();
    }

    TFormOffenePosten& f_;
    TerminePorts ports_;
    // Owns the binding without knowing its type; resetting it gives up this page's share. Null
    // means that the page is not active.
    std::shared_ptr<void> hold_;
    QPointer<db::DataSource> posten_;
};

}  // namespace

QObject* termineAnbinden(TFormOffenePosten& f, TerminePorts ports) {
    // The functions are tested before ansicht is called. The remaining ports are optional: without
    // them their buttons stay disabled or the action does nothing. The object returned belongs to
    // the window, and null means that the page was not set up.
    if (!ports.ansicht || !ports.binden || !ports.ansicht() || !core::switches().System.Termine)
        return nullptr;
    return new TermineSeite(f, std::move(ports));
}

}  // namespace vx::accounting::openitems
