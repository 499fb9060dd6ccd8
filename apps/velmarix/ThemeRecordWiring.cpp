/*
 * Tells the record links which table holds the current record for three kinds of window, and gives
 * the global key ports a resolver that turns such a record into a link with its text.
 * Installations are counted, because the resolver is shared and has to stay until the last one is
 * removed.
 */
#include "apps/velmarix/ThemeRecordWiring.h"

#include "apps/velmarix/ShownWindow.h"
#include "calendar/appointments/forms/TDlgTermin.h"
#include "calendar/links/RecordLinks.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"
#include "shell/keys/KeyPorts.h"
#include "shipping/webshop/forms/TFormKategorien.h"

namespace vx::app {

namespace {

// Set with each client's rules; emptied when the last of them is gone.
int installations = 0;

}  // namespace

void installThemeRecords(calendar::RecordLinks& links) {
    links.setThemeSource(7, []() -> db::Table* {
        production::TFormArbeitsvorgaenge* f = shownWindow<production::TFormArbeitsvorgaenge>();
        return f ? f->table() : nullptr;
    });
    // The appointment editor stays made with its module; only a shown one has a record.
    links.setThemeSource(9, []() -> db::Table* {
        calendar::TDlgTermin* d = shownWindow<calendar::TDlgTermin>();
        return d ? &d->termine() : nullptr;
    });
    links.setThemeSource(115, []() -> db::Table* {
        shipping::webshop::TFormKategorien* f = shownWindow<shipping::webshop::TFormKategorien>();
        return f ? f->table() : nullptr;
    });
    ++installations;
    shell::keyPorts().themeRecord =
        [](int kind, bool forTable,
           const QString& caption) -> std::optional<shell::KeyPorts::ThemeRecord> {
        calendar::RecordLinks* l = calendar::recordLinks();
        // Without record links, or when they find no record for this kind, the key gets no value
        // instead of an empty link.
        if (!l || !l->SetDatensatzKontext(kind, forTable, caption, true))
            return std::nullopt;
        const calendar::DatensatzKontext& k = l->kontext();
        return shell::KeyPorts::ThemeRecord{k.link(), k.KontextText};
    };
}

void removeThemeRecords() {
    // After two installations the first removal leaves 1 and keeps the resolver; the second
    // reaches 0 and clears it.
    if (--installations == 0)
        shell::keyPorts().themeRecord = nullptr;
}

}  // namespace vx::app
