/*
 * Edits the salutation records in a grid with a panel of fields, and adapts the panel to whether
 * the current record is a pair salutation. The pair check box is not bound to the data source: a
 * click writes it into the record, and PaarAnzeige sets it back from the record together with the
 * labels and the second salutation field. PaarAnzeige runs after a click, after a data change and
 * from showList, so the record decides what is shown.
 */
#include "shell/lists/forms/TFormAnreden.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9510;
    s.objectText = QStringLiteral("diese Anredeform");
    s.saveQuestionNew = QStringLiteral("Neue Anredeform speichern?");
    s.designSize = {520, 470};
    return s;
}

}  // namespace

TFormAnreden::TFormAnreden(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormAnreden"),
                      DatenModul()->dataSource(DatenModul()->TAnreden), listSettings(), parent) {
    setWindowTitle(QStringLiteral("Anredeformen"));
    auto* box = new QGroupBox(Panel);
    auto* grid = new QGridLayout(box);
    EditKennung = addEdit(grid, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(grid, 1, 0, QStringLiteral("Anrede"), QStringLiteral("Anrede"),
            QStringLiteral("EditAnrede"));
    EditBriefanrede = addEdit(grid, 2, 0, QStringLiteral("Briefanrede"),
                              QStringLiteral("Briefanrede"), QStringLiteral("EditBriefanrede"));
    // addEdit leaves the label in the cell to the left of its edit. The row here has to match the
    // addEdit call above, as the cast result is used without a check.
    LabelBriefanrede = qobject_cast<QLabel*>(grid->itemAtPosition(2, 0)->widget());
    LabelBriefanrede->setObjectName(QStringLiteral("LabelBriefanrede"));
    EditBriefanrede2 = addEdit(grid, 3, 0, QStringLiteral("Briefanrede Mann"),
                               QStringLiteral("Briefanrede2"), QStringLiteral("EditBriefanrede2"));
    LabelBriefanrede2 = qobject_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget());
    LabelBriefanrede2->setObjectName(QStringLiteral("LabelBriefanrede2"));
    CheckBoxPaarAnrede = new QCheckBox(QStringLiteral("Paar-Anrede"), box);
    CheckBoxPaarAnrede->setObjectName(QStringLiteral("CheckBoxPaarAnrede"));
    grid->addWidget(CheckBoxPaarAnrede, 4, 1);
    panelLayout()->insertWidget(0, box);
    setKeyEdit(EditKennung);

    const bool paar = vx::core::switches().System.PaarAnrede;
    CheckBoxPaarAnrede->setVisible(paar);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Anrede", 140, "Anrede"},
                    {"Briefanrede", 220, "Briefanrede"},
                    {"PaarAnrede", 60, "Paar"}});
    // Index 3 is the position of PaarAnrede in the list above and moves with it.
    DBGrid->setColumnHidden(3, !paar);

    // The clicked signal comes from the user only, so setChecked in PaarAnzeige does not write to
    // the record. Outside editing nothing is stored, and PaarAnzeige puts the check mark back to
    // the record's value.
    vx::ui::connectGuarded(CheckBoxPaarAnrede, &QCheckBox::clicked, this, [this](bool checked) {
        if (isEditing())
            table()->fieldByName(QStringLiteral("PaarAnrede")).setValue(checked);
        PaarAnzeige();
    });
    // A null field is treated like a change of PaarAnrede. A hidden window skips the update and
    // catches up in showList.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (isVisible() && (!f || f->fieldName() == QStringLiteral("PaarAnrede")))
            PaarAnzeige();
    });
    finishCreate();
}

// The open test comes before the field access, so a closed table counts as no pair. With the
// system switch off, a record marked as a pair is also shown as a single salutation.
void TFormAnreden::PaarAnzeige() {
    const bool recordPaar = vx::core::switches().System.PaarAnrede && table()->isOpen() &&
                            table()->fieldByName(QStringLiteral("PaarAnrede")).asBoolean();
    CheckBoxPaarAnrede->setChecked(recordPaar);
    LabelBriefanrede2->setVisible(recordPaar);
    EditBriefanrede2->setVisible(recordPaar);
    LabelBriefanrede->setText(recordPaar ? QStringLiteral("Briefanrede Frau")
                                         : QStringLiteral("Briefanrede"));
}
