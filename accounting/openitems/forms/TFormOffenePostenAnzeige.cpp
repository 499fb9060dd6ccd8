// Showing and closing the open-items window: the employee's stored view, the kind's set-up, the
// pending unspecific payment; and the window's keys.
#include "accounting/openitems/OPListenAnsicht.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyModifiers.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

using vx::accounting::records::OPArt;
using vx::db::Table;

constexpr int kAktivesModulOP = 40;
// Payments at or below this count as settled.
constexpr double kUnspezRest = 0.009;

// Visibility is set on the button's default action, because formKeyDown asks that same action
// whether a module may be reached by key.
void zeigeModulKnopf(QToolButton* b, bool on) {
    b->defaultAction()->setVisible(on);
}

// A jump counts as pending only when its target carries a record kind above 0. formShow asks
// twice: first to leave out the stored view, and at its end to run ProcessJump.
bool sprungOffen() {
    const vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    return jump && jump->DatensatzArt > 0;
}

// The employee's record in the global employee table, positioned; nullptr when there is none.
Table* benutzerLink() {
    TDatenModul* dm = DatenModul();
    Table* t = dm ? dm->TBenutzerLink : nullptr;
    if (!t || !t->isOpen() ||
        !t->locate(QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID}))
        return nullptr;
    return t;
}

// Lets a stored index through only within 0 to anzahl - 1; null, negative and too large values
// become -1. With anzahl 3, a stored 2 stays 2 and a stored 3 gives -1.
int kleinerAls(const QVariant& v, int anzahl) {
    const int i = v.isNull() ? -1 : v.toInt();
    return i >= 0 && i < anzahl ? i : -1;
}

