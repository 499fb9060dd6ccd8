/*
 * Searches an open item by one of three edits and hands the customer found to a callback that
 * opens the list. The event filter records which edit last had the focus, and the search reads
 * that edit's tag to choose the kind of search. Keys and the search button end in the same method.
 * The cursors and the callback come from outside through `setZugang`; until they are set, a search
 * does nothing.
 */
#include "accounting/views/forms/TFormZahlungAssistent.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

using vx::accounting::views::AssistentSuche;

const char* const kTag = "tag";
// The focused edit's colour; aqua.
const QColor kFokusFarbe(0, 255, 255);

// The tags are negative numbers whose absolute value is the kind of search: -2 on EditBeleg
// becomes AssistentSuche(2).
QLineEdit* suchEdit(QWidget* parent, const char* name, int tag) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setProperty(kTag, tag);
    return e;
}

}  // namespace

TFormZahlungAssistent::TFormZahlungAssistent(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormZahlungAssistent"), parent) {
    setWindowTitle(QStringLiteral("Zahlungseingangs-Assistent"));
    setHelpCode(40300);
    setKeyPreview(true);

    EditMandant = new QLineEdit(this);
    EditMandant->setObjectName(QStringLiteral("EditMandant"));
    EditMandant->setReadOnly(true);
    // Without focus it stays out of the chain that Enter and the arrow keys walk through.
    EditMandant->setFocusPolicy(Qt::NoFocus);
    QPalette info = EditMandant->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    EditMandant->setPalette(info);

    GroupBoxSuche = new QGroupBox(QStringLiteral(" Offener Posten "), this);
    GroupBoxSuche->setObjectName(QStringLiteral("GroupBoxSuche"));
    EditDebitor = suchEdit(GroupBoxSuche, "EditDebitor", -1);
    EditBeleg = suchEdit(GroupBoxSuche, "EditBeleg", -2);
    EditAdresse = suchEdit(GroupBoxSuche, "EditAdresse", -3);
    auto* felder = new QFormLayout(GroupBoxSuche);
    felder->addRow(QStringLiteral("Debitorenkonto"), EditDebitor);
    felder->addRow(QStringLiteral("Belegnummer"), EditBeleg);
    felder->addRow(QStringLiteral("Adressnummer"), EditAdresse);
    // The filter reports focus changes to EditDebitorEnter and EditDebitorExit, which serve all
    // three edits.
    for (QLineEdit* e : {EditDebitor, EditBeleg, EditAdresse})
        e->installEventFilter(this);

    ButtonSuchen = new QPushButton(QStringLiteral("Suchen"), this);
    ButtonSuchen->setObjectName(QStringLiteral("ButtonSuchen"));
    ButtonBeenden = new QPushButton(QStringLiteral("Beenden"), this);
    ButtonBeenden->setObjectName(QStringLiteral("ButtonBeenden"));
    // Tab and the arrow keys pass this button over, but a click still gives it the focus, a state
    // that ButtonSuchenClick and formKeyDown both ask for.
    ButtonBeenden->setFocusPolicy(Qt::ClickFocus);
    vx::ui::connectGuarded(ButtonSuchen, &QPushButton::clicked, this,
                           [this] { ButtonSuchenClick(); });
    connect(ButtonBeenden, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSuchen);
    knoepfe->addWidget(ButtonBeenden);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EditMandant);
    layout->addWidget(GroupBoxSuche);
    layout->addLayout(knoepfe);
    setMinimumWidth(320);
    // A search started before any edit had the focus then goes by the debtor account.
    letztesFeld_ = EditDebitor;
}

// Clicking the search button can take the focus away from the edit. After typing in EditBeleg and
// clicking, no edit matches here, and the remembered EditBeleg is returned.
QLineEdit* TFormZahlungAssistent::suchFeld() const {
    for (QLineEdit* e : {EditDebitor, EditBeleg, EditAdresse})
        if (focusWidget() == e)
            return e;
    return letztesFeld_;
}

void TFormZahlungAssistent::ButtonSuchenClick() {
    if (focusWidget() == ButtonBeenden) {
        EditDebitor->setFocus();
        return;
    }
    QLineEdit* feld = suchFeld();
    vx::db::Table* adressen = zugang_.adressen ? zugang_.adressen() : nullptr;
    vx::db::Table* posten = zugang_.posten ? zugang_.posten() : nullptr;
    if (!feld || !adressen || !posten)
        return;
    const auto art = AssistentSuche(std::abs(feld->property(kTag).toInt()));
    const vx::accounting::views::AssistentTreffer treffer =
        vx::accounting::views::ZahlungAssistentSuchen(*adressen, *posten, art, feld->text());
    // A message does not end the search by itself; whether the list opens depends on the address
    // filter alone.
    if (!treffer.fehler.isEmpty())
        vx::ui::showError(treffer.fehler);
    if (treffer.adresseFilter <= 0 || !zugang_.liste)
        return;
    // The edits are emptied only after the list was asked for. The earlier returns keep the text,
    // so a mistyped number can be corrected.
    zugang_.liste(treffer.adresseFilter, treffer.geheZuOPID);
    for (QLineEdit* e : {EditDebitor, EditBeleg, EditAdresse})
        e->clear();
}

void TFormZahlungAssistent::EditDebitorEnter(QLineEdit* edit) {
    letztesFeld_ = edit;
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, kFokusFarbe);
    edit->setPalette(p);
}

void TFormZahlungAssistent::EditDebitorExit(QLineEdit* edit) {
    QPalette p = edit->palette();
    // The colour comes from the form's palette, not from a saved value, so a base colour set on a
    // single edit would be lost here.
    p.setColor(QPalette::Base, palette().color(QPalette::Base));
    edit->setPalette(p);
}

bool TFormZahlungAssistent::eventFilter(QObject* watched, QEvent* event) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            EditDebitorEnter(edit);
        else if (event->type() == QEvent::FocusOut)
            EditDebitorExit(edit);
    }
    // The focus event goes on to the base class, so the edit still handles it after the colouring.
    return vx::ui::Form::eventFilter(watched, event);
}

// Returns true for a key it has acted on and false for one it leaves to others.
bool TFormZahlungAssistent::formKeyDown(QKeyEvent& event) {
    QWidget* fokus = focusWidget();
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (fokus == ButtonBeenden)
                return false;
            const auto* edit = qobject_cast<QLineEdit*>(fokus);
            // Only an empty edit moves the focus on. A filled edit searches, and so does the
            // search button, for which the cast gives null.
            if (edit && edit->text().isEmpty())
                focusNextChild();
            else
                ButtonSuchenClick();
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Arrows with Shift, Ctrl or Alt are left alone, so they do not move the focus.
            if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                return false;
            if (event.key() == Qt::Key_Up)
                focusPreviousChild();
            else
                focusNextChild();
            return true;
        default:
            return false;
    }
}

void TFormZahlungAssistent::changeEvent(QEvent* event) {
    vx::ui::Form::changeEvent(event);
    // Minimising the assistant puts the whole program away.
    vx::ui::minimiseProgramWith(*this, event, letzterZustand_);
}
