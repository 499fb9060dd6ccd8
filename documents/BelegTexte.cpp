#include "documents/BelegTexte.h"

#include "core/settings/IniValues.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"

#include <array>
#include <cstdlib>

namespace vx::documents {

namespace {

constexpr int kGruppen = 11;

bool gueltigeGruppe(int gruppe) {
    return std::abs(gruppe) < kGruppen;
}

struct Art {
    const char* name;
    int gruppe;
};
constexpr std::array<Art, 14> kArten = {{{"", 0},
                                         {"Angebot", 1},
                                         {"Auftrag", 2},
                                         {"Lieferschein", 3},
                                         {"Rechnung", 4},
                                         {"Lieferschein & Rechnung", 4},
                                         {"Barverkaufsrechnung", 4},
                                         {"Rechnungskorrektur", 5},
                                         {"Gutschrift", 5},
                                         {"Preisanfrage", 6},
                                         {"Bestellung", 7},
                                         {"Stornierung", 8},
                                         {"Wareneingangs-Lieferschein", 9},
                                         {"Schnell-Brief", 10}}};

struct Status {
    const char* lang;
    const char* kurz;
};
constexpr std::array<Status, 21> kStatus = {{{"", ""},
                                             {"erfasst", "erfasst"},
                                             {"gedruckt", "gedruckt"},
                                             {"aktiv", "aktiv"},
                                             {"gebucht", "gebucht"},
                                             {"gebucht Einzelrechnung", "geb ER"},
                                             {"gebucht Sammelrechnung", "geb SR"},
                                             {"gebucht Lager", "geb L"},
                                             {"gebucht OP", "geb OP"},
                                             {"gebucht Lager & OP", "geb L&OP"},
                                             {"gebucht Lager & Kasse", "geb L&K"},
                                             {" - unbekannt - ", "- ? -"},
                                             {"fertig zur Übernahme", "fertig"},
                                             {"übernommen", "übernom"},
                                             {"Rechnungs-Ausgangsbuch Druck", "- ? -"},
                                             {"Rechnungs-Ausgangsbuch", "RechAus"},
                                             {" - unbekannt - ", "- ? -"},
                                             {"Fibu", "Fibu"},
                                             {" - unbekannt - ", "- ? -"},
                                             {"erledigt", "erledigt"},
                                             {"storniert", "storno"}}};

// The order texts of statuses 3 and 4; nullptr for every other case.
const Status* auftragStatus(int gruppe, int status) {
    static constexpr Status manuell{"aktiv manuell", "aktiv m"};
    static constexpr Status sorvanta{"aktiv", "aktiv"};
    static constexpr Status automatisch{"aktiv automatisch", "aktiv a"};
    if (gruppe != 2)
        return nullptr;
    if (status == 3)
        return core::switches().EditionSorvanta ? &sorvanta : &manuell;
    if (status == 4)
        return &automatisch;
    return nullptr;
}

const Status* belegTexteStatus(int gruppe, int status) {
    if (const Status* s = auftragStatus(gruppe, status))
        return s;
    if (status < 0 || status >= int(kStatus.size()))
        return nullptr;
    return &kStatus[size_t(status)];
}

}  // namespace

QString BelegArtBuchstabe(int gruppe) {
    if (!gueltigeGruppe(gruppe))
        return {};
    const QChar letter = QStringLiteral(" ATLRGPBSEI").at(std::abs(gruppe));
    return gruppe < 0 ? QStringLiteral("V") + letter : QString(letter);
}

QString BelegArtName(int gruppe, bool dativ) {
    static const std::array<const char*, kGruppen> names = {" ",
                                                            "Angebote",
                                                            "Aufträge",
                                                            "Lieferscheine",
                                                            "Rechnungen",
                                                            "Gutschriften",
                                                            "Preisanfragen",
                                                            "Bestellungen",
                                                            "Stornierungen",
                                                            "Wareneingänge",
                                                            "Schnell-Briefe"};
    if (!gueltigeGruppe(gruppe))
        return {};
    const int g = std::abs(gruppe);
    if (g == 10 && core::switches().EditionAuftrag)
        return QStringLiteral("Schnell-Briefen");
    QString name = QString::fromUtf8(names[size_t(g)]);
    if (dativ && (g == 2 || g == 3 || g == 9))
        name += QLatin1Char('n');
    return name;
}

QString BelegGruppeName(int gruppe) {
    static const std::array<const char*, kGruppen> names = {
        " ",           "Angebot",      "Auftrag",      "Lieferschein",
        "Rechnung",    "Gutschrift",   "Preisanfrage", "Bestellung",
        "Stornierung", "Wareneingang", "Schnell-Brief"};
    if (!gueltigeGruppe(gruppe))
        return {};
    return QString::fromUtf8(names[size_t(std::abs(gruppe))]);
}

QString BelegArtIDName(int artId) {
    if (artId < 1 || artId >= int(kArten.size()))
        return {};
    return QString::fromUtf8(kArten[size_t(artId)].name);
}

int BelegArtIDGruppe(int artId) {
    if (artId < 1 || artId >= int(kArten.size()))
        return 0;
    return kArten[size_t(artId)].gruppe;
}

bool VertragsArtErlaubt(int artId) {
    return artId >= 1 && artId <= 10 && artId != 9;
}

QString BelegStatusText(int gruppe, int s) {
    const Status* st = belegTexteStatus(gruppe, s);
    return st ? QString::fromUtf8(st->lang) : QString();
}

QString AktivStatusText(int gruppe, int s) {
    if (gruppe < 0)
        return {};
    const Status* st = belegTexteStatus(gruppe, s);
    return st ? QString::fromUtf8(st->kurz) : QString();
}

int GetBelegArtOption(int gruppe, const core::UserOptionen& mitarbeiter,
                      const core::BelegeIni& belege) {
    const int g = std::abs(gruppe);
    if (g < 1 || g >= kGruppen)
        return 1;
    if (const int eigene = mitarbeiter.BelegeAusgabe[size_t(g)]; eigene >= 1 && eigene <= 3)
        return eigene;
    const int datei = belege.Ausgabe[size_t(g)];
    return datei >= 1 && datei <= 3 ? datei : 1;
}

}  // namespace vx::documents
