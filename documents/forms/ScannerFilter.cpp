#include "documents/forms/ScannerFilter.h"

#include <QKeyEvent>

namespace vx::documents {

ScannerFilter::ScannerFilter(ScannerEingabe& scanner, Rahmen rahmen, QObject* parent)
    : QObject(parent), scanner_(scanner), rahmen_(std::move(rahmen)) {}

void ScannerFilter::watch(QObject* control, QChar expected) {
    expected_.insert(control, expected);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { expected_.remove(gone); });
}

bool ScannerFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !expected_.contains(watched))
        return QObject::eventFilter(watched, event);
    const auto* e = static_cast<QKeyEvent*>(event);
    if (e->text().isEmpty())
        return false;
    if (rahmen_)
        scanner_.setRahmen(rahmen_());
    QChar key = e->text().front();
    bool marked = false;
    QString code;
    // A taken key is consumed here; nothing is thrown through the event loop.
    switch (scanner_.ScannerEingabePruefen(key, expected_.value(watched), marked, code)) {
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
