#pragma once

class TFormAdressen;

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

class AdressInfoPruefung;
class LeistungRegeln;
class LeistungenPage;

// Builds the "Leistungen" page on the address list with its entry dialogs, once; the page of
// an earlier list goes first. nullptr without rules. `check` shows the address's notes before
// a new service (none: not shown).
LeistungenPage* attachLeistungenPage(TFormAdressen& form, LeistungRegeln* regeln,
                                     AdressInfoPruefung* check);
// Takes the page away before its rules go.
void detachLeistungenPage();
// The page of the list, while there is one.
LeistungenPage* leistungenPage();
// The list's Ctrl+L: a new service on the page.
void registerLeistungenCommands(ui::Catalogue& c);

}  // namespace vx::addresses