// "0,01": two decimals with the decimal comma.
QString betragText(double betrag) {
    // QString::number ignores the locale and writes a point without grouping, so one replacement
    // is enough: 1234.5 becomes "1234,50".
    return QString::number(betrag, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Restores status, sort order, item, page and payments display in that order. Without a user
// record or a stored item ID above 0 it returns early and leaves ZustandGeladen false; formShow
// then falls back to the first sort order and the open items.
void TFormOffenePosten::applyStoredView() {
    Table* link = benutzerLink();
    if (!link)
        return;
    const QVariant opId = link->fieldByName(QStringLiteral("LinkOPID")).value();
    if (opId.isNull() || opId.toInt() <= 0)
        return;
    if (const int anzeige =
            kleinerAls(link->fieldByName(QStringLiteral("LinkOPAnzeige")).value(), 3);
        anzeige >= 0) {
        setStatusAnzeige(anzeige);
        ApplyStatusFilter();
    }
    // The bound is the present number of sort orders, so an index stored from a longer list gives
    // -1 here and the first entry below.
    const int index = kleinerAls(link->fieldByName(QStringLiteral("LinkOPIndex")).value(),
                                 ComboBoxIndex->count());
    // An empty field reads as 0 and selects the first page; a page that is out of range or hidden
    // leaves the current one.
    const int page = link->fieldByName(QStringLiteral("LinkOPTab")).value().toInt();
    const int zahl = kleinerAls(link->fieldByName(QStringLiteral("LinkOPZAnzeige")).value(), 2);
    ComboBoxIndex->setCurrentIndex(qMax(0, index));
    ApplyIndex();
    // Looked for only after status and sort order are applied, so the search runs in the restored
    // list. The result is not checked: when the item is gone, the rest of the view is still
    // restored.
    locateID(opId.toInt());
    if (page >= 0 && page < PageControl->count() && PageControl->isTabVisible(page))
        PageControl->setCurrentIndex(page);
    if (zahl >= 0)
        setZahlAnzeige(zahl);
    ZustandGeladen = true;
}

bool TFormOffenePosten::AnsichtSpeichern(Table& benutzer) const {
    // Keeps a view that was never read from being overwritten by the window's defaults.
    if (!ZustandGeladen)
        return false;
    // Only sets fields; posting the record is left to the caller. Choices of -1 are stored as 0,
    // and an item ID of 0 makes applyStoredView ignore the whole view next time.
    const auto set = [&benutzer](const char* field, const QVariant& v) {
        benutzer.fieldByName(QString::fromLatin1(field)).setValue(v);
    };
    set("LinkOPID", aktuelleOPID());
    set("LinkOPIndex", qMax(0, sortierung()));
    set("LinkOPAnzeige", qMax(0, statusAnzeige()));
    set("LinkOPTab", PageControl->currentIndex());
    set("LinkOPZAnzeige", qMax(0, zahlAnzeige()));
    return true;
}

void TFormOffenePosten::formShow() {
    bindData();
    const bool nurLesen = NurLesen();
    zeigen(QStringLiteral("AbgleichOPsZahlungsbedingungen1"), !nurLesen);
    ApplyReadOnly();
    const OPArt a = art();
    setWindowTitle((a == OPArt::Forderung ? QStringLiteral("Offene Posten")
                                          : QStringLiteral("Verbindlichkeiten")) +
                   QStringLiteral(" - ") + clientName());
    // formKeyDown hands these on with each key, so a read-only employee can still search by key
    // but not edit.
    TastenRechte =
        nurLesen ? vx::ui::KeyOptionSearch : vx::ui::KeyOptionSearch | vx::ui::KeyOptionEdit;
    nextModule_ = 0;
    zeigen(QStringLiteral("OPListe1"), AdresseFilter <= 0);
    // Nothing shows it again: the window offers no deletion of open items.
    ButtonDelOP->setVisible(false);
    if (AdresseFilter <= 0) {
        // shownArt_ is empty before the first show, so that show never counts as a change of kind.
        const bool kindChanged = shownArt_ && *shownArt_ != a;
        // The stored view is for the plain receivables list only, and once per run: a pending jump
        // or take mode would need a different item or display.
        if (a == OPArt::Forderung && !ZustandGeladen && !sprungOffen() && !takeMode() &&
            benutzerLink()) {
            applyStoredView();
        }
        if (sortierung() < 0) {
            ComboBoxIndex->setCurrentIndex(0);
            ApplyIndex();
        } else if (kindChanged) {
            // The list stays sorted from the other kind, so the order is applied again, and the
            // debit view does not carry over.
            Einzugsansicht = false;
            ApplyIndex();
        }
    }
    SetupKindCaptions();
    if (AdresseFilter > 0) {
        // Filter first, then the range, and only then the search for GeheZuOPID, which needs the
        // address's items in the list.
        ApplyAdresseFilter();
        ApplyRange();
        if (GeheZuOPID > 0)
            locateID(GeheZuOPID);
    } else if (statusAnzeige() < 0) {
        // Reached when neither a stored view nor an earlier showing chose a status, which is the
        // usual first show.
        setStatusAnzeige(0);
        ApplyStatusFilter();
        DBGrid->setFocus();
    } else if (NeuFiltern) {
        ApplyRange();
    }
    NeuFiltern = false;
    shownArt_ = a;
    // Credit-type payables stay out of the payables list.
    if (Table* t = offenePosten(); t && a == OPArt::Verbindlichkeit) {
        // Set again at each payables show, since formClose switches filtering off and the
        // receivables must not inherit it.
        t->setFilter(QStringLiteral("Gutschrift=0"));
        t->setFiltered(true);
    }
    // Must be read before the next line overwrites it; formClose writes it back.
    previousModul_ = vx::core::datenModulFlags().ActiveListKind;
    vx::core::datenModulFlags().ActiveListKind = kAktivesModulOP;
    const auto& rechte = vx::core::BenutzerRechte();
    // The module buttons belong to the unrestricted receivables list alone; each one also needs
    // the employee's right, and the last one a system switch.
    const bool module = !takeMode() && a == OPArt::Forderung && AdresseFilter <= 0;
    zeigeModulKnopf(ToolButtonAdressen, module && rechte.ModulAdressen);
    zeigeModulKnopf(ToolButtonArtikel, module && rechte.ModulArtikel);
    zeigeModulKnopf(ToolButtonBelege, module && rechte.ModulBelege);
    zeigeModulKnopf(ToolButtonAuftrag,
                    module && rechte.ModulBelege && vx::core::switches().System.Objekte);
    zahlungenFolgen();
    if (takeMode())
        DBGrid->setFocus();
    // Comes last, so the jump works on a list whose range, filter and payments are already set up.
    if (sprungOffen())
        ProcessJump();
}

void TFormOffenePosten::formClose() {
    ToolButtonTake->setVisible(false);
    SkontoOPID = 0;
    GeheZuOPID = 0;
    // A rest of 0.005 passes silently, while 12.5 asks with "12,50". Answering No keeps the amount
    // for the next showing; closing under an address filter never asks.
    if (AdresseFilter <= 0 && UnspezBetragFrei > kUnspezRest) {
        vx::ui::MessageRequest r;
        r.kind = vx::ui::MessageKind::Warning;
        r.text = QStringLiteral("Es ist noch ein unspezifischer Zahlungseingang in Höhe von ") +
                 betragText(UnspezBetragFrei) + u' ' + UnspezWaehrungIDa +
                 QStringLiteral(" vorhanden!\nSoll dieser verworfen werden?");
        r.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
        if (vx::ui::dialogs().message(r) == vx::ui::DialogResult::Yes)
            UnspezBetragFrei = 0;
    }
    // Closing the receivables list gives the stored view up for this run: it is no longer applied,
    // and AnsichtSpeichern may write from now on.
    if (!ZustandGeladen && AdresseFilter <= 0 && art() == OPArt::Forderung)
        ZustandGeladen = true;
    vx::core::datenModulFlags().ActiveListKind = previousModul_;
    if (Table* t = offenePosten(); t && t->filtered())
        t->setFiltered(false);
}

// Never refuses; moving the focus to the list takes it out of any input field before the window
// closes.
bool TFormOffenePosten::canClose() {
    DBGrid->setFocus();
    return true;
}

// Returns true when the key is used up. The search field comes first, then the shared list keys,
// then Alt, Ctrl and plain keys.
bool TFormOffenePosten::formKeyDown(QKeyEvent& event) {
    if (searchTextKeepsKey(event))
        return false;
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (Table* t = offenePosten()) {
        // The shared list keys: the editor's key opens the item, the edit key edits it there.
        const ListKey k =
            handleListKey(event, *t, TastenRechte, angebunden(QStringLiteral("ButtonMaske")),
                          QStringLiteral("Offenen Posten"));
        if (k.handled) {
            // The key counts as used even when there is no current item or the button does not
            // run.
            if ((k.openKey || k.editing) && CheckRecord())
                klick(QStringLiteral("ButtonMaske"));
            return true;
        }
    }
    // Ctrl and Alt together, as AltGr can arrive on Windows, match neither this block nor the next
    // and end at the modifier test below with false.
    if (alt && !ctrl) {
        switch (key) {
            // The circumflex has two codes because some keyboard layouts deliver it as a dead key.
            case Qt::Key_0:
            case Qt::Key_AsciiCircum:
            case Qt::Key_Dead_Circumflex:
                if (ToolButtonAdressen->defaultAction()->isVisible())
                    setModalResult(vx::ui::DialogResult::Cancel);
                return true;
            case Qt::Key_1:
                ToolButtonAdressen->defaultAction()->trigger();
                return true;
            case Qt::Key_2:
                ToolButtonArtikel->defaultAction()->trigger();
                return true;
            case Qt::Key_3:
                ToolButtonBelege->defaultAction()->trigger();
                return true;
            case Qt::Key_5:
                // Prefers the order module when it is switched on and its button shows; otherwise
                // it switches to module 6, provided the address button shows.
                if (vx::core::switches().System.Objekte &&
                    ToolButtonAuftrag->defaultAction()->isVisible())
                    ToolButtonAuftrag->defaultAction()->trigger();
                else if (vx::core::switches().System.Vorgaenge &&
                         ToolButtonAdressen->defaultAction()->isVisible())
                    switchModule(6);
                return true;
            case Qt::Key_6:
                if (!takeMode() && vx::core::switches().System.Vorgaenge)
                    switchModule(6);
                return true;
            default:
                break;
        }
        return false;
    }
    if (ctrl && !alt) {
        switch (key) {
            case Qt::Key_G:
                klick(QStringLiteral("ButtonGuthaben"));
                return true;
            case Qt::Key_K:
                klick(QStringLiteral("ButtonKontoauszug"));
                return true;
            case Qt::Key_O:
                DBGrid->setFocus();
                return true;
            case Qt::Key_P:
                klick(QStringLiteral("ButtonMahnung"));
                return true;
            case Qt::Key_V:
                if (PageControl->currentWidget() == TabSheetGuthaben)
                    klick(QStringLiteral("ButtonGuthabenVerrechnen"));
                return true;
            case Qt::Key_Z:
                if (PageControl->currentWidget() != TabSheetGuthaben) {
                    PageControl->setCurrentWidget(TabSheetGuthaben);
                    DBGridZahlungseingaenge->setFocus();
                }
                klick(QStringLiteral("ButtonGuthabenNew"));
                return true;
            default:
                break;
        }
        return false;
    }
    if (mods != Qt::NoModifier)
        return false;
    switch (key) {
        case Qt::Key_Space:
            // Passes on klick's answer, so a space that ran nothing remains unhandled, as does one
            // typed outside the list.
            if (Einzugsansicht && focusWidget() == DBGrid)
                return klick(QStringLiteral("ToggleAbbuchen"));
            return false;
        case Qt::Key_F5:
            if (Einzugsansicht)
                SelectSearchText();
            else
                QuickSearch();
            return true;
        case Qt::Key_F11:
            PageControl->setFocus();
            return true;
        case Qt::Key_Escape:
            // Escape closes the window only when it was opened to pick an item or for one address;
            // in the plain list it leads back to searching.
            if (takeMode() || AdresseFilter > 0)
                setModalResult(vx::ui::DialogResult::Cancel);
            else if (Einzugsansicht)
                SelectSearchText();
            else
                QuickSearch();
            return true;
        default:
            return false;
    }
}

bool TFormOffenePosten::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return vx::shell::ModuleListForm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == EditSuchtext && vx::ui::noAltCtrl(*key)) {
        if (enter) {
            vx::ui::guarded([this] { SearchText(); });
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return true;
        // The arrow key only moves the focus; it is used up here, so the list's current item
        // stays.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            DBGrid->setFocus();
            return true;
        }
    }
    if (watched == ComboBoxIndex && enter) {
        DBGrid->setFocus();
        return true;
    }
    if (watched == DBGrid) {
        // Stopped before the grid receives it, so Ctrl+Delete cannot trigger anything there.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier))
            return true;
        if (enter && vx::ui::noAltCtrl(*key)) {
            vx::ui::guarded([this] { gridActivated(); });
            return true;
        }
    }
    return vx::shell::ModuleListForm::eventFilter(watched, event);
}
