#include "worktime/TDatenModulArbeitszeit.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "worktime/FlexitimeLimits.h"
#include "worktime/WorktimeTexts.h"

#include <algorithm>

namespace vx::worktime {

namespace {

const QString kRegel = QStringLiteral("Arbeitszeit");
// A rule name holds one handler per event: the audit stamps and the required fields have their
// own.
const QString kStempel = QStringLiteral("ArbeitszeitStempel");
const QString kPflicht = QStringLiteral("ArbeitszeitPflichtfelder");

std::unique_ptr<db::Table> viewOn(TDatenModul& dm, const char* table, const char* object) {
    auto t = std::make_unique<db::Table>(*dm.database(), QString::fromLatin1(object));
    t->setTableName(QString::fromLatin1(table));
    return t;
}

Opt opt(db::Table& t, const QString& name) {
    db::Field& f = t.fieldByName(name);
    return f.isNull() ? Opt() : Opt(f.asInteger());
}

Opt opt(db::Table& t, const char* name) {
    return opt(t, QString::fromLatin1(name));
}

void setOpt(db::Table& t, const char* name, const Opt& v) {
    db::Field& f = t.fieldByName(name);
    if (v)
        f.setAsInteger(*v);
    else
        f.clear();
}

QString str(db::Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

[[noreturn]] void refuse(const QString& text) {
    ui::showError(text);
    throw db::Aborted();
}

QString weekdayName(int isoDay) {
    return core::WeekdayNames().at(isoDay % 7);
}

// A cursor of the run's own on a table of the module, on the primary index.
std::unique_ptr<db::Table> ownCursor(TDatenModul& dm, const db::Table& like) {
    auto t =
        std::make_unique<db::Table>(*dm.database(), like.objectName() + QStringLiteral("Lauf"));
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->setIndexName(QString());
    t->open();
    return t;
}

}  // namespace

struct TDatenModulArbeitszeit::Tabellen {
    std::unique_ptr<db::Table> arbeitszeiten, benutzerAZ, zeiten, rundung, meldeCode, grenzen,
        zuschlag, link, allgemein;
    db::DataSource dsArbeitszeiten, dsBenutzerAZ, dsZeiten, dsRundung, dsMeldeCode, dsGrenzen,
        dsZuschlag;
};

TDatenModulArbeitszeit::TDatenModulArbeitszeit(TDatenModul& dm)
    : own_(std::make_unique<Tabellen>()),
      TArbeitszeiten(*(own_->arbeitszeiten = viewOn(dm, "Arbeitszeiten", "TArbeitszeiten"))),
      TBenutzerAZ(*(own_->benutzerAZ = viewOn(dm, "BenutzerAZ", "TBenutzerAZ"))),
      TAZZeiten(*(own_->zeiten = viewOn(dm, "AZZeiten", "TAZZeiten"))),
      TAZRundung(*(own_->rundung = viewOn(dm, "AZRundung", "TAZRundung"))),
      TAZMeldeCode(*(own_->meldeCode = viewOn(dm, "AZMeldeCode", "TAZMeldeCode"))),
      TAZGrenzen(*(own_->grenzen = viewOn(dm, "AZGrenzen", "TAZGrenzen"))),
      TAZZuschlag(*(own_->zuschlag = viewOn(dm, "AZZuschlag", "TAZZuschlag"))),
      TAZLink(*(own_->link = viewOn(dm, "Arbeitszeiten", "TAZLink"))),
      TAZAllgemein(*(own_->allgemein = viewOn(dm, "Arbeitszeiten", "TAZAllgemein"))),
      DSArbeitszeiten(own_->dsArbeitszeiten),
      DSBenutzerAZ(own_->dsBenutzerAZ),
      DSAZZeiten(own_->dsZeiten),
      DSAZRundung(own_->dsRundung),
      DSAZMeldeCode(own_->dsMeldeCode),
      DSAZGrenzen(own_->dsGrenzen),
      DSAZZuschlag(own_->dsZuschlag),
      dm_(dm) {
    const std::pair<db::DataSource*, db::Table*> sources[] = {
        {&DSArbeitszeiten, &TArbeitszeiten}, {&DSBenutzerAZ, &TBenutzerAZ},
        {&DSAZZeiten, &TAZZeiten},           {&DSAZRundung, &TAZRundung},
        {&DSAZMeldeCode, &TAZMeldeCode},     {&DSAZGrenzen, &TAZGrenzen},
        {&DSAZZuschlag, &TAZZuschlag}};
    for (const auto& [source, t] : sources) {
        source->setDataSet(t);
        source->setAutoEdit(false);
    }
    TArbeitszeiten.setIndexName(QStringLiteral("BenutzerIdx"));
    TBenutzerAZ.setIndexName(QStringLiteral("BenutzerIdx"));
    TAZRundung.setIndexName(QStringLiteral("DatumIdx"));
    TAZLink.setIndexName(QStringLiteral("BenutzerIdx"));
    TAZAllgemein.setIndexName(QString());
    installRules();
    installTexts();
    installShownFields();
    coupleForm();
    // No view opens before the folders are set.
    for (db::Table* t : {&TArbeitszeiten, &TBenutzerAZ, &TAZZeiten, &TAZRundung, &TAZMeldeCode,
                         &TAZGrenzen, &TAZZuschlag, &TAZLink, &TAZAllgemein})
        t->setFolder(QString());
    NeuBerechnenAb = QDate();
    LetzteAbrechnung = QDate();
}

TDatenModulArbeitszeit::~TDatenModulArbeitszeit() {
    // Closing moves the views: no form hears of it any more.
    formular = {};
    CloseTables();
    TAZLink.close();
    TAZAllgemein.close();
}

void TDatenModulArbeitszeit::SetDatabaseNames() {
    const QString folder = dm_.TBenutzer ? dm_.TBenutzer->folder() : dm_.programDir();
    for (db::Table* t : {&TArbeitszeiten, &TBenutzerAZ, &TAZZeiten, &TAZRundung, &TAZMeldeCode,
                         &TAZGrenzen, &TAZZuschlag, &TAZLink, &TAZAllgemein})
        if (t->folder() != folder) {
            t->close();
            t->setFolder(folder);
        }
}

void TDatenModulArbeitszeit::OpenTables() {
    for (db::Table* t : {&TAZRundung, &TAZMeldeCode, &TAZZeiten, &TAZGrenzen, &TAZZuschlag,
                         &TBenutzerAZ, &TArbeitszeiten})
        dm_.OpenTableMitStatus(*t);
}

void TDatenModulArbeitszeit::CloseTables() {
    for (db::Table* t : {&TAZRundung, &TAZMeldeCode, &TAZZeiten, &TAZGrenzen, &TAZZuschlag,
                         &TBenutzerAZ, &TArbeitszeiten})
        t->close();
}

void TDatenModulArbeitszeit::SetRecalcFrom(const QDate& date) {
    if (!date.isValid())
        NeuBerechnenAb = QDate();
    else if (!NeuBerechnenAb.isValid() || date < NeuBerechnenAb)
        NeuBerechnenAb = date;
    if (formExists() && formular.recalcImage)
        formular.recalcImage(NeuBerechnenAb.isValid() ? 59 : 23);
}

int TDatenModulArbeitszeit::CurrentSecondOfDay() {
    StempelZeitpunkt = core::Clock::now().time();
    return StempelZeitpunkt.hour() * 3600 + StempelZeitpunkt.minute() * 60 +
           StempelZeitpunkt.second();
}

void TDatenModulArbeitszeit::installRules() {
    db::Table& t = TArbeitszeiten;
    t.beforeInsert.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        const QDate d = a.isOpen() && !a.isEmpty() ? a.fieldByName("Datum").asDate() : QDate();
        NeuDatum = EingabeModus > 0 && d.isValid() ? d : core::Clock::today();
    });
    t.onNewRecord.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        const int employee = dm_.TBenutzer && dm_.TBenutzer->isOpen()
                                 ? dm_.TBenutzer->fieldByName("ID").asInteger()
                                 : 0;
        QString kind;
        switch (EingabeModus) {
            case 0:
                a.fieldByName("BenutzerID").setAsInteger(core::toolsGlobals().CurrentUserID);
                kind = QStringLiteral("4");
                break;
            case 1:
                a.fieldByName("BenutzerID").setAsInteger(0);
                kind = QStringLiteral("8");
                core::SetAuditFields(a, true);
                break;
            case 2: {
                a.fieldByName("BenutzerID").setAsInteger(employee);
                const std::optional<QString> chosen =
                    meldeArtWaehlen ? meldeArtWaehlen() : std::optional<QString>();
                if (!chosen)
                    throw db::Aborted();
                kind = *chosen;
                core::SetAuditFields(a, true);
                break;
            }
            case 3:
                a.fieldByName("BenutzerID").setAsInteger(employee);
                kind = QStringLiteral("9");
                break;
            default:
                throw db::Aborted();
        }
        a.fieldByName("MeldeArt").setAsString(kind);
        a.fieldByName("Datum").setAsDate(NeuDatum.isValid() ? NeuDatum : core::Clock::today());
        if (kind == QLatin1String("3") || kind == QLatin1String("8")) {
            a.fieldByName("ZeitVon").setAsInteger(2);
            a.fieldByName("ZeitBis").setAsInteger(0);
        } else if (kind == QLatin1String("5") || kind == QLatin1String("6") ||
                   kind == QLatin1String("7")) {
            a.fieldByName("ZeitBis").setAsInteger(1);
        }
        if (formExists()) {
            if (formular.showBookingDirection)
                formular.showBookingDirection();
            if (formular.uncheckBreaks)
                formular.uncheckBreaks();
        }
    });
    t.beforeEdit.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        if (AbrechnungLaeuft)
            return;
        if (str(a, "MeldeArt") == QLatin1String("9"))
            refuse(QStringLiteral("Der Abrechnungssatz kann nicht geändert werden!"));
        if (LetzteAbrechnung.isValid() && a.fieldByName("Datum").asDate() <= LetzteAbrechnung)
            refuse(QStringLiteral("Daten vor der letzten Abrechnung nicht änderbar!"));
    });
    t.beforePost.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        if (!AbrechnungLaeuft && LetzteAbrechnung.isValid() &&
            a.fieldByName("Datum").asDate() < LetzteAbrechnung)
            refuse(QStringLiteral("Daten vor der letzten Abrechnung ") + DayText(LetzteAbrechnung) +
                   QStringLiteral(" nicht änderbar!"));
        const QString kind = str(a, "MeldeArt");
        if (kind.isEmpty())
            refuse(QStringLiteral("Arbeitszeit: Keine Melde-Art vorhanden!"));
        if (EingabeModus > 0 && formExists()) {
            std::optional<QDate> typed = a.fieldByName("Datum").asDate();
            if (formular.dateText &&
                core::ValidateDateText(formular.dateText(), typed, EingabeModus == 1 ? 1 : 0)) {
                if (typed)
                    a.fieldByName("Datum").setAsDate(*typed);
                else
                    a.fieldByName("Datum").clear();
            }
            SetRecalcFrom(a.fieldByName("Datum").asDate());
            const auto on = [](const std::function<bool()>& f) { return f && f(); };
            if (kind == QLatin1String("2")) {
                a.fieldByName("ZeitVon").setAsInteger(on(formular.break1) ? 1 : 0);
                a.fieldByName("ZeitBis").setAsInteger(on(formular.break2) ? 1 : 0);
            }
            if ((kind == QLatin1String("3") || kind == QLatin1String("8")) &&
                str(a, "MeldeCodeIDa").trimmed().isEmpty()) {
                ui::showError(QStringLiteral("Geben Sie einen Meldecode an!"));
                if (formular.focusCode)
                    formular.focusCode();
                throw db::Aborted();
            }
            if (kind == QLatin1String("3"))
                a.fieldByName("ZeitVon").setAsInteger(on(formular.wholeDay) ? 2 : 1);
            if (kind == QLatin1String("8"))
                a.fieldByName("ZeitVon").setAsInteger(2);
            if (kind == QLatin1String("3") ||
                (kind >= QLatin1String("5") && kind <= QLatin1String("8")))
                a.fieldByName("ZeitBis").setAsInteger(on(formular.firstChoice) ? 1 : 0);
        }
        // A work record that ends before it starts would drop the day from the settlement.
        const Opt von = opt(a, "ZeitVon");
        const Opt bis = opt(a, "ZeitBis");
        if (kind == QLatin1String("4") && von && bis && *bis < *von)
            refuse(InvalidTimeText());
    });
    t.beforePost.add(kStempel, db::RulePhase::Stamp, [](db::Table& a) {
        if (a.state() == db::State::Edit)
            core::SetAuditFields(a, true);
    });
    t.beforeDelete.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        const QDate d = a.fieldByName("Datum").asDate();
        if (!AbrechnungLaeuft && LetzteAbrechnung.isValid()) {
            const bool settlement = str(a, "MeldeArt") == QLatin1String("9");
            if (settlement ? d < LetzteAbrechnung : d <= LetzteAbrechnung)
                refuse(QStringLiteral("Daten vor der letzten Abrechnung nicht änderbar!"));
        }
        SetRecalcFrom(d);
    });
    t.afterDelete.add(kRegel, db::RulePhase::After, [this](db::Table&) {
        if (formExists() && formular.findLastSettlement)
            formular.findLastSettlement();
    });

    TAZMeldeCode.onNewRecord.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        c.fieldByName("Loeschbar").setAsBoolean(true);
        c.fieldByName("Allgemein").setAsBoolean(false);
        c.fieldByName("TextWeiss").setAsBoolean(true);
    });
    TAZMeldeCode.beforePost.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        if (c.fieldByName("Verrechnung").asInteger() < 1)
            refuse(QStringLiteral("Geben Sie die Art der Verrechnung an!"));
    });
    TAZMeldeCode.beforeDelete.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        if (!c.fieldByName("Loeschbar").asBoolean())
            refuse(QStringLiteral("Dieser Eintrag darf nicht gelöscht werden!"));
    });
    TAZZeiten.onNewRecord.add(kRegel, db::RulePhase::Check, [](db::Table& z) {
        z.fieldByName("Pause1Bezahlt").setAsBoolean(false);
        z.fieldByName("Pause2Bezahlt").setAsBoolean(false);
    });
    TAZZeiten.beforePost.add(kRegel, db::RulePhase::Check, [](db::Table& z) {
        const QStringList failed = CheckTimeModel(z);
        for (const QString& text : failed)
            ui::showError(text);
        if (!failed.isEmpty())
            throw db::Aborted();
    });
    TAZZuschlag.beforePost.add(kRegel, db::RulePhase::Check, [](db::Table& z) {
        const QStringList failed = CheckSurchargeModel(z);
        for (const QString& text : failed)
            ui::showError(text);
        if (!failed.isEmpty())
            throw db::Aborted();
    });
    TAZRundung.onNewRecord.add(kRegel, db::RulePhase::Check, [](db::Table& r) {
        r.fieldByName("RundenAnfang").setAsInteger(0);
        r.fieldByName("RundenEnde").setAsInteger(0);
    });
    TAZGrenzen.onNewRecord.add(kRegel, db::RulePhase::Check,
                               [](db::Table& g) { g.fieldByName("Verarbeitung").setAsInteger(1); });
    TBenutzerAZ.onNewRecord.add(kRegel, db::RulePhase::Check, [this](db::Table& b) {
        if (dm_.TBenutzer && dm_.TBenutzer->isOpen())
            b.fieldByName("BenutzerID").setAsInteger(dm_.TBenutzer->fieldByName("ID").asInteger());
        b.fieldByName("UeberstundenInGleitzeit").setAsBoolean(false);
    });
    for (db::Table* m :
         {&TBenutzerAZ, &TAZZeiten, &TAZRundung, &TAZMeldeCode, &TAZGrenzen, &TAZZuschlag}) {
        m->onNewRecord.add(kStempel, db::RulePhase::Stamp, &core::SetNewUser);
        m->beforePost.add(kStempel, db::RulePhase::Stamp, &core::SetEditUser);
    }
}

