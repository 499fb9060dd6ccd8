/*
 * Collects the keys of a barcode scanner into complete scans and passes each to `Versand`, which
 * decides whether it is a document or a shipment number. The dialog keeps no phase of its own:
 * `Versand` calls back through `phaseGewechselt`, and the labels are then set from its current
 * phase.
 */
#include "document_editor/dispatch/forms/TDlgBelegAusfuehrung.h"

#include "document_editor/dispatch/Versand.h"
#include "platform/ui/ActionGuard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgBelegAusfuehrung::TDlgBelegAusfuehrung(vx::beleg::Versand& versand,
                                           vx::documents::ScannerEingabe& scanner, Rahmen rahmen,
                                           QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegAusfuehrung"), parent),
      versand_(versand),
      scanner_(scanner),
      rahmen_(std::move(rahmen)) {
    setWindowTitle(QStringLiteral(" Barcode in Beleg-Ausführung scannen"));
    setHelpCode(82500);
    setKeyPreview(true);
    auto* column = new QVBoxLayout(this);
    LabelText = new QLabel(
        QStringLiteral("Scannen Sie den Beleg, für den die Versandnummer gespeichert werden soll."),
        this);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    StaticTextBeleg = new QLabel(this);
    StaticTextBeleg->setObjectName(QStringLiteral("StaticTextBeleg"));
    QFont fett = StaticTextBeleg->font();
    fett.setBold(true);
    fett.setPointSize(fett.pointSize() + 2);
    StaticTextBeleg->setFont(fett);
    LabelWert = new QLabel(QStringLiteral("Scannen Sie jetzt die Versandnummer"), this);
    LabelWert->setObjectName(QStringLiteral("LabelWert"));
    for (QLabel* l : {LabelText, StaticTextBeleg, LabelWert}) {
        l->setAlignment(Qt::AlignCenter);
        column->addWidget(l);
    }
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    column->addWidget(Bevel1);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    // Keys of the scanner must not press the button.
    ButtonAbbrechen->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ButtonAbbrechen);
    row->addStretch(1);
    column->addLayout(row);
    setMinimumWidth(420);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgBelegAusfuehrung::reject);
    // The hook captures this dialog, so it must be removed again before the dialog is gone; the
    // destructor does that.
    versand_.hooks.phaseGewechselt = [this] { PhaseWechseln(); };
    StaticTextBeleg->hide();
    LabelWert->hide();
}

// `Versand` is held by reference and can outlive the dialog. A phase change after this point would
// otherwise call into a destroyed object.
TDlgBelegAusfuehrung::~TDlgBelegAusfuehrung() {
    versand_.hooks.phaseGewechselt = nullptr;
}

// Discards a phase 2 left over from earlier use and, through the hook, brings the labels into
// line.
void TDlgBelegAusfuehrung::formShow() {
    versand_.PhaseWechseln(1);
}

void TDlgBelegAusfuehrung::PhaseWechseln() {
    const bool zwei = versand_.phase() == 2;
    // The text is read on entering phase 2, when the cursor stands on the document just found.
    if (zwei)
        StaticTextBeleg->setText(versand_.belegText());
    LabelText->setVisible(!zwei);
    StaticTextBeleg->setVisible(zwei);
    LabelWert->setVisible(zwei);
}

bool TDlgBelegAusfuehrung::formKeyPress(QChar& c) {
    // The frame settings are fetched for each key, so a change takes effect while the dialog is
    // open. With an empty function the scanner keeps what it has.
    if (rahmen_)
        scanner_.setRahmen(rahmen_());
    bool markiert = false;
    QString code;
    using Schritt = vx::documents::ScannerEingabe::Schritt;
    // The "3" is the character `BelegCodeLesen` requires at the start of a document code. `Durch`
    // lets the key go on to the form, `Verschluckt` uses it up within a scan, and `Fertig`
    // delivers the whole text in `code`.
    switch (scanner_.ScannerEingabePruefen(c, QLatin1Char('3'), markiert, code)) {
        case Schritt::Durch:
            return false;
        case Schritt::Verschluckt:
            return true;
        case Schritt::Fertig:
            vx::ui::guarded([&] { versand_.ScanVerarbeiten(markiert, code); });
            return true;
    }
    return false;
}
