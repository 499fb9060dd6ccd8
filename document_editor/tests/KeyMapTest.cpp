/*
 * Checks which action the editor's key table assigns to a key, depending on modifiers, page, edit
 * state, focus and visible groups. `find` only looks a row up, while `dispatch` also runs the
 * routine registered for it and reports whether the key is used up. The first test covers the
 * lookup with a table of situations; the others cover registration and the passing on of a key.
 */
#include "document_editor/KeyMap.h"

#include <gtest/gtest.h>
#include <Qt>
#include <vector>

namespace {

using vx::beleg::KeyLage;
using vx::beleg::KeyMap;

// A default `KeyLage` already means the header page of a document that is not being edited; the
// other helpers start from it.
KeyLage browseKopf() {
    return {};
}
KeyLage editKopf(const char* fokus = "") {
    KeyLage l;
    l.belegBearbeitet = true;
    l.belegEditierbar = true;
    l.fokus = QString::fromLatin1(fokus);
    return l;
}
// `kopfSeite` has to be switched off explicitly because it is on by default; otherwise rows for
// the header page could match as well.
KeyLage editPositionen(const char* fokus = "") {
    KeyLage l = editKopf(fokus);
    l.kopfSeite = false;
    l.positionenSeite = true;
    l.positionenEditierbar = true;
    return l;
}

struct TastenFall {
    const char* name;
    int key;
    int mods;
    KeyLage lage;
    // The name of the action expected from the lookup, with any argument after a colon, as in
    // "ArtikelAuswaehlen:2".
    const char* aktion;  // nullptr: no row
    // Compared only when a row is expected; for a nullptr action the loop moves on before reading
    // it.
    bool verbraucht;
};

TEST(KeyMapTest, EditorKeys) {
    KeyLage sorvanta = browseKopf();
    sorvanta.sorvanta = true;
    // Differs from `fuss` only by the visible print group, which is enough to take Ctrl+Enter away
    // from "NaechsteGruppe" while Ctrl+PgDn keeps it.
    KeyLage fussDruck = editKopf();
    fussDruck.sichtbar = {QStringLiteral("GroupBoxBelegfuss"), QStringLiteral("GroupBoxDruck")};
    KeyLage fuss = editKopf();
    fuss.sichtbar = {QStringLiteral("GroupBoxBelegfuss")};
    // The positions page without any edit flag: paging through positions and opening the
    // calculation from the unit price must still work there.
    KeyLage gebucht = browseKopf();
    gebucht.kopfSeite = false;
    gebucht.positionenSeite = true;
    KeyLage gebuchtPreis = gebucht;
    gebuchtPreis.fokus = QStringLiteral("EditEinzelPreis");
    KeyLage zusatz = editPositionen();
    zusatz.sichtbar = {QStringLiteral("TabSheetZusatz")};
    const int alt = Qt::AltModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // Modifiers have to match exactly: Alt+PgDn moves to the next document, but Alt+Ctrl+PgDn
    // finds no row. The same key can also change its meaning with the situation, as Ctrl+B does:
    // it books while browsing and sets bold text while editing.
    const std::vector<TastenFall> faelle = {
        {"Alt+PgDn browsing", Qt::Key_PageDown, alt, browseKopf(), "NaechsterBeleg", false},
        {"Alt+PgDn editing", Qt::Key_PageDown, alt, editKopf(), nullptr, false},
        {"Alt+Ctrl+PgDn", Qt::Key_PageDown, alt | ctrl, browseKopf(), nullptr, false},
        {"PgDn positions", Qt::Key_PageDown, 0, editPositionen(), "NaechstePosition", true},
        {"PgDn booked positions", Qt::Key_PageDown, 0, gebucht, "NaechstePosition", true},
        {"PgDn header browsing", Qt::Key_PageDown, 0, browseKopf(), "NaechsterBeleg", false},
        {"Shift+PgUp header browsing", Qt::Key_PageUp, shift, browseKopf(), "VorherigerBeleg",
         false},
        {"PgUp header editing", Qt::Key_PageUp, 0, editKopf(), nullptr, false},
        {"PgUp positions", Qt::Key_PageUp, 0, editPositionen(), "VorherigePosition", true},
        {"Alt+K header", Qt::Key_K, alt, editKopf(), "Fokus:MemoKopftext", false},
        {"Alt+K positions", Qt::Key_K, alt, editPositionen(), nullptr, false},
        {"Alt+A positions", Qt::Key_A, alt, editPositionen(), "Fokus:EditArtikelIDa", false},
        {"Alt+F2 without Zusatz", Qt::Key_F2, alt, editPositionen(), nullptr, false},
        {"Alt+F2 with Zusatz", Qt::Key_F2, alt, zusatz, "TabSheetZusatz", false},
        {"Ctrl+B browsing", Qt::Key_B, ctrl, browseKopf(), "ToolButtonBelegBuchen", false},
        {"Ctrl+B editing", Qt::Key_B, ctrl, editKopf(), "TextFett", false},
        {"Ctrl+K outside memos", Qt::Key_K, ctrl, editKopf("EditMatchCode"), nullptr, false},
        {"Ctrl+K in memo", Qt::Key_K, ctrl, editKopf("MemoFusstext"), "TextKursiv", false},
        {"Ctrl+Enter print group", Qt::Key_Return, ctrl, fussDruck, nullptr, false},
        {"Ctrl+PgDn print group", Qt::Key_PageDown, ctrl, fussDruck, "NaechsteGruppe", true},
        {"Ctrl+Enter", Qt::Key_Return, ctrl, fuss, "NaechsteGruppe", true},
        {"Ctrl+Left editable", Qt::Key_Left, ctrl, editPositionen(), nullptr, false},
        {"Ctrl+Left browsing", Qt::Key_Left, ctrl, browseKopf(), "GotoQuellBeleg", true},
        {"F2", Qt::Key_F2, 0, browseKopf(), "VorgemerkteTaste:F2", true},
        {"F8", Qt::Key_F8, 0, browseKopf(), "VorgemerkteTaste:F8", true},
        {"F4 article field", Qt::Key_F4, 0, editPositionen("EditArtikelIDa"), "PositionUebernehmen",
         false},
        {"F4 browsing", Qt::Key_F4, 0, browseKopf(), "CreateFolgeBeleg", true},
        {"F4 browsing Sorvanta", Qt::Key_F4, 0, sorvanta, "VorgemerkteTaste:F4", true},
        {"F6 unit price", Qt::Key_F6, 0, editPositionen("EditEinzelPreis"), "PositionPreisUmkehren",
         true},
        {"Enter unit price", Qt::Key_Return, 0, editPositionen("EditEinzelPreis"),
         "ButtonKalkulation", true},
        {"keypad Enter unit price booked", Qt::Key_Enter, 0, gebuchtPreis, "ButtonKalkulation",
         true},
        {"Enter quantity", Qt::Key_Return, 0, editPositionen("EditMenge"), nullptr, false},
        {"F6 address editable", Qt::Key_F6, 0, editKopf("EditAdresseID"), "ChooseBelegAdresse",
         false},
        {"F9 article", Qt::Key_F9, 0, editPositionen("EditArtikelIDa"), "ArtikelAuswaehlen:2",
         true},
        {"F5 address editing", Qt::Key_F5, 0, editKopf("EditAdresseID"), "SpeedButtonAdresseID",
         false},
        {"Shift+F5 address editing", Qt::Key_F5, shift, editKopf("EditAdresseID"), nullptr, false},
        {"F5 browsing", Qt::Key_F5, 0, browseKopf(), "ShowSchnellsuche", false},
        {"F5 block text without block texts", Qt::Key_F5, 0, editPositionen("MemoText"), nullptr,
         false},
        {"F5 footer text module", Qt::Key_F5, 0, editKopf("ComboBoxTBSFuss2"),
         "TextbausteinInFeld:TBSFuss2IDa", false},
    };
    // No routine is registered on this map, so the expectations depend on the rows alone.
    const KeyMap map = KeyMap::editor();
    for (const TastenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto t = map.find(f.key, f.mods, f.lage);
        if (!f.aktion) {
            EXPECT_FALSE(t.has_value()) << qPrintable(t ? t->aktion : QString());
            continue;
        }
        // Has to be fatal, because the lines below dereference `t`.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->aktion, QString::fromLatin1(f.aktion));
        EXPECT_EQ(t->verbraucht, f.verbraucht);
    }
}

// A key whose routine nobody registered does nothing and is not used up.
TEST(KeyMapTest, RowsAreInertUntilTheirRoutineIsRegistered) {
    KeyMap map = KeyMap::editor();
    // The lookup finds a row for F2 here, yet without a routine `dispatch` returns false and
    // leaves the key to others.
    EXPECT_FALSE(map.dispatch(Qt::Key_F2, 0, browseKopf()));
    int laeufe = 0;
    map.setAction(QStringLiteral("VorgemerkteTaste:F2"), [&] { ++laeufe; });
    EXPECT_TRUE(map.dispatch(Qt::Key_F2, 0, browseKopf()));
    EXPECT_EQ(laeufe, 1);
    map.setAction(QStringLiteral("NaechsterBeleg"), [&] { ++laeufe; });
    // The routine runs, raising the count to 2, but false comes back because this row does not use
    // up its key.
    EXPECT_FALSE(map.dispatch(Qt::Key_PageDown, Qt::AltModifier, browseKopf()));
    EXPECT_EQ(laeufe, 2);
    // While editing there is no row for Alt+PgDn, so the registered routine must not run and the
    // count stays at 2.
    EXPECT_FALSE(map.dispatch(Qt::Key_PageDown, Qt::AltModifier, editKopf()));
    EXPECT_EQ(laeufe, 2);
    // The list of actions names this one although no routine was registered for it.
    EXPECT_TRUE(map.aktionen().contains(QStringLiteral("Fokus:EditMatchCode")));
}

// F4 in a browsed document offers the follow-up document first; a missing or declining offer
// hands the key on to the take-over.
TEST(KeyMapTest, ARowWithoutRoutineOrThatDeclinesHandsTheKeyOn) {
    KeyMap map = KeyMap::editor();
    QStringList gelaufen;
    map.setAction(QStringLiteral("VorgemerkteTaste:F4"), [&] { gelaufen << "F4"; });
    // `CreateFolgeBeleg` comes first for F4 but has no routine yet, so the key reaches the later
    // row and logs "F4".
    EXPECT_TRUE(map.dispatch(Qt::Key_F4, 0, browseKopf()));
    bool handelt = false;
    // An optional action reports through its return value whether it handled the key. `handelt` is
    // captured by reference, so the test can change the answer without registering again.
    map.setOptionalAction(QStringLiteral("CreateFolgeBeleg"), [&] {
        gelaufen << "Folge";
        return handelt;
    });
    EXPECT_TRUE(map.dispatch(Qt::Key_F4, 0, browseKopf()));
    handelt = true;
    EXPECT_TRUE(map.dispatch(Qt::Key_F4, 0, browseKopf()));
    // The first press logs "F4", the second "Folge" and then "F4" because the offer declined, and
    // the third only "Folge" because it accepted.
    EXPECT_EQ(gelaufen, (QStringList{"F4", "Folge", "F4", "Folge"}));
}

}  // namespace
