/*
 * Asks how many millimetres of a free level's width an article takes and into how many parts that
 * width is divided. LagerPlatzBreiteWaehlen runs the dialog and returns both numbers, or nullopt
 * without OK. The free width passed in is both the suggestion and the upper limit.
 * ButtonSpeichernClick stores the width in breite_ once its checks have passed, while the number
 * of parts is read from the spin box on demand.
 */
#include "stock/forms/TDlgLagerPlatz.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "stock/forms/SaveDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TDlgLagerPlatz::TDlgLagerPlatz(int frei, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgLagerPlatz"), parent), frei_(frei) {
    setWindowTitle(QStringLiteral(" Lager-Breite abbuchen"));
    setHelpCode(87100);
    // Starts with the whole free width, so saving without a change takes everything that is left.
    EditBreite = new QLineEdit(QString::number(frei), this);
    EditBreite->setObjectName(QStringLiteral("EditBreite"));
    EditBreite->setAccessibleName(QStringLiteral("Breite"));
    SpinAnzahl = new QSpinBox(this);
    SpinAnzahl->setObjectName(QStringLiteral("SpinAnzahl"));
    SpinAnzahl->setAccessibleName(QStringLiteral("Anzahl"));
    // The spin box holds the number of parts between 1 and 8 by itself, which is why saving does
    // not check it.
    SpinAnzahl->setRange(1, 8);
    SpinAnzahl->setValue(1);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Breite"), this), 0, 0);
    g->addWidget(EditBreite, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("mm"), this), 0, 2);
    auto* erklaerung =
        new QLabel(QStringLiteral("Geben Sie an, wieviel des freien Platzes in der Breite Sie für "
                                  "diesen Artikel verwenden möchten."),
                   this);
    erklaerung->setWordWrap(true);
    g->addWidget(erklaerung, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Anzahl"), this), 2, 0);
    g->addWidget(SpinAnzahl, 2, 1);
    auto* teile = new QLabel(QStringLiteral("In wieviele Teilplätze soll dieser Platz unterteilt "
                                            "werden?  (Benennung A, B, C...)"),
                             this);
    teile->setWordWrap(true);
    g->addWidget(teile, 3, 0, 1, 3);
    const vx::ui::OkCancelButtons buttons =
        vx::stock::LayOutSaveDialog(*this, g, [this] { ButtonSpeichernClick(); });
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    setMinimumWidth(380);
}

int TDlgLagerPlatz::anzahl() const {
    return SpinAnzahl->value();
}

bool TDlgLagerPlatz::ButtonSpeichernClick() {
    const QString text = EditBreite->text().trimmed();
    if (text.isEmpty()) {
        vx::ui::showError(QStringLiteral("Geben Sie eine Breite ein!"));
        return false;
    }
    // toInt gives 0 for a text that is not a whole number, so "abc" and "12,5" are turned away by
    // the same test as zero and negative widths.
    const int w = text.toInt();
    if (w <= 0)
        return false;
    if (w > frei_) {
        vx::ui::showError(
            QStringLiteral("Der Wert ist größer als der zur Verfügung stehende Platz!"));
        // Offers the largest possible width in place of the refused one. With 600 mm free, an
        // entry of 700 becomes 600, and the dialog stays open so that the user confirms it with
        // another click.
        EditBreite->setText(QString::number(frei_));
        return false;
    }
    // The question is about the whole width, before it is divided into parts: 49 mm asks, 50 mm
    // does not. No is passed as the default answer, so a narrow place takes a deliberate yes.
    if (w < 50 &&
        !vx::ui::askYesNo(QStringLiteral("Möchten Sie wirklich weniger als 5cm für diesen "
                                         "Artikel verwenden?"),
                          vx::ui::DialogResult::No))
        return false;
    // Set after the last check, so breite() stays 0 for as long as no entry was accepted.
    breite_ = w;
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

bool TDlgLagerPlatz::formKeyDown(QKeyEvent& event) {
    return vx::stock::ClickSaveOnKey(event, *ButtonSpeichern);
}

std::optional<vx::stock::PlatzTeilung> LagerPlatzBreiteWaehlen(int frei, QWidget* parent) {
    TDlgLagerPlatz dlg(frei, parent);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    // Both values are copied out before the dialog is destroyed at the end of the function.
    return vx::stock::PlatzTeilung{dlg.breite(), dlg.anzahl()};
}
