#pragma once

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

struct AddressEditState;

// The captions of the four transfer items of the keyword grid's pop-up.
struct TransferCaptions {
    QString hinzufuegen, abziehen, ersetzen, enthalten;
    bool enabled = false;
};

// The captions of the two keyword items of the address grid's pop-up.
struct AddressKeywordCaptions {
    QString zuweisen, allenZuweisen;
    bool enabled = false;
};

// The keywords of the client and their assignments to addresses: the rules of TStichworte and
// TAdresseStichworte, the remembered keyword, the keyword the address filter requires and the
// operations of the keyword page that need no window. Prompts go through the dialog service.
// install() sets the tables' events; the object must live as long as the tables keep them.
class KeywordRules {
public:
    // `addressState`: the address rules' state, whose deletion keyword the deletion of all
    // addresses of a keyword sets (nullptr: the address rules are not installed).
    explicit KeywordRules(TDatenModul& dm, AddressEditState* addressState = nullptr);
    ~KeywordRules();
    KeywordRules(const KeywordRules&) = delete;
    KeywordRules& operator=(const KeywordRules&) = delete;

    void install();
    TDatenModul& dataModule() const { return dm_; }

    // Called whenever the remembered keyword changes, so that a window updates its items.
    std::function<void()> captionsChanged;

    // --- the remembered keyword
    int GemerktesStichwortID() const { return gemerktId_; }
    const QString& GemerktesStichwort() const { return gemerktName_; }
    // Posts a keyword being edited and remembers the current one.
    void StichwortMemClick();
    // Takes the remembered keyword's name from the current record of TStichworte.
    void StichwortMerken();
    void GemerktesStichwortVergessen();
    TransferCaptions transferCaptions() const;
    // `filtered`: whether the address table is filtered.
    AddressKeywordCaptions StichwortMenuesAktualisieren(bool filtered) const;

    // --- the address filter by keyword
    int StichwortFilterID() const { return filterId_; }
    // Sets the keyword the address list requires while it is filtered (0 none).
    void setStichwortFilterID(int id);

    // --- operations on the current keyword of TStichworte
    // Removes every assignment of `keyword` after asking; `forDeletion` from the deletion of
    // the keyword. False when nothing was decided or rows remain.
    bool StichwortZuweisungenEntfernen(int keyword, bool forDeletion);
    void StichwortCountClick();
    void StichwortAktivClick();
    // Deletes every address the current keyword is assigned to, after three questions.
    void StichwortAdressenLoeschenClick();
    // Assigns the remembered keyword to the current address.
    void AdrStichwortSetClick();

    // Assigns the keyword `text` to address `adresse`, creating the keyword when missing:
    // 9 done or nothing to do, 2 when the assignment failed.
    int FindStichwort(int adresse, const QString& text);

    // The incremental search of the keyword grid: a printable key extends the prefix (up to 40
    // characters) and moves to the nearest keyword; Esc clears it.
    void typePrefix(QChar c);
    void clearPrefix() { prefix_.clear(); }
    const QString& prefix() const { return prefix_; }

    // The shown name of a keyword in quotes, as the messages write it.
    static QString quotedName(const QString& name);

private:
    int currentKeyword() const;
    QString currentKeywordName() const;
    void beforeDelete(db::Table& t);
    void afterDelete();
    void checkRight();
    void notify();

    TDatenModul& dm_;
    AddressEditState* addressState_;
    int gemerktId_ = 0;
    QString gemerktName_;
    int filterId_ = 0;
    QString prefix_;
    // The keyword whose deletion the user agreed to; forgotten as remembered only once its
    // deletion went through.
    int deleting_ = 0;
    std::unique_ptr<db::Table> benutzer_;
};

}  // namespace vx::addresses
