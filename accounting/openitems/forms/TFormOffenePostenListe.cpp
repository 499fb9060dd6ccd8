// The list of the open-items window: its index, range, status display, search, look-ups by
// number, jumps and the kind's captions.
#include "accounting/openitems/OPSuche.h"
#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

namespace opl = vx::accounting::openitems;
using vx::accounting::records::OPArt;
using vx::db::Table;

// QuickSearch compares this record kind with the remembered and the scanned record. A scanned key
// of this kind is handled by ProcessJump in this window, without a change of module.
constexpr int kOPSatzart = 40;

// The status display of an item's status: 'E' erledigte, 'S' stornierte, others offene.
int anzeigeVonStatus(const QString& status) {
    if (status == QLatin1String("E"))
        return 1;
    if (status == QLatin1String("S"))
        return 2;
    // Any other letter lands here, so an item with status 'G' counts as open just as one with 'O'
    // does, and so does an empty status.
    return 0;
}

// Keeps the grid and the pages from following every step of a walk through the list.
class ControlsAus {
public:
    // Bound to a scope: the destructor switches the controls on again on every way out, an
    // exception included. Copying is deleted because a second object would enable them once more
    // than they were disabled.
    explicit ControlsAus(Table& t) : t_(t) { t_.disableControls(); }
    ~ControlsAus() { t_.enableControls(); }
    ControlsAus(const ControlsAus&) = delete;
    ControlsAus& operator=(const ControlsAus&) = delete;

private:
    Table& t_;
};

}  // namespace

// Puts the list on the index of the chosen order and kind, then leaves the bounds to ApplyRange.
// Callers that want to stand on a certain item look it up again afterwards, as comboBoxIndexChange
// and ProcessJump do.
void TFormOffenePosten::ApplyIndex() {
    Table* t = offenePosten();
    if (!t)
        return;
    const opl::OPListenAnsicht a = ansicht();
    const QString index = opl::sortIndex(a.sortierung, a.art);
    if (t->indexName() != index)
        t->setIndexName(index);
    ApplyRange();
}

// Works out the bounds from the current view and brings the controls in line with them. Without a
// table the button text and the status choice are still updated.
void TFormOffenePosten::ApplyRange() {
    Table* t = offenePosten();
    const opl::OPListenAnsicht a = ansicht();
    const opl::OPBereich b = opl::listenBereich(a);
    if (t) {
        // A range is only ever set on the index of its view: the debit view and the address
        // filter bring their own, and one chosen before the sort order was applied follows it.
        if (t->indexName() != opl::listenIndex(a))
            t->setIndexName(opl::listenIndex(a));
        // The bounds are key values of the index set just above, so the index has to be right
        // before the range is.
        t->setRange(b.von, b.bis);
    }
    // An empty text leaves the button's caption as it was.
    if (!b.alleText.isEmpty())
        ButtonAnzeigeAlle->setText(b.alleText);
    RadioGroupAnzeige->setEnabled(b.statusWahl && AdresseFilter <= 0);
}

// Turns the chosen status into its letter and rebuilds the range. Position 1 gives 'E', for
// example; a position outside 0 to 2, such as -1 for no choice, falls back to 'O'. The code here
// that calls setStatusAnzeige calls this method right after it, so that list and buttons follow.
void TFormOffenePosten::ApplyStatusFilter() {
    static const QChar letters[] = {QLatin1Char('O'), QLatin1Char('E'), QLatin1Char('S')};
    const int i = statusAnzeige();
    StatusBuchstabe = i >= 0 && i < 3 ? letters[i] : QLatin1Char('O');
    ApplyRange();
    const bool offene = i == 0;
    freigeben(QStringLiteral("ButtonValuta"), offene);
    freigeben(QStringLiteral("AufschiebenValuta"), offene);
    freigeben(QStringLiteral("KeineMahnung"), offene);
    UpdateVerrechnenButton();
}

