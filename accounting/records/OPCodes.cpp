/*
 * Turns stored codes into the German words that lists and forms show, one switch or comparison per
 * code type and no state. The switches have no default branch, so a number cast to an enum without
 * a matching entry falls through to an empty text. Callers that want a visible fallback must check
 * the range beforehand, as OPAnzeigeBerechnen does.
 */
#include "accounting/records/OPCodes.h"

namespace vx::accounting::records {

QString text(OPArt a) {
    return a == OPArt::Forderung ? QStringLiteral("Offener Posten")
                                 : QStringLiteral("Verbindlichkeit");
}

QString text(OPStatus s, OPArt a) {
    switch (s) {
        case OPStatus::Offen:
            return QStringLiteral("noch offen");
        case OPStatus::Erledigt:
            // The one status whose wording depends on the kind: a settled receivable is
            // "erledigt", a settled payable "bezahlt".
            return a == OPArt::Forderung ? QStringLiteral("erledigt") : QStringLiteral("bezahlt");
        case OPStatus::Storniert:
            return QStringLiteral("storniert");
        case OPStatus::Gutschrift:
            return QStringLiteral("Gutschrift");
    }
    return {};
}

QString text(Bankeinzug b) {
    switch (b) {
        case Bankeinzug::Normal:
            return QStringLiteral("normal");
        case Bankeinzug::Lastschrift:
            return QStringLiteral("Bankeinzug");
        case Bankeinzug::Kreditkarte:
            return QStringLiteral("Kreditkarte");
        case Bankeinzug::Vorkasse:
            return QStringLiteral("Vorkasse");
    }
    return {};
}

QString text(Aktion a) {
    switch (a) {
        case Aktion::Ueberweisen:
            return QStringLiteral("unbezahlt oder Teilbetrag offen");
        case Aktion::Abbuchung:
            return QStringLiteral("wird abgebucht");
        case Aktion::Bar:
            return QStringLiteral("wurde bar bezahlt");
        case Aktion::Ueberwiesen:
            return QStringLiteral("wurde überwiesen");
        case Aktion::Scheck:
            return QStringLiteral("wurde mit Scheck beglichen");
        case Aktion::Manuell:
            return QStringLiteral("Bearbeitung manuell");
    }
    return {};
}

// Only the two kinds that still wait for money to move get a hint; for the others the empty text
// means there is nothing to show.
QString faelligHinweis(Aktion a) {
    if (a == Aktion::Ueberweisen)
        return QStringLiteral("fällig, wartet auf Überweisung");
    if (a == Aktion::Abbuchung)
        return QStringLiteral("fällig, aber wartet auf Abbuchung durch Lieferanten");
    return {};
}

QString freigabeText(const std::optional<int>& f) {
    if (!f)
        return QStringLiteral("freigegeben");
    // The cast accepts any number. A stored 2 gives "abgelehnt", a stored 7 matches no case and
    // ends in the empty text below.
    switch (Freigabe(*f)) {
        case Freigabe::NichtBenoetigt:
            return QStringLiteral("nicht benötigt");
        case Freigabe::Wartend:
            return QStringLiteral("wartend");
        case Freigabe::Abgelehnt:
            return QStringLiteral("abgelehnt");
        case Freigabe::Wiedervorlage:
            return QStringLiteral("Wiedervorlage");
    }
    return {};
}

QString text(FibuStatus s) {
    switch (s) {
        case FibuStatus::Erfasst:
            return QStringLiteral("erfaßt");
        case FibuStatus::Rechnungseingangsbuch:
            return QStringLiteral("Rechnungseingangsbuch");
        case FibuStatus::Fibu:
            return QStringLiteral("Fibu");
    }
    return {};
}

// No target means the money left again, and the bank flag picks the wording. The negative targets
// must be compared before the general case, or -1 would read "OP-Nr. -1"; 41 gives "OP-Nr. 41".
// Zero and numbers below -2 also take the general form.
QString buchungszielText(const std::optional<int>& offenePostenId, bool mitBankverbindung) {
    if (!offenePostenId)
        return mitBankverbindung ? QStringLiteral("überwiesen") : QStringLiteral("ausbezahlt");
    if (*offenePostenId == int(Buchungsziel::Mahngebuehren))
        return QStringLiteral("Mahngebühren");
    if (*offenePostenId == int(Buchungsziel::Ueberzahlung))
        return QStringLiteral("Überzahlung");
    return QStringLiteral("OP-Nr. ") + QString::number(*offenePostenId);
}

}  // namespace vx::accounting::records
