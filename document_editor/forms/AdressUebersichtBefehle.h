#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::beleg {

// The address list's "Offene Leistungen anzeigen" and "Übersicht Verträge": the services and
// contracts dialog over the open services or the contracts of every address.
void registerAddressOverviews(ui::Catalogue& catalogue);

}  // namespace vx::beleg
