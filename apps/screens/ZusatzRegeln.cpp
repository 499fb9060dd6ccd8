/*
 * Registers one window with the catalogue and builds it only when its factory is called. The
 * factory takes the global data module, lets the holder fetch the surcharge module, writes sample
 * rows through the form's own table if that is empty, and returns the form, which keeps the holder
 * inside itself.
 */
#include "apps/screens/ZusatzRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/surcharges/TDatenModulBelegZusatz.h"
#include "document_editor/surcharges/forms/TFormBelegZusatz.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::screens {

namespace {

// The module lives as long as the window that shows its table.
struct ModulHalter {
    // Members are initialised in declaration order, so modules must stay above zusatz, whose
    // initialiser uses it.
    explicit ModulHalter(TDatenModul& dm)
        : modules(dm), zusatz(beleg::CheckDMBelegZusatz(modules)) {}
    core::OptionalModules modules;
    beleg::TDatenModulBelegZusatz* zusatz;
};

// The holder is the first base: zusatz is set before the form's constructor dereferences it, and
// the form is destroyed before the modules.
class ZusatzFenster : private ModulHalter, public TFormBelegZusatz {
public:
    explicit ZusatzFenster(TDatenModul& dm) : ModulHalter(dm), TFormBelegZusatz(*zusatz) {}
};

void regel(db::Table& t, const char* name, const char* land,
           std::initializer_list<std::pair<const char*, QVariant>> werte) {
    t.append();
    t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromUtf8(name));
    if (*land)
        t.fieldByName(QStringLiteral("LandIDa")).setValue(QString::fromLatin1(land));
    t.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("1000"));
    for (const auto& [feld, wert] : werte)
        t.fieldByName(QString::fromLatin1(feld)).setValue(wert);
    t.post();
}

std::unique_ptr<QObject> zusatzRegeln(ui::WindowContext&) {
    TDatenModul& dm = *DatenModul();
    auto form = std::make_unique<ZusatzFenster>(dm);
    db::Table& t = *form->table();
    // Existing rows are kept, so opening the window again doesn't add the rules twice.
    if (t.isEmpty()) {
        regel(t, "Versandkosten", "", {{"BetragBis", 99.99}, {"WaehrungIDa", "EUR"}});
        regel(t, "Sperrgut Inland", "D", {{"GewichtVon", 31.5}});
        regel(t, "Maut Inland", "D",
              {{"GewichtVon", 2.0}, {"GewichtBis", 31.5}, {"BetragBrutto", 1}});
    }
    t.first();
    return form;
}

}  // namespace

void addZusatzRegeln(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormBelegZusatz"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 zusatzRegeln});
}

}  // namespace vx::screens
