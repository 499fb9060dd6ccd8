#include "core/datamodule/forms/DatenModulRegistration.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/forms/TDlgOpenTables.h"
#include "platform/ui/Catalogue.h"

namespace vx::core {

void registerDatenModulForms(ui::Catalogue& c) {
    c.addWindow(
        {QStringLiteral("TDlgOpenTables"), 0, QStringLiteral("-"), QStringLiteral("-"),
         [](ui::WindowContext&) { return std::make_unique<TDlgOpenTables>(*DatenModul()); }});
}

}  // namespace vx::core
