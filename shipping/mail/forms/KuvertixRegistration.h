#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::shipping::mail {

class KuvertixModul;
class TDatenModulKuvertix;

// Shows the rules window modally over the module's rules.
void ShowKuvertixSetup(TDatenModulKuvertix& modul);

// The rules window, the new-rule dialog and the main menu's "Konfiguration Kuvertix" over the
// program's module (`modul` answers nullptr while there is none).
void registerKuvertix(ui::Catalogue& c, std::function<KuvertixModul*()> modul);

}  // namespace vx::shipping::mail
