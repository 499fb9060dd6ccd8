/*
 * Lets the user type an invoice number and a shipment number and hands both to `Versand`, which
 * checks, stores and books them. The answer names the field that needs correcting, and the dialog
 * only moves the focus there; the messages come from `Versand`. After a pass without refusal both
 * fields are emptied and the dialog stays open for the next invoice.
 */
#include "document_editor/dispatch/forms/TDlgBelegAusMan.h"

#include "document_editor/dispatch/Versand.h"
#include "platform/ui/ActionGuard.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TDlgBelegAusMan::TDlgBelegAusMan(vx::beleg::Versand& versand, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegAusMan"), parent), versand_(versand) {
    setWindowTitle(QStringLiteral(" Versandnummer in Beleg-Ausführung eintragen"));
    setHelpCode(82600);
    setKeyPreview(true);
    auto* g = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Rechnungs-Nummer"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Versand-Nummer"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditRechnung = new QLineEdit(this);
    EditRechnung->setObjectName(QStringLiteral("EditRechnung"));
    EditVersand = new QLineEdit(this);
    EditVersand->setObjectName(QStringLiteral("EditVersand"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(EditRechnung, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(EditVersand, 1, 1);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    g->addWidget(Bevel1, 2, 0, 1, 2);
    ButtonBuchen = new QPushButton(QStringLiteral("Buchen"), this);
    ButtonBuchen->setObjectName(QStringLiteral("ButtonBuchen"));
    // Enter is handled in `formKeyPress`; as an auto-default button this one could react to the
    // same key.
    ButtonBuchen->setAutoDefault(false);
    g->addWidget(ButtonBuchen, 3, 1, Qt::AlignRight);
    setMinimumWidth(360);
    vx::ui::connectGuarded(ButtonBuchen, &QPushButton::clicked, this,
                           [this] { ButtonBuchenClick(); });
}

void TDlgBelegAusMan::formShow() {
    EditRechnung->setFocus();
}

bool TDlgBelegAusMan::formKeyPress(QChar& c) {
    if (c != QChar(13))
        return false;
    // Character 13 is Enter. With an invoice number but no shipment number it moves on to the
    // second field. In the other cases it clicks the button, so an empty invoice number also gets
    // its message and the focus. True tells the caller that the key is used up.
    if (!EditRechnung->text().trimmed().isEmpty() && EditVersand->text().trimmed().isEmpty())
        EditVersand->setFocus();
    else
        ButtonBuchen->click();
    return true;
}

void TDlgBelegAusMan::ButtonBuchenClick() {
    using Feld = vx::beleg::Versand::Feld;
    switch (versand_.RechnungVersandBuchen(EditRechnung->text(), EditVersand->text())) {
        case Feld::Rechnung:
            EditRechnung->setFocus();
            break;
        case Feld::Versand:
            EditVersand->setFocus();
            break;
        case Feld::Keins:
            // Ready for the next invoice.
            EditRechnung->clear();
            EditVersand->clear();
            EditRechnung->setFocus();
            break;
    }
}
