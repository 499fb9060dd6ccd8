/*
 * Helpers for forms that show a production stage: a tool button, the choice of a stage from the
 * catalogue and a test for a stage being set. The choice writes to the table's current record but
 * does not post it.
 */
#include "production/workshop/forms/StageField.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

#include <QToolButton>

namespace vx::production {

namespace {

bool stageFieldEditing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

QToolButton* workshopButton(QWidget* parent, const char* name, const QString& text,
                            const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

void ChooseProduktionsStufe(QWidget* origin, db::Table& t) {
    const std::optional<QString> wahl =
        ui::catalogue().pick(QStringLiteral("ProduktionsStufeWaehlen"), {origin, stageFieldEditing(t), {}});
    const int stufe = wahl ? wahl->toInt() : 0;
    // A cancelled choice or text that is no number gives 0 and changes nothing. The state is asked
    // again because it may have changed while the choice was open.
    if (stufe >= 1 && stageFieldEditing(t))
        t.fieldByName(QStringLiteral("ProduktionsStufe")).setValue(stufe);
}

bool HasProduktionsStufe(db::Table* t) {
    // Accepts a null or closed table, for which the answer is false.
    return t && t->isOpen() && !t->fieldByName(QStringLiteral("ProduktionsStufe")).isNull();
}

}  // namespace vx::production
