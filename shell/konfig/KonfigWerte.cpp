/*
 * Keeps the configuration as a map from key id to text and carries it from the ini file through
 * the dialog's changes back to disk. The list from konfigSchluessel drives this: the constructor
 * takes its defaults, aus reads each key by its kind, and edits writes each key back in list
 * order. The mode is held apart from the map in modusGelesen, velmarix and sorvanta.
 * konfigKlickRegel and sorvantaGewaehlt adjust dependent options and return the ids they changed,
 * and konfigSpeichern asks its questions before it writes.
 */
#include "shell/konfig/KonfigWerte.h"

#include "platform/ui/DialogService.h"

#include <algorithm>

namespace vx::shell {

namespace {

using Art = KonfigSchluessel::Art;

// Built during static initialisation and used by buildKeys, so konfigSchluessel must not be called
// from a static initialiser of another source file, which may run earlier.
const QString kSystem = QStringLiteral("System");

void add(QList<KonfigSchluessel>& l, const QString& section, const QString& key, Art art,
         const QString& vorgabe) {
    l.append({section, key, art, vorgabe});
}

void flags(QList<KonfigSchluessel>& l, const QString& section,
           std::initializer_list<std::pair<const char*, bool>> keys) {
    for (const auto& [key, on] : keys)
        add(l, section, QString::fromLatin1(key), Art::Flag,
            on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Numbers the keys from 1 and fills defaults from the front of vorgaben. For Drucker.Name with
// count 7 and four defaults, Name1 to Name4 get a name and Name5 to Name7 stay empty. A flag
// without a default becomes "0", so that it holds one of the two flag texts.
void numbered(QList<KonfigSchluessel>& l, const QString& section, const QString& stem, int count,
              Art art, const QStringList& vorgaben = {}) {
    for (int n = 1; n <= count; ++n) {
        QString v = n <= vorgaben.size() ? vorgaben[n - 1] : QString();
        if (v.isEmpty() && art == Art::Flag)
            v = QStringLiteral("0");
        add(l, section, stem + QString::number(n), art, v);
    }
}

// The order of the calls is the order in which edits lists the keys, which is why the flags of
// System come in several groups.
QList<KonfigSchluessel> buildKeys() {
    QList<KonfigSchluessel> l;
    flags(l, kSystem,
          {{"Termine", true},
           {"Vorgaenge", false},
           {"Vertraege", false},
           {"Lastschrift", false},
           {"Kassenbuch", false},
           {"KnowledgeBase", true},
           {"ArtikelLose", false},
           {"Leistungen", true},
           {"WebShop", false},
           {"Protokoll", false},
           {"ExtraFelder", false}});
    numbered(l, QStringLiteral("Drucker"), QStringLiteral("Name"), 7, Art::Text,
             {QStringLiteral("Briefbogen"), QStringLiteral("Blanko"), QStringLiteral("Farbe"),
              QStringLiteral("Etiketten")});
    flags(l, kSystem, {{"PaarAnrede", false},    {"Geburtstag", true},      {"KontoPool", false},
                       {"TelefonIndex", true},   {"AdresseInfo", false},    {"Lager", true},
                       {"MultiLager", false},    {"MultiLieferant", false}, {"Rabatte", false},
                       {"Aufmass", false},       {"BlockText", false},      {"Sprachen", false},
                       {"EKVerband", false},     {"Versand", false},        {"VersandDPD", false},
                       {"VersandUPS", false},    {"Objekte", false},        {"Verteiler", true},
                       {"ProdStufen", false},    {"ArbVorgaenge", false},   {"AufTypen", false},
                       {"Zeiterfassung", false}, {"ZeitScan", false},       {"ZeitGlobal", false},
                       {"AnAbMelden", false},    {"Inventar", true}});
    add(l, kSystem, QStringLiteral("InventarNummer"), Art::Zahl, QStringLiteral("3"));
    flags(l, kSystem, {{"SetNetDir", false}});
    flags(l, QStringLiteral("Belege"), {{"ArtikelNrAendern", false}, {"Sachbearbeiter", false}});
    add(l, QStringLiteral("Fibu"), QStringLiteral("ExportVerzeichnis"), Art::Text, {});
    numbered(l, QStringLiteral("Belege"), QStringLiteral("Ausgabe"), 10, Art::Zahl,
             QStringList(10, QStringLiteral("1")));
    numbered(l, QStringLiteral("Belege"), QStringLiteral("ZahlMoral"), 4, Art::Flag);
    // -1 is also what zahlMoralTage returns for an empty input field.
    add(l, QStringLiteral("Belege"), QStringLiteral("ZahlMoralTage"), Art::Zahl,
        QStringLiteral("-1"));
    numbered(l, QStringLiteral("Artikel"), QStringLiteral("Staffel"), 5, Art::Text);
    numbered(l, QStringLiteral("Artikel"), QStringLiteral("StaffelRabatt"), 5, Art::Flag);
    numbered(l, QStringLiteral("Inventar"), QStringLiteral("Zustand"), 6, Art::Text);
    numbered(l, QStringLiteral("Inventar"), QStringLiteral("Wartung"), 6, Art::Flag);
    numbered(l, QStringLiteral("Termine"), QStringLiteral("Farbe"), 6, Art::Text);
    numbered(l, QStringLiteral("Termine"), QStringLiteral("Melodie"), 6, Art::Text);
    return l;
}

QString flagText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// These have to equal what KonfigSchluessel::id() gives for the two keys, otherwise the click rule
// would look up values that are not in the map.
const QString kLager = QStringLiteral("System.Lager");
const QString kMultiLager = QStringLiteral("System.MultiLager");

}  // namespace

const QList<KonfigSchluessel>& konfigSchluessel() {
    static const QList<KonfigSchluessel> keys = buildKeys();
    return keys;
}

// Starting from the defaults means that each listed key has an entry, so edits can write the full
// list even for an object that was not read from a file.
KonfigWerte::KonfigWerte() {
    for (const KonfigSchluessel& k : konfigSchluessel())
        werte_.insert(k.id(), k.vorgabe);
}

KonfigWerte KonfigWerte::aus(const core::IniFile& ini) {
    KonfigWerte w;
    // Below 0 reads as not configured, as at the start.
    w.modusGelesen = std::max(0, ini.readInt(kSystem, QStringLiteral("Modus"), 1));
    // A file without Modus reads as 1 and so selects velmarix. With a value such as 0 or 2 neither
    // switch is set, and modusGelesen keeps the number.
    w.velmarix = w.modusGelesen == 1;
    w.sorvanta = w.modusGelesen == 4;
    for (const KonfigSchluessel& k : konfigSchluessel()) {
        switch (k.art) {
            case Art::Flag:
                w.setFlag(k.id(), ini.readBool(k.section, k.key, k.vorgabe == u"1"));
                break;
            case Art::Zahl:
                w.setZahl(k.id(), ini.readInt(k.section, k.key, k.vorgabe.toInt()));
                break;
            case Art::Text:
                w.setText(k.id(), ini.readString(k.section, k.key, k.vorgabe));
                break;
        }
    }
    // The loaded state already obeys the click rules: the multi-store, read after the storage
    // places, switches them on.
    konfigKlickRegel(w, kMultiLager);
    return w;
}

// Only the text "1" counts as on, so an unknown id, which gives an empty text, reads as off.
bool KonfigWerte::flag(const QString& id) const {
    return werte_.value(id) == u"1";
}

void KonfigWerte::setFlag(const QString& id, bool on) {
    werte_.insert(id, flagText(on));
}

int KonfigWerte::zahl(const QString& id) const {
    return werte_.value(id).toInt();
}

void KonfigWerte::setZahl(const QString& id, int value) {
    werte_.insert(id, QString::number(value));
}

QString KonfigWerte::text(const QString& id) const {
    return werte_.value(id);
}

void KonfigWerte::setText(const QString& id, const QString& value) {
    werte_.insert(id, value);
}

// When neither mode is chosen, the number that was read goes back unchanged, so saving does not
// alter a mode this dialog has no switch for.
int KonfigWerte::modusZumSchreiben() const {
    if (velmarix)
        return 1;
    if (sorvanta)
        return 4;
    return modusGelesen;
}

// Lists each key, changed or not, with the mode in front. The mode is a parameter because
// konfigSpeichern has to confirm it with the user first.
QList<core::IniEdit> KonfigWerte::edits(int modus) const {
    QList<core::IniEdit> out;
    out.append({kSystem, QStringLiteral("Modus"), QString::number(modus)});
    for (const KonfigSchluessel& k : konfigSchluessel())
        out.append({k.section, k.key, werte_.value(k.id())});
    return out;
}

// Call it after the flag `id` was changed. Both cases meet the same state, Lager off and
// MultiLager on, and `id` decides which side gives way: switching Lager off takes MultiLager off
// too, while switching MultiLager on brings Lager on.
QStringList konfigKlickRegel(KonfigWerte& w, const QString& id) {
    if (id == kLager && !w.flag(kLager) && w.flag(kMultiLager)) {
        w.setFlag(kMultiLager, false);
        return {kMultiLager};
    }
    if (id == kMultiLager && w.flag(kMultiLager) && !w.flag(kLager)) {
        w.setFlag(kLager, true);
        return {kLager};
    }
    return {};
}

const QStringList& sorvantaOptionen() {
    static const QStringList ids = {
        QStringLiteral("System.BlockText"),     QStringLiteral("System.MultiLager"),
        QStringLiteral("System.ArbVorgaenge"),  QStringLiteral("System.ProdStufen"),
        QStringLiteral("System.Verteiler"),     QStringLiteral("System.Objekte"),
        QStringLiteral("System.Zeiterfassung"), QStringLiteral("System.ZeitScan"),
        QStringLiteral("System.ZeitGlobal"),    QStringLiteral("System.AnAbMelden")};
    return ids;
}

bool sorvantaOptionenFrei(const KonfigWerte& w) {
    return !w.sorvanta;
}

QStringList sorvantaGewaehlt(KonfigWerte& w) {
    w.velmarix = false;
    w.sorvanta = true;
    // Options are switched on only when the file held mode 1; with another mode the choice takes
    // effect without a question and the options stay as they are.
    if (w.modusGelesen != 1)
        return {};
    if (!ui::askYesNo(QStringLiteral("Für Sorvanta werden einige Optionen aktiviert und können "
                                     "nicht deaktiviert werden!\nAusführen?"))) {
        w.velmarix = true;
        w.sorvanta = false;
        return {};
    }
    QStringList changed;
    for (const QString& id : sorvantaOptionen()) {
        if (!w.flag(id)) {
            w.setFlag(id, true);
            changed << id;
        }
        // System.MultiLager is in the list but System.Lager is not, so this call is what switches
        // Lager on and reports it when it was off.
        changed << konfigKlickRegel(w, id);
    }
    return changed;
}

// Empty or blank text gives -1 and " 30 " gives 30. Text that is no number, or one too large for
// int, gives nullopt; negative numbers are accepted.
std::optional<int> zahlMoralTage(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// The questions come in a fixed order and the file is written last, so a cancel at any of them
// leaves the file untouched. The day count and a storage option switched on along the way do stay
// in w after a cancel.
KonfigSpeichernErgebnis konfigSpeichern(const QString& path, KonfigWerte& w,
                                        const KonfigSpeichernKontext& kontext, QString* error) {
    const QString tageId = QStringLiteral("Belege.ZahlMoralTage");
    if (const std::optional<int> tage = zahlMoralTage(kontext.zahlMoralTageText)) {
        w.setZahl(tageId, *tage);
    } else if (kontext.zahlMoralSichtbar) {
        // Unreadable text stops the saving only while the field is visible and the user can
        // correct it; for a hidden field -1 is stored instead.
        ui::showError(
            QStringLiteral("Die Angabe an Tagen zur Prüfung der Zahlungsmoral ist ungültig!"));
        return KonfigSpeichernErgebnis::TageUngueltig;
    } else {
        w.setZahl(tageId, -1);
    }

    // Yes switches the storage places on, No goes on without them, and any other answer ends the
    // saving.
    if (w.flag(QStringLiteral("System.Inventar")) && !w.flag(kLager)) {
        const ui::DialogResult r = ui::askYesNoCancel(QStringLiteral(
            "Sie haben die Inventarverwaltung ausgewählt.\nWenn Sie Lagerorte z.B. für Werkzeuge "
            "zuweisen möchten, müssen Sie die Verwaltung von Lagerorten auch aktivieren!\nJetzt "
            "aktivieren?"));
        if (r == ui::DialogResult::Yes)
            w.setFlag(kLager, true);
        else if (r != ui::DialogResult::No)
            return KonfigSpeichernErgebnis::Abgebrochen;
    }

    const int modus = w.modusZumSchreiben();
    // A mode of 0 counts as not configured yet, so choosing the first mode needs no confirmation.
    // Going from 1 to 4 does.
    if (w.modusGelesen != 0 && w.modusGelesen != modus &&
        !ui::askYesNo(
            QStringLiteral("Sind sie sicher, dass Sie den Modus von Velmarix ändern wollen?")))
        return KonfigSpeichernErgebnis::Abgebrochen;

    // The message announces the end of the program, but this function only returns Gespeichert;
    // ending it is left to the caller.
    if (kontext.prepareMode == 2) {
        ui::MessageRequest req;
        req.kind = ui::MessageKind::Confirmation;
        req.text = QStringLiteral(
            "Die Änderungen der Konfiguration werden jetzt gespeichert und das Programm "
            "beendet!\nBeim nächsten Start werden dann die geänderten Einstellungen geladen.");
        req.buttons = {ui::DialogResult::Ok, ui::DialogResult::Cancel};
        if (ui::dialogs().message(req) != ui::DialogResult::Ok)
            return KonfigSpeichernErgebnis::Abgebrochen;
    }

    if (!core::IniFile::update(path, w.edits(modus), error))
        return KonfigSpeichernErgebnis::Schreibfehler;
    return KonfigSpeichernErgebnis::Gespeichert;
}

}  // namespace vx::shell
