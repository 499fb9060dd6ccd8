// The tool-bar actions of the editor (save, book, cancel the booking) and the take-over
// dialogs it offers its routines.
#include "document_editor/forms/TFormBeleg.h"

#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/UebernahmeDialogeFenster.h"
#include "documents/BelegTexte.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/forms/TDlgSpeichern.h"

#include <QEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {

// A mouse press on a tool button counts as the user's action; a click by code or by focus
// alone does not.
class BenutzerAktionFilter : public QObject {
public:
    BenutzerAktionFilter(bool& aktion, QObject* parent) : QObject(parent), aktion_(aktion) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            aktion_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool& aktion_;
};

// The save-choice dialog of `verwendung` with the output of `gruppe`; an own heading replaces
// the standard one.
std::optional<int> speichernWahl(int verwendung, int gruppe, const QString& ueberschrift) {
    int ausgabe = 1;
    if (const TDatenModulIni* ini = DatenModulIni(); ini && gruppe > 0)
        ausgabe = vx::documents::GetBelegArtOption(
            gruppe, vx::core::LoadFormOptionen(vx::core::toolsGlobals().CurrentUserID, false),
            ini->Belege);
    TDlgSpeichern& dlg = DlgSpeichern();
    dlg.PrepareChoice(verwendung, ausgabe);
    dlg.setDefaultButton(0);
    if (auto* kopf = dlg.findChild<QLabel*>(QStringLiteral("PanelHeadline"));
        kopf && !ueberschrift.isEmpty())
        kopf->setText(ueberschrift);
    const int wahl = vx::ui::runModal(dlg) == vx::ui::DialogResult::Ok ? dlg.Wahl() : 0;
    if (wahl == 0)
        return std::nullopt;
    return wahl;
}

}  // namespace

void TFormBeleg::connectAktionen() {
    vx::beleg::Speichern& s = speichern_;
    s.commitKeyFieldEdit = ende_.commitKeyFieldEdit;
    s.fokus = [this](const QString& name) {
        if (QWidget* w = controls_.value(name); w && !w->isHidden())
            w->setFocus();
    };
    s.speichernWahl = [](int gruppe) { return speichernWahl(1, gruppe, {}); };
    // The save choice, once it shows, is not asked for a second time.
    s.mayOpenForm = [] { return vx::ui::mayOpenForm(&DlgSpeichern(), false); };
    vx::beleg::WeiterfuehrungHooks& w = weiterfuehrung_.hooks;
    w.speichernWahl = speichernWahl;
    w.mayOpenForm = [this] { return !speichern_.mayOpenForm || speichern_.mayOpenForm(); };
    w.belegBuchen = [this] {
        if (speichern_.belegBuchen)
            speichern_.belegBuchen(true);
    };
    w.zusatzadresseKopieren = [this](int gruppe, int id) {
        zusatzadresse_.BelegZusatzadresseKopieren(gruppe, id, true, true);
    };
    w.printAfterSave = [this](int knopf) {
        if (speichern_.printAfterSave)
            speichern_.printAfterSave(knopf);
    };
    lieferung_.hooks.manuelleLieferung = [this] { weiterfuehrung_.GeliefertVermerken(); };
    lieferung_.hooks.rechnungAusLieferschein = [this] {
        weiterfuehrung_.RechnungAusLieferschein();
    };
    s.belegBuchen = [this](bool fragen) {
        vx::documents::BelegBuchung(kontext_.dm(), buchungsDienste).BelegBuchen(fragen);
    };
    s.belegStornieren = [this] {
        vx::documents::BelegBuchung(kontext_.dm(), buchungsDienste).BelegStornieren();
    };
    ende_.speichern = [this] { return speichern_.ButtonSpeichernClick(); };
    kontext_.dialoge = vx::beleg::uebernahmeDialogeFenster();

    vx::ui::connectGuarded(ButtonSpeichern, &QToolButton::clicked, this,
                           [this] { speichern_.ButtonSpeichernClick(); });
    vx::ui::connectGuarded(ToolButtonBelegBuchen, &QToolButton::clicked, this,
                           [this] { speichern_.ToolButtonBelegBuchenClick(); });
    vx::ui::connectGuarded(ToolButtonBelegStornieren, &QToolButton::clicked, this,
                           [this] { speichern_.ToolButtonBelegStornierenClick(); });
}

void TFormBeleg::werkzeugDruckBeobachten() {
    auto* filter = new BenutzerAktionFilter(kontext_.auswahl.BenutzerAktion, this);
    // Every tool button, those the editor's parts added after the bar too.
    for (QToolButton* b : ToolBar->findChildren<QToolButton*>())
        b->installEventFilter(filter);
}
