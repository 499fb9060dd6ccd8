/*
 * Asks for up to four numeric ranges and one text and turns them into a WerteFilter. SetupFields
 * adapts the rows to a definition and hides those it does not name; the search then reads only the
 * rows that are not hidden, so visibility also decides what enters the filter. The button, F2 and
 * Return all end in ButtonSuchenClick, which stores the filter in filter_ and closes with OK. The
 * caller reads it through filter() after that.
 */
#include "stock/forms/TDlgInventarSuche.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgInventarSuche::TDlgInventarSuche(QWidget* parent)
    : Form(QStringLiteral("TDlgInventarSuche"), parent) {
    setWindowTitle(QStringLiteral(" Inventar"));
    setHelpCode(86400);
    auto* v = new QVBoxLayout(this);
    LabelKopf = new QLabel(QStringLiteral("Suche nach Dynamischen Werten"), this);
    v->addWidget(LabelKopf);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Such-Code"), this), 0, 0);
    EditSuchCode = new QLineEdit(this);
    EditSuchCode->setObjectName(QStringLiteral("EditSuchCode"));
    // The search code cannot be typed here, yet its text goes into the filter as it stands.
    EditSuchCode->setReadOnly(true);
    g->addWidget(EditSuchCode, 0, 1);
    for (int i = 0; i < 4; ++i) {
        const size_t n = size_t(i);
        LabelWert[n] = new QLabel(this);
        EditVon[n] = new QLineEdit(this);
        // Object names count from 1 while the arrays count from 0: EditVon[0] is "EditVon1".
        EditVon[n]->setObjectName(QStringLiteral("EditVon%1").arg(i + 1));
        LabelBis[n] = new QLabel(QStringLiteral("bis"), this);
        EditBis[n] = new QLineEdit(this);
        EditBis[n]->setObjectName(QStringLiteral("EditBis%1").arg(i + 1));
        LabelEinheit[n] = new QLabel(this);
        LabelWert[n]->setBuddy(EditVon[n]);
        g->addWidget(LabelWert[n], i + 1, 0);
        g->addWidget(EditVon[n], i + 1, 1);
        g->addWidget(LabelBis[n], i + 1, 2);
        g->addWidget(EditBis[n], i + 1, 3);
        g->addWidget(LabelEinheit[n], i + 1, 4);
    }
    LabelText = new QLabel(this);
    EditText = new QLineEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    ComboText = new QComboBox(this);
    ComboText->setObjectName(QStringLiteral("ComboText"));
    g->addWidget(LabelText, 5, 0);
    // The edit field and the combo box share one grid cell. SetupFields shows at most one of them,
    // so they do not overlap once it has run.
    g->addWidget(EditText, 5, 1);
    g->addWidget(ComboText, 5, 1);
    v->addLayout(g);
    auto* knoepfe = new QHBoxLayout;
    ButtonSuchen = new QPushButton(QStringLiteral("Suchen"), this);
    ButtonSuchen->setObjectName(QStringLiteral("ButtonSuchen"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSuchen);
    knoepfe->addWidget(ButtonAbbrechen);
    v->addLayout(knoepfe);
    vx::ui::connectGuarded(ButtonSuchen, &QPushButton::clicked, this,
                           [this] { ButtonSuchenClick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
}

// Limits typed earlier are not cleared, so they reappear when the dialog is set up again with the
// same rows.
void TDlgInventarSuche::SetupFields(const vx::stock::WerteDefinition& d) {
    for (size_t i = 0; i < 4; ++i) {
        const bool an = !d.wert[i].isEmpty();
        LabelWert[i]->setText(d.wert[i] + QStringLiteral(" von"));
        LabelEinheit[i]->setText(d.einheit[i]);
        for (QWidget* w : {static_cast<QWidget*>(LabelWert[i]), static_cast<QWidget*>(EditVon[i]),
                           static_cast<QWidget*>(LabelBis[i]), static_cast<QWidget*>(EditBis[i]),
                           static_cast<QWidget*>(LabelEinheit[i])})
            w->setVisible(an);
    }
    const bool text = !d.text.isEmpty();
    LabelText->setText(d.text);
    LabelText->setVisible(text);
    EditText->setVisible(text && d.auswahl.isEmpty());
    ComboText->setVisible(text && !d.auswahl.isEmpty());
    // The choice is saved before the list is rebuilt and looked up afterwards. With "rot" chosen
    // and the new list "blau", "rot", it is found at index 2, behind the blank entry; if it is
    // gone, findText gives -1 and qMax selects the blank entry at 0.
    const QString gewaehlt = ComboText->currentText();
    ComboText->clear();
    ComboText->addItem(QString());
    ComboText->addItems(d.auswahl);
    ComboText->setCurrentIndex(qMax(0, ComboText->findText(gewaehlt)));
}

void TDlgInventarSuche::ButtonSuchenClick() {
    vx::stock::WerteFilter f;
    f.suchCode = EditSuchCode->text();
    // All lower limits are read before the upper ones. If the first row's upper limit and the
    // third row's lower limit are both invalid, the third row's is reported first.
    for (int seite = 0; seite < 2; ++seite) {
        for (size_t i = 0; i < 4; ++i) {
            QLineEdit* e = seite == 0 ? EditVon[i] : EditBis[i];
            double& grenze = seite == 0 ? f.von[i] : f.bis[i];
            // isHidden() tells whether the field itself was hidden. isVisible() would also be
            // false while the dialog is not on screen. A skipped field leaves its limit at the
            // filter's initial value.
            if (e->isHidden())
                continue;
            const std::optional<double> wert = vx::stock::leseGrenze(e->text());
            if (!wert) {
                vx::ui::showError(QStringLiteral("Ungültiger Wert!"));
                e->setFocus();
                return;
            }
            grenze = *wert;
        }
    }
    f.text = !EditText->isHidden()    ? EditText->text()
             : !ComboText->isHidden() ? ComboText->currentText()
                                      : QString();
    // Assigned only after every limit was read, so a search stopped by an invalid value leaves the
    // previous filter unchanged.
    filter_ = f;
    setModalResult(vx::ui::DialogResult::Ok);
}

vx::stock::WerteFilter TDlgInventarSuche::filter() const {
    return filter_;
}

// Return and Enter search from any field, but not while the cancel button has the focus, so that
// the key is left to that button. F2 counts only without a modifier; Return and Enter are accepted
// with one.
bool TDlgInventarSuche::formKeyDown(QKeyEvent& event) {
    const bool f2 = event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier;
    const bool enter = (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
                       focusWidget() != ButtonAbbrechen;
    if (!f2 && !enter)
        return false;
    ButtonSuchenClick();
    return true;
}
