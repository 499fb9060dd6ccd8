/*
 * Describes the kinds of pick list that share one table, told apart by the number in Kennung, and
 * puts the rules for editing them on that table. A single state record for the whole program holds
 * the editor's kind and length rule as well as the kind of the selection cursor. The installed
 * handlers read this record when they fire, not when they are installed, so kind and length have
 * to be set before a record is created or posted.
 */
#include "shell/lists/InputLists.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <array>

namespace vx::shell {

namespace {

// The texts arrive as narrow strings and go through fromUtf8 because names such as "Bundesländer"
// contain umlauts.
EingabeListeArtInfo kind(int art, const char* name, const char* plural, const char* caption,
                         bool numeric, int laenge, bool zeros = false) {
    return {art,
            QString::fromUtf8(name),
            QString::fromUtf8(plural),
            QString::fromUtf8(caption),
            numeric,
            laenge,
            zeros};
}

// Built on the first call and unchanged afterwards; eingabeListeArt searches it by number and
// hands out copies, so no caller can alter an entry.
const std::vector<EingabeListeArtInfo>& kinds() {
    static const std::vector<EingabeListeArtInfo> list{
        kind(2, "Bundesland", "Bundesländer", "Bundesländerkennungen", false, 5),
        kind(3, "Sprache", "Sprachen", "Sprachen", false, 3),
        kind(4, "Adressgruppe", "Adressgruppen", "Adress-Gruppen", false, 2),
        kind(5, "Zusatzadresstyp", "Zusatzadresstypen", "Zusatzadress-Typen", false, 1),
        kind(6, "Branche", "Branchen", "Branchen", false, 5),
        kind(7, "Tour", "Touren", "Touren", false, 5),
        kind(9, "Adress-Status", "Adress-Status", "Adress-Status", false, 5),
        kind(10, "Bank-Art", "Bank-Arten", "Bank-Arten", false, 4),
        kind(11, "Mengeneinheit", "Mengeneinheiten", "Mengeneinheiten", false, 5),
        kind(13, "Zahlungs-Art", "Zahlungs-Arten", "Zahlungsarten", false, 3),
        kind(15, "Artikel-Kennung", "Artikel-Kennungen", "", false, 5),
        kind(16, "", "", "Bezirke", false, 5),
        kind(18, "Fibukonto", "Fibukonten", "Fibu-Konten", true, 8),
        kind(19, "Beleg-Kennung", "Beleg-Kennungen", "Beleg-Kennungen", false, 1),
        kind(20, "Adresse-Kennung1", "Adresse-Kennung1", "", false, 5),
        kind(21, "Adresse-Kennung2", "Adresse-Kennung2", "", false, 5),
        kind(22, "Artikel-Kennung2", "Artikel-Kennung2", "", false, 5),
        kind(23, "Artikel-Kennung3", "Artikel-Kennung3", "", false, 5),
        kind(25, "Druck-Option", "Druck-Optionen", "Druck-Optionen", false, 1),
        kind(30, "", "", "Arbeitsvorgangs-Kennungen", true, 3, true),
        kind(40, "Quelle", "Quellen", "", false, 0),
        kind(41, "Inventar-Gruppe", "Inventar-Gruppen", "Inventargruppen", false, 3),
        kind(99, "Team", "Teams", "Teams", true, 5, true),
    };
    return list;
}

// Does not return: the exception is what carries the refusal out of the table event, so nothing
// after a call runs.
[[noreturn]] void refuse(const QString& text) {
    ui::showError(text);
    throw db::Aborted();
}

}  // namespace

std::optional<EingabeListeArtInfo> eingabeListeArt(int art) {
    for (const auto& k : kinds()) {
        if (k.art == art)
            return k;
    }
    return std::nullopt;
}

QString EingabeListeArtName(int art, bool mehrzahl) {
    const auto k = eingabeListeArt(art);
    // Kinds 16 and 30 are known but have no name, so they yield an empty string here, whereas a
    // number missing from the list, such as 8, reads "- unbekannt - (8)".
    if (!k || (k->name.isEmpty() && art != 16 && art != 30))
        return QStringLiteral("- unbekannt - (%1)").arg(art);
    return mehrzahl ? k->plural : k->name;
}

EingabeListenZustand& eingabeListen() {
    static EingabeListenZustand state;
    return state;
}

void SetEingabeListeArt(TDatenModul& dm, int art) {
    auto& s = eingabeListen();
    if (art == s.EingabeListeSelectArt)
        return;
    if (art > 0 && dm.TELSelect && dm.TELSelect->isOpen()) {
        // The range values are matched against the current index, so the index has to be right
        // before the range is set.
        if (dm.TELSelect->indexName() != QStringLiteral("KennungIDaIdx"))
            dm.TELSelect->setIndexName(QStringLiteral("KennungIDaIdx"));
        dm.TELSelect->setRange({art}, {art});
    }
    s.EingabeListeSelectArt = art;
}

QString checkEingabeListeKennung(const QVariant& id, const QString& ida, int laenge) {
    // A null number becomes empty text and counts as not given; the number 0 becomes "0" and does
    // count as a key.
    const QString idText = id.isNull() ? QString() : QString::number(id.toLongLong());
    if (idText.isEmpty() && ida.isEmpty())
        return QStringLiteral("Geben Sie eine Nummer/Kennung ein!");
    if (laenge > 0 && (idText.size() > laenge || ida.size() > laenge))
        return QStringLiteral("Die Kennung darf maximal %1 Zeichen lang sein!").arg(laenge);
    if (laenge < 0) {
        const int n = -laenge;
        bool ok = true;
        // The number is measured without its sign: under rule -3 both 123 and -123 pass, while 12
        // is refused. In the check above for a maximum length, the minus sign does count as a
        // character.
        if (ida.isEmpty())
            ok = QString::number(qAbs(id.toLongLong())).size() == n;
        else if (idText.isEmpty())
            ok = ida.size() == n;
        if (!ok)
            return QStringLiteral("Die Kennung muß genau %1 Zeichen lang sein!").arg(n);
    }
    return {};
}

void installEingabeListenRules(db::Table& table) {
    table.onNewRecord = [](db::Table& t) {
        t.fieldByName(QStringLiteral("Kennung")).setValue(int(eingabeListen().EingabeListeArt));
        t.fieldByName(QStringLiteral("Permanent")).setValue(false);
        core::SetAuditFields(t, false);
    };
    // Builds one handler per message. Keeping only the pointer is enough because the texts are
    // literals, which live as long as the program.
    auto locked = [](const char* text) {
        return [text](db::Table& t) {
            if (t.fieldByName(QStringLiteral("Permanent")).asBoolean())
                refuse(QString::fromUtf8(text));
        };
    };
    table.beforeEdit = locked("Dieser Eintrag darf nicht geändert werden!");
    table.beforeDelete = locked("Dieser Eintrag darf nicht gelöscht werden!");
    table.beforePost = [](db::Table& t) {
        const QString message = checkEingabeListeKennung(
            t.fieldByName(QStringLiteral("ID")).value(),
            t.fieldByName(QStringLiteral("IDa")).asString(), eingabeListen().EingabeListeLaenge);
        // The refusal comes before the audit stamp, so a rejected post leaves the stamp of an
        // edited record as it was.
        if (!message.isEmpty())
            refuse(message);
        // New records already got their stamp in onNewRecord, so only edited ones are stamped
        // here.
        if (t.state() == db::State::Edit)
            core::SetAuditFields(t, true);
    };
    table.onPostError = &TDatenModul::TAnredenPostError;
}

QString eingabeListeText(db::Table& link, int art, const QString& ida) {
    if (ida.isEmpty())
        return {};
    const QVariantList found = link.lookup(QStringLiteral("Kennung;ID;IDa"), {art, QVariant(), ida},
                                           QStringLiteral("Bezeichnung"));
    // An entry whose description is null is treated like a missing one, but an empty, non-null
    // description is returned as it is.
    if (!found.isEmpty() && !found.first().isNull())
        return found.first().toString();
    return QStringLiteral("- unbekannt -");
}

}  // namespace vx::shell
