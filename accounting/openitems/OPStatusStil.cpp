/*
 * Decides the colour and hint of the status cell through a chain of rules in which the first match
 * returns. Finished and cancelled items are settled first; open ones go either through the debit
 * view's rules, measured against the run date, or through the separate rules for receivables and
 * payables, measured against today. The field values are collected beforehand into a plain
 * structure, so the rules themselves touch no table. Since the rules overlap, moving one changes
 * the result for items that meet several.
 */
#include "accounting/openitems/OPStatusStil.h"

namespace vx::accounting::openitems {

namespace {

OPStatusZelle stil(OPStatusFarbe farbe, const QString& hinweis) {
    return {farbe, hinweis};
}
// Leaves the hint without a value, which differs from an empty hint: the grid's own hint stays.
OPStatusZelle stilOhneText(OPStatusFarbe farbe) {
    return {farbe, std::nullopt};
}

// Before `NettoDatum` an item is not yet due; without the date it counts as due.
bool nichtFaellig(const OPStatusDaten& op, const QDate& heute) {
    // The comparison is strict, so on the net date itself the item already counts as due.
    return op.NettoDatum.isValid() && heute < op.NettoDatum;
}

// Zero discount days mean there is no discount to lose. The last discount day still counts as
// within the period: with day 10 as the limit, the discount is gone from day 11.
bool skontoVorbei(const OPStatusDaten& op, const QDate& heute) {
    return op.SkontoTage != 0 && op.SkontoDatum.isValid() && heute > op.SkontoDatum;
}

// Both dates are checked first, so a missing date or a missing limit never counts as reached.
bool amOderVor(const QDate& d, const QDate& grenze) {
    return d.isValid() && grenze.isValid() && d <= grenze;
}

OPStatusZelle forderung(const OPStatusDaten& op, const QDate& heute) {
    if (!op.Valuta.isValid())
        return stil(OPStatusFarbe::Blau, QStringLiteral("kein Zahlungsziel vorhanden"));
    // Everything below this point concerns due items, so a direct debit or a reached dunning limit
    // does not show before the net date.
    if (nichtFaellig(op, heute))
        return skontoVorbei(op, heute)
                   ? stil(OPStatusFarbe::Gruen,
                          QStringLiteral("nicht fällig, Skontofrist abgelaufen"))
                   : stil(OPStatusFarbe::Limone, QStringLiteral("nicht fällig"));
    // The payment kind outranks the dunning rules below: a due item with code 1 shows "Bankeinzug"
    // even if its dunning limit is reached.
    if (op.Bankeinzug > 0) {
        switch (op.Bankeinzug) {
            case 1:
                return stil(OPStatusFarbe::Fuchsia, QStringLiteral("Bankeinzug"));
            case 2:
                return stil(OPStatusFarbe::Fuchsia, QStringLiteral("Kreditkarte"));
            case 3:
                return stil(OPStatusFarbe::Fuchsia, QStringLiteral("Vorkasse"));
            // Codes above 3 get the colour but no hint.
            default:
                return stilOhneText(OPStatusFarbe::Fuchsia);
        }
    }
    if (op.Mahnbescheid)
        return stil(OPStatusFarbe::Aqua, QStringLiteral("Mahnbescheid"));
    // A maximum of 0 means no limit. With a maximum of 3, the third reminder already turns the
    // cell yellow.
    if (op.MaxAnzahlMahnungen != 0 && op.Mahnungen >= op.MaxAnzahlMahnungen)
        return stil(OPStatusFarbe::Gelb, QStringLiteral("keine (weitere) Mahnung"));
    if (op.MahnStatus == QLatin1String("L"))
        return stil(OPStatusFarbe::Grau, QStringLiteral("nicht weiter Anmahnen in Adresse"));
    return stil(OPStatusFarbe::Rot, QStringLiteral("fällig"));
}

OPStatusZelle verbindlichkeit(const OPStatusDaten& op, const QDate& heute) {
    // The release state is tested before anything else, so a payable awaiting or refused release
    // shows that even when it has no payment term or is long due.
    if (op.Freigabe == 1)
        return stil(OPStatusFarbe::Aqua, QStringLiteral("wartet auf Freigabe"));
    if (op.Freigabe == 2)
        return stil(OPStatusFarbe::Grau, QStringLiteral("Freigabe verweigert"));
    if (!op.Valuta.isValid())
        return stil(OPStatusFarbe::Blau, QStringLiteral("kein Zahlungsziel vorhanden"));
    // Manual handling is tested before the due date and therefore shows on items not yet due,
    // unlike the other action codes, which are looked at once the item is due.
    if (op.Aktion == 6)
        return stil(OPStatusFarbe::Blau, QStringLiteral("Bearbeitung manuell"));
    if (nichtFaellig(op, heute))
        return stil(skontoVorbei(op, heute) ? OPStatusFarbe::Gruen : OPStatusFarbe::Limone,
                    QStringLiteral("noch nicht fällig"));
    // Wins over the action codes below: with this value above 0 and action 4, the cell still says
    // that the item waits for its transfer.
    if (op.Bankeinzug > 0)
        return stil(OPStatusFarbe::Rot, QStringLiteral("fällig, wartet auf Überweisung"));
    switch (op.Aktion) {
        case 2:
            return stil(OPStatusFarbe::Fuchsia,
                        QStringLiteral("fällig, aber wartet auf Abbuchung durch Lieferanten"));
        case 3:
            return stil(OPStatusFarbe::Fuchsia, QStringLiteral("wurde bar bezahlt"));
        case 4:
            return stil(OPStatusFarbe::Fuchsia, QStringLiteral("wurde überwiesen"));
        case 5:
            return stil(OPStatusFarbe::Fuchsia, QStringLiteral("wurde mit Scheck beglichen"));
        default:
            return stilOhneText(OPStatusFarbe::Fuchsia);
    }
}

}  // namespace

unsigned statusFarbeRgb(OPStatusFarbe farbe) {
    switch (farbe) {
        case OPStatusFarbe::Keine:
            return 0;
        case OPStatusFarbe::Rot:
            return 0xFF0000;
        case OPStatusFarbe::Limone:
            return 0x00FF00;
        case OPStatusFarbe::Gruen:
            return 0x008000;
        case OPStatusFarbe::Blau:
            return 0x0000FF;
        case OPStatusFarbe::Fuchsia:
            return 0xFF00FF;
        case OPStatusFarbe::Aqua:
            return 0x00FFFF;
        case OPStatusFarbe::Gelb:
            return 0xFFFF00;
        case OPStatusFarbe::Grau:
            return 0x808080;
    }
    // Reached just by a value outside the enum, which is treated like no colour.
    return 0;
}

// Values that cannot be converted become an empty text, an invalid date, 0 or false. The rules
// read these as absent, for instance as no discount or no dunning limit. The reader must be
// callable, since it is invoked without a check.
OPStatusDaten statusDaten(const std::function<QVariant(const QString&)>& feld) {
    OPStatusDaten d;
    const auto text = [&](const char* n) { return feld(QString::fromLatin1(n)).toString(); };
    const auto datum = [&](const char* n) { return feld(QString::fromLatin1(n)).toDate(); };
    const auto zahl = [&](const char* n) { return feld(QString::fromLatin1(n)).toInt(); };
    d.Status = text("Status");
    d.OPArt = text("OPArt");
    d.MahnStatus = text("MahnStatus");
    d.Valuta = datum("Valuta");
    d.NettoDatum = datum("NettoDatum");
    d.SkontoDatum = datum("SkontoDatum");
    d.NaechsteFaelligkeit = datum("NaechsteFaelligkeit");
    d.SkontoTage = zahl("SkontoTage");
    d.Bankeinzug = zahl("Bankeinzug");
    d.MaxAnzahlMahnungen = zahl("MaxAnzahlMahnungen");
    d.Mahnungen = zahl("Mahnungen");
    d.Freigabe = zahl("Freigabe");
    d.Aktion = zahl("Aktion");
    d.Mahnbescheid = feld(QStringLiteral("Mahnbescheid")).toBool();
    return d;
}

OPStatusZelle OPStatusStil(const OPStatusDaten& op, const QDate& heute, bool einzugsansicht,
                           const QDate& laufDatum) {
    if (op.Status != QLatin1String("O")) {
        if (op.Status == QLatin1String("E"))
            return stil(OPStatusFarbe::Keine, QStringLiteral("erledigt"));
        if (op.Status == QLatin1String("S"))
            return stil(OPStatusFarbe::Keine, QStringLiteral("storniert"));
        // An unknown status gives neither colour nor hint.
        return {};
    }
    const bool istForderung = op.OPArt == QLatin1String("O");
    // Here the run date replaces today. Without a valid run date no item counts as due, and both
    // kinds end up at "nicht fällig".
    if (einzugsansicht) {
        if (istForderung)
            return amOderVor(op.NaechsteFaelligkeit, laufDatum)
                       ? stil(OPStatusFarbe::Rot, QStringLiteral("fällig"))
                       : stil(OPStatusFarbe::Limone, QStringLiteral("nicht fällig"));
        if (amOderVor(op.NettoDatum, laufDatum))
            return stil(OPStatusFarbe::Rot, QStringLiteral("fällig"));
        // Reached while the net date is still ahead of the run date or missing. With a run on day
        // 10, discount until day 5 and net date on day 20, the cell turns yellow; a discount
        // ending on day 10 itself is still in time.
        if (op.SkontoDatum.isValid() && laufDatum.isValid() && op.SkontoDatum < laufDatum)
            return stil(OPStatusFarbe::Gelb, QStringLiteral("außerhalb Skonto"));
        return stil(OPStatusFarbe::Limone, QStringLiteral("nicht fällig"));
    }
    return istForderung ? forderung(op, heute) : verbindlichkeit(op, heute);
}

}  // namespace vx::accounting::openitems
