#include "documents/forms/BelegAuswahlForm.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

BelegAuswahlForm::BelegAuswahlForm(const QString& className, const QString& caption, int helpCode,
                                   QWidget* parent)
    : vx::ui::Form(className, parent), source_(new vx::db::DataSource(this)) {
    setWindowTitle(caption);
    setHelpCode(helpCode);
    setSizeGripEnabled(true);
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(2, 2, 2, 2);
    ToolButtonTake = new QToolButton(this);
    ToolButtonTake->setObjectName(QStringLiteral("ToolButtonTake"));
    ToolButtonTake->setText(QStringLiteral("Übernehmen"));
    body_->addWidget(ToolButtonTake);
    grid = new vx::ui::DbGrid(this);
    grid->setReadOnly(true);
    grid->setDataSource(source_);
    grid->installEventFilter(this);
    body_->addWidget(grid, 1);
    const auto take = [this] { setModalResult(vx::ui::DialogResult::Ok); };
    vx::ui::connectGuarded(ToolButtonTake, &QToolButton::clicked, this, take);
    vx::ui::connectGuarded(grid, &QAbstractItemView::doubleClicked, this, take);
}

BelegAuswahlForm::~BelegAuswahlForm() {
    if (attached_)
        detach(*attached_);
}

vx::db::Table* BelegAuswahlForm::table() const {
    return source_->dataSet();
}

void BelegAuswahlForm::formShow() {
    vx::db::Table* t = shownTable();
    if (!t)
        return;
    attach(*t);
    attached_ = t;
    if (t->isOpen())
        t->refresh();
    source_->setDataSet(t);
    grid->setFocus();
}

void BelegAuswahlForm::formClose() {
    source_->setDataSet(nullptr);
    if (attached_)
        detach(*attached_);
    attached_ = nullptr;
}

bool BelegAuswahlForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            setModalResult(vx::ui::DialogResult::Ok);
            return true;
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}
