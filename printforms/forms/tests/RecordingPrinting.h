#pragma once

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/printing/DocumentPrinting.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

// The program's print engine with slot 1 of employee 1 on the queue "Laser", whose device
// records what it prints.
inline std::unique_ptr<printforms::DocumentPrinting> recordingPrinting(TDatenModul& dm) {
    db::Table& benutzer = *dm.TBenutzer;
    benutzer.refresh();
    EXPECT_TRUE(benutzer.locate(QStringLiteral("ID"), {1}));
    benutzer.edit();
    benutzer.fieldByName(QStringLiteral("Drucker1")).setValue(QStringLiteral("Laser"));
    benutzer.post();
    printforms::DeviceSources s = printforms::programDeviceSources(dm);
    s.installed = [] { return QStringList{QStringLiteral("Laser")}; };
    s.open = [](const QString& name) { return std::make_unique<print::RecordingDevice>(name); };
    return std::make_unique<printforms::DocumentPrinting>(dm, std::move(s));
}

// The recording device of "Laser"; nullptr before anything was printed on it.
inline print::RecordingDevice* recordingDevice(printforms::DocumentPrinting& p) {
    return static_cast<print::RecordingDevice*>(p.channel().device(QStringLiteral("Laser")));
}

// A form of every client with margins the recording device can print.
inline void addPrintForm(TDatenModul& dm, const char* key, int typ, int table, const char* text) {
    addPlain(*dm.TFormulare, {{"IDa", key},
                              {"TypID", typ},
                              {"TabellenNummer", table},
                              {"DateiAusgabe", 0},
                              {"Aktiv", 1},
                              {"MandantID", 0},
                              {"RandOben", 10.0},
                              {"RandLinks", 10.0},
                              {"RandUnten", 10.0},
                              {"RandRechts", 10.0},
                              {"Formular", QString::fromUtf8(text)}});
    if (!dm.TFormulare->isOpen())
        dm.TFormulare->open();
    dm.TFormulare->refresh();
}

}  // namespace vx::test
