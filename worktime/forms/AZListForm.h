#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <QToolButton>

class QLineEdit;

namespace vx::worktime {

// Typed "," and "." become ":" in the time edits of the working-time windows.
void timeKeys(QLineEdit* edit);

// A master list of working time: the key taken is its `IDa`, and the window height the user left
// it with comes back for the rest of the run (a new run starts with the design height).
template <class Self>
class AZListForm : public shell::TextKeyListForm<Self> {
public:
    AZListForm(const QString& className, db::DataSource* source, shell::ListFormSettings settings,
               QWidget* parent)
        : shell::TextKeyListForm<Self>(className, source, std::move(settings), parent) {
        // Not kept on disk: only for this run.
        this->setStoredHeightKey(QString());
        this->ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    }

    static inline int StoredHeight = 0;

protected:
    void applyStoredHeight() {
        if (StoredHeight > 0)
            this->resize(this->width(), qMax(StoredHeight, this->minimumHeight()));
    }
    void showList() override { applyStoredHeight(); }
    void formClose() override { StoredHeight = this->height(); }
};

}  // namespace vx::worktime
