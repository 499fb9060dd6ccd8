#pragma once

#include <QString>

class QWidget;

namespace vx::calendar {

// The address list's word-index search: the index search dialog on the address word index,
// started with `suchtext`, which afterwards holds the dialog's text. The taken address number,
// 0 for none (also when the dialog may not open).
int adressenIndexSuche(QWidget* parent, QString& suchtext);

// A phone index entry taken: its owner kind and number; 0 for none.
struct TelefonTreffer {
    int TableNr = 0;
    int ID = 0;
};

// The same on the phone index, for an entry of the client whose addresses are in use or of an
// employee.
TelefonTreffer telefonIndexSuche(QWidget* parent, QString& suchtext);

}  // namespace vx::calendar
