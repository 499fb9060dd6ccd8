/*
 * Writes the lines of a mail-merge control file from the address table and the contact-person
 * table. SteuerdateiLauf drives a run: it prepares the person table, walks the addresses, hands
 * each current record to ExportSteuerdateiAddress and closes the file. That method fills one Zeile
 * per qualifying address and passes it to the line writer, either as it is or as a copy altered
 * for a contact person. open has to come first, since it sets the separator, quote and couple mode
 * that every later value depends on.
 */
#include "addresses/mailmerge/SteuerdateiExport.h"

#include "addresses/AddressTexts.h"
#include "addresses/LetterTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/tools/NameText.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <array>

namespace vx::addresses {

namespace {

// The order is the column order of the file and must match the indexes used for Zeile::wert: entry
// 6, "ZuHaenden", heads wert[6]. The last four names appear in the couple layout only.
const char* const kHeader[] = {"Nummer",    "Debitorenkonto", "Kreditorenkonto",
                               "Anrede",    "Name1",          "Name2",
                               "ZuHaenden", "Straße",         "Plz",
                               "Ort",       "Land",           "Telefon",
                               "Fax",       "Briefanrede",    "Mobil",
                               "eMail",     "Name1Index",     "BriefanredeEr",
                               "MobilEr",   "eMailEr",        "Name2Index"};
constexpr int kColumns = 17;
constexpr int kPaarColumns = 21;

QString text(db::Table& t, const char* field) {
    return t.fieldByName(QString::fromLatin1(field)).asString();
}

}  // namespace

// The values of one line by column (1 .. 21 at 0 .. 20); a couple's last column is left out
// entirely when it is no couple.
struct SteuerdateiExport::Zeile {
    std::array<QString, kPaarColumns> wert;
    bool paar = false;
};

QStringList SteuerdateiExport::headerNames(bool paarAnrede) {
    QStringList names;
    for (int i = 0; i < (paarAnrede ? kPaarColumns : kColumns); ++i)
        names << QString::fromUtf8(kHeader[i]);
    return names;
}

QString SteuerdateiExport::SteuerdateiFeld(const QString& value) const {
    QString v = value;
    // The pair goes first so that a Windows line end gives one blank: "a\r\nb" becomes "a b", not
    // "a" and "b" with two blanks between.
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    if (quote_.isEmpty()) {
        // Without a quote nothing could mark a separator as part of the value, so "A;B" is written
        // as "AB" when the semicolon separates.
        v.remove(separator_);
        return v;
    }
    // With the double quote, the value 5" Rohr becomes "5"" Rohr", and an empty value still yields
    // the two outer quotes.
    v.replace(quote_, quote_ + quote_);
    return quote_ + v + quote_;
}

bool SteuerdateiExport::open(const QString& path, const SteuerdateiOptionen& options,
                             bool paarAnrede) {
    // All of this is set before the header, which already goes through SteuerdateiFeld; the
    // counters and placed_ start afresh because one exporter can serve several runs.
    options_ = options;
    separator_ = options.separator();
    quote_ = options.quote();
    paar_ = paarAnrede;
    lines_ = 0;
    logLines_ = 0;
    placed_ = false;
    if (!file_.open(path))
        return false;
    QStringList header;
    for (const QString& name : headerNames(paar_))
        header << SteuerdateiFeld(name);
    file_.writeLine(header.join(separator_));
    if (!file_.failed())
        return true;
    file_.finish(false);
    return false;
}

void SteuerdateiExport::SteuerdateiZeile(batch::JobContext& job, const Zeile& z) {
    job.Step();
    QString line;
    for (int i = 0; i < 13; ++i)
        line += SteuerdateiFeld(z.wert[size_t(i)]) + separator_;
    if (paar_) {
        // These seven columns each end with a separator, so a line without a couple still has 20
        // separators and an empty last field, matching the 21 header names.
        for (int i = 13; i < 20; ++i)
            line += SteuerdateiFeld(z.wert[size_t(i)]) + separator_;
        if (z.paar)
            line += SteuerdateiFeld(z.wert[20]);
    } else {
        QStringList rest;
        for (int i = 13; i < kColumns; ++i)
            rest << SteuerdateiFeld(z.wert[size_t(i)]);
        line += rest.join(separator_);
    }
    file_.writeLine(line);
    ++lines_;
}

// z is taken by value: what is changed for one person stays in this copy, and the next person
// starts again from the address's own values.
void SteuerdateiExport::SteuerdateiAnsprechpartner(batch::JobContext& job, Zeile z,
                                                   db::Table& person) {
    const std::optional<AnredeTexte> a = anredeTexte(dm_, text(person, "AnredeIDa"));
    z.wert[6] = zuHaendenText(dm_, person, a ? a->anrede : QString());
    z.wert[13] = a ? core::FillNamePlaceholders(text(person, "Name"), a->briefanrede) : QString();
    // The line now speaks to one person, so the couple's second salutation must not remain.
    z.wert[17].clear();
    SteuerdateiZeile(job, z);
}

bool SteuerdateiExport::ExportSteuerdateiAddress(batch::JobContext& job) {
    db::Table& adresse = *dm_.TAdressen;
    const auto flag = [&adresse](const char* field) {
        return adresse.fieldByName(QString::fromLatin1(field)).asBoolean();
    };
    // A record that fails a test answers the job's flag, not false, because false would end the
    // loop in SteuerdateiLauf. It still counts as visited there.
    if ((options_.nurWerbepost && !flag("Mail")) ||
        (options_.nieAnschreiben && flag("NieAnschreiben")) ||
        !options_.kontaktFormErlaubt(
            adresse.fieldByName(QStringLiteral("KontaktForm")).asInteger()))
        return job.jobOk();

    const QString id = text(adresse, "ID");
    const QString name1 = text(adresse, "Name1");
    const QString name2 = text(adresse, "Name2");
    const std::optional<AnredeTexte> anrede = anredeTexte(dm_, text(adresse, "AnredeIDa"));
    Zeile z;
    // True only when anrede holds a value; the dereference for column 17 relies on this.
    z.paar = paar_ && anrede && anrede->paarAnrede;
    if (z.paar && (name1.isEmpty() || name2.isEmpty())) {
        // Only a notice, the address is exported all the same. A count above zero later sends the
        // summary to the log instead of a message box.
        job.AddLine(id + QStringLiteral(" - Paar-Anrede zugewiesen, aber nur ein Name vorhanden"));
        ++logLines_;
    }
    auto& w = z.wert;
    w[0] = id;
    w[1] = text(adresse, "DebitorenKonto");
    w[2] = text(adresse, "KreditorenKonto");
    w[3] = anrede ? anrede->anrede : QString();
    if (z.paar) {
        const auto [erste, zweite] = NamenVerbinden(name1, name2);
        w[4] = erste;
        w[5] = zweite;
    } else {
        w[4] = Name1Umgestellt(name1);
        w[5] = name2;
    }
    w[7] = text(adresse, "Strasse");
    w[8] = text(adresse, "Plz");
    w[9] = text(adresse, "Ort");
    w[10] = landFuerAnschrift(dm_, text(adresse, "LandIDa"));
    w[11] = text(adresse, "Telefon1");
    w[12] = text(adresse, "Fax");
    if (anrede) {
        // "Meier," and "Eva" are passed on as "Meier,Eva". A couple passes name1 alone, as name2
        // gets its own salutation in column 17.
        const QString namen = z.paar || !name1.endsWith(u',') ? name1 : name1 + name2;
        w[13] = core::FillNamePlaceholders(namen, anrede->briefanrede);
    }
    w[14] = text(adresse, "TelefonMobil");
    w[15] = text(adresse, "EMail");
    w[16] = name1;
    if (z.paar) {
        w[17] = core::FillNamePlaceholders(name2, anrede->briefanrede2);
        w[20] = name2;
    }
    w[18] = text(adresse, "TelefonMobil2");
    w[19] = text(adresse, "EMail2");

    bool written = false;
    if (options_.ansprechpartner != 0 && dm_.TAnsLink && dm_.TAnsLink->isOpen()) {
        db::Table& person = *dm_.TAnsLink;
        // Narrows the table to this address's persons; the range depends on the index "AdresseIdx"
        // that SteuerdateiLauf selects before the loop.
        person.setRange({adresse.fieldByName(QStringLiteral("ID")).value()},
                        {adresse.fieldByName(QStringLiteral("ID")).value()});
        std::optional<int> ersterPassender;
        for (person.first(); !person.eof(); person.next()) {
            if (!person.fieldByName(QStringLiteral("Aktiv")).asBoolean() ||
                !options_.kontaktFormErlaubt(
                    person.fieldByName(QStringLiteral("KontaktForm")).asInteger()))
                continue;
            // Taken before "Mail" is looked at, so the fallback for ansMind may be an unmarked
            // person.
            if (!ersterPassender)
                ersterPassender = person.fieldByName(QStringLiteral("ID")).asInteger();
            const bool werbepost = person.fieldByName(QStringLiteral("Mail")).asBoolean();
            // With A unmarked and B and C marked, choice 1 writes A, B and C, choice 2 writes B
            // and C, and choice 3 writes B only.
            if (options_.ansprechpartner == 1 ||
                (werbepost && (!written || options_.ansprechpartner == 2))) {
                SteuerdateiAnsprechpartner(job, z, person);
                written = true;
            }
        }
        // The loop left the table at its end, so the person is located again, because the line is
        // filled from the current record.
        if (!written && ersterPassender && options_.ansMind &&
            person.locate(QStringLiteral("ID"), {*ersterPassender})) {
            SteuerdateiAnsprechpartner(job, z, person);
            written = true;
        }
    }
    // An address for which no person was written gets one line of its own, with "ZuHaenden" empty.
    if (!written)
        SteuerdateiZeile(job, z);
    return job.jobOk();
}

bool SteuerdateiExport::CloseSteuerdatei(bool complete) {
    // Giving the file up never counts as placed: with `complete` false the result is false,
    // whatever finish answers.
    placed_ = file_.finish(complete) && complete;
    return placed_;
}

void SteuerdateiLauf(batch::JobContext& job, TDatenModul& dm, SteuerdateiExport& exporter) {
    db::Table& adressen = *dm.TAdressen;
    job.state().Counter0 = 0;
    {
        // The contact persons are read through the link table, by address and name, also
        // where the list's own table hides some of them.
        std::optional<db::ViewGuard> persons;
        if (dm.TAnsLink && dm.TAnsLink->isOpen()) {
            persons.emplace(*dm.TAnsLink);
            dm.TAnsLink->setFiltered(false);
            dm.TAnsLink->setMasterSource(nullptr);
            dm.TAnsLink->setIndexName(QStringLiteral("AdresseIdx"));
        }
        job.SetMaximum(adressen.recordCount());
        // When the job stops during an address, the break skips the increment, so that address is
        // not counted.
        for (adressen.first(); job.jobOk() && !adressen.eof(); adressen.next()) {
            if (!exporter.ExportSteuerdateiAddress(job))
                break;
            ++job.state().Counter0;
        }
    }
    if (!job.jobOk()) {
        exporter.CloseSteuerdatei(false);
        return;
    }
    // Single lines are written without a check, so this result is where a failed export becomes
    // known.
    if (!exporter.CloseSteuerdatei(true)) {
        job.ReportJobError(QStringLiteral("Steuerdatei"),
                           QStringLiteral("Fehler beim Exportieren der Daten!"));
        return;
    }
    if (exporter.logCount() > 0) {
        job.AddLine(QStringLiteral("Steuerdatei mit ") +
                    core::IntToDottedText(job.state().Counter0) +
                    QStringLiteral(" Adressen exportiert"));
        job.AddLine(QStringLiteral("Ziel: ") + exporter.path());
    }
}

}  // namespace vx::addresses
