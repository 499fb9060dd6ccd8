#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shipping::dpd {

// The main menu's DPD windows: "&Länderzuweisung" and "&Ausschlußgebiete", each with the DPD
// module made for the time it is shown; and the shipping dialogs as pickers: "DlgVersand" gives
// the chosen sender's key and, after a tab, "1" when the scanned document is to be used (argument
// "mandant": the client whose senders are preselected, else the active one); "DlgVersandAdressen"
// the number of the chosen address, on which the address table stays.
void registerDpdFenster(ui::Catalogue& c);

// The parcel list over the active window: 2 the current address's parcels of the active client,
// 3 the current document's.
void ShowDPDPakete(int modus);

}  // namespace vx::shipping::dpd
