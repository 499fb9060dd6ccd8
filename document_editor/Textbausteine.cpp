/*
 * Settles which text blocks the slots of a document hold when the current user's defaults for the
 * document kind meet those already there. On a take-over, slots still holding defaults of the
 * source's employees are emptied first. Then both candidates of a slot are looked up and passed to
 * TextbausteinEntscheiden, which works on these values alone and needs no table. Slots it leaves
 * open are gathered as text rows and put to the user in one dialog after the loop, whose ticks are
 * written back to TBelege. The document's Kennungen are applied from here too, directly or from
 * its address.
 */
#include "document_editor/Textbausteine.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/TextTools.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/Kontext.h"
#include "documents/BelegTexte.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/commands/BelegKennung.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cstdlib>

namespace vx::beleg {

using documents::feld;

namespace {

// Divides key and name inside one column of a conflict row, while tabs divide the columns. The key
// is cut out again at this character once the user has chosen.
const QChar kTrenner(1);

// The employee's field of a slot: "TBSKopf1IDa" and kind 4 give "TBSKopf14".
QString mitarbeiterFeld(const QString& slot, const QString& art) {
    return slot.chopped(3) + art;
}

QString mitBezeichnung(const QString& key, const std::optional<Textbaustein>& b) {
    return key + kTrenner + (b ? b->Bezeichnung : QString());
}

}  // namespace

// Takes five characters after the three-letter prefix and puts a hyphen before the last:
// "TBSKopf1IDa" gives "Kopf1", then "Kopf-1". A slot name must therefore have four letters and one
// digit there.
QString TextbausteinLabel(const QString& feld) {
    QString label = feld.mid(3, 5);
    label.insert(label.size() - 1, QLatin1Char('-'));
    return label;
}

TextbausteinEntscheidung TextbausteinEntscheiden(const TextbausteinPlatz& platz,
                                                 bool gruppeGewechselt, bool ohneRueckfrage) {
    TextbausteinEntscheidung e;
    e.wert = platz.beleg;
    // Stays 0 when the document's block is absent or dropped; the empty value then lets the
    // employee's block in without a question.
    int vorrang = 0;
    if (!e.wert.isEmpty()) {
        const std::optional<Textbaustein>& b = platz.belegBaustein;
        if (!b) {
            e.belegFehlt = true;
            e.wert.clear();
        } else if (b->Uebernahme == 0 || (b->Uebernahme == 1 && gruppeGewechselt)) {
            e.wert.clear();
        } else {
            vorrang = b->Vorrang;
        }
    }
    if (platz.mitarbeiter.isEmpty())
        return e;
    if (!platz.mitarbeiterBaustein) {
        e.mitarbeiterFehlt = true;
    } else if (e.wert.isEmpty() || vorrang == 2 || (vorrang == 0 && ohneRueckfrage)) {
        e.wert = platz.mitarbeiter;
    } else if (vorrang == 0) {
        e.konflikt = true;
    }
    return e;
}

QString TextbausteinKonfliktZeile(const QString& feld, const TextbausteinPlatz& platz) {
    return QStringList{feld, TextbausteinLabel(feld),
                       mitBezeichnung(platz.mitarbeiter, platz.mitarbeiterBaustein),
                       mitBezeichnung(platz.beleg, platz.belegBaustein)}
        .join(QLatin1Char('\t'));
}

Textbausteine::Textbausteine(Kontext& kontext) : k_(kontext) {}

std::optional<QStringList> Textbausteine::mitarbeiterFelder(int mitarbeiterId, const QString& art,
                                                            QString* name) {
    // Name is fetched in the same lookup as the slots and must be taken off the front again, so
    // that the remaining keys have the same indexes as kTextbausteinFelder.
    QStringList felder{QStringLiteral("Name")};
    for (const char* slot : kTextbausteinFelder)
        felder << mitarbeiterFeld(QString::fromLatin1(slot), art);
    QVariantList werte =
        k_.dm().TBenutzerLink->lookup(QStringLiteral("ID"), {mitarbeiterId}, felder.join(u';'));
    if (werte.isEmpty())
        return std::nullopt;
    if (name)
        *name = werte.takeFirst().toString();
    else
        werte.removeFirst();
    QStringList keys;
    for (const QVariant& v : werte)
        keys << v.toString();
    return keys;
}

// An empty result means the key has no record any more; the caller passes that on as a missing
// block, which leads to an error message.
std::optional<Textbaustein> Textbausteine::baustein(const QString& key) {
    const QVariantList werte = k_.dm().TTextbausteine->lookup(
        QStringLiteral("IDa"), {key}, QStringLiteral("Uebernahme;Vorrang;Bezeichnung"));
    if (werte.isEmpty())
        return std::nullopt;
    return Textbaustein{werte[0].toInt(), werte[1].toInt(), werte[2].toString()};
}

void Textbausteine::MitarbeiterTextbausteineEntfernen(int mitarbeiterId, const QString& art) {
    const std::optional<QStringList> keys = mitarbeiterFelder(mitarbeiterId, art);
    if (!keys)
        return;
    db::Table& b = k_.TBelege;
    for (size_t i = 0; i < kTextbausteinFelder.size(); ++i) {
        db::Field& slot = feld(b, kTextbausteinFelder[i]);
        const QString& key = keys->at(qsizetype(i));
        // Only a slot that still holds exactly this employee's default is emptied; a block chosen
        // by hand with another key survives.
        if (!key.isEmpty() && slot.asString() == key)
            slot.clear();
    }
}

void Textbausteine::ApplyMitarbeiterTextbausteine(const QString& art, bool AusUebernahme,
                                                  bool OhneRueckfrage) {
    db::Table& b = k_.TBelege;
    const documents::BelegBezug& quelle = k_.module().zustand().Bezug;
    if (AusUebernahme) {
        // The defaults to remove are those of the source's kind, not of the new kind in `art`,
        // because the copied slots were filled under the former.
        const QString quellArt = QString::number(std::abs(quelle.ArtID));
        const int erfasser = k_.uebernahme.QuelleErfasstBenutzerID;
        if (erfasser > 0)
            MitarbeiterTextbausteineEntfernen(erfasser, quellArt);
        const int mitarbeiter = feld(b, "MitarbeiterID").asInteger();
        // The document's employee may differ from the one who entered the source, so the defaults
        // of both go, but one person is not handled twice.
        if (mitarbeiter > 0 && mitarbeiter != erfasser)
            MitarbeiterTextbausteineEntfernen(mitarbeiter, quellArt);
    }
    QString name;
    const std::optional<QStringList> eigene =
        mitarbeiterFelder(core::toolsGlobals().CurrentUserID, art, &name);
    // An unknown user ends the run here, after the removal above has already taken effect.
    if (!eigene)
        return;
    // Signs are ignored, so groups 3 and -3 count as the same and blocks with Uebernahme 1 stay.
    const bool gruppeGewechselt =
        std::abs(feld(b, "GruppeID").asInteger()) != std::abs(quelle.GruppeID);
    const QString artName = core::DoubleAmpersands(documents::BelegArtIDName(art.toInt()));
    const QChar q = QLatin1Char('"');
    QStringList konflikte;
    for (size_t i = 0; i < kTextbausteinFelder.size(); ++i) {
        const QString slot = QString::fromLatin1(kTextbausteinFelder[i]);
        const QString label = TextbausteinLabel(slot);
        TextbausteinPlatz p;
        p.beleg = feld(b, slot).asString();
        if (!p.beleg.isEmpty())
            p.belegBaustein = baustein(p.beleg);
        p.mitarbeiter = eigene->at(qsizetype(i));
        if (!p.mitarbeiter.isEmpty())
            p.mitarbeiterBaustein = baustein(p.mitarbeiter);
        const TextbausteinEntscheidung e =
            TextbausteinEntscheiden(p, gruppeGewechselt, OhneRueckfrage);
        if (e.belegFehlt)
            ui::showError(QStringLiteral("Der ") + label + QStringLiteral("-Textbaustein ") + q +
                          p.beleg + q + QStringLiteral(" existiert nicht mehr und wird entfernt!"));
        if (e.mitarbeiterFehlt)
            ui::showError(QStringLiteral("Textbaustein ") + q + p.mitarbeiter + q +
                          QStringLiteral(" der Mitarbeiters ") + q + name + q +
                          QStringLiteral("\rfür ") + artName + QStringLiteral(" / ") + label +
                          QStringLiteral(" nicht gefunden!"));
        // The field is written only on a real change, which also covers a block dropped without a
        // replacement.
        if (e.wert != p.beleg) {
            if (e.wert.isEmpty())
                feld(b, slot).clear();
            else
                feld(b, slot).setValue(e.wert);
        }
        if (e.konflikt)
            konflikte << TextbausteinKonfliktZeile(slot, p);
    }
    const auto& waehlen = k_.dialoge.abweichungenWaehlen;
    // Without a dialog, or when it is cancelled, the open slots keep the document's blocks, since
    // the loop left those values in place.
    if (konflikte.isEmpty() || !waehlen)
        return;
    const std::optional<QList<bool>> ticks = waehlen(10, QString(), konflikte);
    if (!ticks)
        return;
    // Ticks belong to the rows by position; rows beyond the end of a shorter answer count as not
    // ticked.
    for (qsizetype i = 0; i < konflikte.size() && i < ticks->size(); ++i) {
        if (!ticks->at(i))
            continue;
        // Column 0 is the field and column 2 the employee's key with its name. As the key comes
        // first in its column, a tab inside the name cannot damage it.
        const QStringList teile = konflikte[i].split(QLatin1Char('\t'));
        feld(b, teile[0]).setValue(teile[2].section(kTrenner, 0, 0));
    }
}

void Textbausteine::ApplyBelegKennung(const QString& kennungen) {
    documents::ApplyBelegKennung(k_.TBelege, kennungen, k_.module().zustand().BelegKennungZeichen);
}

// A document without an address, an address that is not found and one with an empty
// BelegKennungIDa all leave the document unchanged.
void Textbausteine::BelegKennungDerAdresse() {
    db::Table& b = k_.TBelege;
    if (feld(b, "AdresseID").isNull())
        return;
    const QVariantList kennung = k_.TAdressenLink.lookup(
        QStringLiteral("ID"), {feld(b, "AdresseID").value()}, QStringLiteral("BelegKennungIDa"));
    if (!kennung.isEmpty() && !kennung.first().toString().isEmpty())
        ApplyBelegKennung(kennung.first().toString());
}

}  // namespace vx::beleg
