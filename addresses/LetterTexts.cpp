/*
 * Looks up the salutation and country texts a letter needs by their code and builds the line that
 * names the contact person. The two lookups come back empty when the code is empty or their table
 * is absent or closed, so callers need no check of their own. The contact line reads the name from
 * wherever `person` stands, so the caller must position that table first.
 */
#include "addresses/LetterTexts.h"

#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NameText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

std::optional<AnredeTexte> anredeTexte(TDatenModul& dm, const QString& code) {
    if (code.isEmpty() || !dm.TAnreden || !dm.TAnreden->isOpen())
        return std::nullopt;
    // The values come back in the order of the field names, so the indexes 0 to 3 below depend on
    // this string.
    const QVariantList v =
        dm.TAnreden->lookup(QStringLiteral("IDa"), {code},
                            QStringLiteral("Anrede;Briefanrede;Briefanrede2;PaarAnrede"));
    if (v.isEmpty())
        return std::nullopt;
    return AnredeTexte{v.value(0).toString(), v.value(1).toString(), v.value(2).toString(),
                       v.value(3).toBool()};
}

QString landFuerAnschrift(TDatenModul& dm, const QString& code) {
    if (code.isEmpty() || code == dm.Mandant.LandIDa || !dm.TLaender || !dm.TLaender->isOpen())
        return {};
    return dm.TLaender->lookup(QStringLiteral("IDa"), {code}, QStringLiteral("Bezeichnung"))
        .value(0)
        .toString();
}

QString zuHaendenText(TDatenModul& dm, db::Table& person, const QString& anrede) {
    QString text;
    if (dm.TMandanten && dm.TMandanten->isOpen() && !dm.TMandanten->isEmpty()) {
        const QString vor =
            core::MandantDatensatz(*dm.TMandanten, dm.Mandant).TextVorAnsprechpartner();
        // Each part brings its own trailing blank, so a missing one leaves no gap.
        if (!vor.isEmpty())
            text = vor + u' ';
    }
    if (!anrede.isEmpty())
        text += anrede + u' ';
    return text + core::JoinNameList(person.fieldByName(QStringLiteral("Name")).asString());
}

}  // namespace vx::addresses