void TDatenModulArbeitszeit::installTexts() {
    // The fields exist once the layout is read: the handlers are set when the view opens.
    TArbeitszeiten.afterOpen.add(kRegel, db::RulePhase::After, [](db::Table& a) {
        for (const char* name : {"ZeitVon", "ZeitBis"}) {
            const bool von = name[4] == 'V';
            db::Field& f = a.fieldByName(name);
            f.onGetText = [von](const db::Field& field, bool) {
                db::Table& t = field.table();
                return RecordTimeText(str(t, "MeldeArt"), opt(t, field.fieldName()), von);
            };
            f.onSetText = [](db::Field& field, const QString& text) {
                const auto typed = RecordTimeFromText(str(field.table(), "MeldeArt"), text);
                if (!typed)
                    return;
                if (typed->error)
                    ui::showError(InvalidTimeText());
                if (typed->value)
                    field.setAsInteger(*typed->value);
                else
                    field.clear();
            };
        }
        for (const char* name : {"GleitZeit", "UeberStunden"}) {
            db::Field& f = a.fieldByName(name);
            f.onGetText = [](const db::Field& field, bool) {
                return BalanceText(field.isNull() ? Opt() : Opt(field.asInteger()));
            };
            f.onSetText = [](db::Field& field, const QString& text) {
                const TypedValue v = BalanceFromText(text);
                if (v.error)
                    ui::showError(InvalidTimeText());
                if (v.value)
                    field.setAsInteger(*v.value);
                else
                    field.clear();
            };
        }
    });
    const auto modelTimes = [](db::Table& t) {
        for (db::Field* f : t.fields()) {
            const QString n = f->fieldName();
            const bool time =
                n.startsWith(QLatin1String("SollStunden")) ||
                n.startsWith(QLatin1String("GleitZeit")) ||
                n.startsWith(QLatin1String("KernZeit")) ||
                (n.startsWith(QLatin1String("Pause")) && !n.endsWith(QLatin1String("Bezahlt"))) ||
                n == QLatin1String("HalberTag") || n.startsWith(QLatin1String("ZeitBis")) ||
                n.startsWith(QLatin1String("ZeitAb")) || n == QLatin1String("VerwertungsEinheit");
            if (!time)
                continue;
            f->onGetText = [](const db::Field& field, bool) {
                return ModelTimeText(field.isNull() ? Opt() : Opt(field.asInteger()));
            };
            f->onSetText = [](db::Field& field, const QString& text) {
                const TypedValue v = ModelTimeFromText(text);
                if (v.error)
                    ui::showError(InvalidTimeText());
                if (v.value)
                    field.setAsInteger(*v.value);
                else
                    field.clear();
            };
        }
    };
    for (db::Table* t : {&TAZZeiten, &TAZZuschlag, &TAZGrenzen})
        t->afterOpen.add(kRegel, db::RulePhase::After, modelTimes);

    // The tables mark no field required; the module asks for these on every save.
    const std::pair<db::Table*, QStringList> required[] = {
        {&TArbeitszeiten, {"BenutzerID", "Datum", "MeldeArt"}},
        {&TBenutzerAZ, {"DatumAb", "JahresUrlaub", "ZeitenIDa", "ZuschlagIDa", "GrenzenIDa"}},
        {&TAZZeiten, {"IDa", "Bezeichnung"}},
        {&TAZRundung,
         {"DatumAb", "ZeitVonArt", "ZeitVonWertIG", "ZeitVonWertAG", "ZeitBisArt", "ZeitBisWertIG",
          "ZeitBisWertAG", "PauseVonArt", "PauseVonWert", "PauseBisArt", "PauseBisWert"}}};
    for (const auto& [table, fields] : required)
        table->afterOpen.add(kPflicht, db::RulePhase::After, [fields](db::Table& t) {
            for (const QString& name : fields)
                t.fieldByName(name).setRequired(true);
        });
}

