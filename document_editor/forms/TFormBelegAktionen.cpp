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
#include "shell/einstellungen/forms/TDlgSpeichern.h"

#include <QEvent>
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

std::optional<int> speichernWahl(int gruppe) {
    int ausgabe = 1;
    if (const TDatenModulIni* ini = DatenModulIni(); ini && gruppe > 0)
        ausgabe = vx::documents::GetBelegArtOption(
            gruppe, vx::core::LoadFormOptionen(vx::core::toolsGlobals().CurrentUserID, false),
            ini->Belege);
    const int wahl = SpeichernWaehlen(1, ausgabe);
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
    s.speichernWahl = speichernWahl;
    s.belegBuchen = [this](bool fragen) {
        vx::documents::BelegBuchung(kontext_.dm(), buchungsDienste).BelegBuchen(fragen);
    };
    s.belegStornieren = [this] {
        vx::documents::BelegBuchung(kontext_.dm(), buchungsDienste).BelegStornieren();
    };
    ende_.speichern = [this] { return speichern_.ButtonSpeichernClick(); };
    kontext_.dialoge = vx::beleg::uebernahmeDialogeFenster();

    auto* filter = new BenutzerAktionFilter(kontext_.auswahl.BenutzerAktion, this);
    for (QToolButton* b :
         {ButtonCopy, ButtonSpeichern, ButtonAbbrechen, ButtonDelete, ToolButtonBelegBuchen,
          ToolButtonBelegStornieren, ToolButtonBelegDrucken})
        b->installEventFilter(filter);
    vx::ui::connectGuarded(ButtonSpeichern, &QToolButton::clicked, this,
                           [this] { speichern_.ButtonSpeichernClick(); });
    vx::ui::connectGuarded(ToolButtonBelegBuchen, &QToolButton::clicked, this,
                           [this] { speichern_.ToolButtonBelegBuchenClick(); });
    vx::ui::connectGuarded(ToolButtonBelegStornieren, &QToolButton::clicked, this,
                           [this] { speichern_.ToolButtonBelegStornierenClick(); });
}
