/*
 * Collects a search text, a replacement text and the case option, and turns button clicks into
 * signals. The signals carry no data: the receiver reads suchText(), ersetzText() and grossKlein()
 * when one arrives, so it gets the values entered at that moment. One class serves both variants,
 * and `ersetzen` decides at construction whether the replacement controls are visible.
 */
#include "printforms/forms/TDlgFormularSuchen.h"

#include "platform/ui/ActionGuard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* button(QWidget* parent, QBoxLayout* box, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this a button would take over as the default button while it has the focus, and
    // Enter would trigger it instead of the search.
    b->setAutoDefault(false);
    box->addWidget(b);
    return b;
}
}  // namespace

TDlgFormularSuchen::TDlgFormularSuchen(bool ersetzen, QWidget* parent)
    : Form(QStringLiteral("TDlgFormularSuchen"), parent), ersetzen_(ersetzen) {
    setWindowTitle(ersetzen ? QStringLiteral("Suchen und Ersetzen") : QStringLiteral("Suchen"));
    // The dialog must not block its parent, since the searched text lies outside it and the user
    // switches between the two.
    setModal(false);
    auto* main = new QHBoxLayout(this);
    auto* fields = new QGridLayout;
    main->addLayout(fields, 1);
    fields->addWidget(new QLabel(QStringLiteral("Suchen nach:"), this), 0, 0);
    EditSuchen = new QLineEdit(this);
    EditSuchen->setObjectName(QStringLiteral("EditSuchen"));
    fields->addWidget(EditSuchen, 0, 1);
    LabelErsetzen = new QLabel(QStringLiteral("Ersetzen durch:"), this);
    fields->addWidget(LabelErsetzen, 1, 0);
    EditErsetzen = new QLineEdit(this);
    EditErsetzen->setObjectName(QStringLiteral("EditErsetzen"));
    fields->addWidget(EditErsetzen, 1, 1);
    CheckBoxGrossKlein = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"), this);
    CheckBoxGrossKlein->setObjectName(QStringLiteral("CheckBoxGrossKlein"));
    fields->addWidget(CheckBoxGrossKlein, 2, 0, 1, 2);
    fields->setRowStretch(3, 1);

    auto* buttons = new QVBoxLayout;
    main->addLayout(buttons);
    ButtonWeiter = button(this, buttons, QStringLiteral("&Weitersuchen"), "ButtonWeiter");
    ButtonWeiter->setDefault(true);
    ButtonErsetzen = button(this, buttons, QStringLiteral("&Ersetzen"), "ButtonErsetzen");
    ButtonAlleErsetzen =
        button(this, buttons, QStringLiteral("&Alle ersetzen"), "ButtonAlleErsetzen");
    ButtonSchliessen = button(this, buttons, QStringLiteral("Schließen"), "ButtonSchliessen");
    buttons->addStretch(1);
    // The replacement controls exist in both variants and are merely hidden for a plain search, so
    // their pointers are valid either way. The casts give the list one element type, which the
    // loop needs.
    for (QWidget* w :
         {static_cast<QWidget*>(LabelErsetzen), static_cast<QWidget*>(EditErsetzen),
          static_cast<QWidget*>(ButtonErsetzen), static_cast<QWidget*>(ButtonAlleErsetzen)})
        w->setVisible(ersetzen);

    vx::ui::connectGuarded(ButtonWeiter, &QPushButton::clicked, this,
                           [this] { Q_EMIT weiterSuchen(); });
    vx::ui::connectGuarded(ButtonErsetzen, &QPushButton::clicked, this,
                           [this] { Q_EMIT einmalErsetzen(); });
    vx::ui::connectGuarded(ButtonAlleErsetzen, &QPushButton::clicked, this,
                           [this] { Q_EMIT alleErsetzen(); });
    // Closing reports no result; whatever was found or replaced has already been handled through
    // the signals.
    vx::ui::connectGuarded(ButtonSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(EditSuchen, &QLineEdit::returnPressed, this, [this] { Q_EMIT weiterSuchen(); });
}

QString TDlgFormularSuchen::suchText() const {
    return EditSuchen->text();
}

// In the plain search variant this reads the hidden field, which starts empty.
QString TDlgFormularSuchen::ersetzText() const {
    return EditErsetzen->text();
}

bool TDlgFormularSuchen::grossKlein() const {
    return CheckBoxGrossKlein->isChecked();
}

// Selecting the whole text lets the user's first keystroke replace the proposal.
void TDlgFormularSuchen::setSuchText(const QString& text) {
    EditSuchen->setText(text);
    EditSuchen->selectAll();
}
