/*
 * Sends the key presses of watched controls through one shared scanner buffer before the controls
 * handle them. watch() stores the character a control expects and installs the filter.
 * eventFilter() feeds the buffer, types back keys that proved to be no scan, and then passes the
 * key on, swallows it or emits gescannt.
 */
#include "documents/forms/ScannerFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vx::documents {

namespace {

// Puts a run that was no scan into the control as typed, in place of the part of it that
// reached the control already (just before the cursor).
void zuruecktippen(QObject* control, const ScannerEingabe::Zurueck& z) {
    const int durch = int(z.schonDurch);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        const int ende = edit->cursorPosition();
        // The negative length selects backwards from the cursor and is capped there: with the
        // cursor at 2 and 3 keys through, 2 characters are replaced.
        edit->setSelection(ende, -qMin(durch, ende));
        edit->insert(z.tasten);
        return;
    }
    auto ersetzen = [&](QTextCursor c) {
        c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, durch);
        c.insertText(z.tasten);
    };
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        ersetzen(memo->textCursor());
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        ersetzen(text->textCursor());
}

}  // namespace

ScannerFilter::ScannerFilter(ScannerEingabe& scanner, Rahmen rahmen, QObject* parent)
    : QObject(parent), scanner_(scanner), rahmen_(std::move(rahmen)) {}

void ScannerFilter::watch(QObject* control, QChar expected) {
    expected_.insert(control, expected);
    control->installEventFilter(this);
    // Without this the map would keep the address of a destroyed control as a key.
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { expected_.remove(gone); });
}

bool ScannerFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !expected_.contains(watched))
        return QObject::eventFilter(watched, event);
    const auto* e = static_cast<QKeyEvent*>(event);
    // Keys without text, such as Shift alone, bypass the buffer.
    if (e->text().isEmpty())
        return false;
    if (rahmen_)
        scanner_.setRahmen(rahmen_());
    QChar key = e->text().front();
    bool marked = false;
    QString code;
    // A taken key is consumed here; nothing is thrown through the event loop.
    const ScannerEingabe::Schritt schritt = scanner_.ScannerEingabePruefen(
        key, expected_.value(watched), marked, code, qint64(e->timestamp()));
    // Typed back before the switch, so that a key let through lands after the restored text.
    if (!scanner_.zurueck().tasten.isEmpty())
        zuruecktippen(watched, scanner_.zurueck());
    switch (schritt) {
        case ScannerEingabe::Schritt::Durch:
            return false;
        case ScannerEingabe::Schritt::Verschluckt:
            return true;
        case ScannerEingabe::Schritt::Fertig:
            Q_EMIT gescannt(watched, marked, code);
            return true;
    }
    return false;
}

}  // namespace vx::documents
