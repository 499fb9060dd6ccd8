#pragma once

#include "document_editor/AusgabeBeleg.h"
#include "document_editor/AusgabeDruck.h"
#include "document_editor/AusgabeEmpfaenger.h"
#include "document_editor/AusgabeWahl.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include <deque>
#include <optional>

namespace vx::test {

// The print engine as a test sees it: every run is logged as "form/definition/channel", and
// answers `ok`.
class FakeMotor : public beleg::DruckMotor {
public:
    bool RunDruckDefinition(const QString& formular, const QString& druck,
                            beleg::OutputContext& ctx) override {
        // An entry reads like "RE/DRE/1". The channel is taken from ctx at the moment of the run,
        // so later changes to ctx do not alter the log.
        laeufe << formular + u'/' + druck + u'/' + QString::number(ctx.AusgabeArt);
        // Runs after the logging and before the answer, so a test can look at or change state
        // while a run is under way.
        if (vorLauf)
            vorLauf();
        return ok;
    }
    // The chosen names are written back even when dialogOk is false, so a caller has to look at
    // the result before using them.
    bool druckDialog(const QString& ueberschrift, QString& formular, QString& druck) override {
        dialoge << ueberschrift;
        if (!dialogFormular.isEmpty())
            formular = dialogFormular;
        if (!dialogDruck.isEmpty())
            druck = dialogDruck;
        return dialogOk;
    }
    bool laufSichtbar() const override { return sichtbar; }
    // Runs the work at once on the same thread and passes on its result, logging the title and
    // action as "title#1" for action 1.
    bool laufZeigen(const QString& titel, int aktion, const std::function<bool()>& lauf) override {
        runner << titel + u'#' + QString::number(aktion);
        return lauf();
    }

    QStringList laeufe, dialoge, runner;
    // The form and definition the print dialog's user chooses; empty: the proposed ones.
    QString dialogFormular, dialogDruck;
    bool ok = true, dialogOk = true, sichtbar = false;
    std::function<void()> vorLauf;
};

// The output dialog: logs each request and answers from its queue; an empty queue confirms
// what it was shown.
class FakeFaxPdf : public beleg::FaxPdfDialog {
public:
    std::optional<beleg::FaxPdfAntwort> zeigen(const beleg::FaxPdfAnfrage& a) override {
        anfragen.push_back(a);
        // Confirming unchanged means that a test which queues nothing gets the proposed recipient
        // and form back.
        if (antworten.empty())
            return beleg::FaxPdfAntwort{a.empfaenger, a.formular};
        // Copied before pop_front, since a reference to the front element would no longer be valid
        // afterwards.
        std::optional<beleg::FaxPdfAntwort> r = antworten.front();
        antworten.pop_front();
        // eingabe leaves the form empty; taking the proposed one here saves each test from naming
        // it. A cancelled answer has no value and is passed on as it is.
        if (r && r->formular.isEmpty())
            r->formular = a.formular;
        return r;
    }
    std::vector<beleg::FaxPdfAnfrage> anfragen;
    std::deque<std::optional<beleg::FaxPdfAntwort>> antworten;
};

class FakeZwischenablage : public beleg::Zwischenablage {
public:
    bool textSetzen(const QString& text) override {
        // Logged even when ok is false, so a test of a failing clipboard still sees the attempt.
        texte << text;
        return ok;
    }
    QStringList texte;
    bool ok = true;
};

// The output of the document module's documents over fakes: customer 1000 with fax, mail and
// accounting fax, contact 7 ("Meier") with a fax only, an address 3000 without any, the
// purchasing association 2000; the invoice form "RE" with the print definition "DRE".
class AusgabeFixture : public UebernahmeFixture {
protected:
    AusgabeFixture() {
        aendern(*dm->TAdressen, 1000,
                {{"Name1", "Lehmann KG"},
                 {"Fax", "0221-1"},
                 {"EMail", "info@lk.de"},
                 {"BuchhaltungFax", "0221-9"}});
        addPlain(*dm->TAdressen,
                 {{"ID", 2000}, {"Name1", "EKV"}, {"Fax", "0800-2"}, {"EMail", "ek@vb.de"}});
        addPlain(*dm->TAdressen, {{"ID", 3000}, {"Name1", "Ohne"}});
        // No mail address is given, which is what lets a test check the fallback to the address.
        addPlain(*dm->TAnsprechpartner, {{"ID", 7},
                                         {"AdresseID", 1000},
                                         {"Name", "Meier"},
                                         {"AnredeIDa", "H"},
                                         {"Fax", "0221-7"}});
        addPlain(*dm->TAnreden, {{"IDa", "H"}, {"Anrede", "Herrn"}});
        formular("RE");
        druck("DRE");
        // Three pairs of settings point to the same form and definition, so one stored form and
        // one definition serve all of them.
        aendern(*dm->TMandanten, dm->Mandant.ID,
                {{"Formular4", "RE"},
                 {"Druck4", "DRE"},
                 {"Formular1", "RE"},
                 {"Druck1", "DRE"},
                 {"Formular2", "RE"},
                 {"Druck2", "DRE"}});
        dienste.dialog = &faxPdf;
        dienste.zwischenablage = &ablage;
        // A copy is handed over, so dialog and clipboard must be set first. Later changes to the
        // fixture's own dienste have no effect; tests go through empfaenger.dienste() instead.
        empfaenger.dienste() = dienste;
        druckRoutine.motor = &motor;
    }

