/*
 * Builds a button that the dialog owns and the row places, with auto-default off because
 * QPushButton turns it on inside a QDialog.
 */
#include "document_editor/forms/DialogKnoepfe.h"

#include <QBoxLayout>
#include <QPushButton>

namespace vx::beleg {

QPushButton* knopfInZeile(QWidget* dialog, QBoxLayout* zeile, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), dialog);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    zeile->addWidget(b);
    return b;
}

}  // namespace vx::beleg
