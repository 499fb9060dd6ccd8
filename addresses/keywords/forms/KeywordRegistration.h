#pragma once

class TFormAdressen;

namespace vx::addresses {

class KeywordPage;
class KeywordRules;

// Builds the keyword page on the address list with the program's runner, once; the page of
// an earlier list goes first. nullptr when `rules` is not given.
KeywordPage* attachKeywordPage(TFormAdressen& form, KeywordRules* rules);
// Takes the page away before its rules go.
void detachKeywordPage();

}  // namespace vx::addresses
