/*
 * Builds one line of an accounting export from the records in its context. GetFibuSatz resets the
 * state and calls bauen, which looks up the payment terms of a document and then takes the IBM or
 * the DATEV path. The DATEV path gathers the values by kind of line, checks currency and address,
 * finds the counter account and joins the fields. The steps share the line's values through l_,
 * the account pair through the context and the failure flag ok_, so their order matters. Lookup
 * cursors keep their position from line to line.
 */
#include "accounting/fibu/FibuSatz.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegTexte.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QStringList>
#include <exception>

namespace vx::accounting::fibu {

namespace {

using db::Table;

constexpr int kTextLaenge = 30;
constexpr int kArtBarverkauf = 6;

// A record that is not set in the context reads as an empty value, which the helpers below turn
// into an empty text, 0, no account or an invalid date.
QVariant satzWert(Table* t, const QString& name) {
    return t ? t->fieldByName(name).value() : QVariant();
}

QVariant satzWert(Table* t, const char* name) {
    return satzWert(t, QString::fromLatin1(name));
}

QString satzText(Table* t, const char* name) {
    return satzWert(t, name).toString();
}

int satzZahl(Table* t, const char* name) {
    return satzWert(t, name).toInt();
}

// An account as its column holds it; none (empty or 0) gives an empty text.
QString kontoText(const QVariant& v) {
    // A text that is no number converts to 0 and so counts as no account too.
    if (v.isNull() || v.toLongLong() == 0)
        return {};
    return QString::number(v.toLongLong());
}

// A tax key; only an empty column gives an empty text.
QString schluesselText(const QVariant& v) {
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// FibuDatum writes an invalid date as an empty field, and the tax date takes it as not yet set.
QDate satzDatum(const QVariant& v) {
    return v.isNull() ? QDate() : v.toDate();
}

// Two decimals, a decimal comma whatever the locale.
QString betragText(double betrag) {
    // asprintf writes a point in any locale, so swapping that one character is enough: 1234.5
    // becomes "1234,50". The trim removes the padding to 12 places.
    QString s = QString::asprintf("%12.2f", betrag).trimmed();
    s.replace(u'.', u',');
    return s;
}

QString prozentFeld(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("0");
    QString s = QString::number(v.toDouble(), 'f', 6);
    // Zeros go only while a point is left, so whole numbers keep theirs: 2.5 becomes "2.500000"
    // and then "2,5", while 10 becomes "10.000000", "10." and then "10".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    s.replace(u'.', u',');
    return s;
}

QString inAnfuehrung(const QString& s) {
    return u'"' + s + u'"';
}

}  // namespace

// 5 March 2024 gives "050324" in the short form and "05032024" in the long one; an invalid date
// gives an empty text.
QString FibuDatum(bool kurz, const QDate& datum) {
    if (!datum.isValid())
        return {};
    return datum.toString(kurz ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
}

// One cursor for each lookup table, kept as long as the builder, because a remembered position is
// of use only on the cursor that holds it.
struct FibuSatzBauer::Cursoren {
    explicit Cursoren(TDatenModul& dm)
        : bedingungen(printforms::ownCursor(*dm.TZahlungsbedingungen)),
          waehrungen(printforms::ownCursor(*dm.TWaehrungen)),
          adressen(printforms::ownCursor(*dm.TAdressen)),
          mwst(printforms::ownCursor(*dm.TMwStSaetze)),
          posten(printforms::ownCursor(*dm.TOffenePosten)),
          buchungen(printforms::ownCursor(*dm.TZahlungBuchungen)) {}
    std::unique_ptr<Table> bedingungen, waehrungen, adressen, mwst, posten, buchungen;

    // Positions `t` on the record whose `feld` holds `wert`, unless it stands there already and
    // the table saw no save since: the lines of an export look the same few currencies, rates
    // and addresses up again and again.
    struct Gemerkt {
        // The value last looked up, the table's stamp right after that search and whether it was
        // found.
        QVariant wert;
        quint64 stamp = 0;
        bool gefunden = false;
    };
    bool auf(Table& t, Gemerkt& g, const QString& feld, const QVariant& wert) {
        // The field is compared as well as the remembered value, since the cursor may have been
        // moved in between. A failed search is not reused: the same value is looked up again next
        // time.
        if (g.gefunden && g.wert == wert && t.currentStamp() == g.stamp && !t.eof() &&
            t.fieldByName(feld).value() == wert)
            return true;
        g.gefunden = t.locate(feld, {wert});
        g.wert = wert;
        g.stamp = t.currentStamp();
        return g.gefunden;
    }
    // The settlements have no entry here, as they are read through a range and not by a single
    // key.
    Gemerkt bedingung, waehrung, adresse, satz, posten_;
};

// The values of one line as its steps gather them.
struct FibuSatzBauer::Lauf {
    // A copy of the request, so that the helpers reach the kind, slot and VAT code of the line
    // through l_.
    FibuSatzArt a;
    QDate buchDatum;
    QDate steuerDatum;  // invalid: not yet set
    int adresse = 0;
    QString waehrung;
    QString skonto;
    QString text;
    // Put before the text at the very end, when the text is final.
    QString prefix;
    QString belegfeld1, belegfeld2;
    // The tax key that belongs to the counter account; it is set together with that account.
    QString bu;
    QString konto;
    QString betrag;
    QChar vorzeichen;
    // True only while the terms cursor stands on this document's payment terms; the discount must
    // not be read from it otherwise.
    bool bedingungGefunden = false;
};

FibuSatzBauer::FibuSatzBauer(FibuSatzKontext& kontext)
    : k_(kontext), c_(std::make_unique<Cursoren>(kontext.dm)) {}

// Defined here because Cursoren is a complete type only in this file, which the unique_ptr needs
// to delete it.
FibuSatzBauer::~FibuSatzBauer() = default;

// The names must keep the order in which datev() joins its fields. SollHabenUmsatz drops the sign
// column, leaving 13 columns instead of 14, and SollHabenKonto renames the two account columns.
QString FibuSatzBauer::GetFibuKopfzeile() const {
    const QString& m = k_.lauf.FibuMaske();
    QStringList namen{QStringLiteral("Waehrung")};
    if (!k_.fibu.SollHabenUmsatz)
        namen << QStringLiteral("Soll_Haben");
    namen << QStringLiteral("Umsatz") << QStringLiteral("BU")
          << (k_.fibu.SollHabenKonto ? QStringLiteral("KontoHaben") : QStringLiteral("Gegenkonto"))
          << QStringLiteral("Belegfeld1") << QStringLiteral("Belegfeld2") << QStringLiteral("Datum")
          << (k_.fibu.SollHabenKonto ? QStringLiteral("KontoSoll") : QStringLiteral("Konto"))
          << QStringLiteral("Kostfeld1") << QStringLiteral("Kostfeld2")
          << QStringLiteral("Kostmenge") << QStringLiteral("Skonto")
          << QStringLiteral("Buchungstext");
    QString zeile = m + namen.join(k_.lauf.FibuFeldTrenner()) + m;
    // The link column is appended apart with the raw separator and its own mask, just as datev()
    // appends its value.
    if (k_.fibu.DateiLink)
        zeile += k_.lauf.TrennerFibu + m + QStringLiteral("DateiLink") + m;
    return zeile;
}

// Clears ok_ and so fails the line even when the calling step goes on. For a document line the box
// also names the document's group and number; outside a line l_ is null and the text stands alone.
void FibuSatzBauer::FibuFehler(const QString& text) {
    ok_ = false;
    QString meldung = text;
    if (l_ && l_->a.Art == 1)
        meldung += u'\n' + documents::BelegGruppeName(satzZahl(k_.beleg, "GruppeID")) + u' ' +
                   satzText(k_.beleg, "ID");
    ui::showError(QStringLiteral("Fibu: ") + meldung);
}

QString FibuSatzBauer::FibuMandantKonto(int wert, const QString& bezeichnung) {
    if (wert == 0) {
        FibuFehler(QStringLiteral("In der Einstellungen zum Mandanten ist kein Fibu-Konto für ") +
                   bezeichnung + QStringLiteral(" hinterlegt!"));
        return {};
    }
    return QString::number(wert);
}

// Finds an account of the line's VAT code for purchase or sale and, as a side effect, puts its tax
// key into the line. `buchstaben` is the middle of the column name: "K" for the normal account,
// "Sk" for the discount account. An unknown code or an empty account is reported and gives an
// empty text.
QString FibuSatzBauer::FibuKontoAusMwSt(const QString& buchstaben) {
    const int id = l_ ? l_->a.MwStSatzID : -1;
    const bool einkauf = l_ && l_->a.Einkauf;
    Table& m = *c_->mwst;
    if (!c_->auf(m, c_->satz, QStringLiteral("ID"), id)) {
        FibuFehler(QStringLiteral("Umsatzsteuer-Kennung ") + QString::number(id) +
                   QStringLiteral(" nicht gefunden!"));
        return {};
    }
    const QDate ab = satzDatum(m.fieldByName(QStringLiteral("AbDatum")).value());
    const QDate steuer = l_ ? l_->steuerDatum : QDate();
    // The new accounts hold from AbDatum on, that day included: with 1 July, a tax date of 1 July
    // takes them and 30 June does not. If either date is invalid, the accounts without "Neu" are
    // used.
    const QString neu =
        ab.isValid() && steuer.isValid() && ab <= steuer ? QStringLiteral("Neu") : QString();
    const QString seite = einkauf ? QStringLiteral("EK") : QStringLiteral("VK");
    // "K" on the sales side gives FiBuKontoVK, its key FiBuKontoVKBU; with the new accounts they
    // are FiBuKontoVKNeu and FiBuKontoVKBUNeu.
    const QString stamm = QStringLiteral("FiBu") + buchstaben + QStringLiteral("onto") + seite;
    const QString konto = kontoText(m.fieldByName(stamm + neu).value());
    if (konto.isEmpty())
        FibuFehler(QStringLiteral("In Umsatzsteuer-Kennung ") + QString::number(id) +
                   QStringLiteral(" ist kein Fibu-") +
                   (buchstaben == u"Sk" ? QStringLiteral("Skonto-") : QString()) +
                   (einkauf ? QStringLiteral("Konto für den Einkauf hinterlegt!")
                            : QStringLiteral("Konto für den Verkauf hinterlegt!")));
    if (l_)
        l_->bu = schluesselText(m.fieldByName(stamm + QStringLiteral("BU") + neu).value());
    return konto;
}

// The caller may use `satz` only when this returns true. Exceptions end here: an aborted database
// action gives a quiet false, others are reported with the kind of line.
bool FibuSatzBauer::GetFibuSatz(QString& satz, const FibuSatzArt& art) {
    satz.clear();
    ok_ = true;
    bool ergebnis = false;
    try {
        // Both are needed, as a helper can clear ok_ without stopping the step that called it.
        ergebnis = bauen(satz, art) && ok_;
    } catch (const db::Aborted&) {
        ergebnis = false;
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("GetFibuSatz"), QString::number(art.Art),
                          QString::fromUtf8(e.what()));
        ergebnis = false;
    }
    // The line's values lived on the stack of bauen(), so the pointer to them must not outlast it.
    l_ = nullptr;
    // The link belongs to one line; left standing, it would appear in the next one too.
    k_.FibuDateiLink.clear();
    return ergebnis;
}

bool FibuSatzBauer::bauen(QString& satz, const FibuSatzArt& art) {
    Lauf l;
    l.a = art;
    // From here on FibuFehler and FibuKontoAusMwSt know which line they work for.
    l_ = &l;
    const int format = k_.lauf.FibuFormat;
    // Only DATEV (1) and IBM (2) lines are built here; another format gives false without a box.
    if (format != 1 && format != 2)
        return false;
    if (art.Art == 1) {
        // A document without payment terms is accepted. Terms that are named but not found fail
        // the line, except for a cancellation, which goes on without a discount.
        const QString key = satzText(k_.beleg, "ZahlungsbedingungIDa");
        if (!key.isEmpty()) {
            l.bedingungGefunden =
                c_->auf(*c_->bedingungen, c_->bedingung, QStringLiteral("IDa"), key);
            if (!l.bedingungGefunden && !art.Storno) {
                FibuFehler(QStringLiteral("Zahlungsbedingung ") + inAnfuehrung(key) +
                           QStringLiteral(" nicht gefunden!"));
                return false;
            }
        }
    }
    // The IBM line gets the terms cursor only when it stands on the right record, otherwise null.
    if (format == 2)
        return ibm(satz, art, l.bedingungGefunden ? c_->bedingungen.get() : nullptr);
    return datev(satz, l);
}

// Keeps a text from breaking the field structure. With the separator ";" and no mask, "Meier;
// Sohn" becomes "Meier Sohn".
QString FibuTextRein(const FibuLauf& lauf, QString s) {
    const QString trenner = lauf.FibuFeldTrenner().left(1);
    const QString& maske = lauf.FibuMaske();
    if (!trenner.isEmpty())
        s.remove(trenner.at(0));
    if (!maske.isEmpty())
        s.remove(maske.at(0));
    // The pair goes first, so that a Windows line break becomes one space and not two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

QString FibuSatzBauer::rein(QString s) const {
    return FibuTextRein(k_.lauf, std::move(s));
}

// Looks through the settlements of the payment for the first one whose open item has an account,
// and takes that as counter account. It needs an empty k_.Gegenkonto, since the loop ends as soon
// as one is set.
void FibuSatzBauer::gegenkontoAusBuchungen(Lauf& l) {
    Table& zb = *c_->buchungen;
    const QVariant zahlungId = satzWert(k_.zahlung, "ID");
    zb.setRange({zahlungId}, {zahlungId});
    // Lifts the range on leaving, also when a read throws, because the cursor is used again for
    // later payments.
    struct Bereich {
        Table& t;
        ~Bereich() { t.cancelRange(); }
    } bereich{zb};
    const double betrag = satzWert(k_.zahlung, "Betrag").toDouble();
    for (zb.first(); !zb.eof() && k_.Gegenkonto.isEmpty(); zb.next()) {
        const int opId = zb.fieldByName(QStringLiteral("OffenePostenID")).asInteger();
        // Settlements with an ID of 0 or below point to no open item and are passed over.
        if (opId <= 0 || !c_->auf(*c_->posten, c_->posten_, QStringLiteral("ID"), opId))
            continue;
        k_.Gegenkonto = kontoText(c_->posten->fieldByName(QStringLiteral("DebKredKonto")).value());
        // The document number is given only if this settlement covers the payment: 100.00 against
        // 100.00 does, 60.00 leaves 40.00 open and does not.
        if (betrag - zb.fieldByName(QStringLiteral("Betrag")).asFloat() < 0.01)
            l.belegfeld1 = c_->posten->fieldByName(QStringLiteral("BelegID")).asString();
    }
}

// Fills the line's values from the records of its kind: 1 document, 2 payable, 3 payment, 4 open
// item paid by the client. False means an unknown kind; a failed account search shows in ok_
// alone.
bool FibuSatzBauer::quelle(Lauf& l) {
    const FibuSatzArt& a = l.a;
    const core::FibuIni& f = k_.fibu;
    switch (a.Art) {
        case 1: {
            Table* b = k_.beleg;
            l.skonto =
                l.bedingungGefunden
                    ? prozentFeld(
                          c_->bedingungen->fieldByName(QStringLiteral("SkontoProzent")).value())
                    : QStringLiteral("0");
            l.waehrung = satzText(b, "WaehrungIDa");
            l.adresse = satzZahl(b, "AdresseID");
            l.buchDatum = satzDatum(satzWert(b, "Belegdatum"));
            l.belegfeld1 = satzText(b, "ID");
            l.konto = kontoText(satzWert(b, "DebKredKonto"));
            // A cash sale may have no customer account; BarverkaufKonto then supplies one, and its
            // failure fails the line.
            if (l.konto.isEmpty() && satzZahl(b, "ArtID") == kArtBarverkauf) {
                if (const std::optional<QString> konto =
                        BarverkaufKonto(k_.lauf, satzZahl(b, "GruppeID"), satzText(b, "ID")))
                    l.konto = *konto;
                else
                    ok_ = false;
            }
            // Option 0 takes Zeile2 alone, option 1 puts match code and address number before it,
            // as in "MEIER 1001 Fenster". Other values leave the text empty.
            if (f.BuchTextLang == 0)
                l.text = rein(satzText(b, "Zeile2")).left(kTextLaenge);
            else if (f.BuchTextLang == 1)
                l.text = rein(satzText(b, "Matchcode") + u' ' + satzText(b, "AdresseID") + u' ' +
                              satzText(b, "Zeile2"))
                             .left(kTextLaenge);
            break;
        }
        case 2: {
            Table* op = k_.posten;
            const QVariant skonto = satzWert(op, "SkontoProzent");
            l.skonto = skonto.isNull() ? QStringLiteral("0") : prozentFeld(skonto);
            l.waehrung = satzText(op, "WaehrungIDa");
            l.adresse = satzZahl(op, "AdresseID");
            l.buchDatum = satzDatum(satzWert(op, "BelegDatum"));
            l.konto = kontoText(satzWert(op, "DebKredKonto"));
            l.text = rein(satzText(op, "Bemerkung"));
            // The document fields: the number reduced to its digits, or without separator.
            QString nummer = satzText(op, "BelegNummer");
            // Keeps the digits and drops leading zeros: "RE-0012/7" becomes "00127" and then
            // "127". A number without digits ends up empty.
            if (f.BelegNr) {
                QString ziffern;
                for (QChar c : nummer)
                    if (c >= u'0' && c <= u'9')
                        ziffern += c;
                while (ziffern.startsWith(u'0'))
                    ziffern.remove(0, 1);
                nummer = ziffern;
            } else {
                nummer = rein(nummer);
            }
            // With option 1 both numbers get a document field of their own; otherwise the running
            // number goes before the text, for example "57-".
            if (f.BelegFeldOption == 1) {
                l.belegfeld2 = nummer;
                l.belegfeld1 = satzText(op, "LfdNr");
            } else {
                l.belegfeld1 = nummer;
                l.prefix = satzText(op, "LfdNr") + u'-';
            }
            break;
        }
        case 3: {
            Table* z = k_.zahlung;
            l.skonto = QStringLiteral("0");
            l.waehrung = k_.MandantWaehrung;
            l.adresse = satzZahl(z, "AdresseID");
            // Address 1001 gives "1001 ", or "1001 BEZ " for a payment of type BEZ.
            l.prefix = QString::number(l.adresse) + u' ';
            if (satzText(z, "ZahlungsArtIDa") == u"BEZ")
                l.prefix += QStringLiteral("BEZ ");
            // The accounts of the line before must go, or the search through the settlements would
            // not start.
            k_.Konto.clear();
            k_.Gegenkonto.clear();
            switch (a.Unterart) {
                case 1:
                    l.buchDatum = satzDatum(satzWert(z, "Datum"));
                    l.konto = kontoText(satzWert(z, "KontoID"));
                    l.text = rein(satzText(z, "Bemerkung"));
                    gegenkontoAusBuchungen(l);
                    break;
                case 2: {
                    Table* b = k_.beleg;
                    l.buchDatum = satzDatum(satzWert(z, "Datum"));
                    l.belegfeld1 = satzText(b, "ID");
                    // Must be set before FibuKontoAusMwSt below: the VAT accounts follow the date
                    // of the document, not that of the payment.
                    l.steuerDatum = satzDatum(satzWert(b, "Belegdatum"));
                    const int zone = satzZahl(b, "FiBuZone");
                    if (zone == 1)
                        l.konto = kontoText(f.VKSkontoEU);
                    else if (zone == 2)
                        l.konto = kontoText(f.VKSkontoWelt);
                    else
                        l.konto = FibuKontoAusMwSt(QStringLiteral("Sk"));
                    k_.Gegenkonto = kontoText(satzWert(b, "DebKredKonto"));
                    break;
                }
                case 3: {
                    l.buchDatum = satzDatum(satzWert(k_.zahlungBuchung, "Datum"));
                    // With another ID the account stays empty, and datev() marks the line in its
                    // text.
                    const int opId = satzZahl(k_.zahlungBuchung, "OffenePostenID");
                    if (opId == -1)
                        l.konto = kontoText(f.K1);
                    else if (opId == -2)
                        l.konto = kontoText(f.K2);
                    break;
                }
                case 4:
                    l.buchDatum = satzDatum(satzWert(k_.zahlungBuchung, "Datum"));
                    l.konto = kontoText(satzWert(k_.zahlungBuchung, "FiBuKonto"));
                    break;
                default:
                    break;
            }
            break;
        }
        case 4: {
            Table* op = k_.posten;
            l.skonto = QStringLiteral("0");
            l.waehrung = k_.MandantWaehrung;
            l.adresse = satzZahl(op, "AdresseID");
            // These lines carry the day of the run, not the date of the item.
            l.buchDatum = core::Clock::today();
            l.belegfeld1 = satzText(op, "LfdNr");
            l.konto = a.Unterart == 2 ? FibuKontoAusMwSt(QStringLiteral("Sk"))
                                      : kontoText(satzWert(k_.mandantBank, "ID"));
            break;
        }
        default:
            return false;
    }
    return true;
}

// Sets k_.Gegenkonto by the first source that applies. Payments try their settlements, the pool
// and then the address; kind 4 takes the item's account. Documents and payables prefer the special
// account of the address, then the payable's own slot account on the purchase side, then the
// account of the zone or VAT code.
void FibuSatzBauer::gegenkonto(Lauf& l, Table& ad, int zone) {
    const FibuSatzArt& a = l.a;
    const QString name1 = ad.fieldByName(QStringLiteral("Name1")).asString();
    // Drops a key that the search for a discount account left behind; the line carries the key of
    // its counter account or none.
    l.bu.clear();
    // The slot becomes part of a column name, and own accounts are read for slots 1 to 5 only.
    const bool slotZiffer = a.Slot >= u'1' && a.Slot <= u'5';
    if (a.Art == 3) {
        if (k_.Gegenkonto.isEmpty())
            gegenkontoAusBuchungen(l);
        if (k_.Gegenkonto.isEmpty() && k_.KontoPool && k_.SammelDebKto > 1 && k_.sammelDebKonto) {
            // The pool account is chosen by the first four characters of the name (setting 2) or
            // of the match code (higher settings).
            const QString quelle = k_.SammelDebKto == 2
                                       ? name1
                                       : ad.fieldByName(QStringLiteral("MatchCode")).asString();
            const int pool = k_.sammelDebKonto(quelle.left(4));
            if (pool > 0)
                k_.Gegenkonto = QString::number(pool);
        }
        if (k_.Gegenkonto.isEmpty())
            k_.Gegenkonto = kontoText(ad.fieldByName(QStringLiteral("DebitorenKonto")).value());
    } else if (a.Art == 4) {
        k_.Gegenkonto = kontoText(satzWert(k_.posten, "DebKredKonto"));
    } else if (const QString sonder =
                   kontoText(ad.fieldByName(a.Einkauf ? QStringLiteral("FibuSonderkontoEK")
                                                      : QStringLiteral("FibuSonderkontoVK"))
                                 .value());
               !sonder.isEmpty()) {
        k_.Gegenkonto = sonder;
    } else if (a.Einkauf) {
        const QString eigenes =
            a.Art == 2 && slotZiffer
                ? kontoText(satzWert(k_.posten, QStringLiteral("FiBuKonto") + a.Slot))
                : QString();
        if (!eigenes.isEmpty()) {
            k_.Gegenkonto = eigenes;
            // An account of its own brings its own tax key, so the key of the VAT code is not
            // used.
            l.bu = schluesselText(satzWert(k_.posten, QStringLiteral("FiBuKontoBU") + a.Slot));
        } else {
            k_.Gegenkonto = FibuKontoAusMwSt(QStringLiteral("K"));
        }
    } else if (zone == 1) {
        k_.Gegenkonto = FibuMandantKonto(k_.FiBuKontoVKEU, QStringLiteral("Verkauf EU"));
    } else if (zone == 2) {
        k_.Gegenkonto = FibuMandantKonto(k_.FiBuKontoVKWelt, QStringLiteral("Verkauf Welt"));
    } else {
        k_.Gegenkonto = FibuKontoAusMwSt(QStringLiteral("K"));
    }
}

// The amount without the sign of the booking. A payable adds net and tax of its slot; kinds 3 and
// 4 take the cents of the context, so 12345 gives 123.45.
double FibuSatzBauer::betrag(const FibuSatzArt& a) const {
    if (a.Art == 2)
        return satzWert(k_.posten, QStringLiteral("Netto") + a.Slot).toDouble() +
               satzWert(k_.posten, QStringLiteral("MwSt") + a.Slot).toDouble();
    if (a.Art != 1)
        return k_.BetragCent / 100.0;
    Table* b = k_.beleg;
    const double abschlag = satzWert(b, "AbschlagNetto").toDouble();
    if (a.MwStSatzID == -1)
        return satzWert(b, "BetragNetto").toDouble() - abschlag;
    // With gross prices the position sum already holds the tax. Otherwise, 1000 net plus 190 tax
    // in slot 1, less a down payment of 200 plus 38, gives 952.
    double summe = satzWert(b, QStringLiteral("MwStPosSumme") + a.Slot).toDouble();
    if (satzWert(b, "Bruttopreise").toBool())
        return summe;
    summe += satzWert(b, QStringLiteral("MwStBetrag") + a.Slot).toDouble();
    // Down payments come off the first slot only.
    if (a.Slot == u'1' && abschlag != 0)
        summe -= abschlag + satzWert(b, "AbschlagMwSt").toDouble();
    return summe;
}

bool FibuSatzBauer::datev(QString& satz, Lauf& l) {
    const FibuSatzArt& a = l.a;
    const core::FibuIni& f = k_.fibu;
    const QString& maske = k_.lauf.FibuMaske();
    if (!quelle(l))
        return false;
    // Copied only after quelle(), which empties k_.Konto for payments.
    k_.Konto = l.konto;

    // The tax date decides between the current and the new accounts of a VAT code.
    if (!l.steuerDatum.isValid())
        l.steuerDatum = l.buchDatum;

    // The currency.
    Table& w = *c_->waehrungen;
    if (!c_->auf(w, c_->waehrung, QStringLiteral("IDa"), l.waehrung)) {
        FibuFehler(QStringLiteral("Währung ") + inAnfuehrung(l.waehrung) +
                   QStringLiteral(" nicht gefunden!"));
        return false;
    }
    // The line carries this abbreviation and not the client's own currency key, so an empty one
    // fails it.
    const QString international = w.fieldByName(QStringLiteral("InternationalIDa")).asString();
    if (international.isEmpty()) {
        FibuFehler(QStringLiteral("Bei der Währung ") + inAnfuehrung(l.waehrung) +
                   QStringLiteral(" ist keine internationale Abkürzung hinterlegt!"));
        return false;
    }

    // The address.
    Table& ad = *c_->adressen;
    if (!c_->auf(ad, c_->adresse, QStringLiteral("ID"), l.adresse)) {
        ok_ = false;
        ui::showError(QStringLiteral("Adresse Nummer ") + QString::number(l.adresse) +
                      QStringLiteral(" nicht gefunden!"));
        return false;
    }
    const QString name1 = ad.fieldByName(QStringLiteral("Name1")).asString();
    // The texts that need the name of the address can be set only now that its record is found.
    if (a.Einkauf) {
        if (a.Art == 2 && k_.Sorvanta && l.text.isEmpty())
            l.text = rein(name1).left(kTextLaenge);
        else if (a.Art == 4) {
            if (f.BuchTextLang == 0)
                l.text = rein(name1).left(kTextLaenge);
            else if (f.BuchTextLang == 1)
                l.text = rein(satzText(k_.posten, "MatchCode") + u' ' +
                              satzText(k_.posten, "AdresseID") + u' ' + name1)
                             .left(kTextLaenge);
            else
                l.text.clear();
        }
    }
    if (ad.fieldByName(QStringLiteral("LandIDa")).asString().isEmpty()) {
        FibuFehler(QStringLiteral("Die Adresse Nummer ") + QString::number(l.adresse) +
                   QStringLiteral(" hat keine Länderkennung!"));
        return false;
    }

    // The zone: domestic, EU, other countries.
    const int zone = a.Einkauf || a.Art == 3 || a.Art == 4 ? 0 : satzZahl(k_.beleg, "FiBuZone");
    // Purchases, payments and kind 4 count as zone 0, so this holds for a purchase without a VAT
    // code as well. A subtype other than 0 is let through.
    if (a.Unterart == 0 && a.MwStSatzID == -1 && zone == 0 && k_.UmsatzsteuerSystem == 0) {
        FibuFehler(QStringLiteral("Inlandbelege ohne Umsatzsteuer nicht zulässig!"));
        return false;
    }

    // The counter account; a failure up to here ends the line.
    gegenkonto(l, ad, zone);
    if (!ok_)
        return false;
    l.betrag = betragText(betrag(a));

    // The sign.
    const bool haben = a.Einkauf ? f.ERHaben : f.ARHaben;
    // A cancellation turns the sign and so does a credit note, so the two together cancel out:
    // with ARHaben an invoice gets "+", a credit note "-" and a cancelled credit note "+" again.
    if (a.Gutschrift == a.Storno)
        l.vorzeichen = haben ? u'+' : u'-';
    else
        l.vorzeichen = haben ? u'-' : u'+';

    // Options and assembly.
    if (f.SollHabenKonto && a.Einkauf)
        std::swap(k_.Konto, k_.Gegenkonto);
    // The text is cut after the prefix is added, so a long text loses its end and not the number
    // in front.
    if (!l.prefix.isEmpty())
        l.text = QString(l.prefix + l.text).left(kTextLaenge);
    // The value is emptied but the column stays, so that the text keeps its place.
    if (!k_.Sorvanta)
        l.skonto.clear();
    // A line without one of its accounts is still written; its text then shows the address, such
    // as "===== 1001 =====".
    if (k_.Konto.isEmpty() || k_.Gegenkonto.isEmpty())
        l.text = QStringLiteral("===== ") + QString::number(l.adresse) + QStringLiteral(" =====");

    // The order matches GetFibuKopfzeile. SollHabenUmsatz joins sign and amount into one field,
    // "+119,00", instead of two.
    QStringList felder{international};
    if (f.SollHabenUmsatz)
        felder << l.vorzeichen + l.betrag;
    else
        felder << QString(l.vorzeichen) << l.betrag;
    // The three empty fields hold the places of Kostfeld1, Kostfeld2 and Kostmenge.
    felder << l.bu << k_.Gegenkonto << l.belegfeld1 << l.belegfeld2 << FibuDatum(false, l.buchDatum)
           << k_.Konto << QString() << QString() << QString() << l.skonto << l.text;
    // The separator already closes one masked field and opens the next, so the mask is added just
    // at the two ends.
    satz = maske + felder.join(k_.lauf.FibuFeldTrenner()) + maske;
    if (f.DateiLink)
        satz += k_.lauf.TrennerFibu + maske + rein(k_.FibuDateiLink) + maske;
    return true;
}

}  // namespace vx::accounting::fibu
