#pragma once

class TFormAdressen;

namespace vx::addresses {

class AdressInfoPruefung;
class InfoPage;
class InfoRules;

// The check shows its notes in the note dialog.
void installInfoDialog(AdressInfoPruefung& check);
// Builds the "Infos" page on the address list, once; the page of an earlier list goes first.
// nullptr when the rules or the check are not given.
InfoPage* attachInfoPage(TFormAdressen& form, InfoRules* rules, AdressInfoPruefung* check);
// Takes the page away before its rules go.
void detachInfoPage();

}  // namespace vx::addresses