void TDatenModulArbeitszeit::coupleForm() {
    QObject::connect(&DSArbeitszeiten, &db::DataSource::stateChanged, &DSArbeitszeiten, [this] {
        if (formExists() && formular.editState)
            formular.editState(TArbeitszeiten.state() == db::State::Edit ||
                               TArbeitszeiten.state() == db::State::Insert);
    });
    QObject::connect(
        &DSArbeitszeiten, &db::DataSource::dataChanged, &DSArbeitszeiten, [this](db::Field* f) {
            db::Table& t = TArbeitszeiten;
            if (!formExists() || !t.isOpen() || t.state() == db::State::Inactive)
                return;
            const QString name = f ? f->fieldName() : QString();
            if ((!f || name == u"Datum") && formular.showDate)
                formular.showDate(t.fieldByName("Datum").asDate());
            if (f && name != u"MeldeArt")
                return;
            const QString kind = str(t, "MeldeArt");
            if (formular.adaptToKind)
                formular.adaptToKind(kind, kind == QLatin1String("1"));
            if (t.state() != db::State::Browse)
                return;
            if (kind == QLatin1String("2") && formular.setBreakBoxes)
                formular.setBreakBoxes(opt(t, "ZeitVon") == 1, opt(t, "ZeitBis") == 1);
            const bool direction = kind == QLatin1String("3") ||
                                   (kind >= QLatin1String("5") && kind <= QLatin1String("8"));
            if (direction && formular.showBookingDirection)
                formular.showBookingDirection();
        });
}

