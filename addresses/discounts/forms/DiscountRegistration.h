#pragma once

class TFormAdresse;

namespace vx::addresses {

class AdressInfoPruefung;
class DiscountPage;
class DiscountRules;

// Builds the "Rabatte" page on the address editor, once; nullptr when `rules` is not given.
DiscountPage* attachDiscountPage(TFormAdresse& editor, DiscountRules* rules,
                                 AdressInfoPruefung* check);
// Takes the page away before its rules go.
void detachDiscountPage();

}  // namespace vx::addresses