// Lets suchSchluessel turn the typed text into a key for the current order. The answer has two
// independent parts: a new text for the edit and a key to search with. Without a key the cursor
// stays where it is.
void TFormOffenePosten::SearchText() {
    Table* t = offenePosten();
    if (!t)
        return;
    const opl::OPListenAnsicht a = ansicht();
    const opl::OPSuchSchluessel s =
        opl::suchSchluessel(a, EditSuchtext->text(), vx::core::Clock::today());
    if (s.neuerText)
        EditSuchtext->setText(*s.neuerText);
    if (s.schluessel) {
        const ControlsAus aus(*t);
        t->findNearest(*s.schluessel);
        // In some orders the search should stop on the account's last item. With accounts 100,
        // 100, 200 the search lands on the first 100, next() reaches the second and then 200, and
        // prior() goes back to the second 100. If the rows end first, next() returns false and no
        // step back is needed.
        if (opl::sucheGehtZumLetztenDesKontos(a) && !t->isEmpty()) {
            const QString feld = opl::kontoFeld(a.sortierung);
            const QVariant konto = t->fieldByName(feld).value();
            while (t->next()) {
                if (t->fieldByName(feld).value() != konto) {
                    t->prior();
                    break;
                }
            }
        }
    }
    if (isVisible())
        DBGrid->setFocus();
}

// Looks only among the rows of the present index and range, so a miss does not mean that the item
// doesn't exist. Without a table the answer is false as well.
bool TFormOffenePosten::locateID(int id) {
    Table* t = offenePosten();
    return t && t->locate(QStringLiteral("ID"), {id});
}

// Checks the id in TOPMahn, a table apart from the list, so an item outside the list's range is
// found too. The report flag turns on both the error message and the switch of the status display.
// The result tells whether TOPMahn holds the item; the outcome of locateID is not part of it.
bool TFormOffenePosten::GotoOPByID(int id, bool report) {
    TDatenModul* dm = DatenModul();
    Table* suche = dm && dm->TOPMahn && dm->TOPMahn->isOpen() ? dm->TOPMahn : nullptr;
    if (!suche || !offenePosten())
        return false;
    // findKey works with the active index and range, so both are reset first; otherwise the id
    // could be compared with another key or miss an item outside the range. They are not put back
    // afterwards.
    suche->setIndexName(QString());
    suche->cancelRange();
    if (!suche->findKey({id})) {
        if (report)
            vx::ui::showError(QStringLiteral("OP Nummer %1 nicht gefunden!").arg(id));
        return false;
    }
    // The display has to match the item's status before locateID can reach the row. With open
    // items shown and an 'E' item wanted, anzeige is 1 against 0, so the range is rebuilt for 'E'.
    // An address filter keeps its own view and is left alone.
    if (report && sortierung() != int(opl::Sortierung::OPNummer) && AdresseFilter <= 0) {
        const int anzeige =
            anzeigeVonStatus(suche->fieldByName(QStringLiteral("Status")).asString());
        if (anzeige != statusAnzeige()) {
            setStatusAnzeige(anzeige);
            ApplyStatusFilter();
        }
    }
    locateID(id);
    return true;
}

// Carries out the pending jump request and then marks it as done. The target is either the
// remembered record with its list state or the item number in the request's key.
void TFormOffenePosten::ProcessJump() {
    vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    if (!jump)
        return;
    vx::shell::ScanResult& scan = vx::shell::scanResult();
    if (scan.ScanFromMemory) {
        // Back to the remembered item, in the list state it was remembered in.
        scan.ScanFromMemory = false;
        const vx::shell::RememberedRecord& mem = vx::shell::rememberedRecord();
        // Each remembered value is checked against its control first; one out of bounds leaves the
        // present setting alone.
        if (mem.ListIndex >= 0 && mem.ListIndex < ComboBoxIndex->count())
            ComboBoxIndex->setCurrentIndex(mem.ListIndex);
        // ListFilter counts from 1 and the display from 0: a stored 2 becomes display 1, the
        // settled items. With 0 or a value above 3 the status stays as it is.
        if (mem.ListFilter > 0 && mem.ListFilter <= 3) {
            setStatusAnzeige(mem.ListFilter - 1);
            ApplyStatusFilter();
        }
        if (mem.ListPage >= 0 && mem.ListPage < PageControl->count())
            PageControl->setCurrentIndex(mem.ListPage);
        // Has to come after order and status are restored and before locateID, which searches in
        // the resulting index and range.
        ApplyIndex();
        locateID(mem.Number);
    } else {
        bool ok = false;
        // A key that isn't a whole number leaves ok false. Then no look-up runs, and the message
        // below shows the key as it came.
        const int id = jump->Key.toInt(&ok);
        bool found = ok && locateID(id);
        // Not under this order's status: the item number's order holds every status.
        if (!found && sortierung() != int(opl::Sortierung::OPNummer)) {
            ComboBoxIndex->setCurrentIndex(int(opl::Sortierung::OPNummer));
            ApplyIndex();
            found = ok && locateID(id);
        }
        // A miss with the key -10000 gives no message. The payment is looked for only after its
        // item has been found.
        if (!found && jump->Key != QLatin1String("-10000"))
            vx::ui::showError(QStringLiteral("OP Nummer ") + jump->Key +
                              QStringLiteral(" nicht gefunden!"));
        if (found && jump->ZahlungID > 0)
            GotoZahlung(jump->ZahlungID);
    }
    // A kind of 0 ends the request, and the payment number goes with it so that it can't join a
    // later jump. The key keeps its text.
    jump->DatensatzArt = 0;
    jump->ZahlungID = 0;
}