    void formular(const char* ida, bool dateiAusgabe = false) {
        addPlain(*dm->TFormulare, {{"IDa", ida}, {"DateiAusgabe", dateiAusgabe ? 1 : 0}});
        // The data module's table was open before the row was added and needs the refresh to find
        // the new form.
        dm->TFormulare->refresh();
    }
    void druck(const char* ida) {
        addPlain(*dm->TDruck, {{"IDa", ida}});
        dm->TDruck->refresh();
    }
    void druckEintrag(const char* druck, int position, int drucker, const char* formular,
                      const char* name = "Eintrag") {
        addPlain(*dm->TDruckPositionen, {{"DruckIDa", druck},
                                         {"Position", position},
                                         {"Drucker", drucker},
                                         {"FormularIDa", formular},
                                         {"Bezeichnung", name}});
    }
    // The dialog's answer on OK with the recipient typed in.
    static beleg::FaxPdfAntwort eingabe(const char* empfaenger) {
        beleg::FaxPdfAntwort a;
        a.empfaenger = QString::fromLatin1(empfaenger);
        return a;
    }
    // Fields of the stored record `id` of `like`'s table, past its rules.
    void aendern(const db::Table& like, const QVariant& id, FieldValues values) {
        // A second table on the same folder and name carries none of the rules added to the
        // original, such as a beforePost check. The original is refreshed at the end to show the
        // new values.
        db::Table t(like.database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id})) << like.tableName().toStdString();
        t.edit();
        for (const FieldValue& v : values)
            t.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
        t.post();
        const_cast<db::Table&>(like).refresh();
    }
    // Reads through a newly opened table, so an edit not yet posted elsewhere does not count as
    // stored. An absent record gives "missing", which keeps it apart from a record whose field is
    // empty.
    QVariant gespeichert(const db::Table& like, const QVariant& id, const char* field) {
        db::Table t(like.database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        if (!t.locate(QStringLiteral("ID"), {id}))
            return QStringLiteral("missing");
        return t.fieldByName(QString::fromLatin1(field)).value();
    }
    // The print jobs written, each as "FormularID/FormularIDa/Status/ErrorCode/AdresseID".
    QStringList jobs() {
        db::Table t(dm->TDruckJob->database());
        t.setFolder(dm->TDruckJob->folder());
        t.setTableName(dm->TDruckJob->tableName());
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList w;
            // The order matters: positions 2 and 3, Status and ErrorCode, are filled with 0 below
            // when empty, so a new field belongs at the end.
            for (const char* f : {"FormularID", "FormularIDa", "Status", "ErrorCode", "AdresseID"})
                w << t.fieldByName(QString::fromLatin1(f)).asString();
            // An unset status or error counts as 0.
            for (int i : {2, 3})
                if (w[i].isEmpty())
                    w[i] = QStringLiteral("0");
            out << w.join(u'/');
        }
        return out;
    }

    // Members are built from top to bottom and destroyed in reverse. The fakes come first so that
    // they outlive the objects that hold pointers to them.
    FakeMotor motor;
    FakeFaxPdf faxPdf;
    FakeZwischenablage ablage;
    beleg::EmpfaengerDienste dienste;
    // Must stay above the three objects below, which are built with it; each of the last two also
    // needs the one before it.
    beleg::OutputContext ctx;
    beleg::AusgabeEmpfaenger empfaenger{*dm, ctx};
    beleg::AusgabeDruck druckRoutine{*dm, ctx, empfaenger};
    beleg::BelegAusgabe ausgabe{*dm, ctx, druckRoutine};
};

}  // namespace vx::test
