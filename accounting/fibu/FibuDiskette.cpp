/*
 * Copies a finished booking file to its target in dialogue with the user. Two questions come
 * first, and a no to either ends the call with nothing changed; after that the copy is tried until
 * it succeeds or the user gives up. The copying itself reports by text, where an empty one means
 * success.
 */
#include "accounting/fibu/FibuDiskette.h"

#include "platform/ui/DialogService.h"

#include <QFile>
#include <QFileInfo>

namespace vx::accounting::exports {

namespace {

// Copies beside the target first and renames it over the old file only when whole, so a failed
// copy never leaves half a file that looks like an export. Empty when done, else the error.
QString ersetzen(const QString& datei, const QString& ziel) {
    const QString neu = ziel + QStringLiteral(".neu");
    // QFile::copy does not overwrite, so a leftover of an earlier attempt would make every further
    // copy fail.
    QFile::remove(neu);
    QFile quelle(datei);
    if (!quelle.copy(neu)) {
        QFile::remove(neu);
        return quelle.errorString();
    }
    QFile alt(ziel);
    // QFile::rename does not replace an existing file either, hence the old one has to go first,
    // but not before the new copy is complete.
    if (alt.exists() && !alt.remove()) {
        QFile::remove(neu);
        return alt.errorString();
    }
    QFile kopie(neu);
    if (!kopie.rename(ziel)) {
        const QString fehler = kopie.errorString();
        QFile::remove(neu);
        return fehler;
    }
    return {};
}

// True only for the button given as ja; any other answer counts as a refusal.
bool frage(ui::MessageKind art, const QString& text, QList<ui::DialogResult> knoepfe,
           ui::DialogResult ja) {
    ui::MessageRequest r;
    r.kind = art;
    r.text = text;
    r.buttons = std::move(knoepfe);
    return ui::dialogs().message(r) == ja;
}

}  // namespace

void FibuDisketteKopieren(const QString& datei, const QString& ziel, int neue, int storno) {
    if (!frage(ui::MessageKind::Confirmation,
               QStringLiteral("Neue Buchungen : ") + QString::number(neue) +
                   QStringLiteral("\rStorno : ") + QString::number(storno) +
                   QStringLiteral("\rLegen Sie eine Diskette in Laufwerk A:!"),
               {ui::DialogResult::Ok, ui::DialogResult::Cancel}, ui::DialogResult::Ok))
        return;
    // Asked after the first question, once the user has confirmed that the disk is in.
    if (QFileInfo::exists(ziel) &&
        !ui::askYesNo(QStringLiteral(
            "Auf der Diskette befindet sich bereits eine Fibu-Datei!\rÜberschreiben?")))
        return;
    // A retry starts the copy from the beginning but does not ask about overwriting again.
    for (;;) {
        const QString fehler = ersetzen(datei, ziel);
        if (fehler.isEmpty()) {
            ui::showInformation(QStringLiteral("Fibu-Datei auf Diskette kopiert!"));
            return;
        }
        if (!frage(ui::MessageKind::Error,
                   QStringLiteral("IO-Error ") + fehler + QStringLiteral("\rErneut versuchen?"),
                   {ui::DialogResult::Yes, ui::DialogResult::No}, ui::DialogResult::Yes))
            return;
    }
}

}  // namespace vx::accounting::exports
