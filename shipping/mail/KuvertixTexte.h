#pragma once

#include <QString>

namespace vx::shipping::mail {

// The mail events of the rules (1-6) and the direct mails (event 0, their kind in the second
// number).
inline constexpr int kKuvertixEreignisse = 6;

// The text of an event and its second number: for event 0 the mail kind's, else the carrier's
// (events 2-6) before the event's own.
QString GetKuvertixAktionText(int ereignis, int id2);
// A rule's display text: events 1 and 6 name the client or carrier number in front, the others
// their sender key.
QString KuvertixEreignisText(int ereignis, int id2, const QString& ida);
// The event's own text; empty outside 1-6.
QString KuvertixEreignisName(int ereignis);
// The carrier of `id2` (1 DPD, 2 UPS); empty for any other.
QString KuvertixModulName(int id2);
// Whether the event's second number is a carrier (events 2-6).
bool KuvertixEreignisMitModul(int ereignis);
// The kind of print form an event mails: 1 document forms, 8 forms without document.
int KuvertixFormularArt(int ereignis);
// Whether a direct mail of this kind is linked to the current document (kinds 1, 2, 4).
bool KuvertixArtMitBeleg(int art);

// The per-user key of the form a direct mail remembers: "QK" and the kind, for kind 1 also "_"
// and the document group.
QString KuvertixFormularSchluessel(int art, int gruppe);

// Whether an address field means "never mail": its text without blanks reads NOMAIL in any case.
bool KuvertixKeineMail(const QString& email);
// An extension of a mail file, taken from form data: 1-8 letters or digits.
bool KuvertixEndungGueltig(const QString& endung);
// The extensions of the first file-output line of a form text ("{WX mail;control}"): the mail
// file's, then the control file's (empty when it shares the mail file). Both empty without one.
struct KuvertixEndungen {
    QString mail, steuer;
};
KuvertixEndungen KuvertixFormularEndungen(const QString& formularText);

}  // namespace vx::shipping::mail
