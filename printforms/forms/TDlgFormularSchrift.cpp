/*
 * Lets the user pick a font family and size, with a sample text that follows the chosen family.
 * The constructor fills and presets the controls, and the caller reads font() and size() back
 * after the dialog closed with OK. Nothing is stored here.
 */
#include "printforms/forms/TDlgFormularSchrift.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/OkCancelButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDlgFormularSchrift::TDlgFormularSchrift(const QStringList& fonts, const QString& font, int size,
                                         QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgFormularSchrift"), parent) {
    setWindowTitle(QApplication::applicationDisplayName());
    setHelpCode(92500);
    auto* main = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Schrift für Formulareditor anpassen"), this);
    head->setObjectName(QStringLiteral("LabelHeadline"));
    main->addWidget(head);
    auto* row = new QHBoxLayout;
    ComboBoxFont = new QComboBox(this);
    ComboBoxFont->setObjectName(QStringLiteral("ComboBoxFont"));
    ComboBoxFont->addItems(fonts);
    EditSize = new QSpinBox(this);
    EditSize->setObjectName(QStringLiteral("EditSize"));
    // The spin box clamps what it is given, so a preset size of 0 becomes 4 and size() stays
    // within 4 to 99.
    EditSize->setRange(4, 99);
    row->addWidget(ComboBoxFont, 1);
    row->addWidget(EditSize);
    main->addLayout(row);
    PanelFont = new QLabel(QStringLiteral("-# Schriftprobe 1234..890 !%&&? #-"), this);
    PanelFont->setObjectName(QStringLiteral("PanelFont"));
    PanelFont->setFrameShape(QFrame::Panel);
    main->addWidget(PanelFont);
    const auto buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("Speichern"), QStringLiteral("ButtonSave"));
    ButtonSave = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    main->addLayout(vx::ui::buttonRow(buttons));
    vx::ui::connectGuarded(ButtonSave, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    // Only the family is replaced in the sample's font; the size chosen in EditSize does not
    // affect the sample.
    connect(ComboBoxFont, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        QFont f = PanelFont->font();
        f.setFamily(name);
        PanelFont->setFont(f);
    });
    // A combo box that is not editable ignores a text it has no item for, so a missing font is
    // appended before it is selected. An empty name adds nothing and leaves the current entry
    // chosen.
    if (ComboBoxFont->findText(font) < 0 && !font.isEmpty())
        ComboBoxFont->addItem(font);
    ComboBoxFont->setCurrentText(font);
    EditSize->setValue(size);
}

QString TDlgFormularSchrift::font() const {
    return ComboBoxFont->currentText();
}

int TDlgFormularSchrift::size() const {
    return EditSize->value();
}