void TDatenModulArbeitszeit::installShownFields() {
    using db::FieldType;
    db::Table& a = TArbeitszeiten;
    a.addCalculatedField(QStringLiteral("Wochentag"), FieldType::String, 10);
    a.addCalculatedField(QStringLiteral("WochentagKurz"), FieldType::String, 2);
    a.addCalculatedField(QStringLiteral("Art"), FieldType::String, 17);
    a.addCalculatedField(QStringLiteral("Zeit"), FieldType::String, 25);
    a.addCalculatedField(QStringLiteral("StatusText"), FieldType::String, 13);
    a.addCalculatedField(QStringLiteral("GleitZeitText"), FieldType::String, 8);
    a.addCalculatedField(QStringLiteral("UeberStundenText"), FieldType::String, 8);
    a.onCalcFields.add(kRegel, db::RulePhase::Check, [this](db::Table& t) {
        const QDate d = t.fieldByName("Datum").asDate();
        const QString day = d.isValid() ? weekdayName(core::IsoWeekday(d)) : QString();
        t.fieldByName("Wochentag").setAsString(day);
        t.fieldByName("WochentagKurz").setAsString(day.left(2));
        const QString kind = str(t, "MeldeArt");
        t.fieldByName("Art").setAsString(KindText(kind));
        QString codeText;
        if (kind == QLatin1String("8") && TAZMeldeCode.isOpen()) {
            const QVariantList found = TAZMeldeCode.lookup(
                QStringLiteral("IDa"), {str(t, "MeldeCodeIDa")}, QStringLiteral("Bezeichnung"));
            codeText = found.isEmpty() ? QString() : found.first().toString();
        }
        t.fieldByName("Zeit").setAsString(
            RecordZeitText(kind, opt(t, "ZeitVon"), opt(t, "ZeitBis"), codeText));
        t.fieldByName("StatusText").setAsString(StatusText(opt(t, "Status")));
        t.fieldByName("GleitZeitText").setAsString(BalanceText(opt(t, "GleitZeit")));
        t.fieldByName("UeberStundenText").setAsString(BalanceText(opt(t, "UeberStunden")));
    });
    TAZMeldeCode.addCalculatedField(QStringLiteral("VerrechnungText"), FieldType::String, 1);
    TAZMeldeCode.onCalcFields.add(kRegel, db::RulePhase::Check, [](db::Table& c) {
        static const char* const letters[] = {"U", "B", "N", "F", "G", "Ü"};
        const int v = c.fieldByName("Verrechnung").asInteger();
        c.fieldByName("VerrechnungText")
            .setAsString(v >= 1 && v <= 6 ? QString::fromUtf8(letters[v - 1]) : QString());
    });
}

