#pragma once

#include "shell/einstellungen/NaechsteNummern.h"

#include <QString>
#include <array>
#include <optional>

namespace vx::shell {

// The pages of the settings window, by index.
enum class EinstellungenSeite {
    Mandant = 0,
    Allgemein,
    Adressen,
    Artikel,
    Belege1,
    Belege2,
    Belege3,
    OffenePosten,
    Fibu
};

// Why OK refuses to save, and where the user is led.
struct OkFehler {
    QString text;
    EinstellungenSeite seite = EinstellungenSeite::Mandant;
    std::optional<NaechsteNummer> nummer;  // the number edit to focus; none: the country
};

// The checks of OK in their order, before the record's own save checks: the first invalid next
// number (read with leseNummer, in the order of kNaechsteNummern), then the country a client
// needs when it exports to an accounting program. nullopt: the record may be saved.
std::optional<OkFehler> pruefeOk(const std::array<int, 4>& nummern, int exportFormat,
                                 const QString& landIDa);

}  // namespace vx::shell
