#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPlainTextEdit;

namespace vx::ui {

// A selection [start, end) widened to whole words: to the left up to a blank or line break, to
// the right likewise, unless the selection ends with a blank (then the blanks are dropped).
// nullopt without a selection.
struct TextSpan {
    int start = 0;
    int end = 0;
};
std::optional<TextSpan> widenToWords(const QString& text, int selStart, int selEnd);

// Opens knowledge-base article `id` (installed by the knowledge-base module; none: ignored).
void setKnowledgeBaseLinkHandler(std::function<void(int id)> handler);

enum class MemoLinkResult { Nothing, KnowledgeBase, Clipboard, Browser, Mail, Dial };

// The link menu of a memo word: "{KB<n>}" opens an article; any other word is offered for the
// clipboard, the browser and the mail program or the dialling.
MemoLinkResult memoLinkForWord(const QString& word);

// The double-click menu of memo fields: widens the selection to words and acts on them.
// The caller checks that the employee uses memo links.
MemoLinkResult memoLinkMenu(QPlainTextEdit* memo);

}  // namespace vx::ui
