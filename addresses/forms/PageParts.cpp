#include "addresses/forms/PageParts.h"

#include <QLayout>
#include <QWidget>

namespace vx::addresses {

namespace {

// Quiet, so that nothing the parts send on their way out reaches the page being taken down.
void deleteQuietly(QObject* part) {
    part->blockSignals(true);
    for (QObject* child : part->findChildren<QObject*>())
        child->blockSignals(true);
    delete part;
}

}  // namespace

PageParts::~PageParts() {
    for (const QPointer<QObject>& part : parts_)
        if (part)
            deleteQuietly(part.data());
    if (!sheet_)
        return;
    for (QWidget* w : sheet_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        deleteQuietly(w);
    if (QLayout* layout = sheet_->layout())
        deleteQuietly(layout);
}

}  // namespace vx::addresses
