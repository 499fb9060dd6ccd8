#pragma once

class QPlainTextEdit;

namespace vx::addresses {

// A double click on a word of `memo` offers the word's links, to an employee who uses them.
void memoLinksAnbinden(QPlainTextEdit& memo);

}  // namespace vx::addresses
