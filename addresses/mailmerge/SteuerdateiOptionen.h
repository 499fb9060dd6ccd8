#pragma once

#include "core/settings/IniFile.h"

#include <QList>
#include <QString>
#include <array>

namespace vx::addresses {

// The choices of a control-file export, kept per employee in section "Steuerdatei" of his
// settings file.
struct SteuerdateiOptionen {
    bool nurWerbepost = true;
    bool nieAnschreiben = true;
    bool ansMind = false;
    bool extensionTxt = false;
    // 0 none, 1 all, 2 all marked "Werbepost", 3 the first marked "Werbepost".
    int ansprechpartner = 2;
    // Preferred contact forms 0 "keine" .. 3 "eMail" that qualify.
    std::array<bool, 4> kontakt{true, true, true, true};
    // 1 tab, 2 semicolon, 3 comma, 4 the own character.
    int trennung = 2;
    QString trennzeichen;
    // 1 none, 2 double quote, 3 apostrophe, 4 the own character.
    int maske = 2;
    QString maskierungszeichen;

    // The separator: the own character's first letter, a blank when it is empty.
    QChar separator() const;
    // The quote text; empty for none.
    QString quote() const;
    // Whether a preferred contact form value qualifies; values outside 0..3 never do.
    bool kontaktFormErlaubt(int kontaktForm) const;
    // The extension the save dialog proposes.
    QString extension() const {
        return extensionTxt ? QStringLiteral("txt") : QStringLiteral("csv");
    }
};

// Reads the section with the defaults above; "Trennung" 4 with an empty character, and any
// unknown value, choose the semicolon; "Maske" likewise the double quote.
SteuerdateiOptionen loadSteuerdateiOptionen(const core::IniFile& ini);
// The edits that write every option back.
QList<core::IniEdit> steuerdateiEdits(const SteuerdateiOptionen& o);

}  // namespace vx::addresses
