#pragma once

#include <QString>

class QWidget;

namespace vx::calendar {

// The article list's word-index search: the index search dialog on the article word index,
// started with `suchtext`, which afterwards holds the dialog's text. The taken article number,
// empty for none (also when the dialog may not open).
QString artikelIndexSuche(QWidget* parent, QString& suchtext);

}  // namespace vx::calendar
