/*
 * Offers a form's tab stops with an alignment and an offset in millimetres. The list comes from
 * the source callback: formShow() calls reload() when reload_ is set, which holds for the first
 * showing and after markReload(). ok() fixes the chosen number in nummer_, while alignment, offset
 * and the check box are read straight from the controls.
 */
#include "printforms/forms/TDlgTabStop.h"

#include "platform/ui/DialogService.h"
#include "printforms/designer/DesignerChoices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace vx::printforms;

TDlgTabStop::TDlgTabStop(std::function<Quelle()> source, QWidget* parent)
    : DesignerChooser(QStringLiteral("TDlgTabStop"), parent), source_(std::move(source)) {
    setWindowTitle(QStringLiteral(" Tab-Stop"));
    setHelpCode(89800);
    auto* main = new QVBoxLayout(this);
    ComboBoxTabStop = new QComboBox(this);
    ComboBoxTabStop->setObjectName(QStringLiteral("ComboBoxTabStop"));
    ComboBoxTabStop->setMaxVisibleItems(20);
    main->addWidget(ComboBoxTabStop);

    auto* align = new QGroupBox(QStringLiteral(" Ausrichtung "), this);
    align->setObjectName(QStringLiteral("GroupBoxAusrichtung"));
    auto* alignRow = new QHBoxLayout(align);
    RadioGroupAusrichtung = new QButtonGroup(this);
    RadioGroupAusrichtung->setObjectName(QStringLiteral("RadioGroupAusrichtung"));
    // The button id is the value ausrichtung() returns: 0 left, 1 right, 2 centred, 3 decimal.
    // Reordering the texts changes the result for callers.
    int id = 0;
    for (const char* text : {"links", "rechts", "zentriert", "dezimal"}) {
        auto* b = new QRadioButton(QString::fromLatin1(text), align);
        b->setObjectName(QStringLiteral("RadioAusrichtung%1").arg(id));
        RadioGroupAusrichtung->addButton(b, id++);
        alignRow->addWidget(b);
    }
    // One button is checked from the start, so ausrichtung() does not return -1.
    RadioGroupAusrichtung->button(0)->setChecked(true);
    main->addWidget(align);

    auto* extra = new QGroupBox(QStringLiteral(" Zusatz "), this);
    auto* extraRow = new QHBoxLayout(extra);
    EditZusatz = new QSpinBox(extra);
    EditZusatz->setObjectName(QStringLiteral("EditZusatz"));
    // Negative offsets are allowed.
    EditZusatz->setRange(-99, 99);
    EditZusatz->setValue(0);
    extraRow->addWidget(new QLabel(QStringLiteral("Wert"), extra));
    extraRow->addWidget(EditZusatz);
    extraRow->addWidget(new QLabel(QStringLiteral("mm"), extra));
    CheckBoxLetzter = new QCheckBox(QStringLiteral("von letztem Tab-Stop"), extra);
    CheckBoxLetzter->setObjectName(QStringLiteral("CheckBoxLetzter"));
    extraRow->addWidget(CheckBoxLetzter);
    main->addWidget(extra);

    addButtons(main, QStringLiteral("Tab-Stops neu laden [F5]"));
}

int TDlgTabStop::ausrichtung() const {
    return RadioGroupAusrichtung->checkedId();
}

int TDlgTabStop::wert() const {
    return EditZusatz->value();
}

bool TDlgTabStop::vonLetztem() const {
    return CheckBoxLetzter->isChecked();
}

void TDlgTabStop::reload() {
    ComboBoxTabStop->clear();
    // Without a source the default Quelle applies: blank names and a count of 20.
    const Quelle q = source_ ? source_() : Quelle{};
    QStringList entries = designer::tabStopEintraege(q.names, q.count);
    // When no entries come back from the names, the user is warned and the list falls back to
    // entries made from the count alone.
    if (entries.isEmpty()) {
        vx::ui::showWarning(QString::fromUtf8(designer::kKeineTabulatoren));
        entries = designer::tabStopNummern(q.count);
    }
    ComboBoxTabStop->addItems(entries);
    ComboBoxTabStop->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    // Cleared even after the warning, so the next showing does not repeat it unless markReload()
    // was called.
    reload_ = false;
}

void TDlgTabStop::formShow() {
    // Drops the number of an earlier run, so a cancelled dialog returns none. Alignment, offset
    // and check box keep their last values.
    nummer_.clear();
    if (reload_)
        reload();
}

void TDlgTabStop::ok() {
    // A tab stop is required only when the offset does not refer to the last one; otherwise an
    // empty list is acceptable too.
    if (!vonLetztem() && ComboBoxTabStop->currentIndex() < 0) {
        vx::ui::showError(QStringLiteral("Wählen Sie einen Tab-Stop aus!"));
        return;
    }
    // An empty number tells the caller to go by vonLetztem().
    nummer_ = vonLetztem() ? QString() : designer::tabStopNummer(ComboBoxTabStop->currentText());
    setModalResult(vx::ui::DialogResult::Ok);
}
