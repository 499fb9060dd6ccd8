/*
 * Turns the text of one document scan into a group and number, or into the message to show
 * instead. The text is consumed from the left: marker, optional client digit, group character,
 * number, and the first part that does not fit ends the reading.
 */
#include "document_editor/dispatch/BelegCode.h"

namespace vx::beleg {

namespace {

// A document number has at most nine digits: it always fits an int.
constexpr int kNummerStellen = 9;

bool ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

BelegCodeErgebnis fehler(const QString& text) {
    return {std::nullopt, text};
}

}  // namespace

BelegCodeErgebnis BelegCodeLesen(const QString& scan, bool markiert, bool zeitGlobal,
                                 int aktiverMandant) {
    const QString keinBeleg = QStringLiteral("Scannen Sie zuerst den Beleg!");
    // "3", the client digit where one is carried, the group and at least one digit.
    const int mindestens = zeitGlobal ? 4 : 3;
    if (!markiert || scan.size() < mindestens || scan.front() != u'3')
        return fehler(keinBeleg);
    QStringView rest = QStringView(scan).mid(1);
    // With `zeitGlobal`, "3141234" reads as client 1, group 4, number 1234; without it, "341234"
    // gives the same document.
    if (zeitGlobal) {
        if (!ziffer(rest.front()))
            return fehler(keinBeleg);
        const int mandant = rest.front().digitValue();
        rest = rest.mid(1);
        if (mandant != aktiverMandant)
            return fehler(QStringLiteral("Der Beleg gehört zu Mandant %1!").arg(mandant));
    }
    int gruppe = 0;
    if (rest.front() == u'A')
        gruppe = 10;
    else if (ziffer(rest.front()) && rest.front() != u'0')
        gruppe = rest.front().digitValue();
    else
        return fehler(keinBeleg);
    rest = rest.mid(1);
    // Nine digits reach at most 999999999, so `toInt` cannot overflow. An invalid number becomes 0
    // and shares the refusal of a real 0.
    bool gueltig = !rest.isEmpty() && rest.size() <= kNummerStellen;
    for (QChar c : rest)
        gueltig = gueltig && ziffer(c);
    const int nummer = gueltig ? rest.toInt() : 0;
    if (nummer <= 0)
        return fehler(QStringLiteral("Ungültige Belegnummer!"));
    return {BelegCode{gruppe, nummer}, {}};
}

}  // namespace vx::beleg
