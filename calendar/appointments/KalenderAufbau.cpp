/*
 * Turns the records of one week into seven lists of ready-to-draw lines, one per day. BuildWeek
 * maps a record's date to a day index and appends absences first, then tasks, then appointments or
 * order positions, depending on the view mode. The loops stop at the first record past Sunday, so
 * the input must be sorted by date. A small state per day carries colours and already headed
 * documents from one record to the next. A line's colour has a meaning only together with the view
 * mode it was built for.
 */
#include "calendar/appointments/KalenderAufbau.h"

#include "calendar/appointments/TerminTexte.h"
#include "core/tools/DateTools.h"
#include "core/tools/MarkedText.h"

#include <QStringList>

namespace vx::calendar {
namespace {

constexpr int kFehltagFarbe = 0xCCEEFF;  // #FFEECC, red in the low byte
constexpr int kAufgabeFarbe = 0xEFEFEF;

// What one day collects while its lines are made.
struct TagesStand {
    QList<int> belege;
    // Flipped before a document's first line: starting at true, the first document of a day stays
    // uncoloured, the second is coloured, the third not.
    bool toggle = true;
    int letzteFarbe = 0;
};

// A date before Monday gives a negative index and one past Sunday 7 or more, so callers must check
// both ends before using it as an array index.
int tagIndex(const QDate& montag, const QDate& datum) {
    return datum.isValid() ? int(montag.daysTo(datum)) : -1;
}

QString zeitText(const QTime& t) {
    return t.toString(QStringLiteral("h:mm"));
}

bool terminSichtbar(const WochenTermin& t, const WochenFilter& f, const WochenOptionen& o) {
    if (!t.status.startsWith(u'N') && !t.status.startsWith(u'O'))
        return false;
    // Comes before the filters, so even with alle set a general appointment of another client
    // stays hidden; one with client 0 passes.
    if (o.termineGlobal && t.mandantId > 0 && t.benutzerId == 0 && t.mandantId != o.mandantId)
        return false;
    if (f.alle)
        return true;
    if (f.eigene && t.benutzerId == o.benutzerId && t.benutzerId != 0)
        return true;
    if (f.mitarbeiter && t.benutzerId != 0 && t.benutzerId != o.benutzerId &&
        (!f.mitarbeiterNur || t.benutzerId == f.chosenBenutzerId))
        return true;
    return f.allgemeine && t.benutzerId == 0 && (!f.allgemeineNur || t.artIDa == f.chosenArtIDa);
}

std::optional<QString> nameOf(const WochenOptionen& o, int benutzer) {
    return o.benutzerName ? o.benutzerName(benutzer) : std::nullopt;
}

void addTermin(std::vector<KalenderZeile>& tag, TagesStand& stand, const WochenTermin& t,
               const WochenFilter& f, const WochenOptionen& o) {
    int farbe = TerminFarbe(t.farbe);
    // Neighbouring appointments of equal colour are told apart by darkening the second. The
    // darkened value is remembered, so a third one of that colour is compared with it and, if the
    // two differ, drawn plain again.
    if (farbe == stand.letzteFarbe)
        farbe = DarkenColour(farbe, true);
    stand.letzteFarbe = farbe;
    const bool fremdPrivat = t.privat && t.benutzerId != o.benutzerId;

    QStringList texte;
    if (t.benutzerId != 0 && (f.alle || f.allgemeine || f.mitarbeiter)) {
        if (const auto name = nameOf(o, t.benutzerId))
            texte << *name;
    }
    // For someone else's private appointment the name above may still show, but customer, type,
    // contact person, notes and object are withheld.
    if (fremdPrivat) {
        texte << QStringLiteral("privat");
    } else if (t.artIDa.isEmpty()) {
        texte << t.kunde;
    } else {
        texte << t.art;
        if (t.adresseId != 0)
            texte << t.kunde;
    }
    if (!fremdPrivat) {
        if (f.ansprechpartner && t.ansprechpartnerId != 0)
            texte << t.ansprechpartner;
        if (f.notizen && !t.notizen.trimmed().isEmpty())
            texte << core::TextToOneLine(t.notizen, 50);
        if (f.beleg && !t.objekt.isEmpty())
            texte << t.objekt;
    }

    // The end time goes beside the second line; the first call of folgeZeile takes it and clears
    // the flag. An appointment from 9:00 to 10:30 with a single text still gets a second line,
    // holding "-10:30" and no text. Calendar-week entries show no end.
    bool endePending = !t.kalenderwoche && t.zeitBis.isValid();
    KalenderZeile erste;
    erste.spalte0 = t.kalenderwoche     ? QStringLiteral(" KW ")
                    : !t.zeit.isValid() ? QStringLiteral("--:--")
                                        : zeitText(t.zeit);
    erste.text = texte.value(0);
    erste.farbe = farbe;
    erste.daten = TerminZeilenDaten{t.id, t.erinnern};
    tag.push_back(erste);
    auto folgeZeile = [&](const QString& text) {
        KalenderZeile z;
        z.text = text;
        z.farbe = farbe;
        if (endePending) {
            z.spalte0 = u'-' + zeitText(t.zeitBis);
            endePending = false;
        }
        tag.push_back(z);
    };
    for (qsizetype i = 1; i < texte.size(); ++i)
        folgeZeile(texte[i]);
    if (endePending)
        folgeZeile(QString());
}

void addPosition(std::vector<KalenderZeile>& tag, TagesStand& stand, const WochenPosition& p,
                 const WochenOptionen& o) {
    // Evaluated anew at each use because the toggle may flip below: 0 is uncoloured, otherwise 1
    // for odd and 2 for even months, so May gives 1 and June 2.
    auto code = [&] {
        if (!stand.toggle)
            return 0;
        return p.fixDatum.month() % 2 == 1 ? 1 : 2;
    };
    if (!stand.belege.contains(p.belegId)) {
        stand.toggle = !stand.toggle;
        KalenderZeile kopf;
        kopf.spalte0 = p.kalenderwoche ? QStringLiteral("KW") : QString();
        kopf.text = QString::number(p.belegId);
        kopf.farbe = code();
        kopf.fett = o.deliveryMode;
        kopf.daten = LieferZeilenDaten{1, p.belegId, 0, 0};
        tag.push_back(kopf);
        KalenderZeile kunde;
        kunde.text = p.kunde;
        kunde.farbe = code();
        kunde.daten = LieferZeilenDaten{2, p.belegId, p.adresseId, 0};
        tag.push_back(kunde);
        stand.belege << p.belegId;
    }
    KalenderZeile z;
    z.spalte0 =
        p.produktionsStufe > 0 ? QString::number(p.produktionsStufe) : QStringLiteral("000");
    z.text = AktionKuerzel(p.aktion) + QStringLiteral(" / ") + p.objekt;
    z.farbe = code();
    z.daten = LieferZeilenDaten{3, p.belegId, p.id, p.barcode};
    tag.push_back(z);
}

// Valid values run from 0 to 4; anything else, such as the -1 that stands for a null field, gives
// an empty string.
QString aufgabenBuchstabe(int art) {
    static const char* const buchstaben[] = {"G", "A", "E", "W", "N"};
    return art >= 0 && art < 5 ? QString::fromLatin1(buchstaben[art]) : QString();
}

}  // namespace

QString AktionKuerzel(int aktion) {
    static const char16_t* const namen[] = {u"Werkstatt", u"Büro",     u"Extern", u"4",       u"5",
                                            u"6",         u"Sonstige", u"Fertig", u"erledigt"};
    if (aktion < 1 || aktion > 9)
        return {};
    QString k = QString::fromUtf16(namen[aktion - 1]).left(2);
    for (QChar& c : k) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return k;
}

ErinnerungsFrage ReminderFrage(const QDate& datum, const QTime& zeit, const QDateTime& jetzt) {
    const QDate heute = jetzt.date();
    if (!datum.isValid() || datum > heute)
        return {};
    // A reminder without a time counts as due for its whole day. One set for 14:00 today asks for
    // confirmation at 13:59 and warns from 14:00 on.
    const bool faellig = datum < heute || !zeit.isValid() || zeit <= jetzt.time();
    if (faellig)
        return {true, QStringLiteral("Es liegen aktuelle Erinnerungen vor!\nReminder starten?")};
    return {false,
            QStringLiteral("Für den heutigen Tag liegen Erinnerungen vor!\nReminder starten?")};
}

bool FehltageSichtbar(const WochenFilter& filter, const WochenOptionen& o, const QDate& montag) {
    if (!o.anAbMelden || !filter.fehltage)
        return false;
    if (o.viewMode != 3)
        return true;
    // The week must not have ended: with Monday the 3rd and today the 12th, the 10th is not after
    // the 12th, so nothing shows. A day count of 0 turns absences off, a negative one lifts the
    // limit, and a positive one needs Monday to be within the limit date.
    return o.anzeigeUrlaubTage != 0 && montag.addDays(7) > o.heute &&
           (o.anzeigeUrlaubTage < 0 || montag <= o.deliveryLimitDate);
}

WochenListen BuildWeek(const WochenDaten& d, const WochenFilter& f, const WochenOptionen& o) {
    WochenListen listen;
    std::array<TagesStand, 7> stand;
    const bool lieferung = o.viewMode == 2 || o.viewMode == 3;

    if (FehltageSichtbar(f, o, d.montag)) {
        for (const WochenFehltag& a : d.fehltage) {
            const int i = tagIndex(d.montag, a.datum);
            if (i >= 7)
                break;
            // The limit holds only in the delivery views, where it is computed.
            if (lieferung && o.anzeigeUrlaubTage > 0 && a.datum > o.deliveryLimitDate)
                break;
            if (a.benutzerId <= 0 || a.meldeArt != u"3" || i < 0)
                continue;
            KalenderZeile z;
            z.spalte0 = a.meldeCode + (a.zeitVon == 1 ? QStringLiteral("½") : QString());
            const auto name = nameOf(o, a.benutzerId);
            z.text = name ? *name : QString::number(a.benutzerId) + QStringLiteral(" - unbekannt");
            // Delivery views store a code that ZeilenHintergrund looks up, the appointment view a
            // colour with red in the low byte; here both end up as 0xFFEECC.
            z.farbe = lieferung ? 3 : kFehltagFarbe;
            listen[size_t(i)].push_back(z);
        }
    }

    if (f.aufgaben) {
        for (const WochenAufgabe& a : d.aufgaben) {
            const int i = tagIndex(d.montag, a.deadlineIndex);
            if (i >= 7)
                break;
            if (i < 0)
                continue;
            KalenderZeile z;
            z.spalte0 = aufgabenBuchstabe(a.art);
            if (a.statusGruppe < 6 && a.deadline.isValid()) {
                const QDate tag = d.montag.addDays(i);
                // Counts from the later of the shown day and the task's own date: shown on Monday
                // the 10th, dated the 12th and due on the 14th, it gives 2 days, not 4.
                const QDate bezug = a.datum.isValid() && a.datum > tag ? a.datum : tag;
                z.spalte0 += u'-' + core::FormatTageAbstand(int(bezug.daysTo(a.deadline)), true);
            }
            z.text = core::TextToOneLine(a.beschreibung, 50, true);
            z.farbe = lieferung ? 4 : kAufgabeFarbe;
            z.aufgabeId = a.id;
            listen[size_t(i)].push_back(z);
        }
    }

    if (o.viewMode == 1) {
        for (const WochenTermin& t : d.termine) {
            const int i = tagIndex(d.montag, t.datum);
            if (i >= 7)
                break;
            if (i < 0 || !terminSichtbar(t, f, o))
                continue;
            addTermin(listen[size_t(i)], stand[size_t(i)], t, f, o);
        }
    } else if (lieferung) {
        for (const WochenPosition& p : d.positionen) {
            const int i = tagIndex(d.montag, p.fixDatum);
            if (i >= 7)
                break;
            if (i < 0)
                continue;
            // A negative maximum turns this filter off; a stage equal to the maximum is still
            // shown.
            if (o.viewMode == 3 && o.anzeigeProdStMax >= 0 &&
                p.produktionsStufe > o.anzeigeProdStMax)
                continue;
            addPosition(listen[size_t(i)], stand[size_t(i)], p, o);
        }
    }
    return listen;
}

std::optional<int> ZeilenHintergrund(const KalenderZeile& zeile, int viewMode) {
    if (viewMode == 1) {
        // Swaps red and blue and drops the bits above the low 24: 0xCCEEFF becomes 0xFFEECC.
        const int c = zeile.farbe & 0xFFFFFF;
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    switch (zeile.farbe) {
        case 1:
            return 0xFFDDBB;
        case 2:
            return 0xDDFFBB;
        case 3:
            return 0xFFEECC;
        case 4:
            return 0xEFEFEF;
        default:
            return std::nullopt;
    }
}

}  // namespace vx::calendar
