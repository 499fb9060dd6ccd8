/*
 * Holds the texts and small fixed decisions of the mail rules, all computed from the arguments
 * without shared state. The display texts build on each other: KuvertixEreignisText puts a client
 * or sender in front of GetKuvertixAktionText, which joins carrier and event name. The name
 * functions answer an unknown number with an empty text, so callers need no range check.
 */
#include "shipping/mail/KuvertixTexte.h"

#include <QStringList>
#include <array>

namespace vx::shipping::mail {

namespace {

constexpr std::array<const char*, 6> kKuvertixEreignisTexte = {
    "Auftrag aus Web-Shop importiert",
    "Versand-Auftrag mit Beleg gebucht/exportiert",
    "Versand-Auftrag ohne Beleg gebucht/exportiert",
    "Versand-Auftrag mit Beleg rückimportiert",
    "Versand-Auftrag ohne Beleg rückimportiert",
    "Beleg nach Versand buchen",
};

constexpr std::array<const char*, 7> kKuvertixMailArten = {
    "Beleg mailen",
    "DPD-Versand-Mail mit Beleg",
    "DPD-Versand-Mail ohne Beleg",
    "UPS-Versand-Mail mit Beleg",
    "UPS-Versand-Mail ohne Beleg",
    "Guthaben-Mail",
    "gedruckt",
};

}  // namespace

QString KuvertixEreignisName(int ereignis) {
    if (ereignis < 1 || ereignis > kKuvertixEreignisse)
        return {};
    // Events count from 1 and the table from 0: event 6 reads entry 5.
    return QString::fromUtf8(kKuvertixEreignisTexte[size_t(ereignis - 1)]);
}

QString KuvertixModulName(int id2) {
    if (id2 == 1)
        return QStringLiteral("DPD");
    if (id2 == 2)
        return QStringLiteral("UPS");
    return {};
}

bool KuvertixEreignisMitModul(int ereignis) {
    return ereignis >= 2 && ereignis <= kKuvertixEreignisse;
}

// Events 3 and 5 are the two "ohne Beleg" events, so they take the forms without a document.
int KuvertixFormularArt(int ereignis) {
    return ereignis == 3 || ereignis == 5 ? 8 : 1;
}

bool KuvertixArtMitBeleg(int art) {
    return art == 1 || art == 2 || art == 4;
}

QString GetKuvertixAktionText(int ereignis, int id2) {
    if (ereignis == 0)
        return id2 >= 1 && id2 <= int(kKuvertixMailArten.size())
                   ? QString::fromUtf8(kKuvertixMailArten[size_t(id2 - 1)])
                   : QString();
    QString text;
    // Event 3 with id2 1 gives "DPD - Versand-Auftrag ohne Beleg gebucht/exportiert"; an unknown
    // carrier drops the dash as well.
    if (KuvertixEreignisMitModul(ereignis)) {
        text = KuvertixModulName(id2);
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
    }
    return text + KuvertixEreignisName(ereignis);
}

QString KuvertixEreignisText(int ereignis, int id2, const QString& ida) {
    // Event 6 names a carrier, not a client: it is shown like the other carrier events.
    if (ereignis == 1)
        return QStringLiteral("Mandant ") + QString::number(id2) + QStringLiteral(": ") +
               GetKuvertixAktionText(ereignis, id2);
    const QString text = GetKuvertixAktionText(ereignis, id2);
    return ida.isEmpty() ? text : ida + u' ' + text;
}

QString KuvertixFormularSchluessel(int art, int gruppe) {
    QString key = QStringLiteral("QK") + QString::number(art);
    // Kind 1 is remembered per document group: kind 1 with group 3 gives "QK1_3", kind 5 just
    // "QK5".
    if (art == 1)
        key += u'_' + QString::number(gruppe);
    return key;
}

bool KuvertixKeineMail(const QString& email) {
    QString t = email;
    t.remove(u' ');
    return t.compare(QStringLiteral("NOMAIL"), Qt::CaseInsensitive) == 0;
}

bool KuvertixEndungGueltig(const QString& endung) {
    if (endung.isEmpty() || endung.size() > 8)
        return false;
    // isLetterOrNumber also accepts umlauts and other scripts; the code limit narrows it to ASCII.
    // Dots and path separators fail as well.
    for (const QChar c : endung)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    return true;
}

KuvertixEndungen KuvertixFormularEndungen(const QString& formularText) {
    for (QString line : formularText.split(u'\n')) {
        line.remove(u'\r');
        if (!line.startsWith(QStringLiteral("{WX")))
            continue;
        QString rest = line.mid(3).trimmed();
        if (const qsizetype close = rest.indexOf(u'}'); close >= 0)
            rest.remove(close, 1);
        const QStringList parts = rest.split(u';');
        KuvertixEndungen e{parts.value(0).trimmed(), parts.value(1).trimmed()};
        // The same extension twice means one shared file: "{WX eml;eml}" gives mail "eml" and an
        // empty control extension.
        if (e.steuer == e.mail)
            e.steuer.clear();
        return e;
    }
    return {};
}

}  // namespace vx::shipping::mail
