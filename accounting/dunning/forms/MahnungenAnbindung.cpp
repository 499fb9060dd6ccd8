/*
 * Connects the dunning commands of the open-items list to the functions that carry them out.
 * mahnungenAnbinden() binds a handler to each command name; the handlers check write access and
 * the state of the list, ask the user where needed, call the dunning function and then refresh the
 * list or report a count. The handlers look up tables, filter and view when they are triggered,
 * not when they are bound, so they follow later changes of the list. They hold the form by
 * reference, so the form must outlive them.
 */
#include "accounting/dunning/forms/MahnungenAnbindung.h"

#include "accounting/dunning/MahnBefehle.h"
#include "accounting/dunning/MahnLauf.h"
#include "accounting/forms/TDlgMahnungDatum.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "accounting/records/OPCodes.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/forms/TFormZahlungsbedingungen.h"
#include "shell/lists/forms/Waehlen.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <memory>

namespace vx::accounting::dunning {

namespace {

using vx::db::Table;

// Anything but Yes, including a closed message box, counts as no.
bool ja(ui::MessageKind kind, const QString& text) {
    ui::MessageRequest r;
    r.kind = kind;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// The dunning run for `adresse` (0 every customer due); the list shows the result.
void laufen(TFormOffenePosten& f, const std::function<MahnLauf*()>& lauf, int adresse,
            bool mahnbescheid) {
    // The run is fetched at each call; with no function or no run the command does nothing.
    MahnLauf* l = lauf ? lauf() : nullptr;
    // A run already under way is not started a second time.
    if (!l || l->laeuft() || !TFormOffenePosten::SchreibZugriff())
        return;
    // A run over all customers first brings the list to sorting 0 and status view 0; a run for one
    // customer leaves the view as the user set it.
    if (adresse == 0) {
        f.setSortierung(0);
        if (f.statusAnzeige() != 0)
            f.setStatusAnzeige(0);
    }
    l->Mahnung(adresse, mahnbescheid);
    // The table is asked for again after the run, and refreshed only in Browse so that an edit in
    // progress is not disturbed.
    if (Table* t = f.offenePosten(); t && t->state() == db::State::Browse)
        t->refresh();
}

void abgleichen(TFormOffenePosten& f) {
    TDatenModul* dm = DatenModul();
    Table* liste = f.offenePosten();
    if (!dm || !liste || !TFormOffenePosten::SchreibZugriff())
        return;
    // Status view 0 is the one with the open items, the only ones this command may change.
    if (f.statusAnzeige() != 0 || f.sortierung() < 0) {
        ui::showError(
            QStringLiteral("Diese Funktion kann nur auf die offenen OPs angewandt werden!"));
        return;
    }
    const ui::DialogResult wahl = ui::askWithButtons(
        QStringLiteral("Die Daten \"Zahl-Art\" und \"Mahnungen maximal\" welcher "
                       "Zahlungsbedingungen möchten Sie abgleichen?"),
        ui::MessageKind::Confirmation,
        {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
        {QStringLiteral("A&ller"), QStringLiteral("Aus&wahl"), QStringLiteral("Abbrechen")});
    // Stays empty for all payment terms; a value limits the alignment to the one chosen.
    std::optional<QString> nur;
    if (wahl == ui::DialogResult::No) {
        // TakeResult is shared by all uses of the selection form. Without clearing it, a choice
        // left from an earlier selection would pass for a new one when the user cancels.
        TFormZahlungsbedingungen::TakeResult.clear();
        ZahlungsbedingungWaehlen(&f, true);
        if (TFormZahlungsbedingungen::TakeResult.isEmpty())
            return;
        nur = TFormZahlungsbedingungen::TakeResult;
    } else if (wahl != ui::DialogResult::Yes) {
        // Cancel, or any result other than the two choices, ends here before an item is touched.
        return;
    }
    const int n = AbgleichZahlungsbedingungen(*dm, *liste, nur);
    liste->refresh();
    ui::showInformation(QString::number(n) + QStringLiteral(" Offene Posten angepasst."));
}

void stornieren(TFormOffenePosten& f) {
    if (!TFormOffenePosten::SchreibZugriff())
        return;
    // The command works on the full list, so a list limited to one customer is turned away instead
    // of being widened silently.
    if (f.AdresseFilter != 0) {
        ui::showInformation(QStringLiteral(
            "Wechseln Sie zur Ausführung dieser Funktion in die OP-Gesamtübersicht."));
        return;
    }
    // The date is asked for before the view is changed, so cancelling leaves sorting and status
    // view as they were.
    const std::optional<std::pair<QDate, bool>> ab =
        MahnungDatumWaehlen(2, core::Clock::today(), &f);
    if (!ab)
        return;
    f.setSortierung(0);
    f.ApplyIndex();
    if (f.statusAnzeige() != 0)
        f.setStatusAnzeige(0);
    // Both tables are taken only after the view has been switched; if one is missing, the count
    // reported is 0.
    Table* liste = f.offenePosten();
    Table* mahnungen = f.mahnungen();
    const int n = liste && mahnungen ? MahnungenStornieren(*liste, *mahnungen, ab->first) : 0;
    ui::showInformation(QString::number(n) + QStringLiteral(" Mahnungen gelöscht!"));
}

// Postpones the current item, or all items of its customer, by the days the dialog gives,
// counted as months of 30 days and the rest; a due date never moves back.
void aufschieben(TFormOffenePosten& f, const ValutaDialog& valuta, int& valutaTage) {
    TDatenModul* dm = DatenModul();
    Table* t = f.offenePosten();
    if (!dm || !t || !TFormOffenePosten::SchreibZugriff() || !f.CheckRecord())
        return;
    // Checked before the dialog opens, so the user does not enter days for an item that cannot be
    // postponed.
    if (t->fieldByName("Status").asString() != records::code(records::OPStatus::Offen)) {
        ui::showError(QStringLiteral("Nur offene OPs können aufgeschoben werden!"));
        return;
    }
    // Item and customer are read before the dialog, so the postponement applies to the item the
    // command was called on.
    const int id = f.aktuelleOPID();
    const int adresse = t->fieldByName("AdresseID").asInteger();
    records::OPRegeln* regeln = f.regeln();
    const QString caption = t->fieldByName("DebKredKonto").asString() + QStringLiteral(" - ") +
                            (regeln ? regeln->AdresseText(adresse) : QString());
    const std::optional<ValutaWahl> wahl =
        valuta(caption, valutaTage, t->fieldByName("SkontoProzent").asFloat());
    // Zero or negative days are treated like a cancelled dialog: no message, and the remembered
    // days stay.
    if (!wahl || wahl->tage <= 0)
        return;
    // Writes through to the value shared by the button and the menu entry. After an entry of 14,
    // both offer 14 next time, even if the postponement below fails.
    valutaTage = wahl->tage;
    const ValutaErgebnis e =
        Aufschieben(*dm, id, wahl->tage, wahl->alle, wahl->skonto, core::Clock::today());
    if (e.fehler)
        ui::showError(e.meldung);
    else
        ui::showInformation(e.meldung);
    t->refresh();
}

void letzteLoeschen(TFormOffenePosten& f) {
    Table* m = f.mahnungen();
    if (!m || m->isEmpty() || !TFormOffenePosten::SchreibZugriff())
        return;
    // Each letter keeps the level and dates its item had before it. Deleting one from the middle
    // would put the item back to a state older than the letters that remain.
    if (!IstLetzteMahnung(*m)) {
        ui::showError(QStringLiteral("Sie dürfen immer nur die letzte Mahnung löschen!"));
        return;
    }
    if (!ja(ui::MessageKind::Confirmation, QStringLiteral("Wollen Sie diese Mahnung löschen!")))
        return;
    try {
        // Triggers the delete rules of the letters table, which restore the item in the same
        // transaction.
        m->deleteRecord();
    } catch (const db::Aborted&) {
        // The item could not be restored; the letter stays and that was reported.
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

}  // namespace

// The form must already have its widgets and actions, since the shortcuts and the cell colours are
// set on them directly. A null button, action or grid is passed over.
void mahnungenAnbinden(TFormOffenePosten& f, std::function<MahnLauf*()> lauf, ValutaDialog valuta) {
    // The run is for receivables outside the debit view.
    const auto forderungen = [&f] {
        return f.art() == records::OPArt::Forderung && !f.Einzugsansicht;
    };
    // The list's customer filter decides the scope: filter 0 runs for every customer due, any
    // other value only for that customer.
    const auto mahnen = [&f, lauf, forderungen] {
        if (forderungen())
            laufen(f, lauf, f.AdresseFilter, false);
    };
    // The button also stands in the payables list, where its run is still to come.
    f.anbinden(QStringLiteral("ButtonMahnung"), [&f, mahnen] {
        if (f.art() == records::OPArt::Verbindlichkeit && !f.Einzugsansicht)
            ui::showInformation(QStringLiteral("Funktion folgt ..."));
        else
            mahnen();
    });
    if (f.ButtonMahnung && f.ButtonMahnung->defaultAction()) {
        QAction* a = f.ButtonMahnung->defaultAction();
        // An action reacts to a window shortcut only if it belongs to a widget of that window,
        // hence addAction() on the form.
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        a->setShortcutContext(Qt::WindowShortcut);
        f.addAction(a);
    }
    f.anbinden(QStringLiteral("Mahnungen1"), mahnen);
    // Takes the customer of the current row, whatever the list's filter is.
    f.anbinden(QStringLiteral("Kundenanmahnen1"), [&f, lauf] {
        Table* t = f.offenePosten();
        if (t && f.CheckRecord())
            laufen(f, lauf, t->fieldByName("AdresseID").asInteger(), false);
    });
    f.anbinden(QStringLiteral("AnschreibennachMahnstopp1"), [&f, lauf] {
        TDatenModul* dm = DatenModul();
        if (!dm)
            return;
        // The result is empty when the client record is not found and holds a null when no highest
        // level is entered; both stop the command. The level itself is not handed on, only its
        // presence is checked.
        const QVariantList h = dm->TMandanten->lookup(QStringLiteral("ID"), {dm->Mandant.ID},
                                                      QStringLiteral("HoechsteMahnstufe"));
        if (h.isEmpty() || h.first().isNull()) {
            ui::showError(
                QStringLiteral("Für Anträge auf Mahnbescheid muß in den Einstellungen "
                               "eine Höchste Mahnstufe hinterlegt sein!"));
            return;
        }
        laufen(f, lauf, f.AdresseFilter, true);
    });
    f.anbinden(QStringLiteral("KeineMahnung"), [&f] {
        TDatenModul* dm = DatenModul();
        if (!dm || !TFormOffenePosten::SchreibZugriff() || !f.CheckRecord())
            return;
        KeineMahnung(*dm, f.aktuelleOPID());
        // One item was changed, so only its row is read again and the list keeps its place.
        if (Table* t = f.offenePosten())
            t->refreshRecord();
    });
    f.anbinden(QStringLiteral("AbgleichOPsZahlungsbedingungen1"), [&f] { abgleichen(f); });
    f.anbinden(QStringLiteral("Mahnungenstornieren1"), [&f] { stornieren(f); });
    f.anbinden(QStringLiteral("ButtonDeleteMahnung"), [&f] { letzteLoeschen(f); });
    if (valuta) {
        // The days last entered are offered again for the rest of the program run.
        auto tage = std::make_shared<int>(0);
        // Both handlers copy the shared pointer, which keeps the days alive after this function
        // returns.
        const auto schieben = [&f, valuta, tage] { aufschieben(f, valuta, *tage); };
        f.anbinden(QStringLiteral("ButtonValuta"), schieben);
        f.anbinden(QStringLiteral("AufschiebenValuta"), schieben);
        if (QAction* a = f.findChild<QAction*>(QStringLiteral("AufschiebenValuta"))) {
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
            a->setShortcutContext(Qt::WindowShortcut);
        }
    }

    // A selected row without a letter keeps the grid's colour; the selection of a grid
    // without the focus takes the menu's colours.
    if (ui::DbGrid* g = f.DBGridMahnungen) {
        // Called for each cell drawn; an unselected row returns the untouched default style.
        g->setCellStyler([g](int row, int, bool selected, bool focused) {
            ui::CellStyle s;
            if (!selected)
                return s;
            if (g->cursorModel()->value(row, QStringLiteral("OffenePostenID")).isNull()) {
                s.background = g->palette().color(QPalette::Base);
            } else if (!focused) {
                // Read at drawing time, so a changed application palette takes effect without
                // binding again.
                const QPalette menu = QApplication::palette("QMenu");
                s.foreground = menu.color(QPalette::WindowText);
                s.background = menu.color(QPalette::Window);
            }
            return s;
        });
    }
}

}  // namespace vx::accounting::dunning
