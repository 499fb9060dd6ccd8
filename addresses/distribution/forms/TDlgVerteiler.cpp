#include "addresses/distribution/forms/TDlgVerteiler.h"

#include "addresses/distribution/TDatenModulVerteiler.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vx::addresses {

namespace {
constexpr int kHelpCode = 90900;
}

TDlgVerteiler::TDlgVerteiler(TDatenModulVerteiler& module, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgVerteiler"), parent), module_(module) {
    setWindowTitle(QStringLiteral(" Verteiler als Vorgabe speichern"));
    setHelpCode(kHelpCode);
    setKeyPreview(true);
    auto* layout = new QGridLayout(this);
    EditKennung = new ui::DbEdit(this);
    EditKennung->setObjectName(QStringLiteral("EditKennung"));
    EditKennung->setUpperCase(true);
    EditBezeichnung = new ui::DbEdit(this);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    for (ui::DbEdit* e : {EditKennung, EditBezeichnung})
        e->setDataSource(&module.DSVerteiler());
    EditKennung->setDataField(QStringLiteral("IDa"));
    EditBezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    layout->addWidget(new QLabel(QStringLiteral("Kennung"), this), 0, 0);
    layout->addWidget(EditKennung, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 1, 0);
    layout->addWidget(EditBezeichnung, 1, 1);
    auto* buttons = new QHBoxLayout;
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setToolTip(QStringLiteral("Verteiler anlegen [F2]"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ButtonAbbrechen->setToolTip(QStringLiteral("Eingabe abbrechen [Esc]"));
    ButtonAbbrechen->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ButtonSpeichern);
    buttons->addWidget(ButtonAbbrechen);
    layout->addLayout(buttons, 2, 0, 1, 2);
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       [this] { ButtonSpeichernClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(ui::DialogResult::Cancel); });
}

void TDlgVerteiler::ButtonSpeichernClick() {
    // A refused save (a key already taken, no name) keeps the dialog open.
    if (ui::guarded([this] { module_.VerteilerSpeichern(); }))
        setModalResult(ui::DialogResult::Ok);
}

bool TDlgVerteiler::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    ButtonSpeichernClick();
    return true;
}

}  // namespace vx::addresses
