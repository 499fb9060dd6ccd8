/*
 * Finds the address, and for a document number also the open item, that belongs to a number typed
 * in by the user. The input is trimmed and turned into a positive number, then the chosen kind of
 * search runs on the address or the open-item cursor. The result carries the target and an error
 * text, and the two can be set together. Each search holds a view guard, so the cursor it moves
 * goes back to its former state.
 */
#include "accounting/views/ZahlungAssistentSuche.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::accounting::views {

namespace {

// The kind that marks a receivable; it leads the key in the open-item searches.
const QString kForderung = QStringLiteral("O");

int zahlFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

// The nearest receivable at or after (receivable, `nummer`) under `index`; a search past the
// last receivable lands on another kind or an earlier number, which does not count.
bool forderungMit(db::Table& posten, const QString& index, const char* feld, int nummer) {
    posten.setIndexName(index);
    // A nearest search stops on some record even without a match, so the kind and number are
    // compared afterwards, and only once the cursor is known to stand on a record.
    posten.findNearest({kForderung, nummer});
    return !posten.isEmpty() && !posten.eof() &&
           posten.fieldByName(QStringLiteral("OPArt")).asString() == kForderung &&
           zahlFeld(posten, feld) == nummer;
}

AssistentTreffer debitor(db::Table& adressen, int nummer, const QString& text) {
    AssistentTreffer r;
    db::ViewGuard guard(adressen);
    adressen.setIndexName(QStringLiteral("DebitorenIdx"));
    adressen.findNearest({nummer});
    if (adressen.isEmpty() || adressen.eof() || zahlFeld(adressen, "DebitorenKonto") != nummer) {
        r.fehler = QStringLiteral("Es gibt keine Adressen mit der Debitorenkontonummer ") + text +
                   QStringLiteral("!");
        return r;
    }
    r.adresseFilter = zahlFeld(adressen, "ID");
    // Addresses with the same account number are neighbours in this index, so one step forward is
    // enough to notice a duplicate. The differing ID confirms that it is really another address.
    if (adressen.next() && !adressen.eof() && zahlFeld(adressen, "DebitorenKonto") == nummer &&
        zahlFeld(adressen, "ID") != r.adresseFilter) {
        r.fehler = QStringLiteral("Es gibt mehrere Adressen mit der Debitorenkontonummer ") + text +
                   QStringLiteral("!");
        // With several candidates none is chosen: the filter goes back to 0, and nothing opens
        // after the message.
        r.adresseFilter = 0;
    }
    return r;
}

AssistentTreffer beleg(db::Table& posten, int nummer) {
    AssistentTreffer r;
    db::ViewGuard guard(posten);
    if (forderungMit(posten, QStringLiteral("BelegIdx"), "BelegID", nummer)) {
        // The address comes from the open item itself and is not looked up in the address table.
        r.adresseFilter = zahlFeld(posten, "AdresseID");
        r.geheZuOPID = zahlFeld(posten, "ID");
    } else {
        r.fehler = QStringLiteral("Kein Offener Posten mit dieser Belegnummer gefunden!");
    }
    return r;
}

AssistentTreffer adresse(db::Table& adressen, db::Table& posten, int nummer, const QString& text) {
    AssistentTreffer r;
    {
        // The inner block ends this guard before the open items are searched, so the address
        // cursor is already restored by then.
        db::ViewGuard guard(adressen);
        adressen.setIndexName(QString());
        if (adressen.findKey({nummer})) {
            r.adresseFilter = nummer;
            return r;
        }
    }
    db::ViewGuard guard(posten);
    if (forderungMit(posten, QStringLiteral("AdresseVIdx"), "AdresseID", nummer)) {
        // The one case that returns both an error and a target: the address record is gone, but
        // its receivables can still be shown after the message.
        r.fehler = QStringLiteral("Die Adresse mit der Nummer ") + text +
                   QStringLiteral(
                       " konnte nicht gefunden werden!\r"
                       "Es sind aber Offene Posten mit dieser Adressnummer vorhanden.");
        r.adresseFilter = nummer;
    } else {
        r.fehler = QStringLiteral("Unbekannte Adressnummer ") + text + QStringLiteral("!");
    }
    return r;
}

}  // namespace

AssistentTreffer ZahlungAssistentSuchen(db::Table& adressen, db::Table& posten, AssistentSuche art,
                                        const QString& eingabe) {
    const QString text = eingabe.trimmed();
    // Blank input is no error; the empty result opens nothing and shows nothing.
    if (text.isEmpty())
        return {};
    bool ok = false;
    // The conversion fails for text such as "12a" and also for numbers too large for an int, such
    // as 3000000000. Both get the message for an invalid number of the chosen kind.
    const int nummer = text.toInt(&ok);
    if (!ok) {
        AssistentTreffer r;
        switch (art) {
            case AssistentSuche::Debitor:
                r.fehler = QStringLiteral("Ungültige Debitorenkontonummer!");
                break;
            case AssistentSuche::Beleg:
                r.fehler = QStringLiteral("Ungültige Belegnummer!");
                break;
            case AssistentSuche::Adresse:
                r.fehler = QStringLiteral("Ungültige Adressnummer!");
                break;
        }
        return r;
    }
    // Zero and negative numbers are dropped without a message. This also keeps 0 out of the
    // searches, where it stands for "none" in the result.
    if (nummer <= 0)
        return {};
    switch (art) {
        case AssistentSuche::Debitor:
            return debitor(adressen, nummer, text);
        case AssistentSuche::Beleg:
            return beleg(posten, nummer);
        case AssistentSuche::Adresse:
            return adresse(adressen, posten, nummer, text);
    }
    // Reached only if `art` holds a value outside the enumeration.
    return {};
}

}  // namespace vx::accounting::views
