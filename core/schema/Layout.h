#pragma once

#include "platform/db/TableDef.h"

#include <QtGlobal>
#include <span>

namespace vx::core::schema {

// Switches that change a layout, read when a table is created.
enum Switch : quint16 {
    EKVerband = 1,
    AufTypen = 2,
    Objekte = 4,
    Lager = 8,
    MultiLager = 16,
    ZeitGlobal = 32,
    TermineGlobal = 64,
};
using SwitchSet = quint16;

// A condition on the switches: all of `on` set and none of `off`.
struct When {
    SwitchSet on = 0;
    SwitchSet off = 0;
    bool holds(SwitchSet s) const { return (s & on) == on && (s & off) == 0; }
    bool always() const { return on == 0 && off == 0; }
};

// Where a table lives; worked out from the active client's folders when it is created or opened.
enum class Folder {
    Program,
    Data,
    Client,
    Address,
    AddressInfo,
    Article,
    ProgramDPD,               // the folder DPD below the program folder
    ProgramUPS,               // the folder UPS below the program folder
    DPDImportElseDPD,         // [Belege] DPDImport when set, else ProgramDPD
    ZeitGlobalElseData,       // program folder with ZeitGlobal, else data folder
    ZeitGlobalElseClient,     // program folder with ZeitGlobal, else client folder
    TermineGlobalElseClient,  // program folder with TermineGlobal, else client folder
    SearchCodeVariant,        // chosen by the search-code selector
    OwnVatClientElseData,     // client folder when the client keeps its own VAT rates, else data
};

// One field of a layout. A run ("Drucker1" to "Drucker9") is written once with runFrom/runTo:
// the field names are name + each number. A width chosen by a switch: sizeOn when sizeSwitch is
// set, else size.
struct FieldSpec {
    const char* name;
    db::FieldType type;
    int size = 0;
    bool required = false;
    int runFrom = 0;
    int runTo = 0;
    int sizeOn = 0;
    SwitchSet sizeSwitch = 0;
};

// A secondary index: fields and descending fields as "A;B;C". The index exists only when `only`
// holds; with fieldsSwitch set its fields are fieldsOn instead of fields.
struct IndexSpec {
    const char* name;
    const char* fields;
    const char* descending = "";
    bool unique = false;
    When only = {};
    const char* fieldsOn = nullptr;
    SwitchSet fieldsSwitch = 0;
};

// One table layout as the schema defines it.
struct LayoutSpec {
    const char* name;    // table name in the data module, e.g. "Adressen"
    const char* file;    // file name as created, e.g. "Adressen.DB"
    const char* action;  // creation action, e.g. "CreateTAdressen"
    Folder folder;
    int owner;  // owning subsystem
    std::span<const FieldSpec> fields;
    bool audit;           // the four audit fields follow the fields
    const char* primary;  // primary key fields "A;B"
    std::span<const IndexSpec> indexes;
};

// The concrete definition for the switches in force: runs expanded, widths chosen, audit fields
// added, conditional indexes kept or left out. The table name is the file name without ".DB".
db::TableDef resolve(const LayoutSpec& layout, SwitchSet switches);

}  // namespace vx::core::schema
