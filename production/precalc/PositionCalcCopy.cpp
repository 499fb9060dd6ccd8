#include "production/precalc/PositionCalcCopy.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "production/precalc/TDatenModulSorvanta.h"

#include <QVariantList>

namespace vx::production {

namespace {

QVariantList positionKeys(db::Table& t) {
    return {t.fieldByName("BelegGruppeID").value(), t.fieldByName("BelegID").value(),
            t.fieldByName("Barcode").value()};
}

db::Field& runField(db::Table& t, const char* name, int n) {
    return t.fieldByName(QLatin1String(name) + QString::number(n));
}

// A field the table may lack (the label comes only with order types) reads empty.
QString textOf(const db::Table& t, const char* name) {
    const db::Field* f = t.findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

bool askYes(ui::DialogService& dialogs, const QString& text) {
    ui::MessageRequest ask;
    ask.kind = ui::MessageKind::Confirmation;
    ask.text = text;
    ask.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return dialogs.message(ask) == ui::DialogResult::Yes;
}

}  // namespace

void CopyPositionCalculation(TDatenModul& dm, ui::DialogService& dialogs, db::Table& source,
                             db::Table& target, int documentKind,
                             std::optional<RememberedRunPrices>& remembered) {
    if (source.fieldByName("BelegGruppeID").asInteger() != 1 || documentKind != 1)
        return;
    if (!source.fieldByName("KalkPreis1").isNull() &&
        askYes(dialogs, textOf(source, "ID") + QStringLiteral(" - ") +
                            textOf(source, "Beschriftung") +
                            QStringLiteral("\nKalkulation mit übernehmen?"))) {
        // The copied run prices stay: they are the copied calculation's.
        TDatenModulSorvanta(dm, dialogs, {})
            .CopyVorkalkulation(positionKeys(source), positionKeys(target));
        return;
    }
    for (int n = 1; n <= 4; ++n)
        runField(target, "KalkPreis", n).clear();
    const int n = !source.fieldByName("Auflage4").isNull()   ? 4
                  : !source.fieldByName("Auflage3").isNull() ? 3
                                                             : 2;
    if (runField(source, "Auflage", n).isNull() ||
        !askYes(dialogs, QStringLiteral("Preise zum Hochrechnen merken ?"))) {
        remembered.reset();
        return;
    }
    remembered = RememberedRunPrices{
        runField(source, "Auflage", n - 1).asFloat(), runField(source, "Auflage", n).asFloat(),
        runField(source, "Preis", n - 1).asFloat(),   runField(source, "Preis", n).asFloat(),
        target.fieldByName("BelegID").asInteger(),    target.fieldByName("Barcode").asInteger()};
    for (int i = 1; i <= 4; ++i) {
        runField(target, "Auflage", i).clear();
        runField(target, "Preis", i).clear();
    }
}

}  // namespace vx::production
