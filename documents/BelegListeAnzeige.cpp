/*
 * Builds the info texts shown beside the document list, together with their colours.
 * BelegListeAnzeige reads the current record and returns a map from control name to text, leaving
 * it to the caller to put the texts into the controls. The formatting functions below it need no
 * table and take their values as arguments.
 */
#include "documents/BelegListeAnzeige.h"

#include "core/tools/ExportCoding.h"
#include "core/tools/NumberText.h"
#include "documents/BelegListe.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

namespace {

db::Field& belegListeAnzeigeFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

QString betrag(db::Table& t, const char* name) {
    return BelegBetragText(belegListeAnzeigeFeld(t, name).asFloat(),
                           belegListeAnzeigeFeld(t, "WaehrungIDa").asString());
}

QString wert(db::Table& t, const char* name, const ListeAnzeigeLage& lage) {
    return BelegWertText(belegListeAnzeigeFeld(t, name).asFloat(),
                         belegListeAnzeigeFeld(t, "WaehrungIDa").asString(),
                         lage.EinkaufspreisAnzeige, lage.PreisCode);
}

ListeText status(db::Table& t) {
    const int gruppe = belegListeAnzeigeFeld(t, "GruppeID").asInteger();
    const int s = belegListeAnzeigeFeld(t, "Status").asInteger();
    // A negative group marks a contract, which has just two states here and no colour.
    if (gruppe < 0)
        return {s == 1 ? QStringLiteral(" aktiv") : QStringLiteral(" ausgelaufen"), {}};
    return {u' ' + BelegStatusText(gruppe, s),
            BelegStatusFarbe(belegListeAnzeigeFeld(t, "ArtID").asInteger(), s)};
}

}  // namespace

QMap<QString, ListeText> BelegListeAnzeige(db::Table& t, const QString& name,
                                           const ListeAnzeigeLage& lage) {
    QMap<QString, ListeText> out;
    // An empty name matches each block and so fills the whole map. Otherwise the name must match
    // exactly, including case; a field without a block yields an empty map, which means nothing to
    // refresh.
    const auto bei = [&name](std::initializer_list<const char*> felder) {
        if (name.isEmpty())
            return true;
        for (const char* f : felder)
            if (name == QLatin1String(f))
                return true;
        return false;
    };
    if (bei({"Status"}))
        out.insert(QStringLiteral("StaticTextStatus"), status(t));
    if (bei({"Gewicht"})) {
        const db::Field& g = belegListeAnzeigeFeld(t, "Gewicht");
        // A null weight shows the unit alone, not a zero.
        out.insert(
            QStringLiteral("StaticTextGewicht"),
            {(g.isNull() ? QString() : core::FormatNumber(g.asFloat(), 3)) + QStringLiteral("kg "),
             {}});
    }
    if (bei({"DebKredKonto"}))
        out.insert(QStringLiteral("StaticTextDebKredKonto"),
                   {belegListeAnzeigeFeld(t, "DebKredKonto").asString() + u' ', {}});
    if (bei({"Betreff"}))
        out.insert(QStringLiteral("StaticTextBetreff"),
                   {u' ' + belegListeAnzeigeFeld(t, "Betreff").asString(), {}});
    if (bei({"ProjektID"})) {
        // The change arrives for ProjektID, but the text comes from the calculated field Projekt.
        // A cursor without that field shows a single blank.
        const db::Field* projekt = t.findField(QStringLiteral("Projekt"));
        out.insert(QStringLiteral("StaticTextProjekt"),
                   {u' ' + (projekt ? projekt->asString() : QString()), {}});
    }
    // A change of either amount renews both texts.
    if (bei({"BetragNetto", "BetragBrutto"})) {
        out.insert(QStringLiteral("StaticTextBetragNetto"), {betrag(t, "BetragNetto"), {}});
        out.insert(QStringLiteral("StaticTextBetragBrutto"), {betrag(t, "BetragBrutto"), {}});
    }
    if (bei({"ErloesBetrag"}))
        out.insert(QStringLiteral("StaticTextErloes"), {wert(t, "ErloesBetrag", lage), {}});
    if (bei({"Erloesprozent"}))
        out.insert(QStringLiteral("StaticTextErloesProzent"),
                   {core::FormatNumber(belegListeAnzeigeFeld(t, "Erloesprozent").asFloat(), 2) +
                        QStringLiteral("% "),
                    {}});
    if (bei({"EK"}))
        out.insert(QStringLiteral("StaticTextSummeEK"), {wert(t, "EK", lage), {}});
    if (bei({"VolumenPunkte"})) {
        QString text = core::FormatNumber(belegListeAnzeigeFeld(t, "VolumenPunkte").asFloat(), 2);
        // The currency goes with the points in the order edition alone; otherwise the bare number
        // is shown.
        if (lage.EditionAuftrag)
            text += u' ' + belegListeAnzeigeFeld(t, "WaehrungIDa").asString() + u' ';
        out.insert(QStringLiteral("StaticTextVolumenPunkte"), {text, {}});
    }
    return out;
}

QColor BelegStatusFarbe(int artId, int status) {
    // Must come before the level: status 20 lies past the booked limits and would turn green.
    if (status == 20)
        return {};
    // The cash-book rule is switched off here, so kind 6 with status 9 is level 3 and green; with
    // the rule on it would be level 1.
    switch (BelegStatusStufe(artId, status, false)) {
        case 1:
            return Qt::red;
        case 2:
            return Qt::blue;
        case 3:
            return Qt::darkGreen;
        default:
            return {};
    }
}

QString BelegBetragText(double betrag, const QString& waehrung) {
    return core::FormatNumber(betrag, 2) + u' ' + waehrung + u' ';
}

QString BelegWertText(double wert, const QString& waehrung, int einkaufspreisAnzeige,
                      const QString& preisCode) {
    // Any setting other than 0 gives the coded form, 2 included. The coded text carries no
    // currency, as the clear one does.
    if (einkaufspreisAnzeige == 0)
        return BelegBetragText(wert, waehrung);
    return core::ZiffernCodieren(core::FormatNumber(wert, 2), preisCode) + u' ';
}

bool EinzeltascheSichtbar(bool editionAuftrag, int gruppe) {
    return editionAuftrag && (gruppe == 2 || gruppe == 10);
}

}  // namespace vx::documents
