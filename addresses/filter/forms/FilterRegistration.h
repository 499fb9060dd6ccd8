#pragma once

class TFormAdressen;

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

class FilterPage;
class KeywordRules;

// The tool bar's filter button switches the address filter through the filter page.
void registerFilterCommands(ui::Catalogue& catalogue);
// Builds the filter page on the address list, once; nullptr when `keywords` is not given.
FilterPage* attachFilterPage(TFormAdressen& form, KeywordRules* keywords);
// Takes the page away before the keyword rules go.
void detachFilterPage();

}  // namespace vx::addresses