QStringList CheckTimeModel(db::Table& z) {
    QStringList failed;
    for (int d = 1; d <= 7; ++d) {
        const auto v = [&](const char* base) {
            return z.fieldByName(QString::fromLatin1(base) + QString::number(d)).asInteger();
        };
        const auto set = [&](const char* base) {
            return !z.fieldByName(QString::fromLatin1(base) + QString::number(d)).isNull();
        };
        const QString day = weekdayName(d);
        if (v("GleitZeitVon") > v("GleitZeitBis"))
            failed << QStringLiteral("Die Gleitzeit-Grenzen für ") + day +
                          QStringLiteral(" definieren keinen Zeitraum!");
        else if (v("Pause1Von") > v("Pause1Bis"))
            failed << QStringLiteral("Die 1. Pause für ") + day +
                          QStringLiteral(" definiert keinen Zeitraum!");
        else if (v("Pause2Von") > v("Pause2Bis"))
            failed << QStringLiteral("Die 2. Pause für ") + day +
                          QStringLiteral(" definiert keinen Zeitraum!");
        else if ((set("Pause1Von") && v("Pause1Von") < v("GleitZeitVon")) ||
                 (set("Pause1Bis") && v("Pause1Bis") > v("GleitZeitBis")))
            failed << QStringLiteral("Die 1. Pause für ") + day +
                          QStringLiteral(" liegt nicht innerhalb der Gleitzeit-Grenzen!");
        else if ((set("Pause2Von") && v("Pause2Von") < v("GleitZeitVon")) ||
                 (set("Pause2Bis") && v("Pause2Bis") > v("GleitZeitBis")))
            failed << QStringLiteral("Die 2. Pause für ") + day +
                          QStringLiteral(" liegt nicht innerhalb der Gleitzeit-Grenzen!");
        else if (v("SollStunden") > 0 && v("GleitZeitBis") - v("GleitZeitVon") < v("SollStunden"))
            failed << QStringLiteral("Der Gleitzeit-Zeitraum für ") + day +
                          QStringLiteral(" ist kleiner als die Sollstunden!");
    }
    return failed;
}