// Opens the payments page only on a hit. A miss brings the earlier display back and gives no
// message.
void TFormOffenePosten::GotoZahlung(int id) {
    Table* z = zahlungen();
    if (!z)
        return;
    zahlungenFolgen();
    // The customer's payments show the open or the settled ones: first the shown ones.
    const int vorher = qMax(0, zahlAnzeige());
    // The expression 1 - vorher is the other of the two displays: 0 tries 0 and then 1, while 1
    // tries 1 and then 0. No choice at all, -1, counts as 0.
    for (const int anzeige : {vorher, 1 - vorher}) {
        if (anzeige != zahlAnzeige())
            setZahlAnzeige(anzeige);
        if (z->locate(QStringLiteral("ID"), {id})) {
            PageControl->setCurrentWidget(TabSheetGuthaben);
            return;
        }
    }
    setZahlAnzeige(vorher);
}

// The dialog ends in one of three ways: Ok searches the list by the chosen order and text,
// kRecordKey becomes a jump request, and any other result just returns the focus to the grid.
void TFormOffenePosten::QuickSearch() {
    TDlgSchnellsuche& dlg = DlgSchnellsuche();
    if (!vx::ui::mayOpenForm(&dlg, false))
        return;
    const vx::shell::RememberedRecord& mem = vx::shell::rememberedRecord();
    QStringList labels;
    for (int i = 0; i < ComboBoxIndex->count(); ++i)
        labels << ComboBoxIndex->itemText(i);
    const vx::ui::DialogResult r = runQuickSearch(4, labels, !takeMode() || mem.Kind == kOPSatzart,
                                                  qMax(0, ComboBoxIndex->currentIndex()));
    if (r == vx::ui::DialogResult::Ok) {
        // SearchText builds its key from the sort order and the edit's text, so both are set
        // before it runs.
        setSortierung(dlg.SearchRow);
        EditSuchtext->setText(dlg.SearchText);
        SearchText();
        return;
    }
    if (r == TDlgSchnellsuche::kRecordKey) {
        vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
        if (!jump)
            return;
        const vx::shell::ScanResult& scan = vx::shell::scanResult();
        jump->DatensatzArt = scan.ScanKind;
        jump->Key = scan.ScanText;
        // The request is filled in by now. An item of this list is reached at once; a record of
        // another kind needs the module switch, which doesn't happen in take mode.
        if (scan.ScanKind == kOPSatzart)
            ProcessJump();
        else if (!takeMode())
            switchModule(0);
        return;
    }
    DBGrid->setFocus();
}

