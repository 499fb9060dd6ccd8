#pragma once

namespace vx::shipping::mail {

// What a mail run reads of "the current" document or parcel, handed over by its caller: the
// recipient's address and contact, the document it belongs to, and the carriers' flags of
// neutral shipping. A value of 0 (document -1) means none.
struct MailAnlass {
    int AdresseID = 0;
    int AnsprechpartnerID = 0;
    int BelegGruppeID = -1;
    int BelegID = -1;
    // The document's agreement that the sender stays hidden: 1 mails nobody.
    int NeutralerVersand = 0;
    // The parcel prints its sender lines; 0 is neutral shipping.
    int Absender = 1;
};

}  // namespace vx::shipping::mail
