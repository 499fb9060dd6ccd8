#pragma once

class QString;
class QToolButton;
class QWidget;

namespace vx::db {
class Table;
}

namespace vx::production {

// A flat tool button of a list form's bar or panel, found by `name`.
QToolButton* workshopButton(QWidget* parent, const char* name, const QString& text,
                            const QString& hint);

// The production stage of the current record of `t`: the stage list opens next to `origin`,
// for taking while the record is edited; a stage taken (1 or more) is written while it still
// is.
void ChooseProduktionsStufe(QWidget* origin, db::Table& t);
// Whether the current record of `t` names a stage (the clear button is enabled only then).
bool HasProduktionsStufe(db::Table* t);

}  // namespace vx::production
