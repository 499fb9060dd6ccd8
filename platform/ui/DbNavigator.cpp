#include "platform/ui/DbNavigator.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"

#include <QHBoxLayout>
#include <QMetaEnum>
#include <QStyle>
#include <QToolButton>

namespace vx::ui {

QStringList navigatorHintText() {
    return {QStringLiteral("Erster Datensatz [Strg+Pos1]"),
            QStringLiteral("Vorheriger Datensatz [Alt+Bild-Hoch]"),
            QStringLiteral("Nächster Datensatz [Alt+Bild-Runter]"),
            QStringLiteral("Letzter Datensatz [Stg+Ende]"),
            QStringLiteral("Datensatz einfügen [F2]"),
            QStringLiteral("Datensatz löschen [F7]"),
            QStringLiteral("Datensatz bearbeiten [F8]"),
            QStringLiteral("Übernehmen [F2]"),
            QStringLiteral("Bearbeiten abbrechen [Esc]"),
            QStringLiteral("Daten aktualisieren")};
}

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    static const char* const names[] = {"nbFirst",  "nbPrior", "nbNext", "nbLast",   "nbInsert",
                                        "nbDelete", "nbEdit",  "nbPost", "nbCancel", "nbRefresh"};
    static const char* const symbols[] = {"|◀", "◀", "▶", "▶|", "+", "−", "✎", "✔", "✘", "⟳"};
    for (int i = 0; i < 10; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setText(QString::fromUtf8(symbols[i]));
        b->setFocusPolicy(Qt::NoFocus);
        buttons_[i] = b;
        layout->addWidget(b);
        connectGuarded(b, &QToolButton::clicked, this, [this, i] { click(Button(i)); });
    }
    setHints(navigatorHintText());
    updateButtons();
}

void DbNavigator::setDataSource(vx::db::DataSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &vx::db::DataSource::dataChanged, this, [this] { updateButtons(); });
        connect(source_, &vx::db::DataSource::stateChanged, this, [this] { updateButtons(); });
        connect(source_, &QObject::destroyed, this, [this] {
            source_ = nullptr;
            updateButtons();
        });
    }
    updateButtons();
}

void DbNavigator::setVisibleButtons(const QList<Button>& visible) {
    for (int i = 0; i < 10; ++i)
        buttons_[i]->setVisible(visible.contains(Button(i)));
}

void DbNavigator::setHints(const QStringList& hints) {
    for (int i = 0; i < 10; ++i)
        buttons_[i]->setToolTip(i < hints.size() ? hints[i] : QString());
}

void DbNavigator::click(Button b) {
    vx::db::Table* t = source_ ? source_->dataSet() : nullptr;
    if (!t || !t->isOpen() || !buttons_[b]->isEnabled())
        return;
    guarded([&] {
        bool cancel = false;
        if (beforeAction)
            beforeAction(b, cancel);
        if (cancel)
            return;
        switch (b) {
            case First:
                t->first();
                break;
            case Prior:
                t->prior();
                break;
            case Next:
                t->next();
                break;
            case Last:
                t->last();
                break;
            case Insert:
                t->insert();
                break;
            case Delete:
                if (!confirmDelete_ || askYesNo(QStringLiteral("Datensatz löschen?")))
                    t->deleteRecord();
                break;
            case Edit:
                t->edit();
                break;
            case Post:
                if (updateBoundControls(*t))
                    t->post();
                break;
            case Cancel:
                t->cancel();
                break;
            case Refresh:
                t->refresh();
                break;
        }
    });
    updateButtons();
}

void DbNavigator::updateButtons() {
    vx::db::Table* t = source_ ? source_->dataSet() : nullptr;
    const bool open = t && t->isOpen();
    const bool editing =
        open && (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
    const bool empty = !open || t->isEmpty();
    const bool browse = open && !editing;
    buttons_[First]->setEnabled(browse && !empty && !t->bof());
    buttons_[Prior]->setEnabled(browse && !empty && !t->bof());
    buttons_[Next]->setEnabled(browse && !empty && !t->eof());
    buttons_[Last]->setEnabled(browse && !empty && !t->eof());
    buttons_[Insert]->setEnabled(browse);
    buttons_[Delete]->setEnabled(browse && !empty);
    buttons_[Edit]->setEnabled(browse && !empty);
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
    buttons_[Refresh]->setEnabled(browse);
}

}  // namespace vx::ui
