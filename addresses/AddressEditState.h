#pragma once

#include <QString>

namespace vx::addresses {

// What the rules keep of the one address being edited, from the start of its edit to the end
// of its save.
struct AddressEditState {
    // At the edit's start.
    bool mahnstopp = false;
    bool geburtstagMelden = false;
    bool geburtstagMelden2 = false;
    QString name1, name2;
    bool belegeOnline = false;
    QString telefon;  // the phone text while the phone index is on

    // Numbers drawn for this record, given back when the save or the edit does not keep them.
    int debitorGezogen = 0;
    int kreditorGezogen = 0;
    int adresseGezogen = 0;

    // The results of the last before-post run for the after-post run.
    int mahnstoppAdresse = -1;
    int namenAdresse = 0;
    QString neuName1, neuName2;
    int telefonAdresse = 0;
    QString neuTelefon;
    int vertragAdresse = 0;
    bool geburtstag1 = false;  // the birthday rows to write
    bool geburtstag2 = false;
    int letzteAdresse = 0;

    // The keyword a deletion of all its addresses walks through: its assignments stay.
    int stichwortInLoeschung = 0;
};

}  // namespace vx::addresses
