/*
 * Answers booking's questions with modal windows, so each call blocks until the user has closed
 * its window. An empty optional means that no choice was made, be it that the user backed out, the
 * window may not open now or the use is unknown.
 */
#include "document_editor/forms/BuchungsDialogeFenster.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/TDlgBelegPosCopySV.h"
#include "document_editor/forms/TDlgText.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QPlainTextEdit>
#include "shell/einstellungen/forms/TDlgSpeichern.h"

namespace vx::beleg {

// The use is recognised by the exact text of modus. With another text no dialog appears and the
// result is empty.
std::optional<int> BuchungsDialogeFenster::speichernWahl(const QString& modus,
                                                         const QStringList& optionen, int vorgabe) {
    Q_UNUSED(optionen);
    // The dialog lays out the options of its use itself.
    const int verwendung = modus == u"Lieferschein-Status ..."  ? 2
                           : modus == u"Auftrag aktivieren ..." ? 8
                                                                : 0;
    if (verwendung == 0)
        return std::nullopt;
    // The dialog returns 0 for no choice, which becomes an empty optional here so that callers
    // need not know the number.
    const int wahl = SpeichernWaehlen(verwendung, 1, vorgabe);
    if (wahl == 0)
        return std::nullopt;
    return wahl;
}

std::optional<int> BuchungsDialogeFenster::auswahl(const QString& titel, const QStringList& knoepfe,
                                                   const QStringList& texte) {
    // The position in this list is the answer: Yes gives 0, No gives 1 and Abort gives 2. It
    // provides for three buttons at most.
    static const QList<ui::DialogResult> kKnoepfe = {ui::DialogResult::Yes, ui::DialogResult::No,
                                                     ui::DialogResult::Abort};
    QString text = titel;
    // Explains each button below the title, without its mnemonic sign: "&Ja" with the text "alles"
    // adds "Ja: alles". The shorter of the two lists ends the loop.
    for (qsizetype i = 0; i < knoepfe.size() && i < texte.size(); ++i)
        text += QStringLiteral("\r\r") + QString(knoepfe[i]).remove(QLatin1Char('&')) +
                QStringLiteral(": ") + texte[i];
    const ui::DialogResult r = ui::askWithButtons(text, ui::MessageKind::Confirmation,
                                                  kKnoepfe.mid(0, knoepfe.size()), knoepfe);
    // A result outside the list, such as Cancel, gives -1 and so no choice.
    const qsizetype i = kKnoepfe.indexOf(r);
    if (i < 0)
        return std::nullopt;
    return int(i);
}

std::optional<QString> BuchungsDialogeFenster::stornoGrund() {
    // A reason already being asked for is answered first.
    if (!ui::mayOpenForm(ui::FormRegistry::instance().find(QStringLiteral("TDlgText")), true))
        return std::nullopt;
    TDlgText dlg;
    TDlgText::SetStornoMode(dlg, 1);
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return std::nullopt;
    // Ok with a blank memo returns an empty string, which differs from the empty optional of a
    // dialog that was not confirmed.
    return dlg.MemoText->toPlainText().trimmed();
}

std::optional<documents::ObjektOrtWahl> BuchungsDialogeFenster::objektOrt(int aktion, int gruppe,
                                                                          int belegId,
                                                                          int positionId) {
    if (!ui::mayOpenForm(ui::FormRegistry::instance().find(QStringLiteral("TDlgBelegPosCopySV")),
                         true))
        return std::nullopt;
    // The dialog shows the position the booking stands on.
    if (TDatenModul* dm = DatenModul(); dm && dm->TBelegPosSumme && dm->TBelegPosSumme->isOpen())
        dm->TBelegPosSumme->locate(QStringLiteral("BelegGruppeID;BelegID;ID"),
                                   {gruppe, belegId, positionId});
    TDlgBelegPosCopySV dlg;
    dlg.SetMode(3);
    dlg.setObjektOrt(aktion);
    // Only Cancel counts as no choice. Any other result passes on what the dialog's fields hold.
    if (ui::runModal(dlg) == ui::DialogResult::Cancel)
        return std::nullopt;
    return documents::ObjektOrtWahl{dlg.ObjektOrt, dlg.Markieren, dlg.AdresseID};
}

}  // namespace vx::beleg