QStringList CheckSurchargeModel(db::Table& z) {
    QStringList failed;
    for (int c = 1; c <= 3; ++c) {
        const auto field = [&](const char* base) -> db::Field& {
            return z.fieldByName(QString::fromLatin1(base) + QString::number(c));
        };
        db::Field& zuschlag = field("Zuschlag");
        db::Field& bis = field("ZeitBis");
        db::Field& ab = field("ZeitAb");
        if (!zuschlag.isNull() && zuschlag.asFloat() < 0)
            failed << QStringLiteral("Keine negativen Zuschläge erlaubt!");
        else if (zuschlag.isNull() != (bis.isNull() && ab.isNull()))
            failed << QStringLiteral(
                "Wenn Zeitwerte angegeben werden, muss auch ein Zuschlag "
                "angegeben werden und umgekehrt!");
        else if (bis.asInteger() > ab.asInteger())
            failed << QStringLiteral("Die Zeiträume überschneiden sich!");
    }
    return failed;
}

void TDatenModulArbeitszeit::CheckFlexitimeLimits() {
    try {
        int employee = 0;
        if (EingabeModus == 0)
            employee = core::toolsGlobals().CurrentUserID;
        else if (EingabeModus >= 2 && dm_.TBenutzer && dm_.TBenutzer->isOpen())
            employee = dm_.TBenutzer->fieldByName("ID").asInteger();
        if (employee < 1)
            return;
        const QDate today = core::Clock::today();
        auto records = ownCursor(dm_, TArbeitszeiten);
        records->setRange({employee}, {employee});
        // The newest record before today's first one.
        std::optional<int> g;
        QDate recordDay;
        bool todayFound = false;
        for (records->last(); !records->bof(); records->prior()) {
            const QDate d = records->fieldByName("Datum").asDate();
            if (d == today) {
                todayFound = true;
                continue;
            }
            if (d < today && todayFound) {
                g = records->fieldByName("GleitZeit").asInteger();
                recordDay = d;
            }
            break;
        }
        if (!g)
            return;
        const auto report = [](const QString& text) {
            core::ReportError(QStringLiteral("PersonalZeiterfassung"), QStringLiteral("Anmeldung"),
                              QStringLiteral("Prüfung der Gleitzeitgrenzen:\r") + text);
        };
        auto contracts = ownCursor(dm_, TBenutzerAZ);
        contracts->setRange({employee}, {employee});
        QString grenzen;
        bool found = false;
        for (contracts->first(); !contracts->eof(); contracts->next()) {
            const QDate ab = contracts->fieldByName("DatumAb").asDate();
            if (ab.isValid() && ab <= recordDay) {
                grenzen = str(*contracts, "GrenzenIDa");
                found = true;
            }
        }
        if (!found) {
            report(QStringLiteral("Die Mitarbeiterdaten für den ") + DayText(recordDay) +
                   QStringLiteral(" konnten nicht geladen werden!"));
            return;
        }
        if (grenzen.isEmpty())
            return;
        auto limits = ownCursor(dm_, TAZGrenzen);
        if (!limits->findKey({grenzen})) {
            report(QStringLiteral("Die Grenzwerte ") + grenzen +
                   QStringLiteral(" konnten nicht geladen werden!"));
            return;
        }
        const Limits l{grenzen, opt(*limits, "Verarbeitung"), opt(*limits, "GrenzeUnten"),
                       opt(*limits, "GrenzeOben"), opt(*limits, "VerwertungsEinheit")};
        const QString warning = FlexitimeLimitWarning(*g, l);
        if (!warning.isEmpty())
            ui::showWarning(warning);
    } catch (const std::exception&) {
        // The check never stops a stamp.
    }
}

