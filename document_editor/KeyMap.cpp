/*
 * Maps key presses in the document editor to named actions through an ordered list of rows.
 * editor() builds the rows, setAction and setOptionalAction attach code to the names, and dispatch
 * walks the rows until one fits the key, the modifier and the state in KeyLage and its action
 * accepts. Order is therefore part of the meaning: where several rows share a key, the special
 * case stands before the general one. The rows know controls and actions only by name, so a
 * renamed control or action has to be changed here too.
 */
#include "document_editor/KeyMap.h"

#include <Qt>

namespace vx::beleg {

namespace {

using Mod = KeyRow::Mod;
using Lage = const KeyLage&;

QString keyMapName(const char* text) {
    return QString::fromLatin1(text);
}

bool browse(Lage l) {
    return !l.belegBearbeitet;
}

// Compares whole control names, case included; an empty focus name matches none of the lists used
// here.
bool fokusIn(Lage l, std::initializer_list<const char*> controls) {
    for (const char* c : controls) {
        if (l.fokus == QLatin1String(c))
            return true;
    }
    return false;
}

// Without verbraucht the action still runs, but dispatch returns false, so the caller learns that
// the key was not used up.
void keyMapZeile(KeyMap& m, int key, Mod mod, std::function<bool(Lage)> wenn, const char* aktion,
                 bool verbraucht = false) {
    m.add({key, mod, std::move(wenn), keyMapName(aktion), verbraucht});
}

// The empty condition counts as fulfilled in fits, so such a row catches its key in every state.
// Rows for the same key placed after it are reached only if its action is not registered or
// declines.
void immer(KeyMap& m, int key, Mod mod, const char* aktion, bool verbraucht = false) {
    keyMapZeile(m, key, mod, {}, aktion, verbraucht);
}

// Alt+letter jumps to a field of a page.
void sprung(KeyMap& m, int key, const char* control, bool kopf) {
    // kopf is captured by value because the condition lives on in the map after this call. The
    // jump needs an action registered under the same "Fokus:" name, otherwise the key does
    // nothing.
    m.add({key, Mod::Alt, [kopf](Lage l) { return kopf ? l.kopfSeite : l.positionenSeite; },
           KeyMap::fokus(control), false});
}

void altZeilen(KeyMap& m) {
    keyMapZeile(m, Qt::Key_PageUp, Mod::Alt, browse, "VorherigerBeleg");
    keyMapZeile(m, Qt::Key_PageDown, Mod::Alt, browse, "NaechsterBeleg");
    keyMapZeile(
        m, Qt::Key_Insert, Mod::Alt, [](Lage l) { return !l.fokusImRaster; }, "PositionEinfuegen");
    sprung(m, Qt::Key_A, "EditArtikelIDa", false);
    immer(m, Qt::Key_D, Mod::Alt, "TelefonWahlTaste");
    // sichtbar and aktiv are searched by control name, so the caller has to fill them with exactly
    // the names used in these rows.
    keyMapZeile(
        m, Qt::Key_I, Mod::Alt,
        [](Lage l) { return l.sichtbar.contains(QStringLiteral("ButtonBelegBemerkung")); },
        "ButtonBelegBemerkung");
    sprung(m, Qt::Key_K, "MemoKopftext", true);
    sprung(m, Qt::Key_L, "ComboBoxKLieferBed", true);
    sprung(m, Qt::Key_M, "EditMatchCode", true);
    sprung(m, Qt::Key_N, "EditAdresseID", true);
    sprung(m, Qt::Key_T, "ComboBoxTourIDa", true);
    sprung(m, Qt::Key_V, "ComboBoxMitarbeiterID", true);
    sprung(m, Qt::Key_Z, "ComboBoxKZahlBed", true);
    keyMapZeile(
        m, Qt::Key_F2, Mod::Alt,
        [](Lage l) {
            return l.positionenSeite && l.sichtbar.contains(QStringLiteral("TabSheetZusatz"));
        },
        "TabSheetZusatz");
    keyMapZeile(
        m, Qt::Key_F3, Mod::Alt,
        [](Lage l) {
            return l.kopfSeite && l.aktiv.contains(QStringLiteral("ButtonBelegAdresse"));
        },
        "ButtonBelegAdresse");
}

void ctrlZeilen(KeyMap& m) {
    // Shared by the four rows that move between groups; they apply only while the document footer
    // is visible.
    const auto fuss = [](Lage l) {
        return l.sichtbar.contains(QStringLiteral("GroupBoxBelegfuss"));
    };
    // The main Return key and the Enter key of the number pad are different codes in Qt, so the
    // row exists twice. Both leave the key alone while GroupBoxDruck is visible; Ctrl+PageDown
    // below has no such limit.
    keyMapZeile(
        m, Qt::Key_Return, Mod::Ctrl,
        [fuss](Lage l) { return fuss(l) && !l.sichtbar.contains(QStringLiteral("GroupBoxDruck")); },
        "NaechsteGruppe", true);
    keyMapZeile(
        m, Qt::Key_Enter, Mod::Ctrl,
        [fuss](Lage l) { return fuss(l) && !l.sichtbar.contains(QStringLiteral("GroupBoxDruck")); },
        "NaechsteGruppe", true);
    keyMapZeile(m, Qt::Key_PageDown, Mod::Ctrl, fuss, "NaechsteGruppe", true);
    keyMapZeile(m, Qt::Key_PageUp, Mod::Ctrl, fuss, "VorherigeGruppe");
    keyMapZeile(
        m, Qt::Key_Home, Mod::Ctrl,
        [](Lage l) {
            return l.positionenSeite && l.belegBearbeitet &&
                   l.aktiv.contains(QStringLiteral("ButtonRUp"));
        },
        "ButtonRUp", true);
    keyMapZeile(
        m, Qt::Key_End, Mod::Ctrl,
        [](Lage l) {
            return l.positionenSeite && l.belegBearbeitet &&
                   l.aktiv.contains(QStringLiteral("ButtonRDown"));
        },
        "ButtonRDown", true);
    // While positions can be edited neither this row nor the next fits, and Ctrl with an arrow key
    // stays free for moving by words in a text field.
    keyMapZeile(
        m, Qt::Key_Left, Mod::Ctrl, [](Lage l) { return !l.positionenEditierbar; },
        "GotoQuellBeleg", true);
    keyMapZeile(
        m, Qt::Key_Right, Mod::Ctrl, [](Lage l) { return !l.positionenEditierbar; },
        "ShowFolgeBelege", true);
    keyMapZeile(m, Qt::Key_B, Mod::Ctrl, browse, "ToolButtonBelegBuchen");
    // Reached while editing, because the row above wants browse state. It has no condition of its
    // own, so it also gets the key in browse state if the booking action declines or is not
    // registered.
    keyMapZeile(m, Qt::Key_B, Mod::Ctrl, {}, "TextFett");
    keyMapZeile(m, Qt::Key_F, Mod::Ctrl, browse, "SearchBelege");
    keyMapZeile(
        m, Qt::Key_K, Mod::Ctrl,
        [](Lage l) {
            return fokusIn(l, {"MemoKopftext", "MemoFusstext", "MemoAnlagen", "MemoBezeichnung",
                               "MemoAuftrag", "MemoText"});
        },
        "TextKursiv");
    immer(m, Qt::Key_P, Mod::Ctrl, "ToolButtonBelegDrucken");
    keyMapZeile(
        m, Qt::Key_U, Mod::Ctrl, [](Lage l) { return l.positionenEditierbar; },
        "TextUnterstrichen");
    keyMapZeile(
        m, Qt::Key_V, Mod::Ctrl,
        [](Lage l) { return browse(l) && l.sichtbar.contains(QStringLiteral("ButtonVerteiler")); },
        "ButtonVerteiler");
    keyMapZeile(
        m, Qt::Key_F3, Mod::Ctrl,
        [](Lage l) { return l.aktiv.contains(QStringLiteral("ButtonDruck")); }, "ButtonDruck");
}

void tastenZeilen(KeyMap& m) {
    const auto pos = [](Lage l) { return l.positionenSeite; };
    // On the positions page the position comes first. If that action declines in browse state, the
    // next row moves to the previous document instead; the PageDown pair works the same way.
    keyMapZeile(m, Qt::Key_PageUp, Mod::Keine, pos, "VorherigePosition", true);
    keyMapZeile(m, Qt::Key_PageUp, Mod::Keine, browse, "VorherigerBeleg");
    keyMapZeile(m, Qt::Key_PageDown, Mod::Keine, pos, "NaechstePosition", true);
    keyMapZeile(m, Qt::Key_PageDown, Mod::Keine, browse, "NaechsterBeleg");
    // The action is spelled out here and must stay equal to what KeyMap::fokus("EditZeile1")
    // yields.
    keyMapZeile(
        m, Qt::Key_Up, Mod::Keine,
        [](Lage l) {
            return fokusIn(l, {"EditAusfuehrung", "ComboBoxAuftragsTyp"});
        },
        "Fokus:EditZeile1");
    keyMapZeile(
        m, Qt::Key_Up, Mod::Keine,
        [](Lage l) {
            return fokusIn(l, {"MemoKopftext", "EditArtikelIDa", "EditMenge", "EditEinzelPreis",
                               "EditPosRabatt"});
        },
        "VorherigesFeld");
    keyMapZeile(
        m, Qt::Key_Down, Mod::Keine,
        [](Lage l) {
            return fokusIn(l, {"EditMatchCode", "EditMenge"});
        },
        "NaechstesFeld");
    immer(m, Qt::Key_F2, Mod::Keine, "VorgemerkteTaste:F2", true);
    immer(m, Qt::Key_F8, Mod::Keine, "VorgemerkteTaste:F8", true);
    keyMapZeile(m, Qt::Key_F3, Mod::Keine, browse, "SearchNext");
    // F4 has three steps: the article number field with editable positions takes over a position,
    // browse state outside Sorvanta creates a follow-up document, and whatever is left goes to the
    // reserved key. Moving the last row up would hide the other two once its action is registered.
    keyMapZeile(
        m, Qt::Key_F4, Mod::Keine,
        [](Lage l) { return l.positionenEditierbar && l.fokus == u"EditArtikelIDa"; },
        "PositionUebernehmen");
    keyMapZeile(
        m, Qt::Key_F4, Mod::Keine, [](Lage l) { return browse(l) && !l.sorvanta; },
        "CreateFolgeBeleg", true);
    immer(m, Qt::Key_F4, Mod::Keine, "VorgemerkteTaste:F4", true);
    // The first F6 row looks at the document and article type, not at one field, so it goes before
    // the rows for single fields. With sorvanta, artId 1 and artikelTyp 3 it wins even if the
    // focus is in EditArtikelIDa.
    keyMapZeile(
        m, Qt::Key_F6, Mod::Keine,
        [](Lage l) {
            return l.sorvanta && l.artId == 1 && (l.fokusInPosition || l.fokusImRaster) &&
                   (l.artikelTyp == 3 || l.artikelTyp == 4);
        },
        "ButtonVorKalk");
    // Has to stand before the next row, which has the same condition without belegEditierbar. In
    // EditAdresseID with mode 1, an editable document gets ChooseBelegAdresse and a locked one
    // BelegAnschriftErneuern.
    keyMapZeile(
        m, Qt::Key_F6, Mod::Keine,
        [](Lage l) {
            return l.fokus == u"EditAdresseID" && l.belegModus == 1 && l.belegEditierbar;
        },
        "ChooseBelegAdresse");
    keyMapZeile(
        m, Qt::Key_F6, Mod::Keine,
        [](Lage l) { return l.fokus == u"EditAdresseID" && l.belegModus == 1; },
        "BelegAnschriftErneuern");
    keyMapZeile(
        m, Qt::Key_F6, Mod::Keine, [](Lage l) { return l.fokus == u"MemoBezeichnung"; },
        "ButtonTextSelect");
    keyMapZeile(
        m, Qt::Key_F6, Mod::Keine,
        [](Lage l) {
            return l.fokus == u"EditEinzelPreis" && l.positionenEditierbar && l.belegEditierbar;
        },
        "PositionPreisUmkehren", true);
    keyMapZeile(
        m, Qt::Key_F6, Mod::Keine, [](Lage l) { return l.fokus == u"EditArtikelIDa"; },
        "ArtikelAuswaehlen:1", true);
    // Added before the offer rows, so Enter in the unit price field opens the calculation even for
    // an offer in browse state.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter})
        keyMapZeile(
            m, enter, Mod::Keine, [](Lage l) { return l.fokus == u"EditEinzelPreis"; },
            "ButtonKalkulation", true);
    // An offer in browse state is followed up.
    for (const int enter : {Qt::Key_Return, Qt::Key_Enter})
        keyMapZeile(
            m, enter, Mod::Keine, [](Lage l) { return browse(l) && l.artId == 1; },
            "AngebotNachfassen", true);
    keyMapZeile(
        m, Qt::Key_F7, Mod::Keine,
        [](Lage l) { return l.positionenSeite && l.aktiv.contains(QStringLiteral("ButtonRDel")); },
        "ButtonRDel");
    keyMapZeile(
        m, Qt::Key_F9, Mod::Keine,
        [](Lage l) { return !l.sorvanta && l.fokus == u"EditArtikelIDa"; }, "ArtikelAuswaehlen:2",
        true);
    // Narrower than the F11 row after it, which takes the key on other pages or when fokusSeiten
    // is false.
    keyMapZeile(
        m, Qt::Key_F11, Mod::Keine, [](Lage l) { return l.positionenSeite && l.fokusSeiten; },
        "Fokus:PageControlPos");
    immer(m, Qt::Key_F11, Mod::Keine, "Fokus:PageControl");
}

// Pairs a control with the action F5 starts in it. Plain pointers to literals let the table be
// constexpr; the strings are built when the rows are added.
struct TastenAuswahl {
    const char* control;
    const char* aktion;
};

// The selection of the focused control, while the document is edited.
constexpr TastenAuswahl kAuswahl[] = {
    {"ComboBoxKennung", "ButtonBelegNummer"},
    {"EditAdresseID", "SpeedButtonAdresseID"},
    {"EditMatchCode", "SpeedButtonMatchCode"},
    {"ComboBoxAuftragsTyp", "ButtonAuftragsTyp"},
    {"ComboBoxMitarbeiterID", "ButtonVertreter"},
    {"ComboBoxTourIDa", "ButtonTour"},
    {"ComboBoxTBSKopf1", "TextbausteinInFeld:TBSKopf1IDa"},
    {"ComboBoxTBSKopf2", "TextbausteinInFeld:TBSKopf2IDa"},
    {"ComboBoxTBSFuss1", "TextbausteinInFeld:TBSFuss1IDa"},
    {"ComboBoxTBSFuss2", "TextbausteinInFeld:TBSFuss2IDa"},
    {"EditProjekt", "SpeedButtonProjekt"},
    {"MemoKopftext", "ButtonAnrede"},
    {"ComboBoxKZahlBed", "ButtonKunZahlBed"},
    {"ComboBoxKLieferBed", "ButtonKunLiefBed"},
    {"ComboBoxWaehrung", "ButtonWaehrungen"},
    {"ComboBoxSprache", "ButtonSprache"},
    {"EditAnzahlung", "ButtonAnzahlung"},
    {"EditArtikelIDa", "ArtikelAuswaehlen:0"},
    {"EditLosID", "ButtonLosID"},
    {"ComboBoxMengeneinheit", "ButtonME"},
    {"MemoBezeichnung", "PositionTextVorgaben"},
    {"EditAbLager", "ButtonAbLager"},
    {"EditZuLager", "ButtonZuLager"},
    {"EditEinzelPreis", "ButtonKalkulation"},
};

// Adds the F5 rows. The last value in each of them is ohneShift, so Shift+F5 fits none.
void auswahlZeilen(KeyMap& m) {
    for (const TastenAuswahl& a : kAuswahl) {
        // Converted once per entry and captured by value, so each condition keeps its own name to
        // compare with.
        const QString control = keyMapName(a.control);
        m.add({Qt::Key_F5, Mod::Keine,
               [control](Lage l) { return l.belegBearbeitet && l.fokus == control; },
               keyMapName(a.aktion), false, true});
    }
    // This row and the next two need more than the focus, which the table cannot express, so they
    // are written out.
    m.add({Qt::Key_F5, Mod::Keine,
           [](Lage l) { return l.belegBearbeitet && l.blockText && l.fokus == u"MemoText"; },
           keyMapName("BlockTextVorgaben"), false, true});
    m.add({Qt::Key_F5, Mod::Keine,
           [](Lage l) { return l.belegBearbeitet && l.sorvanta && l.fokus == u"EditFixDatum"; },
           keyMapName("ButtonFixDatum"), false, true});
    m.add({Qt::Key_F5, Mod::Keine,
           [](Lage l) {
               return l.belegBearbeitet && l.prodStufen && l.fokus == u"ComboBoxProduktionsStufe";
           },
           keyMapName("ButtonProduktionsStufe"), false, true});
    // Browse state and belegBearbeitet exclude each other, so this row never competes with the
    // selections above. While editing, F5 in a control without a row does nothing.
    m.add({Qt::Key_F5, Mod::Keine, browse, keyMapName("ShowSchnellsuche"), false, true});
}

}  // namespace

QString KeyMap::fokus(const char* control) {
    return QStringLiteral("Fokus:") + QLatin1String(control);
}

// The order of the four groups does not matter: the Alt, Ctrl and plain rows differ in modifier,
// and F5 occurs only in the last group. The order inside a group does.
KeyMap KeyMap::editor() {
    KeyMap m;
    altZeilen(m);
    ctrlZeilen(m);
    tastenZeilen(m);
    auswahlZeilen(m);
    return m;
}

// Checks one row against a key press; find and dispatch share it, so both agree on which rows fit.
bool KeyMap::fits(const KeyRow& r, int key, int modifiers, const KeyLage& lage) const {
    const bool alt = modifiers & Qt::AltModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Windows reports AltGr as Ctrl+Alt, so characters typed with AltGr must not start an Alt or
    // Ctrl action.
    if (alt && ctrl)
        return false;
    const Mod mod = alt ? Mod::Alt : ctrl ? Mod::Ctrl : Mod::Keine;
    // Shift does not count as a modifier of its own: Shift+F3 fits the plain F3 row, while a row
    // with ohneShift turns it down.
    if (r.key != key || r.mod != mod || (r.ohneShift && shift))
        return false;
    return !r.wenn || r.wenn(lage);
}

// Reports the first fitting row without running it or asking whether its action exists. dispatch
// can end up at a later row if that action declines.
std::optional<KeyTreffer> KeyMap::find(int key, int modifiers, const KeyLage& lage) const {
    for (const KeyRow& r : rows_) {
        if (fits(r, key, modifiers, lage))
            return KeyTreffer{r.aktion, r.verbraucht};
    }
    return std::nullopt;
}

QStringList KeyMap::aktionen() const {
    QStringList out;
    for (const KeyRow& r : rows_) {
        // Several rows can share an action, as those for Return and Enter do, so each name is
        // listed once, in the order of the rows.
        if (!out.contains(r.aktion))
            out << r.aktion;
    }
    return out;
}

void KeyMap::setAction(const QString& name, std::function<void()> action) {
    // Wrapped to return true, so an action without a result always ends the search in dispatch.
    // Setting a name again replaces its earlier action.
    actions_.insert(name, [action = std::move(action)] {
        action();
        return true;
    });
}

// The action returns false to decline the key, which then goes on to the next fitting row.
void KeyMap::setOptionalAction(const QString& name, std::function<bool()> action) {
    actions_.insert(name, std::move(action));
}

// Tries the fitting rows in order until an action accepts. All conditions are checked against the
// one lage the caller passed in, even after an action has declined.
bool KeyMap::dispatch(int key, int modifiers, const KeyLage& lage) const {
    for (const KeyRow& r : rows_) {
        if (!fits(r, key, modifiers, lage))
            continue;
        const auto it = actions_.constFind(r.aktion);
        // An unregistered name is passed over just like an action that declines. The result is the
        // row's verbraucht and not whether something ran: Alt+PageUp can move to the previous
        // document and still return false.
        if (it != actions_.constEnd() && (*it)())
            return r.verbraucht;
    }
    return false;
}

}  // namespace vx::beleg
