/*
 * Reads a date from a line edit and writes it back in one fixed form, moves it by a day on a plus
 * or minus key, and asks yes-no warnings. The key handler goes through the same reading function,
 * so the typed text is normalised before the day is added.
 */
#include "accounting/forms/EingabeHilfen.h"

#include "core/tools/DateTools.h"
#include "platform/ui/DialogService.h"

#include <QKeyEvent>
#include <QLineEdit>

QDate DatumAusEdit(QLineEdit& edit, int mode) {
    const QString text = edit.text().trimmed();
    const std::optional<QDate> d = text.isEmpty() ? std::nullopt : vx::core::TextToDate(text, mode);
    edit.setText(d ? d->toString(QStringLiteral("dd.MM.yyyy")) : QString());
    return d.value_or(QDate());
}

bool DatumTaste(QLineEdit& edit, const QEvent& event, int mode, QDate& datum) {
    // Tested before the cast below, which is valid for key events only.
    if (event.type() != QEvent::KeyPress)
        return false;
    const QString t = static_cast<const QKeyEvent&>(event).text();
    if (t != u"+" && t != u"-")
        return false;
    datum = DatumAusEdit(edit, mode);
    if (datum.isValid()) {
        datum = datum.addDays(t == u"+" ? 1 : -1);
        edit.setText(datum.toString(QStringLiteral("dd.MM.yyyy")));
    }
    return true;
}

bool WarnungJaNein(const QString& text) {
    vx::ui::MessageRequest frage;
    frage.kind = vx::ui::MessageKind::Warning;
    frage.text = text;
    frage.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
    return vx::ui::dialogs().message(frage) == vx::ui::DialogResult::Yes;
}
