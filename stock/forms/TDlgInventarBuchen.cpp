/*
 * Collects where an item goes, its usage reading and its condition, and closes with OK only when
 * the entry passes the booking checks. One dialog can serve several bookings: vorbereiten loads
 * the item's template and rebuilds the condition buttons, then the form is shown, and eingabe
 * returns what was entered. The template is kept in vorlage_ because ButtonOKClick checks the
 * entry against it.
 */
#include "stock/forms/TDlgInventarBuchen.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDlgInventarBuchen::TDlgInventarBuchen(QWidget* parent)
    : Form(QStringLiteral("TDlgInventarBuchen"), parent) {
    setWindowTitle(QStringLiteral(" Inventar / Werkzeug buchen"));
    setHelpCode(86300);
    auto* v = new QVBoxLayout(this);
    PanelKopf = new QLabel(QStringLiteral("Werkzeug"), this);
    PanelKopf->setObjectName(QStringLiteral("PanelKopf"));
    // A label guesses the format by default and would render a headline that looks like markup;
    // plain text shows the item's text literally.
    PanelKopf->setTextFormat(Qt::PlainText);
    v->addWidget(PanelKopf);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Verbleib"), this), 0, 0);
    ComboVerbleib = new QComboBox(this);
    ComboVerbleib->setObjectName(QStringLiteral("ComboVerbleib"));
    // The position in this list is the value eingabe returns, from 0 for "im Lager" to 4 for
    // "ausgemustert". Reordering or inserting entries changes what a booking means.
    ComboVerbleib->addItems({QStringLiteral("im Lager"), QStringLiteral("im Einsatz"),
                             QStringLiteral("zur Wartung"), QStringLiteral("kurzzeitig verliehen"),
                             QStringLiteral("ausgemustert")});
    // Nothing is preselected, so eingabe gives -1 for the whereabouts until the user picks one.
    ComboVerbleib->setCurrentIndex(-1);
    g->addWidget(ComboVerbleib, 0, 1, 1, 2);
    LabelNutzung = new QLabel(QStringLiteral("Zählerstand"), this);
    EditNutzung = new QLineEdit(this);
    EditNutzung->setObjectName(QStringLiteral("EditNutzung"));
    EditNutzung->setAlignment(Qt::AlignRight);
    LabelNutzung->setBuddy(EditNutzung);
    LabelEinheit = new QLabel(this);
    g->addWidget(LabelNutzung, 1, 0);
    g->addWidget(EditNutzung, 1, 1);
    g->addWidget(LabelEinheit, 1, 2);
    v->addLayout(g);
    RadioGroupZustand = new QGroupBox(QStringLiteral(" Zustand "), this);
    RadioGroupZustand->setObjectName(QStringLiteral("RadioGroupZustand"));
    // The new layout attaches itself to the group box; vorbereiten later adds the radio buttons
    // through it.
    new QVBoxLayout(RadioGroupZustand);
    zustand_ = new QButtonGroup(this);
    v->addWidget(RadioGroupZustand);
    auto* knoepfe = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("Buchen"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonOK);
    knoepfe->addWidget(ButtonAbbrechen);
    v->addLayout(knoepfe);
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

// Resets the condition and the usage for the new item but leaves ComboVerbleib alone, which is how
// the last whereabouts survive.
void TDlgInventarBuchen::vorbereiten(const vx::stock::BuchungsVorlage& v,
                                     const QStringList& zustaende) {
    vorlage_ = v;
    PanelKopf->setText(v.kopf);
    // buttons() returns a list of its own, so removing and deleting buttons inside the loop does
    // not disturb the iteration.
    for (QAbstractButton* b : zustand_->buttons()) {
        zustand_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < zustaende.size(); ++i) {
        // Qt reads a single & in a button text as a shortcut marker. Doubling it shows the name as
        // written: "Gut & sauber" is set as "Gut && sauber".
        auto* r = new QRadioButton(QString(zustaende.at(i)).replace(u'&', QStringLiteral("&&")),
                                   RadioGroupZustand);
        r->setObjectName(QStringLiteral("RadioZustand%1").arg(i));
        RadioGroupZustand->layout()->addWidget(r);
        // The id is the index in zustaende, so checkedId() yields that index directly, or -1 when
        // no condition is chosen.
        zustand_->addButton(r, i);
    }
    // A condition without a matching button, such as -1 or an index past the list, leaves every
    // button unchecked.
    if (QAbstractButton* b = zustand_->button(v.zustand))
        b->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(LabelNutzung), static_cast<QWidget*>(EditNutzung),
                       static_cast<QWidget*>(LabelEinheit)})
        w->setVisible(v.nutzung);
    LabelNutzung->setText(v.nutzungName);
    LabelEinheit->setText(v.einheit);
    EditNutzung->clear();
}

vx::stock::BuchungsEingabe TDlgInventarBuchen::eingabe() const {
    return {ComboVerbleib->currentIndex(), EditNutzung->text(), zustand_->checkedId()};
}

void TDlgInventarBuchen::ButtonOKClick() {
    using vx::stock::BuchungsFehler;
    // On an error the modal result stays unset, so the dialog remains open with the input intact
    // and the focus moves to the part concerned. Errors other than Verbleib and Nutzung go to the
    // condition group.
    const BuchungsFehler f = vx::stock::buchungPruefen(vorlage_, eingabe());
    if (f == BuchungsFehler::None) {
        setModalResult(vx::ui::DialogResult::Ok);
        return;
    }
    vx::ui::showError(vx::stock::buchungsFehlerText(f));
    QWidget* fokus = f == BuchungsFehler::Verbleib  ? static_cast<QWidget*>(ComboVerbleib)
                     : f == BuchungsFehler::Nutzung ? static_cast<QWidget*>(EditNutzung)
                                                    : static_cast<QWidget*>(RadioGroupZustand);
    fokus->setFocus();
}