SettleInput TDatenModulArbeitszeit::readInput(int employee) {
    SettleInput in;
    auto records = ownCursor(dm_, TArbeitszeiten);
    records->setRange({employee}, {employee});
    for (records->first(); !records->eof(); records->next()) {
        db::Table& r = *records;
        in.records.push_back(WorkRecord{employee, r.fieldByName("Datum").asDate(),
                                        str(r, "MeldeArt"), opt(r, "ZeitVon"), opt(r, "ZeitBis"),
                                        str(r, "MeldeCodeIDa")});
        in.stored.push_back(Balances{
            r.fieldByName("GleitZeit").asInteger(), r.fieldByName("UeberStunden").asInteger(),
            r.fieldByName("Urlaub").asFloat(), r.fieldByName("UrlaubVorjahr").asFloat(),
            r.fieldByName("UrlaubGenommen").asFloat()});
    }
    records->setRange({0}, {0});
    for (records->first(); !records->eof(); records->next())
        if (str(*records, "MeldeArt") == QLatin1String("8"))
            in.general.push_back(WorkRecord{
                0, records->fieldByName("Datum").asDate(), QStringLiteral("8"),
                opt(*records, "ZeitVon"), opt(*records, "ZeitBis"), str(*records, "MeldeCodeIDa")});
    auto rules = ownCursor(dm_, TAZRundung);
    for (rules->first(); !rules->eof(); rules->next()) {
        db::Table& r = *rules;
        in.rules.push_back(
            RoundingRule{r.fieldByName("DatumAb").asDate(), opt(r, "ZeitVonArt"),
                         opt(r, "ZeitVonWertIG"), opt(r, "ZeitVonWertAG"), opt(r, "ZeitBisArt"),
                         opt(r, "ZeitBisWertIG"), opt(r, "ZeitBisWertAG"), opt(r, "PauseVonArt"),
                         opt(r, "PauseVonWert"), opt(r, "PauseBisArt"), opt(r, "PauseBisWert"),
                         opt(r, "RundenAnfang"), opt(r, "RundenEnde")});
    }
    auto contracts = ownCursor(dm_, TBenutzerAZ);
    contracts->setRange({employee}, {employee});
    for (contracts->first(); !contracts->eof(); contracts->next()) {
        db::Table& c = *contracts;
        in.contracts.push_back(Contract{c.fieldByName("DatumAb").asDate(), opt(c, "JahresUrlaub"),
                                        str(c, "ZeitenIDa"), str(c, "ZuschlagIDa"),
                                        str(c, "GrenzenIDa")});
    }
    auto models = ownCursor(dm_, TAZZeiten);
    for (models->first(); !models->eof(); models->next()) {
        db::Table& m = *models;
        TimeModel t;
        t.ida = str(m, "IDa");
        const auto day = [&](std::array<Opt, 7>& into, const char* base) {
            for (int d = 0; d < 7; ++d)
                into[size_t(d)] = opt(m, QString::fromLatin1(base) + QString::number(d + 1));
        };
        day(t.soll, "SollStunden");
        day(t.gleitVon, "GleitZeitVon");
        day(t.gleitBis, "GleitZeitBis");
        day(t.kernVon, "KernZeitVon");
        day(t.kernBis, "KernZeitBis");
        day(t.pause1Von, "Pause1Von");
        day(t.pause1Bis, "Pause1Bis");
        day(t.pause2Von, "Pause2Von");
        day(t.pause2Bis, "Pause2Bis");
        t.pause1Bezahlt = m.fieldByName("Pause1Bezahlt").asBoolean();
        t.pause2Bezahlt = m.fieldByName("Pause2Bezahlt").asBoolean();
        t.halberTag = opt(m, "HalberTag");
        in.models.push_back(t);
    }
    auto limits = ownCursor(dm_, TAZGrenzen);
    for (limits->first(); !limits->eof(); limits->next())
        in.limits.push_back(Limits{str(*limits, "IDa"), opt(*limits, "Verarbeitung"),
                                   opt(*limits, "GrenzeUnten"), opt(*limits, "GrenzeOben"),
                                   opt(*limits, "VerwertungsEinheit")});
    auto surcharges = ownCursor(dm_, TAZZuschlag);
    for (surcharges->first(); !surcharges->eof(); surcharges->next()) {
        db::Table& s = *surcharges;
        SurchargeModel m;
        m.ida = str(s, "IDa");
        for (int c = 0; c < 3; ++c) {
            const QString n = QString::number(c + 1);
            m.zeitBis[size_t(c)] = opt(s, QStringLiteral("ZeitBis") + n);
            m.zeitAb[size_t(c)] = opt(s, QStringLiteral("ZeitAb") + n);
            db::Field& p = s.fieldByName(QStringLiteral("Zuschlag") + n);
            if (!p.isNull())
                m.zuschlag[size_t(c)] = p.asFloat();
        }
        in.surcharges.push_back(m);
    }
    auto codes = ownCursor(dm_, TAZMeldeCode);
    for (codes->first(); !codes->eof(); codes->next())
        in.codes.push_back(
            ReportCode{str(*codes, "IDa"), str(*codes, "Bezeichnung"), opt(*codes, "Verrechnung")});
    in.urlaubsKredit = DatenModulIni() && DatenModulIni()->System.UrlaubsKredit;
    in.pausenStempeln = dm_.TBenutzer && dm_.TBenutzer->isOpen() &&
                        dm_.TBenutzer->findField("AZPausenStempeln") &&
                        dm_.TBenutzer->fieldByName("AZPausenStempeln").asBoolean();
    return in;
}