// Fits menus, buttons, pages and columns to receivables or payables. The kind last laid out is
// kept in layoutArt_, so further calls for the same kind return at once.
void TFormOffenePosten::SetupKindCaptions() {
    const OPArt a = art();
    if (layoutArt_ == a)
        return;
    layoutArt_ = a;
    const bool o = a == OPArt::Forderung;
    for (const char* name :
         {"ButtonValuta", "ButtonGuthaben", "Trenner2", "BankeinzugSkontoretournieren1",
          "Mahnungen1", "AnschreibennachMahnstopp1", "Mahnungenstornieren1", "Rechnunganzeigen1",
          "AufschiebenValuta", "KeineMahnung", "UnspezifischerZahlungseingang1", "N3",
          "StatistikOP", "StatistikZahlung", "PanelRatenzahler", "LabelMahnstufe",
          "StaticTextMahnstufe", "LabelNaechsteMahnung", "StaticTextMahnung"})
        zeigen(QString::fromLatin1(name), o);
    zeigen(QStringLiteral("RechnungsEingangsbuch1"), !o);
    // The dunning page is left before its tab is hidden, because payables have no such tab to
    // stand on.
    if (!o && PageControl->currentWidget() == TabSheetMahnungen)
        PageControl->setCurrentWidget(TabSheetData);
    PageControl->setTabVisible(PageControl->indexOf(TabSheetMahnungen), o);
    // The second column reads as the item's number or the payable's year.
    vx::ui::GridLayout columns = DBGrid->gridLayout();
    // Columns 1 and 2 are changed below, so at least three must exist. Receivables show the ID and
    // hide the third column; payables show the year and the third column beside it.
    if (columns.size() > 2) {
        columns[1].fieldName = o ? QStringLiteral("ID") : QStringLiteral("Jahr");
        columns[1].title = o ? QStringLiteral("OP-Nr.") : QStringLiteral("Jahr");
        columns[2].visible = !o;
        DBGrid->setGridLayout(columns);
    }
    const auto text = [o](const char* forderung, const char* verbindlichkeit) {
        return QString::fromUtf8(o ? forderung : verbindlichkeit);
    };
    item(QStringLiteral("OPListe1"))->setText(text("&OP-Liste", "Liste der &Verbindlichkeiten"));
    item(QStringLiteral("OffenerPostenspezifischAblage"))
        ->setText(text("Offene Posten spezifische", "Verbindlichkeiten spezifische"));
    LabelRatenzahler->setText(text("Ratenzahler", "Fibu-Status"));
    ButtonMahnung->defaultAction()->setToolTip(
        text("Neue Mahnungen drucken [Strg+P]", "Liste markierter Datensätze drucken [Strg+P]"));
    ButtonMaske->setText(text("Offener Posten", "Verbindlichkeit"));
    PageControl->setTabText(PageControl->indexOf(TabSheetData),
                            text("Offener Posten", "Verbindlichkeit"));
    item(QStringLiteral("Bankeinzugerneuern1"))
        ->setText(text("Bankeinzug erneuern", "Überweisung erneuern"));
    item(QStringLiteral("Bankeinzugstornieren1"))
        ->setText(text("Bankeinzug stornieren", "Überweisung stornieren"));
    PageControl->setTabText(PageControl->indexOf(TabSheetGuthaben),
                            text("Zahlungseingänge des Kunden", "Zahlungen an Lieferanten"));
    ButtonBankeinzug->setText(text("Einzug", "Überweisung"));
    LabelBankeinzug->setText(text("Bankeinzug", "Überweisung"));
    LabelNaechsteFaelligkeit->setText(text("Nächste Fälligkeit", "Fälligkeit"));
    ButtonOPListe->defaultAction()->setToolTip(
        text("Offene Posten Liste", "Liste der Verbindlichkeiten"));
    // The chosen order survives the change of its texts.
    const QStringList sort = opl::sortTexte(a);
    for (int i = 0; i < sort.size() && i < ComboBoxIndex->count(); ++i)
        ComboBoxIndex->setItemText(i, sort[i]);
    ComboBoxIndex->setToolTip(
        text("Offene Posten sortieren nach ...", "Verbindlichkeiten sortieren nach ..."));
}

// Ties the window to one address or releases it again. While AdresseFilter is above 0, sorting,
// searching and the displays are locked, since the list stands on the address order.
void TFormOffenePosten::ApplyAdresseFilter() {
    const bool alle = AdresseFilter <= 0;
    const bool forderungen = art() == OPArt::Forderung;
    ComboBoxIndex->setEnabled(alle);
    EditSuchtext->setEnabled(alle);
    RadioGroupAnzeige->setEnabled(alle);
    freigeben(QStringLiteral("ButtonGuthaben"), alle);
    freigeben(QStringLiteral("ButtonOPListe"), alle);
    RadioGroupZahl->setEnabled(alle);
    zeigen(QStringLiteral("UnspezifischerZahlungseingang1"), alle && forderungen);
    zeigen(QStringLiteral("N3"), alle && forderungen);
    const bool lastschrift = vx::core::switches().System.Lastschrift;
    ButtonAnzeigeAlle->setVisible(lastschrift && alle);
    ButtonBankeinzug->setVisible(lastschrift && alle);
    if (!alle) {
        // Only the first filter stores the order. Going from address 17 straight to 23 must not
        // overwrite it, as the combo box already stands on Adresse by then.
        if (!sortierungGehalten_)
            keptSortierung_ = ComboBoxIndex->currentIndex();
        sortierungGehalten_ = true;
        ComboBoxIndex->setCurrentIndex(int(opl::Sortierung::Adresse));
        ApplyIndex();
        EditSuchtext->setText(QString::number(AdresseFilter));
        if (Table* t = offenePosten())
            t->setIndexName(QStringLiteral("AdresseVIdx"));
    } else if (ZustandGeladen || sortierungGehalten_) {
        // Also before the stored view came: the list never stays on the filter's order.
        ComboBoxIndex->setCurrentIndex(qMax(0, keptSortierung_));
        keptSortierung_ = -1;
        sortierungGehalten_ = false;
        ApplyIndex();
        EditSuchtext->clear();
    }
    UpdateVerrechnenButton();
    // The next change of the current item restricts the payments anew.
    if (opl::ZahlungenListe* z = zahlungenListe()) {
        z->NurEineAdresse = !alle;
        z->vergessen();
    }
}

