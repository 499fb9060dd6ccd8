#pragma once

#include "calendar/links/DatensatzKontext.h"

#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::calendar {

class RecordLinks;

// The link values of all records of a kind.
struct KindWideRow {
    int kind;
    const char* text;
    int linkId;
    bool allText;  // LinkIDa ").(" instead of "X"
    int gruppeId;
};
std::optional<KindWideRow> kindWideRow(int kind);

// When a record counts as not saved yet.
enum class Unsaved { Insert, Edit, Never };

struct RecordRow;
// The caption of the current record of `t`.
using RecordCaption = QString (*)(const RecordLinks& links, db::Table& t);

// How the current record of one kind becomes a link: its cursor (none: a theme source), the
// key field marking an empty record, whether that key is the text key, the caption and noun.
struct RecordRow {
    int kind;
    db::Table* TDatenModul::*table;
    const char* keyField;
    bool textKey;
    RecordCaption caption;
    const char* nomen;
    Unsaved unsaved;
};
const RecordRow* recordRow(int kind);

// Copies the keys, caption, noun and flags of `t`'s current record (nullptr or closed: no
// record) into `k`.
void fillFromRow(const RecordLinks& links, const RecordRow& row, db::Table* t, DatensatzKontext& k);

}  // namespace vx::calendar
