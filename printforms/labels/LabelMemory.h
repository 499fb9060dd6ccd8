#pragma once

#include "core/settings/IniFile.h"

#include <QList>
#include <QString>

namespace vx::printforms {

// What the label dialog proposes for a calling purpose: the employee's last form and printer
// slot for it (-1: none). Mode 0 lists keep one slot for all lists, mode 1 forms one per
// purpose, labels (mode 2) none.
struct EtikettenVorschlag {
    QString form;
    int slot = -1;
};

// A preset form is proposed in place of the remembered one.
EtikettenVorschlag etikettenVorschlag(const core::IniFile& userIni, const QString& purpose,
                                      int mode, const QString& presetForm);

// The writes that remember a choice made in the dialog: only what changed, and nothing while a
// preset form was proposed.
QList<core::IniEdit> etikettenErinnern(const QString& purpose, int mode,
                                       const EtikettenVorschlag& proposed,
                                       const EtikettenVorschlag& chosen, bool preset);

}  // namespace vx::printforms
