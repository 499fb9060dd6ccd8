#pragma once

#include "platform/ui/Form.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "testsupport/ScriptedWindows.h"

#include <QAction>
#include <QString>

namespace vx::test {

// What the input-list window showed when it opened: its caption, whether it offered to take a
// choice over, and the list's kind. It closes unanswered.
struct EingabeListeGezeigt {
    QString titel;
    bool uebernehmen = true;
    int art = 0;
};

inline void eingabeListeAuffangen(ScriptedWindows& windows, EingabeListeGezeigt& gezeigt) {
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&gezeigt](ui::Form& f) {
        gezeigt.titel = f.windowTitle();
        gezeigt.uebernehmen = static_cast<TFormEingabeListen&>(f).takeAction()->isVisible();
        gezeigt.art = shell::eingabeListen().EingabeListeArt;
        return ui::DialogResult::Cancel;
    });
}

}  // namespace vx::test
