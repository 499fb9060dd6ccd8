#include "worktime/forms/TDlgMeldeArt.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

TDlgMeldeArt::TDlgMeldeArt(QWidget* parent) : ui::Form(QStringLiteral("TDlgMeldeArt"), parent) {
    setWindowTitle(QStringLiteral(" Melde-Art"));
    setHelpCode(88200);
    auto* v = new QVBoxLayout(this);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->addItems({QStringLiteral("normale Arbeitszeitmeldung"),
                       QStringLiteral("Pause durchgearbeitet"),
                       QStringLiteral("Fehltage (z.B. Urlaub)"),
                       QStringLiteral("Buchung Urlaubstage"), QStringLiteral("Buchung Gleitzeit"),
                       QStringLiteral("Buchung Überstunden"), QStringLiteral("Eröffnungssatz")});
    v->addWidget(ListBox);
    auto* buttons = new QHBoxLayout;
    ButtonWeiter = new QPushButton(QStringLiteral("Weiter ..."), this);
    ButtonWeiter->setObjectName(QStringLiteral("ButtonWeiter"));
    ButtonWeiter->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addStretch();
    buttons->addWidget(ButtonWeiter);
    buttons->addWidget(ButtonAbbrechen);
    v->addLayout(buttons);
    ui::connectGuarded(ButtonWeiter, &QPushButton::clicked, this, &TDlgMeldeArt::take);
    ui::connectGuarded(ListBox, &QListWidget::itemDoubleClicked, this, &TDlgMeldeArt::take);
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this, [this] {
        result_ = 0;
        setModalResult(ui::DialogResult::Cancel);
    });
}

void TDlgMeldeArt::formShow() {
    ListBox->setCurrentRow(0);
    ListBox->setFocus();
    result_ = 0;
}

void TDlgMeldeArt::take() {
    result_ = ListBox->currentRow() + 1;
    setModalResult(ui::DialogResult::Ok);
}

std::optional<QString> MeldeArtWaehlen() {
    // The list's entries as record kinds.
    static const char* const kinds[] = {"4", "2", "3", "5", "6", "7", "1"};
    TDlgMeldeArt dlg;
    if (ui::runModal(dlg) != ui::DialogResult::Ok || dlg.result() < 1 || dlg.result() > 7)
        return std::nullopt;
    return QString::fromLatin1(kinds[dlg.result() - 1]);
}

}  // namespace vx::worktime