// Offsetting needs write access and one of two situations: an address filter, or payments display
// 0 together with open items or the item-number order. With payments display 1 the button is
// therefore on only under a filter.
void TFormOffenePosten::UpdateVerrechnenButton() {
    const bool on = !NurLesen() &&
                    ((zahlAnzeige() == 0 &&
                      (statusAnzeige() == 0 || sortierung() == int(opl::Sortierung::OPNummer))) ||
                     AdresseFilter > 0);
    freigeben(QStringLiteral("ButtonGuthabenVerrechnen"), on);
}

void TFormOffenePosten::ApplyReadOnly() {
    const bool schreiben = !NurLesen();
    for (const char* name :
         {"ButtonGuthabenNew", "ButtonGuthabenDel", "ButtonDelete", "ButtonDeleteMahnung",
          "ButtonTNew", "ButtonKNew", "ButtonTEdit", "ButtonTDel", "ButtonTOK"})
        freigeben(QString::fromLatin1(name), schreiben);
}

// Tries the status displays in turn, open, settled and on request cancelled, until one holds the
// value. A hit leaves the list in that display, a miss restores the earlier one. The payments page
// is brought forward before the search, whatever its outcome.
bool TFormOffenePosten::LocateOffenerPosten(const QString& field, const QVariant& value,
                                            bool storniertAuch) {
    Table* t = offenePosten();
    if (!t)
        return false;
    PageControl->setCurrentWidget(TabSheetGuthaben);
    const int vorher = qMax(0, statusAnzeige());
    const int versuche = storniertAuch ? 3 : 2;
    for (int i = 0; i < versuche; ++i) {
        setStatusAnzeige(i);
        ApplyStatusFilter();
        if (t->locate(field, {value}))
            return true;
    }
    setStatusAnzeige(vorher);
    ApplyStatusFilter();
    return false;
}

void TFormOffenePosten::comboBoxIndexChange() {
    // The id is read before the index changes, so that the same item can be found again in the new
    // order. An empty list gives nothing to look for, and a miss stays silent.
    const int id = aktuelleOPID();
    ApplyIndex();
    if (id > 0)
        GotoOPByID(id, false);
}

void TFormOffenePosten::radioGroupAnzeigeClick() {
    Table* t = offenePosten();
    const int s = sortierung();
    // The account, match-code or address of the current item, looked for again afterwards.
    QVariant behalten;
    // Must be read before ApplyStatusFilter, which takes the current row out of the range. Orders
    // beyond Adresse keep nothing, and behalten stays invalid for them.
    if (t && !t->isEmpty() && s >= 0 && s <= int(opl::Sortierung::Adresse))
        behalten = t->fieldByName(s == int(opl::Sortierung::MatchCode) ? QStringLiteral("MatchCode")
                                                                       : opl::kontoFeld(s))
                       .value();
    ApplyStatusFilter();
    if (!isVisible() || !t)
        return;
    // By now StatusBuchstabe holds the new letter, so the key reads kind, new status, old value.
    // If that account has no item in the new status, findNearest settles on the nearest row.
    if (behalten.isValid() && !behalten.isNull())
        t->findNearest({vx::accounting::records::code(art()), QString(StatusBuchstabe), behalten});
    DBGrid->setFocus();
}
