/*
 * Holds the rules for an employee record: which text block field belongs to which document kind
 * and line, how read and write rights depend on each other, and how the password and login name
 * are set. The field names come from tbsFeld, which the row mapping and the check of the
 * references both build on. Apart from the password reset, fields are changed only while the table
 * is in edit or insert state, and posting is left to the caller.
 */
#include "shell/konfig/BenutzerRegeln.h"

#include "core/employees/EmployeePassword.h"
#include "core/tools/NameText.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/os/LoginName.h"
#include "platform/ui/DialogService.h"

#include <QRegularExpression>

namespace vx::shell {

namespace {

// The position is the line number used throughout, and the text is part of the field name. The
// check below also relies on the last character being the digit.
const char* const kZeilen[kTbsZeilen] = {"Kopf1", "Kopf2", "Fuss1", "Fuss2"};
constexpr int kSchnellBrief = 13;

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

// The document kind is the list position plus one, so the order is fixed: pruefeTextbausteine
// reads arten[art - 1] for the kinds 1 to 13. The flag changes just the eighth name.
QStringList belegArtNamen(bool sorvanta) {
    return {QStringLiteral("Angebot"),
            QStringLiteral("Auftrag(sbestätigung)"),
            QStringLiteral("Lieferschein"),
            QStringLiteral("Rechnung"),
            QStringLiteral("Lieferschein & Rechnung"),
            QStringLiteral("Barverkaufsrechnung"),
            QStringLiteral("Rechnungskorrektur"),
            sorvanta ? QStringLiteral("Provisions-Gutschrift") : QStringLiteral("Gutschrift"),
            QStringLiteral("Preisanfrage"),
            QStringLiteral("Bestellung"),
            QStringLiteral("Stornierung"),
            QStringLiteral("Wareneingangs-Lieferschein"),
            QStringLiteral("Schnell-Brief")};
}

QString tbsFeld(int art, int zeile) {
    if (art < 1 || art > 13 || zeile < 0 || zeile >= kTbsZeilen)
        return {};
    return QStringLiteral("TBS") + QLatin1String(kZeilen[zeile]) + QString::number(art);
}

// Kind 13 shows its two header fields in rows 0 and 2, so row 2 gives "TBSKopf213". Its other rows
// have no field and return an empty name.
QString tbsFeldDerZeile(int art, int zeile) {
    if (art != kSchnellBrief)
        return tbsFeld(art, zeile);
    switch (zeile) {
        case 0:
            return tbsFeld(art, 0);
        case 2:
            return tbsFeld(art, 1);
        default:
            return {};
    }
}

// The search goes through the row mapping and so follows the exception for kind 13: "TBSKopf213"
// is found in row 2, not in row 1.
int tbsZeileDesFelds(int art, const QString& field) {
    for (int z = 0; z < kTbsZeilen; ++z)
        if (tbsFeldDerZeile(art, z).compare(field, Qt::CaseInsensitive) == 0)
            return z;
    return -1;
}

int textbausteinVorwahl(int artId, int belegGruppe) {
    if (artId >= 1 && artId <= 13)
        return artId;
    // A document group is turned into a kind by leaving out 5, 6 and 8: group 4 stays 4, 5 becomes
    // 7, 6 becomes 9 and 10 becomes 13. A group outside 1 to 10 counts as 1.
    int g = belegGruppe < 1 || belegGruppe > 10 ? 1 : belegGruppe;
    if (g > 4)
        g += 2;
    // This tests the value already shifted above, so the two steps cannot be swapped.
    if (g > 7)
        g += 1;
    return g;
}

void belegRechtGeaendert(db::Table& benutzer, const QString& field) {
    static const QRegularExpression re(QStringLiteral("^Beleg(Lesen|Schreiben)(\\d+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(field);
    if (!m.hasMatch() || !editing(benutzer))
        return;
    const QString n = m.captured(2);
    db::Field& lesen = benutzer.fieldByName(QStringLiteral("BelegLesen") + n);
    db::Field& schreiben = benutzer.fieldByName(QStringLiteral("BelegSchreiben") + n);
    const bool isLesen = m.captured(1).compare(QStringLiteral("Lesen"), Qt::CaseInsensitive) == 0;
    // Taking away the read right takes the write right with it, and granting the write right
    // grants reading. The other two changes leave the partner field alone.
    if (isLesen && !lesen.asBoolean() && schreiben.asBoolean())
        schreiben.setAsBoolean(false);
    else if (!isLesen && schreiben.asBoolean() && !lesen.asBoolean())
        lesen.setAsBoolean(true);
}

// Returns the place where the user cancelled, and nothing when the check ran to the end, even if
// references were missing.
std::optional<TbsStelle> pruefeTextbausteine(db::Table& benutzer,
                                             const std::function<bool(const QString&)>& exists,
                                             bool sorvanta) {
    const QStringList arten = belegArtNamen(sorvanta);
    bool missing = false;
    for (int art = 1; art <= 13; ++art) {
        for (int z = 0; z < kTbsZeilen; ++z) {
            const QString feld = tbsFeld(art, z);
            const QString key = benutzer.fieldByName(feld).asString();
            if (key.isEmpty() || exists(key))
                continue;
            missing = true;
            QString zeile = QLatin1String(kZeilen[z]);
            // Splits the digit off for the message: "Kopf1" becomes "Kopf 1".
            zeile.insert(zeile.size() - 1, u' ');
            const ui::DialogResult r = ui::askYesNoCancel(
                QStringLiteral("Textbaustein \"") + key + QStringLiteral("\" definiert für\n\"") +
                arten[art - 1] + u' ' + zeile + QStringLiteral("\" nicht gefunden!\n") +
                QStringLiteral("Verweis entfernen?"));
            if (r == ui::DialogResult::Yes) {
                // Outside edit state the reference stays, even though the user agreed to remove
                // it.
                if (editing(benutzer))
                    benutzer.fieldByName(feld).setValue(QVariant());
            } else if (r != ui::DialogResult::No) {
                // Cancelling stops at this field, and the later ones are not checked. References
                // removed before it stay removed in the open record.
                return TbsStelle{art, feld};
            }
        }
    }
    if (!missing)
        ui::showInformation(QStringLiteral("Alle Textbausteine in der Auswahl vorhanden."));
    return std::nullopt;
}

bool passwortZuruecksetzenFragen(db::Table& benutzer) {
    const QString name =
        core::JoinNameList(benutzer.fieldByName(QStringLiteral("Name")).asString());
    if (!ui::askYesNo(QStringLiteral("Passwort des Benutzers \"") + name +
                      QStringLiteral("\" löschen?")))
        return false;
    // Only a reset that was saved is reported as done.
    try {
        core::PasswortZuruecksetzen(benutzer);
    } catch (const db::Aborted&) {
        // A failed reset can leave the record in edit state, so the change is discarded. An abort
        // ends silently, a database error is shown as well.
        if (editing(benutzer))
            benutzer.cancel();
        return false;
    } catch (const db::DbError& e) {
        if (editing(benutzer))
            benutzer.cancel();
        ui::showError(e.message());
        return false;
    }
    ui::showInformation(QStringLiteral("Passwort gelöscht."));
    return true;
}

bool edvNameSetzen(db::Table& benutzer) {
    if (!editing(benutzer))
        return false;
    const QString login = os::loginName();
    // An empty login name ends the call before the user is asked.
    if (login.isEmpty() ||
        !ui::askYesNo(QStringLiteral("Name der aktiven Windows-Anmeldung als EDV-Name setzen?")))
        return false;
    // The name is stored in capitals, in the record being edited.
    benutzer.fieldByName(QStringLiteral("EDVName")).setAsString(login.toUpper());
    return true;
}

}  // namespace vx::shell
