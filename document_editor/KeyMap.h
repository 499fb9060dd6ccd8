#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace vx::beleg {

// What a key of the editor depends on: the state of the document and its positions, the page
// and the focused control (by object name), and the controls shown or enabled at the time.
struct KeyLage {
    bool belegBearbeitet = false;  // edit or insert state
    bool positionenSeite = false;
    bool kopfSeite = true;
    QString fokus;
    bool fokusImKopf = false;      // inside GroupBoxBelegKopf
    bool fokusImRaster = false;    // DBGridPositionen
    bool fokusInPosition = false;  // inside GroupBoxD4
    bool fokusSeiten = false;      // the main page control itself
    bool positionenEditierbar = false;
    bool belegEditierbar = false;
    bool adresseZugewiesen = false;
    bool sorvanta = false;
    bool blockText = false;
    bool prodStufen = false;
    int artId = 0;
    int artikelTyp = 0;
    int belegModus = 1;
    QSet<QString> sichtbar;  // FooterGroup etc. by control name
    QSet<QString> aktiv;
};

// One row of the key table: the key with its modifier (Shift aside), the condition, the routine
// by name and whether the key is used up.
struct KeyRow {
    enum class Mod { Keine, Alt, Ctrl };
    int key = 0;
    Mod mod = Mod::Keine;
    std::function<bool(const KeyLage&)> wenn;
    QString aktion;
    bool verbraucht = false;
    bool ohneShift = false;  // the selection key takes no Shift
};

struct KeyTreffer {
    QString aktion;
    bool verbraucht = false;
    bool operator==(const KeyTreffer&) const = default;
};

// The editor's keys as rows. A row whose routine is not registered does nothing, so each key
// comes alive with the work that registers its routine.
class KeyMap {
public:
    // The editor's table: navigation, focus jumps, commands, then the selection key.
    static KeyMap editor();

    void add(KeyRow row) { rows_.push_back(std::move(row)); }
    // The first row that fits; Alt with Ctrl fits none.
    std::optional<KeyTreffer> find(int key, int modifiers, const KeyLage& lage) const;

    void setAction(const QString& name, std::function<void()> action);
    // A routine that may decline: false hands the key on to the next fitting row.
    void setOptionalAction(const QString& name, std::function<bool()> action);
    bool hasAction(const QString& name) const { return actions_.contains(name); }
    // Runs the routine of the first fitting row that has one and acts; true when the key is used
    // up. A row without a routine hands the key on, so a fallback row below it still works.
    bool dispatch(int key, int modifiers, const KeyLage& lage) const;

    // Every routine name of the rows, each once.
    QStringList aktionen() const;

    // The routine of a focus jump: "Fokus:" + control name.
    static QString fokus(const char* control);

private:
    bool fits(const KeyRow& r, int key, int modifiers, const KeyLage& lage) const;

    std::vector<KeyRow> rows_;
    QHash<QString, std::function<bool()>> actions_;
};

}  // namespace vx::beleg
