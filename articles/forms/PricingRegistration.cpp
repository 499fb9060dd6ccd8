/*
 * Offers the pricing scheme list as a catalogue window and as a picker. The picker runs the list
 * modally with its table open, then reads the choice from the static TakeResult, where an empty
 * string means nothing was taken.
 */
#include "articles/forms/PricingRegistration.h"

#include "articles/forms/TFormPreisfindung.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/lists/forms/ListSelection.h"

#include <QPointer>

namespace vx::articles {

namespace {

// Does not own the form; it turns null by itself when the form is destroyed.
QPointer<TFormPreisfindung> FormPreisfindung;

// The scheme list, modal; the scheme table is opened for its time when it was closed.
void PreisfindungWaehlen(QWidget* control, bool takeMode) {
    db::Table& t = *DatenModul()->TPreisfindung;
    // Remembered before the table is touched, since the guard below must close only what was
    // opened here.
    const bool warOffen = t.isOpen();
    if (warOffen)
        t.refresh();
    else
        t.open();
    struct Schliessen {
        db::Table& t;
        bool offen;
        // As a destructor this also runs when the selection ends with an exception. The table may
        // have been closed in the meantime, hence the second check.
        ~Schliessen() {
            if (!offen && t.isOpen())
                t.close();
        }
    } schliessen{t, warOffen};
    shell::runListSelection(FormPreisfindung, control, takeMode, QStringLiteral("-"),
                            QStringLiteral("-"));
}

}  // namespace

void registerPricingForms(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormPreisfindung"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) { return std::make_unique<TFormPreisfindung>(); }});
    c.addPicker(QStringLiteral("PreisfindungWaehlen"), [](const ui::PickRequest& r) {
        PreisfindungWaehlen(r.control, r.takeMode);
        return TFormPreisfindung::TakeResult.isEmpty()
                   ? std::nullopt
                   : std::optional<QString>(TFormPreisfindung::TakeResult);
    });
}

}  // namespace vx::articles
