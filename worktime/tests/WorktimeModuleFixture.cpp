/*
 * Opens the worktime module for a logged-in client, fills its tables from a SettleInput and reads
 * the work records back as text. seed() writes rules, models, limits, surcharges, codes and
 * contracts and then calls seedRecords(), which tests also run alone after deleting the records.
 * The writing goes through cursors from cursorOn, so TArbeitszeiten is refreshed at the end.
 * FailingWrite works below the module: its triggers on the same database connection call back into
 * the object, which counts the writes and makes a chosen one fail.
 */
#include "worktime/tests/WorktimeModuleFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeRuns.h"

#include <sqlite3.h>

namespace vx::worktime::test {

namespace {

// A missing value is stored as null and not as 0, because 0 is a value of its own, such as
// midnight or an even balance.
void setOpt(db::Table& t, const QString& name, const Opt& v) {
    if (v)
        t.fieldByName(name).setAsInteger(*v);
    else
        t.fieldByName(name).clear();
}

void setOpt(db::Table& t, const char* name, const Opt& v) {
    setOpt(t, QString::fromLatin1(name), v);
}

}  // namespace

// The base class is set up first, since az is built on its dm. The extra switches follow a line
// break, so they have to be whole lines themselves.
WorktimeModule::WorktimeModule(const QByteArray& switches)
    : ClientFixture(vx::test::ClientStage::LoggedIn, "AnAbMelden=1\n" + switches),
      az(std::make_unique<TDatenModulArbeitszeit>(*dm)) {
    // The names tell the tables where to open, so they are set before OpenTables().
    az->SetDatabaseNames();
    az->OpenTables();
}

WorktimeModule::~WorktimeModule() {
    // az was built on the dm of the base class and goes before the base is taken down.
    az.reset();
}

// Contracts name their time model, surcharges and limits by IDa, and a contract without models is
// refused, so those tables are filled first. Each block ends its cursor before the next table is
// opened.
void WorktimeModule::seed(const SettleInput& in) {
    {
        auto t = vx::test::cursorOn(*dm, az->TAZRundung);
        for (const RoundingRule& r : in.rules) {
            t->append();
            t->fieldByName("DatumAb").setAsDate(r.datumAb);
            setOpt(*t, "ZeitVonArt", r.zeitVonArt);
            setOpt(*t, "ZeitVonWertIG", r.zeitVonWertIG);
            setOpt(*t, "ZeitVonWertAG", r.zeitVonWertAG);
            setOpt(*t, "ZeitBisArt", r.zeitBisArt);
            setOpt(*t, "ZeitBisWertIG", r.zeitBisWertIG);
            setOpt(*t, "ZeitBisWertAG", r.zeitBisWertAG);
            setOpt(*t, "PauseVonArt", r.pauseVonArt);
            setOpt(*t, "PauseVonWert", r.pauseVonWert);
            setOpt(*t, "PauseBisArt", r.pauseBisArt);
            setOpt(*t, "PauseBisWert", r.pauseBisWert);
            setOpt(*t, "RundenAnfang", r.rundenAnfang);
            setOpt(*t, "RundenEnde", r.rundenEnde);
            t->post();
        }
    }
    {
        auto t = vx::test::cursorOn(*dm, az->TAZZeiten);
        for (const TimeModel& m : in.models) {
            t->append();
            t->fieldByName("IDa").setAsString(m.ida);
            t->fieldByName("Bezeichnung").setAsString(m.ida);
            // Array index 0 to 6 becomes field number 1 to 7, with Monday as 1: m.soll[3] goes to
            // SollStunden4, Thursday.
            const auto days = [&](const char* base, const std::array<Opt, 7>& v) {
                for (int d = 0; d < 7; ++d)
                    setOpt(*t, QString::fromLatin1(base) + QString::number(d + 1), v[size_t(d)]);
            };
            days("SollStunden", m.soll);
            days("GleitZeitVon", m.gleitVon);
            days("GleitZeitBis", m.gleitBis);
            days("KernZeitVon", m.kernVon);
            days("KernZeitBis", m.kernBis);
            days("Pause1Von", m.pause1Von);
            days("Pause1Bis", m.pause1Bis);
            days("Pause2Von", m.pause2Von);
            days("Pause2Bis", m.pause2Bis);
            t->fieldByName("Pause1Bezahlt").setAsBoolean(m.pause1Bezahlt);
            t->fieldByName("Pause2Bezahlt").setAsBoolean(m.pause2Bezahlt);
            setOpt(*t, "HalberTag", m.halberTag);
            t->post();
        }
    }
    {
        auto t = vx::test::cursorOn(*dm, az->TAZGrenzen);
        for (const Limits& l : in.limits) {
            t->append();
            t->fieldByName("IDa").setAsString(l.ida);
            setOpt(*t, "Verarbeitung", l.verarbeitung);
            setOpt(*t, "GrenzeUnten", l.grenzeUnten);
            setOpt(*t, "GrenzeOben", l.grenzeOben);
            setOpt(*t, "VerwertungsEinheit", l.verwertungsEinheit);
            t->post();
        }
    }
    {
        auto t = vx::test::cursorOn(*dm, az->TAZZuschlag);
        for (const SurchargeModel& s : in.surcharges) {
            t->append();
            t->fieldByName("IDa").setAsString(s.ida);
            for (int c = 0; c < 3; ++c) {
                const QString n = QString::number(c + 1);
                setOpt(*t, QStringLiteral("ZeitBis") + n, s.zeitBis[size_t(c)]);
                setOpt(*t, QStringLiteral("ZeitAb") + n, s.zeitAb[size_t(c)]);
                // The surcharge is a floating-point value and can't go through setOpt. Without a
                // value the field is not touched.
                if (s.zuschlag[size_t(c)])
                    t->fieldByName(QStringLiteral("Zuschlag") + n)
                        .setAsFloat(*s.zuschlag[size_t(c)]);
            }
            t->post();
        }
    }
    {
        auto t = vx::test::cursorOn(*dm, az->TAZMeldeCode);
        for (const ReportCode& c : in.codes) {
            // Codes such as FT are there as soon as the tables are open. An existing code stays as
            // it is and the entry from `in` is ignored.
            if (t->findKey({c.ida}))
                continue;
            t->append();
            t->fieldByName("IDa").setAsString(c.ida);
            t->fieldByName("Bezeichnung").setAsString(c.bezeichnung);
            setOpt(*t, "Verrechnung", c.verrechnung);
            t->post();
        }
    }
    {
        auto t = vx::test::cursorOn(*dm, az->TBenutzerAZ);
        for (const Contract& c : in.contracts) {
            t->append();
            // Contracts go to employee 1, the one onEmployee1() selects, while work records bring
            // their own benutzerId.
            t->fieldByName("BenutzerID").setAsInteger(1);
            t->fieldByName("DatumAb").setAsDate(c.datumAb);
            setOpt(*t, "JahresUrlaub", c.jahresUrlaub);
            t->fieldByName("ZeitenIDa").setAsString(c.zeitenIDa);
            t->fieldByName("ZuschlagIDa").setAsString(c.zuschlagIDa);
            t->fieldByName("GrenzenIDa").setAsString(c.grenzenIDa);
            t->post();
        }
    }
    seedRecords(in);
}

void WorktimeModule::seedRecords(const SettleInput& in) {
    auto t = vx::test::cursorOn(*dm, az->TArbeitszeiten);
    // Without balances the five fields are left unset, which differs from a Balances of zeros:
    // that writes 0 into them.
    const auto write = [&](const WorkRecord& r, const Balances* b) {
        t->append();
        t->fieldByName("BenutzerID").setAsInteger(r.benutzerId);
        t->fieldByName("Datum").setAsDate(r.datum);
        t->fieldByName("MeldeArt").setAsString(r.meldeArt);
        setOpt(*t, "ZeitVon", r.zeitVon);
        setOpt(*t, "ZeitBis", r.zeitBis);
        if (!r.meldeCodeIDa.isEmpty())
            t->fieldByName("MeldeCodeIDa").setAsString(r.meldeCodeIDa);
        if (b) {
            t->fieldByName("GleitZeit").setAsInteger(b->gleitZeit);
            t->fieldByName("UeberStunden").setAsInteger(b->ueberStunden);
            t->fieldByName("Urlaub").setAsFloat(b->urlaub);
            t->fieldByName("UrlaubVorjahr").setAsFloat(b->urlaubVorjahr);
            t->fieldByName("UrlaubGenommen").setAsFloat(b->urlaubGenommen);
        }
        t->post();
    };
    // Entry i of stored belongs to record i. The list may be shorter; records past its end are
    // written without balances.
    for (std::size_t i = 0; i < in.records.size(); ++i)
        write(in.records[i], i < in.stored.size() ? &in.stored[i] : nullptr);
    for (const WorkRecord& g : in.general)
        write(g, nullptr);
    az->TArbeitszeiten.refresh();
}

QStringList WorktimeModule::rows() {
    // A row begins with the table name, followed by the columns in this order, with empty text for
    // null. The row texts expected in the tests depend on the order.
    return vx::test::tableRows(
        *dm, {{&az->TArbeitszeiten,
               {"BenutzerID", "Datum", "MeldeArt", "ZeitVon", "ZeitBis", "GleitZeit",
                "UeberStunden", "Urlaub", "UrlaubVorjahr", "UrlaubGenommen"}}});
}

// Picks up rows written through other cursors, narrows the table to employee 1 and goes to the
// first record.
void WorktimeModule::onEmployee1() {
    az->TArbeitszeiten.refresh();
    az->TArbeitszeiten.setRange({1}, {1});
    az->TArbeitszeiten.first();
}

FailingWrite::FailingWrite(TDatenModul& dm, const QString& folder, const QString& table) : dm_(dm) {
    sqlite3* h = dm.database()->handle();
    // SQLite keeps `this` as user data and hands it to count(), so the object must stay at its
    // address while the triggers exist.
    sqlite3_create_function(h, "vx_az_schreiben", 0, SQLITE_UTF8, this, &count, nullptr, nullptr);
    const QString store = dm.database()->storeOf(folder);
    int i = 0;
    for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
        // Temporary triggers belong to this connection alone and leave the stored schema as it is.
        // RAISE(ABORT) undoes only the failing statement and keeps the transaction open, so
        // rolling back the earlier writes is left to the code under test.
        const QString sql = QStringLiteral(
                                "CREATE TEMP TRIGGER vx_az_fehler_%1 BEFORE %2 ON "
                                "\"%3\".\"%4\" BEGIN SELECT RAISE(ABORT, "
                                "'Schreibfehler') WHERE vx_az_schreiben(); END")
                                .arg(i++)
                                .arg(QLatin1String(op), store, table);
        sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
}

FailingWrite::~FailingWrite() {
    // Three names, one for each operation in the constructor; the two have to be changed together.
    // After this no trigger calls into the object.
    for (int i = 0; i < 3; ++i)
        sqlite3_exec(dm_.database()->handle(),
                     QStringLiteral("DROP TRIGGER IF EXISTS temp.vx_az_fehler_%1")
                         .arg(i)
                         .toUtf8()
                         .constData(),
                     nullptr, nullptr, nullptr);
}

// n counts from 1, and 0 lets every write pass. The counter starts anew, so writes made while
// seeding don't shift the chosen one.
void FailingWrite::arm(int n) {
    n_ = n;
    writes_ = 0;
    fired_ = false;
}

// Runs once for each row about to be written and makes the trigger fail on a match. Armed with 2,
// the first write passes, the second fails and the third passes again. fired_ stays set until the
// next arm().
void FailingWrite::count(sqlite3_context* c, int, sqlite3_value**) {
    auto* self = static_cast<FailingWrite*>(sqlite3_user_data(c));
    ++self->writes_;
    const bool fail = self->n_ > 0 && self->writes_ == self->n_;
    self->fired_ = self->fired_ || fail;
    sqlite3_result_int(c, fail ? 1 : 0);
}

}  // namespace vx::worktime::test
