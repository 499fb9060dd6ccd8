/*
 * Builds a dialog of check boxes from the table kSpalten and answers the titles of those ticked.
 * The title is both the visible label and the value handed back, so changing one in the table
 * changes what callers receive and what box() finds. ArtikelPreiseWaehlen creates a new dialog for
 * each call, runs it modally and reads the boxes before the dialog is destroyed.
 */
#include "stock/forms/TDlgArtikelPreise.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Object name and title of each box, in the dialog's order.
const std::pair<const char*, const char*> kSpalten[] = {
    {"CheckBoxEKDurchschnitt", "Durchschnitts EK"},
    {"CheckBoxEKLetzter", "Letzter EK"},
    {"CheckBoxVKNetto", "Netto VK"},
    {"CheckBoxVKInklusive", "VK inkl. MwSt"},
    {"CheckBoxVKBrutto", "Brutto VK"},
    {"CheckBoxEKNetto", "Netto EK"},
    {"CheckBoxLieferantRabatt", "Lieferant-Rabatt"},
    {"CheckBoxEKRabatt1", "EK Rabatt-1"},
    {"CheckBoxEKRabatt2", "EK Rabatt-2"},
    {"CheckBoxEKRabatt3", "EK Rabatt-3"},
    {"CheckBoxEKRabatt4", "EK Rabatt-4"},
    {"CheckBoxEKNettoRech", "errechneter Netto EK"},
    {"CheckBoxNeuVKNetto", "neuer Netto VK"},
    {"CheckBoxNeuVKInklusive", "neuer VK inkl. MwSt"},
    {"CheckBoxNeuVKBrutto", "neuer Brutto VK"},
    {"CheckBoxNeuEKNetto", "neuer Netto EK"},
};

}  // namespace

TDlgArtikelPreise::TDlgArtikelPreise(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgArtikelPreise"), parent) {
    setWindowTitle(QStringLiteral(" Artikel-Preise"));
    setHelpCode(81200);
    EditLieferant = new QLineEdit(this);
    EditLieferant->setObjectName(QStringLiteral("EditLieferant"));
    EditLieferant->setReadOnly(true);
    // The two supplier buttons have no action of their own.
    ButtonStammlieferant = new QPushButton(QStringLiteral("Stammlieferant"), this);
    ButtonStammlieferant->setObjectName(QStringLiteral("ButtonStammlieferant"));
    // Push buttons in a Qt dialog are auto-default unless told otherwise and would then react to
    // Return while focused.
    ButtonStammlieferant->setAutoDefault(false);
    ButtonAdresse = new QPushButton(QStringLiteral("Adresse auswählen"), this);
    ButtonAdresse->setObjectName(QStringLiteral("ButtonAdresse"));
    ButtonAdresse->setAutoDefault(false);
    auto* lieferant = new QHBoxLayout;
    lieferant->addWidget(new QLabel(QStringLiteral("Lieferant"), this));
    lieferant->addWidget(EditLieferant, 1);
    lieferant->addWidget(ButtonStammlieferant);
    lieferant->addWidget(ButtonAdresse);

    auto* group = new QGroupBox(QStringLiteral(" Preise "), this);
    auto* grid = new QGridLayout(group);
    // Boxes fill the grid column by column, eight rows each. The row is n % 8 and the column n /
    // 8, so "EK Rabatt-4" with n = 10 lands in row 2 of the second column. More than 16 entries
    // would start a third column.
    constexpr int perColumn = 8;
    int n = 0;
    for (const auto& [name, title] : kSpalten) {
        auto* box = new QCheckBox(QString::fromUtf8(title), group);
        box->setObjectName(QLatin1String(name));
        // Appending in table order fixes the order in which gewaehlteSpalten lists the titles.
        CheckBoxen << box;
        grid->addWidget(box, n % perColumn, n / perColumn);
        ++n;
    }
    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(this);
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lieferant);
    layout->addWidget(group);
    layout->addLayout(vx::ui::buttonRow(buttons));
}

QStringList TDlgArtikelPreise::gewaehlteSpalten() const {
    QStringList out;
    for (const QCheckBox* b : CheckBoxen)
        if (b->isChecked())
            out << b->text();
    return out;
}

// The title must match exactly, including case; an unknown one gives nullptr, which the caller has
// to check.
QCheckBox* TDlgArtikelPreise::box(const QString& title) const {
    for (QCheckBox* b : CheckBoxen)
        if (b->text() == title)
            return b;
    return nullptr;
}

// Two empty outcomes differ: no value means the dialog was not confirmed, while an empty list
// means OK was pressed with no box ticked.
std::optional<QStringList> ArtikelPreiseWaehlen(QWidget* parent) {
    TDlgArtikelPreise dlg(parent);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return dlg.gewaehlteSpalten();
}
