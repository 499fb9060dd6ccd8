/*
 * Prepares a small set of records and a running document form, so that a test can resolve a
 * reference with one call. The constructor adds the records, moves the table cursors onto them,
 * connects the value layer to the form state and then starts the run. After that value() resolves
 * through `values`, last() shows the details of that resolution, and model() and pageTexts() read
 * back what `device` recorded. All of them share one state, so a change to `run`, `engine` or
 * `state` acts on the calls that follow.
 */
#pragma once

#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormInterpreter.h"
#include "printforms/values/FormText.h"
#include "printforms/values/FormValues.h"
#include "printforms/values/ProgramValues.h"
#include "printforms/values/ValueReferences.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>

namespace vx::test {

using namespace vx::printforms;

// The open client with an address "Müller" (no postcode), a document of two positions and a
// form that names Integer3 "zaehler"; a document run on the recording device at 254 dpi with
// the program's value layer.
class ValueFixture : public ClientFixture {
protected:
    ValueFixture() : documents(*dm), state(engine, run, device), in(state) {
        documents.install();
        addPlain(*dm->TAdressen, {{"ID", 7}, {"Name1", "Müller"}});
        addPlain(*dm->TBelege, {{"GruppeID", 4},
                                {"ID", 4711},
                                {"ArtID", 4},
                                {"AdresseID", 7},
                                {"Belegdatum", QDate(2026, 4, 1)},
                                {"Zeile1", "Müller"},
                                {"Zeile2", "Hauptstraße 1"},
                                {"BetragBrutto", 119.0}});
        // Position 1 costs 5 and position 2 costs 10, each with quantity 2, so the first one is
        // worth 10 in all.
        for (int i = 1; i <= 2; ++i)
            addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                             {"BelegID", 4711},
                                             {"ID", i},
                                             {"ArtikelIDa", QStringLiteral("A%1").arg(i)},
                                             {"Menge", 2.0},
                                             {"EinzelPreis", 5.0 * i},
                                             {"Bezeichnung", QStringLiteral("Artikel %1").arg(i)}});
        addPlain(*dm->TFormulare, {{"IDa", "T1"}, {"Integer3", "zaehler"}, {"Tab3", 40.0}});
        for (db::Table* t : {dm->TAdressen, dm->TBelege, dm->TBelegPositionen, dm->TFormulare})
            t->refresh();
        // References read the record a cursor stands on: "10." address 7, "30." document 4711,
        // "31." its first position. A test that moves a cursor changes what they give.
        EXPECT_TRUE(dm->TAdressen->locate("ID", {7}));
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 4711}));
        EXPECT_TRUE(dm->TBelegPositionen->locate("BelegGruppeID;BelegID;ID", {4, 4711, 1}));
        EXPECT_TRUE(dm->TFormulare->locate("IDa", {"T1"}));
        // Replaces the whole set of sources, so the form table and any fake of a test must be set
        // after it.
        values.sources() = programValueSources(*dm);
        values.sources().form = dm->TFormulare;
        values.install(state.ports);
        values.bind(in);
        device.start(QStringLiteral("Test"), false);
        state.form.typ = 1;
        state.form.randOben = state.form.randUnten = state.form.randLinks = state.form.randRechts =
            10;
        state.form.lineSpacing = 1;
        in.areas().ResetFormularRun(true);
        in.page().setUpGeometry();
        engine.Running = true;
        run.FormType = 1;
        for (int t : {10, 30, 31})
            run.markUsed(t);
    }

    // The output of "{V…}" (or "{v…}") for `reference`.
    QString value(const QString& reference, bool lower = false, bool probe = false) {
        return values.resolve(state, reference, lower, probe).text;
    }
    // "x,y text" of every text drawn on the pages so far.
    QStringList model() const {
        // Pages count from 1 here, so a text at 20,15 on the first page reads "1 20,15 text".
        // Items that are not text are skipped.
        QStringList out;
        for (std::size_t p = 0; p < device.pages().size(); ++p)
            for (const print::PageItem& item : device.pages()[p].items)
                if (const auto* t = std::get_if<print::TextItem>(&item))
                    out << QStringLiteral("%1 %2,%3 %4")
                               .arg(p + 1)
                               .arg(t->baseline.x())
                               .arg(t->baseline.y())
                               .arg(t->text);
        return out;
    }
    QStringList pageTexts() const {
        QStringList out;
        for (const auto& page : device.pages())
            for (const print::PageItem& item : page.items)
                if (const auto* t = std::get_if<print::TextItem>(&item))
                    out << t->text;
        return out;
    }
    // A reference to the live state, not a copy: the next resolution changes it, so check it
    // before calling value() again.
    const ValueState& last() { return values.run().last; }
    // The box a stopping report shows.
    QString report(const QString& message, const QString& context = {}) const {
        return formularErrorText(engine, message, context);
    }
    // Expects the complete text, built from the engine as it stands at this call, so set up the
    // engine first.
    void expectReport(const QString& message, const QString& context = {}) {
        dialogs.expect(ui::MessageKind::Error, report(message, context));
    }

    // Members are built in this order: `state` takes the engine, run and device above it, and `in`
    // takes `state`. Keep each one below what it is built from.
    documents::DocumentModule documents;
    EngineState engine;
    RunState run;
    print::RecordingDevice device;
    FormState state;
    FormInterpreter in;
    FormValues values;
};

}  // namespace vx::test
