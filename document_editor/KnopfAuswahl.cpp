/*
 * Maps captions onto a fixed row of dialog results and turns the pressed one back into its caption
 * index.
 */
#include "document_editor/KnopfAuswahl.h"

#include "platform/ui/AskWithButtons.h"

namespace vx::beleg {

std::optional<int> KnopfAuswahl(const QString& titel, const QStringList& knoepfe,
                                const QStringList& texte) {
    // The box's own order of buttons; the captions name the choices.
    static const QList<ui::DialogResult> kKnoepfe = {ui::DialogResult::Yes, ui::DialogResult::No,
                                                     ui::DialogResult::Ok, ui::DialogResult::Retry};
    // The first results are taken in order: three captions give Yes, No and Ok, so pressing Ok
    // returns 2.
    const QList<ui::DialogResult> knoepfeDerBox = kKnoepfe.mid(0, knoepfe.size());
    QStringList zeilen{titel};
    for (int i = 0; i < texte.size() && i < knoepfe.size(); ++i)
        zeilen << QString(knoepfe[i]).remove(QLatin1Char('&')) + ": " + texte[i];
    const ui::DialogResult r = ui::askWithButtons(
        zeilen.join(QLatin1Char('\n')), ui::MessageKind::Confirmation, knoepfeDerBox, knoepfe);
    // A result outside the offered buttons gives -1, which becomes nullopt.
    const int i = int(knoepfeDerBox.indexOf(r));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

}  // namespace vx::beleg