bool TDatenModulArbeitszeit::writeResult(int employee, const SettleInput& in,
                                         const SettleResult& r) {
    auto records = ownCursor(dm_, TArbeitszeiten);
    records->setRange({employee}, {employee});
    std::vector<db::Bookmark> marks;
    for (records->first(); !records->eof(); records->next())
        marks.push_back(records->bookmark());
    if (marks.size() != in.records.size())
        throw db::DbError(db::ErrorCode::RecordDeleted, QStringLiteral("Arbeitszeiten"));
    db::Transaction tx(*dm_.database());
    // The records are locked and read in groups, not one by one.
    constexpr std::size_t kGroup = 500;
    for (std::size_t i = 0; i < r.balances.size(); ++i) {
        const RecordBalances& b = r.balances[i];
        if (i % kGroup == 0) {
            std::vector<db::Bookmark> group;
            for (std::size_t j = i; j < std::min(r.balances.size(), i + kGroup); ++j)
                group.push_back(marks[r.balances[j].index]);
            records->lockForEdit(group, i == 0);
        }
        records->gotoBookmark(marks[b.index]);
        records->edit();
        records->fieldByName("GleitZeit").setAsInteger(b.balances.gleitZeit);
        records->fieldByName("UeberStunden").setAsInteger(b.balances.ueberStunden);
        records->fieldByName("Urlaub").setAsFloat(b.balances.urlaub);
        records->fieldByName("UrlaubVorjahr").setAsFloat(b.balances.urlaubVorjahr);
        records->fieldByName("UrlaubGenommen").setAsFloat(b.balances.urlaubGenommen);
        records->post();
    }
    if (r.settlement) {
        const SettlementRecord& s = *r.settlement;
        records->append();
        records->fieldByName("BenutzerID").setAsInteger(employee);
        records->fieldByName("Datum").setAsDate(s.datum);
        records->fieldByName("MeldeArt").setAsString(QStringLiteral("9"));
        setOpt(*records, "ZeitVon", s.zeitVon);
        setOpt(*records, "ZeitBis", s.zeitBis);
        records->fieldByName("GleitZeit").setAsInteger(s.balances.gleitZeit);
        records->fieldByName("UeberStunden").setAsInteger(s.balances.ueberStunden);
        records->fieldByName("Urlaub").setAsFloat(s.balances.urlaub);
        records->fieldByName("UrlaubVorjahr").setAsFloat(s.balances.urlaubVorjahr);
        records->fieldByName("UrlaubGenommen").setAsFloat(s.balances.urlaubGenommen);
        core::SetAuditFields(*records, true);
        records->post();
    }
    tx.commit();
    records->releaseEditLocks();
    return true;
}

bool TDatenModulArbeitszeit::CalcAbrechnung(bool buchen, bool drucken, const QDate& abDatum,
                                            const QDate& abrDatum) {
    AbrechnungGebucht = false;
    const bool current = TArbeitszeiten.isOpen() && !TArbeitszeiten.isEmpty() &&
                         !TArbeitszeiten.fieldByName("BenutzerID").isNull();
    if (!current) {
        ui::showError(SettleAbort{abDatum, QStringLiteral("Kein Datensatz vorhanden")}.message());
        SetRecalcFrom(QDate());
        return false;
    }
    const int employee = TArbeitszeiten.fieldByName("BenutzerID").asInteger();
    const db::Bookmark remembered = TArbeitszeiten.bookmark();
    SettleInput in;
    try {
        in = readInput(employee);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("CalcAbrechnung"), QString::number(employee),
                          QString::fromUtf8(e.what()));
        return false;
    }
    in.abDatum = abDatum;
    in.abrDatum = buchen ? abrDatum : QDate();
    in.buchen = buchen;
    in.neuBerechnenAb = NeuBerechnenAb;
    in.abrMonat = AbrMonat;
    in.abrJahr = AbrJahr;

    const QString mitarbeiter =
        QString::number(employee) + QStringLiteral(" - ") +
        (dm_.TBenutzer && dm_.TBenutzer->isOpen() ? str(*dm_.TBenutzer, "Name") : QString());
    SettleDialogs dialogs;
    dialogs.error = [](const QString& text) { ui::showError(text); };
    dialogs.decide = [&](const BookingPoint& p) -> std::optional<BookingChoice> {
        if (p.datensaetzeFehlen &&
            !ui::askYesNo(QStringLiteral("Es fehlen Datensätze!\rWollen Sie die Abrechnung "
                                         "dennoch buchen?")))
            return std::nullopt;
        if (!buchenDialog)
            return std::nullopt;
        return buchenDialog(mitarbeiter, p.gleitZeit, p.ueberStunden);
    };
    const SettleResult r = SettleWalk(in, dialogs);
    DatensaetzeFehlen = r.datensaetzeFehlen;

    bool written = true;
    if (!drucken) {
        try {
            writeResult(employee, in, r);
            AbrechnungGebucht = bool(r.settlement);
        } catch (const std::exception& e) {
            written = false;
            core::ReportError(QStringLiteral("CalcAbrechnung"), QString::number(employee),
                              r.settlement ? QStringLiteral("Fehler beim Speichern des "
                                                            "Buchungssatzes!")
                                           : QString::fromUtf8(e.what()),
                              false, QString::fromUtf8(e.what()));
        }
    }
    if (r.abort)
        ui::showError(r.abort->message());
    // Balances that could not be written stay pending.
    if (!drucken && written)
        SetRecalcFrom(QDate());
    TArbeitszeiten.refresh();
    if (TArbeitszeiten.bookmarkValid(remembered))
        TArbeitszeiten.gotoBookmark(remembered);
    return written && !r.abort;
}

}  // namespace vx::worktime
